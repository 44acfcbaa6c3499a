/*
 * Turns the control settings and present motion into pitch, yaw and roll accelerations. The two
 * dead-spin states bypass the controls and drive the airplane toward fixed attitudes and rates.
 * Otherwise each axis is a target error times a speed-dependent gain, and the post-stall terms are
 * added last, on top of those results.
 */
#include "world/airplane/model/avrotationmodel.h"

#include <math.h>

#include "world/airplane/model/avmodelshared.h"
#include "world/data/avunits.h"

double AvRotationModel::GetCommandedAOA() const
{
    return in.aoaHeld == 1 ? 0.0 : (in.elevator + in.elevatorTrim) * data.maxInputAOA;
}

void AvRotationModel::HoldRollOnGround(AvAirplaneKinematics &motion, int onGround, int overrunFlag)
{
    if (onGround == 1 && overrunFlag == 0) {
        motion.rollRate = 0.0;
    }
}

void AvRotationModel::ComputeSpin(AvAirplaneAngularAccelerations &s) const
{
    // Pulls the nose toward straight down with unit gain, damped by half the pitch rate: level and
    // not rotating, the acceleration is -1.57 rad/s2.
    s.pitchAcceleration = (-avPi / 2.0 - in.attitude.Attitude().p()) - 0.5 * in.pitchRate;
    // The incoming yaw acceleration is read here and halved, so the caller must pass a slice that
    // already holds a value. The other paths overwrite it.
    s.yawAcceleration *= 0.5;
    s.rollAcceleration = avPi / 2.0 - in.rollRate;
}

void AvRotationModel::ComputeFlatSpin(AvAirplaneAngularAccelerations &s) const
{
    const KwVec3 &v = in.velocity;
    s.pitchAcceleration = (-avPi / 6.0 - in.angleOfAttack) - 0.5 * in.pitchRate;
    s.yawAcceleration = (avPi / 6.0 - in.aero.sideslip) - 0.5 * in.yawRate;
    // The roll rate sought depends on how steep the fall is against the larger level component.
    // Velocity (30, -50, 40) gives level 40, and -50 is below -40, so the target is pi rad/s
    // instead of five degrees per second.
    double level = fabs(v.x()) > fabs(v.z()) ? fabs(v.x()) : fabs(v.z());
    s.rollAcceleration = (v.y() > -level ? kFiveDegrees : avPi) - in.rollRate;
}

// On the ground the nose sits 2 degrees lower, 4 with the brakes on, and a
// nose-wheel airplane never below its standing angle.
double AvRotationModel::PitchTarget() const
{
    double aoaTarget = GetCommandedAOA();
    if (in.onGround == 1) {
        aoaTarget -= (1.0 + (in.brake >= 0.5 ? 1.0 : 0.0)) * kTwoDegrees;
        // z points forward, so the third wheel ahead of both main wheels marks a nose-wheel
        // airplane. Tail-wheel types get no lower limit.
        bool noseWheel = data.wheelGear.z() > data.leftGear.z() && data.wheelGear.z() > data.rightGear.z();
        if (noseWheel && aoaTarget < data.groundStaticAngle) {
            aoaTarget = data.groundStaticAngle;
        }
    }
    return aoaTarget;
}

void AvRotationModel::Compute(AvAirplaneAngularAccelerations &s) const
{
    if (in.airplaneState == AVSTATE_DEADSPIN) {
        ComputeSpin(s);
        return;
    }
    if (in.airplaneState == AVSTATE_DEADFLATSPIN) {
        ComputeFlatSpin(s);
        return;
    }
    double aoaTarget = PitchTarget();
    double slipTarget = data.maxInputSideslip * in.effectiveRudder;
    double rollTarget = data.maxInputRoll * in.aileron;
    const AvAeroModel aero(data, in.aero);
    double gp, stability;
    aero.GetPitchManeuverability(gp, stability);
    double gy = aero.GetYawManeuverability();
    double gr = aero.GetRollManeuverability();
    // A helicopter gets no pitch from the angle of attack; its pitch acceleration comes from the
    // post-stall term alone.
    s.pitchAcceleration =
        data.isHelicopter == 1 ? 0.0 : (aoaTarget - in.angleOfAttack) * gp - in.pitchRate * stability;
    s.yawAcceleration = (YawTarget(slipTarget) - in.aero.sideslip) * gy - data.yawStability * in.yawRate;
    s.rollAcceleration = (rollTarget - in.rollRate) * gr;
    AddPostStallAuthority(s);
}

// Rolling backward the airplane steers toward pi minus the command, the way
// a reversing vehicle does; the target stays within pi/2 of the sideslip.
double AvRotationModel::YawTarget(double slipTarget) const
{
    const double sideslip = in.aero.sideslip;
    double y = slipTarget;
    if (in.onGround == 1) {
        KwVec3 ground(in.velocity.x(), 0.0, in.velocity.z()), local;
        in.inverseMatrix.Transform(local, ground, 0.0);
        if (local.z() < -kStillSpeed) {
            y = avPi - slipTarget;
            // Brings the target within half a turn of the sideslip, so the error takes the short
            // way round. Command 0.1 at sideslip -3.0 gives 3.04, which becomes -3.24: an error of
            // -0.24 instead of 6.04.
            if (y > sideslip + avPi) {
                y -= 2.0 * avPi;
            } else if (y < sideslip - avPi) {
                y += 2.0 * avPi;
            }
        } else if (local.z() < kStillSpeed) {
            // Nearly at rest the direction of travel means little, so the target equals the
            // sideslip and only the yaw damping is left.
            y = sideslip;
        }
    }
    // A target over a quarter turn away moves by half a turn: sliding tail first at sideslip 3.0
    // with target 0, it becomes 3.14 and the airplane settles backward.
    if (y < sideslip - avPi / 2.0) {
        y += avPi;
    }
    if (y > sideslip + avPi / 2.0) {
        y -= avPi;
    }
    return y;
}

// Post-stall values give control at any speed: unscaled gains, raw controls.
void AvRotationModel::AddPostStallAuthority(AvAirplaneAngularAccelerations &s) const
{
    // Parked with little throttle, the controls must not turn the airplane.
    if (in.airplaneState == AVSTATE_STOPPED && in.throttle <= 0.15) {
        return;
    }
    // The term acts only while the rate is under its limit: limit 0.5, full elevator and rate 0.2
    // add 0.3 times the gain. A limit of 0 switches the axis off, since no magnitude is below 0.
    if (fabs(in.pitchRate) < data.postStallPitch) {
        s.pitchAcceleration += (in.elevator * data.postStallPitch - in.pitchRate) * data.pitchManeuver;
    }
    if (fabs(in.yawRate) < data.postStallYaw) {
        s.yawAcceleration += (in.rudder * data.postStallYaw - in.yawRate) * data.yawManeuver;
    }
    if (fabs(in.rollRate) < data.postStallRoll) {
        s.rollAcceleration += (in.aileron * data.postStallRoll - in.rollRate) * data.rollManeuver;
    }
}
