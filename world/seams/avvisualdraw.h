#ifndef AVVISUALDRAW_H
#define AVVISUALDRAW_H

// The call through which the world's weapon shapes reach the rendering
// layer (a static visual draws through its mesh's own members,
// geometry/models/kwshellvisual.h).
//
// The platform layer implements AvVisualDrawing and installs it into the
// slot before main runs (core/kwinterfaceslot.h): the Direct3D layer draws,
// the null layer records each call. The base draws nothing.

#include "core/kwinterfaceslot.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

class AvVisualDrawing
{
public:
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
