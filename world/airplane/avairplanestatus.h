#ifndef AVAIRPLANESTATUS_H
#define AVAIRPLANESTATUS_H

// The live status of an airplane, embedded in its property: state, place,
// motion, control-surface positions, weapons, fuel and the bookkeeping of
// the flight step. Units: metres, kilograms, newtons, seconds, radians;
// vectors in world axes unless said. A new status is flying at the origin
// with its gear down, 3000 gun rounds, 20 flares and strength 10.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/avairplanestate.h"
#include "world/weapons/avweapontype.h"

class AvExistence;
class AvGround;

// State, position, velocity and attitude at the start of a flight step.
struct AvAirplaneStepStart
{
    int state;
    KwVec3 position;
    KwVec3 velocity;
    KwAttitude attitude;
};

// The motion kept on ground contact, judged by the touchdown check.
struct AvAirplaneTouchdown
{
    KwVec3 position;
    KwVec3 velocity;
    KwAttitude attitude;
};

enum { AVVERTICALSPEED_SAMPLES = 24, AVPOSITION_CORRECTIONS = 3 };

class AvAirplaneStatus
{
public:
    int airplaneState;  // AvAirplaneState
    int stateCause;     // recorded on the first change into a final state
    int touchdownFlag;  // set on ground contact from the air
    int overrunFlag;
    KwVec3 position;
    KwAttitude attitude;
    KwMatrix4x4 matrix;         // airplane to world
    KwMatrix4x4 inverseMatrix;  // world to airplane
    int afterburnerOn;

    // Control-surface and engine positions, 0..1 (gear 1 is down).
    double throttle, spoiler, landingGear, flap, variableGeometryWing, brake, nozzle,
        thrustReverser, bombBayDoor;

    double payload;  // kg
    double fuel;     // kg
    KwVec3 velocity;
    double angleOfAttack, sideslip;
    double airDensity;  // kg/m^3
    double speed, horizontalSpeed;
    double pitchRate, yawRate, rollRate;
    double pitchAcceleration, yawAcceleration, rollAcceleration;
    double propellerAngle;
    double radarRange;      // km, 0 off
    AvGround *vorStation;   // tuned VOR/DME station, or null
    double vorObs;          // course selector, rad
    int monitorIls, showVelocityIndicator;
    int weaponOfChoice;     // AvWeaponType
    int numGunRound;
    double gunTimer;
    int numAIM9, numAGM65, numRocket, numB500, numFlare, numAIM120, numB250;
    double smokeOil;  // kg
    AvExistence *aamTarget;  // what air-to-air missiles chase, or null
    AvExistence *agmTarget;  // what air-to-ground missiles chase, or null
    int lastLaunchedWeapon;  // weapon pool id of the last guided launch, -1
    double loadFactorHistory[3];  // newest first
    double lateralForce, previousLateralForce;
    int strength;
    KwArray<AvHardpointLoad, 2> hardpointLoads;  // parallel to the hardpoints
    KwArray<AvTurretState> turretStates;         // parallel to the turrets
    int gunnerFireEnabled;
    AvAirplaneStepStart previousState;
    AvAirplaneTouchdown touchdownState;
    double mass;  // kg, of the last step
    KwVec3 aeroForce, gravityForce;
    double verticalSpeedHistory[AVVERTICALSPEED_SAMPLES];
    int verticalSpeedNext;  // the next slot to write, which holds the oldest sample
    double verticalSpeedTimer;
    KwVec3 positionCorrection[AVPOSITION_CORRECTIONS];  // pending network corrections
    double positionCorrectionTime[AVPOSITION_CORRECTIONS];  // their remaining times, s

    AvAirplaneStatus();

    // Records the cause when none is recorded yet and the airplane enters a
    // final state from another state; OVERRUN also sets the overrun flag.
    void SetAirplaneState(int state, int cause);
};

#endif
