// The double farvel (manoeuvre 34) of a nine-ship, smoke on throughout.
// The leader pulls the team up; at the vertical the front five fan out to
// up vectors at 0, 30 and 60 degrees either side and pull over at 4 G; the
// rear four pull on at 5 G over the top and, pointing straight down, fan
// out in their turn and pull out. The show ends 5 s after the first rear
// airplane has levelled off, or 45 s after a front one has.
//
// An airplane whose pull-up brings it over the top slower than it stalls
// cannot fly the rear four in their slots: kept there, they fly round the
// loop's centre outside the leader's path and come to the vertical with
// less energy still, too slow to turn their nose over the top. They hang
// on their backs in a stall then, nose high and sinking, until two of them
// touch. Such a rear four flies the leader's own pull-up, and 8 and 9 their
// pair's pull over the top, each from where it is: the same path moved back
// along the line of flight, with the leader's energy, no nearer to anyone.
//
// A team whose leader could not loop at all, or would come over the top
// stalled, flies the nearest form it can hold: the fan-out from a 45
// degree climb, pushed over at half a G.

#include <math.h>

#include "autopilot/avairshowlocal.h"

namespace {

const double kPullUpG = 4.0;  // the team's pull-up
// A team whose leader's loop would hang over the top (AvShowLoopHangs;
// valueB 1, chosen once from the leader) flies the figure from a climb
// instead of the vertical: the front five fan out in a 45 degree climb and
// push over at half a G, the rear four push over the climb's top at half a
// G (valueC 1 from the climb on) and fan out in the 45 degree dive.
const double kFarvelClimb = KW_PI / 4.0;  // 45 degrees
const double kFarvelOverTheTopG = 0.5;
const double kFarvelVertical = 1.3962634015954636;  // 80 degrees

int FromClimb(const AvAirshowState &m)
{
    return m.valueB > 0.5 ? 1 : 0;
}

// The rear pair's pull in the climb form: up to the climb, then over its
// top at half a G.
double RearPullG(AvAirshowState &m, const AvAirplane &a)
{
    if (FromClimb(m) == 0) {
        return 5.0;
    }
    if (AvShowPathPitch(a) >= kFarvelClimb) {
        m.valueC = 1.0;
    }
    return m.valueC > 0.5 ? kFarvelOverTheTopG : kPullUpG;
}

void FanOut(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double bank = AvShowBank(a), s = AvShowSpacing(a);
    const double turns[4] = {AvDeg(30.0), -AvDeg(30.0), AvDeg(60.0), -AvDeg(60.0)};
    c.state.timer = 1.0;
    c.state.point[0] = AvShowUpAtBank(a, bank);
    for (int k = 2; k <= 9; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w == nullptr) {
            continue;
        }
        if (k <= 5) {
            w->state.point[0] = AvShowUpAtBank(a, bank + turns[k - 2]);
        } else if (k >= 8) {
            AvShowSetSlot(*w, KwVec3(0.0, -0.2 * s, -2.0 * s));
            w->SetLeader(AvShowMember(c, sim, k - 2));
        }
        w->state.phase = 2;
    }
    ++c.state.phase;
}

// Positions 6 and 7 pointing down fan out themselves and 8 and 9 behind.
// Where the floor takes 6's (or 7's) dive over, its pair in tow stays in
// formation on it and flies out of the dive beside it, as a plain wingman
// does, and fans out only once that floor has let go (valueA 0: it flies
// no pull of its own any more). Fanned out at once, the pair's own floor
// took its dive over too and rolled it upright a moment after its leader:
// riding a spacing or so inside its leader's pull-out, it lagged it and
// came down across its path (the generated light tourer's 6 and 8 met side
// by side in the pull-out).
void RearFan(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim)
{
    const double sign = c.state.teamPosition == 6 ? 1.0 : -1.0, bank = AvShowBank(a);
    c.state.point[0] = AvShowUpAtBank(a, bank + sign * AvDeg(30.0));
    AvAirshowControl *w = AvShowMemberControl(c, sim, c.state.teamPosition + 2);
    if (w != nullptr) {
        w->state.point[0] = AvShowUpAtBank(a, bank + sign * AvDeg(60.0));
        if (c.IsHeldByFloor() == 1) {
            w->state.valueA = 0.0;
            w->wayOut.asked = 1;
        } else {
            w->state.phase = 3;
        }
    }
    ++c.state.phase;
}

// The front five pull over the top at 4 G, the rear four at 5 G inside
// them. Where the airplane cannot pull that much, both pulls end at what
// its lift allows and every member flies the same circle, the rear ones
// faster: they would run into the leader levelling off on top. So the
// front pull stays a fifth below what the airplane can pull.
double FrontG(const AvAirplane &a)
{
    return fmin(4.0, 0.8 * AvShowAvailableG(a));
}

double FrontPullG(const AvAirshowState &m, const AvAirplane &a)
{
    return FromClimb(m) == 1 ? kFarvelOverTheTopG : FrontG(a);
}

// The pull-up's throttle: the figure's 0.8, or full where a jet's rated
// thrust is less than 0.45 of its weight. A jet that weak comes over the
// top of the climb barely flying at 0.8, and the front five stall there
// in the rear four's path. A propeller airplane has no rated thrust and
// keeps the figure's throttle.
double PullUpThrottle(const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    return p.IsJet() == 1 && p.GetThrustWeightRatio() < 0.45 ? 1.0 : 0.8;
}

// The speed the pull-up leaves over the top of the loop: the path from
// level flight to inverted flown as a point, at the load factor asked or
// what lift at 0.8 times the critical angle gives, with the thrust at the
// throttle and the drag of that angle of attack. 0 where the airplane
// never comes over.
double TopSpeed(const AvAirplane &a, double pullG, double throttle)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const double mass = p.GetTotalWeight(), weight = mass * avGravity, step = 0.02;
    const double most = 0.8 * p.GetCriticalAOAPositive();
    double v = p.GetSpeed(), path = 0.0, h = AvShowAltitude(a);
    if (weight <= KwTolerance) {
        return v;
    }
    for (int i = 0; i < 20000 && path < KW_PI && v > 1.0; ++i) {
        const double l0 = p.GetLift(0.0, v), slope = (p.GetLift(AvDeg(5.0), v) - l0) / AvDeg(5.0);
        const double aoa = slope > KwTolerance ? fmin(most, (pullG * weight - l0) / slope) : 0.0;
        const double n = p.GetLift(aoa, v) / weight;
        v += ((p.GetThrust(throttle, h, v, 0) - p.GetDrag(aoa, v)) / mass - avGravity * sin(path)) * step;
        h += v * sin(path) * step;
        path += avGravity * (n - cos(path)) / v * step;
    }
    return path < KW_PI ? 0.0 : v;
}

// 1 where the pull-up leaves the airplane slower over the top than the
// speed at which its critical angle of attack carries its weight.
int ComesOverStalled(const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const double v = TopSpeed(a, kPullUpG, PullUpThrottle(a));
    return p.GetLift(p.GetCriticalAOAPositive(), v) < p.GetTotalWeight() * avGravity ? 1 : 0;
}

// 1 where the team flies the figure from the climb: its leader's loop at
// the pull-up's load factor would not come over the top, or its pull-up
// would bring it over slower than it stalls. Over the top stalled, the
// rear four hang on their backs for seconds and fall out on headings a
// degree or more apart, which the floor's wings-level pull-out keeps: the
// generated light tourer's rear pairs closed from two spacings to a span
// by the bottom, and touched there with the trigonometry's last bits moved.
// From the climb they hold the leader's heading and keep their two spacings.
double ChooseClimb(const AvAirshowControl &c, const AvAirplane &a, const AvAutopilotSimulation *sim)
{
    const AvAirplane *leader = c.state.teamPosition == 1 ? &a : AvShowMember(c, sim, 1);
    const AvAirplane &l = leader != nullptr ? *leader : a;
    return AvShowLoopHangs(l, kPullUpG) == 1 || ComesOverStalled(l) == 1 ? 1.0 : 0.0;
}

// The rear pair's roll on its way over the top (and 8's and 9's, where
// they fly the pull themselves). On its back past the top both hold one
// and the same attitude, 10 degrees short of inverted. The two fly there
// as mirror images, one a hair short of 180 degrees of bank and the other
// a hair past it; where the floor takes the dive over it rolls each
// upright the short way, so they would roll in opposite senses and its
// push on the way round would carry them into each other. Rolled alike,
// they go round side by side.
void RearPairRoll(AvAirplane &a)
{
    if (AvShowPitch(a) < 0.0 && fabs(AvShowBank(a)) > AvDeg(90.0)) {
        a.GetProperty().SetBankControllerUpVector(AvShowUpAtBank(a, AvDeg(170.0)), avNoRollRateLimit);
    } else {
        AvShowAileron(a, 0.0);
    }
}

// In the climb form the rear pair never goes on its back: it holds the
// leader's heading, which the leader keeps wings level, so that the small
// toe-in the formation left cannot close the pair over the push-over.
void RearPairSteer(const AvAirshowControl &c, AvAirplane &a, const AvAutopilotSimulation *sim)
{
    const AvAirplane *leader = AvShowMember(c, sim, 1);
    if (FromClimb(c.state) == 1 && leader != nullptr) {
        AvShowBankToHeading(a, AvShowHeading(*leader), 3.0, AvDeg(15.0));
    } else {
        RearPairRoll(a);
    }
}

}  // namespace

int AvAirshowControl::DecideDoubleFarvel(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    const int position = m.teamPosition, front = position <= 5;
    const double pitch = AvShowPitch(a);
    switch (m.phase) {
    case 0:
        if (AvShowCountDown(m.timer, dt)) {
            m.phase = 1;
            // valueA: 1 where this rear member flies the pull-up itself.
            m.valueA = position >= 6 ? ComesOverStalled(a) : 0;
            m.valueB = ChooseClimb(c, a, sim);
            m.valueC = 0.0;
        }
        break;
    case 1:
        if (position != 1) {
            AvShowFormationDecision(c, a, sim, dt);
        } else if (pitch > (FromClimb(m) == 1 ? kFarvelClimb : kFarvelVertical)) {
            FanOut(c, a, sim);
        }
        break;
    case 2:
        if (front) {
            m.phase = AvShowRolledTo(a, m.point[0]) ? 3 : 2;
        } else if (position == 6 || position == 7) {
            // Pointing down, or where the floor took the dive over: rolled
            // upright, the airplane never points that steep, and its pair
            // in tow would follow it through the roll.
            const double down = FromClimb(m) == 1 && m.valueC > 0.5 ? -kFarvelClimb : -kFarvelVertical;
            if (pitch < down || (c.IsHeldByFloor() == 1 && pitch < 0.0)) {
                RearFan(c, a, sim);
            }
        } else {
            AvShowFormationDecision(c, a, sim, dt);
            // Out of the dive beside its floor-held leader: its fan-out.
            if (c.wayOut.asked == 1 && c.outBeside == 2) {
                c.wayOut.asked = 0;
                m.phase = 3;
            }
        }
        break;
    case 3:
        if (front && pitch < AvDeg(5.0)) {
            m.phase = 5;
            m.timer = 45.0;
        } else if (!front && AvShowRolledTo(a, m.point[0])) {
            m.phase = 4;
        }
        break;
    case 4:
        if (pitch > AvDeg(-5.0)) {
            m.phase = 5;
            m.timer = 5.0;
        }
        break;
    case 5: {
        AvAirshowControl *lead = AvShowMemberControl(c, sim, 1);
        if (AvShowCountDown(m.timer, dt)) {
            if (lead != nullptr) {
                lead->state.manoeuvreDone = 1;
            }
            m.manoeuvreDone = 1;
        }
        break;
    }
    default: break;
    }
    return 1;
}

int AvAirshowControl::ControlDoubleFarvel(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    const int position = m.teamPosition, front = position <= 5, own = m.valueA > 0.5;
    const int pair = position == 6 || position == 7 || (own && position >= 8);
    AvShowSmoke(a, 1);
    if ((m.phase == 0 || (m.phase == 1 && !own)) && position != 1) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    if (m.phase == 2 && position >= 8 && !own) {
        return AvShowFormationControl(c, a, sim, dt);
    }
    if (m.phase == 0) {
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetThrottle(0.8);
        p.SetAfterburner(0);
    } else if (m.phase == 1) {
        AvShowAileron(a, 0.0);
        p.SetThrottle(PullUpThrottle(a));
        p.SetGController(kPullUpG);
    } else if ((m.phase == 2 && front) || (m.phase == 3 && !front)) {
        p.SetBankControllerUpVector(m.point[0], avNoRollRateLimit);
        p.SetGController(front ? FrontPullG(m, a) : 5.0);
        p.ClearSpeedController();
        p.SetThrottle(front ? PullUpThrottle(a) : 0.6);
        p.SetAfterburner(0);
    } else if (m.phase == 2 && pair) {
        RearPairSteer(c, a, sim);
        p.SetThrottle(AvShowPitch(a) > 0.0 ? PullUpThrottle(a) : 0.6);
        p.SetGController(RearPullG(m, a));
    } else if (m.phase == 3 || m.phase == 4) {
        AvShowAileron(a, 0.0);
        p.SetThrottle(m.phase == 3 ? 0.8 : 0.6);
        p.SetGController(m.phase == 3 ? FrontPullG(m, a) : 5.0);
        p.SetAfterburner(0);
    } else if (m.phase == 5) {
        AvShowLevel(c, a, sim, avNoRollRateLimit);
        p.SetThrottle(0.8);
        p.SetAfterburner(0);
    }
    return 1;
}
