#ifndef AVFLIGHTSTATEMODEL_H
#define AVFLIGHTSTATEMODEL_H

// The state of an airplane and its damage: the step start that every step
// keeps first, the crash and the overrun, and the damage of weapons and
// blasts. A kill ends as a plain wreck one time in seven, else in a spin
// (three in seven) or a flat spin (three in seven), the kind drawn from the
// engine's generator (core/avrandom.h), which a demonstration seeds when it
// sets up. Writes the flight-state slice.

#include "world/airplane/model/avairplaneslices.h"

class AvFlightStateModel
{
public:
    // State, position, velocity and attitude into the step start.
    static void SavePreviousState(AvAirplaneFlightState &flight, const AvAirplaneKinematics &motion);
    // The step started off the ground and the airplane is on it now.
    static int IsJustTouchedDown(const AvAirplaneFlightState &flight);
    static void Crash(AvAirplaneFlightState &flight, int cause);
    static void Overrun(AvAirplaneFlightState &flight);  // cause 6
    // 1 when the damage was taken (killed tells whether it killed), 0 for an
    // airplane already dead, spinning or overrun.
    static int Damage(AvAirplaneFlightState &flight, int &killed, int amount, int cause);
};

#endif
