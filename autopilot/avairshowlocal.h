#ifndef AVAIRSHOWLOCAL_H
#define AVAIRSHOWLOCAL_H

// What the manoeuvre files of the air-show control share: the routine pairs
// (one decision and one control routine per manoeuvre, each taking the
// control, its airplane, the simulation and the step and returning 1, or the
// formation routine's result where it hands over), and small helpers.
//
// Conventions of every routine: a count-down expires when its value minus
// the step falls below KwTolerance (or below 0 where a manoeuvre says so);
// angles are radians, altitudes world y; a member of the team that has no
// part in the current phase flies the formation routines, keeping its slot.
// Writes into wingmen's formation state go through the AvShowSet... helpers,
// so the formation's layout is known in one place.

#include "autopilot/avairshowcontrol.h"
#include "core/kwconstants.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"

class AvAutopilotSimulation;

typedef int (*AvAirshowRoutine)(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);

// ---- the airplane (avairshowhelpers.cpp) ----
inline const AvAirplaneProperty &AvShowProp(const AvAirplane &a)
{
    return a.GetProperty();
}
inline double AvShowPitch(const AvAirplane &a)
{
    return a.GetProperty().GetAttitude().p();
}
inline double AvShowBank(const AvAirplane &a)
{
    return a.GetProperty().GetAttitude().b();
}
inline double AvShowHeading(const AvAirplane &a)
{
    return a.GetProperty().GetAttitude().h();
}
inline double AvShowAltitude(const AvAirplane &a)
{
    return a.GetProperty().GetPosition().y();
}
double AvShowVerticalSpeed(const AvAirplane &a);
// The climb angle of the flight path (rad), what a figure's "level" start
// reads: a cambered wing flies level with its nose some degrees down, the
// more the faster, and would never read level by its pitch.
double AvShowPathPitch(const AvAirplane &a);
double AvShowRollRate(const AvAirplane &a);  // the third angular rate
// The world point in the airplane's frame (relative to its position).
KwVec3 AvShowLocal(const AvAirplane &a, const KwVec3 &world);
// The airplane's frame vector in world axes (a direction, not a point).
KwVec3 AvShowToWorld(const AvAirplane &a, const KwVec3 &local);
KwVec3 AvShowUp(const KwAttitude &attitude);
// The airplane's track over the ground, its present turn flown on: where
// it is after t s at a horizontal speed (m/s) along it
// (avairshowrecovery.cpp).
struct AvShowTrack
{
    explicit AvShowTrack(const AvAirplaneProperty &p);
    void At(double t, double speed, double &atX, double &atZ) const;
    double x, z, hx, hz;  // where it starts and its horizontal direction
    double vh, rate;      // m/s over the ground now; rad/s of the turn
};
KwVec3 AvShowForward(const KwAttitude &attitude);
// The up vector of the airplane's attitude with its bank replaced.
KwVec3 AvShowUpAtBank(const AvAirplane &a, double bank);
// 1 when the up vector lies within about 3 degrees of the airplane's own up
// axis (|x / y| below 0.05 in its frame), on its upper side.
int AvShowRolledTo(const AvAirplane &a, const KwVec3 &up);
// The vector turned about the vertical by minus the airplane's heading:
// its place in the airplane's level frame.
KwVec3 AvShowLevelLocal(const AvAirplane &a, const KwVec3 &v);
double AvShowCollisionRadius(const AvAirplane &a);
// The spacing s of the display team's slot tables for the airplane type:
// 0.85 times the collision-shell radius, but at least three quarters of
// the shell's longest extent (span or length). The radius alone leaves
// neighbours of the tables about a metre apart (the slot right behind the
// lead is two spacings back, barely more than a length), closer than the
// formation laws hold a slot through a manoeuvre.
double AvShowSpacing(const AvAirplane &a);
// The span of the airplane's collision shell (its extent aside), or the
// spacing where it has none.
double AvShowSpan(const AvAirplane &a);
void AvShowSmoke(AvAirplane &a, int on);
// Agile airplanes (aerobatic, fighter, attacker, trainer) roll in the
// manoeuvres that ask.
int AvShowIsAgile(const AvAirplane &a);
double AvShowDegrees(double radians);

// Top rudder in knife-edge flight: -1 between 45 and 135 degrees of bank,
// +1 between -135 and -45 degrees, else 0 (avairshowtakeoff.cpp).
double AvShowKnifeEdgeRudder(double bank);

// 1 when the airplane's full thrust at its present speed is less than 0.3
// of its weight (a propeller's falls as it flies faster): it has no power
// to spare in a figure, and its wingmen none to catch up with.
int AvShowIsWeak(const AvAirplane &a);

// The load factor the airplane can pull at its present speed (its lift at
// 0.8 times the critical angle of attack over its weight, as the altitude
// law reckons, or less where full elevator holds no such angle in the
// pull), and the steepest bank of a level turn it can hold there:
// a bank asked beyond it is flown at it, since the airplane would sink
// into the ground trying.
double AvShowAvailableG(const AvAirplane &a);
double AvShowHoldableBank(const AvAirplane &a, double bank);

// The speed at which the airplane can pull 1.8 G as AvShowAvailableG
// reckons it: where a figure flies on at the speed its top left, an
// airplane slow at the top holds at least this speed, or it could neither
// hold its height nor pull through what follows.
double AvShowFlyableSpeed(const AvAirplane &a);
// Level at the speed, or, while slower, a descent of half the lack (at
// most 30 m/s) to gain it: an airplane too slow to hold level sinks
// anyway, stalled, unless it trades height for speed.
void AvShowGainSpeed(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double speed);

// 1 where a loop the airplane pulled up into now, at the loop's load
// factor or what it can pull, would come over the top slower than it
// stalls (AvShowLoopComesOver; avairshowloop.cpp): such a figure flies a
// climb and dive instead.
int AvShowLoopHangs(const AvAirplane &a, double loopG);

// The roll rate of the slow roll: the given rate, or quicker for an
// airplane too slow to be round before its roll falls back through the
// entry height (avairshowroll.cpp).
double AvShowSlowRollRate(const AvAirplane &a, double rate);

// The slow roll's rate (rad/s) for a team whose slot farthest from the roll
// axis lies radius (m) off it: the airplane's own rate (AvShowSlowRollRate),
// slowed where it hurries the roll beyond the figure's given rate so far
// that the slot's swing round the axis pulls it in at more than 0.3 G, but
// no slower than the given rate (avairshowroll.cpp).
double AvShowTeamSlowRollRate(const AvAirplane &a, double radius, double rate, double given);

// 1 where the line-abreast loop's team rolls each airplane round its own
// axis: a slot radius (m) off the leader's roll axis at the roll's rate
// (rad/s) would move round it faster than 0.4 of the speed (m/s) the team
// flies at (avairshowlineabreast.cpp).
int AvShowLineAbreastRollsAlone(double radius, double rate, double speed);

// A wingman as its leader sees it: where it is and moves (relative to the
// leader, in the leader's frame) and its slot.
struct AvShowCrossing
{
    KwVec3 offset, velocity, slot;
};

// The metres the line-abreast loop moves one wingman's slot up (negative:
// down) by for another after the roll, where the two must cross: their
// order aside is the reverse of their slots', they close aside, and flown
// on straight they come level aside within 5 s less than apart (m) from each
// other along the track. Then the one higher now (level, the one whose slot
// lies to the right) keeps to half of apart above the middle of the two
// slots' heights, the other to half below, and a slot already beyond that
// stays; 0 where they need not cross or pass farther apart
// (avairshowlineabreast.cpp).
double AvShowCrossingShift(const AvShowCrossing &one, const AvShowCrossing &other, double apart);

// The load factor of a roll that keeps its height: 1 wings level, rising
// toward 1.8 at 55 degrees of bank, through 0 on the knife edge to a push
// on its back (within what the airplane can pull and push). A roll at a
// fixed 0 or 1 G sinks a slow-rolling airplane by the time it is round.
double AvShowRollingG(const AvAirplane &a);

// The height a pull-out costs an airplane sinking at the given rate: first
// rollTime s on its present path, then a pull at load factor n until the
// path is level, gaining speed all the way down (drag neglected: the
// estimate errs on the safe side).
double AvShowPullOutLoss(double speed, double sink, double n, double rollTime);

// The height a pull-through from level flight costs: a half roll at 0 G
// (the nose falling), then the second half of a loop at the load factor
// the airplane has now, rising with the square of the speed it gains on
// the way down up to pullG (drag neglected). Huge when the airplane never
// comes level.
double AvShowPullThroughLoss(const AvAirplane &a, double pullG);

// ---- count-downs ----
// timer -= dt; 1 once it is below KwTolerance (resp. below 0).
int AvShowCountDown(double &timer, double dt);
int AvShowCountDownBelowZero(double &timer, double dt);

// manoeuvreDone := 1 once the count-down expires (below KwTolerance).
void AvShowDoneAfter(AvAirshowState &m, double &timer, double dt);

// ---- commands shared by many phases ----
// Vertical speed 0 with G limit 3 and the bank controller at 0 with the
// given roll-rate limit.
void AvShowLevel(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double rollRateLimit);
// The stall speed (m/s) at 1 G in the air the airplane flies in; 0 when its
// wing lifts nothing (a final state).
double AvShowStallSpeed(const AvAirplaneProperty &p);

// The speed (m/s) a loop entered at entrySpeed comes over the top at,
// pulled at loopG or, slower, at what the airplane can pull (entryG at the
// entry speed, falling with the square of the speed), its thrust and drag
// left off; 0 if that pull does not carry it over the top.
double AvShowLiftLimitedLoopTopSpeed(double entrySpeed, double loopG, double entryG);

// Whether the trail-to-diamond team loops each airplane on its own: when
// that top speed, which the airplane's thrust then makes up in part, is
// below 0.42 of its stall speed. A heavy airplane that marginal comes over
// the top near its stall speed, and its wingmen, behind, above and slower
// than the leader, stall on their backs beside it and fall across each
// other. An estimate of no top at all (a light airplane that loops on its
// thrust) is no guide: the team keeps formation.
int AvShowTrailLoopsAlone(double entrySpeed, double loopG, double entryG, double stallSpeed);
// The recovery's way out of a stall at full power (idle while a propeller
// airplane unloads nose high slower than it stalls), by its phase (an
// AVSHOW_RECOVERY_ value, moved on here): unloaded until the airplane flies
// at 1.3 times its stall speed, then, diving, rolled upright and pulled out
// until the path is level. 1 while it flies the airplane; 0, touching
// nothing but the throttle, from the return on.
int AvShowFlyOutOfStall(AvAirplane &a, int &phase);
// Full power: throttle 1 and the afterburner on.
void AvShowFullPower(AvAirplane &a);
// Bank controller off and the aileron set.
void AvShowAileron(AvAirplane &a, double aileron);
// The bank that turns toward the heading: -gain x asin of the sideways part
// of the heading's direction in the level frame, limited; no roll limit.
void AvShowBankToHeading(AvAirplane &a, double heading, double gain, double limit);
// The aileron of the rolls that record an altitude profile: the target when
// the present aileron lies within |step| of it, else the target moved by
// step away from the present side.
void AvShowRampAileron(AvAirplane &a, double target, double step);
// The aileron moved from the present one toward the target by at most
// |step|.
void AvShowBuildUpAileron(AvAirplane &a, double target, double step);
// The altitude of a recorded profile at |bank| (10-degree entries from
// 10 degrees on, the entry altitude at 0): linear between neighbours.
double AvShowProfileAltitude(const double altitudes[AVAIRSHOW_NUM_ALTITUDE], double entry, double angle);

// The leader of the level turns (360-degree turn, formation break): at the
// set-up's bank with the roll-rate limit of 30 degrees per second and the
// start speed while turning, else wings level at throttle 0.6; the start
// altitude held, smoke off.
void AvShowLevelTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, int turning);

// ---- the team and the formation part ----
AvAirplane *AvShowLeader(const AvAirshowControl &c, const AvAutopilotSimulation *sim);
// By team position 1 to 9; null when missing.
AvAirplane *AvShowMember(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position);
AvAirshowControl *AvShowMemberControl(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position);
AvFormation *AvShowMemberFormation(const AvAirshowControl &c, const AvAutopilotSimulation *sim, int position);
void AvShowSetSlot(AvFormation &f, const KwVec3 &slot);
const KwVec3 &AvShowGetSlot(const AvFormation &f);
// Replaces the slot-change queue (at most its capacity of entries are kept).
void AvShowSetTransitions(AvFormation &f, const KwVec3 *slots, int n);
int AvShowGetNumTransitions(const AvFormation &f);
void AvShowSetInvertedSlot(AvFormation &f, int inverted);
// The start handed down the team: the airplane at the next position, when
// it flies an air-show control, gets the phase and count-down, and the
// later positions fly formation on it from where they are. The next
// airplane (null at the end of the team or for an empty entry);
// nextHasControl tells whether it took the start.
AvAirplane *AvShowPassBaton(AvAirshowControl &c, AvAutopilotSimulation *sim, int phase, double delay,
                            int &nextHasControl);
// Every air-show control of the team: burstPhase 12 and 8 s to go.
void AvShowEndChain(AvAirshowControl &c, AvAutopilotSimulation *sim);
// The formation decision and control of the control's own formation part.
int AvShowFormationDecision(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
int AvShowFormationControl(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);

#endif
