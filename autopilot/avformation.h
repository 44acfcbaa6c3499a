#ifndef AVFORMATION_H
#define AVFORMATION_H

// AvFormation: the autopilot of a wingman. It keeps its airplane in a slot
// fixed in the frame of a leader, copies the leader's gear, flaps, spoilers
// and brakes (and, when asked, its triggers and smoke), rejoins the slot
// when far out of it, walks through a short queue of slot changes, and
// follows the leader down to a landing and a stop. Behind a leader whose
// air-show floor flies it out of a dive, a plain wingman (and an air-show
// member whose figure asks for it) flies out beside it and takes its slot
// afterwards from where that left it.
//
// The leader is held by its search key and looked up every step, so a
// leader deleted meanwhile leaves no pointer behind: the wingman then has no
// leader. A flight file names the leader by its list position (leaderId),
// which the first decision step turns into the key.
//
// Heights (airborne, drop-back, bank limit near the ground) are measured
// from the field elevation under the airplane.
//
// While the leader flies an approach to an ILS (a formation landing), the
// slot is held in the leader's flight path instead of its own axes (and the
// bank law's frame is that path too): forward along its velocity, up its up
// vector, so that the slot does not sink as the leader's nose rises in the
// flare. In the pattern that is its path through the air, which turns as the
// airplanes turn, whatever the wind; from the final approach on it turns
// within a few seconds to its path over the ground: the leader's nose points
// into a crosswind, its path runs along the runway, and the wingmen line up
// beside it over the runway. Near the ground the slot rises to the leader's
// level, so that a wingman's wheels do not meet the runway before the
// leader's (its slot lies lower in the air); once the leader is down, below
// it, so that the wingman follows it onto the runway. On the ground the
// wingman steers along the runway in its own lane, its slot's side beside
// the leader, not after the leader's heading, which may still point into
// the wind.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwattitudesincos.h"
#include "world/airplane/avautopilot.h"
#include "world/objects/avexistence.h"

class AvAirplaneProperty;
class KwShell;

enum { AVFORMATION_HOLD = 0, AVFORMATION_REJOIN = 1, AVFORMATION_RELEASED = 2 };
enum { AVFORMATION_MAX_TRANSITIONS = 4 };

// The height (m) of a landing wingman's wheels over the field under which
// they keep above its leader's: 30 m, and while it holds its slot higher by
// what it sinks (verticalSpeed m/s, negative down) in 3 s.
double AvGetWheelsFloorHeight(double verticalSpeed, int inSlot);

// 1 where an airplane on its back (bank radians from upright, at least 90
// degrees) sinking at sink m/s near straight down loses less height pulling
// through the vertical at load factor n than rolling upright first: the
// pull-through turns the path only twice the few degrees the dive lacks of
// the vertical further than the roll and pull-out, and spends no time
// rolling; the roll's bank there flips with the heading each time the nose
// swings through the vertical, and it might never end. 0 upright, for
// n <= 1 and for an airplane that cannot roll.
int AvPullsThroughTheVertical(const AvAirplaneProperty &p, double sink, double n, double bank);

// The bank (rad) that steers an upright wingman onto its leader's heading:
// three times the angle off it, within 15 degrees either side. Pulled out
// of a dive beside the leader each on a heading of its own, mirrored pairs
// would close on each other.
double AvGetBankToLeadersHeading(const AvAirplane &own, const AvAirplane &lead);

// The velocity v (m/s) of an airplane pulling load factor n along its up
// axis as it was the given time (s) ago, its present pull held: v turned
// back in the plane of its acceleration across the path (lift and gravity)
// by the angle that acceleration turns it through in that time, at most 45
// degrees. v itself where nothing turns it or no time is asked. Wingmen far
// behind a turning leader match their path to this, not to its velocity
// now.
KwVec3 AvGetEarlierVelocity(const KwVec3 &v, const KwVec3 &up, double n, double seconds);

enum { AVFORMATION_RECOVER_STALL = 1, AVFORMATION_RECOVER_SLOW = 2 };

// Why a wingman's recovery takes over, from its own stall speed (m/s, 1 G)
// and state (an AVSTATE_ value, stalledTime s in it so far): stalled 0.2 s
// or more, or slower than the stall speed, too slow to hold a slot at 1 G.
// 0 while it flies, and while its leader (leaderSpeed m/s) flies slower than
// 1.3 times that stall speed: over the top of a loop or hanging together the
// team's slowness is the leader's to fly or recover, and wingmen unloaded
// all at once beside each other would meet. 0 as well for a stall speed of 0
// (a wing that lifts nothing).
int AvGetFormationRecoveryReason(int airplaneState, double stalledTime, double speed, double stallSpeed,
                                 double leaderSpeed);
// "stalled", "too slow" for an AVFORMATION_RECOVER_ value, else "none".
const char *AvFormationRecoveryReasonName(int reason);

// A plain air-show wingman's recovery: asked for by the air-show set-up
// only, so that a landing formation flies as it did (not saved).
struct AvFormationRecovery
{
    int asked = 0;
    int phase = 0;   // an air-show recovery phase; 0 while none flies
    int reason = 0;  // AVFORMATION_RECOVER_ of the last one; 0 before one
    double stalled = 0.0;  // s in the stall state
};

// What the three slot-keeping laws remember from their last step.
struct AvFormationMemory
{
    // The bank law.
    double prevTrackAngle = 0.0, prevLateralOffset = 0.0;
    // The load-factor law.
    double prevHeightError = 0.0, heightErrorIntegral = 0.0, prevRelativePitch = 0.0;
    // The speed law.
    double prevAlongTrackError = 0.0, alongTrackIntegral = 0.0, prevDepthError = 0.0, depthIntegral = 0.0;
};

// The way out of a dive beside a floor-held leader: the bank to roll
// upright from the back through, the drawn slot to walk back to, and the
// slot as last walked. asked: 1 for an air-show member whose figure has it
// fly out beside a floor-held leader as a plain wingman does. shortWay: 1
// where the figure swings its wingmen round the leader's roll axis, so that
// each rolls upright the short way rather than through the side away from
// the leader (both set by the figure). through: 1 where, on its back near
// straight down as the way out began, it pulls through the vertical
// instead of rolling upright. Not saved.
struct AvFormationWayOut
{
    double bank = 0.0;
    KwVec3 slot, walked;
    int asked = 0;
    int shortWay = 0;
    int through = 0;
};

// The slot frame found last and what it was found from: the leader's
// attitude, the velocity it was aligned to and whether it was. The laws of
// one step ask for the frame several times over.
struct AvSlotFrame
{
    int alongPath = -1;  // -1 before the first
    KwAttitude leadAttitude;
    KwVec3 velocity;
    KwAttitudeSinCos frame;
};

// The runway the leader lands on, looked up at every step: its ILS
// touch-down point and attitude (pitch 0), and the wind, which carries the
// airplanes' paths over the ground away from their headings.
struct AvFormationRunway
{
    int known = 0;  // 0 while the leader flies no approach
    KwVec3 touchDown;
    KwAttitude attitude;
    KwVec3 wind;
    double overGround = 0.0;  // 0: the slot frame follows the path through the air; 1: over the ground
    mutable AvSlotFrame slotFrame;  // the frame on this approach, see GetSlotAttitude
};

// How long (s) the wingman has been within radius (m) of its slot: a second
// there takes the next queued slot. An air show may give a large airplane a
// wider radius than the one that holds for landings.
struct AvFormationInSlot
{
    double time = 0.0;
    double radius = 2.5;
};

// What the bank law of a step found and the laws after it in the same step,
// which move neither airplane, read again: the wingman's load factor and
// forward vector, and, when its frame is the slot frame (the frame of a
// leader on an approach), that frame and the wingman's offset from its
// leader and forward vector in it.
struct AvSlotView
{
    int known = 0;  // 1 when the three below were found in GetSlotAttitude's frame
    KwVec3 offset, forward;
    const KwAttitudeSinCos *frame = nullptr;
    double g = 0.0;     // the wingman's load factor
    KwVec3 ownForward;  // its forward vector in the world
};

// What the decision of a step found that the control following it at once
// in the same step finds again unchanged: the leader and its runway, while
// the flight's clock and the leader's key are as the decision left them;
// and the wingman's forward vector with the attitude and model it belongs
// to. Taken by that control only, and only once.
struct AvFormationDecided
{
    int fresh = 0;  // 1 from a decision with a leader to the control after it
    const AvAutopilotSimulation *sim = nullptr;
    double time = 0.0;
    unsigned leaderKey = 0;
    AvAirplane *lead = nullptr;
    int model = -1;  // -1 while no forward vector is kept
    KwAttitude ownAttitude;
    KwVec3 ownForward;
};

// The airplane followed: its search key, and what this step's decision
// found of it for the control after it.
struct AvFormationLeader
{
    unsigned key = AVEXISTENCE_NO_KEY;
    AvFormationDecided decided;
};

class AvFormation : public AvAutopilot
{
public:
    int GetType() const override
    {
        return AVAUTOPILOT_FORMATION;
    }
    int GetPlayerControlMask() const override;
    int CheckEmergency(AvAirplane &airplane) override;
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    // 0, touching nothing, without a leader.
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;

    void SetLeader(const AvAirplane *leader);  // null: none
    unsigned GetLeaderKey() const
    {
        return following.key;
    }
    // Queues a slot change; KWERR, leaving the queue as it was, when it holds
    // AVFORMATION_MAX_TRANSITIONS already.
    int AddTransition(const KwVec3 &slot);
    // A new slot for the wingman with that list id, given out when the last
    // transition is taken.
    void AddAfterEntry(int id, const KwVec3 &slot);
    void Release()
    {
        formationState = AVFORMATION_RELEASED;
    }
    // 1 while this autopilot has given its own figure up to fly its airplane
    // out of a dive (the air-show floor). Its plain wingmen then fly out
    // beside it instead of holding their slots: those swing round the
    // leader as it rolls upright from its back, across the other wingmen,
    // faster than a heavy airplane can follow without a stall.
    virtual int IsHeldByFloor() const
    {
        return 0;
    }
    // The share of the bank law's track-rate damping that wingmen of this
    // autopilot's airplane (lead) steer with: 1, unless its figure asks
    // for less.
    virtual double GetWingmenTrackDamping(const AvAirplane &lead) const;
    // 1 where wingmen of this autopilot's airplane (lead) match their path
    // to the leader's path as it was the slot's depth ago (its present turn
    // held), not to its velocity now (the load-factor law); 0 unless its
    // figure asks.
    virtual int GetWingmenFollowTurn(const AvAirplane &lead) const
    {
        (void)lead;
        return 0;
    }
    // The two wingman slots beside and behind an airplane, from the bounding
    // box of its collision shell in the shell's own frame: 1.1 spans to either
    // side, a tenth of the length lower and 0.9 lengths behind.
    static int GetWingmanSlots(KwVec3 &left, KwVec3 &right, const KwShell &shell);

    int leaderId = -1;  // list position from a flight file, until resolved
    KwVec3 slotPosition = KwVec3(-9.0, -1.0, -11.0);  // in the leader's frame
    KwVec3 slotOffset = KwVec3(0, 0, 0);              // the landing drop-back
    int numTransitions = 0;
    KwVec3 transitions[AVFORMATION_MAX_TRANSITIONS];
    KwArray<int, 6> afterIds;
    KwArray<KwVec3, 6> afterPositions;
    int invertedSlot = 0;
    int dropBackOnLanding = 1;
    int syncTriggers = 1;
    int followGear = 1;
    int formationState = AVFORMATION_HOLD;
    AvFormationInSlot inSlot;
    int wasAirborne = 0;
    AvFormationMemory laws;
    AvFormationRunway runway;
    // 1 while flying out of a dive beside the leader, 2 while walking its
    // slot back from where that left it to the drawn one.
    int outBeside = 0;
    AvFormationWayOut wayOut;
    AvFormationRecovery stallRecovery;

private:
    AvFormationLeader following;

    // The slot frame: the leader's own axes, or its flight path while it
    // lands.
    const KwAttitudeSinCos &GetSlotAttitude(const AvAirplane &lead) const;
    // The leader's frame along a velocity; valid until the next call.
    static const KwAttitudeSinCos &GetLeaderPathFrame(const AvAirplaneProperty &leader, const KwVec3 &velocity);
    // In the view's frame where it has one (null: none).
    KwVec3 SlotToWorld(const AvAirplane &lead, const KwVec3 &slot, const AvSlotView *view = nullptr) const;
    KwVec3 WorldToSlot(const AvAirplane &lead, const KwVec3 &world) const;
    void FindLeaderRunway(const AvAirplane &lead, AvAutopilotSimulation *sim);
    void TurnToGroundPath(const AvAirplane &lead, double dt);
    void SetSlotOffset(const AvAirplane &own, const AvAirplane &lead);
    void SteerOnRunway(AvAirplane &own, const AvAirplane &lead);

    AvAirplane *FindLeader(const AvAirplane &own, AvAutopilotSimulation *sim);
    // Keeps the leader the decision found, its runway found too.
    void KeepDecidedLeader(const AvAutopilotSimulation *sim, AvAirplane *lead);
    // That leader, where the decision just before kept one and neither the
    // flight's clock nor the leader's key has moved since; null otherwise.
    // Once only.
    AvAirplane *TakeDecidedLeader(const AvAutopilotSimulation *sim);
    // The wingman's forward vector, the decision's where it belongs to the
    // same attitude.
    KwVec3 OwnForward(const AvAirplane &own) const;
    void TakeTransition(AvAutopilotSimulation *sim);
    void ClearSpeedMemories();
    void ClearLawMemories();  // of all three laws
    void CopyLeaderControls(AvAirplaneProperty &own, const AvAirplaneProperty &lead) const;
    void Hold(AvAirplane &own, const AvAirplane &lead, AvAutopilotSimulation *sim, double dt);
    void Rejoin(AvAirplane &own, const AvAirplane &lead, AvAutopilotSimulation *sim, double dt);
    int FlyOutBeside(AvAirplane &own, const AvAirplane &lead, double dt);
    // 1 while the wingman's recovery flies the airplane (see stallRecovery).
    int GuardStall(AvAirplane &own, const AvAirplane &lead, double dt);
    int WalkSlotBack(const AvAirplane &own, double dt);
    void BankLaw(AvAirplane &own, const AvAirplane &lead, double dt, AvSlotView &view);
    void LoadFactorLaw(AvAirplane &own, const AvAirplane &lead, double dt, const AvSlotView &view);
    // view: what the bank law of the step found, or null.
    void SpeedLaw(AvAirplane &own, const AvAirplane &lead, double dt, double extra, const AvSlotView *view);
    double GetWheelsAboveLoadFactor(const AvAirplane &own, const AvAirplane &lead) const;
};

#endif
