// Two figures of a nine-ship in which the wingmen mostly keep formation.
// The line-abreast loop (manoeuvre 32): the leader flies the slow roll,
// which re-slots the wingmen for this id; here their smoke is added, and
// position 9 makes room for those who close up past it. A team whose slots
// would swing round the leader's roll axis faster than its wingmen follow
// rolls each airplane round its own axis instead.
// The line-abreast roll (33): the leader pulls the team to the vertical,
// splits it into two groups of which position 6 leads the second, each
// leader rolls its group 90 degrees to its own side, pulls over, dives out
// and levels off.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "simulation/avautopilotsimulation.h"

namespace {

const int kSecondLeader = 6;
// The two groups level off head-on along the same line, kept apart only by
// the height between their loops (50 to 70 m between the leaders of the
// generated navy jets), while a wingman that lagged over the top and cut
// the corner of the dive-out bottoms out a few hundred metres below its
// leader, at the other group's height. So each leader levels off in a
// gentle turn to the same hand of its own heading, and the groups, which
// fly opposite headings, turn away from each other and pass beside each
// other instead of over each other. Of all rows, a bank of 11 degrees
// leaves 2 failing, 14 to 23 degrees none, 34 degrees 2; 18 degrees leaves
// 1 of the rows under the nudge failing where no bank left 6.
const double kPassBank = AvDeg(-18.0);
const double kCrossLook = 5.0;  // s the paths of two wingmen crossing are looked along

int RollsOwnGroup(const AvAirshowState &m)
{
    return m.teamPosition == 1 || (m.teamPosition == kSecondLeader && m.loopPhase >= 2);
}

// The leader's group, rolled 90 degrees, pulls over with the row of 2 to 5
// along its lift: a wingman a spacing aside flies inside or outside the
// leader's pull, lags its slot and comes within a span of the leader or of
// 2 or 3 (a spacing is three quarters of the largest extent, less than a
// small airplane's span). So 2 and 3 move out to two and a half spacings,
// about two spans, and 4 and 5 to a spacing beyond them. Of the generated
// airplanes' rows, two spacings leave 2 failing, two and three quarters
// none, three 6.
const double kTwoAside = 2.5;   // spacings
const double kFourAside = 3.5;  // spacings

void OpenFirstGroup(AvAirshowControl &c, AvAutopilotSimulation *sim, double s)
{
    for (int k = 2; k <= 5; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w == nullptr) {
            continue;
        }
        w->state.loopPhase = 2;
        const double side = k == 2 || k == 4 ? -1.0 : 1.0;
        if (k <= 3) {
            AvShowSetSlot(*w, KwVec3(side * kTwoAside * s, -0.2 * s, -s));
            continue;
        }
        // Back first, then in: moving in at once, the slot passes
        // position 2 or 3 wing tip to wing tip.
        const double x = side * kFourAside * s;
        AvShowSetSlot(*w, KwVec3(1.4 * x, -0.4 * s, -2.0 * s));
        const KwVec3 in(x, -0.4 * s, -2.0 * s);
        AvShowSetTransitions(*w, &in, 1);
    }
}

// At the vertical: position 6 leads 7, 8 and 9 to the other side.
void SplitGroups(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    m.point[0] = AvShowUpAtBank(a, AvShowBank(a) - AvDeg(90.0));
    AvAirshowControl *second = AvShowMemberControl(c, sim, kSecondLeader);
    if (second != nullptr) {
        const double s = AvShowSpacing(a);
        second->state.point[0] = AvShowUpAtBank(a, AvShowBank(a) + AvDeg(90.0));
        second->state.loopPhase = 2;
        second->state.loopG = m.loopG - 0.1;
        KwVec3 base, slot;
        AvSlotNineWideWing(base, kSecondLeader, s);
        for (int k = 7; k <= 9; ++k) {
            AvAirshowControl *w = AvShowMemberControl(c, sim, k);
            if (w != nullptr && AvSlotNineWideWing(slot, k, s) == 1) {
                AvShowSetSlot(*w, slot - base);
                w->SetLeader(AvShowMember(c, sim, kSecondLeader));
                w->state.loopPhase = 2;
            }
        }
        OpenFirstGroup(c, sim, s);
    }
    ++m.loopPhase;
}

// Position 9 flies in the middle of the nine-ship, a spacing beside the
// lanes along which 2 and 3 (at 20 degrees of bank) and then 7 and 8 (at
// 90) close up past it. A wingman that the roll swings round its axis lags
// its slot and would come up beside 9 only a spacing off; so 9 drops back
// from the pull-up on and takes its own slot again only once the roll is
// over and 7 and 8 sit in theirs. Two spacings leave a margin either way:
// a quarter of a spacing less or more still clears the lanes on every
// airplane flown; half a spacing less does not on a slow-rolling business
// jet, and half a spacing more puts 9 too far back for the team jets.
// It drops down one and a half spacings as well, more than a span (a
// spacing is three quarters of the largest extent, so a span is at most
// 4/3 spacings): wing tips reach half a span above and below at any bank,
// and 9 falling back level through the row of 2 and 3, or rejoining from
// far behind beside 7 and 8 after a roll they lagged, met their wing tips
// with its own. Of the generated airplanes' rows, half a spacing leaves 12
// failing, one 8, one and a half and one and three quarters 6, two 14;
// one and a half and one keep every sample row.
const double kNineBack = 2.0;  // spacings
const double kNineDown = 1.5;  // spacings
const double kInSlot = 0.5;    // spacings

int InSlot(const AvAirshowControl &c, const AvAirplane &leader, const AvAutopilotSimulation *sim, int position,
           double tolerance)
{
    const AvAirplane *w = AvShowMember(c, sim, position);
    const AvFormation *f = AvShowMemberFormation(c, sim, position);
    if (w == nullptr || f == nullptr) {
        return 1;
    }
    return (AvShowLocal(leader, w->GetPosition()) - AvShowGetSlot(*f)).Length() < tolerance;
}

void MakeRoomInTheMiddle(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const AvAirshowState &m = c.state;
    AvAirshowControl *nine = AvShowMemberControl(c, sim, 9);
    const double s = AvShowSpacing(a);
    KwVec3 slot;
    if (nine == nullptr || AvSlotNineDeep(slot, 9, s) != 1) {
        return;
    }
    if (nine->state.rollPhase == 0 && m.rollPhase >= 1) {
        nine->state.rollPhase = 1;
        AvShowSetSlot(*nine, slot + KwVec3(0.0, -kNineDown * s, -kNineBack * s));
    } else if (nine->state.rollPhase == 1 && m.rollPhase == 10 && InSlot(c, a, sim, 7, kInSlot * s) &&
               InSlot(c, a, sim, 8, kInSlot * s)) {
        nine->state.rollPhase = 2;
        AvShowSetSlot(*nine, slot);
    }
}

// 2 and 3 close up above their deep slots (see the slow roll) and take them
// once the roll is over and both are in place, ahead of 4.
void LowerTwoAndThree(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double s = AvShowSpacing(a);
    if (c.state.rollPhase != 10 || !InSlot(c, a, sim, 2, kInSlot * s) || !InSlot(c, a, sim, 3, kInSlot * s)) {
        return;
    }
    for (int k = 2; k <= 3; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        KwVec3 slot;
        if (w != nullptr && w->state.rollPhase == 1 && AvSlotNineDeep(slot, k, s) == 1) {
            w->state.rollPhase = 2;
            AvShowSetSlot(*w, slot);
        }
    }
}

// Past 90 degrees of bank the roll moves 5 to 8 forward into their deep
// slots, 7 and 8 in from two spacings aside to one and 5 and 6 from three
// to two: into the lane 7 and 8 leave, a spacing aside of them, less than
// a small airplane's span. The pair on the side the roll takes down first
// (5 and 7 in a roll to positive bank) does not follow its slots down
// before the pull carries them up again; it flies on low and level, and on
// the generated light tourers and a heavy jet 5 caught up with 7 in that
// lane. So the outer one of that pair moves forward in its own lane, three
// spacings out, and in to two only once the roll is over. (Both outer
// ones doing so made the sample transport's 6 meet 9 rejoining far behind.)
const double kOuterLane = 1.5;  // times the deep slot's distance aside

void KeepOuterLane(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const AvAirshowState &m = c.state;
    const int rolled = (m.rollPhase == 2 && fabs(AvShowBank(a)) > AvDeg(90.0)) || m.rollPhase == 3;
    const int outer = m.turnDirection > 0.0 ? 5 : 6;
    AvAirshowControl *w = AvShowMemberControl(c, sim, outer);
    KwVec3 slot;
    if ((rolled || m.rollPhase == 10) && w != nullptr && AvSlotNineDeep(slot, outer, AvShowSpacing(a)) == 1) {
        AvShowSetSlot(*w, KwVec3((rolled ? kOuterLane : 1.0) * slot.x(), slot.y(), slot.z()));
    }
}

// Over the top the group leader dives out to 55 degrees before it levels
// off. Rolled 90 degrees at the vertical, a slow airplane that falls
// through the top flies on round a tilted loop whose dive never gets that
// steep (about 53 degrees on some generated airplanes) and would loop
// until the show ends. So it moves on at the steepest dive it reaches
// instead, once the pitch below the horizon rises a degree above the
// lowest it came to (state valueA, 0 until the nose is below the horizon).
const double kDiveOut = 0.9599310885968813;       // rad, 55 degrees
const double kDiveRising = 0.017453292519943295;  // rad, 1 degree

int PastSteepestDive(AvAirshowState &m, double pitch)
{
    if (pitch < -kDiveOut) {
        return 1;
    }
    if (pitch < m.valueA) {
        m.valueA = pitch;
    }
    return m.valueA < 0.0 && pitch > m.valueA + kDiveRising;
}

// Rolled with the leader, a wingman's slot r off the roll axis moves round
// it at r times the roll rate, and the wingman's path has to turn away
// from the leader's by the angle whose tangent is that speed over its own
// to follow it, more still as it lags. The generated light tourers, whose
// outer slots of the spread swung round at 0.43 and 0.48 of their speed
// (about 24 degrees) while the leader's nose rose and fell with its roll,
// fell more than 45 degrees off the leader's heading, rejoined toward slots
// swinging round the leader, and crossed each other's paths; the airplanes
// that passed swing theirs at 0.37 at most (the sample's at 0.31). Such a
// team rolls each airplane round its own axis in step with the leader.
const double kSwingShare = 0.4;  // of the speed

// The farthest of the team's slots from the leader's roll axis (m).
double FarthestSlot(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    double farthest = 0.0;
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        const AvFormation *f = AvShowMemberFormation(c, sim, k);
        if (f != nullptr) {
            const KwVec3 &slot = AvShowGetSlot(*f);
            farthest = fmax(farthest, sqrt(slot.x() * slot.x() + slot.y() * slot.y()));
        }
    }
    return farthest;
}

// State of the leader's roll kept in valueD: 1 where every airplane rolls
// on its own (chosen as the leader's pull-up begins), else 0. On a wingman
// valueD is 1 while it rolls on its own and 2 once it is back in formation,
// and valueE holds its own roll's phase, apart from the rollPhase that the
// leader's figure sets on 2, 3 and 9.
const double kOwnRoll = 1.0, kOwnRollDone = 2.0;

void ChooseForm(AvAirshowControl &c, const AvAirplane &a, const AvAutopilotSimulation *sim)
{
    AvAirshowState &m = c.state;
    m.valueD = AvShowLineAbreastRollsAlone(FarthestSlot(c, sim), m.rollRate, a.GetProperty().GetSpeed());
}

const AvAirshowControl *LeaderControl(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    return sim != nullptr ? AvGetAirshowControl(sim->FindAirplaneBySearchKey(c.GetLeaderKey())) : nullptr;
}

// A wingman starts its own roll as the leader's pull-up begins, at the
// leader's rate and mirrored as it is, from its own height.
void StartOwnRoll(AvAirshowControl &c, const AvAirplane &a, const AvAirshowState &lead)
{
    AvAirshowState &m = c.state;
    m.valueD = kOwnRoll;
    m.valueE = 1.0;
    m.entryAltitude = AvShowAltitude(a);
    m.rollRate = lead.rollRate;
    m.rollPullG = lead.rollPullG;
    m.turnDirection = lead.turnDirection;
    m.rollBuildUp = 0.0;
}

// The slow roll's routines on the wingman's own roll phase.
int OwnRollStep(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt, int decide)
{
    AvAirshowState &m = c.state;
    const int figure = m.rollPhase;
    m.rollPhase = (int)m.valueE;
    const int result = decide == 1 ? AvAirshowControl::DecideSlowRoll(c, a, sim, dt)
                                   : AvAirshowControl::ControlSlowRoll(c, a, sim, dt);
    m.valueE = m.rollPhase;
    m.rollPhase = figure;
    return result;
}

// A wingman of a team rolling each airplane on its own: 1 while it flies
// its own roll. It rolls as the leader does, whatever its own pitch then
// (begun at its own pitch, each swung its heading round at another time
// and drifted into its neighbours), and takes its slot again once round
// and level.
int DecideOwnRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const AvAirshowControl *lc = LeaderControl(c, sim);
    const int leaderPhase = lc != nullptr ? lc->state.rollPhase : 10;
    if (m.valueD == 0.0 && lc != nullptr && lc->state.valueD == kOwnRoll && leaderPhase >= 1 && leaderPhase < 10) {
        StartOwnRoll(c, a, lc->state);
    }
    if (m.valueD != kOwnRoll) {
        return 0;
    }
    if (m.valueE == 1.0 && leaderPhase >= 2) {
        m.valueE = 2.0;
    }
    OwnRollStep(c, a, sim, dt, 1);
    if (m.valueE == 2.0 && leaderPhase == 1) {
        m.valueE = 1.0;
    }
    if (m.valueE == 10.0) {
        m.valueD = kOwnRollDone;
        c.laws = AvFormationMemory();
        c.formationState = AVFORMATION_HOLD;
        return 0;
    }
    return 1;
}

// After the roll a wingman that fell out of it may rejoin from the far side
// of the team, across the paths of others heading the other way to their
// slots: a generated aerobatic airplane's 5 and 6, each a hundred metres
// behind on the other's side, climbed and sank to their slots' common
// height as they crossed and met. So two that must cross keep a span and a
// spacing apart in height about the middle of their slots' heights (see
// AvShowCrossingShift), the one higher now above; keeping instead off
// where the other flies now, each chased the other's height, and a pair
// diving for their slots met as one overshot. State valueC on a wingman:
// the metres its slot's height is moved by. Once across, the shift eases
// off at a twentieth of the wingman's speed.
const double kCrossEaseShare = 0.05;  // of the speed, m/s

struct Crosser
{
    const AvAirplane *airplane = nullptr;
    AvAirshowControl *control = nullptr;  // null where its slot is not moved: flying its own roll
    AvShowCrossing seen;
};

int FindCrosser(const AvAirshowControl &c, const AvAirplane &lead, AvAutopilotSimulation *sim, int k, Crosser &out)
{
    out.airplane = AvShowMember(c, sim, k);
    out.control = AvShowMemberControl(c, sim, k);
    if (out.airplane == nullptr || out.control == nullptr || out.control->GetLeaderKey() != lead.GetSearchKey()) {
        out.airplane = nullptr;
        out.control = nullptr;
        return 0;
    }
    KwVec3 v, lv;
    out.airplane->GetProperty().GetVelocity(v);
    lead.GetProperty().GetVelocity(lv);
    out.seen.offset = AvShowLocal(lead, out.airplane->GetPosition());
    lead.GetAttitude().WorldToLocal(out.seen.velocity, v - lv);
    out.seen.slot = AvShowGetSlot(*out.control);
    if (out.control->state.valueD == kOwnRoll) {
        out.control = nullptr;
    }
    return 1;
}

void EaseShift(AvAirshowControl &w, const AvAirplane &a, double shift, double dt)
{
    const double was = w.state.valueC, ease = kCrossEaseShare * a.GetProperty().GetSpeed() * dt;
    const int holds = fabs(shift) >= fabs(was) || shift * was < 0.0;
    const double now = holds ? shift : was + KwClamp(shift - was, -ease, ease);
    w.laws.prevHeightError += now - was;  // the slot's move is no height rate
    w.state.valueC = now;
}

void KeepCrossingApart(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    if (c.state.rollPhase != 10) {
        return;
    }
    Crosser team[AVAIRSHOW_TEAM_SIZE + 1];
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        FindCrosser(c, a, sim, k, team[k]);
    }
    const double apart = AvShowSpan(a) + AvShowSpacing(a);
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        if (team[k].control == nullptr) {
            continue;
        }
        double raise = 0.0, lower = 0.0;
        for (int j = 2; j <= AVAIRSHOW_TEAM_SIZE; ++j) {
            if (j != k && team[j].airplane != nullptr) {
                const double one = AvShowCrossingShift(team[k].seen, team[j].seen, apart);
                raise = fmax(raise, one);
                lower = fmin(lower, one);
            }
        }
        EaseShift(*team[k].control, *team[k].airplane, raise + lower, dt);
    }
}

// Over the top each group leader pulls what its wing holds: a load factor
// n of (v / vs)^2 for a stall speed vs, on a radius of v^2 / (g (n + 1))
// at the top, so of two airplanes on that limit the faster flies the wider
// circle. A wingman whose speed law chased a few metres of lag flew 9 to
// 10 m/s faster than its leader there, on its own wing's limit too, fell
// 68 m out on the outside of the pull (7 behind 6 on a generated carrier
// jet) and, pulling back in, overshot into 8's lane. So while its group
// leader pulls over and dives out a wingman in formation flies the
// leader's speed, on the leader's radius, and lags only a little along it.
void MatchLeadersSpeed(const AvAirshowControl &c, AvAirplane &a, const AvAutopilotSimulation *sim)
{
    const AvAirshowControl *lc = LeaderControl(c, sim);
    const AvAirplane *lead = sim != nullptr ? sim->FindAirplaneBySearchKey(c.GetLeaderKey()) : nullptr;
    if (lc != nullptr && lead != nullptr && RollsOwnGroup(lc->state) && c.formationState == AVFORMATION_HOLD &&
        c.outBeside == 0 && (lc->state.loopPhase == 3 || lc->state.loopPhase == 4)) {
        a.GetProperty().SetSpeedController(lead->GetProperty().GetSpeed());
    }
}

}  // namespace

int AvShowLineAbreastRollsAlone(double radius, double rate, double speed)
{
    return speed > KwTolerance && radius * rate > kSwingShare * speed ? 1 : 0;
}

double AvShowCrossingShift(const AvShowCrossing &one, const AvShowCrossing &other, double apart)
{
    const double across = one.offset.x() - other.offset.x(), closing = other.velocity.x() - one.velocity.x();
    if (across * (one.slot.x() - other.slot.x()) >= 0.0 || across * closing <= 0.0) {
        return 0.0;
    }
    const double t = across / closing;
    const double along = one.offset.z() - other.offset.z() + (one.velocity.z() - other.velocity.z()) * t;
    if (t > kCrossLook || fabs(along) >= apart) {
        return 0.0;
    }
    // Level now (a mirrored pair), the one whose slot lies to the right goes above.
    const double higher = one.offset.y() - other.offset.y();
    const int above = higher != 0.0 ? higher > 0.0 : one.slot.x() > other.slot.x();
    const double middle = 0.5 * (one.slot.y() + other.slot.y()) - one.slot.y();
    return above == 1 ? fmax(middle + 0.5 * apart, 0.0) : fmin(middle - 0.5 * apart, 0.0);
}

int AvAirshowControl::DecideLineAbreastLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    if (c.state.teamPosition == 1) {
        const int before = c.state.rollPhase;
        const int result = AvAirshowControl::DecideSlowRoll(c, a, sim, dt);
        if (before == 0 && c.state.rollPhase == 1) {
            ChooseForm(c, a, sim);
        }
        MakeRoomInTheMiddle(c, a, sim);
        LowerTwoAndThree(c, a, sim);
        KeepOuterLane(c, a, sim);
        KeepCrossingApart(c, a, sim, dt);
        return result;
    }
    if (DecideOwnRoll(c, a, sim, dt) == 0) {
        AvShowFormationDecision(c, a, sim, dt);
    }
    return 1;
}

int AvAirshowControl::ControlLineAbreastLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    const AvAirshowState &m = c.state;
    if (m.teamPosition == 1) {
        return AvAirshowControl::ControlSlowRoll(c, a, sim, dt);
    }
    if (m.valueD == kOwnRoll) {
        OwnRollStep(c, a, sim, dt, 0);
    } else if (m.valueC != 0.0) {
        // Only the laws fly the moved slot; the figure keeps its own.
        const KwVec3 drawn = c.slotPosition;
        c.slotPosition.SetY(drawn.y() + m.valueC);
        AvShowFormationControl(c, a, sim, dt);
        c.slotPosition = drawn;
    } else {
        AvShowFormationControl(c, a, sim, dt);
    }
    if ((m.teamPosition >= 5 && m.teamPosition <= 9) ||
        ((m.teamPosition == 2 || m.teamPosition == 3) && m.rollPhase == 0)) {
        AvShowSmoke(a, 1);
    }
    return 1;
}

int AvAirshowControl::DecideLineAbreastRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (!RollsOwnGroup(m)) {
        return AvShowFormationDecision(c, a, sim, dt);
    }
    const double pitch = AvShowPitch(a);
    switch (m.loopPhase) {
    case 0:
        if (AvShowCountDown(m.timer, dt)) {
            m.loopPhase = 1;
        }
        break;
    case 1:
        if (pitch > 1.3962634015954636) {
            SplitGroups(c, a, sim);
        }
        break;
    case 2:
        if (AvShowRolledTo(a, m.point[0])) {
            m.loopPhase = 3;
            m.valueA = 0.0;
        }
        break;
    case 3: m.loopPhase = PastSteepestDive(m, pitch) ? 4 : 3; break;
    case 4: m.loopPhase = pitch > -0.8726646259971648 ? 5 : 4; break;
    case 5:
        if (pitch > AvDeg(-5.0)) {
            m.loopPhase = 6;
            m.timer = 4.0;
        }
        break;
    case 6:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlLineAbreastRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (!RollsOwnGroup(m)) {
        const int position = m.teamPosition;
        if (position == 4 || position == 5 || position >= 7 ||
            ((position == 2 || position == 3) && m.loopPhase >= 2)) {
            AvShowSmoke(a, 1);
        }
        const int result = AvShowFormationControl(c, a, sim, dt);
        MatchLeadersSpeed(c, a, sim);
        return result;
    }
    switch (m.loopPhase) {
    case 0:
        AvShowLevel(c, a, sim, 0.6283185307179586);
        p.SetThrottle(0.8);
        p.SetAfterburner(0);
        break;
    case 2:
        AvShowSmoke(a, 1);
        p.SetBankControllerUpVector(m.point[0], AvDeg(20.0));
        p.SetGController(1.0);
        p.ClearSpeedController();
        p.SetThrottle(0.8);
        p.SetAfterburner(0);
        break;
    case 5:
    case 6:
        c.ControlVerticalSpeed(a, sim, 0.0, m.loopG);
        p.SetBankController(kPassBank, avNoRollRateLimit);
        p.SetThrottle(0.8);
        break;
    default:
        AvShowAileron(a, 0.0);
        p.SetThrottle(0.8);
        p.SetGController(fmin(p.GetG() + 0.5, m.loopG));
        break;
    }
    return 1;
}
