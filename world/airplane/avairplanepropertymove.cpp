// The flight step of the airplane property.
//
// Translation is a point mass under lift, drag, thrust, ground braking and
// gravity. Rotation is not a rigid-body moment model: each axis gets an
// angular acceleration from the error between a commanded quantity (angle
// of attack for pitch, sideslip for yaw, roll rate for roll) and the present
// one, with gains from the data scaled by speed. The step runs in a fixed
// order; the controllers, the ground and the deck have files of their own.

#include <math.h>

#include "core/kwlog.h"
#include "world/airplane/avairplanenetwork.h"
#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avatmosphere.h"
#include "world/sky/avweather.h"

namespace {

int IsEngineCut(int state)
{
    return (state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN ||
            state == AVSTATE_OVERRUN)
               ? 1
               : 0;
}

bool Finite(double v)
{
    return isfinite(v) != 0;
}

bool Finite(const KwVec3 &v)
{
    return Finite(v.x()) && Finite(v.y()) && Finite(v.z());
}

// Pitch up, turn left, then bank, by the three angles (pitch, yaw, roll).
void Rotate(KwAttitude &a, const KwVec3 &angles)
{
    a.PitchUp(angles.x());
    a.TurnLeft(angles.y());
    a.SetB(a.b() + angles.z());
}

KwVec3 ToWorld(const KwMatrix4x4 &m, const KwVec3 &local)
{
    KwVec3 out;
    m.Transform(out, local, 0.0);
    return out;
}

}  // namespace

// ---- the step ----

void AvAirplaneProperty::Move(double dt, AvGroundProperty *const *carriers, int numCarriers,
                              const AvWeather &weather)
{
    if (!Finite(dt) || dt < 0.0) {
        return;
    }
    AvAirplaneStatus &s = status;
    SavePreviousState();
    if (s.airplaneState == AVSTATE_OVERRUN) {
        controls.afterburnerControl = 0;
        controls.throttleControl = 0.0;
        s.velocity.Set(0.0, 0.0, 0.0);
        s.speed = 0.0;
    }
    s.landingGear = data.hasRetractableGear == 1 ? Approach(controls.landingGearControl, s.landingGear, 0.5, dt) : 1.0;
    s.brake = Approach(controls.brakeControl, s.brake, 2.0, dt);
    s.spoiler = data.hasSpoiler == 1 ? Approach(controls.spoilerControl, s.spoiler, 0.5, dt) : 0.0;
    s.throttle = Approach(controls.throttleControl, s.throttle, 2.0, dt);
    s.flap = Approach(controls.flapControl, s.flap, 0.5, dt);
    s.variableGeometryWing = Approach(controls.variableGeometryWingControl, s.variableGeometryWing, 0.2, dt);
    s.nozzle = Approach(controls.thrustVectorControl, s.nozzle, 1.0, dt);
    s.thrustReverser = Approach(controls.thrustReverserControl, s.thrustReverser, 1.0, dt);
    s.bombBayDoor = Approach(controls.bombBayDoorControl, s.bombBayDoor, 1.0 / 3.0, dt);
    for (int i = 0; i < weapons.turretStates.GetN() && i < data.turrets.GetN(); ++i) {
        AvTurretState &t = weapons.turretStates[i];
        t.heading = Approach(t.targetHeading, t.heading, data.turrets[i].headingRate, dt);
        t.pitch = Approach(t.targetPitch, t.pitch, data.turrets[i].pitchRate, dt);
    }
    if (IsEngineCut(s.airplaneState)) {
        s.throttle = 0.0;
    }
    s.propellerAngle += (s.throttle + 0.1) * 2.0 * avPi * dt + kPropellerStepTurn;

    RunController(dt);
    s.afterburnerOn = controls.afterburnerControl;
    UpdateAirData();
    BurnFuel(dt);
    UpdateMassAndGravity();
    ComputeForces();
    Translate(dt);
    ComputeAngularAccelerations();
    IntegrateRates(dt);
    AvStepPositionCorrections(s, s.position, dt);
    UpdateMatrix();
    UpdateCarrier(dt, carriers, numCarriers);
    DriftWithWind(dt, weather.GetWind());
    UpdateGroundContact(dt);
    TestStall();
    UpdateLoadFactorAndSideForce();
    UndoNonFiniteStep();
}

// ---- air data ----

void AvAirplaneProperty::UpdateAirData()
{
    AvAirplaneStatus &s = status;
    const KwVec3 &v = s.velocity;
    s.speed = v.Length();
    s.horizontalSpeed = sqrt(v.x() * v.x() + v.z() * v.z());
    KwVec3 b;
    s.inverseMatrix.Transform(b, v, 0.0);
    if (AvIsGroundState(s.airplaneState) && b.z() < 0.0) {
        b = -b;  // rolling backward: the airflow seen from behind
    }
    if (b.GetSquareLength() < kStillSpeed) {
        s.angleOfAttack = 0.0;
        s.sideslip = 0.0;
    } else {
        if (s.speed > KwTolerance) {
            b /= s.speed;
        }
        s.angleOfAttack = atan2(-b.y(), b.z());
        s.sideslip = atan2(b.x(), b.z());
    }
    s.airDensity = AvGetAirDensity(s.position.y());
}

// ---- mass and forces ----

void AvAirplaneProperty::UpdateMassAndGravity()
{
    status.mass = GetTotalWeight();
    status.gravityForce.Set(0.0, -avGravity * status.mass, 0.0);
}

void AvAirplaneProperty::ComputeForces()
{
    AvAirplaneStatus &s = status;
    KwVec3 braking(0.0, 0.0, 0.0);
    if (AvIsGroundState(s.airplaneState)) {
        KwVec3 u(s.velocity.x(), 0.0, s.velocity.z());
        if (u.Normalize() == KWOK) {
            double force = data.isHelicopter == 1 ? data.brakingForce : data.brakingForce * s.brake;
            braking = -force * u;
        }
    }

    KwVec3 t;
    GetThrustDirection(t);
    if (data.thrustReverserFactor > KwTolerance && s.thrustReverser > KwTolerance) {
        t = -t * (data.thrustReverserFactor * s.thrustReverser);
    }
    double thrust = 0.0;
    if (s.fuel <= KwTolerance || IsEngineCut(s.airplaneState) || contact.arrestingWireCaught == 1) {
        s.afterburnerOn = 0;
        s.throttle = 0.0;
    } else {
        double along = KwDot3(s.velocity, ToWorld(s.matrix, t));
        thrust = GetThrust(s.throttle, s.position.y(), along, s.afterburnerOn);
    }

    double a = s.angleOfAttack;
    double lift = GetLift(a, s.speed);
    KwVec3 local(-sin(s.sideslip) * cos(a) * lift + thrust * t.x(),
                 cos(s.sideslip) * cos(a) * lift + thrust * t.y(),
                 sin(a) * lift + thrust * t.z());
    KwVec3 f = ToWorld(s.matrix, local);
    KwVec3 back = -s.velocity;
    if (back.Normalize() == KWOK) {
        f += GetDrag(a, s.speed) * back;
    }
    s.aeroForce = f + braking;
}

// A total mass of 0 or less has no acceleration: the airplane coasts.
void AvAirplaneProperty::Translate(double dt)
{
    AvAirplaneStatus &s = status;
    double m = GetTotalWeight();
    if (m > 0.0) {
        s.velocity += (s.aeroForce + s.gravityForce) / m * dt;
    } else if ((stepProblemsReported & AVSTEP_ZERO_MASS) == 0) {
        stepProblemsReported |= AVSTEP_ZERO_MASS;
        KwLog(KWLOG_WARNING, "%s: total mass %g kg is not positive; the airplane cannot accelerate\n",
              data.identifier, m);
    }
    bool heldStill = s.horizontalSpeed < kStillSpeed && AvIsGroundState(s.airplaneState) &&
                     (s.brake >= 0.9 || data.isHelicopter == 1);
    if (heldStill) {
        s.velocity.SetX(0.0);
        s.velocity.SetZ(0.0);
    }
    s.position += s.velocity * dt;
}

// ---- rotation model ----

void AvAirplaneProperty::ComputeAngularAccelerations()
{
    AvAirplaneStatus &s = status;
    if (s.airplaneState == AVSTATE_DEADSPIN) {
        s.pitchAcceleration = (-avPi / 2.0 - s.attitude.p()) - 0.5 * s.pitchRate;
        s.yawAcceleration *= 0.5;
        s.rollAcceleration = avPi / 2.0 - s.rollRate;
        return;
    }
    if (s.airplaneState == AVSTATE_DEADFLATSPIN) {
        s.pitchAcceleration = (-avPi / 6.0 - s.angleOfAttack) - 0.5 * s.pitchRate;
        s.yawAcceleration = (avPi / 6.0 - s.sideslip) - 0.5 * s.yawRate;
        double level = fabs(s.velocity.x()) > fabs(s.velocity.z()) ? fabs(s.velocity.x()) : fabs(s.velocity.z());
        s.rollAcceleration = (s.velocity.y() > -level ? kFiveDegrees : avPi) - s.rollRate;
        return;
    }
    int onGround = AvIsGroundState(s.airplaneState);
    bool held = contact.carrier != nullptr && (contact.catapultEngaged == 1 || contact.arrestingWireCaught == 1);
    double aoaTarget = held ? 0.0 : (controls.elevator + controls.elevatorTrim) * data.maxInputAOA;
    double slipTarget = data.maxInputSideslip * GetEffectiveRudder();
    double rollTarget = data.maxInputRoll * controls.aileron;
    if (onGround) {
        aoaTarget -= (1.0 + (s.brake >= 0.5 ? 1.0 : 0.0)) * kTwoDegrees;
        bool noseWheel = data.wheelGear.z() > data.leftGear.z() && data.wheelGear.z() > data.rightGear.z();
        if (noseWheel && aoaTarget < data.groundStaticAngle) {
            aoaTarget = data.groundStaticAngle;
        }
        if (s.overrunFlag == 0) {
            s.rollRate = 0.0;
        }
    }
    double gp, stability;
    GetPitchManeuverability(gp, stability);
    double gy = GetYawManeuverability();
    double gr = GetRollManeuverability();
    s.pitchAcceleration = data.isHelicopter == 1 ? 0.0 : (aoaTarget - s.angleOfAttack) * gp - s.pitchRate * stability;
    s.yawAcceleration = (YawTarget(slipTarget, onGround) - s.sideslip) * gy - data.yawStability * s.yawRate;
    s.rollAcceleration = (rollTarget - s.rollRate) * gr;
    AddPostStallAuthority();
}

// The sideslip the yaw model steers to; rolling backward the airplane
// steers toward pi minus the command, the way a reversing vehicle does.
double AvAirplaneProperty::YawTarget(double slipTarget, int onGround) const
{
    const AvAirplaneStatus &s = status;
    double y = slipTarget;
    if (onGround) {
        KwVec3 ground(s.velocity.x(), 0.0, s.velocity.z()), local;
        s.inverseMatrix.Transform(local, ground, 0.0);
        if (local.z() < -kStillSpeed) {
            y = avPi - slipTarget;
            if (y > s.sideslip + avPi) {
                y -= 2.0 * avPi;
            } else if (y < s.sideslip - avPi) {
                y += 2.0 * avPi;
            }
        } else if (local.z() < kStillSpeed) {
            y = s.sideslip;
        }
    }
    if (y < s.sideslip - avPi / 2.0) {
        y += avPi;
    }
    if (y > s.sideslip + avPi / 2.0) {
        y -= avPi;
    }
    return y;
}

// Post-stall values give control at any speed: unscaled gains, raw controls.
void AvAirplaneProperty::AddPostStallAuthority()
{
    AvAirplaneStatus &s = status;
    if (s.airplaneState == AVSTATE_STOPPED && s.throttle <= 0.15) {
        return;
    }
    if (fabs(s.pitchRate) < data.postStallPitch) {
        s.pitchAcceleration += (controls.elevator * data.postStallPitch - s.pitchRate) * data.pitchManeuver;
    }
    if (fabs(s.yawRate) < data.postStallYaw) {
        s.yawAcceleration += (controls.rudder * data.postStallYaw - s.yawRate) * data.yawManeuver;
    }
    if (fabs(s.rollRate) < data.postStallRoll) {
        s.rollAcceleration += (controls.aileron * data.postStallRoll - s.rollRate) * data.rollManeuver;
    }
}

// ---- after the integration ----

// On the ground the wind fades with the fifth power of the speed fraction,
// so a parked airplane does not drift.
void AvAirplaneProperty::DriftWithWind(double dt, const KwVec3 &wind)
{
    AvAirplaneStatus &s = status;
    if (s.airplaneState == AVSTATE_FLYING) {
        s.position += wind * dt;
    } else if (AvIsGroundState(s.airplaneState)) {
        double k = data.maneuverSpeed2 > 0.0 ? s.speed / data.maneuverSpeed2 : 1.0;
        k = k < 1.0 ? k : 1.0;
        s.position += wind * (dt * k * k * k * k * k);
    }
}

void AvAirplaneProperty::TestStall()
{
    AvAirplaneStatus &s = status;
    if (s.airplaneState != AVSTATE_FLYING || data.isHelicopter == 1) {
        return;
    }
    if (s.angleOfAttack >= data.criticalAOANegative && s.angleOfAttack <= data.criticalAOAPositive) {
        return;
    }
    if (s.speed <= data.maneuverSpeed1 && data.thrustVectoring == 1) {
        KwVec3 t;
        GetThrustDirection(t);
        if (t.y() >= fabs(t.x()) && t.y() >= fabs(t.z())) {
            return;  // hanging on an upward thrust
        }
    }
    s.airplaneState = AVSTATE_STALL;
}

void AvAirplaneProperty::UpdateLoadFactorAndSideForce()
{
    AvAirplaneStatus &s = status;
    s.loadFactorHistory[2] = s.loadFactorHistory[1];
    s.loadFactorHistory[1] = s.loadFactorHistory[0];
    s.loadFactorHistory[0] = GetG();
    s.previousLateralForce = s.lateralForce;
    s.lateralForce = GetLateralForce();
}

// A value that left the finite range (from data the loader let through)
// would spread to every later step; the step is taken back instead.
void AvAirplaneProperty::UndoNonFiniteStep()
{
    AvAirplaneStatus &s = status;
    bool finite = Finite(s.position) && Finite(s.velocity) && Finite(s.attitude) && Finite(s.aeroForce) &&
                  Finite(s.pitchRate) && Finite(s.yawRate) && Finite(s.rollRate) &&
                  Finite(s.pitchAcceleration) && Finite(s.yawAcceleration) && Finite(s.rollAcceleration) &&
                  Finite(s.angleOfAttack) && Finite(s.sideslip) && Finite(s.speed) && Finite(s.fuel) &&
                  Finite(s.lateralForce) && Finite(s.loadFactorHistory[0]) && Finite(s.propellerAngle) &&
                  Finite(controls.elevator) && Finite(controls.aileron) && Finite(controls.autoRudder) &&
                  Finite(controls.throttleControl) && Finite(controls.spoilerControl);
    if (finite) {
        return;
    }
    if ((stepProblemsReported & AVSTEP_NON_FINITE) == 0) {
        stepProblemsReported |= AVSTEP_NON_FINITE;
        KwLog(KWLOG_ERROR, "%s: the flight step produced a non-finite value; the step is undone\n", data.identifier);
    }
    s.position = s.previousState.position;
    s.velocity = s.previousState.velocity;
    s.attitude = s.previousState.attitude;
    s.speed = s.velocity.Length();
    s.aeroForce.Set(0.0, 0.0, 0.0);
    s.pitchRate = s.yawRate = s.rollRate = 0.0;
    s.pitchAcceleration = s.yawAcceleration = s.rollAcceleration = 0.0;
    s.angleOfAttack = s.sideslip = 0.0;
    s.lateralForce = s.previousLateralForce = 0.0;
    s.loadFactorHistory[0] = s.loadFactorHistory[1] = s.loadFactorHistory[2] = 0.0;
    s.propellerAngle = Finite(s.propellerAngle) ? s.propellerAngle : 0.0;
    s.fuel = Finite(s.fuel) ? s.fuel : 0.0;
    controls.elevator = Finite(controls.elevator) ? controls.elevator : 0.0;
    controls.aileron = Finite(controls.aileron) ? controls.aileron : 0.0;
    controls.autoRudder = 0.0;
    controls.throttleControl = Finite(controls.throttleControl) ? controls.throttleControl : 0.0;
    controls.spoilerControl = Finite(controls.spoilerControl) ? controls.spoilerControl : 0.0;
    UpdateMatrix();
}

// ---- fourth-order integration ----

// Each stage evaluates the air data, the forces and the rotation model at
// the start state advanced by the previous stage's derivatives.
void AvAirplaneProperty::MoveRungeKutta(double dt)
{
    AvAirplaneStatus &s = status;
    const KwVec3 p0 = s.position, v0 = s.velocity;
    const KwAttitude a0 = s.attitude;
    const KwVec3 r0(s.pitchRate, s.yawRate, s.rollRate);
    const double advance[4] = {0.0, dt / 2.0, dt / 2.0, dt};
    const double m = GetTotalWeight();
    KwVec3 velocity[4], acceleration[4], rate[4], angular[4];
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            double h = advance[k];
            s.position = p0 + velocity[k - 1] * h;
            s.velocity = v0 + acceleration[k - 1] * h;
            s.attitude = a0;
            Rotate(s.attitude, rate[k - 1] * h);
            KwVec3 r = r0 + angular[k - 1] * h;
            s.pitchRate = r.x();
            s.yawRate = r.y();
            s.rollRate = r.z();
            UpdateMatrix();
        }
        velocity[k] = s.velocity;
        rate[k].Set(s.pitchRate, s.yawRate, s.rollRate);
        UpdateAirData();
        UpdateMassAndGravity();
        ComputeForces();
        ComputeAngularAccelerations();
        acceleration[k] = m > 0.0 ? (s.aeroForce + s.gravityForce) / m : KwVec3(0.0, 0.0, 0.0);
        angular[k].Set(s.pitchAcceleration, s.yawAcceleration, s.rollAcceleration);
    }
    double sixth = dt / 6.0;
    s.position = p0 + (velocity[0] + 2.0 * velocity[1] + 2.0 * velocity[2] + velocity[3]) * sixth;
    s.velocity = v0 + (acceleration[0] + 2.0 * acceleration[1] + 2.0 * acceleration[2] + acceleration[3]) * sixth;
    s.attitude = a0;
    Rotate(s.attitude, (rate[0] + 2.0 * rate[1] + 2.0 * rate[2] + rate[3]) * sixth);
    KwVec3 r = r0 + (angular[0] + 2.0 * angular[1] + 2.0 * angular[2] + angular[3]) * sixth;
    s.pitchRate = r.x();
    s.yawRate = r.y();
    s.rollRate = r.z();
}

// ---- read-outs ----

double AvAirplaneProperty::GetG() const
{
    double m = GetTotalWeight();
    if (!(m > 0.0)) {
        return 0.0;
    }
    KwVec3 local;
    status.inverseMatrix.Transform(local, status.aeroForce, 0.0);
    return local.y() / (m * avGravity);
}

int AvAirplaneProperty::IsGOutOfRange() const
{
    double g = GetG();
    return (g < -3.0 || g > 4.0) ? 1 : 0;
}

double AvAirplaneProperty::GetMachNumber() const
{
    double a = AvGetSpeedOfSound(status.position.y());
    return a > 0.0 ? status.speed / a : 0.0;
}

void AvAirplaneProperty::GetAcceleration(KwVec3 &acceleration) const
{
    double m = GetTotalWeight();
    if (!(m > 0.0)) {
        acceleration.Set(0.0, 0.0, 0.0);
        return;
    }
    acceleration = (status.aeroForce + status.gravityForce) / m;
}

// The side force in the frame of the airflow: the total force turned into
// the airplane frame, then about the up axis by the sideslip of the path.
double AvAirplaneProperty::GetLateralForce() const
{
    KwVec3 f, v;
    status.attitude.WorldToLocal(f, status.aeroForce + status.gravityForce);
    status.attitude.WorldToLocal(v, status.velocity);
    double e = atan2(-v.x(), v.z());
    return cos(-e) * f.x() - sin(-e) * f.z();
}
