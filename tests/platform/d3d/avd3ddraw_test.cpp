// The engine's device and drawing calls on a real device: each picture is
// drawn into the back buffer of a fixed-size window, read back, checked at
// interior pixels and saved into the build tree.
#include <gtest/gtest.h>

#include <math.h>

#include <memory>

#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/avscreenmessagedraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "core/kwconstants.h"
#include "tests/platform/d3d/d3drender.h"

namespace {

KwRgbColor Rgb(uint32_t c)
{
    KwRgbColor k;
    k.SetClampedBytes((c >> 16) & 255, (c >> 8) & 255, c & 255);
    return k;
}

class D3dDraw : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        D3dRenderWindow::StartDevice();
    }
    static void TearDownTestSuite()
    {
        D3dRenderWindow::EndDevice();
    }
    void SetUp() override
    {
        ASSERT_TRUE(avD3dDevice.IsStarted());
        AvBeginFrame(Rgb(D3D_BLACK));
        AvSet2DMode();
        Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        before = avD3dDevice.drawCount;
    }
    void TearDown() override
    {
        AvFogOff();
        AvShowFrame();
        EXPECT_EQ("", log.Take());
    }
    static IDirect3DDevice9 *Dev()
    {
        return avD3dDevice.d3dDev;
    }
    long Calls() const
    {
        return avD3dDevice.drawCount.calls - before.calls;
    }
    // A 3-D view from the origin looking along +Z, 90 degrees wide, unlit.
    static void Start3D(const KwAttitude &eye)
    {
        int size = D3dRenderWindow::SIZE;
        AvSetPerspective(size / 2, 1.0, 1000.0, size / 2, size / 2);
        AvSet3DMode(KwVec3(0, 0, 0), eye, 1);
        Dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
    static void Triangle(double cx, double cy, double z, double r, uint32_t c)
    {
        const double corner[3][2] = {{-r, -r}, {r, -r}, {0, r}};
        for (const double *p : corner) {
            avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLELIST, cx + p[0], cy + p[1], z, (c >> 16) & 255,
                                        (c >> 8) & 255, c & 255, 255);
        }
        avD3dDevice.FlushXyzCol(KWD3D_TRIANGLELIST);
    }
    KwD3dDrawCount before;
    aerotest::CaptureLog log;
};

TEST_F(D3dDraw, RectangleFillsToItsExclusiveRightAndBottomWithCornersInAnyOrder)
{
    AvDrawRect2D(100, 80, 40, 40, Rgb(D3D_RED), 1);
    D3dPicture p = D3dGrab("rectangle");
    ASSERT_EQ(D3dRenderWindow::SIZE, p.width);
    EXPECT_TRUE(p.Near(40, 40, D3D_RED));
    EXPECT_TRUE(p.Near(99, 79, D3D_RED));
    EXPECT_TRUE(p.Near(70, 60, D3D_RED));
    EXPECT_TRUE(p.Near(100, 60, D3D_BLACK));  // the fill is exact: these are outside
    EXPECT_TRUE(p.Near(70, 80, D3D_BLACK));
    EXPECT_TRUE(p.Near(39, 60, D3D_BLACK));
}

TEST_F(D3dDraw, OutlineDrawsTheFourSidesAndLeavesTheInside)
{
    AvDrawRect2D(40, 40, 200, 120, Rgb(D3D_GREEN), 0);
    D3dPicture p = D3dGrab("outline");
    const int onSide[4][2] = {{120, 40}, {200, 80}, {120, 120}, {40, 80}};
    for (const int *s : onSide) {
        EXPECT_TRUE(p.NearAround(s[0], s[1], 1, D3D_GREEN)) << s[0] << "," << s[1];
    }
    EXPECT_TRUE(p.Near(120, 80, D3D_BLACK));
    EXPECT_TRUE(p.Near(120, 30, D3D_BLACK));
}

TEST_F(D3dDraw, PolygonFillsItsInteriorOnly)
{
    const int points[3][2] = {{20, 120}, {100, 120}, {60, 200}};
    AvDrawPolygon2D(3, points, Rgb(D3D_BLUE));
    D3dPicture p = D3dGrab("polygon");
    EXPECT_TRUE(p.Near(60, 145, D3D_BLUE));
    EXPECT_TRUE(p.Near(30, 124, D3D_BLUE));
    EXPECT_TRUE(p.Near(25, 190, D3D_BLACK));
    EXPECT_TRUE(p.Near(95, 190, D3D_BLACK));
}

TEST_F(D3dDraw, FilledCircleCoversItsDiscAndNothingBeyond)
{
    AvDrawCircle2D(128, 128, 60, Rgb(D3D_WHITE), 1);
    D3dPicture p = D3dGrab("circle");
    for (int k = 0; k < 16; k++) {
        double a = k * KW_PI / 8;
        int xi = 128 + (int)lround(50 * cos(a)), yi = 128 + (int)lround(50 * sin(a));
        int xo = 128 + (int)lround(70 * cos(a)), yo = 128 + (int)lround(70 * sin(a));
        EXPECT_TRUE(p.Near(xi, yi, D3D_WHITE)) << k;
        EXPECT_TRUE(p.Near(xo, yo, D3D_BLACK)) << k;
    }
}

TEST_F(D3dDraw, DiamondAndCrossDrawTheirStrokesAndLeaveTheMiddle)
{
    AvDrawDiamond2D(70, 128, 40, Rgb(D3D_RED));
    AvDrawCross2D(190, 128, 30, Rgb(D3D_GREEN));
    D3dPicture p = D3dGrab("diamond");
    EXPECT_TRUE(p.NearAround(90, 108, 1, D3D_RED));  // halfway along a side
    EXPECT_TRUE(p.NearAround(50, 148, 1, D3D_RED));
    EXPECT_TRUE(p.Near(70, 128, D3D_BLACK));
    EXPECT_TRUE(p.NearAround(190, 128, 1, D3D_GREEN));
    EXPECT_TRUE(p.NearAround(205, 113, 1, D3D_GREEN));
    EXPECT_TRUE(p.Near(190, 110, D3D_BLACK));
}

TEST_F(D3dDraw, LinesAreBatchedAndDrawnWhenTheBufferFillsAndAtTheEnd)
{
    for (int i = 0; i < 300; i++) {
        AvDrawLine2D(20, 20 + i / 2, 230, 20 + i / 2, Rgb(D3D_RED));
    }
    EXPECT_EQ(1, Calls());  // 256 lines at the 512th vertex
    D3dPicture p = D3dGrab("lines");
    EXPECT_EQ(2, Calls());  // the other 44 at the end of the frame
    // One line a pixel row: the band has no row left out.
    for (int y = 21; y < 169; y++) {
        EXPECT_TRUE(p.Near(128, y, D3D_RED)) << y;
    }
    EXPECT_TRUE(p.Near(128, 200, D3D_BLACK));
}

TEST_F(D3dDraw, TextStaysInsideItsBoxAboveTheLine)
{
    int height = AvDrawString(40, 100, "WMWMWM", Rgb(D3D_WHITE));
    D3dPicture p = D3dGrab("text");
    EXPECT_GT(height, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            if (p.At(x, y) == D3D_BLACK) {
                continue;
            }
            // The box, grown by the one pixel of edge smoothing that a
            // substituted font may spill over its side.
            bool in = x >= 40 - 1 && x <= 40 + 256 && y >= 100 - 16 - 1 && y <= 100;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(0, outside);
}

TEST_F(D3dDraw, TriangleInFrontOfTheEyeCoversTheCentre)
{
    Start3D(KwAttitude(0, 0, 0));
    Triangle(0, 0, 10, 3, D3D_GREEN);
    Triangle(0, 0, -10, 3, D3D_RED);  // behind the eye: not seen
    D3dPicture p = D3dGrab("triangle3d");
    EXPECT_TRUE(p.Near(128, 128, D3D_GREEN));
    EXPECT_TRUE(p.Near(20, 20, D3D_BLACK));
}

// A positive heading turns the model's +Z toward -X: the model point
// (0, 0, 10) lands at 10 (-sin h, 0, cos h), left of the centre; an eye
// turned by the same heading sees it in the middle again.
TEST_F(D3dDraw, WorldAndViewTransformsTurnTheSameWay)
{
    const double h = 0.5;
    int x = 128 - (int)lround(128 * tan(h));
    Start3D(KwAttitude(0, 0, 0));
    avD3dDevice.MultiplyWorldTransform(0, 0, 0, h, 0, 0);
    Triangle(0, 0, 10, 1, D3D_RED);
    D3dPicture world = D3dGrab("transform_world");
    EXPECT_TRUE(world.Near(x, 128, D3D_RED)) << x;
    EXPECT_TRUE(world.Near(256 - x, 128, D3D_BLACK));
    EXPECT_TRUE(world.Near(128, 128, D3D_BLACK));

    AvBeginFrame(Rgb(D3D_BLACK));
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Start3D(KwAttitude(h, 0, 0));
    avD3dDevice.MultiplyWorldTransform(0, 0, 0, h, 0, 0);
    Triangle(0, 0, 10, 1, D3D_RED);
    D3dPicture view = D3dGrab("transform_view");
    EXPECT_TRUE(view.Near(128, 128, D3D_RED));
    EXPECT_TRUE(view.Near(x, 128, D3D_BLACK));
}

// At the visibility distance the fog leaves e^-1 of the object's colour.
TEST_F(D3dDraw, FogDarkensAFarQuadToTheExpectedFraction)
{
    Start3D(KwAttitude(0, 0, 0));
    AvFogOn(Rgb(D3D_BLACK), 100.0);
    const double corner[4][2] = {{-200, -200}, {200, -200}, {-200, 200}, {200, 200}};
    for (const double *c : corner) {
        avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLESTRIP, c[0], c[1], 100.0, 255, 255, 255, 255);
    }
    avD3dDevice.FlushXyzCol(KWD3D_TRIANGLESTRIP);
    D3dPicture p = D3dGrab("fog");
    int expected = (int)lround(255 * exp(-1.0));
    uint32_t grey = (uint32_t)expected * 0x010101;
    EXPECT_TRUE(p.Near(128, 128, grey, 16)) << std::hex << p.At(128, 128);
    EXPECT_TRUE(p.Near(60, 190, grey, 16));
}

TEST_F(D3dDraw, ListsOfFullAndOneOverFullWrappersDrawOnceEach)
{
    struct Case
    {
        int vertices;
        long callsBeforeFlush, callsAfterFlush, primitives;
        int indexAfterFlush;  // wrappers moved on from where the batch began
    };
    const Case cases[] = {{3072, 1, 1, 1024, 1}, {3073, 1, 1, 1024, 2}};
    for (const Case &c : cases) {
        KwD3dDrawCount start = avD3dDevice.drawCount;
        int first = avD3dDevice.xyzCol.Current();
        for (int v = 0; v < c.vertices; v++) {
            avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLELIST, 10 + v % 3, 10 + v % 2, 0.5, 255, 0, 0, 255);
        }
        EXPECT_EQ(c.callsBeforeFlush, avD3dDevice.drawCount.calls - start.calls) << c.vertices;
        avD3dDevice.FlushXyzCol(KWD3D_TRIANGLELIST);
        EXPECT_EQ(c.callsAfterFlush, avD3dDevice.drawCount.calls - start.calls) << c.vertices;
        EXPECT_EQ(c.primitives, avD3dDevice.drawCount.primitives - start.primitives) << c.vertices;
        EXPECT_EQ((first + c.indexAfterFlush) % 8, avD3dDevice.xyzCol.Current()) << c.vertices;
    }
}

TEST_F(D3dDraw, TheNinthBatchGoesToTheFirstWrapperAgain)
{
    int first = avD3dDevice.xyzCol.Current();
    for (int k = 0; k < 9; k++) {
        Triangle(30 + 20 * k, 128, 0.5, 8, D3D_BLUE);
        EXPECT_EQ((first + k + 1) % 8, avD3dDevice.xyzCol.Current()) << k;
    }
    EXPECT_EQ(9, Calls());
    D3dPicture p = D3dGrab("wrapping");
    EXPECT_TRUE(p.Near(30 + 20 * 8, 130, D3D_BLUE));  // the ninth batch drew
}

// 5,000 vertices fill one wrapper and go on in the next: the fan keeps its
// centre, so the disc has no wedge missing.
TEST_F(D3dDraw, ALongFanCoversAFullDisc)
{
    const int rim = 4999;
    avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLEFAN, 128, 128, 0.5, 0, 255, 0, 255);
    for (int k = 0; k < rim; k++) {
        double a = 2 * KW_PI * k / (rim - 1);
        avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLEFAN, 128 + 100 * cos(a), 128 + 100 * sin(a), 0.5, 0, 255, 0,
                                    255);
    }
    avD3dDevice.FlushXyzCol(KWD3D_TRIANGLEFAN);
    EXPECT_EQ(2, Calls());
    D3dPicture p = D3dGrab("fan");
    for (int k = 0; k < 64; k++) {
        double a = 2 * KW_PI * k / 64;
        int x = 128 + (int)lround(80 * cos(a)), y = 128 + (int)lround(80 * sin(a));
        EXPECT_TRUE(p.Near(x, y, D3D_GREEN)) << "angle step " << k;
    }
    EXPECT_TRUE(p.Near(128 + 110, 128, D3D_BLACK));
}

// Counts the pixels of each colour class in the rows from top to bottom.
int CountInRows(const D3dPicture &p, int top, int bottom, bool (*wanted)(uint32_t))
{
    int n = 0;
    for (int y = top; y < bottom; y++) {
        for (int x = 0; x < p.width; x++) {
            n += wanted(p.At(x, y)) ? 1 : 0;
        }
    }
    return n;
}

bool Greenish(uint32_t c)
{
    return (c >> 8 & 255) > 128 && (c >> 16 & 255) < 64;
}

bool Whitish(uint32_t c)
{
    return (c >> 16 & 255) > 128 && (c >> 8 & 255) > 128 && (c & 255) > 128;
}

bool Lit(uint32_t c)
{
    return c != D3D_BLACK;
}

// The input line in green on the bottom row, the newest stored line in white
// on the row above it, nothing above the three stored lines.
TEST_F(D3dDraw, ConsolePaintsItsLinesUpFromTheBottom)
{
    std::unique_ptr<AvScreenMessage> console(new AvScreenMessage);
    console->SetAutoDraw(0);
    console->Output("first line");
    console->Output("second line");
    console->Output("newest line");
    console->inputLine = "typing";
    Dev()->EndScene();
    AvScreenMessagePaintFrame(*console);
    D3dPicture p = D3dGrab("console");
    int bottom = D3dRenderWindow::SIZE - 20;
    EXPECT_GT(CountInRows(p, bottom - 16, bottom + 1, Greenish), 20);
    EXPECT_EQ(0, CountInRows(p, bottom - 16, bottom + 1, Whitish));
    EXPECT_GT(CountInRows(p, bottom - 36, bottom - 19, Whitish), 20);
    EXPECT_EQ(0, CountInRows(p, bottom - 36, bottom - 19, Greenish));
    EXPECT_EQ(0, CountInRows(p, 0, bottom - 80, Lit));
    EXPECT_GT(CountInRows(p, bottom - 76, bottom - 59, Whitish), 20);  // the first line
}

TEST_F(D3dDraw, WithoutADeviceEveryCallReturnsAndTextIsZeroHigh)
{
    KwD3dDevice *saved = kwCurrentD3dDevice;
    kwCurrentD3dDevice = nullptr;
    AvDrawRect2D(10, 10, 200, 200, Rgb(D3D_RED), 1);
    AvDrawCircle2D(128, 128, 50, Rgb(D3D_RED), 1);
    AvDrawLine2D(0, 0, 255, 255, Rgb(D3D_RED));
    EXPECT_EQ(0, AvDrawString(10, 100, "text", Rgb(D3D_RED)));
    kwCurrentD3dDevice = saved;
    D3dPicture p = D3dGrab("nodevice");
    EXPECT_TRUE(p.Near(100, 100, D3D_BLACK));
    EXPECT_TRUE(p.Near(128, 128, D3D_BLACK));
}

}  // namespace
