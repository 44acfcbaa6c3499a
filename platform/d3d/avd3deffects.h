#ifndef AVD3DEFFECTS_H
#define AVD3DEFFECTS_H

// The effects of the 3-D scene on the current device: the background, the
// clouds, smoke and vapour trails, weapons and explosions, and a carrier's
// arresting wire. Their vertices are computed without a device (world/
// avsky.h, avclouddraw.h, avsmoketrail.h, avweapondraw.h,
// avarrestingwire.h); these set the render states each needs, draw, and
// leave depth test, depth writes, culling and blending as the frame's
// defaults (on, on, none, off). Each draws nothing while no device is
// started. The clouds, trails, weapons, explosions and wire the simulation
// draws are declared with its other scene effects (world/seams/avsceneeffects.h).

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "world/seams/avsceneeffects.h"

class AvSky;
class AvClouds;
class AvSolidCloud;
class AvAircraftCarrierProperty;
struct AvTrailSample;
struct AvSmokeOptions;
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

#endif
