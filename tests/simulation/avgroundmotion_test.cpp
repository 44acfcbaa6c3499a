/*
 * Loads a road and a tank from scratch files through the world's template calls, then drives the
 * tank by calling MoveAlongPath directly with a fixed time step. The fixture builds a fresh world
 * for each test. One test assigns no path and checks that only the clock advances; the other hands
 * the tank the road's point set and checks step length, turn rate and the final stop.
 */
#include <math.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "simulation/world/avworld.h"

namespace {

// A field with an open road from (0, 0, 0) east to (200, 0, 0) and then
// north to (200, 0, 200), and a tank that drives at 10 m/s, turning at most
// 30 degrees a second.
class GroundMotionTest : public testing::Test
{
protected:
    // The order matters: the data files must exist before the templates that name them are added,
    // and the templates before AddField and AddGround ask for F and TANK.
    GroundMotionTest() : folder("motion"), inFolder(folder.Path())
    {
        folder.Write("f.fld", "FIELD\nPST\nTAG ROAD\nISLOOP FALSE\nPNT 0 0 0\nPNT 200 0 0\nPNT 200 0 200\nEND\nENDF\n");
        folder.Write("f.stp", "N X\n");
        folder.Write("a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n");
        folder.Write("tank.dat", "IDENTIFY TANK\nGRNDTYPE TANK\nMAXSPEED 10m/s\nMAXROTAT 30deg\n");
        world.AddGroundTemplate("tank.dat", "a.srf", "a.srf", nullptr, nullptr);
        world.AddFieldTemplate("F", "f.fld", "f.stp", nullptr);
        world.PrepareSimulation();
        field = world.AddField("F", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 0, 0);
        tank = world.AddGround("TANK", 0);
    }
    // Must stay ahead of inFolder, which is initialized from folder.Path(): members are built in
    // this order and destroyed in reverse, so the folder also outlasts the world.
    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvWorld world;
    AvField *field = nullptr;
    AvGround *tank = nullptr;
};

TEST_F(GroundMotionTest, AnObjectWithoutMotionStaysButItsClockRuns)
{
    ASSERT_NE(nullptr, tank);
    tank->SetPosition(KwVec3(5, 0, 5));
    for (int i = 0; i < 10; ++i) {
        tank->MoveAlongPath(world.GetSimulation(), 0.1);
    }
    EXPECT_EQ(KwVec3(5, 0, 5), tank->GetPosition());
    EXPECT_NEAR(1.0, tank->GetProperty().status.motionClock, 1e-9);
}

TEST_F(GroundMotionTest, AFollowerDrivesThePathAtItsSpeedAndStopsAtItsEnd)
{
    ASSERT_NE(nullptr, tank);
    KwSceneryPointSetList sets;
    ASSERT_EQ(1, field->GetPointSetsByTag(sets, "ROAD"));
    ASSERT_EQ(1, sets.GetN());
    tank->path.motionPath = sets[0];
    tank->SetAttitude(KwAttitude(-KW_PI / 2.0, 0, 0));  // nose to +x, along the first leg
    const double dt = 0.05;
    double maxTurn = 0.0;
    KwVec3 previous = tank->GetPosition();
    // 1200 steps of 0.05 s make 60 s, enough for 600 m at full speed. The two legs measure 400 m,
    // so there is time to arrive and stop.
    for (int i = 0; i < 20 * 60; ++i) {
        tank->MoveAlongPath(world.GetSimulation(), dt);
        const double step = (tank->GetPosition() - previous).Length();
        EXPECT_LE(step, 10.0 * dt + 1e-9);
        maxTurn = fmax(maxTurn, fabs(tank->GetProperty().status.turnRate));
        previous = tank->GetPosition();
    }
    EXPECT_LE(maxTurn, 30.0 * KW_PI / 180.0 + 1e-12);
    EXPECT_GT(maxTurn, 0.1);  // it turned the corner
    // Past its last point it stands still, near the end of the road.
    EXPECT_LT((tank->GetPosition() - KwVec3(200, 0, 200)).Length(), 10.0);
    EXPECT_EQ(0.0, tank->GetProperty().GetSpeed());
    EXPECT_EQ(0.0, tank->GetProperty().status.turnRate);
}

}  // namespace
