// Polygons entered many at a time (a table attached to a mesh, or a mesh
// built with its table attached) must leave every list of the table as
// entering them one by one does: in the same order, with the same counts.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/support/testoutput.h"

namespace {

// A strip of 70 quadrilaterals, more than go in one by one: bottom vertices
// b0..b70, then top vertices t0..t70; quadrilateral i is b(i) b(i+1)
// t(i+1) t(i).
struct Strip {
    static const int kQuads = 70;
    KwShell shell;
    std::vector<KwShellVtxHandle> b, t;
    std::vector<KwShellPlgHandle> q;
    void Build()
    {
        for (int i = 0; i <= kQuads; ++i) {
            b.push_back(shell.AddVertex(KwVec3(i, 0, 0)));
        }
        for (int i = 0; i <= kQuads; ++i) {
            t.push_back(shell.AddVertex(KwVec3(i, 1, 0)));
        }
        for (int i = 0; i < kQuads; ++i) {
            KwShellVtxHandle loop[4] = {b[i], b[i + 1], t[i + 1], t[i]};
            q.push_back(shell.AddPolygon(4, loop));
        }
    }
};

std::vector<KwShellPlgHandle> UsersOf(const KwShellSearchTable &table, const KwShell &shell, KwShellVtxHandle v)
{
    std::vector<KwShellPlgHandle> users;
    const KwShellVtxToPlgTableEntry *entry = table.PolygonsOfVertex(shell, v);
    for (int k = 0; entry != nullptr && k < entry->GetN(); ++k) {
        users.push_back((*entry)[k]);
    }
    return users;
}

struct Join {
    KwShellVtxHandle other;
    int nUse;
    bool operator==(const Join &o) const
    {
        return other == o.other && nUse == o.nUse;
    }
};

std::vector<Join> JoinsOf(const KwShellSearchTable &table, const KwShell &shell, KwShellVtxHandle v)
{
    std::vector<Join> joins;
    const KwShellVtxToEdgList *list = table.ConnectedVertices(shell, v);
    for (int k = 0; list != nullptr && k < list->GetN(); ++k) {
        joins.push_back({(*list)[k].vtHd, (*list)[k].nUse});
    }
    return joins;
}

struct Edge {
    KwShellVtxHandle a, b;
    std::vector<KwShellPlgHandle> users;
    bool operator==(const Edge &o) const
    {
        return a == o.a && b == o.b && users == o.users;
    }
};

std::vector<Edge> EdgeChain(const KwShellSearchTable &table, const KwShell &shell)
{
    std::vector<Edge> chain;
    for (const KwShellEdgToPlgTableEdge *e = nullptr; table.FindNextEdge(shell, e) == KWOK;) {
        Edge edge;
        table.GetEdgeVertices(shell, edge.a, edge.b, e);
        const KwArray<KwShellPlgHandle, 2> *users = table.GetEdgePolygons(shell, e);
        for (int k = 0; k < users->GetN(); ++k) {
            edge.users.push_back((*users)[k]);
        }
        chain.push_back(edge);
    }
    return chain;
}

// Worked out by hand from the loops: each inner bottom vertex is used by the
// quadrilateral on its left, then the one on its right; it meets b(i-1)
// first (the left one's first edge), then t(i) (the left one's second edge
// and the right one's closing edge), then b(i+1).
TEST(KwShellSearchBatch, AStripEntersAsWorkedOutByHand)
{
    Strip s;
    KwShellSearchTable table;
    ASSERT_EQ(KWOK, s.shell.AttachSearchTable(&table));
    s.Build();
    for (int i = 1; i < Strip::kQuads; ++i) {
        EXPECT_EQ(UsersOf(table, s.shell, s.b[i]), (std::vector<KwShellPlgHandle>{s.q[i - 1], s.q[i]})) << i;
        EXPECT_EQ(JoinsOf(table, s.shell, s.b[i]),
                  (std::vector<Join>{{s.b[i - 1], 1}, {s.t[i], 2}, {s.b[i + 1], 1}}))
            << i;
    }
    EXPECT_EQ(UsersOf(table, s.shell, s.b[0]), std::vector<KwShellPlgHandle>{s.q[0]});
    EXPECT_EQ(JoinsOf(table, s.shell, s.b[0]), (std::vector<Join>{{s.b[1], 1}, {s.t[0], 1}}))
        << "the closing edge t0-b0 comes last";

    // The first quadrilateral makes its four edges, closing edge first; each
    // after it makes three, its closing edge being the one before's second.
    std::vector<Edge> chain = EdgeChain(table, s.shell);
    ASSERT_EQ(chain.size(), (size_t)(4 + 3 * (Strip::kQuads - 1)));
    EXPECT_EQ(chain[0], (Edge{s.t[0], s.b[0], {s.q[0]}}));
    EXPECT_EQ(chain[1], (Edge{s.b[0], s.b[1], {s.q[0]}}));
    EXPECT_EQ(chain[2], (Edge{s.b[1], s.t[1], {s.q[0], s.q[1]}}));
    EXPECT_EQ(chain[3], (Edge{s.t[1], s.t[0], {s.q[0]}}));
    for (int i = 1; i < Strip::kQuads; ++i) {
        int at = 4 + 3 * (i - 1);
        std::vector<KwShellPlgHandle> side = {s.q[i]};
        if (i + 1 < Strip::kQuads) {
            side.push_back(s.q[i + 1]);
        }
        EXPECT_EQ(chain[at], (Edge{s.b[i], s.b[i + 1], {s.q[i]}})) << i;
        EXPECT_EQ(chain[at + 1], (Edge{s.b[i + 1], s.t[i + 1], side})) << i;
        EXPECT_EQ(chain[at + 2], (Edge{s.t[i + 1], s.t[i], {s.q[i]}})) << i;
    }
    // b(j) + t(j) and t(i) + t(i+1) have equal key sums for j = i + 36: both
    // edges are found apart.
    EXPECT_EQ(2, table.CountPolygonsOfEdge(s.shell, s.b[40], s.t[40]));
    EXPECT_EQ(1, table.CountPolygonsOfEdge(s.shell, s.t[4], s.t[5]));
    aerotest::CaptureStdout quiet;
    EXPECT_EQ(KWOK, table.SelfDiagnostic(s.shell));
}

// Loops the one-by-one entry treats with care: a vertex twice in a row, a
// vertex at the first slot and again later, one and two vertices, the same
// triangle twice and turned round; listed in a scrambled order (i * 37 mod
// 101) among a fan of triangles.
std::vector<std::vector<int>> AwkwardLoops()
{
    std::vector<std::vector<int>> fan;
    for (int i = 0; i < 101; ++i) {
        fan.push_back({0, 1 + i % 40, 1 + (i + 1) % 40});
    }
    fan[3] = {5, 5, 6};
    fan[17] = {7, 8, 7, 9};
    fan[29] = {10};
    fan[41] = {11, 12};
    fan[55] = {2, 3, 4};
    fan[56] = {2, 3, 4};
    fan[57] = {4, 3, 2};
    fan[80] = {13, 13};
    std::vector<std::vector<int>> loops;
    for (int i = 0; i < 101; ++i) {
        loops.push_back(fan[(i * 37) % 101]);
    }
    return loops;
}

void AddLoops(KwShell &shell, const std::vector<KwShellVtxHandle> &v, const std::vector<std::vector<int>> &loops,
              size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        std::vector<KwShellVtxHandle> loop;
        for (int k : loops[i]) {
            loop.push_back(v[k]);
        }
        ASSERT_NE(nullptr, shell.AddPolygon((int)loop.size(), loop.data())) << i;
    }
}

// A table filled by its one-by-one calls, the way the shell's own single
// polygons go in.
void FillOneByOne(KwShellSearchTable &table, const KwShell &shell)
{
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        table.AddVertex(shell, v);
    }
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        table.AddPolygon(shell, p);
    }
}

void ExpectSameTables(const KwShellSearchTable &batch, const KwShellSearchTable &single, const KwShell &shell,
                      const std::string &how)
{
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        unsigned key = shell.GetVertexSearchKey(v);
        EXPECT_EQ(UsersOf(batch, shell, v), UsersOf(single, shell, v)) << how << ", vertex key " << key;
        EXPECT_EQ(JoinsOf(batch, shell, v), JoinsOf(single, shell, v)) << how << ", vertex key " << key;
    }
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        unsigned key = shell.GetPolygonSearchKey(p);
        EXPECT_EQ(p, batch.PolygonOfKey(shell, key)) << how;
    }
    EXPECT_EQ(EdgeChain(batch, shell), EdgeChain(single, shell)) << how;
    EXPECT_EQ(batch.CountEdges(shell), single.CountEdges(shell)) << how;
    aerotest::CaptureStdout quiet;
    EXPECT_EQ(KWOK, batch.SelfDiagnostic(shell)) << how;
}

TEST(KwShellSearchBatch, AwkwardLoopsEnterAsOneByOne)
{
    std::vector<std::vector<int>> loops = AwkwardLoops();
    struct Case {
        const char *how;
        size_t queryAfter;  // polygons added before a first look at the table
    } cases[] = {
        {"attached to the finished mesh", 0},
        {"attached from the start", loops.size()},
        {"a look after 30 polygons, 71 in a batch after it", 30},
        {"a look after 80 polygons, 21 one by one after it", 80},
    };
    for (const Case &c : cases) {
        KwShell shell;
        std::vector<KwShellVtxHandle> v;
        for (int i = 0; i < 41; ++i) {
            v.push_back(shell.AddVertex(KwVec3(i, i % 3, 0)));
        }
        KwShellSearchTable batch;
        if (c.queryAfter == 0) {
            AddLoops(shell, v, loops, 0, loops.size());
            ASSERT_EQ(KWOK, shell.AttachSearchTable(&batch));
        } else {
            ASSERT_EQ(KWOK, shell.AttachSearchTable(&batch));
            AddLoops(shell, v, loops, 0, c.queryAfter);
            EXPECT_GE(batch.CountEdges(shell), 1) << c.how;
            AddLoops(shell, v, loops, c.queryAfter, loops.size());
        }
        KwShellSearchTable single;
        FillOneByOne(single, shell);
        ExpectSameTables(batch, single, shell, c.how);
        shell.DetachSearchTable();
    }
}

// Polygons 2, 5 and 9 get other loops and polygon 12 is frozen and melted
// after a first look at the table: each then waits again, the last with the
// 81 polygons added after it, which go in as one batch. The reference table
// takes every change one by one as it happens.
TEST(KwShellSearchBatch, ReloopedAndMeltedPolygonsEnterAsOneByOne)
{
    std::vector<std::vector<int>> loops = AwkwardLoops();
    KwShell shell;
    KwShellSearchTable batch, single;
    ASSERT_EQ(KWOK, shell.AttachSearchTable(&batch));
    std::vector<KwShellVtxHandle> v;
    for (int i = 0; i < 41; ++i) {
        v.push_back(shell.AddVertex(KwVec3(i, i % 3, 0)));
        single.AddVertex(shell, v.back());
    }
    auto add = [&](size_t from, size_t to) {
        AddLoops(shell, v, loops, from, to);
        for (size_t i = from; i < to; ++i) {
            single.AddPolygon(shell, shell.GetPolygonHandleFromId((int)i));
        }
    };
    add(0, 20);
    EXPECT_GE(batch.CountEdges(shell), 1);
    const int reloop[3][4] = {{2, 30, 31, 32}, {5, 31, 30, 33}, {9, 33, 33, 34}};
    for (const auto &r : reloop) {
        KwShellPlgHandle p = shell.GetPolygonHandleFromId(r[0]);
        KwShellVtxHandle loop[3] = {v[r[1]], v[r[2]], v[r[3]]};
        single.DeletePolygon(shell, p);
        ASSERT_EQ(KWOK, shell.ReplacePolygonVertices(p, 3, loop));
        single.AddPolygon(shell, p);
    }
    KwShellPlgHandle melted = shell.GetPolygonHandleFromId(12);
    single.DeletePolygon(shell, melted);
    ASSERT_EQ(KWOK, shell.FreezePolygon(melted));
    ASSERT_EQ(KWOK, shell.MeltPolygon(melted));
    single.AddPolygon(shell, melted);
    add(20, loops.size());
    ExpectSameTables(batch, single, shell, "re-looped and melted");
    shell.DetachSearchTable();
}

// ---- a whole list of polygons handed to the shell at once ----------------------

// What a shell and its table hold, by ids: each polygon's loop and key, each
// vertex's reference count, users and joins, and the edge chain.
std::vector<std::vector<int>> Contents(const KwShell &shell, const KwShellSearchTable *table)
{
    std::vector<std::vector<int>> out;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        std::vector<int> row = {(int)shell.GetPolygonSearchKey(p)};
        for (int k = 0; k < shell.PolygonVertexCount(p); ++k) {
            row.push_back(shell.GetVertexId(shell.PolygonVertices(p)[k]));
        }
        out.push_back(row);
    }
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        std::vector<int> row = {(int)shell.GetVertexSearchKey(v), shell.GetVertexReferenceCount(v)};
        for (KwShellPlgHandle p : table != nullptr ? UsersOf(*table, shell, v) : std::vector<KwShellPlgHandle>()) {
            row.push_back(shell.GetPolygonId(p));
        }
        row.push_back(-1);
        for (const Join &j : table != nullptr ? JoinsOf(*table, shell, v) : std::vector<Join>()) {
            row.insert(row.end(), {shell.GetVertexId(j.other), j.nUse});
        }
        out.push_back(row);
    }
    for (const Edge &e : table != nullptr ? EdgeChain(*table, shell) : std::vector<Edge>()) {
        std::vector<int> row = {shell.GetVertexId(e.a), shell.GetVertexId(e.b)};
        for (KwShellPlgHandle p : e.users) {
            row.push_back(shell.GetPolygonId(p));
        }
        out.push_back(row);
    }
    return out;
}

// The awkward loops with four that must be refused among them: one naming
// a vertex of another shell, one a frozen vertex, one a null handle, and a
// negative count; and an empty loop, which is added. Vertices 41 and 42
// stand only in the refused loops. A slot of -1 names the other shell's
// vertex, -2 the frozen one, -3 a null handle.
struct ListCase {
    std::vector<int> count;
    std::vector<int> slots;
};

ListCase ListWithRefusals()
{
    std::vector<std::vector<int>> loops = AwkwardLoops();
    loops.insert(loops.begin() + 20, {41, 42, -1});
    loops.insert(loops.begin() + 45, {41, -2, 42});
    loops.insert(loops.begin() + 60, {41, -3, 42});
    loops.insert(loops.begin() + 75, {});
    ListCase c;
    for (const std::vector<int> &loop : loops) {
        c.count.push_back((int)loop.size());
        c.slots.insert(c.slots.end(), loop.begin(), loop.end());
    }
    c.count.insert(c.count.begin() + 90, -2);  // takes no slots
    return c;
}

// A shell whose hook notes the reference count of its first vertex each
// time a polygon is made.
class CountWatchingShell : public KwShell
{
public:
    std::vector<int> seen;
    int OnNewPolygon(KwShellPolygon *, KwShellPlgHandle) override
    {
        seen.push_back(GetVertexReferenceCount(GetVertexHandleFromId(0)));
        return 1;
    }
};

struct ListShell {
    KwShellSearchTable table;
    CountWatchingShell shell;
    KwShell other;
    std::vector<KwShellVtxHandle> v;
    explicit ListShell(bool attached)
    {
        if (attached) {
            shell.AttachSearchTable(&table);
        }
        for (int i = 0; i < 43; ++i) {
            v.push_back(shell.AddVertex(KwVec3(i, i % 3, 0)));
        }
        v.push_back(other.AddVertex(KwVec3(0, 0, 1)));
        v.push_back(shell.AddVertex(KwVec3(0, 0, 2)));
        shell.FreezeVertex(v.back());
        v.push_back(nullptr);
    }
    std::vector<KwShellVtxHandle> Handles(const std::vector<int> &slots) const
    {
        std::vector<KwShellVtxHandle> h;
        for (int s : slots) {
            h.push_back(s >= 0 ? v[s] : v[42 - s]);
        }
        return h;
    }
    const KwShellSearchTable *Table() const
    {
        return shell.GetSearchTable();
    }
};

TEST(KwShellSearchBatch, AListOfPolygonsAddsAsOneByOne)
{
    const ListCase all = ListWithRefusals();
    struct Case {
        const char *how;
        size_t nPlg;  // the list's first polygons
        bool attached;
        bool between;  // a triangle one by one before the list and one after it
    } cases[] = {
        {"the whole list, the table attached", all.count.size(), true, false},
        {"the whole list between triangles one by one", all.count.size(), true, true},
        {"the whole list, no table", all.count.size(), false, false},
        {"a short list of 22, which goes one by one", 22, true, false},
    };
    for (const Case &c : cases) {
        std::vector<int> count(all.count.begin(), all.count.begin() + c.nPlg);
        size_t nSlot = 0;
        for (int n : count) {
            nSlot += n > 0 ? n : 0;
        }
        std::vector<int> slots(all.slots.begin(), all.slots.begin() + nSlot);

        ListShell single(c.attached), list(c.attached);
        std::vector<KwShellVtxHandle> singleLoops = single.Handles(slots), listLoops = list.Handles(slots);
        auto triangle = [&](int first) {
            for (ListShell *s : {&single, &list}) {
                KwShellVtxHandle loop[3] = {s->v[first], s->v[first + 1], s->v[first + 2]};
                ASSERT_NE(nullptr, s->shell.AddPolygon(3, loop));
            }
        };
        if (c.between) {
            triangle(0);
        }
        std::vector<bool> singleMade;
        std::string singleText = shelltest::Output([&] {
            size_t at = 0;
            for (int n : count) {
                singleMade.push_back(single.shell.AddPolygon(n, singleLoops.data() + at) != nullptr);
                at += n > 0 ? n : 0;
            }
        });
        std::vector<KwShellPlgHandle> made(count.size(), nullptr);
        KWRESULT result = KWOK;
        size_t seenBefore = list.shell.seen.size();
        std::string listText = shelltest::Output([&] {
            result = list.shell.AddPolygons(made.data(), (int)count.size(), count.data(), listLoops.data());
        });
        // The whole list takes its own way: its hooks see vertex 0 counted
        // for all of it at once (see the test below).
        std::vector<int> seen(list.shell.seen.begin() + seenBefore, list.shell.seen.end());
        int zero = list.shell.GetVertexReferenceCount(list.v[0]);
        EXPECT_EQ(c.nPlg == all.count.size(), std::count(seen.begin(), seen.end(), zero) == (long)seen.size())
            << c.how;

        if (c.between) {
            triangle(3);
        }
        EXPECT_EQ(KWERR, result) << c.how;
        for (size_t i = 0; i < count.size(); ++i) {
            EXPECT_EQ(singleMade[i], made[i] != nullptr) << c.how << ", polygon " << i;
            if (made[i] != nullptr) {
                EXPECT_EQ((int)i - (int)std::count(singleMade.begin(), singleMade.begin() + i, false) +
                              (c.between ? 1 : 0),
                          list.shell.GetPolygonId(made[i]))
                    << c.how << ", polygon " << i;
            }
        }
        EXPECT_EQ(singleText, listText) << c.how;
        EXPECT_EQ(Contents(single.shell, single.Table()), Contents(list.shell, list.Table())) << c.how;
        // Vertices 41 and 42 stand only in refused loops.
        EXPECT_EQ(0, list.shell.GetVertexReferenceCount(list.v[41])) << c.how;
        EXPECT_EQ(0, list.shell.GetVertexReferenceCount(list.v[42])) << c.how;
        EXPECT_EQ(list.v[0], list.shell.GetVertexHandleFromId(0)) << c.how;
    }
}

// The refusals as worked out by hand: each of the four refused loops gives
// the polygon's two lines, the foreign and the frozen vertex first the
// accessor's report.
TEST(KwShellSearchBatch, AListReportsEachRefusedLoop)
{
    const ListCase all = ListWithRefusals();
    ListShell list(true);
    std::vector<KwShellVtxHandle> loops = list.Handles(all.slots);
    std::string text = shelltest::Output([&] {
        EXPECT_EQ(KWERR, list.shell.AddPolygons(nullptr, (int)all.count.size(), all.count.data(), loops.data()));
    });
    const std::string accessor = "KwShell::GetVertex() const\n"
                                 "  Trying to access to a vertex by a handle for another shell!!\n";
    const std::string refusal = "KwShell::AddPolygon\n  The loop names a vertex that is not in the shell.\n";
    EXPECT_EQ(accessor + refusal + accessor + refusal + refusal + refusal, text);
    EXPECT_EQ((int)all.count.size() - 4, list.shell.CountPolygons());
}

// The list checks and counts every slot before it makes its first polygon,
// then makes them in order: the hook sees vertex 0's count whole at every
// call, where one by one it rises polygon by polygon. This also shows that
// the other tests' lists take the list's own way, not one by one.
TEST(KwShellSearchBatch, AListRaisesTheCountsBeforeItsFirstPolygon)
{
    std::vector<std::vector<int>> loops = AwkwardLoops();
    std::vector<int> count;
    std::vector<int> slots;
    int usesOfZero = 0;
    for (const std::vector<int> &loop : loops) {
        count.push_back((int)loop.size());
        slots.insert(slots.end(), loop.begin(), loop.end());
        usesOfZero += (int)std::count(loop.begin(), loop.end(), 0);
    }
    CountWatchingShell shell;
    std::vector<KwShellVtxHandle> v;
    for (int i = 0; i < 41; ++i) {
        v.push_back(shell.AddVertex(KwVec3(i, i % 3, 0)));
    }
    std::vector<KwShellVtxHandle> handles;
    for (int s : slots) {
        handles.push_back(v[s]);
    }
    ASSERT_EQ(KWOK, shell.AddPolygons(nullptr, (int)count.size(), count.data(), handles.data()));
    EXPECT_EQ(93, usesOfZero) << "the fan's 101 triangles less the 8 awkward loops";
    EXPECT_EQ(std::vector<int>(count.size(), usesOfZero), shell.seen);
}

}  // namespace
