/*
 * Takes an airplane from its ground roll through the climb-out to a level circle above the field.
 * MakeDecision only moves the phase forward, and ApplyControl turns the current phase into
 * controller settings on the airplane's property, so a decision takes effect at the next
 * ApplyControl call.
 */
#include "autopilot/avtakeoff.h"

#include <math.h>

#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilotmath.h"
#include "world/records/avintentionkeys.h"

int AvTakeOffAutopilot::CheckEmergency(AvAirplane &airplane)
{
    // Only raises the mode; nothing in these methods lowers it again.
    if (airplane.GetProperty().GetAirplaneState() == AVSTATE_STALL) {
        emergencyMode = AVEMERGENCY_SPEED;
    }
    return 1;
}

// The climb-out altitude counts from the field, so a take-off from a high
// field still climbs.
int AvTakeOffAutopilot::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *, double)
{
    if (phase == AVTAKEOFF_ROLL && airplane.GetProperty().GetAirplaneState() == AVSTATE_FLYING) {
        phase = AVTAKEOFF_CLIMB;
    }
    // Tested after the roll, not as its alternative: an airplane found flying at or above the
    // altitude passes both phases in one call.
    if (phase == AVTAKEOFF_CLIMB && GetHeightAboveField(airplane) >= climbOutAltitude) {
        phase = AVTAKEOFF_DONE;
    }
    return 1;
}

int AvTakeOffAutopilot::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    switch (phase) {
    case AVTAKEOFF_ROLL: {
        // An airplane that waits with its brakes set at the start position
        // would never roll: the brakes are the pilot's, which now is this.
        prop.SetBrake(0.0);
        prop.SetSpeedController(prop.GetCruiseSpeed());
        const double landing = prop.GetLandingSpeed();
        double aoa = prop.GetGroundStaticAngle();
        if (landing > 0.0 && prop.GetSpeed() >= landing) {
            // Above landing speed the nose-up angle grows with speed. At 1.1 times landing speed c
            // is 0.5; from 1.19 times on it stays at 0.95. The fmax keeps the angle from falling
            // below the one the airplane has standing on its gear.
            const double c = KwClamp((prop.GetSpeed() / landing - 1.0) / 0.2, 0.0, 0.95);
            aoa = fmax(prop.GetTailStrikeAngle(c), aoa);
        }
        prop.SetAOAController(aoa, 9.0);
        break;
    }
    case AVTAKEOFF_CLIMB:
        prop.SetLandingGear(0.0);
        prop.SetBankController(0.0, avNoRollRateLimit);
        prop.SetPitchController(prop.GetCriticalAOAPositive());
        prop.SetSpeedController(prop.GetCruiseSpeed());
        break;
    case AVTAKEOFF_DONE: {
        const double altitude = fieldElevation + climbOutAltitude, bankLimit = KW_PI / 2.0;
        ControlLevelTurn(airplane, sim, altitude, bankLimit);
        minimumAltitude = climbOutAltitude - 100.0;
        break;
    }
    }
    return 1;
}

int AvTakeOffAutopilot::MissionAccomplished(AvAirplane &, AvAutopilotSimulation *) const
{
    // True as soon as the altitude is reached, although ApplyControl goes on circling.
    return phase == AVTAKEOFF_DONE ? 1 : 0;
}

int AvTakeOffAutopilot::SaveIntention(FILE *fp, const AvAutopilotSimulation *) const
{
    fprintf(fp, "%s %.9gm\n", AvIntentionKeywordText(AVINTENTIONKEY_TAKEOFF_), climbOutAltitude);
    return 1;
}
