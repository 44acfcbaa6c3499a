#ifndef AVAIRSHOWCONTROL_H
#define AVAIRSHOWCONTROL_H

// AvAirshowControl: the autopilot of every airplane of an aerobatic display
// team. It is a formation autopilot that also carries a manoeuvre id and the
// manoeuvre's state; each step it hands the decision and the control to the
// routine pair of its manoeuvre (avairshowlocal.h). An airplane without a
// manoeuvre, or whose manoeuvre has no routines (0, 38 to 40 and any id
// outside 1 to 37), flies plain formation and answers the formation's player
// control mask; one with a manoeuvre answers 0.
//
// Every member keeps a floor: when a pull-out begun now (after rolling
// upright) would bottom out less than 25 m above the ground (it or the
// lowest of the airplanes that fly plain formation on it), it rolls
// upright and pulls out before the manoeuvre goes on. A display team flies
// low, and a slow-rolling or lightly loaded airplane would otherwise finish
// a figure in the ground; the base pull-up of other autopilots fires far
// too early for a display. The estimate counts the speed the airplane
// gains on the way down and the load factor its elevator can hold in the
// pull; a stalled airplane is guarded too. Once begun the pull-out holds
// until the airplane climbs, and below 50 m it climbs on wings level before
// the manoeuvre has it back.
//
// Whatever its figure asks, a member that hangs on its engine (slower than
// 0.7 of its stall speed climbing steeper than 50 degrees, or slower than
// 0.4 of it in any attitude, for 6 s), stays stalled for 6 s faster than
// 1.2 times its stall speed (its wing held past the critical angle, out of
// the floor's hands), or leaves the show box (flying on out beyond 4500 m
// from the show centre, or up beyond 2500 m above the ground) is
// recovered: its
// wing unloaded and its nose let down until it flies at 1.3 times its stall
// speed, pulled out upright, then flown level at the show's entry speed
// back within 2500 m of the centre, climbing or descending away from a
// member within three spacings. The figure broken off is not taken up
// again: the lead's recovery ends its show, a wingman's hands it back to
// its formation. The floor goes before the recovery.
//
// The floor reads the ground ahead along the path (the present turn
// flown on) as well as the ground under the airplane: a level turn or a
// climb toward rising ground is guarded as a dive is.
//
// The display team (entry k is team position k + 1, entry 0 the leader) is
// held by search keys and looked up when used, so a member deleted meanwhile
// is simply missing. A saved flight keeps an air-show control as the plain
// formation it is underneath: its manoeuvre is not written.
//
// This header also holds the formation slot tables that the set-up and the
// manoeuvres share, the look-ups of formation and air-show autopilots, and
// the table of manoeuvre names.

#include "autopilot/avformation.h"
#include "core/kwarray.h"
#include "core/kwconstants.h"
#include "world/airplane/avairshowstatus.h"

enum {
    AVSHOW_RECOVER_HANG = 1,  // why a recovery took over
    AVSHOW_RECOVER_STALL = 2,
    AVSHOW_RECOVER_BOX = 3
};
enum {
    AVSHOW_RECOVERY_UNLOAD = 1,  // the recovery's phases; 0 while none flies
    AVSHOW_RECOVERY_PULL = 2,
    AVSHOW_RECOVERY_RETURN = 3
};

enum {
    AVAIRSHOW_TEAM_SIZE = 9,
    AVAIRSHOW_NUM_ALTITUDE = 18,  // one per 10 degrees of roll or loop
    AVAIRSHOW_NUM_MANOEUVRE = 40  // ids 1 to 40 have names
};

// The manoeuvre state of one display-team member, with the defaults a new
// control (and Initialize) gives it. The names are those the manoeuvres
// speak of; each manoeuvre uses the few it names.
struct AvAirshowState
{
    int manoeuvreId = 0;
    int manoeuvreDone = 0;       // read on the leader by the demonstration
    double timer = 4.0;          // s: start delay, hold times
    double timer2 = 0.0;         // s: mostly the end delay
    double valueA = 0.0, valueB = 0.0, valueC = 0.0, valueD = 0.0, valueE = 0.0;
    int teamPosition = 1;        // 1 = leader
    double entryAltitude = 0.0;  // m (world y)
    double entrySpeed = 0.0;     // m/s
    double entryHeading = 0.0;   // rad
    double turnDirection = 1.0;  // -1 mirrors banks and turns
    KwVec3 corkscrewCentre{0, 0, 0}, corkscrewAxis{0, 0, 0};
    double corkscrewRadius = 30.0;  // m
    int corkscrewPhase = 0;
    int rollPhase = 0;
    double rollRate = 0.41887902047863906;  // rad/s, 24 degrees per second
    double rollPullG = 1.0;
    double rollBuildUp = 0.0;  // s the slow roll's rate builds up in; 0: at once
    double rollAltitudes[AVAIRSHOW_NUM_ALTITUDE] = {0};
    int loopPhase = 0;
    double loopG = 4.0;
    double loopThrottle = 0.9;
    double loopAltitudes[AVAIRSHOW_NUM_ALTITUDE] = {0};
    int deltaRollPhase = 0;
    double deltaRollAngle = KW_PI / 3.0;  // rad, 60 degrees
    int chainLoop = 0;
    double deltaRollHeading = 0.0;
    double deltaRollSpeed = 0.0;
    int speedRequest = 0;  // +1, -1 or 0: a wingman asks its leader for power
    int phase = 0;
    KwVec3 point[4];
    KwVec3 slots[AVAIRSHOW_TEAM_SIZE];
    KwVec3 point4{0, 0, 0};
    int turnPhase = 0;
    double turnValue[4] = {0.0, 0.0, 0.0, 0.0};  // turnValue0 is the set-up's bank
    int burstPhase = 0;
    int burstFlag = 1;
    int contRollPhase = 0;
    double contRollAltitude = 0.0;
    int takeOffPhase = 0;
    double takeOffValue = 0.0;
    KwVec3 takeOffStart{0, 0, 0}, takeOffForward{0, 0, 1};
    int rockPhase = 0, rockGearDown = 0;
    int openerPhase = 0;
    // The side the floor rolls the airplane upright through from its back:
    // +1 or -1 a bank of that sign, 0 the shorter way.
    double floorRollSide = 0.0;
};

class AvAirshowControl : public AvFormation
{
public:
    AvAirshowControl();
    int GetType() const override
    {
        return AVAUTOPILOT_AIRSHOW;
    }
    int GetPlayerControlMask() const override;
    int CheckEmergency(AvAirplane &airplane) override;  // 1; no emergency manoeuvre
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int GetAirshowStatus(AvAirshowStatus &status) const override;

    // Every manoeuvre value back to its default; the formation part and the
    // team stay.
    void Initialize();
    // 1 when the manoeuvre id has routines of its own (1 to 37).
    int HasManoeuvre() const;
    // Team entry k (0 to 8, team position k + 1); null clears it.
    void SetTeamMember(int k, const AvAirplane *airplane);
    // 1 while the floor flies the airplane out of a dive.
    int IsHeldByFloor() const override
    {
        return floorHeld;
    }
    // 0.4 in the delta loop and the upward burst of six while the leader
    // is beyond 60 degrees of pitch or on its back (avairshowloop.cpp).
    double GetWingmenTrackDamping(const AvAirplane &lead) const override;
    // 1 in the 360-degree turn (avairshowturn.cpp).
    int GetWingmenFollowTurn(const AvAirplane &lead) const override;
    AvAirplane *GetTeamMember(const AvAutopilotSimulation *sim, int k) const;  // null when missing
    // The show centre the recovery returns toward (the set-up gives it);
    // without one only the hang and the stall start a recovery.
    void SetShowCentre(const KwVec3 &centre);
    // 1 with the centre given where the airplane flies away from it,
    // farther out than `inside` m short of the show box's edge.
    int FliesAwayWithin(const AvAirplane &airplane, double inside) const;
    // The highest ground around the centre the show's heights count from
    // (the set-up gives it; 0 on a flat field at sea level).
    void SetShowGround(double top);
    // m between the airplane and the higher of the ground under it and the
    // show's ground: the room a figure's dive plans for, which may end over
    // the highest ground of the show rather than over the ground under the
    // airplane as it starts.
    double GetRoomBelow(const AvAirplane &airplane) const;
    int GetRecoveryPhase() const  // an AVSHOW_RECOVERY_ value, 0 while none flies
    {
        return recovery.phase;
    }
    int GetRecoveryReason() const  // AVSHOW_RECOVER_ of the last recovery; 0 before one
    {
        return recovery.reason;
    }
    int GetRecoveryCount() const  // recoveries ended so far
    {
        return recovery.count;
    }

    // The manoeuvres' routine pairs, a decision and a control routine each,
    // by the manoeuvre files they are in (the ids that use them in the
    // comments). Each takes the control, its airplane, the simulation and
    // the step and returns 1, or the formation routine's result where it
    // hands over.
    // 2, 7 (avairshowroll.cpp)
    static int DecideSlowRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlSlowRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 3, 9, 29 (avairshowloop.cpp)
    static int DecideDeltaLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlDeltaLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 1 (avairshowcorkscrew.cpp)
    static int DecideCorkScrew(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlCorkScrew(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 4 (avairshowdeltaroll.cpp)
    static int DecideDeltaRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlDeltaRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 17 (avairshowcontroll.cpp)
    static int DecideContinuousRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlContinuousRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 5 (avairshowtightturn.cpp)
    static int DecideTightTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlTightTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 6 (avairshowturn.cpp)
    static int DecideTurnAndLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlTurnAndLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 10 (avairshowturn.cpp)
    static int DecideCubanEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlCubanEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 8 (avairshowchangeover.cpp)
    static int DecideChangeOverTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlChangeOverTurn(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 11, 12, 22 (avairshowsplit.cpp)
    static int DecideDownwardSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlDownwardSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 13 (avairshowburst.cpp)
    static int DecideBombBurstDownward4(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlBombBurstDownward4(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 14 (avairshowburst.cpp)
    static int DecideBombBurstDownward6(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlBombBurstDownward6(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 15 (avairshowtakeoff.cpp)
    static int DecideRollingCombatPitch(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlRollingCombatPitch(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 16 (avairshowtakeoff.cpp)
    static int DecideDiamondTakeoff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlDiamondTakeoff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 18 (avairshowhalfcuban.cpp)
    static int DecideRollOnTakeOff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlRollOnTakeOff(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 19 (avairshowtackcross.cpp)
    static int DecideTackCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlTackCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 20 (avairshowheart.cpp)
    static int DecideBigHeart(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlBigHeart(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 21 (avairshowbreak.cpp)
    static int DecideLevelBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlLevelBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 23 (avairshowbreak.cpp)
    static int DecidePitchUpBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlPitchUpBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 24 (avairshowrainfall.cpp)
    static int DecideRainFall(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlRainFall(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 25, 26 (avairshowrockwing.cpp)
    static int DecideRockWingPass(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlRockWingPass(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 27 (avairshowletter.cpp)
    static int DecideLetterEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlLetterEight(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 28 (avairshowstarcross.cpp)
    static int DecideStarCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlStarCross(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 30, 36 (avairshowopener.cpp)
    static int DecideLevelOpener(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlLevelOpener(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 31 (avairshowformbreak.cpp)
    static int DecideFormationBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlFormationBreak(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 32 (avairshowlineabreast.cpp)
    static int DecideLineAbreastLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlLineAbreastLoop(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 33 (avairshowlineabreast.cpp)
    static int DecideLineAbreastRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlLineAbreastRoll(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 34 (avairshowfarvel.cpp)
    static int DecideDoubleFarvel(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlDoubleFarvel(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 35 (avairshowswan.cpp)
    static int DecideSwanBend(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlSwanBend(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    // 37 (avairshowswan.cpp)
    static int DecideFiveFourSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);
    static int ControlFiveFourSplit(AvAirshowControl &c, AvAirplane &a, AvAutopilotSimulation *sim, double dt);

    AvAirshowState state;

private:
    struct Recovery
    {
        int phase = 0, reason = 0, count = 0;
        double hang = 0.0, stall = 0.0;  // s hanging, stalled so far
        double time = 0.0;               // s since the recovery took over
        int hasCentre = 0;
        KwVec3 centre{0, 0, 0};
        double ground = 0.0;  // m: the show's ground (SetShowGround)
    };
    unsigned teamKeys[AVAIRSHOW_TEAM_SIZE];
    int floorHeld;  // 1 from a pull-out's start until the airplane climbs clear
    // How the floor flies this dive out once it has chosen: 0 not yet, or
    // kFloorPullsThrough (through the vertical), kFloorRollsOn (through the
    // side asked for).
    int floorWay = 0;
    static const int kFloorPullsThrough = 1, kFloorRollsOn = 2;
    Recovery recovery;

    // 1 when the airplane moved away from a member it was about to meet
    // (avairshowclearance.cpp).
    int GuardClearance(AvAirplane &airplane, const AvAutopilotSimulation *sim);
    // 1 when the recovery flew the airplane this step (avairshowrecovery.cpp).
    int GuardRecovery(AvAirplane &airplane, AvAutopilotSimulation *sim, double dt);
    int StartsRecovery(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double dt);
    void FlyRecovery(AvAirplane &airplane, AvAutopilotSimulation *sim, double dt);
    void ReturnToCentre(AvAirplane &airplane, AvAutopilotSimulation *sim);
    double ReturnSide(const AvAirplane &airplane, const AvAutopilotSimulation *sim, const KwVec3 &toward) const;
    int Leaves(const AvAirplane &airplane) const;  // 1 beyond the box, flying on out
    // How far the ground rises above the ground under the airplane along
    // its path over the next seconds (its turn flown on; sampled every 2 s;
    // 0 or more), and the least climb (m/s) that keeps the airplane the
    // floor height above each sample's ground.
    double GroundAhead(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double seconds, double floor,
                       double &needClimb) const;
    // 1 where the floor's pull-up, begun now at load factor n from `below`
    // m under the airplane, would come nearer than `floor` to ground ahead
    // (straight on along its track, sampled every second for 16 s) that
    // rises above the ground under the airplane: the roll upright and the
    // pull take their time to build and to bend the path, the faster and
    // the heavier the airplane the longer, and a climb toward a hill must
    // begin that much sooner.
    int PullUpMeetsGround(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double n, double floor,
                          double below) const;

    // 1 when the floor overrode the manoeuvre's controls this step.
    int GuardFloor(AvAirplane &airplane, const AvAutopilotSimulation *sim);
    // The floor out of a dive, climbing at climbRate m/s (0 or more).
    int FloorClimb(AvAirplane &airplane, const AvAutopilotSimulation *sim, double climbRate);
    // 1 when the floor pulls the airplane through the vertical out of a
    // dive sinking at sink m/s, pulling n G at a bank of bank rad (0 to pi).
    int FloorPullsThrough(const AvAirplane &airplane, double sink, double n, double bank, int stalled);
    // The bank the floor's pull-out rolls toward from a bank (rad, 0 to pi).
    double FloorBank(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double bank) const;
    // The lowest height above the field of the airplane and of the members
    // that fly plain formation on it or out of the dive beside it (they
    // follow its pull-out).
    double LowestInTow(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const;
};

// "hanging", "stalled", "out of the box" for an AVSHOW_RECOVER_ value,
// else "none".
const char *AvShowRecoveryReasonName(int reason);

// The airplane's autopilot when it is a formation (or air-show) autopilot,
// resp. an air-show control; null otherwise and for null.
AvFormation *AvGetFormation(const AvAirplane *airplane);
AvAirshowControl *AvGetAirshowControl(const AvAirplane *airplane);
// The wingman's slot := its present place in the leader's frame, its leader
// := the leader; 1. 0, changing nothing, unless both are given and the
// wingman flies a formation or air-show autopilot.
int AvSetSlotFromPresentPosition(const AvAirplane *leader, AvAirplane *wingman);

// The slot tables: spacing times the row of that slot (1 to 9; the six-ship
// delta 1 to 6, the arrow 1 to 4), x to the side, y up, z forward in the
// leader's frame; 1. Out of the table: the origin and 0.
int AvSlotSixDelta(KwVec3 &out, int slot, double spacing);
int AvSlotNineDiamond(KwVec3 &out, int slot, double spacing);
int AvSlotFourArrow(KwVec3 &out, int slot, double spacing);
int AvSlotNineWideWing(KwVec3 &out, int slot, double spacing);
int AvSlotNineTwinColumn(KwVec3 &out, int slot, double spacing);
int AvSlotNineSpread(KwVec3 &out, int slot, double spacing);
int AvSlotNineDeep(KwVec3 &out, int slot, double spacing);

// The name of manoeuvre id 1 to 40 ("CorkScrew", ..., spelled as the
// display programmes spell them); null for any other id.
const char *AvGetManoeuvreName(int id);

// The manoeuvre names as a list for tools: the 40 entries in the order
// 1, 20, 18, 2, 3, 4, 5, 6, 10, 25, 26, 7, 29, 8, 9, 11 to 17, 19, 21 to
// 24, 27, 28, 30 to 40.
struct AvAcroTypeName
{
    int id = 0;
    const char *name = nullptr;
};

class AvAcroTypeNameTable
{
public:
    AvAcroTypeNameTable();
    int Append(const AvAcroTypeName &entry);  // the array's append result
    int Append(int id, const char *name);
    int GetIdFromName(const char *name) const;  // exact, case counts; -1 when none
    const char *GetNameFromId(int id) const;    // null when none
    // Lists ids 1 to 40 with their names on the log; an id missing from the
    // table is reported as an error. 1 when none is missing.
    int Verify() const;
    int GetN() const
    {
        return entries.GetN();
    }

private:
    KwArray<AvAcroTypeName, 1> entries;
};

#endif
