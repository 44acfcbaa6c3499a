// Meshes, models, shadows, ground drawings and terrain drawn by the Direct3D
// layer on a real device: each picture is read back, checked at interior
// pixels and saved into the build tree.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <sstream>
#include <string>

#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwelevationgrid.h"
#include "geometry/scenery/kwscenery.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dscenerydraw.h"
#include "tests/geometry/models/modeltest.h"
#include "tests/platform/d3d/d3dfixture.h"
#include "core/kwconstants.h"
#include "tests/platform/d3d/d3drender.h"
#include "world/seams/avvisualdraw.h"

namespace {

KwRgbColor Rgb(int r, int g, int b)
{
    KwRgbColor c;
    c.SetClampedBytes(r, g, b);
    return c;
}

// Both passes, buffered (the view is the identity, as the device's).
void DrawShell(KwShellVisual &shl, const KwVec3 &pos, const KwAttitude &att)
{
    shl.DrawAtPosition(KwMatrix4x4(), pos, att, 0.1, 20000.0, 10.0, 3);
}

int Red(uint32_t c)
{
    return (c >> 16) & 255;
}
int Green(uint32_t c)
{
    return (c >> 8) & 255;
}
int Blue(uint32_t c)
{
    return c & 255;
}

// Reads keep the tessellation switch on, as a started engine has it, so that
// quadrilaterals become the triangles the device draws.
class Tessellating : public modeltest::TessellationScope
{
public:
    Tessellating() : TessellationScope(1)
    {
    }
};

template <class Reader>
void ReadLines(Reader read, const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        read(line.c_str());
    }
}

void ReadShell(KwShellVisual &shl, const std::string &text)
{
    Tessellating on;
    ASSERT_EQ(KWOK, shl.BeginReadSrf());
    ReadLines([&](const char *l) { shl.ReadSrfLine(l); }, text);
    ASSERT_EQ(KWOK, shl.EndReadSrf());
}

// A roof of two red slopes meeting at the top, facing the eye (-Z), its
// left slope turned toward the light, and a bright green triangle below.
const char *const roof =
    "SURF\n"
    "V -4 -2 1\nV 0 -2 -3\nV 0 2 -3\nV -4 2 1\nV 4 -2 1\nV 4 2 1\n"
    "V -1 -4 -3\nV 1 -4 -3\nV 0 -3 -3\n"
    "F\nC 255 0 0\nV 0 1 2 3\nN -0.7071 0 -0.7071\nE\n"
    "F\nC 255 0 0\nV 1 4 5 2\nN 0.7071 0 -0.7071\nE\n"
    "F\nB\nC 0 255 0\nV 6 7 8\nN 0 0 -1\nE\n"
    "E\n";

class D3dWorldDraw : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tessellateBefore = kwShellVisualTessellate;
        kwShellVisualTessellate = 0;
        ASSERT_NE(nullptr, D3dRenderWindow::Open());
        ASSERT_EQ(1, AvStartDirect3D(D3dRenderWindow::Open()));
        tessellateAfterStart = kwShellVisualTessellate;
    }
    static void TearDownTestSuite()
    {
        AvEndDirect3D();
        D3dRenderWindow::Close();
        kwShellVisualTessellate = tessellateBefore;
    }
    static int tessellateBefore, tessellateAfterStart;
    void SetUp() override
    {
        ASSERT_TRUE(avD3dDevice.IsStarted());
        AvBeginFrame(Rgb(0, 0, 0));
        before = avD3dDevice.drawCount;
    }
    void TearDown() override
    {
        AvShowFrame();
        EXPECT_EQ("", log.Take());
    }
    // 90 degrees wide from the eye, lit by day from the light direction.
    static void Start3D(const KwVec3 &eye, const KwAttitude &att, const KwVec3 &toLight)
    {
        AvSetPerspective(D3dRenderWindow::MID, 1.0, 1000.0, D3dRenderWindow::MID, D3dRenderWindow::MID);
        AvSet3DMode(eye, att, 1);
        AvSetLight(eye, toLight, 0);
    }
    // From 100 m above the origin looking down: x to the right, z up the
    // picture, 0.78 m a pixel at the ground.
    static void StartFromAbove()
    {
        Start3D(KwVec3(0, 100, 0), KwAttitude(0, -KW_PI / 2, 0), KwVec3(0, 1, 0));
    }
    static int PixelX(double x)
    {
        return D3dRenderWindow::MID + (int)lround(x * D3dRenderWindow::MID / 100.0);
    }
    static int PixelY(double z)
    {
        return D3dRenderWindow::MID - (int)lround(z * D3dRenderWindow::MID / 100.0);
    }
    static void Ground(double half, const KwRgbColor &c)
    {
        const double corner[6][2] = {{-half, -half}, {half, -half}, {half, half},
                                     {-half, -half}, {half, half},  {-half, half}};
        avD3dDevice.d3dDev->SetRenderState(D3DRS_LIGHTING, FALSE);
        for (const double *p : corner) {
            avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLELIST, p[0], 0.0, p[1], c.Red(), c.Green(), c.Blue(), 255);
        }
        avD3dDevice.FlushXyzCol(KWD3D_TRIANGLELIST);
    }
    long Calls() const
    {
        return avD3dDevice.drawCount.calls - before.calls;
    }
    KwD3dDrawCount before;
    aerotest::CaptureLog log;
};

int D3dWorldDraw::tessellateBefore = 0, D3dWorldDraw::tessellateAfterStart = 0;

// Meshes read while a device exists come as the triangles it draws.
TEST_F(D3dWorldDraw, StartingTheDeviceTurnsTessellationOn)
{
    EXPECT_EQ(1, tessellateAfterStart);
}

TEST_F(D3dWorldDraw, ShellShowsItsColoursWithTheLitSideBrighterInAFewDraws)
{
    KwShellVisual shl;
    ReadShell(shl, roof);
    Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(-1, 0, -1));
    DrawShell(shl, KwVec3(0, 0, 12), KwAttitude(0, 0, 0));
    EXPECT_LE(Calls(), 4);
    EXPECT_NE(nullptr, shl.d3dSolidLit->set);
    D3dPicture p = D3dGrab("shell_lit");
    uint32_t lit = p.At(D3dRenderWindow::MID - 20, D3dRenderWindow::MID), shaded = p.At(D3dRenderWindow::MID + 20, D3dRenderWindow::MID), bright = p.At(D3dRenderWindow::MID, D3dRenderWindow::MID + 50);
    EXPECT_GT(Red(lit), 200) << std::hex << lit;
    EXPECT_LT(Green(lit), 40);
    EXPECT_GT(Red(shaded), 40) << std::hex << shaded;
    EXPECT_GT(Red(lit) - Red(shaded), 80);
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID, D3dRenderWindow::MID + 50, 0x00FF00)) << std::hex << bright;
    EXPECT_TRUE(p.Near(10, 10, 0x000000));
}

// A mesh that changed is drawn from its new polygons: the sets (the shadow's
// too) are given back and built again.
TEST_F(D3dWorldDraw, ChangedMeshGivesBackItsSetsAndDrawsTheNewPolygons)
{
    KwShellVisual shl;
    ReadShell(shl, roof);
    Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 0, -1));
    DrawShell(shl, KwVec3(0, 0, 12), KwAttitude(0, 0, 0));
    shl.DrawShadowAt(KwVec3(0, 0, 12), KwAttitude(0, 0, 0), -5.0);
    ASSERT_NE(nullptr, shl.d3dShadow->set);
    int sets = avD3dDevice.BufferSetCount();
    ReadShell(shl, "SURF\nV -1 -1 0\nV 1 -1 0\nV 0 1 0\nF\nB\nC 0 0 255\nV 0 1 2\nN 0 0 -1\nE\nE\n");
    EXPECT_EQ(nullptr, shl.d3dShadow->set);
    EXPECT_EQ(sets - 5, avD3dDevice.BufferSetCount());
    AvBeginFrame(Rgb(0, 0, 0));
    Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 0, -1));
    DrawShell(shl, KwVec3(0, 0, 12), KwAttitude(0, 0, 0));
    D3dPicture p = D3dGrab("shell_changed");
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID, D3dRenderWindow::MID, 0x0000FF));
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID - 30, D3dRenderWindow::MID, 0x000000));
}

// A shell whose colours change is drawn polygon by polygon, culled on the
// CPU, and looks as the buffered one does; it builds no sets.
TEST_F(D3dWorldDraw, UnbufferedShellLooksLikeTheBufferedOne)
{
    KwShellVisual buffered, unbuffered;
    ReadShell(buffered, roof);
    ReadShell(unbuffered, roof);
    unbuffered.SetDrawingFlags(KWSHELLVISUAL_DRAW_UNBUFFERED);
    D3dPicture p[2];
    KwShellVisual *shells[2] = {&buffered, &unbuffered};
    for (int k = 0; k < 2; ++k) {
        AvBeginFrame(Rgb(0, 0, 0));
        Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(-1, 0, -1));
        DrawShell(*shells[k], KwVec3(0, 0, 12), KwAttitude(0, 0, 0));
        p[k] = D3dGrab(k == 0 ? "shell_buffered" : "shell_unbuffered");
    }
    EXPECT_EQ(nullptr, unbuffered.d3dSolidLit->set);
    for (int x : {D3dRenderWindow::MID - 20, D3dRenderWindow::MID + 20}) {
        EXPECT_TRUE(p[1].Near(x, D3dRenderWindow::MID, p[0].At(x, D3dRenderWindow::MID), 6)) << x << std::hex << " " << p[1].At(x, D3dRenderWindow::MID);
    }
    EXPECT_TRUE(p[1].Near(D3dRenderWindow::MID, D3dRenderWindow::MID + 50, 0x00FF00));
}

// A triangle without a normal in its file is drawn from both sides.
TEST_F(D3dWorldDraw, TwoSidedTriangleIsSeenFromTheFrontAndFromBehind)
{
    KwShellVisual shl;
    ReadShell(shl, "SURF\nV -2 -2 0\nV 2 -2 0\nV 0 2 0\nF\nB\nC 255 255 0\nV 0 1 2\nE\nE\n");
    for (double h : {0.0, KW_PI}) {
        AvBeginFrame(Rgb(0, 0, 0));
        Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 0, -1));
        DrawShell(shl, KwVec3(0, 0, 10), KwAttitude(h, 0, 0));
        D3dPicture p = D3dGrab(h == 0.0 ? "twosided_front" : "twosided_back");
        EXPECT_TRUE(p.Near(D3dRenderWindow::MID, D3dRenderWindow::MID, 0xFFFF00)) << h;
    }
}

// A bright transparent polygon keeps its alpha on the polygon-by-polygon
// path: half of it over red shows half red, half green.
TEST_F(D3dWorldDraw, BrightTransparentPolygonBlendsOverWhatLiesBehind)
{
    KwShellVisual shl;
    ReadShell(shl, "SURF\nV -3 -3 0\nV 0 3 0\nV 3 -3 0\nF\nB\nC 0 255 0\nV 0 1 2\nN 0 0 -1\nE\nE\nZA 0 128\n");
    Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 0, -1));
    avD3dDevice.d3dDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    const double back[6][2] = {{-9, -9}, {9, -9}, {9, 9}, {-9, -9}, {9, 9}, {-9, 9}};
    for (const double *c : back) {
        avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLELIST, c[0], c[1], 20.0, 255, 0, 0, 255);
    }
    avD3dDevice.FlushXyzCol(KWD3D_TRIANGLELIST);
    shl.DrawPolygonByPolygon(KwVec3(0, 0, 10), KwAttitude(0, 0, 0));
    D3dPicture p = D3dGrab("transparent_bright");
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID, D3dRenderWindow::MID, 0x7F8000, 30)) << std::hex << p.At(D3dRenderWindow::MID, D3dRenderWindow::MID);
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID + 48, D3dRenderWindow::MID, 0xFF0000));
}

// A body and a flap of class 1 whose two states put it left or right.
const char *const flapModel =
    "DYNAMODEL\nDNMVER 1\n"
    "PLG BODY\nNVT 4\nVER -2 -2 0\nVER 2 -2 0\nVER 2 2 0\nVER -2 2 0\nCOL 255 0 0\nCLA 0\n"
    "STA 0 0 0 0 0 0 1\nSTA 0 0 0 0 0 0 1\nSTA 0 0 0 0 0 0 1\nPOS 0 0 0 0 0 0\nCNT 0 0 0\nCLD FLAP\nEND\n"
    "PLG FLAP\nNVT 4\nVER -1 -1 0\nVER 1 -1 0\nVER 1 1 0\nVER -1 1 0\nCOL 0 0 255\nCLA 1\n"
    "STA -4 0 -1 0 0 0 1\nSTA 4 0 -1 0 0 0 1\nSTA -4 0 -1 0 0 0 1\nPOS 0 0 0 0 0 0\nCNT 0 0 0\nEND\n"
    "END\n";

TEST_F(D3dWorldDraw, DynamicModelDrawsItsPartsInTheirPoses)
{
    KwDynamicModel model;
    {
        Tessellating on;
        ASSERT_EQ(KWOK, model.BeginRead("flap.dnm"));
        ReadLines([&](const char *l) { EXPECT_EQ(1, model.ReadDnmLine(l)) << l; }, flapModel);
        ASSERT_EQ(KWOK, model.EndRead());
    }
    // At 10 m a metre is 12.8 pixels: the flap's centre lies 51 pixels off.
    int left = D3dRenderWindow::MID - 51, right = D3dRenderWindow::MID + 51;
    for (int state = 0; state < 2; ++state) {
        AvBeginFrame(Rgb(0, 0, 0));
        Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 0, -1));
        model.SetClassState(1, state);
        model.DrawAtPositionWithFlags(KwMatrix4x4(), KwVec3(0, 0, 10), KwAttitude(0, 0, 0), 3);
        D3dPicture p = D3dGrab(state == 0 ? "model_flap_left" : "model_flap_right");
        EXPECT_GT(Red(p.At(D3dRenderWindow::MID, D3dRenderWindow::MID)), 100) << std::hex << p.At(D3dRenderWindow::MID, D3dRenderWindow::MID);
        EXPECT_GT(Blue(p.At(state == 0 ? left : right, D3dRenderWindow::MID)), 100);
        EXPECT_TRUE(p.Near(state == 0 ? right : left, D3dRenderWindow::MID, 0x000000));
    }
}

TEST_F(D3dWorldDraw, ShadowLiesBlackOnTheGroundUnderTheObjectAndCoversIt)
{
    KwShellVisual shl;
    ReadShell(shl, roof);
    StartFromAbove();
    Ground(90.0, Rgb(0, 160, 0));
    // Standing 30 m up, the roof's shadow lies flat on the ground.
    shl.DrawShadowAt(KwVec3(0, 30, 0), KwAttitude(0, -KW_PI / 2, 0), 0.0);
    EXPECT_EQ(1, Calls() - 1);
    D3dPicture p = D3dGrab("shadow");
    EXPECT_TRUE(p.Near(PixelX(-2), PixelY(0), 0x000000)) << std::hex << p.At(PixelX(-2), PixelY(0));
    EXPECT_TRUE(p.Near(PixelX(2), PixelY(0), 0x000000));
    EXPECT_TRUE(p.Near(PixelX(20), PixelY(20), 0x00A000));
}

TEST_F(D3dWorldDraw, DynamicModelShadowFollowsItsPosedParts)
{
    KwDynamicModel model;
    {
        Tessellating on;
        ASSERT_EQ(KWOK, model.BeginRead("flap.dnm"));
        ReadLines([&](const char *l) { model.ReadDnmLine(l); }, flapModel);
        ASSERT_EQ(KWOK, model.EndRead());
    }
    model.SetClassState(1, 1);
    StartFromAbove();
    Ground(90.0, Rgb(0, 160, 0));
    model.DrawShadowAt(KwVec3(0, 20, 0), KwAttitude(0, -KW_PI / 2, 0), 0.0);
    D3dPicture p = D3dGrab("shadow_model");
    EXPECT_TRUE(p.Near(PixelX(0), PixelY(0), 0x000000));
    EXPECT_TRUE(p.Near(PixelX(4), PixelY(0), 0x000000));
    EXPECT_TRUE(p.Near(PixelX(-4), PixelY(0), 0x00A000));
}

// A runway 30 m wide and 160 m long along z, a centre line of dashes and
// threshold stripes, laid on the ground by the field's map pass.
void MakeRunway(Kw2DDrawing &d)
{
    AddElement(d, KW2DELEM_PLG, Rgb(90, 90, 90), {{-15, -80}, {15, -80}, {15, 80}, {-15, 80}});
    for (double z = -50; z < 50; z += 25) {
        AddElement(d, KW2DELEM_QDR, Rgb(255, 255, 255), {{-1, z}, {1, z}, {1, z + 12}, {-1, z + 12}});
    }
    AddElement(d, KW2DELEM_QDR, Rgb(255, 255, 255),
               {{-12, -75}, {-8, -75}, {-8, -60}, {-12, -60}, {8, -75}, {12, -75}, {12, -60}, {8, -60}});
    // An odd line-pair count: the unpaired point must not join the dashes'
    // batch to the next element.
    AddElement(d, KW2DELEM_LSQ, Rgb(255, 255, 0), {{14, -80}, {14, 80}, {-14, 80}});
    d.ComputeBoundingBoxes();
}

TEST_F(D3dWorldDraw, RunwayMapShowsItsSurfaceAndMarkingsFlatOnTheGround)
{
    KwScenery field;
    KwScenery2DDrawing *map = field.CreateMap();
    ASSERT_NE(nullptr, map);
    MakeRunway(map->GetDrawing());
    StartFromAbove();
    AvD3dDrawFieldMap(&field, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 100, 0), KwAttitude(0, -KW_PI / 2, 0),
                      0, -1.0, 1.0, 1000.0, 1.0, 0, 0);
    D3dPicture p = D3dGrab("runway");
    EXPECT_TRUE(p.Near(PixelX(8), PixelY(0), 0x5A5A5A)) << std::hex << p.At(PixelX(8), PixelY(0));
    EXPECT_TRUE(p.Near(PixelX(0), PixelY(-44), 0xFFFFFF)) << std::hex << p.At(PixelX(0), PixelY(-44));
    EXPECT_TRUE(p.Near(PixelX(0), PixelY(-30), 0x5A5A5A));  // between two dashes
    EXPECT_TRUE(p.Near(PixelX(-10), PixelY(-68), 0xFFFFFF));
    EXPECT_TRUE(p.Near(PixelX(10), PixelY(-68), 0xFFFFFF));
    EXPECT_TRUE(p.NearAround(PixelX(14), PixelY(40), 1, 0xFFFF00));
    EXPECT_TRUE(p.Near(PixelX(0), PixelY(40), 0x5A5A5A));  // no stray line from the unpaired point
    EXPECT_TRUE(p.Near(PixelX(40), PixelY(0), 0x000000));
    // The map lies under what the visual pass draws later, whatever the depth.
    DWORD z = 0;
    avD3dDevice.d3dDev->GetRenderState(D3DRS_ZENABLE, &z);
    EXPECT_EQ((DWORD)TRUE, z);
}

D3DMATRIX World()
{
    D3DMATRIX m;
    avD3dDevice.d3dDev->GetTransform(D3DTS_WORLD, &m);
    return m;
}

// The visual pass places a sub-scenery's mesh and upright signboard by the
// product of the placements and puts the world transform back; a
// sub-scenery out of view is skipped with everything in it.
TEST_F(D3dWorldDraw, VisualPassPlacesNestedItemsAndSkipsASubSceneryOutOfView)
{
    KwScenery field;
    KwScenery *front = field.CreateChildScenery(), *behind = field.CreateChildScenery();
    ASSERT_NE(nullptr, front);
    ASSERT_NE(nullptr, behind);
    front->Position() = KwVec3(0, 0, 12);
    KwSceneryShell *shell = front->CreateShell();
    ASSERT_NE(nullptr, shell);
    ReadShell(shell->GetShell(), roof);
    shell->Position() = KwVec3(-6, 0, 0);
    KwScenery2DDrawing *sign = front->CreateSignBoard();
    ASSERT_NE(nullptr, sign);
    AddElement(sign->GetDrawing(), KW2DELEM_QDR, Rgb(0, 0, 255), {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    sign->GetDrawing().ComputeBoundingBoxes();
    sign->Position() = KwVec3(6, 0, 0);
    // Behind the eye, though its mesh would lie in view.
    behind->Position() = KwVec3(0, 0, -50);
    KwSceneryShell *hidden = behind->CreateShell();
    ASSERT_NE(nullptr, hidden);
    ReadShell(hidden->GetShell(), roof);
    hidden->Position() = KwVec3(0, 0, 62);
    Start3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(-1, 0, -1));
    avD3dDevice.MultiplyWorldTransform(0, 0, 0, 0, 0, 0);
    D3DMATRIX before = World();
    double nearD = 1.0, farD = 1000.0, slope = 1.0, lightTime = -1.0;
    field.DrawVisual(KwMatrix4x4(), KwMatrix4x4(), &lightTime, &nearD, &farD, &slope);
    D3DMATRIX after = World();
    D3dPicture p = D3dGrab("scenery_visual");
    EXPECT_EQ(0, memcmp(&before, &after, sizeof before));
    int left = D3dRenderWindow::MID - (int)lround(6 * D3dRenderWindow::MID / 12.0), right = D3dRenderWindow::MID + (int)lround(6 * D3dRenderWindow::MID / 12.0);
    EXPECT_GT(Red(p.At(left, D3dRenderWindow::MID)), 60) << std::hex << p.At(left, D3dRenderWindow::MID);
    EXPECT_LT(Green(p.At(left, D3dRenderWindow::MID)), 20);
    EXPECT_TRUE(p.Near(right, D3dRenderWindow::MID, 0x0000FF)) << std::hex << p.At(right, D3dRenderWindow::MID);
    EXPECT_TRUE(p.Near(D3dRenderWindow::MID, D3dRenderWindow::MID, 0x000000));  // the hidden mesh would stand here
}

// Light points of the map pass appear only while points are asked for.
TEST_F(D3dWorldDraw, MapPassDrawsLightPointsOnlyWhenAskedFor)
{
    KwScenery field;
    KwScenery2DDrawing *map = field.CreateMap();
    ASSERT_NE(nullptr, map);
    AddElement(map->GetDrawing(), KW2DELEM_PST, Rgb(255, 255, 0), {{0, 0}, {20, 0}});
    map->GetDrawing().ComputeBoundingBoxes();
    for (int points = 0; points < 2; ++points) {
        AvBeginFrame(Rgb(0, 0, 0));
        StartFromAbove();
        AvD3dDrawFieldMap(&field, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 100, 0),
                          KwAttitude(0, -KW_PI / 2, 0), points, -1.0, 1.0, 1000.0, 1.0, 0, 0);
        D3dPicture p = D3dGrab(points == 1 ? "map_points_on" : "map_points_off");
        EXPECT_EQ(points == 1, p.NearAround(PixelX(20), PixelY(0), 1, 0xFFFF00)) << points;
        EXPECT_EQ(points == 1, p.NearAround(PixelX(0), PixelY(0), 1, 0xFFFF00)) << points;
    }
}

// This program's folder has no texture files: the device starts without
// them, and a map pass asking for both textures draws an even fill.
TEST_F(D3dWorldDraw, WithoutTextureFilesTheMapPassDrawsUntextured)
{
    EXPECT_EQ(nullptr, avD3dDevice.runwayLightTexture);
    EXPECT_EQ(nullptr, avD3dDevice.groundTileTexture);
    KwScenery field;
    KwScenery2DDrawing *map = field.CreateMap();
    ASSERT_NE(nullptr, map);
    AddElement(map->GetDrawing(), KW2DELEM_PLG, Rgb(255, 255, 255), {{-60, -60}, {60, -60}, {60, 60}, {-60, 60}});
    map->GetDrawing().ComputeBoundingBoxes();
    StartFromAbove();
    AvD3dDrawFieldMap(&field, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 100, 0), KwAttitude(0, -KW_PI / 2, 0),
                      1, -1.0, 1.0, 1000.0, 1.0, 1, 1);
    EXPECT_EQ(nullptr, kwSceneryGroundTexture);
    D3dPicture p = D3dGrab("map_without_textures");
    for (double x : {12.5, 37.5}) {
        EXPECT_TRUE(p.Near(PixelX(x), PixelY(12.5), 0xFFFFFF))
            << x << std::hex << " " << p.At(PixelX(x), PixelY(12.5));
    }
}

TEST_F(D3dWorldDraw, TerrainIsColouredByElevationAndOnlyItsVisibleCells)
{
    KwScenery field;
    KwSceneryElevationGrid *item = field.CreateElevationGrid();
    ASSERT_NE(nullptr, item);
    KwElevationGridMesh &g = item->GetMesh();
    ASSERT_EQ(KWOK, g.Create(4, 4, 40.0, 40.0, Rgb(255, 0, 0)));
    for (int c = 0; c <= 4; ++c) {
        for (int r = 0; r <= 4; ++r) {
            g.GetNode(c, r)->elevation = c * 10.0;
        }
    }
    g.GetNode(0, 3)->visible[0] = g.GetNode(0, 3)->visible[1] = 0;
    ASSERT_EQ(KWOK, g.ReadTerrMeshLine("CBE 0 40 0 0 255 255 255 0"));
    g.ComputeNormals();
    g.ComputeBoundingBox();
    item->Position() = KwVec3(-80, 0, -80);
    StartFromAbove();
    avD3dDevice.d3dDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    double nearD = 1.0, farD = 1000.0, slope = 1.0;
    KwMatrix4x4 view;
    KwD3dEyeViewMatrix(view, KwVec3(0, 100, 0), KwAttitude(0, -KW_PI / 2, 0));
    field.DrawVisual(view, KwMatrix4x4(), nullptr, &nearD, &farD, &slope);
    D3dPicture p = D3dGrab("terrain");
    uint32_t low = p.At(PixelX(-75), PixelY(0)), high = p.At(PixelX(70), PixelY(0));
    EXPECT_GT(Blue(low), 120) << std::hex << low;
    EXPECT_LT(Red(low), 40);
    EXPECT_GT(Red(high), 120) << std::hex << high;
    EXPECT_GT(Green(high), 120);
    EXPECT_LT(Blue(high), Red(high) / 2);
    EXPECT_GT(Red(p.At(PixelX(0), PixelY(0))), Red(low));
    EXPECT_TRUE(p.Near(PixelX(-70), PixelY(60), 0x000000));  // the hidden cell
    DWORD cull = 0;
    avD3dDevice.d3dDev->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ((DWORD)D3DCULL_CCW, cull);  // the grid sets back the cull mode it found
}

}  // namespace
