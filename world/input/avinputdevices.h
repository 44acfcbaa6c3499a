#ifndef AVINPUTDEVICES_H
#define AVINPUTDEVICES_H

// What the control code needs of the input devices, which the platform
// layer provides: held keys, the joysticks present, and the notice shown
// when an assigned joystick is missing. Joystick ids 0 to 2 are joysticks,
// 3 is the mouse.

enum { AVJOYSTICK_MOUSE = 3, AVJOYSTICK_IDS = 4, AVJOYSTICK_AXES = 6, AVJOYSTICK_BUTTONS = 32 };

// One device's state: axis values 0.0 to 1.0 (-1.0 when absent), button
// flags, the point-of-view switch.
struct AvJoystickState
{
    double axis[AVJOYSTICK_AXES];
    int button[AVJOYSTICK_BUTTONS];
    int povSwitch;
    double povAngle;
};

class AvInputDevices
{
public:
    virtual int IsKeyDown(int keyCode) const = 0;
    // Capability 0 and 1: the joystick exists; 2 to 5: that axis exists.
    virtual int JoystickHasCapability(int joystick, int capability) const = 0;
    virtual void ShowJoystickNotice() = 0;

protected:
    ~AvInputDevices() = default;
};

#endif
