#ifndef AVJOYSTICKNOTICE_H
#define AVJOYSTICKNOTICE_H

// The notice that an assigned joystick is missing (AvShowJoystickNotice,
// world/seams/avdialogs.h), shown at most once a run and only while the
// flight options ask for it (JSWARNING of "config/flight.cfg"); the notice
// itself can turn the option off.

#include "world/input/avinput.h"

class AvJoystickNoticeOnce
{
public:
    // On the first call, the notice when the options file asks for it;
    // every later call does nothing.
    void Show(const char *flightOptionsFile);
    int WasAsked() const
    {
        return asked;
    }

private:
    int asked = 0;
};

// The run's notice, on "config/flight.cfg".
void AvShowJoystickNoticeOnce();

// The platform's devices for the engine's interactive program: a missing
// joystick brings the run's notice.
class AvNoticingInputDevices : public AvPlatformInputDevices
{
public:
    void ShowJoystickNotice() override
    {
        AvShowJoystickNoticeOnce();
    }
};

#endif
