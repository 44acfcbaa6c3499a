// Helpers the manoeuvre routines share: reading the airplane, count-downs,
// a few commands that many phases repeat, and the team with the formation
// state of its members.

#include <math.h>

#include "autopilot/avairshowlocal.h"
#include "core/kwconstants.h"
#include "geometry/models/kwshellvisual.h"
#include "simulation/avautopilotsimulation.h"
#include "world/data/avunits.h"

// Gives the manoeuvres readings of the airplane's state, estimates of what it can fly, and
// shorthand for commands and team access. The readings and estimates leave the airplane unchanged,
// while the command helpers write to its property object or through the control passed in. The
// estimates build on one another: the available load factor feeds the flyable speed, the holdable
// bank, the rolling load and the height lost in a pull-through. The team helpers look members up
// by position and hand phases, timers and slots from one airplane's state to another's.
double AvShowVerticalSpeed(const AvAirplane &a)
{
    KwVec3 v;
    a.GetProperty().GetVelocity(v);
    return v.y();
}

double AvShowPathPitch(const AvAirplane &a)
{
    const double speed = a.GetProperty().GetSpeed();
    // Near zero speed the ratio has no meaning, so the nose pitch stands in. The clamp keeps
    // rounding from pushing asin out of its domain.
    return speed > KwTolerance ? asin(KwClamp(AvShowVerticalSpeed(a) / speed, -1.0, 1.0)) : AvShowPitch(a);
}

double AvShowRollRate(const AvAirplane &a)
{
    KwVec3 rates;
    a.GetProperty().GetRotationSpeed(rates);
    return rates.z();
}

KwVec3 AvShowLocal(const AvAirplane &a, const KwVec3 &world)
{
    KwVec3 local;
    a.GetAttitude().WorldToLocal(local, world - a.GetPosition());
    return local;
}

// Rotates only: the airplane's position is not added, so the result is an offset. AvShowLocal, by
// contrast, takes a point and subtracts the position first.
KwVec3 AvShowToWorld(const AvAirplane &a, const KwVec3 &local)
{
    KwVec3 world;
    a.GetAttitude().LocalToWorld(world, local);
    return world;
}

KwVec3 AvShowUp(const KwAttitude &attitude)
{
    KwVec3 up;
    attitude.ComputeUp(up);
    return up;
}

KwVec3 AvShowForward(const KwAttitude &attitude)
{
    KwVec3 forward;
    attitude.ComputeForward(forward);
    return forward;
}

KwVec3 AvShowUpAtBank(const AvAirplane &a, double bank)
{
    // The bank is changed on a copy, so the airplane's own attitude stays as it is.
    KwAttitude att = a.GetAttitude();
    att.SetB(bank);
    return AvShowUp(att);
}

KwVec3 AvShowLevelLocal(const AvAirplane &a, const KwVec3 &v)
{
    KwVec3 r = v;
    r.RotateInXZPlane(-AvShowHeading(a));
    return r;
}

int AvShowRolledTo(const AvAirplane &a, const KwVec3 &up)
{
    KwVec3 d;
    a.GetAttitude().WorldToLocal(d, up);
    // A sideways share under 0.05 means within about 3 degrees of the wanted roll. The test on y
    // rejects the inverted attitude, which would give the same small ratio, and z is left out, so
    // a difference in pitch does not count.
    return d.y() > KwTolerance && fabs(d.x()) / d.y() < 0.05 ? 1 : 0;
}

double AvShowCollisionRadius(const AvAirplane &a)
{
    return a.GetCollisionShellRadius();
}

// Takes the larger of 0.85 collision radii and three quarters of the larger horizontal extent;
// without a usable box the radius alone decides. A radius of 10 with a box 12 wide and 16 long
// gives 8.5 against 12, so 12.
double AvShowSpacing(const AvAirplane &a)
{
    const double spacing = 0.85 * a.GetCollisionShellRadius();
    const KwShellVisual *shell = a.GetCollisionShell();
    KwVec3 lo, hi;
    if (shell == nullptr || shell->OwnFrameBoundingBox(lo, hi) != KWOK) {
        return spacing;
    }
    const double extent = fmax(hi.x() - lo.x(), hi.z() - lo.z());
    return fmax(spacing, 0.75 * extent);
}

double AvShowSpan(const AvAirplane &a)
{
    const KwShellVisual *shell = a.GetCollisionShell();
    KwVec3 lo, hi;
    if (shell == nullptr || shell->OwnFrameBoundingBox(lo, hi) != KWOK) {
        return AvShowSpacing(a);
    }
    return hi.x() - lo.x();
}

void AvShowSmoke(AvAirplane &a, int on)
{
    a.GetProperty().SetSmokeButton(on);
}

int AvShowIsAgile(const AvAirplane &a)
{
    const int c = a.GetProperty().GetAirplaneCategory();
    return c == AVCATEGORY_AEROBATIC || c == AVCATEGORY_FIGHTER || c == AVCATEGORY_ATTACKER ||
                   c == AVCATEGORY_TRAINER
               ? 1
               : 0;
}

double AvShowDegrees(double radians)
{
    return radians / KW_RADIAN_PER_DEGREE;
}

namespace {

// Load factor the airplane can sustain at a given speed, at 80 percent of its critical angle of
// attack or at what the elevator still reaches, whichever is less. Without weight or speed it
// returns 1, which also spares the divisions below.
double AvailableGAt(const AvAirplaneProperty &p, double speed)
{
    const double weight = p.GetTotalWeight() * avGravity;
    if (weight <= KwTolerance || speed <= KwTolerance) {
        return 1.0;
    }
    // In a steady pull the elevator spends part of its travel on the pitch
    // rate, CPITSTAB / CPITMANE times the rate of the path, so an airplane
    // of little pitch authority reaches less than the lift it could carry.
    double maneuverability, stability;
    p.GetPitchManeuverability(maneuverability, stability);
    const double lead = maneuverability > KwTolerance ? stability / maneuverability : 0.0;
    const double wanted = 0.8 * p.GetCriticalAOAPositive();
    double n = p.GetLift(wanted, speed) / weight;
    for (int i = 0; i < 6 && p.GetMaxInputAOA() > KwTolerance; ++i) {
        const double reach = p.GetMaxInputAOA() - lead * avGravity * fmax(n - 1.0, 0.0) / speed;
        // The reach depends on n and n on the reach, so the two are solved by repetition.
        // Averaging with the previous value damps the swing, since too high an n gives too small a
        // reach and then too low an n.
        n = 0.5 * (n + p.GetLift(fmin(wanted, fmax(reach, 0.0)), speed) / weight);
    }
    return n;
}

}  // namespace

int AvShowIsWeak(const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const double thrust = p.GetThrust(1.0, AvShowAltitude(a), p.GetSpeed(), 1);
    return thrust < 0.3 * p.GetTotalWeight() * avGravity ? 1 : 0;
}

double AvShowAvailableG(const AvAirplane &a)
{
    return AvailableGAt(a.GetProperty(), a.GetProperty().GetSpeed());
}

// Finds the speed at which 1.8 g becomes available, by bisection. The upper bound is first
// doubled, at most 8 times, until it suffices; 20 halvings then narrow the interval to about a
// millionth. It returns the upper end, which meets the 1.8 g if the doubling found such a speed.
double AvShowFlyableSpeed(const AvAirplane &a)
{
    const double n = 1.8;
    const AvAirplaneProperty &p = a.GetProperty();
    double low = 0.0, high = fmax(p.GetSpeed(), 1.0);
    for (int i = 0; i < 8 && AvailableGAt(p, high) < n; ++i) {
        high *= 2.0;
    }
    for (int i = 0; i < 20; ++i) {
        const double mid = 0.5 * (low + high);
        (AvailableGAt(p, mid) < n ? low : high) = mid;
    }
    return high;
}

void AvShowGainSpeed(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double speed)
{
    const double lack = speed - a.GetProperty().GetSpeed();
    // Trades height for speed: 20 m/s short asks for a sink of 10 m/s, 80 m/s short for the limit
    // of 30. At or above the wanted speed it asks for level flight.
    c.ControlVerticalSpeed(a, sim, lack > 0.0 ? -KwClamp(0.5 * lack, 0.0, 30.0) : 0.0, 3.0);
    a.GetProperty().SetSpeedController(speed);
}

double AvShowHoldableBank(const AvAirplane &a, double bank)
{
    const double n = AvShowAvailableG(a);
    // Level flight at a bank needs 1/cos(bank) g, and the 1.1 keeps a tenth in reserve: 2.2 g
    // available allows 60 degrees. At 1.2 g or less the limit stays at about 24 degrees.
    const double steepest = n > 1.2 ? acos(1.1 / n) : acos(1.1 / 1.2);
    return KwClamp(bank, -steepest, steepest);
}

double AvShowRollingG(const AvAirplane &a)
{
    const double c = cos(AvShowBank(a));
    // This is 1/cos, the load that holds height, up to about 57 degrees of bank. Beyond that the
    // floor of 0.3 keeps it from running to infinity: 60 degrees gives 1.67 instead of 2, 90
    // degrees gives 0, and inverted flight gives -1.
    const double n = c / fmax(c * c, 0.3);
    return KwClamp(n, -1.0, fmin(n, AvShowAvailableG(a)));
}

// Height lost from a dive until the path is level again. sink is positive downward, so a climb
// clamps to a dive of zero and loses nothing. A speed near zero, or n of 1 or less, returns 0
// without any integration.
double AvShowPullOutLoss(double speed, double sink, double n, double rollTime)
{
    if (speed <= KwTolerance || n <= 1.0) {
        return 0.0;
    }
    // The point airplane's path in the vertical plane, flown in steps of
    // 0.05 s: its dive angle, speed and height lost, gravity along the path
    // and the load factor across it (none beyond holding the path while it
    // rolls). Holding the path the dive keeps its bits, and its sine and
    // cosine are those of the step before.
    const double step = 0.05;
    double dive = asin(KwClamp(sink / speed, 0.0, 1.0)), v = speed, loss = 0.0, t = 0.0;
    double of = -1.0, s = 0.0, c = 1.0;  // the dive whose sine and cosine these are
    // The step limit ends the integration after 100 s of simulated flight, should the dive still
    // not be level.
    for (int i = 0; i < 2000 && dive > 0.0; ++i, t += step) {
        if (dive != of) {
            s = sin(dive);
            c = cos(dive);
            of = dive;
        }
        const double pull = t < rollTime ? c : n;
        loss += v * s * step;
        v += avGravity * s * step;
        dive -= avGravity * (pull - c) / v * step;
    }
    return loss;
}

// Height lost by rolling inverted and pulling through to level. The half roll is flown without
// lift, on a falling path, and the pull then follows the lower half of a loop. If the speed dies
// or the steps run out before level, it returns 1e9, so that a comparison with the height at hand
// rejects the manoeuvre.
double AvShowPullThroughLoss(const AvAirplane &a, double pullG)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const double v0 = p.GetSpeed(), n0 = AvShowAvailableG(a), step = 0.05;
    const double rollTime = p.GetMaxInputRoll() > KwTolerance ? KW_PI / p.GetMaxInputRoll() : 0.0;
    double path = 0.0, v = v0, loss = 0.0;
    for (double t = 0.0; t < rollTime && v > KwTolerance; t += step) {
        loss -= v * sin(path) * step;
        v -= avGravity * sin(path) * step;
        path -= avGravity * cos(path) / v * step;
    }
    // The loop angle: the top of the loop at pi, straight down at 1.5 pi.
    double angle = KW_PI - path;
    for (int i = 0; i < 4000 && angle < 2.0 * KW_PI && v > KwTolerance; ++i) {
        // Lift grows with the square of the speed: 4 g available at 100 m/s becomes 9 g at 150
        // m/s, which pullG then caps.
        const double n = fmin(pullG, n0 * v * v / (v0 * v0));
        loss -= v * sin(angle) * step;
        v -= avGravity * sin(angle) * step;
        angle += avGravity * (n - cos(angle)) / v * step;
    }
    return angle < 2.0 * KW_PI ? 1e9 : loss;
}

int AvShowCountDown(double &timer, double dt)
{
    timer -= dt;
    return timer < KwTolerance ? 1 : 0;
}

// Needs a timer strictly below zero, where AvShowCountDown already ends within the tolerance above
// it. Both go on subtracting and returning 1 if called after the end.
int AvShowCountDownBelowZero(double &timer, double dt)
{
    timer -= dt;
    return timer < 0.0 ? 1 : 0;
}

void AvShowDoneAfter(AvAirshowState &m, double &timer, double dt)
{
    if (AvShowCountDown(timer, dt)) {
        m.manoeuvreDone = 1;
    }
}

void AvShowLevel(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double rollRateLimit)
{
    c.ControlVerticalSpeed(a, sim, 0.0, 3.0);
    a.GetProperty().SetBankController(0.0, rollRateLimit);
}

void AvShowFullPower(AvAirplane &a)
{
    a.GetProperty().SetThrottle(1.0);
    a.GetProperty().SetAfterburner(1);
}

void AvShowAileron(AvAirplane &a, double aileron)
{
    // Dropped first, so that a bank set in an earlier phase does not compete with the direct
    // aileron.
    a.GetProperty().ClearBankController();
    a.GetProperty().SetAileron(aileron);
}

void AvShowBankToHeading(AvAirplane &a, double heading, double gain, double limit)
{
    const KwVec3 v = AvShowLevelLocal(a, KwVec3(-sin(heading), 0.0, cos(heading)));
    // The sideways part of the wanted direction is the sine of the heading error. With a gain of 5
    // and a limit of 60 degrees, an error of 10 degrees asks for 50 and one of 20 for the full 60.
    // Past 90 degrees asin folds back, so the bank shrinks again.
    const double bank = KwClamp(-gain * asin(KwClamp(v.x(), -1.0, 1.0)), -limit, limit);
    a.GetProperty().SetBankController(bank, avNoRollRateLimit);
}

void AvShowRampAileron(AvAirplane &a, double target, double step)
{
    AvAirplaneProperty &p = a.GetProperty();
    const double present = p.GetAileron();
    if (fabs(present - target) < fabs(step)) {
        p.SetAileron(target);
    } else {
        p.SetAileron(target < present ? target - step : target + step);
    }
}

void AvShowBuildUpAileron(AvAirplane &a, double target, double step)
{
    AvAirplaneProperty &p = a.GetProperty();
    const double present = p.GetAileron();
    // Moves at most one step toward the target and lands on it without overshooting: from 0 toward
    // 0.25 in steps of 0.1 it gives 0.1, 0.2, 0.25. The sign of step does not matter.
    p.SetAileron(present + KwClamp(target - present, -fabs(step), fabs(step)));
}

double AvShowProfileAltitude(const double altitudes[AVAIRSHOW_NUM_ALTITUDE], double entry, double angle)
{
    const double ten = AvDeg(10.0);
    int k = (int)(angle / ten);
    k = k < 0 ? 0 : (k > AVAIRSHOW_NUM_ALTITUDE - 1 ? AVAIRSHOW_NUM_ALTITUDE - 1 : k);
    double a0 = entry, a1 = altitudes[1], b0 = 0.0;
    if (k >= 2) {
        a0 = altitudes[k - 1];
        a1 = altitudes[k];
        b0 = (k - 1) * ten;
    }
    return a0 + (a1 - a0) * (angle - b0) / ten;
}

AvAirplane *AvShowLeader(const AvAirshowControl &c, const AvAutopilotSimulation *sim)
{
    if (sim == nullptr || c.GetLeaderKey() == AVEXISTENCE_NO_KEY) {
        return nullptr;
    }
    return sim->FindAirplaneBySearchKey(c.GetLeaderKey());
}

AvAirplane *AvShowMember(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position)
{
    // Positions count from 1, while the team's index counts from 0.
    return c.GetTeamMember(sim, position - 1);
}

AvAirshowControl *AvShowMemberControl(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position)
{
    return AvGetAirshowControl(AvShowMember(c, sim, position));
}

AvFormation *AvShowMemberFormation(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position)
{
    return AvGetFormation(AvShowMember(c, sim, position));
}

void AvShowSetSlot(AvFormation &f, const KwVec3 &slot)
{
    f.slotPosition = slot;
}

const KwVec3 &AvShowGetSlot(const AvFormation &f)
{
    return f.slotPosition;
}

void AvShowSetTransitions(AvFormation &f, const KwVec3 *slots, int n)
{
    f.numTransitions = 0;
    for (int i = 0; i < n; ++i) {
        f.AddTransition(slots[i]);
    }
}

int AvShowGetNumTransitions(const AvFormation &f)
{
    return f.numTransitions;
}

void AvShowSetInvertedSlot(AvFormation &f, int inverted)
{
    f.invertedSlot = inverted;
}

int AvShowFormationDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    // The qualified name calls the formation's own routine even where the airshow control
    // overrides it, so a manoeuvre can fall back on formation flying without entering itself
    // again.
    return c.AvFormation::MakeDecision(a, sim, dt);
}

int AvShowFormationControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    return c.AvFormation::ApplyControl(a, sim, dt);
}

void AvShowLevelTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, int turning)
{
    AvAirshowState &m = c.state;
    AvAirplaneProperty &p = a.GetProperty();
    if (turning == 1) {
        // turnValue holds the bank in element 0, the altitude in 1 and the speed in 3. The bank is
        // cut to what the wing can hold, because the altitude is kept through the turn as well.
        p.SetBankController(AvShowHoldableBank(a, m.turnValue[0] * m.turnDirection), KW_PI / 6.0);
        p.SetSpeedController(m.turnValue[3]);
    } else {
        p.SetBankController(0.0, 0.4487989505128276);
        p.SetThrottle(0.6);
    }
    AvShowSmoke(a, 0);
    c.ControlAltitude(a, sim, m.turnValue[1], 0.0, 3.0);
}

// Hands the burst to the next position and makes that airplane the reference for the slots of
// those behind it: position 2 starts 3 and re-slots 4 onward. The last position has no successor
// and gets null. An airplane can come back without an airshow control, so callers have to look at
// nextHasControl too.
AvAirplane *AvShowPassBaton(AvAirshowControl &c, AvAutopilotSimulation *sim, int phase, double delay,
                            int &nextHasControl)
{
    const int position = c.state.teamPosition;
    AvAirplane *next = position < AVAIRSHOW_TEAM_SIZE ? AvShowMember(c, sim, position + 1) : nullptr;
    AvAirshowControl *nc = AvGetAirshowControl(next);
    nextHasControl = nc != nullptr ? 1 : 0;
    if (nc == nullptr) {
        return next;
    }
    nc->state.burstPhase = phase;
    nc->state.timer = delay;
    for (int k = position + 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        AvSetSlotFromPresentPosition(next, AvShowMember(c, sim, k));
    }
    return next;
}

void AvShowEndChain(AvAirshowControl &c, AvAutopilotSimulation *sim)
{
    for (int k = 1; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        AvAirshowControl *w = AvShowMemberControl(c, sim, k);
        if (w != nullptr) {
            // Written to the whole team, the caller included, so that all members enter the
            // closing phase with the same 8 s.
            w->state.burstPhase = 12;
            w->state.timer2 = 8.0;
        }
    }
}
