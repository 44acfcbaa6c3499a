// A frame of the sample field drawn by the simulation on the real device:
// an airplane 40 m over the runway in the spot-plane view, by day and by
// night. Interior pixels are checked where the scene puts them (sky above
// the horizon, ground below it, the runway under the airplane, the airplane
// in the middle) and the pictures are saved beside the other renderings.

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>

#include "simulation/avsimulation.h"
#include "simulation/avworld.h"
#include "tests/platform/d3d/d3drender.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/avairplanestate.h"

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
    // The frame of the spot-plane view, read back before it is shown.
    D3dPicture Draw(const char *name, int environment)
    {
        EXPECT_NE(nullptr, airplane);
        if (airplane == nullptr) {
            return D3dPicture();
        }
        airplane->GetProperty().SetPositionAndAttitude(airPosition, KwAttitude(3.14159265358979, 0, 0));
        sim->SetEnvironment(environment);
        sim->GetWeather().SetFog(0);
        sim->SetViewTarget(airplane);
        const double dt = 0.02;
        sim->DrawFrameScene(&dt, 0, 0, AVVIEW_SPOTPLANE);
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
        sim->GetViewMatrix().Transform(e, world, 1.0);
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
    Project(rx, ry, KwVec3(0.0, 0.0, airPosition.z() - 60.0));  // the runway just beyond the airplane
    EXPECT_NEAR(w / 2, ax, 3);  // the airplane in the middle
    EXPECT_NEAR(h / 2, ay, 3);
    ASSERT_TRUE(ry > ay + 4 && ry < h - 4) << ry;

    const Rgb sky = Of(day.At(w / 2, 6)), sea = Of(day.At(6, h - 6));
    const Rgb runway = Of(day.At(rx, ry)), middle = Of(day.At(ax, ay));
    EXPECT_GT(sky.b, sky.r + 60) << "sky above the horizon";  // the field's sky (110, 160, 230)
    EXPECT_TRUE(day.Near(6, h - 6, 0x1E468C, 40)) << "the field's ground below the horizon";
    EXPECT_LT(abs(runway.r - runway.b), 40) << "a grey runway under the airplane";
    EXPECT_GT(abs(Brightness(runway) - Brightness(sea)), 60);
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

}  // namespace
