/*
 * Lays out the airspeed, altitude and heading dials, the cross hair and the needle that the other
 * gauges share, as lines, polygons and text added to a picture. Each dial first cuts its radii and
 * character size to whole pixels, then adds its scale and after that its needles or fixed symbols.
 * On the speed and altitude dials ticks and needles turn a value into an angle by matching
 * formulas, so a change to one needs the same change in the other. The heading dial works the
 * other way round: its card turns under a fixed airplane. No state is kept between calls, and the
 * black face has to come from the caller.
 */
#include "world/cockpit/avinstrumentdials.h"
#include "world/cockpit/avinstrumentpanel.h"

#include <math.h>
#include <stdio.h>

#include "core/kwconstants.h"
#include "world/cockpit/avgaugelocal.h"

using namespace avgauge;

namespace {

// A nautical mile is 1852 m, so 100 m/s gives about 194.4 knots.
double Knots(double mps)
{
    return mps * 3600.0 / 1852.0;
}

double DialX(int cx, double length, double a)
{
    // The offset is cut toward zero before the centre is added, so points left and right mirror
    // each other: 10.7 and -10.7 give cx + 10 and cx - 10.
    return cx + (int)(length * sin(a));
}

double DialY(int cy, double length, double a)
{
    return cy - (int)(length * cos(a));
}

void Tick(AvInstrumentPicture &out, int cx, int cy, double from, double to, double a)
{
    out.Line(DialX(cx, from, a), DialY(cy, from, a), DialX(cx, to, a), DialY(cy, to, a), kWhite);
}

// The band colour at a fraction of the range: white, then green from VFE,
// yellow from VNO, red from VNE; a limit near 0 has no band.
AvRgba BandAt(double f, const AvDialSpeeds &s)
{
    // The last limit reached wins, which relies on vfe <= vno <= vne. With a range of 200 and vno
    // 140, yellow starts at f = 0.7. The range must not be 0; DrawAirspeed returns before it gets
    // here with such a range.
    AvRgba c = kWhite;
    const double limit[3] = {s.vfe, s.vno, s.vne};
    const AvRgba band[3] = {kGreen, kYellow, kRed};
    for (int k = 0; k < 3; k++) {
        if (fabs(limit[k]) >= KwTolerance && f >= limit[k] / s.range) {
            c = band[k];
        }
    }
    return c;
}

// The arc as line strips, three pixels wide (three radii), a new strip at
// each change of colour starting from the point where the band changed.
void Arc(AvInstrumentPicture &out, int cx, int cy, int r, const AvDialSpeeds &s)
{
    for (int w = -1; w <= 1; w++) {
        AvRgba c = BandAt(0.0, s);
        out.shapes.Begin(AVDRAW_LINESTRIP);
        for (int i = 0; i <= 48; i++) {
            double a = i * s.arc / 48, x = DialX(cx, r + w, a), y = DialY(cy, r + w, a);
            AvRgba next = BandAt(i / 48.0, s);
            if (next.r != c.r || next.g != c.g || next.b != c.b) {
                // The point goes in twice: here it ends the old strip in the old colour, below it
                // opens the new one. Without this line the segment leading up to the change would
                // be missing. Colours change only at one of the 48 steps, so a limit at 0.7 of the
                // range shows from step 34 (0.708).
                out.shapes.Add(x, y, 0.5, c);
                out.shapes.Begin(AVDRAW_LINESTRIP);
                c = next;
            }
            out.shapes.Add(x, y, 0.5, c);
        }
    }
}

}  // namespace

int AvAirspeedLabelStep(double k)
{
    // Each step is a multiple of 20, as DrawAirspeed visits only multiples of 20 and labels those
    // the step divides. Wider ranges get wider steps so that the numbers don't crowd: 190 knots
    // has ten labels, 290 knots eight.
    return k < 200.0 ? 20 : (k < 300.0 ? 40 : (k < 400.0 ? 60 : (k < 500.0 ? 80 : 100)));
}

void AvDrawInstrumentNeedle(AvInstrumentPicture &out, int cx, int cy, int length, double a)
{
    // u points along the needle and v across it to the right; at angle 0 they are (0, -1) and (1,
    // 0). The corners below run round the outline in order, from the tail by one shoulder to the
    // tip and back, which both the fan and the outline need.
    double ux = sin(a), uy = -cos(a), vx = cos(a), vy = sin(a);
    const double p[5][2] = {{cx - 2 * ux + 2 * vx, cy - 2 * uy + 2 * vy},
                            {cx - 2 * ux - 2 * vx, cy - 2 * uy - 2 * vy},
                            {cx + (length - 5) * ux - 2 * vx, cy + (length - 5) * uy - 2 * vy},
                            {cx + length * ux, cy + length * uy},
                            {cx + (length - 5) * ux + 2 * vx, cy + (length - 5) * uy + 2 * vy}};
    Polygon(out, p, 5, 0, AvRgba(80, 80, 80));
    Polygon(out, p, 5, 1, kWhite);
}

void AvInstrumentPanel::DrawAirspeed(AvInstrumentPicture &out, int cx, int cy, int radius, const AvDialSpeeds &s)
{
    // Ticks start at r1 and end at or inside r2; w and h are the character size. A radius of 100
    // gives 95, 80, 10 and 13.
    int r1 = (int)(0.95 * radius), r2 = (int)(0.8 * radius), w = (int)(r2 * 0.125), h = r2 / 6;
    // Comes before the range test, so the Mach number shows even on a dial without a scale.
    if (s.showMach == 1) {
        char text[32];
        snprintf(text, sizeof text, "M %3.1lf", s.mach);
        const double box[4][2] = {{(double)(cx - 3 * w - 4), (double)(cy + h - 3)},
                                  {(double)(cx + 3 * w + 4), (double)(cy + h - 3)},
                                  {(double)(cx + 3 * w + 4), (double)(cy + 2 * h + 3)},
                                  {(double)(cx - 3 * w - 4), (double)(cy + 2 * h + 3)}};
        Polygon(out, box, 4, 1, kWhite);
        out.Text(cx, cy + h + h / 2, text, kWhite, w, h, AVSTROKE_CENTRED);
    }
    // Written as a negation so that a NaN range is caught as well. The needle then rests straight
    // up, and the divisions by the range in BandAt and below are never reached.
    if (!(s.range > KwTolerance)) {
        AvDrawInstrumentNeedle(out, cx, cy, r2 - 10, 0.0);
        return;
    }
    Arc(out, cx, cy, r1, s);
    // From here on the scale is in knots, while Arc works in m/s on fractions of the range. A
    // range of 150 m/s becomes 291.6 knots: ticks every 20, numbers every 40 up to 280, and 75 m/s
    // puts the needle halfway along the arc.
    double range = Knots(s.range);
    int step = AvAirspeedLabelStep(range);
    for (int speed = 0; speed < (int)range; speed += 20) {
        double a = speed * s.arc / range;
        int major = speed % step == 0;
        Tick(out, cx, cy, r1, major ? 0.9 * r2 : r2, a);
        if (major) {
            char label[16];
            snprintf(label, sizeof label, "%d", speed);
            out.Text(DialX(cx, 0.8 * r2, a), DialY(cy, 0.8 * r2, a), label, kWhite, w, h, AVSTROKE_CENTRED);
        }
    }
    AvDrawInstrumentNeedle(out, cx, cy, r2 - 10, Knots(s.airspeed) * s.arc / range);
}

void AvInstrumentPanel::DrawAltitude(AvInstrumentPicture &out, int cx, int cy, int radius, double altitudeM)
{
    double feet = altitudeM / 0.3048;
    int r = radius, r2 = (int)(0.8 * radius), w = (int)(r2 * 0.125), h = r2 / 6;
    // k counts hundredths of a turn: fifty ticks, with each fifth one longer and numbered 0 to 9.
    for (int k = 0; k < 100; k += 2) {
        double a = k * 2.0 * KW_PI / 100.0;
        Tick(out, cx, cy, r, k % 10 == 0 ? 0.9 * r2 : r2, a);
        if (k % 10 == 0) {
            char label[16];
            snprintf(label, sizeof label, "%d", k / 10);
            out.Text(DialX(cx, 0.8 * r2, a), DialY(cy, 0.8 * r2, a), label, kWhite, w, h, AVSTROKE_CENTRED);
        }
    }
    // One turn is 1000 ft for the long needle, 10000 ft for the middle one and 100000 ft for the
    // short one. At 12500 ft they stand at 0.5, 0.25 and 0.125 of a turn. fmod keeps the sign, so
    // below zero they turn anticlockwise.
    AvDrawInstrumentNeedle(out, cx, cy, r2, fmod(feet, 1000.0) / 1000.0 * 2.0 * KW_PI);
    AvDrawInstrumentNeedle(out, cx, cy, r2 * 3 / 4, fmod(feet / 1000.0, 10.0) / 10.0 * 2.0 * KW_PI);
    AvDrawInstrumentNeedle(out, cx, cy, r2 * 2 / 4, fmod(feet / 10000.0, 10.0) / 10.0 * 2.0 * KW_PI);
}

void AvInstrumentPanel::DrawHeading(AvInstrumentPicture &out, int cx, int cy, int radius, double heading)
{
    int r1 = (int)(0.95 * radius), r2 = (int)(0.8 * radius), w = (int)(r2 * 0.125), h = r2 / 6;
    // The rim starts at the point for 360 degrees, which is also that of 0; the loop runs from 350
    // down to 0 and so closes the circle.
    double px = cx - r1 * sin(-heading), py = cy - r1 * cos(-heading);
    for (int d = 350; d >= 0; d -= 10) {
        // Angles on the card run anticlockwise from the top, as headings do here, so the mark
        // equal to the heading comes to the top. A heading of a quarter turn brings up d = 90, the
        // W.
        double t = d * KW_PI / 180.0 - heading;
        double qx = cx - r1 * sin(t), qy = cy - r1 * cos(t);
        out.Line(qx, qy, cx - r2 * sin(t), cy - r2 * cos(t), kWhite);
        out.Line(qx, qy, px, py, kWhite);
        px = qx;
        py = qy;
        if (d % 30 == 0) {
            char label[16];
            const char *names[4] = {"N", "W", "S", "E"};
            if (d % 90 == 0) {
                snprintf(label, sizeof label, "%s", names[d / 90]);
            } else {
                // Compass numbers run clockwise, against d: d = 330 is labelled 3 and d = 30 is
                // labelled 33.
                snprintf(label, sizeof label, "%d", (360 - d) / 10);
            }
            int lr = r2 * 9 / 10;
            out.Text(cx - lr * sin(t), cy - lr * cos(t), label, kWhite, w, h, AVSTROKE_CENTRED, t);
        }
    }
    // Wing, fuselage and tailplane as offsets from the centre: left, top, right, bottom. They
    // don't depend on the heading, so the airplane always points up.
    const int part[3][4] = {{-r2 / 3, -r2 / 10, r2 / 3, r2 / 10},
                            {-r2 / 10, -r2 / 4, r2 / 10, r2 / 3},
                            {-r2 / 5, r2 / 5, r2 / 5, r2 / 3}};
    for (const int *q : part) {
        const double p[4][2] = {{(double)(cx + q[0]), (double)(cy + q[1])}, {(double)(cx + q[2]), (double)(cy + q[1])},
                                {(double)(cx + q[2]), (double)(cy + q[3])}, {(double)(cx + q[0]), (double)(cy + q[3])}};
        Polygon(out, p, 4, 0, kWhite);
    }
    const double mark[3][2] = {{(double)(cx + r2 / 10), (double)(cy + r2 / 2 - r2)},
                               {(double)cx, (double)(cy - r2)},
                               {(double)(cx - r2 / 10), (double)(cy + r2 / 2 - r2)}};
    Polygon(out, mark, 3, 1, kWhite);
}

void AvInstrumentPanel::DrawCrossHair(AvInstrumentPicture &out, int x, int y, int r)
{
    // The arms stop a fifth of r from the centre, which leaves the aiming point open: r = 50 gives
    // a gap of 10 and arms of 40.
    int g = r / 5;
    out.Line(x - r, y, x - g, y, kWhite);
    out.Line(x + r, y, x + g, y, kWhite);
    out.Line(x, y - r, x, y - g, kWhite);
    out.Line(x, y + r, x, y + g, kWhite);
}
