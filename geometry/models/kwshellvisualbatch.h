#ifndef KWSHELLVISUALBATCH_H
#define KWSHELLVISUALBATCH_H

// What the rendering layer decides about a shell visual before any device
// call: which triangles go into which of the four prepared buffers, with
// which normal and colour, which triangles an unbuffered pass draws, and the
// triangles of the flat shadow. Kept free of the device so that it is tested
// natively; the Direct3D layer copies the results into its buffers.
//
// Rules shared by every path:
// - Only triangles are drawn; a polygon of another vertex count is left out
//   (the loader tessellates while a device exists).
// - Effective transparency = the polygon's transparency level AND the mask
//   (kwShellVisualTrspMask: 255 while transparency is on, 0 while off).
// - Normal rule: a vertex takes its own smoothed normal when it is marked
//   smooth and the polygon is not two-sided, else the polygon normal.
// - A two-sided triangle is repeated in reverse order (2, 1, 0) with the
//   negated polygon normal, so that culling shows it from both sides.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwvec.h"

class KwShellVisual;

struct KwShellBatchVertex
{
    float x, y, z, nx, ny, nz;
    int r, g, b, a;  // bytes; a = 255 - effective transparency
};

// The four arrays of the buffered path, triangle lists. Lit triangles take
// the light; bright ones show their colour as it is. Triangles drawn only
// while transparency is on are kept too: the mask in force is baked in.
struct KwShellVertexArrays
{
    KwArray<KwShellBatchVertex> solidLit, solidUnlit, trspLit, trspUnlit;
};

int KwShellEffectiveTransparency(int polygonAttribute, int trspMask);

// 1 when a pass with the flags (bit value 1 opaque, 2 transparent) draws the
// polygon: a transparent-only polygon is skipped while the mask is 0.
int KwShellPassDrawsPolygon(int polygonAttribute, int trspMask, int flags);

// KWERR only when memory ran out (the arrays then are emptied).
KWRESULT KwMakeShellVertexArrays(KwShellVertexArrays &out, const KwShellVisual &shl, int trspMask);

// The shadow's triangles, three positions each. A triangle with an effective
// transparency above 0 casts none. Larger polygons are cut into triangles
// whatever their transparency: a convex one as a fan around its first
// vertex, a non-convex one first into convex pieces, each of them then a fan,
// so no part of its area is lost. Two-sided polygons add every triangle a
// second time in reverse order. KWERR only when memory ran out.
KWRESULT KwMakeShellTriangleList(KwArray<KwVec3> &out, const KwShellVisual &shl, int trspMask);

#endif
