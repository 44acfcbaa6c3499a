// The continuous roll (manoeuvre 17), a two-ship take-off display of
// positions 5 and 6: both take off at full power; position 5 climbs 150 m,
// rolls once, turns back in a knife-edge turn and flies back along the
// reversed entry heading; position 6 stays low, accelerates, pulls a half
// loop, rolls one and a half times on the way down and pulls out. Other
// positions get no commands.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"
#include "world/airplane/avairplanestate.h"

namespace {

const int kClimber = 5, kRoller = 6;
const double kHalfLoopG = 4.0;  // the low roller's pull up and over

double Fast(const AvAirplane &a, double jet, double propeller)
{
    return a.GetProperty().IsJet() == 1 ? jet : propeller;
}

// The reversed entry heading seen from the present heading, level.
KwVec3 ReverseHeading(const AvAirshowControl &c, const AvAirplane &a)
{
    return AvShowLevelLocal(a, KwVec3(-sin(c.state.valueC), 0.0, cos(c.state.valueC)));
}

void ClimberDecision(AvAirshowControl &c, AvAirplane &a, double dt)
{
    AvAirshowState &m = c.state;
    const double absBank = fabs(AvShowBank(a));
    switch (m.contRollPhase) {
    case 0:
        m.valueC = AvShowHeading(a) + KW_PI;
        // Fast enough to climb: at least the speed it pulls 1.8 G at.
        if (a.GetProperty().GetSpeed() > fmax(Fast(a, 85.0, 35.0), AvShowFlyableSpeed(a))) {
            m.contRollPhase = 1;
        }
        break;
    case 1:
        if (AvShowAltitude(a) > m.contRollAltitude + 150.0) {
            m.contRollPhase = 2;
            m.valueB = 0.0;
        }
        break;
    case 2:
        if (m.valueB > 0.49 && absBank < AvDeg(90.0)) {
            m.contRollPhase = 3;
        } else if (m.valueB < KwTolerance && absBank > AvDeg(170.0)) {
            m.valueB = 0.5;
        }
        break;
    case 3:
        if (AvShowVerticalSpeed(a) < 0.0) {
            m.contRollPhase = 4;
        }
        break;
    case 4: {
        const KwVec3 v = ReverseHeading(c, a);
        if (v.z() > KwTolerance && fabs(v.x()) < tan(AvDeg(3.0))) {
            m.timer = 3.0;
            m.contRollPhase = 5;
        }
        break;
    }
    case 5:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
}

void CountRolls(AvAirshowState &m, double absBank)
{
    if (m.valueB >= 1.49 && absBank < AvDeg(120.0)) {
        m.contRollPhase = 4;
    } else if (m.valueB >= 0.99 && absBank > AvDeg(150.0)) {
        m.valueB = 1.5;
    } else if (m.valueB >= 0.49 && absBank < AvDeg(90.0)) {
        m.valueB = 1.0;
    } else if (m.valueB < KwTolerance && absBank > AvDeg(135.0)) {
        m.valueB = 0.5;
    }
}

void LowRollerDecision(AvAirshowControl &c, AvAirplane &a, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.contRollPhase) {
    case 0:
        if (AvShowAltitude(a) > m.contRollAltitude + 4.0) {
            m.contRollPhase = 1;
        }
        break;
    case 1:
        // Fast enough for the half loop's pull: an airplane that cannot
        // pull it yet would climb straight up and slide back.
        if (a.GetProperty().GetSpeed() > Fast(a, 100.0, 45.0) && AvShowAvailableG(a) >= kHalfLoopG) {
            m.contRollPhase = 2;
        }
        break;
    case 2:
        if (AvShowPitch(a) < AvDeg(-20.0) && fabs(AvShowBank(a)) > AvDeg(90.0)) {
            m.contRollPhase = 3;
            m.valueB = 0.0;
        }
        break;
    case 3: CountRolls(m, fabs(AvShowBank(a))); break;
    case 4:
        if (AvShowPitch(a) > AvDeg(-2.0)) {
            m.timer = 10.0;
            m.contRollPhase = 5;
        }
        break;
    case 5:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
}

}  // namespace

int AvAirshowControl::DecideContinuousRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition != kClimber && m.teamPosition != kRoller) {
        return 1;
    }
    if (m.contRollAltitude < KwTolerance) {
        m.contRollAltitude = AvShowAltitude(a);
    }
    if (m.teamPosition == kClimber) {
        ClimberDecision(c, a, dt);
    } else {
        LowRollerDecision(c, a, dt);
    }
    return 1;
}

namespace {

void TakeOffLimits(AvAirplane &a)
{
    AvAirplaneProperty &p = a.GetProperty();
    p.SetGControllerAOALimit(p.GetGroundStaticAngle(), p.GetTailStrikeAngle(0.8));
}

// The climber's pitch in degrees: 30, or less once the airplane has lost
// the speed it pulls 1.8 G at, down to 5 where it could pull no more than
// 1 G: an airplane of little power would stall in the steep climb before
// it is 150 m up.
double ClimbPitch(const AvAirplane &a)
{
    return 5.0 + 25.0 * KwClamp((AvShowAvailableG(a) - 1.0) / 0.8, 0.0, 1.0);
}

void TurnBack(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    const KwVec3 v = ReverseHeading(c, a);
    const double e = AvShowDegrees(atan2(-v.x(), v.z()));
    if (fabs(e) < 10.0) {
        p.SetBankController(AvDeg(e * 70.0 / 10.0), AvDeg(60.0));
        p.SetLandingGear(0.0);
    } else {
        p.SetBankController(1.2217304763960306, AvDeg(60.0));
    }
    c.ControlVerticalSpeed(a, sim, 0.0, 6.0);
    p.SetSpeedController(Fast(a, 85.0, 35.0));
}

void ClimberControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    switch (c.state.contRollPhase) {
    case 0: AvShowFullPower(a); break;
    case 1:
        AvShowFullPower(a);
        p.SetGController(KwClamp(ClimbPitch(a) - AvShowDegrees(AvShowPitch(a)), 0.5, 4.0));
        TakeOffLimits(a);
        break;
    case 2:
        p.ClearBankController();
        p.SetAileron(-KW_PI / 3.0 / p.GetMaxInputRoll());
        p.SetGController(2.0);
        break;
    case 3:
        p.SetBankController(AvShowBank(a) < 0.0 ? -AvDeg(90.0) : AvDeg(90.0), avNoRollRateLimit);
        p.SetGController(4.0);
        break;
    default: TurnBack(c, a, sim); break;
    }
}

void RollerControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    switch (m.contRollPhase) {
    case 0:
        AvShowFullPower(a);
        p.SetGController(1.1);
        TakeOffLimits(a);
        if (p.GetAirplaneState() == AVSTATE_FLYING) {
            p.SetLandingGear(0.0);
        }
        break;
    case 1:
        AvShowFullPower(a);
        c.ControlAltitude(a, sim, m.contRollAltitude + 7.0, 0.0, 3.0);
        p.SetLandingGear(0.0);
        break;
    case 2:
        AvShowFullPower(a);
        p.SetGController(kHalfLoopG);
        break;
    case 3:
        AvShowAileron(a, 0.6 * m.turnDirection);
        p.SetGController(0.0);
        break;
    case 4:
        AvShowFullPower(a);
        p.SetGController(fabs(AvShowBank(a)) < AvDeg(90.0) ? 4.0 * cos(AvShowBank(a)) : 0.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        break;
    default:
        p.SetSpeedController(Fast(a, 85.0, 35.0));
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        break;
    }
}

}  // namespace

int AvAirshowControl::ControlContinuousRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double)
{
    if (c.state.teamPosition == kClimber) {
        ClimberControl(c, a, sim);
    } else if (c.state.teamPosition == kRoller) {
        RollerControl(c, a, sim);
    } else {
        return 1;
    }
    AvShowSmoke(a, 1);
    return 1;
}
