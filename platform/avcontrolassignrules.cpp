/*
 * Supplies the texts, lists and rules for a dialog that assigns axes, buttons and keys to
 * functions. A device input travels as one number, device * AVASSIGN_DEVICE + input, which the
 * listing, the lookup and the detector build and AvApplyAssignInput takes apart again; a key
 * travels as its own code, and AVASSIGN_NONE means unassigned. The mode chooses between axis,
 * button and key throughout. AvAssignInputDetector keeps state between ticks to notice which
 * joystick input the user moves or presses.
 */
#include "platform/avcontrolassignrules.h"

#include <stdio.h>

#include "world/input/avcontrolassignment.h"
#include "world/input/avcontrolnames.h"

namespace {

// An axis must pass below the first and above the second to be detected, so small movements and
// drift around the centre select nothing.
const double axisLow = 0.15, axisHigh = 0.85;
const char *const noneText = "----";
const char *const mouseButtons[] = {"MOUSE LEFT BUTTON", "MOUSE RIGHT BUTTON", "MOUSE MID BUTTON"};

int FunctionCount(int mode)
{
    // Key mode shares the button functions, so everything but axis mode uses the button count.
    return mode == AVASSIGN_AXIS ? (int)AVAXIS_COUNT : (int)AVBUTTON_COUNT;
}

const char *Label(int mode, int function)
{
    return mode == AVASSIGN_AXIS ? AvGetAxisFunctionLabel(function) : AvGetButtonFunctionLabel(function);
}

// row.function must be set beforehand, as both the data and the text are looked up from it.
void FillRow(AvAssignmentRow &row, const AvControlAssignment &a, int mode)
{
    int joystick, input, reverse = 0;
    row.data = AvGetAssignedInput(a, mode, row.function, reverse);
    if (mode == AVASSIGN_AXIS) {
        a.GetJoystickAxisOfAxisFunction(joystick, input, reverse, row.function);
        AvFormatAxisAssignment(row.assigned, sizeof(row.assigned), joystick, input, reverse);
    } else if (mode == AVASSIGN_BUTTON) {
        a.GetJoystickButtonOfButtonFunction(joystick, input, row.function);
        AvFormatButtonAssignment(row.assigned, sizeof(row.assigned), joystick, input);
    } else {
        // AVASSIGN_NONE is turned back into 0, the value AvGetKeyAssignmentText shows as dashes.
        snprintf(row.assigned, sizeof(row.assigned), "%s", AvGetKeyAssignmentText(row.data == AVASSIGN_NONE ? 0 : row.data));
    }
    // The reverse mark is added only to a real input; added to AVASSIGN_NONE it would hide that
    // nothing is assigned.
    if (mode == AVASSIGN_AXIS && row.data != AVASSIGN_NONE && reverse == 1) {
        row.data += AVASSIGN_REVERSED;
    }
}

int Add(AvAssignInput *inputs, int max, int n, int data, const char *text)
{
    // A full list ignores further entries and returns n unchanged, so callers can keep adding
    // without checking for room.
    if (n < max) {
        snprintf(inputs[n].text, sizeof(inputs[n].text), "%s", text);
        inputs[n].data = data;
        return n + 1;
    }
    return n;
}

int ListDeviceInputs(AvAssignInput *inputs, int max, int n, int mode)
{
    for (int device = 0; device < AVJOYSTICK_IDS; device++) {
        // These numbers must match those of AvGetAssignedInput, or a row's data could not be found
        // in the list. Joystick 0 with axis 2 becomes base + 2 and reads "JOYSTICK 1 AXIS 3".
        const int base = device * AVASSIGN_DEVICE;
        if (device == AVJOYSTICK_MOUSE && mode == AVASSIGN_AXIS) {
            n = Add(inputs, max, n, base + 0, "MOUSE-X");
            n = Add(inputs, max, n, base + 1, "MOUSE-Y");
        } else if (device == AVJOYSTICK_MOUSE) {
            for (int b = 0; b < 3; b++) {
                n = Add(inputs, max, n, base + b, mouseButtons[b]);
            }
        } else {
            const int count = mode == AVASSIGN_AXIS ? AVJOYSTICK_AXES : AVJOYSTICK_BUTTONS;
            for (int i = 0; i < count; i++) {
                char text[AVASSIGN_TEXT_SIZE];
                snprintf(text, sizeof(text), mode == AVASSIGN_AXIS ? "JOYSTICK %d AXIS %d" : "JOYSTICK %d BUTTON %d",
                         device + 1, i + 1);
                n = Add(inputs, max, n, base + i, text);
            }
        }
    }
    return n;
}

}  // namespace

void AvFormatAxisAssignment(char *text, size_t size, int joystick, int axis, int reverse)
{
    // A negative device or axis stands for no assignment.
    if (joystick < 0 || axis < 0) {
        snprintf(text, size, "%s", noneText);
        return;
    }
    const char *turned = reverse == 1 ? " REVERSE" : "";
    if (joystick == AVJOYSTICK_MOUSE) {
        snprintf(text, size, "MOUSE %s%s", axis == 0 ? "X-AXIS" : "Y-AXIS", turned);
    } else {
        // The space before the last field is always written, so a plain axis ends in a space:
        // joystick 0, axis 1 gives "JOY 1 AXIS 2 ".
        snprintf(text, size, "JOY %d AXIS %d %s", joystick + 1, axis + 1, turned);
    }
}

void AvFormatButtonAssignment(char *text, size_t size, int joystick, int button)
{
    if (joystick < 0 || button < 0) {
        snprintf(text, size, "%s", noneText);
    } else if (joystick == AVJOYSTICK_MOUSE) {
        // Only three mouse buttons have names; a higher index gets a fixed text instead of reading
        // past the table.
        snprintf(text, size, "%s", button < 3 ? mouseButtons[button] : "MOUSE ? BUTTON");
    } else {
        snprintf(text, size, "JOY %d BTN %d ", joystick + 1, button + 1);
    }
}

const char *AvGetKeyAssignmentText(int key)
{
    if (key == 0) {
        return noneText;
    }
    const char *label = AvGetKeyLabel(key);
    return label != nullptr ? label : "???";
}

int AvListAssignmentRows(AvAssignmentRow *rows, int max, const AvControlAssignment &assignment, int mode)
{
    int n = 0;
    // Function 0 gets no row.
    for (int f = 1; f < FunctionCount(mode) && n < max; f++) {
        const char *label = Label(mode, f);
        // Functions without a label are skipped, so a row's index is not its function number; use
        // row.function for that.
        if (label == nullptr) {
            continue;
        }
        rows[n].function = f;
        rows[n].label = label;
        FillRow(rows[n], assignment, mode);
        n++;
    }
    return n;
}

int AvListAssignInputs(AvAssignInput *inputs, int max, int mode)
{
    // The unassigned choice comes first in every mode, so the user can always clear a function.
    int n = Add(inputs, max, 0, AVASSIGN_NONE, noneText);
    if (mode != AVASSIGN_KEY) {
        return ListDeviceInputs(inputs, max, n, mode);
    }
    for (int key = 0; key < AVKEY_COUNT; key++) {
        const char *label = AvGetKeyLabel(key);
        // Key codes without a label are left out, so an entry's position differs from its key
        // code, which is kept in data.
        if (label != nullptr) {
            n = Add(inputs, max, n, key, label);
        }
    }
    return n;
}

int AvGetAssignedInput(const AvControlAssignment &assignment, int mode, int function, int &reverse)
{
    int joystick, input;
    reverse = 0;
    if (mode == AVASSIGN_AXIS) {
        return assignment.GetJoystickAxisOfAxisFunction(joystick, input, reverse, function) == 1
                   ? joystick * AVASSIGN_DEVICE + input
                   : AVASSIGN_NONE;
    }
    if (mode == AVASSIGN_BUTTON) {
        return assignment.GetJoystickButtonOfButtonFunction(joystick, input, function) == 1
                   ? joystick * AVASSIGN_DEVICE + input
                   : AVASSIGN_NONE;
    }
    // The lookup gives 0 for a function without a key, translated here to the marker shared by the
    // three modes.
    const int key = assignment.GetKeyOfButtonFunction(function);
    return key != 0 ? key : AVASSIGN_NONE;
}

// Stores one choice, or removes the function's assignment in that mode for AVASSIGN_NONE. The
// direction comes in through reverse alone: data is split by plain division, so the
// AVASSIGN_REVERSED that FillRow adds to a row must be taken off before the call.
void AvApplyAssignInput(AvControlAssignment &assignment, int mode, int function, int data, int reverse)
{
    if (data == AVASSIGN_NONE) {
        if (mode == AVASSIGN_AXIS) {
            assignment.RemoveAxisFunction(function);
        } else if (mode == AVASSIGN_BUTTON) {
            assignment.RemoveButtonFunction(function);
        } else {
            assignment.RemoveKeyFunction(function);
        }
    } else if (mode == AVASSIGN_AXIS) {
        // The quotient is the device and the remainder its axis, which holds as long as inputs per
        // device stay below AVASSIGN_DEVICE.
        assignment.AddAxis(data / AVASSIGN_DEVICE, data % AVASSIGN_DEVICE, function, reverse == 1 ? 1 : 0);
    } else if (mode == AVASSIGN_BUTTON) {
        assignment.AddButton(data / AVASSIGN_DEVICE, data % AVASSIGN_DEVICE, function);
    } else {
        assignment.AddKey(data, function);
    }
    // Done after every kind of change, removals included, so the lookup tables follow the
    // assignment.
    assignment.BuildLookupTables();
}

const char *AvGetAssignInputTitle(int mode)
{
    return mode == AVASSIGN_AXIS     ? "Joystick/Mouse Axis Assignment"
           : mode == AVASSIGN_BUTTON ? "Joystick/Mouse Button Assignment"
                                     : "Key Assignment";
}

const char *AvGetAssignInputHint(int mode, int english)
{
    if (mode == AVASSIGN_AXIS) {
        return english ? "You can select an axis by moving a joystick axis fully minimum to maximum."
                       : "ジョイスティックの軸を最小から最大まで動かすと、その軸を選べます。";
    }
    if (mode == AVASSIGN_BUTTON) {
        return english ? "You can select a button by pressing a joystick button."
                       : "ジョイスティックのボタンを押すと、そのボタンを選べます。";
    }
    return "";
}

const char *AvGetFunctionLabel(int mode, int function)
{
    const char *label = Label(mode == AVASSIGN_AXIS ? AVASSIGN_AXIS : AVASSIGN_BUTTON, function);
    return label != nullptr ? label : "Unknown Function";
}

AvAssignInputDetector::AvAssignInputDetector()
{
    for (int j = 0; j < AVASSIGN_JOYSTICKS; j++) {
        for (int a = 0; a < AVJOYSTICK_AXES; a++) {
            // Placeholder values: the first valid reading of an axis replaces them.
            low[j][a] = high[j][a] = 0.5;
            seen[j][a] = 0;
        }
        hasPrevious[j] = 0;
    }
}

// Makes the next Tick only record the buttons, so one held down while the dialog opens is not
// taken as a choice. The axis ranges are kept.
void AvAssignInputDetector::BeginDialog()
{
    for (int &has : hasPrevious) {
        has = 0;
    }
}

int AvAssignInputDetector::FindAxis(const AvJoystickState &state, int joystick)
{
    for (int a = 0; a < AVJOYSTICK_AXES; a++) {
        const double v = state.axis[a];
        if (v < 0.0) {
            continue;  // the device has no such axis
        }
        // Starting from the first reading means an axis resting at 0.9 has a range of 0.9 to 0.9,
        // and must really travel to the low end before it is chosen.
        if (seen[joystick][a] == 0) {
            low[joystick][a] = high[joystick][a] = v;
            seen[joystick][a] = 1;
        }
        low[joystick][a] = v < low[joystick][a] ? v : low[joystick][a];
        high[joystick][a] = v > high[joystick][a] ? v : high[joystick][a];
        // Readings of 0.5, 0.1 and 0.9 give a range of 0.1 to 0.9, which selects the axis. The
        // range then collapses to the centre so the same sweep is not reported on the next tick.
        // Returning here leaves the later axes of this joystick unread for this tick.
        if (low[joystick][a] < axisLow && high[joystick][a] > axisHigh) {
            low[joystick][a] = high[joystick][a] = 0.5;
            return joystick * AVASSIGN_DEVICE + a;
        }
    }
    return -1;
}

int AvAssignInputDetector::FindButton(const AvJoystickState &state, int joystick) const
{
    // Without an earlier state a held button cannot be told from a new press.
    if (hasPrevious[joystick] == 0) {
        return -1;
    }
    for (int b = 0; b < AVJOYSTICK_BUTTONS; b++) {
        // Only the change from up to down counts, so holding a button reports it once. The
        // lowest-numbered new press wins.
        if (state.button[b] != 0 && previous[joystick].button[b] == 0) {
            return joystick * AVASSIGN_DEVICE + b;
        }
    }
    return -1;
}

int AvAssignInputDetector::Tick(int mode, const AvJoystickState states[AVASSIGN_JOYSTICKS],
                                const int present[AVASSIGN_JOYSTICKS])
{
    int found = -1;
    for (int j = 0; j < AVASSIGN_JOYSTICKS; j++) {
        if (present[j] != 1) {
            // A joystick that returns after being absent starts afresh, and buttons already down
            // on it are not reported.
            hasPrevious[j] = 0;
            continue;
        }
        int here = -1;
        if (mode == AVASSIGN_AXIS) {
            here = FindAxis(states[j], j);
        } else if (mode == AVASSIGN_BUTTON) {
            here = FindButton(states[j], j);
        }
        // The first joystick with a result wins, but the loop goes on so the others' states stay
        // current. If joysticks 0 and 1 both get a press in one tick, the press on 1 is recorded
        // as seen and not reported later.
        found = found < 0 ? here : found;
        previous[j] = states[j];
        hasPrevious[j] = 1;
    }
    return found;
}

void AvAssignInputDetector::GetRange(int joystick, int axis, double &lowest, double &highest) const
{
    // Indexes out of range are moved to the nearest valid one, so both outputs are always set.
    const int j = joystick < 0 ? 0 : (joystick >= AVASSIGN_JOYSTICKS ? AVASSIGN_JOYSTICKS - 1 : joystick);
    const int a = axis < 0 ? 0 : (axis >= AVJOYSTICK_AXES ? AVJOYSTICK_AXES - 1 : axis);
    lowest = low[j][a];
    highest = high[j][a];
}
