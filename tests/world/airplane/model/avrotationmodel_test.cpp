// The rotation model alone, with full gains (above MANESPD2): CPITMANE 4,
// CPITSTAB 2, CYAWMANE 3, CYAWSTAB 1, CROLLMAN 5; MXIPTAOA 0.2, MXIPTSSA
// 0.1, MXIPTROL 2. Half elevator, half rudder and a quarter aileron at
// rates 0.1, 0.02 and 0.1 rad/s with the airflow straight ahead:
//   pitch (0.5 x 0.2 - 0) x 4 - 0.1 x 2       = 0.2
//   yaw   (0.5 x 0.1 - 0) x 3 - 1 x 0.02      = 0.13
//   roll  (0.25 x 2 - 0.1) x 5                = 2.0

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "world/airplane/model/avrotationmodel.h"

namespace {

const double kRotationTwoDegrees = 2.0 * KW_PI / 180.0;

AvAirplaneData RotationFixture()
{
    AvAirplaneData d;
    d.maneuverSpeed1 = 50.0;
    d.maneuverSpeed2 = 100.0;
    d.pitchManeuver = 4.0;
    d.pitchStability = 2.0;
    d.yawManeuver = 3.0;
    d.yawStability = 1.0;
    d.rollManeuver = 5.0;
    d.maxInputAOA = 0.2;
    d.maxInputSideslip = 0.1;
    d.maxInputRoll = 2.0;
    return d;
}

AvRotationInputs RotationFlying(double speed)
{
    AvRotationInputs in;
    in.aero.speed = speed;
    in.elevator = 0.5;
    in.rudder = in.effectiveRudder = 0.5;
    in.aileron = 0.25;
    in.throttle = 0.5;
    in.velocity.Set(0.0, 0.0, speed);
    in.pitchRate = 0.1;
    in.yawRate = 0.02;
    in.rollRate = 0.1;
    return in;
}

AvRotationInputs RotationOnGround(double speed, double brake)
{
    AvRotationInputs in = RotationFlying(speed);
    in.airplaneState = in.aero.airplaneState = AVSTATE_ONGROUND;
    in.onGround = 1;
    in.brake = brake;
    return in;
}

TEST(RotationModel, AccelerationsOfTheThreeAxes)
{
    struct Row {
        const char *what;
        AvRotationInputs in;
        int helicopter;
        double postStallPitch;
        double pitch, yaw, roll;
    } rows[] = {
        {"flying", RotationFlying(150.0), 0, 0.0, 0.2, 0.13, 2.0},
        {"a helicopter's pitch is its own", RotationFlying(150.0), 1, 0.0, 0.0, 0.13, 2.0},
        {"held on the catapult", [] { AvRotationInputs i = RotationFlying(150.0); i.aoaHeld = 1; return i; }(), 0, 0.0,
         -0.2, 0.13, 2.0},
        // The nose sits 2 degrees lower on the ground; the taxiing yaw gain
        // is 3 x CYAWMANE = 9.
        {"rolling", RotationOnGround(150.0, 0.0), 0, 0.0, (0.1 - kRotationTwoDegrees) * 4 - 0.2, 0.05 * 9 - 0.02, 2.0},
        {"rolling braked", RotationOnGround(150.0, 1.0), 0, 0.0, (0.1 - 2 * kRotationTwoDegrees) * 4 - 0.2, 0.05 * 9 - 0.02, 2.0},
        {"half brake counts", RotationOnGround(150.0, 0.5), 0, 0.0, (0.1 - 2 * kRotationTwoDegrees) * 4 - 0.2,
         0.05 * 9 - 0.02, 2.0},
        // Backward the command turns round: pi - 0.05, folded to -0.05;
        // below MANESPD1 pitch and roll have no gain.
        {"rolling backward", [] { AvRotationInputs i = RotationOnGround(10.0, 0.0); i.velocity.Set(0, 0, -10); return i; }(),
         0, 0.0, -0.2, -0.05 * 9 - 0.02, 0.0},
        // PSTMPTCH 0.5 adds (0.5 x 0.5 - 0.1) x CPITMANE at any speed.
        {"post-stall pitch", RotationFlying(150.0), 0, 0.5, 0.2 + 0.6, 0.13, 2.0},
        {"post-stall pitch at rest", RotationFlying(0.0), 0, 0.5, -0.2 + 0.6, -0.02, 0.0},
    };
    for (const Row &r : rows) {
        AvAirplaneData d = RotationFixture();
        d.isHelicopter = r.helicopter;
        d.postStallPitch = r.postStallPitch;
        AvAirplaneAngularAccelerations out;
        AvRotationModel(d, r.in).Compute(out);
        EXPECT_NEAR(r.pitch, out.pitchAcceleration, 1e-12) << r.what;
        EXPECT_NEAR(r.yaw, out.yawAcceleration, 1e-12) << r.what;
        EXPECT_NEAR(r.roll, out.rollAcceleration, 1e-12) << r.what;
    }
}

// A spinning wreck pitches its nose down and rolls, the yaw dying away; a
// flat spin turns by pi/6 toward a sideslip and rolls level.
TEST(RotationModel, SpinsAndTheRollOfTheWheels)
{
    AvRotationInputs in = RotationFlying(150.0);
    in.airplaneState = AVSTATE_DEADSPIN;
    AvAirplaneAngularAccelerations out;
    out.yawAcceleration = 0.4;
    AvRotationModel(RotationFixture(), in).Compute(out);
    EXPECT_NEAR(-KW_PI / 2.0 - 0.05, out.pitchAcceleration, 1e-15);
    EXPECT_NEAR(0.2, out.yawAcceleration, 1e-15);
    EXPECT_NEAR(KW_PI / 2.0 - 0.1, out.rollAcceleration, 1e-15);

    in.airplaneState = AVSTATE_DEADFLATSPIN;
    AvRotationModel(RotationFixture(), in).Compute(out);
    EXPECT_NEAR(-KW_PI / 6.0 - 0.05, out.pitchAcceleration, 1e-15);
    EXPECT_NEAR(KW_PI / 6.0 - 0.01, out.yawAcceleration, 1e-15);
    EXPECT_NEAR(5.0 * KW_PI / 180.0 - 0.1, out.rollAcceleration, 1e-15);

    struct Row {
        int onGround, overrunFlag;
        double rollRate;
    } rows[] = {{1, 0, 0.0}, {1, 1, 0.3}, {0, 0, 0.3}};
    for (const Row &r : rows) {
        AvAirplaneKinematics k;
        k.rollRate = 0.3;
        AvRotationModel::HoldRollOnGround(k, r.onGround, r.overrunFlag);
        EXPECT_EQ(r.rollRate, k.rollRate) << r.onGround << r.overrunFlag;
    }
    in = RotationFlying(150.0);
    in.elevatorTrim = 0.25;
    EXPECT_NEAR(0.15, AvRotationModel(RotationFixture(), in).GetCommandedAOA(), 1e-15);
    in.aoaHeld = 1;
    EXPECT_EQ(0.0, AvRotationModel(RotationFixture(), in).GetCommandedAOA());
}

}  // namespace
