#include "geometry/kwattitude.h"

#include <math.h>

#include "geometry/kwattitudesincos.h"

int KwCoordinateSystemModel = 0;

// Each operation is KwAttitudeSinCos's on the same angles, which finds the
// sines and cosines once for all the turns an operation makes.

KwVec3 &KwAttitude::LocalToWorld(KwVec3 &dst, const KwVec3 &src) const
{
    return KwAttitudeSinCos(*this).LocalToWorld(dst, src);
}

KwVec3 &KwAttitude::WorldToLocal(KwVec3 &dst, const KwVec3 &src) const
{
    return KwAttitudeSinCos(*this).WorldToLocal(dst, src);
}

KwVec3 operator*(const KwAttitude &att, const KwVec3 &v)
{
    KwVec3 out;
    return att.LocalToWorld(out, v);
}

KwVec3 &KwAttitude::ComputeForward(KwVec3 &out) const
{
    return KwAttitudeSinCos(*this).ComputeForward(out);
}

KwVec3 &KwAttitude::ComputeUp(KwVec3 &out) const
{
    return KwAttitudeSinCos(*this).ComputeUp(out);
}

// Runs one of KwAttitudeSinCos's operations on the angles and keeps the
// angles it leaves.
template <class Operation>
static int TurnBy(KwAttitude &att, Operation operation)
{
    KwAttitudeSinCos turning(att);
    const int result = operation(turning);
    att = turning.Attitude();
    return result;
}

int KwAttitude::AlignToForward(KwVec3 forward)
{
    return TurnBy(*this, [&forward](KwAttitudeSinCos &a) { return a.AlignToForward(forward); });
}

int KwAttitude::AlignToUp(KwVec3 up)
{
    return TurnBy(*this, [&up](KwAttitudeSinCos &a) { return a.AlignToUp(up); });
}

int KwAttitude::AlignToForwardAndUp(const KwVec3 &forward, const KwVec3 &up)
{
    return TurnBy(*this, [&](KwAttitudeSinCos &a) { return a.AlignToForwardAndUp(forward, up); });
}

int KwAttitude::PitchUp(double a)
{
    return TurnBy(*this, [a](KwAttitudeSinCos &t) { return t.PitchUp(a); });
}

int KwAttitude::TurnLeft(double a)
{
    return TurnBy(*this, [a](KwAttitudeSinCos &t) { return t.TurnLeft(a); });
}

int KwAttitude::PitchUpAndTurnLeft(double p, double y)
{
    return TurnBy(*this, [p, y](KwAttitudeSinCos &t) { return t.PitchUpAndTurnLeft(p, y); });
}

void KwRotation::Set(double ax, double ay, double az, double a)
{
    Set(KwVec3(ax, ay, az), a);
}

void KwRotation::Set(const KwVec3 &ax, double a)
{
    axis = ax;
    axis.Normalize();
    angle = a;
}

void KwRotation::Get(KwVec3 &ax, double &a) const
{
    ax = axis;
    a = angle;
}

// Rodrigues' form: the part along the axis stays, the perpendicular part p
// turns in the plane of p and (axis x p), or (p x axis) for the negative sense.
static void RotateAbout(KwVec3 &dst, const KwVec3 &src, const KwVec3 &n, double t, bool positive)
{
    double d = KwDot3(src, n);
    KwVec3 p = src - d * n;
    KwVec3 q;
    if (positive) {
        KwCrossProduct(q, n, p);
    } else {
        KwCrossProduct(q, p, n);
    }
    dst = cos(t) * p + sin(t) * q + d * n;
}

int KwRotation::RotatePositive(KwVec3 &dst, const KwVec3 &src) const
{
    RotateAbout(dst, src, axis, angle, true);
    return 1;
}

int KwRotation::RotateNegative(KwVec3 &dst, const KwVec3 &src) const
{
    RotateAbout(dst, src, axis, angle, false);
    return 1;
}
