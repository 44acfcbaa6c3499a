#ifndef AVWEAPONDRAW_H
#define AVWEAPONDRAW_H

// The vertices of flying weapons and explosions, from small descriptions
// that the weapon store hands over each frame. A gun round is a tracer line
// along its velocity; a missile, rocket or bomb whose shape is not loaded is
// a plain lit body of its size; a flare, smoke or an unknown kind draws
// nothing. An explosion is a lit sphere that grows for 0.6 s while it turns
// from red to grey, flattened on the ground where it reaches below height 0.
// The drawing layer draws the looks (world/seams/avsceneeffects.h); a weapon
// shape where an airplane carries it goes through the visual drawing
// (world/seams/avvisualdraw.h).

#include <vector>

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/seams/avdrawlist.h"

class AvVisual;

struct AvWeaponLook
{
    int kind = 0;        // AvWeaponType
    KwVec3 position;     // world, m
    KwAttitude attitude;
    KwVec3 velocity;     // world, m/s (the tracer's direction)
    double radius = 1.5; // half the body's length, m
    AvVisual *shape = nullptr;  // the kind's flying (or coarse) shape when loaded; not owned
};

struct AvExplosionLook
{
    KwVec3 centre;
    double startSize = 0.0, finalSize = 0.0;  // radii, m
    double elapsed = 0.0, remaining = 0.0;    // s
    int flash = 0;                            // 1: a white flash for the first 0.05 s
};

// What an explosion looks like now: its radius, colour (alpha included)
// and whether it is the white flash. 0 when it is over (nothing drawn).
struct AvExplosionPaint
{
    double radius = 0.0;
    AvRgba color;
    int flash = 0;
};
int AvExplosionPaintOf(const AvExplosionLook &e, int transparency, AvExplosionPaint &paint);

// The triangles of a unit sphere, three vectors each: the octahedron split
// `level` times (8 x 4^level triangles; level 1 gives the 32 an explosion
// is drawn with, as a ball or as a dome on the ground).
void AvUnitSphereTriangles(int level, std::vector<KwVec3> &out);

// A missile's or rocket's smoke trail: its samples newest first, behind
// the weapon flying at (position, attitude) now. Styles as the airplanes'
// smoke (world/sky/avsmoketrail.h): CIRCLE points and NOODLE a line, both grey
// fading from alpha 178 for the newest sample; TOWEL a ribbon and SOLID a
// tube, white, whose half width is the sample's age in samples (1 for the
// newest) up to 2.5 m, starting 1.5 m behind the weapon. With transparency
// a sample fades out over 5 s.
struct AvWeaponTrailPoint
{
    double time;
    KwVec3 position;
    KwAttitude attitude;
};
void AvBuildWeaponTrail(AvDrawList &out, const AvWeaponTrailPoint *newestFirst, int count, const KwVec3 &position,
                        const KwAttitude &attitude, double now, int style, int transparent);

// The explosion as one lit triangle list in world coordinates.
void AvBuildExplosion(AvDrawList &out, const AvExplosionLook &e, int transparency);
// One weapon: a tracer line (unlit) or a lit body; nothing for other kinds
// and for a weapon with a shape, which AvDrawWeaponShapes draws.
void AvBuildWeapon(AvDrawList &out, const AvWeaponLook &w);
// The weapons that have a shape, through their visuals with the view
// values and drawing flags of the frame.
void AvDrawWeaponShapes(const AvWeaponLook *weapons, int count, const KwMatrix4x4 &view, double nearLimit,
                        double farLimit, double slope, int flags);

#endif
