// The Direct3D layer's model drawing (geometry/models/kwshellvisualdraw.h):
// buffer handles given back with their sets, shells buffered or polygon by
// polygon, dynamic models part by part, and the flat shadows of shells and
// models. Installed before main runs.

#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "geometry/models/kwshellvisualview.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dshelldraw.h"

namespace {

// Holds no data of its own. The full draws keep two transforms in step: the device's world
// transform, which places the geometry, and a matrix m of view times placement, which is handed to
// the shell drawing. The shadow draws need only the world transform.
class KwD3dModelDrawing final : public KwModelDrawing
{
public:
    void DeleteBufferHandles(KwShellVisual &visual) override;
    void VerifyBufferRelease(KwShellVisual &visual) override;
    void DrawShellVisualShadowAt(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att,
                                 double groundHeight) override;
    void DrawShellAtPosition(KwShellVisual &visual, const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                             int flags) override;
    void DrawShellPolygonByPolygon(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att) override;
    void DrawModelAtPositionWithFlags(KwDynamicModel &model, const KwMatrix4x4 &view, const KwVec3 &pos,
                                      const KwAttitude &att, int flags) override;
    void DrawModelShadowAt(KwDynamicModel &model, const KwVec3 &pos, const KwAttitude &att,
                           double groundHeight) override;
};

// Draws a node and then its children, depth first. The caller must have checked that there is a
// device, since this uses it at once.
void DrawNodeWithFlags(KwDnmNode &node, const KwMatrix4x4 &parent, int flags)
{
    KwD3dCurrentDev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    KwD3dWorldScope scope;
    KwD3dMultiplyNodeTransform(node);
    // Copied, not changed in place, so that siblings each start from the same parent matrix. It
    // takes the same node transform as the world transform above, and the two must stay matched.
    KwMatrix4x4 m(parent);
    node.MultiplyTransform(m);
    if (node.GetCurrentState().visible == 1) {
        KwD3dDrawShellWithFullKnowledge(node, m, flags);
    }
    // Outside the visibility test: a hidden node still moves its children and they are still
    // visited, each judged by its own state.
    for (int i = 0; i < node.CountChildren(); ++i) {
        DrawNodeWithFlags(*node.GetChild(i), m, flags);
    }
}

// Same walk as DrawNodeWithFlags, but without view matrix or flags, as the plain shell draw takes
// neither.
void DrawNodeShadow(KwDnmNode &node)
{
    KwD3dWorldScope scope;
    KwD3dMultiplyNodeTransform(node);
    if (node.GetCurrentState().visible == 1) {
        KwD3dDrawShellPlain(node);
    }
    for (int i = 0; i < node.CountChildren(); ++i) {
        DrawNodeShadow(*node.GetChild(i));
    }
}

void KwD3dModelDrawing::DeleteBufferHandles(KwShellVisual &visual)
{
    // Addresses of the visual's own pointer fields, so that the loop can null the fields
    // themselves. A new kind of handle has to be added here too, or it is never freed by this
    // call.
    KwD3dBufferHandle **handles[5] = {&visual.d3dSolidLit, &visual.d3dSolidUnlit, &visual.d3dTrspLit,
                                      &visual.d3dTrspUnlit, &visual.d3dShadow};
    for (KwD3dBufferHandle **h : handles) {
        // The set is given back while the handle that refers to it still exists; deleting the
        // handle first would leave nothing to release the set through.
        if (*h != nullptr) {
            KwD3dReleaseHandleSet(**h);
        }
        delete *h;
        *h = nullptr;
    }
}

void KwD3dModelDrawing::VerifyBufferRelease(KwShellVisual &visual)
{
    KwD3dReleaseShellSets(visual);
}

void KwD3dModelDrawing::DrawShellVisualShadowAt(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att,
                                                double groundHeight)
{
    if (KwD3dCurrentDev() == nullptr) {
        return;
    }
    {
        KwD3dWorldScope scope;
        // Transforms multiplied later act on the vertices earlier, so the shell is first placed
        // and then flattened onto groundHeight. Swapped, the flattening would act in the shell's
        // own coordinates and a banked shell would cast a wrong shadow.
        KwD3dMultiplyShadowFlattening(groundHeight);
        KwD3dMultiplyPlacement(pos, att);
        KwD3dBeginShadow();
        KwD3dDrawShellPlain(visual);
    }
    KwD3dEndShadow();
}

void KwD3dModelDrawing::DrawShellAtPosition(KwShellVisual &visual, const KwMatrix4x4 &view, const KwVec3 &pos,
                                            const KwAttitude &att, int flags)
{
    if (KwD3dCurrentDev() == nullptr) {
        return;
    }
    // The placement is applied twice on purpose: here to a copy of the view, and below to the
    // device's world transform.
    KwMatrix4x4 m(view);
    KwMultiplyPlacement(m, pos, att);
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(pos, att);
    KwD3dDrawShellWithFullKnowledge(visual, m, flags);
}

void KwD3dModelDrawing::DrawShellPolygonByPolygon(KwShellVisual &visual, const KwVec3 &pos, const KwAttitude &att)
{
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(pos, att);
    KwD3dDrawPolygonsUnbuffered(visual);
}

void KwD3dModelDrawing::DrawModelAtPositionWithFlags(KwDynamicModel &model, const KwMatrix4x4 &view,
                                                     const KwVec3 &pos, const KwAttitude &att, int flags)
{
    if (KwD3dCurrentDev() == nullptr) {
        return;
    }
    // One scope holds the model's placement for every root; each node opens its own scope inside
    // it.
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(pos, att);
    KwMatrix4x4 m(view);
    KwMultiplyPlacement(m, pos, att);
    for (int i = 0; i < model.CountRoots(); ++i) {
        DrawNodeWithFlags(*model.GetRoot(i), m, flags);
    }
}

void KwD3dModelDrawing::DrawModelShadowAt(KwDynamicModel &model, const KwVec3 &pos, const KwAttitude &att,
                                          double groundHeight)
{
    if (KwD3dCurrentDev() == nullptr) {
        return;
    }
    KwD3dBeginShadow();
    {
        // The inner block closes the scope before the shadow state is ended.
        KwD3dWorldScope scope;
        KwD3dMultiplyShadowFlattening(groundHeight);
        KwD3dMultiplyPlacement(pos, att);
        for (int i = 0; i < model.CountRoots(); ++i) {
            DrawNodeShadow(*model.GetRoot(i));
        }
    }
    KwD3dEndShadow();
}

KwD3dModelDrawing d3dModelDrawing;
// The comma expression calls Set during static initialisation and yields true only to give the
// constant a value. The drawing object is defined above it, so it is already constructed when its
// address is handed over.
const bool installed = (kwModelDrawing.Set(&d3dModelDrawing), true);

}  // namespace
