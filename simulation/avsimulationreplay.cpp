// The replay loop and what it needs to move the replay to another time: the
// weapons and explosions replayed up to it, and the weapon loads as they
// were at that time.

#include <string.h>

#include "simulation/avsimulation.h"
#include "simulation/avworld.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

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

void AvSimulation::ReplayWeaponsTo(const double &t)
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

int AvSimulation::RestoreWeaponLoad()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        AvAirplaneTemplate *t = world != nullptr ? world->GetAirplaneTemplate(a.GetProperty().GetIdentifier())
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

int AvSimulation::RestoreWeaponLoadAt(const double &t)
{
    RestoreWeaponLoad();
    return GetWeaponHolder() != nullptr ? GetWeaponHolder()->DeductRecordedWeapon(t, *this) : 0;
}

int AvSimulation::RunReplay(const double &startTime)
{
    AvSimClock &clock = stepper.GetClock();
    AvProcessMessages();
    while (AvPopKeyCode() != 0) {
    }
    PrepareSimulation();
    clock.now = startTime - kWeaponLookBack > 0.0 ? startTime - kWeaponLookBack : 0.0;
    ReplayWeaponsTo(startTime);
    replayMode = AVREPLAY_PLAY;
    while (controls.terminateRequest != 1) {
        const double dt = GetFrameTime();
        const double step = AdvanceReplayClock(dt);
        AvProcessMessages();
        if (IsJumpMode(replayMode) == 1) {
            hooks->ClearStores();  // weapons are not replayed while jumping
        }
        const int modeBefore = replayMode;
        SimulateOneStep(step, AvStepInput::Replay());
        double latest = 0.0;
        if (clock.end < KwTolerance && IsReplayFinished(latest) == 1) {
            clock.now = clock.end = latest;
        }
        if (replayMode == AVREPLAY_PAUSE) {
            hooks->ProcessUserControl(*this, dt, 0);  // the keys work while paused
        }
        if (IsJumpMode(modeBefore) == 1 && IsJumpMode(replayMode) != 1) {
            LeaveReplayJump();
        }
        PauseAtReplayEnd();
    }
    TerminateSimulation();
    return 1;
}

// Back from a jump the weapons of the last 30 s fly again, and with mounted
// weapons drawn the loads match the time.
void AvSimulation::LeaveReplayJump()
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
void AvSimulation::PauseAtReplayEnd()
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
