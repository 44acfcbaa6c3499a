#ifndef AVD3DEFFECTS_H
#define AVD3DEFFECTS_H

// The effects of the 3-D scene on the current device: the background, the
// clouds, smoke and vapour trails, weapons and explosions, and a carrier's
// arresting wire. Their vertices are computed without a device (world/
// avsky.h, avclouddraw.h, avsmoketrail.h, avweapondraw.h,
// avarrestingwire.h); these set the render states each needs, draw, and
// leave depth test, depth writes, culling and blending as the frame's
// defaults (on, on, none, off). Each draws nothing while no device is
// started.

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

class AvSky;
class AvClouds;
class AvSolidCloud;
class AvAircraftCarrierProperty;
struct AvTrailSample;
struct AvSmokeOptions;
struct AvWeaponLook;
struct AvWeaponTrailPoint;
struct AvExplosionLook;
struct AvWireCatcher;

// Backgrounds, drawn first with depth test and depth writes off, centred on
// the eye. The gradation and fog variants also draw the ground tiles, sized
// by the eye's height.
void AvDrawPlainBackground(const KwVec3 &eye, const KwRgbColor &ground, const KwRgbColor &sky);
void AvDrawGradationSky(const AvSky &sky, const KwVec3 &eye, double heading, const KwRgbColor &ground,
                        const KwRgbColor &skyColor, const KwRgbColor &horizon);
// Under ten times the fog density in force; farDistance is the view's far
// distance.
void AvDrawFoggedSky(const AvSky &sky, const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwRgbColor &ground,
                     const KwRgbColor &skyColor, double farDistance);
void AvDrawGroundTiles(const KwVec3 &eye, const KwRgbColor &ground, double tileSize);

// Flat clouds unlit and white; a solid cloud lit, seen from outside.
void AvDrawFlatClouds(const AvClouds &clouds);
void AvDrawSolidCloud(const AvSolidCloud &cloud);

// An airplane's smoke and vapour trails from its record (oldest sample
// first; live may be null, as during replay).
void AvDrawSmokeTrail(const AvTrailSample *samples, int count, const AvTrailSample *live, const AvSmokeOptions &o);
void AvDrawVaporTrail(const AvTrailSample *samples, int count, const AvTrailSample *live, double now,
                      double length, int step, const KwVec3 &vaporPoint, int transparent);

// The weapons in flight (tracers in one draw, and the built-in bodies of
// those without a loaded shape; world/avweapondraw.h's AvDrawWeaponShapes
// draws the others) and the running explosions; viewpoint decides from
// which side an explosion's sphere is seen.
void AvDrawWeapons(const AvWeaponLook *weapons, int count);
// A weapon's smoke trail, its samples newest first (world/avweapondraw.h).
void AvDrawWeaponTrail(const AvWeaponTrailPoint *newestFirst, int count, const KwVec3 &position,
                       const KwAttitude &attitude, double now, int style, int transparent);
void AvDrawExplosions(const AvExplosionLook *explosions, int count, const KwVec3 &viewpoint, int transparency);

// The carrier's wire, bent through a catching airplane's hook.
void AvDrawArrestingWire(const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                         const KwAttitude &attitude, const AvWireCatcher *catchers, int count);

#endif
