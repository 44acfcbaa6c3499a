#include "geometry/kwframeaxes.h"

#include <math.h>

#include "geometry/kwattitude.h"

namespace {

// +1 where the forward axis is +z, -1 where it is -z; 0 for another model.
double ForwardSign()
{
    switch (KwCoordinateSystemModel) {
    case 0:
        return 1.0;
    case 1:
        return -1.0;
    default:
        return 0.0;
    }
}

// Below this horizontal share of a unit forward vector the heading is
// lost in the rounding of the arc tangent the attitude would take.
const double kLeastHorizontal = 1.0e-6;

}  // namespace

int KwDepthAxis(KwVec3 &axis, const KwVec3 &forward)
{
    const double sign = ForwardSign(), length = forward.Length();
    if (sign == 0.0 || !(length > KwTolerance)) {
        return 0;
    }
    axis = forward * (sign / length);
    return 1;
}

// With the bank 0 the frame's up vector is the unit vector in the vertical
// plane of f perpendicular to it, (-fy fx, r^2, -fy fz) / r with r the
// horizontal length of f (the pitch's cosine), and its right vector the
// horizontal (fz, 0, -fx) / r, turned to (-fz, 0, fx) / r where forward
// is -z. The bank turns the local (0, 1) to (-sin b, cos b) in the plane
// of right and up.
int KwBankedUpAxis(KwVec3 &up, const KwVec3 &forward, double sinBank, double cosBank)
{
    const double sign = ForwardSign(), length = forward.Length();
    if (sign == 0.0 || !(length > KwTolerance)) {
        return 0;
    }
    const KwVec3 f = forward / length;
    const double r = sqrt(f.x() * f.x() + f.z() * f.z());
    if (!(r > kLeastHorizontal)) {
        return 0;
    }
    const KwVec3 level(-f.y() * f.x() / r, r, -f.y() * f.z() / r);
    const KwVec3 right(sign * f.z() / r, 0.0, -sign * f.x() / r);
    up = level * cosBank - right * sinBank;
    return 1;
}
