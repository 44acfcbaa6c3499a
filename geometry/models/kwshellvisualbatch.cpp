// The platform-free half of the shell drawing: buffer contents, pass
// selection and shadow triangles (kwshellvisualbatch.h).

#include "geometry/models/kwshellvisualbatch.h"

#include "geometry/kwsword.h"
#include "geometry/models/kwshellvisual.h"

namespace {

// Turns the polygons of a shell visual into plain arrays that a device layer can copy.
// KwMakeShellVertexArrays sorts triangles into four arrays by transparency and brightness,
// building them through AppendTriangle and MakeVertex. KwMakeShellTriangleList takes polygons of
// any size and cuts them into bare positions for the shadow, through AppendShadowPolygon and the
// fan helpers. Both replace the old content of their output and empty it on failure, so the
// helpers may stop halfway. The transparency mask always comes from the caller.
int Attribute(const KwShellVisual &shl, KwShellPlgHandle p)
{
    return shl.GetPolygon(p)->freeAttribute[0];
}

// The vertex with the normal rule applied; n is the polygon normal.
KwShellBatchVertex MakeVertex(const KwShellVisual &shl, KwShellVtxHandle v, const KwVec3 &n, bool twoSided,
                              const KwRgbColor &c, int alpha)
{
    const KwShellVertex *vtx = shl.GetVertex(v);
    const KwVec3 &p = vtx->Position();
    KwVec3 normal = n;
    // The smooth mark is enough to rely on the vertex normal: ComputeSmoothNormals clears the mark
    // where the sum of the polygon normals cannot be normalised.
    if (!twoSided && (vtx->freeAttribute[0] & KWSHELLVISUAL_SMOOTH_VERTEX) != 0) {
        normal = vtx->Normal();
    }
    return KwShellBatchVertex{(float)p.x(), (float)p.y(), (float)p.z(), (float)normal.x(), (float)normal.y(),
                              (float)normal.z(), c.Red(), c.Green(), c.Blue(), alpha};
}

// The polygon must have at least three vertices, since loop[0] to loop[2] are read unchecked; the
// caller filters for exactly three.
KWRESULT AppendTriangle(KwArray<KwShellBatchVertex> &out, const KwShellVisual &shl, KwShellPlgHandle p,
                        int transparency)
{
    const KwShellPolygon *plg = shl.GetPolygon(p);
    const KwShellVtxHandle *loop = shl.PolygonVertices(p);
    bool twoSided = (plg->freeAttribute[0] & KWSHELLVISUAL_TWO_SIDED) != 0;
    // Transparency 0 gives alpha 255 (opaque), 128 gives 127.
    int alpha = 255 - transparency;
    for (int i = 0; i < 3; ++i) {
        if (out.Append(MakeVertex(shl, loop[i], plg->Normal(), twoSided, plg->Color(), alpha)) != KWOK) {
            return KWERR;
        }
    }
    if (twoSided) {
        KwVec3 back = -plg->Normal();
        for (int i = 2; i >= 0; --i) {
            // Passing true keeps smooth vertices from replacing the negated normal with their own.
            if (out.Append(MakeVertex(shl, loop[i], back, true, plg->Color(), alpha)) != KWOK) {
                return KWERR;
            }
        }
    }
    return KWOK;
}

KWRESULT AppendPositions(KwArray<KwVec3> &out, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c, bool twoSided)
{
    // The single & makes every append run and yields KWOK only when all of them succeeded.
    KWRESULT ok = out.Append(a) & out.Append(b) & out.Append(c);
    if (twoSided) {
        ok = ok & out.Append(c) & out.Append(b) & out.Append(a);
    }
    return ok;
}

KWRESULT AppendFan(KwArray<KwVec3> &out, int n, const KwVec3 p[], bool twoSided)
{
    // Five vertices give k = 1, 2, 3 and the triangles (0, 1, 2), (0, 2, 3), (0, 3, 4). Fewer than
    // three give none and still KWOK.
    for (int k = 1; k + 1 < n; ++k) {
        if (AppendPositions(out, p[0], p[k], p[k + 1], twoSided) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

// A non-convex polygon in convex pieces, each a fan: every piece keeps its
// whole area, however many vertices it has.
KWRESULT AppendConvexPieces(KwArray<KwVec3> &out, int n, const KwVec3 p[], bool twoSided)
{
    KwSword sword;
    // When the polygon cannot be set or split, a plain fan stands in, so it still casts a shadow.
    if (sword.SetPolygon(n, p) != KWOK || sword.SplitIntoConvexPieces(0) != KWOK) {
        return AppendFan(out, n, p, twoSided);
    }
    for (int i = 0; i < sword.CountPolygons(); ++i) {
        const KwArray<KwVec3, 1> *piece = sword.GetPolygon(i);
        if (piece != nullptr && AppendFan(out, piece->GetN(), piece->GetArray(), twoSided) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

KWRESULT AppendShadowPolygon(KwArray<KwVec3> &out, const KwShellVisual &shl, KwShellPlgHandle p, int trspMask)
{
    int n = shl.PolygonVertexCount(p);
    int attr = Attribute(shl, p);
    bool twoSided = (attr & KWSHELLVISUAL_TWO_SIDED) != 0;
    // Casting nothing is a success here, not a failure. With a mask of 0 the effective
    // transparency is 0, so every triangle casts.
    if (n < 3 || (n == 3 && KwShellEffectiveTransparency(attr, trspMask) > 0)) {
        return KWOK;
    }
    KwArray<KwVec3, 16> pos;
    if (shl.PolygonVertexPositions(pos, p) != KWOK) {
        return KWERR;
    }
    // A triangle needs no splitting, whatever its convexity bit says.
    if (n > 3 && (attr & KWSHELLVISUAL_NOT_CONVEX) != 0) {
        return AppendConvexPieces(out, n, pos.GetArray(), twoSided);
    }
    return AppendFan(out, n, pos.GetArray(), twoSided);
}

}  // namespace

int KwShellEffectiveTransparency(int polygonAttribute, int trspMask)
{
    // Attribute 0x8001 shifted by 8 is 0x80, so mask 255 gives 128 and mask 0 gives 0; the 0xff
    // drops any bits above the level.
    return (polygonAttribute >> KWSHELLVISUAL_TRANSPARENCY_SHIFT) & 0xff & trspMask;
}

int KwShellPassDrawsPolygon(int polygonAttribute, int trspMask, int flags)
{
    if (trspMask == 0 && (polygonAttribute & KWSHELLVISUAL_TRANSPARENT_ONLY) != 0) {
        return 0;
    }
    // A transparent-only polygon of level 0 gets this far while the mask is on, and is then drawn
    // by the opaque pass.
    int t = KwShellEffectiveTransparency(polygonAttribute, trspMask);
    return (t > 0 && (flags & 2) != 0) || (t == 0 && (flags & 1) != 0) ? 1 : 0;
}

KWRESULT KwMakeShellVertexArrays(KwShellVertexArrays &out, const KwShellVisual &shl, int trspMask)
{
    KwArray<KwShellBatchVertex> *arrays[4] = {&out.solidLit, &out.solidUnlit, &out.trspLit, &out.trspUnlit};
    for (KwArray<KwShellBatchVertex> *a : arrays) {
        a->Set(0, nullptr);
    }
    for (KwShellPlgHandle p = shl.GetNextPolygon(nullptr); p != nullptr; p = shl.GetNextPolygon(p)) {
        if (shl.PolygonVertexCount(p) != 3) {
            continue;
        }
        int attr = Attribute(shl, p);
        int t = KwShellEffectiveTransparency(attr, trspMask);
        int bright = (attr & KWSHELLVISUAL_BRIGHT) != 0 ? 1 : 0;
        // The index relies on the order of the array above: a bright triangle with t = 128 goes to
        // 2 + 1 = 3, trspUnlit, and a dim opaque one to 0, solidLit.
        KwArray<KwShellBatchVertex> &to = *arrays[(t > 0 ? 2 : 0) + bright];
        if (AppendTriangle(to, shl, p, t) != KWOK) {
            // All four arrays are emptied, not just the one that failed, so no partial mesh is
            // left to draw.
            for (KwArray<KwShellBatchVertex> *a : arrays) {
                a->Set(0, nullptr);
            }
            return KWERR;
        }
    }
    return KWOK;
}

KWRESULT KwMakeShellTriangleList(KwArray<KwVec3> &out, const KwShellVisual &shl, int trspMask)
{
    out.Set(0, nullptr);
    for (KwShellPlgHandle p = shl.GetNextPolygon(nullptr); p != nullptr; p = shl.GetNextPolygon(p)) {
        if (AppendShadowPolygon(out, shl, p, trspMask) != KWOK) {
            out.Set(0, nullptr);
            return KWERR;
        }
    }
    return KWOK;
}
