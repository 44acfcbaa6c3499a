#ifndef AVWEAPONDRAW_H
#define AVWEAPONDRAW_H

// The call through which the world's weapon shapes reach the rendering
// layer: one shape of a kind (AvWeaponType) in a form (world/avweaponshapes.h)
// at a world position and attitude. The Direct3D layer draws the shape that
// AvGetWeaponShape gives; the null layer records the call.

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

void AvDrawWeaponShape(int kind, int form, const KwMatrix4x4 &view, const KwVec3 &position,
                       const KwAttitude &attitude);

#endif
