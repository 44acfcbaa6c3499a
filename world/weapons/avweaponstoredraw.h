#ifndef AVWEAPONSTOREDRAW_H
#define AVWEAPONSTOREDRAW_H

// What the weapon and explosion stores hand the drawing layer each frame:
// their used slots as the small descriptions of world/seams/avweapondraw.h, newest
// first, and the options the frame draws them with. AvWeaponHolder::DrawAll
// and AvExplosionHolder::Draw send these through the scene effects
// (world/seams/avsceneeffects.h).

#include <vector>

#include "geometry/kwmatrix.h"
#include "world/seams/avweapondraw.h"

class AvWeaponHolder;
class AvExplosionHolder;
struct AvWeaponSmokeTrail;

// The frame's values for the weapons: the view and culling values the
// shapes are drawn with, the smoke options, and whether the shapes are the
// coarse ones.
struct AvWeaponDrawOptions
{
    int coarse = 0;              // COARSEWPN
    KwMatrix4x4 view;            // world to eye
    double nearLimit = 0.1, farLimit = 20000.0, slope = 1.0;
    int transparentSmoke = 0;    // TRSPSMOKE
    int smokeType = 0;           // SMOKETYPE (AVSMOKE_*)
    double now = 0.0;            // simulation time, s
};

// The weapons still flying (remaining range above KwTolerance), each with
// its flying shape, or its coarse one when coarse is 1, where that is loaded.
void AvWeaponLooksOf(const AvWeaponHolder &holder, int coarse, std::vector<AvWeaponLook> &out);
// A smoke trail's samples, newest first.
void AvWeaponTrailPointsOf(const AvWeaponSmokeTrail &trail, std::vector<AvWeaponTrailPoint> &out);
// The explosions still burning (remaining time at or above KwTolerance).
void AvExplosionLooksOf(const AvExplosionHolder &holder, std::vector<AvExplosionLook> &out);

#endif
