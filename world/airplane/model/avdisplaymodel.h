#ifndef AVDISPLAYMODEL_H
#define AVDISPLAYMODEL_H

// The cockpit displays an airplane keeps: the radar range, stepped through
// 0, 5, 10, 25, 50 and 100 km (compared within KwTolerance), and the ring of
// vertical-speed samples, one every 0.1 s, whose oldest (about 2.4 s old)
// the vertical-speed indicator shows. Writes the displays slice.

#include "world/airplane/model/avairplaneslices.h"

class AvDisplayModel
{
public:
    // Up: 0 -> 5 -> 10 -> 25 -> 50 -> 100 -> 0; any other range -> 0.
    static void RadarRangeUp(AvAirplaneDisplays &d);
    // Down: 0 -> 100, 5 -> 0, 10 -> 5, 25 -> 10, 50 -> 25; any other -> 50.
    static void RadarRangeDown(AvAirplaneDisplays &d);
    // The timer runs down by dt; each time it passes 0 the vertical velocity
    // (m/s) goes into the next slot.
    static void UpdateHistory(AvAirplaneDisplays &d, double verticalVelocity, double dt);
    static double GetOldestVerticalSpeed(const AvAirplaneDisplays &d);
};

#endif
