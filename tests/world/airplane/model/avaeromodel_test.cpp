// The aerodynamic model alone: lift and drag of a small fixture airplane
// worked out by hand, the manoeuvrability ramps of the three axes, the
// angle of attack for a lift and the ground-steering rate.
//
// The fixture: 20 m^2, Cl = 0.2 + 5 a, CRITAOAP 0.3, CRITAOAM -0.2, CLBYFLAP
// 0.5; Cd = 0.02 + 0.5 a^2 up to CRITSPED 100 m/s, 0.04 at MAXSPEED 200
// m/s, CDBYGEAR 0.5, CDSPOILR 1; air of 1.2 kg/m^3 at 50 m/s, where
// 0.5 rho v^2 S = 30000 N.

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/world/airplane/model/modelfixtures.h"
#include "world/airplane/model/avaeromodel.h"

namespace {

AvAirplaneData AeroFixture()
{
    AvAirplaneData d = aerotest::HandWorkedAirplane();
    d.clByFlap = 0.5;
    d.cdByGear = 0.5;
    d.cdSpoiler = 1.0;
    d.maneuverSpeed1 = 50.0;
    d.maneuverSpeed2 = 100.0;
    d.pitchManeuver = 4.0;
    d.pitchStability = 2.0;
    d.rollManeuver = 6.0;
    d.yawManeuver = 1.0;
    d.yawStability = 2.0;
    d.maxInputSideslip = 0.2;
    d.maxInputRoll = 1.5;
    return d;
}

AvAeroInputs StillAir()
{
    AvAeroInputs in;
    in.airDensity = 1.2;
    in.landingGear = 0.0;
    return in;
}

TEST(AeroModel, LiftAndDragOfTheFixture)
{
    const AvAirplaneData d = AeroFixture();
    struct Row {
        const char *what;
        AvAeroInputs in;
        double aoa, speed, lift, drag;
    } rows[] = {
        // Cl 0.7, Cd 0.02 + 0.5 x 0.01
        {"clean at 0.1 rad", StillAir(), 0.1, 50.0, 0.7 * 30000.0, 0.025 * 30000.0},
        // Cl 0.7 x 1.5 with full flap (CDBYFLAP 0)
        {"full flap", [] { AvAeroInputs a = StillAir(); a.flap = 1.0; return a; }(), 0.1, 50.0, 1.05 * 30000.0,
         0.025 * 30000.0},
        // beyond CRITAOAP no lift; Cd 0.02 + 0.5 x 0.16
        {"beyond the critical angle", StillAir(), 0.4, 50.0, 0.0, 0.1 * 30000.0},
        // the gear down multiplies the drag by 1.5, the spoilers by 2
        {"gear and spoilers", [] { AvAeroInputs a = StillAir(); a.landingGear = 1.0; a.spoiler = 1.0; return a; }(),
         0.0, 50.0, 0.2 * 30000.0, 0.02 * 1.5 * 2.0 * 30000.0},
        // pi - 0.1 folds to 0.1 for the drag; no lift outside the range
        {"flying backward", StillAir(), KW_PI - 0.1, 50.0, 0.0, 0.025 * 30000.0},
        // above CRITSPED: + (0.04 - 0.02) x 50 / 100; 0.5 x 1.2 x 150^2 x 20
        {"above the critical speed", StillAir(), 0.0, 150.0, 0.2 * 270000.0, 0.03 * 270000.0},
        {"a wreck has no lift", [] { AvAeroInputs a = StillAir(); a.airplaneState = AVSTATE_DEAD; return a; }(),
         0.1, 50.0, 0.0, 0.025 * 30000.0},
        // a flat spin takes the drag at zero angle
        {"flat spin", [] { AvAeroInputs a = StillAir(); a.airplaneState = AVSTATE_DEADFLATSPIN; return a; }(), 0.3,
         50.0, 0.0, 0.02 * 30000.0},
    };
    for (const Row &r : rows) {
        const AvAeroModel model(d, r.in);
        EXPECT_NEAR(r.lift, model.GetLift(r.aoa, r.speed), 1e-9) << r.what;
        EXPECT_NEAR(r.drag, model.GetDrag(r.aoa, r.speed), 1e-9) << r.what;
    }
    // The angle whose lift is that of 0.1 rad: the slope is linear.
    AvAeroInputs at50 = StillAir();
    at50.speed = 50.0;
    EXPECT_NEAR(0.1, AvAeroModel(d, at50).GetAOAForLift(0.7 * 30000.0), 1e-12);
    AvAeroInputs atRest = StillAir();
    EXPECT_EQ(0.0, AvAeroModel(d, atRest).GetAOAForLift(1000.0));  // no slope at rest
}

// MANESPD1 50, MANESPD2 100: half the constant at 75 m/s; taxiing at 5 m/s
// the yaw gain is 3 x CYAWMANE, climbing it is 0.
TEST(AeroModel, ManoeuvrabilityRampsWithSpeed)
{
    const AvAirplaneData d = AeroFixture();
    struct Row {
        int state;
        double speed, verticalVelocity, pitch, roll, yaw;
    } rows[] = {
        {AVSTATE_FLYING, 40.0, 0.0, 0.0, 0.0, 0.0},    {AVSTATE_FLYING, 75.0, 0.0, 2.0, 3.0, 0.5},
        {AVSTATE_FLYING, 200.0, 0.0, 4.0, 6.0, 1.0},   {AVSTATE_ONGROUND, 5.0, 0.0, 0.0, 0.0, 3.0},
        {AVSTATE_ONGROUND, 5.0, 1.0, 0.0, 0.0, 0.0},   {AVSTATE_ONGROUND, 0.0, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Row &r : rows) {
        AvAeroInputs in = StillAir();
        in.airplaneState = r.state;
        in.speed = r.speed;
        in.verticalVelocity = r.verticalVelocity;
        const AvAeroModel model(d, in);
        double gp, stability;
        model.GetPitchManeuverability(gp, stability);
        EXPECT_DOUBLE_EQ(r.pitch, gp) << r.speed;
        EXPECT_EQ(2.0, stability);
        EXPECT_DOUBLE_EQ(r.roll, model.GetRollManeuverability()) << r.speed;
        EXPECT_DOUBLE_EQ(r.yaw, model.GetYawManeuverability()) << r.state << " " << r.speed;
    }
}

// Taxiing at 10 m/s with half rudder: yaw rate 0.2 x 0.5 x 3 / 2 = 0.15
// rad/s, 0.015 rad per metre; at rest the speed counts as 1 m/s (full
// rudder: 0.2 x 3 / 2 = 0.3 rad/m). The roll
// constant is 6^2 / (6 x 8 x 1.5); the yaw response at 75 m/s with full
// rudder and no sideslip 0.5 / 2 x 0.2.
TEST(AeroModel, SteeringRollConstantAndYawResponse)
{
    const AvAirplaneData d = AeroFixture();
    AvAeroInputs in = StillAir();
    in.airplaneState = AVSTATE_ONGROUND;
    in.speed = 10.0;
    EXPECT_NEAR(0.015, AvAeroModel(d, in).GetGroundSteeringRate(0.5), 1e-15);
    EXPECT_NEAR(0.015, AvAeroModel(d, in).GetGroundSteeringRate(-0.5), 1e-15);
    in.speed = 0.0;
    EXPECT_NEAR(0.3, AvAeroModel(d, in).GetGroundSteeringRate(2.0), 1e-15);  // the rudder held to 1
    EXPECT_NEAR(36.0 / 72.0, AvAeroModel(d, in).GetRollConstant(), 1e-15);
    in.airplaneState = AVSTATE_FLYING;
    in.speed = 75.0;
    EXPECT_NEAR(0.05, AvAeroModel(d, in).GetYawResponse(1.0), 1e-15);
}

}  // namespace
