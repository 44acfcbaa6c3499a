/*
 * Tests the list that gathers the sides of a shell's polygons into numbered edges, and the star
 * shape test that can borrow such a list. Cubes pin down ids, directions and failure results by
 * hand, while a large grid is compared with a count kept in a std::map. A list must be built from
 * a shell before lookups succeed, and building again without a cleanup adds to what it holds. The
 * star shape cases run without a list and then with one; both runs must agree and leave the
 * vertices' marks alone.
 */
#include "geometry/mesh/kwshelledge.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "tests/geometry/mesh/meshopstest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using shelltest::Cube;
using shelltest::MakeCube;
using shelltest::Output;

// An n x n grid of quadrilaterals in the plane z = 0.
void MakeGrid(KwShell &shell, int n)
{
    // Vertices are stored row by row, so the one in column i of row j sits at j * (n + 1) + i.
    std::vector<KwShellVtxHandle> v((n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            v[j * (n + 1) + i] = shell.AddVertex(KwVec3(i, j, 0));
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            int o = j * (n + 1) + i;
            // With o as the lower left corner, the loop turns counterclockwise about +z; for n =
            // 100 the first square is 0, 1, 102, 101. Neighbouring squares therefore run their
            // shared edge in opposite directions, and the list has to count that as one edge.
            KwShellVtxHandle loop[4] = {v[o], v[o + 1], v[o + n + 2], v[o + n + 1]};
            shell.AddPolygon(4, loop);
        }
    }
}

TEST(KwShellEdgeList, CubeHasTwelveEdgesOfTwoPolygons)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellEdgeList list;
    ASSERT_EQ(KWOK, list.Build(shell));
    ASSERT_EQ(12, list.GetNumEdge());
    for (int id = 0; id < 12; ++id) {
        const KwShellEdge *edge = list.GetEdgeRecord(id);
        ASSERT_NE(nullptr, edge);
        EXPECT_EQ(id, edge->id);
        // Six faces with four sides make 24 uses, two for each of the 12 edges.
        EXPECT_EQ(2, edge->plHd.GetN());
        KwShellVtxHandle a, b;
        ASSERT_EQ(KWOK, list.GetEdge(a, b, id));
        EXPECT_EQ(edge->vtHd[0], a);
        EXPECT_EQ(edge->vtHd[1], b);

        int found;
        EXPECT_EQ(KWOK, list.GetEdgeId(found, a, b, 0));
        EXPECT_EQ(id, found);
        // With 0 as the last argument just the stored direction matches, and a failed lookup sets
        // the id to -1 instead of leaving the earlier value in it.
        EXPECT_EQ(KWERR, list.GetEdgeId(found, b, a, 0)) << "reverse needs either direction";
        EXPECT_EQ(-1, found);
        EXPECT_EQ(KWOK, list.GetEdgeId(found, b, a, 1));
        EXPECT_EQ(id, found);
    }
    // The first face's loop 0-4-6-2 gives the first four ids in loop order.
    int id;
    EXPECT_EQ(KWOK, list.GetEdgeId(id, cube.v[0], cube.v[4], 0));
    EXPECT_EQ(0, id);
    EXPECT_EQ(KWOK, list.GetEdgeId(id, cube.v[2], cube.v[0], 0));
    EXPECT_EQ(3, id);
    EXPECT_EQ(KWERR, list.GetEdgeId(id, cube.v[0], cube.v[7], 1)) << "a diagonal is no edge";
    EXPECT_EQ(std::string("KwBaseClass"), list.ClassName());
}

TEST(KwShellEdgeList, MissingIdIsReported)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellEdgeList list;
    list.Build(shell);
    // Valid ids are 0 to 11, so these are the nearest misses on either side.
    for (int id : {12, -1}) {
        KwShellVtxHandle a = nullptr, b = nullptr;
        int ok = KWOK;
        std::string text = Output([&] { ok = list.GetEdge(a, b, id); });
        EXPECT_EQ(KWERR, ok);
        EXPECT_EQ("KwShellEdgeList::GetEdge()\n  Edge not found\n", text);
        EXPECT_EQ(nullptr, list.GetEdgeRecord(id));
    }
}

// More edges than buckets: every edge must still be found, with the right
// polygon count, against a count made without hashing.
TEST(KwShellEdgeList, LargeGridAgreesWithDirectCount)
{
    const int n = 100;  // 2 n (n + 1) = 20200 edges
    KwShell shell;
    MakeGrid(shell, n);
    KwShellEdgeList list;
    list.Build(shell);
    ASSERT_EQ(2 * n * (n + 1), list.GetNumEdge());

    std::map<std::pair<unsigned, unsigned>, int> direct;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        const KwShellVtxHandle *loop = shell.PolygonVertices(p);
        for (int i = 0; i < 4; ++i) {
            unsigned a = shell.GetVertexSearchKey(loop[i]);
            unsigned b = shell.GetVertexSearchKey(loop[(i + 1) % 4]);
            // Putting the smaller search key first lets both directions of an edge meet in one
            // entry. Inner edges reach 2, and the 400 border edges stay at 1.
            ++direct[std::make_pair(std::min(a, b), std::max(a, b))];
        }
    }
    std::set<int> ids;
    for (int id = 0; id < list.GetNumEdge(); ++id) {
        const KwShellEdge *edge = list.GetEdgeRecord(id);
        ASSERT_NE(nullptr, edge);
        unsigned a = shell.GetVertexSearchKey(edge->vtHd[0]);
        unsigned b = shell.GetVertexSearchKey(edge->vtHd[1]);
        // For a pair that no polygon has, operator[] yields 0, so an edge made up by the list
        // fails here as well.
        EXPECT_EQ(direct[std::make_pair(std::min(a, b), std::max(a, b))], edge->plHd.GetN());
        int found;
        // The ends are passed in reverse on purpose. If two edges led to the same record, the set
        // would end up smaller than the list.
        ASSERT_EQ(KWOK, list.GetEdgeId(found, edge->vtHd[1], edge->vtHd[0], 1));
        ids.insert(found);
    }
    EXPECT_EQ((size_t)list.GetNumEdge(), ids.size()) << "lookups must reach every edge";
}

TEST(KwShellEdgeList, BuildAddsUntilCleanedUp)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellEdgeList list;
    list.Build(shell);
    list.Build(shell);
    EXPECT_EQ(12, list.GetNumEdge());
    EXPECT_EQ(4, list.GetEdgeRecord(0)->plHd.GetN()) << "a second build adds the uses again";

    EXPECT_EQ(KWOK, list.CleanUp());
    EXPECT_EQ(0, list.GetNumEdge());
    EXPECT_EQ(nullptr, list.GetShell());
    EXPECT_EQ(nullptr, list.GetEdgeRecord(0));
    int id;
    EXPECT_EQ(KWERR, list.GetEdgeId(id, cube.v[0], cube.v[4], 1));
    list.Build(shell);
    EXPECT_EQ(12, list.GetNumEdge());
    // Id 11 being the last again, with two uses, shows that neither the numbering nor the old uses
    // survived the cleanup.
    EXPECT_EQ(2, list.GetEdgeRecord(11)->plHd.GetN());
}

}  // namespace

namespace {

std::vector<int> VertexMarks(const KwShell &shell)
{
    std::vector<int> marks;
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        marks.push_back(shell.GetVertex(v)->freeAttribute[4]);
    }
    return marks;
}

void SetVertexMarks(KwShell &shell)
{
    int k = 0;
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        // Distinct values from 100 up reveal a mark that was cleared as well as one that moved to
        // another vertex.
        shell.GetVertex(v)->freeAttribute[4] = 100 + k++;
    }
}

// Two thin triangles seen from the origin: every vertex is in sight, but
// the near one's long edge crosses in front of the far one's.
void MakeCrossedEdges(KwShell &shell)
{
    // Seen from the origin, the near edge covers x from -2 to 2 at y = 0 when carried out to z =
    // 10, and so crosses the far edge at x = 0. The near triangle's shadow there is just 0.002
    // high, so it misses the far vertices at y = -1, 0.8 and 1.
    KwVec3 near[3] = {KwVec3(-1, 0, 5), KwVec3(1, 0, 5), KwVec3(0, 0.001, 5)};
    KwVec3 far[3] = {KwVec3(0, -1, 10), KwVec3(0, 1, 10), KwVec3(0.001, 0.8, 10)};
    shell.AddPolygonVertex(3, near);
    shell.AddPolygonVertex(3, far);
}

TEST(KwShellStarShape, TableOfViews)
{
    const struct {
        const char *name;
        void (*make)(KwShell &);
        KwVec3 centre;
        KWBOOL star;
    } cases[] = {
        {"cube from its centre", [](KwShell &s) { meshops::MakeGridBox(s, KwVec3(-1, -1, -1), KwVec3(1, 1, 1), 1); },
         KwVec3(0, 0, 0), KWTRUE},
        {"cube off centre", [](KwShell &s) { meshops::MakeGridBox(s, KwVec3(-1, -1, -1), KwVec3(1, 1, 1), 2); },
         KwVec3(0.7, -0.6, 0.2), KWTRUE},
        {"cube from outside", [](KwShell &s) { meshops::MakeGridBox(s, KwVec3(-1, -1, -1), KwVec3(1, 1, 1), 1); },
         KwVec3(3, 0.2, 0.1), KWFALSE},
        {"second cube behind the first",
         [](KwShell &s) {
             meshops::MakeGridBox(s, KwVec3(-1, -1, -1), KwVec3(1, 1, 1), 1);
             meshops::MakeGridBox(s, KwVec3(4, -1, -1), KwVec3(6, 1, 1), 1);
         },
         KwVec3(0, 0, 0), KWFALSE},
        {"an edge in front of an edge", MakeCrossedEdges, KwVec3(0, 0, 0), KWFALSE},
        {"the same edges side by side",
         [](KwShell &s) {
             // The near edge now reaches x = 2 at z = 10, short of the far triangle at x = 3, so
             // nothing overlaps.
             KwVec3 a[3] = {KwVec3(-1, 0, 5), KwVec3(1, 0, 5), KwVec3(0, 0.001, 5)};
             KwVec3 b[3] = {KwVec3(3, -1, 10), KwVec3(3, 1, 10), KwVec3(3.001, 0.8, 10)};
             s.AddPolygonVertex(3, a);
             s.AddPolygonVertex(3, b);
         },
         KwVec3(0, 0, 0), KWTRUE},
    };
    for (const auto &c : cases) {
        KwShell shell;
        c.make(shell);
        SetVertexMarks(shell);
        std::vector<int> marks = VertexMarks(shell);
        EXPECT_EQ(c.star, shell.IsStarShape(c.centre, nullptr)) << c.name;
        // The marks are compared after each call, because a caller may be using freeAttribute[4]
        // for its own work.
        EXPECT_EQ(marks, VertexMarks(shell)) << c.name;

        KwShellEdgeList list;
        list.Build(shell);
        EXPECT_EQ(c.star, shell.IsStarShape(c.centre, &list)) << c.name << ", list given";
        EXPECT_EQ(marks, VertexMarks(shell)) << c.name;
    }
}

}  // namespace
