#ifndef AVAIRPLANESLICES_H
#define AVAIRPLANESLICES_H

// The live status of an airplane in slices, one for each model of the flight
// step that owns it. AvAirplaneStatus (world/airplane/avairplanestatus.h) is
// made of them, so every caller still reads status.speed or status.throttle;
// a model is handed the slices it writes, and reads the rest of the airplane
// through its inputs (world/airplane/model/avairplanemodels.h). A slice has
// no behaviour beyond keeping its own members consistent.
//
// Units: metres, kilograms, newtons, seconds, radians; vectors in world axes
// unless said. A new status is flying at the origin, at rest, with its gear
// down and strength 10.

#include "geometry/kwattitude.h"
#include "geometry/kwattitudesincos.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanestate.h"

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

enum { AVVERTICALSPEED_SAMPLES = 24 };

// The flight state and the damage (AvFlightStateModel, AvEnvelopeModel; the
// ground contact moves the state between flying and the ground states).
struct AvAirplaneFlightState
{
    int airplaneState = AVSTATE_FLYING;  // AvAirplaneState
    int stateCause = 0;   // recorded on the first change into a final state
    int overrunFlag = 0;
    int strength = 10;
    AvAirplaneStepStart previousState{AVSTATE_ONGROUND, KwVec3(), KwVec3(), KwAttitude()};

    // Records the cause when none is recorded yet and the airplane enters a
    // final state from another state; OVERRUN also sets the overrun flag.
    void SetAirplaneState(int state, int cause);
};

// Place and motion (AvMotionModel; the ground and deck contact move them
// onto the gear and the deck).
struct AvAirplaneKinematics
{
    KwVec3 position;
    KwAttitude attitude;
    KwMatrix4x4 matrix;         // airplane to world
    KwMatrix4x4 inverseMatrix;  // world to airplane
    KwVec3 velocity;
    double pitchRate = 0.0, yawRate = 0.0, rollRate = 0.0;  // rad/s

    // matrix := translation to the position, then the attitude; the inverse
    // beside it, the turn's transpose with the shift turned back. 1: a
    // placement always inverts.
    int UpdateMatrix();
    // The attitude with its sines and cosines, brought up to the attitude as
    // it stands: an angle's pair is found again only once it has changed.
    const KwAttitudeSinCos &AttitudeSines() const
    {
        attitudeSines.Set(attitude);
        return attitudeSines;
    }
    // The attitude that a KwAttitudeSinCos turned to, with its pairs.
    void SetAttitude(const KwAttitudeSinCos &turned)
    {
        attitudeSines = turned;
        attitude = turned.Attitude();
    }

private:
    mutable KwAttitudeSinCos attitudeSines;  // through AttitudeSines
};

// Control-surface and engine positions, 0..1 (gear 1 is down), moved toward
// the settings by AvActuatorModel.
struct AvAirplaneSurfaces
{
    int afterburnerOn = 0;
    double throttle = 0.0, spoiler = 0.0, landingGear = 1.0, flap = 0.0, variableGeometryWing = 0.0, brake = 0.0,
           nozzle = 0.0, thrustReverser = 0.0, bombBayDoor = 0.0;
    double propellerAngle = 0.0;  // rad, grows without bound
};

// What the airplane weighs (AvMassModel).
struct AvAirplaneMassState
{
    double payload = 0.0;  // kg
    double fuel = 0.0;     // kg
    double mass = 0.0;     // kg, of the last step
    KwVec3 gravityForce;
};

// The air the airplane flies through (AvAirDataModel), of the last step.
struct AvAirplaneAirData
{
    double angleOfAttack = 0.0, sideslip = 0.0;
    double airDensity = 0.0;  // kg/m^3
    double speed = 0.0, horizontalSpeed = 0.0;
};

// The force of lift, thrust, drag and ground braking, gravity excluded
// (AvForceModel).
struct AvAirplaneForces
{
    KwVec3 aeroForce;
};

// The rotation model's accelerations of the three rates (AvRotationModel),
// rad/s^2.
struct AvAirplaneAngularAccelerations
{
    double pitchAcceleration = 0.0, yawAcceleration = 0.0, rollAcceleration = 0.0;
};

// The load factor and the side force of the last steps (AvEnvelopeModel).
struct AvAirplaneLoadHistory
{
    double loadFactorHistory[3] = {0.0, 0.0, 0.0};  // newest first
    double lateralForce = 0.0, previousLateralForce = 0.0;
};

// What the ground contact keeps of a landing (AvGroundContactModel).
struct AvAirplaneGroundState
{
    int touchdownFlag = 0;  // set on ground contact from the air
    AvAirplaneTouchdown touchdownState{KwVec3(), KwVec3(), KwAttitude()};
};

// The cockpit displays the airplane holds (AvDisplayModel).
struct AvAirplaneDisplays
{
    double radarRange = 0.0;          // km, 0 off
    AvGround *vorStation = nullptr;  // tuned VOR/DME station, or null
    double vorObs = 0.0;             // course selector, rad
    int monitorIls = 0, showVelocityIndicator = 0;
    double verticalSpeedHistory[AVVERTICALSPEED_SAMPLES] = {};
    int verticalSpeedNext = 0;  // the next slot to write, which holds the oldest sample
    double verticalSpeedTimer = 0.0;
};

#endif
