#ifndef KWSHELLVISUALVIEW_H
#define KWSHELLVISUALVIEW_H

// The view-volume tests of the model drawing: may a box, or a set of points,
// be seen?
//
// The matrix takes the points into eye coordinates (the callers pass the view
// matrix combined with the object's placement); z is the depth. The view
// volume is bounded by ten limits: z beyond the far limit, z before the near
// limit, and x (then y) beyond plus or minus far limit times slope or plus or
// minus slope times z, slope being the tangent of half the view angle. The
// answer is 0 only when every point lies beyond one and the same limit:
// a box whose corners lie beyond different limits may still be seen. A point
// within all ten limits ends the test at once with 1. No points give 0.

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

int KwArePointsInViewVolume(int n, const KwVec3 p[], const KwMatrix4x4 &m, double nearLimit,
                            double farLimit, double slope);
// The eight corners formed from every combination of the min and max
// coordinates.
int KwIsBoxInViewVolume(const KwVec3 &min, const KwVec3 &max, const KwMatrix4x4 &m, double nearLimit,
                        double farLimit, double slope);

// m times the placement of an object: the translation to pos, then the
// rotations by heading, pitch and bank.
void KwMultiplyPlacement(KwMatrix4x4 &m, const KwVec3 &pos, const KwAttitude &att);

// m times the flattening of a shadow onto the ground height (y becomes the
// ground height) and then the placement of the object.
void KwMultiplyShadowPlacement(KwMatrix4x4 &m, double groundHeight, const KwVec3 &pos, const KwAttitude &att);

// The eight corners of a box, in the order the bits of the index choose the
// max coordinate (bit 0 x, bit 1 y, bit 2 z).
void KwBoxCorners(KwVec3 corner[8], const KwVec3 &min, const KwVec3 &max);

#endif
