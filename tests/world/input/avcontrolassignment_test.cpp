/*
 * Tests how axes, buttons and keys are assigned to functions: the name tables, the presets, adding
 * and looking up assignments, saving and loading them as text, and adapting them to the devices
 * present. A new AvControlAssignment already holds the joystick preset, so tests either build on
 * it, clear it or replace it. The Devices class stands in for the real input devices, which lets a
 * test decide which keys are down and which joysticks exist. The set helpers below turn
 * assignments into values that compare without regard to order.
 */
#include "world/input/avcontrolassignment.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// Devices of a test: held keys, present joysticks and axes, notices shown.
class Devices : public AvInputDevices
{
public:
    // Key codes that count as pressed until the test changes the set.
    std::set<int> held;
    std::set<std::pair<int, int>> present;  // (joystick, capability)
    // Counts the calls, so a test can demand exactly one notice or none.
    int notices = 0;
    int IsKeyDown(int key) const override
    {
        return held.count(key) != 0;
    }
    // A joystick has no entry of its own: it exists only through its capabilities, so one without
    // any pair in the set looks absent.
    int JoystickHasCapability(int joystick, int capability) const override
    {
        return present.count({joystick, capability}) != 0;
    }
    void ShowJoystickNotice() override
    {
        ++notices;
    }
    // Axis numbers serve as the capability numbers, from 0 to axes - 1. With 0 axes nothing is
    // inserted, which is how a test asks for a missing joystick.
    void AddJoystick(int id, int axes)
    {
        for (int a = 0; a < axes; ++a) {
            present.insert({id, a});
        }
    }
};

// Collects (joystick, axis, reverse, function). A set ignores the order of the assignments but
// also merges equal ones, so it cannot show a duplicate; tests that care about the number use
// GetN.
std::set<std::tuple<int, int, int, int>> Axes(const AvControlAssignment &a)
{
    std::set<std::tuple<int, int, int, int>> s;
    for (int i = 0; i < a.axes.GetN(); ++i) {
        s.insert({a.axes[i].joystick, a.axes[i].axis, a.axes[i].reverse, a.axes[i].function});
    }
    return s;
}
// The same for buttons, as (joystick, button, function).
std::set<std::tuple<int, int, int>> Buttons(const AvControlAssignment &a)
{
    std::set<std::tuple<int, int, int>> s;
    for (int i = 0; i < a.buttons.GetN(); ++i) {
        s.insert({a.buttons[i].joystick, a.buttons[i].button, a.buttons[i].function});
    }
    return s;
}
// The same for keys, as (key, function).
std::set<std::pair<int, int>> Keys(const AvControlAssignment &a)
{
    std::set<std::pair<int, int>> s;
    for (int i = 0; i < a.keys.GetN(); ++i) {
        s.insert({a.keys[i].key, a.keys[i].function});
    }
    return s;
}

TEST(AvControlNamesTest, TablesBothWays)
{
    // Each row brings its own three lookup functions, so one loop covers axes, buttons and keys.
    // Digits and letters have consecutive codes: AVKEY_A + 25 has to be "Z".
    const struct {
        int code;
        const char *keyword, *label;
        int (*toCode)(const char *);
        const char *(*toKeyword)(int);
        const char *(*toLabel)(int);
    } cases[] = {
        {AVAXIS_TURRETPCH, "TURRETPCH", "Rotating Turret Pitch", AvGetAxisFunctionCode, AvGetAxisFunctionKeyword, AvGetAxisFunctionLabel},
        {AVBUTTON_VIEWMOOZ, "VIEWMOOZ", "Zoom Out", AvGetButtonFunctionCode, AvGetButtonFunctionKeyword, AvGetButtonFunctionLabel},
        {AVBUTTON_FLAPFULLDOWN, "FLAPFULLDOWN", "Flap Full Down", AvGetButtonFunctionCode, AvGetButtonFunctionKeyword, AvGetButtonFunctionLabel},
        {AVBUTTON_LOOKBACK, "LOOKBACK", "Look Back", AvGetButtonFunctionCode, AvGetButtonFunctionKeyword, AvGetButtonFunctionLabel},
        {AVKEY_0 + 7, "7", "7", AvGetKeyCode, AvGetKeyKeyword, AvGetKeyLabel},
        {AVKEY_A + 25, "Z", "Z", AvGetKeyCode, AvGetKeyKeyword, AvGetKeyLabel},
        {50, "F12", "F12", AvGetKeyCode, AvGetKeyKeyword, AvGetKeyLabel},
        {77, "BACKSLASH", "\\", AvGetKeyCode, AvGetKeyKeyword, AvGetKeyLabel},
        {92, "TEN9", "9 (NUMPAD)", AvGetKeyCode, AvGetKeyKeyword, AvGetKeyLabel},
        {AVKEY_WHEELDOWN, "WHEELDOWN", "Mouse Wheel Down", AvGetKeyCode, AvGetKeyKeyword, AvGetKeyLabel},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.code, c.toCode(c.keyword)) << c.keyword;
        EXPECT_STREQ(c.keyword, c.toKeyword(c.code));
        EXPECT_STREQ(c.label, c.toLabel(c.code));
    }
    // Names are matched with their case, and an unknown one gives code 0.
    EXPECT_EQ(0, AvGetKeyCode("space"));
    // Codes without a name give null and not an empty string, both for a gap inside the table such
    // as 51 and for numbers outside it. A caller has to check before using the text.
    EXPECT_EQ(nullptr, AvGetKeyKeyword(51));
    EXPECT_EQ(nullptr, AvGetKeyKeyword(101));
    EXPECT_EQ(nullptr, AvGetButtonFunctionLabel(-1));
    int keys = 0;
    for (int k = 0; k < AVKEY_COUNT; ++k) {
        // The comparison adds 1 for each code that has a keyword, so losing or adding a key name
        // changes the total.
        keys += AvGetKeyKeyword(k) != nullptr;
    }
    EXPECT_EQ(97, keys);
}

TEST(AvControlAssignmentTest, Presets)
{
    AvControlAssignment a;
    // r starts at 7 so that the 0 below proves that the lookup wrote it.
    int j, x, r = 7;
    EXPECT_EQ(1, a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_RUDDER));
    EXPECT_EQ(0, j);
    EXPECT_EQ(3, x);
    EXPECT_EQ(0, r);
    EXPECT_EQ(AVBUTTON_DISPENSEFLARE, a.GetButtonFunction(0, 3));
    // The number of keys in the joystick preset; the missing file test further down uses it to see
    // that nothing changed.
    EXPECT_EQ(52, a.keys.GetN());
    EXPECT_EQ(AVBUTTON_FIREWEAPON, a.GetButtonFunctionOfKey(AVKEY_SPACE));
    EXPECT_EQ(0, a.deadZoneElevator);
    EXPECT_EQ(1, a.deadZoneRudder);

    // A preset replaces what was there: the throttle axis is gone afterwards, and the elevator is
    // on the mouse.
    a.SetDefaultMouse();
    EXPECT_EQ(1, a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_ELEVATOR));
    EXPECT_EQ(AVJOYSTICK_MOUSE, j);
    EXPECT_EQ(0, a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_THROTTLE));
    EXPECT_EQ(AVBUTTON_TURRETUP, a.GetButtonFunctionOfKey(AVKEY_UP));
    EXPECT_EQ(AVBUTTON_RADAR, a.GetButtonFunction(AVJOYSTICK_MOUSE, 2));

    // The same key changes its meaning with the preset: the up arrow turned the turret before and
    // now moves the elevator. No axis or button of the mouse preset remains.
    a.SetDefaultKeyboard();
    EXPECT_EQ(AVBUTTON_ELEVATORDOWN, a.GetButtonFunctionOfKey(AVKEY_UP));
    EXPECT_EQ(0, a.axes.GetN());
    EXPECT_EQ(0, a.buttons.GetN());
}

TEST(AvControlAssignmentTest, OneAssignmentPerFunctionAndPerInput)
{
    AvControlAssignment a;
    // Empties the preset, so that the counts below include only what this test adds.
    a.Clear();
    EXPECT_EQ(1, a.AddKey(AVKEY_A, AVBUTTON_FLAP));
    EXPECT_EQ(1, a.AddKey(AVKEY_A + 1, AVBUTTON_FLAP));  // the function moves
    EXPECT_EQ(0, a.GetButtonFunctionOfKey(AVKEY_A));
    EXPECT_EQ(AVKEY_A + 1, a.GetKeyOfButtonFunction(AVBUTTON_FLAP));
    EXPECT_EQ(1, a.AddKey(AVKEY_A + 1, AVBUTTON_SMOKE));  // the key changes function
    EXPECT_EQ(0, a.GetKeyOfButtonFunction(AVBUTTON_FLAP));
    EXPECT_EQ(1, a.keys.GetN());
    // Two rules act in turn. Axis 2 of joystick 1 first gets FLAP, then TRIM takes its place, and
    // then TRIM itself moves to axis 5 of joystick 0. Three calls leave one assignment.
    a.AddAxis(1, 2, AVAXIS_FLAP, 0);
    a.AddAxis(1, 2, AVAXIS_TRIM, 1);
    a.AddAxis(0, 5, AVAXIS_TRIM, 0);
    EXPECT_EQ(1, a.axes.GetN());
    int j, b;
    a.AddButton(2, 31, AVBUTTON_SMOKE);
    EXPECT_EQ(1, a.GetJoystickButtonOfButtonFunction(j, b, AVBUTTON_SMOKE));
    EXPECT_EQ(2, j);
    EXPECT_EQ(31, b);
    // A failed lookup sets joystick and button to -1, so values from an earlier success do not
    // survive it.
    EXPECT_EQ(0, a.GetJoystickButtonOfButtonFunction(j, b, AVBUTTON_FLAP));
    EXPECT_EQ(-1, j);
    EXPECT_EQ(-1, b);
    int x, r = 5;
    EXPECT_EQ(0, a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_FLAP));
    EXPECT_EQ(-1, j);
    EXPECT_EQ(-1, x);
    // Unlike joystick and axis, the reverse value is left alone when nothing is found, so it means
    // something only after a result of 1.
    EXPECT_EQ(5, r);
}

TEST(AvControlAssignmentTest, OutOfRangeNumbersAreRefused)
{
    AvControlAssignment a;
    // The calls run while the table is being filled, one after another on the same object; the
    // loop afterwards only reads their results. The numbers lie just outside the limits: joysticks
    // end at 3, axes at 5, buttons at 31 and keys at 100.
    const struct {
        const char *name;
        int result;
    } cases[] = {
        {"axis joystick -1", a.AddAxis(-1, 0, AVAXIS_AILERON, 0)},
        {"axis -1", a.AddAxis(0, -1, AVAXIS_AILERON, 0)},
        {"axis joystick 4", a.AddAxis(4, 0, AVAXIS_AILERON, 0)},
        {"axis 6", a.AddAxis(0, 6, AVAXIS_AILERON, 0)},
        {"axis function 17", a.AddAxis(0, 0, 17, 0)},
        {"button joystick -1", a.AddButton(-1, 0, AVBUTTON_FLAP)},
        {"button -1", a.AddButton(0, -1, AVBUTTON_FLAP)},
        {"button 32", a.AddButton(0, 32, AVBUTTON_FLAP)},
        {"key 0", a.AddKey(0, AVBUTTON_FLAP)},
        {"key -5", a.AddKey(-5, AVBUTTON_FLAP)},
        {"key 101", a.AddKey(101, AVBUTTON_FLAP)},
        {"button function 83", a.AddKey(AVKEY_A, 83)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(0, c.result) << c.name;
    }
    EXPECT_EQ(AVBUTTON_FIREWEAPON, a.GetButtonFunction(0, 0));  // nothing removed
    // Lookups accept numbers out of range and answer 0, the same as for an input without a
    // function.
    EXPECT_EQ(0, a.GetButtonFunction(-1, 0));
    EXPECT_EQ(0, a.GetButtonFunctionOfKey(-1));
}

TEST(AvControlAssignmentTest, ActiveButtonFunctions)
{
    AvControlAssignment a;
    Devices d;
    // All zero, so no joystick button is pressed at first.
    AvJoystickState states[AVJOYSTICK_IDS] = {};
    d.held.insert(AVKEY_0 + 2);  // "2": SELECTWEAPON
    EXPECT_EQ(1, a.IsButtonFunctionActive(AVBUTTON_SELECTWEAPON, states, d));
    // Switches off the digit keys, both for the active check and for the plain lookup. The
    // assignment itself stays, and the function can still be reached through a joystick button.
    a.numberKeys = 0;
    EXPECT_EQ(0, a.IsButtonFunctionActive(AVBUTTON_SELECTWEAPON, states, d));
    EXPECT_EQ(0, a.GetButtonFunctionOfKey(AVKEY_0 + 2));
    states[0].button[1] = 1;  // joystick 0 button 1: SELECTWEAPON
    EXPECT_EQ(1, a.IsButtonFunctionActive(AVBUTTON_SELECTWEAPON, states, d));
    a.numberKeys = 1;
    // Replaces the whole set, so the digit key is released and only space is held.
    d.held = {AVKEY_SPACE};
    a.keyboard = 0;
    // Button 1 is still pressed, but it belongs to SELECTWEAPON and cannot make FIREWEAPON active.
    EXPECT_EQ(0, a.IsButtonFunctionActive(AVBUTTON_FIREWEAPON, states, d));
    a.keyboard = 1;
    // The joystick states may be null, here with a held key that already makes the function
    // active.
    EXPECT_EQ(1, a.IsButtonFunctionActive(AVBUTTON_FIREWEAPON, nullptr, d));
}

class AssignmentFileTest : public testing::Test
{
protected:
    AssignmentFileTest() : folder("ctlassign")
    {
    }
    aerotest::ScratchFolder folder;
};

TEST_F(AssignmentFileTest, SavedFileReadsBackWithItsHelpBlock)
{
    AvControlAssignment a;
    // Moves the elevator from the joystick to the mouse and reverses it, which covers both the
    // letter M and the REV word in the file.
    a.AddAxis(AVJOYSTICK_MOUSE, 1, AVAXIS_ELEVATOR, 1);
    a.AddAxis(2, 5, AVAXIS_POVX, 0);
    a.AddButton(AVJOYSTICK_MOUSE, 4, AVBUTTON_SMOKE);
    a.AddKey(AVKEY_A, AVBUTTON_FLAPFULLDOWN);
    // Both differ from the defaults of 0 and 1, so reading them back proves that they went through
    // the file.
    a.deadZoneElevator = 1;
    a.deadZoneRudder = 0;
    std::string path = folder.File("a.asn");
    ASSERT_EQ(1, a.Save(path.c_str()));
    std::string text = folder.ReadText("a.asn");
    EXPECT_EQ(0u, text.find("VER 20060828\n"));
    // The line breaks at both ends make the search match a complete line and not a part of one.
    EXPECT_NE(std::string::npos, text.find("\nAXS M 1 ELEVATOR REV\n"));
    // An axis that is not reversed keeps the space after its function name; it belongs to the
    // expected text.
    EXPECT_NE(std::string::npos, text.find("\nAXS 0 0 AILERON \n"));
    EXPECT_NE(std::string::npos, text.find("\nTRG M 4 SMOKE\n"));
    EXPECT_NE(std::string::npos, text.find("\nKEY A FLAPFULLDOWN\n"));
    // Fixes the order at the end of the file: dead zones, END, then the help text. Reading stops
    // at END, so the help is for people only.
    EXPECT_NE(std::string::npos, text.find("\nDZELV TRUE\nDZAIL TRUE\nDZRUD FALSE\nEND\nREM Joystick Axis Assignment\n"));
    EXPECT_NE(std::string::npos, text.find("\nREM   joyTrg must be 0<=joyTrg<=31\n"));
    EXPECT_NE(std::string::npos, text.find("\nREM   TURRETPCH        Rotating Turret Pitch\nREM Use dead zone"));
    EXPECT_NE(std::string::npos, text.find("\nREM List of ButtonFunctions \nREM   NULL             NULL\n"));
    EXPECT_NE(std::string::npos, text.find("\nREM   WHEELDOWN        Mouse Wheel Down\nREM\n"));

    AvControlAssignment b;
    // Starts from a preset without axes or buttons, so the equal sets below can only come from the
    // file.
    b.SetDefaultKeyboard();
    ASSERT_EQ(1, b.Load(path.c_str()));
    EXPECT_EQ(Axes(a), Axes(b));
    EXPECT_EQ(Buttons(a), Buttons(b));
    EXPECT_EQ(Keys(a), Keys(b));
    EXPECT_EQ(1, b.deadZoneElevator);
    EXPECT_EQ(1, b.deadZoneAileron);
    EXPECT_EQ(0, b.deadZoneRudder);
}

// Each dead-zone flag, on and off, with the default assignments: what is
// written reads back the same, and reads back into the same file.
TEST_F(AssignmentFileTest, EveryKeywordReadsBackTheSame)
{
    std::string path = folder.File("a.cfg");
    std::string again = folder.File("b.cfg");
    // The bits of flags stand for elevator, aileron and rudder: 5 is binary 101, so elevator and
    // rudder are on and aileron is off. Bit 0 also decides whether the rudder axis is reversed.
    for (int flags = 0; flags < 8; ++flags) {
        AvControlAssignment a;
        a.SetDefaultKeyboard();
        a.AddAxis(1, 2, AVAXIS_RUDDER, flags & 1);
        a.AddButton(3, 7, AVBUTTON_SMOKE);
        a.deadZoneElevator = flags & 1;
        // The shift binds tighter than the &, so this takes bit 1.
        a.deadZoneAileron = flags >> 1 & 1;
        a.deadZoneRudder = flags >> 2 & 1;
        ASSERT_EQ(1, a.Save(path.c_str()));
        AvControlAssignment b;
        aerotest::CaptureLog log;
        ASSERT_EQ(1, b.Load(path.c_str()));
        EXPECT_EQ(0, log.Errors()) << log.AllText();
        EXPECT_EQ(Axes(a), Axes(b)) << flags;
        EXPECT_EQ(Buttons(a), Buttons(b)) << flags;
        EXPECT_EQ(Keys(a), Keys(b)) << flags;
        EXPECT_EQ(a.deadZoneElevator, b.deadZoneElevator) << flags;
        EXPECT_EQ(a.deadZoneAileron, b.deadZoneAileron) << flags;
        EXPECT_EQ(a.deadZoneRudder, b.deadZoneRudder) << flags;
        // The sets above ignore order, the file text does not. Saving what was loaded has to give
        // the same text, including the order of its lines.
        ASSERT_EQ(1, b.Save(again.c_str()));
        EXPECT_EQ(folder.ReadText("a.cfg"), folder.ReadText("b.cfg")) << flags;
    }
}

TEST_F(AssignmentFileTest, LinesAndVersions)
{
    // wheel tells whether both mouse wheel keys have their zoom functions after the load, and
    // errorLine is the line of the one expected error, 0 for none. Unknown function or key names
    // are skipped without an error, while numbers out of range and unknown words are reported. The
    // lower-case "rev" does not reverse the axis. 4294967297 is 2^32 + 1: cut down to 32 bits it
    // would pass as button 1, so it has to be refused before any such cut.
    const struct {
        const char *name;
        const char *text;
        std::set<std::tuple<int, int, int, int>> axes;
        int wheel;
        int errorLine;
    } cases[] = {
        {"no version gains the wheel", "AXS M 1 ELEVATOR REV\n", {{3, 1, 1, AVAXIS_ELEVATOR}}, 1, 0},
        {"version 20060513 does not", "VER 20060513\nAXS 0 1 ELEVATOR rev\n", {{0, 1, 0, AVAXIS_ELEVATOR}}, 0, 0},
        {"unknown function", "VER 20060828\nAXS 0 1 WINGS\nKEY A WINGS\nKEY AA FLAP\n", {}, 0, 0},
        {"negative axis", "VER 20060828\nAXS -1 0 AILERON\n", {}, 0, 2},
        {"axis 6", "VER 20060828\n\nAXS 0 6 AILERON\n", {}, 0, 3},
        {"negative button", "VER 20060828\nTRG 0 -1 FLAP\n", {}, 0, 2},
        {"unknown word", "VER 20060828\nREM fine\nJOY 0 0\n", {}, 0, 3},
        {"after END", "VER 20060828\nEND\nJOY 0 0\n", {}, 0, 0},
        {"malformed numbers keep their digits", "VER 20060828x\nAXS 1x 2y AILERON\n",
         {{1, 2, 0, AVAXIS_AILERON}}, 0, 0},
        {"numbers that are not finite", "VER 20060828\nAXS nan 1e999 AILERON\n",
         {{0, 1, 0, AVAXIS_AILERON}}, 0, 0},
        {"a joystick beyond int is out of range", "VER 20060828\nAXS 4294967296 0 AILERON\n", {}, 0, 2},
        {"a button beyond int is out of range", "VER 20060828\nTRG 0 4294967297 FLAP\n", {}, 0, 2},
    };
    for (const auto &c : cases) {
        aerotest::CaptureLog log;
        folder.Write("c.cfg", c.text);
        std::string path = folder.File("c.cfg");
        AvControlAssignment a;
        // Load answers 1 even when a line was reported, so its result says only that the file
        // could be read.
        EXPECT_EQ(1, a.Load(path.c_str())) << c.name;
        EXPECT_EQ(c.axes, Axes(a)) << c.name;
        EXPECT_EQ(c.wheel ? AVBUTTON_VIEWZOOM : 0, a.GetButtonFunctionOfKey(AVKEY_WHEELUP)) << c.name;
        EXPECT_EQ(c.wheel ? AVBUTTON_VIEWMOOZ : 0, a.GetButtonFunctionOfKey(AVKEY_WHEELDOWN)) << c.name;
        if (c.errorLine == 0) {
            EXPECT_EQ(0, log.Errors()) << c.name << log.AllText();
        } else {
            ASSERT_EQ(1, log.Errors()) << c.name;
            EXPECT_EQ(path, log.Entries()[0].source);
            EXPECT_EQ(c.errorLine, log.Entries()[0].line) << c.name;
        }
    }
    AvControlAssignment a;
    EXPECT_EQ(0, a.Load(folder.File("missing.cfg").c_str()));
    EXPECT_EQ(52, a.keys.GetN());  // unchanged
}

TEST(AvVerifyAssignmentTest, AdaptsToTheDevicesPresent)
{
    // The joystick preset meets four sets of devices. With only two axes the throttle is dropped
    // without a notice. Without a joystick there is one notice, and the elevator goes to the mouse
    // unless both elevator keys are assigned.
    const struct {
        const char *name;
        int joystickAxes;      // axes of joystick 0; 0 when absent
        int elevatorKeys;      // both elevator keys assigned
        int elevatorOnMouse, throttleKept, notices;
    } cases[] = {
        {"joystick with 4 axes", 4, 0, 0, 1, 0},
        {"joystick with 2 axes", 2, 0, 0, 0, 0},
        {"no joystick", 0, 0, 1, 0, 1},
        {"no joystick but keys", 0, 1, 0, 0, 1},
    };
    for (const auto &c : cases) {
        AvControlAssignment a;
        Devices d;
        d.AddJoystick(0, c.joystickAxes);
        // The mouse is there in every case, so it can always take over the stick axes.
        d.AddJoystick(AVJOYSTICK_MOUSE, 2);
        if (c.elevatorKeys) {
            // The letters U and V. Both directions are assigned, which is what keeps the elevator
            // off the mouse in the last row.
            a.AddKey(AVKEY_A + 20, AVBUTTON_ELEVATORUP);
            a.AddKey(AVKEY_A + 21, AVBUTTON_ELEVATORDOWN);
        }
        EXPECT_EQ(1, AvVerifyAssignment(a, d));
        int j, x, r;
        int hasElevator = a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_ELEVATOR);
        // hasElevator is tested first, and j is used before the throttle lookup on the next line
        // overwrites it.
        EXPECT_EQ(c.elevatorOnMouse, hasElevator == 1 && j == AVJOYSTICK_MOUSE) << c.name;
        EXPECT_EQ(c.throttleKept, a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_THROTTLE)) << c.name;
        EXPECT_EQ(c.notices, d.notices) << c.name;
        if (c.elevatorOnMouse) {
            // Falling back to the mouse brings more than the axes: its button 0 fires and the left
            // arrow turns the turret.
            EXPECT_EQ(AVBUTTON_FIREWEAPON, a.GetButtonFunction(AVJOYSTICK_MOUSE, 0));
            EXPECT_EQ(AVBUTTON_TURRETLEFT, a.GetButtonFunctionOfKey(AVKEY_LEFT));
            // The mouse's turret axes gave way to the stick axes.
            EXPECT_EQ(1, a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_AILERON));
            EXPECT_EQ(AVJOYSTICK_MOUSE, j);
            EXPECT_EQ(0, a.GetJoystickAxisOfAxisFunction(j, x, r, AVAXIS_TURRETHDG));
        }
    }
}

}  // namespace
