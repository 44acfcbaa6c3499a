/*
 * Checks a plane held as an origin and a unit normal: setting the normal, cutting lines and
 * segments, telling sides and distances, and building planes from points. Besides the results, the
 * tests pin down what a failing call leaves behind, by filling outputs with marker values such as
 * (9, 9, 9) beforehand. Most geometry uses the floor z = 0 so that expected values can be read off
 * the coordinates, with a few tilted planes to involve the other axes.
 */
#include "geometry/kwplane.h"

#include <math.h>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::Near;

KwPlane Floor()
{
    return KwPlane(KwVec3(0, 0, 0), KwVec3(0, 0, 1));
}

TEST(KwPlane, NormalIsKeptOfUnitLength)
{
    KwPlane p(KwVec3(1, 2, 3), KwVec3(0, 0, 5));
    KwVec3 n, o;
    EXPECT_TRUE(Near(KwVec3(0, 0, 1), p.GetNormal(n), 0.0));
    EXPECT_TRUE(Near(KwVec3(1, 2, 3), p.GetOrigin(o), 0.0));
    // The return value tells three cases apart: 1 for a vector already of unit length, KWOK for
    // one that had to be normalised, KWERR for the zero vector.
    EXPECT_EQ(1, p.SetNormal(KwVec3(0, 1, 0)));
    EXPECT_EQ(KWOK, p.SetNormal(KwVec3(0, 3, 0)));
    EXPECT_EQ(KWERR, p.SetNormal(KwVec3(0, 0, 0)));

    KwPlane none(KwVec3(0, 0, 0), KwVec3(0, 0, 0));
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), none.GetNormal(n), 0.0));
    aerotest::CaptureStdout capture;
    KwVec3 out(7, 7, 7);
    EXPECT_EQ(KWERR, none.GetNearestPoint(out, KwVec3(1, 1, 1)));
    // Even the plane's own origin is not on a plane without a normal. The second copy of the
    // message below comes from this call, which goes through GetNearestPoint.
    EXPECT_EQ(0, none.CheckOnPlane(KwVec3(0, 0, 0)));
    EXPECT_EQ("KwPlane::GetNearestPoint()\n  Normal is not set (or zero vector is given)!\n"
              "KwPlane::GetNearestPoint()\n  Normal is not set (or zero vector is given)!\n",
              capture.Take());
    EXPECT_TRUE(Near(KwVec3(7, 7, 7), out, 0.0));
}

TEST(KwPlane, LinesAndSegments)
{
    KwPlane f = Floor();
    KwVec3 out(9, 9, 9);
    // The arguments are a point and a direction, not two points: 5 down along (0, 0, -2) is
    // reached at parameter 2.5.
    EXPECT_EQ(KWOK, f.GetIntersection(out, KwVec3(0, 0, 5), KwVec3(0, 0, -2)));
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), out, 1e-15));
    // Five steps of (1, 0, -1) from (1, 2, 5) end at (6, 2, 0).
    EXPECT_EQ(KWOK, f.GetIntersection(out, KwVec3(1, 2, 5), KwVec3(1, 0, -1)));
    EXPECT_TRUE(Near(KwVec3(6, 2, 0), out, 1e-15));
    out.Set(9, 9, 9);
    // A line parallel to the plane has no single intersection, and the output keeps its old value.
    EXPECT_EQ(KWERR, f.GetIntersection(out, KwVec3(0, 0, 5), KwVec3(1, 0, 0)));
    EXPECT_TRUE(Near(KwVec3(9, 9, 9), out, 0.0));

    // A segment penetrates only if its ends lie strictly on opposite sides; the direction of
    // crossing does not matter. An end on the plane gives KWERR.
    struct Row {
        KwVec3 p1, p2;
        KWRESULT result;
    } rows[] = {
        {{0, 0, 1}, {0, 0, -1}, KWOK},   {{0, 0, 1}, {0, 0, 2}, KWERR},    {{0, 0, 0}, {0, 0, 1}, KWERR},
        {{3, 1, -2}, {3, 1, 6}, KWOK},   {{0, 0, 1e-3}, {1, 0, -1e-3}, KWOK}, {{0, 0, -1}, {5, 0, -1}, KWERR},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.result, f.GetPenetration(out, r.p1, r.p2)) << r.p1.z() << " " << r.p2.z();
        if (r.result == KWOK) {
            EXPECT_NEAR(0.0, out.z(), 1e-15);
        }
    }
    // Though such a touch is reported as KWERR, the touching point is still written to the output.
    f.GetPenetration(out, KwVec3(0, 0, 0), KwVec3(0, 0, 1));  // touching at an end
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), out, 0.0));
}

// The side test looks at the cosine toward the point, the on-plane test at
// the distance: far points close to the plane count as on it for the first.
TEST(KwPlane, SideAndDistance)
{
    KwPlane f = Floor();
    struct Row {
        KwVec3 p;
        int side;
        int on;
    } rows[] = {
        {{0, 0, 1}, 1, 0}, {{5, 5, -0.001}, -1, 0}, {{1000, 0, 0.001}, 0, 0}, {{0, 0, 0}, 0, 1},
        {{3, 4, 9e-6}, 0, 1}, {{3, 4, 1.1e-5}, 0, 0}, {{0.5, 0, -1.1e-5}, -1, 0},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.side, f.GetSideOfPlane(r.p)) << r.p.x() << " " << r.p.z();
        EXPECT_EQ(r.on, f.CheckOnPlane(r.p)) << r.p.x() << " " << r.p.z();
    }
    // The offset from the origin is (2, 2, 6); taking away its part along the normal, (2, 2, 0),
    // leaves (1, 1, 7).
    KwPlane tilted(KwVec3(1, 1, 1), KwVec3(1, 1, 0));
    KwVec3 m;
    ASSERT_EQ(KWOK, tilted.GetNearestPoint(m, KwVec3(3, 3, 7)));
    EXPECT_TRUE(Near(KwVec3(1, 1, 7), m, 1e-14));
}

TEST(KwPlane, PlaneFromTriangle)
{
    struct Row {
        KwVec3 a, b, c;
        KWRESULT result;
        // Compared only in the KWOK rows; for KWERR the expected normal is the one the plane had
        // before.
        KwVec3 normal;
    } rows[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, KWOK, {0, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, KWOK, {0, 0, -1}},
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, KWERR, {5, 5, 5}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, KWERR, {5, 5, 5}},
        // The first try's normalised cross product is about 1e-12 long: the
        // second try decides, with the opposite orientation.
        {{0, 0, 0}, {1000000, 0, 0}, {1000000, 1, 0}, KWOK, {0, 0, -1}},
    };
    for (const Row &r : rows) {
        KwVec3 keep(5, 5, 5);
        KwPlane t;
        // Gives the plane a known state first. The normal is stored normalised, so it is read back
        // into before instead of being compared with (5, 5, 5).
        t.Set(KwVec3(9, 9, 9), keep);
        KwVec3 before;
        t.GetNormal(before);
        EXPECT_EQ(r.result, t.MakePlaneFromTriangle(r.a, r.b, r.c));
        KwVec3 n, o;
        t.GetNormal(n);
        t.GetOrigin(o);
        // The origin moves to the first corner even when the triangle is degenerate and the normal
        // stays.
        EXPECT_TRUE(Near(r.a, o, 0.0));
        EXPECT_TRUE(Near(r.result == KWOK ? r.normal : before, n, 1e-12));
    }
}

TEST(KwPlane, BestFitPlane)
{
    KwPlane p;
    KwVec3 two[2] = {{0, 0, 0}, {1, 0, 0}};
    aerotest::CaptureStdout capture;
    // Too few points and points on one line both fail, and without printing a message.
    EXPECT_EQ(KWERR, p.MakeBestFitPlane(2, two));
    KwVec3 line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(KWERR, p.MakeBestFitPlane(3, line));
    EXPECT_EQ("", capture.Take());

    // Small and large polygons on the tilted plane through (1, 2, 3) with
    // normal (1, 2, 2) / 3, counterclockwise seen from the normal's tip.
    KwVec3 n(1.0 / 3, 2.0 / 3, 2.0 / 3), u(2.0 / 3, -2.0 / 3, 1.0 / 3), w;
    // With w = n x u the turn from u to w is counterclockwise about n, so the points below run
    // that way round an ellipse with half axes 3 and 2.
    KwCrossProduct(w, n, u);
    for (int count : {4, 9, 10, 24}) {
        KwVec3 pts[24];
        for (int i = 0; i < count; ++i) {
            double t = 2 * geotest::kPi * i / count;
            pts[i] = KwVec3(1, 2, 3) + 3.0 * cos(t) * u + 2.0 * sin(t) * w;
        }
        ASSERT_EQ(KWOK, p.MakeBestFitPlane(count, pts)) << count;
        KwVec3 got, o;
        p.GetNormal(got);
        // The sign is left open here, as the fit gives the plane but not always its orientation.
        EXPECT_NEAR(1.0, fabs(KwDot3(got, n)), 1e-12) << count;
        EXPECT_TRUE(Near(pts[0], p.GetOrigin(o), 0.0));
        // Only below ten points does the normal have to follow the winding as well.
        if (count < 10) {
            EXPECT_TRUE(Near(n, got, 1e-12)) << count;
        }
    }
}

TEST(KwPlane, CoordinatePlanes)
{
    KwVec3 n;
    EXPECT_TRUE(Near(KwVec3(0, 0, 1), KwPlaneXY().GetNormal(n), 0.0));
    // The XZ plane faces -y, as z x x would give +y and x x z gives -y.
    EXPECT_TRUE(Near(KwVec3(0, -1, 0), KwPlaneXZ().GetNormal(n), 0.0));
    EXPECT_TRUE(Near(KwVec3(1, 0, 0), KwPlaneYZ().GetNormal(n), 0.0));
    // Both calls must return a reference to one shared object.
    EXPECT_EQ(&KwPlaneXY(), &KwPlaneXY());
}

}  // namespace
