/*
 * Slices pairs of small polygon shells against each other and checks the pieces that come out.
 * Most tests build shells A and B, run the slice, and read where each piece came from out of the
 * freeAttribute slots of the result. On a polygon, slot 2 holds 0 for A, 1 for B and 2 for a
 * coplanar overlap, and slot 3 the index of the source polygon; on a vertex, slot 3 holds the
 * source and slot 4 its index there, or -1 if a cut made it. Area sums and edge matching then show
 * that cutting neither loses nor doubles surface.
 */
#include "geometry/mesh/kwshellslice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/mesh/meshopstest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using shelltest::Output;

// A rectangle polygon through four corners.
void AddQuad(KwShell &shell, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c, const KwVec3 &d)
{
    // AddPolygonVertex makes new vertices for each polygon, so two quads added this way never
    // share an edge. A test that needs true neighbours must call AddVertex and AddPolygon itself.
    KwVec3 p[4] = {a, b, c, d};
    shell.AddPolygonVertex(4, p);
}

// Polygon tallies by source; the counters start at zero, so an empty shell gives three zeros.
struct Counts {
    int fromA = 0, fromB = 0, overlap = 0;
};

// Passing nullptr to GetNextPolygon starts the walk, and a nullptr result ends it.
Counts CountSources(const KwShell &shell)
{
    Counts c;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        // Any value other than 0 or 1 is tallied as overlap, so a stray mark would show up there
        // rather than vanish.
        int s = p->element.freeAttribute[2];
        (s == 0 ? c.fromA : s == 1 ? c.fromB : c.overlap) += 1;
    }
    return c;
}

// Sum of the polygon areas per source: cutting must not change it.
double Area(const KwShell &shell, int source)
{
    double sum = 0.0;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        if (p->element.freeAttribute[2] == source) {
            // LoopNormal returns Newell's sum, whose length is twice the area of a planar loop,
            // hence the division by 2. A unit square gives length 2 and area 1.
            sum += meshops::LoopNormal(meshops::Positions(shell, p)).Length() / 2.0;
        }
    }
    return sum;
}

// With k = 1 each box has 6 quads and 8 shared vertices, so two boxes that do not touch must give
// exactly 12 polygons and 16 vertices.
TEST(KwShellSlice, DisjointMeshesStayUncut)
{
    KwShell a, b, result;
    meshops::MakeGridBox(a, KwVec3(0, 0, 0), KwVec3(1, 1, 1), 1);
    meshops::MakeGridBox(b, KwVec3(5, 5, 5), KwVec3(6, 6, 6), 1);
    // Slot 0 belongs to the caller: the value set on A's polygon 2 before the slice must reappear
    // on result polygon 2 and nowhere else.
    a.GetPolygon(a.GetPolygonById(2))->freeAttribute[0] = 77;
    ASSERT_EQ(KWOK, KwSliceShellsAgainstEachOther(result, a, b));
    EXPECT_EQ(nullptr, result.GetSearchTable()) << "the table made for the call is gone";
    ASSERT_EQ(12, result.CountPolygons());
    ASSERT_EQ(16, result.CountVertices());
    // The result lists A's polygons first and then B's, each in source order, so result polygon 8
    // is B's polygon 2 (8 % 6).
    for (int i = 0; i < 12; ++i) {
        const KwShellPolygon *plg = result.GetPolygon(result.GetPolygonById(i));
        EXPECT_EQ(i < 6 ? 0 : 1, plg->freeAttribute[2]);
        EXPECT_EQ(i % 6, plg->freeAttribute[3]);
        EXPECT_EQ(0, plg->freeAttribute[4]);
        EXPECT_EQ(i == 2 ? 77 : 0, plg->freeAttribute[0]);
        KwVec3 nom, expected;
        result.PolygonNormalById(nom, i);
        (i < 6 ? a : b).PolygonNormalById(expected, i % 6);
        EXPECT_EQ(expected, nom);
    }
    // Vertices follow the same order with 8 per box: result vertex 11 is B's vertex 3.
    for (int i = 0; i < 16; ++i) {
        const KwShellVertex *vtx = result.GetVertex(result.GetVertexById(i));
        EXPECT_EQ(i < 8 ? 0 : 1, vtx->freeAttribute[3]);
        EXPECT_EQ(i % 8, vtx->freeAttribute[4]);
    }
}

// A cut through a polygon puts its new vertex into the untouched neighbour
// that shares the cut edge.
TEST(KwShellSlice, NeighbourGainsTheCutVertex)
{
    KwShell a, b, result;
    // Two unit squares in z = 0 sharing the edge x = 1; a wall y = 0.5 over the first.
    KwShellVtxHandle v[6];
    for (int i = 0; i < 6; ++i) {
        // Gives a 3 x 2 grid: v[0] to v[2] lie at y = 0 and v[3] to v[5] at y = 1, so v[1] and
        // v[4] are the ends of the shared edge.
        v[i] = a.AddVertex(KwVec3(i % 3, i / 3, 0));
    }
    KwShellVtxHandle s1[4] = {v[0], v[1], v[4], v[3]};
    KwShellVtxHandle s2[4] = {v[1], v[2], v[5], v[4]};
    a.AddPolygon(4, s1);
    a.AddPolygon(4, s2);
    // The wall spans only x = 0.2 to 0.8, yet the first square is split along the whole line y =
    // 0.5, which is how a cut vertex arises on the shared edge at x = 1.
    AddQuad(b, KwVec3(0.2, 0.5, -1), KwVec3(0.8, 0.5, -1), KwVec3(0.8, 0.5, 1), KwVec3(0.2, 0.5, 1));

    ASSERT_EQ(KWOK, KwSliceShellsAgainstEachOther(result, a, b));
    Counts c = CountSources(result);
    EXPECT_EQ(3, c.fromA) << "the first square in two, the second whole";
    EXPECT_EQ(2, c.fromB) << "the wall cut by the plane z = 0";
    EXPECT_EQ(0, c.overlap);
    EXPECT_NEAR(2.0, Area(result, 0), 1e-9);
    // The wall is 0.6 wide and 2 high, so its two halves must still add up to 1.2.
    EXPECT_NEAR(1.2, Area(result, 1), 1e-9);

    // Guards against an empty pass: without it the loop could find no piece of A's polygon 1 and
    // check nothing.
    bool seen = false;
    for (KwShellPlgHandle p = result.GetNextPolygon(nullptr); p != nullptr; p = result.GetNextPolygon(p)) {
        if (p->element.freeAttribute[2] != 0 || p->element.freeAttribute[3] != 1) {
            continue;
        }
        seen = true;
        std::vector<KwVec3> pos = meshops::Positions(result, p);
        ASSERT_EQ(5u, pos.size());
        // (1, 0.5, 0) lies between (1, 1, 0) and (1, 0, 0) in the loop 1-2-5-4.
        size_t at = std::find(pos.begin(), pos.end(), KwVec3(1, 0.5, 0)) - pos.begin();
        // std::find gives the end when the point is missing, making at equal to 5; stopping here
        // keeps the indexing below in range.
        ASSERT_LT(at, pos.size());
        // Adding 4 modulo 5 steps back one corner without taking the unsigned index below zero.
        EXPECT_EQ(KwVec3(1, 1, 0), pos[(at + 4) % 5]);
        EXPECT_EQ(KwVec3(1, 0, 0), pos[(at + 1) % 5]);
        const KwShellVertex *made = result.GetVertex(result.PolygonVertices(p)[at]);
        // The new vertex has no counterpart in A, hence -1, but is still marked as belonging to
        // source 0.
        EXPECT_EQ(-1, made->freeAttribute[4]);
        EXPECT_EQ(0, made->freeAttribute[3]);
    }
    EXPECT_TRUE(seen);
}

// Cutting two boxes against each other keeps each source's surface closed:
// every directed edge (by position) is matched by its reverse.
TEST(KwShellSlice, OverlappingBoxesStayClosedPerSource)
{
    KwShell a, b, result;
    meshops::MakeGridBox(a, KwVec3(0, 0, 0), KwVec3(2, 2, 2), 1);
    meshops::MakeGridBox(b, KwVec3(1, 1, 1), KwVec3(3, 3, 3), 1);
    ASSERT_EQ(KWOK, KwSliceShellsAgainstEachOther(result, a, b));
    for (int source = 0; source < 2; ++source) {
        std::map<std::tuple<long, long, long, long, long, long>, int> use;
        // Rounds coordinates to millionths so that corners differing only by floating-point noise
        // share a key; 0.9999999999 and 1.0 both become 1000000.
        auto q = [](double x) { return std::lround(x * 1e6); };
        for (KwShellPlgHandle p = result.GetNextPolygon(nullptr); p != nullptr; p = result.GetNextPolygon(p)) {
            if (p->element.freeAttribute[2] != source) {
                continue;
            }
            std::vector<KwVec3> pos = meshops::Positions(result, p);
            for (size_t i = 0; i < pos.size(); ++i) {
                const KwVec3 &s = pos[i];
                const KwVec3 &e = pos[(i + 1) % pos.size()];
                ++use[std::make_tuple(q(s.x()), q(s.y()), q(s.z()), q(e.x()), q(e.y()), q(e.z()))];
            }
        }
        int unmatched = 0;
        for (const auto &u : use) {
            auto k = u.first;
            auto back = std::make_tuple(std::get<3>(k), std::get<4>(k), std::get<5>(k), std::get<0>(k),
                                        std::get<1>(k), std::get<2>(k));
            // The count test must come first: use[back] on a missing key would insert an entry
            // into the map being walked. Comparing the counts also catches an edge used twice one
            // way and once the other.
            unmatched += use.count(back) == 0 || use[back] != u.second;
        }
        EXPECT_EQ(0, unmatched) << "source " << source;
        // Each box has edge length 2, so its surface is 6 * 4 = 24. The faces lie at 0 and 2 for A
        // and at 1 and 3 for B, so none are coplanar and no area moves to the overlap mark.
        EXPECT_NEAR(24.0, Area(result, source), 1e-9);
    }
}

// Two identical squares must collapse into a single polygon marked 2, not remain as one copy per
// source.
TEST(KwShellSlice, CoplanarSquaresSurviveOnce)
{
    KwShell a, b, result;
    AddQuad(a, KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(1, 1, 0), KwVec3(0, 1, 0));
    AddQuad(b, KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(1, 1, 0), KwVec3(0, 1, 0));
    ASSERT_EQ(KWOK, KwSliceShellsAgainstEachOther(result, a, b));
    ASSERT_EQ(1, result.CountPolygons());
    const KwShellPolygon *plg = result.GetPolygon(result.GetPolygonById(0));
    EXPECT_EQ(2, plg->freeAttribute[2]);
    EXPECT_EQ(0, plg->freeAttribute[3]);
    EXPECT_EQ(0, plg->freeAttribute[4]);
}

// A half-overlap: B's square sticks out of A's; the shared half survives
// once, marked, and the rest of B's square stays B's.
TEST(KwShellSlice, PartlyCoplanarSquares)
{
    KwShell a, b, result;
    AddQuad(a, KwVec3(0, 0, 0), KwVec3(2, 0, 0), KwVec3(2, 2, 0), KwVec3(0, 2, 0));
    AddQuad(b, KwVec3(1, 0, 0), KwVec3(3, 0, 0), KwVec3(3, 2, 0), KwVec3(1, 2, 0));
    ASSERT_EQ(KWOK, KwSliceShellsAgainstEachOther(result, a, b));
    // A covers x from 0 to 2 and B from 1 to 3, both 2 high, so each of the three strips is 1 * 2
    // = 2. Checking areas leaves open how many pieces make up a strip.
    EXPECT_NEAR(2.0, Area(result, 0), 1e-9) << "A's half outside B";
    EXPECT_NEAR(2.0, Area(result, 1), 1e-9) << "B's half outside A";
    EXPECT_NEAR(2.0, Area(result, 2), 1e-9) << "the shared half";
}

// The separate result has to be computed first, because the second call overwrites a, which is
// also its input.
TEST(KwShellSlice, ResultMayBeOneOfTheSources)
{
    KwShell a, b;
    meshops::MakeGridBox(a, KwVec3(0, 0, 0), KwVec3(2, 2, 2), 1);
    meshops::MakeGridBox(b, KwVec3(1, 1, 1), KwVec3(3, 3, 3), 1);
    KwShell expected;
    ASSERT_EQ(KWOK, KwSliceShellsAgainstEachOther(expected, a, b));
    ASSERT_EQ(KWOK, KwSliceShellsAgainstEachOther(a, a, b));
    EXPECT_EQ(expected.CountPolygons(), a.CountPolygons());
    EXPECT_EQ(expected.CountVertices(), a.CountVertices());
}

// Calls the one-way cut directly, with no search table attached, whereas the two-way slice makes
// its own for the call. The boxes overlap between 0.5 and 1 on each axis, so the unchanged count
// of 6 shows that the refusal comes before any cutting.
TEST(KwShellSlice, CuttingNeedsSearchTable)
{
    KwShell shell, other;
    meshops::MakeGridBox(shell, KwVec3(0, 0, 0), KwVec3(1, 1, 1), 1);
    meshops::MakeGridBox(other, KwVec3(0.5, 0.5, 0.5), KwVec3(2, 2, 2), 1);
    int ok = KWOK;
    std::string text = Output([&] { ok = KwSlashNewShellByOldShell(shell, 0, other, 0); });
    EXPECT_EQ(KWERR, ok);
    EXPECT_EQ("KwSlashNewShellByOldShell()\n  KwShellSearchTable must be attached before this process\n", text);
    EXPECT_EQ(6, shell.CountPolygons());
}

}  // namespace
