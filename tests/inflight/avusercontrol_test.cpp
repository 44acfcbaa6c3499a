// The in-flight keys, joystick buttons and menus: each key of the default
// keyboard and an assigned joystick button reaches its button function,
// and the open menu takes its digits, with the edge cases of the quit
// count, the options menu, the radio menu, the VOR list and the pause in
// network play.

#include <string>
#include <vector>

#include "autopilot/avautopilotorders.h"
#include "autopilot/avformation.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avtakeoff.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "tests/inflight/inflightfixture.h"
#include "tests/support/testfolder.h"
#include "tests/support/testnulllog.h"
#include "world/ground/avground.h"

namespace {

using aerotest::InFlight;

std::vector<std::string> Texts(const AvSimUserControl &u)
{
    KwArray<AvMenuLine> lines;
    u.ListMenuLines(lines);
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetN(); ++i) {
        out.push_back(lines[i].text);
    }
    return out;
}

class Chat : public AvInFlightChat
{
public:
    std::vector<std::string> sent;
    const char *GetUserName() override
    {
        return "";
    }
    void Send(const char *line) override
    {
        sent.push_back(line);
    }
};

// Each row: the keys pressed from no menu with no autopilot, the menu
// state after them, and what the player's airplane flies then.
TEST_F(InFlight, AutopilotMenuChoosesWithDigitsThatDoNotActAsKeys)
{
    const struct {
        std::vector<const char *> keys;
        int menu, autopilot;
    } rows[] = {
        {{"BS"}, AVMENU_AUTOPILOT, -1},
        {{"BS", "1"}, AVMENU_CLOSED, AVAUTOPILOT_GOTOPOSITION},
        {{"BS", "2"}, AVMENU_CLOSED, AVAUTOPILOT_GOTOPOSITION},
        {{"BS", "3"}, AVMENU_CLOSED, AVAUTOPILOT_LANDING},
        {{"BS", "4"}, AVMENU_CLOSED, AVAUTOPILOT_TAKEOFF},
        {{"BS", "7"}, AVMENU_AUTOPILOT, -1},          // no such entry
        {{"BS", "BS"}, AVMENU_CLOSED, -1},             // the opening key again closes
        {{"BS", "1", "X", "BS", "0"}, AVMENU_CLOSED, -1},  // back to hand flying
    };
    for (const auto &r : rows) {
        player->SetAutopilot(nullptr);
        input.queue.push_back(AvGetKeyCode("ESC"));
        Step();
        Step();
        ASSERT_EQ(AVMENU_NONE, Menu());
        const int bombBay = sim.GetControls().flight.levers.bombBayDoor;
        for (const char *k : r.keys) {
            Press({k});
        }
        EXPECT_EQ(r.menu, Menu()) << r.keys.size() << " keys, the last " << r.keys.back();
        EXPECT_EQ(r.autopilot, AutopilotType(player)) << r.keys.back();
        EXPECT_EQ(bombBay, sim.GetControls().flight.levers.bombBayDoor) << "the digit 1 acted as its key";
    }
    player->SetAutopilot(nullptr);
    Press({"BS", "2"});
    const AvGotoPosition *level = static_cast<const AvGotoPosition *>(player->GetAutopilot());
    EXPECT_EQ(1, level->holdWingsLevel);
    EXPECT_NEAR(120.0, level->speed, 1.0);  // above 1.2 x the landing speed: its own
    Press({"BS", "4"});
    EXPECT_DOUBLE_EQ(1500.0, static_cast<const AvTakeOffAutopilot *>(player->GetAutopilot())->climbOutAltitude);
    // Closed, the menu keeps the digits back until they are let go.
    input.held.insert(AvGetKeyCode("1"));
    Step();
    EXPECT_EQ(AVMENU_CLOSED, Menu());
    input.held.clear();
    Step();
    EXPECT_EQ(AVMENU_NONE, Menu());
}

// Outside a menu the keys act as their functions: a view changes, the
// head-up colour cycles, the throttle moves, the pause toggles.
TEST_F(InFlight, KeysOutsideAMenuReachTheirFunctions)
{
    Press({"F2"});
    EXPECT_EQ(AVVIEW_OUTSIDE1, sim.GetCamera().GetRequestedViewMode());
    Press({"F9"});
    EXPECT_NE(AVVIEW_OUTSIDE1, sim.GetCamera().GetRequestedViewMode());
    Press({"F1"});
    EXPECT_EQ(AVVIEW_COCKPIT, sim.GetCamera().GetRequestedViewMode());
    const KwRgbColor expected[] = {KwRgbColor(0, 0, 1), KwRgbColor(1, 1, 1), KwRgbColor(1, 127.0 / 255.0, 0),
                                   KwRgbColor(0, 1, 0)};
    for (const KwRgbColor &c : expected) {
        Press({"9"});
        EXPECT_EQ(c.Red(), sim.GetControls().hudColor.Red());
        EXPECT_EQ(c.Green(), sim.GetControls().hudColor.Green());
        EXPECT_EQ(c.Blue(), sim.GetControls().hudColor.Blue());
    }
    const double throttle = sim.GetControls().flight.levers.throttle;
    Press({"Q"});
    EXPECT_GT(sim.GetControls().flight.levers.throttle, throttle);
    EXPECT_NEAR(sim.GetControls().flight.levers.throttle, player->GetProperty().controls.throttleControl, 1e-9);
    Press({"PAUSEBREAK"});
    EXPECT_EQ(1, sim.GetControls().paused);
    Press({"PAUSEBREAK"});
    EXPECT_EQ(0, sim.GetControls().paused);
}

// The frame step runs the user control through the simulation's hooks, so
// a run loop that steps the flight needs nothing else.
TEST_F(InFlight, TheFrameStepRunsTheUserControl)
{
    input.queue.push_back(AvGetKeyCode("BS"));
    AvStepInput play;
    play.noDraw = 0;
    sim.SimulateOneStep(0.05, play);
    EXPECT_EQ(AVMENU_AUTOPILOT, Menu());
    AvStepInput demo = AvStepInput::Demonstration(0);
    input.queue.push_back(AvGetKeyCode("BS"));
    sim.SimulateOneStep(0.05, demo);
    EXPECT_EQ(AVMENU_AUTOPILOT, Menu()) << "a demonstration takes no keys in its steps";
}

// A joystick button acts once when it goes down, not while it is held.
TEST_F(InFlight, AJoystickButtonActsOnItsPress)
{
    sim.GetControls().assignment.AddButton(0, 3, AVBUTTON_OPENAUTOPILOTMENU);
    const int pattern[] = {1, 1, 0, 1};
    const int menus[] = {AVMENU_AUTOPILOT, AVMENU_AUTOPILOT, AVMENU_AUTOPILOT, AVMENU_CLOSED};
    for (int i = 0; i < 4; ++i) {
        input.joystick.button[3] = pattern[i];
        Step();
        EXPECT_EQ(menus[i], Menu()) << "read " << i;
    }
}

// ESC twice with no menu open ends the flight; with a menu open it only
// closes the menu and starts the count again; any other key resets it.
TEST_F(InFlight, TwoEscapesInARowEndTheFlight)
{
    const struct {
        std::vector<const char *> keys;
        int count, terminate;
    } rows[] = {
        {{"ESC"}, 1, 0},
        {{"ESC", "ESC"}, 2, 1},
        {{"ESC", "Q", "ESC"}, 1, 0},
        {{"BS", "ESC"}, 0, 0},
        {{"BS", "ESC", "ESC"}, 1, 0},
    };
    for (const auto &r : rows) {
        sim.GetControls().escapeCount = sim.GetControls().terminateRequest = 0;
        for (const char *k : r.keys) {
            Press({k});
        }
        EXPECT_EQ(r.count, sim.GetControls().escapeCount) << r.keys.size();
        EXPECT_EQ(r.terminate, sim.GetControls().terminateRequest) << r.keys.size();
        Press({"Q"});
    }
}

// In the options menu no key reaches the controls: Q changes the throttle
// neither as a key press nor as a held key, the letters toggle options.
TEST_F(InFlight, TheOptionsMenuKeepsKeysFromTheControls)
{
    AvFlightConfig &o = sim.GetFlightConfig();
    o.airplaneLevelOfDetail = 3;
    o.transparency = 0;
    Press({"CTRL"});
    ASSERT_EQ(AVMENU_OPTIONS, Menu());
    const double throttle = sim.GetControls().flight.levers.throttle;
    input.held.insert(AvGetKeyCode("Q"));
    Press({"Q", "A", "T", "H"});
    input.held.clear();
    EXPECT_DOUBLE_EQ(throttle, sim.GetControls().flight.levers.throttle);
    EXPECT_EQ(0, o.airplaneLevelOfDetail);
    EXPECT_EQ(1, o.transparency);
    EXPECT_EQ(1, o.transparentSmoke);
    EXPECT_EQ(1, o.noInstrumentPanel);
    const std::vector<std::string> lines = Texts(sim.GetUserControl());
    EXPECT_EQ("A: Airplane Graphics Quality (Now:AUTO)", lines[5]);
    EXPECT_EQ("H: Do not Use Instrument Panel (Now: On)", lines[11]);
    Press({"1"});
    EXPECT_EQ(2, o.airplaneLevelOfDetail);
    EXPECT_DOUBLE_EQ(15.0, o.smokeTime);
    EXPECT_EQ(8, o.smokeStep);
    o.smokeType = 9;  // out of range: the line without its state
    EXPECT_EQ("M: Smoke Type", Texts(sim.GetUserControl())[13]);
    Press({"ENTER"});
    EXPECT_EQ(AVMENU_CLOSED, Menu());
    EXPECT_EQ(0, (int)Texts(sim.GetUserControl()).size());
}

// The sub-window menu: its views go to the sub-window, which opens.
TEST_F(InFlight, SubWindowViewsFromTheMenu)
{
    const struct {
        std::vector<const char *> keys;
        int window, view;
    } rows[] = {
        {{"O", "1", "3"}, 0, AVVIEW_PLAYERWEAPON_OLDEST},
        {{"O", "2", "5"}, 1, AVVIEW_LOCKEDTARGET},
        {{"O", "1", "2", "4"}, 0, AVVIEW_LEFT90},
        {{"O", "2", "2", "7"}, 1, AVVIEW_COCKPIT},
    };
    for (const auto &r : rows) {
        AvNullLogClear();
        for (const char *k : r.keys) {
            Press({k});
        }
        EXPECT_EQ(r.view, sim.GetControls().subWindowView[r.window]);
        EXPECT_EQ(std::vector<std::string>{std::to_string(r.window)}, aerotest::NullCalls("AvOpenChildWindow"));
        Step();
    }
    Press({"O", "1", "2", "6"});  // no bombs: no bombing view
    EXPECT_EQ(AVMENU_SUBWINDOW_LEFT_COCKPIT, Menu());
    EXPECT_EQ("6. ------------", Texts(sim.GetUserControl())[6]);
    Press({"ENTER", "ENTER", "ENTER"});
    EXPECT_EQ(AVMENU_CLOSED, Menu()) << "each ENTER one menu back, the last closes";
}

// The radio menu offers the player's side's active wingmen and sends a
// command to the one chosen or to all; without wingmen it does not open.
TEST_F(InFlight, WingmenObeyTheRadio)
{
    Press({"ENTER"});
    EXPECT_EQ(AVMENU_NONE, Menu()) << "no wingman and no gunner";
    AvAirplane *w1 = s.AddFlyingAirplane("SAMPLE_NAVYJET", KwVec3(100, 1500, 8000), KW_PI, 120.0, 0.0);
    AvAirplane *w2 = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(-100, 1500, 8000), KW_PI, 120.0, 0.0);
    AvAirplane *other = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, 9000), KW_PI, 120.0, 0.0);
    other->iff = player->iff + 1;
    Press({"ENTER"});
    ASSERT_EQ(AVMENU_RADIO, Menu());
    const std::vector<std::string> lines = Texts(sim.GetUserControl());
    EXPECT_EQ((std::vector<std::string>{"Radio Communication To:", "1...Wingman #1[SAMPLE_NAVYJET]",
                                        "2...Wingman #2[SAMPLE_TEAMJET]", "0...All Wingmen"}),
              lines);
    Press({"2", "4"});
    EXPECT_EQ(AVAUTOPILOT_FORMATION, AutopilotType(w2));
    EXPECT_EQ(player->GetSearchKey(), static_cast<const AvFormation *>(w2->GetAutopilot())->GetLeaderKey());
    EXPECT_EQ(-1, AutopilotType(w1));
    Step();
    Press({"ENTER", "0", "6"});
    EXPECT_EQ(AVAUTOPILOT_GOTOPOSITION, AutopilotType(w1));
    EXPECT_EQ(AVAUTOPILOT_GOTOPOSITION, AutopilotType(w2));
    const double height = static_cast<const AvGotoPosition *>(w1->GetAutopilot())->targetPosition.y();
    EXPECT_TRUE(height == 1000.0 || height == 1165.0 || height == 1330.0) << height;
    Step();
    Press({"ENTER", "1", "ENTER"});
    EXPECT_EQ(AVMENU_CLOSED, Menu()) << "ENTER sends nothing and does not open the radio again";
    EXPECT_EQ(AVAUTOPILOT_GOTOPOSITION, AutopilotType(w1));
    Step();
    Press({"ENTER", "1", "5"});
    EXPECT_EQ(AVAUTOPILOT_LANDING, AutopilotType(w1));
    EXPECT_EQ(-1, AutopilotType(other));
}

// The VOR menu lists the stations whose range reaches the player, nearest
// first and at most nine, and a digit selects one.
TEST_F(InFlight, VorStationsNearestFirst)
{
    const char *ground = sim.GetWorld()->GetGroundTemplateName(0);
    const struct {
        double x, range;
        const char *tag;
    } stations[] = {{30000, 50000, "FAR"}, {2000, 50000, "NEAR"}, {12000, 5000, "SHORT"}, {8000, 50000, "MID"}};
    for (const auto &st : stations) {
        AvGround *g = sim.GetWorld()->AddGround(ground, 0);
        ASSERT_NE(nullptr, g);
        g->GetProperty().data.vorRange = st.range;
        g->placement.tag.Set(st.tag);
        g->SetPosition(KwVec3(st.x, 0.0, 8000.0));
    }
    sim.MakeIlsAndVorList();
    Press({"L"});
    ASSERT_EQ(AVMENU_VOR, Menu());
    EXPECT_EQ((std::vector<std::string>{"0. Close VOR Screen", "1. [NEAR] (1 miles)", "2. [MID] (5 miles)",
                                        "3. [FAR] (19 miles)"}),
              Texts(sim.GetUserControl()));
    Press({"2"});
    ASSERT_NE(nullptr, player->GetProperty().GetVor());
    EXPECT_STREQ("MID", player->GetProperty().GetVor()->placement.tag.GetArray());
    Step();
    Press({"L", "0"});
    EXPECT_EQ(nullptr, player->GetProperty().GetVor());
    for (int i = 0; i < 12; ++i) {
        AvGround *g = sim.GetWorld()->AddGround(ground, 0);
        g->GetProperty().data.vorRange = 90000.0;
        g->SetPosition(KwVec3(40000.0 + i, 0.0, 8000.0));
    }
    sim.MakeIlsAndVorList();
    Step();
    Press({"L"});
    EXPECT_EQ(10u, Texts(sim.GetUserControl()).size()) << "at most nine stations";
}

// In network play the pause key only says it cannot pause, and the
// message line takes typed characters, sending "(name)text".
TEST_F(InFlight, NetworkPlayPauseAndMessageLine)
{
    Chat chat;
    sim.GetUserControl().SetChat(&chat);
    Press({"PAUSEBREAK"});
    EXPECT_EQ(0, sim.GetControls().paused);
    const char *text;
    double left;
    ASSERT_EQ(1, sim.GetMessages().Get(0, text, left));
    EXPECT_STREQ("You cannot pause in the network mode.", text);
    Press({"F12"});
    ASSERT_EQ(AVMENU_MESSAGE, Menu());
    const double throttle = sim.GetControls().flight.levers.throttle;
    Press({"H", "I", "SPACE", "Q", "BS", "2", "UP"});
    EXPECT_STREQ("hi 3", sim.GetUserControl().GetMessageLine()) << "typed, erased, then raised by one";
    EXPECT_DOUBLE_EQ(throttle, sim.GetControls().flight.levers.throttle);
    Press({"ENTER"});
    EXPECT_EQ(std::vector<std::string>{"(SAMPLE_TEAMJET)hi 3"}, chat.sent);
    sim.GetUserControl().SetChat(nullptr);
}

// A wingman's slot beside, behind and then around the rearmost member.
TEST(WingSlot, EachNewMemberTakesTheNextPlace)
{
    const double own = 5.0, leader = 6.0;
    const struct {
        std::vector<AvWingSlot> members;
        KwVec3 slot;
    } rows[] = {
        {{}, KwVec3(-5.5, -2.0, -10.0)},
        {{{KwVec3(-5.5, -2, -10), 5}}, KwVec3(5.5, -2.0, -10.0)},
        {{{KwVec3(-5.5, -2, -10), 5}, {KwVec3(5.5, -2, -10), 7}}, KwVec3(0.0, -25.0 / 1.1 / 5.0, -25.0 / 1.1)},
        // The fourth: beside the rearmost (the third, behind the leader).
        {{{KwVec3(-5.5, -2, -10), 5}, {KwVec3(5.5, -2, -10), 5}, {KwVec3(0, -4.1, -20.5), 5}},
         KwVec3(11.0, (-15.5 - 5.0) / 1.1 / 5.0, (-15.5 - 5.0) / 1.1)},
        // The sixth: straight behind the rearmost.
        {{{KwVec3(-5.5, -2, -10), 5},
          {KwVec3(5.5, -2, -10), 5},
          {KwVec3(0, -4, -20), 5},
          {KwVec3(11, -4, -20), 5},
          {KwVec3(-11, -6, -30), 5}},
         KwVec3(0.0, (-30 - 5 - 5) / 1.1 / 5.0, (-30 - 5 - 5) / 1.1)},
    };
    for (const auto &r : rows) {
        KwArray<AvWingSlot> m;
        for (const AvWingSlot &w : r.members) {
            m.Append(w);
        }
        const KwVec3 got = AvChooseWingSlot(m, own, leader);
        EXPECT_NEAR(r.slot.x(), got.x(), 1e-9) << r.members.size();
        EXPECT_NEAR(r.slot.y(), got.y(), 1e-9) << r.members.size();
        EXPECT_NEAR(r.slot.z(), got.z(), 1e-9) << r.members.size();
    }
}

// While the records play, HOME and END jump to 30 s before the first and
// the last sample, never before 0: a record shorter than 30 s starts over.
TEST_F(InFlight, ReplayJumpsStayAtZeroOrLater)
{
    for (int i = 0; i <= 4; ++i) {
        sim.SetCurrentTime(2.0 * i);
        sim.RecordFlight(2.0 * i, 1);
    }
    sim.PrepareReplay();
    ASSERT_EQ(1, sim.AllAirplanesPlayingRecord());
    const struct {
        const char *key;
        double before, after;
    } rows[] = {{"END", 20.0, 0.0}, {"HOME", 15.0, 0.0}};
    for (const auto &r : rows) {
        sim.SetCurrentTime(r.before);
        Press({r.key});
        EXPECT_DOUBLE_EQ(r.after, *sim.GetCurrentTime()) << r.key;
    }
    Press({"D"});
    EXPECT_EQ(AVREPLAY_PAUSE, sim.GetRecorder().GetReplayMode());
    Press({"C"});
    EXPECT_EQ(AVREPLAY_PLAY, sim.GetRecorder().GetReplayMode());
}

// The world loads the data folder's control assignment into its
// simulation and fits it to the devices there: the scripted input has
// joystick 0 only, so the elevator on joystick 3 moves to the mouse and the
// throttle there is dropped. Without the file the assignment stays; without
// a simulation nothing is loaded.
TEST_F(InFlight, TheWorldLoadsTheControlAssignmentForTheDevicesPresent)
{
    aerotest::ScratchFolder folder("ctlassign");
    aerotest::InFolder inside(folder.Path());
    AvControlAssignment &live = sim.GetControls().assignment;
    const int keyB = AvGetKeyCode("B");
    live.Clear();
    live.AddKey(keyB, AVBUTTON_SMOKE);
    EXPECT_EQ(1, s.world.LoadControlAssignment());
    EXPECT_EQ(AVBUTTON_SMOKE, live.GetButtonFunctionOfKey(keyB)) << "no file: kept";

    AvControlAssignment file;
    file.Clear();
    file.AddKey(AVKEY_A, AVBUTTON_FLAPFULLDOWN);
    file.AddAxis(0, 0, AVAXIS_AILERON, 0);
    file.AddAxis(3, 1, AVAXIS_ELEVATOR, 1);
    file.AddAxis(3, 2, AVAXIS_THROTTLE, 0);
    std::filesystem::create_directories(folder.Path() / "config");
    ASSERT_EQ(1, file.Save("config/ctlassign.cfg"));
    EXPECT_EQ(1, s.world.LoadControlAssignment());
    EXPECT_EQ(AVBUTTON_FLAPFULLDOWN, live.GetButtonFunctionOfKey(AVKEY_A));
    EXPECT_NE(AVBUTTON_SMOKE, live.GetButtonFunctionOfKey(keyB));
    struct Case
    {
        int function, found, joystick, axis;
    } cases[] = {{AVAXIS_AILERON, 1, 0, 0}, {AVAXIS_ELEVATOR, 1, AVJOYSTICK_MOUSE, -2}, {AVAXIS_THROTTLE, 0, -1, -1}};
    for (const Case &c : cases) {
        int joystick = 99, axis = 99, reverse = 0;
        EXPECT_EQ(c.found, live.GetJoystickAxisOfAxisFunction(joystick, axis, reverse, c.function)) << c.function;
        EXPECT_EQ(c.joystick, joystick) << c.function;
        if (c.axis != -2) {
            EXPECT_EQ(c.axis, axis) << c.function;
        }
    }

    AvWorld none;
    EXPECT_EQ(0, none.LoadControlAssignment());
    EXPECT_EQ(0, none.LoadControlAssignmentAndWait());
}

}  // namespace
