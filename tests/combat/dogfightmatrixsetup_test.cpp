// The dogfight set-up of the matrix tools: an airplane is armed by its
// data file's gun, whatever round limit it states, and takes only what it
// can carry.

#include <gtest/gtest.h>

#include <string>

#include "autopilot/avautopilots.h"
#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tools/dogfightsetup.h"
#include "world/weapons/avweapontype.h"

namespace {

// The keyword has to be the whole first word of its line. A leading tab is accepted, REM in front
// hides the keyword, and MACHNGUNS or *590, which merely begin like a keyword, count for nothing.
TEST(DogfightMatrixSetUp, AGunIsALineOfAGunPositionInTheDataFile)
{
    const struct
    {
        const char *text;
        int gun;
    } cases[] = {
        {"IDENTIFY A\nMACHNGUN 0m -0.5m 4m\n", 1},
        {"IDENTIFY A\n\tMACHNGN3 0m 0m 4m\n", 1},
        {"IDENTIFY A\n*59 0m 0m 4m\n", 1},         // the compact form of MACHNGUN
        {"IDENTIFY A\nMAXNMGUN 500\nINITIGUN 500\n", 0},  // a limit and a load, but no gun
        {"IDENTIFY A\nREM MACHNGUN 0m 0m 4m\n", 0},
        {"IDENTIFY A\nMACHNGUNS 0m 0m 4m\n*590 1\n", 0},
        {"", 0},
    };
    aerotest::ScratchFolder folder("dogfightgun");
    for (const auto &c : cases) {
        folder.Write("a.dat", c.text);
        EXPECT_EQ(c.gun, AvDataFileHasGun(folder.File("a.dat").c_str())) << c.text;
    }
    // A missing file and a null path both answer 0, just as a file without a gun does.
    EXPECT_EQ(0, AvDataFileHasGun(folder.File("missing.dat").c_str()));
    EXPECT_EQ(0, AvDataFileHasGun(nullptr));
}

class DogfightMatrixWorld : public testing::Test
{
protected:
    // inData is the first member, so it is set up before the lists are read and outlives the
    // world. The seed is taken before the body runs, ahead of any draw the set-up makes.
    DogfightMatrixWorld() : inData(AERO_SAMPLE_DATA), seed(AvRandState())
    {
        AvInstallAutopilots();
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        // The simulation is prepared before the field is added, and the templates are read before
        // both because airplanes and fields are asked for by name.
        world.PrepareSimulation();
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
    }
    ~DogfightMatrixWorld() override
    {
        world.TerminateSimulation();
        // The seed goes back after the simulation has ended, so draws made while ending it are
        // undone too.
        AvSrand(seed);
    }
    aerotest::InFolder inData;
    aerotest::CaptureLog log;
    unsigned seed;
    AvWorld world;
};

// Rounds asked for, held to a stated limit; none without a gun.
TEST_F(DogfightMatrixWorld, RoundsAreWhatTheAirplaneCarries)
{
    AvAirplane *team = world.AddAirplane("SAMPLE_TEAMJET", 0, 0);  // MAXNMGUN 500
    AvAirplane *biz = world.AddAirplane("SAMPLE_BIZJET", 0, 0);    // no gun, no limit
    ASSERT_NE(nullptr, team);
    ASSERT_NE(nullptr, biz);
    const struct
    {
        const AvAirplane *airplane;
        int gun, asked, rounds;
    } cases[] = {
        {team, 1, 800, 500}, {team, 1, 200, 200}, {team, 0, 500, 0}, {biz, 1, 500, 500}, {biz, 0, 500, 0},
    };
    // The gun flag is taken as given: the bizjet, which has no gun, still gets the 500 asked for
    // when the flag is 1. With the flag at 0 the answer is 0 whatever was asked.
    for (const auto &c : cases) {
        EXPECT_EQ(c.rounds, AvDogfightRounds(*c.airplane, c.gun, c.asked))
            << c.airplane->GetProperty().GetIdentifier() << " " << c.gun << " " << c.asked;
    }
    EXPECT_EQ(1, AvTemplateHasGun(world, "SAMPLE_TEAMJET"));
    EXPECT_EQ(0, AvTemplateHasGun(world, "SAMPLE_BIZJET"));
    // An unknown name answers 0 like a template without a gun, so the result cannot tell the two
    // apart.
    EXPECT_EQ(0, AvTemplateHasGun(world, "NO_SUCH_AIRPLANE"));
}

TEST_F(DogfightMatrixWorld, AnAirplaneWithoutAGunFightsWithoutRounds)
{
    AvDogfightSetUp s;
    s.airplanes[0] = "SAMPLE_TEAMJET";
    s.airplanes[1] = "SAMPLE_BIZJET";
    // One request serves both airplanes and is cut for each: 700 becomes 500 for the first and 0
    // for the second.
    s.gunRounds = 700;
    std::vector<AvAirplane *> fighters;
    ASSERT_EQ(1, AvSetUpDogfight(world, s, fighters));
    ASSERT_EQ(2u, fighters.size());
    EXPECT_EQ(500, fighters[0]->GetProperty().GetNumWeapon(AVWEAPON_GUN)) << "its limit";
    EXPECT_EQ(0, fighters[1]->GetProperty().GetNumWeapon(AVWEAPON_GUN)) << "no gun";
    // Leaving an airplane without rounds is a normal outcome and must not log an error.
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

}  // namespace
