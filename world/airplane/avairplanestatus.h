#ifndef AVAIRPLANESTATUS_H
#define AVAIRPLANESTATUS_H

// The live state of an airplane, embedded in its property. AvAirplaneStatus:
// state, place, motion, control-surface positions, fuel, displays and the
// bookkeeping of the flight step, which writes it (avairplanepropertymove.cpp,
// ...ground.cpp); AvAirplaneWeapons: what is on board and aimed at, which the
// loading, trigger and gun stages of the stores write (AvAirplaneStores,
// avairplanestores.h); AvAirplaneContact: the deck and ground contact
// of the ground stage. Units: metres, kilograms, newtons, seconds, radians;
// vectors in world axes unless said. A new status is flying at the origin
// with its gear down and strength 10; new weapons are 3000 gun rounds and 20
// flares.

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
    double loadFactorHistory[3];  // newest first
    double lateralForce, previousLateralForce;
    int strength;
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

class AvGroundProperty;

// The weapons on board: counts, loads, the weapon chosen, targets, timers.
struct AvAirplaneWeapons
{
    int weaponOfChoice = AVWEAPON_GUN;  // AvWeaponType
    int numGunRound = 3000;
    double gunTimer = 0.0;
    int numAIM9 = 0, numAGM65 = 0, numRocket = 0, numB500 = 0, numFlare = 20, numAIM120 = 0, numB250 = 0;
    double smokeOil = 0.0;             // kg
    AvExistence *aamTarget = nullptr;  // what air-to-air missiles chase, or null
    AvExistence *agmTarget = nullptr;  // what air-to-ground missiles chase, or null
    int lastLaunchedWeapon = -1;       // weapon pool id of the last guided launch, -1
    KwArray<AvHardpointLoad, 2> hardpointLoads;  // parallel to the hardpoints
    KwArray<AvTurretState> turretStates;         // parallel to the turrets
    int gunnerFireEnabled = 1;
};

// The deck and the ground under the gear.
struct AvAirplaneContact
{
    // Whose deck the airplane stands on, or null. Not owned; the carrier
    // lists the airplane among its occupants while this is set.
    AvGroundProperty *carrier = nullptr;
    int catapultEngaged = 0;
    int arrestingWireCaught = 0;
    unsigned int roughGroundRandom = 1u;  // state of the rough-ground kicks
};

#endif
