/*
 * Tests the operations that change a shell in place or copy it: normals, edge replacement,
 * triangulation, merging, copying, saved marks and loop checks. Each test builds a small shell
 * whose result can be worked out by hand, then compares loops by vertex id, positions and normals
 * within a tolerance, and reference counts exactly. Edge replacement and the saving of neighbours'
 * marks need a search table attached to the shell first, and both are also called without one to
 * see them refuse. Refused calls matter as much as successful ones, since they must leave the
 * shell as it was.
 */
#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using geotest::kPi;
using geotest::Near;
using shelltest::Cube;
using shelltest::LoopIds;
using shelltest::MakeCube;
using shelltest::Output;
using shelltest::Rotated;

// A loop written as vertex ids, which follow the order of adding and so can be spelled out in the
// expected values.
typedef std::vector<int> Ids;

TEST(KwShellEdit, RecomputingNormalsHonoursForceAndTheOldSide)
{
    struct Case {
        // A nonzero force recomputes normals that are already set; a nonzero ignoreOld stops the
        // stored normal from choosing the side.
        int force, ignoreOld;
        KwVec3 stored;
        KWRESULT result;
        // The square runs counterclockwise about +z, so its loop alone gives (0, 0, 1). The stored
        // (0, 0.1, -1) is tilted so that a recomputed normal can't be mistaken for the kept one:
        // with the old side honoured the answer is exactly (0, 0, -1).
        KwVec3 expect;
    } cases[] = {
        {0, 0, KwVec3(0, 0, 0), KWOK, KwVec3(0, 0, 1)},   // zero: computed
        {0, 0, KwVec3(0, 0, -1), KWERR, KwVec3(0, 0, -1)}, // known, no force: kept
        {1, 0, KwVec3(0, 0.1, -1), KWOK, KwVec3(0, 0, -1)}, // forced, keeps the old side
        {1, 1, KwVec3(0, 0.1, -1), KWOK, KwVec3(0, 0, 1)},  // forced, side ignored
    };
    for (const Case &c : cases) {
        KwShell shell;
        KwVec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        KwShellPlgHandle p = shell.AddPolygonVertex(4, square);
        shell.SetPolygonNormal(p, c.stored);
        // KWERR here means that no normal was recomputed, as in the second case, where the only
        // polygon already has one.
        EXPECT_EQ(c.result, shell.RecomputeAllPolygonNormals(c.force, c.ignoreOld));
        KwVec3 n;
        shell.PolygonNormal(n, p);
        EXPECT_TRUE(Near(c.expect, n, 1e-12)) << c.force << c.ignoreOld;
    }
}

// A cube corner's three faces meet at right angles, so weighted or not the
// normal is the diagonal; a corner of two faces with different angles shows
// the weights.
TEST(KwShellEdit, WeightedVertexNormalsUseTheCornerAngles)
{
    KwShell cube;
    Cube c;
    MakeCube(cube, c);
    cube.ComputeVertexNormals(1);
    EXPECT_TRUE(Near(KwVec3(1, 1, 1) / sqrt(3.0), cube.GetVertex(c.v[7])->Normal(), 1e-12));

    KwShell roof;
    KwShellVtxHandle o = roof.AddVertex(KwVec3(0, 0, 0));
    KwShellVtxHandle x = roof.AddVertex(KwVec3(1, 0, 0));
    KwShellVtxHandle z = roof.AddVertex(KwVec3(0, 0, 1));
    KwShellVtxHandle d = roof.AddVertex(KwVec3(1, 1, 0));
    KwShellVtxHandle flat[3] = {o, z, x};   // 90 degrees at o, normal +y
    KwShellVtxHandle steep[3] = {o, x, d};  // 45 degrees at o, normal -z
    roof.SetPolygonNormal(roof.AddPolygon(3, flat), KwVec3(0, 1, 0));
    // The loop o, x, d itself turns about +z, so the expected values below hold only if the stored
    // normal is used and not one computed from the loop.
    roof.SetPolygonNormal(roof.AddPolygon(3, steep), KwVec3(0, 0, -1));
    roof.ComputeVertexNormals(1);
    // Each face normal is weighted by its angle at o: 90 degrees along +y and 45 along -z give (0,
    // 2, -1) once the common factor is taken out. Without weights both count the same, which gives
    // (0, 1, -1).
    KwVec3 expect(0, kPi / 2, -kPi / 4);
    expect.Normalize();
    EXPECT_TRUE(Near(expect, roof.GetVertex(o)->Normal(), 1e-12));
    roof.ComputeVertexNormals(0);
    EXPECT_TRUE(Near(KwVec3(0, 1, -1) / sqrt(2.0), roof.GetVertex(o)->Normal(), 1e-12));
}

// Three points on a line where the unit edge directions' dot product comes
// out a hair above 1: the corner angle must still be a number.
TEST(KwShellEdit, StraightCornersGiveFiniteWeightedNormals)
{
    geotest::Random rnd(5);
    KwVec3 p, q, r;
    bool found = false;
    // Whether the dot product rounds to more than 1 depends on the coordinates, so random lines
    // are tried until one does. The assertion after the loop keeps the test from passing without
    // having met the case.
    for (int i = 0; i < 100000 && !found; ++i) {
        p = rnd.Vec3(-3, 3);
        KwVec3 dir = rnd.Vec3(-1, 1);
        q = p + dir * 0.3;
        r = p + dir * 0.7;
        KwVec3 e1 = q - p, e2 = r - q;
        e1.Normalize();
        e2.Normalize();
        found = KwDot3(e1, e2) > 1.0;
    }
    ASSERT_TRUE(found);
    KwShell shell;
    // The fourth point lies off the line, so the loop is no mere segment, while the corner at q
    // stays straight. An arc cosine of a value above 1 is NaN, and it would spread through the
    // weighted sum into the vertex normal.
    KwVec3 loop[4] = {p, q, r, p + KwVec3(0, 0, 1)};
    KwShellPlgHandle plg = shell.AddPolygonVertex(4, loop);
    // The normal is set by hand so that a bad corner angle is the only thing left that could spoil
    // the result.
    shell.SetPolygonNormal(plg, KwVec3(1, 0, 0));
    shell.ComputeVertexNormals(1);
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        const KwVec3 &n = shell.GetVertex(v)->Normal();
        EXPECT_TRUE(std::isfinite(n.x()) && std::isfinite(n.y()) && std::isfinite(n.z()));
    }
}

TEST(KwShellEdit, ReplaceShellEdgeInsertsTheChainBothWays)
{
    KwShell shell;
    KwShellVtxHandle a = shell.AddVertex(KwVec3(0, 0, 0));  // ids 0..4
    KwShellVtxHandle b = shell.AddVertex(KwVec3(1, 0, 0));
    KwShellVtxHandle c = shell.AddVertex(KwVec3(0, 1, 0));
    KwShellVtxHandle d = shell.AddVertex(KwVec3(0, -1, 0));
    KwShellVtxHandle m = shell.AddVertex(KwVec3(0.5, 0, 0));
    KwShellVtxHandle abc[3] = {a, b, c};
    // This loop runs the shared edge from b to a, against the direction of the first triangle.
    KwShellVtxHandle bad[3] = {b, a, d};
    KwShellPlgHandle p = shell.AddPolygon(3, abc);
    KwShellPlgHandle q = shell.AddPolygon(3, bad);
    KwShellVtxHandle chain[3] = {a, m, b};
    std::string text = Output([&] { EXPECT_EQ(KWERR, KwReplaceShellEdge(shell, a, b, 3, chain)); });
    EXPECT_EQ("KwReplaceShellEdge()\n  This function requires search table.\n", text);

    KwShellSearchTable table;
    // The table is attached after the polygons were added, so it has to take in those already
    // there.
    shell.AttachSearchTable(&table);
    ASSERT_EQ(KWOK, KwReplaceShellEdge(shell, a, b, 3, chain));
    EXPECT_EQ((Ids{0, 4, 1, 2}), LoopIds(shell, p));
    // The chain a, m, b goes in reversed where the polygon runs from b to a, which turns 1, 0, 3
    // into 1, 4, 0, 3. Inserting it unreversed would make the loop double back.
    EXPECT_EQ((Ids{1, 4, 0, 3}), LoopIds(shell, q));
    EXPECT_EQ(2, shell.GetVertexReferenceCount(m));
    EXPECT_EQ(0, table.CountPolygonsOfEdge(shell, a, b));
    // The new half edge m-b must be known to the table from both sides, not just the old edge
    // removed from it.
    EXPECT_EQ(q, table.NeighborPolygonAcross(shell, p, m, b));
    EXPECT_EQ(KWERR, KwReplaceShellEdge(shell, a, b, 3, chain)) << "no polygon uses a-b now";
}

double TotalArea(const KwShell &shell, const KwArray<KwShellPlgHandle> &plgs)
{
    double sum = 0;
    for (int i = 0; i < plgs.GetN(); ++i) {
        sum += shell.GetPolygonArea(plgs[i]);
    }
    return sum;
}

TEST(KwShellEdit, TriangulationKeepsLookAttributesAndArea)
{
    struct Case {
        std::vector<KwVec3> loop;
        KWRESULT result;
        // A loop of n corners gives n - 2 triangles, so 4 gives 2 and the L's 6 give 4. A corner
        // doubled at one position adds none, which leaves 1 for the third loop.
        int triangles;
        double area;
    } cases[] = {
        {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, KWOK, 2, 2.0},
        {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, KWOK, 4, 3.0},  // L shape
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, KWOK, 1, 0.5},  // (a, b, b, c)
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, KWERR, 0, 0.0},            // a triangle already
    };
    for (const Case &c : cases) {
        KwShell shell;
        KwShellSearchTable table;
        shell.AttachSearchTable(&table);
        std::vector<KwShellVtxHandle> loop;
        for (const KwVec3 &p : c.loop) {
            loop.push_back(shell.AddVertex(p));
        }
        KwShellPlgHandle p = shell.AddPolygon((int)loop.size(), loop.data());
        shell.SetPolygonColor(p, KwColorMagenta());
        shell.SetPolygonNormal(p, KwVec3(0, 0, 1));
        // A value in freeAttribute[2] marks the source of a piece, and the merge test below joins
        // by it, so triangles have to inherit it.
        shell.GetPolygon(p)->freeAttribute[2] = 77;
        KwArray<KwShellPlgHandle> out;
        ASSERT_EQ(c.result, shell.Triangulate(out, p, 1)) << c.loop.size();
        ASSERT_EQ(c.triangles, out.GetN());
        EXPECT_NEAR(c.area, TotalArea(shell, out), 1e-12);
        for (int i = 0; i < out.GetN(); ++i) {
            KwRgbColor col;
            KwVec3 n, computed;
            shell.PolygonColor(col, out[i]);
            shell.PolygonNormal(n, out[i]);
            shell.ComputePolygonNormal(computed, out[i]);
            EXPECT_EQ(KwColorMagenta(), col);
            // The stored normal is compared with tolerance 0 because it should be handed on
            // unchanged; the computed one checks the order of the triangle's own vertices.
            EXPECT_TRUE(Near(KwVec3(0, 0, 1), n, 0.0));
            EXPECT_TRUE(Near(KwVec3(0, 0, 1), computed, 1e-12)) << "triangles keep the loop's turn";
            EXPECT_EQ(77, shell.GetPolygon(out[i])->freeAttribute[2]);
        }
        // On success the triangles replace the polygon. On failure it is still there, and the
        // output array is empty.
        EXPECT_EQ(c.result == KWOK ? c.triangles : 1, shell.CountPolygons()) << "the source went";
        int ok = KWERR;
        // The table is checked against the shell after the polygon was removed and the triangles
        // added, as stale entries would mislead later neighbour lookups.
        Output([&] { ok = table.SelfDiagnostic(shell); });
        EXPECT_EQ(KWOK, ok);
    }
}

TEST(KwShellEdit, MergingJoinsPolygonsOfOneSourceAtTheirSharedEdge)
{
    KwShell shell;
    KwShellVtxHandle v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = shell.AddVertex(KwVec3(i, i % 2, 0));
    }
    KwShellVtxHandle abc[3] = {v[0], v[1], v[2]};
    KwShellVtxHandle cbd[3] = {v[2], v[1], v[3]};
    KwShellVtxHandle cde[3] = {v[2], v[3], v[4]};
    KwShellPlgHandle p = shell.AddPolygon(3, abc);
    KwShellPlgHandle q = shell.AddPolygon(3, cbd);
    KwShellPlgHandle r = shell.AddPolygon(3, cde);
    shell.GetPolygon(p)->freeAttribute[2] = shell.GetPolygon(q)->freeAttribute[2] = 7;
    shell.GetPolygon(r)->freeAttribute[2] = 8;  // another source: stays apart
    ASSERT_EQ(KWOK, shell.MergePolygonsFromSameSource());
    ASSERT_EQ(2, shell.CountPolygons());
    // The first loop runs 1-2 and the second 2-1. Dropping that edge leaves 0, 1, 3, 2, and the
    // merged polygon keeps the handle p.
    EXPECT_EQ((Ids{0, 1, 3, 2}), Rotated(LoopIds(shell, p)));
    // Before the merge v[1] was used twice and v[0] once. Now each is used once, so the uses of
    // the absorbed polygon must have been released.
    EXPECT_EQ(2, shell.GetVertexReferenceCount(v[1]) + shell.GetVertexReferenceCount(v[0]));

    // The same direction: B runs a-b too; B's other vertices come backwards.
    KwShellVtxHandle a[4] = {v[0], v[1], v[2], v[3]};
    KwShellVtxHandle b[3] = {v[0], v[1], v[4]};
    KwShellVtxHandle out[7];
    int n = 0;
    // The output needs room for both loops in full, 4 + 3 = 7, although the merged loop has only 4
    // + 3 - 2 = 5 vertices.
    EXPECT_EQ(KWERR, KwShell::MergeLoopsAtSharedEdge(n, out, 6, 4, a, 3, b)) << "too small";
    ASSERT_EQ(KWOK, KwShell::MergeLoopsAtSharedEdge(n, out, 7, 4, a, 3, b));
    ASSERT_EQ(5, n);
    // The result walks the first loop from v[1] round to v[0] and then adds what the second has
    // left: 1, 2, 3, 0, 4.
    EXPECT_EQ(v[1], out[0]);
    EXPECT_EQ(v[0], out[3]);
    EXPECT_EQ(v[4], out[4]);

    KwShellVtxHandle loop[5] = {v[0], v[1], v[2], v[1], v[3]};
    n = 5;
    // The loop goes from v[1] to v[2] and straight back. Removing that spike takes out two
    // entries, v[2] and one of the v[1], so 5 becomes 3. A second call finds nothing to remove and
    // returns KWERR.
    EXPECT_EQ(KWOK, KwShell::RemoveLoopBackAndForth(n, loop));
    ASSERT_EQ(3, n);
    EXPECT_EQ(v[0], loop[0]);
    EXPECT_EQ(v[1], loop[1]);
    EXPECT_EQ(v[3], loop[2]);
    EXPECT_EQ(KWERR, KwShell::RemoveLoopBackAndForth(n, loop));
}

TEST(KwShellEdit, CopyFromKeepsStoredDataAndAppendMapsThroughMatrices)
{
    KwShell src;
    Cube c;
    MakeCube(src, c);
    KwMatrix4x4 m;
    m.Translate(5, 0, 0);
    src.SetMatrix(m);
    src.SetPolygonColor(c.f[2], KwColorRed());
    src.GetPolygon(c.f[2])->freeAttribute[1] = 42;
    src.GetVertex(c.v[3])->freeAttribute[0] = 9;
    src.SetPolygonNormalsValid(1);

    KwShell copy(src);
    EXPECT_EQ(8, copy.CountVertices());
    EXPECT_EQ(6, copy.CountPolygons());
    EXPECT_EQ(1, copy.IsMatrixOn());
    EXPECT_EQ(1, copy.GetPolygonNormalsValid());
    KwVec3 p;
    copy.VertexPositionById(p, 7);
    // The lookup by id applies the shell's matrix and Position() does not: the corner (1, 1, 1)
    // moved by 5 reads (6, 1, 1), while the stored value is still (1, 1, 1).
    EXPECT_TRUE(Near(KwVec3(6, 1, 1), p, 1e-12));
    EXPECT_TRUE(Near(KwVec3(1, 1, 1), copy.GetVertex(copy.GetVertexHandleFromId(7))->Position(), 0.0));
    KwRgbColor col;
    copy.PolygonColorById(col, 2);
    EXPECT_EQ(KwColorRed(), col);
    EXPECT_EQ(42, copy.GetPolygon(copy.GetPolygonHandleFromId(2))->freeAttribute[1]);
    EXPECT_EQ(9, copy.GetVertex(copy.GetVertexHandleFromId(3))->freeAttribute[0]);
    EXPECT_EQ(shelltest::LoopIds(src, c.f[4]), LoopIds(copy, copy.GetPolygonHandleFromId(4)));
    EXPECT_EQ(1u, copy.GetVertexSearchKey(copy.GetVertexHandleFromId(0)));
    // Copying a shell onto itself must succeed and keep the contents; clearing the target first
    // would lose all of them.
    EXPECT_EQ(KWOK, copy.CopyFrom(copy));
    EXPECT_EQ(8, copy.CountVertices());

    KwShell dst;
    KwMatrix4x4 scale;
    scale.Scale(2, 2, 2);
    dst.SetMatrix(scale);
    ASSERT_EQ(KWOK, KwAppendShell(dst, src));
    EXPECT_EQ(6, dst.CountPolygons());
    dst.VertexPositionById(p, 7);
    EXPECT_TRUE(Near(KwVec3(6, 1, 1), p, 1e-12));
    // Appending keeps the place in space, not the stored numbers. The corner is at (6, 1, 1)
    // through the source's matrix, and since the target scales by 2 it has to store (3, 0.5, 0.5).
    EXPECT_TRUE(Near(KwVec3(3, 0.5, 0.5), dst.GetVertex(dst.GetVertexHandleFromId(7))->Position(), 1e-12));
    dst.PolygonColorById(col, 2);
    EXPECT_NE(KwColorRed(), col) << "colours are not appended";
}

TEST(KwShellEdit, SavedMarksComeBackInTheirOldestValue)
{
    KwShell shell;
    Cube c;
    MakeCube(shell, c);
    KwArray<KwShellSavedPolygonAttribute, 64> saved;
    KwShellPlgHandle two[2] = {c.f[0], c.f[2]};  // neighbours sharing the edge 0-4
    std::string text = Output([&] {
        EXPECT_EQ(KWERR, shell.SaveFreeAttribute4OfPolygonAndNeighbor(saved, 2, two, 1));
    });
    EXPECT_EQ("KwShell::SaveFreeAttribute4OfPolygonAndNeighbor()\n  Error: Search table is not attached.\n", text);
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    for (int k = 0; k < 6; ++k) {
        // A different mark on each face shows which one a restored value came from.
        shell.GetPolygon(c.f[k])->freeAttribute[4] = 10 + k;
    }
    ASSERT_EQ(KWOK, shell.SaveFreeAttribute4OfPolygonAndNeighbor(saved, 2, two, 1));
    EXPECT_EQ(10, saved.GetN());  // each face and its four neighbours
    int listedTwice = 0;
    for (int i = 0; i < saved.GetN(); ++i) {
        // A face reached from both listed faces has two entries, and by the second one its mark
        // may already be the new 1. The restore must therefore finish with the earliest entry, so
        // that f[4] returns to 14.
        listedTwice += saved[i].hd == c.f[4] ? 1 : 0;
    }
    EXPECT_EQ(2, listedTwice) << "the face next to both";
    EXPECT_EQ(1, shell.GetPolygon(c.f[4])->freeAttribute[4]);
    shell.RestoreFreeAttribute4OfPolygons(saved.GetN(), saved.GetArray());
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(10 + k, shell.GetPolygon(c.f[k])->freeAttribute[4]);
    }

    KwArray<KwShellSavedVertexAttribute, 64> vSaved;
    ASSERT_EQ(KWOK, shell.SaveFreeAttribute4OfVertexAndNeighbor(vSaved, 1, c.v, 5));
    // One cube corner and the three corners joined to it by edges.
    EXPECT_EQ(4, vSaved.GetN());
    EXPECT_EQ(5, shell.GetVertex(c.v[1])->freeAttribute[4]);
    shell.RestoreFreeAttribute4OfVertices(vSaved.GetN(), vSaved.GetArray());
    EXPECT_EQ(0, shell.GetVertex(c.v[1])->freeAttribute[4]);

    KwArray<int> all;
    shell.SaveFreeAttribute4OfAllPolygons(all);
    shell.SetFreeAttribute4OfAllPolygons(-1);
    EXPECT_EQ(-1, shell.GetPolygon(c.f[5])->freeAttribute[4]);
    shell.RestoreFreeAttribute4OfAllPolygons(all);
    EXPECT_EQ(15, shell.GetPolygon(c.f[5])->freeAttribute[4]);
}

TEST(KwShellEdit, CheckPolygonLoopRefusesStraightCornersAndRepeatedEdges)
{
    KwShell shell;
    KwShellVtxHandle v[5];
    KwVec3 pos[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        v[i] = shell.AddVertex(pos[i]);
    }
    struct Case {
        Ids loop;
        // The largest cosine allowed between the directions of two successive edges; a corner that
        // turns less than this is refused. A square's corners have cosine 0, which passes under
        // 0.99 but not under -0.5. No cosine reaches 2.0, so that limit leaves just the checks for
        // repeated and zero-length edges.
        double limit;
        KWBOOL expect;
    } cases[] = {
        {{0, 1, 2, 3}, 0.99, KWTRUE},
        {{0, 1, 2, 3}, -0.5, KWFALSE},      // right angles turn at cosine 0
        {{0, 1, 4, 2, 3}, 0.99, KWFALSE},   // 0-1-4 runs straight on
        {{0, 1, 2, 1, 3}, 2.0, KWFALSE},    // the edge 1-2 twice
        {{0, 1}, 0.0, KWTRUE},
        {{0, 0, 1, 2}, 2.0, KWFALSE},       // a zero-length edge
    };
    for (const Case &c : cases) {
        std::vector<KwShellVtxHandle> loop;
        for (int id : c.loop) {
            loop.push_back(v[id]);
        }
        // The loop 0, 1 passes although it runs its single edge there and back, so the check for
        // repeated edges must not reject a loop of two vertices.
        EXPECT_EQ(c.expect, shell.CheckPolygonLoop((int)loop.size(), loop.data(), c.limit)) << c.loop.size();
    }
}

TEST(KwShellEdit, AddingByIdsAndWithAttributesAndRefusingBadLoops)
{
    KwShell shell;
    KwVec3 tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    int values[3] = {7, 8, 9};
    KwShellPlgHandle p = shell.AddPolygonVertex(3, tri, 2, values);
    ASSERT_NE(nullptr, p);
    // The third argument goes into freeAttribute[3] of each new vertex, and the matching entry of
    // values into freeAttribute[4].
    EXPECT_EQ(2, shell.GetVertex(shell.PolygonVertices(p)[1])->freeAttribute[3]);
    EXPECT_EQ(8, shell.GetVertex(shell.PolygonVertices(p)[1])->freeAttribute[4]);
    // Adding by position makes new vertices even where equal ones exist, so this triangle gets ids
    // 3 to 5, and 6 is the first id out of range below.
    EXPECT_EQ(1, shell.AddPolygonVertexGetId(3, tri));
    int ids[3] = {0, 4, 5};
    EXPECT_NE(nullptr, shell.AddPolygonById(3, ids));
    int bad[3] = {0, 1, 6};
    EXPECT_EQ(nullptr, shell.AddPolygonById(3, bad));
    EXPECT_EQ(KWFALSE, shell.CheckVertexIds(3, bad));
    int negative[1] = {-1};
    EXPECT_EQ(KWFALSE, shell.CheckVertexIds(1, negative));
    KwShellVtxHandle withNull[3] = {shell.GetVertexHandleFromId(0), nullptr, shell.GetVertexHandleFromId(1)};
    std::string text = Output([&] { EXPECT_EQ(nullptr, shell.AddPolygon(3, withNull)); });
    EXPECT_EQ("KwShell::AddPolygon\n  The loop names a vertex that is not in the shell.\n", text);
    Output([&] { EXPECT_EQ(KWERR, shell.ReplacePolygonVertices(p, 3, withNull)); });
    EXPECT_EQ(3, shell.CountPolygons());
    // Vertex 1 still has its one use, so the refused replacement didn't release the old loop
    // before it checked the new one.
    EXPECT_EQ(1, shell.GetVertexReferenceCount(shell.GetVertexHandleFromId(1)));
    EXPECT_EQ(KWOK, shell.ReplacePolygonVerticesById(0, 3, ids));
    // The vertex stays in the shell and can be looked up after its last polygon has let go of it;
    // only its count drops to 0.
    EXPECT_EQ(0, shell.GetVertexReferenceCount(shell.GetVertexHandleFromId(1)));
    EXPECT_EQ(KWOK, shell.InvertPolygonById(0));
    EXPECT_EQ((Ids{5, 4, 0}), LoopIds(shell, p));
}

}  // namespace
