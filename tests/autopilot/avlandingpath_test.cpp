#include "autopilot/avlandingpath.h"

#include <math.h>

#include <gtest/gtest.h>

#include "autopilot/avlandingpattern.h"
#include "core/kwconstants.h"
#include "world/objects/avterrainquery.h"
#include "world/data/avunits.h"

namespace {

const double kGravity = 9.807;

// A fighter with a reference landing speed of 50 m/s: Vldg 60 m/s, 45
// degrees of bank, Vp 72 m/s, on an ILS at 100 m elevation whose touch-down
// point is (0, 100, 1200), approach from +z, landing toward -z.
class LandingPathTest : public testing::Test
{
protected:
    LandingPathTest() : ilsPosition(0.0, 100.0, 1200.0), ilsAttitude(0.0, 0.0, 0.0)
    {
        path.SetUpForCategory(AVCATEGORY_FIGHTER, 12000.0, 50.0, 2.0, KW_PI / 2.0);
        path.SetUpPattern(ilsPosition, ilsAttitude, KwVec3(5000.0, 100.0, 1200.0));
    }
    double Vldg() const
    {
        return path.params.landingSpeed;
    }
    AvLandingPath path;
    KwVec3 ilsPosition;
    KwAttitude ilsAttitude;
};

TEST(LandingParametersTest, CategoryDecidesBankPatternGlideSlopeAndRunway)
{
    struct Case
    {
        int category;
        double weight, bankLimit;
        double bankDeg, patternHeight, glideDeg, runway;
    } cases[] = {
        {AVCATEGORY_TRAINER, 60000.0, KW_PI / 2.0, 27.0, 914.4, 3.0, 2200.0},
        {AVCATEGORY_NORMAL, 60000.0, KW_PI / 2.0, 27.0, 914.4, 3.0, 2200.0},
        {AVCATEGORY_NORMAL, 49999.0, KW_PI / 2.0, 27.0, 304.8, 3.0, 2200.0},
        {AVCATEGORY_UTILITY, 60000.0, KW_PI / 2.0, 45.0, 304.8, 4.0, 1800.0},
        {AVCATEGORY_ATTACKER, 1000.0, KW_PI / 2.0, 45.0, 304.8, 4.0, 1800.0},
        {AVCATEGORY_FIGHTER, 1000.0, 30.0 * KW_RADIAN_PER_DEGREE, 30.0, 304.8, 4.0, 1800.0},
        {AVCATEGORY_WW2BOMBER, 1000.0, 20.0 * KW_RADIAN_PER_DEGREE, 20.0, 304.8, 3.0, 2200.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " weight " << c.weight);
        AvLandingPath p;
        p.SetUpForCategory(c.category, c.weight, 50.0, 2.0, c.bankLimit);
        EXPECT_NEAR(p.params.bankAngle * KW_DEGREE_PER_RADIAN, c.bankDeg, 0.01);
        EXPECT_DOUBLE_EQ(p.params.patternHeight, c.patternHeight);
        EXPECT_NEAR(p.glideSlope * KW_DEGREE_PER_RADIAN, c.glideDeg, 0.01);
        EXPECT_DOUBLE_EQ(p.params.requiredRunwayLength, c.runway);
        EXPECT_EQ(p.isSetUp, 1);
        // The turn radii follow from the bank by the level-turn relation.
        double vldg = 1.2 * 50.0;
        EXPECT_NEAR(p.params.landingTurnRadius * kGravity * tan(p.params.bankAngle), vldg * vldg, 1e-6);
        EXPECT_NEAR(p.params.patternTurnRadius * kGravity * tan(p.params.bankAngle), 1.44 * vldg * vldg, 1e-6);
    }
}

// The descent from the pattern height runs along (base + 2 final) legs and
// a half circle of the landing turn: no steeper than 10 degrees. A slow
// airplane flies its base and final legs longer by one factor; a faster one
// keeps the category's times.
TEST(LandingParametersTest, SlowAirplanesFlyLongerLegsSoTheDescentIsNoSteeperThanTenDegrees)
{
    struct Case
    {
        int category;
        double weight, refSpeed;
        double baseTime, finalTime;  // expected, s
    } cases[] = {
        // Vldg 24 m/s, R = 24^2 / g = 58.73 m at 45 degrees: the way must be
        // 304.8 / tan 10 = 1728.6 m, of which the half circle is 184.5 m, so
        // the legs grow from 45 x 24 = 1080 m to 1544.1 m: by 1.4297.
        {AVCATEGORY_UTILITY, 700.0, 20.0, 21.446, 21.446},
        // Vldg 36 m/s: 1620 m of legs and 415.2 m of half circle are enough.
        {AVCATEGORY_UTILITY, 900.0, 30.0, 15.0, 15.0},
        // A heavy jet at Vldg 48 m/s (R = 461.1 m at 0.4712 rad): 914.4 m
        // needs 5185.8 m, less than 100 x 48 + 1448.7 m.
        {AVCATEGORY_NORMAL, 90000.0, 40.0, 20.0, 40.0},
        // Vldg 36 m/s (R = 259.4 m): 100 x 36 + 814.9 = 4414.9 m, short of
        // 5185.8 m: the legs grow by (5185.8 - 814.9) / 3600 = 1.2141.
        {AVCATEGORY_NORMAL, 90000.0, 30.0, 24.283, 48.566},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " speed " << c.refSpeed);
        AvLandingPath p;
        p.SetUpForCategory(c.category, c.weight, c.refSpeed, 2.0, KW_PI / 2.0);
        EXPECT_NEAR(p.params.baseLegTime, c.baseTime, 0.01);
        EXPECT_NEAR(p.params.finalLegTime, c.finalTime, 0.01);
        const double way = (p.params.baseLegTime + 2.0 * p.params.finalLegTime) * p.params.landingSpeed +
                           KW_PI * p.params.landingTurnRadius;
        EXPECT_GE(way, p.params.patternHeight / tan(10.0 * KW_RADIAN_PER_DEGREE) - 0.01);
    }
}

TEST(LandingParametersTest, RetriesRaiseTheSpeedFactorFromTheSecondOnUpToTheCap)
{
    AvLandingPath p;
    p.SetUpForCategory(AVCATEGORY_FIGHTER, 12000.0, 50.0, 2.0, KW_PI / 2.0);
    p.Retry();
    EXPECT_EQ(p.retryCount, 1);
    EXPECT_DOUBLE_EQ(p.landingSpeedFactor, 1.2);
    EXPECT_DOUBLE_EQ(p.params.landingSpeed, 60.0);
    p.Retry();
    EXPECT_DOUBLE_EQ(p.landingSpeedFactor, 1.25);
    EXPECT_DOUBLE_EQ(p.params.landingSpeed, 62.5);
    EXPECT_DOUBLE_EQ(p.params.patternSpeed, 75.0);
    EXPECT_NEAR(p.params.landingTurnRadius, 62.5 * 62.5 / kGravity, 1e-9);
    for (int i = 0; i < 40; ++i) {
        p.Retry();
    }
    EXPECT_DOUBLE_EQ(p.landingSpeedFactor, AVLANDING_MAX_SPEED_FACTOR);
    EXPECT_NEAR(p.params.landingSpeed, 70.0, 1e-9);
    EXPECT_NEAR(p.params.bankAngle, KW_PI / 4.0, 1e-12);  // the bank of the first set-up stays
}

TEST_F(LandingPathTest, DownwindSideAndJoiningCircleLieOnTheAirplanesSide)
{
    double w = 15.0 * Vldg() + 2.0 * path.params.landingTurnRadius;
    double e = 15.0 * Vldg();
    EXPECT_NEAR(path.pattern.patternAltitude, 100.0 + 304.8, 1e-9);
    EXPECT_TRUE(path.pattern.downwindStart == KwVec3(w, 100.0, 1200.0 - e));
    EXPECT_TRUE(path.pattern.joinCircleCentre == KwVec3(w + path.params.patternTurnRadius, 100.0, 1200.0 - e));
    path.SetUpPattern(ilsPosition, ilsAttitude, KwVec3(-5000.0, 100.0, 1200.0));
    EXPECT_TRUE(path.pattern.downwindStart == KwVec3(-w, 100.0, 1200.0 - e));
    EXPECT_TRUE(path.pattern.joinCircleCentre == KwVec3(-w - path.params.patternTurnRadius, 100.0, 1200.0 - e));
}

TEST_F(LandingPathTest, LateralOffsetShiftsTheTouchDownPointAcrossTheRunway)
{
    path.touchDownLateralOffset = 12.0;
    path.SetUpPattern(ilsPosition, KwAttitude(KW_PI / 2.0, 0.0, 0.0), KwVec3(0.0, 0.0, 0.0));
    // Heading 90 degrees: the ILS x axis points along world +z.
    EXPECT_TRUE(path.pattern.touchDownPoint == KwVec3(0.0, 100.0, 1212.0));
}

// Straight in: the ILS-local height decides, so a runway at 100 m
// elevation answers as one at sea level would.
TEST_F(LandingPathTest, StraightInEnvelope)
{
    double tanGs = tan(path.glideSlope);
    double z150 = 150.0 / tanGs;  // where the glide path is 150 m high
    double v = Vldg();
    struct Case
    {
        const char *what;
        double x, height, z;  // ILS-local
        KwVec3 velocity;
        int expected;
    } cases[] = {
        {"80 m above an elevated runway, glide path 150 m", 0.0, 80.0, z150, KwVec3(0, 0, -v), 1},
        {"above the glide path", 0.0, 151.0, z150, KwVec3(0, 0, -v), 0},
        {"nearer than 30 s at Vldg", 0.0, 10.0, 29.0 * v, KwVec3(0, 0, -v), 0},
        {"more than 30 degrees aside", 0.6 * z150, 80.0, z150, KwVec3(0, 0, -v), 0},
        {"flying away", 0.0, 80.0, z150, KwVec3(0, 0, v), 0},
        {"45 degrees off, not enough spacing", 0.0, 80.0, z150, KwVec3(-v / sqrt(2.0), 0, -v / sqrt(2.0)), 0},
        {"45 degrees off, 130 s out", 0.0, 300.0, 130.0 * v, KwVec3(-v / sqrt(2.0), 0, -v / sqrt(2.0)), 1},
        {"fast with spacing", 0.0, 300.0, 8000.0, KwVec3(0, 0, -100.0), 1},
        {"fast without spacing", 0.0, 300.0, 5000.0, KwVec3(0, 0, -100.0), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KwVec3 position = ilsPosition + KwVec3(c.x, c.height, c.z);
        EXPECT_EQ(path.IsInStraightInEnvelope(position, c.velocity), c.expected);
    }
}

TEST(LandingWindTest, CorrectionTurnsIntoTheCrosswindAndNeverGivesNaN)
{
    struct Case
    {
        const char *what;
        KwVec3 wind;
        double speed, heading, expected;
    } cases[] = {
        {"calm", KwVec3(0, 0, 0), 60.0, 0.0, 0.0},
        {"at rest", KwVec3(10, 0, 0), 0.0, 0.0, 0.0},
        {"10 m/s across at 60 m/s", KwVec3(10, 0, 0), 60.0, 0.0, asin(10.0 / 60.0)},
        {"from the other side", KwVec3(-10, 0, 0), 60.0, 0.0, -asin(10.0 / 60.0)},
        {"head wind", KwVec3(0, 0, 10), 60.0, 0.0, 0.0},
        {"across a heading of 90 degrees", KwVec3(0, 0, 10), 60.0, KW_PI / 2.0, asin(10.0 / 60.0)},
        {"wind faster than the airplane", KwVec3(100, 0, 0), 60.0, 0.0, AVLANDING_MAX_WIND_CORRECTION},
        {"and from the other side", KwVec3(-100, 0, 0), 60.0, 0.0, -AVLANDING_MAX_WIND_CORRECTION},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double a = AvLandingPath::GetWindCorrectionAngle(c.wind, c.speed, c.heading);
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.expected, 1e-12);
    }
    // The corrected course points into the wind: a wind toward +x turns the
    // nose toward -x.
    KwVec3 course(0.0, 0.0, 1.0);
    course.RotateInXZPlane(AvLandingPath::GetWindCorrectionAngle(KwVec3(10, 0, 0), 60.0, 0.0));
    EXPECT_LT(course.x(), 0.0);
}

TEST_F(LandingPathTest, ApproachPathStartsAtPatternAltitudeOnBothSides)
{
    double speed = 0.0;
    KwVec3 starts[2];
    KwAttitude attitudes[2];
    AvLandingPoints paths[2];
    path.GetApproachPath(speed, starts, attitudes, paths, ilsPosition, ilsAttitude);
    double v = Vldg(), r = path.params.landingTurnRadius;
    double w = 15.0 * v + 2.0 * r;
    EXPECT_DOUBLE_EQ(speed, path.params.patternSpeed);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        double side = k == 0 ? 1.0 : -1.0;
        ASSERT_EQ(paths[k].GetN(), 7);
        // Above the ILS's own elevation, not above sea level.
        EXPECT_NEAR(starts[k].y(), 100.0 + 304.8, 1e-9);
        EXPECT_TRUE(paths[k][1] == KwVec3(side * w, 100.0, 1200.0 - 15.0 * v));
        EXPECT_TRUE(paths[k][3] == KwVec3(side * w, 100.0, 1200.0 + 15.0 * v));
        EXPECT_TRUE(paths[k][6] == KwVec3(0.0, 100.0, 1200.0 + 15.0 * v));
        // The start lies 5 s before the 45-degree entry, flying toward it.
        KwVec3 forward;
        attitudes[k].ComputeForward(forward);
        EXPECT_TRUE(forward == KwVec3(-side, 0.0, 1.0) / sqrt(2.0));
        KwVec3 entry = KwVec3(side * (w + path.params.patternTurnRadius * (1.0 - cos(KW_PI / 4.0))), 100.0,
                              1200.0 - 15.0 * v - path.params.patternTurnRadius * sin(KW_PI / 4.0));
        EXPECT_TRUE(paths[k][0] + 5.0 * v * forward == KwVec3(entry.x(), 100.0, entry.z()));
        // Outside the downwind leg, on the far side from the runway.
        EXPECT_GT(side * starts[k].x(), w);
    }
}

TEST_F(LandingPathTest, EntryPointIsTheTangentThatCirclesOntoTheDownwindHeading)
{
    KwVec3 centre(path.pattern.joinCircleCentre.x(), 0.0, path.pattern.joinCircleCentre.z());
    KwVec3 ground(centre.x() + 4000.0, 0.0, centre.z() + 500.0);
    ASSERT_EQ(path.PlanEntryPoint(ground, 0.0), 1);
    KwVec3 t = path.pattern.entryPoint;
    EXPECT_NEAR((t - centre).Length(), path.params.patternTurnRadius, 1e-6);
    EXPECT_NEAR(KwDot3(t - centre, t - ground), 0.0, 1e-6);
    // Circling from the tangent in the sense that ends at the downwind
    // start heading +z: seen from above, the same turn direction.
    KwVec3 atStart, atEntry;
    const KwVec3 &start = path.pattern.downwindStart;
    KwCrossProduct(atStart, KwVec3(0, 0, 1), KwVec3(start.x(), 0, start.z()) - centre);
    KwCrossProduct(atEntry, t - ground, t - centre);
    EXPECT_GT(atStart.y() * atEntry.y(), 0.0);
    // Inside the circle there is no tangent.
    KwVec3 before = path.pattern.entryPoint;
    EXPECT_EQ(path.PlanEntryPoint(centre + KwVec3(10.0, 0.0, 0.0), 0.0), 0);
    EXPECT_TRUE(path.pattern.entryPoint == before);
    // Just outside the circle: a tangent in calm air; joined in a wind of a
    // tenth of the pattern speed, which drifts a turn that much outward.
    KwVec3 outside = centre + KwVec3(1.05 * path.params.patternTurnRadius, 0.0, 0.0);
    EXPECT_EQ(path.PlanEntryPoint(outside, 0.0), 1);
    EXPECT_EQ(path.PlanEntryPoint(outside, 0.1 * path.params.patternSpeed), 0);
}

TEST_F(LandingPathTest, FinalTurnCompletes)
{
    struct Case
    {
        const char *what;
        double x, z;  // ILS-local ground position
        double heading;
        int expected;
    } cases[] = {
        {"on the base leg, heading for the axis", -800.0, 3000.0, -KW_PI / 2.0, 0},
        {"aligned with the landing direction", -5.0, 3000.0, KW_PI, 1},
        {"turned past the axis", 50.0, 3000.0, KW_PI + 0.3, 1},
        {"still turning, short of the axis", 50.0, 3000.0, KW_PI - 0.3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KwVec3 ground(c.x, 0.0, 1200.0 + c.z);
        KwAttitude frame(c.heading, 0.0, 0.0);
        path.ComputeAim(ground, frame, KwVec3(0, 0, 0), Vldg());
        EXPECT_EQ(path.IsFinalTurnComplete(ground, frame), c.expected);
    }
    // The aim point lies on the axis, 6 s at Vldg plus the lateral offset
    // nearer the runway.
    path.ComputeAim(KwVec3(-800.0, 0.0, 4200.0), KwAttitude(0, 0, 0), KwVec3(0, 0, 0), Vldg());
    EXPECT_TRUE(path.descent.aimPoint == KwVec3(0.0, 100.0, 4200.0 - 6.0 * Vldg() - 800.0));
}

// Going around: the runway test at the end of the final turn.
TEST_F(LandingPathTest, GoAroundWhenTheRunwayIsOccupiedOrEveryApproachRepeats)
{
    struct Case
    {
        int checkRunwayClear, repeatApproach, runwayClear, expected;
    } cases[] = {
        {1, 0, 1, AVLANDING_FINAL},     {1, 0, 0, AVLANDING_STABILISE}, {0, 0, 0, AVLANDING_FINAL},
        {1, 1, 1, AVLANDING_STABILISE}, {0, 1, 1, AVLANDING_STABILISE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkRunwayClear << c.repeatApproach << c.runwayClear);
        path.checkRunwayClear = c.checkRunwayClear;
        path.repeatApproach = c.repeatApproach;
        path.descent.glideSlopeCaptured = 1;
        EXPECT_EQ(path.DecideAfterFinalTurn(321.0, c.runwayClear), c.expected);
        EXPECT_EQ(path.phase, c.expected);
        EXPECT_EQ(path.descent.glideSlopeCaptured, 0);
        EXPECT_DOUBLE_EQ(path.descent.holdAltitude, 321.0);
    }
}

TEST_F(LandingPathTest, FinalDescentNeverClimbsNorDividesByZero)
{
    struct Case
    {
        const char *what;
        double h, z, vz, expected;
    } cases[] = {
        {"closing at 50 m/s, 2 s out", 10.0, 100.0, -50.0, -5.0},
        {"no closing speed", 10.0, 100.0, 0.0, 0.0},
        {"moving away", 10.0, 100.0, 20.0, 0.0},
        {"past the touch-down point", 10.0, -5.0, -50.0, -5.0},
        {"at the touch-down point, not closing", 10.0, 0.0, 0.0, -5.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double rate = path.GetFinalDescentRate(c.h, KwVec3(0, c.h, c.z), KwVec3(0, 0, c.vz));
        EXPECT_TRUE(std::isfinite(rate));
        EXPECT_LE(rate, 0.0);
        EXPECT_NEAR(rate, c.expected, 1e-3);
    }
}

// The law 1 - 0.1 (2.78 h / flare height + vy + 0.5), held to 0.9 .. 1.2:
// below 1 G where the airplane sinks slower than the law asks, so that a
// flare that has killed the descent too high takes it back rather than
// floating on at 1 G down the runway.
TEST_F(LandingPathTest, FlareLoadFactorStaysBetweenNineTenthsAndOnePointTwo)
{
    struct Case
    {
        double flare, h, vy, expected;
    } cases[] = {
        {15.0, 15.0, -5.0, 1.172}, {15.0, 0.0, -10.0, 1.2},  {15.0, 15.0, 0.0, 0.9},
        {15.0, 7.5, -1.0, 0.911},  {15.0, 5.0, -1.0, 0.9573}, {0.1, 0.05, -3.0, 1.1111},
        {0.0, 0.0, -3.0, 1.25 - 0.05},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flare << " " << c.h << " " << c.vy);
        path.flareHeight = c.flare;
        double g = path.GetFlareLoadFactor(c.h, c.vy);
        EXPECT_NEAR(g, c.expected, 1e-3);
        EXPECT_GE(g, 0.9);
        EXPECT_LE(g, 1.2);
    }
}

// The flare begins below the flare height only once its law would round
// the descent off, and below a fifth of it in any case; once begun it goes
// on, until the next approach.
TEST_F(LandingPathTest, TheFlareBeginsWhereItsLawTakesOver)
{
    struct Case
    {
        const char *what;
        double h, vy;
        int flaring;
    } cases[] = {
        {"above the flare height", 16.0, -6.0, 0},
        {"at it, sinking faster than the law asks", 15.0, -5.0, 1},
        {"at it, sinking slower: not yet", 15.0, -1.5, 0},
        {"lower, where the law asks less than the sink", 5.0, -1.5, 1},
        {"below a fifth of it, however slow", 2.9, 0.0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        path.flareHeight = 15.0;
        path.DecideAfterFinalTurn(300.0, 1);
        EXPECT_EQ(c.flaring, path.IsFlaring(c.h, c.vy));
    }
    ASSERT_EQ(1, path.IsFlaring(15.0, -5.0));
    EXPECT_EQ(1, path.IsFlaring(14.0, 0.0)) << "a flare goes on";
    path.DecideAfterFinalTurn(300.0, 1);
    EXPECT_EQ(0, path.IsFlaring(14.0, 0.0)) << "the next approach starts without one";
}

// A rolling airplane drifts with all of the wind from the second
// maneuvering speed on, with the fifth power of the speed's share below it.
TEST(LandingGroundDrift, FadesWithTheFifthPowerBelowTheManeuveringSpeed)
{
    const KwVec3 wind(10.0, 0.0, 0.0);
    struct Case
    {
        double speed, maneuver, share;
    } cases[] = {{60.0, 30.0, 1.0}, {30.0, 30.0, 1.0}, {15.0, 30.0, 1.0 / 32.0}, {0.0, 30.0, 0.0}, {5.0, 0.0, 1.0}};
    for (const Case &c : cases) {
        KwVec3 drift = AvLandingPath::GetGroundDrift(wind, c.speed, c.maneuver);
        EXPECT_NEAR(drift.x(), 10.0 * c.share, 1e-12) << c.speed << " of " << c.maneuver;
        EXPECT_EQ(drift.z(), 0.0);
    }
}

// Over a hill the pattern's wheels keep as many metres above the terrain as
// it rises above the runway, at most 60; over ground level with the runway
// or lower (the sea beside a carrier) the altitude asked for stands. Runway
// at y 100, wheels 2 m under the origin.
TEST(LandingTerrainFloor, TheWheelsKeepTheRiseAboveTheTerrainUpToSixtyMetres)
{
    struct Case
    {
        double altitude, terrain, floor;
    } cases[] = {
        {150.0, 100.0, 150.0},  // level with the runway: nothing changes
        {101.0, 100.0, 101.0},  // even below the wheels' own height
        {150.0, 60.0, 150.0},   // lower than the runway
        {150.0, 120.0, 150.0},  // 120 + 2 + 20 = 142 lies below what is asked
        {130.0, 120.0, 142.0},  // ...and above this
        {200.0, 160.0, 222.0},  // 160 + 2 + 60: the rise of 60 in full
        {200.0, 247.0, 309.0},  // 247 + 2 + 60: a rise of 147 still gives 60
        {400.0, 247.0, 400.0},  // the pattern high over the hill
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.floor, AvLandingPath::GetTerrainFloor(c.altitude, c.terrain, 100.0, 2.0))
            << c.altitude << " over terrain at " << c.terrain;
    }
}

// The final turn's radius is the base turn's distance along the axis
// through the air, widened by the share of the turn a wind along the runway
// adds (R sin c, c the crab on the base leg); a head wind narrows it.
TEST_F(LandingPathTest, TheFinalTurnRadiusTakesTheWindAlongTheRunwayOut)
{
    const double r = path.params.landingTurnRadius, v = Vldg();
    path.pattern.downwindEndPosition = KwVec3(3000.0, 400.0, 1200.0 + 1300.0);
    path.pattern.baseTurnTime = 20.0;
    struct Case
    {
        const char *what;
        double windZ;  // ILS axes: toward -z blows along the landing
        double expected;
    } cases[] = {
        {"calm: the distance flown", 0.0, 500.0},
        {"behind on final", -6.0, 500.0 + r * 6.0 / v},
        {"ahead on final", 6.0, 500.0 - r * 6.0 / v},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Over the ground the wind moved the airplane by its drift.
        path.pattern.baseTurnEndPosition = KwVec3(2600.0, 400.0, 1200.0 + 1800.0 + c.windZ * 20.0);
        EXPECT_NEAR(path.GetFinalTurnRadius(KwVec3(0.0, 0.0, c.windZ)), c.expected, 1e-6);
    }
}

// Far out the aim point lies 6 s of flight ahead; near the touch-down point
// at most 70 % of the way to it, and never nearer than 2 s.
TEST_F(LandingPathTest, TheAimComesCloserNearTheTouchDownPoint)
{
    const double v = Vldg();
    struct Case
    {
        double z, ahead;
    } cases[] = {{1200.0 + 4000.0, 6.0 * v}, {1200.0 + 400.0, 0.7 * 400.0}, {1200.0 + 100.0, 2.0 * v},
                 {1200.0 - 300.0, 2.0 * v}};
    for (const Case &c : cases) {
        path.ComputeAim(KwVec3(0.0, 0.0, c.z), KwAttitude(0, 0, 0), KwVec3(0, 0, 0), v);
        EXPECT_NEAR(path.descent.aimPoint.z(), c.z - c.ahead, 1e-6) << c.z;
    }
}

// A runway 60 m wide along z with paved shoulders to 45 m either side, and
// one connector, 25 m wide, to a taxiway on the chosen side at z = 0.
class ConnectorField : public AvPavedQuery
{
public:
    explicit ConnectorField(double side) : side(side)
    {
    }
    int IsOnPavedGround(const KwVec3 &p) const override
    {
        if (fabs(p.x()) <= 45.0 && fabs(p.z()) <= 1500.0) {
            return 1;
        }
        double out = side * p.x();
        return side != 0.0 && out >= 30.0 && out <= 212.0 && fabs(p.z()) <= 12.5 ? 1 : 0;
    }
    double side;
};

TEST(LandingTurnOffTest, FindsTheConnectorFromOffTheCentreLine)
{
    AvLandingPath path;
    path.SetUpForCategory(AVCATEGORY_FIGHTER, 12000.0, 50.0, 2.0, KW_PI / 2.0);
    path.SetUpPattern(KwVec3(0.0, 0.0, 1200.0), KwAttitude(0, 0, 0), KwVec3(0, 0, 5000.0));
    struct Case
    {
        const char *what;
        double side, x;
        int expected;
        double direction;
    } cases[] = {
        {"connector on the +x side, 10 m off the centre line", 1.0, 10.0, 1, 1.0},
        {"connector on the -x side, 10 m off the centre line", -1.0, 10.0, 1, -1.0},
        {"connector on the +x side, 25 m off away from it", 1.0, -25.0, 1, 1.0},
        // Probed from the airplane, 20 to 50 m out would all lie on the
        // -x shoulder and runway.
        {"no connector, 10 m off the centre line", 0.0, 10.0, 0, 0.0},
        {"no connector, 25 m off the centre line", 0.0, -25.0, 0, 0.0},
    };
    // The touch-down point shifted across the runway leaves the axis where
    // it is.
    path.touchDownLateralOffset = 8.0;
    path.SetUpPattern(KwVec3(0.0, 0.0, 1200.0), KwAttitude(0, 0, 0), KwVec3(0, 0, 5000.0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        path.taxi.taxiDirection = KwVec3(0, 0, 0);
        path.taxi.followDirection = 1;
        ConnectorField field(c.side);
        // Rolling toward -z at 5 m/s, 20 m short of the connector: in 4 s
        // it is abreast of it.
        int found = path.SearchTurnOff(KwVec3(c.x, 0.0, 20.0), KwVec3(0.0, 0.0, -5.0), field);
        EXPECT_EQ(found, c.expected);
        EXPECT_TRUE(path.taxi.taxiDirection == KwVec3(c.direction, 0.0, 0.0));
        if (found) {
            EXPECT_EQ(path.taxi.followDirection, 0);
            EXPECT_NEAR(path.taxi.turnOffPoint.x(), 0.0, 1e-9);  // on the runway axis
            EXPECT_NEAR(path.taxi.turnOffPoint.z(), 0.0, 1.0);   // the middle of the connector
        }
    }
}

// Ground at 500 m on one side of the world's x = 0 plane, sea on the other.
class HalfMountain : public AvTerrainQuery
{
public:
    HalfMountain(double side, double height) : side(side), height(height)
    {
    }
    void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double) const override
    {
        elevation = side * x > 0.0 ? height : -20.0;
        normal.Set(0.0, 1.0, 0.0);
    }
    int GetPointSetPoints(KwArray<KwVec3, 1> &, const KwSceneryPointSet *) const override
    {
        return 0;
    }
    double side, height;
};

TEST_F(LandingPathTest, PatternOverTheLowerTerrainIsChosen)
{
    double speed;
    KwVec3 starts[2];
    KwAttitude attitudes[2];
    AvLandingPoints paths[2];
    path.GetApproachPath(speed, starts, attitudes, paths, ilsPosition, ilsAttitude);
    struct Case
    {
        const char *what;
        double side, height;
        int random, expected;
    } cases[] = {
        {"high ground on the +x side", 1.0, 500.0, 0, 1},
        {"high ground on the -x side", -1.0, 500.0, 99, 0},
        {"sea on both sides counts as 0: a tie, random 51", 1.0, -5.0, 51, 1},
        {"a tie, random 50", 1.0, -5.0, 50, 0},
        {"a tie, random 151", 1.0, -5.0, 151, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HalfMountain terrain(c.side, c.height);
        EXPECT_EQ(AvChooseApproachPattern(paths, terrain, c.random), c.expected);
    }
    EXPECT_DOUBLE_EQ(AvGetPatternTerrainHeight(paths[0], HalfMountain(1.0, 500.0)), 500.0);
    EXPECT_DOUBLE_EQ(AvGetPatternTerrainHeight(paths[1], HalfMountain(1.0, 500.0)), 0.0);
}

}  // namespace
