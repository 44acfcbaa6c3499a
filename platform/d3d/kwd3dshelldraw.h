#ifndef KWD3DSHELLDRAW_H
#define KWD3DSHELLDRAW_H

// Shell visuals and dynamic models on the current device. Every call returns
// at once while no device is started. The contents of the buffers and the
// choice of triangles come from geometry/models/kwshellvisualbatch.h.
//
// - KwD3dDrawShellWithFullKnowledge (shell, M, flags): under the world
//   transform in force; M (model to eye) is for the CPU facing test of the
//   unbuffered path. Builds the four buffers on the first draw (a shell whose
//   colours change, or whose build failed once, is drawn unbuffered) and
//   draws them in at most four calls: flags bit value 1 the opaque ones,
//   bit value 2 the transparent ones, blended. Leaves culling and blending
//   off.
// - KwD3dDrawPolygonsUnbuffered (shell): every triangle in its own material,
//   batched while material and blending stay; culling by the device.
// - KwD3dDrawShellPlain (shell): the triangles in the material in force, one
//   draw of the shadow buffer (built on first use).
// - KwD3dReleaseShellSets (shell): gives back the four polygon sets and the
//   shadow set, so that a changed mesh never draws an old buffer.
// - The placement helpers multiply the device's world transform the way
//   KwMultiplyPlacement and KwDnmNode::MultiplyTransform do a CPU matrix.

#include <d3d9.h>

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

class KwShellVisual;
class KwDnmNode;

void KwD3dDrawShellWithFullKnowledge(KwShellVisual &shl, const KwMatrix4x4 &m, int flags);
void KwD3dDrawPolygonsUnbuffered(KwShellVisual &shl);
void KwD3dDrawShellPlain(KwShellVisual &shl);
void KwD3dReleaseShellSets(KwShellVisual &shl);

IDirect3DDevice9 *KwD3dCurrentDev();  // null while no device is started

// Saves the world transform on construction and sets it back on destruction.
class KwD3dWorldScope
{
public:
    KwD3dWorldScope();
    ~KwD3dWorldScope();
    KwD3dWorldScope(const KwD3dWorldScope &) = delete;
    KwD3dWorldScope &operator=(const KwD3dWorldScope &) = delete;

private:
    D3DMATRIX saved;
    bool have = false;
};

// Sets the cull mode for a scope and puts back the one found.
class KwD3dCullScope
{
public:
    explicit KwD3dCullScope(DWORD mode);
    ~KwD3dCullScope();
    KwD3dCullScope(const KwD3dCullScope &) = delete;
    KwD3dCullScope &operator=(const KwD3dCullScope &) = delete;

private:
    DWORD saved = D3DCULL_NONE;
};

void KwD3dMultiplyPlacement(const KwVec3 &pos, const KwAttitude &att);
void KwD3dMultiplyNodeTransform(const KwDnmNode &node);
// The shadow flattening: y becomes the ground height, before the placement.
void KwD3dMultiplyShadowFlattening(double groundHeight);
// Depth test off and an all-black lit material for a shadow; and back.
void KwD3dBeginShadow();
void KwD3dEndShadow();

#endif
