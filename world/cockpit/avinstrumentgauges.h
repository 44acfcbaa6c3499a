#ifndef AVINSTRUMENTGAUGES_H
#define AVINSTRUMENTGAUGES_H

// What the instrument panel's gauges and boxes (AvInstrumentPanel's Draw
// members, world/cockpit/avinstrumentpanel.h) read and colour by: the VOR
// gauge's reading of a station, the pointers' colours.

#include "world/cockpit/avinstrumentpicture.h"

// The VOR gauge's reading of a station on a course: TO when the station lies
// ahead along the course, the needle's deviation (rad, within 10 degrees of
// either side; 10 degrees when the station lies abeam) and the course in
// whole degrees as shown (a course of 0 reads 360).
struct AvVorReading
{
    int to;
    double deviation;
    int courseDegrees;
    double distance;  // m, straight line
};
void AvReadVor(AvVorReading &out, double course, const KwVec3 &station, const KwVec3 &airplane);
// The colours of the pointers, by the unlimited value.
AvRgba AvGLoadColor(double g);
AvRgba AvFuelColor(double fraction);
AvRgba AvGearColor(double gear);

#endif
