// What the control-assignment dialogs list and change, and how the
// assign-input dialog finds the axis moved or the button pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/avcontrolassignrules.h"
#include "world/input/avcontrolassignment.h"
#include "world/input/avcontrolnames.h"
#include "world/input/avinput.h"

namespace {

// Joysticks, axes and buttons count from 0 in the code and from 1 in the text: joystick 2, button
// 31 reads "JOY 3 BTN 32 ". The mouse has names of its own instead of numbers, and a mouse button
// without a name shows a question mark.
TEST(AvAssignmentTexts, NameDeviceAndInputFromOne)
{
    struct Case
    {
        int kind, joystick, input, reverse;
        const char *text;
    };
    // The blanks belong to the expected texts. A joystick axis keeps one after its number even
    // when it is not reversed, and so does a joystick button, while the mouse texts end without
    // one.
    const Case cases[] = {
        {AVASSIGN_AXIS, 0, 2, 1, "JOY 1 AXIS 3  REVERSE"},
        {AVASSIGN_AXIS, 1, 0, 0, "JOY 2 AXIS 1 "},
        {AVASSIGN_AXIS, AVJOYSTICK_MOUSE, 0, 0, "MOUSE X-AXIS"},
        {AVASSIGN_AXIS, AVJOYSTICK_MOUSE, 1, 1, "MOUSE Y-AXIS REVERSE"},
        {AVASSIGN_AXIS, -1, -1, 0, "----"},
        {AVASSIGN_BUTTON, 2, 31, 0, "JOY 3 BTN 32 "},
        {AVASSIGN_BUTTON, AVJOYSTICK_MOUSE, 1, 0, "MOUSE RIGHT BUTTON"},
        {AVASSIGN_BUTTON, AVJOYSTICK_MOUSE, 5, 0, "MOUSE ? BUTTON"},
        {AVASSIGN_BUTTON, -1, -1, 0, "----"},
    };
    for (const Case &c : cases) {
        char text[AVASSIGN_TEXT_SIZE];
        if (c.kind == AVASSIGN_AXIS) {
            AvFormatAxisAssignment(text, sizeof(text), c.joystick, c.input, c.reverse);
        } else {
            AvFormatButtonAssignment(text, sizeof(text), c.joystick, c.input);
        }
        EXPECT_STREQ(c.text, text);
    }
    EXPECT_STREQ("----", AvGetKeyAssignmentText(0));
    EXPECT_STREQ(AvGetKeyLabel(AVKEY_SPACE), AvGetKeyAssignmentText(AVKEY_SPACE));
    EXPECT_STREQ("???", AvGetKeyAssignmentText(51));  // a code without a key
}

TEST(AvAssignmentRows, ListLabelledFunctionsWithWhatDrivesThem)
{
    // One function of each sort is driven and all others are left free, so every row can be
    // checked as either the known assignment or "----". Fire weapon has both a mouse button and a
    // key, which shows that each mode lists only its own sort of input.
    AvControlAssignment a;
    a.Clear();
    a.AddAxis(0, 2, AVAXIS_ELEVATOR, 1);
    a.AddButton(AVJOYSTICK_MOUSE, 0, AVBUTTON_FIREWEAPON);
    a.AddKey(AVKEY_SPACE, AVBUTTON_FIREWEAPON);
    std::vector<AvAssignmentRow> rows(AVASSIGN_MAX_ROWS);
    for (int mode : {AVASSIGN_AXIS, AVASSIGN_BUTTON, AVASSIGN_KEY}) {
        const int n = AvListAssignmentRows(rows.data(), AVASSIGN_MAX_ROWS, a, mode);
        int labelled = 0;
        // The expected number of rows is counted from the labels, so a new labelled function needs
        // no change here. Function 0 is left out of the count.
        for (int f = 1; f < (mode == AVASSIGN_AXIS ? (int)AVAXIS_COUNT : (int)AVBUTTON_COUNT); f++) {
            labelled += (mode == AVASSIGN_AXIS ? AvGetAxisFunctionLabel(f) : AvGetButtonFunctionLabel(f)) != nullptr;
        }
        EXPECT_EQ(labelled, n) << mode;
        for (int i = 0; i < n; i++) {
            const AvAssignmentRow &r = rows[i];
            const int driven = (mode == AVASSIGN_AXIS && r.function == AVAXIS_ELEVATOR) ||
                               (mode != AVASSIGN_AXIS && r.function == AVBUTTON_FIREWEAPON);
            if (!driven) {
                EXPECT_EQ(AVASSIGN_NONE, r.data) << r.label;
                EXPECT_STREQ("----", r.assigned) << r.label;
            } else if (mode == AVASSIGN_AXIS) {
                // A row's data packs device times AVASSIGN_DEVICE plus input, and a reversed axis
                // adds AVASSIGN_REVERSED on top.
                EXPECT_EQ(0 * AVASSIGN_DEVICE + 2 + AVASSIGN_REVERSED, r.data);
                EXPECT_STREQ("JOY 1 AXIS 3  REVERSE", r.assigned);
            } else if (mode == AVASSIGN_BUTTON) {
                // The mouse packs as device 3, right after joysticks 0 to 2.
                EXPECT_EQ(3 * AVASSIGN_DEVICE + 0, r.data);
                EXPECT_STREQ("MOUSE LEFT BUTTON", r.assigned);
            } else {
                EXPECT_EQ(AVKEY_SPACE, r.data);
            }
        }
    }
}

TEST(AvAssignInputs, EachModeOffersNothingFirstThenItsInputs)
{
    std::vector<AvAssignInput> inputs(AVASSIGN_MAX_ROWS);
    const int axes = AvListAssignInputs(inputs.data(), AVASSIGN_MAX_ROWS, AVASSIGN_AXIS);
    // The "----" entry, six axes for each of three joysticks, and the two mouse axes: 21 entries.
    EXPECT_EQ(1 + 3 * 6 + 2, axes);
    EXPECT_STREQ("----", inputs[0].text);
    EXPECT_EQ(AVASSIGN_NONE, inputs[0].data);
    // Entry 10: one for "----", six for the first joystick's axes, then three more to reach the
    // second joystick's fourth axis.
    EXPECT_STREQ("JOYSTICK 2 AXIS 4", inputs[1 + 6 + 3].text);
    EXPECT_EQ(1 * AVASSIGN_DEVICE + 3, inputs[1 + 6 + 3].data);
    EXPECT_STREQ("MOUSE-Y", inputs[axes - 1].text);
    // Written as a plain number to pin the packing itself: with 256 per device, the mouse's second
    // axis is 3 * 256 + 1.
    EXPECT_EQ(769, inputs[axes - 1].data);

    const int buttons = AvListAssignInputs(inputs.data(), AVASSIGN_MAX_ROWS, AVASSIGN_BUTTON);
    // The "----" entry, 32 buttons for each of three joysticks and three mouse buttons: 100
    // entries. Entry 32 is therefore the last button of the first joystick.
    EXPECT_EQ(1 + 3 * 32 + 3, buttons);
    EXPECT_STREQ("JOYSTICK 1 BUTTON 32", inputs[32].text);
    EXPECT_STREQ("MOUSE MID BUTTON", inputs[buttons - 1].text);
    // The middle button has slot 2, after left and right, so its data is 3 * 256 + 2.
    EXPECT_EQ(770, inputs[buttons - 1].data);

    const int keys = AvListAssignInputs(inputs.data(), AVASSIGN_MAX_ROWS, AVASSIGN_KEY);
    int labelled = 0;
    for (int k = 0; k < AVKEY_COUNT; k++) {
        labelled += AvGetKeyLabel(k) != nullptr;
    }
    EXPECT_EQ(1 + labelled, keys);
    // The "----" entry counts against the room too, so a room of two leaves space for a single
    // key.
    EXPECT_EQ(2, AvListAssignInputs(inputs.data(), 2, AVASSIGN_KEY)) << "bounded by the room given";
}

TEST(AvApplyAssignInput, NothingRemovesAndAnInputAssigns)
{
    AvControlAssignment a;
    a.Clear();
    a.AddKey(AVKEY_SPACE, AVBUTTON_FIREWEAPON);
    int reverse = 0;
    EXPECT_EQ(AVKEY_SPACE, AvGetAssignedInput(a, AVASSIGN_KEY, AVBUTTON_FIREWEAPON, reverse));
    // AVASSIGN_NONE, the data of the "----" entry, takes the assignment away. The key lookup below
    // then gives 0, the code that stands for no key.
    AvApplyAssignInput(a, AVASSIGN_KEY, AVBUTTON_FIREWEAPON, AVASSIGN_NONE, 0);
    EXPECT_EQ(0, a.GetKeyOfButtonFunction(AVBUTTON_FIREWEAPON));

    AvApplyAssignInput(a, AVASSIGN_AXIS, AVAXIS_THROTTLE, 2 * AVASSIGN_DEVICE + 5, 1);
    // Unlike a row's data, the value given back here carries no AVASSIGN_REVERSED: the direction
    // comes separately through the last argument.
    EXPECT_EQ(2 * AVASSIGN_DEVICE + 5, AvGetAssignedInput(a, AVASSIGN_AXIS, AVAXIS_THROTTLE, reverse));
    EXPECT_EQ(1, reverse);
    AvApplyAssignInput(a, AVASSIGN_BUTTON, AVBUTTON_RADAR, 3 * AVASSIGN_DEVICE + 2, 0);
    int joystick, button;
    ASSERT_EQ(1, a.GetJoystickButtonOfButtonFunction(joystick, button, AVBUTTON_RADAR));
    EXPECT_EQ(3, joystick);
    EXPECT_EQ(2, button);
    AvApplyAssignInput(a, AVASSIGN_AXIS, AVAXIS_THROTTLE, AVASSIGN_NONE, 0);
    EXPECT_EQ(AVASSIGN_NONE, AvGetAssignedInput(a, AVASSIGN_AXIS, AVAXIS_THROTTLE, reverse));
    // AVAXIS_COUNT is one past the last axis function, so it has no label and gets the fallback
    // text.
    EXPECT_STREQ("Unknown Function", AvGetFunctionLabel(AVASSIGN_AXIS, AVAXIS_COUNT));
}

// Readings of joystick 1 (the second), its X axis as given, every button up
// but the one held (-1: none).
struct Reading
{
    double x;
    int held;
};

// Feeds the readings to the detector one per tick and collects what each tick reports, -1 for
// nothing. The detector keeps its state between calls, so a second call with the same one carries
// on where the first stopped.
std::vector<int> Detect(AvAssignInputDetector &d, int mode, const std::vector<Reading> &readings)
{
    std::vector<int> found;
    const int present[AVASSIGN_JOYSTICKS] = {0, 1, 0};
    for (const Reading &r : readings) {
        AvJoystickState states[AVASSIGN_JOYSTICKS];
        for (AvJoystickState &s : states) {
            AvResetJoystickState(s);
        }
        states[1].axis[0] = r.x;
        // The second axis rests in the middle throughout, so only the X axis can be reported.
        states[1].axis[1] = 0.5;
        if (r.held >= 0) {
            states[1].button[r.held] = 1;
        }
        found.push_back(d.Tick(mode, states, present));
    }
    return found;
}

TEST(AvAssignInputDetector, AnAxisIsTakenAfterItsWholeTravelOnly)
{
    const int x = 1 * AVASSIGN_DEVICE + 0;
    AvAssignInputDetector d;
    // A throttle resting at full is not taken unmoved, nor one moved from
    // the middle to an end.
    EXPECT_EQ((std::vector<int>{-1, -1, -1}), Detect(d, AVASSIGN_AXIS, {{0.95, -1}, {0.97, -1}, {0.95, -1}}));
    // This detector goes on into the next check. The 1.0 it sees here completes the upper half of
    // the travel, so the 0.1 there is enough to take the axis.
    AvAssignInputDetector fresh;
    EXPECT_EQ((std::vector<int>{-1, -1, -1}), Detect(fresh, AVASSIGN_AXIS, {{0.5, -1}, {0.9, -1}, {1.0, -1}}));
    // Down to the other end takes it; then it must travel both ways again.
    EXPECT_EQ((std::vector<int>{-1, x, -1, x, -1}),
              Detect(fresh, AVASSIGN_AXIS, {{0.5, -1}, {0.1, -1}, {0.1, -1}, {0.9, -1}, {0.05, -1}}));
    // Taking the axis at 0.9 set both ends back to 0.5, and the last reading, 0.05, then widened
    // only the low end.
    double low, high;
    fresh.GetRange(1, 0, low, high);
    EXPECT_EQ(0.05, low);
    EXPECT_EQ(0.5, high) << "the range starts again from the middle once an axis is taken";
}

TEST(AvAssignInputDetector, AButtonCountsWhenPressedAfterBeingUp)
{
    const int b3 = 1 * AVASSIGN_DEVICE + 3;
    AvAssignInputDetector d;
    d.BeginDialog();
    // Held while the dialog opens: not taken until released and pressed.
    EXPECT_EQ((std::vector<int>{-1, -1, -1, b3, -1}),
              Detect(d, AVASSIGN_BUTTON, {{0.5, 3}, {0.5, 3}, {0.5, -1}, {0.5, 3}, {0.5, 3}}));
    // Button 3 is still down from the last reading. Opening the dialog again must not take it as a
    // new press.
    d.BeginDialog();
    EXPECT_EQ((std::vector<int>{-1, -1}), Detect(d, AVASSIGN_BUTTON, {{0.5, 3}, {0.5, 3}}));
    // Keys are chosen from the list only.
    EXPECT_EQ((std::vector<int>{-1, -1}), Detect(d, AVASSIGN_KEY, {{0.0, -1}, {1.0, 4}}));
}

}  // namespace
