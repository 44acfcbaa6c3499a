// The go-to-position and take-off autopilots' decisions at their edges.

#include <gtest/gtest.h>

#include <math.h>

#include "autopilot/avgotoposition.h"
#include "autopilot/avtakeoff.h"
#include "tests/autopilot/flightfixture.h"

namespace {

using aerotest::kDeg;
using aerotest::kStep;

class GotoPosition : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, aerotest::LoadSample(a.GetProperty(), "teamjet"));
        aerotest::StartFlying(a.GetProperty(), KwVec3(0, 1000, 0), 0.0, 150.0);
    }
    // The bank commanded toward a target at that bearing (degrees, positive
    // to the left), 1 km away at the given height.
    double BankToward(double bearingDegrees, double height)
    {
        go.targetPosition = KwVec3(-1000.0 * sin(bearingDegrees * kDeg), height, 1000.0 * cos(bearingDegrees * kDeg));
        go.MakeDecision(a, nullptr, kStep);
        go.ApplyControl(a, nullptr, kStep);
        KwVec3 up = a.GetProperty().controllers.bankControllerUpVector;
        return atan2(-up.x(), up.y()) / kDeg;
    }
    AvAirplane a;
    AvGotoPosition go;
};

TEST_F(GotoPosition, BanksFiveTimesTheBearingWithinItsLimit)
{
    EXPECT_NEAR(25.0, BankToward(5.0, 1000.0), 1e-6);
    EXPECT_NEAR(40.0, BankToward(10.0, 1000.0), 1e-6);    // 50 asked
    EXPECT_NEAR(-40.0, BankToward(-10.0, 1000.0), 1e-6);
    EXPECT_NEAR(20.0, BankToward(10.0, 1400.0), 1e-6);    // far below the target
}

// Straight behind commits to one turn at the full limit, kept until the
// target is within 90 degrees of the nose.
TEST_F(GotoPosition, ATargetBehindCommitsToOneTurn)
{
    EXPECT_NEAR(40.0, BankToward(179.0, 1000.0), 1e-6);
    EXPECT_EQ(1, go.turnCommitment);
    EXPECT_NEAR(40.0, BankToward(-120.0, 1000.0), 1e-6);  // still the same way round
    EXPECT_EQ(1, go.turnCommitment);
    EXPECT_NEAR(-40.0, BankToward(-80.0, 1000.0), 1e-6);
    EXPECT_EQ(0, go.turnCommitment);
}

TEST_F(GotoPosition, HoldingTheWingsLevelOnlyChangesHeight)
{
    go.holdWingsLevel = 1;
    EXPECT_NEAR(0.0, BankToward(60.0, 1200.0), 1e-9);
    EXPECT_EQ(150.0, a.GetProperty().controllers.speedControllerTarget);
    EXPECT_EQ(1, a.GetProperty().controllers.gControllerOn);
}

TEST_F(GotoPosition, PitchedBeyondSeventyDegreesItRecoversItsAttitude)
{
    a.GetProperty().SetAttitude(KwAttitude(0, 75 * kDeg, 0));
    go.RunOneStep(a, nullptr, kStep);
    EXPECT_EQ(AVEMERGENCY_ATTITUDE, go.emergencyMode);
}

// ---- take-off ------------------------------------------------------------

TEST(TakeOff, AnAirplaneAlreadyFlyingClimbsAndThenCircles)
{
    AvAirplane a;
    ASSERT_EQ(1, aerotest::LoadSample(a.GetProperty(), "teamjet"));
    aerotest::StartFlying(a.GetProperty(), KwVec3(0, 500, 0), 0.0, 150.0);
    AvTakeOffAutopilot t;
    t.climbOutAltitude = 1000.0;
    t.MakeDecision(a, nullptr, kStep);
    EXPECT_EQ(AVTAKEOFF_CLIMB, t.phase);
    a.GetProperty().SetPosition(KwVec3(0, 1000, 0));
    t.MakeDecision(a, nullptr, kStep);
    EXPECT_EQ(AVTAKEOFF_DONE, t.phase);
    EXPECT_EQ(1, t.MissionAccomplished(a, nullptr));
    t.ApplyControl(a, nullptr, kStep);
    EXPECT_EQ(900.0, t.minimumAltitude);
}

// Below the landing speed the roll holds the standing angle; from there the
// rotation grows to 95 % of the tail-strike angle at 1.19 times that speed.
TEST(TakeOff, TheRollRotatesWithSpeed)
{
    AvAirplane a;
    AvAirplaneProperty &p = a.GetProperty();
    ASSERT_EQ(1, aerotest::LoadSample(p, "teamjet"));
    aerotest::StartOnGround(p);
    AvTakeOffAutopilot t;
    const double landing = p.GetLandingSpeed();
    const struct
    {
        double speedFactor, aoa;
    } rows[] = {
        {0.5, p.GetGroundStaticAngle()},
        {1.1, fmax(p.GetTailStrikeAngle(0.5), p.GetGroundStaticAngle())},
        {1.19, p.GetTailStrikeAngle(0.95)},
        {1.5, p.GetTailStrikeAngle(0.95)},
    };
    for (const auto &r : rows) {
        p.SetVelocity(KwVec3(0, 0, r.speedFactor * landing));
        t.ApplyControl(a, nullptr, kStep);
        EXPECT_EQ(1, p.controllers.aoaControllerOn);
        EXPECT_NEAR(r.aoa, p.controllers.aoaControllerTarget, 1e-9) << r.speedFactor;
        EXPECT_EQ(p.GetCruiseSpeed(), p.controllers.speedControllerTarget);
    }
}

TEST(TakeOff, AStallRecoversSpeed)
{
    AvAirplane a;
    ASSERT_EQ(1, aerotest::LoadSample(a.GetProperty(), "teamjet"));
    aerotest::StartFlying(a.GetProperty(), KwVec3(0, 20, 0), 0.0, 150.0);
    AvTakeOffAutopilot t;
    t.CheckEmergency(a);
    EXPECT_EQ(AVEMERGENCY_NONE, t.emergencyMode);  // low, but taking off
    a.GetProperty().status.airplaneState = AVSTATE_STALL;
    t.CheckEmergency(a);
    EXPECT_EQ(AVEMERGENCY_SPEED, t.emergencyMode);
}

}  // namespace
