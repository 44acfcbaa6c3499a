// The ready screen before a flight and the wait for every control to be let go.

#include <stdio.h>

#include "world/input/avcontrolassignment.h"
#include "world/input/avflightcontrol.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"

namespace {

// Codes as AvPopKeyCode returns them and IsKeyDown takes them; they must agree with the engine's
// key codes.
enum { KEY_SPACE = 1, KEY_ESC = 38, KEY_ENTER = 57 };

// The return value can be ignored because a failed read leaves the state reset, with no button
// down.
void ReadDevices(AvJoystickState *states)
{
    for (int d = 0; d < AVJOYSTICK_IDS; d++) {
        AvReadJoystick(states[d], d);
    }
}

int MouseButtonDown()
{
    int left, middle, right, x, y;
    AvGetMouseState(left, middle, right, x, y);
    return left || middle || right;
}

int AssignedButtonDown(const AvControlAssignment &a, const AvJoystickState *states)
{
    for (int d = 0; d < AVJOYSTICK_IDS; d++) {
        for (int b = 0; b < AVJOYSTICK_BUTTONS; b++) {
            // Buttons without a function are passed over, so they neither start the flight nor
            // hold up the wait for release.
            if (states[d].button[b] && a.GetButtonFunction(d, b) != AVBUTTON_NULL) {
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

// 0 when a key ends the ready screen (ESC also sets the result to 0).
int AvFlightControl::TakeQueuedKeys(const AvControlAssignment &a, int &result)
{
    // Empties the queue in order until a key ends the screen; presses queued behind that key are
    // left for WaitForRelease to discard.
    for (int key = AvPopKeyCode(); key != 0; key = AvPopKeyCode()) {
        // The key's function is applied before the key is tested, so a function assigned to SPACE,
        // ENTER or ESC also acts. No airplane is given, so the radar functions have nothing to act
        // on.
        ApplyButtonFunction(nullptr, a.GetButtonFunctionOfKey(key));
        if (key == KEY_SPACE || key == KEY_ENTER) {
            return 0;
        }
        if (key == KEY_ESC) {
            result = 0;
            return 0;
        }
    }
    return 1;
}

int AvFlightControl::WaitUntilReady(const AvControlAssignment &assignment, AvReadyScreen &screen,
                                    const AvInputDevices *keys)
{
    AvPlatformInputDevices platform;
    const AvInputDevices &k = keys ? *keys : platform;
    AvJoystickState previous[AVJOYSTICK_IDS], current[AVJOYSTICK_IDS];
    ReadDevices(current);
    // Takes the position of every assigned axis once, since the loop below follows only axes that
    // move.
    ReadAllControls(assignment, current, &k);
    int result = 1;
    for (;;) {
        AvProcessMessages();
        if (!TakeQueuedKeys(assignment, result)) {
            break;
        }
        for (int d = 0; d < AVJOYSTICK_IDS; d++) {
            previous[d] = current[d];
        }
        ReadDevices(current);
        // Tested before ReadControls, so the press that starts the flight is not also read as a
        // trigger in this pass.
        if (AssignedButtonDown(assignment, current) || MouseButtonDown()) {
            break;
        }
        ReadControls(assignment, previous, current, &k);
        screen.ShowReadyFrame(*this);
    }
    // Reached after ESC as well as after a start.
    WaitForRelease(assignment, screen, k);
    return result;
}

// The notices appear only once a control has stayed held for two seconds.
void AvFlightControl::WaitForRelease(const AvControlAssignment &a, AvReadyScreen &screen,
                                     const AvInputDevices &keys)
{
    const long start = screen.Seconds();
    for (;;) {
        // The clock counts whole seconds and the comparison is strict, so a wait begun at 10 shows
        // its notices from 13 on. The choice is made once a pass, which keeps BeginNotices and
        // ShowNotices paired.
        const int show = screen.Seconds() - start > 2;
        if (show) {
            screen.BeginNotices();
        }
        AvProcessMessages();
        // Throws away waiting presses, so that none typed during the wait is acted on later.
        while (AvPopKeyCode() != 0) {
        }
        // Lines are 24 pixels apart: the space key and two buttons take 48, 72 and 96, and the
        // mouse line then goes to 120.
        int held = 0, y = 48;
        if (keys.IsKeyDown(KEY_SPACE)) {
            held++;
            show ? screen.Notice(32, y, "Please Release Space Key") : (void)0;
            y = 72;
        }
        AvJoystickState states[AVJOYSTICK_IDS];
        ReadDevices(states);
        for (int d = 0; d < AVJOYSTICK_IDS; d++) {
            for (int b = 0; b < AVJOYSTICK_BUTTONS; b++) {
                if (states[d].button[b] && a.GetButtonFunction(d, b) != AVBUTTON_NULL) {
                    char text[64];
                    snprintf(text, sizeof text, "Please Release Joystick %d Button %d", d, b);
                    held++;
                    show ? screen.Notice(32, y, text) : (void)0;
                    y += 24;
                }
            }
        }
        if (MouseButtonDown()) {
            held++;
            show ? screen.Notice(32, y, "Please Release Mouse Button") : (void)0;
        }
        if (show) {
            screen.ShowNotices();
        }
        if (held == 0) {
            return;
        }
        screen.Pause();
    }
}
