/*
 * Checks how "N", "C" and "P" lines turn into a named start position and how an airplane is put on
 * it. The first tests fill a field template in memory and look starts up by name or index, or hand
 * command lines straight to the info and skip the template. The fixture tests go the whole way:
 * files are read into templates, a simulation is prepared, a field and an airplane are added, and
 * the airplane is then settled. That order matters, since the world adds neither field nor
 * airplane without a simulation.
 */
#include "core/kwconstants.h"
#include "world/objects/avstartposition.h"

#include <math.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/airplane/avairplane.h"
#include "simulation/world/avworld.h"

namespace {

// Appends to whatever lines the template already holds, so each test starts from a fresh template.
void SetLines(AvFieldTemplate &t, std::initializer_list<const char *> lines)
{
    for (const char *l : lines) {
        KwString s(l);
        t.startPositionLines.Append(s);
    }
}

TEST(AvStartPositionTest, LinesOfOneStartPosition)
{
    AvFieldTemplate t;
    // The first line stands before any "N" and belongs to no start. A start's lines end at the
    // next "N", so the 9m command of the second RW 18 must not reach the first, which ends up with
    // one command. The X line and the unknown P word are passed over.
    SetLines(t, {"C BEFORE ANY", "N RW 18", "C POSITION 1m 2m 3m", "P IFF 2", "X ignored",
                                       "P NOSUCH 1", "N RW 18", "C POSITION 9m 9m 9m", "N DECK",
                                       "P CARRIER CV1 1m 2m 3m 90deg 0deg 0deg", "N"});
    AvStartPositionInfo info;
    ASSERT_EQ(1, info.Find(t, "RW 18"));  // the first of two of that name
    EXPECT_STREQ("RW 18", info.name.GetArray());
    EXPECT_EQ(2, info.iff);
    ASSERT_EQ(1, info.commands.GetN());
    EXPECT_STREQ("POSITION 1m 2m 3m", info.commands[0].GetArray());
    EXPECT_EQ(0, info.onCarrier);

    // The same info is used again: the IFF of 2 left by RW 18 must be gone, as DECK gives none.
    ASSERT_EQ(1, info.Find(t, "DECK"));
    EXPECT_EQ(AVSTARTPOSITION_ANY_IFF, info.iff);
    EXPECT_EQ(1, info.onCarrier);
    EXPECT_STREQ("CV1", info.carrierTag.GetArray());
    EXPECT_EQ(KwVec3(1, 2, 3), info.carrierPosition);
    EXPECT_NEAR(90 * KW_RADIAN_PER_DEGREE, info.carrierAttitude.h(), 1e-12);

    EXPECT_EQ(0, info.Find(t, "rw 18"));  // names compare exactly
    EXPECT_EQ(1, info.Find(t, ""));       // an "N" line alone names the empty start

    KwString name;
    // Listing goes by "N" line, so a repeated name takes an index of its own and the empty name
    // counts too. Index 4 is one past the last.
    const char *names[] = {"RW 18", "RW 18", "DECK", ""};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(1, AvGetStartPositionName(name, t, i));
        EXPECT_STREQ(names[i], name.GetArray());
    }
    EXPECT_EQ(0, AvGetStartPositionName(name, t, 4));
}

// The IFF word reads as a whole number: its leading digits, held to int.
TEST(AvStartPositionTest, TheIffIsTheLeadingDigitsOfItsWord)
{
    // Reading stops at the first character that is no digit: 1e999 gives 1, not a huge number, and
    // a word without leading digits gives 0. Too many digits stop at the largest int.
    const struct
    {
        const char *line;
        int iff;
    } rows[] = {{"P IFF 3", 3}, {"P IFF 3x", 3}, {"P IFF x", 0}, {"P IFF nan", 0},
                {"P IFF 1e999", 1}, {"P IFF 99999999999", 2147483647}};
    for (const auto &r : rows) {
        AvFieldTemplate t;
        SetLines(t, {"N RW 18", r.line});
        AvStartPositionInfo info;
        ASSERT_EQ(1, info.Find(t, "RW 18")) << r.line;
        EXPECT_EQ(r.iff, info.iff) << r.line;
    }
}

TEST(AvStartPositionTest, PositionAndAttitudeOfTheCommandLines)
{
    aerotest::CaptureErrorPrints errors;  // bare numbers are reported by the unit reader
    // A POSITION counts only with three lengths that carry units; otherwise the result stays at
    // zero. The command word must match whole, so POSITIONX moves nothing.
    const struct {
        const char *line;
        KwVec3 position;
        double heading;
    } cases[] = {
        {"POSITION 10m,20m,30m", KwVec3(10, 20, 30), 0},
        {"POSITION 10 20 30", KwVec3(0, 0, 0), 0},
        {"POSITION 10m 20m", KwVec3(0, 0, 0), 0},
        {"ATTITUDE 90deg 0deg 0deg", KwVec3(0, 0, 0), 90 * KW_RADIAN_PER_DEGREE},
        {"POSITIONX 1m 2m 3m", KwVec3(0, 0, 0), 0},
    };
    for (const auto &c : cases) {
        AvStartPositionInfo info;
        KwString s(c.line);
        info.commands.Append(s);
        KwVec3 p;
        KwAttitude a;
        info.GetPositionAndAttitude(p, a);
        EXPECT_EQ(c.position, p) << c.line;
        EXPECT_NEAR(c.heading, a.h(), 1e-12) << c.line;
    }
    EXPECT_NE(std::string::npos, errors.Text().find("Unit 10"));
}

// A world with one airplane type and one field without scenery, whose start
// positions are given.
class SettleTest : public testing::Test
{
protected:
    SettleTest() : folder("settle"), inFolder(folder.Path())
    {
        folder.Write("jet.dat", "IDENTIFY JET\nCATEGORY FIGHTER\n");
        folder.Write("a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n");
        folder.Write("f.stp",
                     "N EMPTY\n"
                     "N RUNWAY   \n"
                     "C POSITION 0m 0m 100m\n"
                     "C ATTITUDE 90deg 0deg 0deg\n"
                     "N LOST DECK\n"
                     "P CARRIER NONE 0m 20m 100m 0deg 0deg 0deg\n"
                     "C POSITION 5m 0m 0m\n");
        world.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
        world.AddFieldTemplate("F", "nofield.fld", "f.stp", nullptr);
        world.PrepareSimulation();
    }
    // Members are built in this order and destroyed in reverse: the folder exists before its path
    // is used, and the world goes before the log and the folder.
    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvWorld world;
};

TEST_F(SettleTest, StartsAreTurnedAndMovedByTheFieldPlacement)
{
    ASSERT_NE(nullptr, world.AddField("F", KwVec3(1000, 0, 0), KwAttitude(90 * KW_RADIAN_PER_DEGREE, 0, 0), 0, 0));
    // Type names match in either case, unlike the names of starts.
    AvAirplane *a = world.AddAirplane("jet", 1, 0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, world.GetSimulation()->GetPlayerAirplane());

    ASSERT_EQ(1, world.SettleAirplane(*a, 0, "RUNWAY"));  // the trailing blanks went when read
    const KwVec3 &p = a->GetPosition();
    // (0, 0, 100) turned 90 degrees left about y lands at (100, 0, 0) from the field.
    KwVec3 expected;
    // The last argument of 1.0 makes the matrix add the field's position as well as its turn.
    AvPlacementMatrix(KwVec3(1000, 0, 0), KwAttitude(90 * KW_RADIAN_PER_DEGREE, 0, 0)).Transform(expected, KwVec3(0, 0, 100), 1.0);
    EXPECT_NEAR(0.0, (expected - p).Length(), 1e-6);
    // The start's 90 degrees add to the field's 90. The remainder drops full turns, so 180 and
    // -180 both pass.
    EXPECT_NEAR(0.0, remainder(a->GetAttitude().h() - 180 * KW_RADIAN_PER_DEGREE, 2 * KW_PI), 1e-9);
    EXPECT_STREQ("RUNWAY", a->placement.startPosition.GetArray());

    // An unknown name and a field index past the one field both fail, and the airplane keeps the
    // start it had.
    EXPECT_EQ(0, world.SettleAirplane(*a, 0, "NOWHERE"));
    EXPECT_EQ(0, world.SettleAirplane(*a, 1, "RUNWAY"));
    EXPECT_STREQ("RUNWAY", a->placement.startPosition.GetArray());
}

TEST_F(SettleTest, EmptyAndCarrierlessStartsAreOrdinaryStarts)
{
    ASSERT_NE(nullptr, world.AddField("F", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    AvAirplane *a = world.AddAirplane("JET", 0, 0);
    ASSERT_NE(nullptr, a);
    // Position and speed start away from zero to show the difference: a start without commands
    // leaves the place alone but still stops the airplane.
    a->GetProperty().SetPosition(KwVec3(7, 7, 7));
    a->GetProperty().SetVelocity(KwVec3(0, 0, 50));
    ASSERT_EQ(1, world.SettleAirplane(*a, 0, "EMPTY"));
    EXPECT_EQ(KwVec3(7, 7, 7), a->GetPosition());  // no command moved it
    EXPECT_EQ(0.0, a->GetProperty().GetSpeed());

    // Without its carrier the start falls back on its "C" lines, so the airplane stands at x = 5
    // and not at the deck's (0, 20, 100).
    ASSERT_EQ(1, world.SettleAirplane(*a, 0, "LOST DECK"));  // no carrier tagged NONE
    EXPECT_EQ(KwVec3(5, 0, 0), a->GetPosition());
}

TEST_F(SettleTest, NothingWithoutASimulation)
{
    world.TerminateSimulation();
    EXPECT_EQ(nullptr, world.AddAirplane("JET", 0, 0));
    EXPECT_EQ(nullptr, world.AddField("F", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 0, 0));
    EXPECT_EQ(0, world.DisableGroundFire());
    AvStartPositionInfo info;
    EXPECT_EQ(0, world.GetStartPositionInfo(info, 0, "EMPTY"));
    KwString name;
    // Names come from the field's template, which outlives the simulation, while the info above
    // needs a field placed in one.
    EXPECT_EQ(1, world.GetStartPositionName(name, "F", 1));
    EXPECT_STREQ("RUNWAY", name.GetArray());
}

}  // namespace
