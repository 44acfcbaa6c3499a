// The end of a shell-visual read: attribute bits from the file's markings,
// unit normals, loop orientation, smooth vertex normals, tessellation, the
// drawing sort and the polygon centres. Everything the rendering layer needs
// per polygon is computed here once, never while drawing.

#include "geometry/models/kwshellvisual.h"

#include <stdint.h>

#include "core/kwprintf.h"
#include "core/kwsort.h"
#include "geometry/kwpolygon.h"
#include "geometry/models/kwshellvisuallocal.h"
#include "geometry/models/kwshellvisualdraw.h"

namespace {

const int transparencyBits = 0xff << KWSHELLVISUAL_TRANSPARENCY_SHIFT;

bool IsShort(const KwVec3 &v)
{
    return v.GetSquareLength() < KwTolerance * KwTolerance;
}

// The polygons in list order, so that file numbers find them.
void ListPolygons(KwArray<KwShellPlgHandle> &out, const KwShell &shell)
{
    out.Set(0, nullptr);
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        out.Append(p);
    }
}

}  // namespace

// ---- attributes ------------------------------------------------------------

void KwShellVisual::SetAttributes()
{
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        GetVertex(v)->freeAttribute[0] = 0;
    }
    KwArray<KwShellPlgHandle> byNumber;
    ListPolygons(byNumber, *this);
    for (int i = 0; i < byNumber.GetN(); ++i) {
        GetPolygon(byNumber[i])->freeAttribute[0] = 0;
    }
    for (int i = 0; i < readLists->bright.GetN(); ++i) {
        KwShellPolygon *plg = GetPolygon(readLists->bright[i]);
        if (plg != nullptr) {
            plg->freeAttribute[0] |= KWSHELLVISUAL_BRIGHT;
        }
    }
    for (int i = 0; i < readLists->smooth.GetN(); ++i) {
        KwShellVertex *vtx = GetVertex(readLists->smooth[i]);
        if (vtx != nullptr) {
            vtx->freeAttribute[0] |= KWSHELLVISUAL_SMOOTH_VERTEX;
        }
    }
    const KwArray<int> &za = readLists->transparency;
    for (int i = 0; i + 1 < za.GetN(); i += 2) {
        if (za[i] >= 0 && za[i] < byNumber.GetN()) {
            int &attr = GetPolygon(byNumber[za[i]])->freeAttribute[0];
            attr = (attr & ~transparencyBits) | ((za[i + 1] & 0xff) << KWSHELLVISUAL_TRANSPARENCY_SHIFT);
        }
    }
    const KwArray<int> &zz = readLists->transparentOnly;
    for (int i = 0; i < zz.GetN(); ++i) {
        if (zz[i] >= 0 && zz[i] < byNumber.GetN()) {
            GetPolygon(byNumber[zz[i]])->freeAttribute[0] |= KWSHELLVISUAL_TRANSPARENT_ONLY;
        }
    }
    for (int i = 0; i < byNumber.GetN(); ++i) {
        SetPolygonAttributes(byNumber[i]);
    }
}

// A missing normal is computed (and the polygon drawn from both sides); the
// normal is made of unit length; a polygon that is not convex is marked.
void KwShellVisual::SetPolygonAttributes(KwShellPlgHandle plHd)
{
    KwArray<KwVec3, 16> pos;
    if (PolygonVertexPositions(pos, plHd) != KWOK) {
        return;
    }
    KwShellPolygon *plg = GetPolygon(plHd);
    KwVec3 nom;
    PolygonNormal(nom, plHd);
    if (IsShort(nom)) {
        plg->freeAttribute[0] |= KWSHELLVISUAL_TWO_SIDED;
        KwVec3 computed;
        if (KwGetLargestTriangleNormal(computed, pos.GetN(), pos.GetArray()) == KWOK) {
            nom = computed;
            SetPolygonNormal(plHd, nom);
        }
    }
    if (!nom.IsNormalized() && nom.Normalize() == 1) {
        SetPolygonNormal(plHd, nom);
    }
    if (KwCheckConvexByTurn3(pos.GetN(), pos.GetArray()) != KWTRUE) {
        plg->freeAttribute[0] |= KWSHELLVISUAL_NOT_CONVEX;
    }
}

// ---- orientation and vertex normals ------------------------------------------

// A loop that runs against its normal is reversed; the normal stays.
void KwShellVisual::FixOrientation()
{
    KwArray<KwVec3, 16> pos;
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        KwVec3 nom;
        PolygonNormal(nom, p);
        if (IsShort(nom) || PolygonVertexPositions(pos, p) != KWOK) {
            continue;
        }
        if (KwCheckFlipDirection3(pos.GetN(), pos.GetArray(), nom) == 0) {
            InvertPolygon(p);
            SetPolygonNormal(p, nom);
        }
    }
}

// Each smooth vertex gets the normalised sum of the normals of the shaded,
// one-sided polygons around it. The sums start from zero on every run, so
// the preparation may run again after polygons were added.
void KwShellVisual::ComputeSmoothNormals()
{
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        GetVertex(v)->SetNormal(KwVecZero());
    }
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        const KwShellPolygon *plg = GetPolygon(p);
        if ((plg->freeAttribute[0] & (KWSHELLVISUAL_BRIGHT | KWSHELLVISUAL_TWO_SIDED)) != 0) {
            continue;
        }
        for (int i = 0; i < plg->GetNumVertex(); ++i) {
            KwShellVertex *vtx = GetVertex(plg->GetVertexArray()[i]);
            vtx->SetNormal(vtx->Normal() + plg->Normal());
        }
    }
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        KwShellVertex *vtx = GetVertex(v);
        if ((vtx->freeAttribute[0] & KWSHELLVISUAL_SMOOTH_VERTEX) == 0) {
            continue;
        }
        KwVec3 sum = vtx->Normal();
        if (sum.Normalize() == 1) {
            vtx->SetNormal(sum);
        } else {
            vtx->freeAttribute[0] &= ~KWSHELLVISUAL_SMOOTH_VERTEX;
        }
    }
}

// ---- tessellation ----------------------------------------------------------------

// (p0, p1, ..., pn-1) becomes (p0, p1, p2) and new triangles (p0, pi, pi+1)
// for i = 2 .. n-2, each with the polygon's attributes 0..2, normal and colour.
KWRESULT KwShellVisual::SplitIntoFan(KwShellPlgHandle plHd)
{
    KwArray<KwShellVtxHandle, 16> loop;
    if (CopyPolygonVertices(loop, plHd) != KWOK) {
        return KWERR;
    }
    const KwShellPolygon *src = GetPolygon(plHd);
    for (int i = 2; i + 1 < loop.GetN(); ++i) {
        KwShellVtxHandle tri[3] = {loop[0], loop[i], loop[i + 1]};
        KwShellPlgHandle t = AddPolygon(3, tri);
        if (t == nullptr) {
            return KWERR;
        }
        KwShellPolygon *plg = GetPolygon(t);
        for (int k = 0; k < 3; ++k) {
            plg->freeAttribute[k] = src->freeAttribute[k];
        }
        plg->SetNormal(src->Normal());
        plg->SetColor(src->Color());
    }
    return ReplacePolygonVertices(plHd, 3, loop.GetArray());
}

// A polygon that is not convex goes to the slicer, which replaces it by its
// triangles; a convex one, or one the slicer cannot split, becomes a fan.
// The cursor moves on before a polygon is handed out, so the polygon in hand
// may be replaced; the triangles added at the end are passed over.
KWRESULT KwShellVisual::Tessellate()
{
    if (kwShellVisualTessellate != 1) {
        return KWOK;
    }
    KwVerbosePrintf("Tessellating...\n");
    KWRESULT result = KWOK;
    KwArray<KwShellPlgHandle> triangles;
    RewindPolygonCursor();
    for (KwShellPlgHandle p = NextPolygonByCursor(); p != nullptr; p = NextPolygonByCursor()) {
        if (PolygonVertexCount(p) < 4) {
            continue;
        }
        bool notConvex = (GetPolygon(p)->freeAttribute[0] & KWSHELLVISUAL_NOT_CONVEX) != 0;
        if (notConvex && Triangulate(triangles, p, 1) == KWOK) {
            continue;
        }
        if (SplitIntoFan(p) != KWOK) {
            result = KWERR;
        }
    }
    return result;
}

// ---- drawing sort ------------------------------------------------------------------

namespace {

// Transparency in bits 24..31, then red, green, blue.
uint32_t DrawingKey(const KwShellPolygon &plg)
{
    uint32_t trsp = (uint32_t)(plg.freeAttribute[0] >> KWSHELLVISUAL_TRANSPARENCY_SHIFT) & 0xffu;
    const KwRgbColor &c = plg.Color();
    return (trsp << 24) | ((uint32_t)c.Red() << 16) | ((uint32_t)c.Green() << 8) | (uint32_t)c.Blue();
}

// Dim triangles, dim quadrilaterals, other dim polygons, then the same bright.
int DrawingGroup(const KwShellPolygon &plg)
{
    int n = plg.GetNumVertex();
    int kind = n == 3 ? 0 : (n == 4 ? 1 : 2);
    return ((plg.freeAttribute[0] & KWSHELLVISUAL_BRIGHT) != 0 ? 3 : 0) + kind;
}

struct DrawingGroupList {
    KwArray<uint32_t> keys;
    KwArray<KwShellPlgHandle> polygons;
};

}  // namespace

// A list already in drawing order is left alone.
KWRESULT KwShellVisual::SortForDrawing()
{
    DrawingGroupList groups[6];
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        const KwShellPolygon &plg = *GetPolygon(p);
        DrawingGroupList &g = groups[DrawingGroup(plg)];
        if (g.keys.Append(DrawingKey(plg)) != KWOK || g.polygons.Append(p) != KWOK) {
            return KWERR;
        }
    }
    KwArray<KwShellPlgHandle> order;
    for (DrawingGroupList &g : groups) {
        KwQuickSort(g.keys.GetN(), g.keys.GetArray(), g.polygons.GetArray());
        if (order.Append(g.polygons.GetN(), g.polygons.GetArray()) != KWOK) {
            return KWERR;
        }
    }
    int i = 0;
    KwShellPlgHandle p = GetNextPolygon(nullptr);
    for (; p != nullptr && p == order[i]; p = GetNextPolygon(p)) {
        ++i;
    }
    if (p == nullptr) {
        return KWOK;
    }
    KWRESULT result = KWOK;
    for (i = 0; i < order.GetN(); ++i) {
        if (MovePolygonToEnd(order[i]) != KWOK) {
            result = KWERR;
        }
    }
    return result;
}

KWRESULT KwShellVisual::ComputeCenters()
{
    if (centers.Set(CountPolygons(), nullptr) != KWOK) {
        centers.Set(0, nullptr);
        return KWERR;
    }
    int i = 0;
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        PolygonCenter(centers[i++], p);
    }
    return KWOK;
}

KWRESULT KwShellVisual::PrepareForDrawing()
{
    FixOrientation();
    ComputeSmoothNormals();
    KWRESULT tessellated = Tessellate();
    KWRESULT sorted = SortForDrawing();
    KWRESULT centred = ComputeCenters();
    return (tessellated == KWOK && sorted == KWOK && centred == KWOK) ? KWOK : KWERR;
}
