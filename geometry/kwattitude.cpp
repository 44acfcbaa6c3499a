#include "geometry/kwattitude.h"

#include <math.h>

int KwCoordinateSystemModel = 0;

namespace {

// The signs of the pitch and heading steps of LocalToWorld per model.
bool ModelSigns(double &pitchSign, double &headingSign)
{
    switch (KwCoordinateSystemModel) {
    case 0:
        pitchSign = -1.0;
        headingSign = 1.0;
        return true;
    case 1:
        pitchSign = 1.0;
        headingSign = -1.0;
        return true;
    default:
        return false;
    }
}

}  // namespace

KwVec3 &KwAttitude::LocalToWorld(KwVec3 &dst, const KwVec3 &src) const
{
    dst = src;
    double ps, hs;
    if (!ModelSigns(ps, hs)) {
        return dst;
    }
    dst.RotateInXYPlane(b());
    dst.RotateInYZPlane(ps * p());
    dst.RotateInXZPlane(hs * h());
    return dst;
}

KwVec3 &KwAttitude::WorldToLocal(KwVec3 &dst, const KwVec3 &src) const
{
    dst = src;
    double ps, hs;
    if (!ModelSigns(ps, hs)) {
        return dst;
    }
    dst.RotateInXZPlane(-hs * h());
    dst.RotateInYZPlane(-ps * p());
    dst.RotateInXYPlane(-b());
    return dst;
}

KwVec3 operator*(const KwAttitude &att, const KwVec3 &v)
{
    KwVec3 out;
    return att.LocalToWorld(out, v);
}

KwVec3 &KwAttitude::ComputeForward(KwVec3 &out) const
{
    KwVec3 local(0.0, 0.0, KwCoordinateSystemModel == 1 ? -1.0 : 1.0);
    return LocalToWorld(out, local);
}

KwVec3 &KwAttitude::ComputeUp(KwVec3 &out) const
{
    return LocalToWorld(out, KwVecUnitY());
}

int KwAttitude::AlignToForward(KwVec3 forward)
{
    if (!forward.IsNormalized()) {
        forward.Normalize();
    }
    double fy = forward.y() < -1.0 ? -1.0 : (forward.y() > 1.0 ? 1.0 : forward.y());
    if (KwCoordinateSystemModel == 0) {
        SetH(atan2(-forward.x(), forward.z()));
        SetP(asin(fy));
    } else if (KwCoordinateSystemModel == 1) {
        SetH(atan2(-forward.x(), -forward.z()));
        SetP(asin(fy));
    }
    SetB(0.0);
    return 1;
}

int KwAttitude::AlignToUp(KwVec3 up)
{
    if (!up.IsNormalized()) {
        up.Normalize();
    }
    SetB(0.0);
    KwVec3 local;
    WorldToLocal(local, up);
    if (KwCoordinateSystemModel == 0 || KwCoordinateSystemModel == 1) {
        SetB(atan2(-local.x(), local.y()));
    }
    return 1;
}

int KwAttitude::AlignToForwardAndUp(const KwVec3 &forward, const KwVec3 &up)
{
    AlignToForward(forward);
    AlignToUp(up);
    return 1;
}

// Rebuilds the attitude from local forward and up vectors turned to world.
static int RealignByLocal(KwAttitude &att, const KwVec3 &fwdLocal, const KwVec3 &upLocal)
{
    KwVec3 fwd, up;
    att.LocalToWorld(fwd, fwdLocal);
    att.LocalToWorld(up, upLocal);
    return att.AlignToForwardAndUp(fwd, up);
}

int KwAttitude::PitchUp(double a)
{
    double s = sin(a);
    double c = cos(a);
    if (KwCoordinateSystemModel == 0) {
        return RealignByLocal(*this, KwVec3(0.0, s, c), KwVec3(0.0, c, -s));
    }
    if (KwCoordinateSystemModel == 1) {
        return RealignByLocal(*this, KwVec3(0.0, s, -c), KwVec3(0.0, c, s));
    }
    return 1;
}

int KwAttitude::TurnLeft(double a)
{
    double s = sin(a);
    double c = cos(a);
    if (KwCoordinateSystemModel == 0) {
        return RealignByLocal(*this, KwVec3(-s, 0.0, c), KwVecUnitY());
    }
    if (KwCoordinateSystemModel == 1) {
        return RealignByLocal(*this, KwVec3(-s, 0.0, -c), KwVecUnitY());
    }
    return 1;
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
