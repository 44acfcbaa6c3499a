// The replay: the play modes and their clock, the replay loop, and what it
// needs to move the replay to another time: the weapons and explosions
// replayed up to it, and the weapon loads as they were at that time.

#include <string.h>

#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/shared/avweaponstores.h"
#include "simulation/shared/avsimtemplates.h"
#include "world/input/avinput.h"
#include "world/objects/avtemplate.h"
#include "world/seams/avmessagepump.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

struct ReplayModeRow
{
    const char *caption;
    double stepFactor;   // of the frame time, simulated after the jump
    double jumpFactor;   // of the frame time, added to the clock first
    double fixedStep;    // simulated after a jump instead of the frame time
};

// By AVREPLAY_ mode.
const ReplayModeRow replayModes[] = {
    {"PLAY", 1.0, 0.0, -1.0},
    {"FAST FORWARD", 4.0, 0.0, -1.0},
    {"VERY FAST FORWARD", 0.0, 8.0, 0.01},
    {"FAST REWIND", 0.0, -4.0, 0.01},
    {"VERY FAST REWIND", 0.0, -8.0, 0.01},
    {"PAUSE [ESC KEY TO END REPLAY]", 0.0, 0.0, -1.0},
};
const int replayModeCount = (int)(sizeof(replayModes) / sizeof(replayModes[0]));

const double kWeaponReplayStep = 0.25;  // s; launches are replayed in steps no longer
const double kWeaponLookBack = 30.0;    // s of weapons replayed again before a jump's target
const unsigned kPauseSleep = 20;        // ms a paused frame waits

int IsJumpMode(int mode)
{
    return mode == AVREPLAY_VERY_FAST_FORWARD || mode == AVREPLAY_FAST_REWIND || mode == AVREPLAY_VERY_FAST_REWIND;
}

// The commands that set an airplane's weapon load, so that a loading chosen
// for the flight comes back with the template's.
int IsLoadCommand(const char *line)
{
    static const char *const words[] = {"UNLOADWP", "LOADWEPN", "INITIGUN", "INITIAAM", "INITAAMM",
                                        "INITIAGM", "INITBOMB", "INITB250", "INITRCKT"};
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    for (const char *w : words) {
        const size_t n = strlen(w);
        if (strncmp(line, w, n) == 0 && (line[n] == 0 || line[n] == ' ' || line[n] == '\t')) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

void AvSimRecorder::ReplayWeaponsTo(const double &t)
{
    AvSimClock &clock = stepper.GetClock();
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    hooks->ClearStores();
    while (clock.now < t - KwTolerance) {
        const double step = t - clock.now < kWeaponReplayStep ? t - clock.now : kWeaponReplayStep;
        hooks->ReplayStores(clock.now, clock.now + step);
        clock.now += step;
    }
    for (int i = 0; i < airplanes.GetN(); ++i) {
        airplanes[i]->nextSmokeTime = t;
    }
}

int AvSimRecorder::RestoreWeaponLoad()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        AvAirplaneTemplate *t = templates != nullptr ? templates->GetAirplaneTemplate(a.GetProperty().GetIdentifier())
                                                 : nullptr;
        const AvAirplaneProperty *original = t != nullptr ? t->GetProperty() : nullptr;
        if (original == nullptr) {
            continue;
        }
        // The hardpoint loads, then the gun rounds and flares that no
        // hardpoint carries.
        KwArray<int> pairs;
        original->GetWeaponConfig(pairs);
        a.GetProperty().ApplyWeaponConfig(pairs.GetN(), pairs.GetArray());
        for (int kind : {AVWEAPON_GUN, AVWEAPON_FLARE}) {
            a.GetProperty().SetNumWeapon(kind, original->GetNumWeapon(kind));
        }
        for (int c = 0; c < a.GetCommands().GetN(); ++c) {
            if (IsLoadCommand(a.GetCommands().Get(c)) == 1) {
                a.GetProperty().SendCommand(a.GetCommands().Get(c));
            }
        }
    }
    return 1;
}

int AvSimRecorder::RestoreWeaponLoadAt(const double &t)
{
    RestoreWeaponLoad();
    return stores.weapons != nullptr ? stores.weapons->DeductRecordedWeapon(t, objects) : 0;
}

int AvSimRecorder::RunReplay(const double &startTime)
{
    AvSimClock &clock = stepper.GetClock();
    AvProcessMessages();
    while (AvPopKeyCode() != 0) {
    }
    stepper.PrepareSimulation();
    clock.now = startTime - kWeaponLookBack > 0.0 ? startTime - kWeaponLookBack : 0.0;
    ReplayWeaponsTo(startTime);
    replayMode = AVREPLAY_PLAY;
    while (controls.terminateRequest != 1) {
        const double dt = stepper.GetFrameTime();
        const double step = AdvanceReplayClock(dt);
        AvProcessMessages();
        if (IsJumpMode(replayMode) == 1) {
            hooks->ClearStores();  // weapons are not replayed while jumping
        }
        const int modeBefore = replayMode;
        stepper.SimulateOneStep(step, AvStepInput::Replay());
        double latest = 0.0;
        if (clock.end < KwTolerance && IsReplayFinished(latest) == 1) {
            clock.now = clock.end = latest;
        }
        if (replayMode == AVREPLAY_PAUSE) {
            hooks->ProcessUserControl(hooks.Owner(), dt, 0);  // the keys work while paused
        }
        if (IsJumpMode(modeBefore) == 1 && IsJumpMode(replayMode) != 1) {
            LeaveReplayJump();
        }
        PauseAtReplayEnd();
    }
    stepper.TerminateSimulation();
    return 1;
}

// Back from a jump the weapons of the last 30 s fly again, and with mounted
// weapons drawn the loads match the time.
void AvSimRecorder::LeaveReplayJump()
{
    AvSimClock &clock = stepper.GetClock();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const double t = clock.now;
    clock.now = t - kWeaponLookBack > 0.0 ? t - kWeaponLookBack : 0.0;
    ReplayWeaponsTo(t);
    if (config.drawOrdnance == 1) {
        RestoreWeaponLoadAt(clock.now);
    }
}

// Playing past the end pauses just before it; a paused frame waits.
void AvSimRecorder::PauseAtReplayEnd()
{
    AvSimClock &clock = stepper.GetClock();
    const int pastEnd = clock.end >= KwTolerance && clock.end < clock.now;
    if (pastEnd && (replayMode == AVREPLAY_PLAY || replayMode == AVREPLAY_FAST_FORWARD ||
                    replayMode == AVREPLAY_VERY_FAST_FORWARD)) {
        replayMode = AVREPLAY_PAUSE;
        clock.now = clock.end - KwTolerance;
    }
    if (replayMode == AVREPLAY_PAUSE) {
        hooks->Sleep(kPauseSleep);
    }
}

int AvSimRecorder::SetReplayMode(int mode)
{
    if (mode < 0 || mode >= replayModeCount) {
        return 0;
    }
    replayMode = mode;
    return 1;
}

void AvSimRecorder::SetReplayCaption(const char *text)
{
    strncpy(replayCaption, text != nullptr ? text : "", sizeof(replayCaption) - 1);
    replayCaption[sizeof(replayCaption) - 1] = 0;
}

double AvSimRecorder::AdvanceReplayClock(double dt)
{
    AvSimClock &clock = stepper.GetClock();
    const ReplayModeRow &row = replayModes[replayMode];
    SetReplayCaption(row.caption);
    if (row.fixedStep < 0.0) {
        return row.stepFactor * dt;
    }
    clock.now += row.jumpFactor * dt;
    if (clock.now < 0.0) {
        clock.now = 0.0;
        replayMode = AVREPLAY_PAUSE;
        return 0.0;
    }
    return row.fixedStep;
}
