// Two take-offs. The rolling combat pitch (manoeuvre 15): the leader takes
// off at full power and climbs away at about 5 degrees of pitch while the
// wingmen take off in formation on it; it lasts until position 4 has
// worked through its queue of slot changes, and 5 s more. The diamond
// take-off (16): hold the runway until the start delay has passed, pull up,
// roll four times while holding the lift-off altitude with top rudder in
// knife-edge flight, and level off.

#include <math.h>

#include "autopilot/avairshowlocal.h"

int AvAirshowControl::DecideRollingCombatPitch(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim,
                                               double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition != 1) {
        return AvShowFormationDecision(c, a, sim, dt);
    }
    if (m.contRollPhase == 0) {
        const AvFormation *four = AvShowMemberFormation(c, sim, 4);
        if (four != nullptr && AvShowGetNumTransitions(*four) == 0) {
            m.contRollPhase = 1;
            m.timer = 5.0;
        }
        if (m.contRollAltitude < KwTolerance) {
            m.contRollAltitude = AvShowAltitude(a);
        }
    } else if (m.contRollPhase == 1 && AvShowCountDown(m.timer, dt)) {
        m.manoeuvreDone = 1;
    }
    return 1;
}

int AvAirshowControl::ControlRollingCombatPitch(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim,
                                                double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.teamPosition != 1) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    if (AvShowAltitude(a) > m.contRollAltitude + 10.0) {
        p.SetLandingGear(0.0);
    }
    p.ClearSpeedController();
    p.SetThrottle(0.9);
    p.SetAfterburner(1);
    const double g = KwClamp(1.0 + 0.1 * (5.0 - AvShowDegrees(AvShowPitch(a))), 0.9, 1.1);
    if (p.GetSpeed() > 1.5 * p.GetLandingSpeed()) {
        p.SetGController(g);
        p.SetGControllerAOALimit(p.IsOnGround() == 1 ? p.GetGroundStaticAngle() : 0.0, p.GetTailStrikeAngle(0.8));
    } else {
        p.SetAOAController(p.GetGroundStaticAngle(), 9.0);
    }
    return 1;
}

namespace {

// Half rolls counted in valueB up to 3.5 (four rolls).
void CountHalfRolls(AvAirshowState &m, double absBank)
{
    const double upright = AvDeg(45.0), inverted = AvDeg(135.0);
    if (m.valueB > 2.99 && absBank > inverted) {
        m.valueB = 3.5;
    } else if (m.valueB > 2.49 && absBank < upright) {
        m.valueB = 3.0;
    } else if (m.valueB > 1.99 && absBank > inverted) {
        m.valueB = 2.5;
    } else if (m.valueB > 1.49 && absBank < upright) {
        m.valueB = 2.0;
    } else if (m.valueB > 0.99 && absBank > inverted) {
        m.valueB = 1.5;
    } else if (m.valueB > 0.49 && absBank < upright) {
        m.valueB = 1.0;
    }
    if (m.valueB < 0.49 && absBank > inverted) {
        m.valueB = 0.5;
    }
}

}  // namespace

int AvAirshowControl::DecideDiamondTakeoff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *, double dt)
{
    AvAirshowState &m = c.state;
    const double absBank = fabs(AvShowBank(a));
    if (m.rollPhase == 0) {
        m.timer -= dt;
        m.entryAltitude = AvShowAltitude(a);
        if (m.timer < KwTolerance && AvShowVerticalSpeed(a) > 5.0) {
            m.rollPhase = 1;
        }
    } else if (m.rollPhase == 1) {
        if (m.valueB > 3.49 && absBank < AvDeg(90.0)) {
            m.rollPhase = 2;
            m.timer2 = 4.0;
        } else {
            CountHalfRolls(m, absBank);
        }
    } else if (m.rollPhase == 2 && AvShowCountDown(m.timer2, dt)) {
        m.manoeuvreDone = 1;
    }
    return 1;
}

// Top rudder in the knife edges: -1 between 45 and 135 degrees of bank,
// +1 between -135 and -45, else 0.
double AvShowKnifeEdgeRudder(double bank)
{
    if (bank > AvDeg(45.0) && bank < AvDeg(135.0)) {
        return -1.0;
    }
    if (bank > AvDeg(-135.0) && bank < AvDeg(-45.0)) {
        return 1.0;
    }
    return 0.0;
}

int AvAirshowControl::ControlDiamondTakeoff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    AvShowSmoke(a, 1);
    if (m.rollPhase == 0) {
        if (m.timer > KwTolerance) {
            c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        } else {
            p.SetGController(3.0);
        }
        p.SetThrottle(0.9);
        p.SetBankController(0.0, avNoRollRateLimit);
        p.ComputeAutoRudder(dt);
    } else if (m.rollPhase == 1) {
        AvShowAileron(a, 0.6 * m.turnDirection);
        const double d = m.entryAltitude - AvShowAltitude(a), absBank = fabs(AvShowBank(a));
        double g = 0.0;
        if (absBank < AvDeg(45.0)) {
            g = KwClamp(1.0 + d / 10.0, 1.0, 3.0);
        } else if (absBank > AvDeg(135.0)) {
            g = KwClamp(-1.0 - d / 10.0, -2.2, -1.0);
        }
        p.SetGController(g);
        p.SetRudder(AvShowKnifeEdgeRudder(AvShowBank(a)));
    } else {
        p.SetThrottle(0.9);
        p.SetBankController(0.0, avNoRollRateLimit);
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        p.SetRudder(0.0);
    }
    return 1;
}
