// The effects on a real device: background, trails, weapons, explosions,
// clouds, the arresting wire and the black-out veil, each drawn into the
// back buffer, read back, checked at interior pixels and saved.
#include <math.h>
#include <stdio.h>

#include <vector>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/avd3dinstruments.h"
#include "platform/d3d/kwd3dbufferset.h"
#include "tests/platform/d3d/d3dfixture.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avarrestingwire.h"
#include "world/cockpit/avblackout.h"
#include "world/sky/avcloud.h"
#include "world/sky/avclouddraw.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/sky/avsky.h"
#include "world/sky/avsmoketrail.h"
#include "world/sky/avsolidcloud.h"
#include "world/seams/avweapondraw.h"
#include "world/weapons/avweapontype.h"

namespace {

class D3dEffects : public D3dFrame
{
protected:
    // A level view from the eye along +z, lit from behind the eye.
    static void Look(const KwVec3 &eye)
    {
        View3D(eye, KwAttitude(0, 0, 0));
        AvSetLight(eye, KwVec3(0, 0, -1), 0);
    }
    static bool Lit(const D3dPicture &p, int x, int y)
    {
        uint32_t c = p.At(x, y);
        return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) > 90;
    }
    static int Channel(const D3dPicture &p, int x, int y, int shift)
    {
        return (int)((p.At(x, y) >> shift) & 255);
    }
};

// Eye 100 m up looking level: the horizon on the middle row, the sky's
// colour from 30 degrees up (row 128 - 128 tan 30), the horizon colour just
// above the middle and the ground (tiles within an eighth of its brightest
// channel) below.
TEST_F(D3dEffects, SkyFadesFromTheHorizonAndGroundLiesBelowIt)
{
    const uint32_t ground = 0x287828, sky = 0x3C64E6, horizon = 0xC8C8DC;
    Look(KwVec3(0, 100, 0));
    AvSky s;
    s.DrawGradation(KwVec3(0, 100, 0), 0.0, D3dRgb(ground), D3dRgb(sky), D3dRgb(horizon));
    D3dPicture p = D3dGrab("sky");
    ASSERT_EQ(D3dRenderWindow::SIZE, p.width);
    EXPECT_TRUE(p.Near(128, 20, sky));
    EXPECT_TRUE(p.Near(40, 40, sky));
    EXPECT_TRUE(p.Near(128, 124, horizon, 30));
    EXPECT_TRUE(p.Near(128, 200, ground, 24));
    EXPECT_TRUE(p.Near(30, 240, ground, 24));
    // Blue falls and red rises from the sky down to the horizon.
    EXPECT_GT(Channel(p, 128, 70, 16), Channel(p, 128, 40, 16));
    EXPECT_GT(Channel(p, 128, 120, 16), Channel(p, 128, 70, 16));
}

// In fog of 2000 m the band and the arch near the horizon, a tenth of the
// far distance away under ten times the density, take the fog's colour;
// the flat arch overhead lies near the eye and keeps the sky's blue, and
// the ground tiles below the eye, under the density in force, the
// ground's colour.
TEST_F(D3dEffects, FoggedSkyFadesIntoTheFogAboveNearGround)
{
    const uint32_t ground = 0x287828, sky = 0x3C64E6, fog = 0xB0B0B0;
    Look(KwVec3(0, 100, 0));
    AvFogOn(D3dRgb(fog), 2000.0);
    AvSky s;
    s.DrawWithFog(KwVec3(0, 100, 0), KwAttitude(0, 0, 0), D3dRgb(ground), D3dRgb(sky), 10000.0);
    AvFogOff();
    D3dPicture p = D3dGrab("fogsky");
    EXPECT_TRUE(p.Near(128, 115, fog));
    EXPECT_GT(Channel(p, 128, 5, 0), Channel(p, 128, 115, 0) + 30);
    EXPECT_TRUE(p.Near(128, 240, ground, 30));
}

TEST_F(D3dEffects, PlainBackgroundSplitsAtTheHorizon)
{
    const uint32_t ground = 0x506030, sky = 0x80A0FF;
    Look(KwVec3(0, 10, 0));
    AvDrawPlainBackground(KwVec3(0, 10, 0), D3dRgb(ground), D3dRgb(sky));
    D3dPicture p = D3dGrab("plainsky");
    EXPECT_TRUE(p.Near(128, 100, sky));
    EXPECT_TRUE(p.Near(128, 156, ground));
}

// A solid tube of smoke laid across the view 60 m ahead by an airplane
// flying toward +x; it breaks where the smoke was off (x -5 .. 5).
TEST_F(D3dEffects, SmokeTrailCrossesTheViewAndBreaksWhereTheSmokeWasOff)
{
    std::vector<AvTrailSample> s(81);
    for (int i = 0; i <= 80; i++) {
        s[i].time = i * 0.05;
        s[i].position.Set(-40 + i, 0, 60);
        s[i].attitude = KwAttitude(-KW_PI / 2, 0, 0);
        s[i].on = i < 34 || i > 46;
    }
    AvSmokeOptions o;
    o.now = s.back().time;
    o.length = 10;
    o.type = AVSMOKE_SOLID;
    Look(KwVec3(0, 0, 0));
    avSceneEffects.Get().DrawSmokeTrail(s.data(), 81, nullptr, o);
    D3dPicture p = D3dGrab("smoke");
    for (int x : {-30, -20, 20, 30}) {
        int px = 128 + (int)lround(128.0 * x / 60);
        EXPECT_TRUE(Lit(p, px, 128)) << x;
    }
    EXPECT_TRUE(p.Near(128, 128, D3D_BLACK));
    EXPECT_TRUE(p.Near(60, 40, D3D_BLACK));
}

// A missile 12 m ahead on the left, flying across with its smoke tube
// behind it, and a young fireball 30 m ahead on the right: grey body, white
// smoke, red ball; all 50 m above the ground.
TEST_F(D3dEffects, MissileAndExplosionSphere)
{
    AvWeaponLook missile;
    missile.kind = AVWEAPON_AIM9;
    missile.position.Set(-5, 50, 12);
    missile.attitude = KwAttitude(-KW_PI / 2, 0, 0);
    missile.radius = 4;
    AvExplosionLook ball;
    ball.centre.Set(8, 50, 30);
    ball.startSize = 6;
    ball.finalSize = 6;
    ball.elapsed = 0.1;
    ball.remaining = 1;
    Look(KwVec3(0, 50, 0));
    avSceneEffects.Get().DrawWeapons(&missile, 1);
    AvWeaponTrailPoint trail[4];
    for (int k = 0; k < 4; k++) {
        trail[k] = AvWeaponTrailPoint{1.0 - 0.1 * k, KwVec3(-9.5 - 2 * k, 50, 12), missile.attitude};
    }
    avSceneEffects.Get().DrawWeaponTrail(trail, 4, missile.position, missile.attitude, 1.0, AVSMOKE_SOLID, 0);
    avSceneEffects.Get().DrawExplosions(&ball, 1, KwVec3(0, 50, 0), 0);
    D3dPicture p = D3dGrab("weapons");
    int mx = 128 - (int)lround(128.0 * 5 / 12), bx = 128 + (int)lround(128.0 * 8 / 30);
    EXPECT_TRUE(Lit(p, mx, 128));
    EXPECT_NEAR(Channel(p, mx, 128, 16), Channel(p, mx, 128, 0), 24);  // grey
    EXPECT_GT(Channel(p, bx, 128, 16), 150);
    EXPECT_LT(Channel(p, bx, 128, 8), 60);
    EXPECT_TRUE(p.Near(bx, 60, D3D_BLACK));
    EXPECT_TRUE(p.Near(mx, 80, D3D_BLACK));
    int tx = 128 - (int)lround(128.0 * 11 / 12);
    EXPECT_TRUE(Lit(p, tx, 128));
    EXPECT_TRUE(Lit(p, tx, 128 - 10));  // the tube is 2 m wide there
}

// A flat cloud of four points 20 m above the eye spreading from 10 m to
// 200 m ahead, and a cloud of two points that has no area; a solid cloud
// lower on the right.
TEST_F(D3dEffects, CloudLayerOverheadAndASolidCloud)
{
    FILE *fp = tmpfile();
    ASSERT_NE(nullptr, fp);
    fputs("2\n4\n199 199 199\n-100 20 10\n100 20 10\n100 20 200\n-100 20 200\n"
          "2\n199 199 199\n0 20 10\n5 20 10\n",
          fp);
    rewind(fp);
    AvClouds flat;
    int line = 0;
    ASSERT_EQ(1, flat.LoadSection(fp, "clouds", line));
    fclose(fp);
    unsigned saved = AvRandState();
    AvSrand(3);
    AvSolidClouds solid;
    ASSERT_EQ(1, solid.Make(1, KwVec3(30, 0, 80), 1, 60, -20, 10));
    AvSrand(saved);
    Look(KwVec3(0, 0, 0));
    AvDrawFlatClouds(flat);
    AvDrawSolidCloud(solid.GetCloud(0));
    D3dPicture p = D3dGrab("clouds");
    EXPECT_TRUE(p.Near(128, 60, D3D_WHITE));
    EXPECT_TRUE(p.Near(20, 100, D3D_WHITE));
    const KwVec3 &c = solid.GetCloud(0).centre;
    EXPECT_TRUE(Lit(p, 128 + (int)lround(128 * c.x() / c.z()), 128 - (int)lround(128 * c.y() / c.z())));
    EXPECT_TRUE(p.Near(40, 200, D3D_BLACK));
}

// A solid cloud lit from straight above, seen from below: its underside,
// which only the ambient light (0.3) reaches, glows to a light grey
// (0.3 + 0.45 of white); and the glow stays with the cloud: a grey panel
// drawn after it, facing the eye across the light, keeps the ambient
// shade it has without the cloud before it.
TEST_F(D3dEffects, ASolidCloudGlowsLightGreyBelowAndLeavesNoGlowBehind)
{
    const unsigned saved = AvRandState();
    AvSrand(3);
    AvSolidClouds solid;
    ASSERT_EQ(1, solid.Make(1, KwVec3(0, 0, 100), 1, 60, 30, 50));
    AvSrand(saved);
    const auto panel = [] {
        const double corners[6][2] = {{-30, -40}, {-10, -40}, {-10, -20}, {-30, -40}, {-10, -20}, {-30, -20}};
        for (const auto &v : corners) {
            avD3dDevice.AddXyzNomColVertex(KWD3D_TRIANGLELIST, v[0], v[1], 100.0, 0.0, 0.0, -1.0, 200, 200, 200, 255);
        }
        avD3dDevice.FlushXyzNomCol(KWD3D_TRIANGLELIST);
    };
    int shade[2] = {0, 0};
    for (int withCloud = 0; withCloud < 2; ++withCloud) {
        View3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
        AvSetLight(KwVec3(0, 0, 0), KwVec3(0, 1, 0), 0);
        if (withCloud == 1) {
            AvDrawSolidCloud(solid.GetCloud(0));
        }
        panel();
        D3dPicture p = D3dGrab(withCloud == 1 ? "cloudglow" : "cloudglow_panel");
        // The panel's middle: (-20, -30) at 100 m.
        shade[withCloud] = Channel(p, 128 - 26, 128 + 38, 8);
        if (withCloud == 1) {
            const KwVec3 &c = solid.GetCloud(0).centre;
            const int x = 128 + (int)lround(128 * c.x() / c.z()), y = 128 - (int)lround(128 * 32.0 / c.z());
            EXPECT_GE(Channel(p, x, y, 8), 150) << "the underside";
            EXPECT_LE(Channel(p, x, y, 8), 215) << "the underside";
        }
        AvShowFrame();
        AvBeginFrame(KwRgbColor(0.0, 0.0, 0.0));
    }
    EXPECT_NEAR(0.3 * 200, shade[0], 12);
    EXPECT_NEAR(shade[0], shade[1], 4);
}

// Sixteen flat clouds of 16 points overhead, drawn as the frame draws them:
// one draw of 224 triangles a frame from a buffer the set keeps, built on
// the first frame and drawn from after; a device reset takes the buffer
// away and the next draw builds it again, and so does making the clouds
// anew. A solid cloud keeps a buffer of its own.
TEST_F(D3dEffects, CloudBuffersAreBuiltOnceAndAgainAfterAResetOrAChange)
{
    unsigned saved = AvRandState();
    AvSrand(11);
    AvClouds clouds;
    ASSERT_EQ(1, clouds.Make(16, KwVec3(0, 0, 400), 400, 300, 40));
    AvSolidClouds solid;
    ASSERT_EQ(1, solid.Make(1, KwVec3(30, 0, 80), 1, 60, -20, 10));
    AvSrand(saved);
    Look(KwVec3(0, 0, 0));
    KwD3dDrawCount before = avD3dDevice.drawCount;
    AvDrawFlatClouds(clouds);
    const KwD3dBufferSet *built = clouds.buffer.set;
    ASSERT_NE(nullptr, built);
    AvDrawFlatClouds(clouds);
    EXPECT_EQ(built, clouds.buffer.set) << "the second frame draws from the same buffer";
    EXPECT_EQ(before.calls + 2, avD3dDevice.drawCount.calls);
    EXPECT_EQ(before.primitives + 2 * 224, avD3dDevice.drawCount.primitives);
    avD3dDevice.ReleaseAllBufferSets();
    EXPECT_EQ(nullptr, clouds.buffer.set);
    AvDrawFlatClouds(clouds);
    EXPECT_NE(nullptr, clouds.buffer.set);
    AvSrand(12);
    ASSERT_EQ(1, clouds.Make(16, KwVec3(0, 0, 400), 400, 300, 40));
    AvSrand(saved);
    EXPECT_EQ(nullptr, clouds.buffer.set) << "new clouds give the old buffer back";
    AvDrawFlatClouds(clouds);
    EXPECT_NE(nullptr, clouds.buffer.set);
    D3dPicture p = D3dGrab("cloudbuffer");
    int white = 0;
    for (int x = 8; x < 248; x += 8) {
        white += p.Near(x, 100, D3D_WHITE);
    }
    EXPECT_GT(white, 5);
    EXPECT_TRUE(p.Near(128, 200, D3D_BLACK));

    const AvSolidCloud &cloud = solid.GetCloud(0);
    before = avD3dDevice.drawCount;
    AvDrawSolidCloud(cloud);
    built = cloud.buffer.set;
    ASSERT_NE(nullptr, built);
    AvDrawSolidCloud(cloud);
    EXPECT_EQ(built, cloud.buffer.set);
    EXPECT_EQ(before.calls + 2, avD3dDevice.drawCount.calls);
}

// A grey deck 7 m below the eye and the wire across it 50 m ahead, bent
// through the hook of an airplane that has caught it 10 m further on.
TEST_F(D3dEffects, WireAcrossADeckBentThroughTheHook)
{
    const uint32_t grey = 0x606060;
    AvAircraftCarrierProperty carrier;
    carrier.hasArrestingWire = 1;
    carrier.wireEnd[0].Set(-10, 18, -60);
    carrier.wireEnd[1].Set(10, 18, -60);
    AvWireCatcher plane;
    plane.alive = plane.caught = 1;
    plane.hook.Set(0, 18, 60);
    plane.forward.Set(0, 0, 1);
    Look(KwVec3(0, 25, 0));
    AvDrawList deck;
    deck.Begin(AVDRAW_TRIANGLEFAN);
    const double corner[4][2] = {{-20, 20}, {20, 20}, {20, 80}, {-20, 80}};
    for (const double *k : corner) {
        deck.Add(k[0], 17.9, k[1], AvRgba(96, 96, 96));
    }
    avD3dDevice.d3dDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(deck);
    AvDrawArrestingWire(carrier, KwVec3(0, 0, 110), KwAttitude(0, 0, 0), &plane, 1);
    D3dPicture p = D3dGrab("wire");
    int rowEnds = 128 + (int)lround(128.0 * 7 / 50), rowHook = 128 + (int)lround(128.0 * 7 / 60);
    EXPECT_TRUE(p.NearAround(128, rowHook, 1, D3D_WHITE));
    EXPECT_TRUE(p.NearAround(128 - (int)lround(128.0 * 9 / 50), rowEnds, 1, D3D_WHITE));
    EXPECT_TRUE(p.Near(128, rowEnds, grey));  // the wire has left its straight line
    EXPECT_TRUE(p.Near(128, 170, grey));
}

// Over a white frame: -8 g reddens with alpha 127 at the centre and is
// solid red from the third ring out; 15 g blacks the view out.
TEST_F(D3dEffects, RedVeilAtHighLoad)
{
    AvDrawRect2D(0, 0, 256, 256, D3dRgb(D3D_WHITE), 1);
    AvBlackOutState s;
    s.optionOn = s.cockpitView = s.hasPlayer = s.alive = 1;
    s.g = -8;
    AvDrawBlackOut(s);
    D3dPicture p = D3dGrab("redout");
    EXPECT_TRUE(p.Near(128, 128, 0xFF8080));
    EXPECT_TRUE(p.Near(20, 20, D3D_RED));
    EXPECT_TRUE(p.Near(236, 30, D3D_RED));
}

// The load-factor readout stays readable over the veil, red above 9 g.
TEST_F(D3dEffects, BlackOutAtFifteenGKeepsTheLoadFactorReadout)
{
    AvDrawRect2D(0, 0, 256, 256, D3dRgb(D3D_WHITE), 1);
    AvBlackOutState s;
    s.optionOn = s.cockpitView = s.hasPlayer = s.alive = 1;
    s.g = 15;
    AvHeadUpDisplay hud;
    hud.SetRect(60, 0, 256, 256);
    AvDrawBlackOut(s, &hud);
    D3dPicture p = D3dGrab("blackout");
    EXPECT_TRUE(p.Near(128, 128, D3D_BLACK));
    EXPECT_TRUE(p.Near(10, 245, D3D_BLACK));
    AvInstrumentPicture readout;
    hud.LayoutLoadFactor(15, readout);
    const AvTextItem &t = readout.texts.at(0);
    EXPECT_GT(Ink(p, (int)t.x, (int)(t.y - t.ch), (int)(t.x + 5 * t.cw), (int)t.y + 1), 20);
    EXPECT_TRUE(p.Near(60, 200, D3D_BLACK));
}

}  // namespace
