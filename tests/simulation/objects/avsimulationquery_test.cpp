/*
 * Checks the questions a simulation answers about places: what pavement a point is on, whether a
 * stretch is runway and free of airplanes, how high the ground is, and which region, tower, path
 * or exit belongs to a tag or position. The first tests each build their own SampleSimulation, so
 * nothing one of them moves or crashes reaches the next. The later tests share a fixture that
 * writes a small field to a scratch folder, reads it as scenery and adds it 1000 m east, so an
 * answer left in field co-ordinates fails. Several output arguments start with wrong values to
 * expose a call that writes nothing.
 */
#include <math.h>

#include <string>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "geometry/scenery/kwscenery.h"
#include "simulation/avsimulation.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// Points of the sample field: its runway (id 1, 60 x 3000 m along z), the
// shoulders and overruns and the taxiway with its connectors (id 2), grass
// between them and the sea outside the island.
TEST(SimulationQuery, RunwayLookUpsOnTheSampleField)
{
    aerotest::SampleSimulation s;
    struct Case
    {
        const char *what;
        KwVec3 point;
        // The two look-ups differ in strictness: IsOnRunway also accepts the shoulder, overrun,
        // taxiway and connector, while FindRunwayAt accepts the runway rectangle alone. The
        // taxiway point (200, 0, 700) therefore expects 1 and 0.
        int onRunway, runwayFound;
    } cases[] = {
        {"runway centre", KwVec3(0, 0, 0), 1, 1},
        {"runway near the 18 end", KwVec3(-25, 0, 1450), 1, 1},
        {"runway near the 36 end", KwVec3(25, 0, -1450), 1, 1},
        {"shoulder", KwVec3(-40, 0, 0), 1, 0},
        {"overrun", KwVec3(0, 0, 1600), 1, 0},
        {"taxiway", KwVec3(200, 0, 700), 1, 0},
        {"connector", KwVec3(100, 0, 600), 1, 0},
        {"grass between runway and taxiway", KwVec3(100, 0, 300), 0, 0},
        {"beyond the overrun", KwVec3(0, 0, 1700), 0, 0},
        {"sea", KwVec3(9000, 0, 9000), 0, 0},
    };
    for (const Case &c : cases) {
        KwVec3 rect[4];
        EXPECT_EQ(c.onRunway, s.sim.IsOnRunway(c.point)) << c.what;
        EXPECT_EQ(c.runwayFound, s.sim.FindRunwayAt(0, c.point, rect)) << c.what;
        // The rectangle is checked by its extremes, so the test does not depend on the order of
        // the corners. A 60 x 3000 m runway centred on the origin must span -30 to 30 in x and
        // -1500 to 1500 in z.
        if (c.runwayFound == 1) {
            double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
            for (const KwVec3 &v : rect) {
                minX = fmin(minX, v.x()), maxX = fmax(maxX, v.x());
                minZ = fmin(minZ, v.z()), maxZ = fmax(maxZ, v.z());
            }
            EXPECT_NEAR(-30, minX, 1e-6) << c.what;
            EXPECT_NEAR(30, maxX, 1e-6) << c.what;
            EXPECT_NEAR(-1500, minZ, 1e-6) << c.what;
            EXPECT_NEAR(1500, maxZ, 1e-6) << c.what;
        }
        EXPECT_EQ(0, s.sim.FindRunwayAt(1, c.point, rect)) << "no second field";
        EXPECT_EQ(0.0, s.sim.GetFieldElevation(c.point.x(), c.point.z())) << c.what;
    }
}

TEST(SimulationQuery, RunwayAlongTestsFivePointsOfTheStretch)
{
    aerotest::SampleSimulation s;
    const KwVec3 north(0, 0, 2);  // need not be of unit length
    // The direction has length 2, so scaling by it unnormalised would put the end at z = 4200 and
    // fail. Normalised, 2800 m ends at 1400 on the runway, 3000 m at 1600 on the overrun, and 3200
    // m at 1800, past all pavement on that line.
    EXPECT_EQ(1, s.sim.IsRunwayAlong(KwVec3(0, 0, -1400), north, 2800.0));
    EXPECT_EQ(1, s.sim.IsRunwayAlong(KwVec3(0, 0, -1400), north, 3000.0)) << "ends on the overrun";
    EXPECT_EQ(0, s.sim.IsRunwayAlong(KwVec3(0, 0, -1400), north, 3200.0));
    EXPECT_EQ(0, s.sim.IsRunwayAlong(KwVec3(0, 0, -1400), KwVec3(1, 0, 0), 200.0)) << "across onto grass";
    // With length 0 the whole stretch shrinks to its start, so the answer is that of the start
    // point: 1 on the runway, 0 on the grass.
    EXPECT_EQ(1, s.sim.IsRunwayAlong(KwVec3(0, 0, 0), north, 0.0));
    EXPECT_EQ(0, s.sim.IsRunwayAlong(KwVec3(100, 0, 300), north, 0.0));
}

TEST(SimulationQuery, RunwayIsClearUnlessALiveAirplaneOnTheGroundIsOnTheStretch)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddAirplaneAt("SAMPLE_TEAMJET", "RW36", 0);
    ASSERT_NE(nullptr, a);
    AvAirplaneProperty &p = a->GetProperty();
    // The height of the parked airplane is kept for the ground cases, so that only place and state
    // vary between them.
    const double h = a->GetPosition().y();
    const int ground = AVSTATE_ONGROUND;
    struct Case
    {
        const char *what;
        KwVec3 position;
        int state;
        int clear;
    } cases[] = {
        {"29 m beside the line", KwVec3(29, h, 0), ground, 0},
        {"31 m beside the line", KwVec3(31, h, 0), ground, 1},
        {"at the start", KwVec3(0, h, -1500), ground, 1},
        {"behind the start", KwVec3(0, h, -1600), ground, 1},
        {"just inside the length", KwVec3(0, h, 1480), ground, 0},
        {"beyond the length", KwVec3(0, h, 1500), ground, 1},
        {"dead on the line", KwVec3(0, h, 0), AVSTATE_DEAD, 1},
        {"in the air over the line", KwVec3(0, 100, 0), AVSTATE_FLYING, 1},
    };
    for (const Case &c : cases) {
        p.SetPosition(c.position);
        p.status.airplaneState = c.state;
        // The stretch runs from z = -1500 to 1490, so an airplane at 1480 blocks it and one at
        // 1500 does not. An airplane exactly at the start does not block either, and to the side
        // the limit lies between 29 and 31 m.
        EXPECT_EQ(c.clear, s.sim.IsRunwayClear(KwVec3(0, 0, -1500), KwVec3(0, 0, 3), 2990.0)) << c.what;
    }
}

TEST(SimulationQuery, TowersRegionsAndIlsOfTheSampleField)
{
    aerotest::SampleSimulation s;
    ASSERT_EQ(1, s.sim.GetNumTowerPosition());
    EXPECT_NEAR(300.0, s.sim.GetTowerPosition(0).x(), 1e-6);
    EXPECT_NEAR(300.0, s.sim.GetTowerPosition(0).z(), 1e-6);
    // An index past the last tower gives a zero vector.
    EXPECT_EQ(0.0, s.sim.GetTowerPosition(1).Length());
    // Starts away from the expected origin, so the look-up must really write the centre.
    KwVec3 centre(9, 9, 9);
    EXPECT_EQ(1, s.sim.GetRegionCenterByTag(centre, "RW18_36"));
    EXPECT_NEAR(0.0, centre.Length(), 1e-6);
    EXPECT_EQ(0, s.sim.GetRegionCenterByTag(centre, "NO_SUCH_TAG"));
    EXPECT_EQ(nullptr, s.sim.FindMotionPathByTag("ILS18")) << "the sample has no motion paths";

    s.sim.MakeIlsAndVorList();
    // The list is read only after the call above has built it. Valid indices are 0 to 2, and those
    // on either side give null.
    ASSERT_EQ(3, s.sim.GetNumIlsGround());
    EXPECT_EQ(s.sim.FindGroundByTag("ILS18"), s.sim.GetIlsGround(0));
    EXPECT_EQ(s.sim.FindGroundByTag("CV1"), s.sim.GetIlsGround(2));
    EXPECT_EQ(nullptr, s.sim.GetIlsGround(3));
    EXPECT_EQ(nullptr, s.sim.GetIlsGround(-1));
}

TEST(SimulationQuery, SpaceIsOccupiedWhereALiveAirplaneStands)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddAirplaneAt("SAMPLE_TEAMJET", "RW36", 0);
    ASSERT_NE(nullptr, a);
    s.sim.PrepareSimulation();
    const KwShellVisual &shell = *a->GetCollisionShell();
    const KwVec3 at = a->GetPosition();
    // The airplane's own shell serves as the probe: shifted by 1 m and 2 m it still overlaps the
    // airplane, shifted by 500 m it does not.
    EXPECT_EQ(1, s.sim.IsSpaceOccupied(shell, at + KwVec3(1, 0, 2), a->GetAttitude()));
    EXPECT_EQ(0, s.sim.IsSpaceOccupied(shell, at + KwVec3(0, 0, 500), a->GetAttitude()));
    a->GetProperty().Crash(7);
    // Same spot as the airplane, yet free, because a crashed airplane no longer occupies space.
    EXPECT_EQ(0, s.sim.IsSpaceOccupied(shell, at, a->GetAttitude()));
}

// A field of its own, placed 1000 m east: a runway along z, a runway of
// exactly 500 m, three exit paths (id 10), a motion path, and three square
// elevation grids of 1 km: a plateau at 100 m, a pit at -50 m and a slope
// from 0 to 100 m northward.
const char kExitField[] =
    "FIELD\nGND 0 0 0\nSKY 0 0 0\n"
    "PCK PLATEAU.TER 8\nTerrMesh\nNBL 1 1\nTMS 1000 1000\nBLO 100\nBLO 100\nBLO 100\nBLO 100\nEND\n"
    "PCK PIT.TER 8\nTerrMesh\nNBL 1 1\nTMS 1000 1000\nBLO -50\nBLO -50\nBLO -50\nBLO -50\nEND\n"
    "PCK SLOPE.TER 8\nTerrMesh\nNBL 1 1\nTMS 1000 1000\nBLO 0\nBLO 0\nBLO 100\nBLO 100\nEND\n"
    "TER\nFIL \"PLATEAU.TER\"\nPOS 2000.00 0.00 0.00 0.00 0.00 0.00\nID 0\nEND\n"
    "TER\nFIL \"PIT.TER\"\nPOS 4000.00 0.00 0.00 0.00 0.00 0.00\nID 0\nEND\n"
    "TER\nFIL \"SLOPE.TER\"\nPOS 6000.00 0.00 0.00 0.00 0.00 0.00\nID 0\nEND\n"
    "RGN\nPOS 0.00 0.00 0.00 0.00 0.00 0.00\nID 1\nTAG \"RWY\"\nARE -30 -1500 30 1500\nEND\n"
    "RGN\nPOS 0.00 0.00 0.00 0.00 0.00 0.00\nID 1\nTAG \"SHORT\"\nARE 500 0 530 500\nEND\n"
    "PST\nPOS 0.00 0.00 0.00 0.00 0.00 0.00\nID 10\nTAG \"EXIT_NEAR\"\nPNT 0 0 200\nPNT 100 0 300\nEND\n"
    "PST\nPOS 0.00 0.00 0.00 0.00 0.00 0.00\nID 10\nTAG \"EXIT_FAR\"\nPNT 0 0 800\nPNT 100 0 900\nEND\n"
    "PST\nPOS 0.00 0.00 0.00 0.00 0.00 0.00\nID 10\nTAG \"EXIT_SOUTH\"\nPNT 0 0 -200\nPNT -100 0 -300\nEND\n"
    "PST\nPOS 0.00 0.00 0.00 0.00 0.00 0.00\nID 3\nTAG \"PATROL\"\nPNT 600 0 0\nPNT 700 0 0\nEND\n"
    "ENDF\n";

class ExitFieldTest : public testing::Test
{
protected:
    ExitFieldTest() : folder("exitfield"), sim(nullptr)
    {
        folder.Write("exit.fld", kExitField);
        // ASSERT macros cannot be used in a constructor, so a failed read is reported here and the
        // test body still runs.
        EXPECT_EQ(KWOK, scenery.ReadFieldFile(folder.File("exit.fld").c_str()));
        AvField f;
        f.SetScenery(&scenery);
        sim.AddField(f, KwVec3(1000, 0, 0), KwAttitude(0, 0, 0));
    }
    aerotest::ScratchFolder folder;
    // Declared before sim and so destroyed after it, which keeps the scenery alive as long as the
    // simulation that was given its address.
    KwScenery scenery;
    AvSimulation sim;
};

TEST_F(ExitFieldTest, ClearingPathIsTheNearestExitAheadOfAnAlignedAirplane)
{
    const double deg = KW_PI / 180.0;
    struct Case
    {
        const char *what;
        KwVec3 position;
        double heading;
        // Zero can stand for "none" because no exit path of this field starts at z = 0. The cases
        // at 4 and 6 degrees bracket the allowed misalignment, in both runway directions.
        double firstZ;  // of the path chosen; 0 for none
    } cases[] = {
        {"facing north at the middle", KwVec3(1000, 2, 0), 0.0, 200},
        {"facing north past the near exit", KwVec3(1000, 2, 300), 0.0, 800},
        {"facing south", KwVec3(1000, 2, 0), 180 * deg, -200},
        {"4 degrees off", KwVec3(1000, 2, 0), 4 * deg, 200},
        {"4 degrees off facing south", KwVec3(1000, 2, 0), 184 * deg, -200},
        {"6 degrees off", KwVec3(1000, 2, 0), 6 * deg, 0},
        {"beside the runway", KwVec3(1100, 2, 0), 0.0, 0},
        {"no exit ahead", KwVec3(1000, 2, 1000), 0.0, 0},
    };
    for (const Case &c : cases) {
        KwArray<KwVec3> path;
        // A leftover point, which the call must drop whether or not it finds a path.
        path.Append(KwVec3(1, 2, 3));
        const int found = sim.GetRunwayClearingPath(path, c.position, KwAttitude(c.heading, 0, 0));
        EXPECT_EQ(c.firstZ != 0 ? 1 : 0, found) << c.what;
        if (found == 1) {
            ASSERT_EQ(2, path.GetN()) << c.what;
            EXPECT_NEAR(1000.0, path[0].x(), 1e-6) << c.what << ": world co-ordinates";
            EXPECT_NEAR(c.firstZ, path[0].z(), 1e-6) << c.what;
        } else {
            EXPECT_EQ(0, path.GetN()) << c.what;
        }
    }
}

TEST_F(ExitFieldTest, ElevationIsTheHighestFieldGroundButNeverBelowZero)
{
    struct Case
    {
        // World co-ordinates: the plateau's x of 3500 is 1000 for the field, 2000 for the grid and
        // 500 to its middle.
        double x, z, elevation;
        bool level;
    } cases[] = {
        {3500, 500, 100, true},   // the plateau, 1000 m east of the field's origin
        {5500, 500, 0, true},     // the pit is held at 0
        {7500, 500, 50, false},   // half way up the slope
        {1000, 0, 0, true},       // the runway, no grid
        {-90000, 0, 0, true},     // the sea
    };
    for (const Case &c : cases) {
        double e = -1;
        KwVec3 n;
        sim.GetFieldElevationAndNormal(e, n, c.x, c.z);
        EXPECT_NEAR(c.elevation, e, 1e-6) << c.x << " " << c.z;
        EXPECT_NEAR(c.elevation, sim.GetFieldElevation(c.x, c.z), 1e-6) << c.x << " " << c.z;
        EXPECT_NEAR(1.0, n.Length(), 1e-9) << c.x << " " << c.z;
        // The slope rises 100 m over 1000 m, so its unit normal has y of about 0.995 and fails the
        // level test. Over the pit the normal must be upright, like the height held at 0.
        EXPECT_EQ(c.level, fabs(n.y() - 1.0) < 1e-9) << c.x << " " << c.z;
    }
}

TEST_F(ExitFieldTest, RunwayOfExactly500MetresIsNotFoundAndMotionPathsComeByTag)
{
    aerotest::CaptureLog log;
    KwVec3 rect[4];
    // The point is the middle of SHORT, 500 to 530 m in the field plus the 1000 m offset. The log
    // line shows that the region was found and measured before its length ruled it out.
    EXPECT_EQ(0, sim.FindRunwayAt(0, KwVec3(1515, 0, 250), rect));
    EXPECT_NE(std::string::npos, log.Text(KWLOG_INFO).find("Found Runway Length=500.0")) << log.AllText();
    EXPECT_EQ(1, sim.FindRunwayAt(0, KwVec3(1000, 0, 250), rect));

    const KwSceneryPointSet *patrol = sim.FindMotionPathByTag("PATROL");
    ASSERT_NE(nullptr, patrol);
    KwArray<KwVec3, 1> points;
    ASSERT_EQ(1, sim.GetPointSetPoints(points, patrol));
    ASSERT_EQ(2, points.GetN());
    // The path's first point, 600 in the field, comes back in world co-ordinates.
    EXPECT_NEAR(1600.0, points[0].x(), 1e-6);
    EXPECT_EQ(nullptr, sim.FindMotionPathByTag("patrol")) << "tags compare exactly";
    KwVec3 centre;
    // The look-up by tag has no length condition, so it finds the region that FindRunwayAt turned
    // down.
    EXPECT_EQ(1, sim.GetRegionCenterByTag(centre, "SHORT"));
    EXPECT_NEAR(1515.0, centre.x(), 1e-6);
    EXPECT_NEAR(250.0, centre.z(), 1e-6);
}

}  // namespace
