/*
 * Fills the input records of the flight models from one airplane property and binds each record to
 * a model together with the airplane's data. Small helpers answer the shared questions (on the
 * ground, engine stopped, total weight), so models that need the same answer get it by the same
 * rule. Many models receive a callable that holds the property by reference and builds the record
 * when it runs; others receive a finished record, a snapshot of the moment of binding. The
 * property must therefore outlive a model bound through a callable, and its status must be up to
 * date before the record is built.
 */
#include "world/airplane/model/avairplanemodels.h"

#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avgroundproperty.h"

namespace {

int OnGround(const AvAirplaneProperty &p)
{
    return AvIsGroundState(p.status.airplaneState);
}

// Shared by the aerodynamic, force, rotation and controller records, so all four see the same
// surface positions, air density and speed for the same status.
AvAeroInputs AeroInputs(const AvAirplaneProperty &p)
{
    const AvAirplaneStatus &s = p.status;
    AvAeroInputs in;
    in.airplaneState = s.airplaneState;
    in.flap = s.flap;
    in.variableGeometryWing = s.variableGeometryWing;
    in.spoiler = s.spoiler;
    in.landingGear = s.landingGear;
    in.airDensity = s.airDensity;
    in.speed = s.speed;
    // The y component of the world-axis velocity, so a climb is positive whatever the airplane's
    // attitude.
    in.verticalVelocity = s.velocity.y();
    in.sideslip = s.sideslip;
    return in;
}

AvPropulsionInputs PropulsionInputs(const AvAirplaneProperty &p)
{
    AvPropulsionInputs in;
    in.nozzle = p.status.nozzle;
    in.throttle = p.status.throttle;
    in.afterburnerOn = p.status.afterburnerOn;
    return in;
}

AvControlSettingInputs SettingInputs(const AvAirplaneProperty &p)
{
    const AvAirplaneControllers &k = p.controllers;
    AvControlSettingInputs in;
    // Either controller works through the elevator, so one is enough: pitch off and g on still
    // gives 1.
    in.elevatorHeld = (k.pitchControllerOn == 1 || k.gControllerOn == 1) ? 1 : 0;
    in.aileronHeld = k.bankControllerOn == 1 ? 1 : 0;
    in.onGround = OnGround(p);
    return in;
}

// No fuel, a final state or the arresting wire holding.
int EngineStopped(const AvAirplaneProperty &p)
{
    // Fuel is compared with a tolerance instead of zero, so a tiny remainder left by repeated
    // subtraction counts as empty.
    return (p.status.fuel <= KwTolerance || AvIsFinalState(p.status.airplaneState) ||
            p.contact.arrestingWireCaught == 1)
               ? 1
               : 0;
}

// On a carrier's catapult or arresting wire the airplane commands nothing.
int AOAHeld(const AvAirplaneProperty &p)
{
    const AvAirplaneContact &c = p.contact;
    // The catapult and wire flags count only while a carrier is set; with a null carrier the
    // result is 0 whatever they hold.
    return (c.carrier != nullptr && (c.catapultEngaged == 1 || c.arrestingWireCaught == 1)) ? 1 : 0;
}

double DeckHeight(const AvAirplaneProperty &p)
{
    // Two pointers can be null here, the carrier and the property it returns; in both cases the
    // height falls back to 0.0.
    AvAircraftCarrierProperty *deck =
        p.contact.carrier != nullptr ? p.contact.carrier->GetAircraftCarrierProperty() : nullptr;
    return deck != nullptr ? deck->GetDeckHeight() : 0.0;
}

}  // namespace

double AvTotalWeightOf(const AvAirplaneProperty &p)
{
    // The weapon counts reach the mass model through its inputs, while the status passed here
    // carries the fuel and payload. The loads are added up anew on every call, which is why some
    // binders below accept a weight already known.
    return AvMassOf(p).GetTotalWeight(p.status);
}

static AvActuatorInputs ActuatorInputs(const AvAirplaneProperty &p)
{
    AvActuatorInputs in;
    in.settings = p.controls;
    in.airplaneState = p.status.airplaneState;
    in.engineStopped = EngineStopped(p);
    return in;
}

AvActuatorModel AvActuatorsOf(const AvAirplaneProperty &p)
{
    // The callable captures p by reference, so the settings and the engine test are read when it
    // runs, not when the model is bound.
    return AvActuatorModel(p.data, [&p] { return ActuatorInputs(p); });
}

void AvEngageAfterburnerOf(AvAirplaneProperty &p)
{
    AvActuatorModel::EngageAfterburner(p.controls.afterburnerControl, p.status);
}

void AvCutStoppedEngineOf(AvAirplaneProperty &p)
{
    // The stopped test is evaluated before the call, from the fuel, state and wire as they stand,
    // so a change to any of them must come first to count here.
    AvActuatorModel::CutStoppedEngine(EngineStopped(p), p.status);
}

AvControlSettingModel AvControlSettingsOf(const AvAirplaneProperty &p)
{
    // The record is built here and passed by value: settings changed afterwards do not show in
    // this model.
    return AvControlSettingModel(p.data, SettingInputs(p));
}

AvPlayerControlModel AvPlayerControlOf(const AvAirplaneProperty &p)
{
    AvPlayerControlInputs in;
    in.settings = SettingInputs(p);
    in.airplaneState = p.status.airplaneState;
    in.thrustReverser = p.status.thrustReverser;
    in.numGunRound = p.weapons.numGunRound;
    in.weaponOfChoice = p.weapons.weaponOfChoice;
    return AvPlayerControlModel(p.data, in);
}

AvPlayerControlTargets AvPlayerControlTargetsOf(AvAirplaneProperty &p)
{
    // The four records are matched by position, so their order must follow that of
    // AvPlayerControlTargets.
    return {p.controls, p.triggers, p.status, p.weapons.turretStates};
}

static AvControllerInputs ControllerInputs(const AvAirplaneProperty &p)
{
    const AvAirplaneStatus &s = p.status;
    AvControllerInputs in;
    in.aero = AeroInputs(p);
    in.settings = SettingInputs(p);
    in.onGround = OnGround(p);
    // This adds up the whole load through the mass model, one of the costs that AvRunControllersOf
    // and AvComputeAutoRudderOf avoid when they can.
    in.totalMass = AvTotalWeightOf(p);
    in.angleOfAttack = s.angleOfAttack;
    in.altitude = s.position.y();
    in.afterburnerOn = s.afterburnerOn;
    in.attitude = s.AttitudeSines();
    in.velocity = s.velocity;
    in.pitchRate = s.pitchRate;
    in.pitchAcceleration = s.pitchAcceleration;
    // Copies the three load factors in their stored order, newest first; the bound must match the
    // size of loadFactorHistory in both records.
    for (int i = 0; i < 3; ++i) {
        in.loadFactorHistory[i] = s.loadFactorHistory[i];
    }
    in.lateralForce = s.lateralForce;
    return in;
}

AvControllerModel AvControllersOf(const AvAirplaneProperty &p)
{
    return AvControllerModel(p.data, [&p] { return ControllerInputs(p); });
}

void AvRunControllersOf(AvAirplaneProperty &p, double dt)
{
    const AvAirplaneControllers &k = p.controllers;
    // Each comparison yields 0 or 1, so the bitwise or gives the same truth value as a logical
    // one, but without short-circuiting: all five flags are tested. A flag counts as on only when
    // it equals 1.
    if ((k.speedControllerOn == 1) | (k.bankControllerOn == 1) | (k.pitchControllerOn == 1) |
        (k.gControllerOn == 1) | (k.aoaControllerOn == 1)) {
        AvControllersOf(p).Run(p.controllers, p.controls, dt);
    } else if (p.controls.autoVariableGeometryWing == 1) {
        // Reached with all five controllers off and the automatic wing on. Everything except the
        // speed keeps its default here, so if the wing schedule in Run comes to read another
        // input, it must be filled here too. With the automatic wing off as well, nothing runs and
        // the controls stay as they are.
        AvControllerInputs in;
        in.aero.speed = p.status.speed;
        AvControllerModel(p.data, in).Run(p.controllers, p.controls, dt);
    }
}

// An autopilot sets the automatic rudder at every step: the controllers'
// whole inputs record is several times the work of the answer.
void AvComputeAutoRudderOf(const AvAirplaneProperty &p, AvAirplaneControls &c)
{
    const AvAirplaneStatus &s = p.status;
    // The weight goes in as a callable, so the loads are added up only if the rudder computation
    // asks for them; the result is written to c, which need not be p's own controls.
    AvControllerModel::ComputeAutoRudder(p.data, AeroInputs(p), OnGround(p), [&p] { return AvTotalWeightOf(p); },
                                         s.AttitudeSines(), s.velocity, s.lateralForce, c);
}

static AvAirDataInputs AirDataInputs(const AvAirplaneProperty &p)
{
    AvAirDataInputs in;
    in.velocity = p.status.velocity;
    // Agrees with the attitude and position only once UpdateMatrix has run after their last
    // change.
    in.inverseMatrix = p.status.inverseMatrix;
    in.onGround = OnGround(p);
    in.altitude = p.status.position.y();
    return in;
}

AvAirDataModel AvAirDataOf(const AvAirplaneProperty &p)
{
    return AvAirDataModel([&p] { return AirDataInputs(p); });
}

AvPropulsionModel AvPropulsionOf(const AvAirplaneProperty &p)
{
    return AvPropulsionModel(p.data, PropulsionInputs(p));
}

static AvMassInputs MassInputs(const AvAirplaneProperty &p)
{
    // Only the weapon counts and smoke oil are taken; fuel and payload belong to the status and
    // are handed to GetTotalWeight separately.
    const AvAirplaneWeapons &w = p.weapons;
    AvMassInputs in;
    in.numAIM9 = w.numAIM9;
    in.numAIM120 = w.numAIM120;
    in.numAGM65 = w.numAGM65;
    in.numB500 = w.numB500;
    in.numB250 = w.numB250;
    in.numRocket = w.numRocket;
    in.smokeOil = w.smokeOil;
    return in;
}

AvMassModel AvMassOf(const AvAirplaneProperty &p)
{
    return AvMassModel(p.data, [&p] { return MassInputs(p); });
}

AvAeroModel AvAeroOf(const AvAirplaneProperty &p)
{
    return AvAeroModel(p.data, [&p] { return AeroInputs(p); });
}

AvAeroModel AvAeroOf(const AvAirplaneProperty &p, double airDensity)
{
    // The full record is filled first and then its density replaced, so the order matters. The
    // property keeps its own density, and the record is a snapshot, unlike in the overload above.
    AvAeroInputs in = AeroInputs(p);
    in.airDensity = airDensity;
    return AvAeroModel(p.data, in);
}

static AvForceInputs ForceInputs(const AvAirplaneProperty &p)
{
    const AvAirplaneStatus &s = p.status;
    AvForceInputs in;
    in.aero = AeroInputs(p);
    in.engine = PropulsionInputs(p);
    in.angleOfAttack = s.angleOfAttack;
    in.thrustReverser = s.thrustReverser;
    in.brake = s.brake;
    in.altitude = s.position.y();
    in.onGround = OnGround(p);
    // Stopped is derived afresh from fuel, state and wire, so it can be 1 while the copied
    // throttle is still above zero.
    in.engineStopped = EngineStopped(p);
    in.velocity = s.velocity;
    in.matrix = s.matrix;
    return in;
}

AvForceModel AvForcesOf(const AvAirplaneProperty &p)
{
    return AvForceModel(p.data, [&p] { return ForceInputs(p); });
}

static AvRotationInputs RotationInputs(const AvAirplaneProperty &p)
{
    const AvAirplaneStatus &s = p.status;
    AvRotationInputs in;
    in.aero = AeroInputs(p);
    in.elevator = p.controls.elevator;
    in.elevatorTrim = p.controls.elevatorTrim;
    in.aileron = p.controls.aileron;
    in.rudder = p.controls.rudder;
    // Passed beside the raw rudder setting above, so the rotation model has both values.
    in.effectiveRudder = AvControlSettingModel::GetEffectiveRudder(p.controls);
    in.airplaneState = s.airplaneState;
    in.onGround = OnGround(p);
    in.aoaHeld = AOAHeld(p);
    in.brake = s.brake;
    in.throttle = s.throttle;
    in.angleOfAttack = s.angleOfAttack;
    // The pose only steers a wreck's spin and the wheels: the rest of the
    // time it is not read, so not copied.
    if (in.airplaneState == AVSTATE_DEADSPIN) {
        in.attitude = s.AttitudeSines();
    }
    // A flat spin needs the velocity but not the matrix, hence two separate tests. In other states
    // these fields keep their defaults, so a rotation model that reads them in a new state needs
    // the matching test widened here.
    if (in.onGround == 1 || in.airplaneState == AVSTATE_DEADFLATSPIN) {
        in.velocity = s.velocity;
    }
    if (in.onGround == 1) {
        in.inverseMatrix = s.inverseMatrix;
    }
    in.pitchRate = s.pitchRate;
    in.yawRate = s.yawRate;
    in.rollRate = s.rollRate;
    return in;
}

AvRotationModel AvRotationOf(const AvAirplaneProperty &p)
{
    return AvRotationModel(p.data, [&p] { return RotationInputs(p); });
}

// What the turn of the rates and the drift with the wind read.
static AvMotionInputs TurningInputs(const AvAirplaneProperty &p)
{
    const AvAirplaneStatus &s = p.status;
    AvMotionInputs in;
    in.speed = s.speed;
    in.airplaneState = s.airplaneState;
    in.onGround = OnGround(p);
    in.pitchAcceleration = s.pitchAcceleration;
    in.yawAcceleration = s.yawAcceleration;
    in.rollAcceleration = s.rollAcceleration;
    return in;
}

static AvMotionInputs MotionInputs(const AvAirplaneProperty &p, double totalMass)
{
    const AvAirplaneStatus &s = p.status;
    // Starts from the turning record so the shared fields are filled in one place, then adds the
    // forces, mass, horizontal speed and brake that turning leaves at their defaults.
    AvMotionInputs in = TurningInputs(p);
    in.aeroForce = s.aeroForce;
    in.gravityForce = s.gravityForce;
    in.totalMass = totalMass;
    in.horizontalSpeed = s.horizontalSpeed;
    in.brake = s.brake;
    return in;
}

AvMotionModel AvMotionOf(const AvAirplaneProperty &p)
{
    // The weight is computed inside the callable, so it reflects the loads at the time the record
    // is built.
    return AvMotionModel(p.data, [&p] { return MotionInputs(p, AvTotalWeightOf(p)); });
}

AvMotionModel AvMotionOf(const AvAirplaneProperty &p, double totalMass)
{
    // totalMass is captured by value because the parameter is gone once this function returns; p
    // is still held by reference.
    return AvMotionModel(p.data, [&p, totalMass] { return MotionInputs(p, totalMass); });
}

AvMotionModel AvTurningOf(const AvAirplaneProperty &p)
{
    return AvMotionModel(p.data, [&p] { return TurningInputs(p); });
}

static AvDeckInputs DeckInputs(const AvAirplaneProperty &p)
{
    AvDeckInputs in;
    in.position = p.status.position;
    // The position at the start of the flight step; with the current one it spans the path flown
    // during the step.
    in.previousPosition = p.status.previousState.position;
    in.matrix = p.status.matrix;
    in.brake = p.status.brake;
    in.throttle = p.status.throttle;
    return in;
}

AvDeckModel AvDeckOf(const AvAirplaneProperty &p)
{
    return AvDeckModel(p.data, [&p] { return DeckInputs(p); });
}

static AvGroundContactInputs GroundContactInputs(const AvAirplaneProperty &p)
{
    AvGroundContactInputs in;
    // The deck height of the carrier in contact, or 0.0 without one.
    in.groundHeight = DeckHeight(p);
    in.speed = p.status.speed;
    in.landingGear = p.status.landingGear;
    return in;
}

AvGroundContactModel AvGroundContactOf(const AvAirplaneProperty &p)
{
    return AvGroundContactModel(p.data, [&p] { return GroundContactInputs(p); });
}

static AvEnvelopeInputs EnvelopeInputs(const AvAirplaneProperty &p, double totalMass)
{
    const AvAirplaneStatus &s = p.status;
    AvEnvelopeInputs in;
    in.angleOfAttack = s.angleOfAttack;
    in.speed = s.speed;
    in.nozzle = s.nozzle;
    in.totalMass = totalMass;
    in.aeroForce = s.aeroForce;
    in.gravityForce = s.gravityForce;
    in.inverseMatrix = s.inverseMatrix;
    in.attitude = s.AttitudeSines();
    in.velocity = s.velocity;
    return in;
}

AvEnvelopeModel AvEnvelopeOf(const AvAirplaneProperty &p)
{
    return AvEnvelopeModel(p.data, [&p] { return EnvelopeInputs(p, AvTotalWeightOf(p)); });
}

AvEnvelopeModel AvEnvelopeOf(const AvAirplaneProperty &p, double totalMass)
{
    // The caller vouches for the weight: a load changed since it was computed would leave the mass
    // out of step with the forces read from the status.
    return AvEnvelopeModel(p.data, [&p, totalMass] { return EnvelopeInputs(p, totalMass); });
}

AvSampleModel AvSampleOf(const AvAirplaneProperty &p)
{
    // One envelope model answers both questions below, so the g and its out-of-range flag come
    // from the same binding.
    const AvEnvelopeModel envelope = AvEnvelopeOf(p);
    AvSampleInputs in;
    in.g = envelope.GetG();
    in.smokeOn = p.IsSmokeOn();
    in.highG = envelope.IsGOutOfRange();
    return AvSampleModel(in);
}
