// Fixed shapes, pictures and the point light on a real device.
#include <gtest/gtest.h>

#include "geometry/image/kwbitmap.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dpredefinedobject.h"
#include "tests/platform/d3d/d3drender.h"

namespace {

// Gives each test its own window and device, so device states and buffers do not carry over from
// one test to the next.
class D3dFixed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, D3dRenderWindow::Open());
        ASSERT_EQ(1, AvStartDirect3D(D3dRenderWindow::Open()));
        AvBeginFrame(KwRgbColor(0, 0, 0));
        AvSet2DMode();
        // With culling off, the shapes show whichever way their corners wind.
        avD3dDevice.d3dDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    void TearDown() override
    {
        AvShowFrame();
        AvEndDirect3D();
        D3dRenderWindow::Close();
        // Checked last so that messages logged while the device shuts down count too. A test that
        // expects a message must take it from the log itself.
        EXPECT_EQ("", log.Take());
    }
    aerotest::CaptureLog log;
};

KwD3dXyzColVertex Col(float x, float y, uint32_t rgb)
{
    // The top byte is alpha, so D3D_RED becomes the opaque 0xFFFF0000.
    return KwD3dXyzColVertex{x, y, 0.5f, 0xFF000000u | rgb};
}

TEST_F(D3dFixed, APredefinedObjectDrawsEachBufferOnceAndRefusesASecondFill)
{
    KwD3dPredefinedObject shape(&avD3dDevice);
    const KwD3dXyzColVertex red[] = {Col(20, 20, D3D_RED), Col(100, 20, D3D_RED), Col(20, 100, D3D_RED)};
    const KwD3dXyzColVertex green[] = {Col(150, 150, D3D_GREEN), Col(230, 150, D3D_GREEN), Col(150, 230, D3D_GREEN),
                                       Col(230, 230, D3D_GREEN)};
    KwD3dPredefinedObjectPrimitive *first = shape.AddPrimitive();
    KwD3dPredefinedObjectPrimitive *second = shape.AddPrimitive();
    ASSERT_EQ(1, first->SetXyzCol(&avD3dDevice, KWD3D_TRIANGLELIST, 3, red));
    ASSERT_EQ(1, second->SetXyzCol(&avD3dDevice, KWD3D_TRIANGLESTRIP, 4, green));
    // A primitive is filled once: the second fill returns 0 and logs a message, and the type stays
    // the strip of the first fill.
    EXPECT_EQ(0, second->SetXyzCol(&avD3dDevice, KWD3D_LINELIST, 3, red));
    EXPECT_NE(std::string::npos, log.Take().find("xyzColBuf is already used"));
    EXPECT_EQ(KWD3D_TRIANGLESTRIP, second->type);
    // An empty fill is refused as well, with a message of its own.
    EXPECT_EQ(0, second->SetXyz(&avD3dDevice, KWD3D_LINELIST, 0, nullptr));
    EXPECT_NE(std::string::npos, log.Take().find("no vertices"));

    // The counters run on, so the test compares differences. Three list vertices make one triangle
    // and four strip vertices make two: three primitives in two calls.
    KwD3dDrawCount before = avD3dDevice.drawCount;
    shape.Draw();
    EXPECT_EQ(2, avD3dDevice.drawCount.calls - before.calls);
    EXPECT_EQ(3, avD3dDevice.drawCount.primitives - before.primitives);
    D3dPicture p = D3dGrab("predefined_object");
    EXPECT_TRUE(p.Near(40, 40, D3D_RED));
    // The strip's triangles meet where x + y is 380; this point, at 400, lies in the second one
    // and so proves that the fourth vertex is used.
    EXPECT_TRUE(p.Near(200, 200, D3D_GREEN));
    EXPECT_TRUE(p.Near(200, 40, D3D_BLACK));

    shape.Clear();
    // After Clear the object has nothing left to draw, so the call count must not move.
    before = avD3dDevice.drawCount;
    shape.Draw();
    EXPECT_EQ(0, avD3dDevice.drawCount.calls - before.calls);
}

// The bitmap's row 0 is its bottom row: a picture red above green shows
// red at the top of the screen.
TEST_F(D3dFixed, ABitmapIsDrawnUprightOnceOrTiled)
{
    KwRgbaBitmap b;
    ASSERT_EQ(1, b.Create(32, 16));
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 32; x++) {
            b.SetRGBA(x, y, y >= 8 ? 255 : 0, y < 8 ? 255 : 0, 0, 255);
        }
    }
    AvDrawBitmap(b, 0);
    D3dPicture once = D3dGrab("bitmap_once");
    // On screen, red fills rows 0 to 7 and green rows 8 to 15. The two black points lie just past
    // the 32 by 16 picture and show that it was not repeated.
    EXPECT_TRUE(once.Near(16, 3, D3D_RED));
    EXPECT_TRUE(once.Near(16, 12, D3D_GREEN));
    EXPECT_TRUE(once.Near(48, 3, D3D_BLACK));
    EXPECT_TRUE(once.Near(16, 20, D3D_BLACK));

    // The grab ended the scene, so a new black frame is begun before drawing again.
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSet2DMode();
    AvDrawBitmap(b, 1);
    D3dPicture tiled = D3dGrab("bitmap_tiled");
    // The same spots as in the single picture, in the last tile: 240 is 7 * 32 + 16, 243 is 15 *
    // 16 + 3 and 252 is 15 * 16 + 12.
    EXPECT_TRUE(tiled.Near(240, 243, D3D_RED));
    EXPECT_TRUE(tiled.Near(240, 252, D3D_GREEN));
}

// A quad facing the light lights up by day and stays dark with no light.
TEST_F(D3dFixed, APointLightLightsWhatFacesIt)
{
    struct Case
    {
        int environment;
        bool lit;
    } cases[] = {{0, true}, {2, false}};
    for (const Case &c : cases) {
        AvBeginFrame(KwRgbColor(0, 0, 0));
        int size = D3dRenderWindow::SIZE;
        AvSetPerspective(size / 2, 1.0, 1000.0, size / 2, size / 2);
        AvSet3DMode(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1);
        avD3dDevice.d3dDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // Without ambient light, a lit quad can owe its brightness only to the light set below.
        avD3dDevice.d3dDev->SetRenderState(D3DRS_AMBIENT, 0);
        AvSetPointLight(KwVec3(0, 0, 0), KwVec3(0, 0, 5), c.environment);
        const double corner[4][2] = {{-20, -20}, {20, -20}, {-20, 20}, {20, 20}};
        for (const double *k : corner) {
            // The normal points along -Z, back to the eye. At distance 10 a corner 20 off the axis
            // lands 20 * 128 / 10 = 256 pixels from the centre, so the quad covers the whole
            // window.
            avD3dDevice.AddXyzNomColVertex(KWD3D_TRIANGLESTRIP, k[0], k[1], 10.0, 0, 0, -1, 255, 255, 255, 255);
        }
        avD3dDevice.FlushXyzNomCol(KWD3D_TRIANGLESTRIP);
        D3dPicture p = D3dGrab(c.lit ? "pointlight_day" : "pointlight_none");
        uint32_t centre = p.At(128, 128);
        if (c.lit) {
            // The quad is white, so the blue byte alone serves as its brightness.
            EXPECT_GT(centre & 0xFF, 100u) << std::hex << centre;
        } else {
            EXPECT_TRUE(p.Near(128, 128, D3D_BLACK)) << std::hex << centre;
        }
    }
}

}  // namespace
