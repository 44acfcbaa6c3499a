#ifndef KWFRAMEAXES_H
#define KWFRAMEAXES_H

// The axes of a frame that looks along a vector, found from the vector
// itself. An autopilot's law builds such frames afresh at every step
// (along a velocity, along a wanted forward vector) and reads only an axis
// or two of them; found through an attitude they took an arc tangent, an
// arc sine and three sines and cosines each, for what a normalisation and
// a few products give.
//
// Both are the axes KwAttitudeSinCos::AlignToForward(forward), with the
// bank set after it, turns to, in either coordinate-system model, to the
// rounding of the products (not to the last bit of the turns).

#include "geometry/kwvec.h"

// The world vector whose dot product with any v is the depth (z) of v in
// the frame looking along forward: the forward direction in model 0, its
// opposite in model 1, where the forward axis is -z. 0, and axis left as
// it is, for a forward vector no longer than KwTolerance or another model.
int KwDepthAxis(KwVec3 &axis, const KwVec3 &forward);

// The up vector (local y) of the frame looking along forward and banked by
// the angle whose sine and cosine these are. 0, and up left as it is, for
// a forward vector within about a millionth of the vertical (where the
// heading has no direction to come from), one no longer than KwTolerance,
// or another model.
int KwBankedUpAxis(KwVec3 &up, const KwVec3 &forward, double sinBank, double cosBank);

#endif
