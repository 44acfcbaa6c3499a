#include "geometry/mesh/kwshellrayindex.h"

#include <algorithm>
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

// The answers of the index and of the shell at every point of a grid of
// step over the box lo-hi, and what each printed; the grid's points fall on
// faces, edges and corners of the solids as well as inside and outside.
void ExpectSameAnswers(const KwShell &shell, const KwVec3 &lo, const KwVec3 &hi, double step,
                       const std::string &what, bool onFaces = true)
{
    KwShellRayIndex index;
    ASSERT_EQ(KWOK, index.Make(shell)) << what;
    std::vector<KwVec3> points;
    for (double x = lo.x(); x <= hi.x(); x += step) {
        for (double y = lo.y(); y <= hi.y(); y += step) {
            for (double z = lo.z(); z <= hi.z(); z += step) {
                points.push_back(KwVec3(x, y, z));
            }
        }
    }
    std::vector<KWSIDE> plain, indexed;
    std::string plainText = Output([&] {
        for (const KwVec3 &p : points) {
            plain.push_back(shell.IsInsideSolid(p, 0));
        }
    });
    std::string indexedText = Output([&] {
        for (const KwVec3 &p : points) {
            indexed.push_back(index.IsInsideSolid(p));
        }
    });
    EXPECT_EQ(plain, indexed) << what;
    EXPECT_EQ(plainText, indexedText) << what;
    EXPECT_NE(std::count(plain.begin(), plain.end(), KWSIDE_INSIDE), 0) << what;
    if (onFaces) {
        EXPECT_NE(std::count(plain.begin(), plain.end(), KWSIDE_BOUNDARY), 0) << what;
    }
}

TEST(KwShellRayIndex, AnswersAsTheShellOnTheSolids)
{
    for (const solidtest::Prism &prism : solidtest::Solids()) {
        for (bool normals : {true, false}) {
            KwShell shell;
            solidtest::Build(shell, prism, normals);
            KwVec3 lo, hi;
            shell.BoundingBox(lo, hi);
            ExpectSameAnswers(shell, lo - KwVec3(1, 1, 1), hi + KwVec3(1, 1, 1), 0.25,
                              prism.name + (normals ? " with normals" : " without"));
        }
    }
}

// Worked out from the cube from (0, 0, 0) to (2, 2, 2) alone.
TEST(KwShellRayIndex, TellsInsideOutsideAndBoundary)
{
    KwShell shell;
    solidtest::Build(shell, solidtest::Solids()[0], true);
    KwShellRayIndex index;
    ASSERT_EQ(KWOK, index.Make(shell));
    struct Case {
        KwVec3 p;
        KWSIDE side;
    } cases[] = {
        {KwVec3(1, 1, 1), KWSIDE_INSIDE},      {KwVec3(0.1, 1.9, 0.5), KWSIDE_INSIDE},
        {KwVec3(3, 1, 1), KWSIDE_OUTSIDE},     {KwVec3(-5, -5, -5), KWSIDE_OUTSIDE},
        {KwVec3(2, 1, 1), KWSIDE_BOUNDARY},    {KwVec3(2, 2, 2), KWSIDE_BOUNDARY},
        {KwVec3(1, 0, 2), KWSIDE_BOUNDARY},    {KwVec3(1, 1, 2.5), KWSIDE_OUTSIDE},
        // Half a tolerance below the face y = 0: the first ray, straight
        // down, leaves every box but those grown by the margins, and finds
        // the face's plane within the tolerance behind it.
        {KwVec3(1, -0.5 * KwTolerance, 1), KWSIDE_BOUNDARY},
        {KwVec3(1, -4 * KwTolerance, 1), KWSIDE_OUTSIDE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.side, index.IsInsideSolid(c.p)) << c.p.x() << " " << c.p.y() << " " << c.p.z();
    }
    int count = -1;
    EXPECT_EQ(KWSIDE_INSIDE, index.CountRayIntersection(count, KwVec3(1, 1, 1), KwVec3(0, 0, 1)));
    EXPECT_EQ(1, count);
    EXPECT_EQ(KWSIDE_OUTSIDE, index.CountRayIntersection(count, KwVec3(1, 1, -1), KwVec3(0, 0, 1)));
    EXPECT_EQ(2, count) << "in at the bottom, out at the top";
}

// Many small polygons in a shuffled order, moved by the shell's matrix, with
// a polygon without vertices and one far beyond the rest, so that the tree
// has levels, boxes of every size and a box whose margin is beyond doubles.
TEST(KwShellRayIndex, AnswersAsTheShellOnAShuffledMovedMesh)
{
    KwShell built;
    solidtest::BuildTessellatedCube(built, KwVec3(0, 0, 0), 2.0, 6);
    int n = built.CountPolygons();
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) {
        order[i] = i;
    }
    geotest::Random random(7);
    for (int i = n - 1; i > 0; --i) {
        std::swap(order[i], order[random.Next() % (uint64_t)(i + 1)]);
    }
    KwShell shell;
    for (int i : order) {
        KwArray<KwVec3, 16> p;
        built.PolygonVertexPositions(p, built.GetPolygonHandleFromId(i));
        shell.AddPolygonVertex(p.GetN(), p.GetArray());
    }
    ASSERT_NE(nullptr, shell.AddPolygon(0, nullptr));
    // Two polygons without a plane across the whole cube: every ray near
    // them reports both, first the one made first.
    for (double y : {0.7, 1.3}) {
        const KwVec3 flat[3] = {KwVec3(-1, y, -1), KwVec3(1, y, 1), KwVec3(3, y, 3)};
        ASSERT_NE(nullptr, shell.AddPolygonVertex(3, flat));
    }
    const KwVec3 far[3] = {KwVec3(1.7e308, 0, 0), KwVec3(1.7e308, 1, 0), KwVec3(1.7e308, 0, 1)};
    ASSERT_NE(nullptr, shell.AddPolygonVertex(3, far));
    ExpectSameAnswers(shell, KwVec3(-0.5, -0.5, -0.5), KwVec3(2.5, 2.5, 2.5), 0.25, "in place");

    KwMatrix4x4 m;
    m.Translate(1.0, -2.0, 0.5);
    m.RotateByHeading(0.3);
    shell.SetMatrix(m);
    KwVec3 lo(1.0 - 3.0, -2.0 - 1.0, 0.5 - 3.0), hi(1.0 + 3.0, -2.0 + 3.0, 0.5 + 3.0);
    ExpectSameAnswers(shell, lo, hi, 0.5, "moved", false);
}

TEST(KwShellRayIndex, AnEmptyMeshIsOutside)
{
    KwShell shell;
    KwShellRayIndex index;
    ASSERT_EQ(KWOK, index.Make(shell));
    EXPECT_EQ(KWSIDE_OUTSIDE, index.IsInsideSolid(KwVec3(0, 0, 0)));
    KwShellRayIndex unmade;
    EXPECT_EQ(KWSIDE_OUTSIDE, unmade.IsInsideSolid(KwVec3(0, 0, 0)));
}

// The octree's leaves in traversal order.
std::vector<KWSIDE> Leaves(KwShellOctree &octree)
{
    std::vector<KWSIDE> leaves;
    std::vector<KwOctreeNode<KWSIDE> *> stack = {octree.GetRoot()};
    while (!stack.empty()) {
        KwOctreeNode<KWSIDE> *node = stack.back();
        stack.pop_back();
        for (int i = 7; !node->IsLeaf() && i >= 0; --i) {
            stack.push_back(&node->children[i]);
        }
        if (node->IsLeaf()) {
            leaves.push_back(node->value);
        }
    }
    return leaves;
}

// MakeOctree's steps with every inside test asked of the shell.
void MakeOctreeByTheShell(KwShellOctree &octree, KwShell &shell, int depth, double factor)
{
    KwVec3 bmin, bmax;
    shell.BoundingBox(bmin, bmax);
    KwVec3 c = (bmin + bmax) * 0.5;
    bmin = c + (bmin - c) * factor;
    bmax = c + (bmax - c) * factor;
    octree.shell = &shell;
    ASSERT_EQ(KWOK, octree.SetDomain(bmin, bmax, KWSIDE_UNKNOWN));
    for (int i = 0; i < shell.CountPolygons(); ++i) {
        KwArray<KwVec3, 16> pos;
        ASSERT_EQ(KWOK, shell.PolygonVertexPositionsById(pos, i));
        octree.SubdivideByPolygon(pos.GetN(), pos.GetArray(), depth, KWSIDE_BOUNDARY, KWSIDE_UNKNOWN);
    }
    octree.Traverse(1, octree.GetRoot(), bmin, bmax, -1, 0);
}

TEST(KwShellRayIndex, OctreeLeavesAreThoseOfTheShellsTests)
{
    for (const solidtest::Prism &prism : solidtest::Solids()) {
        KwShell shell;
        solidtest::Build(shell, prism, prism.name == "cube");
        KwShellOctree made, reference;
        KWRESULT res = KWERR;
        Output([&] { res = shell.MakeOctree(made, 4, 1.3); });
        ASSERT_EQ(KWOK, res);
        EXPECT_EQ(nullptr, made.rayIndex) << "the index goes with the build";
        Output([&] { MakeOctreeByTheShell(reference, shell, 4, 1.3); });
        EXPECT_EQ(Leaves(reference), Leaves(made)) << prism.name;
        EXPECT_EQ(reference.nInsideTest, made.nInsideTest) << prism.name;
        EXPECT_EQ(reference.nPropagation, made.nPropagation) << prism.name;
    }
}

}  // namespace
