// The pages after a flight, read from the null layer's recorded drawing:
// the mission result's lines for a table of goal situations, the score
// page's texts, totals and scrolling, and how both pages wait for the
// input to be let go and end on SPACE, ESC, a mouse button or an assigned
// joystick button.

#include <string.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/null/avnulllog.h"
#include "simulation/chooser/avchooser.h"
#include "simulation/avsimulation.h"
#include "tests/simulation/weaponscene.h"
#include "tests/support/testjoystick.h"
#include "tests/support/testlogsink.h"
#include "tests/support/testnulllog.h"
#include "world/airplane/avairplanestate.h"
#include "world/input/avcontrolnames.h"
#include "world/weapons/avweaponholder.h"

namespace {

enum { PAGE_KEY_ESC = 38 };

// One look at the input a frame: the key popped, the key held, the mouse
// buttons. The pages pop a key once a frame (the wait before them pops
// until nothing comes); past the script the input gives ESC, so a page
// that fails to end cannot hang the test. Each pop clears the null log, so
// that it holds the last frame only; the frames shown are counted.
struct Look
{
    int key, held, left, right;
};

// One pop moves the whole input on by one Look: the mouse buttons and the held key read afterwards
// belong to the same Look as the popped key, until the next pop replaces it.
class ScriptedInput : public AvChooserInput
{
public:
    std::deque<Look> script;
    Look current{0, 0, 0, 0};
    // Frames drawn after the last pop are not in this sum but still in the null log, so a test
    // gets the full number by adding AvNullLogCountOf("AvShowFrame") to it.
    int pops = 0, shown = 0;  // frames shown before the last pop
    int PopKeyCode() override
    {
        ++pops;
        // Must come before the clear, which would otherwise lose the frames drawn since the
        // previous pop.
        shown += AvNullLogCountOf("AvShowFrame");
        AvNullLogClear();
        current = script.empty() ? Look{PAGE_KEY_ESC, 0, 0, 0} : script.front();
        if (!script.empty()) {
            script.pop_front();
        }
        return current.key;
    }
    void GetMouseState(int &left, int &middle, int &right, int &x, int &y) override
    {
        left = current.left;
        right = current.right;
        middle = x = y = 0;
    }
    int IsKeyDown(int code) override
    {
        return current.held == code ? 1 : 0;
    }
};

std::vector<std::string> Texts()
{
    std::vector<std::string> out;
    for (const std::string &call : aerotest::NullCalls("AvDrawString")) {
        out.push_back(call);
    }
    return out;
}

// "x y r g b text" of the drawn strings, without the random-coloured prompt.
std::vector<std::string> TextsWithoutPrompt()
{
    std::vector<std::string> out = Texts();
    // The prompt is the last string drawn, so dropping the last entry removes it without looking
    // at its changing colour. The check keeps pop_back off an empty vector, where it is undefined.
    if (!out.empty()) {
        out.pop_back();
    }
    return out;
}

// Gives the airplane a flight of two records: the default state at time 0 and the wanted state at
// the end time. The pages judge the flight by this recording, so its last record decides how the
// airplane ended and its time span decides how long the flight was.
AvAirplane *Recorded(aerotest::WeaponScene &s, int iff, int state, const char *tag, int player = 0,
                     double until = 100.0)
{
    AvAirplane *a = s.AddAirplane(KwVec3(0, 1000, 0), iff, KwVec3(0, 0, 0), player);
    a->placement.tag.Set(tag);
    AvFlightRecord r;
    a->AddRecordElement(0.0, r, 1);
    // Set between the two additions, so that only the closing record carries the state.
    r.state = (unsigned char)state;
    a->AddRecordElement(until, r, 1);
    return a;
}

// A single record at time 0 is enough here. The tests use state 0 for a ground object that
// survived and 1 for one that was destroyed.
AvGround *RecordedGround(aerotest::WeaponScene &s, int iff, int primary, int state, const char *tag)
{
    AvGround *g = s.AddGround(KwVec3(0, 0, 0), iff);
    g->primaryTarget = primary;
    g->placement.tag.Set(tag);
    AvGroundRecord r;
    r.state = (unsigned char)state;
    g->AddRecordElement(0.0, r, 1);
    return g;
}

AvMissionGoal PageGoal(std::initializer_list<const char *> lines)
{
    AvMissionGoal g;
    for (const char *line : lines) {
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and so do
        // not compile in a function that returns one.
        EXPECT_EQ(1, g.ReadLine(line, "")) << line;
    }
    return g;
}

// Both carry a trailing space, so that putting one before a text gives the "r g b text" part of a
// recorded AvDrawString call.
const char *const red = "255 0 0 ", *const green = "0 255 0 ";

// Every test starts with the scripted input in place and no joystick button assigned, so on the
// fixture's own scene only the script can end a page until a test assigns a button itself.
class Pages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.sim.GetPages().SetPageInput(&input);
        s.sim.GetControls().assignment.buttons.Resize(0);
    }
    aerotest::CaptureLog log;
    aerotest::WeaponScene s;
    ScriptedInput input;
};

// The expected lines follow the page's own order, not the order of the goals: the count from
// DEFPRMGND is printed before the named depot and wing although its goal is read last. A goal may
// also print nothing. In "all held" five goals give four lines, as SURVIVE has no success line of
// its own.
TEST_F(Pages, TheResultPageNamesEveryGoalInRedOrGreen)
{
    struct Case
    {
        const char *what;
        std::vector<const char *> goal;
        // groundState goes to both the friendly depot and the enemy bunker. In "targets destroyed"
        // the depot is therefore lost too, which does no harm because no goal of that case names
        // it.
        int playerState, enemyState, groundState, wingState;
        const char *verdict;
        std::vector<std::string> lines;  // colour and text
    } cases[] = {
        {"all held",
         {"MSSNGOAL SURVIVE", "MSSNGOAL LAND", "MSSNGOAL DEFGND depot", "MSSNGOAL DEFAIR wing",
          "MSSNGOAL DEFPRMGND 1"},
         AVSTATE_STOPPED, AVSTATE_FLYING, 0, AVSTATE_FLYING, "** MISSION ACCOMPLISHED! **",
         {std::string(green) + "SUCCESS: You landed at the destination.",
          std::string(green) + "SUCCESS: 1 ground vehicles/facilities survived.",
          std::string(green) + "SUCCESS: depot has survived.", std::string(green) + "SUCCESS: wing has survived."}},
        {"all lost",
         {"MSSNGOAL SURVIVE", "MSSNGOAL LAND", "MSSNGOAL DEFGND depot", "MSSNGOAL DEFAIR wing",
          "MSSNGOAL DEFPRMGND 1"},
         AVSTATE_DEAD, AVSTATE_FLYING, 1, AVSTATE_DEAD, "MISSION FAILED",
         {std::string(red) + "FAILURE: You are killed in action.",
          std::string(red) + "FAILURE: You failed to land at the destination.",
          std::string(red) + "FAILURE: Only 0 ground vehicles/facilities survived (needed 1)",
          std::string(red) + "FAILURE: depot has been destroyed.", std::string(red) + "FAILURE: wing has been destroyed."}},
        {"targets destroyed",
         {"MSSNGOAL DESTROYGND bunker", "MSSNGOAL DESTROYAIR bandit", "MSSNGOAL DESTROYPRMGND 1",
          "MSSNGOAL DESTROYALLAIR"},
         AVSTATE_FLYING, AVSTATE_DEAD, 1, AVSTATE_FLYING, "** MISSION ACCOMPLISHED! **",
         {std::string(green) + "SUCCESS: 1 ground targets have been destroyed.",
          std::string(green) + "SUCCESS: bunker has been destroyed.",
          std::string(green) + "SUCCESS: bandit has been killed.",
          std::string(green) + "SUCCESS: All enemy airplanes have been killed."}},
        {"targets left",
         {"MSSNGOAL DESTROYGND bunker", "MSSNGOAL DESTROYAIR bandit", "MSSNGOAL DESTROYPRMGND 1",
          "MSSNGOAL DESTROYALLAIR"},
         AVSTATE_FLYING, AVSTATE_FLYING, 0, AVSTATE_FLYING, "MISSION FAILED",
         {std::string(red) + "FAILURE: Only 0 ground targets have been destroyed (needed 1).",
          std::string(red) + "FAILURE: Failed to destroy bunker.", std::string(red) + "FAILURE: Failed to kill bandit.",
          std::string(red) + "FAILURE: Failed to kill all enemy airplanes"}},
        {"failed, yet every enemy down",
         {"MSSNGOAL SURVIVE", "MSSNGOAL DESTROYGND bunker", "MSSNGOAL DESTROYALLAIR"},
         AVSTATE_DEADSPIN, AVSTATE_DEAD, 1, AVSTATE_FLYING, "MISSION FAILED",
         {std::string(red) + "FAILURE: You are killed in action.",
          std::string(green) + "SUCCESS: All enemy airplanes have been killed."}},
        {"too short",
         {"MSSNGOAL SURVIVE", "MSSNGOAL DURATION 200"},
         AVSTATE_FLYING, AVSTATE_FLYING, 0, AVSTATE_FLYING, "MISSION FAILED",
         {std::string(red) + "FAILURE: You terminated the mission in the middle."}},
    };
    // In a failed mission the successes are mostly left out: the fifth case destroys the bunker,
    // yet only the line for all enemy airplanes appears in green beside the red one. The last case
    // fails on time alone: the records end at 100 and DURATION asks for 200.
    for (const Case &c : cases) {
        aerotest::WeaponScene scene;
        scene.sim.GetPages().SetPageInput(&input);
        Recorded(scene, 0, c.playerState, "me", 1);
        Recorded(scene, 1, c.enemyState, "bandit");
        Recorded(scene, 0, c.wingState, "wing");
        RecordedGround(scene, 0, 1, c.groundState, "depot");
        RecordedGround(scene, 1, 1, c.groundState, "bunker");
        AvMissionGoal goal;
        for (const char *line : c.goal) {
            ASSERT_EQ(1, goal.ReadLine(line, "")) << line;
        }
        scene.sim.SetMissionGoal(goal);
        // The first look satisfies the wait for released input, the second ends the page. It has
        // to be SPACE, because the page still draws its frame on SPACE but not on ESC or a mouse
        // button, and each pop has just emptied the log that the checks below read.
        input.script = {{0, 0, 0, 0}, {AVKEY_SPACE, 0, 0, 0}};
        scene.sim.ShowMissionResult();
        const std::vector<std::string> texts = TextsWithoutPrompt();
        // Two more than the goal lines, for the heading and the verdict. This must be fatal, since
        // the code below indexes texts by the expected size.
        ASSERT_EQ(2 + c.lines.size(), texts.size()) << c.what;
        EXPECT_EQ("48 64 0 255 0 << MISSION RESULT >>", texts[0]) << c.what;
        EXPECT_NE(std::string::npos, texts[1].find(c.verdict)) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Goal lines start at y 96 and go down 16 at a time, so the third one (i = 2) is
            // expected at 96 + 32 = 128.
            EXPECT_EQ("48 " + std::to_string(96 + 16 * i) + " " + c.lines[i], texts[2 + i]) << c.what;
        }
        const std::vector<std::string> all = Texts();
        // The prompt takes the row right after the last goal line: with four lines, 96 + 16 * 4 =
        // 160.
        EXPECT_EQ(0u, all.back().find("48 " + std::to_string(96 + 16 * c.lines.size()) + " ")) << c.what;
        EXPECT_NE(std::string::npos, all.back().find("SPACE KEY TO GO")) << c.what;
    }
}

// Both pages run the same scripts and must show the same number of frames. SPACE counts its own
// frame and the other ways do not: in the first case the first look goes to the wait, the next two
// draw a frame each and SPACE draws the third, while in "left button" the press at the third look
// leaves the count at 1.
TEST_F(Pages, BothPagesWaitForTheInputToBeLetGoAndEndOnEachWay)
{
    Recorded(s, 0, AVSTATE_FLYING, "me", 1);
    s.sim.SetMissionGoal(PageGoal({"MSSNGOAL SURVIVE"}));
    const struct
    {
        const char *what;
        std::deque<Look> script;
        int frames;    // shown before the page ended
        int lastKey;   // what the score page returns
    } cases[] = {
        {"SPACE after two frames", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {AVKEY_SPACE, 0, 0, 0}}, 3, AVKEY_SPACE},
        {"ESC at once", {{0, 0, 0, 0}, {PAGE_KEY_ESC, 0, 0, 0}}, 0, PAGE_KEY_ESC},
        {"left button", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}}, 1, 0},
        {"right button", {{0, 0, 0, 0}, {0, 0, 0, 1}}, 0, 0},
        {"keys queued and a button held before the page are let go first",
         {{AVKEY_SPACE, 0, 0, 0}, {PAGE_KEY_ESC, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
          {AVKEY_SPACE, 0, 0, 0}},
         2, AVKEY_SPACE},
    };
    for (const auto &c : cases) {
        input.script = c.script;
        AvNullLogClear();
        input.shown = 0;
        s.sim.ShowMissionResult();
        // An empty script shows that the page did not end early. The frame count below catches the
        // opposite, a page that ignored the last look and ran on to the fallback ESC.
        EXPECT_TRUE(input.script.empty()) << c.what;
        EXPECT_EQ(c.frames, input.shown + AvNullLogCountOf("AvShowFrame")) << c.what;
        input.script = c.script;
        AvNullLogClear();
        input.shown = 0;
        const int key = s.sim.ShowScore();
        EXPECT_TRUE(input.script.empty()) << c.what;
        EXPECT_EQ(c.lastKey, key) << c.what;
        EXPECT_EQ(c.frames, input.shown + AvNullLogCountOf("AvShowFrame")) << c.what;
    }
    // Without a goal the result page must return before it looks at the input at all, so not even
    // the wait may pop a key.
    AvMissionGoal none;
    s.sim.SetMissionGoal(none);
    input.pops = 0;
    s.sim.ShowMissionResult();
    EXPECT_EQ(0, input.pops) << "no goal, no page";
}

// The same stick pattern and the same four empty looks are played twice, before and after a button
// is assigned, so any difference comes from the assignment alone. In the first round the page uses
// up all four looks and ends on the fallback ESC.
TEST_F(Pages, AnAssignedJoystickButtonMustBeLetGoAndThenEndsThePage)
{
    aerotest::PatternJoystick stick;
    AvSetJoystickSource(&stick);
    Recorded(s, 0, AVSTATE_FLYING, "me", 1);
    const std::deque<Look> frames = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Held through the wait (three reads), free for the first frame, pressed
    // in the second.
    const std::deque<int> pattern = {1, 1, 1, 0, 0, 1};
    for (int page = 0; page < 2; ++page) {
        stick.pattern = pattern;
        input.script = frames;
        // The comma expression runs the result page and yields 0, which gives both branches of the
        // conditional an int.
        page == 0 ? s.sim.ShowScore() : (s.sim.ShowMissionResult(), 0);
        EXPECT_TRUE(input.script.empty()) << page << ": an unassigned button neither holds nor ends";
        // Set after the score page so that the next round has a goal. Without one
        // ShowMissionResult returns at once and the script would stay full.
        s.sim.SetMissionGoal(PageGoal({"MSSNGOAL SURVIVE"}));
    }
    s.sim.GetControls().assignment.AddButton(0, 3, AVBUTTON_FIREWEAPON);
    for (int page = 0; page < 2; ++page) {
        stick.pattern = pattern;
        input.script = frames;
        page == 0 ? s.sim.ShowScore() : (s.sim.ShowMissionResult(), 0);
        EXPECT_TRUE(stick.pattern.empty()) << page;
        // Of the four looks one goes to the wait and one to each of the two frames, so exactly one
        // is left over.
        EXPECT_EQ(1u, input.script.size()) << page << ": the wait, two frames, then the button ended it";
    }
    // The stick is a local object, so the source has to be taken away before it goes out of scope.
    // The checks above are all non-fatal, so a failed one still gets here.
    AvSetJoystickSource(nullptr);
}

// The player earns 15 and loses 100, which makes -85: the air line shows it as a penalty of 85 and
// the total stops at 0. The friendly airplane costs points but is not counted among the airplanes
// killed. The facilities line counts only the player's side, one alive and two destroyed, and
// leaves "theirs" out.
TEST_F(Pages, TheScorePageCountsKillsAndNeverGoesBelowZero)
{
    AvAirplane *me = Recorded(s, 0, AVSTATE_STOPPED, "me", 1);
    strcpy(me->GetProperty().data.identifier, "SAMPLE_JET");
    AvAirplane *bandit = Recorded(s, 1, AVSTATE_DEAD, "bandit");
    strcpy(bandit->GetProperty().data.identifier, "BANDIT");
    AvAirplane *friendly = Recorded(s, 0, AVSTATE_DEAD, "wing");
    AvAirplane *other = Recorded(s, 1, AVSTATE_FLYING, "other");
    RecordedGround(s, 0, 1, 0, "ours alive");
    RecordedGround(s, 0, 1, 1, "ours lost");
    RecordedGround(s, 0, 1, 1, "ours lost too");
    RecordedGround(s, 1, 1, 0, "theirs");
    AvWeapon w;
    w.kind = AVWEAPON_GUN;
    w.owner = me;
    w.position = KwVec3(0, 500, 0);
    AvWeaponHolder &h = s.Weapons();
    ASSERT_EQ(1, h.AddKillCredit(w, bandit, 10.0));    // 15 points
    ASSERT_EQ(1, h.AddKillCredit(w, friendly, 20.0));  // -100
    w.owner = other;
    // The weapon is passed again with another owner. The holder accepts the credit, so it is the
    // page that has to leave it out of both the details and the totals.
    ASSERT_EQ(1, h.AddKillCredit(w, bandit, 30.0));  // not the player's: no line

    // The page is drawn once before the drawing that is compared, so sums carried over from one
    // drawing to the next would show up as doubled scores below.
    s.sim.GetScene().DrawScorePage(0);
    // In drawing order, which is not top to bottom: the details column at x 200 is drawn between
    // the facilities and the totals at x 8. Each column steps down by 16 on its own.
    const std::vector<std::string> want = {
        "8 20 0 255 0 RESULT",
        "8 36 0 255 0 PLAYER FLEW :SAMPLE_JET",
        "8 52 0 255 0 FINAL STATE :LANDED AND SAFELY STOPPED",
        "8 68 0 255 0 FACILITIES",
        "8 84 0 255 0 ALIVE:1  DESTROYED:2",
        "200 96 0 255 0 -- SCORE DETAILS -- (Up/Down key to scroll)",
        "200 112 0 255 0 [  1] KILLED BANDIT LOW ALT(10)  By GUN (Times 1.5) = 15",
        "200 128 0 255 0 [  2] KILLED FRIENDLY AIRPLANE   -100",
        "8 100 0 255 0 PENALTY(AIR) : 85",
        "8 116 0 255 0 KILLED 1 AIRPLANES",
        "8 132 0 255 0 NO AIR STRIKE",
        "8 148 0 255 0 TOTAL SCORE : 0",
    };
    AvNullLogClear();
    s.sim.GetScene().DrawScorePage(0);
    EXPECT_EQ(want, TextsWithoutPrompt());
    EXPECT_EQ(0u, Texts().back().find("8 180 ")) << "32 pixels below the total";
    EXPECT_NE(std::string::npos, Texts().back().find("SPACE KEY TO EXIT"));
}

// A stall still reads as flying and a flat spin as dead, so several states share one text. The
// text is the third string drawn, after the heading and the player's airplane.
TEST_F(Pages, TheScorePageWithoutAPlayerOrKills)
{
    struct Case
    {
        int state;
        const char *text;
    } states[] = {{AVSTATE_FLYING, "STILL FLYING, NOT LANDED"}, {AVSTATE_STALL, "STILL FLYING, NOT LANDED"},
                  {AVSTATE_ONGROUND, "LANDED"}, {AVSTATE_OVERRUN, "OVERRUN"}, {AVSTATE_DEADFLATSPIN, "DEAD"}};
    for (const Case &c : states) {
        aerotest::WeaponScene scene;
        Recorded(scene, 0, c.state, "me", 1);
        AvNullLogClear();
        scene.sim.GetScene().DrawScorePage(0);
        const std::vector<std::string> texts = Texts();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(std::string("8 52 0 255 0 FINAL STATE :") + c.text, texts[2]);
    }
    // The fixture's own scene has no airplane or ground object in it. The final state and
    // facilities lines then disappear and the rows below move up, so the air line stands at y 52
    // instead of 100.
    AvNullLogClear();
    s.sim.GetScene().DrawScorePage(0);
    const std::vector<std::string> want = {
        "8 20 0 255 0 RESULT",
        "8 36 0 255 0 NO PLAYER PLANE",
        "200 96 0 255 0 -- SCORE DETAILS -- (Up/Down key to scroll)",
        "8 52 0 255 0 NO AIR COMBAT",
        "8 68 0 255 0 NO AIR STRIKE",
        "8 84 0 255 0 TOTAL SCORE : 0",
    };
    EXPECT_EQ(want, TextsWithoutPrompt());
}

// Held DOWN moves the first kill line shown down a frame at a time up to
// the last credit, held UP back to the first, never past either end.
TEST_F(Pages, TheKillLinesScrollWithinTheirBounds)
{
    AvAirplane *me = Recorded(s, 0, AVSTATE_FLYING, "me", 1);
    AvAirplane *bandit = Recorded(s, 1, AVSTATE_DEAD, "bandit");
    strcpy(bandit->GetProperty().data.identifier, "BANDIT");
    AvGround *theirs = RecordedGround(s, 1, 1, 1, "theirs");
    strcpy(theirs->GetProperty().data.identifier, "SAM");
    theirs->GetProperty().data.hitRadius = 20.0;
    AvWeapon w;
    w.kind = AVWEAPON_GUN;
    w.owner = me;
    w.position = KwVec3(0, 500, 0);
    for (int i = 0; i < 3; ++i) {
        // The cast gives both branches the common base pointer type, as a ground object and an
        // airplane pointer do not convert to each other. The credits become bandit, ground object,
        // bandit.
        ASSERT_EQ(1, s.Weapons().AddKillCredit(w, i == 1 ? (AvExistence *)theirs : bandit, i));
    }
    // Plays one score page with a key held for some frames and returns the start of its top kill
    // line, up to the "]" after its number. One frame of DOWN gives "[  2]". The closing SPACE
    // scrolls no further but draws its frame, and that frame is what the log holds afterwards.
    const auto firstShown = [&](int held, int frames) {
        input.script = {{0, 0, 0, 0}};
        for (int i = 0; i < frames; ++i) {
            input.script.push_back({0, held, 0, 0});
        }
        input.script.push_back({AVKEY_SPACE, 0, 0, 0});
        EXPECT_EQ(AVKEY_SPACE, s.sim.ShowScore());
        for (const std::string &t : Texts()) {
            if (t.compare(0, 8, "200 112 ") == 0) {
                return t.substr(0, t.find(']') + 1);
            }
        }
        // A std::string and not a literal, because the lambda's return type is deduced and all its
        // returns must agree.
        return std::string("none");
    };
    EXPECT_EQ("200 112 0 255 0 [  1]", firstShown(0, 2));
    EXPECT_EQ("200 112 0 255 0 [  2]", firstShown(AVKEY_DOWN, 1));
    EXPECT_EQ("200 112 0 255 0 [  3]", firstShown(AVKEY_DOWN, 10)) << "stops at the last credit";
    EXPECT_EQ("200 112 0 255 0 [  1]", firstShown(AVKEY_UP, 10)) << "each page starts at the top";
    AvNullLogClear();
    s.sim.GetScene().DrawScorePage(0);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "8 100 0 255 0 SCORE(AIR) : 30"));
    // Credits are counted, not airplanes: the same bandit is credited twice, which gives 2 kills
    // and 2 * 15 = 30 points. With 10 for the ground object the total is 40.
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "8 116 0 255 0 KILLED 2 AIRPLANES"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "8 132 0 255 0 SCORE(GND) : 10"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "8 148 0 255 0 KILLED 1 GROUND TARGETS"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "8 164 0 255 0 TOTAL SCORE : 40"));
}

}  // namespace
