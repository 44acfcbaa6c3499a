// The model drawing interface's base answers (no device), the switches, and
// the members of KwShellVisual and KwDynamicModel that forward to the
// installed drawing.

#include "geometry/models/kwshellvisualdraw.h"

#include <new>

#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisual.h"

// Holds the two drawing switches and the slot for the installed drawing, and connects the model
// classes to it. The base KwModelDrawing methods create and delete empty handle records and
// otherwise do nothing. Each forwarding member asks the slot anew on every call and passes its own
// object along, so a drawing installed later also serves visuals that already exist, including the
// deletion of their handles.
int kwShellVisualTessellate = 0;
// 255 keeps all eight bits of a transparency level, so levels apply unchanged at start.
int kwShellVisualTrspMask = 255;

KwInterfaceSlot<KwModelDrawing> kwModelDrawing;

void KwModelDrawing::CreateBufferHandles(KwShellVisual &visual)
{
    visual.d3dSolidLit = new (std::nothrow) KwD3dBufferHandle;
    visual.d3dSolidUnlit = new (std::nothrow) KwD3dBufferHandle;
    visual.d3dTrspLit = new (std::nothrow) KwD3dBufferHandle;
    visual.d3dTrspUnlit = new (std::nothrow) KwD3dBufferHandle;
    visual.d3dShadow = new (std::nothrow) KwD3dBufferHandle;
}

// Without a device no handle ever holds a set, so deleting the records is all.
void KwModelDrawing::DeleteBufferHandles(KwShellVisual &visual)
{
    // Pointers to the members, not copies of them, so that the loop can null the visual's own
    // fields; a handle that was never allocated is null, and deleting it does nothing.
    KwD3dBufferHandle **handles[5] = {&visual.d3dSolidLit, &visual.d3dSolidUnlit, &visual.d3dTrspLit,
                                      &visual.d3dTrspUnlit, &visual.d3dShadow};
    for (KwD3dBufferHandle **h : handles) {
        delete *h;
        *h = nullptr;
    }
}

void KwModelDrawing::VerifyBufferRelease(KwShellVisual &)
{
}

void KwModelDrawing::DrawShellVisualShadowAt(KwShellVisual &, const KwVec3 &, const KwAttitude &, double)
{
}

void KwModelDrawing::DrawShellAtPosition(KwShellVisual &, const KwMatrix4x4 &, const KwVec3 &, const KwAttitude &,
                                         int)
{
}

void KwModelDrawing::DrawShellPolygonByPolygon(KwShellVisual &, const KwVec3 &, const KwAttitude &)
{
}

void KwModelDrawing::DrawModelAtPositionWithFlags(KwDynamicModel &, const KwMatrix4x4 &, const KwVec3 &,
                                                  const KwAttitude &, int)
{
}

void KwModelDrawing::DrawModelShadowAt(KwDynamicModel &, const KwVec3 &, const KwAttitude &, double)
{
}

void KwShellVisual::CreateBufferHandles()
{
    // Reached from the constructor of KwShellVisual, before any mesh has been read, so an
    // implementation finds no polygons to build from.
    kwModelDrawing.Get().CreateBufferHandles(*this);
}

void KwShellVisual::DeleteBufferHandles()
{
    kwModelDrawing.Get().DeleteBufferHandles(*this);
}

void KwShellVisual::VerifyBufferRelease()
{
    // Callers in KwShellVisual change the mesh first and call this afterwards, so an
    // implementation sees the new or emptied mesh, while the buffers may still hold the old one.
    kwModelDrawing.Get().VerifyBufferRelease(*this);
}

void KwShellVisual::DrawShadowAt(const KwVec3 &pos, const KwAttitude &att, double groundHeight)
{
    kwModelDrawing.Get().DrawShellVisualShadowAt(*this, pos, att, groundHeight);
}

void KwShellVisual::DrawPolygonByPolygon(const KwVec3 &pos, const KwAttitude &att)
{
    kwModelDrawing.Get().DrawShellPolygonByPolygon(*this, pos, att);
}

void KwDynamicModel::DrawAtPositionWithFlags(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                                             int flags)
{
    // No visibility test is made here; the call goes to the drawing whatever the view.
    kwModelDrawing.Get().DrawModelAtPositionWithFlags(*this, view, pos, att, flags);
}

void KwDynamicModel::DrawShadowAt(const KwVec3 &pos, const KwAttitude &att, double groundHeight)
{
    kwModelDrawing.Get().DrawModelShadowAt(*this, pos, att, groundHeight);
}
