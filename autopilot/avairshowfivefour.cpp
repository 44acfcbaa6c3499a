// The five-four split (manoeuvre 37), a nine-ship figure on the delta loop:
// the leader flies the loop with the others in formation on it, and as it
// passes over the top the rear airplanes drop into new slots one after
// another, a little low first and then up into place, making two groups of
// five and four. Smoke is on.
//
// The split keeps its members in formation: it moves them by their
// formation slots, and marks a moved airplane in its loop phase. Where the
// leader's floor takes the loop's dive over, the members fly out beside it
// (the formation law's way for plain wingmen) and keep formation from
// there; one on its way to a new slot goes on to it afterwards. A leader
// of more thrust than weight eases its pull up to the top while a member
// has sunk outside the loop, leaving it the lift to climb back.
//
// A weak formation (AvShowIsWeak) comes over the top of its loop barely
// flying: a rear member there has no lift to hold its slot with, let alone
// to move, and the deep slots of the nine-ship fall out of the loop into
// each other. Such a formation flies the loop each airplane on its own,
// all pulling up together, which keeps their places; the rear airplanes
// take their new slots afterwards, one at a time once the formation holds
// its slots again. Where the leader's loop would not come over the top
// (AvShowLoopHangs, reckoned as the figure begins) each airplane flies the
// climb and dive instead, as the delta loop does: looping, a light
// tourer's whole team stalled over the top, and the floors, taking the
// dives over one by one, rolled each upright in its own time onto
// headings that closed.
//
// State on the leader: valueA 1 once a weak formation's members spread
// out for their loops, plus the time it has waited for them since; valueD
// 1 while the members fly their own loops; valueB 1 once one of them
// stalled on its way up or over its top; valueC the sense the formation came out of them
// in (0 not yet known, -1 the other way round),
// entryHeading the heading it went in on; phase 1 where the loops flown
// alone are climbs and dives (avairshowloop.cpp marks 2 past the climb's
// top, on each member too). On a member: loopPhase 1 and 2 its own loop, 3
// out of it, 4 moved afterwards (2 moved over the top); valueC 1 once it
// is past the top on its back; valueB 1 once its walk back after the
// formation's loop has been seen to (StageWalkBack).

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "world/data/avunits.h"

namespace {

// How much wider than drawn a weak formation flies the figure, and how
// long at most its leader waits for the members to hold the wider slots
// before it pulls up (below).
const double kSpread = 1.6;
const double kMaxSpreadWait = 20.0;  // s

int FliesAlone(const AvAirshowControl &leader)
{
    return leader.state.valueD > 0.5 ? 1 : 0;
}

// A slot of the figure as the formation flies it. Loops flown alone that
// the floors rolled upright in the dive bring the formation out the other
// way round, each airplane where its loop left it, so the figure turns
// with it.
KwVec3 Turned(const AvAirshowControl &leader, const KwVec3 &slot)
{
    return leader.state.valueC < 0.0 ? KwVec3(-slot.x(), slot.y(), -slot.z()) : slot;
}

int HasMoved(const AvAirshowControl &w)
{
    return w.state.loopPhase == 2 || w.state.loopPhase >= 4 ? 1 : 0;
}

int MovedOrAbsent(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position)
{
    const AvAirshowControl *w = AvShowMemberControl(c, sim, position);
    return w == nullptr || HasMoved(*w) ? 1 : 0;
}

// Moves a rear airplane once: its transitions (and, when given, its slot
// at once), marked in its loop phase. 1 when it moved now.
int MoveOnce(AvAirshowControl &c, AvAutopilotSimulation *sim, int position, const KwVec3 *slot, const KwVec3 *steps,
             int n)
{
    const int kMaxSteps = 3;
    AvAirshowControl *w = AvShowMemberControl(c, sim, position);
    const int alone = FliesAlone(c);
    if (w == nullptr || w->state.loopPhase != (alone == 1 ? 3 : 0) || n > kMaxSteps) {
        return 0;
    }
    w->state.loopPhase = alone == 1 ? 4 : 2;
    KwVec3 turned[kMaxSteps];
    for (int k = 0; k < n; ++k) {
        turned[k] = Turned(c, steps[k]);
    }
    if (slot != nullptr) {
        AvShowSetSlot(*w, Turned(c, *slot));
    }
    AvShowSetTransitions(*w, turned, n);
    return 1;
}

// Position 6 takes the slot position 4 leaves: it goes (and 8 with it)
// once 4 is a spacing on its way to the centre, or at once without a 4.
// Over the top of a slow airplane's loop the formation has little lift to
// move with, and 4 may still sit in its old slot for seconds.
int FourHasLeft(const AvAirshowControl &c, const AvAirplane &a, const AvAutopilotSimulation *sim, double s)
{
    const AvAirshowControl *w = AvShowMemberControl(c, sim, 4);
    const AvAirplane *four = AvShowMember(c, sim, 4);
    if (w == nullptr || four == nullptr) {
        return 1;
    }
    const double x = Turned(c, AvShowLocal(a, four->GetPosition())).x();
    return HasMoved(*w) && fabs(x - 2.0 * s) > s ? 1 : 0;
}

// Over the top of the formation's loop 9 goes to the centre behind 4
// once 7 and 8, its neighbours there, each lie within a spacing of the
// slot they fly to. Over a slow top the rear airplanes have little lift
// to move with: a navy jet's 7 sank 30 m below its slot as 9 crossed at
// the height its own slot gave it, and the two met; a fighter's 9 reached
// the centre lane as its 7 fell 20 m back in the pull-out, and they
// touched. Where 7 and 8 do not reach their slots over the top (the
// sample jets' 7 falls back some two spacings there), 9 keeps its place
// at the end of the vee.
int NeighboursInPlace(const AvAirshowControl &c, const AvAirplane &a, const AvAutopilotSimulation *sim)
{
    const double s = AvShowSpacing(a);
    const int neighbours[2] = {7, 8};
    for (int k : neighbours) {
        const AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        const AvAirplane *member = AvShowMember(c, sim, k);
        if (w != nullptr && member != nullptr &&
            (AvShowLocal(a, member->GetPosition()) - AvShowGetSlot(*w)).Length() > s) {
            return 0;
        }
    }
    return 1;
}

// The rear airplanes cross one spacing behind a neighbour, dropped below
// its level on the way: 2 m (4 m for the last) clears a small jet, but a
// longer airplane overlaps the one ahead along the path by then, so the
// drop grows with the spacing. Over the top of the formation's loop each
// goes at its point of the loop; after loops flown alone, one at a time
// in the same order (the caller waits for the formation to settle).
void SplitRear(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double s = AvShowSpacing(a), pitch = AvShowPitch(a);
    const int after = FliesAlone(c);
    const double low = fmax(2.0, 0.3 * s), lower = fmax(4.0, 0.6 * s);
    const double w = c.state.valueA > 0.5 ? kSpread * s : s;  // a spacing aside, or as spread
    if (after == 1 || pitch < 1.4835298641951802) {
        const KwVec3 four[2] = {KwVec3(0, -0.4 * s - low, -2 * s), KwVec3(0, -0.4 * s, -2 * s)};
        const KwVec3 seven[2] = {KwVec3(-w, -0.6 * s - low, -3 * s), KwVec3(-w, -0.6 * s, -3 * s)};
        if (MoveOnce(c, sim, 4, nullptr, four, 2) == 1 && after == 1) {
            return;
        }
        if (MoveOnce(c, sim, 7, nullptr, seven, 2) == 1 && after == 1) {
            return;
        }
    }
    if ((after == 1 || pitch < 1.2217304763960306) && FourHasLeft(c, a, sim, s)) {
        const KwVec3 six(2 * w, -0.4 * s, -2 * s), eight(w, -0.6 * s - low, -3 * s);
        const KwVec3 eightStep(w, -0.6 * s, -3 * s);
        if (MoveOnce(c, sim, 6, &six, nullptr, 0) == 1 && after == 1) {
            return;
        }
        if (MoveOnce(c, sim, 8, &eight, &eightStep, 1) == 1 && after == 1) {
            return;
        }
    }
    const int ninesTurn = after == 1 ? MovedOrAbsent(c, sim, 6) && MovedOrAbsent(c, sim, 8)
                                     : pitch < 0.0 && NeighboursInPlace(c, a, sim) == 1;
    if (ninesTurn == 1) {
        const double lx = AvShowGetSlot(c).x();
        const KwVec3 nine[3] = {KwVec3(0.5 * lx, -0.8 * s - lower, -4 * s), KwVec3(0.25 * lx, -0.8 * s - lower, -4 * s),
                                KwVec3(0, -0.8 * s, -4 * s)};
        MoveOnce(c, sim, 9, nullptr, nine, 3);
    }
}

// A weak formation's loops flown alone keep each member's distance aside
// but neither its distance behind nor its height under the leader: at the
// slow top of the loop a member a spacing behind comes up level with its
// neighbour ahead, a spacing aside, which is less than a small airplane's
// span. Before the pull-up the members therefore spread out aside to
// kSpread times their slots' distance, which keeps neighbours on a side
// kSpread spacings apart, more than the span, through the loop, and it
// flies the split as wide. The form of the loops is chosen here, from the
// speed the figure begins at: the leader gains some while the members
// spread out, and at that speed the reckoning of a light tourer's loop
// came over the top just above its stall speed, which it flew over at
// half of it.
void SpreadForLoopsAlone(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    c.state.valueA = 1.0;
    c.state.phase = AvShowLoopHangs(a, c.state.loopG);
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            const KwVec3 slot = AvShowGetSlot(*w);
            AvShowSetSlot(*w, KwVec3(kSpread * slot.x(), slot.y(), slot.z()));
        }
    }
}

// Every member starts its own loop with the leader, at the leader's pull
// and throttle, from where it flies.
void StartLoopsAlone(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    c.state.valueD = 1.0;
    c.state.valueC = 0.0;
    c.state.valueB = 0.0;
    c.state.entryHeading = AvShowHeading(a);
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        const AvAirplane *member = AvShowMember(c, sim, k);
        if (w == nullptr || member == nullptr) {
            continue;
        }
        AvAirshowState &m = w->state;
        m.loopPhase = 1;
        m.phase = c.state.phase;
        m.loopG = c.state.loopG;
        m.loopThrottle = c.state.loopThrottle;
        m.valueC = 0.0;
        m.valueE = 0.0;
        m.entryAltitude = AvShowAltitude(*member);
        for (double &h : m.loopAltitudes) {
            h = m.entryAltitude;
        }
    }
}

int AllOutOfOwnLoops(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        const AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr && w->state.loopPhase < 3) {
            return 0;
        }
    }
    return 1;
}

// The climbs and dives flown alone leave the members where their own
// pull-outs did, which may be far from the leader's: a light tourer's
// team came out 70 m above its leader, and taking their slots at once
// they pushed over together, banked this way and that, and two
// neighbours a spread apart closed on each other in the dive. Each slot
// therefore walks from where its member is to the drawn one as after a
// way out beside the leader (outBeside 2, the formation law's walk).
void WalkFromWhereItIs(AvAirshowControl &w, const KwVec3 &at)
{
    w.wayOut.slot = AvShowGetSlot(w);
    AvShowSetSlot(w, at);
    w.wayOut.walked = at;
    w.outBeside = 2;
}

// Once every airplane is out of its own loop: the sense the formation
// came out in, and each member's slot turned with it.
void TurnFormation(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    c.state.valueC = cos(AvShowHeading(a) - c.state.entryHeading) < 0.0 ? -1.0 : 1.0;
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        const AvAirplane *member = AvShowMember(c, sim, k);
        if (w == nullptr) {
            continue;
        }
        AvShowSetSlot(*w, Turned(c, AvShowGetSlot(*w)));
        if (member != nullptr) {
            WalkFromWhereItIs(*w, AvShowLocal(a, member->GetPosition()));
        }
    }
}

// Every member holds its slot: none on its way to a new one, none off it
// by more than `within` spacings, and with `steady` set each on the
// leader's heading within half a degree and wings level within one. A
// member still moving, or off its slot after a loop of its own, leaves no
// room for the next to cross (three quarters of a spacing: members close
// on their slots at a fifth of a spacing a second or less, and waiting
// for half a spacing before each move, a weak formation flew on for a
// minute past its loops and out of the show box, where each member's
// recovery turned it back on its own into the others); one still turning
// out to a wider slot as the loops flown alone start flies its own loop
// out of the leader's plane (a tenth of a spacing, steady).
int HoldSlots(const AvAirshowControl &c, const AvAirplane &a, const AvAutopilotSimulation *sim, double within,
              int steady)
{
    const double s = AvShowSpacing(a);
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        const AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        const AvAirplane *member = AvShowMember(c, sim, k);
        if (w == nullptr || member == nullptr) {
            continue;
        }
        const KwVec3 off = AvShowLocal(a, member->GetPosition()) - AvShowGetSlot(*w);
        if (AvShowGetNumTransitions(*w) > 0 || w->outBeside != 0 || off.Length() > within * s) {
            return 0;
        }
        const double turned = fabs(sin(AvShowHeading(*member) - AvShowHeading(a)));
        if (steady == 1 && (turned > sin(AvDeg(0.5)) || fabs(AvShowBank(*member)) > AvDeg(1.0))) {
            return 0;
        }
    }
    return 1;
}

int AllMoved(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    const int rear[5] = {4, 6, 7, 8, 9};
    for (int k : rear) {
        if (MovedOrAbsent(c, sim, k) == 0) {
            return 0;
        }
    }
    return 1;
}

// After loops flown alone the rear airplanes take their new slots one at a
// time as the formation flies on straight, the last about a minute after
// the loops: a slow formation flew on out of the show box there, where
// each member's recovery turned it back on its own into the others (a
// level turn of the whole formation back toward the centre was tried:
// members that came out of the loops the other way round fly ahead of
// their leader, and one on its way to a new slot met a neighbour in the
// turn). Flying away from the show centre within kEdgeNear of the box's
// edge, the figure ends with the moves made so far, every member holding
// its slot.
int NearsTheEdge(const AvAirshowControl &c, const AvAirplane &a)
{
    const double kEdgeNear = 1000.0;  // m inside the box's edge
    return c.FliesAwayWithin(a, kEdgeNear);
}

// The leader after loops flown alone: the split once all are out of them,
// and the figure's end delay held until the last rear airplane is in its
// new slot or the show box's edge nears.
void SplitAfterLoops(AvAirshowControl &c, const AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double kEndDelay = 6.0;  // s
    AvAirshowState &m = c.state;
    if (m.loopPhase < 3 || AllOutOfOwnLoops(c, sim) == 0) {
        return;
    }
    if (m.valueC == 0.0) {
        TurnFormation(c, a, sim);
    }
    if (NearsTheEdge(c, a) == 1) {
        return;
    }
    const double kSettled = 0.75;  // spacings
    const int settled = HoldSlots(c, a, sim, kSettled, 0);
    if (settled == 1) {
        SplitRear(c, a, sim);
    }
    if (m.loopPhase == 3 && (settled == 0 || AllMoved(c, sim) == 0)) {
        m.timer2 = fmax(m.timer2, kEndDelay);
    }
}

const AvAirshowControl *LeaderControl(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    return c.state.teamPosition == 1 ? &c : AvGetAirshowControl(AvShowLeader(c, sim));
}

// A member's own loop. Its way down need not reach the steep dive the loop
// law marks it by: once past the top on its back and upright again in the
// dive, it is on its way down all the same.
int DecideOwnLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const int inverted = fabs(AvShowBank(a)) > AvDeg(90.0) ? 1 : 0;
    if (inverted == 1 && AvShowPitch(a) < 0.0) {
        m.valueC = 1.0;
    } else if (inverted == 0 && m.valueC > 0.5 && AvShowPitch(a) < 0.0 && m.loopPhase == 1) {
        m.loopPhase = 2;
    }
    return AvAirshowControl::DecideDeltaLoop(c, a, sim, dt);
}

// Loops flown alone that one of the team stalls in on the way up or over
// the top, above 20 degrees down (valueB on the leader): a top too slow to
// fly. There the floors take every member over
// early in the dive, where each rolls upright the short way, and past the
// top, on its back, every airplane holds one and the same bank, 10 degrees
// short of inverted: neighbours fly there as mirror images, a hair either
// side of 180 degrees, and rolling the short way mirrored neighbours would
// roll in opposite senses and pull out into each other.
const double kStallOverTheTop = AvDeg(-20.0);  // the lowest pitch a stall counts at

int StalledOverTheTop(const AvAirshowControl &leader)
{
    return leader.state.valueB > 0.5 ? 1 : 0;
}

void NoteStallOverTheTop(AvAirshowControl &leader, const AvAirplane &a)
{
    if (a.GetProperty().GetAirplaneState() == AVSTATE_STALL && AvShowPitch(a) > kStallOverTheTop) {
        leader.state.valueB = 1.0;
    }
}

// Otherwise, all the way round, every airplane holds its wings square to
// the vertical plane of the heading the formation went in on. A wingman
// that began its loop with a bank of a degree, left over from turning out
// to its wider slot, tilted its lift out of that plane all the way round:
// mirrored neighbours fanned out by some degrees over the top and came out
// on headings that crossed one another. Held 10 degrees short of inverted
// on the way down, the lift swung every path 30 degrees off the entry
// heading by the vertical, and neighbours a spread apart came out
// converging. Over a stalled top the wings are held square on the way up
// only, and the one bank on the back on the way down; upright in a dive,
// at the pull-up or past the vertical, the loop's own controls hold. In
// the climb and dive, never on its back nor steeper than about 45
// degrees, each airplane holds the entry heading itself: that figure
// lasts some 20 s, and holding only its wings square to the plane, a
// light tourer 0.7 degrees off the heading at the pull-up closed from
// 14 m to 6 m on its neighbour, and the two touched.
void HoldLoopPlane(AvAirplane &a, const AvAirshowControl &leader)
{
    const double heading = leader.state.entryHeading;
    if (leader.state.phase >= 1) {
        AvShowBankToHeading(a, heading, 3.0, AvDeg(15.0));
        return;
    }
    const KwVec3 across(cos(heading), 0.0, sin(heading));  // the entry heading's right
    const KwVec3 up = AvShowUp(a.GetAttitude());
    const KwVec3 inPlane = up - across * KwDot3(up, across);
    const int onBack = fabs(AvShowBank(a)) > AvDeg(90.0) ? 1 : 0;
    if (AvShowPitch(a) <= 0.0 && (onBack == 0 || StalledOverTheTop(leader) == 1)) {
        if (onBack == 1) {
            a.GetProperty().SetBankControllerUpVector(AvShowUpAtBank(a, AvDeg(170.0)), avNoRollRateLimit);
        }
    } else if (inPlane.Length() > 0.5) {
        a.GetProperty().SetBankControllerUpVector(inPlane, avNoRollRateLimit);
    }
}

// Over the top of the formation's loop a leader whose thrust is more than
// its weight pulls nearly all the lift its wing has, and a rear member that
// sank outside the loop on its way to a new slot, on a wider circle than
// the leader's, has none left to climb back with: a fighter's 7 and 9
// sank 25 m outside their slots over the top and met there; another's
// came back into the loop in the dive, pushed to their slots, and their
// floors took them out of the dive at one height 30 m under the leader,
// into each other. While a member lies more than a spacing outside its
// slot, such a leader pulls on the way up to the top no more than cos 45
// degrees of what its wing gives (or the way up's own pull, the loop's or
// half a G more than it pulls now, where that is less): a member banked
// the 45 degrees the formation's bank law turns it by at most still holds
// that pull. Easing there costs a taller top, which a jet of that thrust
// climbs without much loss of speed; a weaker one (any of the sample's)
// slows on it and loses more lift than it left its members (heavy jets'
// members met). On the way down the pull holds the loop's profile out of
// the dive.
const double kEasedShare = 0.70710678118654752;  // cos 45 degrees

int HasThrustForItsWeight(const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    return p.GetThrust(1.0, AvShowAltitude(a), p.GetSpeed(), 1) > p.GetTotalWeight() * avGravity ? 1 : 0;
}

int MemberOutsideTheLoop(const AvAirshowControl &c, const AvAirplane &a, const AvAutopilotSimulation *sim)
{
    const double s = AvShowSpacing(a);
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        const AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        const AvAirplane *member = AvShowMember(c, sim, k);
        if (w != nullptr && member != nullptr &&
            AvShowLocal(a, member->GetPosition()).y() < AvShowGetSlot(*w).y() - s) {
            return 1;
        }
    }
    return 0;
}

void EaseOverTheTop(const AvAirshowControl &c, AvAirplane &a, const AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    if (AvShowPitch(a) > 0.0 && fabs(AvShowBank(a)) > AvDeg(90.0) && HasThrustForItsWeight(a) == 1 &&
        MemberOutsideTheLoop(c, a, sim) == 1) {
        p.SetGController(fmin(fmin(c.state.loopG, p.GetG() + 0.5), kEasedShare * AvShowAvailableG(a)));
    }
}

// Out of the formation's loop the members fly out beside the leader's
// floor and all pull together, so the pattern comes out tipped: a member
// behind lies above the one ahead of it, and walking back along the
// straight line to its slot, down and back at once, it passes about a
// spacing behind that one, less than a long airplane's length (a
// fighter's 7 came down 10 m behind 2 in their lane, and they touched).
// 7 and 8, which take the lanes behind 2 and 3 over the top, therefore
// walk back first at the height they came out at where that lies less
// than kMostRise spacings above the slot, and drop to it from there
// (marked in valueB): the one behind moves back faster than the one
// ahead, so neighbours in a lane keep their distance behind as they come
// down. Walked so, every member of a business jet's team, which came out
// hundreds of metres above its slots, came down late into its neighbours.
void StageWalkBack(AvAirshowControl &c, const AvAirplane &a)
{
    const double kMostRise = 3.0;  // spacings
    if (c.outBeside != 2 || c.state.valueB > 0.5) {
        return;
    }
    c.state.valueB = 1.0;
    const KwVec3 from = c.slotPosition, to = c.wayOut.slot;
    const int n = AvShowGetNumTransitions(c);
    const double rise = from.y() - to.y();
    const int lane = c.state.teamPosition == 7 || c.state.teamPosition == 8 ? 1 : 0;
    if (lane == 0 || rise <= 0.0 || rise > kMostRise * AvShowSpacing(a) || n + 1 > AVFORMATION_MAX_TRANSITIONS) {
        return;
    }
    KwVec3 steps[AVFORMATION_MAX_TRANSITIONS];
    steps[0] = to;
    for (int k = 0; k < n; ++k) {
        steps[k + 1] = c.transitions[k];
    }
    c.wayOut.slot = KwVec3(to.x(), from.y(), to.z());
    AvShowSetTransitions(c, steps, n + 1);
}

}  // namespace

int AvAirshowControl::DecideFiveFourSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    if (m.teamPosition != 1) {
        const AvAirshowControl *lc = LeaderControl(c, sim);
        if (lc != nullptr && FliesAlone(*lc) == 1 && (m.loopPhase == 1 || m.loopPhase == 2)) {
            return DecideOwnLoop(c, a, sim, dt);
        }
        return AvShowFormationDecision(c, a, sim, dt);
    }
    if (m.loopPhase == 0 && m.valueA == 0.0 && AvShowIsWeak(a) == 1) {
        SpreadForLoopsAlone(c, a, sim);
    }
    if (m.loopPhase == 0 && m.valueA > 0.5 && m.valueA < 1.0 + kMaxSpreadWait && HoldSlots(c, a, sim, 0.1, 1) == 0) {
        m.valueA += dt;
        m.timer = fmax(m.timer, 2.0 * dt);  // pulls up only once they hold their slots
    }
    const int before = m.loopPhase;
    AvAirshowControl::DecideDeltaLoop(c, a, sim, dt);
    if (before == 0 && m.loopPhase == 1 && AvShowIsWeak(a) == 1) {
        StartLoopsAlone(c, a, sim);
    }
    if (FliesAlone(c) == 1) {
        SplitAfterLoops(c, a, sim);
    } else if (fabs(AvShowBank(a)) > AvDeg(90.0)) {
        SplitRear(c, a, sim);
    }
    return 1;
}

int AvAirshowControl::ControlFiveFourSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvShowSmoke(a, 1);
    AvAirshowControl *lc = c.state.teamPosition == 1 ? &c : AvGetAirshowControl(AvShowLeader(c, sim));
    const int alone = lc != nullptr ? FliesAlone(*lc) : 0, looping = c.state.loopPhase == 1 || c.state.loopPhase == 2;
    if (alone == 1 && c.state.loopPhase == 1) {
        NoteStallOverTheTop(*lc, a);
    }
    const int pullsThrough = alone == 1 && looping == 1 && StalledOverTheTop(*lc) == 0;
    c.state.floorRollSide = pullsThrough == 1 ? lc->state.turnDirection : 0.0;
    if (c.state.teamPosition != 1 && alone == 1 && c.state.loopPhase == 3 && lc->state.valueC == 0.0) {
        // Out of its own loop before the others: level where the loop left
        // it, as its old slot may lie across the formation.
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        a.GetProperty().SetThrottle(0.9);
        return 1;
    }
    if (c.state.teamPosition != 1 && (alone == 0 || looping == 0)) {
        // In the formation's loop a member flies out of the dive beside a
        // leader its floor takes over, as a plain wingman does: holding its
        // slot, it would swing round the leader's roll upright across the
        // others. One on its way to a new slot flies out too: its own floor,
        // taking its dive over, rolled it upright the short way with the
        // sideways speed of its move, into a neighbour.
        // After loops flown alone the slot walks from where the member
        // came out (TurnFormation).
        c.wayOut.asked = alone == 0 || c.outBeside == 2 ? 1 : 0;
        const int result = AvShowFormationControl(c, a, sim, dt);
        if (alone == 0) {
            StageWalkBack(c, a);
        }
        return result;
    }
    if (alone == 1 && looping == 1 && c.floorHeld == 0 && AvShowPitch(a) < 0.0 && fabs(AvShowBank(a)) > AvDeg(90.0)) {
        // Over a top that flies, a floor taking over the dive of a loop
        // flown alone pulls through the vertical, as the loop itself and
        // every other member's floor there do, wings square to its plane:
        // choosing each for itself within a tenth of a second of the others
        // near the vertical, some members pulled through while their
        // neighbours rolled upright, and they came out on headings up to
        // 180 degrees apart into each other.
        c.floorWay = pullsThrough == 1 ? kFloorPullsThrough : 0;
    }
    const int result = AvAirshowControl::ControlDeltaLoop(c, a, sim, dt);
    if (alone == 1 && looping == 1) {
        HoldLoopPlane(a, *lc);
    } else if (looping == 1) {
        EaseOverTheTop(c, a, sim);
    }
    return result;
}
