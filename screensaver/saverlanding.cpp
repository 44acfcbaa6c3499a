#include "screensaver/saverdemo.h"

// The landing set-up and the demonstration's frame step need the landing
// autopilot and the demonstration driver of the simulation; until the
// engine offers them no landing can be set up, and the saver shows its
// retries on the console.
int ScreenSaverSetUpLanding(AvWorld &, const ScreenSaverConfig &, int)
{
    return 0;
}

int ScreenSaverStepDemo(AvWorld &)
{
    return 0;
}
