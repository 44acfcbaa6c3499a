// Mission goals judged from the recorded flight: each goal bit from a table
// of situations, with and without a player airplane (a goal that needs the
// player's side fails without one instead of reaching for it), the reading
// of MSSNGOAL lines, and the lines of the result page.

#include "simulation/mission/avmissiongoal.h"

#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tests/support/testnulllog.h"
#include "platform/null/avnulllog.h"
#include "world/airplane/avairplanestate.h"

namespace {

// An airplane is an enemy when its iff differs from the player's. The players below have iff 0, so
// the rows give enemies 1 or 2.
struct Plane
{
    int iff, state;
    const char *tag;
};

struct Ground
{
    // In the rows, state 0 is a ground object that still stands and 1 is one that has been lost.
    int iff, primary, state;
    const char *tag;
};

// A simulation whose objects were recorded up to the given time, each in
// the given last state; the player is the first airplane when there is one.
struct Situation
{
    // When this is 0 the player field is ignored; rows without a player still fill it with "me" to
    // keep the braces aligned with the fields.
    int hasPlayer;
    Plane player;
    std::vector<Plane> others;
    std::vector<Ground> grounds;
    double recordedUntil;
};

// Adds two records: one at time 0 in the record's default state and one at the end in the wanted
// state. A goal that looked at the first record instead of the last would therefore misjudge the
// rows with a dead or stopped airplane.
void Recorded(AvAirplane &a, int state, double until)
{
    AvFlightRecord r;
    a.AddRecordElement(0.0, r, 1);
    r.state = (unsigned char)state;
    a.AddRecordElement(until, r, 1);
}

// Turns a row into live objects. The player goes in front of the others, so index 0 is the player
// exactly when hasPlayer is set; with no player, the first of the others must not be marked as
// one.
void Build(AvSimulation &sim, const Situation &s)
{
    std::vector<Plane> planes;
    if (s.hasPlayer) {
        planes.push_back(s.player);
    }
    planes.insert(planes.end(), s.others.begin(), s.others.end());
    for (size_t i = 0; i < planes.size(); ++i) {
        AvAirplane *a = sim.AddAirplane(AvAirplane(), s.hasPlayer && i == 0, 0);
        a->iff = planes[i].iff;
        a->placement.tag.Set(planes[i].tag);
        Recorded(*a, planes[i].state, s.recordedUntil);
    }
    for (const Ground &g : s.grounds) {
        AvGround *o = sim.AddGround(AvGround(), 0);
        o->iff = g.iff;
        o->primaryTarget = g.primary;
        o->placement.tag.Set(g.tag);
        // One record at time 0 is enough to carry the state. The length of the flight comes from
        // the airplanes' records alone, so recordedUntil has no effect in a situation without
        // airplanes.
        AvGroundRecord r;
        r.state = (unsigned char)g.state;
        o->AddRecordElement(0.0, r, 1);
    }
}

// Reads all lines into one goal, so their conditions add up and must hold together. A refused line
// is reported with EXPECT, since ASSERT returns no value and cannot be used in a function that
// returns one.
AvMissionGoal Goal(std::initializer_list<const char *> lines)
{
    AvMissionGoal g;
    for (const char *line : lines) {
        EXPECT_EQ(1, g.ReadLine(line, "")) << line;
    }
    return g;
}

const Plane me{0, AVSTATE_FLYING, "me"};
const Plane meDead{0, AVSTATE_DEADSPIN, "me"};
const Plane meStopped{0, AVSTATE_STOPPED, "me"};
const Plane meRolling{0, AVSTATE_ONGROUND, "me"};

TEST(MissionGoal, EachGoalIsJudgedFromTheRecords)
{
    const struct
    {
        const char *name;
        // The list does not own its strings' array. Braces written directly in the table keep that
        // array alive as long as the table, so rows should be written in place and not returned
        // from a helper.
        std::initializer_list<const char *> lines;
        Situation situation;
        // The verdict on all the row's lines together. In the last row the player survives, but 59
        // recorded seconds miss the 60 asked for, so the whole goal fails.
        int accomplished;
    } cases[] = {
        {"survive, alive", {"MSSNGOAL SURVIVE"}, {1, me, {}, {}, 100}, 1},
        {"survive, dead", {"MSSNGOAL SURVIVE"}, {1, meDead, {}, {}, 100}, 0},
        {"survive, no player", {"MSSNGOAL SURVIVE"}, {0, me, {}, {}, 100}, 0},
        {"land, stopped", {"MSSNGOAL LAND"}, {1, meStopped, {}, {}, 100}, 1},
        {"land, still rolling", {"MSSNGOAL LAND"}, {1, meRolling, {}, {}, 100}, 0},
        {"land, no player", {"MSSNGOAL LAND"}, {0, me, {}, {}, 100}, 0},
        {"land at a region not found", {"MSSNGOAL LAND RGN \"Apron\""}, {1, meStopped, {}, {}, 100}, 0},
        {"defend two primaries, both stand", {"MSSNGOAL DEFPRMGND 2"},
         {1, me, {}, {{0, 1, 0, "a"}, {0, 1, 0, "b"}, {1, 1, 0, "enemy"}}, 100}, 1},
        {"defend two primaries, one lost", {"MSSNGOAL DEFPRMGND 2"},
         {1, me, {}, {{0, 1, 0, "a"}, {0, 1, 1, "b"}}, 100}, 0},
        {"defend primaries, no player", {"MSSNGOAL DEFPRMGND 0"}, {0, me, {}, {{0, 1, 0, "a"}}, 100}, 0},
        {"destroy a primary", {"MSSNGOAL DESTROYPRMGND 1"},
         {1, me, {}, {{1, 1, 1, "x"}, {0, 1, 1, "own, lost"}}, 100}, 1},
        {"destroy a primary, only own lost", {"MSSNGOAL DESTROYPRMGND 1"},
         {1, me, {}, {{1, 1, 0, "x"}, {0, 1, 1, "own, lost"}}, 100}, 0},
        {"destroy a primary, no player", {"MSSNGOAL DESTROYPRMGND 1"}, {0, me, {}, {{1, 1, 1, "x"}}, 100}, 0},
        {"defend a ground object", {"MSSNGOAL DEFGND depot"}, {1, me, {}, {{0, 0, 0, "depot"}}, 100}, 1},
        {"defend a ground object, lost", {"MSSNGOAL DEFGND depot"}, {1, me, {}, {{0, 0, 1, "depot"}}, 100}, 0},
        {"defend by exact tag", {"MSSNGOAL DEFGND Depot"}, {1, me, {}, {{0, 0, 0, "depot"}}, 100}, 0},
        {"defend an airplane", {"MSSNGOAL DEFAIR wing"}, {1, me, {{0, AVSTATE_FLYING, "wing"}}, {}, 100}, 1},
        {"defend an airplane, shot", {"MSSNGOAL DEFAIR wing"}, {1, me, {{0, AVSTATE_DEAD, "wing"}}, {}, 100}, 0},
        {"destroy a ground object", {"MSSNGOAL DESTROYGND bunker"}, {0, me, {}, {{1, 0, 1, "bunker"}}, 100}, 1},
        {"destroy an airplane", {"MSSNGOAL DESTROYAIR ace"}, {1, me, {{1, AVSTATE_DEADFLATSPIN, "ace"}}, {}, 100},
         1},
        {"destroy an airplane, it landed", {"MSSNGOAL DESTROYAIR ace"},
         {1, me, {{1, AVSTATE_STOPPED, "ace"}}, {}, 100}, 0},
        {"all enemies, all shot", {"MSSNGOAL DESTROYALLAIR"},
         {1, me, {{1, AVSTATE_DEAD, "e1"}, {2, AVSTATE_DEADSPIN, "e2"}, {0, AVSTATE_FLYING, "friend"}}, {}, 100},
         1},
        {"all enemies, one flies", {"MSSNGOAL DESTROYALLAIR"},
         {1, me, {{1, AVSTATE_DEAD, "e1"}, {2, AVSTATE_FLYING, "e2"}}, {}, 100}, 0},
        {"all enemies, none at all", {"MSSNGOAL DESTROYALLAIR"}, {1, me, {}, {}, 100}, 1},
        {"all enemies, no player", {"MSSNGOAL DESTROYALLAIR"}, {0, me, {{1, AVSTATE_DEAD, "e1"}}, {}, 100}, 0},
        {"duration met", {"MSSNGOAL DURATION 60"}, {1, me, {}, {}, 60}, 1},
        {"duration short by a second", {"MSSNGOAL SURVIVE", "MSSNGOAL DURATION 60"}, {1, me, {}, {}, 59}, 0},
    };
    // Goals that compare sides need the player's iff and fail without it: even DEFPRMGND 0, which
    // asks for no survivors, gives 0. A goal that names its object by tag does not, so DESTROYGND
    // bunker succeeds with no airplane in the simulation.
    for (const auto &c : cases) {
        AvSimulation sim(nullptr);
        Build(sim, c.situation);
        const AvMissionGoal goal = Goal(c.lines);
        EXPECT_EQ(c.accomplished, goal.Evaluate(sim.GetObjects())) << c.name;
    }
}

TEST(MissionGoal, GoalLinesAreReadInAnyCaseAndRefusedWhenIncomplete)
{
    aerotest::CaptureLog log;
    AvMissionGoal g;
    EXPECT_EQ(1, g.ReadLine("mssngoal Land rgn \"North Apron\" carrier Ship", "data/"));
    // Compares the whole word and not just the LAND bit, so a stray second goal bit would fail
    // here.
    EXPECT_EQ(AVGOAL_LAND, g.flags);
    EXPECT_STREQ("North Apron", g.landingRegion.GetArray());
    EXPECT_STREQ("Ship", g.landingCarrier.GetArray());
    EXPECT_EQ(1, g.ReadLine("MSSNGOAL LAND", ""));  // a bare LAND forgets both
    EXPECT_STREQ("", g.landingRegion.GetArray());
    EXPECT_STREQ("", g.landingCarrier.GetArray());
    EXPECT_EQ(1, g.ReadLine("MSSNGOAL STARTPNG brief.png", "data/"));
    // A relative picture name gets the folder passed to ReadLine put in front. The next read shows
    // that a name starting with a drive letter is kept as it is, although the same folder is
    // passed.
    EXPECT_STREQ("data/brief.png", g.startPicture.GetArray());
    EXPECT_EQ("STARTPNG=data/brief.png\n", log.Text(KWLOG_INFO));
    EXPECT_EQ(1, g.ReadLine("MSSNGOAL STARTPNG C:\\pics\\brief.png", "data/"));
    EXPECT_STREQ("C:\\pics\\brief.png", g.startPicture.GetArray());
    // Covers a missing goal word, goal words without their argument, an unknown goal word and a
    // line that belongs to another command.
    for (const char *bad : {"MSSNGOAL", "MSSNGOAL DEFGND", "MSSNGOAL DURATION", "MSSNGOAL FLYHIGH",
                            "AIRPLANE JET TRUE", "MSSNGOAL DESTROYPRMGND"}) {
        EXPECT_EQ(0, g.ReadLine(bad, "")) << bad;
    }
    g.Clear();
    EXPECT_EQ(0u, g.flags);
    EXPECT_EQ(0, g.texts.GetN());
}

// A count is its word's leading digits; a duration that is not finite is 0,
// so that no judgement compares a time with NaN.
TEST(MissionGoal, CountsAndDurationsReadTheirLeadingNumber)
{
    // A number too large for an int stops at 2147483647 instead of wrapping, while 1e999, which
    // overflows a double to infinity, becomes 0. The zero in the column a line does not set is the
    // value of a new goal.
    const struct
    {
        const char *line;
        int count;
        double duration;
    } rows[] = {
        {"MSSNGOAL DEFPRMGND 3", 3, 0.0},
        {"MSSNGOAL DEFPRMGND 3x", 3, 0.0},
        {"MSSNGOAL DEFPRMGND many", 0, 0.0},
        {"MSSNGOAL DEFPRMGND 99999999999", 2147483647, 0.0},
        {"MSSNGOAL DURATION 90s", 0, 90.0},
        {"MSSNGOAL DURATION nan", 0, 0.0},
        {"MSSNGOAL DURATION 1e999", 0, 0.0},
    };
    for (const auto &r : rows) {
        AvMissionGoal g;
        EXPECT_EQ(1, g.ReadLine(r.line, "")) << r.line;
        EXPECT_EQ(r.count, g.defendPrimaryCount) << r.line;
        EXPECT_EQ(r.duration, g.duration) << r.line;
    }
}

// The goal's lines as Save writes them.
std::string Saved(const AvMissionGoal &g)
{
    aerotest::ScratchFolder folder("missiongoal");
    const std::string path = folder.File("goal.txt");
    FILE *fp = fopen(path.c_str(), "w");
    EXPECT_NE(nullptr, fp);
    EXPECT_EQ(1, g.Save(fp));
    // The file has to be closed before it is read, because the lines may still sit in the stream's
    // buffer.
    fclose(fp);
    return folder.ReadText("goal.txt");
}

// Every goal, text and option set, written and each line read back: the
// same goal, written again the same.
TEST(MissionGoal, EveryGoalWordReadsBackTheSame)
{
    AvMissionGoal g;
    // Flags are set directly, without ReadLine, so the writer is tested on its own before its
    // lines are given to the reader.
    g.flags = AVGOAL_SURVIVE | AVGOAL_LAND | AVGOAL_DEFEND_PRIMARY_GROUND | AVGOAL_DEFEND_GROUND |
              AVGOAL_DEFEND_AIRPLANE | AVGOAL_DESTROY_PRIMARY_GROUND | AVGOAL_DESTROY_GROUND |
              AVGOAL_DESTROY_AIRPLANE | AVGOAL_DESTROY_ALL_AIRPLANE;
    KwString text("brief");
    g.texts.Append(text);
    // An absolute path, because the lines are read back below with no folder to put in front of
    // it.
    g.startPicture.Set("/p.png");
    // The space makes quoting necessary: written bare, the name would be read back as two words.
    g.landingRegion.Set("R 1");
    g.landingCarrier.Set("C");
    g.defendPrimaryCount = 2;
    g.destroyPrimaryCount = 3;
    g.defendGround.Set("G1");
    g.defendAirplane.Set("A1");
    g.destroyGround.Set("G2");
    g.destroyAirplane.Set("A2");
    g.duration = 60.5;
    const std::string written = Saved(g);

    AvMissionGoal back;
    aerotest::CaptureLog log;
    size_t lines = 0;
    // Each pass starts just after a newline, so the loop ends when the last newline is also the
    // last character. The text must end in one, since npos + 1 is 0 and would start again from the
    // top.
    for (size_t at = 0; at < written.size(); at = written.find('\n', at) + 1, ++lines) {
        const std::string line = written.substr(at, written.find('\n', at) - at);
        EXPECT_EQ(1, back.ReadLine(line.c_str(), nullptr)) << line;
    }
    log.Take();
    // Nine goal bits, one text, one picture and the duration make twelve; the region and the
    // carrier are options of the LAND line and add none.
    EXPECT_EQ(12u, lines) << written;
    EXPECT_EQ(g.flags, back.flags);
    // Comparing the saved text also covers the names, counts and duration, which are not compared
    // one by one.
    EXPECT_EQ(written, Saved(back));
}

// Copies the texts out so that a whole page is compared, order included, in one expectation that
// prints both sides on failure.
std::vector<std::string> Texts(const KwArray<AvResultLine> &lines)
{
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetN(); ++i) {
        out.push_back(lines[i].text.GetArray());
    }
    return out;
}

TEST(MissionGoal, TheResultPageNamesEachFailureAndSuccess)
{
    {
        AvSimulation sim(nullptr);
        Build(sim, {1, me, {{1, AVSTATE_DEAD, "e1"}}, {}, 59});
        sim.SetMissionGoal(Goal({"MSSNGOAL DESTROYALLAIR", "MSSNGOAL DEFAIR wing", "MSSNGOAL DURATION 60"}));
        KwArray<AvResultLine> lines;
        // Neither verdict is -1, so the check also proves that the call writes the result.
        int accomplished = -1;
        sim.GetMission().GetMissionResultLines(lines, accomplished);
        EXPECT_EQ(0, accomplished);
        // The page has its own order, not that of the goal lines: the duration was given last and
        // comes first. No airplane is tagged "wing", and an object that cannot be found counts as
        // destroyed.
        const std::vector<std::string> want = {"FAILURE: You terminated the mission in the middle.",
                                               "FAILURE: wing has been destroyed.",
                                               "SUCCESS: All enemy airplanes have been killed."};
        EXPECT_EQ(want, Texts(lines));
    }
    {
        AvSimulation sim(nullptr);
        Build(sim, {1, me, {}, {{1, 1, 1, "x"}, {1, 1, 1, "y"}}, 100});
        sim.SetMissionGoal(Goal({"MSSNGOAL DESTROYPRMGND 2", "MSSNGOAL SURVIVE"}));
        KwArray<AvResultLine> lines;
        int accomplished = -1;
        sim.GetMission().GetMissionResultLines(lines, accomplished);
        EXPECT_EQ(1, accomplished);
        // Only one line for two goals: a survival goal that is met adds nothing to the page, while
        // a failed one does, as the next block shows.
        const std::vector<std::string> want = {"SUCCESS: 2 ground targets have been destroyed."};
        EXPECT_EQ(want, Texts(lines));
    }
    {
        AvSimulation sim(nullptr);  // no player: the player's goals fail, nothing is dereferenced
        Build(sim, {0, me, {}, {{1, 1, 1, "x"}}, 100});
        sim.SetMissionGoal(Goal({"MSSNGOAL SURVIVE", "MSSNGOAL DESTROYPRMGND 1"}));
        KwArray<AvResultLine> lines;
        int accomplished = -1;
        sim.GetMission().GetMissionResultLines(lines, accomplished);
        EXPECT_EQ(0, accomplished);
        // The count is 0 although "x" is lost, because without a player there is no side to call
        // it an enemy of.
        const std::vector<std::string> want = {"FAILURE: You are killed in action.",
                                               "FAILURE: Only 0 ground targets have been destroyed (needed 1)."};
        EXPECT_EQ(want, Texts(lines));
    }
    AvSimulation empty(nullptr);
    KwArray<AvResultLine> lines;
    int accomplished = -1;
    empty.GetMission().GetMissionResultLines(lines, accomplished);
    EXPECT_EQ(0, lines.GetN());  // no goal, no page
}

TEST(MissionGoal, TheResultPageShowsTheVerdictAndTheLines)
{
    AvSimulation sim(nullptr);
    Build(sim, {1, meDead, {}, {}, 100});
    sim.SetMissionGoal(Goal({"MSSNGOAL SURVIVE"}));
    KwArray<AvResultLine> lines;
    int accomplished = -1;
    sim.GetMission().GetMissionResultLines(lines, accomplished);
    // Forgets the calls logged so far, so that the counts below belong to this page alone.
    AvNullLogClear();
    sim.GetScene().DrawMissionResultPage(lines, accomplished);
    const std::vector<std::string> texts = aerotest::NullCalls("AvDrawString");
    ASSERT_EQ(4u, texts.size());
    // Each entry is x, y, red, green, blue and the text. Lines are 16 apart, from 64 to 112, and a
    // failed mission has its verdict and its failures in red.
    EXPECT_EQ("48 64 0 255 0 << MISSION RESULT >>", texts[0]);
    EXPECT_EQ("48 80 255 0 0 MISSION FAILED", texts[1]);
    EXPECT_EQ("48 96 255 0 0 FAILURE: You are killed in action.", texts[2]);
    // Only the place of the closing line is fixed here; its wording and colour may change freely.
    EXPECT_EQ(0u, texts[3].find("48 112 ")) << texts[3];
    EXPECT_EQ(2u, aerotest::NullCalls("AvDrawRect2D").size());
    EXPECT_EQ("24 24 777 577 255 255 0 0", aerotest::NullCalls("AvDrawRect2D")[1]);
}

}  // namespace
