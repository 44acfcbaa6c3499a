#ifndef AVSIMCAMERALOCAL_H
#define AVSIMCAMERALOCAL_H

// The small vector helpers the camera's files share.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/objects/avexistence.h"

namespace avcamera {

// The unit vector along v; +z for a vector too short to have a direction.
inline KwVec3 Unit(const KwVec3 &v)
{
    const double len = v.Length();
    return len > KwTolerance ? v * (1.0 / len) : KwVec3(0, 0, 1);
}

inline KwAttitude LookingAlong(const KwVec3 &forward)
{
    KwAttitude a(0, 0, 0);
    a.AlignToForward(forward);
    return a;
}

inline KwVec3 Forward(const KwAttitude &a)
{
    KwVec3 f;
    a.ComputeForward(f);
    return f;
}

// The offset (x, y, z) in the axes of the attitude, in world axes.
inline KwVec3 Local(const KwAttitude &a, double x, double y, double z)
{
    return a * KwVec3(x, y, z);
}

inline double Radius(const AvExistence &e)
{
    return e.GetApproximatedCollideRadius();
}

}  // namespace avcamera

#endif
