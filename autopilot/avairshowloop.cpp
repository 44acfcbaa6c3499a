// The delta loop (manoeuvre 3), the trail-to-diamond roll (9) and the
// upward bomb burst of six (29); the swan bend and the five-four split fly
// it too. The airplane pulls up with a rising load factor, records the
// altitude at each 10 degrees of loop angle up and over the top, and on the
// way down holds the mirrored profile, which makes the loop round. With 9
// and 29 only the leader flies the law and moves the wingmen's slots; 9
// ends with a roll of the whole formation. Smoke is on.
//
// An airplane that cannot come over the top of the loop (the delta loop's
// members, the burst of six's and the trail-to-diamond roll's leaders)
// flies a climb and dive instead.

#include <math.h>

#include "autopilot/avairshowfigures.h"
#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"
#include "world/data/avunits.h"

namespace {

const int kDelta = 3, kTrailToDiamond = 9, kBurstOfSix = 29, kFiveFour = 37;
const double kClimbAngle = KW_PI / 4.0;  // rad, 45 degrees: the climb and dive's
const double kOverTheTopG = 0.5;                // the climb and dive's push over its top
const double kTrailSpread = 3.0;

int IsInverted(const AvAirplane &a)
{
    return fabs(AvShowBank(a)) > AvDeg(90.0) ? 1 : 0;
}

// The height above the field the loop begins at. On the way down, near
// straight down and still on its back, the floor estimates rolling upright
// and pulling out; if that does not fit below the airplane, it rolls the
// whole formation in the dive. The estimate here takes the way up at the
// loop's pull (less as the airplane slows) and that roll and pull-out at
// the entry speed, which the airplane does not quite reach there again:
// what that overstates is left off. An airplane of little pull or a slow
// roll loops from higher up; one that would have to climb by more than half
// its loop's height first stays where it is: its floor takes the loop over
// early, in a shallow dive, where rolling upright crosses no formation.
double LoopEntryHeight(const AvAirshowControl &c, const AvAirplane &a)
{
    const double kOverstated = 50.0;  // m
    const AvAirplaneProperty &p = a.GetProperty();
    const double v0 = p.GetSpeed(), n0 = AvShowAvailableG(a), step = 0.05;
    if (v0 <= KwTolerance || p.GetMaxInputRoll() <= KwTolerance) {
        return 0.0;
    }
    double path = 0.0, v = v0, rise = 0.0;
    for (int i = 0; i < 4000 && path < KW_PI / 2.0 && v > KwTolerance; ++i) {
        const double n = fmin(c.state.loopG, n0 * v * v / (v0 * v0));
        rise += v * sin(path) * step;
        v -= avGravity * sin(path) * step;
        path += avGravity * (n - cos(path)) / v * step;
    }
    const double loss = AvShowPullOutLoss(v0, v0, KwClamp(n0, 1.5, 6.0), KW_PI / p.GetMaxInputRoll());
    const double height = loss - rise - kOverstated;
    return height - c.GetHeightAboveField(a) > 0.5 * rise ? 0.0 : height;
}

// The climb and dive (valueC 1, chosen once as the loop begins) of an
// airplane whose loop, at the speed and the load factor its leader can
// pull now (up to the loop's), would not come over the top fast enough
// (AvShowLoopComesOver): it hangs nose high on its back on its thrust for
// seconds, and its team's recoveries, each its own way, run into each
// other. Every member reckons from its leader, so that the team flies one
// form; the trail-to-diamond roll's wingmen keep formation on it (a trail
// that looped so hung over the top on its propellers, up to minutes). The
// climb and dive reaches the loop's end, level on the loop's heading near
// its entry height, without going over on its back: a pull up to a 45
// degree climb, a push over the top at half a G (valueD 1 from the top of
// the climb on), and a pull out of the 45 degree dive.
double ChooseClimbAndDive(const AvAirshowControl &c, const AvAirplane &a, const AvAutopilotSimulation *sim)
{
    const int id = c.state.manoeuvreId;
    if (id != kDelta && id != kBurstOfSix && (id != kTrailToDiamond || c.state.teamPosition != 1)) {
        return 0.0;
    }
    const AvAirplane *leader = c.state.teamPosition == 1 ? &a : AvShowLeader(c, sim);
    return AvShowLoopHangs(leader != nullptr ? *leader : a, c.state.loopG) == 1 ? 1.0 : 0.0;
}

// The five-four split keeps its values for its loops flown alone and marks
// the climb and dive in the figure's phase instead (1 on the way up, 2
// from the climb's top on).
int FliesClimbAndDive(const AvAirshowState &m)
{
    if (m.manoeuvreId == kFiveFour) {
        return m.phase >= 1 ? 1 : 0;
    }
    const int forms = m.manoeuvreId == kDelta || m.manoeuvreId == kBurstOfSix || m.manoeuvreId == kTrailToDiamond;
    return forms == 1 && m.valueC > 0.5 ? 1 : 0;
}

int IsOverClimbTop(const AvAirshowState &m)
{
    return (m.manoeuvreId == kFiveFour ? m.phase >= 2 : m.valueD > 0.5) ? 1 : 0;
}

void MarkOverClimbTop(AvAirshowState &m)
{
    if (m.manoeuvreId == kFiveFour) {
        m.phase = 2;
    } else {
        m.valueD = 1.0;
    }
}

// Up to the climb's top, over and down to the dive's bottom; then (or where
// the floor took the dive over) the pull-out.
void ClimbAndDive(AvAirshowControl &c, const AvAirplane &a)
{
    AvAirshowState &m = c.state;
    const double path = AvShowPathPitch(a);
    if (path >= kClimbAngle) {
        MarkOverClimbTop(m);
    }
    if ((IsOverClimbTop(m) == 1 && path <= -kClimbAngle) || (c.IsHeldByFloor() == 1 && path < 0.0)) {
        m.loopPhase = 2;
    }
}

// Manoeuvre 9's and 29's wingmen keep formation while the leader loops,
// except 9's wingmen flying loops of their own (loop phase 1 or 2).
int FliesFormation(const AvAirshowControl &c)
{
    const AvAirshowState &m = c.state;
    if (m.teamPosition == 1 || (m.manoeuvreId == kTrailToDiamond && (m.loopPhase == 1 || m.loopPhase == 2))) {
        return 0;
    }
    return (m.manoeuvreId == kTrailToDiamond && m.loopPhase < 11) || m.manoeuvreId == kBurstOfSix;
}

void RecordUp(AvAirshowState &m, const AvAirplane &a)
{
    const double f = AvShowPitch(a) / AvDeg(10.0);
    if (!IsInverted(a)) {
        for (int k = f > 0.0 ? (int)f : 0; k <= 8; ++k) {
            m.loopAltitudes[k] = AvShowAltitude(a);
        }
    } else {
        const int from = 17 - (int)f;
        for (int k = from > 9 ? from : 9; k <= 17; ++k) {
            m.loopAltitudes[k] = AvShowAltitude(a);
        }
    }
}

void OpenTrail(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double s)
{
    const double pitch = AvShowPitch(a);
    for (int k = 2; k <= 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        KwVec3 slot;
        if (w == nullptr || AvSlotSixDelta(slot, k, s) != 1) {
            continue;
        }
        const double f = k <= 3 ? 1.0 - 2.0 * (pitch + AvDeg(10.0)) / AvDeg(60.0) : 1.0 - 2.0 * pitch / AvDeg(70.0);
        AvShowSetSlot(*w, slot * f);
    }
}

// Behind a leader without the lift for the loop's pull, 2 and 3 move out
// to either side over the top: the floors may roll each airplane upright
// its own way in the dive, and the headings they roll out on may close.
// Mirrored, they closed at one height in the pull-out until the wing tips
// of a small airplane, whose span is more than a spacing, met: 3 also
// drops a span and a spacing below 2 (once, as it moves out), so that the
// two pass one above the other with their wing tips a spacing apart at
// any bank.
void WidenBurst(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim, double s)
{
    const double kOut = 4.0;  // spacings to either side
    for (int k = 2; k <= 3; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            const KwVec3 slot = AvShowGetSlot(*w);
            const int moved = fabs(fabs(slot.x()) - kOut * s) < KwTolerance;
            const double drop = k == 3 && moved == 0 ? AvShowSpan(a) + s : 0.0;
            AvShowSetSlot(*w, KwVec3(slot.x() < 0.0 ? -kOut * s : kOut * s, slot.y() - drop, slot.z()));
        }
    }
}

// 4 of the burst of six over the top: in behind the leader, or, where 2
// and 3 move out (WidenBurst) and 4 flies out to a side (the line abreast
// the figure starts from puts it two spacings out beyond 3), on out to six
// spacings on its side and twice a span and a spacing lower, a span and a
// spacing below 3's widened slot.
// Moved in, it crossed 3 moving out through its place, and a generated
// heavy jet's 3 and 4, both stalling over the slow top, met; moved out at
// its own height, it flew mirrored with 2 and the two closed in the
// pull-out as 2 and 3 did.
void MoveFour(AvAirshowControl &four, const AvAirplane &a, double s, int widens)
{
    const KwVec3 slot = AvShowGetSlot(four);
    if (widens == 1 && fabs(slot.x()) > 0.5 * s) {
        const double kOut = 6.0;  // spacings to its side
        const double below = 2.0 * (AvShowSpan(a) + s);
        AvShowSetSlot(four, KwVec3(slot.x() < 0.0 ? -kOut * s : kOut * s, slot.y() - below, slot.z()));
        return;
    }
    AvShowSetSlot(four, KwVec3(0.0, -0.8 * s, -2.0 * s));
    four.AddTransition(KwVec3(0.0, -0.4 * s, -2.0 * s));
}

void BurstOfSix(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double s)
{
    const int widens = AvShowAvailableG(a) < c.state.loopG ? 1 : 0;
    AvAirshowControl *four = AvShowMemberControl(c, sim, 4);
    if (four != nullptr && four->state.loopPhase == 0) {
        MoveFour(*four, a, s, widens);
        four->state.loopPhase = 1;
    }
    // 2 and 3 close in on the way down only behind a leader with the lift
    // for the loop's pull: one that has not may be rolled upright by its
    // floor, and wingmen turning in meanwhile would cross.
    if (widens == 1) {
        WidenBurst(c, a, sim, s);
        return;
    }
    if (AvShowPitch(a) >= AvDeg(-45.0)) {
        return;
    }
    for (int k = 2; k <= 3; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            AvShowSetSlot(*w, KwVec3(k == 2 ? -s : s, -0.2 * s, -s));
        }
    }
}

void Loop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    const double pitch = AvShowPitch(a), s = AvShowSpacing(a);
    if (pitch > 0.0) {
        RecordUp(m, a);
    }
    if (IsInverted(a) && pitch < 0.0) {
        if (m.manoeuvreId == kTrailToDiamond && m.teamPosition == 1) {
            OpenTrail(c, a, sim, s);
        } else if (m.manoeuvreId == kBurstOfSix) {
            BurstOfSix(c, a, sim, s);
        }
    }
    // The way down begins at 80 degrees of dive, or where the floor took
    // the dive over: rolled upright, the airplane never points that steep,
    // and the loop would start over.
    if (pitch < -1.3962634015954636 || (c.IsHeldByFloor() == 1 && pitch < 0.0)) {
        m.loopPhase = 2;
    }
}

int TrailLoopsAlone(const AvAirshowControl &c, const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    return AvShowTrailLoopsAlone(p.GetSpeed(), c.state.loopG, AvShowAvailableG(a), AvShowStallSpeed(p));
}

// Before a team that loops each on its own climbs to its loop, the wingmen
// move out aside to kTrailSpread times their slots' distance: loops flown
// alone keep a member's distance aside but neither its distance behind nor
// its height under the leader, and at the slow top a member behind comes
// up level with its neighbour ahead on its side, closer than a heavy
// airplane's span at the slots' own distance.
void SpreadTrail(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    c.state.valueD = 1.0;
    for (int k = 2; k <= 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            const KwVec3 slot = AvShowGetSlot(*w);
            AvShowSetSlot(*w, KwVec3(kTrailSpread * slot.x(), slot.y(), slot.z()));
        }
    }
}

// Manoeuvre 9's leader of a team that loops each on its own starts the
// loop of every wingman off its track with its own, at its pull and
// throttle, from where the wingman flies.
void StartTrailLoopsAlone(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    for (int k = 2; k <= 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        const AvAirplane *member = AvShowMember(c, sim, k);
        if (w == nullptr || member == nullptr || w->state.manoeuvreId != kTrailToDiamond ||
            fabs(AvShowGetSlot(*w).x()) < 0.5 * AvShowSpacing(*member)) {
            continue;
        }
        AvAirshowState &m = w->state;
        m.loopPhase = 1;
        m.loopG = c.state.loopG;
        m.loopThrottle = c.state.loopThrottle;
        m.entryAltitude = AvShowAltitude(*member);
        for (double &h : m.loopAltitudes) {
            h = m.entryAltitude;
        }
    }
}

// The angle between the two airplanes' headings over the ground.
double HeadingApart(const AvAirplane &a, const AvAirplane &b)
{
    const KwVec3 fa = AvShowForward(a.GetAttitude()), fb = AvShowForward(b.GetAttitude());
    return fabs(atan2(fa.x() * fb.z() - fa.z() * fb.x(), fa.x() * fb.x() + fa.z() * fb.z()));
}

// Manoeuvre 9's leader starts the roll once the whole formation flies level
// and parallel. In the roll each airplane turns about its own axis and
// keeps its heading meanwhile: a wingman still turning in towards its slot
// (as after the floor's pull-out, far behind it) would carry on across its
// neighbour's path.
void StartFormationRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double kParallel = AvDeg(2.0);
    if (fabs(AvShowVerticalSpeed(a)) >= 1.0) {
        return;
    }
    for (int k = 1; k <= 6; ++k) {
        const AvAirplane *w = AvShowMember(c, sim, k);
        if (w != nullptr && (fabs(AvShowVerticalSpeed(*w)) >= 1.0 || HeadingApart(*w, a) >= kParallel)) {
            return;
        }
    }
    c.state.loopPhase = 11;
    for (int k = 1; k <= 6; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr && w->state.manoeuvreId == kTrailToDiamond) {
            w->state.loopPhase = 11;
        }
    }
}

// The leader is level and no longer rolling.
int LeaderSteady(const AvAirplane *leader)
{
    return leader != nullptr && fabs(AvShowBank(*leader)) < AvDeg(1.0) &&
           fabs(AvShowRollRate(*leader)) < AvDeg(1.0);
}

}  // namespace

int AvShowLoopHangs(const AvAirplane &a, double loopG)
{
    const AvShowEnvelope e = AvGetShowEnvelope(a.GetProperty(), AvShowAltitude(a));
    const double n = fmin(loopG, AvShowAvailableG(a));
    return AvShowLoopComesOver(e, a.GetProperty().GetSpeed(), n) == 1 ? 0 : 1;
}

double AvShowLiftLimitedLoopTopSpeed(double entrySpeed, double loopG, double entryG)
{
    const double step = 0.05;
    double path = 0.0, v = entrySpeed;
    for (int i = 0; i < 8000 && path < KW_PI && v > KwTolerance; ++i) {
        const double n = fmin(loopG, entryG * v * v / (entrySpeed * entrySpeed));
        v -= avGravity * sin(path) * step;
        path += avGravity * (n - cos(path)) / v * step;
    }
    return path < KW_PI ? 0.0 : v;
}

int AvShowTrailLoopsAlone(double entrySpeed, double loopG, double entryG, double stallSpeed)
{
    const double kShare = 0.42;
    if (entrySpeed <= KwTolerance) {
        return 0;
    }
    const double top = AvShowLiftLimitedLoopTopSpeed(entrySpeed, loopG, entryG);
    return top > 0.0 && top < kShare * stallSpeed ? 1 : 0;
}

namespace {

// Chosen once as the wait before the loop ends: the airplane gains speed
// while it climbs, and a height chosen again from it would climb on.
void ChooseLoopForm(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    m.valueC = ChooseClimbAndDive(c, a, sim);
    m.valueD = 0.0;
    const double height = m.valueC > 0.5 ? 0.0 : LoopEntryHeight(c, a);
    m.valueE = height > c.GetHeightAboveField(a) ? height : 0.0;
    if (m.manoeuvreId == kTrailToDiamond && m.teamPosition == 1 && m.valueC < 0.5 && TrailLoopsAlone(c, a) == 1) {
        SpreadTrail(c, sim);
    }
}

}  // namespace

int AvAirshowControl::DecideDeltaLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (FliesFormation(c)) {
        return AvShowFormationDecision(c, a, sim, dt);
    }
    switch (m.loopPhase) {
    case 0:
        if (m.timer > KwTolerance) {
            m.timer -= dt;
            if (m.timer <= KwTolerance) {
                ChooseLoopForm(c, a, sim);
            }
        } else if (fabs(AvShowPathPitch(a)) < 0.05235987755982988 && fabs(AvShowBank(a)) < 0.013962634015954637 &&
                   c.GetHeightAboveField(a) > m.valueE - 10.0) {
            m.entryAltitude = AvShowAltitude(a);
            for (double &h : m.loopAltitudes) {
                h = m.entryAltitude;
            }
            m.loopPhase = 1;
            if (m.manoeuvreId == kTrailToDiamond && m.teamPosition == 1 && m.valueD > 0.5) {
                StartTrailLoopsAlone(c, sim);
            }
        }
        break;
    case 1:
        if (FliesClimbAndDive(m) == 1) {
            ClimbAndDive(c, a);
        } else {
            Loop(c, a, sim);
        }
        break;
    case 2:
        if (AvShowPitch(a) > -0.03490658503988659) {
            if (m.manoeuvreId == kTrailToDiamond && m.teamPosition != 1) {
                // Out of its own loop: back in formation where it flies.
                m.loopPhase = 0;
                m.valueA = 1.0;
            } else if (m.manoeuvreId == kTrailToDiamond) {
                m.loopPhase = 10;
            } else {
                m.loopPhase = 3;
                m.timer2 = 6.0;
            }
        }
        break;
    case 3:
        if (m.timer2 > 0.0) {
            m.timer2 -= dt;
        } else {
            m.timer2 = 0.0;
            m.manoeuvreDone = 1;
        }
        break;
    case 10: StartFormationRoll(c, a, sim); break;
    case 11:
        if (fabs(AvShowBank(a)) > AvDeg(135.0) && m.valueB < KwTolerance) {
            m.valueB = KW_PI / 2.0;
        } else if (fabs(AvShowBank(a)) < AvDeg(90.0) && m.valueB > KwTolerance) {
            m.loopPhase = 12;
            m.timer2 = 4.0;
        }
        break;
    case 12:
        m.timer2 -= dt;
        if (m.timer2 < KwTolerance) {
            m.manoeuvreDone = 1;
        }
        if (LeaderSteady(AvShowLeader(c, sim))) {
            AvShowFormationDecision(c, a, sim, dt);
        }
        break;
    default: break;
    }
    return 1;
}

namespace {

// The way down the loop: the mirrored profile, pulled harder below it.
void LoopDown(AvAirshowControl &c, AvAirplane &a)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const double pitch = AvShowPitch(a), ten = AvDeg(10.0);
    const double e = IsInverted(a) ? pitch + KW_PI : -pitch;
    int k = (int)(e / ten);
    k = k > 17 ? 17 : (k < 0 ? 0 : k);
    double expected = m.entryAltitude + (m.loopAltitudes[0] - m.entryAltitude) * e / ten;
    if (k >= 1) {
        expected = m.loopAltitudes[k - 1] + (m.loopAltitudes[k] - m.loopAltitudes[k - 1]) * (e - k * ten) / ten;
    }
    if (AvShowVerticalSpeed(a) < 0.0) {
        const double d = expected - AvShowAltitude(a);
        p.SetGController(m.loopG + KwClamp(d / 5.0, -0.5, 3.0));
        p.SetThrottle(KwClamp(0.5 - d / 50.0, 0.1, 0.9));
    } else {
        p.SetGController(m.loopG);
        p.SetThrottle(m.loopThrottle);
    }
}

void FormationRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    const double absBank = fabs(AvShowBank(a));
    p.SetGController(absBank < AvDeg(45.0) ? 1.2 : (absBank > AvDeg(135.0) ? -0.8 : 0.0));
    AvShowAileron(a, -0.7);
    const AvAirplane *leader = AvShowLeader(c, sim);
    if (c.state.teamPosition != 1 && leader != nullptr) {
        p.SetSpeedController(leader->GetProperty().GetSpeed());
    }
}

int FormationRollOut(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirplaneProperty &p = a.GetProperty();
    const AvAirplane *leader = AvShowLeader(c, sim);
    if (LeaderSteady(leader)) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    AvShowLevel(c, a, sim, KW_PI / 3.0);
    p.SetThrottle(c.state.loopThrottle);
    if (c.state.teamPosition != 1 && leader != nullptr) {
        p.SetSpeedController(leader->GetProperty().GetSpeed());
    }
    return 1;
}

// The bank a wingman on its back rolls upright towards: through the side
// away from the leader, so that the pull building up while it rolls
// carries it outwards. Rolled the shortest way, mirrored wingmen of a wide
// airplane, a span or so from each other, would pull in across the middle
// into each other. One in line with the leader rolls straight upright.
double RollUprightBank(const AvAirplane &a, const AvAirplane &leader)
{
    KwVec3 rel;
    a.GetProperty().GetAttitude().WorldToLocal(rel, leader.GetPosition() - a.GetPosition());
    if (fabs(rel.x()) < 0.25 * AvShowSpacing(a)) {
        return 0.0;
    }
    return rel.x() > 0.0 ? -AvDeg(60.0) : AvDeg(60.0);
}

// A wingman in formation on a leader whose floor has taken the loop's
// dive over rolls upright and pulls out beside it, as the floor flies the
// leader: following its slot through the leader's roll, the wingmen on
// either side would cut across the middle into each other. Afterwards it
// keeps formation from where the pull-out left it (valueA 1 meanwhile), as
// chasing its old slot at once would run it into the leader. Slow over the
// top, the push on its back is held within the wing's stall angles: one
// stalled there falls out of the roll and across the others. Once it has
// pulled out the burst of six's wingman levels off where it is: pulling on
// into a climb, one that came out lower climbed into the one above it (a
// sample business jet's 3 and 4, stalled over the slow top and crossed in
// the dive, met when the sine changed in its last bit); level, they keep
// the heights they pulled out at, 20 m or more between centres.
int FollowLeader(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    const AvAirplane *leader = AvShowLeader(c, sim);
    const AvAirshowControl *lc = AvGetAirshowControl(leader);
    if (lc == nullptr || lc->IsHeldByFloor() == 0) {
        if (c.state.valueA > 0.5) {
            // Back in formation where the pull-out left it.
            c.state.valueA = 0.0;
            AvSetSlotFromPresentPosition(leader, &a);
        }
        return AvShowFormationControl(c, a, sim, dt);
    }
    c.state.valueA = 1.0;
    AvAirplaneProperty &p = a.GetProperty();
    const double bank = fabs(AvShowBank(a));
    if (bank < AvDeg(90.0)) {
        // Upright, parallel to the leader: each has rolled its own way, and
        // the headings they rolled out on may close on one another.
        AvShowBankToHeading(a, AvShowHeading(*leader), 3.0, AvDeg(15.0));
    } else {
        p.SetBankController(RollUprightBank(a, *leader), avNoRollRateLimit);
    }
    if (c.state.manoeuvreId == kBurstOfSix && bank < AvDeg(90.0) && AvShowVerticalSpeed(a) >= 0.0) {
        c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
    } else {
        p.SetGController(bank < AvDeg(90.0) ? KwClamp(AvShowAvailableG(a), 1.5, 6.0) : cos(bank));
    }
    p.SetGControllerAOALimit(p.GetCriticalAOANegative(), p.GetCriticalAOAPositive());
    p.ClearSpeedController();
    p.SetThrottle(1.0);
    return 1;
}

}  // namespace

namespace {

// The side every floor of the trail-to-diamond team rolls its airplane
// upright through from its back in the loop: the leader's. Over a slow top
// the wingmen lie on their backs a hair either side of 180 degrees of bank
// as their leader does; rolled upright the shorter way, mirrored wingmen
// turned in toward each other as they pulled out.
double TeamSide(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    const AvAirshowControl *lc = c.state.teamPosition == 1 ? &c : AvGetAirshowControl(AvShowLeader(c, sim));
    return lc != nullptr ? lc->state.turnDirection : c.state.turnDirection;
}

// The way up's throttle: the figure's, or full for a weak airplane
// (AvShowIsWeak): one that weak comes over the top barely flying, and its
// wingmen, falling behind and below, pull out into each other.
double LoopUpThrottle(const AvAirshowControl &c, const AvAirplane &a)
{
    return AvShowIsWeak(a) == 1 ? 1.0 : c.state.loopThrottle;
}

// The climb and dive's controls: the loop's pull (or what the airplane
// can) at the way up's throttle, half a G over the top, and the same pull
// out of the dive at the loop's throttle.
void ClimbAndDiveControl(AvAirshowControl &c, AvAirplane &a)
{
    const AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const double pull = fmin(m.loopG, AvShowAvailableG(a));
    AvShowAileron(a, 0.0);
    if (m.loopPhase == 1) {
        p.SetThrottle(LoopUpThrottle(c, a));
        p.SetGController(IsOverClimbTop(m) == 1 ? kOverTheTopG : pull);
    } else {
        p.SetThrottle(m.loopThrottle);
        p.SetGController(pull);
    }
}

}  // namespace

// Pulling up to the vertical, over the top and down to it again the
// wingmen fly at the loop's angle of attack: rolled about the nose there,
// part of the roll slews the velocity sideways, the wing slips (10 degrees
// and more on a generated fighter) and the path follows the bank a fifth
// of a second late. At the full damping on that lagging track rate such a
// fighter's wingmen rocked their wings 45 degrees either way from the
// vertical over the top, flew a wider loop than their leader and two met
// as they passed the vertical on the way down; at two fifths of it they
// hold their wings within a few degrees. The leader's figure decides, as
// the delta loop's wingmen are plain formation autopilots.
double AvAirshowControl::GetWingmenTrackDamping(const AvAirplane &lead) const
{
    const double kLoopShare = 0.4;
    const int loops = state.manoeuvreId == kDelta || state.manoeuvreId == kBurstOfSix;
    return loops && (fabs(AvShowPitch(lead)) > AvDeg(60.0) || IsInverted(lead) == 1) ? kLoopShare : 1.0;
}

int AvAirshowControl::ControlDeltaLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (m.manoeuvreId == kTrailToDiamond) {
        m.floorRollSide = FliesFormation(c) || m.loopPhase <= 2 ? TeamSide(c, sim) : 0.0;
    }
    if (FliesFormation(c)) {
        return FollowLeader(c, a, sim, dt);
    }
    int result = 1;
    switch (m.loopPhase) {
    case 1:
    case 2:
        if (FliesClimbAndDive(m) == 1) {
            ClimbAndDiveControl(c, a);
            break;
        }
        AvShowAileron(a, 0.0);
        if (AvShowPitch(a) > 0.0) {
            p.SetThrottle(LoopUpThrottle(c, a));
            p.SetGController(fmin(m.loopG, p.GetG() + 0.5));
        } else {
            LoopDown(c, a);
        }
        break;
    case 3:
    case 10:
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetThrottle(m.loopThrottle);
        break;
    case 11: FormationRoll(c, a, sim); break;
    case 12: result = FormationRollOut(c, a, sim, dt); break;
    default:
        AvShowLevel(c, a, sim, 0.6283185307179586);
        if (m.valueE > KwTolerance) {
            c.ControlVerticalSpeed(a, sim, KwClamp(0.2 * (m.valueE - c.GetHeightAboveField(a)), 0.0, 20.0), 3.0);
        }
        p.SetThrottle(m.loopThrottle);
        p.SetAfterburner(0);
        break;
    }
    const int timed = m.loopPhase == 3 || m.loopPhase == 12;
    AvShowSmoke(a, !timed || m.timer2 > KwTolerance ? 1 : 0);
    return result;
}
