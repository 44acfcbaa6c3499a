/*
 * Reads the flight options when a missing joystick is first reported and shows the notice if they
 * ask for it.
 */
#include "world/input/avjoysticknotice.h"

#include "world/data/avflightconfig.h"
#include "world/seams/avdialogs.h"

void AvJoystickNoticeOnce::Show(const char *flightOptionsFile)
{
    if (asked == 1) {
        return;
    }
    // Set before the load and the notice, so a call made meanwhile returns at once; a notice
    // switched off counts as asked too.
    asked = 1;
    AvFlightConfig config;
    config.Load(flightOptionsFile);
    if (config.joystickNotice == 1) {
        AvShowJoystickNotice();
    }
}

void AvShowJoystickNoticeOnce()
{
    static AvJoystickNoticeOnce notice;
    notice.Show("config/flight.cfg");
}
