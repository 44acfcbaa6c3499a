#ifndef AVGROUNDATTACK_H
#define AVGROUNDATTACK_H

// AvGroundAttack: flies an airplane against ground objects in passes. It
// picks a target (the one named, else the nearest primary target of another
// IFF, else the nearest object of another IFF), extends to its engagement
// distance, runs in at 1515 m and attacks: agile airplanes dive and fire
// air-to-ground missiles, rockets or the gun, the others bomb in level
// flight. An enemy fighter on its tail starts an evasion of 8 s, renewed to
// the other side while it stays; a missile aimed at it makes it dispense
// flares every 5 s and weave while it extends (avgroundattack.cpp decides,
// avgroundattackcontrol.cpp flies).
//
// The target is held by search key and looked up each step; one destroyed
// or removed from the simulation is replaced at the next decision. Ground
// objects that are no game objects (markers, antennas) are never attacked.
// Heights are measured from the field under the airplane. The autopilot
// never completes.

#include "core/kwconstants.h"
#include "core/kwstring.h"
#include "world/airplane/avautopilot.h"
#include "world/objects/avexistence.h"

class AvAirplane;
class AvGround;
class AvAutopilotSimulation;

enum {
    AVGROUNDATTACK_EXTEND = 0,
    AVGROUNDATTACK_RUN_IN = 1,
    AVGROUNDATTACK_DIVE = 2,
    AVGROUNDATTACK_LEVEL_BOMBING = 3,
    AVGROUNDATTACK_EVADE_LEFT = 10,
    AVGROUNDATTACK_EVADE_RIGHT = 11
};

// Where the target lies: the vector to it and its level part, in the world
// and in a frame of the airplane's heading (level, z ahead).
struct AvGroundAttackGeometry
{
    KwVec3 relative = KwVec3(0, 0, 0);
    KwVec3 horizontal = KwVec3(0, 0, 0);
    KwVec3 headingFrame = KwVec3(0, 0, 0);
    KwVec3 headingFrameHorizontal = KwVec3(0, 0, 0);
};

// The warnings of missiles aimed at the airplane and its answer to them.
struct AvGroundAttackWarning
{
    double evasionTimer = 0.0;  // s since the evasion began or was renewed
    double flareTimer = 0.0;    // s to the next flare while a missile is aimed at it
    int previous = 0, current = 0;
    double evasiveBank = KW_PI / 4.0;  // rad while extending under a warning; flips with each flare
    int flareRequest = 0;
};

class AvGroundAttack : public AvAutopilot
{
public:
    int phase = AVGROUNDATTACK_EXTEND;
    int weapon = 0;  // the kind of the pass: gun, AGM65, rockets or a bomb
    AvGroundAttackGeometry geometry;
    double previousDistance = 0.0;  // m, level, at the previous control step
    KwVec3 previousImpactPoint = KwVec3(0, 0, 0);
    AvGroundAttackWarning warning;
    int passDone = 0;
    int evasive = 1;  // 0: no evasion from airplanes on the tail
    KwString targetName;
    double releaseAltitude = 1515.0;  // m above the field that level bombing climbs toward
    unsigned targetKey = AVEXISTENCE_NO_KEY;

    int GetType() const override
    {
        return AVAUTOPILOT_GROUNDATTACK;
    }
    // The base's emergency manoeuvres never interrupt an attack.
    int CheckEmergency(AvAirplane &airplane) override;
    int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step) override;
    // "GNDATACK", with "GNDTARGT", "NOEVASIV" and "BOMBRALT" where they
    // differ from the start.
    int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const override;

    AvGround *GetTarget(const AvAutopilotSimulation *sim) const;  // null when gone
    // The target by the rules above; left as it was when nothing qualifies.
    void ChooseGroundTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim);
    // An active enemy airplane flies behind, within 900 m and 30 degrees or
    // so, the same way.
    int IsEnemyOnTail(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const;
    // AEROBATIC to TRAINER; with withPropFighters also the WW2 fighter.
    static int IsAgile(const AvAirplane &airplane, int withPropFighters);

private:
    // ---- decision (avgroundattack.cpp) ----
    void WatchMissiles(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double step);
    void MeasureTarget(const AvAirplane &airplane, const AvGround &target);
    void ChangePhase(AvAirplane &airplane, const AvAutopilotSimulation *sim);
    void ChooseAttack(AvAirplane &airplane);

    // ---- control (avgroundattackcontrol.cpp) ----
    void ControlPass(AvAirplane &airplane, AvAutopilotSimulation *sim, double distance, const KwVec3 &impact,
                     const AvGround &target);
    void ControlRunIn(AvAirplane &airplane, double loadFactor);
    void ControlDive(AvAirplane &airplane, double loadFactor, double distance);
    void ControlLevelBombing(AvAirplane &airplane, const KwVec3 &impact, const AvGround &target);
    void ControlEvasion(AvAirplane &airplane, AvAutopilotSimulation *sim);
    void ControlExtend(AvAirplane &airplane);
};

#endif
