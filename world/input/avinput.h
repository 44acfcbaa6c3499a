#ifndef AVINPUT_H
#define AVINPUT_H

// Keys, mouse and joysticks as the platform layer reports them, for the
// code that turns them into control values. Key codes are the engine's own
// (AVKEY 1 to 100, avcontrolnames.h); joysticks are devices 0 to 2 and the
// mouse is device 3 (avinputdevices.h).
//
// The Windows layer reads the system. Held keys and mouse buttons count only
// while the engine's window is in front. The null layer (native build,
// headless runs) has no keys, no buttons, the cursor at the origin and no
// joysticks, and records every call.

#include "world/input/avinputdevices.h"

// 1 while the key of the code is held; 0 for codes outside 1 to 100, codes
// without a key (51, 60, 98) and the wheel's codes 99 and 100.
int AvIsKeyDown(int code);
// The cursor in client pixels of the main window, always; the buttons only
// while the engine's window is in front.
void AvGetMouseState(int &left, int &middle, int &right, int &x, int &y);
// The character the key types on the keyboard layout (with Shift when the
// flag is set), or 0 when it types none or more than one.
int AvKeyToChar(int code, int shift);
// The oldest queued key press, 0 when none waits.
int AvPopKeyCode();

// Capability 0 and 1: the device exists; 2 to 5: it has the Z, R, U or V
// axis. The mouse answers 1 for 0 and 1 only. 0 for ids outside 0 to 3.
int AvJoystickHasCapability(int id, int capability);
// Fills the state: axes 0.0 to 1.0 (-1.0 for an axis the device lacks),
// buttons, the hat. 1, or 0 with the state reset (every axis -1.0, nothing
// pressed) when the device is absent or does not answer.
int AvReadJoystick(AvJoystickState &state, int id);

// The platform's keys and joysticks behind the interface that the control
// code asks; it shows no notice of its own.
class AvPlatformInputDevices : public AvInputDevices
{
public:
    int IsKeyDown(int keyCode) const override
    {
        return AvIsKeyDown(keyCode);
    }
    int JoystickHasCapability(int joystick, int capability) const override
    {
        return AvJoystickHasCapability(joystick, capability);
    }
    void ShowJoystickNotice() override
    {
    }
};

#endif
