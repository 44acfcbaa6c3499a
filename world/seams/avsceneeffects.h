#ifndef AVSCENEEFFECTS_H
#define AVSCENEEFFECTS_H

// The effects the simulation's frame drawing hands to the drawing layer:
// clouds, smoke and vapour trails, weapons in flight and their trails,
// explosions, the carrier's arresting wire, the head-up display and the
// black-out veil. Their vertices and layouts are built without a device
// (avclouddraw.h, avsmoketrail.h, avweapondraw.h, avarrestingwire.h,
// avheadupdisplay.h, avblackout.h); the Direct3D layer draws them, the null
// layer records each call.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvClouds;
class AvSolidCloud;
class AvAircraftCarrierProperty;
class AvHeadUpDisplay;
struct AvTrailSample;
struct AvSmokeOptions;
struct AvWireCatcher;
struct AvHudState;
struct AvBlackOutState;
struct AvWeaponLook;
struct AvWeaponTrailPoint;
struct AvExplosionLook;

// Flat clouds unlit and white; a solid cloud lit, seen from outside.
void AvDrawFlatClouds(const AvClouds &clouds);
void AvDrawSolidCloud(const AvSolidCloud &cloud);

// An airplane's smoke and vapour trails from its record (oldest sample
// first; live may be null, as during replay).
void AvDrawSmokeTrail(const AvTrailSample *samples, int count, const AvTrailSample *live, const AvSmokeOptions &o);
void AvDrawVaporTrail(const AvTrailSample *samples, int count, const AvTrailSample *live, double now,
                      double length, int step, const KwVec3 &vaporPoint, int transparent);

// The weapons in flight: tracers in one draw, and the built-in bodies of
// those without a loaded shape (AvDrawWeaponShapes of avweapondraw.h draws
// the others). A weapon's smoke trail, its samples newest first. The
// running explosions; viewpoint decides from which side an explosion's
// sphere is seen.
void AvDrawWeapons(const AvWeaponLook *weapons, int count);
void AvDrawWeaponTrail(const AvWeaponTrailPoint *newestFirst, int count, const KwVec3 &position,
                       const KwAttitude &attitude, double now, int style, int transparent);
void AvDrawExplosions(const AvExplosionLook *explosions, int count, const KwVec3 &viewpoint, int transparency);

// The carrier's wire, bent through a catching airplane's hook.
void AvDrawArrestingWire(const AvAircraftCarrierProperty &carrier, const KwVec3 &position,
                         const KwAttitude &attitude, const AvWireCatcher *catchers, int count);

// The head-up display of the state in its rectangle, in the 2-D mode.
void AvDrawHeadUpDisplay(const AvHeadUpDisplay &hud, const AvHudState &state);

// The black-out or red-out veil over the current viewport, when the state
// calls for one, and the cockpit's load-factor readout over it when a
// head-up display is given.
void AvDrawBlackOut(const AvBlackOutState &state, const AvHeadUpDisplay *hud = nullptr);

#endif
