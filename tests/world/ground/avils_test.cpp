/*
 * Checks the angles AvILS reports for a point and whether that point lies in its coverage, first
 * for one ILS at the origin and then for ILSs placed and turned. Set gives position, attitude and
 * range and has to come before the queries. GetDeviation works in degrees and answers 0 when it
 * has no angles to give.
 */
#include "world/ground/avils.h"

#include <math.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"

namespace {

// Points 1000 m out along an ILS at the origin looking along +z, at angles
// worked out by hand: x = 1000 tan(lateral), y = -1000 tan(vertical).
TEST(AvILSTest, DeviationAndCoverage)
{
    AvILS ils;
    ils.Set(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 10000.0);
    // Having a deviation and being in coverage are separate answers: at 45 degrees aside the
    // angles are still given, but IsInRange is 0. A positive vertical angle means the point is
    // below the axis.
    const struct {
        const char *name;
        KwVec3 p;
        int has;
        double lateral, vertical;
        int inRange;
    } cases[] = {
        {"on the axis", KwVec3(0, 0, 1000), 1, 0, 0, 1},
        {"10 deg below", KwVec3(0, -176.3269807, 1000), 1, 0, 10, 1},
        {"3 deg above", KwVec3(0, 52.4077793, 1000), 1, 0, -3, 1},
        {"19.9 deg aside", KwVec3(361.99495, 0, 1000), 1, 19.9, 0, 1},
        {"20.1 deg aside", KwVec3(365.94803, 0, 1000), 1, 20.1, 0, 0},
        {"-45 deg aside", KwVec3(-1000, 0, 1000), 1, -45, 0, 0},
        {"61 deg below", KwVec3(0, -1804.0478, 1000), 1, 0, 61, 0},
        {"at the touch-down point", KwVec3(0, 0, 0), 0, 0, 0, 0},
        {"behind", KwVec3(0, 10, -5), 0, 0, 0, 0},
        {"beyond the range", KwVec3(0, 0, 10000.5), 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        // Values no row expects, so an output left unwritten fails the comparison.
        double lateral = -99, vertical = -99;
        EXPECT_EQ(c.has, ils.GetDeviation(lateral, vertical, c.p)) << c.name;
        if (c.has) {
            EXPECT_NEAR(c.lateral, lateral, 1e-4) << c.name;
            EXPECT_NEAR(c.vertical, vertical, 1e-4) << c.name;
        }
        EXPECT_EQ(c.inRange, ils.IsInRange(c.p)) << c.name;
    }
}

TEST(AvILSTest, PlacedAxisHeadingAndCourse)
{
    // The runway heading points against the axis, half a turn from the ILS heading: pi/2 gives 3
    // pi/2. The course counts the other way round in degrees, so 270 becomes 360 - 270 = 90.
    const struct {
        KwVec3 position;
        double heading;
        KwVec3 ahead;  // a point 1000 m out on the axis
        double runwayHeading, course;
    } cases[] = {
        {KwVec3(0, 0, 0), 0.0, KwVec3(0, 0, 1000), KW_PI, 180.0},
        {KwVec3(500, 10, 500), KW_PI / 2, KwVec3(-500, 10, 500), 3 * KW_PI / 2, 90.0},
        {KwVec3(0, 0, 0), -KW_PI / 2, KwVec3(1000, 0, 0), KW_PI / 2, 270.0},
        {KwVec3(0, 0, 0), KW_PI, KwVec3(0, 0, -1000), 0.0, 0.0},
    };
    for (const auto &c : cases) {
        AvILS ils;
        ils.Set(c.position, KwAttitude(c.heading, 0, 0), 5000.0);
        double lateral, vertical;
        // Stops on failure, since the two angles have no value until the call succeeds.
        ASSERT_EQ(1, ils.GetDeviation(lateral, vertical, c.ahead)) << c.heading;
        EXPECT_NEAR(0.0, lateral, 1e-9);
        EXPECT_NEAR(0.0, vertical, 1e-9);
        // fmod drops whole turns, so 2 pi passes as 0 for the ILS heading pi.
        EXPECT_NEAR(c.runwayHeading, fmod(ils.GetRunwayHeading(), 2 * KW_PI), 1e-9) << c.heading;
        EXPECT_NEAR(c.course, fmod(ils.GetCourseDegrees(), 360.0), 1e-9) << c.heading;
    }
}

}  // namespace
