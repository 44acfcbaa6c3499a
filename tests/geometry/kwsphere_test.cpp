/*
 * Checks sphere, circle, tetrahedron and polyline routines against small figures whose answers can
 * be worked out by hand. The routines return KWOK or KWERR and write their results through the
 * arguments, so the tests look at both, including what is left in the outputs after some failures.
 * KwPolylineWalker is the one object with state: it needs a polyline before it can move, and its
 * moves add up, so the order of the calls in its tests matters.
 */
#include "geometry/kwsphere.h"

#include <math.h>

#include <gtest/gtest.h>

#include "geometry/kwpolyline.h"
#include "tests/geometry/geotest.h"

namespace {

using geotest::Near;

TEST(KwSphere, SpheresMeeting)
{
    double one = 1.0, three = 3.0, r = 0;
    KwVec3 c, axis;
    // Unit spheres with centres 1 apart meet halfway, at x = 0.5, in a circle of radius sqrt(1 -
    // 0.25).
    ASSERT_EQ(KWOK, KwIntersectTwoSpheres(c, axis, &r, KwVec3(0, 0, 0), &one, KwVec3(1, 0, 0), &one));
    EXPECT_TRUE(Near(KwVec3(0.5, 0, 0), c, 1e-15));
    EXPECT_TRUE(Near(KwVec3(1, 0, 0), axis, 1e-15));
    EXPECT_DOUBLE_EQ(sqrt(0.75), r);
    // No circle in either case: centres 3 apart exceed the radii's sum of 2, and concentric
    // spheres of radius 1 and 3 never touch.
    EXPECT_EQ(KWERR, KwIntersectTwoSpheres(c, axis, &r, KwVec3(0, 0, 0), &one, KwVec3(3, 0, 0), &one));
    EXPECT_EQ(KWERR, KwIntersectTwoSpheres(c, axis, &r, KwVec3(0, 0, 0), &one, KwVec3(0, 0, 0), &three));

    KwVec3 p1, p2;
    ASSERT_EQ(KWOK, KwIntersectThreeSpheres(p1, p2, KwVec3(0, 0, 0), &one, KwVec3(1, 0, 0), &one,
                                            KwVec3(0, 1, 0), &one));
    // Equal distance from the three centres puts both points at x = y = 0.5, which leaves z * z =
    // 1 - 0.5. Which of the two lies above the plane is left open, so the check takes the absolute
    // value and then asks for opposite signs.
    EXPECT_NEAR(0.0, fabs(p1.z()) - sqrt(0.5), 1e-12);
    EXPECT_NEAR(0.0, p1.z() + p2.z(), 1e-12);
    EXPECT_TRUE(Near(KwVec3(0.5, 0.5, 0), KwVec3(p1.x(), p1.y(), 0), 1e-12));
    EXPECT_TRUE(Near(KwVec3(0.5, 0.5, 0), KwVec3(p2.x(), p2.y(), 0), 1e-12));
    for (const KwVec3 &p : {p1, p2}) {
        EXPECT_NEAR(1.0, p.Length(), 1e-12);
        EXPECT_NEAR(1.0, (p - KwVec3(1, 0, 0)).Length(), 1e-12);
    }
}

TEST(KwSphere, CirclesOfTriangles)
{
    KwVec2 c2;
    double r = 0;
    // The centre for a right triangle is the middle of its hypotenuse, here (1, 1).
    ASSERT_EQ(KWOK, KwGetCircumcircle2(c2, &r, KwVec2(0, 0), KwVec2(2, 0), KwVec2(0, 2)));
    EXPECT_TRUE(Near(KwVec2(1, 1), c2, 1e-14));
    EXPECT_NEAR(sqrt(2.0), r, 1e-14);
    EXPECT_EQ(KWERR, KwGetCircumcircle2(c2, &r, KwVec2(0, 0), KwVec2(1, 1), KwVec2(2, 2)));

    // The 3-4-5 triangle has an inscribed circle of radius (3 + 4 - 5) / 2 = 1. All six vertex
    // orders are tried, so neither the starting corner nor the orientation may influence the
    // result.
    const KwVec2 t[3] = {{0, 0}, {4, 0}, {0, 3}};
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto &o : orders) {
        ASSERT_EQ(KWOK, KwGetIncircle2(c2, &r, t[o[0]], t[o[1]], t[o[2]]));
        EXPECT_TRUE(Near(KwVec2(1, 1), c2, 1e-14));
        EXPECT_NEAR(1.0, r, 1e-14);
    }

    // The same triangle in a tilted plane.
    KwVec3 u(2.0 / 3, -2.0 / 3, 1.0 / 3), w(1.0 / 3, 2.0 / 3, 2.0 / 3), o(1, 2, 3);
    // u and w are perpendicular unit vectors, so lifting keeps distances and the flat answers
    // carry over.
    auto lift = [&](double x, double y) { return o + x * u + y * w; };
    KwVec3 c3;
    ASSERT_EQ(KWOK, KwGetIncircle3(c3, &r, lift(0, 0), lift(4, 0), lift(0, 3)));
    EXPECT_TRUE(Near(lift(1, 1), c3, 1e-12));
    EXPECT_NEAR(1.0, r, 1e-12);
    ASSERT_EQ(KWOK, KwGetCircumcircle3(c3, &r, lift(0, 0), lift(2, 0), lift(0, 2)));
    EXPECT_TRUE(Near(lift(1, 1), c3, 1e-12));
    EXPECT_NEAR(sqrt(2.0), r, 1e-12);
    EXPECT_EQ(KWERR, KwGetCircumcircle3(c3, &r, lift(0, 0), lift(1, 0), lift(2, 0)));
}

TEST(KwSphere, Tetrahedra)
{
    const KwVec3 t[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    KwVec3 c;
    double r = 0;
    ASSERT_EQ(KWOK, KwGetCircumsphere(c, &r, t));
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), c, 1e-14));
    EXPECT_NEAR(1.0, r, 1e-14);

    // The corner tetrahedron: insphere radius 1 / (3 + sqrt 3).
    const KwVec3 corner[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Three times the volume over the surface: 3 * (1 / 6) / (3 / 2 + sqrt(3) / 2). The centre
    // lies this far from each of the three coordinate planes.
    double expected = 1.0 / (3.0 + sqrt(3.0));
    ASSERT_EQ(KWOK, KwGetInsphere(c, &r, corner));
    EXPECT_NEAR(expected, r, 1e-14);
    EXPECT_TRUE(Near(KwVec3(expected, expected, expected), c, 1e-14));

    KwVec3 n[4];
    ASSERT_EQ(KWOK, KwGetTetrahedronFaceNormals(n, corner));
    // Normal i belongs to the face opposite vertex i and points out of the solid: n[0] is for the
    // slanted face across from the origin.
    EXPECT_TRUE(Near(KwVec3(1, 1, 1) / sqrt(3.0), n[0], 1e-14));
    EXPECT_TRUE(Near(KwVec3(-1, 0, 0), n[1], 1e-14));
    EXPECT_TRUE(Near(KwVec3(0, -1, 0), n[2], 1e-14));
    EXPECT_TRUE(Near(KwVec3(0, 0, -1), n[3], 1e-14));
    const KwVec3 flat[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    EXPECT_EQ(KWERR, KwGetTetrahedronFaceNormals(n, flat));
    // The failed call must clear the normals left by the successful one above.
    for (const KwVec3 &v : n) {
        EXPECT_TRUE(Near(KwVec3(0, 0, 0), v, 0.0));
    }
    EXPECT_EQ(KWERR, KwGetCircumsphere(c, &r, flat));
}

TEST(KwSphere, NearestPointToLines)
{
    // The lines run along x, y and z and all pass through (2, 5, 7). Their directions have lengths
    // 3, 1 and 2, so unit vectors are not required.
    const KwVec3 points[3] = {{0, 5, 7}, {2, 0, 7}, {2, 5, 0}};
    const KwVec3 dirs[3] = {{3, 0, 0}, {0, 1, 0}, {0, 0, -2}};
    KwVec3 out;
    ASSERT_EQ(KWOK, KwGetNearestPointToLines(out, 3, points, dirs));
    EXPECT_TRUE(Near(KwVec3(2, 5, 7), out, 1e-12));
    EXPECT_EQ(KWERR, KwGetNearestPointToLines(out, 1, points, dirs));  // one line: no single point
}

TEST(KwPolyline, NearestPointAndDirections)
{
    const KwVec3 pl[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    KwVec3 out;
    // Both start at 9, which no case expects, so an output that is not written shows up.
    int index = 9, onVertex = 9;
    ASSERT_EQ(KWOK, KwGetNearestPointOnPolyline(out, index, onVertex, 3, pl, KwVec3(4, 3, 0)));
    EXPECT_TRUE(Near(KwVec3(4, 0, 0), out, 1e-14));
    EXPECT_EQ(0, index);
    EXPECT_EQ(0, onVertex);
    // The query lies beyond the end of the polyline, so the last vertex is nearest: index 2 then
    // names a vertex, not a segment.
    ASSERT_EQ(KWOK, KwGetNearestPointOnPolyline(out, index, onVertex, 3, pl, KwVec3(12, 15, 0)));
    EXPECT_TRUE(Near(KwVec3(10, 10, 0), out, 0.0));
    EXPECT_EQ(2, index);
    EXPECT_EQ(1, onVertex);
    EXPECT_EQ(KWERR, KwGetNearestPointOnPolyline(out, index, onVertex, 0, pl, KwVec3(1, 1, 1)));
    EXPECT_EQ(-1, index);

    // Both ends are doubled. Segment 0 has no length, so its direction comes from the next one
    // that has, (3, 4) / 5. Index 3 starts no segment, and a failed tangent leaves zero in d.
    const KwVec3 rep[4] = {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}};
    KwVec3 d;
    ASSERT_EQ(KWOK, KwGetPolylineTangent(d, 1, 4, rep));
    EXPECT_TRUE(Near(KwVec3(0.6, 0.8, 0), d, 1e-15));
    ASSERT_EQ(KWOK, KwGetPolylineSegmentDirection(d, 0, 4, rep));
    EXPECT_TRUE(Near(KwVec3(0.6, 0.8, 0), d, 1e-15));
    EXPECT_EQ(KWERR, KwGetPolylineSegmentDirection(d, 3, 4, rep));
    EXPECT_EQ(KWERR, KwGetPolylineTangent(d, 4, 4, rep));
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), d, 0.0));

    KwVec3 a, b;
    // Scaling is about the middle (1, 0, 0): the half length grows from 1 to 3, giving ends at -2
    // and 4.
    KwScaleLineSegment(a, b, KwVec3(0, 0, 0), KwVec3(2, 0, 0), 3.0);
    EXPECT_TRUE(Near(KwVec3(-2, 0, 0), a, 0.0));
    EXPECT_TRUE(Near(KwVec3(4, 0, 0), b, 0.0));
}

TEST(KwPolyline, SortByDistance)
{
    KwVec3 pts[3] = {{3, 0, 0}, {0, 1, 0}, {0, 0, 2}};
    // The ids have to travel with their points, whose distances are 3, 1 and 2.
    int ids[3] = {30, 10, 20};
    KwSortPointsByDistance(3, pts, ids, KwVec3(0, 0, 0));
    EXPECT_EQ(10, ids[0]);
    EXPECT_EQ(20, ids[1]);
    EXPECT_EQ(30, ids[2]);
    EXPECT_TRUE(Near(KwVec3(3, 0, 0), pts[2], 0.0));

    KwVec3 ring[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    int same[4] = {0, 1, 2, 3};
    KwSortPointsByDistance(4, ring, same, KwVec3(0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i, same[i]);  // equidistant points stay
    }

    geotest::Random rnd(17);
    KwVec3 many[200];
    for (KwVec3 &p : many) {
        p = rnd.Vec3(-100, 100);
    }
    KwSortPointsFromFarEnd(200, many, nullptr);
    for (int i = 1; i < 200; ++i) {
        // Distances are measured from whichever point the sort has put first.
        ASSERT_LE((many[i - 1] - many[0]).Length(), (many[i] - many[0]).Length() + 1e-9) << i;
    }
    // A bound below the points' distances must still end.
    KwSortPointsByDistance(many, nullptr, 200, KwVec3(0, 0, 0), 1.0);
}

TEST(KwPolyline, WalkerOnOpenPolyline)
{
    const KwVec3 pl[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    KwPolylineWalker w;
    EXPECT_EQ(KWERR, w.MoveBy(1.0));  // no points yet
    ASSERT_EQ(KWOK, w.SetPolyline(3, pl, 0));
    // Each step starts where the previous one ended, on a path of length 20: 15, then held at 20,
    // back to 5, still 5, held at 0.
    struct Step {
        double move;
        KwVec3 at;
    } steps[] = {{15, {10, 5, 0}}, {100, {10, 10, 0}}, {-15, {5, 0, 0}}, {0, {5, 0, 0}}, {-100, {0, 0, 0}}};
    for (const Step &s : steps) {
        EXPECT_EQ(KWOK, w.MoveBy(s.move));
        EXPECT_TRUE(Near(s.at, w.GetPosition(), 1e-12)) << s.move;
    }
    // Overshoot is not remembered: after these two moves the walker stands at 20, so going back 25
    // reaches the start.
    w.MoveBy(25);
    w.MoveBy(1000);
    EXPECT_EQ(1.0, w.GetFraction());
    w.MoveBy(-25);
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), w.GetPosition(), 1e-12));
    EXPECT_EQ(KWOK, w.SetParameter(0.5));
    EXPECT_TRUE(Near(KwVec3(10, 0, 0), w.GetPosition(), 1e-12));
    w.SetParameter(7.0);
    EXPECT_TRUE(Near(KwVec3(10, 10, 0), w.GetPosition(), 1e-12));

    const KwVec3 dot[2] = {{1, 1, 1}, {1, 1, 1}};
    // A polyline without length is refused, and the walker does not fall back on the earlier one,
    // as the next call shows.
    EXPECT_EQ(KWERR, w.SetPolyline(2, dot, 0));
    EXPECT_EQ(KWERR, w.SetParameter(0.5));
}

TEST(KwPolyline, WalkerOnLoop)
{
    const KwVec3 pl[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    KwPolylineWalker w;
    ASSERT_EQ(KWOK, w.SetPolyline(3, pl, 1));
    EXPECT_NEAR(20 + sqrt(200.0), w.GetTotalLength(), 1e-12);
    w.MoveBy(25);
    // 25 is 5 beyond the two sides of length 10, on the closing side from (10, 10) back to the
    // origin, so x and y each lose 5 / sqrt(2).
    double s = 10 - 5 / sqrt(2.0);
    EXPECT_TRUE(Near(KwVec3(s, s, 0), w.GetPosition(), 1e-12));
    w.SetParameter(0);
    w.MoveBy(40);
    EXPECT_TRUE(Near(KwVec3(40 - 20 - sqrt(200.0), 0, 0), w.GetPosition(), 1e-12));
    w.MoveBy(-40);
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), w.GetPosition(), 1e-12));
    w.MoveBy(1e9 * w.GetTotalLength() + 5);  // whole laps change nothing
    EXPECT_TRUE(Near(KwVec3(5, 0, 0), w.GetPosition(), 1e-6));

    KwPolylineWalker v;
    v.SetPolyline(3, pl, 1);
    KwPolylineWalker u;
    u.SetPolyline(3, pl, 1);
    // On a loop the parameter wraps, so 1.25 and -0.75 both mean 0.25.
    v.SetParameter(1.25);
    u.SetParameter(0.25);
    EXPECT_TRUE(Near(u.GetPosition(), v.GetPosition(), 1e-12));
    v.SetParameter(-0.75);
    EXPECT_TRUE(Near(u.GetPosition(), v.GetPosition(), 1e-12));
}

}  // namespace
