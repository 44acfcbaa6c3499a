// The panel's rectangular instruments: a title on top and, for the scales,
// labels on the left, marks in the middle and a pointer on the right, the
// low end of each scale at the bottom.

#include <stdio.h>

#include "core/kwclamp.h"
#include "world/cockpit/avgaugelocal.h"
#include "world/cockpit/avinstrumentgauges.h"
#include "world/cockpit/avinstrumentpanel.h"

using namespace avgauge;

namespace {

// The places inside one box, in pixels.
struct BoxPlaces
{
    double x0, y0, x1, y1, cx;
    double cw, ch;          // character size
    double top, bottom;     // the scale's ends (bottom: the low end)
    double markFrom, markTo, pointerX, labelX;
};

// Expects x0 <= x1 and y0 <= y1, y growing downward. The character size follows the box's width,
// with the height held to an eighth of the box so that the title leaves room for the scale. A box
// 90 wide and 160 high gives cw 10, ch 15 and a scale from y0 + 37.5 down to y1 - 15.
BoxPlaces Places(int x0, int y0, int x1, int y1)
{
    BoxPlaces b;
    b.x0 = x0;
    b.y0 = y0;
    b.x1 = x1;
    b.y1 = y1;
    b.cx = (x0 + x1) / 2.0;
    const double w = x1 - x0, h = y1 - y0;
    b.cw = w / 9.0;
    b.ch = KwClamp(1.5 * b.cw, 1.0, h / 8.0);
    b.top = y0 + 2.5 * b.ch;
    b.bottom = y1 - b.ch;
    b.labelX = x0 + 0.32 * w;
    b.markFrom = x0 + 0.65 * w;
    b.markTo = x0 + 0.8 * w;
    b.pointerX = x0 + 0.82 * w;
    return b;
}

double ScaleY(const BoxPlaces &b, double fraction)
{
    // Subtracted from the bottom because y grows downward. The clamp keeps marks, labels and
    // pointers on the scale: 0 is the low end, 1 the top, and 1.3 also lands on the top.
    return b.bottom - KwClamp(fraction, 0.0, 1.0) * (b.bottom - b.top);
}

void Title(AvInstrumentPicture &out, const BoxPlaces &b, const char *text)
{
    out.Text(b.cx, b.y0 + 1.2 * b.ch, text, kWhite, b.cw, b.ch, AVSTROKE_CENTRED);
}

// n + 1 marks from the bottom to the top.
void Marks(AvInstrumentPicture &out, const BoxPlaces &b, int n)
{
    // n must be at least 1. The cast matters: an integer i / n would put every mark but the last
    // at the bottom.
    for (int i = 0; i <= n; i++) {
        const double y = ScaleY(b, (double)i / n);
        out.Line(b.markFrom, y, b.markTo, y, kWhite);
    }
}

void Label(AvInstrumentPicture &out, const BoxPlaces &b, double fraction, const char *text)
{
    out.Text(b.labelX, ScaleY(b, fraction), text, kWhite, b.cw, b.ch, AVSTROKE_CENTRED);
}

// A triangle pointing left at the scale.
void Pointer(AvInstrumentPicture &out, const BoxPlaces &b, double fraction, const AvRgba &c)
{
    // s is half the triangle's height, so the pointer is one character high and one long, its tip
    // at pointerX.
    const double y = ScaleY(b, fraction), s = b.ch / 2.0;
    const double p[3][2] = {{b.pointerX, y}, {b.pointerX + 2.0 * s, y - s}, {b.pointerX + 2.0 * s, y + s}};
    Polygon(out, p, 3, 0, c);
}

}  // namespace

AvRgba AvGLoadColor(double g)
{
    // Red is tested before yellow: 7 is red, 5 and -0.7 are yellow, 1 is white.
    if (g > 6.0 || g < -1.0) {
        return kRed;
    }
    if ((g > 4.0 && g < 6.0) || (g > -1.0 && g < -0.5)) {
        return kYellow;
    }
    return kWhite;
}

AvRgba AvFuelColor(double fraction)
{
    // The limits belong to the milder colour: 0.05 is red, 0.1 already yellow and 0.3 already
    // white.
    return fraction < 0.1 ? kRed : (fraction < 0.3 ? kYellow : kWhite);
}

AvRgba AvGearColor(double gear)
{
    // The margins of 0.01 let a gear that has almost reached an end count as being there. Black
    // matches the box's fill, so at 0 DrawGear shows only the white outlines.
    return gear >= 0.99 ? kGreen : (gear <= 0.01 ? kBlack : kYellow);
}

void AvInstrumentPanel::DrawGLoad(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double g)
{
    const BoxPlaces b = Places(x0, y0, x1, y1);
    Title(out, b, "G");
    Marks(out, b, 12);
    // The scale spans 12 g from -3 to 9, so Marks sets one mark per g and every third has a
    // number. The space flag in the format makes " 3" as wide as "-3", which keeps the centred
    // digits in line.
    for (int v = -3; v <= 9; v += 3) {
        char text[8];
        snprintf(text, sizeof text, "% d", v);
        Label(out, b, (v + 3) / 12.0, text);
    }
    // Only the position is limited, the colour takes the raw value: 10 g pins the pointer at the
    // top, (9 + 3) / 12 = 1, and still shows red.
    Pointer(out, b, (KwClamp(g, -3.0, 9.0) + 3.0) / 12.0, AvGLoadColor(g));
}

void AvInstrumentPanel::DrawFuel(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double fraction)
{
    const BoxPlaces b = Places(x0, y0, x1, y1);
    Title(out, b, "FUEL");
    Marks(out, b, 10);
    Label(out, b, 0.0, "EMPTY");
    Label(out, b, 1.0, "FULL");
    Pointer(out, b, fraction, AvFuelColor(fraction));
}

void AvInstrumentPanel::DrawGear(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double gear)
{
    const BoxPlaces b = Places(x0, y0, x1, y1);
    Title(out, b, "GEAR");
    // The side of one square. The lower pair reaches 2.5 s to each side of the centre, so a sixth
    // of the width as the upper limit keeps the row within five sixths of the box.
    const double s = KwClamp((y1 - b.top) / 4.0, 1.0, (x1 - x0) / 6.0);
    const double rows[3][2] = {{b.cx, b.top + s}, {b.cx - 2.0 * s, b.top + 2.6 * s}, {b.cx + 2.0 * s, b.top + 2.6 * s}};
    for (const double *c : rows) {
        Rectangle(out, c[0] - s / 2, c[1] - s / 2, c[0] + s / 2, c[1] + s / 2, 0, AvGearColor(gear));
        Rectangle(out, c[0] - s / 2, c[1] - s / 2, c[0] + s / 2, c[1] + s / 2, 1, kWhite);
    }
}

void AvInstrumentPanel::DrawFlap(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double flap)
{
    const BoxPlaces b = Places(x0, y0, x1, y1);
    Title(out, b, "FLAP");
    Marks(out, b, 10);
    Label(out, b, 1.0, "UP");
    Label(out, b, 0.0, "DOWN");
    // Turned round because UP is at the top: a flap of 0.25 points at 0.75 of the scale.
    Pointer(out, b, 1.0 - flap, kWhite);
}

void AvInstrumentPanel::DrawSpoiler(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, double spoiler)
{
    const BoxPlaces b = Places(x0, y0, x1, y1);
    Title(out, b, "SPL");
    Marks(out, b, 10);
    Label(out, b, 1.0, "EXT");
    // A bar grows from the low end instead of a pointer moving; up to 0.01 it is left out, so a
    // stowed spoiler shows no sliver.
    if (spoiler > 0.01) {
        Rectangle(out, b.pointerX, ScaleY(b, spoiler), b.pointerX + b.cw, b.bottom, 0, kRed);
    }
}

void AvInstrumentPanel::DrawBrake(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, int brake)
{
    // Any value but 1 leaves the frame that LayoutBoxes has drawn empty.
    if (brake == 1) {
        const BoxPlaces b = Places(x0, y0, x1, y1);
        out.Text(b.cx, (y0 + y1) / 2.0, "BRK", kWhite, b.cw, b.ch, AVSTROKE_CENTRED);
    }
}
