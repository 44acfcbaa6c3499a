// A frame of the sample field drawn by the simulation on the real device:
// an airplane 40 m over the runway in the spot-plane view, by day and by
// night, and with an explosion above it, and from the cockpit of each
// sample airplane. Interior pixels are checked where the scene puts them
// (sky above the horizon, ground below it, the runway under the airplane,
// the airplane in the middle) and the pictures are saved beside the other
// renderings.

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>
#include <utility>

#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/platform/d3d/d3drender.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/airplane/avairplanestate.h"
#include "world/weapons/avexplosionholder.h"

namespace {

struct Rgb
{
    int r, g, b;
};

Rgb Of(uint32_t c)
{
    return Rgb{(int)((c >> 16) & 255), (int)((c >> 8) & 255), (int)(c & 255)};
}

int Brightness(const Rgb &c)
{
    return c.r + c.g + c.b;
}

class SimulationFrame : public testing::Test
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
    SimulationFrame() : inData(std::string(AERO_SAMPLE_DATA))
    {
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        world.PrepareSimulation();
        world.AddField(world.GetFieldTemplateName(0), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
        airplane = world.AddAirplane("SAMPLE_BIZJET", 1, 0);
        sim = world.GetSimulation();
    }
    // The frame of the view (the spot-plane view unless another is given),
    // read back before it is shown.
    D3dPicture Draw(const char *name, int environment, int mode = AVVIEW_SPOTPLANE)
    {
        EXPECT_NE(nullptr, airplane);
        if (airplane == nullptr) {
            return D3dPicture();
        }
        airplane->GetProperty().SetPositionAndAttitude(airPosition, KwAttitude(KW_PI, 0, 0));
        sim->SetEnvironment(environment);
        sim->GetWeather().SetFog(0);
        sim->SetViewTarget(airplane);
        const double dt = 0.02;
        sim->GetScene().DrawFrameScene(&dt, 0, 0, mode);
        D3dPicture p = D3dGrab(name);
        AvShowFrame();
        return p;
    }
    // Where a world point lands in the picture.
    void Project(int &x, int &y, const KwVec3 &world) const
    {
        AvProjection p;
        sim->GetProjection(p);
        KwVec3 e;
        sim->GetScene().GetViewMatrix().Transform(e, world, 1.0);
        x = p.cx + (int)lround(p.magnification * e.x() / e.z());
        y = p.cy - (int)lround(p.magnification * e.y() / e.z());
    }

    aerotest::InFolder inData;
    aerotest::CaptureLog log;
    AvWorld world;
    AvSimulation *sim = nullptr;
    AvAirplane *airplane = nullptr;
    const KwVec3 airPosition{0.0, 40.0, 300.0};
};

TEST_F(SimulationFrame, TheSpotPlaneViewByDayAndNight)
{
    const D3dPicture day = Draw("simulation_spotplane_day", 0);
    ASSERT_EQ(D3dRenderWindow::SIZE, day.width);
    const int w = day.width, h = day.height;
    int ax, ay, rx, ry;
    Project(ax, ay, airPosition);
    // The runway just beyond the airplane, beside its centre line's dashes.
    Project(rx, ry, KwVec3(10.0, 0.0, airPosition.z() + 60.0));
    EXPECT_NEAR(w / 2, ax, 3);  // the airplane in the middle
    EXPECT_NEAR(h / 2, ay, 3);
    ASSERT_TRUE(ry > ay + 4 && ry < h - 4) << ry;

    const Rgb sky = Of(day.At(w / 2, 6)), grass = Of(day.At(6, h / 2));
    const Rgb runway = Of(day.At(rx, ry)), middle = Of(day.At(ax, ay));
    EXPECT_GT(sky.b, sky.r + 60) << "sky above the horizon";  // the field's sky (110, 160, 230)
    // Left of the runway below the horizon the field's grass covers the
    // background's ground.
    EXPECT_TRUE(grass.g > grass.r + 20 && grass.g > grass.b + 20)
        << "the field's ground below the horizon: " << grass.r << " " << grass.g << " " << grass.b;
    EXPECT_LT(abs(runway.r - runway.b), 40) << "a grey runway under the airplane";
    EXPECT_GT(abs(Brightness(runway) - Brightness(grass)), 60);
    EXPECT_GT(abs(Brightness(middle) - Brightness(runway)) + abs(middle.b - sky.b), 60) << "the airplane";

    // Without the airplane its place shows the runway: what was there was it.
    airplane->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    const D3dPicture empty = Draw("simulation_spotplane_empty", 0);
    EXPECT_FALSE(empty.Near(ax, ay, day.At(ax, ay), 24)) << "the airplane drew something";
    airplane->GetProperty().SetAirplaneState(AVSTATE_FLYING, 0);

    const D3dPicture night = Draw("simulation_spotplane_night", 1);
    EXPECT_LT(Brightness(Of(night.At(w / 2, 6))) * 4, Brightness(sky)) << "a night sky a tenth as bright";
    EXPECT_EQ("", log.Take());
}

int Red(const Rgb &c)
{
    return c.r > c.g + 80 && c.r > c.b + 80;
}

// A young fireball 8 m above the airplane shows red where its centre
// lands in the picture, within its radius and not beyond; without it the
// same place shows the sky.
TEST_F(SimulationFrame, AnExplosionShowsItsFireballWhereItBurns)
{
    ASSERT_NE(nullptr, airplane);
    const KwVec3 centre = airPosition + KwVec3(0.0, 8.0, 0.0);
    const double radius = 2.0;
    const D3dPicture before = Draw("simulation_explosion_none", 0);
    ASSERT_EQ(1, sim->GetExplosionStore()->Explode(0.0, centre, 1.0, radius, radius, 0, nullptr, 0));
    const D3dPicture after = Draw("simulation_explosion", 0);
    ASSERT_EQ(D3dRenderWindow::SIZE, after.width);
    int cx, cy, ex, ey;
    Project(cx, cy, centre);
    Project(ex, ey, centre + KwVec3(radius, 0.0, 0.0));
    const int r = abs(ex - cx);
    ASSERT_GT(r, 6) << "the fireball covers some pixels";
    ASSERT_TRUE(cy - 2 * r > 0 && cy < after.height) << cy;
    EXPECT_TRUE(Red(Of(after.At(cx, cy))))
        << "the fireball: " << Of(after.At(cx, cy)).r << " " << Of(after.At(cx, cy)).g << " " << Of(after.At(cx, cy)).b;
    EXPECT_FALSE(Red(Of(before.At(cx, cy)))) << "nothing red there before";
    EXPECT_FALSE(Red(Of(after.At(cx, cy - 2 * r)))) << "nothing red beyond its radius";
    EXPECT_EQ("", log.Take());
}

// Pure bright green, the head-up display's colour, which neither the field
// nor the sky has.
int HudPixels(const D3dPicture &p)
{
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = Of(p.At(x, y));
            n += c.g > 180 && c.r < 90 && c.b < 90;
        }
    }
    return n;
}

// The share of black pixels (per cent) in a disc.
int BlackShare(const D3dPicture &p, int cx, int cy, int radius)
{
    int black = 0, all = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                const Rgb c = Of(p.At(x, y));
                black += c.r < 40 && c.g < 40 && c.b < 40;
                ++all;
            }
        }
    }
    return all > 0 ? black * 100 / all : 0;
}

// From the cockpit the own airplane's head-up display is drawn over the
// scene; an airplane without one shows the instrument panel instead, whose
// altimeter (default place (-0.32, -0.52), radius 0.15 of half the height)
// has a black face, where the display's picture shows the field.
TEST_F(SimulationFrame, TheCockpitViewShowsTheHeadUpDisplay)
{
    ASSERT_NE(nullptr, airplane);
    sim->SetPlayerAirplane(airplane);
    airplane->GetProperty().data.hasHud = 1;
    const D3dPicture with = Draw("simulation_cockpit_hud", 0, AVVIEW_COCKPIT);
    airplane->GetProperty().data.hasHud = 0;
    const D3dPicture without = Draw("simulation_cockpit_panel", 0, AVVIEW_COCKPIT);
    EXPECT_GT(HudPixels(with), 100);
    const int half = without.height / 2;
    const int cx = without.width / 2 + (int)(half * -0.32), cy = half - (int)(half * -0.52);
    const int r = (int)(half * 0.15 * 0.6);
    EXPECT_GE(BlackShare(without, cx, cy, r), 40) << "the altimeter's face";
    EXPECT_LT(BlackShare(with, cx, cy, r), 10) << "no panel with the display";
    EXPECT_EQ("", log.Take());
}

// From the cockpit of each sample airplane, level 40 m over the field, the
// sky fills the top of the picture and the field shows below the horizon
// on both sides of the nose: the airplane's own parts around the eye (its
// canopy or windscreen) leave the view open.
TEST_F(SimulationFrame, EveryCockpitViewShowsSkyAboveAndFieldBelow)
{
    ASSERT_NE(nullptr, airplane);
    airplane->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    for (const char *name : {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET"}) {
        SCOPED_TRACE(name);
        AvAirplane *own = world.AddAirplane(name, 1, 0);
        ASSERT_NE(nullptr, own);
        std::swap(airplane, own);
        sim->SetPlayerAirplane(airplane);
        const D3dPicture p = Draw((std::string("simulation_cockpit_") + name).c_str(), 0, AVVIEW_COCKPIT);
        ASSERT_EQ(D3dRenderWindow::SIZE, p.width);
        const Rgb sky = Of(p.At(p.width / 2, p.height / 10));
        EXPECT_GT(sky.b, sky.r + 60) << "sky at the top: " << sky.r << " " << sky.g << " " << sky.b;
        for (int x : {p.width / 5, p.width * 4 / 5}) {
            // Grass, sea or runway, all brighter than the dark of a canopy
            // seen from inside.
            const Rgb below = Of(p.At(x, p.height * 3 / 5));
            EXPECT_GT(Brightness(below), 180) << "the field below the horizon at x " << x << ": " << below.r
                                              << " " << below.g << " " << below.b;
        }
        airplane->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
        std::swap(airplane, own);
    }
    EXPECT_EQ("", log.Take());
}

}  // namespace
