#ifndef AVHUDSCENE_H
#define AVHUDSCENE_H

// The head-up display's parts that live in the 3-D scene, in world
// coordinates: the pitch ladder, whose rungs stay level with the horizon as
// the pilot sees it, and the flight-path marker, a small circle with wings
// and fin 5 m ahead of the eye along the velocity.

#include <vector>

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/seams/avdrawlist.h"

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

// A circle around a target as the eye sees it: facing the eye, of radius
// d / 18 at the target's view distance d, a target beyond 5000 m drawn at
// 5000 m along its line of sight; the circle runs from the start angle in
// steps (degrees; a step of 0 or less is taken as 30). With the point flag
// a point marks the centre, and a line joins it to the own position when
// the two differ. 1 with the label's anchor (the circle's lower right,
// world coordinates); 0 and nothing for a target behind the eye.
int AvBuildTargetCircle(AvDrawList &out, KwVec3 &labelAt, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                        const KwVec3 &target, const KwVec3 &own, const AvRgba &color, int point,
                        double startDeg, double stepDeg);

#endif
