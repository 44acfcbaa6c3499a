#ifndef AVINSTRUMENTGAUGES_H
#define AVINSTRUMENTGAUGES_H

// The instrument panel's own gauges and boxes, laid out in pixels (x right,
// y down) beside the dials of avinstrumentdials.h, with the same angle rule:
// an angle is measured clockwise from straight up, so the point at radius L
// is (cx + L sin a, cy - L cos a). R is a gauge's radius, r = 0.9 R; texts
// are stroke text, white unless said otherwise. Every gauge first gets its
// face (a black disc with a white rim), every box its frame (a black
// rectangle with a white outline).

#include "world/cockpit/avinstrumentpicture.h"

void AvLayoutGaugeFace(AvInstrumentPicture &out, int cx, int cy, int radius);
void AvLayoutBoxFrame(AvInstrumentPicture &out, int x0, int y0, int x1, int y1);

// The ball (radius 0.8 R) with its horizon moved by 0.8 R per 45 degrees
// of pitch and turned with the bank, its bank marks and pointer, the fixed
// red airplane.
void AvLayoutAttitudeGauge(AvInstrumentPicture &out, int cx, int cy, int radius, double pitch, double bank);
// Feet per minute (m/s x 60 / 0.30479) within +-1800, 500 ft/min per 45
// degrees, 0 at nine o'clock.
void AvLayoutVerticalSpeedGauge(AvInstrumentPicture &out, int cx, int cy, int radius, double metresPerSecond);
// Gun rounds of the maximum on a quarter turn; the selected weapon named.
void AvLayoutAmmoGauge(AvInstrumentPicture &out, int cx, int cy, int radius, int rounds, int maximum, int selected,
                       int selectedCount);
// 0 to 100 % over 270 degrees; "AB" lit in red with the afterburner.
void AvLayoutThrottleGauge(AvInstrumentPicture &out, int cx, int cy, int radius, double throttle, int afterburner);
// The airplane tilted by 10 x the turn rate (rad/s) within 30 degrees; the
// ball moved by 5 x the sideslip within 20 degrees.
void AvLayoutTurnCoordinator(AvInstrumentPicture &out, int cx, int cy, int radius, double turnRate, double sideslip);
// Deviations in radians (localizer within 10 degrees, glide slope within 3),
// the runway heading shown as 2 pi minus it in whole degrees.
void AvLayoutIlsGauge(AvInstrumentPicture &out, int cx, int cy, int radius, double lateral, double vertical,
                      double runwayHeading);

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
void AvLayoutVorGauge(AvInstrumentPicture &out, int cx, int cy, int radius, const char *name, double course,
                      const KwVec3 &station, const KwVec3 &airplane, int dme);

// The boxes between their corners (x0 < x1, y0 < y1 in pixels).
void AvLayoutGLoadBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double g);
void AvLayoutFuelBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double fraction);
void AvLayoutGearBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double gear);
void AvLayoutFlapBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double flap);
void AvLayoutSpoilerBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double spoiler);
void AvLayoutBrakeBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, int brake);

// The colours of the pointers, by the unlimited value.
AvRgba AvGLoadColor(double g);
AvRgba AvFuelColor(double fraction);
AvRgba AvGearColor(double gear);

#endif
