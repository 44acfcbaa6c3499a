// The tack cross and vertical climb roll (manoeuvre 19), positions 5 and 6.
// Position 5 pulls into the vertical with position 6 in formation; there
// the two roll apart toward points 10 km out on opposite sides, pull over
// the top toward the point where they went vertical, each aiming one
// collision radius to its own right of it, dive, pull out at the entry
// altitude and cross; smoke goes off half a second after the crossing.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

AvAirplane *TackPartner(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    return c.GetTeamMember(sim, c.state.teamPosition == 6 ? 4 : 5);
}

void GoVertical(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    const KwVec3 v = AvShowToWorld(a, KwVec3(10000.0, 0.0, 0.0));
    KwVec3 own = a.GetPosition() + v, other = a.GetPosition() - v;
    own.SetY(0.0);
    other.SetY(0.0);
    m.point4 = own;
    m.point[3] = a.GetPosition();
    m.phase = 1;
    AvAirshowControl *pc = AvGetAirshowControl(TackPartner(c, sim));
    if (pc != nullptr) {
        pc->state.phase = 1;
        pc->state.point4 = other;
        pc->state.point[3] = a.GetPosition();
    }
}

}  // namespace

int AvAirshowControl::DecideTackCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.phase) {
    case 0:
        m.timer -= dt;
        m.timer2 = 0.5;
        if (m.entryAltitude < KwTolerance) {
            m.entryAltitude = AvShowAltitude(a);
        }
        if (m.teamPosition != 5) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
        if (AvShowPitch(a) > 1.53588974175501) {
            GoVertical(c, a, sim);
        }
        break;
    case 1: {
        KwVec3 d = AvShowLocal(a, m.point4);
        d.SetZ(0.0);
        if (d.Normalize() == KWOK && d.y() > cos(AvDeg(2.0))) {
            m.phase = 2;
        }
        break;
    }
    case 2:
        if (AvShowPitch(a) < 0.0) {
            m.point4 = m.point[3] + AvShowToWorld(a, KwVec3(AvShowCollisionRadius(a), 0.0, 0.0));
            m.entrySpeed = a.GetProperty().GetSpeed();
            m.phase = 3;
            m.valueA = 0.0;
        }
        break;
    case 3: {
        // valueA: 0.5 once the dive has been steep, or the floor took it
        // over; a weak airplane the floor holds on its way down never dives
        // past 60 degrees, and kept on its aim point it would circle it.
        const double pitch = AvShowPitch(a);
        if (m.valueA > 0.49 && pitch > AvDeg(-30.0)) {
            m.phase = 4;
        } else if (m.valueA < KwTolerance && (pitch < AvDeg(-60.0) || (c.IsHeldByFloor() == 1 && pitch < 0.0))) {
            m.valueA = 0.5;
        }
        break;
    }
    case 4: {
        const AvAirplane *partner = TackPartner(c, sim);
        if (partner != nullptr && AvShowLocal(a, partner->GetPosition()).z() < 0.0) {
            m.timer2 -= dt;
        }
        if (AvShowPitch(a) > AvDeg(-2.0)) {
            m.phase = 5;
            m.timer = 3.0;
        }
        break;
    }
    case 5:
        m.timer -= dt;
        if (m.timer <= KwTolerance) {
            m.manoeuvreDone = 1;
        }
        break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlTackCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const KwVec3 toPoint = m.point4 - a.GetPosition();
    switch (m.phase) {
    case 0:
        if (m.teamPosition != 5) {
            return AvShowFormationControl(c, a, sim, dt);
        }
        p.SetThrottle(0.9);
        p.SetAfterburner(0);
        if (m.timer < KwTolerance) {
            p.SetGController(4.0);
        } else {
            c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        }
        p.SetAileron(0.0);
        break;
    case 1:
        p.SetBankControllerUpVector(toPoint, avNoRollRateLimit);
        p.SetGController(1.0);
        p.ClearSpeedController();
        p.SetThrottle(0.9);
        p.SetAfterburner(0);
        break;
    case 2:
        p.SetBankControllerUpVector(toPoint, avNoRollRateLimit);
        p.SetGController(4.0);
        AvShowSmoke(a, 1);
        break;
    case 3:
        p.SetBankControllerUpVector(toPoint, avNoRollRateLimit);
        p.SetSpeedController(m.entrySpeed);
        p.SetGController(4.0);
        break;
    case 4:
        c.ControlPullOut(a, sim, m.entryAltitude, AvDeg(-30.0), 5.0, -2.0);
        p.SetAileron(0.0);
        p.SetSpeedController(m.entrySpeed);
        if (m.timer2 < KwTolerance) {
            AvShowSmoke(a, 0);
        }
        break;
    case 5:
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetSpeedController(m.entrySpeed);
        AvShowSmoke(a, 0);
        break;
    default: break;
    }
    return 1;
}
