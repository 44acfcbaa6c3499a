/*
 * Checks the line, segment and plane routines against answers that can be worked out by hand.
 * Tables of small cases feed the segment relation, segment distance and distinct line tests, while
 * the other tests call the routines one after another and reuse their output variables to see what
 * a failure writes. Many cases sit just inside or just outside a tolerance of about 1e-5, or use a
 * line whose two points coincide. What such a line yields differs by routine: an error, a distance
 * of 0, or acceptance of the point.
 */
#include "geometry/kwline.h"

#include <math.h>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"

namespace {

using geotest::Near;

// Puts a 2-D point into a tilted plane, so the 3-D forms can be checked
// against the 2-D answers.
KwVec3 Lift(const KwVec2 &p)
{
    // Both vectors have length 1 and their dot product is (2 - 4 + 2) / 9 = 0. Lifting therefore
    // keeps lengths and angles, so a case near a tolerance falls on the same side of it in 3-D.
    KwVec3 u(2.0 / 3, -2.0 / 3, 1.0 / 3), w(1.0 / 3, 2.0 / 3, 2.0 / 3);
    return KwVec3(10, -4, 7) + p.x() * u + p.y() * w;
}

TEST(KwLine, SegmentRelations)
{
    // When several relations hold, the more special one is expected: two segments that meet at (2,
    // 0) share an end, although that end also lies on the other segment, and overlapping collinear
    // segments count as one line. The last two rows enclose the tolerance, as a gap of 1e-6 still
    // touches and one of 2e-5 does not.
    struct Row {
        KwVec2 p1, p2, q1, q2;
        int relation;
    } rows[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, KWSEG_CROSS},
        {{0, 0}, {2, 0}, {2, 0}, {3, 1}, KWSEG_SHAREEND},
        {{0, 0}, {2, 0}, {1, 0}, {1, 1}, KWSEG_ENDONOTHER},
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, KWSEG_SAMELINE},
        {{0, 0}, {1, 0}, {5, 5}, {6, 6}, KWSEG_APART},
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, KWSEG_CROSS},
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, KWSEG_APART},   // the lines cross beyond p
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, KWSEG_APART},    // parallel
        {{0, 0}, {2, 0}, {1, 1e-6}, {1, 1}, KWSEG_ENDONOTHER},
        {{0, 0}, {2, 0}, {1, 2e-5}, {1, 1}, KWSEG_APART},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.relation, KwGetLineSegmentRelation2(r.p1, r.p2, r.q1, r.q2))
            << r.q1.x() << "," << r.q1.y();
        EXPECT_EQ(r.relation, KwGetLineSegmentRelation3(Lift(r.p1), Lift(r.p2), Lift(r.q1), Lift(r.q2)))
            << r.q1.x() << "," << r.q1.y();
    }
}

TEST(KwLine, ProjectionsAndDistances)
{
    KwVec3 foot(9, 9, 9);
    // The foot at x = 5 lies beyond the second point at x = 2, so the two points define an endless
    // line and not a segment.
    EXPECT_EQ(KWOK, KwProjectPointOntoLine3(foot, KwVec3(0, 0, 0), KwVec3(2, 0, 0), KwVec3(5, 3, 1)));
    EXPECT_TRUE(Near(KwVec3(5, 0, 0), foot, 1e-15));
    // Ends exactly the tolerance apart still give no line.
    EXPECT_EQ(KWERR, KwProjectPointOntoLine3(foot, KwVec3(0, 0, 0), KwVec3(1e-5, 0, 0), KwVec3(5, 3, 1)));
    // On failure the foot is still written and becomes the first point of the line.
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), foot, 0.0));
    EXPECT_EQ(KWOK, KwProjectPointOntoLine3(foot, KwVec3(0, 0, 0), KwVec3(1.1e-5, 0, 0), KwVec3(5, 3, 1)));
    KwVec2 f2;
    EXPECT_EQ(KWERR, KwProjectPointOntoLine2(f2, KwVec2(1, 1), KwVec2(1, 1), KwVec2(0, 0)));
    EXPECT_TRUE(Near(KwVec2(1, 1), f2, 0.0));
    // The offset (-3, 3) / sqrt(2) is perpendicular to the line and has length sqrt(4.5 + 4.5) =
    // 3.
    EXPECT_DOUBLE_EQ(3.0, KwGetPointLineDistance2(KwVec2(0, 0), KwVec2(1, 1), KwVec2(3, 3) + KwVec2(-3, 3) * (1 / sqrt(2.0))));
    // The point is about 7.07 away, yet the answer is 0 because two equal points give no line. A
    // caller can't tell this from a point on the line.
    EXPECT_EQ(0.0, KwGetPointLineDistance3(KwVec3(1, 1, 1), KwVec3(1, 1, 1), KwVec3(4, 5, 6)));
    EXPECT_DOUBLE_EQ(5.0, KwGetPointLineDistance3(KwVec3(0, 0, 0), KwVec3(0, 0, 7), KwVec3(3, 4, -2)));

    // A segment of two equal ends accepts every point.
    EXPECT_EQ(KWTRUE, KwIsProjectionInSegment2(KwVec2(50, -3), KwVec2(1, 1), KwVec2(1, 1)));
    EXPECT_EQ(KWTRUE, KwIsProjectionInSegment3(KwVec3(50, -3, 2), KwVec3(1, 1, 1), KwVec3(1, 1, 1)));
    // Only the position along the segment counts here, so a point 7 above it passes.
    // KwIsOnLineSegment3() below also looks at the distance from the line.
    EXPECT_EQ(KWTRUE, KwIsProjectionInSegment3(KwVec3(1, 7, 0), KwVec3(0, 0, 0), KwVec3(2, 0, 0)));
    EXPECT_EQ(KWFALSE, KwIsProjectionInSegment3(KwVec3(-0.1, 0, 0), KwVec3(0, 0, 0), KwVec3(2, 0, 0)));
    EXPECT_EQ(KWTRUE, KwIsProjectionInSegment3(KwVec3(-0.9e-5, 0, 0), KwVec3(0, 0, 0), KwVec3(2, 0, 0)));
    EXPECT_EQ(KWTRUE, KwIsOnLineSegment3(KwVec3(1, 0, 0), KwVec3(0, 0, 0), KwVec3(2, 0, 0)));
    EXPECT_EQ(KWFALSE, KwIsOnLineSegment3(KwVec3(1, 1e-4, 0), KwVec3(0, 0, 0), KwVec3(2, 0, 0)));
    EXPECT_EQ(KWFALSE, KwIsOnLineSegment3(KwVec3(3, 0, 0), KwVec3(0, 0, 0), KwVec3(2, 0, 0)));

    KwVec3 square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // The last argument can't be a plain distance, since a point 0.5 from the edge passes with
    // 0.1. The two results fit a share of the edge length 10: 0.5 is 0.05 of it and 2 is 0.2.
    EXPECT_EQ(KWTRUE, KwIsNearPolygonEdgeLine3(KwVec3(5, 0.5, 0), 4, square, 0.1));
    EXPECT_EQ(KWFALSE, KwIsNearPolygonEdgeLine3(KwVec3(5, 2, 0), 4, square, 0.1));
}

TEST(KwLine, LinesAndPlanes)
{
    KwVec2 x(9, 9);
    EXPECT_EQ(KWOK, KwIntersectTwoLines2(x, KwVec2(0, 0), KwVec2(1, 1), KwVec2(4, 0), KwVec2(4, 1)));
    EXPECT_TRUE(Near(KwVec2(4, 4), x, 1e-14));
    EXPECT_EQ(KWERR, KwIntersectTwoLines2(x, KwVec2(0, 0), KwVec2(1, 1), KwVec2(0, 1), KwVec2(1, 2)));
    // Parallel lines leave x untouched, so it still holds the crossing found before.
    EXPECT_TRUE(Near(KwVec2(4, 4), x, 1e-14));
    EXPECT_EQ(KWTRUE, KwIsSameLine2(KwVec2(0, 0), KwVec2(1, 1), KwVec2(3, 3), KwVec2(-2, -2)));
    EXPECT_EQ(KWFALSE, KwIsSameLine2(KwVec2(0, 0), KwVec2(1, 1), KwVec2(3, 3.1), KwVec2(-2, -2)));
    EXPECT_EQ(KWFALSE, KwIsSameLine3(KwVec3(0, 0, 0), KwVec3(0, 0, 0), KwVec3(0, 0, 0), KwVec3(1, 0, 0)));

    KwVec3 P, Q;
    EXPECT_EQ(KWOK, KwGetNearestPointsOfTwoLines3(P, Q, KwVec3(-1, 0, 0), KwVec3(1, 0, 0), KwVec3(3, 1, 1),
                                                  KwVec3(3, 1, 2)));
    EXPECT_TRUE(Near(KwVec3(3, 0, 0), P, 1e-14));
    EXPECT_TRUE(Near(KwVec3(3, 1, 0), Q, 1e-14));
    // Parallel lines report an error but still write a usable pair: the first point of the first
    // line and its foot on the second.
    EXPECT_EQ(KWERR, KwGetNearestPointsOfTwoLines3(P, Q, KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(5, 2, 0),
                                                   KwVec3(6, 2, 0)));
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), P, 0.0));
    EXPECT_TRUE(Near(KwVec3(0, 2, 0), Q, 1e-14));

    // In the end to end row the gap runs from (1, 0, 0) to (3, 4, 0), so the distance is sqrt(4 +
    // 16). Each row is run again with the segments exchanged and their ends reversed, because the
    // answer must not depend on the order.
    struct Row {
        KwVec3 a1, a2, b1, b2;
        double distance;
    } rows[] = {
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, 2.0},  // skew, nearest points inside both
        {{-1, 0, 0}, {1, 0, 0}, {4, -1, 0}, {4, 1, 0}, 3.0},  // nearest at an end and its foot
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 5, 5}, 0.0},    // shared end
        {{0, 0, 0}, {1, 0, 0}, {3, 4, 0}, {6, 8, 0}, sqrt(20.0)},  // end to end
        {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {3, 1, 0}, 1.0},    // parallel, overlapping
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(r.distance, KwGetSegmentDistance3(r.a1, r.a2, r.b1, r.b2), 1e-12) << r.distance;
        EXPECT_NEAR(r.distance, KwGetSegmentDistance3(r.b2, r.b1, r.a2, r.a1), 1e-12) << r.distance;
    }

    KwPlane floor(KwVec3(0, 0, 3), KwVec3(0, 0, 1)), wall(KwVec3(2, 0, 0), KwVec3(1, 1, 0));
    KwVec3 point, dir;
    ASSERT_EQ(KWOK, KwIntersectTwoPlanes(point, dir, floor, wall));
    EXPECT_EQ(1, floor.CheckOnPlane(point));
    EXPECT_EQ(1, wall.CheckOnPlane(point));
    EXPECT_EQ(1, dir.IsNormalized());
    EXPECT_NEAR(0.0, dir.z(), 1e-15);
    // The planes are z = 3 and x + y = 2, so the direction is (1, -1, 0) / sqrt(2) with either
    // sign. Testing the sum accepts both.
    EXPECT_NEAR(0.0, dir.x() + dir.y(), 1e-15);
    // A normal that is opposite and of length 2 still makes the planes parallel.
    KwPlane high(KwVec3(0, 0, 9), KwVec3(0, 0, -2));
    EXPECT_EQ(KWERR, KwIntersectTwoPlanes(point, dir, floor, high));

    double A, B, C, D;
    EXPECT_EQ(KWOK, KwGetBisectorPlaneEquation(KwVec3(2, 0, 4), KwVec3(0, 0, 4), A, B, C, D));
    // The normal is the first point minus the second and is not normalised: 2x - 2 = 0.
    EXPECT_EQ(2.0, A);
    EXPECT_EQ(0.0, B);
    EXPECT_EQ(0.0, C);
    EXPECT_EQ(-2.0, D);  // the plane x = 1
}

TEST(KwLine, DistinctSegmentLines)
{
    // Lines are distinct when they differ enough in direction or in offset. In the last row the
    // slope of 0.1 / 10 is about 0.57 degrees, so only the offset of 0.5 to 0.6 separates them.
    // The third row has segments that don't overlap, which shows that their lines are compared and
    // not the segments.
    struct Row {
        KwVec2 a1, a2, b1, b2;
        KWBOOL distinct;
    } rows[] = {
        {{0, 0}, {10, 0}, {5, -1}, {5, 1}, KWTRUE},        // perpendicular
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, KWTRUE},        // parallel, far apart
        {{0, 0}, {10, 0}, {20, 0.01}, {30, 0.01}, KWFALSE}, // on one line, end near the other line
        {{0, 0}, {10, 0}, {1, 1}, {1, 1}, KWFALSE},        // no direction
        {{0, 0}, {10, 0}, {0, 0.5}, {10, 0.6}, KWTRUE},    // within a degree, but off the line
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.distinct, KwAreSegmentLinesDistinct2(r.a1, r.a2, r.b1, r.b2)) << r.b1.x() << "," << r.b1.y();
    }
}

}  // namespace
