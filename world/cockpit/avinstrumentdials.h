#ifndef AVINSTRUMENTDIALS_H
#define AVINSTRUMENTDIALS_H

// The instrument panel's dials, laid out in pixels (x right, y down) around
// a centre with a radius: the airspeed indicator with its coloured arc, the
// altimeter with three needles, the heading card with its fixed airplane,
// the cross hair, and the gauge needle they share. An angle is measured
// clockwise from straight up, so the point at radius L is
// (cx + L sin a, cy - L cos a), each product cut to an integer.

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
void AvLayoutNeedle(AvInstrumentPicture &out, int cx, int cy, int length, double angle);
void AvLayoutAirspeedDial(AvInstrumentPicture &out, int cx, int cy, int radius, const AvDialSpeeds &s);
// Long needle per 1000 ft, middle per 10000, short per 100000.
void AvLayoutAltitudeDial(AvInstrumentPicture &out, int cx, int cy, int radius, double altitudeM);
void AvLayoutHeadingDial(AvInstrumentPicture &out, int cx, int cy, int radius, double headingRad);
void AvLayoutCrossHair(AvInstrumentPicture &out, int cx, int cy, int size);

// The tick step of the airspeed dial's labels for its range in knots.
int AvAirspeedLabelStep(double rangeKnots);

#endif
