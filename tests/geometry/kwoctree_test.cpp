/*
 * Exercises an octree that subdivides its domain box where polygons touch it, first with plain int
 * leaf values and then with the in/out sides of a closed shell. The common course is SetDomain for
 * the root box and value, SubdivideByPolygon for growing children to a given depth, then lookups
 * or a traversal of the result. The int trees take one value for touched leaves and another for
 * untouched ones, so the expected values show which boxes the polygon reached. Console messages
 * are captured and compared as part of the behaviour.
 */
#include "geometry/kwoctree.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/geometry/mesh/solidtest.h"
#include "tests/support/testalloc.h"

namespace {

using shelltest::Output;

typedef KwOctree<int> IntTree;
typedef KwOctreeNode<int> IntNode;

// Halving 8 gives 4 and then 2 without rounding, so box corners can be compared exactly.
const KwVec3 kMin(0, 0, 0), kMax(8, 8, 8);

// A square in the plane x = c, across the whole domain.
std::vector<KwVec3> SquareAtX(double c)
{
    // The corners run from -1 to 9, past the 0 to 8 domain, so the square cuts right through every
    // box that its plane reaches.
    return {KwVec3(c, -1, -1), KwVec3(c, 9, -1), KwVec3(c, 9, 9), KwVec3(c, -1, 9)};
}

// With depth 0 there is nothing to split: a touched root takes the first value, 5, and an
// untouched one keeps the 9 given to SetDomain. The second value, 7, must not show up. Contact on
// a face counts as touching, so x = 8.0 gives 5 and x = 8.1 gives 9.
TEST(KwOctree, DepthZeroOnlySetsTheRootWhenTouched)
{
    struct Case {
        std::vector<KwVec3> polygon;
        int rootValue;
    } cases[] = {
        {{KwVec3(1, 1, 1), KwVec3(2, 1, 1), KwVec3(2, 2, 1)}, 5},   // inside
        {{KwVec3(20, 1, 1), KwVec3(21, 1, 1), KwVec3(21, 2, 1)}, 9}, // apart
        {SquareAtX(8.0), 5},                                         // on a face
        {SquareAtX(8.1), 9},
    };
    for (const Case &c : cases) {
        // A fresh tree for each case, so a root value left by the previous polygon cannot decide
        // the result.
        IntTree tree;
        ASSERT_EQ(KWOK, tree.SetDomain(kMin, kMax, 9));
        EXPECT_EQ(KWOK, tree.SubdivideByPolygon((int)c.polygon.size(), c.polygon.data(), 0, 5, 7));
        EXPECT_EQ(c.rootValue, tree.GetRoot()->value);
        EXPECT_TRUE(tree.GetRoot()->IsLeaf());
    }
}

// The plane x = 4 is the shared face of the lower and upper halves, so all eight children are
// touched and split again. In the child index bit 0 is upper x, bit 1 upper y and bit 2 upper z.
TEST(KwOctree, PolygonOnTheMiddlePlaneSplitsBothHalves)
{
    IntTree tree;
    tree.SetDomain(kMin, kMax, 0);
    std::vector<KwVec3> sq = SquareAtX(4.0);
    ASSERT_EQ(KWOK, tree.SubdivideByPolygon(4, sq.data(), 2, 2, 3));
    IntNode *root = tree.GetRoot();
    ASSERT_FALSE(root->IsLeaf());
    for (int i = 0; i < 8; ++i) {
        IntNode &child = root->children[i];
        ASSERT_FALSE(child.IsLeaf()) << i;
        for (int k = 0; k < 8; ++k) {
            // Depth 2 leaves touch the plane x = 4 only on the side facing it.
            bool touches = ((i & 1) == 0) == ((k & 1) == 1);
            // For child 0 (x from 0 to 4) the odd grandchildren reach x = 4 and get 2; for child 1
            // (x from 4 to 8) the even ones do. The rest get 3.
            EXPECT_EQ(touches ? 2 : 3, child.children[k].value) << i << " " << k;
        }
    }
    int x = -1, y = -1, z = -1;
    // Index 6 is binary 110, hence lower x, upper y and upper z.
    EXPECT_EQ(KWOK, root->ChildIndexOf(x, y, z, &root->children[6]));
    EXPECT_EQ(0, x);
    EXPECT_EQ(1, y);
    EXPECT_EQ(1, z);
    // A grandchild is not a direct child, so the lookup fails.
    EXPECT_EQ(KWERR, root->ChildIndexOf(x, y, z, &root->children[0].children[0]));
}

TEST(KwOctree, FindLeafGivesTheLeafAndItsBox)
{
    IntTree tree;
    tree.SetDomain(kMin, kMax, 0);
    std::vector<KwVec3> tri = {KwVec3(1, 1, 1), KwVec3(1.5, 1, 1), KwVec3(1, 1.5, 1)};
    tree.SubdivideByPolygon(3, tri.data(), 2, 2, 3);
    KwVec3 lmin, lmax;
    // The point lies on the corner shared by all eight children, and the tie goes to the upper
    // side on each axis, hence child 7. The triangle does not reach that child, so it is still a
    // leaf at depth 1.
    IntNode *leaf = tree.FindLeaf(lmin, lmax, KwVec3(4, 4, 4));  // the domain's centre
    ASSERT_NE(nullptr, leaf);
    EXPECT_EQ(&tree.GetRoot()->children[7], leaf);
    EXPECT_EQ(KwVec3(4, 4, 4), lmin);
    EXPECT_EQ(KwVec3(8, 8, 8), lmax);
    // Here the search goes down two levels, 8 to 4 to 2, and ends in the touched leaf at the
    // origin.
    leaf = tree.FindLeaf(lmin, lmax, KwVec3(1.2, 1.2, 1.2));
    ASSERT_NE(nullptr, leaf);
    EXPECT_EQ(2, leaf->value);
    EXPECT_EQ(KwVec3(0, 0, 0), lmin);
    EXPECT_EQ(KwVec3(2, 2, 2), lmax);
    EXPECT_NE(nullptr, tree.FindLeaf(KwVec3(8 + 1e-7, 0, 0))) << "within the tolerance";
    EXPECT_EQ(nullptr, tree.FindLeaf(KwVec3(8.1, 0, 0)));
    EXPECT_EQ(KWOK, tree.GetRoot()->children[0].DeleteChildren());
    EXPECT_EQ(KWERR, tree.GetRoot()->children[0].DeleteChildren()) << "already a leaf";
}

// Records the visits, and stops at a chosen one.
class RecordingTree : public IntTree
{
public:
    std::vector<std::pair<IntNode *, KwVec3>> visits;
    // More than the nine nodes of the test tree, so by default no visit stops the traversal.
    size_t stopAt = 1000;
    KWRESULT TraverseFunc(IntNode *node, const KwVec3 &nodeMin, const KwVec3 &, int mode, int extra) override
    {
        EXPECT_EQ(-1, mode);
        EXPECT_EQ(42, extra);
        visits.push_back({node, nodeMin});
        // Any result but KWOK ends the traversal and is handed back by Traverse.
        return visits.size() == stopAt ? KWERR : KWOK;
    }
};

TEST(KwOctree, TraverseVisitsParentFirstAndStops)
{
    RecordingTree tree;
    tree.SetDomain(kMin, kMax, 0);
    std::vector<KwVec3> tri = {KwVec3(1, 1, 1), KwVec3(1.5, 1, 1), KwVec3(1, 1.5, 1)};
    tree.SubdivideByPolygon(3, tri.data(), 1, 2, 3);
    IntNode *root = tree.GetRoot();
    ASSERT_EQ(KWOK, tree.Traverse(0, root, kMin, kMax, -1, 42));
    ASSERT_EQ(9u, tree.visits.size());
    EXPECT_EQ(root, tree.visits[0].first);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(&root->children[i], tree.visits[i + 1].first);
    }
    // Index 3 is binary 011, so the box starts at 4 in x and y and at 0 in z.
    EXPECT_EQ(KwVec3(4, 4, 0), tree.visits[4].second) << "child 3: upper x and y";
    tree.visits.clear();
    ASSERT_EQ(KWOK, tree.Traverse(1, root, kMin, kMax, -1, 42));
    EXPECT_EQ(8u, tree.visits.size()) << "leaves only";
    tree.visits.clear();
    // The comparison is with the number of recorded visits, so the list has to be cleared before
    // each run.
    tree.stopAt = 3;
    EXPECT_EQ(KWERR, tree.Traverse(0, root, kMin, kMax, -1, 42));
    EXPECT_EQ(3u, tree.visits.size());
}

TEST(KwOctree, ReportsWhatItCannotDo)
{
    IntTree tree;
    std::vector<KwVec3> tri = {KwVec3(1, 1, 1), KwVec3(1.5, 1, 1), KwVec3(1, 1.5, 1)};
    KWRESULT res = KWOK;
    EXPECT_EQ("KwOctree::SubdivideByPolygon()\n  Domain is not set.\n",
              Output([&] { res = tree.SubdivideByPolygon(3, tri.data(), 2, 2, 3); }));
    EXPECT_EQ(KWERR, res);
    tree.SetDomain(kMin, kMax, 0);
    EXPECT_EQ("KwOctree::TraverseFunc()\n  This function must be overrided.\n",
              Output([&] { tree.Traverse(0, tree.GetRoot(), kMin, kMax, 0, 0); }));
    std::string text = Output([&] {
        // Lives only inside the lambda, so allocations work again by the time the captured text is
        // compared.
        aerotest::FailAllocations fail;
        res = tree.SubdivideByPolygon(3, tri.data(), 2, 2, 3);
    });
    EXPECT_EQ(KWERR, res);
    EXPECT_EQ("KwOctreeNode::SubdivideByPolygon()\n  Low memory warning!\n", text);
    // The failed split must leave the root a leaf, not a node with partly built children.
    EXPECT_TRUE(tree.GetRoot()->IsLeaf());
}

TEST(KwShellOctree, ClassifiesEveryLeafOfAClosedMesh)
{
    KwShell shell;
    solidtest::Prism cube = solidtest::Solids()[0];
    solidtest::Build(shell, cube, true);
    KwShellOctree octree;
    KWRESULT res = KWERR;
    Output([&] { res = shell.MakeOctree(octree, 4, 1.5); });
    ASSERT_EQ(KWOK, res);
    int leaves = 0, boundary = 0;
    KwVec3 dmin, dmax;
    octree.GetDomain(dmin, dmax);
    // An extent of 0 to 2 enlarged by the factor 1.5 about its centre 1 gives -0.5 to 2.5.
    EXPECT_EQ(KwVec3(-0.5, -0.5, -0.5), dmin);
    EXPECT_EQ(KwVec3(2.5, 2.5, 2.5), dmax);
    // Every leaf has a side; the spreading saved inside tests.
    std::vector<KwOctreeNode<KWSIDE> *> stack = {octree.GetRoot()};
    while (!stack.empty()) {
        KwOctreeNode<KWSIDE> *node = stack.back();
        stack.pop_back();
        for (int i = 0; !node->IsLeaf() && i < 8; ++i) {
            stack.push_back(&node->children[i]);
        }
        if (node->IsLeaf()) {
            ++leaves;
            boundary += node->value == KWSIDE_BOUNDARY ? 1 : 0;
            EXPECT_NE(KWSIDE_UNKNOWN, node->value);
        }
    }
    EXPECT_GT(boundary, 0);
    EXPECT_GT(octree.nInsideTest, 0);
    EXPECT_GT(octree.nPropagation, 0) << "spreading saves inside tests";
    // Without spreading, each leaf off the boundary would need its own inside test, so the number
    // of tests has to stay below the number of such leaves.
    EXPECT_LT(octree.nInsideTest, leaves - boundary);
    EXPECT_EQ(KWSIDE_INSIDE, octree.CheckInsideSolid(KwVec3(1, 1, 1)));
    EXPECT_EQ(KWSIDE_OUTSIDE, octree.CheckInsideSolid(KwVec3(2.4, 2.4, 2.4)));
    EXPECT_EQ(KWSIDE_OUTSIDE, octree.CheckInsideSolid(KwVec3(30, 0, 0))) << "off the domain";
    EXPECT_EQ(KWSIDE_BOUNDARY, octree.CheckInsideSolid(KwVec3(2, 1, 1)));
    EXPECT_EQ(KWERR, octree.Traverse(1, octree.GetRoot(), dmin, dmax, 0, 0)) << "a mode other than -1 stops";
}

}  // namespace
