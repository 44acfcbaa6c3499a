// The run loops' frame: preparation, the mission's set-up, then frame after
// frame the clock, the step and the generators until the flight is ended.

#include "simulation/mission/avsimmissionloops.h"

#include <stdio.h>

#include "core/avrandom.h"
#include "core/kwclamp.h"
#include "simulation/mission/avmissionpilots.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/shared/avsimtemplates.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"

namespace {

const double kMissionTime = 900.0;  // s
const double kAttackerInterval = 120.0;  // s: one more intercept attacker wanted
const double kTankInterval = 60.0;       // s: one more enemy tank wanted
const int kFirstTanks = 3, kMostTanks = 10;
const double kWingmenAfter = 10.0;       // s before the intercept's wingmen join

}  // namespace

// The first attacker is wanted at once. After 250 s the value is 1 + 2 = 3, cut to numAttacker if
// that is lower; a numAttacker of 0 or less still gives 1.
int AvInterceptAttackersWanted(double elapsed, int numAttacker)
{
    const int wanted = 1 + (int)(elapsed / kAttackerInterval);
    const int most = numAttacker > 1 ? numAttacker : 1;
    return wanted < most ? wanted : most;
}

// Gives 3 tanks at the start, 5 after 150 s and 10 from 420 s on.
int AvCloseAirSupportTanksWanted(double elapsed)
{
    return KwClamp(kFirstTanks + (int)(elapsed / kTankInterval), kFirstTanks, kMostTanks);
}

// The templates pointer may be null: the generators then make nothing and AddAirplane returns
// null.
AvSimMissionLoops::AvSimMissionLoops(AvSimTemplates *w, AvSimStepper &t, AvSimObjects &o, const AvSimQueries &q,
                                     AvSimRecorder &r, AvSimControls &c, AvSimHookSlot &h)
    : templates(w), stepper(t), objects(o), queries(q), recorder(r), controls(c), hooks(h)
{
}

void AvSimMissionLoops::RunSimulation()
{
    Run(PLAIN);
}

void AvSimMissionLoops::RunEnduranceMission(int allow)
{
    // Stored before Run, which returns only once the flight has ended; Generate hands it to each
    // wave.
    allowAAM = allow;
    Run(ENDURANCE);
}

void AvSimMissionLoops::RunInterceptMission(const AvInterceptMissionSetting &setting)
{
    intercept = setting;
    Run(INTERCEPT);
}

void AvSimMissionLoops::RunCloseAirSupportMission(const char *name)
{
    supportName = name;
    Run(CLOSE_AIR_SUPPORT);
}

// The frame shared by the four kinds; kind then selects what SetUpMission, AdvanceClock and
// Generate do, and for PLAIN these add nothing. The generators come after the step, so they see
// the airplanes and targets as that step left them.
void AvSimMissionLoops::Run(Kind k)
{
    kind = k;
    AvProcessMessages();
    // Empties the key queue, so that keys pressed before the flight do not act in it.
    while (AvPopKeyCode() != 0) {
    }
    stepper.PrepareSimulation();
    SetUpMission();
    AvStepInput input;
    input.record = 1;
    const AvSimClock &clock = stepper.GetClock();
    while (controls.terminateRequest != 1) {
        const double dt = stepper.GetFrameTime();
        AdvanceClock(dt);
        stepper.SimulateOneStep(dt, input);
        Generate();
        // An end time of about 0 means no limit. With an end of 60 s, the frame that brings the
        // clock past 60 is the last.
        if (clock.end > KwTolerance && clock.end < clock.now) {
            controls.terminateRequest = 1;
        }
    }
    // Recorded at the closing time, before the simulation is terminated. The result page judges
    // the player by the last recorded state and the latest record time.
    stepper.RecordFlight(clock.now, 1);
    stepper.RecordGround(clock.now, 1);
    stepper.TerminateSimulation();
}

void AvSimMissionLoops::SetUpMission()
{
    timeRemaining = kMissionTime;
    elapsed = 0.0;
    if (kind == PLAIN) {
        return;
    }
    // Seeds the random draws from the tick count, so that missions differ from flight to flight.
    // Plain flights have returned already and leave the generator as it was.
    AvSrand(hooks->GetTickCount());
    switch (kind) {
    case ENDURANCE:
        // GenerateEnduranceWave raises both values as it goes: the first wave is 1 airplane at 4.0
        // G, the next is 2 at 4.7 G.
        waveSize = 0;
        waveGLimit = 4.0;
        break;
    case INTERCEPT: DisarmGround(1); break;
    case CLOSE_AIR_SUPPORT:
        // DisarmGround(0) disarms everything when there is no player to compare sides with, hence
        // the test.
        if (objects.GetPlayerAirplane() != nullptr) {
            DisarmGround(0);
        }
        // Places ten new tanks of IFF 0 in the regions of id 7, whatever stands there already,
        // unmarked and with their template's strength.
        GenerateGroundTarget(10, supportName, 0, 0, 1, 0, 7, -1);
        break;
    default: break;
    }
}

// The ground objects stop firing: all of them, or those of another side
// than the player's.
void AvSimMissionLoops::DisarmGround(int playerSideToo)
{
    const AvAirplane *player = objects.GetPlayerAirplane();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (playerSideToo == 1 || player == nullptr || grounds[i]->iff != player->iff) {
            grounds[i]->SendCommand("INITIGUN 0");
            grounds[i]->SendCommand("INITISAM 0");
        }
    }
}

void AvSimMissionLoops::AdvanceClock(double dt)
{
    if (kind == PLAIN) {
        return;
    }
    char caption[64];
    // The caption is set even while paused; just the counting stops below. Once the time is up the
    // flight goes on until something requests its end.
    if (timeRemaining > 0.0) {
        snprintf(caption, sizeof(caption), "TIME REMAIN : %.1lf", timeRemaining);
        recorder.SetReplayCaption(caption);
    } else {
        recorder.SetReplayCaption("TIME IS UP. RETURN TO BASE.");
    }
    if (controls.paused != 1) {
        timeRemaining -= dt;
        elapsed += dt;
    }
}

void AvSimMissionLoops::Generate()
{
    // When the time is up no more enemies or wingmen are made, which lets the player fly home.
    if (kind == PLAIN || timeRemaining <= 0.0) {
        return;
    }
    switch (kind) {
    case ENDURANCE: GenerateEnduranceWave(waveSize, waveGLimit, timeRemaining, allowAAM); break;
    case INTERCEPT:
        GenerateInterceptAttacker(AvInterceptAttackersWanted(elapsed, intercept.numAttacker), intercept);
        // Called in each frame from then on, so lost wingmen are replaced while a start position
        // is free.
        if (elapsed > kWingmenAfter) {
            GenerateInterceptWingman(intercept);
        }
        break;
    case CLOSE_AIR_SUPPORT:
        // Counts the living enemy tanks it has marked itself, so a destroyed one is replaced as
        // well as the number growing with time.
        GenerateGroundTarget(AvCloseAirSupportTanksWanted(elapsed), supportName, 1, 1, 1, AVMISSION_IFF_ENEMY, 6, 4);
        break;
    default: break;
    }
}

AvAirplane *AvSimMissionLoops::AddAirplane(const char *name, int iff)
{
    AvSimTemplates *world = templates;
    AvAirplane *a = world != nullptr ? world->AddAirplane(name, 0, 0) : nullptr;
    if (a != nullptr) {
        a->iff = iff;
    }
    return a;
}

// The protected airplane's key keeps its default of no key, so these pilots have no airplane to
// escort.
void AvSimMissionLoops::GiveDogfight(AvAirplane &airplane, double gLimit, double minimumAltitude, unsigned friendKey)
{
    AvDogfightOrders orders;
    orders.gLimit = gLimit;
    orders.minimumAltitude = minimumAltitude;
    orders.friendKey = friendKey;
    airplane.SetAutopilot(avMissionPilots.Get().MakeDogfight(orders));
}

// GenerateEnduranceWave starts its loop at this number, so survivors of the last wave reduce how
// many are added.
int AvSimMissionLoops::CountActive(int iff) const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    int n = 0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        n += airplanes[i]->GetProperty().IsActive() == 1 && airplanes[i]->iff == iff ? 1 : 0;
    }
    return n;
}
