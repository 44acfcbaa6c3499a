// Keys, mouse and joysticks from the system.

#include <windows.h>

#include "platform/avjoystick.h"
#include "platform/avkeys.h"
#include "platform/win32/avwindowlocal.h"
#include "world/input/avinput.h"

namespace {

// The top bit tells that the key is down now; the low bit, which tells of an earlier press, is
// masked out.
int Held(int virtualKey)
{
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

class SystemJoysticks : public AvJoystickSource
{
public:
    int DeviceCount() override
    {
        return (int)joyGetNumDevs();
    }
    // Returns 0 and leaves p as it was when the device does not answer. withPov adds the flag that
    // gives the hat as a continuous angle in hundredths of a degree.
    int ReadPosition(int id, int withPov, AvJoystickPosition &p) override
    {
        JOYINFOEX info{};
        info.dwSize = sizeof info;
        info.dwFlags = JOY_RETURNALL | JOY_RETURNCENTERED | (withPov ? JOY_RETURNPOVCTS : 0);
        if (joyGetPosEx((UINT)(JOYSTICKID1 + id), &info) != JOYERR_NOERROR) {
            return 0;
        }
        const DWORD axes[AVJOYSTICK_AXES] = {info.dwXpos, info.dwYpos, info.dwZpos,
                                             info.dwRpos, info.dwUpos, info.dwVpos};
        for (int a = 0; a < AVJOYSTICK_AXES; a++) {
            p.axis[a] = axes[a];
        }
        p.buttons = info.dwButtons;
        p.pov = info.dwPOV;
        return 1;
    }
    int ReadCaps(int id, AvJoystickCaps &c) override
    {
        JOYCAPSA caps{};
        if (joyGetDevCapsA((UINT)(JOYSTICKID1 + id), &caps, sizeof caps) != JOYERR_NOERROR) {
            return 0;
        }
        const UINT lo[AVJOYSTICK_AXES] = {caps.wXmin, caps.wYmin, caps.wZmin, caps.wRmin, caps.wUmin, caps.wVmin};
        const UINT hi[AVJOYSTICK_AXES] = {caps.wXmax, caps.wYmax, caps.wZmax, caps.wRmax, caps.wUmax, caps.wVmax};
        // X and Y count as present on each device; the other four depend on the capability bits.
        // The order X, Y, Z, R, U, V is the same as in ReadPosition, so one index means one axis
        // in both.
        const UINT has[AVJOYSTICK_AXES] = {1, 1, caps.wCaps & JOYCAPS_HASZ, caps.wCaps & JOYCAPS_HASR,
                                           caps.wCaps & JOYCAPS_HASU, caps.wCaps & JOYCAPS_HASV};
        for (int a = 0; a < AVJOYSTICK_AXES; a++) {
            c.minimum[a] = lo[a];
            c.maximum[a] = hi[a];
            c.hasAxis[a] = has[a] != 0;
        }
        c.buttonCount = (int)caps.wNumButtons;
        c.hasPov = (caps.wCaps & JOYCAPS_HASPOV) != 0;
        return 1;
    }
    void Pause(int milliseconds) override
    {
        Sleep((DWORD)milliseconds);
    }
};

void DrawingAreaSize(int &width, int &height)
{
    // Zeroed so that a failed call gives a size of 0 by 0.
    RECT r{};
    HWND target = avWindow.current ? avWindow.current : avWindow.main;
    GetClientRect(target, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
}

class SystemInput final : public AvPlatformInput
{
public:
    int IsKeyDown(int code) override;
    void GetMouseState(int &left, int &middle, int &right, int &x, int &y) override;
    int KeyToChar(int code, int shift) override;
    int ReadJoystick(AvJoystickState &state, int id) override;
};

SystemInput systemInput;
const bool installed = (avInputSystem.Set(&systemInput), true);

}  // namespace

// The key state is the whole system's, so the active-window test keeps out keys typed into another
// program. The wheel codes are answered 0, as a wheel has no held state to ask for.
int SystemInput::IsKeyDown(int code)
{
    if (code < 1 || code > AVKEY_MAX || code == AVKEY_WHEELUP || code == AVKEY_WHEELDOWN) {
        return 0;
    }
    int key = AvKeyToVirtualKey(code);
    return key != 0 && Held(key) && AvIsEngineWindowActive();
}

void SystemInput::GetMouseState(int &left, int &middle, int &right, int &x, int &y)
{
    POINT p{};
    GetCursorPos(&p);
    // Measured from the top left of the main window's drawing area, so it is negative left of it
    // or above. The position is reported even while the window is inactive; only the buttons then
    // read 0.
    ScreenToClient(avWindow.main, &p);
    x = p.x;
    y = p.y;
    int active = AvIsEngineWindowActive();
    left = active && Held(VK_LBUTTON);
    middle = active && Held(VK_MBUTTON);
    right = active && Held(VK_RBUTTON);
}

int SystemInput::KeyToChar(int code, int shift)
{
    int key = code >= 1 && code <= AVKEY_MAX ? AvKeyToVirtualKey(code) : 0;
    if (key == 0) {
        return 0;
    }
    // The keyboard state is made up: only the key and, if asked, shift are down, so Caps Lock and
    // the keys really held have no influence.
    BYTE state[256] = {};
    state[key] = 0x80;
    if (shift) {
        state[VK_SHIFT] = 0x80;
    }
    WORD chars[2] = {};
    int n = ToAscii((UINT)key, (UINT)key, state, chars, 0);
    // ToAscii gives 1 for a single character; no translation, a dead key and two characters all
    // return 0 here.
    return n == 1 ? (chars[0] & 0xFF) : 0;
}

AvJoystickSource &AvSystemJoystickSource()
{
    static SystemJoysticks system;
    return system;
}

int SystemInput::ReadJoystick(AvJoystickState &state, int id)
{
    if (id != AVJOYSTICK_MOUSE) {
        return AvReadJoystickDevice(state, id);
    }
    int left, middle, right, x, y, width, height;
    GetMouseState(left, middle, right, x, y);
    DrawingAreaSize(width, height);
    AvMouseAsJoystick(state, left, middle, right, x, y, width, height);
    return 1;
}
