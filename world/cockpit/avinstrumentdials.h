#ifndef AVINSTRUMENTDIALS_H
#define AVINSTRUMENTDIALS_H

// What the instrument panel's dials (AvInstrumentPanel's Draw members,
// world/cockpit/avinstrumentpanel.h) share: the speeds of the airspeed
// indicator, the gauge needle, laid out in pixels (x right, y down) with
// an angle measured clockwise from straight up, so the point at radius L is
// (cx + L sin a, cy - L cos a), each product cut to an integer; the step of
// the airspeed labels.

#include "world/cockpit/avinstrumentpicture.h"

struct AvDialSpeeds
{
    double airspeed = 0.0;            // m/s
    double vfe = 0.0, vno = 0.0, vne = 0.0;  // band limits, m/s (0: no band)
    double range = 0.0;               // full scale, m/s (0 or less: no scale)
    double mach = 0.0;
    int showMach = 0;
    double arc = 5.654866776461628;   // the dial's sweep, radians (324 degrees)
};

// A 4-pixel bar from 2 pixels behind the centre with a 5-pixel point: a
// grey fan and its white outline.
void AvDrawInstrumentNeedle(AvInstrumentPicture &out, int cx, int cy, int length, double angle);

// The tick step of the airspeed dial's labels for its range in knots.
int AvAirspeedLabelStep(double rangeKnots);

#endif
