/*
 * Checks the free polygon functions in 2D and 3D: area, winding, convexity, largest triangle,
 * normals, fitted planes, flip direction and the local matrix. Shapes are written down in 2D,
 * where the answer is known, and Lift carries them into random planes, so a 3D result can be
 * compared with the frame that produced it. The frames keep the winding: counterclockwise in 2D
 * stays counterclockwise seen from the normal's tip. The flip tests also depend on a global
 * coordinate system model, which ModelScope sets.
 */
#include "geometry/kwpolygon.h"

#include <math.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::ModelScope;
using geotest::Near;

typedef std::vector<KwVec2> Poly2;

const Poly2 kSquareCcw = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Poly2 kSquareCw = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const Poly2 kLShapeCcw = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// The five corners of a regular pentagon taken two at a time, so the edges cross but each turn
// goes the same way.
const Poly2 kStar = {{0, 1}, {0.588, -0.809}, {-0.951, 0.309}, {0.951, 0.309}, {-0.588, -0.809}};

Poly2 Reversed(Poly2 p)
{
    return Poly2(p.rbegin(), p.rend());
}

// A frame of a random plane: origin, two unit axes in it and the normal
// u x w, so that counterclockwise (u, w) runs counterclockwise seen from the
// normal's tip.
struct PolyFrame {
    KwVec3 o, u, w, n;
    KwVec3 Lift(const KwVec2 &p) const
    {
        return o + p.x() * u + p.y() * w;
    }
};

// Builds w as n x u from unit vectors at right angles, which makes u x w equal n again. The tests
// that compare a computed normal with f.n rely on this.
PolyFrame RandomPolyFrame(geotest::Random &rnd)
{
    PolyFrame f;
    f.o = rnd.Vec3(-50, 50);
    KwVec3 n = rnd.Vec3(-1, 1);
    n.Normalize();
    n.GetOrthogonal(f.u);
    f.u.Normalize();
    KwCrossProduct(f.w, n, f.u);
    f.n = n;
    return f;
}

std::vector<KwVec3> Lift(const PolyFrame &f, const Poly2 &p)
{
    std::vector<KwVec3> out;
    for (const KwVec2 &v : p) {
        out.push_back(f.Lift(v));
    }
    return out;
}

// The two signed areas have opposite conventions: the polygon version is negative for
// counterclockwise input, the triangle version positive. Mixing them up flips orientations without
// any error.
TEST(KwPolygon, AreaSignConventions)
{
    EXPECT_EQ(-1.0, KwGetSignedPolygonArea2(4, kSquareCcw.data()));
    EXPECT_EQ(1.0, KwGetSignedPolygonArea2(4, kSquareCw.data()));
    EXPECT_EQ(0.5, KwGetSignedTriangleArea2(KwVec2(0, 0), KwVec2(1, 0), KwVec2(0, 1)));
    EXPECT_EQ(-0.5, KwGetSignedTriangleArea2(KwVec2(0, 0), KwVec2(0, 1), KwVec2(1, 0)));
    EXPECT_EQ(-3.0, KwGetSignedPolygonArea2(6, kLShapeCcw.data()));
    // Fewer than three points enclose nothing and give 0.
    EXPECT_EQ(0.0, KwGetSignedPolygonArea2(2, kSquareCcw.data()));
    // The edges are 2 along y and 2.5 along -z at a right angle, so the area is 2 * 2.5 / 2 = 2.5.
    EXPECT_DOUBLE_EQ(2.5, KwGetTriangleArea3(KwVec3(1, 1, 1), KwVec3(1, 3, 1), KwVec3(1, 1, -1.5)));
}

TEST(KwPolygon, ClockwiseByProbeRays)
{
    struct Row {
        Poly2 poly;
        // 1 is clockwise, 0 counterclockwise and 2 means that no orientation could be found.
        int clockwise;
    } rows[] = {
        {kSquareCw, 1},
        {kSquareCcw, 0},
        {kLShapeCcw, 0},
        {Reversed(kLShapeCcw), 1},
        {{{0, 0}, {1, 0}, {1, 0}, {1, 1}}, 0},  // a zero edge is skipped
        {{{0, 0}, {1, 0}, {2, 0}}, 2},          // no inside at all
        {{{0, 0}, {0, 0}, {0, 0}}, 2},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.clockwise, KwCheckClockwise2((int)r.poly.size(), r.poly.data())) << r.poly.size();
        if (r.clockwise != 2) {
            double area = KwGetSignedPolygonArea2((int)r.poly.size(), r.poly.data());
            // Ties the two functions together: clockwise must go with a positive signed polygon
            // area. Degenerate rows are left out, having no orientation to compare.
            EXPECT_EQ(r.clockwise == 1, area > 0.0);
        }
    }
}

TEST(KwPolygon, ConvexityByTurns)
{
    struct Row {
        Poly2 poly;
        KWBOOL convex;
    } rows[] = {
        {kSquareCcw, KWTRUE},
        {{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}, KWTRUE},          // repeated first vertex
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}, KWTRUE},          // repeated last vertex
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, KWTRUE},          // closing copy
        {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, KWTRUE},          // a straight vertex
        {kLShapeCcw, KWFALSE},
        {Reversed(kLShapeCcw), KWFALSE},
        {{{0, 0}, {5, 5}, {0, 7}}, KWTRUE},                          // three: not looked at
        {kStar, KWTRUE},                                             // turns one way, winds twice
        {{{0, 0}, {1, 0}, {1, 1}, {0.5, 1 - 1e-7}, {0, 1}}, KWTRUE}, // a dent below the tolerance
    };
    geotest::Random rnd(4);
    for (const Row &r : rows) {
        int n = (int)r.poly.size();
        EXPECT_EQ(r.convex, KwCheckConvexByTurn2(n, r.poly.data())) << n;
        // The same shape in a random plane must give the same answer, so the 3D version may not
        // depend on the axes or on the side it is seen from.
        PolyFrame f = RandomPolyFrame(rnd);
        std::vector<KwVec3> lifted = Lift(f, r.poly);
        EXPECT_EQ(r.convex, KwCheckConvexByTurn3(n, lifted.data())) << n;
    }
}

TEST(KwPolygon, LargestTriangle)
{
    KwVec3 line[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const KwVec3 *a, *b, *c;
    // All triples on a line have area 0, yet the call succeeds and gives the first three points.
    // KWOK is therefore no proof of a usable triangle.
    ASSERT_EQ(KWOK, KwFindLargestTriangle3(a, b, c, 4, line));
    EXPECT_EQ(line + 0, a);
    EXPECT_EQ(line + 1, b);
    EXPECT_EQ(line + 2, c);
    KwVec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Every triple of the square has area 0.5; on this tie the first one, ending at corner 2, is
    // kept.
    ASSERT_EQ(KWOK, KwFindLargestTriangle3(a, b, c, 4, square));
    EXPECT_EQ(square + 2, c);
    EXPECT_EQ(square + 0, a);
    EXPECT_EQ(KWERR, KwFindLargestTriangle3(a, b, c, 2, square));

    const Poly2 p = {{0, 0}, {1, 0}, {5, 0.5}, {1, 1}, {0, 4}};
    const KwVec2 *a2, *b2, *c2;
    // Corners 0, 2 and 4 span an area of 5 * 4 / 2 = 10; the runner-up 1, 2, 4 has only 8.25.
    ASSERT_EQ(KWOK, KwFindLargestTriangle2(a2, b2, c2, 5, p.data()));
    EXPECT_EQ(&p[0], a2);
    EXPECT_EQ(&p[2], b2);
    EXPECT_EQ(&p[4], c2);
    KwVec2 centre;
    ASSERT_EQ(KWOK, KwGetLargestTriangleCenter2(centre, 5, p.data()));
    // The centre is the mean of the three corners: (0 + 5 + 0) / 3 and (0 + 0.5 + 4) / 3.
    EXPECT_TRUE(Near(KwVec2(5.0 / 3, 4.5 / 3), centre, 1e-15));
    KwVec3 c3(7, 7, 7);
    EXPECT_EQ(KWERR, KwGetLargestTriangleCenter3(c3, 2, square));
    // On failure the output is not touched.
    EXPECT_TRUE(Near(KwVec3(7, 7, 7), c3, 0.0));
}

// Many points: the largest triangle found equals the one a walk over every
// triple finds (by area: among equal ones another may come back), its
// corners in index order; points on a line give the first three.
TEST(KwPolygon, LargestTriangleOfManyPoints)
{
    // The squared length of the cross product is four times the squared area. It grows with the
    // area, so it ranks triangles the same way without a square root.
    auto measure = [](const KwVec3 &a, const KwVec3 &b, const KwVec3 &c) {
        KwVec3 n;
        KwCrossProduct(n, b - a, c - a);
        return n.GetSquareLength();
    };
    geotest::Random rnd(77);
    struct Row {
        const char *name;
        Poly2 points;
    } rows[] = {
        {"random cloud", {}}, {"star outline", {}}, {"comb with collinear teeth", {}}, {"repeated points", {}}};
    for (int k = 0; k < 60; ++k) {
        rows[0].points.push_back(KwVec2(rnd.Uniform(-5, 5), rnd.Uniform(-2, 2)));
        double angle = 2 * geotest::kPi * k / 60;
        // Even points lie on the outer radius 3 and odd ones between 0.5 and 1.5, which gives a
        // strongly concave outline.
        double r = k % 2 == 0 ? 3 : rnd.Uniform(0.5, 1.5);
        rows[1].points.push_back(KwVec2(r * cos(angle), r * sin(angle)));
        // Only 4 * 3 = 12 different grid points exist, so each comes up five times in the 60.
        rows[3].points.push_back(KwVec2(k % 4, (k / 4) % 3));
    }
    // Runs from the right tooth to the left. Each tooth adds two points on y = 3 and two on y = 1,
    // so 30 points share each of these lines; the two points on y = 0 then close the comb from
    // below.
    for (int t = 14; t >= 0; --t) {
        rows[2].points.push_back(KwVec2(2 * t + 1, 3));
        rows[2].points.push_back(KwVec2(2 * t, 3));
        rows[2].points.push_back(KwVec2(2 * t, 1));
        rows[2].points.push_back(KwVec2(2 * t - 1, 1));
    }
    rows[2].points.push_back(KwVec2(-1, 0));
    rows[2].points.push_back(KwVec2(29, 0));
    for (const Row &r : rows) {
        PolyFrame f = RandomPolyFrame(rnd);
        std::vector<KwVec3> v = Lift(f, r.points);
        int n = (int)v.size();
        // Brute force over all index triples i < j < k, 34220 of them for 60 points, gives the
        // reference value.
        double best = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                for (int k = j + 1; k < n; ++k) {
                    best = std::max(best, measure(v[i], v[j], v[k]));
                }
            }
        }
        const KwVec3 *a, *b, *c;
        ASSERT_EQ(KWOK, KwFindLargestTriangle3(a, b, c, n, v.data())) << r.name;
        EXPECT_TRUE(a < b && b < c) << r.name;
        // Areas are compared, not corners, because several triples can be equally large. The
        // tolerance is relative to fit the size of each point set.
        EXPECT_NEAR(best, measure(*a, *b, *c), 1e-9 * best) << r.name;
        const KwVec2 *a2, *b2, *c2;
        ASSERT_EQ(KWOK, KwFindLargestTriangle2(a2, b2, c2, n, r.points.data())) << r.name;
        // In 2D only the order of the corners is checked; strict order also means that they are
        // three different entries.
        EXPECT_TRUE(a2 < b2 && b2 < c2) << r.name;
    }
    std::vector<KwVec3> line;
    for (int k = 0; k < 40; ++k) {
        line.push_back(KwVec3(k, 2 * k, -k));
    }
    const KwVec3 *a, *b, *c;
    ASSERT_EQ(KWOK, KwFindLargestTriangle3(a, b, c, 40, line.data()));
    EXPECT_EQ(&line[0], a);
    EXPECT_EQ(&line[1], b);
    EXPECT_EQ(&line[2], c);
}

TEST(KwPolygon, NormalsAndPlanes)
{
    KwVec3 n(9, 9, 9);
    ASSERT_EQ(KWOK, KwGetTriangleNormal3(n, KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(0, 1, 0)));
    EXPECT_TRUE(Near(KwVec3(0, 0, 1), n, 0.0));
    EXPECT_EQ(KWERR, KwGetTriangleNormal3(n, KwVec3(0, 0, 0), KwVec3(0, 0, 0), KwVec3(0, 0, 0)));
    EXPECT_EQ(KWERR, KwGetTriangleNormal3(n, KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(2, 0, 0)));
    // Both failures above, for coincident and for collinear corners, must leave the earlier normal
    // in place.
    EXPECT_TRUE(Near(KwVec3(0, 0, 1), n, 0.0));

    geotest::Random rnd(12);
    for (int i = 0; i < 100; ++i) {
        PolyFrame f = RandomPolyFrame(rnd);
        std::vector<KwVec3> pts = Lift(f, kLShapeCcw);
        ASSERT_EQ(KWOK, KwGetLargestTriangleNormal(n, 6, pts.data()));
        // This normal is oriented: it follows the counterclockwise winding, so it is compared with
        // its sign, unlike the least-squares one below.
        ASSERT_TRUE(Near(f.n, n, 1e-12));
        double A, B, C, D;
        ASSERT_EQ(KWOK, KwGetLeastSquarePlaneEquation(A, B, C, D, 6, pts.data()));
        // A fitted plane has no preferred side, hence the absolute value.
        ASSERT_NEAR(1.0, fabs(A * f.n.x() + B * f.n.y() + C * f.n.z()), 1e-9);
        for (const KwVec3 &p : pts) {
            // With a unit normal (A, B, C) the left side is the signed distance of the vertex from
            // the plane.
            ASSERT_NEAR(0.0, A * p.x() + B * p.y() + C * p.z() + D, 1e-9);
        }
        KwVec3 point, normal;
        ASSERT_EQ(KWOK, KwGetLeastSquarePlane(point, normal, 6, pts.data()));
        ASSERT_TRUE(Near(f.Lift(KwVec2(1, 1)), point, 1e-9));  // the mean of the vertices
    }

    // On the plane x = 5 the fits with z or y fixed are singular; an all-zero
    // row (every y 0) must not turn into not-a-number either.
    std::vector<KwVec3> wall = {{5, 0, 0}, {5, 1, 0}, {5, 1, 1}, {5, 0, 1}};
    double A, B, C, D;
    ASSERT_EQ(KWOK, KwGetLeastSquarePlaneEquation(A, B, C, D, 4, wall.data()));
    EXPECT_NEAR(1.0, A, 1e-12);
    EXPECT_NEAR(0.0, B, 1e-12);
    EXPECT_NEAR(0.0, C, 1e-12);
    EXPECT_NEAR(-5.0, D, 1e-12);
    std::vector<KwVec3> ground = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    ASSERT_EQ(KWOK, KwGetLeastSquareNormal(n, 4, ground.data()));
    EXPECT_NEAR(1.0, fabs(n.y()), 1e-12);
    // The overload for KwArray must accept the same points.
    KwArray<KwVec3, 4> arr;
    arr.Set(4, ground.data());
    EXPECT_EQ(KWOK, KwGetLeastSquareNormal(n, arr));
    std::vector<KwVec3> one = {{1, 2, 3}};
    EXPECT_EQ(KWERR, KwGetLeastSquareNormal(n, 1, one.data()));
    // Unlike KwGetTriangleNormal3, a failing fit sets the normal to zero instead of keeping the
    // old one.
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), n, 0.0));
}

// The result is 1 if the normal agrees with the winding under the current model, 0 if it opposes
// it, and 2 if that cannot be told, as with a zero normal or two points. Changing the model
// between 1 and 0 swaps the first two. The length of the normal does not matter, as the row with
// (0, 0, 5) shows.
TEST(KwPolygon, FlipDirectionByModel)
{
    KwVec3 tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Row {
        int model;
        KwVec3 normal;
        int n;
        int result;
    } rows[] = {
        {1, {0, 0, 1}, 3, 1}, {0, {0, 0, 1}, 3, 0}, {1, {0, 0, -1}, 3, 0}, {0, {0, 0, -1}, 3, 1},
        {1, {0, 0, 0}, 3, 2}, {1, {0, 0, 1}, 2, 2}, {0, {0, 0, 5}, 3, 0},
    };
    for (const Row &r : rows) {
        ModelScope scope(r.model);
        EXPECT_EQ(r.result, KwCheckFlipDirection3(r.n, tri, r.normal)) << r.model << " " << r.normal.z();
    }
    // 7 is not a known model: the function prints a warning and answers as for the right-handed
    // one, hence 1.
    ModelScope scope(7);
    aerotest::CaptureStdout capture;
    EXPECT_EQ(1, KwCheckFlipDirection3(3, tri, KwVec3(0, 0, 1)));
    EXPECT_EQ("KwCheckFlipDirection3()\nUnknown Coordinate System Model\nAssuming Right hand\n", capture.Take());
}

// Counterclockwise polygons seen from the normal's tip agree with it under
// the right-handed model, in any plane and also beyond the 64 built-in
// scratch points.
TEST(KwPolygon, FlipDirectionInRandomPlanes)
{
    geotest::Random rnd(31);
    Poly2 circle;
    for (int i = 0; i < 70; ++i) {
        circle.push_back(KwVec2(cos(2 * geotest::kPi * i / 70), sin(2 * geotest::kPi * i / 70)));
    }
    for (const Poly2 &p : {kSquareCcw, kLShapeCcw, circle}) {
        for (int i = 0; i < 50; ++i) {
            PolyFrame f = RandomPolyFrame(rnd);
            std::vector<KwVec3> pts = Lift(f, p);
            int n = (int)pts.size();
            ModelScope right(1);
            ASSERT_EQ(1, KwCheckFlipDirection3(n, pts.data(), f.n)) << n;
            ASSERT_EQ(0, KwCheckFlipDirection3(n, pts.data(), -f.n)) << n;
            // Takes over from the scope above for the rest of the block, so the same normal now
            // gives the opposite answer.
            ModelScope left(0);
            ASSERT_EQ(0, KwCheckFlipDirection3(n, pts.data(), f.n)) << n;
        }
    }
}

// The matrix must bring the polygon into the plane z = 0, with the centre of its largest triangle
// at the origin and its counterclockwise side facing -z.
TEST(KwPolygon, LocalMatrixFlattensPolygon)
{
    geotest::Random rnd(2);
    for (int i = 0; i < 100; ++i) {
        PolyFrame f = RandomPolyFrame(rnd);
        std::vector<KwVec3> pts = Lift(f, kLShapeCcw);
        KwMatrix4x4 m;
        ASSERT_EQ(KWOK, KwMakePolygonLocalMatrix(m, 6, pts.data()));
        for (const KwVec3 &p : pts) {
            // Only z is checked, as the rotation of the polygon within its plane is left open.
            ASSERT_NEAR(0.0, (m * p).z(), 1e-9);
        }
        KwVec3 a, b, c;
        KwGetLargestTriangle3(a, b, c, 6, pts.data());
        ASSERT_TRUE(Near(KwVec3(0, 0, 0), m * ((a + b + c) / 3.0), 1e-9));
        KwVec3 dir;
        // The last argument 0.0 keeps the translation out, since a normal is a direction and not a
        // point.
        ASSERT_TRUE(Near(KwVec3(0, 0, -1), m.Transform(dir, f.n, 0.0), 1e-9));
    }
    KwMatrix4x4 m;
    // The count has to be refused before any point is read, as the pointer is null.
    EXPECT_EQ(KWERR, KwMakePolygonLocalMatrix(m, 2, nullptr));
}

}  // namespace
