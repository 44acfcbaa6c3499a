#ifndef AVD3DINSTRUMENTS_H
#define AVD3DINSTRUMENTS_H

// The instruments drawn over the 3-D view in the device's 2-D mode (pixels,
// origin top left, y down, depth 0.5): stroke text, the gauge needle, the
// panel's dials, the head-up display and the black-out veil. Their layout is
// computed without a device (world/cockpit/avstrokefont.h, world/cockpit/avheadupdisplay.h,
// world/cockpit/avinstrumentdials.h, world/cockpit/avblackout.h); these draw it. Each draws
// nothing while no device is started. The head-up display and the veil the
// simulation draws reach this layer as the scene effects' draw lists
// (world/seams/avsceneeffects.h, platform/d3d/avd3deffects.h).

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

struct AvDialSpeeds;

// Text centred on (x, y), each character cw pixels wide and ch high.
void AvDrawStrokeText(int x, int y, const char *text, const KwRgbColor &color, int cw, int ch);
// The same starting at (x, y), y its base line.
void AvDrawStrokeTextLeft(int x, int y, const char *text, const KwRgbColor &color, int cw, int ch);
// Centred text turned by minus the angle (radians) about (x, y).
void AvDrawStrokeTextRotated(int x, int y, const char *text, const KwRgbColor &color, int cw, int ch,
                             double angle);

// A gauge needle from (cx, cy), length pixels long, at the angle (radians,
// clockwise from straight up).
void AvDrawInstrumentNeedle(int cx, int cy, int length, double angle);

// The panel's dials at a centre and radius in pixels.
void AvDrawAirspeedDial(int cx, int cy, int radius, const AvDialSpeeds &speeds);
void AvDrawAltitudeDial(int cx, int cy, int radius, double altitudeM);
void AvDrawHeadingDial(int cx, int cy, int radius, double headingRad);
void AvDrawCrossHair(int cx, int cy, int size);

// The head-up display's pitch ladder, labelled with the device font, and
// its flight-path marker, in the 3-D scene over everything (depth test and
// lighting off, then on again).
void AvDrawPitchLadder(const KwAttitude &airplane, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                       const KwRgbColor &color);
void AvDrawFlightPathMarker(const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwVec3 &velocity,
                            const KwRgbColor &color);

// A circle around a target with its label (device font), over everything
// (world/cockpit/avhudscene.h).
void AvDrawTargetCircle(const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwVec3 &target, const KwVec3 &own,
                        const KwRgbColor &color, const char *label, int point, double startDeg, double stepDeg);

#endif
