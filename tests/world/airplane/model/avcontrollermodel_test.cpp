// The controller model alone, on a fixture whose lift is linear: 20 m^2,
// Cl = 5 a, in air of 1.2 kg/m^3 at 100 m/s (0.5 rho v^2 S = 120000 N, so
// the lift is 600000 a N), 1000 kg, full pitch gain 4 with CPITSTAB 2,
// MXIPTAOA 0.2 rad. Expected settings worked out by hand.

#include <gtest/gtest.h>
#include <math.h>

#include "core/kwconstants.h"
#include "world/airplane/model/avcontrollermodel.h"

namespace {

const double kControllerTwoDegrees = 2.0 * KW_PI / 180.0;

AvAirplaneData ControllerFixture()
{
    AvAirplaneData d;
    d.wingArea = 20.0;
    d.liftSlope = 5.0;
    d.criticalAOAPositive = 0.5;
    d.criticalAOANegative = -0.5;
    d.maneuverSpeed1 = 50.0;
    d.maneuverSpeed2 = 100.0;
    d.pitchManeuver = 4.0;
    d.pitchStability = 2.0;
    d.maxInputAOA = 0.2;
    d.maxInputRoll = 1.0;
    d.rollManeuver = 2.0;
    d.vgwSpeed1 = 100.0;
    d.vgwSpeed2 = 200.0;
    d.thrustMilitary = 50000.0;
    d.thrustAfterburner = 80000.0;
    return d;
}

// A propeller of 120 kW at an efficiency of 0.8, on the power curve from
// 20 m/s up: 1600 N at full throttle at 60 m/s.
AvAirplaneData PropellerFixture()
{
    AvAirplaneData d = ControllerFixture();
    d.isJet = 0;
    d.hasAfterburner = 0;
    d.thrustMilitary = 120000.0;
    d.propellerEfficiency = 0.8;
    d.propellerMinSpeed = 20.0;
    return d;
}

AvControllerInputs LevelAt(double speed, int onGround)
{
    AvControllerInputs in;
    in.aero.airDensity = 1.2;
    in.aero.speed = speed;
    in.aero.airplaneState = onGround == 1 ? AVSTATE_ONGROUND : AVSTATE_FLYING;
    in.onGround = onGround;
    in.totalMass = 1000.0;
    in.velocity.Set(0.0, 0.0, speed);
    return in;
}

// For n g the angle of attack is n x 9807 / 600000; the path turns at
// (n - 1) 9.807 / 100 rad/s, which the elevator leads by CPITSTAB / 4 of it.
TEST(ControllerModel, LoadFactorAndAngleOfAttack)
{
    struct Row {
        const char *what;
        int gController;
        double target, maxAOA, speed;
        int onGround;
        double elevator;
    } rows[] = {
        {"1 g", 1, 1.0, KW_PI / 2.0, 100.0, 0, 9807.0 / 600000.0 / 0.2},
        {"2 g", 1, 2.0, KW_PI / 2.0, 100.0, 0, (0.5 * 0.09807 + 19614.0 / 600000.0) / 0.2},
        {"2 g held to 0.01 rad", 1, 2.0, 0.01, 100.0, 0, (0.5 * 0.09807 + 0.01) / 0.2},
        {"1 g on the ground", 1, 1.0, KW_PI / 2.0, 100.0, 1, (9807.0 / 600000.0 + kControllerTwoDegrees) / 0.2},
        // At rest the path does not turn: the angle alone over MXIPTAOA.
        {"0.1 rad at rest", 0, 0.1, KW_PI / 2.0, 0.0, 0, 0.5},
        {"0.1 rad at rest on the ground", 0, 0.1, KW_PI / 2.0, 0.0, 1, (0.1 + kControllerTwoDegrees) / 0.2},
    };
    for (const Row &r : rows) {
        AvAirplaneControllers k;
        if (r.gController == 1) {
            AvControllerModel::SetGController(k, r.target);
            AvControllerModel::SetGControllerAOALimit(k, -r.maxAOA, r.maxAOA);
        } else {
            AvControllerModel::SetAOAController(k, r.target, 9.0);
        }
        AvAirplaneControls c;
        c.autoVariableGeometryWing = 0;
        AvControllerModel(ControllerFixture(), LevelAt(r.speed, r.onGround)).Run(k, c, 0.025);
        EXPECT_NEAR(r.elevator, c.elevator, 1e-12) << r.what;
    }
    EXPECT_NEAR(2.0 * 9807.0 / 600000.0,
                AvControllerModel(ControllerFixture(), LevelAt(100.0, 0)).GetAOAForG(2.0), 1e-12);
}

// An error of 0.1 rad of bank gives 0.1 x 4 x CROLLMAN / (8 MXIPTROL) of
// aileron, within the roll-rate limit over MXIPTROL; the wing sweeps back
// between VGWSPED1 and VGWSPED2.
TEST(ControllerModel, BankAndWing)
{
    struct Row {
        double bank, limit, aileron;
    } rows[] = {{0.1, 1.0, 0.1}, {-0.1, 1.0, -0.1}, {0.1, 0.05, 0.05}, {2.0, 10.0, 1.0}};
    for (const Row &r : rows) {
        AvAirplaneControllers k;
        AvControllerModel::SetBankController(k, KwAttitude(0.0, 0.0, 0.0), r.bank, r.limit);
        AvAirplaneControls c;
        c.autoVariableGeometryWing = 0;
        AvControllerModel(ControllerFixture(), LevelAt(100.0, 0)).Run(k, c, 0.025);
        EXPECT_NEAR(r.aileron, c.aileron, 1e-12) << r.bank << " within " << r.limit;
    }
    struct Wing {
        double speed, setting;
    } wings[] = {{50.0, 1.0}, {100.0, 1.0}, {150.0, 0.5}, {200.0, 0.0}, {250.0, 0.0}};
    for (const Wing &w : wings) {
        AvAirplaneControllers k;
        AvAirplaneControls c;
        AvControllerModel(ControllerFixture(), LevelAt(w.speed, 0)).Run(k, c, 0.025);
        EXPECT_NEAR(w.setting, c.variableGeometryWingControl, 1e-15) << w.speed;
    }
}

// Military 50000 N, afterburner 80000 N: below military the throttle is the
// share of it; above, the afterburner's share of the excess.
TEST(ControllerModel, ThrottleForAThrust)
{
    struct Row {
        int afterburner;
        double thrust, throttle;
        int afterburnerSetting;
    } rows[] = {
        {1, 25000.0, 0.5, 0}, {1, 65000.0, 0.5, 1}, {1, 90000.0, 1.0, 1},
        {1, 52000.0, 0.2, 1},  // at least 0.2 once burning
        {0, 25000.0, 0.5, 0}, {0, 60000.0, 1.0, 0},
    };
    for (const Row &r : rows) {
        AvAirplaneData d = ControllerFixture();
        d.hasAfterburner = r.afterburner;
        AvAirplaneControls c;
        EXPECT_EQ(1, AvControllerModel(d, LevelAt(100.0, 0)).SetThrottleForThrust(c, r.thrust));
        EXPECT_NEAR(r.throttle, c.throttleControl, 1e-12) << r.thrust;
        EXPECT_EQ(r.afterburnerSetting, c.afterburnerControl) << r.thrust;
    }
    // A propeller of 120 kW at 60 m/s gives 1600 N at full throttle: the
    // bisection finds half of it to within 0.01.
    AvAirplaneData prop = PropellerFixture();
    AvAirplaneControls c;
    AvControllerModel(prop, LevelAt(60.0, 0)).SetThrottleForThrust(c, 800.0);
    EXPECT_NEAR(0.5, c.throttleControl, 0.01);
}

// The bisection's seven halvings, worked out by hand on the propeller of
// 1600 N at full throttle: the answer is the last midpoint tried, in
// 128ths; a thrust equal to the need counts as enough, and a need no
// thrust is below (0 or NaN) halves down to the first 128th.
TEST(ControllerModel, BisectedThrottleIsTheLastMidpoint)
{
    const AvAirplaneData prop = PropellerFixture();
    struct Row {
        double need, throttle;
    } rows[] = {
        {800.0, 63.0 / 128.0},    // 0.5 gives 800 exactly: down from there
        {1234.0, 99.0 / 128.0},   // .5 .75 up, .875 .8125 .78125 down, .765625 up, .7734375
        {2000.0, 127.0 / 128.0},  // never enough
        {0.0, 1.0 / 128.0},
        {NAN, 1.0 / 128.0},
    };
    for (const Row &r : rows) {
        AvAirplaneControls c;
        AvControllerModel(prop, LevelAt(60.0, 0)).SetThrottleForThrust(c, r.need);
        EXPECT_EQ(r.throttle, c.throttleControl) << r.need;
    }
}

}  // namespace
