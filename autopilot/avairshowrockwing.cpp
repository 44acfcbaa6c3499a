// The rock wing passes, clean (manoeuvre 25) and dirty (26), for six. The
// leader pulls the team up to the vertical; there every airplane is given
// its own direction of a star and flies out along it with smoke, levels
// off, flies out without smoke, turns back toward the burst point and
// pulls through a dive. The clean pass then turns 18 degrees and lets each
// airplane cross a partner's mark point with smoke; the dirty pass staggers
// the heights and passes back over the burst point with smoke.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"

namespace {

const int kDirty = 26;
const double kRockGainTime = 30.0;   // s at most beyond the hold to gain that speed
const double kRockPullThroughG = 4.0;  // the load factor the pull-through asks
// m above the field left at the bottom of the pull-through; else the
// airplane turns back to the burst point, down to the pass's height.
const double kRockPullThroughRoom = 250.0;

double Direction(int id, int k)
{
    static const double clean[6] = {0, 72, -72, 180, 144, -144};
    static const double dirty[6] = {0, 60, -60, 180, 120, -120};
    return AvDeg(id == kDirty ? dirty[k] : clean[k]);
}

// By team position; 0 for none.
int PartnerPosition(int position)
{
    static const int partners[10] = {0, 6, 3, 5, 0, 1, 2, 0, 0, 0};
    return position >= 1 && position <= 9 ? partners[position] : 0;
}

AvAirshowControl *PartnerControl(const AvAirshowControl &c, const AvAutopilotSimulation *sim,
                                 const AvAirplane **partner)
{
    const int position = PartnerPosition(c.state.teamPosition);
    *partner = position != 0 ? AvShowMember(c, sim, position) : nullptr;
    return AvGetAirshowControl(*partner);
}

void Burst(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    m.point[3] = a.GetPosition();
    for (int k = 0; k < 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k + 1);
        if (w == nullptr) {
            continue;
        }
        const double angle = Direction(m.manoeuvreId, k);
        w->state.point4 = a.GetPosition() + a.GetAttitude() * KwVec3(-sin(angle), cos(angle), 0.0) * 10000.0;
        w->state.point[3] = a.GetPosition();
        w->state.phase = 2;
    }
    m.phase = 2;
    m.timer = KW_PI / a.GetProperty().GetMaxInputRoll();
}

// 1 where the airplane has the room below for the pull-through, keeping
// kRockPullThroughRoom above the field at its bottom.
int HasPullThroughRoom(const AvAirshowControl &c, const AvAirplane &a)
{
    return c.GetRoomBelow(a) - AvShowPullThroughLoss(a, kRockPullThroughG) >= kRockPullThroughRoom ? 1 : 0;
}

// The team's way back, chosen once by the leader as the team turns back:
// 1, the pull-through, where every member has the room for it, else 2,
// every member turning back. Each choosing for itself, the higher members
// of a heavy jet's team pulled through while the leader turned back: their
// slow pulls steepened into dives the floor took over, it rolled them
// upright headed away, out of the box, and on their way back to the centre
// two of them met.
double TeamWayBack(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    for (int k = 1; k <= 6; ++k) {
        const AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        const AvAirplane *member = AvShowMember(c, sim, k);
        if (w != nullptr && member != nullptr && HasPullThroughRoom(*w, *member) != 1) {
            return 2.0;
        }
    }
    return 1.0;
}

void Spread(AvAirshowControl &c, AvAutopilotSimulation *sim, int phase, int stagger)
{
    const double wayBack = phase == 5 ? TeamWayBack(c, sim) : 0.0;
    for (int k = 0; k < 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k + 1);
        if (w == nullptr) {
            continue;
        }
        if (phase == 4) {
            w->state.entrySpeed = c.state.entrySpeed;
            continue;
        }
        w->state.phase = 5;
        w->state.valueA = 0.0;
        w->state.valueB = 0.0;
        w->state.valueC = wayBack;
        if (stagger) {
            w->state.entryAltitude = c.state.entryAltitude + 25.0 * k;
        }
    }
}

// The burst point's bearing from the nose, in the level frame.
double BurstBearing(const AvAirshowState &m, const AvAirplane &a)
{
    const KwVec3 d = AvShowLevelLocal(a, m.point[3] - a.GetPosition());
    return atan2(-d.x(), d.z());
}

// The side a member turns back to, a bank of that sign: the side the
// shorter way takes a mirrored pair, and to the right for the leader and
// the member flying out along the plane the star is mirrored in. Each
// taking the shorter way from straight away from the burst point, the
// leader's turn went by the last bits, and with it where the passes met.
double TurnBackSide(const AvAirshowState &m)
{
    static const double sides[6] = {1, 1, -1, 1, 1, -1};
    const int k = m.teamPosition - 1;
    return k >= 0 && k < 6 ? sides[k] : 1.0;
}

// valueB: 0 before the turn back, its side (TurnBackSide) until the burst
// point first comes within 90 degrees of the nose, then 2, the shorter way.
void ChooseTurnBackSide(AvAirshowState &m, const AvAirplane &a)
{
    const int behind = fabs(BurstBearing(m, a)) > KW_PI / 2.0 ? 1 : 0;
    if (m.valueB == 0.0) {
        m.valueB = behind == 1 ? TurnBackSide(m) : 2.0;
    } else if (behind == 0) {
        m.valueB = 2.0;
    }
}

// The burst point's bearing the turn back steers by.
double TurnBackBearing(const AvAirshowState &m, const AvAirplane &a)
{
    const double bearing = BurstBearing(m, a);
    return fabs(m.valueB) == 1.0 && fabs(bearing) > KW_PI / 2.0 ? m.valueB * fabs(bearing) : bearing;
}

// 1 once the turn back has the burst point within 10 degrees of the nose,
// or within 30 where it lies inside the circle the 45-degree turn flies: a
// leader come round near the point held it 11 degrees off the nose at a
// 32-degree bank, circled it and never counted as turned back.
int TurnedBack(const AvAirshowState &m, const AvAirplane &a)
{
    const double bearing = fabs(BurstBearing(m, a));
    const KwVec3 d = AvShowLevelLocal(a, m.point[3] - a.GetPosition());
    const double v = a.GetProperty().GetSpeed();
    const double radius = v * v / avGravity;  // at 45 degrees of bank
    const double range = sqrt(d.x() * d.x() + d.z() * d.z());
    return bearing < AvDeg(10.0) || (bearing < AvDeg(30.0) && range < 2.0 * radius * sin(bearing)) ? 1 : 0;
}

// valueC: 0 before the choice, 1 through the dive, 2 turning back (a team
// without the room below for the pull-through; TeamWayBack, or the
// airplane's own room where the leader gave none). The turn back
// counts as pulled through once TurnedBack has the burst point off the
// nose, as far out as the pull-through would have left it.
void PullThrough(AvAirshowControl &c, const AvAirplane &a)
{
    AvAirshowState &m = c.state;
    double pitch = AvShowPitch(a);
    if (m.valueC < 0.5) {
        m.valueC = HasPullThroughRoom(c, a) == 1 ? 1.0 : 2.0;
    }
    if (m.valueC > 1.5) {
        ChooseTurnBackSide(m, a);
    }
    if (m.valueC > 1.5 && TurnedBack(m, a) == 1) {
        m.valueA = 1.0;
        pitch = 0.0;
    }
    if (m.valueA > 0.99 && pitch > AvDeg(-3.0)) {
        m.phase = m.manoeuvreId == kDirty ? 100 : 6;
        m.timer = m.manoeuvreId == kDirty ? 5.0 : 3.0;
    } else if (m.valueA > 0.49 && m.valueA < 0.99 && pitch > AvDeg(-45.0)) {
        m.valueA = 1.0;
    } else if (m.valueA < KwTolerance && pitch < -1.2217304763960306) {
        m.valueA = 0.5;
    }
}

// The leader's hold on the way out, and the team's turn back: a leader
// slow after the top holds on until it has its speed back.
void FlyOut(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (AvShowCountDownBelowZero(m.timer, dt) &&
        (a.GetProperty().GetSpeed() >= 0.95 * m.entrySpeed || m.timer < -kRockGainTime)) {
        Spread(c, sim, 5, m.manoeuvreId == kDirty);
        m.phase = 5;
        m.valueA = 0.0;
    }
}

void Pass(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const AvAirplane *partner = nullptr;
    const AvAirshowControl *pc = PartnerControl(c, sim, &partner);
    if (pc != nullptr && pc->state.phase >= 8 &&
        AvShowLevelLocal(a, pc->state.point4 - a.GetPosition()).z() < 0.0) {
        c.state.phase = 9;
        c.state.timer = 4.0;
    }
}

}  // namespace

int AvAirshowControl::DecideRockWingPass(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const int leader = m.teamPosition == 1;
    switch (m.phase) {
    case 0:
        if (m.entryAltitude < KwTolerance) {
            m.entryAltitude = AvShowAltitude(a);
        }
        if (!leader) {
            return AvShowFormationDecision(c, a, sim, dt);
        }
        if (AvShowCountDown(m.timer, dt)) {
            m.phase = 1;
        }
        break;
    case 1:
        if (AvShowPitch(a) > 1.5184364492350666) {
            Burst(c, a, sim);
        }
        break;
    case 2:
        if (leader) {
            // Slowing fast in the vertical, the leader pulls out of it
            // while it still can.
            if (AvShowCountDownBelowZero(m.timer, dt) || a.GetProperty().GetSpeed() < AvShowFlyableSpeed(a)) {
                m.phase = 3;
            }
        } else {
            const KwVec3 d = AvShowLocal(a, m.point4);
            m.phase = fabs(atan2(-d.x(), d.y())) < 0.08726646259971647 ? 3 : 2;
        }
        break;
    case 3:
        if (AvShowPitch(a) < AvDeg(3.0)) {
            if (m.entrySpeed < KwTolerance) {
                m.entrySpeed = fmax(a.GetProperty().GetSpeed(), AvShowFlyableSpeed(a));
            }
            if (leader) {
                Spread(c, sim, 4, 0);
            }
            m.phase = 4;
            m.timer = m.manoeuvreId == kDirty ? 9.0 : 15.0;
        }
        break;
    case 4:
        if (leader) {
            FlyOut(c, a, sim, dt);
        }
        break;
    case 5: PullThrough(c, a); break;
    case 6:
        if (AvShowCountDownBelowZero(m.timer, dt)) {
            m.phase = 7;
            m.entryHeading = AvShowHeading(a) - KW_PI / 10.0;
        }
        break;
    case 7: {
        const KwVec3 v = AvShowLevelLocal(a, KwVec3(-sin(m.entryHeading), 0.0, cos(m.entryHeading)));
        if (fabs(v.x()) < sin(AvDeg(3.0))) {
            m.point4 = a.GetPosition();
            m.phase = 8;
        }
        break;
    }
    case 8: Pass(c, a, sim); break;
    case 9:
        if (AvShowCountDownBelowZero(m.timer, dt)) {
            m.manoeuvreDone = 1;
        }
        break;
    case 100:
        if (AvShowLevelLocal(a, m.point[3] - a.GetPosition()).z() < 0.0 && AvShowCountDownBelowZero(m.timer, dt)) {
            m.manoeuvreDone = 1;
        }
        break;
    default: break;
    }
    return 1;
}

namespace {

void PassControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    const AvAirplane *partner = nullptr;
    const AvAirshowControl *pc = PartnerControl(c, sim, &partner);
    p.SetSpeedController(c.state.entrySpeed);
    if (pc == nullptr || pc->state.phase != 8) {
        p.SetBankController(0.0, avNoRollRateLimit);
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        AvShowSmoke(a, 0);
        return;
    }
    const KwVec3 d = AvShowLevelLocal(a, pc->state.point4 - a.GetPosition());
    const double bank = d.z() > 100.0 ? KwClamp(5.0 * atan2(-d.x(), d.z()), -AvDeg(45.0), AvDeg(45.0)) : 0.0;
    p.SetBankController(bank, avNoRollRateLimit);
    AvShowSmoke(a, d.z() >= 0.0 ? 1 : 0);
    c.ControlAltitude(a, sim, pc->state.point4.y(), 0.0, 3.0);
}

void PullThroughControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.valueC > 1.5) {
        p.SetBankController(AvShowHoldableBank(a, KwClamp(3.0 * TurnBackBearing(m, a), -AvDeg(45.0), AvDeg(45.0))),
                            avNoRollRateLimit);
        // Down toward the pass's height on the way round.
        const double above = AvShowAltitude(a) - m.entryAltitude;
        c.ControlVerticalSpeed(a, sim, -KwClamp(0.05 * above, 0.0, 25.0), 3.0);
        p.SetSpeedController(m.entrySpeed);
        AvShowSmoke(a, 0);
        return;
    }
    p.SetBankControllerUpVector(m.point[3] - a.GetPosition(), avNoRollRateLimit);
    p.SetSpeedController(m.entrySpeed);
    AvShowSmoke(a, 0);
    const KwVec3 d = AvShowLocal(a, m.point[3]);
    if (m.manoeuvreId == kDirty && m.valueA > 0.99) {
        c.ControlPullOut(a, sim, m.entryAltitude, -KW_PI / 6.0, 5.0, -2.0);
    } else {
        p.SetGController(fabs(atan2(d.x(), d.y())) < AvDeg(30.0) ? 4.0 : 0.0);
    }
}

}  // namespace

int AvAirshowControl::ControlRockWingPass(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const KwVec3 up = m.point4 - a.GetPosition();
    switch (m.phase) {
    case 0:
        if (m.teamPosition != 1) {
            return AvShowFormationControl(c, a, sim, dt);
        }
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 3.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetThrottle(0.9);
        break;
    case 1:
        p.SetGController(4.0);
        AvShowAileron(a, 0.0);
        p.SetThrottle(0.9);
        break;
    case 2:
    case 3:
        p.SetGController(m.phase == 2 ? 0.0 : 4.0);
        p.SetBankControllerUpVector(up, avNoRollRateLimit);
        p.ClearSpeedController();
        p.SetThrottle(0.9);
        AvShowSmoke(a, 1);
        break;
    case 4: {
        AvShowGainSpeed(c, a, sim, m.entrySpeed);
        const KwVec3 d = AvShowLevelLocal(a, up);
        p.SetBankController(KwClamp(3.0 * atan2(-d.x(), d.z()), -AvDeg(45.0), AvDeg(45.0)), avNoRollRateLimit);
        AvShowSmoke(a, 0);
        break;
    }
    case 5: PullThroughControl(c, a, sim); break;
    case 6:
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetSpeedController(m.entrySpeed);
        break;
    case 7:
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
        AvShowBankToHeading(a, m.entryHeading, 5.0, 1.3962634015954636);
        p.SetSpeedController(m.entrySpeed);
        break;
    case 8:
    case 9: PassControl(c, a, sim); break;
    case 100:
        c.ControlAltitude(a, sim, m.entryAltitude, 0.0, 3.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        p.SetSpeedController(m.entrySpeed);
        AvShowSmoke(a, 1);
        break;
    default: break;
    }
    return 1;
}
