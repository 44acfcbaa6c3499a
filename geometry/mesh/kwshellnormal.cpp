// Polygon and vertex normals of the mesh.

#include "geometry/kwpolygon.h"
#include "geometry/mesh/kwshell.h"

// Rebuilds polygon normals from positions and blends them into vertex normals. A polygon takes the
// unit normal of its largest triangle, turned to the old normal's side unless told otherwise. The
// vertex pass reads the polygon normals as they stand, so refresh those first after moving
// vertices. It sums in the vertices' own normals, so their earlier values are lost.
KWRESULT KwShell::RecomputePolygonNormal(KwShellPlgHandle plHd, int force, int ignoreOldDirection)
{
    KwArray<KwVec3, 16> pos;
    KwVec3 old;
    if (PolygonVertexCount(plHd) < 3 || PolygonVertexPositions(pos, plHd) != KWOK ||
        PolygonNormal(old, plHd) != KWOK) {
        return KWERR;
    }
    bool oldIsZero = old == KwVecZero();
    // Without force a polygon that has a normal gives KWERR, and so does the pass over the whole
    // mesh, though that pass still fills the empty ones.
    if (!oldIsZero && force != 1) {
        return KWERR;
    }
    KwVec3 nom;
    if (KwGetLargestTriangleNormal(nom, pos.GetN(), pos.GetArray()) != KWOK) {
        return KWERR;
    }
    if (!nom.IsNormalized()) {
        nom.Normalize();
    }
    if (ignoreOldDirection != 1 && !oldIsZero && KwDot3(nom, old) < 0.0) {
        nom = -nom;
    }
    return SetPolygonNormal(plHd, nom);
}

KWRESULT KwShell::RecomputeAllPolygonNormals(int force, int ignoreOldDirection)
{
    KWRESULT result = KWOK;
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        if (RecomputePolygonNormal(p, force, ignoreOldDirection) != KWOK) {
            result = KWERR;
        }
    }
    return result;
}

// The interior angle of the loop at vertex i, from the two unit edges that
// meet there; 0 when either edge is too short to have a direction.
static double CornerAngle(const KwShell &shell, int n, const KwShellVtxHandle loop[], int i)
{
    KwVec3 p, v, s;
    shell.VertexPosition(p, loop[(i + n - 1) % n]);
    shell.VertexPosition(v, loop[i]);
    shell.VertexPosition(s, loop[(i + 1) % n]);
    KwVec3 e1 = v - p;
    KwVec3 e2 = s - v;
    if (e1.Normalize() != KWOK || e2.Normalize() != KWOK) {
        return 0.0;
    }
    // A dot product of unit vectors can pass -1 or 1 by rounding.
    return KwClampedAcos(-KwDot3(e1, e2));
}

KWRESULT KwShell::ComputeVertexNormals(int weighted)
{
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        Writable(v)->element.SetNormal(KwVecZero());
    }
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        KwVec3 nom;
        int n;
        const KwShellVtxHandle *loop;
        if (PolygonNormal(nom, p) != KWOK || PolygonVertexList(n, loop, p) != KWOK) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // Angle weights do not depend on how a face is cut: a square corner split into two 45
            // degree triangles still weighs 90 degrees, while a weight of 1 counts that face
            // twice.
            double w = weighted == 1 ? CornerAngle(*this, n, loop, i) : 1.0;
            KwShellVertex &vtx = Writable(loop[i])->element;
            vtx.SetNormal(vtx.Normal() + w * nom);
        }
    }
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        KwVec3 sum = v->element.Normal();
        // A sum with no direction, as at a vertex without polygons, is left as it is.
        if (sum.Normalize() == KWOK) {
            Writable(v)->element.SetNormal(sum);
        }
    }
    return KWOK;
}
