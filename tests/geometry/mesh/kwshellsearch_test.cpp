/*
 * Builds small meshes whose adjacency can be counted by hand and checks what the search tables
 * report about them. Most tests attach a KwShellSearchTable to a KwShell, so that polygons added
 * to or deleted from the shell show up in the table's answers, while two drive a single inner
 * table directly. Queries take the shell along with the table, because the table is asked about
 * handles and keys that belong to that shell. The last test uses a grid of thousands of polygons
 * to make the tables grow and shrink. SelfDiagnostic serves as an overall check, on sound tables
 * and on one left stale on purpose.
 */
#include "geometry/mesh/kwshellsearch.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/support/testoutput.h"

namespace {

using shelltest::Cube;
using shelltest::MakeCube;
using shelltest::Output;

// The cube is finished before the table is attached, so the counts show that attaching enters a
// mesh that already exists. Every edge of a closed surface has exactly two faces, which is why
// each face has one definite neighbour across each of its edges.
TEST(KwShellSearchTable, ClosedCubeHasTwoPolygonsOnEveryEdge)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellSearchTable table;
    ASSERT_EQ(KWOK, shell.AttachSearchTable(&table));
    EXPECT_EQ(12, table.CountEdges(shell));
    // The walk starts from a null edge, and FindNextEdge moves e forward until it returns
    // something other than KWOK.
    for (const KwShellEdgToPlgTableEdge *e = nullptr; table.FindNextEdge(shell, e) == KWOK;) {
        EXPECT_EQ(2, table.GetEdgePolygons(shell, e)->GetN());
    }
    for (int k = 0; k < 6; ++k) {
        for (int e = 0; e < 4; ++e) {
            KwShellPlgHandle nb = table.NeighborPolygonAtEdge(shell, cube.f[k], e);
            ASSERT_NE(nullptr, nb);
            EXPECT_NE(cube.f[k], nb);
            EXPECT_EQ(KWTRUE, table.AreNeighbors(shell, cube.f[k], nb));
        }
        // A quadrilateral has edges 0 to 3, so index 4 is just past the end and must give null
        // rather than wrap round to edge 0.
        EXPECT_EQ(nullptr, table.NeighborPolygonAtEdge(shell, cube.f[k], 4));
    }
    for (int i = 0; i < 8; ++i) {
        const KwShellVtxToEdgList *joined = table.ConnectedVertices(shell, cube.v[i]);
        ASSERT_NE(nullptr, joined);
        // Three edges meet at a cube corner. Each is walked by the two faces beside it, so each
        // joined vertex is listed once with a use count of 2, not twice.
        EXPECT_EQ(3, joined->GetN());
        for (int k = 0; k < joined->GetN(); ++k) {
            EXPECT_EQ(2, (*joined)[k].nUse);
        }
        EXPECT_EQ(3, table.PolygonsOfVertex(shell, cube.v[i])->GetN());
        EXPECT_EQ(cube.v[i], table.VertexOfKey(shell, shell.GetVertexSearchKey(cube.v[i])));
    }
    EXPECT_EQ(KWFALSE, table.AreNeighbors(shell, cube.f[0], cube.f[1])) << "opposite faces";
    int ok = KWERR;
    Output([&] { ok = table.SelfDiagnostic(shell); });
    EXPECT_EQ(KWOK, ok);
}

// A neighbour exists only where an edge has exactly two polygons. With three the answer would be
// ambiguous and with one there is nobody on the other side, so both cases give null.
TEST(KwShellSearchTable, NonManifoldAndBorderEdgesHaveNoNeighbour)
{
    KwShell shell;
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwShellVtxHandle a = shell.AddVertex(KwVec3(0, 0, 0));
    KwShellVtxHandle b = shell.AddVertex(KwVec3(1, 0, 0));
    KwShellVtxHandle c[3];
    KwShellPlgHandle p[3];
    for (int i = 0; i < 3; ++i) {
        c[i] = shell.AddVertex(KwVec3(0.5, i, 1));
        // All three triangles start with a-b, so edge 0 is the shared one, while edge 1, from b to
        // c[i], belongs to one triangle alone.
        KwShellVtxHandle loop[3] = {a, b, c[i]};
        p[i] = shell.AddPolygon(3, loop);
    }
    // The edge is asked for as b-a although the loops run a-b: direction does not matter to the
    // lookup.
    EXPECT_EQ(3, table.CountPolygonsOfEdge(shell, b, a));
    EXPECT_EQ(nullptr, table.NeighborPolygonAtEdge(shell, p[0], 0));
    EXPECT_EQ(nullptr, table.NeighborPolygonAcross(shell, p[0], a, b));
    EXPECT_EQ(nullptr, table.NeighborPolygonAtEdge(shell, p[0], 1)) << "a border edge";
    shell.DeletePolygon(p[2]);
    // Deleting the third triangle brings the edge back to two users, and the neighbour becomes
    // definite again without the table being rebuilt.
    EXPECT_EQ(p[1], table.NeighborPolygonAtEdge(shell, p[0], 0));
}

// The loop a b a c passes through a twice and has the edges a-b, b-a, a-c and c-a. The table
// counts uses, not distinct polygons, so the one polygon is listed twice under a and twice on edge
// a-b. Deletion has to take out both entries.
TEST(KwShellSearchTable, RepeatedVertexStandsOncePerUse)
{
    KwShell shell;
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwShellVtxHandle v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = shell.AddVertex(KwVec3(i, i * i, 0));
    }
    KwShellVtxHandle loop[4] = {v[0], v[1], v[0], v[2]};
    KwShellPlgHandle p = shell.AddPolygon(4, loop);
    int n;
    const KwShellPlgHandle *users;
    ASSERT_EQ(KWOK, table.PolygonsOfVertex(n, users, shell, v[0]));
    EXPECT_EQ(2, n);
    EXPECT_EQ(2, table.CountPolygonsOfEdge(shell, v[0], v[1])) << "a-b and b-a in one loop";
    shell.DeletePolygon(p);
    EXPECT_EQ(nullptr, table.PolygonsOfVertex(shell, v[0]));
    // On failure the call must also reset its outputs. Both still hold the values of the
    // successful call above, so 0 and null here can only have been written by the failing one.
    EXPECT_EQ(KWERR, table.PolygonsOfVertex(n, users, shell, v[0]));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, users);
}

// Takes the cube apart face by face and expects each polygon-related table to end up empty.
TEST(KwShellSearchTable, DeletingEveryPolygonLeavesNothing)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellSearchTable table(7);  // small, so several edges share a list
    shell.AttachSearchTable(&table);
    for (int k = 0; k < 6; ++k) {
        int before = table.CountEdges(shell);
        shell.DeletePolygon(cube.f[k]);
        // The bound is not strict because an edge goes only with its last user. Removing the first
        // face leaves all 12 edges, each still held by the face next to it.
        EXPECT_LE(table.CountEdges(shell), before);
    }
    EXPECT_EQ(0, table.CountEdges(shell));
    const KwShellEdgToPlgTableEdge *e = nullptr;
    EXPECT_EQ(KWERR, table.FindFirstEdge(shell, e));
    EXPECT_EQ(0, table.VertexToPolygonTable().GetN());
    EXPECT_EQ(0, table.EdgeToPolygonTable().GetN());
    EXPECT_EQ(0, table.VertexToEdgeTable().GetN());
    EXPECT_EQ(0, table.PolygonTable().GetN());
    // Deleting polygons leaves their vertices in the shell, so the vertex table keeps all 8.
    EXPECT_EQ(8, table.VertexTable().GetN());
}

// The edge table is given one triangle of keys (1, 2, 3): its edges sum to
// 4 (the closing edge, handled first), 3 and 5.
TEST(KwShellSearchTable, DeletingAPolygonNeverEnteredStopsWithItsReason)
{
    KwShell shell;
    KwShellVtxHandle v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = shell.AddVertex(KwVec3(i, i % 2, 0));  // keys 1..6
    }
    KwShellVtxHandle abc[3] = {v[0], v[1], v[2]};
    KwShellVtxHandle cba[3] = {v[2], v[1], v[0]};  // closing edge 1-3: entered, not by it
    KwShellVtxHandle far[3] = {v[3], v[4], v[5]};  // closing edge sums to 10: no list
    KwShellVtxHandle near[3] = {v[0], v[4], v[3]}; // closing edge 4-1 sums to 5 like 2-3
    KwShellPlgHandle entered = shell.AddPolygon(3, abc);
    KwShellPlgHandle same = shell.AddPolygon(3, cba);
    KwShellPlgHandle apart = shell.AddPolygon(3, far);
    KwShellPlgHandle nearby = shell.AddPolygon(3, near);
    // This edge table stands alone: no search table is attached to the shell, so it knows only the
    // polygon handed to it below, though the shell holds four.
    KwShellEdgToPlgTable edges(1024);
    ASSERT_EQ(KWOK, edges.AddPolygon(shell, entered));

    // The number in parentheses tells how far the lookup got: 2 when no list exists for the key
    // sum, 1 when the list lacks the edge, and 0 when the edge is there but the polygon is not
    // among its users.
    const std::string head = "KwShellEdgToPlgTable::DeletePolygon()\n";
    std::string text = Output([&] { EXPECT_EQ(KWERR, edges.DeletePolygon(shell, apart)); });
    EXPECT_EQ(head + "  Cannot find a polygon to be deleted(2)\n", text);
    text = Output([&] { EXPECT_EQ(KWERR, edges.DeletePolygon(shell, nearby)); });
    EXPECT_EQ(head + "  Cannot find a polygon to be deleted(1)\n", text);
    // The last report prints handles in hexadecimal, which differ from run to run, so the expected
    // text is built from the actual ones: first the polygon that is on the edge, then the one
    // asked for.
    char lines[128];
    snprintf(lines, sizeof(lines), "LIST %" PRIxPTR "\nWANT %" PRIxPTR "\n", (uintptr_t)entered,
             (uintptr_t)same);
    text = Output([&] { EXPECT_EQ(KWERR, edges.DeletePolygon(shell, same)); });
    EXPECT_EQ(head + "  Cannot find a polygon to be deleted(0) 1 0\n" + lines, text);
    // Each refusal came at the closing edge, before anything was removed, so the entered triangle
    // still has its three edges and can be deleted normally.
    EXPECT_EQ(3, edges.CountEdges());
    EXPECT_EQ(KWOK, edges.DeletePolygon(shell, entered));
    EXPECT_EQ(0, edges.CountEdges());
}

// Edges are filed by the sum of their two vertex keys, so 1-4 and 2-3 land in the same list. A
// lookup must compare the keys themselves, or each triangle would be reported on the other's edge.
TEST(KwShellSearchTable, EdgesWhoseKeysSumAlikeShareAListAndStayApart)
{
    KwShell shell;
    KwShellVtxHandle v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = shell.AddVertex(KwVec3(i, 0, 0));  // keys 1, 2, 3, 4
    }
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwShellVtxHandle l1[3] = {v[0], v[3], v[1]};  // edge 1-4 sums to 5
    KwShellVtxHandle l2[3] = {v[1], v[2], v[3]};  // edge 2-3 sums to 5
    KwShellPlgHandle p1 = shell.AddPolygon(3, l1);
    KwShellPlgHandle p2 = shell.AddPolygon(3, l2);
    const KwArray<KwShellPlgHandle, 2> *on14 = table.PolygonsOfEdge(shell, 1u, 4u);
    // The keys are given as 3, 2 while the loop runs 2, 3; the sum and the match must not depend
    // on the order.
    const KwArray<KwShellPlgHandle, 2> *on23 = table.PolygonsOfEdge(shell, 3u, 2u);
    ASSERT_NE(nullptr, on14);
    ASSERT_NE(nullptr, on23);
    EXPECT_EQ(1, on14->GetN());
    EXPECT_EQ(p1, (*on14)[0]);
    EXPECT_EQ(p2, (*on23)[0]);
    // Edge 2-4 is the one the triangles really share: the first walks it from 4 to 2, the second
    // as its closing edge, also from 4 to 2.
    EXPECT_EQ(2, table.CountPolygonsOfEdge(shell, v[1], v[3]));
}

TEST(KwShellSearchTable, PolygonsWithVertexSetAndTheMarksItBorrows)
{
    KwShell shell;
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwShellVtxHandle v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = shell.AddVertex(KwVec3(i, i * i, 0));
        // Each vertex and polygon gets its own value in this slot, so a search that cleared the
        // slot, or put back the wrong item's value, would show up in the checks below.
        shell.GetVertex(v[i])->freeAttribute[4] = 100 + i;
    }
    KwShellVtxHandle tri[3] = {v[0], v[1], v[2]};
    KwShellVtxHandle quad[4] = {v[1], v[2], v[3], v[4]};
    KwShellPlgHandle t = shell.AddPolygon(3, tri);
    KwShellPlgHandle q = shell.AddPolygon(4, quad);
    shell.GetPolygon(t)->freeAttribute[4] = -7;
    shell.GetPolygon(q)->freeAttribute[4] = -8;

    KwArray<KwShellPlgHandle, 16> found;
    // The same three vertices in the opposite order must match, since the search compares sets and
    // ignores direction and starting point.
    KwShellVtxHandle reversed[3] = {v[2], v[1], v[0]};
    EXPECT_EQ(KWOK, table.PolygonsWithVertexSet(found, shell, 3, reversed));
    ASSERT_EQ(1, found.GetN());
    EXPECT_EQ(t, found[0]);
    // Three of the quadrilateral's four vertices are not enough: the polygon must have exactly the
    // given set. The failed search must also empty the array, which still holds the triangle from
    // the search before.
    KwShellVtxHandle threeOfFour[3] = {v[2], v[3], v[4]};
    EXPECT_EQ(KWERR, table.PolygonsWithVertexSet(found, shell, 3, threeOfFour));
    EXPECT_EQ(0, found.GetN());
    EXPECT_EQ(KWFALSE, table.HasPolygonWithVertexSet(shell, 3, threeOfFour));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(100 + i, shell.GetVertex(v[i])->freeAttribute[4]);
    }
    EXPECT_EQ(-7, shell.GetPolygon(t)->freeAttribute[4]);
    EXPECT_EQ(-8, shell.GetPolygon(q)->freeAttribute[4]);

    // The reversed triangle has the same vertex set as t, so t now overlaps it. The quadrilateral
    // shares only two vertices with them and does not.
    shell.AddPolygon(3, reversed);
    EXPECT_EQ(KWTRUE, shell.IsOverlappingPolygon(t));
    EXPECT_EQ(KWFALSE, shell.IsOverlappingPolygon(q));
}

// Drives the vertex-to-edge table by itself. Adding 0-1 and then 1-0 raises one join to a count of
// 2, and each deletion lowers it by one, so the entry disappears only after the second.
TEST(KwShellSearchTable, VertexToEdgeTableCountsAndRefusesUnjoinedPairs)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellVtxToEdgTable edges(64);
    EXPECT_EQ(KWERR, edges.DeleteEdge(shell, cube.v[0], cube.v[7]));
    ASSERT_EQ(KWOK, edges.AddEdge(shell, cube.v[0], cube.v[1]));
    ASSERT_EQ(KWOK, edges.AddEdge(shell, cube.v[1], cube.v[0]));
    // Unlike the refusal on the empty table above, vertex 0 now has a list, but vertex 7 is not in
    // it. The count of 2 checked next shows that the refusal changed nothing.
    EXPECT_EQ(KWERR, edges.DeleteEdge(shell, cube.v[0], cube.v[7]));
    const KwShellVtxToEdgList *list = edges.FindConnection(shell.GetVertexSearchKey(cube.v[0]));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(2, (*list)[0].nUse);
    EXPECT_EQ(KWOK, edges.DeleteEdge(shell, cube.v[0], cube.v[1]));
    EXPECT_EQ(KWOK, edges.DeleteEdge(shell, cube.v[1], cube.v[0]));
    EXPECT_EQ(nullptr, edges.FindConnection(shell.GetVertexSearchKey(cube.v[0])));
    EXPECT_EQ(0, edges.GetN());
}

TEST(KwShellSearchTable, AttachingTwiceAndDetachingTwiceAreRefused)
{
    KwShell shell;
    KwShellSearchTable first, second;
    ASSERT_EQ(KWOK, shell.AttachSearchTable(&first));
    std::string text = Output([&] { EXPECT_EQ(KWERR, shell.AttachSearchTable(&second)); });
    EXPECT_EQ("KwShell::AttachSearchTable()\n  Search table is already attached.\n", text);
    EXPECT_EQ(&first, shell.GetSearchTable());
    EXPECT_EQ(KWOK, shell.DetachSearchTable());
    text = Output([&] { EXPECT_EQ(KWERR, shell.DetachSearchTable()); });
    EXPECT_EQ("KwShell::DetachSearchTable()\n  Search table is not attached.\n", text);
    // Nothing is attached at this point, so it is the null pointer itself that is refused, not a
    // second table.
    EXPECT_EQ(KWERR, shell.AttachSearchTable(nullptr));
}

// Changes made while the table was detached leave it stale; its own check
// must say so.
TEST(KwShellSearchTable, SelfDiagnosticFindsAStaleTable)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    shell.DetachSearchTable();
    // Neither the new triangle nor the new vertex reaches the detached table, so the check must
    // miss one polygon and one vertex as well as the triangle's joins.
    KwShellVtxHandle loop[3] = {cube.v[0], cube.v[3], cube.v[5]};
    shell.AddPolygon(3, loop);
    shell.AddVertex(KwVec3(4, 4, 4));
    int ok = KWOK;
    std::string text = Output([&] { ok = table.SelfDiagnostic(shell); });
    EXPECT_EQ(KWERR, ok);
    EXPECT_NE(std::string::npos, text.find("  Cannot find correct vertex Key=")) << text;
    EXPECT_NE(std::string::npos, text.find("  Cannot find correct polygon Key=")) << text;
    EXPECT_NE(std::string::npos, text.find("Vertex To Edge Table is corrupted (3)")) << text;

    // The old contents are dropped first, then attaching enters the whole mesh as it stands now,
    // including what was added while detached.
    table.CleanUp();
    shell.AttachSearchTable(&table);
    text = Output([&] { ok = table.SelfDiagnostic(shell); });
    EXPECT_EQ(KWOK, ok) << text;
}

}  // namespace

namespace {

// A grid of columns x rows quadrilaterals in the plane y = 0.
std::vector<KwShellPlgHandle> MakeGrid(KwShell &shell, std::vector<KwShellVtxHandle> &v, int columns, int rows)
{
    // Vertices go in row by row, columns + 1 to a row, so the vertex at (x, z) has index z *
    // (columns + 1) + x. This holds only if v is empty on entry, because new handles are appended
    // to it.
    for (int z = 0; z <= rows; ++z) {
        for (int x = 0; x <= columns; ++x) {
            v.push_back(shell.AddVertex(KwVec3(x, 0, z)));
        }
    }
    std::vector<KwShellPlgHandle> p;
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            // Corner a is followed by the vertex one row on, the one diagonally across and the
            // next in the same row. With 120 columns, the first cell has indices 0, 121, 122 and
            // 1.
            int a = z * (columns + 1) + x;
            KwShellVtxHandle loop[4] = {v[a], v[a + columns + 1], v[a + columns + 2], v[a + 1]};
            p.push_back(shell.AddPolygon(4, loop));
        }
    }
    return p;
}

// A mesh far larger than the tables' first size: every table grows with it,
// every item and edge stays findable, and deleting shrinks the tables back,
// never below the size they were made with.
TEST(KwShellSearchTable, TablesGrowAndShrinkWithTheMesh)
{
    // This gives 121 * 101 = 12221 vertices and 12000 polygons.
    const int columns = 120, rows = 100;
    KwShell shell;
    std::vector<KwShellVtxHandle> v;
    std::vector<KwShellPlgHandle> p = MakeGrid(shell, v, columns, rows);
    KwShellSearchTable table(64);
    ASSERT_EQ(KWOK, shell.AttachSearchTable(&table));
    // The sizes are copied as plain numbers before anything is deleted, so that they can be
    // compared with the shrunken tables at the end.
    struct Size {
        const char *name;
        int size;
    } grown[] = {{"vertex", table.VertexTable().GetHashSize()},
                 {"polygon", table.PolygonTable().GetHashSize()},
                 {"vertex to polygon", table.VertexToPolygonTable().GetHashSize()},
                 {"edge to polygon", table.EdgeToPolygonTable().GetHashSize()},
                 {"vertex to edge", table.VertexToEdgeTable().GetHashSize()}};
    for (const Size &s : grown) {
        EXPECT_GE(s.size, 1024) << s.name << " table stayed small";
    }
    // At most four items per bucket on average: 12221 vertices need at least 3056 buckets, and
    // 12000 polygons at least 3000.
    EXPECT_LE(table.VertexTable().GetN(), 4 * table.VertexTable().GetHashSize());
    EXPECT_LE(table.PolygonTable().GetN(), 4 * table.PolygonTable().GetHashSize());

    auto expectFindable = [&](const std::string &when) {
        for (size_t i = 0; i < v.size(); ++i) {
            // A failed ASSERT in this lambda leaves only the lambda, so the test goes on with its
            // later checks; the text in when tells which call failed.
            ASSERT_EQ(v[i], table.VertexOfKey(shell, shell.GetVertexSearchKey(v[i]))) << when;
        }
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] == nullptr) {
                continue;
            }
            ASSERT_EQ(p[i], table.PolygonOfKey(shell, shell.GetPolygonSearchKey(p[i]))) << when;
            const KwShellVtxHandle *loop = shell.PolygonVertices(p[i]);
            for (int k = 0; k < 4; ++k) {
                ASSERT_GE(table.CountPolygonsOfEdge(shell, loop[k], loop[(k + 1) % 4]), 1) << when;
            }
        }
    };
    expectFindable("after attaching");
    // There are 120 * 101 = 12120 edges along x and 121 * 100 = 12100 along z, 24220 together,
    // with each inner edge counted once.
    EXPECT_EQ(2 * columns * rows + columns + rows, table.CountEdges(shell));

    // Delete every polygon but those of the first row.
    for (size_t i = columns; i < p.size(); ++i) {
        ASSERT_EQ(KWOK, shell.DeletePolygon(p[i]));
        // The handle is cleared so that expectFindable skips the deleted polygon on its second
        // run.
        p[i] = nullptr;
    }
    expectFindable("after deleting");
    // One row of 120 cells keeps 120 edges on each long side and 121 across, which makes 361.
    EXPECT_EQ(3 * columns + 1, table.CountEdges(shell));
    EXPECT_EQ(columns, table.PolygonTable().GetN());
    EXPECT_EQ(64, table.PolygonTable().GetHashSize());  // 120 polygons: 128 buckets halve once more
    // The order must match that of grown, since the two arrays are compared index by index.
    int shrunk[] = {table.VertexTable().GetHashSize(), table.PolygonTable().GetHashSize(),
                    table.VertexToPolygonTable().GetHashSize(), table.EdgeToPolygonTable().GetHashSize(),
                    table.VertexToEdgeTable().GetHashSize()};
    for (int k = 0; k < 5; ++k) {
        EXPECT_GE(shrunk[k], 64) << grown[k].name;
        // Index 0 is the vertex table. No vertex was deleted, so its size must stay as it was,
        // while the other four lost most of their entries and must be smaller.
        EXPECT_TRUE(k == 0 ? shrunk[k] == grown[k].size : shrunk[k] < grown[k].size) << grown[k].name;
    }
    aerotest::CaptureStdout quiet;
    EXPECT_EQ(KWOK, table.SelfDiagnostic(shell));
}

}  // namespace
