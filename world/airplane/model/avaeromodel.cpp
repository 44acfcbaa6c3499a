/*
 * Computes lift, drag and the responsiveness of the three axes from the airplane's coefficients
 * and a snapshot of its motion. The snapshot is copied at construction and no method changes it,
 * so calls may come in any order, but a new state needs a new model. Lift and drag take their
 * speed as an argument; the manoeuvrabilities and GetAOAForLift use the snapshot's.
 */
#include "world/airplane/model/avaeromodel.h"

#include <math.h>

#include "core/kwconstants.h"
#include "geometry/kwvec.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/data/avunits.h"

namespace {

const double kQuarterPi = KW_PI / 4.0;

// 0 below v1, full from v2 up, linear between.
double SpeedRamp(double c, double v, double v1, double v2)
{
    if (v < v1) {
        return 0.0;
    }
    // Only v1 <= v < v2 gets here, so the divisor is positive and equal speeds make a plain step.
    // With c = 2, v1 = 50 and v2 = 100, v = 75 gives 1.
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

void AvAeroModel::GetPitchManeuverability(double &maneuverability, double &stability) const
{
    maneuverability = SpeedRamp(data.pitchManeuver, in.speed, data.maneuverSpeed1, data.maneuverSpeed2);
    stability = data.pitchStability;
}

double AvAeroModel::GetRollManeuverability() const
{
    return SpeedRamp(data.rollManeuver, in.speed, data.maneuverSpeed1, data.maneuverSpeed2);
}

double AvAeroModel::GetYawManeuverability() const
{
    double g = SpeedRamp(data.yawManeuver, in.speed, data.maneuverSpeed1, data.maneuverSpeed2);
    // For a positive constant the ramp stays below three times it, so a taxiing airplane gets
    // exactly that value at every speed, even below maneuverSpeed1 where the ramp gives 0.
    if (in.airplaneState == AVSTATE_ONGROUND && in.speed > KwTolerance && in.verticalVelocity < KwTolerance &&
        g < 3.0 * data.yawManeuver) {
        g = 3.0 * data.yawManeuver;
    }
    return g;
}

double AvAeroModel::GetYawResponse(double rudderInput) const
{
    return GetYawManeuverability() / data.yawStability * (data.maxInputSideslip * rudderInput - in.sideslip);
}

double AvAeroModel::GetRollConstant() const
{
    return data.rollManeuver * data.rollManeuver / (data.rollManeuver * 8.0 * data.maxInputRoll);
}

// On the ground the nose stays on the path, so the yaw model settles where
// (MXIPTSSA x rudder) x gain equals CYAWSTAB x yaw rate; the gain is the
// taxiing one (at least three times CYAWMANE). Dividing by the speed (at
// least 1 m/s) gives the turn per metre; its inverse is the turn radius.
double AvAeroModel::GetGroundSteeringRate(double rudderSetting) const
{
    if (data.yawStability <= KwTolerance) {
        return 0.0;
    }
    double gain = GetYawManeuverability();
    // GetYawManeuverability applies this floor only while taxiing; repeating it covers an airplane
    // at rest.
    gain = gain > 3.0 * data.yawManeuver ? gain : 3.0 * data.yawManeuver;
    double yawRate = data.maxInputSideslip * fabs(KwClampNanToLow(rudderSetting, -1.0, 1.0)) * gain / data.yawStability;
    double speed = in.speed > 1.0 ? in.speed : 1.0;
    return yawRate / speed;
}

// ---- lift and drag ----

double AvAeroModel::GetLift(double aoa, double speed) const
{
    if (AvIsFinalState(in.airplaneState)) {
        return 0.0;
    }
    double cl = 0.0;
    if (data.criticalAOANegative <= aoa && aoa <= data.criticalAOAPositive) {
        cl = (aoa * data.liftSlope + data.liftCoefficientAtZero) * (in.flap * data.clByFlap + 1.0);
    }
    if (data.hasVariableGeometryWing == 1) {
        cl *= in.variableGeometryWing * data.clVariableGeometry + 1.0;
    }
    return cl * DynamicPressureArea(in.airDensity, speed, data.wingArea);
}

double AvAeroModel::GetDrag(double aoa, double speed) const
{
    double a = aoa;
    // Airflow from behind is folded to the front: 170 degrees becomes 10, and 100 becomes 80,
    // which the clamp then cuts to 45.
    if (a > avPi / 2.0) {
        a = avPi - a;
    } else if (a < -avPi / 2.0) {
        a = -avPi - a;
    }
    a = KwClampNanToLow(a, -kQuarterPi, kQuarterPi);
    if (in.airplaneState == AVSTATE_DEADFLATSPIN) {
        a = 0.0;
    }
    double cd = data.dragCoefficientMin + data.dragFactor * a * a;
    bool belowCritical = speed < data.criticalSpeed && data.dragCoefficientMin < data.dragCoefficientAtMaxSpeed;
    if (!belowCritical && data.maxSpeed - data.criticalSpeed > KwTolerance) {
        cd += (data.dragCoefficientAtMaxSpeed - data.dragCoefficientMin) * (speed - data.criticalSpeed) /
              (data.maxSpeed - data.criticalSpeed);
        // A coefficient that falls with speed can cross zero beyond maxSpeed: from 0.05 at 200 m/s
        // to 0.03 at 300, the line reaches -0.01 at 500.
        if (cd < 0.0) {
            cd = data.dragCoefficientAtMaxSpeed;
        }
    }
    if (data.hasSpoiler == 1) {
        cd *= in.spoiler * data.cdSpoiler + 1.0;
    }
    if (data.hasVariableGeometryWing == 1) {
        cd *= in.variableGeometryWing * data.cdVariableGeometry + 1.0;
    }
    cd *= (in.flap * data.cdByFlap + 1.0) * (in.landingGear * data.cdByGear + 1.0);
    return cd * DynamicPressureArea(in.airDensity, speed, data.wingArea);
}

double AvAeroModel::GetAOAForLift(double need) const
{
    // Between the critical angles lift is linear, so two samples define the line: 1000 N at 0 and
    // 6000 N at 5 degrees put 11000 N at 10 degrees. The result is not held to the critical
    // angles.
    double l0 = GetLift(0.0, in.speed);
    double slope = (GetLift(kFiveDegrees, in.speed) - l0) / kFiveDegrees;
    if (fabs(slope) <= KwTolerance) {
        return 0.0;
    }
    return (need - l0) / slope;
}
