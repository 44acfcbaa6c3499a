// A long run of random edits on a shell with an attached search table:
// after it the table's own check passes and every map of the table equals a
// plain rebuild from the shell's lists.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

typedef std::pair<unsigned, unsigned> KeyPair;  // smaller key first

// An edge belongs to no direction: two neighbouring polygons run it opposite ways, and keys (7, 3)
// and (3, 7) both become (3, 7), so both polygons land in one map entry.
KeyPair EdgeKey(unsigned a, unsigned b)
{
    return a < b ? KeyPair(a, b) : KeyPair(b, a);
}

// The table's maps rebuilt from the shell alone.
struct Rebuilt {
    std::map<unsigned, KwShellVtxHandle> vertexOfKey;
    std::map<unsigned, KwShellPlgHandle> polygonOfKey;
    // Multisets here and for the edges, so a polygon that the table lists twice under one key
    // makes the comparison fail, where a plain set would hide the repeat.
    std::map<unsigned, std::multiset<KwShellPlgHandle>> polygonsOfVertex;
    std::map<KeyPair, std::multiset<KwShellPlgHandle>> polygonsOfEdge;
    // Outer key: a vertex's search key. Inner map: each neighbour with the number of polygon sides
    // joining the two, so an edge shared by two polygons counts 2 at both of its ends.
    std::map<unsigned, std::map<KwShellVtxHandle, int>> joined;  // use counts
    // Ordered pairs of joined vertices, so an edge counts once from each end however many polygons
    // use it: a single triangle gives 6.
    int pairCount = 0;

    // Vertices that no polygon uses enter vertexOfKey alone; they get no entry in polygonsOfVertex
    // or joined, and the comparison has to allow for that.
    explicit Rebuilt(const KwShell &s)
    {
        for (KwShellVtxHandle v = s.GetNextVertex(nullptr); v != nullptr; v = s.GetNextVertex(v)) {
            vertexOfKey[s.GetVertexSearchKey(v)] = v;
        }
        for (KwShellPlgHandle p = s.GetNextPolygon(nullptr); p != nullptr; p = s.GetNextPolygon(p)) {
            polygonOfKey[s.GetPolygonSearchKey(p)] = p;
            int n = s.PolygonVertexCount(p);
            const KwShellVtxHandle *loop = s.PolygonVertices(p);
            for (int i = 0; i < n; ++i) {
                KwShellVtxHandle a = loop[i];
                // The last side closes the loop: with n = 4 and i = 3 this is loop[0]. A polygon
                // without vertices never gets here, so there is no modulo by zero.
                KwShellVtxHandle b = loop[(i + 1) % n];
                polygonsOfVertex[s.GetVertexSearchKey(a)].insert(p);
                polygonsOfEdge[EdgeKey(s.GetVertexSearchKey(a), s.GetVertexSearchKey(b))].insert(p);
                joined[s.GetVertexSearchKey(a)][b]++;
                joined[s.GetVertexSearchKey(b)][a]++;
            }
        }
        // Runs once all polygons are in, because it needs the number of distinct neighbours of
        // each vertex, not the number of uses.
        for (auto &j : joined) {
            pairCount += (int)j.second.size();
        }
    }
};

// A null array counts as an empty set, so a lookup that finds nothing compares equal to an
// expectation of no polygons.
template <class A>
std::multiset<KwShellPlgHandle> AsSet(const A *array)
{
    std::multiset<KwShellPlgHandle> out;
    for (int i = 0; array != nullptr && i < array->GetN(); ++i) {
        out.insert((*array)[i]);
    }
    return out;
}

// Each map is checked twice over: equal sizes show that the table keeps no stale entries, and
// looking up every rebuilt key shows that none is missing or wrong. Lookups alone would not notice
// leftovers of deleted elements.
void ExpectTableEqualsRebuild(const KwShell &s, const KwShellSearchTable &t)
{
    Rebuilt r(s);
    EXPECT_EQ((int)r.vertexOfKey.size(), t.VertexTable().GetN());
    for (auto &kv : r.vertexOfKey) {
        EXPECT_EQ(kv.second, t.VertexOfKey(s, kv.first));
    }
    EXPECT_EQ((int)r.polygonOfKey.size(), t.PolygonTable().GetN());
    for (auto &kp : r.polygonOfKey) {
        EXPECT_EQ(kp.second, t.PolygonOfKey(s, kp.first));
    }
    EXPECT_EQ((int)r.polygonsOfVertex.size(), t.VertexToPolygonTable().GetN());
    // Goes over all vertices, not just those in polygonsOfVertex, so that a vertex without
    // polygons is also checked to have an empty list.
    for (auto &kv : r.vertexOfKey) {
        auto found = r.polygonsOfVertex.find(kv.first);
        std::multiset<KwShellPlgHandle> expect;
        if (found != r.polygonsOfVertex.end()) {
            expect = found->second;
        }
        EXPECT_EQ(expect, AsSet(t.PolygonsOfVertex(s, kv.second)));
    }
    EXPECT_EQ((int)r.polygonsOfEdge.size(), t.CountEdges(s));
    for (auto &e : r.polygonsOfEdge) {
        EXPECT_EQ(e.second, AsSet(t.PolygonsOfEdge(s, e.first.first, e.first.second)));
    }
    int chained = 0;
    // Starting from null, each call moves e on to the next edge until the result is no longer
    // KWOK; chained goes up once per edge visited.
    for (const KwShellEdgToPlgTableEdge *e = nullptr; t.FindNextEdge(s, e) == KWOK; ++chained) {
        unsigned k1, k2;
        t.GetEdgeVertexKeys(s, k1, k2, e);
        EXPECT_EQ(1u, r.polygonsOfEdge.count(EdgeKey(k1, k2)));
    }
    EXPECT_EQ(t.CountEdges(s), chained);
    // This table is counted by ordered pairs, so its size is compared with pairCount and not with
    // the number of edges.
    EXPECT_EQ(r.pairCount, t.VertexToEdgeTable().GetN());
    for (auto &kv : r.vertexOfKey) {
        std::map<KwShellVtxHandle, int> got;
        const KwShellVtxToEdgList *list = t.ConnectedVertices(s, kv.second);
        for (int i = 0; list != nullptr && i < list->GetN(); ++i) {
            // Uses are summed per neighbour, which makes the comparison independent of the order
            // of the list's entries.
            got[(*list)[i].vtHd] += (*list)[i].nUse;
        }
        std::map<KwShellVtxHandle, int> expect;
        auto found = r.joined.find(kv.first);
        if (found != r.joined.end()) {
            expect = found->second;
        }
        EXPECT_EQ(expect, got);
    }
}

// The random editor. Loops never name a vertex twice.
class Editor
{
public:
    Editor(KwShell &shell, uint64_t seed) : s(shell), rnd(seed)
    {
    }
    // Makes one edit, chosen from ten equally weighted numbers: adding a vertex and adding a
    // polygon have two each, the others one. While the shell has no vertices or polygons, the
    // random pickers give null and several of these calls receive it.
    void Step()
    {
        switch (Pick(10)) {
        case 0:
        case 1:
            s.AddVertex(rnd.Vec3(-10, 10));
            break;
        case 2:
        case 3:
            AddPolygon();
            break;
        case 4:
            s.DeletePolygon(RandomPolygon());
            break;
        case 5:
            s.DeleteVertex(RandomVertex());  // refused while in use
            break;
        case 6:
            Replace();
            break;
        case 7:
            FreezeOrMelt();
            break;
        case 8:
            s.InvertPolygon(RandomPolygon());
            break;
        default:
            ReplaceEdge();
            break;
        }
    }

private:
    KwShell &s;
    geotest::Random rnd;
    // Handles that were frozen with success and are not melted yet; the newest is taken first.
    std::vector<KwShellVtxHandle> frozenVtx;
    std::vector<KwShellPlgHandle> frozenPlg;

    int Pick(int n)
    {
        // Gives 0 to n - 1. n must be above zero, which is why the pickers below test their count
        // before calling.
        return (int)(rnd.Next() % (uint64_t)n);
    }
    KwShellVtxHandle RandomVertex()
    {
        int n = s.CountVertices();
        return n > 0 ? s.GetVertexHandleFromId(Pick(n)) : nullptr;
    }
    KwShellPlgHandle RandomPolygon()
    {
        int n = s.CountPolygons();
        return n > 0 ? s.GetPolygonHandleFromId(Pick(n)) : nullptr;
    }
    std::vector<KwShellVtxHandle> RandomLoop()
    {
        std::set<KwShellVtxHandle> used;
        std::vector<KwShellVtxHandle> loop;
        // Asks for 3 to 6 vertices. The limit of 20 tries ends the search in a shell that has too
        // few: with two vertices the loop comes back with at most two, so callers must check for
        // three.
        int want = 3 + Pick(4);
        for (int tries = 0; tries < 20 && (int)loop.size() < want; ++tries) {
            KwShellVtxHandle v = RandomVertex();
            if (v != nullptr && used.insert(v).second) {
                loop.push_back(v);
            }
        }
        return loop;
    }
    void AddPolygon()
    {
        std::vector<KwShellVtxHandle> loop = RandomLoop();
        if (loop.size() >= 3) {
            s.AddPolygon((int)loop.size(), loop.data());
        }
    }
    void Replace()
    {
        std::vector<KwShellVtxHandle> loop = RandomLoop();
        if (loop.size() >= 3) {
            s.ReplacePolygonVertices(RandomPolygon(), (int)loop.size(), loop.data());
        }
    }
    void FreezeOrMelt()
    {
        switch (Pick(4)) {
        case 0: {
            KwShellVtxHandle v = RandomVertex();
            // Only a vertex without references is tried, and it is remembered only if the freeze
            // succeeded, so melting is never asked for a handle that was not frozen here.
            if (v != nullptr && s.GetVertexReferenceCount(v) <= 0 && s.FreezeVertex(v) == KWOK) {
                frozenVtx.push_back(v);
            }
            break;
        }
        case 1: {
            KwShellPlgHandle p = RandomPolygon();
            if (p != nullptr && s.FreezePolygon(p) == KWOK) {
                frozenPlg.push_back(p);
            }
            break;
        }
        case 2:
            if (!frozenVtx.empty()) {
                s.MeltVertex(frozenVtx.back());
                frozenVtx.pop_back();
            }
            break;
        default:
            if (!frozenPlg.empty()) {
                // Refused when a vertex of it was deleted meanwhile.
                if (s.MeltPolygon(frozenPlg.back()) != KWOK) {
                    // The handle leaves the list below either way, so a polygon that cannot melt
                    // is deleted now; afterwards the editor would have no handle to it.
                    s.DeleteFrozenPolygon(frozenPlg.back());
                }
                frozenPlg.pop_back();
            }
            break;
        }
    }
    // Puts a new vertex into a random edge of a random polygon (and so into
    // every polygon on that edge).
    void ReplaceEdge()
    {
        KwShellPlgHandle p = RandomPolygon();
        int n = s.PolygonVertexCount(p);
        if (n < 3) {
            return;
        }
        int e = Pick(n);
        // Side e runs from corner e to the next one, wrapping at the end: for n = 5 and e = 4 it
        // joins corners 4 and 0.
        KwShellVtxHandle a = s.PolygonVertices(p)[e];
        KwShellVtxHandle b = s.PolygonVertices(p)[(e + 1) % n];
        KwVec3 pa, pb;
        s.VertexPosition(pa, a);
        s.VertexPosition(pb, b);
        // The chain keeps both ends of the edge and puts their midpoint between them. As that
        // vertex is brand new, no loop can come to name a vertex twice.
        KwShellVtxHandle chain[3] = {a, s.AddVertex((pa + pb) / 2.0), b};
        // Unlike the other edits, which may be refused, this one has valid input and must succeed.
        EXPECT_EQ(KWOK, KwReplaceShellEdge(s, a, b, 3, chain));
    }
};

TEST(KwShellSearchTable, RandomEditsKeepTheTableEqualToARebuild)
{
    for (uint64_t seed : {1u, 77u, 2024u}) {
        KwShell shell;
        KwShellSearchTable table(31);  // small, so lists and buckets are shared
        // Attached while the shell is still empty, so what the checks find in the table comes from
        // following the edits.
        ASSERT_EQ(KWOK, shell.AttachSearchTable(&table));
        Editor editor(shell, seed);
        shelltest::Quiet quiet;  // refused edits report themselves
        for (int step = 1; step <= 3000; ++step) {
            editor.Step();
            if (step % 500 == 0) {
                int ok = KWERR;
                // The diagnostic's text is captured, and shown only if the assertion below fails.
                std::string report = shelltest::Output([&] { ok = table.SelfDiagnostic(shell); });
                ASSERT_EQ(KWOK, ok) << "seed " << seed << " step " << step << "\n" << report;
                ExpectTableEqualsRebuild(shell, table);
                // EXPECT failures do not stop a test, so the first bad checkpoint ends it here
                // before later steps and seeds bury it in follow-up failures.
                if (::testing::Test::HasFailure()) {
                    return;
                }
            }
        }
        EXPECT_GT(shell.CountPolygons(), 10) << "the run built a mesh worth checking";
        shell.RemoveAll();
        // The rebuild of an emptied shell has no entries, so every size compared must now be zero.
        ExpectTableEqualsRebuild(shell, table);
        EXPECT_EQ(0, table.VertexToEdgeTable().GetN());
    }
}

}  // namespace
