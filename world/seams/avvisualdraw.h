#ifndef AVVISUALDRAW_H
#define AVVISUALDRAW_H

// The calls through which the world's static visuals and weapon shapes
// reach the rendering layer. The world decides whether a mesh may be seen;
// these only draw.
//
// The platform layer implements AvVisualDrawing and installs it into the
// slot before main runs (core/kwinterfaceslot.h): the Direct3D layer draws,
// the null layer records each call. The base draws nothing.

#include "core/kwinterfaceslot.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

class KwShellVisual;

// A mesh placed in the world for one draw: the geometry layer's mesh (not
// owned; the model drawing keeps its device buffers in it), the frame's
// view matrix, the placement, and the passes: bit value 1 opaque polygons,
// bit value 2 transparent ones.
struct AvShellLook
{
    KwShellVisual *shell = nullptr;
    KwMatrix4x4 view;
    KwVec3 position;
    KwAttitude attitude;
    int flags = 3;
};

class AvVisualDrawing
{
public:
    // Buffered, in the passes of the look's flags.
    virtual void DrawShellAtPosition(const AvShellLook &look);
    // Unbuffered, polygon by polygon, every pass: for meshes whose colours
    // change while drawn. The view is not used.
    virtual void DrawShellPolygonByPolygon(const AvShellLook &look);
    // One shape of a weapon kind (AvWeaponType) in a form
    // (world/weapons/avweaponshapes.h) at a world position and attitude:
    // the shape that AvGetWeaponShape gives, where one is loaded.
    virtual void DrawWeaponShape(int kind, int form, const KwMatrix4x4 &view, const KwVec3 &position,
                                 const KwAttitude &attitude);

protected:
    ~AvVisualDrawing() = default;
};

extern KwInterfaceSlot<AvVisualDrawing> avVisualDrawing;

#endif
