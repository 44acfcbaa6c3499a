/*
 * Checks box searches in Kw3dTree and KwShell3dTree against brute force and against small cases
 * worked out by hand. Most tests add points, attach output arrays through Query and compare the
 * sorted values, since the order in which a tree delivers points is not under test. Others compare
 * the printed trace, or the global node and visit counters. Those counters are shared by the whole
 * process, so tests read them first and check the change.
 */
#include "geometry/kw3dtree.h"

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/support/testalloc.h"
#include "tests/support/testerror.h"

namespace {

using shelltest::Output;

// The values a tree of ints delivers for a box, sorted.
std::vector<int> Query(Kw3dTree<int> &tree, const KwVec3 &min, const KwVec3 &max)
{
    KwArray<int> values;
    KwArray<KwVec3> positions;
    // The outputs must be attached before Traverse fills them. Both arrays are locals, so each
    // call attaches its own and a later Traverse needs new ones.
    tree.AttachOutput(&positions, &values);
    EXPECT_EQ(KWOK, tree.Traverse(min, max));
    EXPECT_EQ(values.GetN(), positions.GetN());
    std::vector<int> out(values.GetArray(), values.GetArray() + values.GetN());
    std::sort(out.begin(), out.end());
    return out;
}

bool InHalfOpenBox(const KwVec3 &p, const KwVec3 &min, const KwVec3 &max)
{
    for (int i = 0; i < 3; ++i) {
        // Written as a negated test so that a NaN coordinate also counts as outside.
        if (!(min[i] <= p[i] && p[i] < max[i])) {
            return false;
        }
    }
    return true;
}

// A point with whole x and y below xyLimit and any z in zLo..zHi; the draws
// are sequenced, so every build makes the same points.
KwVec3 GridPoint(geotest::Random &random, unsigned xyLimit, double zLo, double zHi)
{
    double x = (double)(random.Next() % xyLimit);
    double y = (double)(random.Next() % xyLimit);
    double z = random.Uniform(zLo, zHi);
    return KwVec3(x, y, z);
}

// Points and box corners on a coarse grid, so that many points sit exactly on
// box faces and on each other's split values.
TEST(Kw3dTree, BoxQueriesEqualBruteForce)
{
    geotest::Random random(20240611);
    for (int round = 0; round < 4; ++round) {
        Kw3dTree<int> tree;
        std::vector<KwVec3> points;
        int n = 50 + 300 * round;
        tree.PreAllocateNode(n / 2);  // the rest come from the heap
        for (int i = 0; i < n; ++i) {
            KwVec3 p = GridPoint(random, 9, 0, 8);
            points.push_back(p);
            ASSERT_EQ(KWOK, tree.AddPoint(p, i));
        }
        for (int q = 0; q < 60; ++q) {
            // Odd queries move the box by half a step in x, putting its x faces between grid
            // columns; even ones leave them on the points. The size drawn next may be 0 in x or y,
            // which makes an empty box that must find nothing.
            KwVec3 a = GridPoint(random, 10, -1, 9) - KwVec3(0.5 * (q % 2), 0, 0);
            KwVec3 b = a + GridPoint(random, 5, 0, 5);
            std::vector<int> expected;
            for (int i = 0; i < n; ++i) {
                if (InHalfOpenBox(points[i], a, b)) {
                    expected.push_back(i);
                }
            }
            // expected is filled in rising order of i, so it can be compared directly with the
            // sorted result.
            ASSERT_EQ(expected, Query(tree, a, b)) << "round " << round << " query " << q;
        }
    }
}

TEST(Kw3dTree, BoxIsHalfOpenOnEveryAxis)
{
    // Each point that must be missed fails on one axis only: (1, 1, 1) lies on the upper x face,
    // (0.5, 2, 1) on the upper y face, (0.5, 1, 3) on the upper z face, and the fourth just below
    // the lower x face.
    const KwVec3 min(0, 0, 0), max(1, 2, 3);
    struct Case {
        KwVec3 p;
        bool found;
    } cases[] = {
        {KwVec3(0, 0, 0), true},     {KwVec3(0.5, 1, 1), true},  {KwVec3(1, 1, 1), false},
        {KwVec3(0.5, 2, 1), false},  {KwVec3(0.5, 1, 3), false}, {KwVec3(-1e-12, 1, 1), false},
        {KwVec3(0, 1.999999, 2.999999), true},
    };
    for (const Case &c : cases) {
        Kw3dTree<int> tree;
        tree.AddPoint(KwVec3(0.5, 0.5, 0.5), 1);  // a root on another split value
        tree.AddPoint(c.p, 7);
        std::vector<int> found = Query(tree, min, max);
        EXPECT_EQ(c.found, std::count(found.begin(), found.end(), 7) == 1)
            << c.p.x() << " " << c.p.y() << " " << c.p.z();
    }
}

TEST(Kw3dTree, IdenticalPointsAreAllFound)
{
    Kw3dTree<int> tree;
    for (int i = 0; i < 500; ++i) {
        tree.AddPoint(KwVec3(1, 2, 3), i);
    }
    // The same point is the lower corner of the first box, which includes it, and the upper corner
    // of the second, which excludes it. Equal points must not be merged, so all 500 values come
    // back.
    EXPECT_EQ(500u, Query(tree, KwVec3(1, 2, 3), KwVec3(1.5, 2.5, 3.5)).size());
    EXPECT_EQ(0u, Query(tree, KwVec3(0, 0, 0), KwVec3(1, 2, 3)).size());
}

TEST(Kw3dTree, EmptyTreeTracesOnlyStartAndEnd)
{
    Kw3dTree<int> tree;
    tree.debug = 1;
    // Read before the search because the trace prints the running total. That it is unchanged
    // afterwards shows that no node was visited.
    int visits = kw3dTreeVisitCount;
    KWRESULT res = KWERR;
    std::string text = Output([&] { res = tree.Traverse(KwVec3(0, 0, 0), KwVec3(1, 1, 1)); });
    EXPECT_EQ(KWOK, res);
    EXPECT_EQ("C " + std::to_string(visits) + "\nD\n", text);
    EXPECT_EQ(visits, kw3dTreeVisitCount);
}

TEST(Kw3dTree, TemplateEnumerateReportsEachPoint)
{
    Kw3dTree<int> tree;
    tree.AddPoint(KwVec3(0, 0, 0), 1);
    tree.AddPoint(KwVec3(5, 0, 0), 2);
    // Only the first point lies in the box, so the message of the general template is expected
    // once.
    std::string text = Output([&] { tree.FindInBox(KwVec3(-1, -1, -1), KwVec3(1, 1, 1)); });
    EXPECT_EQ("Kw3dTree <T>::Enumerate()\n  This function does nothing.\n", text);
}

TEST(Kw3dTree, LiveNodeCountReturnsAfterDestruction)
{
    int before = kw3dTreeNodeCount;
    {
        Kw3dTree<int> tree;
        ASSERT_EQ(KWOK, tree.PreAllocateNode(10));
        // A pool counts in full as soon as it is allocated, before any point uses it.
        EXPECT_EQ(before + 10, kw3dTreeNodeCount);
        for (int i = 0; i < 4; ++i) {
            tree.AddPoint(KwVec3(i, 0, 0), i);
        }
        ASSERT_EQ(KWOK, tree.PreAllocateNode(3));  // a second pool while the first is in use
        for (int i = 4; i < 30; ++i) {
            tree.AddPoint(KwVec3(i % 7, i % 5, i % 3), i);
        }
        // The first pool has used 4 of its 10 nodes when the second arrives, and the other 6 are
        // not used again. Of the 26 further points 3 fit the new pool and 23 get nodes of their
        // own, so the total is 36.
        EXPECT_EQ(before + 10 + 3 + (30 - 4 - 3), kw3dTreeNodeCount);
        EXPECT_EQ(30u, Query(tree, KwVec3(-1, -1, -1), KwVec3(100, 100, 100)).size());
    }
    EXPECT_EQ(before, kw3dTreeNodeCount);
    {
        Kw3dTree<int> tree;  // an unused pool replaced at once, as vertex merging does
        tree.PreAllocateNode(8);
        tree.PreAllocateNode(8);
        // The first pool is released by the second call, otherwise the count would be 16 higher.
        EXPECT_EQ(before + 8, kw3dTreeNodeCount);
    }
    EXPECT_EQ(before, kw3dTreeNodeCount);
}

TEST(Kw3dTree, AllocationFailuresLeaveTheTreeUsable)
{
    Kw3dTree<int> tree;
    tree.AddPoint(KwVec3(0, 0, 0), 1);
    aerotest::CaptureErrors errors;
    {
        // The inner scope ends the forced failures, so that the calls after it can allocate again.
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, tree.PreAllocateNode(100));
        EXPECT_EQ(KWERR, tree.AddPoint(KwVec3(1, 1, 1), 2));
    }
    EXPECT_EQ(KWERR, tree.PreAllocateNode(-1));
    // Only the two failed allocations are reported; the negative count returns KWERR without
    // adding a third call.
    ASSERT_EQ(2u, errors.calls.size());
    EXPECT_EQ("Kw3dTree::PreAllocateNode()", errors.calls[0].function);
    EXPECT_EQ("Kw3dTree::AddPoint()", errors.calls[1].function);
    // The point whose node could not be allocated must leave no trace in the tree.
    EXPECT_EQ(std::vector<int>{1}, Query(tree, KwVec3(-1, -1, -1), KwVec3(2, 2, 2)));
    tree.AddPoint(KwVec3(0.5, 0, 0), 3);
    KwArray<int> values;  // one built-in slot: the second point needs memory
    tree.AttachOutput(nullptr, &values);
    KWRESULT res = KWOK;
    std::string text = Output([&] {
        // Created inside the lambda so that it covers Traverse and not the work Output does around
        // it.
        aerotest::FailAllocations fail;
        res = tree.Traverse(KwVec3(-1, -1, -1), KwVec3(2, 2, 2));
    });
    EXPECT_EQ(KWERR, res) << "a lost point is a failed query";
    EXPECT_EQ("KwArray::Alloc()\n  Out of memory!!!\n", text);
    // The point found before memory ran out stays in the output, so a caller has to look at the
    // result code and not only at the count.
    EXPECT_EQ(1, values.GetN());
}

// A grid of 4 x 4 x 4 vertices, spaced 1 apart, moved by the shell's matrix.
struct GridShell {
    KwShell shell;
    std::vector<KwShellVtxHandle> v;
    GridShell()
    {
        for (int i = 0; i < 64; ++i) {
            // Vertex i has x = i % 4, y = (i / 4) % 4 and z = i / 16, so the vertex at (x, y, z)
            // is v[x + 4 * y + 16 * z].
            v.push_back(shell.AddVertex(KwVec3(i % 4, (i / 4) % 4, i / 16)));
        }
        KwMatrix4x4 m;
        // Stored x values stay at 0 to 3 while the transformed ones are 10 to 13. The two ranges
        // do not meet, so a search shows which positions the tree uses.
        m.Translate(10, 0, 0);
        shell.SetMatrix(m);
    }
};

std::vector<KwShellVtxHandle> Sorted(const KwArray<KwShellVtxHandle, 128> &a)
{
    std::vector<KwShellVtxHandle> out(a.GetArray(), a.GetArray() + a.GetN());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(KwShell3dTree, FindsVerticesThroughTheMatrixWithCornersInAnyOrder)
{
    GridShell grid;
    KwShell3dTree tree;
    Output([&] { EXPECT_EQ(KWOK, tree.Build(grid.shell)); });
    // The unit box around (11, 1, 1) after the matrix: x 10.5..11.5 holds 11.
    KwVec3 lo(10.5, 0.5, 0.5), hi(11.5, 1.5, 1.5);
    KwArray<KwShellVtxHandle, 128> found;
    // The same box given by different pairs of opposite corners, so that on each axis the larger
    // value comes first at least once.
    const KwVec3 corners[4][2] = {{lo, hi}, {hi, lo}, {KwVec3(lo.x(), hi.y(), lo.z()), KwVec3(hi.x(), lo.y(), hi.z())},
                                  {KwVec3(hi.x(), hi.y(), lo.z()), KwVec3(lo.x(), lo.y(), hi.z())}};
    for (const auto &c : corners) {
        ASSERT_EQ(KWOK, tree.FindInBox(found, c[0], c[1]));
        // Index 21 is the vertex stored at (1, 1, 1). found is reused for all four searches, so
        // the single entry also shows that old results are dropped.
        EXPECT_EQ(std::vector<KwShellVtxHandle>{grid.v[1 + 4 + 16]}, Sorted(found));
    }
    ASSERT_EQ(KWOK, tree.FindInBox(found, KwVec3(9, -1, -1), KwVec3(14, 4, 4)));
    EXPECT_EQ(64, found.GetN());
    // This box surrounds many of the untransformed vertices, but every transformed x is at least
    // 10.
    ASSERT_EQ(KWOK, tree.FindInBox(found, KwVec3(0, 0, 0), KwVec3(3, 3, 3)));
    EXPECT_EQ(0, found.GetN()) << "the stored positions are not searched";
}

TEST(KwShell3dTree, BuildLeavesTheProcessRandomSequenceAlone)
{
    GridShell grid;
    // The first number after seeding is noted and the seed set again. If Build drew from rand or
    // reseeded it while shuffling, the next number would be expected to differ.
    srand(12345);
    int expected = rand();
    srand(12345);
    KwShell3dTree tree;
    std::string text = Output([&] { tree.Build(grid.shell); });
    EXPECT_EQ(expected, rand());
    // Position 0 means that the output begins with this text, not merely that it contains it.
    EXPECT_EQ(0u, text.find("Building KDTree\n  Shuffling\n"));
    EXPECT_NE(std::string::npos, text.find("  64/64\n  Done\n"));
}

TEST(KwShell3dTree, EmptyShellBuildsNothingSilently)
{
    KwShell shell;
    KwShell3dTree tree;
    int before = kw3dTreeNodeCount;
    // An empty shell counts as success, not as an error, and even the progress text that Build
    // prints for other shells is left out.
    EXPECT_EQ("", Output([&] { EXPECT_EQ(KWOK, tree.Build(shell)); }));
    EXPECT_EQ(before, kw3dTreeNodeCount);
}

}  // namespace
