// The shared control laws at the edges that decide what they command.

#include <gtest/gtest.h>

#include <math.h>

#include "tests/autopilot/flightfixture.h"
#include "world/airplane/avautopilot.h"

namespace {

using aerotest::kDeg;

class ControlLaws : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, aerotest::LoadSample(a.GetProperty(), "teamjet"));
        aerotest::StartFlying(a.GetProperty(), KwVec3(0, 1000, 0), 0.0, 150.0);
    }
    AvAirplaneProperty &P()
    {
        return a.GetProperty();
    }
    void Attitude(double pitchDegrees, double bankDegrees)
    {
        P().SetAttitude(KwAttitude(0.0, pitchDegrees * kDeg, bankDegrees * kDeg));
    }
    // The present load factor, as the aerodynamic force gives it.
    void Load(double g)
    {
        KwVec3 up;
        P().GetAttitude().ComputeUp(up);
        P().status.aeroForce = up * (g * P().GetTotalWeight() * avGravity);
        ASSERT_NEAR(g, P().GetG(), 1e-9);
    }
    AvAirplane a;
    AvAutopilot ap;
};

// Near knife-edge no load factor can hold a height or a vertical speed:
// exactly 1 G (the altitude law from 89 degrees of bank, the vertical-speed
// law where the cosine vanishes).
TEST_F(ControlLaws, KnifeEdgeCommandsOneG)
{
    const double target = 1500.0, offset = 0.0, limit = 6.0, climb = 20.0;
    for (double bank : {89.0, 90.0, -95.0}) {
        Attitude(0.0, bank);
        P().SetGController(3.0);
        ap.ControlAltitude(a, nullptr, target, offset, limit);
        EXPECT_EQ(1.0, P().controllers.gControllerTarget) << bank;
    }
    Attitude(0.0, 90.0);
    P().SetGController(3.0);
    ap.ControlVerticalSpeed(a, nullptr, climb, limit);
    EXPECT_EQ(1.0, P().controllers.gControllerTarget);
}

// However large the altitude error, at most one G more than the present.
TEST_F(ControlLaws, AltitudeNeverPullsMoreThanOneGAboveThePresent)
{
    Attitude(0.0, 0.0);
    Load(1.0);
    const double target = 1.0e5, offset = 50.0, limit = 9.0;
    ap.ControlAltitude(a, nullptr, target, offset, limit);
    EXPECT_LE(P().controllers.gControllerTarget, P().GetG() + 1.0);
    EXPECT_GT(P().controllers.gControllerTarget, 1.0);
}

TEST_F(ControlLaws, LevelTurnAtEightyFiveDegreesOfBankPullsSixG)
{
    Attitude(0.0, 85.0);
    const double target = 1000.0, limit = KW_PI / 2.0;
    ap.ControlLevelTurn(a, nullptr, target, limit);
    EXPECT_EQ(6.0, P().controllers.gControllerTarget);
}

TEST_F(ControlLaws, PullOutCommandsNothingAtOrBelowTheFloor)
{
    Attitude(-30.0, 0.0);
    P().ClearAllController();
    const double floor = 1000.0, pitch = 0.0, maxG = 6.0, minG = -1.0;
    ap.ControlPullOut(a, nullptr, floor, pitch, maxG, minG);
    EXPECT_EQ(0, P().controllers.gControllerOn);
    const double lower = 900.0;
    ap.ControlPullOut(a, nullptr, lower, pitch, maxG, minG);
    EXPECT_EQ(1, P().controllers.gControllerOn);
}

// A point exactly abeam has no forward distance: the off-axis ratio is pi/2.
TEST_F(ControlLaws, ARelativePositionAbeamGivesAQuarterTurn)
{
    KwVec3 velocity;
    P().GetVelocity(velocity);
    const double k = 1.0, dt = aerotest::kStep, maxG = 4.0, minG = -3.0;
    const double ratio = ap.ControlToRelativePosition(a, nullptr, KwVec3(100, 1000, 0), KwAttitude(0, 0, 0),
                                                      velocity, k, dt, maxG, minG, 0);
    EXPECT_EQ(KW_PI / 2.0, ratio);
}

// Pulling negative load with the point out to the side: after 5 s in total
// the airplane rolls over for at most 2 s; nothing else is commanded then.
TEST_F(ControlLaws, ARollOverComesAfterFiveSecondsOfNegativeLoadAndLastsTwo)
{
    KwVec3 velocity;
    P().GetVelocity(velocity);
    const double k = 1.0, dt = aerotest::kStep, maxG = 4.0, minG = -3.0;
    const KwVec3 side(500, 1000, 10);  // far to the right, barely ahead
    Load(-1.0);
    int steps = 0;
    while (ap.rollOverTimeLeft <= 0.0 && steps < 1000) {
        ap.ControlToRelativePosition(a, nullptr, side, KwAttitude(0, 0, 0), velocity, k, dt, maxG, minG, 0);
        ++steps;
    }
    EXPECT_NEAR(5.0 / dt, steps, 1.0);
    EXPECT_NEAR(2.0 - dt, ap.rollOverTimeLeft, 1e-12);  // the first rolling step is this one
    EXPECT_EQ(KwVec3(0, -1, 0), ap.rollOverUp);
    int rolling = 0;
    while (ap.rollOverTimeLeft > 0.0 && rolling < 1000) {
        ap.ControlToRelativePosition(a, nullptr, side, KwAttitude(0, 0, 0), velocity, k, dt, maxG, minG, 0);
        EXPECT_EQ(0.0, P().controllers.gControllerTarget);
        ++rolling;
    }
    EXPECT_NEAR(2.0 / dt, rolling, 1.0);
    // Any step with positive load starts the count again.
    ap.negativeGTime = 4.0;
    Load(1.0);
    ap.ControlToRelativePosition(a, nullptr, side, KwAttitude(0, 0, 0), velocity, k, dt, maxG, minG, 0);
    EXPECT_EQ(0.0, ap.negativeGTime);
}

// A point behind is chased at a fixed speed; one ahead at the target's
// speed, less when close and more when far.
TEST_F(ControlLaws, PursuitSpeedDependsOnWhereThePointLies)
{
    const double gLimit = 5.0;
    const struct
    {
        KwVec3 point;
        double speed;
    } rows[] = {
        {KwVec3(0, 1000, -500), 0.6 * AvGetSpeedOfSound(1000.0)},  // the samples are jets
        {KwVec3(0, 1000, 50), 0.8 * 120.0},
        {KwVec3(0, 1000, 1000), 130.0},
        {KwVec3(0, 1000, 140), 0.5 * 0.8 * 120.0 + 0.5 * 130.0},
    };
    for (const auto &r : rows) {
        ap.ControlToTarget(a, nullptr, r.point, KwVec3(0, 0, 120), gLimit);
        EXPECT_NEAR(r.speed, P().controllers.speedControllerTarget, 1e-9) << r.point.z();
    }
}

TEST_F(ControlLaws, AnAirplaneThatCannotHoverIsNotCommanded)
{
    P().ClearAllController();
    const double throttle = P().controls.throttleControl, elevator = P().controls.elevator;
    EXPECT_EQ(0, ap.ControlHover(a, KwVec3(0, 1000, 100), KwVec3(0, 0, 0)));
    EXPECT_EQ(throttle, P().controls.throttleControl);
    EXPECT_EQ(elevator, P().controls.elevator);
    EXPECT_EQ(0, P().controllers.bankControllerOn);
}

// At rest close to the hover point the approach never turns away from it:
// the roll command points to the point (here on the right), or is zero.
TEST(ControlHover, TheApproachSpeedIsNeverNegative)
{
    for (double d : {0.5, 1.0, 1.2, 2.0, 5.0, 10.0, 30.0}) {
        AvAirplane a;
        ASSERT_EQ(1, aerotest::LoadHoverJet(a.GetProperty()));
        aerotest::StartFlying(a.GetProperty(), KwVec3(0, 100, 0), 0.0, 0.0);
        a.GetProperty().status.nozzle = 1.0;
        AvAutopilot ap;
        ASSERT_EQ(1, ap.ControlHover(a, KwVec3(d, 100, 0), KwVec3(0, 0, 0)));
        EXPECT_LE(a.GetProperty().controls.aileron, 0.0) << d << " m";
        if (d > 1.25) {
            EXPECT_LT(a.GetProperty().controls.aileron, 0.0) << d << " m";
        }
    }
}

// Each must lie ahead of the other, within twice its speed in metres and a
// cone of 0.2.
TEST(FacingEachOther, BothAheadOfTheOtherWithinRangeAndCone)
{
    struct Row
    {
        const char *name;
        KwVec3 b;
        double bHeading;
        int facing;
    } rows[] = {
        {"nose to nose at 200 m", KwVec3(0, 1000, 200), KW_PI, 1},
        {"nose to nose at 400 m", KwVec3(0, 1000, 400), KW_PI, 0},
        {"one behind the other", KwVec3(0, 1000, 200), 0.0, 0},
        {"off the cone", KwVec3(50, 1000, 200), KW_PI, 0},
    };
    for (const Row &r : rows) {
        AvAirplane a, b;
        ASSERT_EQ(1, aerotest::LoadSample(a.GetProperty(), "teamjet"));
        b.GetProperty() = a.GetProperty();
        aerotest::StartFlying(a.GetProperty(), KwVec3(0, 1000, 0), 0.0, 150.0);
        aerotest::StartFlying(b.GetProperty(), r.b, r.bHeading, 150.0);
        EXPECT_EQ(r.facing, AvAutopilot::IsFacingEachOther(a, b)) << r.name;
    }
}

}  // namespace
