// The rain fall (manoeuvre 24). The leader flies one full level turn at 60
// degrees of bank with smoke. Position 4 breaks away at the same moment
// into a 75-degree turn to the other side, reverses after a full circle,
// hunts the leader down with a lead-pursuit law and rejoins its slot from
// below; while it closes, the leader varies its power so the closing time
// stays between 1.7 s and 6 s. The others keep formation throughout.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"

namespace {

// Flies one figure in two halves: the decision method moves each airplane through phases kept in
// deltaRollPhase, and the control method turns the current phase into bank, load, speed and smoke.
// The leader's state drives the start, because its countdown writes the phase and the entry speed,
// height and heading into the slot member's state. Later the influence runs the other way, when
// the rejoining member sets the leader's speedRequest. The decision has to run before the control,
// which flies by the captured entry values.
const int kSlot = 4;

// Turn progress in half-steps of a full turn.
void TrackTurn(AvAirshowState &m, double c)
{
    // The steps run from the highest down, so one call advances at most one. A turn passes 90
    // degrees (cosine below 0, 0.5), then about 154 (below -0.9, 1.0), then 270 (above 0, 1.5).
    // Without them the starting heading, whose cosine is 1, would already count as a finished
    // circle.
    if (m.valueC > 0.99 && m.valueC < 1.49 && c > 0.0) {
        m.valueC = 1.5;
    } else if (m.valueC > 0.49 && m.valueC < 0.99 && c < -0.9) {
        m.valueC = 1.0;
    } else if (m.valueC < KwTolerance && c < 0.0) {
        m.valueC = 0.5;
    }
}

double HeadingCosine(const AvAirshowState &m, const AvAirplane &a)
{
    const double h = AvShowHeading(a), r = m.entryHeading;
    // This is cos(h - r) written out, so headings on either side of the wrap need no special case.
    return sin(h) * sin(r) + cos(h) * cos(r);
}

void TurnLeaderDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const double cosine = HeadingCosine(m, a);
    if (m.deltaRollPhase == 0) {
        if (m.entrySpeed < KwTolerance) {
            m.entrySpeed = a.GetProperty().GetSpeed();
        }
        if (m.entryAltitude < KwTolerance) {
            m.entryAltitude = AvShowAltitude(a);
        }
        if (AvShowCountDown(m.timer, dt)) {
            m.deltaRollPhase = 1;
            m.valueC = 0.0;
            m.entryHeading = AvShowHeading(a);
            AvAirshowControl *w = AvShowMemberControl(c, sim, kSlot);
            if (w != nullptr) {
                // Sharing the leader's entry heading makes both airplanes measure their circles
                // from the same direction.
                w->state.deltaRollPhase = 1;
                w->state.entrySpeed = m.entrySpeed;
                w->state.entryAltitude = m.entryAltitude;
                w->state.entryHeading = m.entryHeading;
            }
        }
    } else if (m.deltaRollPhase == 1) {
        // The turn ends 15 degrees short of the entry heading, which leaves room for rolling
        // level.
        if (m.valueC > 1.49 && cosine > cos(0.2617993877991494)) {
            m.deltaRollPhase = 2;
            m.timer = 14.0;
        } else {
            TrackTurn(m, cosine);
        }
    } else if (m.deltaRollPhase == 2 && AvShowCountDown(m.timer, dt)) {
        m.manoeuvreDone = 1;
    }
}

KwVec3 SlotPoint(const AvAirshowControl &c, const AvAirplane &leader)
{
    return leader.GetPosition() + leader.GetAttitude() * AvShowGetSlot(c);
}

int SlotDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const AvAirplane *leader = AvShowLeader(c, sim);
    if (m.deltaRollPhase == 1 || m.deltaRollPhase == 2) {
        const double cosine = HeadingCosine(m, a);
        if (m.valueC > 1.49 && cosine > cos(0.08726646259971647)) {
            m.valueC = 0.0;
            // This ends the first circle, and also a second one that never brought the leader
            // ahead, so the pursuit starts either way.
            ++m.deltaRollPhase;
        } else {
            TrackTurn(m, cosine);
        }
        if (m.deltaRollPhase == 2 && leader != nullptr) {
            const KwVec3 d = AvShowLevelLocal(a, leader->GetPosition() - a.GetPosition());
            // The leader must be ahead and within 5 degrees to the side, about 87 m at 1000 m; its
            // height does not count.
            if (d.z() > KwTolerance && fabs(d.x() / d.z()) < tan(AvDeg(5.0))) {
                m.deltaRollPhase = 3;
            }
        }
        return 1;
    }
    if (m.deltaRollPhase == 3) {
        if (leader != nullptr && AvShowLocal(a, SlotPoint(c, *leader)).z() < 8.0 * AvShowCollisionRadius(a)) {
            const KwVec3 slot = AvShowGetSlot(c);
            // The true slot is passed on before the slot is lowered by 2 m, so the order matters.
            AvShowSetTransitions(c, &slot, 1);
            AvShowSetSlot(c, KwVec3(slot.x(), slot.y() - 2.0, slot.z()));
            m.deltaRollPhase = 4;
        }
        return 1;
    }
    if (m.deltaRollPhase == 4 && leader != nullptr) {
        AvAirshowControl *lc = AvGetAirshowControl(leader);
        const double dv = a.GetProperty().GetSpeed() - leader->GetProperty().GetSpeed();
        if (lc != nullptr && fabs(dv) > 2.0) {
            // Seconds until the slot is reached. With 50 m to go, closing at 10 m/s gives 5 s and
            // keeps the last request; 15 m gives 1.5 s and asks the leader for power; 70 m gives 7
            // s and asks it to slow. The 2 m/s threshold keeps the divisor away from zero.
            const double q = AvShowLocal(a, SlotPoint(c, *leader)).z() / dv;
            lc->state.speedRequest = q < 1.7 ? 1 : (q > 6.0 ? -1 : lc->state.speedRequest);
        }
    }
    return AvShowFormationDecision(c, a, sim, dt);
}

}  // namespace

int AvAirshowControl::DecideRainFall(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    if (c.state.teamPosition == 1) {
        TurnLeaderDecision(c, a, sim, dt);
        return 1;
    }
    if (c.state.teamPosition == kSlot) {
        return SlotDecision(c, a, sim, dt);
    }
    return AvShowFormationDecision(c, a, sim, dt);
}

namespace {

void TurnLeaderControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.deltaRollPhase == 1) {
        p.SetBankController(AvShowHoldableBank(a, KW_PI / 3.0), KW_PI / 4.0);
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 6.0);
        AvShowSmoke(a, 1);
    } else {
        p.SetBankController(0.0, m.deltaRollPhase == 0 ? KW_PI / 4.0 : KW_PI / 6.0);
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 3.0);
    }
    if (m.speedRequest == 0) {
        p.SetSpeedController(m.entrySpeed);
    } else {
        // The speed controller is released so that the throttle set here takes effect.
        p.ClearSpeedController();
        p.SetThrottle(m.speedRequest > 0 ? 0.9 : 0.2);
        p.SetAfterburner(m.speedRequest > 0 ? 1 : 0);
    }
}

void Pursue(AvAirshowControl &c, AvAirplane &a, const AvAirplane &leader)
{
    AvAirplaneProperty &p = a.GetProperty();
    // Looks ahead 1 s per 600 m, within 1 to 3 s: 2 s at 1200 m.
    const double t = KwClamp(AvShowLocal(a, leader.GetPosition()).z() / 600.0, 1.0, 3.0);
    KwVec3 v;
    leader.GetProperty().GetVelocity(v);
    const KwVec3 r2 = AvShowLocal(a, leader.GetPosition() + v * t);
    // Rolls from the present bank until the predicted point lies straight above the nose, where
    // pulling alone brings it in.
    p.SetBankController(AvShowBank(a) + atan2(-r2.x(), r2.y()), avNoRollRateLimit);
    // Adds 1 G to the leader's load for each degree the point stands more than 5 above the nose: a
    // 2 G leader and a point at 8 degrees give 5 G.
    const double g = leader.GetProperty().GetG() + AvShowDegrees(atan2(r2.y(), r2.z()) - AvDeg(5.0));
    p.SetGController(KwClamp(g, 0.0, 9.0));
    p.SetSpeedController((r2.z() >= 600.0 ? 1.5 : 1.2) * c.state.entrySpeed);
}

}  // namespace

int AvAirshowControl::ControlRainFall(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.teamPosition == 1) {
        TurnLeaderControl(c, a, sim);
        return 1;
    }
    // Phase 4 comes here too, so the rejoin is flown by the formation control toward the lowered
    // slot.
    if (m.teamPosition != kSlot || m.deltaRollPhase < 1 || m.deltaRollPhase > 3) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    if (m.deltaRollPhase == 3) {
        const AvAirplane *leader = AvShowLeader(c, sim);
        if (leader != nullptr) {
            Pursue(c, a, *leader);
        }
        return 1;
    }
    // 75 degrees one way, then the other. Where that bank is held at 0.9 of the speed, the turn
    // rate is about 2.4 times that of the leader's 60-degree turn.
    const double bank = m.deltaRollPhase == 1 ? -1.308996938995747 : 1.308996938995747;
    p.SetBankController(AvShowHoldableBank(a, bank), avNoRollRateLimit);
    p.SetSpeedController(0.9 * m.entrySpeed);
    c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 6.0);
    AvShowSmoke(a, 1);
    return 1;
}
