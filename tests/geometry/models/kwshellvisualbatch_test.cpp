// What goes into a shell visual's four buffers and its shadow, decided
// without a device.
#include "geometry/models/kwshellvisualbatch.h"

#include <gtest/gtest.h>

#include "geometry/models/kwshellvisual.h"
#include "tests/geometry/models/modeltest.h"

using modeltest::ReadVisual;

namespace {

// One triangle of each kind, told apart by red: 10 lit opaque, 20 bright
// opaque, 30 lit transparent (128), 40 bright transparent (64), 50 lit and
// drawn only while transparency is on, 60 two-sided (no normal in the file).
const char *const kinds =
    "SURF\n"
    "V 0 0 0\nV 1 0 0\nV 0 1 0\n"
    "F\nC 10 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nB\nC 20 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nC 30 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nB\nC 40 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nC 50 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nC 60 0 0\nV 0 1 2\nE\n"
    "E\n"
    "ZA 2 128 3 64\n"
    "ZZ 4\n";

// Three entries in a row form one triangle, so the red of each first corner gives one number per
// triangle, in array order.
std::vector<int> Reds(const KwArray<KwShellBatchVertex> &a)
{
    std::vector<int> reds;
    for (int i = 0; i < a.GetN(); i += 3) {
        reds.push_back(a[i].r);
    }
    return reds;
}

class ShellBatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs anew for each test. If the read fails here, the test body is not run.
        ASSERT_EQ(KWOK, ReadVisual(visual, kinds));
    }
    KwShellVisual visual;
};

TEST_F(ShellBatch, EachTriangleGoesToTheArrayOfItsLightingAndTransparency)
{
    KwShellVertexArrays a;
    ASSERT_EQ(KWOK, KwMakeShellVertexArrays(a, visual, 255));
    // Triangle 50 has the transparent-only flag but transparency 0, so it belongs with the opaque
    // ones. The two-sided 60 appears twice, once for each side.
    EXPECT_EQ((std::vector<int>{10, 50, 60, 60}), Reds(a.solidLit));
    EXPECT_EQ((std::vector<int>{20}), Reds(a.solidUnlit));
    EXPECT_EQ((std::vector<int>{30}), Reds(a.trspLit));
    EXPECT_EQ((std::vector<int>{40}), Reds(a.trspUnlit));
    // Alpha is 255 less the transparency: 127 for triangle 30 and 191 for triangle 40.
    EXPECT_EQ(255 - 128, a.trspLit[0].a);
    EXPECT_EQ(255 - 64, a.trspUnlit[0].a);
    EXPECT_EQ(255, a.solidLit[0].a);
}

TEST_F(ShellBatch, WithTransparencyOffEveryTriangleIsOpaqueAndKept)
{
    KwShellVertexArrays a;
    ASSERT_EQ(KWOK, KwMakeShellVertexArrays(a, visual, 0));
    // With mask 0 the lit ones are 10, 30, 50 and both sides of 60, and the bright ones 20 and 40.
    // The transparent-only 50 is kept here; leaving it out is decided by KwShellPassDrawsPolygon.
    EXPECT_EQ(5u, Reds(a.solidLit).size());
    EXPECT_EQ(2u, Reds(a.solidUnlit).size());
    EXPECT_EQ(0, a.trspLit.GetN());
    EXPECT_EQ(0, a.trspUnlit.GetN());
}

TEST_F(ShellBatch, ATwoSidedTriangleComesAgainReversedWithTheNormalNegated)
{
    KwShellVertexArrays a;
    ASSERT_EQ(KWOK, KwMakeShellVertexArrays(a, visual, 255));
    // In solidLit, triangles 10 and 50 fill entries 0 to 5, the front of 60 takes 6 to 8 and its
    // back 9 to 11.
    const KwShellBatchVertex *front = &a.solidLit[6], *back = &a.solidLit[9];
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(front[k].x, back[2 - k].x);
        EXPECT_FLOAT_EQ(front[k].y, back[2 - k].y);
        EXPECT_FLOAT_EQ(-front[0].nz, back[k].nz);
    }
    // Without this a zero normal would pass the check above, since -0 equals 0.
    EXPECT_NE(0.0f, front[0].nz);
}

TEST(ShellBatchPass, PassesSelectByTransparencyAndSkipTransparentOnlyWhileOff)
{
    // Flag 1 asks for the opaque pass, 2 for the transparent pass and 3 for both. Mask 0 makes
    // transparency 128 count as opaque, while a transparent-only polygon is then not drawn even
    // with 3.
    struct Case
    {
        int attribute, mask, flags, drawn;
    } cases[] = {
        {0, 255, 1, 1},           {0, 255, 2, 0},           {128 << 8, 255, 2, 1},
        {128 << 8, 255, 1, 0},    {128 << 8, 0, 1, 1},      {KWSHELLVISUAL_TRANSPARENT_ONLY, 0, 3, 0},
        {KWSHELLVISUAL_TRANSPARENT_ONLY, 255, 1, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.drawn, KwShellPassDrawsPolygon(c.attribute, c.mask, c.flags))
            << c.attribute << " " << c.mask << " " << c.flags;
    }
}

// Each triangle adds its area without sign, so pieces that overlap or reach outside the polygon
// make the sum too large.
double Area(const KwArray<KwVec3> &t)
{
    double area = 0.0;
    for (int i = 0; i + 2 < t.GetN(); i += 3) {
        KwVec3 c;
        KwCrossProduct(c, t[i + 1] - t[i], t[i + 2] - t[i]);
        area += c.Length() / 2.0;
    }
    return area;
}

TEST(ShellShadow, TransparentTrianglesCastNoShadowWhileTransparencyIsOn)
{
    KwShellVisual visual;
    ASSERT_EQ(KWOK, ReadVisual(visual, kinds));
    KwArray<KwVec3> on, off;
    ASSERT_EQ(KWOK, KwMakeShellTriangleList(on, visual, 255));
    ASSERT_EQ(KWOK, KwMakeShellTriangleList(off, visual, 0));
    // Counted in vertices: 10, 20, 50 and 60 are opaque, and 60 counts twice, which gives 15. With
    // mask 0, 30 and 40 join them, which gives 21.
    EXPECT_EQ(3 * (4 + 1), on.GetN());   // four opaque, the two-sided one twice
    EXPECT_EQ(3 * (6 + 1), off.GetN());
}

// Polygons of more than three vertices keep their whole area: a convex
// hexagon as a fan, a non-convex arrow cut into convex pieces.
TEST(ShellShadow, LargerPolygonsAreCutIntoTrianglesThatCoverThemWhole)
{
    // Keeps the read from cutting the polygons, so the cutting tested is that of
    // KwMakeShellTriangleList.
    modeltest::TessellationScope whole(0);
    struct Case
    {
        // The hexagon is a 2 by 2 square with two tips of area 1, in all 6. The arrow is a 4 by 4
        // square less a notch of 4 * 3 / 2 = 6, in all 10; a plain fan from vertex 0 would give 8
        // + 2 + 4 = 14.
        const char *text;
        double area;
    } cases[] = {
        {"SURF\nV 0 0 0\nV 2 0 0\nV 3 1 0\nV 2 2 0\nV 0 2 0\nV -1 1 0\n"
         "F\nV 0 1 2 3 4 5\nN 0 0 1\nE\nE\n",
         6.0},
        {"SURF\nV 0 0 0\nV 4 0 0\nV 4 4 0\nV 2 1 0\nV 0 4 0\n"
         "F\nV 0 1 2 3 4\nN 0 0 1\nE\nE\n",
         10.0},
    };
    for (const Case &c : cases) {
        KwShellVisual visual;
        ASSERT_EQ(KWOK, ReadVisual(visual, c.text));
        KwArray<KwVec3> list;
        ASSERT_EQ(KWOK, KwMakeShellTriangleList(list, visual, 255));
        EXPECT_NEAR(c.area, Area(list), 1e-9) << c.text;
    }
}

}  // namespace
