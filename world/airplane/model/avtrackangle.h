#ifndef AVTRACKANGLE_H
#define AVTRACKANGLE_H

// The angle of an airplane's velocity off its nose in its own frame:
// atan2(-x, z) of the velocity turned into the frame of the attitude.
//
// The envelope's side force and the auto rudder both take it in one step
// for the same attitude and velocity (the rudder twice: after the move and
// after the autopilot), so the last few are remembered, per thread, by the
// bits of the three angles, of the velocity and of the coordinate-system
// model. A result is the one the turn and the library's arc tangent give,
// to the last bit.

#include "geometry/kwattitudesincos.h"
#include "geometry/kwvec.h"

double AvTrackAngleOffNose(const KwAttitudeSinCos &attitude, const KwVec3 &velocity);

#endif
