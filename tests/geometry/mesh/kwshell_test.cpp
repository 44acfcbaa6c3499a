/*
 * Drives a polygon mesh through its public calls and checks that its lists, reference counts,
 * keys, cursors and cached boxes stay in step. Many tests start from a cube of 8 vertices and 6
 * polygons and keep its handles. Freezing takes an item off the live list and puts it aside, from
 * where it can be melted back or deleted. Polygons hold references to their vertices, so a vertex
 * can be frozen or deleted only once no live polygon uses it. Refusals are checked by the result
 * and often also by the printed message, which Output captures.
 */
#include "geometry/mesh/kwshell.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using geotest::Near;
using shelltest::Cube;
using shelltest::MakeCube;
using shelltest::Output;

// Both messages end in "!!" and a newline, which the handle test uses to find the end of the first
// refusal.
const char kForeignVertex[] = "  Trying to access to a vertex by a handle for another shell!!\n";
const char kForeignPolygon[] = "  Trying to access to a polygon by a handle for another shell!!\n";

// Every operation given a handle that is not a live item of the shell prints
// the accessor of its own form and gives the null-handle result.
struct HandleCase {
    const char *name;
    // Runs one operation and widens its result to long, so that codes, counts, keys and pointers
    // fit one table. A case uses either the vertex handle or the polygon handle and ignores the
    // other.
    std::function<long(KwShell &, KwShellVtxHandle, KwShellPlgHandle)> call;
    // Expected for a null handle and equally for a foreign or frozen one. The reference count
    // gives -1 here, since 0 is the true count of an unused vertex.
    long nullResult;
    // Operations that read the item, and AddPolygon for its loop, go through the const accessor;
    // those that change the item go through the other. The word "Vertex" in this text also selects
    // which of the two messages is expected.
    const char *accessor;  // the line that names the refusing accessor
};

// Reduces a returned handle to 0 or 1 so that it can be compared with nullResult.
long Ptr(const void *p)
{
    return p != nullptr ? 1 : 0;
}

const HandleCase kHandleCases[] = {
    {"VertexPosition", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) {
         KwVec3 p;
         return (long)s.VertexPosition(p, v);
     }, KWERR, "KwShell::GetVertex() const\n"},
    {"GetVertexSearchKey", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) { return (long)s.GetVertexSearchKey(v); },
     0, "KwShell::GetVertex() const\n"},
    {"GetVertexReferenceCount", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) {
         return (long)s.GetVertexReferenceCount(v);
     }, -1, "KwShell::GetVertex() const\n"},
    {"SetVertexTag", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) { return (long)s.SetVertexTag(v, 3); },
     KWERR, "KwShell::GetVertex()\n"},
    {"MoveVertex", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) {
         return (long)s.MoveVertex(v, KwVec3(5, 5, 5));
     }, KWERR, "KwShell::GetVertex()\n"},
    {"DeleteVertex", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) { return (long)s.DeleteVertex(v); },
     KWERR, "KwShell::GetVertex()\n"},
    {"FreezeVertex", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) { return (long)s.FreezeVertex(v); },
     KWERR, "KwShell::GetVertex()\n"},
    {"AddPolygon", [](KwShell &s, KwShellVtxHandle v, KwShellPlgHandle) {
         // Only the first slot is bad: ids 0 and 1 are live cube vertices, so the refusal must
         // come from the handle under test.
         KwShellVtxHandle loop[3] = {v, s.GetVertexHandleFromId(0), s.GetVertexHandleFromId(1)};
         return Ptr(s.AddPolygon(3, loop));
     }, 0, "KwShell::GetVertex() const\n"},
    {"PolygonNormal", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) {
         KwVec3 n;
         return (long)s.PolygonNormal(n, p);
     }, KWERR, "KwShell::GetPolygon() const\n"},
    {"PolygonVertexCount", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) {
         return (long)s.PolygonVertexCount(p);
     }, 0, "KwShell::GetPolygon() const\n"},
    {"GetPolygonSearchKey", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) {
         return (long)s.GetPolygonSearchKey(p);
     }, 0, "KwShell::GetPolygon() const\n"},
    {"SetPolygonColor", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) {
         return (long)s.SetPolygonColor(p, KwColorRed());
     }, KWERR, "KwShell::GetPolygon()\n"},
    {"InvertPolygon", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) { return (long)s.InvertPolygon(p); },
     KWERR, "KwShell::GetPolygon()\n"},
    {"DeletePolygon", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) { return (long)s.DeletePolygon(p); },
     KWERR, "KwShell::GetPolygon()\n"},
    {"FreezePolygon", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) { return (long)s.FreezePolygon(p); },
     KWERR, "KwShell::GetPolygon()\n"},
    {"ReplacePolygonVertices", [](KwShell &s, KwShellVtxHandle, KwShellPlgHandle p) {
         // The new loop is valid, which leaves the polygon handle as the only ground for refusal.
         KwShellVtxHandle loop[3] = {s.GetVertexHandleFromId(0), s.GetVertexHandleFromId(1),
                                     s.GetVertexHandleFromId(2)};
         return (long)s.ReplacePolygonVertices(p, 3, loop);
     }, KWERR, "KwShell::GetPolygon()\n"},
};

TEST(KwShell, HandlesOfOtherShellsAndFrozenListsAreRefused)
{
    KwShell shell, other;
    Cube cube, foreign;
    MakeCube(shell, cube);
    MakeCube(other, foreign);
    // A frozen vertex and a frozen polygon of the shell itself.
    KwShellVtxHandle frozenVtx = shell.AddVertex(KwVec3(9, 9, 9));
    // This works because no polygon uses the vertex; a cube corner would be refused.
    ASSERT_EQ(KWOK, shell.FreezeVertex(frozenVtx));
    KwShellPlgHandle frozenPlg = cube.f[5];
    ASSERT_EQ(KWOK, shell.FreezePolygon(frozenPlg));

    // Two ways of not being live here: belonging to another shell, or having been frozen in this
    // one.
    struct {
        KwShellVtxHandle v;
        KwShellPlgHandle p;
    } bad[] = {{foreign.v[0], foreign.f[0]}, {frozenVtx, frozenPlg}};
    for (const HandleCase &c : kHandleCases) {
        bool aboutVertex = strstr(c.accessor, "Vertex") != nullptr;
        for (auto &b : bad) {
            long result = 0;
            std::string text = Output([&] { result = c.call(shell, b.v, b.p); });
            EXPECT_EQ(c.nullResult, result) << c.name;
            // The text is cut after the first "!!" and newline, so whatever an operation prints
            // after the accessor's refusal is not compared.
            EXPECT_EQ(std::string(c.accessor) + (aboutVertex ? kForeignVertex : kForeignPolygon), text.substr(0, text.find("!!\n") + 3))
                << c.name;
        }
        long result = 0;
        std::string text = Output([&] { result = c.call(shell, nullptr, nullptr); });
        // For null only the result is compared; the printed text is captured but not checked.
        EXPECT_EQ(c.nullResult, result) << c.name << " with null";
    }
    // Refused calls must leave the lists alone. The frozen ninth vertex is not counted, and one of
    // the six polygons is frozen, hence 8 and 5.
    EXPECT_EQ(8, shell.CountVertices());
    EXPECT_EQ(5, shell.CountPolygons());
    EXPECT_EQ(8, other.CountVertices());
}

TEST(KwShell, ReferenceCountsFollowLoopSlots)
{
    KwShell shell;
    KwShellVtxHandle v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = shell.AddVertex(KwVec3(i, i * i, 0));
    }
    KwShellVtxHandle loop[4] = {v[0], v[1], v[0], v[2]};  // v[0] twice
    KwShellPlgHandle p = shell.AddPolygon(4, loop);
    EXPECT_EQ(2, shell.GetVertexReferenceCount(v[0]));
    EXPECT_EQ(1, shell.GetVertexReferenceCount(v[1]));
    ASSERT_EQ(KWOK, shell.FreezePolygon(p));
    // Freezing gives back both references of v[0] at once, and melting takes both again.
    EXPECT_EQ(0, shell.GetVertexReferenceCount(v[0]));
    ASSERT_EQ(KWOK, shell.MeltPolygon(p));
    EXPECT_EQ(2, shell.GetVertexReferenceCount(v[0]));

    std::string text = Output([&] { EXPECT_EQ(KWERR, shell.DeleteVertex(v[0])); });
    EXPECT_EQ("KwShell::DeleteVertex\n  Tried to delete a Vertex in use\n", text);
    // The polygon has to go first: its deletion releases the two references that made DeleteVertex
    // refuse above.
    ASSERT_EQ(KWOK, shell.DeletePolygon(p));
    EXPECT_EQ(0, shell.GetVertexReferenceCount(v[0]));
    EXPECT_EQ(KWOK, shell.DeleteVertex(v[0]));

    KwShellVertex *vtx = shell.GetVertex(v[1]);
    // The count of v[1] is already 0 since the polygon was deleted. One decrement too many is
    // reported, yet the count is left at -1 and not put back.
    text = Output([&] { EXPECT_EQ(KWERR, vtx->DecrementReferenceCount()); });
    EXPECT_EQ("KwShellVertex::DecrementReferenceCount(void)\n  Reference count became negative\n", text);
    EXPECT_EQ(-1, vtx->GetReferenceCount());
}

TEST(KwShell, RemoveAllKeepsFrozenItemsAndKeysUnique)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwShellVtxHandle spare = shell.AddVertex(KwVec3(2, 2, 2));
    // Read before freezing, because GetVertexSearchKey refuses a frozen vertex and would give 0.
    // The same holds for the polygon's key below.
    unsigned spareKey = shell.GetVertexSearchKey(spare);
    ASSERT_EQ(KWOK, shell.FreezeVertex(spare));
    KwShellPlgHandle top = cube.f[3];
    unsigned topKey = shell.GetPolygonSearchKey(top);
    ASSERT_EQ(KWOK, shell.FreezePolygon(top));

    // Only live items go. The two frozen ones survive with their keys, so the key counter must run
    // on and not start again.
    shell.RemoveAll();
    EXPECT_EQ(0, shell.CountVertices());
    EXPECT_EQ(0, shell.CountPolygons());
    Cube again;
    MakeCube(shell, again);
    ASSERT_EQ(KWOK, shell.MeltVertex(spare));
    // Vertices and polygons go into one set because their keys must differ across both kinds.
    // Eight new vertices, the melted one and six new polygons give 15.
    std::set<unsigned> keys;
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        keys.insert(shell.GetVertexSearchKey(v));
    }
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        keys.insert(shell.GetPolygonSearchKey(p));
    }
    EXPECT_EQ((size_t)(9 + 6), keys.size()) << "every live key is distinct";
    EXPECT_EQ(1u, keys.count(spareKey));
    EXPECT_EQ(0u, keys.count(topKey)) << "the frozen polygon's key is not given again";
    // The frozen polygon's vertices are gone: it can only be deleted.
    Output([&] { EXPECT_EQ(KWERR, shell.MeltPolygon(top)); });
    EXPECT_EQ(KWOK, shell.DeleteFrozenPolygon(top));

    // With nothing frozen the counter starts again at 1.
    shell.RemoveAll();
    // By now the spare vertex is live again and the frozen polygon is deleted, so the RemoveAll
    // above leaves nothing that holds an old key.
    EXPECT_EQ(1u, shell.GetVertexSearchKey(shell.AddVertex(KwVecOrigin())));
}

// A frozen polygon whose vertex left the shell meanwhile, or whose slot now
// holds another vertex, must not come back.
TEST(KwShell, MeltPolygonRefusesVerticesThatAreNoLongerItsOwn)
{
    // What becomes of the corner while its polygon is frozen: it is deleted, deleted and its item
    // given to a new vertex of this shell or of another, or itself frozen. In the two reuse cases
    // the polygon's stored handle again equals that of a live vertex, so the handle's value alone
    // cannot show that the original is gone.
    enum Change { DELETED, REUSED_HERE, REUSED_ELSEWHERE, FROZEN };
    // Each change is tried without and with an attached search table; the refusal and its text
    // must be the same.
    for (int withTable = 0; withTable < 2; ++withTable) {
        for (Change change : {DELETED, REUSED_HERE, REUSED_ELSEWHERE, FROZEN}) {
            KwShell shell, other;
            KwShellSearchTable table;
            if (withTable) {
                shell.AttachSearchTable(&table);
            }
            Cube cube;
            MakeCube(shell, cube);
            KwShellPlgHandle face = cube.f[0];
            KwShellVtxHandle gone = shell.PolygonVertices(face)[0];
            ASSERT_EQ(KWOK, shell.FreezePolygon(face));
            // The three other faces at that corner go too, so it can be deleted.
            for (int k = 1; k < 6; ++k) {
                for (int j = 0; j < 4; ++j) {
                    if (shell.PolygonVertices(cube.f[k])[j] == gone) {
                        shell.DeletePolygon(cube.f[k]);
                        // The polygon has just been deleted, so its vertices must not be read
                        // again.
                        break;
                    }
                }
            }
            if (change == FROZEN) {
                ASSERT_EQ(KWOK, shell.FreezeVertex(gone));
            } else {
                ASSERT_EQ(KWOK, shell.DeleteVertex(gone));
            }
            if (change == REUSED_HERE || change == REUSED_ELSEWHERE) {
                KwShell &taker = change == REUSED_HERE ? shell : other;
                bool reused = false;
                // Adds vertices until one gets the freed item, recognised by an equal handle. This
                // works for the other shell too because shells draw from a common pool. The limit
                // of 1 << 20 additions ends the search if the item never comes back, and the
                // assertion then fails.
                for (int i = 0; i < (1 << 20) && !reused; ++i) {
                    reused = taker.AddVertex(KwVecOrigin()) == gone;
                }
                ASSERT_TRUE(reused) << "the pool hands the item out again";
            }
            std::string text = Output([&] { EXPECT_EQ(KWERR, shell.MeltPolygon(face)); });
            EXPECT_EQ("KwShell::MeltPolygon()\n  A vertex of the polygon is no longer a vertex of the shell.\n",
                      text) << change << " table " << withTable;
            // The refused polygon is still frozen and can be deleted even though its corner is
            // gone.
            EXPECT_EQ(KWOK, shell.DeleteFrozenPolygon(face));
        }
    }
}

TEST(KwShell, FreezingAndMeltingReportMisuse)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    std::string text = Output([&] { EXPECT_EQ(KWERR, shell.FreezeVertex(cube.v[0])); });
    // Freezing needs a reference count of 0 just as deleting does, and the text is the same but
    // for the function's name.
    EXPECT_EQ("KwShell::FreezeVertex\n  Tried to delete a Vertex in use\n", text);
    text = Output([&] { EXPECT_EQ(KWERR, shell.MeltVertex(nullptr)); });
    EXPECT_EQ("KwShell::MeltVertex()\n  NULL pointer is given.\n", text);
    // The vertex is live and therefore not among the frozen ones, which is where melting looks.
    text = Output([&] { EXPECT_EQ(KWERR, shell.MeltVertex(cube.v[0])); });
    EXPECT_EQ("KwShell::MeltVertex()\n  Not a vertex of the shell.\n", text);
    text = Output([&] { EXPECT_EQ(KWERR, shell.MeltPolygon(nullptr)); });
    EXPECT_EQ("KwShell::MeltPolygon()\n  NULL pointer is passed.\n", text);
    text = Output([&] { EXPECT_EQ(KWERR, shell.MeltPolygon(cube.f[0])); });
    EXPECT_EQ("KwShell::MeltPolygon()\n  Not a vertex of the shell.\n", text);
    EXPECT_EQ(KWERR, shell.DeleteFrozenPolygon(cube.f[0]));
}

TEST(KwShell, BoundingBoxIsCachedAfterTheMatrixAndOwnFrameBoxBeforeIt)
{
    KwShell shell;
    // Non-zero start values show that the call itself writes the zero box of an empty shell.
    KwVec3 mn(1, 1, 1), mx(1, 1, 1);
    shell.BoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVecZero(), mn, 0.0));
    EXPECT_TRUE(Near(KwVecZero(), mx, 0.0));
    KwShellVtxHandle a = shell.AddVertex(KwVec3(1, 2, 3));
    shell.BoundingBox(mn, mx);  // an empty shell cached nothing
    EXPECT_TRUE(Near(KwVec3(1, 2, 3), mn, 0.0));

    KwMatrix4x4 m;
    m.Translate(10, 0, 0);
    m.Scale(2, 2, 2);
    shell.SetMatrix(m);
    shell.AddVertex(KwVec3(30, 0, 0));  // own frame (10, -0, 0) / 2 = (10, 0, 0)
    shell.BoundingBox(mn, mx);
    // The first vertex was added before the matrix, so (1, 2, 3) is its own-frame position and it
    // now lies at (2 * 1 + 10, 4, 6) = (12, 4, 6). Together with (30, 0, 0) this gives the two
    // corners.
    EXPECT_TRUE(Near(KwVec3(12, 0, 0), mn, 1e-12));
    EXPECT_TRUE(Near(KwVec3(30, 4, 6), mx, 1e-12));
    shell.OwnFrameBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(1, 0, 0), mn, 1e-12));
    EXPECT_TRUE(Near(KwVec3(10, 2, 3), mx, 1e-12));

    // A vertex added while the box is cached widens it.
    shell.AddVertex(KwVec3(-4, 50, 0));
    shell.BoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-4, 0, 0), mn, 1e-12));
    EXPECT_TRUE(Near(KwVec3(30, 50, 6), mx, 1e-12));
    shell.OwnFrameBoundingBox(mn, mx);
    // (-4, 50, 0) maps back to ((-4 - 10) / 2, 50 / 2, 0) = (-7, 25, 0). The new vertex must widen
    // both boxes, each in its own frame.
    EXPECT_TRUE(Near(KwVec3(-7, 0, 0), mn, 1e-12));
    EXPECT_TRUE(Near(KwVec3(10, 25, 3), mx, 1e-12));

    // Moving, freezing and melting drop both caches.
    shell.MoveVertex(a, KwVec3(10, -20, 0));
    shell.BoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-4, -20, 0), mn, 1e-12));
    ASSERT_EQ(KWOK, shell.FreezeVertex(a));
    shell.BoundingBox(mn, mx);
    // The lowest y of -20 came from this vertex alone. With it frozen the bound returns to 0,
    // which a box that is only ever widened could not show.
    EXPECT_TRUE(Near(KwVec3(-4, 0, 0), mn, 1e-12));
    ASSERT_EQ(KWOK, shell.MeltVertex(a));
    shell.BoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-4, -20, 0), mn, 1e-12)) << "the melted vertex counts again";
}

TEST(KwShell, MatrixMapsPositionsAndRotatesNormalsWithoutRenormalising)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    KwMatrix4x4 m;
    m.Scale(1, 3, 1);
    shell.SetMatrix(m);
    KwVec3 p, n;
    shell.VertexPosition(p, cube.v[7]);
    EXPECT_TRUE(Near(KwVec3(1, 3, 1), p, 1e-12));
    shell.PolygonNormal(n, cube.f[3]);  // the +y face
    // The stored normal (0, 1, 0) is stretched by the matrix and comes out with length 3, so
    // callers cannot count on a unit normal under a scaling matrix.
    EXPECT_TRUE(Near(KwVec3(0, 3, 0), n, 1e-12));
    shell.SetPolygonNormal(cube.f[3], KwVec3(0, 6, 0));
    // Setters take values as seen after the matrix and store them in the shell's own frame: 6 / 3
    // = 2 here, and 9 / 3 = 3 for the moved vertex below.
    EXPECT_TRUE(Near(KwVec3(0, 2, 0), shell.GetPolygon(cube.f[3])->Normal(), 1e-12));
    shell.MoveVertex(cube.v[7], KwVec3(1, 9, 1));
    EXPECT_TRUE(Near(KwVec3(1, 3, 1), shell.GetVertex(cube.v[7])->Position(), 1e-12));
}

TEST(KwShell, IdsChangeKeysStayAndCursorsStepPastDeletedItems)
{
    KwShell shell;
    KwShellVtxHandle v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = shell.AddVertex(KwVec3(i, 0, 0));
    }
    unsigned key2 = shell.GetVertexSearchKey(v[2]);
    shell.CacheItemIds();
    EXPECT_EQ(2, shell.GetVertexId(v[2]));
    shell.RewindVertexCursor();
    EXPECT_EQ(v[0], shell.NextVertexByCursor());
    // Having handed out v[0], the cursor already stands on v[1]. Deleting that vertex must move
    // the cursor on to v[2], or the next call would use a deleted item.
    shell.DeleteVertex(v[1]);  // the cursor's item
    // An id is a position in the list, so it drops from 2 to 1 even though ids were cached before
    // the deletion. The key stays with its vertex.
    EXPECT_EQ(1, shell.GetVertexId(v[2]));
    EXPECT_EQ(key2, shell.GetVertexSearchKey(v[2]));
    EXPECT_EQ(v[2], shell.NextVertexByCursor());
    EXPECT_EQ(v[3], shell.NextVertexByCursor());
    EXPECT_EQ(nullptr, shell.NextVertexByCursor());
    // At the end the cursor stays there and does not wrap round to the first vertex.
    EXPECT_EQ(nullptr, shell.NextVertexByCursor());
    // Null stands for the outside of the list: next gives the first vertex and previous the last,
    // which is how loops over a shell begin.
    EXPECT_EQ(v[0], shell.GetNextVertex(nullptr));
    EXPECT_EQ(v[3], shell.GetPrevVertex(nullptr));
    EXPECT_EQ(nullptr, shell.GetNextVertex(v[3]));

    KwShellVtxHandle loop[3] = {v[0], v[2], v[3]};
    KwShellPlgHandle p = shell.AddPolygon(3, loop);
    int ids[2] = {-1, -1};
    EXPECT_EQ(KWERR, shell.PolygonVertexIds(ids, 2, 0)) << "the buffer is short";
    // The call fails for want of a third place but still fills the two it has. They hold 0 and 1,
    // the present ids of v[0] and v[2].
    EXPECT_EQ(0, ids[0]);
    EXPECT_EQ(1, ids[1]);
    KwVec3 pos[3];
    EXPECT_EQ(KWOK, shell.PolygonVertexPositionsToBuffer(pos, 3, p));
    EXPECT_TRUE(Near(KwVec3(3, 0, 0), pos[2], 0.0));
    EXPECT_EQ(3, shell.GetMaxPolygonVertexCount());
}

// A shell that counts its hooks.
class HookCounter : public KwShell
{
public:
    // Raised by the overrides below, which the shell reaches through virtual calls.
    int newVertex = 0, newPolygon = 0, removeVertex = 0, removePolygon = 0;
    int OnNewVertex(KwShellVertex *, KwShellVtxHandle) override
    {
        return ++newVertex;
    }
    int OnNewPolygon(KwShellPolygon *, KwShellPlgHandle) override
    {
        return ++newPolygon;
    }
    int OnRemoveVertex(KwShellVertex *) override
    {
        return ++removeVertex;
    }
    int OnRemovePolygon(KwShellPolygon *) override
    {
        return ++removePolygon;
    }
};

TEST(KwShell, HooksCoverAddingRemovingAndFrozenDeletion)
{
    HookCounter shell;
    Cube cube;
    MakeCube(shell, cube);
    EXPECT_EQ(8, shell.newVertex);
    EXPECT_EQ(6, shell.newPolygon);
    shell.FreezePolygon(cube.f[0]);
    shell.DeletePolygon(cube.f[1]);
    EXPECT_EQ(1, shell.removePolygon) << "freezing calls no hook";
    shell.DeleteAllFrozenPolygons();
    // The hook for the frozen polygon comes only now, when it is really deleted.
    EXPECT_EQ(2, shell.removePolygon);
    // Called while the object is still whole: from the base class destructor, virtual calls would
    // no longer reach these overrides. Four live polygons remain, which take the count from 2 to
    // 6.
    shell.RemoveAll();
    EXPECT_EQ(6, shell.removePolygon);
    EXPECT_EQ(8, shell.removeVertex);
}

TEST(KwShell, ReleasingPoolsKeepsItemsInUse)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube);
    {
        // The inner block destroys this shell before the pools are released, so the items of its
        // 40 cubes are out of use by then, while those of the outer cube are not.
        KwShell scratch;
        Cube more;
        for (int i = 0; i < 40; ++i) {
            MakeCube(scratch, more);
        }
    }
    EXPECT_EQ(KWOK, KwShellReleaseItemPools());
    KwVec3 p;
    // Reads a vertex and a polygon made before the release, whose storage must have been left in
    // place.
    EXPECT_EQ(KWOK, shell.VertexPosition(p, cube.v[7]));
    EXPECT_TRUE(Near(KwVec3(1, 1, 1), p, 0.0));
    EXPECT_EQ(4, shell.PolygonVertexCount(cube.f[5]));
}

}  // namespace
