/*
 * Checks what the lattice, a grid of cells that list a mesh's polygons, answers to point, ray,
 * edge and region queries. The tests mesh simple solids, build a lattice over them and hold its
 * answers against the solid's own geometry, a plain walk over the mesh or values worked out by
 * hand. Random tests use fixed seeds, so a failure comes back on the next run. Calls that print
 * are wrapped in Output, whose returned text some tests compare as well. Edge searches look only
 * at edges added beforehand with AddEdgePiece.
 */
#include "geometry/mesh/kwshelllattice.h"

#include <math.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwoctree.h"
#include "geometry/mesh/kwshell.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/geometry/mesh/solidtest.h"

namespace {

using shelltest::Output;

typedef solidtest::LatticeOver Built;

// Draws vectors until one has a length between 0.1 and 1, then scales it to 1. The upper limit
// cuts off the corners of the cube, which would otherwise favour diagonal directions; the lower
// one keeps near-zero vectors, whose direction is mostly rounding, away from Normalize.
KwVec3 RandomDirection(geotest::Random &random)
{
    KwVec3 d;
    do {
        d = random.Vec3(-1, 1);
    } while (d.GetSquareLength() < 0.01 || d.GetSquareLength() > 1);
    d.Normalize();
    return d;
}

// For each solid, a lattice of n cells a side and count random points of the
// solid's box grown by reach: f(lattice and solid, point, generator, index).
template <class F>
void ForRandomPoints(uint64_t seed, int n, int count, double reach, F f)
{
    // One generator serves all solids and is also handed to f, so each extra value f draws shifts
    // every later point.
    geotest::Random random(seed);
    for (const solidtest::Prism &prism : solidtest::Solids()) {
        Built b(prism, n);
        KwVec3 lo, hi;
        b.shell.BoundingBox(lo, hi);
        // An ASSERT inside f only returns from f, so the loop itself has to look for a fatal
        // failure; otherwise one failure could be repeated for each remaining point.
        for (int i = 0; i < count && !::testing::Test::HasFatalFailure(); ++i) {
            KwVec3 p = solidtest::RandomPoint(random, lo, hi, reach);
            f(b, p, random, i);
        }
    }
}

// The octree's leaves at depth 6 over the box grown by 10% are below 0.15
// across for these solids; points farther than that from the surface lie in
// classified leaves.
TEST(KwShellIndexes, ThreeInsideTestsAgreeAwayFromTheSurface)
{
    for (const solidtest::Prism &prism : solidtest::Solids()) {
        Built b(prism);
        KwShellOctree octree;
        Output([&] { b.shell.MakeOctree(octree, 6, 1.1); });
        KwVec3 lo, hi;
        b.shell.BoundingBox(lo, hi);
        // Wider than the leaf size named above, so the points skipped include those whose leaf may
        // hold part of the surface and have no definite side.
        double margin = 0.25;
        // Indexed by KWSIDE, which needs inside and outside to be the values 0 and 1.
        int counted[2] = {0, 0};
        // A grid of 25 points a side over the box grown by 0.5 at each face. For the cube 0..2, x
        // runs from -0.5 at i = 0 to 2.5 at i = 24 in steps of 0.125.
        for (int i = 0; i <= 24; ++i) {
            for (int j = 0; j <= 24; ++j) {
                for (int k = 0; k <= 24; ++k) {
                    KwVec3 p(lo.x() - 0.5 + (hi.x() - lo.x() + 1.0) * i / 24.0,
                             lo.y() - 0.5 + (hi.y() - lo.y() + 1.0) * j / 24.0,
                             lo.z() - 0.5 + (hi.z() - lo.z() + 1.0) * k / 24.0);
                    if (solidtest::SurfaceDistance(prism, p) < margin) {
                        continue;
                    }
                    KWSIDE expected = solidtest::Inside(prism, p) ? KWSIDE_INSIDE : KWSIDE_OUTSIDE;
                    ++counted[expected];
                    ASSERT_EQ(expected, b.shell.IsInsideSolid(p, 0)) << prism.name;
                    ASSERT_EQ(expected, octree.CheckInsideSolid(p)) << prism.name;
                    ASSERT_EQ(expected, b.lattice.CheckInsideSolid(p)) << prism.name;
                }
            }
        }
        // Without these counts the test would pass even if the margin had skipped every point.
        EXPECT_GT(counted[KWSIDE_INSIDE], 20) << prism.name;
        EXPECT_GT(counted[KWSIDE_OUTSIDE], 20) << prism.name;
    }
}

// Random points close to the surface too, and the lattice's own self test.
TEST(KwShellLattice, InsideTestAgreesWithTheMeshNearTheSurface)
{
    ForRandomPoints(77, 5, 400, 0.1, [](Built &b, const KwVec3 &p, geotest::Random &, int) {
        // Closer than this, rounding may put a point on either side or on the boundary, so there
        // is no single right answer to compare with.
        if (solidtest::SurfaceDistance(b.prism, p) > 1e-6) {
            ASSERT_EQ(solidtest::Inside(b.prism, p) ? KWSIDE_INSIDE : KWSIDE_OUTSIDE, b.lattice.CheckInsideSolid(p))
                << b.prism.name << " " << p.x() << " " << p.y() << " " << p.z();
        }
    });
    for (const solidtest::Prism &prism : solidtest::Solids()) {
        Built b(prism, 5);
        KwArray<KwVec3> bad;
        KWRESULT res = KWERR;
        Output([&] { res = b.lattice.SelfTest(bad); });
        EXPECT_EQ(KWOK, res) << prism.name;
    }
}

TEST(KwShellLattice, InsideTestCases)
{
    Built b(solidtest::Solids()[0]);  // the cube 0..2
    // The text shows which step settled the answer, so a case fails if the right side is found
    // another way. The centre, 1 from every face, is settled by Check 1; points on x = 2 or 0.01
    // to either side of it need Check 2; x = 9 is off the grid and is answered without a check.
    struct Case {
        KwVec3 p;
        KWSIDE side;
        const char *says;  // with verbose 1
    } cases[] = {
        {KwVec3(1, 1, 1), KWSIDE_INSIDE, "  Check 1\n"},
        {KwVec3(2, 1, 1), KWSIDE_BOUNDARY, "  Check 2\n"},
        {KwVec3(1.99, 0.02, 1.5), KWSIDE_INSIDE, "  Check 2\n"},
        {KwVec3(2.01, 0.02, 1.5), KWSIDE_OUTSIDE, "  Check 2\n"},
        {KwVec3(9, 1, 1), KWSIDE_OUTSIDE, "  Report : Outside of the grids.  Assuming outside of the solid.\n"},
    };
    for (const Case &c : cases) {
        KWSIDE side = KWSIDE_UNKNOWN;
        std::string text = Output([&] { side = b.lattice.CheckInsideSolid(c.p, 1); });
        EXPECT_EQ(c.side, side) << c.p.x();
        EXPECT_EQ(std::string("KwShellLattice::CheckInsideSolid()\n") + c.says, text) << c.p.x();
    }
}

// Rays from points inside and outside the cube 0..2 to the centre of an
// outside cell.
TEST(KwShellLattice, FiniteRayCountsTheCrossings)
{
    KwShell shell;
    solidtest::Build(shell, solidtest::Solids()[0], true);
    KwShellLattice lattice(16);
    Output([&] { lattice.SetDomain(shell, KwVec3(-1, -1, -1), KwVec3(3, 3, 3), 4, 4, 4); });  // cells of 1
    lattice.SetRayRecording(1);
    // Out through the face y = 2 to (2.5, 2.5, 2.5): the other side of outside.
    KwVec3 p(1.1, 1.3, 1.2);
    EXPECT_EQ(KWSIDE_INSIDE, lattice.ShootFiniteRay(p, 2, 2, 2, 3, 3, 3, KWSIDE_OUTSIDE));
    EXPECT_EQ(1, lattice.GetRecordedHitPoints().GetN());
    KwVec3 start, end;
    lattice.GetRecordedRay(start, end);
    EXPECT_EQ(p, start);
    EXPECT_EQ(KwVec3(2.5, 2.5, 2.5), end);
    // In through x = 0 and out through y = 2: the target's side unchanged.
    EXPECT_EQ(KWSIDE_OUTSIDE, lattice.ShootFiniteRay(KwVec3(-0.5, 1.1, 1.2), 0, 2, 2, 3, 3, 3, KWSIDE_OUTSIDE));
    EXPECT_EQ(3, lattice.GetRecordedHitPolygons().GetN()) << "hits gather until the next inside test";
}

// A point on the L's plane of symmetry: every ray the search tries to the
// outside cells of the notch runs along the notch's edge, so the search gives
// up, and the mesh's own test answers.
TEST(KwShellLattice, InsideTestFallsBackToTheMeshWhenEveryRayFails)
{
    // The 5 cells a side matter as much as the point: they fix where the centres of the outside
    // cells lie, and so which rays are tried.
    Built b(solidtest::Solids()[1], 5);
    KWSIDE side = KWSIDE_UNKNOWN;
    std::string text = Output([&] { side = b.lattice.CheckInsideSolid(KwVec3(0.08, 0.08, 0.624)); });
    EXPECT_EQ(KWSIDE_INSIDE, side);
    EXPECT_NE(std::string::npos, text.find("Failed 10 times.  Giving Up.\n"));
}

// The result and hit are separate answers. A ray through an edge sets hit to 1 yet returns KWERR,
// so a caller has to look at the result before counting the hit. A polygon without a plane fails
// only when the ray passes where it lies: missed at y = 5, the same line gives KWOK and no hit.
TEST(KwShellLattice, PolygonRayIntersectionCases)
{
    const KwVec3 square[4] = {KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(1, 1, 0), KwVec3(0, 1, 0)};
    const KwVec3 line[3] = {KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(2, 0, 0)};
    struct Case {
        const KwVec3 *v;
        int n;
        KwVec3 start, end;
        KWRESULT res;
        int hit;
    } cases[] = {
        {square, 4, KwVec3(0.5, 0.5, -1), KwVec3(0.5, 0.5, 1), KWOK, 1},     // through
        {square, 4, KwVec3(1.5, 0.5, -1), KwVec3(1.5, 0.5, 1), KWOK, 0},     // beside
        {square, 4, KwVec3(0.5, 0.5, -1), KwVec3(0.5, 0.5, -0.5), KWOK, 0},  // short of it
        {square, 4, KwVec3(0.5, 0.5, 1), KwVec3(0.5, 0.5, 2), KWOK, 0},      // behind the start
        {square, 4, KwVec3(1, 0.5, -1), KwVec3(1, 0.5, 1), KWERR, 1},        // through an edge
        {square, 0, KwVec3(1, 0.5, -1), KwVec3(1, 0.5, 1), KWERR, 0},
        {line, 3, KwVec3(1, 0, -1), KwVec3(1, 0, 1), KWERR, 0},              // a polygon without plane
        {line, 3, KwVec3(1, 5, -1), KwVec3(1, 5, 1), KWOK, 0},
    };
    for (const Case &c : cases) {
        int hit = -1;
        KwVec3 at;
        KWRESULT res = KWOK;
        std::string text = Output([&] { res = KwShellLattice::CalculatePolygonRayIntersection(hit, at, c.n, c.v, c.start, c.end, 0); });
        EXPECT_EQ(c.res, res) << c.start.x() << " " << c.start.y();
        EXPECT_EQ(c.hit, hit) << c.start.x() << " " << c.start.y();
        // Both sides are truth values: the text must be exactly this message for the one bad line
        // that is hit, and must differ from it in the other seven cases, the square with no
        // vertices included.
        EXPECT_EQ(c.v == line && c.res == KWERR,
                  text == "KwShellLattice::CalculatePolygonRayIntersection()\n  The ray hits a bad polygon\n");
    }
}

// The nearest hit along random rays, against every polygon of the mesh.
TEST(KwShellLattice, FirstIntersectionEqualsBruteForce)
{
    int hits = 0;
    ForRandomPoints(4242, 5, 300, 1.0, [&](Built &b, const KwVec3 &o, geotest::Random &random, int i) {
        KwVec3 d = RandomDirection(random);
        KwShellPlgHandle plHd = nullptr;
        KwVec3 at;
        // KWOK says that the search ran, not that it hit; a miss is told by plHd being null.
        ASSERT_EQ(KWOK, b.lattice.FindFirstIntersection(plHd, at, o, d));
        double expected = solidtest::FirstHitDistance(b.shell, o, d);
        if (expected < 0) {
            EXPECT_EQ(nullptr, plHd) << b.prism.name << " ray " << i;
            return;
        }
        ++hits;
        ASSERT_NE(nullptr, plHd) << b.prism.name << " ray " << i;
        EXPECT_NEAR(expected, (at - o).Length(), 1e-9) << b.prism.name << " ray " << i;
    });
    EXPECT_GT(hits, 200);
}

TEST(KwShellLattice, FirstIntersectionSkipsExcludedPolygons)
{
    Built b(solidtest::Solids()[0]);
    std::vector<KwShellPlgHandle> all;
    for (KwShellPlgHandle p = b.shell.GetNextPolygon(nullptr); p != nullptr; p = b.shell.GetNextPolygon(p)) {
        all.push_back(p);
    }
    KwShellPlgHandle plHd = nullptr, first = nullptr;
    KwVec3 at, firstAt;
    KwVec3 o(1, 1, -3), d(0, 0, 1);
    ASSERT_EQ(KWOK, b.lattice.FindFirstIntersection(first, firstAt, o, d));
    EXPECT_EQ(KwVec3(1, 1, 0), firstAt);
    ASSERT_EQ(KWOK, b.lattice.FindFirstIntersection(plHd, at, o, d, first));
    EXPECT_EQ(KwVec3(1, 1, 2), at) << "the far face once the near one is excluded";
    // With all polygons excluded the call still returns KWOK; the handle goes back to null and the
    // point to the origin, so nothing from the call before is left.
    ASSERT_EQ(KWOK, b.lattice.FindFirstIntersection(plHd, at, o, d, (int)all.size(), all.data()));
    EXPECT_EQ(nullptr, plHd);
    EXPECT_EQ(KwVec3(0, 0, 0), at);
}

// The infinite ray crosses what the brute force counts, with the parity;
// the mesh's own shooting finds as many, with the lattice or without.
TEST(KwShellLattice, InfiniteRayEqualsBruteForce)
{
    ForRandomPoints(99, 5, 200, 1.0, [](Built &b, const KwVec3 &o, geotest::Random &random, int i) {
        KwVec3 d = RandomDirection(random);
        KwArray<KwVec3> points;
        KwShellLatticePolygonList polygons;
        int parity = b.lattice.ShootInfiniteRay(points, polygons, o, d, 0);
        int expected = solidtest::CountCrossings(b.shell, o, d);
        ASSERT_EQ(expected, points.GetN()) << b.prism.name << " ray " << i;
        EXPECT_EQ(expected % 2, parity);
        KwArray<KwShellPlgHandle, 16> meshPolygons;
        // The array still holds the crossings of the call before, so each call has to replace the
        // contents: with 2 crossings, appending would give 4. The casts give both items one type,
        // which the braced list needs.
        for (const KwShellLattice *lattice : {(const KwShellLattice *)&b.lattice, (const KwShellLattice *)nullptr}) {
            b.shell.ShootInfiniteRay(points, meshPolygons, o, d, lattice);
            EXPECT_EQ(expected, points.GetN()) << b.prism.name << " ray " << i;
        }
    });
}

TEST(KwShell, InfiniteRayLooksAheadOnly)
{
    Built b(solidtest::Solids()[0]);
    KwArray<KwVec3> points;
    KwArray<KwShellPlgHandle, 16> polygons;
    for (const KwShellLattice *lattice : {(const KwShellLattice *)nullptr, (const KwShellLattice *)&b.lattice}) {
        b.shell.ShootInfiniteRay(points, polygons, KwVec3(1, 1, 1), KwVec3(1, 0, 0), lattice);
        ASSERT_EQ(1, points.GetN());
        EXPECT_EQ(KwVec3(2, 1, 1), points[0]);
        b.shell.ShootInfiniteRay(points, polygons, KwVec3(5, 1, 1), KwVec3(1, 0, 0), lattice);
        EXPECT_EQ(0, points.GetN()) << "pointing away";
        b.shell.ShootInfiniteRay(points, polygons, KwVec3(5, 1, 1), KwVec3(-1, 0, 0), lattice);
        EXPECT_EQ(2, points.GetN());
        // The last two points are start and end: the segment stops at z = 1.5, short of the face z
        // = 2.
        b.shell.ShootFiniteRay(points, polygons, KwVec3(1, 1, 1), KwVec3(1, 1, 1.5), lattice);
        EXPECT_EQ(0, points.GetN());
    }
}

// Squared distances to the nearest polygon, from inside and near the
// lattice and from far outside it, against every polygon.
TEST(KwShellLattice, NearestPolygonEqualsBruteForce)
{
    for (double reach : {0.5, 6.0}) {
        ForRandomPoints(31337, 6, 200, reach, [](Built &b, const KwVec3 &p, geotest::Random &, int i) {
            double sq = -1;
            KwVec3 at;
            ASSERT_NE(nullptr, b.lattice.FindNearestPolygon(sq, at, p));
            double expected = solidtest::NearestPolygonSquareDistance(b.shell, p);
            // The allowance grows with the value: 1e-9 near the surface, about 3.7e-8 for a
            // squared distance of 36.
            ASSERT_NEAR(expected, sq, 1e-9 * (1 + expected)) << b.prism.name << " point " << i;
            EXPECT_NEAR(sq, (at - p).GetSquareLength(), 1e-9 * (1 + sq));
        });
    }
}

TEST(KwShellLattice, NearestEdgePiece)
{
    Built b(solidtest::Solids()[1]);
    // Every edge of every polygon, entered once with its polygon's id.
    std::vector<std::pair<KwVec3, KwVec3>> edges;
    int id = 0;
    for (KwShellPlgHandle p = b.shell.GetNextPolygon(nullptr); p != nullptr; p = b.shell.GetNextPolygon(p), ++id) {
        int n = b.shell.PolygonVertexCount(p);
        for (int i = 0; i < n; ++i) {
            KwShellVtxHandle e[2] = {b.shell.PolygonVertices(p)[i], b.shell.PolygonVertices(p)[(i + 1) % n]};
            ASSERT_EQ(KWOK, b.lattice.AddEdgePiece(e, id));
            KwVec3 a, c;
            b.shell.VertexPosition(a, e[0]);
            b.shell.VertexPosition(c, e[1]);
            edges.push_back({a, c});
        }
    }
    geotest::Random random(5);
    KwVec3 lo, hi;
    // The search supports only points inside the lattice's range, so the points are drawn from
    // that range and not from the mesh's box.
    b.lattice.GetLatticeRange(lo, hi);
    for (int i = 0; i < 200; ++i) {
        KwVec3 p = solidtest::RandomPoint(random, lo, hi, 0.0);
        double expected = 1e300;
        for (const auto &e : edges) {
            expected = fmin(expected, solidtest::SegmentDistance3(p, e.first, e.second));
        }
        KwShellVtxHandle edge[2];
        int value;
        double dist;
        KwVec3 at;
        ASSERT_EQ(KWOK, b.lattice.FindNearestEdgePiece(edge, value, dist, at, p, KwVec3(0, 0, 0)));
        EXPECT_NEAR(expected, dist, 1e-9) << "point " << i;
        // An edge shared by two polygons was added under both ids, and either may come back, so
        // the check asks only for some id.
        EXPECT_GE(value, 0);
    }
    // Unfiltered, the nearest edge is the upright one through (0, 0); a
    // direction along z filters out every upright edge.
    KwShellVtxHandle edge[2];
    int value = 7;
    double dist = 0;
    KwVec3 at;
    // The upright edge lies sqrt(0.5), about 0.71, away and would win without the filter; the edge
    // returned must have no extent in z.
    EXPECT_EQ(KWOK, b.lattice.FindNearestEdgePiece(edge, value, dist, at, KwVec3(0.5, 0.5, 0.7), KwVec3(0, 0, 1)));
    KwVec3 a, c;
    b.shell.VertexPosition(a, edge[0]);
    b.shell.VertexPosition(c, edge[1]);
    EXPECT_NEAR(0.0, (c - a).z(), 1e-12) << "not along the filtered direction";
    std::string text = Output([&] {
        EXPECT_EQ(KWERR, b.lattice.FindNearestEdgePiece(edge, value, dist, at, KwVec3(50, 0, 0), KwVec3(0, 0, 0)));
    });
    EXPECT_EQ("KwShellLattice::FindNearestEdgePiece()\n  Only support a point inside the bounding box.\n", text);
    EXPECT_EQ(-1, value);
    EXPECT_EQ(1.0e32, dist);
}

TEST(KwShellLattice, NearestEdgePieceWithEveryEdgeFilteredFindsNothing)
{
    Built b(solidtest::Solids()[0]);
    KwShellVtxHandle v0 = b.shell.GetNextVertex(nullptr);
    // Leans on the order in which the cube's vertices were added. This edge is the only one the
    // lattice gets.
    KwShellVtxHandle v1 = b.shell.GetNextVertex(v0);  // (0,0,0) to (0,0,2): along z
    KwShellVtxHandle e[2] = {v0, v1};
    ASSERT_EQ(KWOK, b.lattice.AddEdgePiece(e, 3));
    KwShellVtxHandle edge[2];
    int value = 0;
    double dist = 0;
    KwVec3 at;
    // The edge runs along +z and the filter direction is -z: the sense does not matter, being
    // parallel is enough to drop the edge.
    EXPECT_EQ(KWERR, b.lattice.FindNearestEdgePiece(edge, value, dist, at, KwVec3(1, 1, 1), KwVec3(0, 0, -1)));
    EXPECT_EQ(nullptr, edge[0]);
    EXPECT_EQ(-1, value);
    EXPECT_EQ(KWOK, b.lattice.FindNearestEdgePiece(edge, value, dist, at, KwVec3(1, 1, 1), KwVec3(1, 0, 0)));
    EXPECT_EQ(3, value);
    EXPECT_NEAR(sqrt(2.0), dist, 1e-12);
}

TEST(KwShellLattice, CollidingPolygonsExcludeItselfAndRepeatNone)
{
    // Three cells a side are coarse, so two polygons can meet in several cells, which would show
    // up as repeats.
    Built b(solidtest::Solids()[1], 3);
    for (KwShellPlgHandle p = b.shell.GetNextPolygon(nullptr); p != nullptr; p = b.shell.GetNextPolygon(p)) {
        KwShellLatticePolygonList list;
        ASSERT_EQ(KWOK, b.lattice.MakePossibllyCollidingPolygonList(list, p));
        std::set<KwShellPlgHandle> unique(list.GetArray(), list.GetArray() + list.GetN());
        EXPECT_EQ((size_t)list.GetN(), unique.size());
        EXPECT_EQ(0u, unique.count(p));
        // Every polygon sharing a cell with p is listed.
        KwArray<KwShellLatticeCellOfPolygon> cells;
        b.lattice.GetBlockListOfPolygon(cells, p);
        for (int i = 0; i < cells.GetN(); ++i) {
            const KwArray<KwShellPlgHandle> &in = b.lattice.GetBlock(cells[i].x, cells[i].y, cells[i].z)->plgList;
            for (int k = 0; k < in.GetN(); ++k) {
                // The check goes one way only: the list may hold more than the polygons found in
                // these cells.
                EXPECT_TRUE(in[k] == p || unique.count(in[k]) == 1);
            }
        }
    }
}

// The listed cells cover every point of the segment, inside the lattice or
// clipped to it.
TEST(KwShellLattice, BlocksOnSegmentCoverTheSegment)
{
    Built b(solidtest::Solids()[2], 7);
    geotest::Random random(8);
    KwVec3 lo, hi;
    b.lattice.GetLatticeRange(lo, hi);
    for (int i = 0; i < 100; ++i) {
        // The first end may lie up to 2 outside the lattice, so that the segment needs clipping.
        // Every tenth segment has no length and must still give the cell of its point if that is
        // inside.
        KwVec3 a = solidtest::RandomPoint(random, lo, hi, 2.0);
        KwVec3 c = i % 10 == 0 ? a : solidtest::RandomPoint(random, lo, hi, 0.0);
        KwShellLatticeBlockList list;
        ASSERT_EQ(KWOK, b.lattice.MakeListOfBlocksOnSegment(list, a, c));
        std::set<std::vector<int>> cells;
        for (int k = 0; k < list.GetN(); ++k) {
            cells.insert({list[k].x, list[k].y, list[k].z});
        }
        for (int s = 0; s <= 1000; ++s) {
            KwVec3 q = a + (c - a) * (s / 1000.0);
            int x, y, z;
            // Samples outside the lattice have no cell and are passed over. Extra cells in the
            // list are accepted; a missing one is not.
            if (b.lattice.GetBlockIndex(x, y, z, q) == KWOK) {
                ASSERT_EQ(1u, cells.count({x, y, z})) << "segment " << i << " sample " << s;
            }
        }
    }
}

TEST(KwShellLattice, RegionListsGiveEachItemOnce)
{
    Built b(solidtest::Solids()[1], 6);
    KwShellLatticePolygonList polygons;
    KwVec3 box[2] = {KwVec3(-1, -1, -1), KwVec3(5, 5, 5)};
    ASSERT_EQ(KWOK, b.lattice.MakeListOfPolygonsInRegionOfPoints(polygons, 2, box));
    EXPECT_EQ(b.shell.CountPolygons(), polygons.GetN());
    KwShellLatticeVertexList vertices;
    ASSERT_EQ(KWOK, b.lattice.MakePossibllyIncludedVertexList(vertices, 2, box));
    EXPECT_EQ(b.shell.CountVertices(), vertices.GetN());
    ASSERT_EQ(KWOK, b.lattice.MakeListOfPolygonsInBox(polygons, KwVec3(2.5, 0.2, 0.2), KwVec3(2.9, 0.8, 1.3)));
    for (int i = 0; i < polygons.GetN(); ++i) {  // only polygons near the end of the long leg
        KwVec3 c;
        b.shell.PolygonCenter(c, polygons[i]);
        EXPECT_TRUE(c.x() > 1.0 || c.y() < 1.0) << c.x() << " " << c.y();
    }
    EXPECT_GT(polygons.GetN(), 0);
    // With 6 cells a side the indexes run from 0 to 5, so x = 7 is past the end and is named in
    // the message. The text is searched, not compared whole, so further reports do not matter.
    std::string text = Output([&] { b.lattice.MakeListOfPolygonsThatGoThroughTheBlockRegion(polygons, 5, 5, 5, 7, 6, 6); });
    EXPECT_NE(std::string::npos, text.find("  Block Index Out Of Range 7 5 5\n"));
}

}  // namespace
