#ifndef AVGAUGELOCAL_H
#define AVGAUGELOCAL_H

// What the gauge and box layouts share: colours, the clockwise-from-up
// angle rule and small shapes, in pixels.

#include <math.h>
#include <string.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "world/cockpit/avinstrumentpicture.h"

namespace avgauge {

const AvRgba kWhite(255, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kYellow(255, 255, 0), kGreen(0, 255, 0),
    kCyan(0, 255, 255), kDarkRed(128, 0, 0), kGrey(80, 80, 80);

inline double Degrees(double d)
{
    return d * KW_RADIAN_PER_DEGREE;
}

// The point at radius l and angle a (clockwise from up) around (cx, cy).
inline double At(double c, double l, double a, int vertical)
{
    return vertical ? c - l * cos(a) : c + l * sin(a);
}

inline void Radial(AvInstrumentPicture &out, double cx, double cy, double from, double to, double a,
                   const AvRgba &c = kWhite)
{
    out.Line(At(cx, from, a, 0), At(cy, from, a, 1), At(cx, to, a, 0), At(cy, to, a, 1), c);
}

// A polygon as a filled fan or, with outline set, as a closed strip.
inline void Polygon(AvInstrumentPicture &out, const double (*p)[2], int n, int outline, const AvRgba &c)
{
    out.shapes.Begin(outline ? AVDRAW_LINESTRIP : AVDRAW_TRIANGLEFAN);
    for (int i = 0; i < n; i++) {
        out.shapes.Add(p[i][0], p[i][1], 0.5, c);
    }
    if (outline) {
        out.shapes.Add(p[0][0], p[0][1], 0.5, c);
    }
}

inline void Rectangle(AvInstrumentPicture &out, double x0, double y0, double x1, double y1, int outline,
                      const AvRgba &c)
{
    const double p[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Polygon(out, p, 4, outline, c);
}

// A text box with its text centred in it.
inline void TextBox(AvInstrumentPicture &out, double cx, double cy, const char *text, double cw, double ch)
{
    const double half = (cw + 1) * (double)strlen(text) / 2.0 + 3;
    Rectangle(out, cx - half, cy - ch / 2 - 3, cx + half, cy + ch / 2 + 3, 1, kWhite);
    out.Text(cx, cy, text, kWhite, cw, ch, AVSTROKE_CENTRED);
}

}  // namespace avgauge

#endif
