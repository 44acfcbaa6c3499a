// The roll on take-off and opposing half Cuban (manoeuvre 18), positions 5
// and 6: both roll once along the runway axis, turn away from each other
// by 90 degrees, fly out, pull a half Cuban eight back onto the reversed
// axis, pass each other head-on at least two collision radii apart, pull
// into a rolling vertical climb, pull over and turn away.
//
// The closing turn holds the entry altitude, as every other phase does:
// the point it was once said to hold is never set by this manoeuvre and
// would lie at sea level.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "world/data/avunits.h"

namespace {

// The roll on take-off rolls at least this fast (rad/s): six tenths of the
// aileron, where the airplane's roll is quick enough. An airplane of a slow
// roll sinks through its knife-edge until the floor catches it and rolls
// it back, again and again: it rolls at more of its aileron, all of it if
// need be.
const double kTakeOffRollRate = 0.6 * KW_PI;
const double kOnItsBack = 1.7453292519943295;  // 100 degrees of bank

double RollAileron(const AvAirplaneProperty &p)
{
    return KwClamp(kTakeOffRollRate / fmax(p.GetMaxInputRoll(), KwTolerance), 0.6, 1.0);
}

// Through the middle half of the roll the wing carries little of the
// weight, so before the roll the airplane climbs at the vertical speed that
// half of the roll's time under gravity takes away again: it ends the roll
// where it began it. A quick roll asks for a few metres a second; a slow
// one would lose too much height so low.
double ClimbBeforeRoll(const AvAirplaneProperty &p)
{
    const double rate = RollAileron(p) * p.GetMaxInputRoll();
    return rate > KwTolerance ? avGravity * (2.0 * KW_PI / rate) / 4.0 : 0.0;
}

double CubanSide(const AvAirshowState &m)
{
    return m.teamPosition == 6 ? -1.0 : 1.0;
}

AvAirplane *CubanPartner(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    return c.GetTeamMember(sim, c.state.teamPosition == 6 ? 4 : 5);
}

void Start(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    m.valueB = 0.0;
    m.valueC = 0.0;
    m.takeOffPhase = 1;
    m.entryAltitude = AvShowAltitude(a);
    m.takeOffValue = AvShowHeading(a);
    m.takeOffStart = a.GetPosition();
    m.takeOffForward = AvShowForward(a.GetAttitude());
    AvAirshowControl *pc = AvGetAirshowControl(CubanPartner(c, sim));
    if (pc != nullptr) {
        AvAirshowState &q = pc->state;
        q.takeOffPhase = 1;
        q.entrySpeed = m.entrySpeed;
        q.takeOffValue = m.takeOffValue;
        q.entryAltitude = m.entryAltitude;
        q.valueB = 0.0;
        q.valueC = 0.0;
        q.takeOffStart = m.takeOffStart;
        q.takeOffForward = m.takeOffForward;
    }
}

void HalfCuban(AvAirshowState &m, double pitch)
{
    if (m.valueA >= 1.49 && pitch > AvDeg(-3.0)) {
        m.takeOffPhase = 5;
    } else if (m.valueA >= 0.99 && m.valueA <= 1.49 && pitch < AvDeg(-20.0)) {
        m.valueA = 1.5;
    } else if (m.valueA >= 0.49 && m.valueA < 0.99 && pitch < 0.0) {
        m.valueA = 1.0;
    } else if (m.valueA < KwTolerance && pitch > AvDeg(70.0)) {
        m.valueA = 0.5;
    }
}

}  // namespace

int AvAirshowControl::DecideRollOnTakeOff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const double pitch = AvShowPitch(a), absBank = fabs(AvShowBank(a));
    switch (m.takeOffPhase) {
    case 0:
        if (m.teamPosition == 6) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
        if (m.entrySpeed < KwTolerance) {
            m.entrySpeed = a.GetProperty().GetSpeed();
            m.entryAltitude = AvShowAltitude(a);
        }
        if (AvShowCountDown(m.timer, dt)) {
            Start(c, a, sim);
        }
        break;
    case 1:
        if (m.valueC < 0.5) {
            // valueC: 1 once the climb before the roll is flown.
            m.valueC = AvShowVerticalSpeed(a) >= ClimbBeforeRoll(a.GetProperty()) - 0.5 ? 1.0 : 0.0;
        } else if (m.valueB > 0.49 && absBank < 2.617993877991494) {
            m.takeOffPhase = 2;
        } else if (m.valueB < KwTolerance && absBank > AvDeg(170.0)) {
            m.valueB = 0.5;
        }
        break;
    case 2:
        if (cos(AvShowHeading(a) - (m.takeOffValue + CubanSide(m) * AvDeg(90.0))) >= cos(AvDeg(1.0))) {
            m.takeOffPhase = 3;
            m.timer = 10.0;
        }
        break;
    case 3:
        if (AvShowCountDown(m.timer, dt)) {
            m.takeOffPhase = 4;
            m.entryAltitude = AvShowAltitude(a);
        }
        break;
    case 4: HalfCuban(m, pitch); break;
    case 5: {
        const AvAirplane *partner = CubanPartner(c, sim);
        if (m.teamPosition != 5 && m.teamPosition != 6) {
            m.manoeuvreDone = 1;
        } else if (partner != nullptr && AvShowLocal(a, partner->GetPosition()).z() < 100.0) {
            m.takeOffPhase = 6;
        }
        break;
    }
    case 6:
        if (pitch > AvDeg(87.0)) {
            m.takeOffPhase = 7;
            m.timer = 7.0;
        }
        break;
    case 7:
        m.timer -= dt;
        if (m.timer < KwTolerance || a.GetProperty().GetSpeed() < 2.0 * a.GetProperty().GetManeuverSpeed2()) {
            m.takeOffPhase = 8;
        }
        break;
    case 8:
        if (pitch < AvDeg(3.0)) {
            m.takeOffPhase = 9;
            m.timer = 3.0;
        }
        break;
    case 9:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
    return 1;
}

namespace {

// The bank of the turns, no steeper than the airplane holds level with a
// tenth of a G to spare, and shallower while it sinks faster than the
// altitude it holds asks for: the spare load factor stops the sink. An airplane
// that holds a steep bank only with all it can pull would come out of the
// roll sinking and go on sinking through its turn.
double TurningBank(const AvAirplane &a, double bank, double altitude)
{
    const double wanted = KwClamp((altitude - AvShowAltitude(a)) / 10.0, -10.0, 10.0);
    const double spare = 0.1 + KwClamp((wanted - AvShowVerticalSpeed(a)) / 10.0, 0.0, 1.0);
    const double steepest = acos(KwClamp((1.0 + spare) / fmax(AvShowAvailableG(a), 1.2), 0.0, 1.0));
    return KwClamp(AvShowHoldableBank(a, bank), -steepest, steepest);
}

// Phases 2, 3 and 5: the turned heading, held with 7 degrees of bank per
// degree of error; position 6 keeps its partner at least two radii aside
// on the way back.
void HoldHeading(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const int back = m.takeOffPhase == 5;
    double h = m.takeOffValue + CubanSide(m) * AvDeg(90.0) + (back ? KW_PI : 0.0);
    const AvAirplane *partner = CubanPartner(c, sim);
    if (back && m.teamPosition == 6 && partner != nullptr) {
        KwVec3 d = partner->GetPosition() - a.GetPosition();
        d.RotateInXZPlane(-h);
        const double l = d.x(), r2 = 2.0 * AvShowCollisionRadius(a);
        double correction = 0.0;
        if (l > 0.0 && l < r2) {
            correction = r2 - l;
        } else if (l >= -r2 && l < 0.0) {
            correction = -r2 - l;
        }
        h += AvDeg(KwClamp(correction, -1.0, 1.0));
    }
    const KwVec3 dir = AvShowLevelLocal(a, KwVec3(-sin(h), 0.0, cos(h)));
    const double e = AvShowDegrees(atan2(-dir.x(), dir.z()));
    const double bank = fabs(e) < 10.0 ? AvDeg(e * 70.0 / 10.0) : (e < 0.0 ? -AvDeg(70.0) : AvDeg(70.0));
    p.SetBankController(TurningBank(a, bank, m.entryAltitude + (back || m.teamPosition == 6 ? 3.0 : 0.0)),
                        AvDeg(60.0));
    const int high = back || m.teamPosition == 6;
    c.ControlAltitude(a, sim, m.entryAltitude + (high ? 3.0 : 0.0), 0.0, 8.0);
    p.SetRudder(0.0);
    if (back) {
        p.ClearSpeedController();
        AvShowFullPower(a);
        p.SetSpoiler(0.0);
    } else {
        p.SetSpeedController(m.entrySpeed);
    }
    AvShowSmoke(a, m.takeOffPhase == 2 ? 1 : 0);
}

// The roll's altitude: the altitude law pulls at least half a G, which on
// the airplane's back takes it down; past the knife-edge the airplane
// pushes for the vertical speed that brings it back instead, never pulls,
// and keeps its wing short of the stall. A quick roll is through there
// before it matters; a slow one would sink into the ground.
void HoldRollAltitude(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const double bank = AvShowBank(a);
    if (fabs(bank) < kOnItsBack) {
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 8.0);
        return;
    }
    const double wanted = KwClamp((m.entryAltitude - AvShowAltitude(a)) / 10.0, -10.0, 10.0);
    p.SetGController(KwClamp(((wanted - AvShowVerticalSpeed(a)) / 10.0 + 1.0) / cos(bank), -1.5, 0.0));
    p.SetGControllerAOALimit(0.8 * p.data.criticalAOANegative, 0.8 * p.GetCriticalAOAPositive());
}

void HalfCubanControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.valueA < 0.49) {
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetGController(5.0);
    } else if (m.valueA < 1.49) {
        AvShowAileron(a, 0.0);
        p.SetGController(5.0);
    } else {
        const double h = m.takeOffValue - CubanSide(m) * AvDeg(90.0);
        const KwVec3 dir = AvShowLevelLocal(a, KwVec3(-sin(h), 0.0, cos(h)));
        p.SetBankController(KwClamp(5.0 * asin(KwClamp(dir.x(), -1.0, 1.0)), -AvDeg(5.0), AvDeg(5.0)),
                            avNoRollRateLimit);
        c.ControlPullOut(a, sim, m.entryAltitude, AvDeg(-45.0), 7.0, -2.0);
    }
    p.SetSpeedController(m.entrySpeed);
}

}  // namespace

int AvAirshowControl::ControlRollOnTakeOff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const double s = CubanSide(m);
    switch (m.takeOffPhase) {
    case 0:
        if (m.teamPosition == 6) {
            return AvShowFormationControl(c, a, sim, dt);
        }
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetSpeedController(m.entrySpeed);
        AvShowSmoke(a, 1);
        break;
    case 1:
        if (m.valueC < 0.5) {
            p.SetBankController(0.0, avNoRollRateLimit);
            c.ControlVerticalSpeed(a, sim, ClimbBeforeRoll(p), 3.0);
            p.SetRudder(0.0);
        } else {
            AvShowAileron(a, -s * RollAileron(p));
            p.SetRudder(AvShowKnifeEdgeRudder(AvShowBank(a)));
            HoldRollAltitude(c, a, sim);
        }
        p.SetSpeedController(m.entrySpeed);
        AvShowSmoke(a, 1);
        break;
    case 2:
    case 3:
    case 5: HoldHeading(c, a, sim); break;
    case 4: HalfCubanControl(c, a, sim); break;
    case 6:
        p.SetGController(5.0);
        if (AvShowPitch(a) < AvDeg(60.0)) {
            p.SetBankController(0.0, avNoRollRateLimit);
        } else {
            AvShowAileron(a, 0.0);
        }
        AvShowSmoke(a, 1);
        break;
    case 7:
        p.SetAileron(0.5);
        p.SetGController(cos(AvShowBank(a)) > 0.5 ? 3.0 : (cos(AvShowBank(a)) < -0.5 ? -3.0 : 0.0));
        AvShowSmoke(a, 1);
        break;
    case 8:
        p.SetAileron(0.0);
        p.SetGController(3.0);
        AvShowSmoke(a, 0);
        break;
    case 9:
        p.SetBankController(1.2566370614359172, avNoRollRateLimit);
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 3.0);
        p.SetThrottle(0.6);
        p.SetAfterburner(0);
        break;
    default: break;
    }
    return 1;
}
