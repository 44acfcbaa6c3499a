#include <math.h>

#include <string.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "geometry/mesh/kwshell.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "world/airplane/avairplaneproperty.h"

namespace {

class AvAirplaneAero : public testing::Test
{
protected:
    AvAirplaneAero() : folder("aero")
    {
    }
    void Load(AvAirplaneProperty &p, const char *text)
    {
        ASSERT_EQ(1, aerotest::LoadAirplane(p, text, folder));
    }
    aerotest::ScratchFolder folder;
};

// Expected coefficients worked out by hand from the derivation's formulas
// (standard-atmosphere densities 1.224991 at 0 m, 1.0220565 at 2000 m and
// 0.4149935 at 10000 m; jet thrust factor 0.7 at 10000 m).
//
// Trainer: W = 1000 kg x 9.807; cruise 60 m/s at 2000 m, 16 m^2.
//   slope of propeller thrust  -0.8 x 120000 / 20^2 = -240
//   Cl0 = W / (0.5 x 1.0220565 x 60^2 x 16)                     = 0.33317222
//   Cl slope = (W / (0.5 x 1.224991 x 30^2 x 16) / 1.5 - Cl0) / 0.2 = 2.04051534
//   cruise thrust 120000 x 0.75 x 0.8 / 60 x 1.0220565 / 1.224991
//   Cd min = that / (0.5 x 1.0220565 x 60^2 x 16)              = 0.03401386
//   landing thrust 120000 x 0.3 x 0.8 / 30; Cd land = / q / 1.4 / 1.1
//   drag factor (Cd land - Cd min) / 0.2^2                     = 0.91660714
//   Cd at max speed falls below Cd min and is raised to it.
//   braking 30^2 x 1000 / (2 x 300)                             = 1500 N
// Transport: W = 150000 kg x 9.807; cruise 230 m/s at 10000 m, 300 m^2.
//   Cl0 = 0.44672392, Cl slope = 2.46794468, Cd min = 0.7 x 600000 x 0.8 / q
//   = 0.10203544, drag factor 0.93293884, Cd at 240 m/s = 0.11713704,
//   critical speed 230 + 10 x 0.3 + 1 = 234, braking 70^2 x 150000 / 4000.
TEST_F(AvAirplaneAero, AutoCalcOfTheTwoInHouseAirplanes)
{
    AvAirplaneProperty trainer, transport;
    Load(trainer, aerotest::kTrainerData);
    Load(transport, aerotest::kTransportData);

    struct Row {
        const char *what;
        double got, expected;
    } rows[] = {
        {"trainer propeller slope", trainer.data.propellerLowSpeedSlope, -240.0},
        {"trainer Cl0", trainer.data.liftCoefficientAtZero, 0.33317222025722976},
        {"trainer Cl slope", trainer.data.liftSlope, 2.040515335583818},
        {"trainer Cd min", trainer.data.dragCoefficientMin, 0.03401385533988958},
        {"trainer drag factor", trainer.data.dragFactor, 0.9166071406528676},
        {"trainer Cd max speed", trainer.data.dragCoefficientAtMaxSpeed, 0.03401385533988958},
        {"trainer critical speed (given)", trainer.data.criticalSpeed, 70.0},
        {"trainer braking", trainer.data.brakingForce, 1500.0},
        {"transport Cl0", transport.data.liftCoefficientAtZero, 0.44672392128910354},
        {"transport Cl slope", transport.data.liftSlope, 2.4679446768747715},
        {"transport Cd min", transport.data.dragCoefficientMin, 0.10203544240721851},
        {"transport drag factor", transport.data.dragFactor, 0.932938837586421},
        {"transport Cd max speed", transport.data.dragCoefficientAtMaxSpeed, 0.11713704217321744},
        {"transport critical speed", transport.data.criticalSpeed, 234.0},
        {"transport braking", transport.data.brakingForce, 183750.0},
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(r.expected, r.got, 1e-9 * (1.0 + fabs(r.expected))) << r.what;
    }
    EXPECT_EQ(0, trainer.IsJet());
    EXPECT_EQ(1, transport.IsJet());
}

TEST_F(AvAirplaneAero, LiftDragAndThrustOfTheTwoAirplanes)
{
    AvAirplaneProperty trainer, transport;
    Load(trainer, aerotest::kTrainerData);
    Load(transport, aerotest::kTransportData);
    transport.status.airDensity = 0.4149935;  // 10000 m
    transport.status.landingGear = 0.0;
    trainer.status.airDensity = 1.224991;
    trainer.status.flap = 1.0;  // gear stays down (fixed)

    // Transport cruising at 10000 m, 230 m/s, 0.05 rad: below the critical
    // speed the drag has no high-speed rise.
    double q = 0.5 * 0.4149935 * 230.0 * 230.0 * 300.0;
    EXPECT_NEAR((0.05 * 2.4679446768747715 + 0.44672392128910354) * q, transport.GetLift(0.05, 230.0), 1e-3);
    EXPECT_NEAR((0.10203544240721851 + 0.932938837586421 * 0.0025) * q, transport.GetDrag(0.05, 230.0), 1e-3);
    // At 237 m/s, 3 m/s past the critical 234 m/s: the rise is 3/6 of the gap.
    double q2 = 0.5 * 0.4149935 * 237.0 * 237.0 * 300.0;
    double cd2 = 0.10203544240721851 + (0.11713704217321744 - 0.10203544240721851) * 0.5;
    EXPECT_NEAR(cd2 * q2, transport.GetDrag(0.0, 237.0), 1e-3);
    EXPECT_NEAR(600000.0 * 0.5 * 0.7, transport.GetThrust(0.5, 10000.0, 230.0, 1), 1e-6);
    EXPECT_EQ(0.0, transport.GetThrust(1.0, 20000.0, 230.0, 0));

    // Trainer on final at sea level, full flaps, gear down, 0.2 rad, 30 m/s:
    // its lift is the full weight (the landing reference) and its drag the
    // landing thrust of 960 N.
    EXPECT_NEAR(1000.0 * 9.807, trainer.GetLift(0.2, 30.0), 1e-6);
    EXPECT_NEAR(960.0, trainer.GetDrag(0.2, 30.0), 1e-6);
    // Propeller thrust: power over speed above 20 m/s, the tangent below,
    // twice the thrust at 20 m/s when at rest.
    EXPECT_NEAR(120000.0 * 0.8 / 40.0, trainer.GetThrust(1.0, 0.0, 40.0, 0), 1e-9);
    EXPECT_NEAR(4800.0, trainer.GetPropellerThrust(1.0, 0.0, 20.0), 1e-9);
    EXPECT_NEAR(9600.0, trainer.GetPropellerThrust(1.0, 0.0, 0.0), 1e-9);
    EXPECT_NEAR(4800.0 * 1.0220565 / 1.224991, trainer.GetPropellerThrust(0.5, 2000.0, 0.0), 1e-9);
}

TEST_F(AvAirplaneAero, LiftStopsAtTheCriticalAnglesAndInFinalStates)
{
    AvAirplaneProperty p;
    Load(p, aerotest::kTransportData);
    p.status.airDensity = 1.0;
    double crit = p.data.criticalAOAPositive;
    EXPECT_GT(p.GetLift(crit, 100.0), 0.0);
    EXPECT_EQ(0.0, p.GetLift(crit + 1e-9, 100.0));
    EXPECT_EQ(0.0, p.GetLift(p.data.criticalAOANegative - 1e-9, 100.0));
    for (int state : {AVSTATE_DEAD, AVSTATE_DEADSPIN, AVSTATE_DEADFLATSPIN, AVSTATE_OVERRUN}) {
        p.status.airplaneState = state;
        EXPECT_EQ(0.0, p.GetLift(0.1, 100.0)) << state;
    }
}

TEST_F(AvAirplaneAero, DragFoldsAndClampsTheAngle)
{
    AvAirplaneProperty p;
    Load(p, aerotest::kTransportData);
    p.status.airDensity = 1.0;
    const double deg = KW_PI / 180.0;
    EXPECT_DOUBLE_EQ(p.GetDrag(80 * deg, 100.0), p.GetDrag(100 * deg, 100.0));
    EXPECT_DOUBLE_EQ(p.GetDrag(-80 * deg, 100.0), p.GetDrag(-100 * deg, 100.0));
    EXPECT_DOUBLE_EQ(p.GetDrag(45 * deg, 100.0), p.GetDrag(60 * deg, 100.0));
    p.status.airplaneState = AVSTATE_DEADFLATSPIN;
    EXPECT_DOUBLE_EQ(p.GetDrag(0.0, 100.0), p.GetDrag(30 * deg, 100.0));
    // With the critical speed at the maximum speed there is no rise at all.
    p.status.airplaneState = AVSTATE_FLYING;
    p.data.criticalSpeed = p.data.maxSpeed;
    p.status.landingGear = 0.0;
    double q = 0.5 * 300.0 * 300.0 * 300.0;
    EXPECT_NEAR(p.data.dragCoefficientMin * q, p.GetDrag(0.0, 300.0), 1e-6);
}

TEST_F(AvAirplaneAero, AfterburnerThrustAndThrustWeightRatio)
{
    AvAirplaneProperty p;
    ASSERT_EQ(1, p.SendCommand("THRMILIT 50000N"));
    ASSERT_EQ(1, p.SendCommand("THRAFTBN 80000N"));
    ASSERT_EQ(1, p.SendCommand("WEIGHCLN 8000kg"));
    EXPECT_NEAR(65000.0, p.GetThrust(0.5, 0.0, 0.0, 1), 1e-9);
    EXPECT_NEAR(25000.0, p.GetThrust(0.5, 0.0, 0.0, 0), 1e-9);
    EXPECT_NEAR(50000.0 * 0.7, p.GetThrust(1.0, 10000.0, 0.0, 0), 1e-9);
    p.status.fuel = 2000.0;
    EXPECT_NEAR(80000.0 / (10000.0 * 9.807), p.GetThrustWeightRatio(), 1e-12);
    ASSERT_EQ(1, p.SendCommand("PROPELLR 100HP"));
    EXPECT_EQ(0.0, p.GetThrustWeightRatio());
}

// The consistency checks report and go on.
TEST_F(AvAirplaneAero, ConsistencyMessagesDoNotStopTheDerivation)
{
    AvAirplaneProperty p;
    aerotest::CaptureErrorPrints errors;
    std::string text = std::string(aerotest::kTransportData) + "REFVCRUS 250m/s\nAUTOCALC\nREFTCRUS 2.0\nAUTOCALC\n";
    Load(p, text.c_str());
    // Cd min 0.7 x 600000 x 2 / (0.5 x 0.4149935 x 250^2 x 300) = 0.215907
    // exceeds the landing Cd of 0.123027.
    // Each message names the AUTOCALC line it comes from.
    const int autoCalc = 2 + (int)std::count(aerotest::kTransportData,
                                             aerotest::kTransportData + strlen(aerotest::kTransportData), '\n');
    const std::string file = folder.File("airplane.dat");
    EXPECT_EQ(aerotest::Place(file, autoCalc) + "Max Speed is slower than Cruising Speed!!\n" +
                  aerotest::Place(file, autoCalc + 2) + "SAMPLE_TRANSPORT Negative Cd Const (0.215907 0.123027)" +
                  aerotest::Place(file, autoCalc + 2) + "Max Speed is slower than Cruising Speed!!\n",
              errors.Text());
    EXPECT_LT(p.data.dragFactor, 0.0);
}

// A reference that the derivation divides by refuses the line, names the
// value and the file, and leaves the coefficients as they were.
TEST_F(AvAirplaneAero, AutoCalcRefusesZeroAndNegativeReferences)
{
    struct Row {
        const char *line;
        const char *name;
    } rows[] = {
        {"WINGAREA 0m^2", "WINGAREA"},   {"REFVCRUS 0m/s", "REFVCRUS"}, {"REFVLAND -5m/s", "REFVLAND"},
        {"REFAOALD 0deg", "REFAOALD"},   {"MAXSPEED 0kt", "MAXSPEED"},  {"REFLNRWY -1m", "REFLNRWY"},
        {"REFACRUS 40000m", "REFACRUS"}, {"CLBYFLAP -1", "CLBYFLAP"},   {"CDBYGEAR -2", "CDBYGEAR"},
    };
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        std::string text = std::string(aerotest::kTransportData) + r.line + "\nAUTOCALC\nWEIGLOAD 1kg\n";
        aerotest::CaptureErrorPrints errors;
        EXPECT_EQ(0, aerotest::LoadAirplane(p, text.c_str(), folder, "bad.dat")) << r.line;
        const int autoCalc = 2 + (int)std::count(aerotest::kTransportData,
                                                 aerotest::kTransportData + strlen(aerotest::kTransportData), '\n');
        std::string expected = aerotest::Place(folder.File("bad.dat"), autoCalc) + "AUTOCALC refused: " + r.name;
        EXPECT_EQ(0u, errors.Text().find(expected)) << errors.Text();
        EXPECT_NE(std::string::npos, errors.Text().find(" in " + folder.File("bad.dat"))) << errors.Text();
        EXPECT_NEAR(0.44672392128910354, p.data.liftCoefficientAtZero, 1e-9) << r.line;
        EXPECT_EQ(0.0, p.data.weightLoad) << "the load stops at the refused line";
    }
    AvAirplaneProperty prop;
    ASSERT_EQ(1, prop.SendCommand("PROPELLR 100HP"));
    ASSERT_EQ(1, prop.SendCommand("PROPVMIN 0m/s"));
    aerotest::CaptureErrorPrints errors;
    EXPECT_EQ(0, prop.SendCommand("AUTOCALC"));
    EXPECT_EQ("AUTOCALC refused: WINGAREA must be above 0 in the command\n", errors.Take());
    prop.data.wingArea = 10.0;
    prop.data.maxSpeed = 50.0;
    prop.data.refLandingRunway = 300.0;
    EXPECT_EQ(0, prop.SendCommand("AUTOCALC"));
    EXPECT_EQ("AUTOCALC refused: PROPVMIN must be above 0 in the command\n", errors.Take());
}

TEST_F(AvAirplaneAero, HelicoptersDeriveDragAndBrakingOnly)
{
    AvAirplaneProperty p;
    Load(p, "AIRCLASS HELICOPTER\n"
            "THRMILIT 40000N\n"
            "WEIGHCLN 3000kg\n"
            "WEIGFUEL 1000kg\n"
            "WINGAREA 10m^2\n"
            "MAXSPEED 80m/s\n"
            "REFTCRUS 0.5\n"
            "REFLNRWY 100m\n"
            "AUTOCALC\n");
    // cruise thrust 40000 x 0.5; Cd = T sin(10 deg) / (0.5 x 1.224991 x 80^2 x 10)
    double cd = 20000.0 * sin(10.0 * KW_PI / 180.0) / (0.5 * 1.224991 * 6400.0 * 10.0);
    EXPECT_NEAR(cd, p.data.dragCoefficientMin, 1e-12);
    EXPECT_NEAR(cd, p.data.dragCoefficientAtMaxSpeed, 1e-12);
    EXPECT_EQ(0.0, p.data.liftSlope);
    EXPECT_EQ(0.0, p.data.liftCoefficientAtZero);
    EXPECT_NEAR(4000.0 * 900.0 / 200.0, p.data.brakingForce, 1e-9);
}

TEST_F(AvAirplaneAero, ManeuverabilityRampsWithSpeed)
{
    AvAirplaneProperty p;
    p.data.maneuverSpeed1 = 50.0;
    p.data.maneuverSpeed2 = 100.0;
    p.data.rollManeuver = 4.0;
    p.data.yawManeuver = 2.0;
    p.data.pitchManeuver = 3.0;
    p.data.pitchStability = 1.5;
    struct Row {
        double speed, roll;
    } rows[] = {{40.0, 0.0}, {50.0, 0.0}, {75.0, 2.0}, {100.0, 4.0}, {200.0, 4.0}};
    for (const Row &r : rows) {
        p.status.speed = r.speed;
        EXPECT_DOUBLE_EQ(r.roll, p.GetRollManeuverability()) << r.speed;
    }
    p.status.speed = 75.0;
    double man, stab;
    p.GetPitchManeuverability(man, stab);
    EXPECT_DOUBLE_EQ(1.5, man);
    EXPECT_DOUBLE_EQ(1.5, stab);
    // Taxiing steers with three times the yaw constant; climbing does not.
    p.status.speed = 5.0;
    p.status.airplaneState = AVSTATE_ONGROUND;
    p.status.velocity.Set(0.0, 0.0, 5.0);
    EXPECT_DOUBLE_EQ(6.0, p.GetYawManeuverability());
    p.status.velocity.Set(0.0, 1.0, 5.0);
    EXPECT_DOUBLE_EQ(0.0, p.GetYawManeuverability());
}

TEST_F(AvAirplaneAero, SmallFunctions)
{
    struct Row {
        double target, current, rate, dt, expected;
    } rows[] = {
        {1.0, 0.0, 0.5, 0.1, 0.05}, {1.0, 0.98, 0.5, 0.1, 1.0}, {0.0, 1.0, 2.0, 0.1, 0.8},
        {0.0, 0.1, 2.0, 0.1, 0.0},  {0.5, 0.5, 2.0, 0.1, 0.5},
    };
    for (const Row &r : rows) {
        EXPECT_DOUBLE_EQ(r.expected, AvAirplaneProperty::Approach(r.target, r.current, r.rate, r.dt));
    }
    AvAirplaneProperty p;
    p.controls.elevator = 0.5;
    p.controls.elevatorTrim = 0.1;
    p.data.maxInputAOA = 0.2;
    EXPECT_DOUBLE_EQ(0.12, p.GetCommandedAOA());
    p.data.rollManeuver = 2.0;
    p.data.maxInputRoll = 0.5;
    EXPECT_DOUBLE_EQ(0.5, p.GetRollConstant());
}

TEST_F(AvAirplaneAero, FuelBurnAndRateIntegration)
{
    AvAirplaneProperty p;
    p.data.fuelAfterburner = 2.0;
    p.data.fuelMilitary = 0.5;
    p.status.fuel = 10.0;
    p.status.throttle = 0.5;
    p.BurnFuel(2.0);
    EXPECT_DOUBLE_EQ(9.5, p.GetFuelLeft());
    p.status.afterburnerOn = 1;
    p.BurnFuel(2.0);
    EXPECT_DOUBLE_EQ(5.5, p.GetFuelLeft());
    p.BurnFuel(10.0);
    EXPECT_EQ(0.0, p.GetFuelLeft());  // never below empty

    p.status.yawAcceleration = 0.5;
    p.status.rollAcceleration = -1.0;
    p.IntegrateRates(0.2);
    EXPECT_DOUBLE_EQ(0.1, p.status.yawRate);
    EXPECT_DOUBLE_EQ(-0.2, p.status.rollRate);
    EXPECT_NEAR(0.02, p.status.attitude.h(), 1e-12);  // turned left by 0.1 x 0.2
    EXPECT_NEAR(-0.04, p.status.attitude.b(), 1e-12);
    p.status.attitude.Set(0, 0, 0);
    p.status.yawRate = p.status.rollRate = 0.0;
    p.status.yawAcceleration = p.status.rollAcceleration = 0.0;
    p.status.pitchAcceleration = 1.0;
    p.IntegrateRates(0.1);
    EXPECT_NEAR(0.01, p.status.attitude.p(), 1e-12);
}

TEST_F(AvAirplaneAero, AlignHeadingToVelocityTurnsTheNoseOntoThePath)
{
    AvAirplaneProperty p;
    p.status.velocity.Set(-10.0, 0.0, 10.0);  // toward -x and +z: heading pi/4
    p.AlignHeadingToVelocity();
    EXPECT_NEAR(KW_PI / 4, p.status.attitude.h(), 1e-9);
    p.status.airplaneState = AVSTATE_ONGROUND;
    p.status.velocity.Set(10.0, 0.0, 0.0);
    p.AlignHeadingToVelocity();
    EXPECT_NEAR(KW_PI / 4, p.status.attitude.h(), 1e-9);
}

TEST_F(AvAirplaneAero, CollisionVerticesGiveTheGroundAngles)
{
    AvAirplaneProperty p;
    p.data.leftGear.Set(-1.0, -2.0, -1.0);
    p.data.rightGear.Set(1.0, -2.0, -1.0);
    p.data.wheelGear.Set(0.0, -2.5, 4.0);
    KwVec3 ahead[] = {KwVec3(0, 0, 5), KwVec3(0, 1, 0)};
    ASSERT_EQ(1, p.CheckCollisionVertices(2, ahead));
    double s = -atan2(-0.5, 5.0);  // nose up about 5.7 degrees
    EXPECT_NEAR(s, p.GetGroundStaticAngle(), 1e-12);
    EXPECT_NEAR(KW_PI / 2, p.GetTailStrikeAngle(1.0), 1e-12);
    EXPECT_EQ(1, p.IsGroundAnglesComputed());

    KwVec3 tail[] = {KwVec3(0, -1.0, -6.0)};  // 1 m above the wheels, 5 m behind
    p.CheckCollisionVertices(1, tail);
    EXPECT_NEAR(atan2(1.0, 5.0), p.GetTailStrikeAngle(1.0), 1e-12);
    EXPECT_NEAR(2.0 * atan2(1.0, 5.0), p.GetTailStrikeAngle(2.0), 1e-12);

    aerotest::CaptureErrorPrints out;
    KwVec3 low[] = {KwVec3(0, -3.0, -6.0)};
    strcpy(p.data.identifier, "SAMPLE_X");
    p.CheckCollisionVertices(1, low);
    EXPECT_EQ("Warning : Wrong Collision Shell.\n   [SAMPLE_X]\n", out.Take());
    EXPECT_NEAR(s, p.GetTailStrikeAngle(1.0), 1e-12);  // raised to the standing angle
}

TEST_F(AvAirplaneAero, CollisionShellGivesTheSameAngles)
{
    AvAirplaneProperty p;  // main gear at y = -1, z = -3; nose wheel at z = 2
    KwShell shell;
    shell.AddVertex(KwVec3(0.0, 0.5, 4.0));
    shell.AddVertex(KwVec3(0.0, 1.0, -8.0));  // 2 m above the wheels, 5 m behind
    shell.AddVertex(KwVec3(0.0, 3.0, -13.0));
    ASSERT_EQ(1, p.CheckCollisionShell(shell));
    EXPECT_NEAR(atan2(2.0, 5.0), p.GetTailStrikeAngle(1.0), 1e-12);
    EXPECT_NEAR(0.0, p.GetGroundStaticAngle(), 1e-12);
    KwShell empty;
    p.CheckCollisionShell(empty);
    EXPECT_NEAR(KW_PI / 2, p.GetTailStrikeAngle(1.0), 1e-12);
}

}  // namespace
