#ifndef AVSCENEEFFECTS_H
#define AVSCENEEFFECTS_H

// The effects of the 3-D scene that the drawing layer draws: clouds, smoke
// and vapour trails, weapons in flight and their trails, explosions, the
// carrier's arresting wire, the head-up display and the black-out veil.
//
// The drawing layer gets plain records, never the world's classes: draw
// lists (world/seams/avdrawlist.h) that the world builds from its objects
// (world/sky/avclouddraw.h, world/ground/avarrestingwire.h,
// world/cockpit/avheadupdisplay.h, world/cockpit/avblackout.h, which also
// hold the calls that build and hand them over), trail samples and options
// (world/sky/avsmoketrail.h), and the weapon and explosion looks of
// avweapondraw.h. Each call sets the render states its effect needs and
// draws the record as it is.
//
// The platform layer implements AvSceneEffects and installs it into the
// slot before main runs (core/kwinterfaceslot.h): the Direct3D layer draws,
// the null layer records each call. The base draws nothing.

#include "core/kwinterfaceslot.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvDrawList;
class KwD3dBufferHandle;
struct AvTrailSample;
struct AvSmokeOptions;
struct AvWeaponLook;
struct AvWeaponTrailPoint;
struct AvExplosionLook;

// A head-up label: its text in a box of that size whose top left corner
// lies on the screen point of a world point.
struct AvHudLabel
{
    KwVec3 at;
    char text[48];
    int r, g, b;
    int width, height;
};

// Makes a cloud set's triangles when the drawing layer asks for them.
class AvDrawListMaker
{
public:
    virtual void Make(AvDrawList &out) const = 0;

protected:
    ~AvDrawListMaker() = default;
};

class AvSceneEffects
{
public:
    // Flat clouds: one unlit, opaque triangle list, white. A solid cloud:
    // one lit triangle list, seen from outside. Each cloud set holds a
    // buffer handle (geometry/models/kwd3dbuffer.h): a drawing layer with a
    // device writes the set's triangles once into a vertex buffer it lends
    // through the handle and draws them from there every frame, asking the
    // maker for them only to build the buffer, or every frame when no buffer
    // can be had. The base asks every frame and draws the list as below.
    virtual void DrawBufferedFlatClouds(KwD3dBufferHandle &buffer, const AvDrawListMaker &make);
    virtual void DrawBufferedSolidCloud(KwD3dBufferHandle &buffer, const AvDrawListMaker &make);
    // Gives the handle's buffer back: the set has changed or ends. The next
    // draw builds it again.
    virtual void ReleaseCloudBuffer(KwD3dBufferHandle &buffer);
    // The triangles themselves, drawn as they are.
    virtual void DrawFlatClouds(const AvDrawList &triangles);
    virtual void DrawSolidCloud(const AvDrawList &triangles);

    // An airplane's smoke and vapour trails from its record (oldest sample
    // first; live may be null, as during replay).
    virtual void DrawSmokeTrail(const AvTrailSample *samples, int count, const AvTrailSample *live,
                                const AvSmokeOptions &o);
    virtual void DrawVaporTrail(const AvTrailSample *samples, int count, const AvTrailSample *live, double now,
                                double length, int step, const KwVec3 &vaporPoint, int transparent);

    // The weapons in flight: tracers in one draw, and the built-in bodies of
    // those without a loaded shape (AvDrawWeaponShapes of avweapondraw.h
    // draws the others). A weapon's smoke trail, its samples newest first.
    // The running explosions; viewpoint decides from which side an
    // explosion's sphere is seen.
    virtual void DrawWeapons(const AvWeaponLook *weapons, int count);
    virtual void DrawWeaponTrail(const AvWeaponTrailPoint *newestFirst, int count, const KwVec3 &position,
                                 const KwAttitude &attitude, double now, int style, int transparent);
    virtual void DrawExplosions(const AvExplosionLook *explosions, int count, const KwVec3 &viewpoint,
                                int transparency);

    // The carrier's wire: one unlit line strip (empty without a wire).
    virtual void DrawArrestingWire(const AvDrawList &wire);

    // The head-up display laid out in pixels, in the 2-D mode.
    virtual void DrawHeadUpDisplay(const AvDrawList &display);
    // The head-up symbols that stand in the 3-D scene (pitch ladder,
    // velocity marker, target circles and designators): unlit lines in
    // world coordinates over everything (no depth test), and their labels
    // in the device font at the screen points of world points.
    virtual void DrawHudSymbols(const AvDrawList &lines, const AvHudLabel *labels, int count);

    // The black-out or red-out veil over the current viewport, blended, in
    // the 2-D mode, then the cockpit's load-factor readout over it (an empty
    // list without a head-up display). An empty veil draws nothing at all.
    virtual void DrawBlackOut(const AvDrawList &veil, const AvDrawList &readout);

protected:
    ~AvSceneEffects() = default;
};

extern KwInterfaceSlot<AvSceneEffects> avSceneEffects;

#endif
