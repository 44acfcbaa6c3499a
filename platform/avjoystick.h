#ifndef AVJOYSTICK_H
#define AVJOYSTICK_H

// Joysticks 0 to 2: a probe on first use finds the devices present, and a
// reading turns a device's raw position into an AvJoystickState
// (world/input/avinput.h). The raw positions come from a source: the system's
// joystick calls in the Windows layer, none in the null layer, and a table
// in tests, since the machines that run the tests have no joystick.

#include "world/input/avinput.h"

enum { AVJOYSTICK_PROBE_TRIES = 8, AVJOYSTICK_PROBE_PAUSE_MS = 10, AVJOYSTICK_HAT_CENTRED = 65535 };

// A device's position as the system reports it, axes in the order X, Y, Z,
// R, U, V; pov in hundredths of a degree, 65535 when centred.
struct AvJoystickPosition
{
    unsigned long axis[AVJOYSTICK_AXES];
    unsigned long buttons;  // bit i: button i
    unsigned long pov;
};

struct AvJoystickCaps
{
    unsigned long minimum[AVJOYSTICK_AXES], maximum[AVJOYSTICK_AXES];
    int buttonCount;
    int hasAxis[AVJOYSTICK_AXES];  // X and Y are always read
    int hasPov;
};

class AvJoystickSource
{
public:
    virtual int DeviceCount() = 0;  // the devices the system supports
    // KWOK with the position (and the hat when asked), KWERR when the device
    // does not answer.
    virtual int ReadPosition(int id, int withPov, AvJoystickPosition &position) = 0;
    virtual int ReadCaps(int id, AvJoystickCaps &caps) = 0;
    virtual void Pause(int milliseconds) = 0;

protected:
    ~AvJoystickSource() = default;
};

// The layer's own source (Windows: the system's joysticks; null: none).
AvJoystickSource &AvSystemJoystickSource();
// Reads from the source given, or the layer's own for null, and probes
// again on the next use.
void AvSetJoystickSource(AvJoystickSource *source);

// Joysticks 0 to 2 only; 0 for the mouse and other ids.
int AvReadJoystickDevice(AvJoystickState &state, int id);
// The mouse as device 3: buttons 0 left, 1 right, 2 middle; X and Y the
// cursor over the drawing area's width and height (0.0 for an empty area),
// not clamped.
void AvMouseAsJoystick(AvJoystickState &state, int left, int middle, int right, int x, int y, int width,
                       int height);

// The parts of the input system (world/input/avinput.h) that both flavours
// share: the key queue of the main window (avkeyqueue.cpp) and the joystick
// probe (avjoystick.cpp). Each flavour derives its input system from it.
class AvPlatformInput : public AvInputSystem
{
public:
    int PopKeyCode() override;
    int JoystickHasCapability(int id, int capability) override;
};

#endif
