// The tight turn (manoeuvre 5) for a team of five. The leader and
// positions 2 to 4 pull into the vertical; there 2, 3 and 4 roll away to
// three sides toward far points, the leader coasts and pulls over; after a
// hold all four roll upside down, pull through and come back over the
// point where the pull-up became vertical, each at its own height.
// Position 5, the solo, flies the leader's pull-up track, rolls in the
// vertical and turns away.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

const double kVertical = 1.5184364492350666;  // 87 degrees
const double kTopGainTime = 30.0;  // s at most beyond the hold to gain that speed
const double kSoloG = 3.0;  // the most the solo pulls in its turn away
const double kTopPullThroughG = 5.0;    // the load factor the pull-through asks
// m above the field left at the bottom of the pull-through: about the
// heights the team comes back over the vertical point at, and room for
// the floor's own, more cautious, reckoning of the dive.
const double kTopPullThroughRoom = 300.0;

void StartLeader(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    m.phase = 1;
    m.point[2] = a.GetPosition();
    for (int k = 2; k <= 9; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            w->state.point[2] = m.point[2];
            w->state.valueE = a.GetProperty().GetSpeed();
            for (KwVec3 &s : w->state.slots) {
                s = a.GetPosition();
            }
        }
    }
}

void SplitAtVertical(AvAirshowControl &c, AvAirplane &a);

// The leader's track, and at the vertical the far points of 2, 3 and 4.
// An airplane that slows in the climb to the speed it can pull 1.8 G at
// before its nose is vertical goes over from there and splits its wingmen
// there too: pulled on to the vertical, a weak propeller airplane's team
// hung on their propellers for seconds, and 2, 3 and 4, rolled to their
// sides, drifted into each other.
void LeaderPullUp(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    const int k = (int)(AvShowPitch(a) * 9.0 / (KW_PI / 2.0));
    for (int position = 1; position <= 9 && k < 9; ++position) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, position);
        for (int i = k > 0 ? k : 0; w != nullptr && i < 9; ++i) {
            w->state.slots[i] = a.GetPosition();
        }
    }
    const int shortOfVertical = AvShowPitch(a) <= kVertical;
    if (shortOfVertical && a.GetProperty().GetSpeed() >= AvShowFlyableSpeed(a)) {
        return;
    }
    m.phase = 2;
    m.point[3] = a.GetPosition();
    m.timer = KW_PI / a.GetProperty().GetMaxInputRoll();
    const KwVec3 away[3] = {KwVec3(-10000.0, 0.0, 0.0), KwVec3(10000.0, 0.0, 0.0), KwVec3(0.0, -10000.0, 0.0)};
    for (int position = 2; position <= 9; ++position) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, position);
        if (w == nullptr) {
            continue;
        }
        w->state.point[2] = m.point[2];
        w->state.point[3] = m.point[3];
        if (position <= 4) {
            KwVec3 far = a.GetPosition() + AvShowToWorld(a, away[position - 2]);
            far.SetY(0.0);
            w->state.point4 = far;
        }
        AvAirplane *member = AvShowMember(c, sim, position);
        if (shortOfVertical && position <= 4 && w->state.phase == 0 && member != nullptr) {
            SplitAtVertical(*w, *member);
        }
    }
}

void PullUpLeaderDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.phase) {
    case 0:
        if (m.timer > KwTolerance) {
            m.timer -= dt;
        } else if (fabs(AvShowBank(a)) < AvDeg(3.0)) {
            StartLeader(c, a, sim);
        }
        break;
    case 1: LeaderPullUp(c, a, sim); break;
    case 2:
        // An airplane that loses its speed fast in the vertical pulls over
        // while it still can, not once it hangs on its tail.
        if (AvShowCountDown(m.timer, dt) || a.GetProperty().GetSpeed() < AvShowFlyableSpeed(a)) {
            m.phase = 3;
        }
        break;
    case 3:
        if (AvShowPitch(a) < AvDeg(3.0)) {
            m.phase = 4;
            m.valueD = fmax(a.GetProperty().GetSpeed(), AvShowFlyableSpeed(a));
            m.timer = 10.0;
        }
        break;
    case 4:
        // An airplane slow over the top holds on until it has its speed back.
        m.timer -= dt;
        if (m.timer <= KwTolerance &&
            (a.GetProperty().GetSpeed() >= 0.95 * m.valueD || m.timer < -kTopGainTime)) {
            m.phase = 5;
            for (int k = 2; k <= 4; ++k) {
                AvAirshowControl *w = AvShowMemberControl(c, sim, k);
                if (w != nullptr) {
                    w->state.phase = 5;
                    w->state.valueD = m.valueD;
                }
            }
        }
        break;
    default: break;
    }
}

// Positions 2 to 4 at the vertical: the up vectors they roll to.
void SplitAtVertical(AvAirshowControl &c, AvAirplane &a)
{
    AvAirshowState &m = c.state;
    const double bank = AvShowBank(a), turn = m.teamPosition == 3 ? -AvDeg(90.0) : AvDeg(90.0);
    m.point[0] = AvShowUpAtBank(a, bank + turn);
    m.point[1] = m.teamPosition == 4 ? AvShowUpAtBank(a, bank + KW_PI) : m.point[0];
    m.phase = 1;
    m.point[3] = a.GetPosition();
}

// The up vector nearest the wanted one that a roll can give: the wanted
// one without its part along the nose. An airplane whose nose has fallen
// back from the vertical (one that slows in the climb) could never roll
// to the wanted one itself and would climb on until it stalls.
KwVec3 ReachableUp(const AvAirplane &a, const KwVec3 &wanted)
{
    const KwVec3 nose = AvShowForward(a.GetAttitude());
    KwVec3 r = wanted - nose * KwDot3(wanted, nose);
    return r.GetSquareLength() > KwTolerance && r.Normalize() == KWOK ? r : wanted;
}

void WingmanDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const KwVec3 up = AvShowUp(a.GetAttitude());
    switch (m.phase) {
    case 0:
        AvShowFormationDecision(c, a, sim, dt);
        if (AvShowPitch(a) < AvDeg(1.0) || m.point[2] == KwVec3(0.0, 0.0, 0.0)) {
            m.point[2] = a.GetPosition();
        }
        if (AvShowPitch(a) > kVertical) {
            SplitAtVertical(c, a);
        }
        break;
    case 1:
        if (KwDot3(up, m.point[0]) > 0.5) {
            m.phase = 2;
        }
        break;
    case 2:
        if (KwDot3(up, ReachableUp(a, m.point[1])) > 0.9986) {
            m.phase = 3;
        }
        break;
    case 3:
        if (AvShowPitch(a) < AvDeg(3.0)) {
            m.phase = 4;
        }
        break;
    default: break;
    }
}

// Over the vertical point on the way back: the point less than 50 m
// ahead, and, after a turn back, within 300 m at all (turning away from
// it the airplane has it behind from the start).
int IsOverPoint(const KwVec3 &toPoint, int turnedBack)
{
    const double horizontal = sqrt(toPoint.x() * toPoint.x() + toPoint.z() * toPoint.z());
    return toPoint.z() < 50.0 && (turnedBack == 0 || horizontal < 300.0) ? 1 : 0;
}

// Positions 1 to 4 from phase 5: through the bottom and back over the
// vertical point. An airplane that has no room below for the pull-through
// (one slow for its lift over the top) turns back instead, down to its
// height on the way; the same when the floor breaks the pull-through off.
void ReturnDecision(AvAirshowControl &c, AvAirplane &a, double dt)
{
    AvAirshowState &m = c.state;
    const double pitch = AvShowPitch(a);
    if ((m.phase == 5 || m.phase == 6) && c.IsHeldByFloor() == 1) {
        m.phase = 7;
    }
    switch (m.phase) {
    case 5:
        if (m.valueA < 0.5) {
            m.valueA = 1.0;
            if (c.GetRoomBelow(a) - AvShowPullThroughLoss(a, kTopPullThroughG) < kTopPullThroughRoom) {
                m.valueA = 2.0;
                m.phase = 8;
                break;
            }
        }
        m.phase = pitch < AvDeg(-80.0) ? 6 : 5;
        break;
    case 6:
        m.phase = pitch > AvDeg(-70.0) ? 7 : 6;
        break;
    case 7:
        m.phase = pitch > AvDeg(-2.0) ? 8 : 7;
        break;
    case 8:
        if (IsOverPoint(AvShowLevelLocal(a, m.point[3] - a.GetPosition()), m.valueA > 1.5)) {
            m.phase = 9;
            m.timer2 = 5.0;
        }
        break;
    case 9:
        if (m.timer2 > 0.0) {
            m.timer2 -= dt;
        }
        if (m.timer2 < KwTolerance) {
            m.manoeuvreDone = 1;
        }
        break;
    default: break;
    }
}

int IsBehind(const AvAirplane &a, const KwVec3 &point)
{
    return point != KwVec3(0.0, 0.0, 0.0) && AvShowLocal(a, point).z() < 0.0;
}

void SoloDecision(AvAirshowControl &c, AvAirplane &a, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.phase) {
    case 0: m.phase = IsBehind(a, m.point[2]) ? 1 : 0; break;
    case 1: m.phase = IsBehind(a, m.point[3]) ? 2 : 1; break;
    case 2:
        if (AvShowPitch(a) > 1.53588974175501) {
            m.phase = 3;
            m.timer = 6.0;
        }
        break;
    case 3:
        m.timer -= dt;
        if (m.timer < KwTolerance || a.GetProperty().GetSpeed() < 2.0 * a.GetProperty().GetManeuverSpeed2()) {
            m.phase = 4;
        }
        break;
    case 4: m.phase = AvShowPitch(a) < AvDeg(3.0) ? 5 : 4; break;
    default: break;
    }
}

}  // namespace

int AvAirshowControl::DecideTightTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    const int position = c.state.teamPosition;
    if (position == 5) {
        SoloDecision(c, a, dt);
    } else if (position >= 1 && position <= 4 && c.state.phase >= 5) {
        ReturnDecision(c, a, dt);
    } else if (position == 1) {
        PullUpLeaderDecision(c, a, sim, dt);
    } else if (position <= 4) {
        WingmanDecision(c, a, sim, dt);
    }
    return 1;
}

namespace {

void PullUpLeaderControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    switch (c.state.phase) {
    case 0:
        AvShowLevel(c, a, sim, 0.6283185307179586);
        p.SetThrottle(0.9);
        break;
    case 1:
        p.SetGController(4.0);
        AvShowAileron(a, 0.0);
        break;
    case 2:
        p.SetGController(0.0);
        AvShowSmoke(a, 1);
        break;
    case 3:
        p.SetGController(4.0);
        AvShowSmoke(a, 1);
        break;
    case 4:
        p.SetBankController(0.0, avNoRollRateLimit);
        AvShowGainSpeed(c, a, sim, c.state.valueD);
        p.SetFireWeaponButton(0);
        AvShowSmoke(a, 0);
        break;
    default: break;
    }
}

int WingmanControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const AvAirplane *leader = AvShowLeader(c, sim);
    const double leaderSpeed = leader != nullptr ? leader->GetProperty().GetSpeed() : p.GetSpeed();
    switch (m.phase) {
    case 0: return AvShowFormationControl(c, a, sim, dt);
    case 1:
    case 2:
        p.SetGController(0.0);
        p.SetBankControllerUpVector(m.phase == 1 ? m.point[0] : m.point[1], avNoRollRateLimit);
        p.SetSpeedController(leaderSpeed);
        AvShowSmoke(a, 1);
        break;
    case 3:
        p.SetBankControllerUpVector(m.point4 - a.GetPosition(), avNoRollRateLimit);
        p.SetGController(leader != nullptr ? leader->GetProperty().GetG() : 1.0);
        p.SetSpeedController(leaderSpeed);
        AvShowSmoke(a, 1);
        break;
    case 4: {
        const double flyable = AvShowFlyableSpeed(a);
        if (p.GetSpeed() < flyable) {
            AvShowGainSpeed(c, a, sim, flyable);
        } else {
            c.ControlAltitude(a, sim, leader != nullptr ? AvShowAltitude(*leader) : AvShowAltitude(a), 0.0, 3.0);
            p.SetSpeedController(fmax(leaderSpeed, flyable));
        }
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetFireWeaponButton(0);
        AvShowSmoke(a, 0);
        break;
    }
    default: break;
    }
    return 1;
}

void ReturnControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.phase == 5) {
        const double absBank = fabs(AvShowBank(a));
        p.SetBankController(KW_PI, avNoRollRateLimit);
        p.SetGController(absBank > AvDeg(170.0) ? kTopPullThroughG * (1.0 - (KW_PI - absBank) / AvDeg(10.0)) : 0.0);
        p.SetSpeedController(m.valueD);
        return;
    }
    if (m.phase == 6) {
        p.SetGController(5.0);
        AvShowAileron(a, 0.0);
        return;
    }
    const KwVec3 shift[4] = {KwVec3(20, 0, 0), KwVec3(0, 0, 20), KwVec3(0, 0, -20), KwVec3(-20, 0, 0)};
    const KwVec3 aim = AvShowLevelLocal(a, m.point[3] + shift[(m.teamPosition - 1) & 3] - a.GetPosition());
    const double height = m.teamPosition * 30.0 + m.point[2].y();
    if (m.phase == 9) {
        c.ControlAltitude(a, sim, height, 0.0, 3.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        AvShowSmoke(a, m.timer2 > KwTolerance ? 1 : 0);
        return;
    }
    p.SetBankController(KwClamp(10.0 * atan2(-aim.x(), aim.z()), -0.6981317007977318, 0.6981317007977318),
                        avNoRollRateLimit);
    if (m.phase == 7) {
        c.ControlPullOut(a, sim, height, AvDeg(-45.0), 6.0, -2.0);
    } else {
        c.ControlAltitude(a, sim, height, 0.0, 3.0);
    }
    if (aim.z() < 500.0) {
        AvShowSmoke(a, 1);
    }
}

void SoloControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim);

}  // namespace

int AvAirshowControl::ControlTightTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    const int position = c.state.teamPosition;
    if (position == 5) {
        SoloControl(c, a, sim);
    } else if (position >= 1 && position <= 4 && c.state.phase >= 5) {
        ReturnControl(c, a, sim);
    } else if (position == 1) {
        PullUpLeaderControl(c, a, sim);
    } else if (position <= 4) {
        return WingmanControl(c, a, sim, dt);
    }
    return 1;
}

namespace {

// The solo's aim on the leader's pull-up track: the middle of the first
// track point ahead and the next.
int TrackTarget(KwVec3 &target, const AvAirshowControl &c, const AvAirplane &a)
{
    const AvAirshowState &m = c.state;
    for (int i = 0; i < AVAIRSHOW_TEAM_SIZE; ++i) {
        if (AvShowLocal(a, m.slots[i]).z() > 0.0) {
            target = i < 8 ? (m.slots[i] + m.slots[i + 1]) / 2.0 : m.slots[8];
            return 1;
        }
    }
    target = m.point[3];
    return 1;
}

void SoloControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    switch (m.phase) {
    case 0: {
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        const AvAirplane *leader = AvShowLeader(c, sim);
        if (m.valueE > KwTolerance) {
            p.SetSpeedController(m.valueE);
        } else if (leader != nullptr) {
            p.SetSpeedController(leader->GetProperty().GetSpeed());
        } else {
            p.SetThrottle(0.9);
        }
        break;
    }
    case 1: {
        KwVec3 target;
        TrackTarget(target, c, a);
        const KwVec3 t = AvShowLocal(a, target);
        if (target == KwVec3(0.0, 0.0, 0.0) || fabs(t.z()) < KwTolerance) {
            c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        } else {
            p.SetGController(KwClamp(60.0 * t.y() / t.z(), -3.0, 7.0));
        }
        AvShowAileron(a, 0.0);
        p.ClearSpeedController();
        AvShowFullPower(a);
        break;
    }
    case 2:
        p.SetGController(fabs(AvShowBank(a)) < AvDeg(90.0) ? 5.0 : -3.0);
        AvShowSmoke(a, 1);
        break;
    case 3:
        p.SetAileron(0.5);
        p.SetGController(cos(AvShowBank(a)) > 0.5 ? 3.0 : (cos(AvShowBank(a)) < -0.5 ? -3.0 : 0.0));
        AvShowSmoke(a, 1);
        break;
    case 4:
        p.SetAileron(0.0);
        p.SetGController(3.0);
        AvShowSmoke(a, 0);
        break;
    default:
        // The turn away at 72 degrees of bank, or as steep as the airplane,
        // and the 3 G of the height law, hold level.
        p.SetBankController(fmin(AvShowHoldableBank(a, 1.2566370614359172), acos(1.1 / kSoloG)), avNoRollRateLimit);
        c.ControlAltitude(a, sim, m.point[3].y(), 0.0, kSoloG);
        p.SetThrottle(0.6);
        p.SetAfterburner(0);
        break;
    }
}

}  // namespace
