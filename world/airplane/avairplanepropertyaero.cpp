// The aerodynamic and engine model of the airplane property: manoeuvrability
// by speed, lift, drag and thrust, and the derivation of the coefficients
// from the reference performance of the data file (AUTOCALC).
//
// Lift  = Cl x 0.5 rho v^2 S, Cl = (a liftSlope + liftCoefficientAtZero)
//         x flap and wing-sweep factors, 0 outside CRITAOAM..CRITAOAP.
// Drag  = Cd x 0.5 rho v^2 S, Cd = dragCoefficientMin + dragFactor a^2,
//         rising linearly from CRITSPED to dragCoefficientAtMaxSpeed at
//         MAXSPEED, times spoiler, wing-sweep, flap and gear factors.
// AutoCalc solves these for the coefficients: the cruise is flown at zero
// angle of attack, the landing at REFAOALD with flaps and gear down, and the
// thrust at each reference point equals the drag there.

#include <math.h>

#include "core/avstdsink.h"
#include "core/kwconstants.h"
#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avatmosphere.h"

namespace {

const double kQuarterPi = KW_PI / 4.0;

// 0 below v1, full from v2 up, linear between.
double SpeedRamp(double c, double v, double v1, double v2)
{
    if (v < v1) {
        return 0.0;
    }
    if (v < v2) {
        return c * (v - v1) / (v2 - v1);
    }
    return c;
}

double DynamicPressureArea(double density, double speed, double area)
{
    return 0.5 * density * speed * speed * area;
}

}  // namespace

// ---- manoeuvrability ----

void AvAirplaneProperty::GetPitchManeuverability(double &maneuverability, double &stability) const
{
    maneuverability = SpeedRamp(data.pitchManeuver, status.speed, data.maneuverSpeed1, data.maneuverSpeed2);
    stability = data.pitchStability;
}

double AvAirplaneProperty::GetRollManeuverability() const
{
    return SpeedRamp(data.rollManeuver, status.speed, data.maneuverSpeed1, data.maneuverSpeed2);
}

// Taxiing (on the ground, moving, not climbing) steers with at least three
// times the yaw constant.
double AvAirplaneProperty::GetYawManeuverability() const
{
    double g = SpeedRamp(data.yawManeuver, status.speed, data.maneuverSpeed1, data.maneuverSpeed2);
    if (status.airplaneState == AVSTATE_ONGROUND && status.speed > KwTolerance &&
        status.velocity.y() < KwTolerance && g < 3.0 * data.yawManeuver) {
        g = 3.0 * data.yawManeuver;
    }
    return g;
}

double AvAirplaneProperty::GetYawResponse(double rudderInput) const
{
    return GetYawManeuverability() / data.yawStability * (data.maxInputSideslip * rudderInput - status.sideslip);
}

double AvAirplaneProperty::GetRollConstant() const
{
    return data.rollManeuver * data.rollManeuver / (data.rollManeuver * 8.0 * data.maxInputRoll);
}

// Held by the catapult or the arresting wire, the airplane commands nothing.
double AvAirplaneProperty::GetCommandedAOA() const
{
    if (contact.carrier != nullptr && (contact.catapultEngaged == 1 || contact.arrestingWireCaught == 1)) {
        return 0.0;
    }
    return (controls.elevator + controls.elevatorTrim) * data.maxInputAOA;
}

double AvAirplaneProperty::Approach(double target, double current, double rate, double dt)
{
    double d = rate * dt;
    if (current > target) {
        return current - d > target ? current - d : target;
    }
    if (current < target) {
        return current + d < target ? current + d : target;
    }
    return current;
}

// Turns the nose about the airplane's own up axis onto its path.
void AvAirplaneProperty::AlignHeadingToVelocity()
{
    int state = status.airplaneState;
    if ((state != AVSTATE_FLYING && state != AVSTATE_STALL) || !(status.velocity.Length() > 1.0)) {
        return;
    }
    KwVec3 local;
    status.attitude.WorldToLocal(local, status.velocity);
    status.attitude.TurnLeft(atan2(-local.x(), local.z()));
}

void AvAirplaneProperty::BurnFuel(double dt)
{
    double rate = (data.hasAfterburner == 1 && status.afterburnerOn == 1) ? data.fuelAfterburner
                                                                      : data.fuelMilitary * status.throttle;
    status.fuel -= rate * dt;
    if (status.fuel < KwTolerance) {
        status.fuel = 0.0;
    }
}

void AvAirplaneProperty::IntegrateRates(double dt)
{
    status.pitchRate += status.pitchAcceleration * dt;
    status.yawRate += status.yawAcceleration * dt;
    status.rollRate += status.rollAcceleration * dt;
    status.attitude.PitchUp(status.pitchRate * dt);
    status.attitude.TurnLeft(status.yawRate * dt);
    status.attitude.SetB(status.attitude.b() + status.rollRate * dt);
}

// ---- lift, drag, thrust ----

double AvAirplaneProperty::GetLift(double aoa, double speed) const
{
    if (AvIsFinalState(status.airplaneState)) {
        return 0.0;
    }
    double cl = 0.0;
    if (data.criticalAOANegative <= aoa && aoa <= data.criticalAOAPositive) {
        cl = (aoa * data.liftSlope + data.liftCoefficientAtZero) * (status.flap * data.clByFlap + 1.0);
    }
    if (data.hasVariableGeometryWing == 1) {
        cl *= status.variableGeometryWing * data.clVariableGeometry + 1.0;
    }
    return cl * DynamicPressureArea(status.airDensity, speed, data.wingArea);
}

double AvAirplaneProperty::GetDrag(double aoa, double speed) const
{
    double a = aoa;
    if (a > avPi / 2.0) {
        a = avPi - a;
    } else if (a < -avPi / 2.0) {
        a = -avPi - a;
    }
    a = AvClamp(a, -kQuarterPi, kQuarterPi);
    if (status.airplaneState == AVSTATE_DEADFLATSPIN) {
        a = 0.0;
    }
    double cd = data.dragCoefficientMin + data.dragFactor * a * a;
    bool belowCritical = speed < data.criticalSpeed && data.dragCoefficientMin < data.dragCoefficientAtMaxSpeed;
    if (!belowCritical && data.maxSpeed - data.criticalSpeed > KwTolerance) {
        cd += (data.dragCoefficientAtMaxSpeed - data.dragCoefficientMin) * (speed - data.criticalSpeed) /
              (data.maxSpeed - data.criticalSpeed);
        if (cd < 0.0) {
            cd = data.dragCoefficientAtMaxSpeed;
        }
    }
    if (data.hasSpoiler == 1) {
        cd *= status.spoiler * data.cdSpoiler + 1.0;
    }
    if (data.hasVariableGeometryWing == 1) {
        cd *= status.variableGeometryWing * data.cdVariableGeometry + 1.0;
    }
    cd *= (status.flap * data.cdByFlap + 1.0) * (status.landingGear * data.cdByGear + 1.0);
    return cd * DynamicPressureArea(status.airDensity, speed, data.wingArea);
}

double AvAirplaneProperty::GetThrust(double throttle, double altitude, double speed, int afterburner) const
{
    if (data.isJet != 1) {
        return GetPropellerThrust(throttle, altitude, speed);
    }
    double t = data.thrustMilitary * throttle;
    if (data.hasAfterburner == 1 && afterburner == 1) {
        t = data.thrustMilitary + throttle * (data.thrustAfterburner - data.thrustMilitary);
    }
    return t * AvGetAltitudeThrustFactor(altitude);
}

// Power over speed above PROPVMIN; below it the tangent of that curve at
// PROPVMIN, which stays finite at rest.
double AvAirplaneProperty::GetPropellerThrust(double throttle, double altitude, double speed) const
{
    double r = AvGetAirDensity(altitude) / AvGetSeaLevelAirDensity();
    double power = data.thrustMilitary;
    if (speed > data.propellerMinSpeed) {
        return power * throttle * data.propellerEfficiency / speed * r;
    }
    double atMin = data.propellerEfficiency * power / data.propellerMinSpeed;
    return (atMin - (data.propellerMinSpeed - speed) * data.propellerLowSpeedSlope) * throttle * r;
}

void AvAirplaneProperty::GetThrustDirection(KwVec3 &direction) const
{
    if (data.thrustVectoring != 1) {
        direction.Set(0.0, 0.0, 1.0);
        return;
    }
    double n = status.nozzle;
    direction = data.thrustDirection1 * n + data.thrustDirection0 * (1.0 - n);
    if (direction.Normalize() != 1) {
        direction.Set(0.0, 0.0, 1.0);
    }
}

double AvAirplaneProperty::GetThrustWeightRatio() const
{
    if (data.isJet != 1) {
        return 0.0;
    }
    return data.thrustAfterburner / (GetTotalWeight() * avGravity);
}
