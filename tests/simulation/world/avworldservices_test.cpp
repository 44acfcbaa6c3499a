/*
 * Calls an AvWorld's services for weather, replay, start positions, flight options and shutdown,
 * with and without a simulation behind them. Until PrepareSimulation has run, the calls give
 * neutral answers such as 0, -1 or null; afterwards they act on the simulation, which the tests
 * reach through GetSimulation to set up or inspect state directly. Preparing again keeps the same
 * simulation and reads the options file anew, so pointers to the simulation stay good. The key
 * queue and the current folder are shared by the whole process, so the tests that need their own
 * swap them in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/avkeyqueue.h"
#include "simulation/avsimulation.h"
#include "simulation/shared/avdemosetting.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "simulation/world/avworld.h"

namespace {

TEST(AvWorldServicesTest, WithoutASimulationEveryServiceAnswersItsNeutralValue)
{
    aerotest::CaptureLog log;
    AvWorld world;
    // The time comes as a pointer, which must be readable even when there is no simulation to own
    // a clock.
    EXPECT_EQ(0.0, *world.GetSimulationTime());
    EXPECT_EQ(0, world.SetWind(KwVec3(1, 0, 0)));
    KwVec3 wind;
    EXPECT_EQ(0, world.GetWind(wind));
    EXPECT_EQ(0, world.SetVisibility(5000));
    EXPECT_EQ(0.0, world.GetVisibility());
    EXPECT_EQ(0, world.SetFog(1));
    EXPECT_EQ(0, world.GetEnvironment());
    EXPECT_EQ(nullptr, world.GetPlayerAirplane());
    EXPECT_EQ(0, world.PlayerHasNoFlightRecord());
    // The neutral value is -1 because 0 is a real id: the first airplane added to a simulation
    // gets it.
    EXPECT_EQ(-1, world.GetAirplaneId(nullptr));
    // Reading the count on both sides of the next call pins the one error to
    // CheckStartPositionIsUsed; the calls before it stay silent.
    EXPECT_EQ(0, log.Errors());
    EXPECT_EQ(0, world.CheckStartPositionIsUsed(0, "RW"));
    EXPECT_EQ(1, log.Errors());
    EXPECT_EQ(0, world.TerminateSimulation());
}

// The demonstrations' set-ups need the autopilot library, which this
// program does not install: the world sets nothing up.
TEST(AvWorldServicesTest, DemonstrationSetUpsWaitForTheAutopilots)
{
    aerotest::CaptureLog log;
    AvWorld world;
    world.PrepareSimulation();
    AvAirplane made;
    AvAirplane *a = world.GetSimulation()->AddAirplane(made, 1, 0);
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    EXPECT_EQ(0, world.PrepareLandingDemo(*a, 2300.0, 1.0));
    EXPECT_EQ(0, world.PrepareCarrierLandingDemo(*a));
    EXPECT_EQ(0, world.PrepareAirshowDemo(setting, "ANY", 3));
    // The one airplane is the one added above, so the refused set-ups have added none of their
    // own.
    EXPECT_EQ(1, world.GetSimulation()->GetNumAirplane());
}

TEST(AvWorldServicesTest, WeatherStaysAsRecordedDuringAReplay)
{
    AvWorld world;
    ASSERT_EQ(1, world.PrepareSimulation());
    AvSimulation *sim = world.GetSimulation();
    ASSERT_EQ(1, world.PrepareSimulation());
    EXPECT_EQ(sim, world.GetSimulation());  // the same simulation is kept

    EXPECT_EQ(1, world.SetVisibility(5000));
    EXPECT_EQ(5000.0, world.GetVisibility());
    AvAirplane a;
    AvAirplane *added = sim->AddAirplane(a, 1, 0);
    // With an airplane that has no record the answer is 1. Without a simulation it is 0, so a 0
    // alone doesn't prove that a record exists.
    EXPECT_EQ(1, world.PlayerHasNoFlightRecord());
    // Setting the flag by hand is enough to make the world count as replaying; no recorded flight
    // is needed. From here on the weather setters answer 0, and the refused 9000 leaves the
    // visibility at 5000.
    added->playback = 1;
    EXPECT_EQ(1, world.IsPlayingRecord());
    EXPECT_EQ(0, world.SetVisibility(9000));
    EXPECT_EQ(0, world.SetWind(KwVec3(5, 0, 0)));
    EXPECT_EQ(5000.0, world.GetVisibility());
    EXPECT_EQ(0, world.GetAirplaneId(added));

    // The answer is 1 while the position is free and 0 once an airplane holds it. Field and name
    // must both match: with RW taken on field 0, RW on field 1 still gives 1.
    EXPECT_EQ(1, world.CheckStartPositionIsUsed(0, "RW"));
    added->placement.startFieldId = 0;
    added->placement.startPosition.Set("RW");
    EXPECT_EQ(0, world.CheckStartPositionIsUsed(0, "RW"));
    EXPECT_EQ(1, world.CheckStartPositionIsUsed(1, "RW"));
}

TEST(AvWorldServicesTest, DeletingAnAirplaneLeavesNoPointerToIt)
{
    AvWorld world;
    world.PrepareSimulation();
    AvSimulation *sim = world.GetSimulation();
    AvAirplane a;
    AvGround g;
    AvAirplane *added = sim->AddAirplane(a, 1, 0);
    AvGround *ground = sim->AddGround(g, 0);
    // This gives the deletion a second pointer to clear, held by an object other than the
    // simulation itself.
    ground->GetProperty().SetAirTarget(added);
    // The key is read now because added must not be dereferenced after the deletion, while the
    // lookup that has to fail still needs it.
    const unsigned key = added->GetSearchKey();
    EXPECT_EQ(added, sim->FindAirplaneBySearchKey(key));
    EXPECT_EQ(1, sim->DeleteAirplane(added));
    EXPECT_EQ(nullptr, sim->GetPlayerAirplane());
    EXPECT_EQ(nullptr, ground->GetProperty().GetAirTarget());
    EXPECT_EQ(nullptr, sim->FindAirplaneBySearchKey(key));
    // The simulation holds its own airplane, not the local one passed to AddAirplane, so the
    // address of a is unknown to it and nothing is deleted.
    EXPECT_EQ(0, sim->DeleteAirplane(&a));  // not of this simulation
    EXPECT_EQ(1, sim->DeleteGround(ground));
    EXPECT_EQ(0, sim->GetNumGround());
}

// Each forwarder answers its neutral value without a simulation and, with
// one, reaches the simulation: the check looks at the simulation afterwards.
TEST(AvWorldServicesTest, ForwardersReachTheSimulation)
{
    struct Case
    {
        const char *what;
        std::function<int(AvWorld &)> call;
        // These are the expected results of the same call before and after PrepareSimulation.
        int without, with;
        std::function<bool(AvSimulation &)> check;
    };
    // Rows with this check rest on the return value alone.
    const auto any = [](AvSimulation &) { return true; };
    const KwVec3 origin(0, 0, 0);
    const Case cases[] = {
        {"SetMissionGoal",
         [](AvWorld &w) {
             AvMissionGoal goal;
             goal.flags = AVGOAL_LAND;
             goal.duration = 90.0;
             return w.SetMissionGoal(goal);
         },
         0, 1, [](AvSimulation &s) { return s.GetMissionGoal().flags == AVGOAL_LAND; }},
        {"PrepareReplay", [](AvWorld &w) { return w.PrepareReplay(); }, 0, 1, any},
        {"SetReplayMode",
         [](AvWorld &w) {
             // SetReplayMode gives no result to compare, so the lambda answers 1 in both states
             // and the check on the recorder's mode carries the row.
             w.SetReplayMode(AVREPLAY_PAUSE);
             return 1;
         },
         1, 1, [](AvSimulation &s) { return s.GetRecorder().GetReplayMode() == AVREPLAY_PAUSE; }},
        {"DeleteRecord", [](AvWorld &w) { return w.DeleteRecord(10.0, 20.0); }, 0, 1, any},
        {"ThinOutRecords", [](AvWorld &w) { return w.ThinOutRecords(1.0); }, 0, 0, any},
        {"QuantizeRecords",
         [](AvWorld &w) {
             w.QuantizeRecords(0.01, 0.001);
             return 1;
         },
         1, 1, any},
        {"SetFogVisibility", [](AvWorld &w) { return w.SetFogVisibility(1, 3000.0); }, 0, 1,
         [](AvSimulation &s) { return s.GetWeather().GetFog() == 1 && s.GetWeather().GetVisibility() == 3000.0; }},
        {"MakeSolidClouds", [&](AvWorld &w) { return w.MakeSolidClouds(3, origin, 8000.0, 2000.0, 1000.0, 1500.0); },
         0, 1, [](AvSimulation &s) { return s.GetSolidClouds().GetCount() == 3; }},
        {"CountPrimaryGroundTargets", [](AvWorld &w) { return w.CountPrimaryGroundTargets(0); }, 0, 0, any},
        {"HasLivePrimaryGroundTarget", [](AvWorld &w) { return w.HasLivePrimaryGroundTarget(); }, 0, 0, any},
        {"HasLivePrimaryGroundTargetAndRegion6",
         [](AvWorld &w) { return w.HasLivePrimaryGroundTargetAndRegion6(); }, 0, 0, any},
        {"FindRunwayAt",
         [&](AvWorld &w) {
             // No field has been added to the world, so there is no runway to find even with a
             // simulation.
             KwVec3 rect[4];
             return w.FindRunwayAt(rect, origin);
         },
         0, 0, any},
        {"ReloadFlightConfig (no file here)", [](AvWorld &w) { return w.ReloadFlightConfig(); }, 0, 0, any},
    };
    aerotest::CaptureLog log;
    for (const Case &c : cases) {
        // A new world for each row keeps one call's changes, such as the fog or the replay mode,
        // out of the next row.
        AvWorld world;
        EXPECT_EQ(c.without, c.call(world)) << c.what;
        // A forwarder must not create a simulation as a side effect of being called too early.
        EXPECT_EQ(nullptr, world.GetSimulation()) << c.what;
        world.PrepareSimulation();
        EXPECT_EQ(c.with, c.call(world)) << c.what;
        EXPECT_TRUE(c.check(*world.GetSimulation())) << c.what;
    }
    // Checked after the last row, this also covers ReloadFlightConfig, which must answer 0 for the
    // absent file without logging an error.
    EXPECT_EQ(0, log.Errors());
}

TEST(AvWorldServicesTest, TheFlightOptionsAreReadAgainOnEveryPreparation)
{
    aerotest::ScratchFolder folder("flightoptions");
    // The world looks for config/flight.cfg relative to the current folder, so the scratch folder
    // has to be the current one.
    aerotest::InFolder inFolder(folder.Path());
    std::filesystem::create_directory(folder.File("config"));
    folder.Write("config/flight.cfg", "VISIBILIT 4000.00m\n");
    AvWorld world;
    ASSERT_EQ(1, world.PrepareSimulation());
    EXPECT_EQ(4000.0, world.GetVisibility());
    AvSimulation *sim = world.GetSimulation();
    // Each rewrite uses a different distance, so the visibility tells which reading it came from:
    // 4000 from the first preparation, 6000 from the second, 7000 from the explicit reload.
    folder.Write("config/flight.cfg", "VISIBILIT 6000.00m\n");
    ASSERT_EQ(1, world.PrepareSimulation());
    EXPECT_EQ(sim, world.GetSimulation());
    EXPECT_EQ(6000.0, world.GetVisibility());
    folder.Write("config/flight.cfg", "VISIBILIT 7000.00m\n");
    EXPECT_EQ(1, world.ReloadFlightConfig());
    EXPECT_EQ(7000.0, world.GetVisibility());
}

TEST(AvWorldServicesTest, TerminatingDropsTheQueuedKeys)
{
    aerotest::CaptureLog log;
    AvKeyQueue queue;
    AvKeyQueue *saved = avKeyQueue;
    // The global now points at a local object and must be put back before the test returns. The
    // EXPECT checks below carry on after a failure and so reach the restore; an ASSERT would skip
    // it.
    avKeyQueue = &queue;
    queue.Push(57);
    queue.Push(38);
    AvWorld world;
    EXPECT_EQ(0, world.TerminateAndFlushKeys());
    EXPECT_EQ(2, queue.Count()) << "nothing happens without a simulation";
    world.PrepareSimulation();
    EXPECT_EQ(1, world.TerminateAndFlushKeys());
    EXPECT_EQ(0, queue.Count());
    avKeyQueue = saved;
}

// The world looks for the runway field by field and stops at the first.
TEST(AvWorldServicesTest, FindRunwayAtTriesEveryField)
{
    aerotest::CaptureLog log;
    aerotest::SampleSimulation s;
    // Using the sample's own template gives the second field the same runway, moved by 20000 along
    // x.
    const char *fieldName = s.world.GetFieldTemplateName(0);
    ASSERT_NE(nullptr, s.world.AddField(fieldName, KwVec3(20000, 0, 0), KwAttitude(0, 0, 0), 0, 0));
    struct Case
    {
        const char *what;
        KwVec3 point;
        int found;
        double centreX;
    } cases[] = {
        {"first field", KwVec3(0, 0, 100), 1, 0.0},
        {"second field only", KwVec3(20000, 0, 100), 1, 20000.0},
        {"between them", KwVec3(10000, 0, 0), 0, 0.0},
    };
    for (const Case &c : cases) {
        KwVec3 rect[4];
        EXPECT_EQ(c.found, s.world.FindRunwayAt(rect, c.point)) << c.what;
        if (c.found == 1) {
            // Corners 0 and 2 lie diagonally opposite, so their mean is the runway's centre. It
            // shows which field answered: 0 for the first, 20000 for the second.
            EXPECT_NEAR(c.centreX, (rect[0].x() + rect[2].x()) / 2.0, 1e-6) << c.what;
        }
    }
}

}  // namespace
