#ifndef AVHUDSCENE_H
#define AVHUDSCENE_H

// The head-up display's parts that live in the 3-D scene, in world
// coordinates: the pitch ladder, whose rungs stay level with the horizon as
// the pilot sees it, and the flight-path marker, a small circle with wings
// and fin 5 m ahead of the eye along the velocity.

#include <vector>

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/avdrawlist.h"

struct AvLadderLabel
{
    KwVec3 at;    // the rung's outer left end, world
    int degrees;  // its elevation
};

// Rungs every 10 degrees within 30 degrees of the airplane's pitch, 100 m
// ahead: solid above the horizon, dashed below; crosses 100 m above and
// below the eye mark straight up and down. Unlit line lists.
void AvBuildPitchLadder(AvDrawList &out, std::vector<AvLadderLabel> &labels, const KwAttitude &airplane,
                        const KwVec3 &eye, const KwAttitude &eyeAttitude, const AvRgba &color);

// 1 and the marker when the velocity points ahead of the eye; else 0 and
// nothing.
int AvBuildFlightPathMarker(AvDrawList &out, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                            const KwVec3 &velocity, const AvRgba &color);

#endif
