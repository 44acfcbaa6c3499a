// The null layer's keys, mouse and joysticks: no keys held, no buttons, the
// cursor at the origin, no joysticks of its own (a test may set a source);
// each key and mouse call is recorded. Installed before main runs.

#include "platform/avjoystick.h"
#include "platform/null/avnulllog.h"
#include "world/input/avinput.h"

namespace {

class NoJoysticks : public AvJoystickSource
{
public:
    int DeviceCount() override
    {
        return 0;
    }
    int ReadPosition(int, int, AvJoystickPosition &) override
    {
        return 0;
    }
    int ReadCaps(int, AvJoystickCaps &) override
    {
        return 0;
    }
    void Pause(int) override
    {
    }
};

class NullInput final : public AvPlatformInput
{
public:
    int IsKeyDown(int code) override
    {
        AvNullLogRecord("AvIsKeyDown", "%d", code);
        return 0;
    }
    void GetMouseState(int &left, int &middle, int &right, int &x, int &y) override
    {
        AvNullLogRecord("AvGetMouseState", "%s", "");
        left = middle = right = x = y = 0;
    }
    int KeyToChar(int code, int shift) override
    {
        AvNullLogRecord("AvKeyToChar", "%d %d", code, shift);
        return 0;
    }
    int ReadJoystick(AvJoystickState &state, int id) override
    {
        if (id == AVJOYSTICK_MOUSE) {
            AvMouseAsJoystick(state, 0, 0, 0, 0, 0, 0, 0);
            return 1;
        }
        return AvReadJoystickDevice(state, id);
    }
};

NullInput nullInput;
const bool installed = (avInputSystem.Set(&nullInput), true);

}  // namespace

AvJoystickSource &AvSystemJoystickSource()
{
    static NoJoysticks none;
    return none;
}
