// The swan bend (manoeuvre 35), a nine-ship figure on the delta loop:
// every member flies the loop law itself; after the loop the formation
// splits into a climbing fan (positions 1 to 5 at fixed pitches with banks
// of 0, 30 and 60 degrees either side, 6 and 7 turning level at 70 degrees)
// at full throttle, then all roll wings level and climb on.

#include <math.h>

#include <initializer_list>

#include "autopilot/avairshowlocal.h"

namespace {

const double kFanBank[7] = {0, 30, -30, 60, -60, 70, -70};  // degrees, positions 1 to 7
const double kFanPitch[5] = {45, 30, 30, 15, 15};

// The members of each pair (2 and 3, 4 and 5, 6 and 7) fan out away from
// each other. One that looped itself and was rolled upright by the floor
// on the way down flew out of the loop on the other side of its partner:
// banked by its table entry, it would turn into it. The sides are seen
// from the member itself, as a leader whose floor took its loop over flies
// out the other way. valueA holds the side: 1 as the slots say, -1
// mirrored (and 1 without a partner).
double FanSide(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position)
{
    const int partner = position % 2 == 0 ? position + 1 : position - 1;
    const AvAirplane *own = AvShowMember(c, sim, position), *other = AvShowMember(c, sim, partner);
    const AvAirshowControl *ownControl = AvShowMemberControl(c, sim, position);
    const AvAirshowControl *otherControl = AvShowMemberControl(c, sim, partner);
    if (position < 2 || own == nullptr || other == nullptr || ownControl == nullptr || otherControl == nullptr) {
        return 1.0;
    }
    const double apart = -AvShowLocal(*own, other->GetPosition()).x();
    return apart * (AvShowGetSlot(*ownControl).x() - AvShowGetSlot(*otherControl).x()) < 0.0 ? -1.0 : 1.0;
}

// Every member has flown its own loop out. One still in its dive when the
// fan starts would be rolled to its fan bank there.
int AllOutOfLoop(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    for (int k = 2; k <= 9; ++k) {
        const AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr && w->state.loopPhase < 3) {
            return 0;
        }
    }
    return 1;
}

// Once both members of a pair are out of their loops, a pair that came
// out on each other's sides takes its slots mirrored: rejoining the slots
// as drawn, the two would cross through each other. Both keep the side in
// valueA, so the fan leans them apart all the same.
void MirrorSwappedPairs(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    for (int k = 2; k <= 6; k += 2) {
        AvAirshowControl *one = AvShowMemberControl(c, sim, k), *other = AvShowMemberControl(c, sim, k + 1);
        if (one == nullptr || other == nullptr || one->state.loopPhase != 3 || other->state.loopPhase != 3 ||
            one->state.valueA != 0.0) {
            continue;
        }
        const double side = FanSide(c, sim, k);
        for (AvAirshowControl *w : {one, other}) {
            const KwVec3 slot = AvShowGetSlot(*w);
            if (side < 0.0) {
                AvShowSetSlot(*w, KwVec3(-slot.x(), slot.y(), slot.z()));
            }
            w->state.valueA = side;
        }
    }
}

void StartFan(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    double side[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    for (int k = 2; k <= 7; ++k) {
        const AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        side[k] = w != nullptr && w->state.valueA != 0.0 ? w->state.valueA : FanSide(c, sim, k);
    }
    for (int k = 1; k <= 7; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            w->state.valueA = side[k];
            w->state.loopPhase = 4;
            w->state.timer = 2.5;
        }
    }
}

}  // namespace

int AvAirshowControl::DecideSwanBend(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const int leader = m.teamPosition == 1;
    switch (m.loopPhase) {
    case 0:
    case 1:
    case 2:
        AvAirshowControl::DecideDeltaLoop(c, a, sim, dt);
        if (m.loopPhase == 3) {
            m.timer = 5.0;
        }
        break;
    case 3:
        if (!leader) {
            break;
        }
        MirrorSwappedPairs(c, sim);
        if (AvShowCountDown(m.timer, dt) && AllOutOfLoop(c, sim)) {
            StartFan(c, sim);
        }
        break;
    case 4:
        if (AvShowCountDown(m.timer, dt)) {
            m.loopPhase = 5;
            m.timer = 8.0;
        }
        break;
    case 5:
        AvShowDoneAfter(m, m.timer, dt);
        break;
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlSwanBend(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const int position = m.teamPosition;
    // The floor rolls every member upright through the team's one side:
    // the members come down their own loops on their backs a hair either
    // side of 180 degrees of bank, and rolled the shorter way, pairs
    // rolled apart near straight down and turned out of the dive on
    // headings that crossed their neighbours' paths.
    m.floorRollSide = m.loopPhase <= 2 ? m.turnDirection : 0.0;
    if (m.loopPhase <= 2) {
        return AvAirshowControl::ControlDeltaLoop(c, a, sim, dt);
    }
    if (m.loopPhase == 3) {
        // Each member flies out of its own loop level where the loop left
        // it: chasing its slot from there, a member a loop's length behind
        // the leader steers for nearly the point its neighbours steer for.
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetThrottle(0.9);
        return 1;
    }
    if ((m.loopPhase != 4 && m.loopPhase != 5) || position < 1 || position > 7) {
        return 1;
    }
    p.SetBankController(m.loopPhase == 4 ? m.valueA * AvDeg(kFanBank[position - 1]) : 0.0, avNoRollRateLimit);
    if (position >= 6) {
        c.ControlVerticalSpeed(a, sim, 0.0, 5.0);
    } else {
        p.SetPitchController(AvDeg(kFanPitch[position - 1]));
    }
    p.SetThrottle(1.0);
    return 1;
}
