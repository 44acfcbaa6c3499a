/*
 * Lays out the round gauges other than the dials that show speed, altitude and heading, plus the
 * black face and the box frame that instruments stand on. Most methods limit their value, turn it
 * into an angle clockwise from straight up and pass that to the shared needle, after placing their
 * marks. The attitude ball is instead built from two filled circle segments, and the turn
 * coordinator from lines and a disc. The ILS and VOR gauges hang their needles from the rim, not
 * the centre, and share one scale helper. AvReadVor does the VOR geometry apart from any drawing.
 * Everything is added to the caller's picture, so the face has to be added before the instrument.
 */
#include "core/kwclamp.h"
#include "world/cockpit/avinstrumentgauges.h"

#include <stdio.h>

#include "core/kwconstants.h"
#include "world/cockpit/avgaugelocal.h"
#include "world/cockpit/avinstrumentdials.h"
#include "world/cockpit/avinstrumentpanel.h"
#include "world/weapons/avweapontype.h"

using namespace avgauge;

namespace {

const int kFaceSegments = 32;

// The character size of a gauge's texts: 0.125 r wide, r / 6 high.
void TextSize(double &cw, double &ch, int radius)
{
    // Based on 0.9 of the dial's radius: a radius of 100 gives characters 11.25 wide and 15 high.
    const double r = 0.9 * radius;
    cw = 0.125 * r;
    ch = r / 6.0;
}

// The ball's segment on the side of the horizon line y = h (ball frame:
// y up, radius b): the arc from angle `from` to `to` (from the x axis,
// anticlockwise) turned by the bank onto the screen.
void BallSegment(AvInstrumentPicture &out, int cx, int cy, double b, double from, double to, double bank,
                 const AvRgba &c)
{
    // The fan has no centre point: its first arc point serves as the hub, which works because a
    // circle segment is convex. The straight edge between the two ends of the arc is the horizon.
    out.shapes.Begin(AVDRAW_TRIANGLEFAN);
    for (int i = 0; i < kFaceSegments; i++) {
        // Divided by one less than the number of points, so the last point falls exactly on `to`
        // and both segments meet at the horizon.
        const double a = from + (to - from) * i / (kFaceSegments - 1);
        const double x = b * cos(a), y = b * sin(a);
        // Turned anticlockwise on the screen by the bank: the horizon of a
        // right bank tilts down to the left, as the pilot sees it.
        const double tx = x * cos(bank) - y * sin(bank), ty = x * sin(bank) + y * cos(bank);
        // The ball frame has y up and the screen has y down, hence the minus.
        out.shapes.Add(cx + tx, cy - ty, 0.5, c);
    }
}

void Triangle(AvInstrumentPicture &out, double cx, double cy, double tipRadius, double baseRadius, double half,
              double a, const AvRgba &c)
{
    // The tip lies at angle a and the base corners `half` to either side of it. A tip radius
    // larger than the base radius makes the triangle point outward, as both calls in DrawAttitude
    // do.
    const double p[3][2] = {{At(cx, tipRadius, a, 0), At(cy, tipRadius, a, 1)},
                            {At(cx, baseRadius, a - half, 0), At(cy, baseRadius, a - half, 1)},
                            {At(cx, baseRadius, a + half, 0), At(cy, baseRadius, a + half, 1)}};
    Polygon(out, p, 3, 0, c);
}

const char *WeaponFormat(int kind)
{
    // The weapon kind is the index, so the order must follow the kind numbers. DrawAmmo passes a
    // count to every format; "GUN" has no place for it and printf ignores the spare argument. A
    // kind outside the table gives an empty text.
    static const char *const formats[] = {"GUN", "AAM(S) %d", "AGM %d", "BOM %d", "RKT %d",
                                          "FLR %d", "AIM(M) %d", "BOM250 %d", "SMK %d"};
    return kind >= 0 && kind < (int)(sizeof formats / sizeof formats[0]) ? formats[kind] : "";
}

// The needle of a deviation gauge pivoted at the top of the dial, with its
// marks at 5, 10 and 15 degrees each side of the rest line.
void DeviationScale(AvInstrumentPicture &out, double px, double py, double rest, double inner, double outer,
                    double centre)
{
    for (int k = -3; k <= 3; k++) {
        const double a = rest + Degrees(5.0 * k);
        Radial(out, px, py, inner, k == 0 ? centre : outer, a);
    }
}

}  // namespace

void AvInstrumentPanel::DrawDial(AvInstrumentPicture &out, int cx, int cy, int radius)
{
    out.shapes.Begin(AVDRAW_TRIANGLEFAN);
    out.shapes.Add(cx, cy, 0.5, kBlack);
    // Runs to the segment count inclusive: the last point repeats the first and closes the disc,
    // and the outline below does the same.
    for (int i = 0; i <= kFaceSegments; i++) {
        const double a = 2.0 * KW_PI * i / kFaceSegments;
        out.shapes.Add(At(cx, radius, a, 0), At(cy, radius, a, 1), 0.5, kBlack);
    }
    out.shapes.Begin(AVDRAW_LINESTRIP);
    for (int i = 0; i <= kFaceSegments; i++) {
        const double a = 2.0 * KW_PI * i / kFaceSegments;
        out.shapes.Add(At(cx, radius, a, 0), At(cy, radius, a, 1), 0.5, kWhite);
    }
}

void AvInstrumentPanel::DrawBox(AvInstrumentPicture &out, int x0, int y0, int x1, int y1)
{
    Rectangle(out, x0, y0, x1, y1, 0, kBlack);
    Rectangle(out, x0, y0, x1, y1, 1, kWhite);
}

void AvInstrumentPanel::DrawAttitude(AvInstrumentPicture &out, int cx, int cy, int radius, double pitch, double bank)
{
    const double b = 0.8 * radius;
    // A pitch of 45 degrees shifts the horizon by the whole ball radius. Nose up moves it down,
    // which leaves more sky in view.
    const double horizon = -b * pitch / (KW_PI / 4.0);  // ball frame, y up
    // Tested first because asin needs a value within -1 to 1. From 45 degrees on the horizon has
    // left the ball, which is then all sky or all ground.
    if (fabs(horizon) >= b) {
        BallSegment(out, cx, cy, b, 0.0, 2.0 * KW_PI, bank, pitch > 0.0 ? kCyan : kDarkRed);
    } else {
        // The angle at which the horizon meets the rim. The sky runs from a over the top to pi -
        // a, the ground on round the bottom. At 22.5 degrees nose up a is -30 degrees: 240 degrees
        // of sky and 120 of ground.
        const double a = asin(horizon / b);
        BallSegment(out, cx, cy, b, a, KW_PI - a, bank, kCyan);
        BallSegment(out, cx, cy, b, KW_PI - a, 2.0 * KW_PI + a, bank, kDarkRed);
    }
    out.shapes.Begin(AVDRAW_LINESTRIP);
    for (int i = 0; i <= kFaceSegments; i++) {
        const double a = 2.0 * KW_PI * i / kFaceSegments;
        out.shapes.Add(At(cx, b, a, 0), At(cy, b, a, 1), 0.5, kWhite);
    }
    // The ball's marks and its pointer turn with the horizon; the red
    // triangle at the top stays.
    for (int d : {-90, -60, -30, -20, -10, 0, 10, 20, 30, 60, 90}) {
        // These angles run clockwise and the ball's anticlockwise, so the same turn takes a minus
        // sign here and in the pointer below.
        Radial(out, cx, cy, b, radius, Degrees(d) - bank);
    }
    Triangle(out, cx, cy, b, b - 6, Degrees(3.0), -bank, kWhite);
    Triangle(out, cx, cy, radius, b + 1, Degrees(4.0), 0.0, kRed);
    // The red airplane symbol is not turned by the bank: the horizon moves behind it.
    const double w = 0.6 * b, s = 0.15 * b;
    out.Line(cx - w, cy, cx - 2 * s, cy, kRed);
    out.Line(cx - 2 * s, cy, cx - s, cy + s, kRed);
    out.Line(cx - s, cy + s, cx + s, cy + s, kRed);
    out.Line(cx + s, cy + s, cx + 2 * s, cy, kRed);
    out.Line(cx + 2 * s, cy, cx + w, cy, kRed);
}

void AvInstrumentPanel::DrawVerticalSpeed(AvInstrumentPicture &out, int cx, int cy, int radius, double mps)
{
    // The limit keeps the needle within 162 degrees of its rest position, so a fast climb and a
    // fast descent can't be mistaken for each other.
    const double fpm = KwClamp(mps * 60.0 / 0.30479, -1800.0, 1800.0);
    // 500 ft/min is 45 degrees, and zero points left. A climb of 2.54 m/s is about 500 ft/min and
    // puts the needle at the upper left.
    const double scale = (KW_PI / 4.0) / 500.0;
    double cw, ch;
    TextSize(cw, ch, radius);
    for (int v = -1500; v <= 1500; v += 100) {
        const int longMark = v % 500 == 0;
        // Short marks appear only within 400 ft/min of zero; beyond that just the multiples of 500
        // remain.
        if (!longMark && abs(v) > 400) {
            continue;
        }
        const double a = v * scale - KW_PI / 2.0;
        Radial(out, cx, cy, longMark ? 0.8 * radius : 0.9 * radius, radius, a);
        if (longMark) {
            char label[16];
            // The number is in hundreds and the sign is written separately, so 500 reads " 5" and
            // -500 reads "-5", both equally wide.
            snprintf(label, sizeof label, v >= 0 ? " %d" : "-%d", abs(v) / 100);
            const double l = 0.8 * radius * 8.0 / 9.0;
            out.Text(At(cx, l, a, 0), At(cy, l, a, 1), label, kWhite, cw, ch, AVSTROKE_CENTRED);
        }
    }
    AvDrawInstrumentNeedle(out, cx, cy, (int)(0.8 * radius), fpm * scale - KW_PI / 2.0);
}

void AvInstrumentPanel::DrawAmmo(AvInstrumentPicture &out, int cx, int cy, int radius, int rounds, int maximum,
                                 int selected, int selectedCount)
{
    const double r = 0.9 * radius;
    out.Text(cx, cy + 0.6 * r, "AMMO", kWhite, r / 7.0, r / 5.0, AVSTROKE_CENTRED);
    char text[32];
    snprintf(text, sizeof text, WeaponFormat(selected), selectedCount);
    out.Text(cx, cy - 0.6 * r, text, kWhite, r / 7.0, r / 5.0, AVSTROKE_CENTRED);
    for (int d : {-45, -15, 15, 45}) {
        Radial(out, cx, cy, 0.8 * radius, radius, Degrees(d));
    }
    // A maximum of 0 rests the needle at the empty end instead of dividing by zero. The sweep is
    // 90 degrees centred on the top, in whole degrees: 250 of 500 rounds gives 45, straight up.
    const int degrees = maximum > 0 ? (int)((double)rounds * 90.0 / maximum) : 0;
    AvDrawInstrumentNeedle(out, cx, cy, (int)(0.8 * radius), Degrees(degrees) - KW_PI / 4.0);
}

void AvInstrumentPanel::DrawThrottle(AvInstrumentPicture &out, int cx, int cy, int radius, double throttle,
                                     int afterburner)
{
    double cw, ch;
    TextSize(cw, ch, radius);
    for (int i = 0; i <= 50; i++) {
        // 51 marks cover 270 degrees from lower left to lower right, 5.4 degrees apart, each fifth
        // one longer.
        const double a = Degrees(-135.0 + 270.0 * i / 50.0);
        Radial(out, cx, cy, i % 5 == 0 ? 0.81 * radius : 0.9 * radius, radius, a);
    }
    const double l = 0.8 * radius;
    out.Text(At(cx, l, Degrees(-135.0), 0), At(cy, l, Degrees(-135.0), 1), "IDLE", kWhite, cw, ch, AVSTROKE_CENTRED);
    out.Text(At(cx, l, Degrees(135.0), 0), At(cy, l, Degrees(135.0), 1), "MAX", kWhite, cw, ch, AVSTROKE_CENTRED);
    if (afterburner == 1) {
        const double bw = cw * 10.0 / 8.0, bh = ch * 10.0 / 8.0, y = cy + 0.45 * radius;
        Rectangle(out, cx - bw * 1.5, y - bh, cx + bw * 1.5, y + bh, 0, kRed);
        Rectangle(out, cx - bw * 1.5, y - bh, cx + bw * 1.5, y + bh, 1, kWhite);
        out.Text(cx, y, "AB", kWhite, bw, bh, AVSTROKE_CENTRED);
    }
    // The same 270 degrees as the marks, in radians: 0 gives -135 degrees, 0.5 straight up, 1
    // gives 135.
    AvDrawInstrumentNeedle(out, cx, cy, (int)(0.8 * radius), KwClamp(throttle, 0.0, 1.0) * 1.5 * KW_PI - 0.75 * KW_PI);
}

void AvInstrumentPanel::DrawTurnCoordinator(AvInstrumentPicture &out, int cx, int cy, int radius, double turnRate,
                                            double sideslip)
{
    for (int d : {-120, -90, 90, 120}) {  // level and 30 degrees each side
        Radial(out, cx, cy, 0.8 * radius, radius, Degrees(d));
    }
    // The rate is magnified ten times, so about 0.052 rad already reaches the limit, where the
    // lower wing tip points at its 120-degree mark. A positive rate lowers the right wing.
    const double tilt = KwClamp(10.0 * turnRate, -Degrees(30.0), Degrees(30.0));
    const double w = 0.7 * radius, c = cos(tilt), s = sin(tilt);
    out.Line(cx - w * c, cy - w * s, cx + w * c, cy + w * s, kWhite);
    // The fin stands square to the wings, so it tilts with them.
    out.Line(cx, cy, cx + 0.15 * radius * s, cy - 0.15 * radius * c, kWhite);
    // The ball hangs on an arc below the centre and moves left for a positive sideslip. It is
    // magnified five times: 4 degrees of sideslip reach the 20-degree limit.
    const double ball = KwClamp(5.0 * sideslip, -Degrees(20.0), Degrees(20.0));
    const double arc = 0.6 * radius, bx = cx - arc * sin(ball), by = cy + arc * cos(ball);
    out.shapes.Begin(AVDRAW_TRIANGLEFAN);
    for (int i = 0; i < 12; i++) {
        const double a = 2.0 * KW_PI * i / 12;
        out.shapes.Add(bx + radius / 10.0 * cos(a), by + radius / 10.0 * sin(a), 0.5, kWhite);
    }
}

void AvInstrumentPanel::DrawIlsGauge(AvInstrumentPicture &out, int cx, int cy, int radius, double lateral,
                                     double vertical, double runwayHeading)
{
    // The needles start on the rim and cross the centre. For a radius of 100 they are 135 long and
    // end just short of the marks, which begin at 144.
    const double r = 0.9 * radius, length = 1.5 * r;
    double cw, ch;
    TextSize(cw, ch, radius);
    // The lateral needle hangs from the top of the rim and the vertical one points right from its
    // left side; the rest angles must match those of the needles below.
    DeviationScale(out, cx, cy - radius, KW_PI, 1.6 * r, 1.6 * radius, 1.65 * radius);
    DeviationScale(out, cx - radius, cy, KW_PI / 2.0, 1.6 * r, 1.6 * radius, 1.65 * radius);
    // Headings here grow anticlockwise and the compass clockwise, hence the difference from a full
    // turn. The remainder makes a heading of 0 read 000, and the next line lifts the negative
    // result that headings above a full turn give.
    int degrees = (int)((2.0 * KW_PI - runwayHeading) * 180.0 / KW_PI) % 360;
    degrees = degrees < 0 ? degrees + 360 : degrees;
    char text[16];
    snprintf(text, sizeof text, "HDG %03d", degrees);
    TextBox(out, cx, cy, text, cw, ch);
    out.Text(cx, cy + 0.7 * r, "ILS", kWhite, cw, ch, AVSTROKE_CENTRED);
    const double lat = KwClamp(lateral, -Degrees(10.0), Degrees(10.0));
    const double ver = KwClamp(vertical, -Degrees(3.0), Degrees(3.0));
    // Lateral angles are magnified 3 times and vertical ones 10 times, so both limits give 30
    // degrees of needle. The marks, 5 degrees apart, thus stand for about 1.67 degrees laterally
    // and 0.5 vertically. Positive values move the needles right and up.
    AvDrawInstrumentNeedle(out, cx, cy - radius, (int)length, KW_PI - 3.0 * lat);
    AvDrawInstrumentNeedle(out, cx - radius, cy, (int)length, KW_PI / 2.0 - 10.0 * ver);
}

void AvReadVor(AvVorReading &out, double course, const KwVec3 &station, const KwVec3 &airplane)
{
    // Turns the offset to the station into parts along and across the course. Height is left out
    // of both but counts in the distance. On course 0 a station 1000 m ahead in z and 100 m off in
    // x reads TO with about 5.7 degrees.
    const KwVec3 d = station - airplane;
    const double c = -course;
    double along = d.z() * cos(c) + d.x() * sin(c);
    const double across = d.x() * cos(c) - d.z() * sin(c);
    out.to = along > 0.0 ? 1 : 0;
    // The direction is already kept in out.to. Without the absolute value, a station behind would
    // flip the side of the deviation.
    along = fabs(along);
    const double limit = Degrees(10.0);
    // The threshold avoids dividing by zero when the station lies abeam; the needle then goes to
    // the positive limit whichever side the station is on.
    out.deviation = along > 0.00001 ? KwClamp(atan(across / along), -limit, limit) : limit;
    out.courseDegrees = (int)((2.0 * KW_PI - course) * 180.0 / KW_PI);
    out.distance = d.Length();
}

void AvInstrumentPanel::DrawVorGauge(AvInstrumentPicture &out, int cx, int cy, int radius, const char *name,
                                     double course, const KwVec3 &station, const KwVec3 &airplane, int dme)
{
    const double r = 0.9 * radius;
    double cw, ch;
    TextSize(cw, ch, radius);
    AvVorReading v;
    AvReadVor(v, course, station, airplane);
    char text[32];
    // At most ten characters of the name are shown, and a null name gives an empty box.
    snprintf(text, sizeof text, "%.10s", name != nullptr ? name : "");
    TextBox(out, cx, cy + 0.6 * r, text, cw, ch);
    snprintf(text, sizeof text, "%03d", v.courseDegrees);
    TextBox(out, cx - 0.45 * r, cy, text, cw, ch);
    TextBox(out, cx + 0.45 * r, cy, v.to ? "TO" : "FR", cw, ch);
    // Without DME the text is emptied but the frame below is still drawn. 18520 m reads "10.0NM".
    if (dme == 1) {
        snprintf(text, sizeof text, "%.1lfNM", v.distance / 1852.0);
    } else {
        text[0] = 0;
    }
    // Wide enough for eight characters plus a margin, so the frame keeps its size whatever the
    // distance text is.
    const double half = 4.0 * (cw + 1) + 3;
    Rectangle(out, cx - half, cy - 0.55 * r - ch / 2 - 3, cx + half, cy - 0.55 * r + ch / 2 + 3, 1, kWhite);
    out.Text(cx, cy - 0.55 * r, text, kWhite, cw, ch, AVSTROKE_CENTRED);
    DeviationScale(out, cx, cy - radius, KW_PI, 1.4 * r, 1.4 * radius, 1.5 * radius);
    AvDrawInstrumentNeedle(out, cx, cy - radius, (int)(1.5 * r), KW_PI - 3.0 * v.deviation);
}
