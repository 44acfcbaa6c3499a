/*
 * Checks how AvWorld answers with and without a simulation behind it, and how the simulation lets
 * go of deleted objects. PrepareSimulation has to come before GetSimulation is used, and calling
 * it again keeps the simulation already there. Marking an airplane as played back turns the
 * weather setters into refusals.
 */
#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "tests/support/testlogsink.h"
#include "simulation/avworld.h"

namespace {

TEST(AvWorldServicesTest, WithoutASimulationEveryServiceAnswersItsNeutralValue)
{
    aerotest::CaptureLog log;
    AvWorld world;
    // The result is dereferenced, so even a world without a simulation must return a valid
    // pointer.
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
    EXPECT_EQ(-1, world.GetAirplaneId(nullptr));
    EXPECT_EQ(0, log.Errors());
    // The only call here that logs an error, which is why the count is checked before and after
    // it.
    EXPECT_EQ(0, world.CheckStartPositionIsUsed(0, "RW"));
    EXPECT_EQ(1, log.Errors());
    EXPECT_EQ(0, world.TerminateSimulation());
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
    EXPECT_EQ(1, world.PlayerHasNoFlightRecord());
    // From here on the setters return 0 and the visibility stays at 5000.
    added->playback = 1;
    EXPECT_EQ(1, world.IsPlayingRecord());
    EXPECT_EQ(0, world.SetVisibility(9000));
    EXPECT_EQ(0, world.SetWind(KwVec3(5, 0, 0)));
    EXPECT_EQ(5000.0, world.GetVisibility());
    EXPECT_EQ(0, world.GetAirplaneId(added));

    // A 1 means that the start is free and a 0 that an airplane holds it. Both the field and the
    // name must match, so RW at field 1 stays free.
    EXPECT_EQ(1, world.CheckStartPositionIsUsed(0, "RW"));
    added->startFieldId = 0;
    added->startPosition.Set("RW");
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
    ground->GetProperty().SetAirTarget(added);
    // The key is taken before the deletion, because added may not be dereferenced afterwards.
    const unsigned key = added->GetSearchKey();
    EXPECT_EQ(added, sim->FindAirplaneBySearchKey(key));
    EXPECT_EQ(1, sim->DeleteAirplane(added));
    EXPECT_EQ(nullptr, sim->GetPlayerAirplane());
    EXPECT_EQ(nullptr, ground->GetProperty().GetAirTarget());
    EXPECT_EQ(nullptr, sim->FindAirplaneBySearchKey(key));
    // The simulation holds an airplane of its own made from a, so a itself is unknown to it.
    EXPECT_EQ(0, sim->DeleteAirplane(&a));  // not of this simulation
    EXPECT_EQ(1, sim->DeleteGround(ground));
    EXPECT_EQ(0, sim->GetNumGround());
}

}  // namespace
