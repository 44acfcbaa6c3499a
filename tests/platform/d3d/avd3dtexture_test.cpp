// The two textures of the field's map pass, loaded by the engine's device
// from the data folder: a ground tile laid over filled elements and a light
// sprite that rounds off light points. Pictures are read back, checked at
// interior pixels and saved into the build tree.
#include <gtest/gtest.h>

#include <math.h>

#include <filesystem>
#include <memory>

#include "core/kwconstants.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwscenery.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dscenerydraw.h"
#include "tests/platform/d3d/d3dfixture.h"
#include "tests/support/testfolder.h"
#include "tools/sampledata/sdpng.h"

namespace {

// 64 x 64, four quadrants: white and mid grey like a chessboard, so that a
// textured fill shows squares of 25 m where an untextured one is even.
std::string CheckerTile()
{
    std::vector<uint8_t> px;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t v = ((x < 32) == (y < 32)) ? 255 : 128;
            px.insert(px.end(), {v, v, v});
        }
    }
    return SdPngFile(64, 64, 3, px);
}

// 16 x 16 white, opaque inside a disc of radius 6 and clear outside it.
std::string RoundLight()
{
    std::vector<uint8_t> px;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            double dx = x - 7.5, dy = y - 7.5;
            px.insert(px.end(), {255, 255, 255, (uint8_t)(dx * dx + dy * dy <= 36.0 ? 255 : 0)});
        }
    }
    return SdPngFile(16, 16, 4, px);
}

class D3dMapTexture : public D3dFrame
{
protected:
    static void SetUpTestSuite()
    {
        data = std::make_unique<aerotest::ScratchFolder>("maptexture");
        std::filesystem::create_directories(data->Path() / "misc");
        data->Write("misc/groundtile.png", CheckerTile());
        data->Write("misc/rwlight.png", RoundLight());
        aerotest::InFolder in(data->Path());
        D3dFrame::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        D3dFrame::TearDownTestSuite();
        data.reset();
    }
    // The field's map pass seen straight down from the height above the
    // origin: x to the right, z up the picture.
    static void DrawMapFromAbove(KwScenery &field, double height, int groundTexture, int lightSprites)
    {
        KwAttitude down(0, -KW_PI / 2, 0);
        View3D(KwVec3(0, height, 0), down);
        AvD3dDrawFieldMap(&field, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, height, 0), down, 1, -1.0, 1.0,
                          1000.0, 1.0, groundTexture, lightSprites);
    }
    static std::unique_ptr<aerotest::ScratchFolder> data;
};

std::unique_ptr<aerotest::ScratchFolder> D3dMapTexture::data;

KwRgbColor White()
{
    return D3dRgb(0xFFFFFF);
}

TEST_F(D3dMapTexture, DeviceLoadsBothTexturesFromTheDataFolder)
{
    EXPECT_NE(nullptr, avD3dDevice.runwayLightTexture);
    EXPECT_NE(nullptr, avD3dDevice.groundTileTexture);
}

// From 100 m up a pixel covers 0.78 m; the tile repeats every 50 m, so the
// centres of neighbouring 25 m squares are 32 pixels apart.
TEST_F(D3dMapTexture, GroundTileChequersAFillOnlyWhileGroundTextureIsOn)
{
    KwScenery field;
    KwScenery2DDrawing *map = field.CreateMap();
    ASSERT_NE(nullptr, map);
    AddElement(map->GetDrawing(), KW2DELEM_PLG, White(), {{-80, -80}, {80, -80}, {80, 80}, {-80, 80}});
    map->GetDrawing().ComputeBoundingBoxes();
    for (int textured = 0; textured < 2; ++textured) {
        AvBeginFrame(D3dRgb(0));
        DrawMapFromAbove(field, 100.0, textured, 0);
        EXPECT_EQ(textured == 1 ? avD3dDevice.groundTileTexture : nullptr, kwSceneryGroundTexture);
        D3dPicture p = D3dGrab(textured == 1 ? "map_ground_textured" : "map_ground_plain");
        const int a = D3dRenderWindow::MID + 16, b = D3dRenderWindow::MID + 48;  // centres of two neighbouring squares
        uint32_t one = p.At(a, a), other = p.At(b, a), diagonal = p.At(b, b);
        if (textured == 1) {
            EXPECT_TRUE((p.Near(a, a, 0xFFFFFF) && p.Near(b, a, 0x808080)) ||
                        (p.Near(a, a, 0x808080) && p.Near(b, a, 0xFFFFFF)))
                << std::hex << one << " " << other;
            EXPECT_EQ(one, diagonal);
        } else {
            EXPECT_TRUE(p.Near(a, a, 0xFFFFFF) && p.Near(b, a, 0xFFFFFF)) << std::hex << one << " " << other;
        }
    }
}

// Half the width of the light along the row through its centre.
int LitHalfWidth(const D3dPicture &p)
{
    int r = 0;
    while (D3dRenderWindow::MID + r + 1 < p.width && p.At(D3dRenderWindow::MID + r + 1, D3dRenderWindow::MID) != 0) {
        ++r;
    }
    return r;
}

// From 5 m up the sprite is some twenty pixels wide: lit across its middle,
// clear in the corners of its square where the texture is transparent.
TEST_F(D3dMapTexture, LightSpriteIsARoundTexturedPoint)
{
    KwScenery field;
    KwScenery2DDrawing *map = field.CreateMap();
    ASSERT_NE(nullptr, map);
    AddElement(map->GetDrawing(), KW2DELEM_PST, D3dRgb(0xFFFF00), {{0, 0}});
    map->GetDrawing().ComputeBoundingBoxes();
    DrawMapFromAbove(field, 5.0, 0, 1);
    EXPECT_EQ(avD3dDevice.runwayLightTexture, kwSceneryLightTexture);
    D3dPicture p = D3dGrab("map_light_sprite");
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID, D3dRenderWindow::MID, 0xFFFF00)) << std::hex << p.At(D3dRenderWindow::MID, D3dRenderWindow::MID);
    int r = LitHalfWidth(p);
    EXPECT_GE(r, 4);
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID, D3dRenderWindow::MID - r + 1, 0xFFFF00)) << std::hex << p.At(D3dRenderWindow::MID, D3dRenderWindow::MID - r + 1);
    int corner = r - 1;
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID + corner, D3dRenderWindow::MID + corner, 0x000000)) << std::hex << p.At(D3dRenderWindow::MID + corner, D3dRenderWindow::MID + corner);
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID - corner, D3dRenderWindow::MID - corner, 0x000000)) << std::hex << p.At(D3dRenderWindow::MID - corner, D3dRenderWindow::MID - corner);
}

// The scenery drawing only borrows the textures: releasing the device's
// resources takes its references too, and the next start loads them again.
TEST_F(D3dMapTexture, ReleasedResourcesTakeTheBorrowedTexturesAlong)
{
    KwScenery field;
    DrawMapFromAbove(field, 100.0, 1, 1);
    EXPECT_NE(nullptr, kwSceneryLightTexture);
    EXPECT_NE(nullptr, kwSceneryGroundTexture);
    avD3dDevice.d3dDev->EndScene();
    avD3dDevice.ReleaseResources();
    EXPECT_EQ(nullptr, avD3dDevice.runwayLightTexture);
    EXPECT_EQ(nullptr, avD3dDevice.groundTileTexture);
    EXPECT_EQ(nullptr, kwSceneryLightTexture);
    EXPECT_EQ(nullptr, kwSceneryGroundTexture);
    {
        aerotest::InFolder in(data->Path());
        ASSERT_EQ(KWOK, avD3dDevice.InitializeResources());
    }
    EXPECT_NE(nullptr, avD3dDevice.runwayLightTexture);
    EXPECT_NE(nullptr, avD3dDevice.groundTileTexture);
    avD3dDevice.d3dDev->BeginScene();
}

}  // namespace
