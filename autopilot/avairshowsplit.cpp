// The downward splits: the delta loop with bonton (manoeuvre 11), the
// bonton roll (12) and the roll back to arrowhead (22). The leader loops up
// and over with the formation in tow until its nose points straight down;
// there the wingmen of the manoeuvre split away, each rolling its lift
// toward its own far point, while the leader holds 1 G for the time of a
// half roll; then all pull out and level off.
//
// At the split every wingman that splits is also given the leader's start
// speed, which it holds after the pull-out: without it the speed it holds
// there would be none, and it would stall.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

const double kDown = -1.5184364492350666;  // -87 degrees
const double kLoopG = 4.0;
// A leader whose loop would hang over the top (AvShowLoopHangs; valueC 1)
// flies a climb and dive instead: pulled up to a 45 degree climb (valueE 1
// from there on), it pushes over the top at half a G, and its wingmen
// split where its dive stops steepening, as behind a leader too slow over
// the top.
const double kClimbAngle = KW_PI / 4.0;  // 45 degrees
const double kOverTheTopG = 0.5;
// An airplane too slow over the top of its loop never points straight down:
// its dive stops steepening short of it. Once the dive is steeper than
// kSteepDive and the nose has come up kPastSteepest from the steepest it
// reached, that was the bottom of its dive, and the wingmen split there.
const double kSteepDive = -KW_PI / 6.0;  // -30 degrees
const double kPastSteepest = KW_PI / 90.0;  // 2 degrees

// The split directions in the leader's frame at the split, by position 2
// to 6; a zero vector for a position that stays in formation.
KwVec3 SplitDirection(int id, int position)
{
    const double s30 = sin(AvDeg(30.0)), c30 = cos(AvDeg(30.0)), s60 = sin(AvDeg(60.0)), c60 = cos(AvDeg(60.0));
    static const double kBontonRoll[5][2] = {{-10000, 5000}, {10000, 5000}, {0, -10000}, {-10000, -5000}, {10000, -5000}};
    if (position < 2 || position > 6) {
        return KwVec3(0, 0, 0);
    }
    const int i = position - 2;
    if (id == 11) {
        const double x[3] = {-10000, 10000, 0}, y[3] = {0, 0, -10000};
        return i < 3 ? KwVec3(x[i], y[i], 0) : KwVec3(0, 0, 0);
    }
    if (id == 12) {
        return KwVec3(kBontonRoll[i][0], kBontonRoll[i][1], 0);
    }
    const KwVec3 arrowhead[5] = {KwVec3(-s30, c30, 0), KwVec3(s30, c30, 0), KwVec3(0, 0, 0), KwVec3(-s60, c60, 0),
                                 KwVec3(s60, c60, 0)};
    return arrowhead[i] * 10000.0;
}

void SplitWingmen(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    for (int k = 2; k <= 6; ++k) {
        const KwVec3 d = SplitDirection(m.manoeuvreId, k);
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w == nullptr || d.GetSquareLength() < KwTolerance) {
            continue;
        }
        KwVec3 far = a.GetPosition() + AvShowToWorld(a, d);
        far.SetY(AvShowAltitude(a) + 1000.0);
        w->state.phase = 2;
        w->state.point4 = far;
        w->state.point[3] = a.GetPosition();
        w->state.point[2] = m.point[2];
        w->state.valueD = m.valueD;
    }
    m.timer = KW_PI / a.GetProperty().GetMaxInputRoll();
    m.valueA = AvShowPitch(a);
    m.phase = 2;
    m.point[3] = a.GetPosition();
}

// A leader whose floor takes the loop's dive over before the split splits
// no wingman: they fly out of the dive beside it, as plain wingmen do, and
// the formation levels off together. The floor rolls the leader upright
// the short way and pulls it out where its lift then points, through the
// paths of wingmen rolling their lift toward their far points meanwhile.
void PullOutTogether(AvAirshowControl &c, const AvAirplane &a)
{
    AvAirshowState &m = c.state;
    m.timer = 0.0;
    m.valueA = AvShowPitch(a);
    m.phase = 2;
    m.point[3] = a.GetPosition();
}

void SplitLeaderDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    switch (m.phase) {
    case 0:
        if (m.timer > KwTolerance) {
            m.timer -= dt;
        } else if (fabs(AvShowBank(a)) < AvDeg(3.0)) {
            m.phase = 1;
            m.point[2] = a.GetPosition();
            m.valueD = a.GetProperty().GetSpeed();
            m.valueB = 0.0;
            m.valueC = AvShowLoopHangs(a, kLoopG);
            m.valueE = 0.0;
        }
        break;
    case 1:
        m.valueB = fmin(m.valueB, AvShowPitch(a));
        if (AvShowPathPitch(a) >= kClimbAngle) {
            m.valueE = 1.0;
        }
        if (c.IsHeldByFloor() == 1 && AvShowPitch(a) < 0.0) {
            PullOutTogether(c, a);
        } else if (AvShowPitch(a) < kDown || (m.valueB < kSteepDive && AvShowPitch(a) > m.valueB + kPastSteepest)) {
            SplitWingmen(c, a, sim);
        }
        break;
    case 2:
        m.valueA = fmax(m.valueA, AvShowPitch(a));
        m.timer -= dt;
        if (AvShowPitch(a) > AvDeg(-2.0)) {
            m.phase = 3;
            m.timer = 5.0;
        }
        break;
    case 3:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
}

}  // namespace

int AvAirshowControl::DecideDownwardSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition == 1) {
        SplitLeaderDecision(c, a, sim, dt);
    } else if (m.phase == 2) {
        m.valueA = fmax(m.valueA, AvShowPitch(a));
        if (AvShowPitch(a) > AvDeg(-2.0)) {
            m.phase = 3;
        }
    } else if (m.phase != 3) {
        return AvShowFormationDecision(c, a, sim, dt);
    }
    return 1;
}

namespace {

// After the hold: the pull-out, or a hard pull when the dive went past
// 60 degrees.
void PullOut(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    if (c.state.valueA > AvDeg(-60.0)) {
        c.ControlPullOut(a, sim, c.state.point[2].y(), AvDeg(-45.0), 7.0, -2.0);
    } else {
        a.GetProperty().SetGController(5.0);
    }
}

void LevelOff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    p.SetBankController(0.0, avNoRollRateLimit);
    c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
    p.SetSpeedController(c.state.valueD);
    p.SetFireWeaponButton(0);
    AvShowSmoke(a, 0);
}

}  // namespace

int AvAirshowControl::ControlDownwardSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.phase == 3) {
        LevelOff(c, a, sim);
        return 1;
    }
    if (m.teamPosition != 1) {
        if (m.phase != 2) {
            c.wayOut.asked = 1;
            return AvShowFormationControl(c, a, sim, dt);
        }
        const KwVec3 up = m.point4 - a.GetPosition();
        p.SetBankControllerUpVector(up, avNoRollRateLimit);
        if (AvShowLocal(a, m.point4).y() < 0.0) {
            p.SetGController(0.0);
        } else {
            PullOut(c, a, sim);
        }
        AvShowSmoke(a, 1);
        p.SetThrottle(0.1);
        return 1;
    }
    switch (m.phase) {
    case 0:
        AvShowLevel(c, a, sim, 0.6283185307179586);
        p.SetThrottle(0.9);
        break;
    case 1:
        p.SetGController(m.valueC > 0.5 && m.valueE > 0.5 ? kOverTheTopG : kLoopG);
        AvShowAileron(a, 0.0);
        p.SetThrottle(AvShowPitch(a) < 0.0 ? 0.1 : 0.9);
        break;
    case 2:
        if (m.timer > KwTolerance) {
            p.SetGController(1.0);
        } else {
            PullOut(c, a, sim);
        }
        AvShowSmoke(a, 1);
        break;
    default: break;
    }
    return 1;
}
