#ifndef AVDOGFIGHT_H
#define AVDOGFIGHT_H

// AvDogfight: flies an airplane in air combat. Each step it picks an enemy
// (the nearest airplane of another IFF, unless a pending id names one or an
// escorted airplane is threatened), chooses a mode (avdogfight.cpp) and flies
// it (avdogfightcontrol.cpp): pursuit and attack with gun and missiles
// (avdogfightattack.cpp), breaks from a target behind, head-on avoidance,
// pull-ups from the ground, and with a friend the defensive modes that drag
// the friend's target in front of the friend (avdogfightfriend.cpp).
//
// Every airplane it knows (target, friend, the airplane it escorts) is held
// by search key and looked up each step, so an airplane removed from the
// simulation is simply not found. Heights are measured from the field under
// the airplane. The autopilot never completes.

#include "world/airplane/avautopilot.h"
#include "world/objects/avexistence.h"

class AvAirplane;
class AvAirplaneProperty;
class AvAutopilotSimulation;

enum {
    AVDOGFIGHT_NO_TARGET = -1,
    AVDOGFIGHT_PURSUE = 0,
    AVDOGFIGHT_PULL = 1,
    AVDOGFIGHT_ATTACK = 2,
    AVDOGFIGHT_BREAK = 3,
    AVDOGFIGHT_LEVEL = 4,
    AVDOGFIGHT_PULL_UP = 5,
    AVDOGFIGHT_HEAD_ON = 6,
    AVDOGFIGHT_TURN_TO_TARGET = 7,
    AVDOGFIGHT_RESET = 8,
    AVDOGFIGHT_REGAIN_SPEED = 9,  // too slow: nose below the horizon at full power
    AVDOGFIGHT_AVOID = 10,        // another airplane about to collide: pulling away from it
    AVDOGFIGHT_HOLD_UNTIL_NEAR = 100,
    AVDOGFIGHT_CIRCLE_UNTIL_NEAR = 101,
    AVDOGFIGHT_WAIT = 102,
    AVDOGFIGHT_BAIT = 200,
    AVDOGFIGHT_WEAVE = 201,
    AVDOGFIGHT_SCISSORS = 202,
    AVDOGFIGHT_PULL_TO_CLIMB = 203,
    AVDOGFIGHT_ROLLING_PULL = 204
};

// The airplanes a dogfighter knows: ids the intention block names, taken at
// the next decision, and search keys (AVEXISTENCE_NO_KEY: none).
struct AvDogfightKeys
{
    int pendingTargetId = -1;
    int pendingFriendId = -1;
    unsigned protectedKey = AVEXISTENCE_NO_KEY;  // the airplane to defend
    unsigned targetKey = AVEXISTENCE_NO_KEY;
    unsigned friendKey = AVEXISTENCE_NO_KEY;  // the wingman
};

// Seconds since the autopilot started deciding, and the times it waits for.
struct AvDogfightClock
{
    double elapsed = 0.0;
    double breakEndTime = 0.0;     // mode 3 ends; its whole part's parity picks the side
    double nextMissileTime = 0.0;  // no missile before
    double nextFlareTime = 0.0;    // no flare before
    double timeInMode = 0.0;
};

// The defensive manoeuvres' state.
struct AvDogfightWeave
{
    double bank = 0.0;           // rad, of the weave
    double timer = 0.0;          // s until the weave picks a new bank
    double rollDirection = 0.0;  // +1 or -1 in the scissors and rolls
    int halfRoll = 0;            // the rolling pull has passed 90 degrees of bank
};

// What a decision reckons once with the terrain ahead (MeasureGround) and
// its later tests read: nothing in between moves the airplane.
struct AvDogfightReckoning
{
    double pullOutHeight = 0.0;  // m, GetPullOutHeight, or a bound of it that the clearance exceeds
    double reachableG = 0.0;     // GetReachableG
};

class AvDogfight : public AvAutopilot
{
public:
    double attackRange = 5000.0;  // m, horizontal: beyond it only closing in, without mid-range missiles
    AvDogfightKeys keys;
    int mode = AVDOGFIGHT_PURSUE;
    int previousMode = AVDOGFIGHT_PURSUE;
    double offAxisAngle = 0.0;  // rad between the nose-tail axis and the target, 0..pi/2
    KwVec3 relativePosition = KwVec3(0, 0, 0);  // the target in the airplane's axes, z ahead
    KwVec3 previousRelativePosition = KwVec3(0, 0, 0);
    double gLimit = 9.0;
    // The angle of attack the controls never ask beyond, of the critical
    // one: combat asks more load than a slow airplane can give.
    static constexpr double kStallMargin = 0.9;
    // Of the landing speed: the speed a steep dive is pulled out at, where
    // the airplane turns tightest (slower it can pull too little).
    static constexpr double kFightingSpeedFactor = 2.2;
    double gFactor = 1.0;      // of the G limit in the pursuit load factor
    double breakAngle = 0.349066;  // rad off the tail within which a target behind starts a break
    AvDogfightClock clock;
    double holdValue = 0.0;  // m of modes 100 and 101, s left in mode 102
    KwVec3 avoidUp = KwVec3(0, 1, 0);  // mode 10 turns the lift this way
    int pullUpAvoids = 0;               // 1: the pull-up banks its climb toward avoidUp
    unsigned avoidKey = AVEXISTENCE_NO_KEY;  // the airplane avoided
    double groundClearance = 1.0e9;     // m above the highest terrain ahead at the last decision
    AvDogfightReckoning reckoning;      // at the last decision
    AvDogfightWeave weave;

    int GetType() const override
    {
        return AVAUTOPILOT_DOGFIGHT;
    }
    // The base's emergency manoeuvres only while there is no enemy.
    int CheckEmergency(AvAirplane &airplane) override;
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    // "DOGFIGHT G.. B.." with the hold word of modes 100 to 102 and the
    // friend's id.
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;
    int GetDogfightStatus(AvDogfightStatus &status) const override;

    // ---- the airplanes it knows (avdogfightfriend.cpp) ----
    static const AvDogfight *Of(const AvAirplane *airplane);  // the one it flies, or null
    AvAirplane *GetTarget(const AvAutopilotSimulation *sim) const;  // null when gone
    AvAirplane *GetFriend(const AvAutopilotSimulation *sim) const;
    // The nearest active airplane of another IFF becomes the target (the
    // earlier in the list on equal distances); 0, with mode -1, when none.
    int ChooseNearestTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    double GetTargetRelativeBank(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const;
    static void ToAirplaneFrame(KwVec3 &out, const KwVec3 &world, const AvAirplane &airplane);
    // The target's attitude in the airplane's axes; 0 and (0, 0, 0) without one.
    int GetRelativeTargetAttitude(KwAttitude &out, const AvAirplane &airplane, const AvAutopilotSimulation *sim) const;
    // The friend's target while the friend dogfights outside its defensive
    // modes; else null.
    AvAirplane *GetFriendTarget(const AvAutopilotSimulation *sim) const;
    // The friend's target is near the friend and this airplane, and this
    // airplane lies in front of it.
    int IsThreatenedByFriendTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const;
    int IsFriendNearItsTarget(const AvAutopilotSimulation *sim) const;
    // The height above the ground the airplane needs to level its path
    // from the way it flies now; 0 while its path stays above the horizon.
    double GetPullOutHeight(const AvAirplane &airplane) const;
    // The same with the airplane's GetReachableG already reckoned.
    double GetPullOutHeight(const AvAirplane &airplane, double reachable) const;
    // The load factor it can pull now short of the stall, within the G limit.
    double GetReachableG(const AvAirplane &airplane) const;

private:
    // ---- decision (avdogfight.cpp) ----
    int TakeNamedAirplanes(const AvAutopilotSimulation *sim, const AvAirplane &airplane);
    void DefendProtectedAirplane(const AvAutopilotSimulation *sim);
    int KeepTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    int HoldUntilNear(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    int IsHeadOn(const AvAirplane &airplane, const AvAirplane &target) const;
    int IsAboutToCollide(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    double GetCollisionLookAhead(const AvAirplane &airplane, double reachable) const;
    int KeepsAvoiding(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    KwVec3 AwayFrom(const AvAirplane &airplane, const AvAirplane &other, const KwVec3 &miss, const KwVec3 &toOther,
                    const KwVec3 &velocity) const;
    // groundClearance from the terrain ahead, looked at only within reach,
    // with the reckoning the decision's tests read after it.
    void MeasureGround(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    int NeedsPullUp(const AvAirplane &airplane, int withFloor) const;
    int IsOutOfEnergy(const AvAirplane &airplane) const;
    void OffensiveTransition(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    void ManoeuvreTransition(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    void DefensiveTransition(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    void LeaveAttack();

    // ---- control (avdogfightcontrol.cpp) ----
    int ControlMode(AvAirplane &airplane, AvAutopilotSimulation *sim, AvAirplane *target, double step);
    void ControlPullUp(AvAirplane &airplane, const AvAirplane *target);
    void ControlTurnToTarget(AvAirplane &airplane, const AvAirplane *target);
    void ControlRegainSpeed(AvAirplane &airplane);
    void ControlGroundHandling(AvAirplane &airplane);
    void KeepFuelReserve(AvAirplaneProperty &p) const;
    void DispenseFlareAtMissile(AvAirplane &airplane, const AvAutopilotSimulation *sim);

    // ---- pursuit and attack (avdogfightattack.cpp) ----
    // 0 when the step ends without speed and ground handling.
    int ControlPursuit(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target, double step);
    double GetPursuitG(const AvAirplane &airplane, const AvAirplane &target) const;
    int ControlPursueMode(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target, double g,
                          double step);
    void ControlAttack(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target, double g,
                       double step);
    void ControlCloseIn(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target);
    void FireMissiles(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target);
    void FireMissileOfKind(AvAirplane &airplane, AvAutopilotSimulation *sim, int kind);
    void ControlBreak(AvAirplane &airplane, double g);
    void ControlPursuitSpeed(AvAirplane &airplane, const AvAirplane &target, double step);

    // ---- the defensive modes (avdogfightfriend.cpp) ----
    void ControlBait(AvAirplane &airplane, const AvAutopilotSimulation *sim);
    void ControlWeave(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void ControlDefensiveTurn(AvAirplane &airplane, AvAutopilotSimulation *sim);
    void ControlSpeedBehind(AvAirplane &airplane, const AvAirplane *reference, double distance);
    void ControlClimbRate(AvAirplane &airplane, AvAutopilotSimulation *sim);
};

#endif
