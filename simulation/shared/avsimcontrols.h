#ifndef AVSIMCONTROLS_H
#define AVSIMCONTROLS_H

// AvSimControls: the player's side of the running flight: the flight
// control values and their key, button and axis assignment, and the
// switches of the run loops. The user control writes them; the frame step,
// the views, the overlay and the pages read them.

#include "geometry/kwcolor.h"
#include "simulation/shared/avviewmode.h"
#include "world/input/avcontrolassignment.h"
#include "world/input/avflightcontrol.h"

struct AvSimControls
{
    AvFlightControl flight;
    AvControlAssignment assignment;
    int paused = 0;            // 1: the step runs only the user control
    int terminateRequest = 0;  // 1 after the second ESC in a row; the run loops end
    int escapeCount = 0;       // ESC presses in a row; 1: the overlay asks for one more
    // The view mode of the left and right sub-window (the frame step draws
    // each open one in its own view).
    int subWindowView[2] = {AVVIEW_REAR, AVVIEW_REAR};
    KwRgbColor hudColor = KwRgbColor(0.0, 1.0, 0.0);  // of the head-up symbols
};

#endif
