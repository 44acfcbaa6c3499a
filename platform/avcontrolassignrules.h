#ifndef AVCONTROLASSIGNRULES_H
#define AVCONTROLASSIGNRULES_H

// What the control-assignment dialog and its assign-input dialog show and
// change (platform/win32/avcontrolassigndialog.cpp): the rows of the three
// list pairs, the inputs the sub-dialog offers, what its OK does to the
// assignment, and how it finds the axis a user moves or the button a user
// presses.
//
// Item data of list and combo entries: a function code in function lists;
// device x 256 + input (+ 65536 for a reversed axis) for device inputs, the
// mouse being device 3; the AVKEY code for keys; AVASSIGN_NONE for "----".

#include <stddef.h>

#include "world/input/avinputdevices.h"

class AvControlAssignment;

enum { AVASSIGN_AXIS = 0, AVASSIGN_BUTTON = 1, AVASSIGN_KEY = 2 };
enum { AVASSIGN_NONE = 0xFFFFFF, AVASSIGN_REVERSED = 65536, AVASSIGN_DEVICE = 256 };
enum { AVASSIGN_JOYSTICKS = 3, AVASSIGN_TEXT_SIZE = 48, AVASSIGN_MAX_ROWS = 128 };

// One row of a list pair: the function and what drives it.
struct AvAssignmentRow
{
    int function;
    const char *label;
    char assigned[AVASSIGN_TEXT_SIZE];
    int data;
};

// The rows of a mode's list pair: axis functions 1 to 16, or button
// functions 1 to 82 with their joystick or mouse button, or with their key;
// functions without a label are left out. The count, at most max.
int AvListAssignmentRows(AvAssignmentRow *rows, int max, const AvControlAssignment &assignment, int mode);

// "JOY 1 AXIS 3  REVERSE", "MOUSE X-AXIS", "----" and the like.
void AvFormatAxisAssignment(char *text, size_t size, int joystick, int axis, int reverse);
void AvFormatButtonAssignment(char *text, size_t size, int joystick, int button);
const char *AvGetKeyAssignmentText(int key);  // "----" for none (0), "???" without a label

// One input the assign-input dialog offers.
struct AvAssignInput
{
    char text[AVASSIGN_TEXT_SIZE];
    int data;
};

// "----" first, then every input of the mode. The count, at most max.
int AvListAssignInputs(AvAssignInput *inputs, int max, int mode);
// The item data of what drives the function now (AVASSIGN_NONE for
// nothing); for an axis the reverse flag too.
int AvGetAssignedInput(const AvControlAssignment &assignment, int mode, int function, int &reverse);
// The sub-dialog's OK with that entry: "----" removes the function's input
// of the mode, anything else assigns it (an axis with the reverse flag).
void AvApplyAssignInput(AvControlAssignment &assignment, int mode, int function, int data, int reverse);
const char *AvGetAssignInputTitle(int mode);
const char *AvGetAssignInputHint(int mode, int english);  // "" for keys; UTF-8
const char *AvGetFunctionLabel(int mode, int function);   // "Unknown Function" without one

// Finds the joystick axis a user moves through its whole travel, or the
// joystick button a user presses, from readings taken every tick. An
// axis counts once it has read below 0.15 and above 0.85 since its first
// reading (so one resting at an end is not taken unmoved), and must travel
// again after it was taken; a button counts when it is pressed at a tick
// after one at which it was up, the first tick of a dialog only looking.
class AvAssignInputDetector
{
public:
    AvAssignInputDetector();
    void BeginDialog();  // the next tick's buttons are only looked at
    // The item data of the input found at this tick, or -1. present[i] is 0
    // for a joystick that did not answer.
    int Tick(int mode, const AvJoystickState states[AVASSIGN_JOYSTICKS], const int present[AVASSIGN_JOYSTICKS]);
    // The lowest and highest reading of an axis so far (0.5 both before any).
    void GetRange(int joystick, int axis, double &low, double &high) const;

private:
    double low[AVASSIGN_JOYSTICKS][AVJOYSTICK_AXES], high[AVASSIGN_JOYSTICKS][AVJOYSTICK_AXES];
    int seen[AVASSIGN_JOYSTICKS][AVJOYSTICK_AXES];
    AvJoystickState previous[AVASSIGN_JOYSTICKS];
    int hasPrevious[AVASSIGN_JOYSTICKS];

    int FindAxis(const AvJoystickState &state, int joystick);
    int FindButton(const AvJoystickState &state, int joystick) const;
};

#endif
