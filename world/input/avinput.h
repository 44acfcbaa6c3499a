#ifndef AVINPUT_H
#define AVINPUT_H

// Keys, mouse and joysticks as the platform layer reports them, for the
// code that turns them into control values. Key codes are the engine's own
// (AVKEY 1 to 100, avcontrolnames.h); joysticks are devices 0 to 2 and the
// mouse is device 3 (avinputdevices.h).
//
// The platform layer implements AvInputSystem and installs it into the slot
// before main runs (core/kwinterfaceslot.h). The Windows layer reads the
// system; held keys and mouse buttons count only while the engine's window
// is in front. The null layer (native build, headless runs) has no keys, no
// buttons, the cursor at the origin and no joysticks but the mouse, and
// records every key and mouse call. A program without a platform layer gets
// the base: no keys, no buttons, the cursor at the origin and no devices at
// all. The free functions below are the names the engine calls; each
// forwards to the installed input system.

#include "core/kwinterfaceslot.h"
#include "world/input/avinputdevices.h"

class AvInputSystem
{
public:
    // 1 while the key of the code is held; 0 for codes outside 1 to 100,
    // codes without a key (51, 60, 98) and the wheel's codes 99 and 100.
    virtual int IsKeyDown(int code);
    // The cursor in client pixels of the main window, always; the buttons
    // only while the engine's window is in front.
    virtual void GetMouseState(int &left, int &middle, int &right, int &x, int &y);
    // The character the key types on the keyboard layout (with Shift when
    // the flag is set), or 0 when it types none or more than one.
    virtual int KeyToChar(int code, int shift);
    // The oldest queued key press, 0 when none waits.
    virtual int PopKeyCode();
    // Capability 0 and 1: the device exists; 2 to 5: it has the Z, R, U or
    // V axis. The mouse answers 1 for 0 and 1 only. 0 for ids outside 0 to 3.
    virtual int JoystickHasCapability(int id, int capability);
    // Fills the state: axes 0.0 to 1.0 (-1.0 for an axis the device lacks),
    // buttons, the hat. 1, or 0 with the state reset (AvResetJoystickState)
    // when the device is absent or does not answer.
    virtual int ReadJoystick(AvJoystickState &state, int id);

protected:
    ~AvInputSystem() = default;
};

extern KwInterfaceSlot<AvInputSystem> avInputSystem;

inline int AvIsKeyDown(int code)
{
    return avInputSystem.Get().IsKeyDown(code);
}
inline void AvGetMouseState(int &left, int &middle, int &right, int &x, int &y)
{
    avInputSystem.Get().GetMouseState(left, middle, right, x, y);
}
inline int AvKeyToChar(int code, int shift)
{
    return avInputSystem.Get().KeyToChar(code, shift);
}
inline int AvPopKeyCode()
{
    return avInputSystem.Get().PopKeyCode();
}
inline int AvJoystickHasCapability(int id, int capability)
{
    return avInputSystem.Get().JoystickHasCapability(id, capability);
}
inline int AvReadJoystick(AvJoystickState &state, int id)
{
    return avInputSystem.Get().ReadJoystick(state, id);
}

// Every axis -1.0, nothing pressed, the hat centred.
void AvResetJoystickState(AvJoystickState &state);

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
