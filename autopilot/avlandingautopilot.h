#ifndef AVLANDINGAUTOPILOT_H
#define AVLANDINGAUTOPILOT_H

// AvLandingAutopilot: flies an airplane around a traffic pattern onto an
// ILS and lands it: joins the downwind leg, flies base and final (or
// starts straight in), holds the glide path, flares, rolls out, brakes and
// leaves the runway. Its settings, geometry and small decisions are those of
// AvLandingPath; this class reads the airplane and the simulation each
// step, keeps the phase machine (avlandingdecision.cpp) and sets the
// controls (avlandingcontrol.cpp, avlandingground.cpp).
//
// The ILS is that of a ground object with a carrier part, held by its search
// key and looked up every step: a ground object deleted in mid-flight is
// simply not found, and the autopilot searches a new ILS.

#include "autopilot/avlandingpath.h"
#include "world/airplane/avautopilot.h"
#include "world/objects/avexistence.h"

class AvAirplane;
class AvAirplaneProperty;
class AvGround;
class AvAutopilotSimulation;

class AvLandingAutopilot : public AvAutopilot, public AvLandingPath
{
public:
    // The player's throttle group stays with the player.
    enum { PLAYER_CONTROL_MASK = 4 };

    // Search key of the ILS ground object; AVEXISTENCE_NO_KEY when none.
    unsigned ilsGroundKey = AVEXISTENCE_NO_KEY;

    int GetType() const override
    {
        return AVAUTOPILOT_LANDING;
    }
    int GetPlayerControlMask() const override
    {
        return PLAYER_CONTROL_MASK;
    }
    // A stall outside the flare starts the speed recovery (phase -2) and
    // raises the landing speed by 5 % of the reference, at most to
    // AVLANDING_MAX_SPEED_FACTOR times it. The low-altitude check of the
    // base does not run for a landing airplane. 1.
    int CheckEmergency(AvAirplane &airplane) override;
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    // "LANDING_ checkRunwayClear useClearingPath".
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;

    void SetUpForAirplane(const AvAirplane &airplane, double bankLimit);
    // Takes the ILS of the ground object (nothing, 0, without a carrier part)
    // and starts at phase 0, or straight in at phase 8.
    int SetIls(const AvAirplane &airplane, AvGround *ilsGround);
    // The two candidate patterns of a set-up; 0 when the ground object has
    // no ILS.
    int GetApproachPath(double &startSpeed, KwVec3 startPositions[2], KwAttitude startAttitudes[2],
                        AvLandingPoints paths[2], const AvGround *ilsGround) const;
    int IsOnFinalApproachOrLater() const
    {
        return phase >= AVLANDING_FINAL ? 1 : 0;
    }
    // The nearest live, resting ILS whose runway runs the required length
    // from its touch-down point; 1 when one was found (and taken).
    int FindNearestIls(double requiredLength, const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    // The wind over the runway or deck: the weather's wind less the ILS
    // ground object's velocity.
    KwVec3 GetRelativeWind(AvAutopilotSimulation *sim) const;
    AvGround *GetIlsGround(const AvAutopilotSimulation *sim) const override;  // null when gone
    unsigned GetIlsGroundKey() const override
    {
        return ilsGroundKey;
    }
    int GetLandingPhase() const override
    {
        return phase;
    }

private:
    // ---- decision (avlandingdecision.cpp) ----
    void TakeIls(const AvAirplane &airplane, AvGround *ground);
    void StartApproach(const AvAirplane &airplane);
    void RetryPattern(const AvAirplane &airplane, const AvGround *ground);
    void MoveWithIls(const AvGround &ground, double step);
    int DecidePhase(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvGround &ground);
    void DecideEntry(const AvAirplane &airplane, AvAutopilotSimulation *sim, const AvGround &ground, const KwVec3 &d);
    void DecideJoinTurn(const AvAirplane &airplane, AvAutopilotSimulation *sim, const AvGround &ground);
    void DecideDownwind(const AvAirplane &airplane, const KwVec3 &wind);
    void DecideBase(const AvAirplane &airplane, const KwVec3 &wind);
    void DecideRollOut(const AvAirplane &airplane, AvAutopilotSimulation *sim);

    // ---- control in the air (avlandingcontrol.cpp) ----
    void SteerToward(AvAirplane &airplane, AvAutopilotSimulation *sim, KwVec3 direction, const KwAttitude &frame,
                     double step);
    void HoldPatternAltitude(AvAirplane &airplane, AvAutopilotSimulation *sim);
    void ControlOverTerrain(AvAirplane &airplane, AvAutopilotSimulation *sim, double altitude, double climbRateOffset);
    void LowerNose(AvAirplane &airplane);
    void ControlStallRecovery(AvAirplane &airplane);
    void ControlStabilise(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void ControlJoinTurn(AvAirplane &airplane, AvAutopilotSimulation *sim, const KwAttitude &frame, double step);
    void ControlDownwind(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void ControlBase(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void SteerToAim(AvAirplane &airplane, double step);
    void DescendToGlidePath(AvAirplane &airplane, AvAutopilotSimulation *sim, const KwVec3 &q, double climbRateOffset);
    void ControlFinalTurn(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void ControlFinal(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void ControlFlareOut(AvAirplane &airplane);

    // ---- on the ground (avlandingground.cpp) ----
    void ControlRollOut(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void ControlClearing(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    int IsWayAheadClear(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const;
    double ChooseTaxiSpeed(const AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    void SteerTaxi(AvAirplane &airplane);
};

// Steers an airplane rolling on a runway into a lane along its axis: the
// rudder follows the direction to a point lookAhead metres on along the lane
// (0.4 m back toward the lane for every metre off it), turned into the
// wind's drift, which carries a fast-rolling airplane sideways. The runway's
// attitude (pitch 0) and touch-down point are those of its ILS; lane is the
// lane's ILS-local x.
void AvSteerAlongRunway(AvAirplaneProperty &prop, const KwAttitude &runway, const KwVec3 &touchDown, double lane,
                        double lookAhead, const KwVec3 &wind);

// The largest bank (rad) at which an airplane this high over the field
// (its centre, m) keeps its wing tips half a metre above the ground: its
// collision shell's lowest point taken out to its half span. Near the ground
// the landing airplane and its wingmen bank no more than this, and no less
// than the height in degrees.
double AvGetWingTipBankLimit(const AvAirplane &airplane, double height);
// The same limit at the height the airplane will have sunk to by the time a
// roll asked for now has taken effect: its bank follows a command within
// about two over its roll manoeuvrability (s, 0.2 to 2), and an airplane
// sinking at 6 m/s without a flare loses metres meanwhile. Held at the
// present height, the limit closes faster than the roll can follow it, and
// the airplane rolls on past it into the runway.
double AvGetWingTipBankLimitAhead(const AvAirplane &airplane, double height);

// The ILS landing position and attitude of a ground object; 0 when it has
// no carrier part.
int AvGetIlsPose(KwVec3 &position, KwAttitude &attitude, const AvGround &ground);

#endif
