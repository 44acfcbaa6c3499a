// The running flight's lifecycle: preparation before the first step and
// termination. Progress lines go to the log at the information level (the
// console shows them).

#include <string.h>

#include "core/kwlog.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/shared/avsimulationhooks.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"
#include "world/weapons/avweapontype.h"

int AvSimStepper::PrepareSimulation()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvLattice &lattice = objects.GetLattice();
    AvAirplane *player = objects.GetPlayerAirplane();
    clock.end = 0.0;
    controls.terminateRequest = controls.paused = controls.escapeCount = 0;
    messages.Clear();
    const int level = preparationSaid == 1 ? KWLOG_VERBOSE : KWLOG_INFO;
    preparationSaid = 1;
    KwLog(level, "**** Preparing Simulation ****\n");
    KwLog(level, "Setting Player Airplane.\n");
    PreparePlayerControls();
    conditions.RemoveAirToAirMissilesWhenBarred();
    // Around the player's airplane (the origin without one), once per flight.
    conditions.MakeCloudsOnce(player != nullptr ? player->GetPosition() : KwVec3(0, 0, 0));
    KwLog(level, "Initializing Timer\n");
    GetFrameTime();
    clock.now = 0.0;
    nextFlightRecordTime = 0.05;
    nextGroundRecordTime = 1.0;
    nextAutopilotTime = 0.025;
    lastAutopilotTime = 0.0;
    KwLog(level, "Initializing Weapon and Explosion\n");
    hooks->ClearStores();
    KwLog(level, "Ground Adjustment\n");
    MoveObjects(0.0);
    lattice.Update();  // objects placed after they were added sit in their cells from the first step
    KwLog(level, "Preparing Flight Record Buffer\n");
    RecordFlight(clock.now, 1);
    RecordGround(clock.now, 1);
    for (int i = 0; i < airplanes.GetN(); ++i) {
        airplanes[i]->nextSmokeTime = 0.0;
    }
    KwLog(level, "Preparation Done.\n");
    objects.MakeIlsAndVorList();
    return 1;
}

// The controls start where the player's airplane is.
void AvSimStepper::PreparePlayerControls()
{
    AvAirplane *player = objects.GetPlayerAirplane();
    AvFlightControl &flightControl = controls.flight;
    if (player == nullptr) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    p.ReadBackControl(flightControl);
    gearHistory[0] = gearHistory[1] = gearHistory[2] = p.GetLandingGear();
    flightControl.levers.hasAfterburner = p.HasAfterburner();
}

int AvSimStepper::TerminateSimulation()
{
    KwLog(KWLOG_INFO, "Simulation Ended\n");
    preparationSaid = 0;
    if (hooks->HasSoundPlayer() == 1) {
        KwLog(KWLOG_INFO, "Terminating Sound\n");
        hooks->StopAllSounds();
    }
    hooks->MergeStoreRecords();
    KwLog(KWLOG_INFO, "Post Simulation Process done\n");
    return 1;
}

int AvSimStepper::TerminateAndFlushKeys()
{
    TerminateSimulation();
    AvProcessMessages();
    while (AvPopKeyCode() != 0) {
    }
    return 1;
}

