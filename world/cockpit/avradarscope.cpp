// The radar scope's layout.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "world/cockpit/avradarscope.h"
#include "world/seams/avsceneeffects.h"
#include "world/weapons/avweapontype.h"

namespace {

const AvRgba kScopeGreen(0, 255, 0), kScopeWhite(255, 255, 255), kScopeBlack(0, 0, 0), kScopeRed(255, 0, 0), kScopeYellow(255, 255, 0);
const double kMetresPerMile = 1600.0;
const double kCourseLine = 8.0;  // pixels

void Frame(AvInstrumentPicture &out, int x0, int y0, int x1, int y1, const AvRgba &c)
{
    out.shapes.Begin(AVDRAW_LINESTRIP);
    out.shapes.Add(x0, y0, 0.5, c);
    out.shapes.Add(x1, y0, 0.5, c);
    out.shapes.Add(x1, y1, 0.5, c);
    out.shapes.Add(x0, y1, 0.5, c);
    out.shapes.Add(x0, y0, 0.5, c);
}

void Square(AvInstrumentPicture &out, double x, double y, double half, const AvRgba &c)
{
    out.shapes.Begin(AVDRAW_TRIANGLEFAN);
    out.shapes.Add(x - half, y - half, 0.5, c);
    out.shapes.Add(x + half, y - half, 0.5, c);
    out.shapes.Add(x + half, y + half, 0.5, c);
    out.shapes.Add(x - half, y + half, 0.5, c);
}

void Cross(AvInstrumentPicture &out, double x, double y, double size, const AvRgba &c)
{
    out.Line(x - size, y - size, x + size, y + size, c);
    out.Line(x - size, y + size, x + size, y - size, c);
}

void OwnMarker(AvInstrumentPicture &out, int cx, int cy)
{
    out.Line(cx - 5, cy, cx + 5, cy, kScopeGreen);
    out.Line(cx, cy - 5, cx, cy + 5, kScopeGreen);
    out.Point(cx + 5, cy, kScopeGreen);
    out.Point(cx, cy + 5, kScopeGreen);
}

void SeekerOrBomb(const AvRadarScope &s, AvInstrumentPicture &out, int cx, int cy)
{
    if (s.mode == AVRADAR_AIR || s.mode == AVRADAR_AGM) {
        // In a frame 200 pixels high the air cone meets the top edge sin 30 x 100 = 50 pixels
        // either side of the marker, the other cone about 34.
        const double a = (s.mode == AVRADAR_AIR ? 30.0 : 20.0) * KW_PI / 180.0;
        const double spread = sin(a) * abs(s.y1 - s.y0) / 2.0;
        out.Line(cx, cy, cx - spread, s.y0, kScopeGreen);
        out.Line(cx, cy, cx + spread, s.y0, kScopeGreen);
    } else if (s.mode == AVRADAR_BOMB) {
        double x, y;
        if (s.hasImpact == 1 && AvRadarScopePoint(s, s.impact, x, y) == 1) {
            out.shapes.Begin(AVDRAW_LINESTRIP);
            for (const KwVec3 &d : {KwVec3(0, -3, 0), KwVec3(3, 0, 0), KwVec3(0, 3, 0), KwVec3(-3, 0, 0),
                                    KwVec3(0, -3, 0)}) {
                out.shapes.Add(x + d.x(), y + d.y(), 0.5, kScopeGreen);
            }
        }
        // The two upright lines are drawn in bomb mode even without an impact point.
        out.Line(cx - 3, s.y0, cx - 3, s.y1, kScopeGreen);
        out.Line(cx + 3, s.y0, cx + 3, s.y1, kScopeGreen);
    }
}

void AirContacts(const AvRadarScope &s, AvInstrumentPicture &out)
{
    // The same heading-only frame as in AvRadarScopePoint, so the course lines turn together with
    // the contact positions.
    const KwAttitude frame(s.ownHeading, 0.0, 0.0);
    for (const AvRadarContact &c : s.air) {
        double x, y;
        if (AvRadarShowsContact(s, c) != 1 || AvRadarScopePoint(s, c.position, x, y) != 1) {
            continue;
        }
        const AvRgba colour = c.active != 1 ? kScopeBlack : (c.iff == s.ownIff ? kScopeWhite : kScopeGreen);
        Square(out, x, y, 2.0, colour);
        KwVec3 course;
        // The climb rate is dropped first, so the 8 pixels show the horizontal course only.
        frame.WorldToLocal(course, KwVec3(c.velocity.x(), 0.0, c.velocity.z()));
        const double length = course.Length();
        // A contact with almost no horizontal speed keeps its tiny vector, which avoids dividing
        // by zero.
        if (length > KwTolerance) {
            course *= kCourseLine / length;
        }
        const double ex = x + course.x(), ey = y - course.z();
        // The line is not clipped: if its end leaves the frame it is left out whole, and the
        // square stays.
        if (s.x0 <= ex && ex <= s.x1 && s.y0 <= ey && ey <= s.y1) {
            out.Line(x, y, ex, ey, colour);
        }
    }
}

}  // namespace

void AvRadarScopeCentre(const AvRadarScope &s, int &cx, int &cy)
{
    cx = (s.x0 + s.x1) / 2;
    // The own marker sits at mid-height in air mode and three quarters down in every other,
    // negative modes included: with y0 = 0 and y1 = 200 that is 100 or 150.
    cy = s.mode != AVRADAR_AIR ? (s.y0 + 3 * s.y1) / 4 : (s.y0 + s.y1) / 2;
}

int AvRadarScopePoint(const AvRadarScope &s, const KwVec3 &world, double &x, double &y)
{
    KwVec3 local;
    KwAttitude(s.ownHeading, 0.0, 0.0).WorldToLocal(local, world - s.own);
    // A zero or negative range is taken as one mile, so the scale below does not divide by zero.
    const double range = s.rangeMiles > KwTolerance ? s.rangeMiles : 1.0;
    // The range spans the whole frame width, not half of it. At 160 pixels and 10 miles the scale
    // is 160 / 16000 = 0.01, so a contact 2000 m ahead lies 20 pixels above the marker.
    const double scale = abs(s.x1 - s.x0) / (range * kMetresPerMile);
    int cx, cy;
    AvRadarScopeCentre(s, cx, cy);
    x = cx + local.x() * scale;
    y = cy - local.z() * scale;
    // x and y are set even when the point is outside; points on the border count as inside.
    return s.x0 <= x && x <= s.x1 && s.y0 <= y && y <= s.y1;
}

int AvRadarShowsContact(const AvRadarScope &s, const AvRadarContact &c)
{
    // A cross section of 0.2 needs more than 800 m over the base altitude, 1 needs just more than
    // the base, and a larger one shows even somewhat below it.
    return c.position.y() > (1.0 - c.radarCrossSection) * 1000.0 + s.baseAltitude;
}

void AvLayoutRadarScope(const AvRadarScope &s, AvInstrumentPicture &out)
{
    Frame(out, s.x0, s.y0, s.x1, s.y1, kScopeGreen);
    char text[32];
    // The label cuts the range to whole miles while the scale keeps the fraction: 2.5 reads 2
    // MILES.
    snprintf(text, sizeof(text), "%d MILES", (int)s.rangeMiles);
    out.Text(s.x0 + 8, s.y0 + 24, text, kScopeGreen, 8, 12);
    int cx, cy;
    AvRadarScopeCentre(s, cx, cy);
    OwnMarker(out, cx, cy);
    SeekerOrBomb(s, out, cx, cy);
    double x, y;
    for (const AvRadarGroundContact &g : s.ground) {
        if (AvRadarScopePoint(s, g.position, x, y) == 1) {
            Cross(out, x, y, 3.0, g.iff == s.ownIff ? kScopeWhite : kScopeGreen);
        }
    }
    AirContacts(s, out);
    for (const AvRadarWeapon &w : s.weapons) {
        // A weapon of any other kind than these four is left off the scope.
        const int aam = w.kind == AVWEAPON_AIM9 || w.kind == AVWEAPON_AIM120;
        const int yellow = w.kind == AVWEAPON_AGM65 || w.kind == AVWEAPON_ROCKET;
        if ((aam || yellow) && AvRadarScopePoint(s, w.position, x, y) == 1) {
            Square(out, x, y, 1.0, aam ? kScopeRed : kScopeYellow);
        }
    }
}

void AvDrawRadarScope(const AvRadarScope &s)
{
    AvInstrumentPicture picture;
    AvLayoutRadarScope(s, picture);
    AvDrawList list;
    picture.AppendTo(list);
    avSceneEffects.Get().DrawHeadUpDisplay(list);
}
