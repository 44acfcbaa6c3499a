// The batches a 2-D drawing gives the device, recorded without one.
#include "geometry/scenery/kw2ddrawingbatch.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "geometry/kwmatrix.h"

namespace {

// "V<type>(x,y)" for each vertex, "F<type>" for each flush, "S<0|1>" shade,
// "T<texture>" and "X" (sprites off), separated by blanks.
class Recorder final : public Kw2DDrawingSink
{
public:
    // The whole sequence goes into one string, so a comparison checks the order of vertices,
    // flushes and state changes as well as their values.
    std::string calls;
    int vertices = 0;
    KwRgbColor lastColor;

    void Vertex(int type, double x, double y, double, const KwRgbColor &color) override
    {
        char text[64];
        snprintf(text, sizeof text, "V%d(%g,%g) ", type, x, y);
        calls += text;
        vertices++;
        lastColor = color;
    }
    void Flush(int type) override
    {
        calls += "F" + std::to_string(type) + " ";
    }
    void ShadeMode(int gouraud) override
    {
        calls += "S" + std::to_string(gouraud) + " ";
    }
    void Texture(int texture) override
    {
        calls += "T" + std::to_string(texture) + " ";
    }
    void SpritesOff() override
    {
        calls += "X ";
    }
};

// Fills in by hand what a read would set. The convex flag is taken as given and not worked out
// from the points, so a test can mark a square as non-convex. The box is computed last, once the
// points are in.
void AddElement(Kw2DDrawing &d, int kind, int n, const double (*p)[2], int convex = 1, double distance = 0.0)
{
    Kw2DDrawingElement *e = d.CreateElement(kind);
    ASSERT_NE(nullptr, e);
    for (int i = 0; i < n; ++i) {
        e->points.Append(KwVec2(p[i][0], p[i][1]));
    }
    e->convex = convex;
    e->visibleDistance = distance;
    e->color.SetClampedBytes(200, 100, 50);
    e->ComputeBoundingBox();
}

std::string Build(const Kw2DDrawing &d, Kw2DDrawingSwitches s = Kw2DDrawingSwitches())
{
    Recorder r;
    KwBuild2DDrawing(r, d, s);
    return r.calls;
}

const double square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Each point has its own x, so the recorded text shows which points were used and which were
// dropped.
const double five[5][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};

TEST(TwoDBatch, ListsOfOneTypeShareABatchAndATypeChangeFlushesIt)
{
    Kw2DDrawing d;
    AddElement(d, KW2DELEM_LSQ, 2, square);
    AddElement(d, KW2DELEM_LSQ, 2, square + 2);
    AddElement(d, KW2DELEM_PST, 1, square);
    // The two line elements share one flush; the change to points forces the first flush, and the
    // end of the drawing the second.
    EXPECT_EQ("V2(0,0) V2(1,0) V2(1,1) V2(0,1) F2 V1(0,0) F1 ", Build(d));
}

// An odd count would leave a vertex that pairs with the next element's.
TEST(TwoDBatch, UnpairedAndPartialGroupsAreLeftOut)
{
    struct Case
    {
        int kind, n;
        const char *calls;
    } cases[] = {
        {KW2DELEM_LSQ, 3, "V2(0,0) V2(1,0) F2 "},
        {KW2DELEM_QDR, 5, "V4(0,0) V4(1,0) V4(2,0) V4(0,0) V4(2,0) V4(3,0) F4 "},
        {KW2DELEM_TRI, 5, "V4(0,0) V4(1,0) V4(2,0) F4 "},
        {KW2DELEM_QST, 5, "V5(0,0) V5(1,0) V5(2,0) V5(3,0) F5 "},
    };
    // With five points, a quad list uses the first four as the triangles 0,1,2 and 0,2,3, and a
    // quad strip takes two pairs. A triangle list keeps one triple. The points left over are not
    // sent.
    for (const Case &c : cases) {
        Kw2DDrawing d;
        AddElement(d, c.kind, c.n, five);
        EXPECT_EQ(c.calls, Build(d)) << c.kind;
    }
}

TEST(TwoDBatch, PolygonsFillAsATriangleAFanOrNotAtAll)
{
    Kw2DDrawingSwitches s;
    s.style.drawOutlines = 1;
    Kw2DDrawing convex, concave, triangle;
    AddElement(convex, KW2DELEM_PLG, 4, square);
    // The shape is the same square, but the flag says non-convex, so only the outline is drawn.
    // The triangle below has the same flag and is still filled, since three points can't form a
    // notch.
    AddElement(concave, KW2DELEM_PLG, 4, square, 0);
    AddElement(triangle, KW2DELEM_PLG, 3, square, 0);
    // The outline starts at the last point and runs through all of them, so four corners take five
    // vertices to close the loop.
    const std::string outline = "V3(0,1) V3(0,0) V3(1,0) V3(1,1) V3(0,1) F3 ";
    EXPECT_EQ(outline + "V6(0,0) V6(1,0) V6(1,1) V6(0,1) F6 ", Build(convex, s));
    EXPECT_EQ(outline, Build(concave, s));
    EXPECT_EQ("V3(1,1) V3(0,0) V3(1,0) V3(1,1) F3 V4(0,0) V4(1,0) V4(1,1) F4 ", Build(triangle, s));
}

TEST(TwoDBatch, TwoColourStripIsSmoothAndOthersFlatSetOnlyOnAChange)
{
    Kw2DDrawing d;
    AddElement(d, KW2DELEM_GQS, 4, square);
    AddElement(d, KW2DELEM_GQS, 4, square);
    AddElement(d, KW2DELEM_TRI, 3, square);
    std::string strip = "V5(0,0) V5(1,0) V5(1,1) V5(0,1) F5 ";
    // The shade mode is set once for both strips, but each strip has its own flush; in one batch
    // the second would be joined to the first.
    EXPECT_EQ("S1 " + strip + strip + "S0 V4(0,0) V4(1,0) V4(1,1) F4 ", Build(d));
}

TEST(TwoDBatch, TexturesFollowTheKindOnlyWhenFlatAndOnlyOnAChange)
{
    Kw2DDrawing d;
    AddElement(d, KW2DELEM_PST, 1, square);
    AddElement(d, KW2DELEM_TRI, 3, square);
    AddElement(d, KW2DELEM_TRI, 3, square);
    AddElement(d, KW2DELEM_LSQ, 2, square);
    Kw2DDrawingSwitches s;
    s.hasLightTexture = s.hasGroundTexture = 1;
    std::string tri = "V4(0,0) V4(1,0) V4(1,1) ";
    EXPECT_EQ("T1 V1(0,0) F1 T2 " + tri + tri + "F4 T0 V2(0,0) V2(1,0) F2 ", Build(d, s));
    s.style.flat = 0;
    EXPECT_EQ("V1(0,0) F1 " + tri + tri + "F4 V2(0,0) V2(1,0) F2 ", Build(d, s));
    s.style.flat = 1;
    s.hasLightTexture = s.hasGroundTexture = 0;
    EXPECT_EQ("V1(0,0) F1 " + tri + tri + "F4 V2(0,0) V2(1,0) F2 ", Build(d, s));
}

TEST(TwoDBatch, ApproachLightsFlashAlongTheRowOrStrobe)
{
    // The times for ten lights fit a sweep of half a second: 0.26 / 0.5 * 10 = 5.2 lights number
    // 5. A negative time lights the whole row. A single light is on at 0.04 and off at 0.06, where
    // the range 0 to -1 is empty.
    struct Case
    {
        int n;
        double time;
        int first, last;
    } cases[] = {
        {10, 0.02, 0, 0}, {10, 0.26, 5, 5}, {10, 0.49, 9, 9}, {10, -1.0, 0, 9},
        {1, 0.04, 0, 0},  {1, 0.06, 0, -1}, {1, -1.0, 0, 0},  {2, 0.51, 0, 1},
    };
    for (const Case &c : cases) {
        int first, last;
        KwApproachLightRange(first, last, c.n, c.time);
        EXPECT_EQ(c.first, first) << c.n << " " << c.time;
        EXPECT_EQ(c.last, last) << c.n << " " << c.time;
    }
    Kw2DDrawing d;
    AddElement(d, KW2DELEM_APL, 5, five);
    Recorder r;
    KwBuild2DDrawing(r, d, Kw2DDrawingSwitches());
    // Seven vertices for each of five lights, so the default switches light the whole row.
    EXPECT_EQ(5 * 7, r.vertices);
}

TEST(TwoDBatch, FarElementsAndPointsWhenNotWantedAreSkipped)
{
    const double at60[1][2] = {{0, 60}};
    Kw2DDrawing d;
    // The first point lies beyond its limit of 50 and is skipped. The second has the limit 0,
    // which means no limit, and the line is within its 70.
    AddElement(d, KW2DELEM_PST, 1, at60, 1, 50.0);
    AddElement(d, KW2DELEM_PST, 1, at60, 1, 0.0);
    AddElement(d, KW2DELEM_LSQ, 2, five, 1, 70.0);
    KwMatrix4x4 cull;
    Kw2DDrawingSwitches s;
    s.cull = &cull;
    EXPECT_EQ("V1(0,60) F1 V2(0,0) V2(1,0) F2 ", Build(d, s));
    s.style.drawPoints = 0;
    EXPECT_EQ("V2(0,0) V2(1,0) F2 ", Build(d, s));
}

TEST(TwoDBatch, ColoursAreScaledByTheFactorOfTheirKind)
{
    Kw2DDrawing d;
    AddElement(d, KW2DELEM_LSQ, 2, square);
    Kw2DDrawingSwitches s;
    s.line = 0.5;
    // A fill factor of 0 would turn the line black if the wrong factor were applied. With 0.5, the
    // colour 200,100,50 has to come out near 100,50,25.
    s.fill = 0.0;
    Recorder r;
    KwBuild2DDrawing(r, d, s);
    EXPECT_NEAR(100, r.lastColor.Red(), 1);
    EXPECT_NEAR(50, r.lastColor.Green(), 1);
    // Three times the red of about 100 exceeds a byte, so it is clamped to 255.
    EXPECT_EQ(255, KwScaleColor(3.0, r.lastColor).Red());
}

TEST(TwoDBatch, LightPointsGrowWithTheDrawingAreaWithinOneToTwoPixels)
{
    const struct
    {
        int width;
        // The size is width / 1024 held between 1 and 2: 1600 gives 1.5625, 640 would give 0.625
        // and is raised to 1, and 3000 would give about 2.93 and is cut to 2.
        double size;
    } cases[] = {{640, 1.0}, {1024, 1.0}, {1600, 1.5625}, {2048, 2.0}, {3000, 2.0}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(c.size, KwSceneryLightPointSize(c.width)) << c.width;
    }
}

}  // namespace
