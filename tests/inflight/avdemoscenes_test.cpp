// Every scene of the demonstration scene menu flown headless on the sample
// folder's scene world to its own end: the spectator scenes by their
// script's end (the watched airplane stopped, or the time the scene lasts),
// the landing by the landing's end, the air shows by their manoeuvre's.

#include <stdio.h>

#include <string>

#include "autopilot/avdemoscenes.h"
#include "simulation/shared/avdemosetting.h"
#include "tests/inflight/inflightfixture.h"
#include "world/airplane/avairplanestate.h"

namespace {

// Frames of 0.05 s of simulated time, nothing drawn.
class SceneHooks final : public AvSimulationHooks
{
public:
    unsigned GetTickCount() override
    {
        return ticks += 50;
    }
    void Sleep(unsigned ms) override
    {
        ticks += ms;
    }
    void DrawFrames(AvSimulation &, double, int, int) override
    {
    }

private:
    unsigned ticks = 0;
};

struct SceneRun
{
    int prepared = 0, ended = 0, airplanes = 0;
    double seconds = 0.0;
    int leadState = -1;  // slot 1's airplane's state at the end, -1 without one
};

SceneRun RunScene(unsigned scene, double endTime)
{
    aerotest::SampleSimulation s;
    AvInstallAutopilots();
    SceneHooks hooks;
    s.sim.SetHooks(&hooks);
    SceneRun r;
    AvDemoSetting setting(AVDEMO_SPECTATOR);
    r.prepared = AvAddDemoSceneFields(s.world) == 1 && AvPrepareDemoScene(s.world, setting, scene) == 1;
    if (r.prepared != 1) {
        return r;
    }
    r.airplanes = s.sim.GetNumAirplane();
    AvAirplane *lead = setting.airplanes[0] != nullptr ? setting.airplanes[0] : s.sim.GetPlayerAirplane();
    s.sim.PrepareDemo(setting, "", &endTime);
    while (s.sim.DemoOneStep(setting, 0, 0) == 1) {
    }
    r.seconds = *s.sim.GetCurrentTime();
    r.ended = r.seconds < endTime - 0.1;
    r.leadState = lead != nullptr ? lead->GetProperty().GetAirplaneState() : -1;
    s.sim.SetHooks(nullptr);
    return r;
}

TEST(DemoScenes, EverySceneRunsToItsEnd)
{
    const double backstop = 1200.0;
    const struct {
        unsigned scene;
        int airplanes;
        int landed;  // the watched airplane is on the ground at the end
    } rows[] = {
        {0, 1, 1}, {1, 2, 1}, {2, 10, 0}, {3, 3, 1}, {4, 1, 1}, {5, 1, 0},
        {6, 4, 0}, {7, 1, 1}, {8, 1, 0},  {9, 1, 0}, {10, 5, 0}, {11, 6, 0},
    };
    for (const auto &row : rows) {
        const SceneRun r = RunScene(row.scene, backstop);
        printf("scene %2u: %d airplanes, over after %.1f s, the lead's state %d\n", row.scene, r.airplanes, r.seconds,
               r.leadState);
        ASSERT_EQ(1, r.prepared) << "scene " << row.scene;
        EXPECT_EQ(1, r.ended) << "scene " << row.scene << " ran into the backstop";
        if (row.scene != 6) {
            EXPECT_EQ(row.airplanes, r.airplanes) << "scene " << row.scene;
        } else {
            EXPECT_GE(r.airplanes, 2) << "the airliner and the slower jets that are not the airliner";
        }
        EXPECT_NE(AVSTATE_DEAD, r.leadState) << "scene " << row.scene;
        if (row.landed == 1) {
            EXPECT_TRUE(r.leadState == AVSTATE_STOPPED || r.leadState == AVSTATE_ONGROUND) << "scene " << row.scene;
        } else {
            EXPECT_EQ(AVSTATE_FLYING, r.leadState) << "scene " << row.scene;
        }
    }
}

// A number beyond the menu resets the setting and adds nothing; the
// demonstration then only runs until its end time.
TEST(DemoScenes, ANumberBeyondTheMenuAddsNothing)
{
    const SceneRun r = RunScene(12, 5.0);
    EXPECT_EQ(1, r.prepared);
    EXPECT_EQ(0, r.airplanes);
    EXPECT_EQ(0, r.ended);
}

}  // namespace

namespace {

using aerotest::InFlight;

// The spectator's viewpoint: an airplane still flying before one standing
// still, a stopped one when it is all there is; none without an enabled
// viewpoint.
TEST_F(InFlight, TheSpectatorWatchesWhatFliesFirst)
{
    AvAirplane *parked = s.AddAirplaneAt("SAMPLE_TEAMJET", "RW18", 0);
    ASSERT_NE(nullptr, parked);
    parked->GetProperty().SetAirplaneState(AVSTATE_STOPPED, 0);
    AvDemoSetting setting(AVDEMO_SPECTATOR);
    setting.airplanes[0] = parked;
    setting.airplanes[1] = player;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(1, sim.ChooseSpectatorDemoView(setting));
        EXPECT_EQ(player, sim.GetCamera().GetViewTarget());
    }
    setting.airplanes[1] = nullptr;
    ASSERT_EQ(1, sim.ChooseSpectatorDemoView(setting));
    EXPECT_EQ(parked, sim.GetCamera().GetViewTarget());
    EXPECT_EQ(parked, sim.GetPlayerAirplane());
    for (int &flag : setting.viewFlags) {
        flag = 0;
    }
    const int mode = sim.GetCamera().GetRequestedViewMode();
    EXPECT_EQ(0, sim.ChooseSpectatorDemoView(setting));
    EXPECT_EQ(mode, sim.GetCamera().GetRequestedViewMode());
    setting.airplanes[0] = nullptr;
    EXPECT_EQ(0, sim.ChooseSpectatorDemoView(setting)) << "nothing to watch";
}

}  // namespace
