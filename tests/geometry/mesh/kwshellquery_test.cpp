/*
 * Checks a mesh's own queries: sizes, angles and normals of polygons, groups of polygons, inside
 * tests, ray casts and the collision of two meshes. Expected values come from small shapes worked
 * out by hand, often a cube whose faces f[0] to f[5] are low and high x, then y, then z. Queries
 * that depend on which polygons share a vertex or an edge need a search table attached first; the
 * ray and collision queries run without one. Some tests fill an output beforehand to see whether a
 * call resets it or leaves it alone.
 */
#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwkeyset.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using geotest::kPi;
using geotest::Near;
using shelltest::Cube;
using shelltest::MakeCube;
using shelltest::Output;

bool Finite(double x)
{
    return std::isfinite(x);
}

TEST(KwShellQuery, MeasuresOfPolygonsEdgesAndCorners)
{
    KwShell shell;
    KwVec3 rect[4] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
    KwShellPlgHandle p = shell.AddPolygonVertex(4, rect);
    const KwShellVtxHandle *v = shell.PolygonVertices(p);
    EXPECT_DOUBLE_EQ(6.0, shell.GetPolygonArea(p));
    KwVec3 c;
    shell.PolygonCenter(c, p);
    EXPECT_TRUE(Near(KwVec3(1, 1.5, 0), c, 1e-12));
    shell.GetEdgeCenter(c, v[0], v[2]);
    EXPECT_TRUE(Near(KwVec3(1, 1.5, 0), c, 1e-12));
    // A null polygon fails and also sets c to the origin, in place of the (1, 1.5, 0) left by the
    // call before.
    EXPECT_EQ(KWERR, shell.PolygonCenter(c, nullptr));
    EXPECT_TRUE(Near(KwVecOrigin(), c, 0.0));
    EXPECT_DOUBLE_EQ(sqrt(13.0), shell.GetEdgeLength(v[0], v[2]));
    EXPECT_DOUBLE_EQ(5.0, shell.GetPolylineLength(3, v));
    EXPECT_DOUBLE_EQ(0.0, shell.GetCornerTurnCosine(v[0], v[1], v[2]));
    EXPECT_DOUBLE_EQ(1.0, shell.GetCornerTurnCosine(v[0], v[0], v[2])) << "no direction";
    EXPECT_NEAR(0.0, shell.GetPolygonMaxCornerCosine(p), 1e-15);
    EXPECT_DOUBLE_EQ(-1.0, shell.GetMaxCornerCosine(2, v));
    // The sharpest corner is at (10, 0, 0), between the sides (-10, 0, 0) and (-10, 1, 0): its
    // cosine is 100 / (10 * sqrt(101)), about 0.995. Two vertices have no corner to measure, which
    // gives the -1 above.
    KwVec3 sharp[3] = {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}};
    KwShellPlgHandle s = shell.AddPolygonVertex(3, sharp);
    EXPECT_NEAR(10.0 / sqrt(101.0), shell.GetPolygonMaxCornerCosine(s), 1e-12);

    KwVec3 n;
    EXPECT_EQ(KWOK, shell.ComputePolygonNormal(n, s));
    EXPECT_TRUE(Near(KwVec3(0, 0, 1), n, 1e-12));
    EXPECT_EQ(KWOK, shell.ComputePolygonNormal(n, p));
    EXPECT_TRUE(Near(KwVec3(0, 0, 1), n, 1e-12) || Near(KwVec3(0, 0, -1), n, 1e-12));
    KwVec3 line[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    KwShellPlgHandle flat = shell.AddPolygonVertex(3, line);
    Output([&] { EXPECT_EQ(KWERR, shell.ComputePolygonNormal(n, flat)); });
    EXPECT_TRUE(Near(KwVecZero(), n, 0.0));
}

// Normals of unit length may still have a dot product a hair above 1.
TEST(KwShellQuery, AnglesStayNumbersWhenRoundingPassesOne)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c);
    EXPECT_DOUBLE_EQ(kPi / 2, shell.GetAngleBetweenPolygons(c.f[0], c.f[2]));
    EXPECT_DOUBLE_EQ(kPi, shell.GetAngleBetweenPolygons(c.f[0], c.f[1]));
    // The dot product of this normal with itself is about 1.0000000002; without a limit at 1, acos
    // would give NaN instead of the angle 0.
    shell.SetPolygonNormal(c.f[0], KwVec3(-1.0000000001, 0, 0));
    double same = shell.GetAngleBetweenPolygons(c.f[0], c.f[0]);
    EXPECT_TRUE(Finite(same));
    EXPECT_DOUBLE_EQ(0.0, same);
    EXPECT_DOUBLE_EQ(0.0, shell.GetAngleBetweenPolygons(c.f[0], nullptr));
}

TEST(KwShellQuery, TableQueriesNeedTheTable)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c);
    KwVec3 n;
    // The query does not build a table by itself; it fails and prints how to attach one.
    std::string text = Output([&] { EXPECT_EQ(KWERR, shell.GetAverageNormalAtVertex(n, c.v[7])); });
    EXPECT_EQ("KwShell::GetAverageNormalAtVertex()\n  Search Table is required for this operation.\n"
              "  Use AttachSearchTable(KwShellSearchTable *search);\n  to attach a search table.\n",
              text);
    text = Output([&] { EXPECT_EQ(KWFALSE, shell.IsOverlappingPolygon(c.f[0])); });
    EXPECT_EQ("KwShell::IsOverlappingPolygon()\n  Search table required.\n", text);
    KwArray<KwShellPlgHandle> group;
    text = Output([&] { EXPECT_EQ(KWERR, shell.GetPolygonGroupByNormalSimilarity(group, c.f[0], nullptr, 0)); });
    EXPECT_EQ("KwShell::GetPolygonGroupByNormalSimilarity()\n  Error: Search table is not attached.\n", text);
    double a0, a1;
    KwShellVtxHandle v0, v1;
    text = Output([&] {
        EXPECT_EQ(KWERR, shell.GetCircumferentialAngleOfPolygonGroup(a0, v0, a1, v1, KwVecOrigin(), KwVecUnitY(),
                                                                     1, c.f));
    });
    EXPECT_EQ("KwShell::GetCircumferentialAngleOfPolygonGroup()\n  Error: Search table is not attached.\n", text);
    EXPECT_EQ(KWERR, shell.GetCircumferentialAngleOfPolygonGroup(a0, v0, a1, v1, KwVecOrigin(), KwVecUnitY(), 0,
                                                                 c.f));
    EXPECT_EQ(0.0, a0);
    EXPECT_EQ(nullptr, v1);

    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    EXPECT_EQ(KWOK, shell.GetAverageNormalAtVertex(n, c.v[7]));
    // Three faces meet at this corner, with normals along x, y and z; their sum (1, 1, 1) has
    // length sqrt(3).
    EXPECT_TRUE(Near(KwVec3(1, 1, 1) / sqrt(3.0), n, 1e-12));
}

TEST(KwShellQuery, GroupsByNormalSimilarityCompareWithTheSeed)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c);
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwArray<KwShellPlgHandle> group;
    // On a cube the other faces' normals have a dot product of 0 or -1 with the seed's. The limit
    // 0.9 therefore leaves the seed alone, while -1.1 lies below every value and lets all 6 in.
    ASSERT_EQ(KWOK, shell.GetPolygonGroupByNormalSimilarity(group, c.f[0], nullptr, 0.9));
    EXPECT_EQ(1, group.GetN());
    ASSERT_EQ(KWOK, shell.GetPolygonGroupByNormalSimilarity(group, c.f[0], nullptr, -1.1));
    EXPECT_EQ(6, group.GetN());
    KwKeySet excluded(8);
    // The face left out does not cut off the rest, since the opposite face is still reached over
    // the other sides.
    excluded.AddKey(shell.GetPolygonSearchKey(c.f[2]));
    ASSERT_EQ(KWOK, shell.GetPolygonGroupByNormalSimilarity(group, c.f[0], &excluded, -1.1));
    EXPECT_EQ(5, group.GetN());
}

TEST(KwShellQuery, VerticesOfPolygonsInOrderOfFirstUse)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c);
    for (int i = 0; i < 8; ++i) {
        shell.GetVertex(c.v[i])->freeAttribute[4] = 1;  // the mark's value must not matter
    }
    KwArray<KwShellVtxHandle> out;
    KwShellPlgHandle two[2] = {c.f[0], c.f[2]};
    ASSERT_EQ(KWOK, shell.GetVerticesOfPolygons(out, 2, two));
    ASSERT_EQ(6, out.GetN());
    // The first face gives its four vertices in loop order; two of the second face's are among
    // them already, so it adds only 1 and 5.
    const int expect[6] = {0, 4, 6, 2, 1, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.v[expect[i]], out[i]);
    }
    for (int i = 0; i < 8; ++i) {
        // Whatever the query does with this attribute while it runs, the 1 set above has to be
        // there afterwards.
        EXPECT_EQ(1, shell.GetVertex(c.v[i])->freeAttribute[4]);
    }
}

// The unit radial direction of p from the axis through o along u.
KwVec3 Radial(const KwVec3 &p, const KwVec3 &o, const KwVec3 &u)
{
    KwVec3 d = p - o;
    // Taking away the part along u leaves the part across the axis, which holds only for u of
    // length 1.
    KwVec3 r = d - KwDot3(d, u) * u;
    r.Normalize();
    return r;
}

// Four quadrilaterals on half a cylinder: the group spans half a turn. The
// axis is one where the two ends of an edge along the axis get radial
// directions whose dot product rounds above 1.
TEST(KwShellQuery, CircumferentialAngleOfAHalfCylinder)
{
    geotest::Random rnd(11);
    KwVec3 axis, r0, r1, o;
    bool found = false;
    // Tries random axes until rounding lifts the dot product above 1. The two points are the ends
    // of the strip's first edge along the axis, at radius 3 and heights 0 and 2, so the query can
    // meet the same excess. The fixed seed makes each run try the same axes.
    for (int i = 0; i < 100000 && !found; ++i) {
        axis = rnd.Vec3(-1, 1);
        o = rnd.Vec3(-1, 1);
        if (axis.Normalize() != KWOK) {
            continue;
        }
        axis.GetOrthogonal(r0);
        r0.Normalize();
        // With axis, r0 and r1 at right angles and of unit length, r0 * 3 cos(a) + r1 * 3 sin(a)
        // walks a circle of radius 3.
        KwCrossProduct(r1, axis, r0);
        KwVec3 p = o + r0 * 3.0;
        found = KwDot3(Radial(p, o, axis), Radial(p + axis * 2.0, o, axis)) > 1.0;
    }
    ASSERT_TRUE(found);
    KwShell shell;
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwShellVtxHandle ring[2][5];
    for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < 5; ++i) {
            double a = kPi * i / 4;
            ring[h][i] = shell.AddVertex(o + axis * (h * 2.0) + r0 * (3 * cos(a)) + r1 * (3 * sin(a)));
        }
    }
    KwShellPlgHandle quads[4];
    for (int i = 0; i < 4; ++i) {
        // Neighbouring quadrilaterals use the same vertex handles along their common edge, which
        // is what ties the strip together; equal positions under new handles would leave four
        // loose pieces.
        KwShellVtxHandle loop[4] = {ring[0][i], ring[0][i + 1], ring[1][i + 1], ring[1][i]};
        quads[i] = shell.AddPolygon(4, loop);
    }
    double lo, hi;
    KwShellVtxHandle vlo, vhi;
    ASSERT_EQ(KWOK, shell.GetCircumferentialAngleOfPolygonGroup(lo, vlo, hi, vhi, o, axis, 4, quads));
    ASSERT_TRUE(Finite(lo) && Finite(hi));
    // Steps along the edges parallel to the axis are acos of nearly 1, which
    // rounding turns into about 1e-8 each.
    EXPECT_NEAR(kPi, hi - lo, 1e-6);
    EXPECT_NEAR(0.0, lo, 1e-6) << "the walk starts at the first vertex, an end of the strip";
    EXPECT_TRUE(vhi == ring[0][4] || vhi == ring[1][4]);
}

TEST(KwShellQuery, InsideTestsOfAClosedCube)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c, 2.0, KwVec3(-1, -1, -1));
    struct Case {
        KwVec3 p;
        KWSIDE expect;
    } cases[] = {
        {{0.1, 0.2, 0.3}, KWSIDE_INSIDE},
        {{0.1, 5.0, 0.3}, KWSIDE_OUTSIDE},
        {{0.1, -1.0, 0.3}, KWSIDE_BOUNDARY},  // on the bottom face, seen by the first ray
        {{1.5, 0.2, 0.3}, KWSIDE_OUTSIDE},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(k.expect, shell.IsInsideSolid(k.p, 0)) << k.p.Text("%g %g %g");
    }
    int count = -1;
    // The fourth argument is the id of a polygon to skip, and -1 skips none. Passing 2 further
    // down leaves out the bottom face, so the only crossing is gone and the answer becomes
    // outside.
    EXPECT_EQ(KWSIDE_INSIDE, shell.CountRayIntersection(count, KwVec3(0.1, 0.2, 0.3), KwVec3(0, -1, 0), -1, 0));
    EXPECT_EQ(1, count);
    // Straight down through the edge x = 1, y = -1 is no answer.
    EXPECT_EQ(KWSIDE_UNKNOWN, shell.CountRayIntersection(count, KwVec3(1, 3, 0.3), KwVec3(0, -1, 0), nullptr, 0));
    EXPECT_EQ(KWSIDE_OUTSIDE, shell.CountRayIntersection(count, KwVec3(0.1, 0.2, 0.3), KwVec3(0, -1, 0), 2, 0))
        << "the bottom face skipped";
    std::string text = Output([&] { shell.IsInsideSolid(KwVec3(0.1, 0.2, 0.3), 1); });
    // The first ray tried goes down by 1: from y = 0.2 it is printed as ending at -0.8.
    EXPECT_EQ(0u, text.find("(  0.100000   0.200000   0.300000)-(  0.100000  -0.800000   0.300000)")) << text;
    EXPECT_NE(std::string::npos, text.find("Counter=1\n"));
}

// A point half a tolerance below the bottom face, so just outside every
// polygon's box, lies on the boundary even for rays heading away from the
// cube: the face's plane is crossed within a tolerance behind the point.
TEST(KwShellQuery, RaysFromJustOffAFaceHeadingAwaySeeTheBoundary)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c, 2.0, KwVec3(-1, -1, -1));
    const KwVec3 below(0.1, -1.0 - 0.5 * KwTolerance, 0.3);
    const KwVec3 away[] = {{0, -1, 0}, {0.6, -0.8, 0}, {0, -0.8, -0.6}};
    for (const KwVec3 &dir : away) {
        int count = -1;
        EXPECT_EQ(KWSIDE_BOUNDARY, shell.CountRayIntersection(count, below, dir, nullptr, 0))
            << dir.Text("%g %g %g");
    }
    EXPECT_EQ(KWSIDE_BOUNDARY, shell.IsInsideSolid(below, 0));
    int count = -1;
    EXPECT_EQ(KWSIDE_OUTSIDE, shell.CountRayIntersection(count, KwVec3(0.1, -1.5, 0.3), KwVec3(0, -1, 0), nullptr, 0))
        << "further off, the same ray meets nothing";
    EXPECT_EQ(0, count);
}

TEST(KwShellQuery, CastRayFindsTheNearestCrossingStrictlyInside)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c);
    KwVec3 hit(9, 9, 9);
    // The second vector is a direction with a length, not an end point: from z = -1 it reaches
    // exactly z = 0, which is no hit, and the output keeps its old value.
    EXPECT_EQ(nullptr, shell.CastRay(hit, KwVec3(0.5, 0.5, -1), KwVec3(0, 0, 1))) << "ends on the face";
    EXPECT_TRUE(Near(KwVec3(9, 9, 9), hit, 0.0));
    // Now the segment ends at z = 4 and crosses both z = 0 and z = 1; the nearer crossing wins.
    EXPECT_EQ(c.f[4], shell.CastRay(hit, KwVec3(0.5, 0.5, -1), KwVec3(0, 0, 5)));
    EXPECT_TRUE(Near(KwVec3(0.5, 0.5, 0), hit, 1e-12));
    EXPECT_EQ(5, shell.CastRayToPolygonId(hit, KwVec3(0.5, 0.5, 3), KwVec3(0, 0, -5)));
    EXPECT_EQ(-1, shell.CastRayToPolygonId(hit, KwVec3(5, 0.5, 3), KwVec3(0, 0, -5)));
    KwArray<KwVec3> crossings;
    shell.CollectSegmentCrossings(crossings, KwVec3(0.5, 0.25, -1), KwVec3(0, 0, 5));
    EXPECT_EQ(2, crossings.GetN());
    shell.SetPolygonNormalsValid(1);
    // Runs again with the stored normals switched on. The array still holds 2 crossings, so
    // appending would give 4.
    shell.CollectSegmentCrossings(crossings, KwVec3(0.5, 0.25, -1), KwVec3(0, 0, 5));
    EXPECT_EQ(2, crossings.GetN());
}

// A polygon of more vertices than the queries keep on the stack is still
// tested whole.
TEST(KwShellQuery, RayQueriesSeePolygonsOfManyVertices)
{
    KwShell shell;
    std::vector<KwVec3> disc;
    for (int i = 0; i < 300; ++i) {
        double a = 2 * kPi * i / 300;
        disc.push_back(KwVec3(cos(a), sin(a), 0));
    }
    KwShellPlgHandle p = shell.AddPolygonVertex(300, disc.data());
    KwVec3 hit;
    EXPECT_EQ(p, shell.CastRay(hit, KwVec3(0.1, -0.2, -1), KwVec3(0, 0, 2)));
    int count = 0;
    // A disc is not closed, yet one crossing counts as inside: the answer rests on the parity
    // alone.
    EXPECT_EQ(KWSIDE_INSIDE, shell.CountRayIntersection(count, KwVec3(0.1, -0.2, -1), KwVec3(0, 0, 1), nullptr, 0));
    EXPECT_EQ(1, count);
    KwArray<KwVec3> crossings;
    shell.CollectSegmentCrossings(crossings, KwVec3(0.1, -0.2, -1), KwVec3(0, 0, 2));
    EXPECT_EQ(1, crossings.GetN());

    KwShell other;
    KwVec3 tri[3] = {{0, 0, -1}, {0.2, 0, 1}, {0, 0.2, 1}};  // pierces the disc near its middle
    other.AddPolygonVertex(3, tri);
    EXPECT_EQ(KWTRUE, KwCheckShellCollision(shell, other));
}

TEST(KwShellQuery, CollisionOfCubesMarksTheTouchingFaces)
{
    KwShell a, b;
    Cube ca, cb;
    MakeCube(a, ca);
    MakeCube(b, cb, 1.0, KwVec3(1, 0, 0));  // shares the face x = 1
    // A leftover value that the query must clear, as the last loop checks.
    a.GetPolygon(ca.f[3])->freeAttribute[3] = 5;
    EXPECT_EQ(KWTRUE, KwCheckShellCollision(a, b));
    EXPECT_EQ(1, a.GetPolygon(ca.f[1])->freeAttribute[3]);
    EXPECT_EQ(1, b.GetPolygon(cb.f[0])->freeAttribute[3]);
    EXPECT_EQ(0, a.GetPolygon(ca.f[0])->freeAttribute[3]);

    KwShell far;
    Cube cf;
    MakeCube(far, cf, 1.0, KwVec3(5, 0, 0));
    EXPECT_EQ(KWFALSE, KwCheckShellCollision(a, far));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(0, a.GetPolygon(ca.f[k])->freeAttribute[3]);
    }
}

// Contacts at the edge of the polygons' boxes, within and just beyond the
// tolerance, each tested both ways round, with the stored normals and with
// normals computed from the positions.
TEST(KwShellQuery, CollisionOfCubesAtTheEdgesOfTheirBoxes)
{
    // Touching counts as a collision, and half the tolerance apart still counts as touching. Only
    // surfaces are compared: the cube from 0.4 to 0.6 lies 0.4 from every face around it and gives
    // no hit, though it is wholly inside.
    const struct {
        const char *what;
        KwVec3 at;
        double size;
        KWBOOL hit;
    } cases[] = {
        {"overlapping", KwVec3(0.5, 0.5, 0.5), 1.0, KWTRUE},
        {"sharing a face", KwVec3(1, 0, 0), 1.0, KWTRUE},
        {"a face apart by half the tolerance", KwVec3(1 + 0.5 * KwTolerance, 0, 0), 1.0, KWTRUE},
        {"a face apart by ten times the tolerance", KwVec3(1 + 10 * KwTolerance, 0, 0), 1.0, KWFALSE},
        {"sharing a corner only", KwVec3(1, 1, 1), 1.0, KWTRUE},
        {"an edge touching the other's face", KwVec3(1, 0.5, -0.5), 1.0, KWTRUE},
        {"wholly inside the other, surfaces apart", KwVec3(0.4, 0.4, 0.4), 0.2, KWFALSE},
        {"above the other, apart", KwVec3(0.2, 0.2, 1.5), 0.5, KWFALSE},
    };
    for (const auto &c : cases) {
        // Both meshes are built afresh for each pass, so marks left by one pass cannot affect the
        // next.
        for (int stored = 0; stored < 2; ++stored) {
            KwShell a, b;
            Cube ca, cb;
            MakeCube(a, ca);
            MakeCube(b, cb, c.size, c.at);
            a.SetPolygonNormalsValid(stored);
            b.SetPolygonNormalsValid(stored);
            EXPECT_EQ(c.hit, KwCheckShellCollision(a, b)) << c.what << ", stored normals " << stored;
            EXPECT_EQ(c.hit, KwCheckShellCollision(b, a)) << c.what << ", reversed, stored normals " << stored;
        }
    }
}

}  // namespace
