// Two figures the leader flies while the wingmen keep formation or copy
// it. The 360-degree turn (manoeuvre 6): the leader flies a level full
// circle at the set-up's bank, opens the formation into line abreast once
// it has rolled in, closes it into a stepped wedge after the first
// quarter, and ends on the entry heading. The team roll (10): after the
// start delay every member rolls once around its own axis at the same
// moment, then all level off. The roll pulls 2 G upright and none
// inverted, as the letter eight's does: the load factor left from
// formation flight would pull an inverted airplane at the ground.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

void OpenLineAbreast(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double r = AvShowCollisionRadius(a);
    const double x[5] = {-r, r, 0.0, -2.0 * r, 2.0 * r};
    for (int k = 2; k <= 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            const KwVec3 slot = AvShowGetSlot(*w);
            AvShowSetSlot(*w, KwVec3(x[k - 2], slot.y(), slot.z()));
        }
    }
}

void StartSmoke(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    for (int k = 2; k <= 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            w->state.turnPhase = 1;
        }
    }
}

void CloseWedge(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double r = AvShowCollisionRadius(a);
    const double y[5] = {-2.0, -2.0, -4.0, -4.0, -4.0};
    const double z[5] = {-r, -r, -2.0 * r, -2.0 * r, -2.0 * r};
    for (int k = 2; k <= 6; ++k) {
        AvFormation *f = AvShowMemberFormation(c, sim, k);
        if (f != nullptr) {
            AvShowSetSlot(*f, KwVec3(AvShowGetSlot(*f).x(), y[k - 2], z[k - 2]));
        }
    }
}

}  // namespace

int AvAirshowControl::DecideTurnAndLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition != 1) {
        return AvShowFormationDecision(c, a, sim, dt);
    }
    const double cosine = cos(AvShowHeading(a) - m.turnValue[2]);
    switch (m.turnPhase) {
    case 0:
        if (m.turnValue[1] < KwTolerance) {
            m.turnValue[1] = AvShowAltitude(a);
            m.turnValue[2] = AvShowHeading(a);
        }
        if (AvShowCountDown(m.timer, dt)) {
            m.turnPhase = 1;
            m.timer = 5.0;
            m.turnValue[3] = a.GetProperty().GetSpeed();
            StartSmoke(c, sim);
        }
        break;
    case 1:
        // Opened as it rolls in, the members moving sideways roll away from
        // the turn or into it early and fall far outside or inside it. The
        // timer (set on entering the turn) marks the line not yet opened;
        // it opens at the latest as the wedge closes.
        if (m.timer > 0.0 &&
            (cosine < 0.0 || fabs(AvShowBank(a)) >= 0.9 * fabs(AvShowHoldableBank(a, m.turnValue[0])))) {
            m.timer = 0.0;
            OpenLineAbreast(c, a, sim);
        }
        if (cosine < 0.0) {
            m.turnPhase = 2;
            m.timer = 8.0;
            CloseWedge(c, a, sim);
        }
        break;
    case 2:
        if (cosine > cos(0.08726646259971647)) {
            m.turnPhase = 3;
            m.timer = 5.0;
        }
        break;
    case 3:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::GetWingmenFollowTurn(const AvAirplane &) const
{
    const int kTurnAndLoop = 6;
    return state.manoeuvreId == kTurnAndLoop ? 1 : 0;
}

int AvAirshowControl::ControlTurnAndLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition != 1) {
        const int result = AvShowFormationControl(c, a, sim, dt);
        if (m.turnPhase > 0) {
            AvShowSmoke(a, 1);
        }
        return result;
    }
    AvShowLevelTurn(c, a, sim, m.turnPhase == 1 || m.turnPhase == 2);
    return 1;
}

namespace {

int Steady(const AvAirplane *a)
{
    return a != nullptr && fabs(AvShowBank(*a)) < AvDeg(1.0) && fabs(AvShowRollRate(*a)) < AvDeg(1.0);
}

}  // namespace

int AvAirshowControl::DecideCubanEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.rollPhase) {
    case 0:
        if (m.teamPosition != 1) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
        m.timer -= dt;
        if (m.timer <= KwTolerance) {
            m.rollPhase = 1;
            for (int k = 2; k <= 6; ++k) {
                AvAirshowControl *w = AvShowMemberControl(c, sim, k);
                if (w != nullptr) {
                    w->state.rollPhase = 1;
                }
            }
        }
        break;
    case 1:
        m.valueB = fmax(m.valueB, fabs(AvShowBank(a)));
        if (m.valueB > AvDeg(135.0) && fabs(AvShowBank(a)) < AvDeg(90.0)) {
            m.rollPhase = 2;
        }
        break;
    case 2:
        if (Steady(m.teamPosition == 1 ? &a : AvShowLeader(c, sim))) {
            m.rollPhase = 3;
            m.timer2 = 3.0;
        }
        break;
    case 3:
        AvShowDoneAfter(m, m.timer2, dt);
        break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlCubanEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const AvAirplane *leader = m.teamPosition != 1 ? AvShowLeader(c, sim) : nullptr;
    switch (m.rollPhase) {
    case 1:
        AvShowAileron(a, m.turnDirection >= 0.0 ? 0.5 : -0.5);
        p.SetGController(1.0 + cos(AvShowBank(a)));
        if (leader != nullptr) {
            p.SetSpeedController(leader->GetProperty().GetSpeed());
        }
        break;
    case 2:
        if (m.teamPosition == 1) {
            p.SetThrottle(0.5);
            p.SetAfterburner(0);
        } else if (leader != nullptr) {
            p.SetSpeedController(leader->GetProperty().GetSpeed());
        }
        AvShowLevel(c, a, sim, 0.6283185307179586);
        break;
    case 0:
    case 3:
        if (m.teamPosition != 1) {
            return AvShowFormationControl(c, a, sim, dt);
        }
        AvShowLevel(c, a, sim, 0.6283185307179586);
        p.SetThrottle(0.5);
        p.SetAfterburner(0);
        break;
    default: break;
    }
    return 1;
}
