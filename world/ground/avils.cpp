/*
 * Turns a placed approach axis into the figures a pilot needs: angles off the axis, the runway's
 * heading and course, and two needles on the screen. The deviation test is the gate: IsInRange and
 * DrawIndicator both use its angles only when it returns 1.
 */
#include "world/ground/avils.h"

#include <math.h>
#include <stdio.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "world/seams/avdraw2d.h"

namespace {
const double kDegree = 180.0 / KW_PI;
}  // namespace

AvILS::AvILS() : position(0.0, 0.0, 0.0), attitude(0.0, 0.0, 0.0), range(0.0)
{
}

int AvILS::Set(const KwVec3 &p, const KwAttitude &a, double r)
{
    position = p;
    attitude = a;
    range = r;
    return 1;
}

int AvILS::GetDeviation(double &lateral, double &vertical, const KwVec3 &point) const
{
    KwVec3 d;
    attitude.WorldToLocal(d, point - position);
    if (!(d.z() > 0.0 && d.z() < range)) {
        return 0;
    }
    lateral = atan2(d.x(), d.z()) * kDegree;
    vertical = atan2(-d.y(), d.z()) * kDegree;
    return 1;
}

int AvILS::IsInRange(const KwVec3 &point) const
{
    double lateral, vertical;
    return GetDeviation(lateral, vertical, point) == 1 && fabs(lateral) < 20.0 &&
           fabs(vertical) < 60.0;
}

double AvILS::GetRunwayHeading() const
{
    KwVec3 f;
    attitude.ComputeForward(f);
    double h = atan2(f.x(), -f.z());
    return h < 0.0 ? h + 2.0 * KW_PI : h;
}

double AvILS::GetCourseDegrees() const
{
    KwVec3 f;
    attitude.ComputeForward(f);
    // The sign of x is opposite to that in GetRunwayHeading, so the two angles run opposite ways:
    // a forward axis of (1, 0, 0) gives a heading of pi/2 but a course of 270.
    double c = atan2(-f.x(), -f.z()) * kDegree;
    return c < 0.0 ? c + 360.0 : c;
}

void AvILS::GetLandingPositionAndAttitude(KwVec3 &p, KwAttitude &a) const
{
    p = position;
    a = attitude;
}

int AvILS::DrawIndicator(const KwVec3 &viewer, const KwRgbColor &color) const
{
    double course = GetCourseDegrees();
    double lateral, vertical;
    if (GetDeviation(lateral, vertical, viewer) != 1) {
        return 1;
    }
    int w, h;
    AvGetDrawingAreaSize(w, h);
    int dx = w / 6, dy = h / 6, cx = w / 2, cy = 2 * h / 3;
    // With w = 600, a deviation of 2.5 degrees puts the needle at 350, and 5 or more pins it at
    // 400.
    int x = KwClamp((int)(cx + lateral * dx / 5.0), cx - dx, cx + dx);
    char text[64];
    snprintf(text, sizeof text, "LOC[%3.0lfDEG]", course);
    AvDrawLine2D(x, cy - dy, x, cy + dy, color);
    AvDrawString(x, cy - dy, text, color);
    int y = KwClamp((int)(cy - vertical * dy / 3.0), cy - dy, cy + dy);
    AvDrawLine2D(cx + dx, y, cx - dx, y, color);
    AvDrawString(cx + dx, y, "GS", color);
    return 1;
}
