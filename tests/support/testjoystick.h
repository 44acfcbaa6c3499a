#ifndef TESTJOYSTICK_H
#define TESTJOYSTICK_H

// A joystick source for tests: joystick 0 alone, with eight buttons and
// full-range axes, whose button 3 is held or free read by read as the
// pattern says (1 held) and free after it. Install it with
// AvSetJoystickSource and put the system's back with a null source.

#include <deque>

#include "platform/avjoystick.h"

namespace aerotest {

class PatternJoystick : public AvJoystickSource
{
public:
    std::deque<int> pattern;
    void HoldFor(int reads)  // held for that many reads, then free
    {
        pattern.assign(reads > 0 ? reads : 0, 1);
    }
    int DeviceCount() override
    {
        return 1;
    }
    int ReadPosition(int id, int, AvJoystickPosition &p) override
    {
        p = AvJoystickPosition{{0, 0, 0, 0, 0, 0}, 0, AVJOYSTICK_HAT_CENTRED};
        if (id == 0 && !pattern.empty()) {
            p.buttons = pattern.front() == 1 ? 1u << 3 : 0u;
            pattern.pop_front();
        }
        return id == 0;
    }
    int ReadCaps(int, AvJoystickCaps &c) override
    {
        c = AvJoystickCaps{};
        for (unsigned long &m : c.maximum) {
            m = 100;
        }
        c.buttonCount = 8;
        return 1;
    }
    void Pause(int) override
    {
    }
};

}  // namespace aerotest

#endif
