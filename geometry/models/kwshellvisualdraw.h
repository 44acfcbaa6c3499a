#ifndef KWSHELLVISUALDRAW_H
#define KWSHELLVISUALDRAW_H

// What the shell visual and the dynamic model take from the rendering layer:
// two switches, and the drawing interface behind the members of KwShellVisual
// and KwDynamicModel that draw or hold device buffers.
//
// Switches (plain ints, read and written by one thread at a time):
// - kwShellVisualTessellate: 0 at start; the device start sets it to 1. While
//   it is 1, every shell-visual read, every polygon a model file adds and
//   every 2-D drawing read splits polygons of four or more vertices into
//   triangles, because the prepared buffers hold triangles only. The world
//   code clears it while it reads collision shells and restores it after.
// - kwShellVisualTrspMask: 255 while transparent drawing is on, 0 while it
//   is off; ANDed with a polygon's transparency level, so with 0 every
//   polygon is drawn opaque and transparent-only polygons are skipped.
//
// The members keep their names and forward to the current KwModelDrawing:
// - KwShellVisual::CreateBufferHandles: the visual's five handles
//   (kwd3dbuffer.h), each new; a handle that cannot be had stays null.
// - KwShellVisual::DeleteBufferHandles: releases each handle's set, deletes
//   the handles.
// - KwShellVisual::VerifyBufferRelease: gives back the sets of the four
//   polygon handles (solid lit, solid unlit, transparent lit, transparent
//   unlit) and of the shadow handle, so that no old mesh is drawn after a
//   change, and ends the program with exit code 1 when a handle still holds
//   a device or a set afterwards. Called whenever the mesh is emptied,
//   replaced or copied.
// - KwShellVisual::DrawShadowAt (position, attitude, ground height): the mesh
//   flattened onto the ground height, in one dark colour.
// - KwShellVisual::DrawAtPosition (view, position, attitude, flags), after
//   its culling: the mesh at the placement through its device buffers;
//   flags bit value 1 opaque polygons, bit value 2 transparent ones.
// - KwShellVisual::DrawPolygonByPolygon (position, attitude): the mesh at the
//   placement without buffers, polygon by polygon.
// - KwDynamicModel::DrawAtPositionWithFlags (view, position, attitude,
//   flags): the part tree at the placement; flags bit value 1 opaque
//   polygons, bit value 2 transparent ones. Each part is placed by its fixed
//   placement, its current state and minus its rotation centre; a hidden
//   part is not drawn, its children are.
// - KwDynamicModel::DrawShadowAt (position, attitude, ground height): the
//   model's flattened shadow, part by part with the same transforms.
//
// The platform layer implements the interface (platform/null records the
// calls, the Direct3D layer draws) and installs its implementation when the
// program starts. Until one is installed the base class answers: handles are
// kept without buffers and nothing is drawn, which is all a program without a
// device needs. Implementations live as long as the program; the interface
// is never deleted through.

#include "core/kwinterfaceslot.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

class KwShellVisual;
class KwDynamicModel;

extern int kwShellVisualTessellate;
extern int kwShellVisualTrspMask;

class KwModelDrawing
{
public:
    virtual void CreateBufferHandles(KwShellVisual &visual);
    virtual void DeleteBufferHandles(KwShellVisual &visual);
    virtual void VerifyBufferRelease(KwShellVisual &visual);
    virtual void DrawShellVisualShadowAt(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att,
                                         double groundHeight);
    virtual void DrawShellAtPosition(KwShellVisual &visual, const KwMatrix4x4 &view, const KwVec3 &pos,
                                     const KwAttitude &att, int flags);
    virtual void DrawShellPolygonByPolygon(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att);
    virtual void DrawModelAtPositionWithFlags(KwDynamicModel &model, const KwMatrix4x4 &view, const KwVec3 &pos,
                                              const KwAttitude &att, int flags);
    virtual void DrawModelShadowAt(KwDynamicModel &model, const KwVec3 &pos, const KwAttitude &att,
                                   double groundHeight);

protected:
    ~KwModelDrawing() = default;
};

// The drawing the members forward to (kwinterfaceslot.h): the installed one,
// else the base above.
extern KwInterfaceSlot<KwModelDrawing> kwModelDrawing;

#endif
