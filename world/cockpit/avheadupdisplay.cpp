/*
 * Turns the airplane's condition into a flat picture of lines, texts and filled shapes.
 * AvHudStateOf copies what is shown out of the airplane into a plain state, Layout runs the
 * drawing parts one after another over that state, and AvDrawHeadUpDisplay appends the picture to
 * a single list for the scene effects. The parts share only the rectangle and the colour and keep
 * nothing between frames, so the rectangle must be set before laying out. Positions come largely
 * from whole-number divisions of width and height, which drop remainders.
 */
#include "world/cockpit/avheadupdisplay.h"

#include <math.h>
#include <stdio.h>

#include "core/kwconstants.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/seams/avsceneeffects.h"

namespace {

const AvRgba kHudRed(255, 0, 0), kHudYellow(255, 255, 0);

// The signed square root: small deflections show large.
double Spread(double u)
{
    // The sign is taken off before the root and put back after it: 0.25 gives 0.5 and -0.25 gives
    // -0.5, while 1 stays 1.
    return u >= 0.0 ? sqrt(u) : -sqrt(-u);
}

}  // namespace

void AvHudStateOf(const AvAirplaneProperty &p, int autopilot, double airspeed, AvHudState &s)
{
    const AvAirplaneStatus &st = p.status;
    s.heading = st.attitude.h();
    s.bank = st.attitude.b();
    s.airspeed = airspeed;
    s.altitude = st.position.y();
    s.climb = p.GetOldestVerticalSpeed();
    s.throttle = st.throttle;
    s.afterburner = st.afterburnerOn;
    s.fuel = st.fuel;
    s.fullFuel = p.data.weightFuel;
    s.g = p.GetG();
    s.mach = p.GetMachNumber();
    s.elevator = p.controls.elevator;
    s.aileron = p.controls.aileron;
    s.trim = p.controls.elevatorTrim;
    s.gear = st.landingGear;
    s.flaps = st.flap;
    s.spoilers = st.spoiler;
    s.brake = p.IsBrakeOn();
    s.autopilot = autopilot;
    for (int kind = 0; kind < AVHUD_WEAPON_KINDS; kind++) {
        s.weapons[kind] = p.GetNumWeapon(kind);
    }
    // Reduced to a flag, because the smoke line shows no amount; a remainder below the tolerance
    // counts as empty.
    s.smokeOil = p.weapons.smokeOil >= KwTolerance;
    s.selected = p.GetWeaponOfChoice();
}

AvHeadUpDisplay::AvHeadUpDisplay()
{
    color.SetClampedBytes(0, 255, 0);
}

void AvDrawHeadUpDisplay(const AvHeadUpDisplay &hud, const AvHudState &state)
{
    AvInstrumentPicture picture;
    hud.Layout(state, picture);
    AvDrawList list;
    picture.AppendTo(list);
    avSceneEffects.Get().DrawHeadUpDisplay(list);
}

void AvHeadUpDisplay::Draw(const AvAirplaneProperty &airplane, int autopilot, double airspeed) const
{
    AvHudState state;
    AvHudStateOf(airplane, autopilot, airspeed, state);
    AvDrawHeadUpDisplay(*this, state);
}

void AvHeadUpDisplay::SetRect(int x, int y, int w, int h)
{
    x0 = x;
    y0 = y;
    width = w;
    height = h;
}

void AvHeadUpDisplay::SetArea(int cx, int cy, int w, int h)
{
    // Halves are whole numbers, so with an odd size the spare pixel falls to the right or below: a
    // width of 101 puts 50 pixels left of cx.
    SetRect(cx - w / 2, cy - h / 2, w, h);
}

// Texts stand on the line y like the device font's box (y - 16 .. y); the
// stroke font's descenders keep 3 pixels above it.
void AvHeadUpDisplay::Text(AvInstrumentPicture &out, int x, int y, const char *text, const AvRgba &c) const
{
    out.Text(x, y - 3, text, c, GLYPH_WIDTH, GLYPH_HEIGHT);
}

void AvHeadUpDisplay::Layout(const AvHudState &s, AvInstrumentPicture &out) const
{
    Boresight(out);
    HeadingScale(s, out);
    Throttle(s, out);
    TextLines(s, out);
    Weapons(s, out);
    Surfaces(s, out);
    SpeedScale(s, out);
    AltitudeScale(s, out);
    Switches(s, out);
    ClimbScale(s, out);
    BankScale(s, out);
}

void AvHeadUpDisplay::Boresight(AvInstrumentPicture &out) const
{
    // The upright arms are two thirds of the level ones and also follow the width. At a width of
    // 640 they reach 21 and 32 pixels from the centre, and 4 pixels around it stay open.
    int cx = x0 + width / 2, cy = y0 + height / 2, d = (2 * (width / 20)) / 3;
    out.Line(cx - width / 20, cy, cx - 4, cy, color);
    out.Line(cx + width / 20, cy, cx + 4, cy, color);
    out.Line(cx, cy - d, cx, cy - 4, color);
    out.Line(cx, cy + d, cx, cy + 4, color);
}

// Labels read the tens of degrees: 0 shows "36", 10 shows "01".
void AvHeadUpDisplay::HeadingScale(const AvHudState &s, AvInstrumentPicture &out) const
{
    int cx = x0 + width / 2, hy = y0 + height / 6;
    // The sign is turned so that the scale grows to the right: a heading of -pi/2 radians gives e
    // = 90, labelled "09".
    double e = -s.heading * 180.0 / KW_PI;
    out.Line(cx, hy + 1, cx, hy + 8, color);
    for (int i = (int)(e - 12.0); i <= (int)e + 11; i++) {
        // Ticks sit at whole degrees while e keeps its fraction, so the scale glides instead of
        // jumping. At a width of 640 a degree takes 10 pixels, and tick 100 lies 100 pixels right
        // of centre when e is 90.
        double x = cx + (width / 64) * (i - e);
        int ten = i % 10 == 0;
        out.Line(x, hy, x, hy - (ten ? 8 : 2), color);
        if (ten) {
            char label[16];
            // Zero and negative degrees are raised by a full turn first: -10 becomes 350 and shows
            // "35".
            snprintf(label, sizeof label, "%02d", (i > 0 ? i / 10 : (i + 360) / 10) % 100);
            Text(out, (int)x - 12, hy - 20, label, color);
        }
    }
}

void AvHeadUpDisplay::Throttle(const AvHudState &s, AvInstrumentPicture &out) const
{
    int xl = x0 + width / 12 + 1, yb = y0 + 10 * height / 12, bw = width / 64 - 2, full = width / 16;
    // Clamped so that the fill cannot leave its frame. At a width of 640 the frame is 40 pixels
    // high, and a throttle of 0.5 fills 20 of them, upward from yb because y grows downward.
    double t = s.throttle < 0.0 ? 0.0 : (s.throttle > 1.0 ? 1.0 : s.throttle);
    AvRgba c = s.afterburner ? kHudRed : AvRgba(color);
    double top = yb - t * full;
    const double fill[4][2] = {{(double)xl, (double)yb}, {(double)(xl + bw), (double)yb}, {(double)(xl + bw), top},
                               {(double)xl, top}};
    out.shapes.Begin(AVDRAW_TRIANGLEFAN);
    for (const double *p : fill) {
        out.shapes.Add(p[0], p[1], 0.5, c);
    }
    // The first corner is repeated at the end, since a line strip does not close itself.
    const int frame[5][2] = {{xl, yb}, {xl + bw, yb}, {xl + bw, yb - full}, {xl, yb - full}, {xl, yb}};
    out.shapes.Begin(AVDRAW_LINESTRIP);
    for (const int *p : frame) {
        out.shapes.Add(p[0], p[1], 0.5, c);
    }
}

// Fuel, load factor and Mach number; the colours warn of low fuel and of
// loads near the airframe's limits.
void AvHeadUpDisplay::TextLines(const AvHudState &s, AvInstrumentPicture &out) const
{
    char text[64];
    int x = x0 + width / 12 - 48;
    double percent = s.fullFuel > KwTolerance ? s.fuel * 100.0 / s.fullFuel : 0.0;
    // The limits belong to the milder colour: exactly 10 per cent keeps the display's colour,
    // exactly 5 is still yellow, and anything less is red.
    AvRgba fuel = percent >= 10.0 ? AvRgba(color) : (percent >= 5.0 ? kHudYellow : kHudRed);
    snprintf(text, sizeof text, "FUEL:%6.2lf%%", percent);
    Text(out, x, y0 + 10 * height / 12 + 22, text, fuel);
    LayoutLoadFactor(s.g, out);
    snprintf(text, sizeof text, "%3.1lfM", s.mach);
    Text(out, x, y0 + 2 * height / 3, text, color);
}

void AvHeadUpDisplay::LayoutLoadFactor(double g, AvInstrumentPicture &out) const
{
    char text[32];
    // Red is tested first, as a load above 9 is also above 6. The comparisons are strict: 9.0 is
    // yellow, 6.0 keeps the display's colour.
    AvRgba load = g < -5.0 || g > 9.0 ? kHudRed : (g < -3.0 || g > 6.0 ? kHudYellow : AvRgba(color));
    snprintf(text, sizeof text, "%3.1lfG", g);
    Text(out, x0 + width / 12 - 48, y0 + 2 * height / 3 + 22, text, load);
}

void AvHeadUpDisplay::Weapons(const AvHudState &s, AvInstrumentPicture &out) const
{
    // The table's order is the order on the screen, from the top down. Both texts of a row are
    // used as formats with the count as their one argument, so each needs exactly one %d.
    struct Line
    {
        int kind;
        const char *plain, *marked;
    } const lines[] = {{AVWEAPON_GUN, "  GUN:%d  ", ">>GUN:%d<<"},
                       {AVWEAPON_AIM9, "  AAM:%d (Short-Range) ", ">>AAM:%d (Short-Range)<<"},
                       {AVWEAPON_AIM120, "  AAM:%d (Mid-Range) ", ">>AAM:%d (Mid-Range)<<"},
                       {AVWEAPON_AGM65, "  AGM:%d  ", ">>AGM:%d<<"},
                       {AVWEAPON_ROCKET, "  RKT:%d  ", ">>RKT:%d<<"},
                       {AVWEAPON_B500, "  BOM:%d (500lb)  ", ">>BOM:%d (500lb)<<"},
                       {AVWEAPON_B250, "  BOM:%d (250lb) ", ">>BOM:%d (250lb)<<"},
                       {AVWEAPON_FLARE, "  FLR:%d  ", ">>FLR:%d<<"}};
    int y = y0;
    char text[64];
    for (const Line &l : lines) {
        int n = s.weapons[l.kind], chosen = s.selected == l.kind;
        // A selected weapon keeps its line when it has run out, as ">>GUN:0<<"; other empty kinds
        // take no line, and the ones below move up.
        if (n > 0 || chosen) {
            snprintf(text, sizeof text, chosen ? l.marked : l.plain, n);
            Text(out, x0 - 32, y, text, color);
            y += 22;
        }
    }
    // Stands on the line the loop left free, so it follows the last weapon shown.
    if (s.selected == AVWEAPON_SMOKE || s.smokeOil) {
        Text(out, x0 - 32, y, s.selected == AVWEAPON_SMOKE ? ">>SMOKE<<" : "  SMOKE  ", color);
    }
}

// Elevator and trim on the middle, the two ailerons either side moving
// opposite ways; the dots mark neutral.
void AvHeadUpDisplay::Surfaces(const AvHudState &s, AvInstrumentPicture &out) const
{
    int l = x0 + width / 6, t = width / 48, m = y0 + 10 * height / 12 - width / 32, size = width / 16;
    // Subtracted because y grows downward, so positive values move the bars up. At a width of 640
    // an elevator of 0.25 gives 40 * 0.5 * 0.5 = 10 pixels, and full deflection gives 20, just
    // reaching the ends of the throttle frame's height.
    int ye = m - (int)(size * Spread(s.elevator) * 0.5), yt = m - (int)(size * Spread(s.trim) * 0.5);
    int a = (int)(size * Spread(s.aileron) * 0.5);
    for (int k = 0; k <= 3; k++) {
        out.Point(l + k * t, m, color);
    }
    out.Line(l + t, ye, l + 2 * t, ye, color);
    out.Line(l + t, yt, l + 2 * t, yt, color);
    // A stem from neutral to the trim bar tells it from the elevator bar in the same column.
    out.Line(l + (3 * t) / 2, yt, l + (3 * t) / 2, m, color);
    out.Line(l, m - a, l + t, m - a, color);
    out.Line(l + 2 * t, m + a, l + 3 * t, m + a, color);
}

void AvHeadUpDisplay::SpeedScale(const AvHudState &s, AvInstrumentPicture &out) const
{
    double knots = s.airspeed * 3600.0 / 1852.0;
    int xs = x0 + width / 5, ym = y0 + height / 2;
    out.Line(xs, ym, xs + 4, ym, color);
    for (int k = -10; k <= 10; k++) {
        int e = k + (int)knots;
        // There are no marks below zero: at 3 knots the scale begins at 0, not at -7.
        if (e < 0) {
            continue;
        }
        // The fraction of a knot shifts the marks. At 250.4 knots and a width of 640, mark 250
        // lies 4 pixels below the middle and mark 251 lies 6 above it.
        double y = ym + (knots - e) * (width / 64);
        if (e % 10 == 0) {
            char label[16];
            snprintf(label, sizeof label, "%-4d", e);
            out.Line(xs - 5, y, xs - 1, y, color);
            Text(out, xs - 45, (int)y, label, color);
        } else {
            out.Line(xs - 2, y, xs - 1, y, color);
        }
    }
}

void AvHeadUpDisplay::AltitudeScale(const AvHudState &s, AvInstrumentPicture &out) const
{
    // Counted in tens of feet, so a mark is 10 ft and a label comes every 100 ft: 304.8 m gives f
    // = 100, labelled "1000".
    double f = s.altitude / 0.3048 / 10.0;
    int xa = x0 + 4 * width / 5, ym = y0 + height / 2, g = (int)f;
    out.Line(xa, ym, xa - 4, ym, color);
    Text(out, xa + 11, ym - height / 3, "ALT", color);
    for (int i = g - 10; i <= g + 10; i++) {
        if (i < 0) {
            continue;
        }
        double y = ym + (f - i) * (width / 64);
        if (i % 10 == 0) {
            char label[16];
            snprintf(label, sizeof label, "%-5d", 10 * i);
            out.Line(xa + 5, y, xa + 1, y, color);
            Text(out, xa + 11, (int)y, label, color);
        } else {
            out.Line(xa + 2, y, xa + 1, y, color);
        }
    }
}

void AvHeadUpDisplay::Switches(const AvHudState &s, AvInstrumentPicture &out) const
{
    int x = x0 + 11 * width / 12, y = y0 + 2 * height / 3;
    char text[32];
    // The end positions allow for the tolerance; in between, each quarter of the travel passed
    // adds a # in yellow, so 0.6 shows "LDG:##".
    if (s.gear >= 1.0 - KwTolerance) {
        Text(out, x, y - 22, "LDG:DWN", color);
    } else if (s.gear <= KwTolerance) {
        Text(out, x, y - 22, "LDG:UP", color);
    } else {
        const char *moving = s.gear >= 0.75 ? "LDG:###" : (s.gear >= 0.5 ? "LDG:##" : (s.gear >= 0.25 ? "LDG:#" : "LDG:"));
        Text(out, x, y - 22, moving, kHudYellow);
    }
    Text(out, x, y, s.brake ? "BRK:ON" : "BRK:OFF", color);
    // The fraction is cut off, not rounded: 0.999 shows 99%.
    snprintf(text, sizeof text, "FLP:%d%%", (int)(s.flaps * 100.0));
    Text(out, x, y + 22, text, color);
    snprintf(text, sizeof text, "SPL:%d%%", (int)(s.spoilers * 100.0));
    Text(out, x, y + 44, text, color);
    if (s.autopilot) {
        Text(out, x, y + 66, "AUTO", color);
    }
}

// Seven ticks for +1500 down to -1500 ft/min; the pointer stops at the ends.
void AvHeadUpDisplay::ClimbScale(const AvHudState &s, AvInstrumentPicture &out) const
{
    int xc = x0 + 11 * width / 12, top = y0 + height / 6, gap = (height / 4) / 6;
    Text(out, xc, top - 22, "CLIMB", color);
    for (int k = 0; k <= 6; k++) {
        int y = top + k * gap, major = k % 3 == 0, end = xc + (major ? 14 : 11);
        out.Line(xc + 6, y, end, y, color);
        if (major) {
            Text(out, end + 4, y, k == 3 ? "0" : (k == 0 ? "+15" : "-15"), color);
        }
    }
    double c = s.climb * 60.0 / 0.3048;
    c = c > 1500.0 ? 1500.0 : (c < -1500.0 ? -1500.0 : c);
    // Multiplying before dividing keeps the whole-number result fine enough. At a height of 480
    // the scale is 120 pixels long, and +750 ft/min gives 750 * 120 / 3000 = 30 pixels below the
    // top.
    int y = top + (1500 - (int)c) * (height / 4) / 3000;
    out.Line(xc, y, xc + 4, y, color);
}

void AvHeadUpDisplay::BankScale(const AvHudState &s, AvInstrumentPicture &out) const
{
    int cx = x0 + width / 2, hy = y0 + height / 6, r = height / 3;
    for (int deg : {-60, -45, -30, 0, 30, 45, 60}) {
        double a = deg * KW_PI / 180.0;
        // Sine goes to x and negative cosine to y, so angle 0 points straight up and positive
        // angles lie to the right.
        out.Line(cx + (r + 9) * sin(a), hy - (r + 9) * cos(a), cx + (r + 14) * sin(a), hy - (r + 14) * cos(a),
                 color);
    }
    // At 60 degrees of bank or more the pointer is left out instead of held at the end. It ends at
    // r + 8, one pixel short of the ticks.
    if (s.bank > -KW_PI / 3.0 && s.bank < KW_PI / 3.0) {
        out.Line(cx + r * sin(s.bank), hy - r * cos(s.bank), cx + (r + 8) * sin(s.bank), hy - (r + 8) * cos(s.bank),
                 color);
    }
}
