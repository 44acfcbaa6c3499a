// The level opener (manoeuvre 30) and the swan to Apollo roll (36), for
// four. The leader and the slot (position 4) half-roll to inverted flight
// and the wingmen (2 and 3) cross to the mirror-image slots, upside down
// relative to the leader. The opener runs inverted 10 s; the Apollo roll
// first pushes up, rolls a full turn following a recorded altitude profile
// and comes back inverted. Then the wingmen fall back to double distance,
// 2 and 3 turn 20 degrees away, and after 2 s all roll upright and turn back
// to the heading they had at the start.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"

namespace {

const int kApollo = 36;
const double kSunkSlack = 5.0;  // m below the entry height the leader opens from
const double kClimbBackRate = 5.0;  // m/s at most, on its back
const double kClimbBackTime = 8.0;  // s at most

// On its back after its half roll the leader first climbs back to the
// height it rolled from (for kClimbBackTime at most, timer2 counting): a
// slow-rolling business jet sank 35 m in its roll, and its wingmen 2 and 3,
// flying on level at the old height, dived for their mirrored slots so far
// below and swung past them into the leader. 1 while it climbs.
int ClimbsBack(AvAirshowState &m, const AvAirplane &a, double dt)
{
    if (AvShowAltitude(a) >= m.entryAltitude - kSunkSlack || m.timer2 >= kClimbBackTime) {
        return 0;
    }
    m.timer2 += dt;
    return 1;
}

void HalfRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const double absBank = fabs(AvShowBank(a));
    if (m.valueA < KwTolerance) {
        if (AvShowPitch(a) > AvDeg(3.0) || AvShowAltitude(a) > m.entryAltitude + 1.5) {
            m.valueA = 1.0;
        }
        return;
    }
    if (m.valueB > 0.5 && absBank > 3.106686068549907 && fabs(AvShowRollRate(a)) < AvDeg(1.0)) {
        if (m.teamPosition != 1 || ClimbsBack(m, a, dt) == 1) {
            return;
        }
        const double s = AvShowSpacing(a);
        m.openerPhase = m.manoeuvreId == kApollo ? 100 : 2;
        m.timer = m.manoeuvreId == kApollo ? 3.0 : 10.0;
        for (int k = 2; k <= 4; ++k) {
            AvAirshowControl *w = AvShowMemberControl(c, sim, k);
            KwVec3 slot;
            if (w == nullptr || AvSlotSixDelta(slot, k, s) != 1) {
                continue;
            }
            if (k <= 3) {
                slot.SetX(-slot.x());
                AvShowSetInvertedSlot(*w, 1);
            }
            const KwVec3 steps[2] = {KwVec3(1.2 * slot.x(), slot.y(), slot.z()), slot};
            AvShowSetTransitions(*w, steps, 2);
            AvShowSetSlot(*w, KwVec3(1.44 * slot.x(), slot.y(), slot.z()));
            w->state.openerPhase = 2;
        }
    } else if (m.valueB < 0.5 && absBank > AvDeg(90.0)) {
        m.valueB = 1.0;
    }
}

void Open(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double s = AvShowSpacing(a);
    c.state.timer = 2.0;
    c.state.openerPhase = 3;
    for (int k = 2; k <= 4; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        KwVec3 slot;
        if (w != nullptr && AvSlotSixDelta(slot, k, s) == 1) {
            AvShowSetSlot(*w, KwVec3(slot.x(), slot.y(), 2.0 * slot.z()));
            w->state.timer = 2.0;
            w->state.openerPhase = 3;
        }
    }
}

void StartHalfRoll(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    m.valueA = m.valueB = 0.0;
    m.openerPhase = 1;
    AvAirshowControl *four = AvShowMemberControl(c, sim, 4);
    if (four != nullptr) {
        four->state.valueA = four->state.valueB = 0.0;
        four->state.openerPhase = 1;
    }
}

// The leader too low to go on its back: the whole team rolls out and turns
// back to the start heading, and the show ends as after the opening.
void BreakOff(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    for (int k = 1; k <= 4; ++k) {
        AvAirshowControl *w = k == 1 ? &c : AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            w->state.openerPhase = 4;
            w->state.timer = 4.0;
        }
    }
}

}  // namespace

int AvAirshowControl::DecideLevelOpener(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const int leader = m.teamPosition == 1;
    switch (m.openerPhase) {
    case 0:
        m.entryHeading = AvShowHeading(a);
        m.entrySpeed = m.entrySpeed < KwTolerance ? a.GetProperty().GetSpeed() : m.entrySpeed;
        m.entryAltitude = m.entryAltitude < KwTolerance ? AvShowAltitude(a) : m.entryAltitude;
        if (leader && AvShowCountDownBelowZero(m.timer, dt)) {
            StartHalfRoll(c, sim);
        }
        return 1;
    case 1:
        if (leader && c.IsHeldByFloor() == 1) {
            BreakOff(c, sim);
            break;
        }
        HalfRoll(c, a, sim, dt);
        break;
    case 2:
        if (!leader) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
        if (c.IsHeldByFloor() == 1) {
            // Sunk to the floor on its back: wingmen kept in their slots
            // would follow its roll upright, the two upright ones rolling
            // past the vertical low over the ground.
            BreakOff(c, sim);
        } else if (AvShowCountDownBelowZero(m.timer, dt)) {
            Open(c, a, sim);
        }
        break;
    case 3:
        if (leader && c.IsHeldByFloor() == 1) {
            BreakOff(c, sim);
        } else if (AvShowCountDownBelowZero(m.timer, dt)) {
            m.openerPhase = 4;
            m.timer = 4.0;
        }
        break;
    case 4:
        if (AvShowCountDownBelowZero(m.timer, dt)) {
            m.manoeuvreDone = 1;
        }
        break;
    case 100:
        if (AvShowCountDownBelowZero(m.timer, dt)) {
            m.openerPhase = 101;
            m.entryAltitude = AvShowAltitude(a);
        }
        break;
    case 101:
        if (AvShowPitch(a) > 0.4363323129985824) {
            m.openerPhase = 102;
            m.valueB = 0.0;
        }
        break;
    case 102: {
        int e = (int)(fabs(AvShowBank(a)) / AvDeg(10.0));
        for (e = e > 0 ? e : 0; e < AVAIRSHOW_NUM_ALTITUDE; ++e) {
            m.rollAltitudes[e] = AvShowAltitude(a);
        }
        if (fabs(AvShowBank(a)) < AvDeg(3.0)) {
            m.openerPhase = 103;
        }
        break;
    }
    case 103:
        if (fabs(AvShowBank(a)) > 3.0892327760299634) {
            m.openerPhase = 2;
        }
        break;
    default: break;
    }
    return 1;
}

namespace {

void HalfRollControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    p.SetSpeedController(m.entrySpeed);
    if (m.valueA < KwTolerance) {
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetGController(2.0);
    } else if (m.valueB < 0.5) {
        // Low over the crowd line a roll at 0 G would sink a slow-rolling
        // airplane by tens of metres: the roll keeps its height.
        AvShowAileron(a, m.turnDirection);
        p.SetGController(AvShowRollingG(a));
    } else {
        p.SetBankController(KW_PI, KW_PI / 6.0);
        if (fabs(AvShowBank(a)) > AvDeg(150.0)) {
            const double below = m.entryAltitude - AvShowAltitude(a);
            c.ControlVerticalSpeed(a, sim, KwClamp(0.2 * below, 0.0, kClimbBackRate), 3.0);
        } else {
            p.SetGController(AvShowRollingG(a));
        }
    }
}

void OpenerRollOut(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    if (fabs(AvShowBank(a)) > AvDeg(90.0)) {
        AvShowAileron(a, m.turnDirection);
    } else {
        AvShowBankToHeading(a, m.entryHeading, 5.0, KW_PI / 3.0);
        a.GetProperty().SetSpeedController(m.entrySpeed);
    }
    c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
}

// P103: the recorded profile followed upside down.
void FollowApolloProfile(AvAirshowControl &c, AvAirplane &a)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const double r = m.turnDirection * AvDeg(20.0) / p.GetMaxInputRoll();
    const double absBank = fabs(AvShowBank(a));
    p.ClearBankController();
    const double h = AvShowProfileAltitude(m.rollAltitudes, m.entryAltitude, absBank);
    const int low = h > AvShowAltitude(a) ? 1 : 0;
    if (absBank < AvDeg(90.0)) {
        p.SetGController(low ? -1.7 : -2.3);
    }
    p.SetAileron(low ? 1.2 * r : 0.8 * r);
    p.SetThrottle(low ? 0.6 : 0.8);
    if (absBank <= AvDeg(90.0)) {
        return;
    }
    KwVec3 velocity;
    p.GetVelocity(velocity);
    KwAttitude path = a.GetAttitude();
    path.AlignToForwardAndUp(velocity, AvShowUp(a.GetAttitude()));
    const double mark = -fabs(KW_PI - AvShowBank(a)) / 2.0;
    const double g = path.p() < mark ? KwClamp(AvShowDegrees(mark - path.p()) / 5.0, 0.0, 2.0) : 0.0;
    p.SetGController(-2.0 - g);
}

void ApolloControl(AvAirshowControl &c, AvAirplane &a, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.openerPhase == 101) {
        p.SetGController(-2.0);
        AvShowAileron(a, 0.0);
        p.SetThrottle(0.8);
    } else if (m.openerPhase == 102) {
        p.SetGController(-2.0);
        p.ClearBankController();
        double r = m.turnDirection * AvDeg(20.0) / p.GetMaxInputRoll();
        const double step = r * dt, absBank = fabs(AvShowBank(a));
        if (absBank < AvDeg(90.0) && absBank / 2.0 > AvShowPitch(a)) {
            r *= 1.2;
        }
        AvShowRampAileron(a, r, step);
        p.SetThrottle(0.8);
    } else if (m.openerPhase == 103) {
        FollowApolloProfile(c, a);
    }
}

}  // namespace

int AvAirshowControl::ControlLevelOpener(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const int leader = m.teamPosition == 1;
    switch (m.openerPhase) {
    case 0:
        p.SetSpeedController(m.entrySpeed);
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        break;
    case 1: HalfRollControl(c, a, sim); break;
    case 2:
    case 3:
        if (leader) {
            // Upside down an airplane of little power cannot hold its
            // speed level: below half again the speed it pulls 1.8 G at
            // it trades height for speed rather than stall.
            p.SetBankController(KW_PI, KW_PI / 4.0);
            p.SetSpeedController(m.entrySpeed);
            const double lack = 1.5 * AvShowFlyableSpeed(a) - p.GetSpeed();
            c.ControlVerticalSpeed(a, sim, -KwClamp(0.5 * lack, 0.0, 30.0), 3.0);
        } else if (m.openerPhase == 2 || m.teamPosition == 4) {
            return AvShowFormationControl(c, a, sim, dt);
        } else {
            p.SetBankController(m.teamPosition == 2 ? 0.3490658503988659 : -0.3490658503988659, avNoRollRateLimit);
            p.SetSpeedController(m.entrySpeed);
            c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        }
        break;
    case 4: OpenerRollOut(c, a, sim); break;
    default: ApolloControl(c, a, dt); break;
    }
    return 1;
}
