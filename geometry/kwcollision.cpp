/*
 * Answers whether and how two polygons meet, and whether an edge or a box meets polygon 1. Setting
 * a polygon stores the caller's vertex pointer and derives a bounding box and a plane;
 * precomputing then adds a flattened 2-D copy, which the point tests pick up by themselves. The
 * interference tests start with the cheap box comparison and go on to edges piercing a plane and,
 * for two polygons, to edge against edge. Box, plane and projection are snapshots: if the caller
 * moves vertices in place, the polygon must be set again, and precomputed again if the projection
 * is wanted.
 */
#include "geometry/kwcollision.h"

#include <initializer_list>

#include "core/kwprintf.h"
#include "geometry/kwattitude.h"
#include "geometry/kwbox.h"
#include "geometry/kwinside.h"
#include "geometry/kwline.h"

// One pointer shared by all testers: both constructors hand it to the creation count, the
// destructor hands it to the release count, and ClassInfo returns it.
static KwClassRecord *kwCollisionOfPolygonRecord = nullptr;

namespace {

// The boundary counts as contact, so polygons that meet just at a rim or a corner interfere.
bool Touches(KWSIDE s)
{
    return s == KWSIDE_INSIDE || s == KWSIDE_BOUNDARY;
}

}  // namespace

KwCollisionOfPolygon::Polygon::Polygon()
    : n(0), v(nullptr), min(0, 0, 0), max(0, 0, 0), plane(KwVec3(0, 0, 0), KwVec3(0, 0, 0)),
      projectionMin(0, 0), projectionMax(0, 0), projectionMatrix(1)
{
}

// The tester's copy constructor and assignment both go through here, so a field added to the
// struct must be added to this list too, or copies would keep a stale value.
KwCollisionOfPolygon::Polygon &KwCollisionOfPolygon::Polygon::operator=(const Polygon &other)
{
    n = other.n;
    v = other.v;
    min = other.min;
    max = other.max;
    plane = other.plane;
    projection = other.projection;
    projectionMin = other.projectionMin;
    projectionMax = other.projectionMax;
    projectionMatrix = other.projectionMatrix;
    return *this;
}

// Needs count > 0, because the first vertex becomes the plane's origin; the public setters check
// this before calling.
void KwCollisionOfPolygon::Polygon::Set(int count, const KwVec3 vertices[], const KwVec3 &normal)
{
    n = count;
    v = vertices;
    KwBoundingBoxMaker3 box;
    box.Make(n, v);
    box.Get(min, max);
    KwVec3 unit = normal;
    if (!unit.IsNormalized()) {
        unit.Normalize();
    }
    plane.Set(v[0], unit);
    // An empty projection sends CheckInside back to the 3-D test. Without this, points would be
    // judged against the outline of the former polygon.
    projection.Set(0, nullptr);
}

// A zero normal stands for "no plane", which is what LargestTriangleNormal supplies when it finds
// no usable triangle.
bool KwCollisionOfPolygon::Polygon::HasNormal() const
{
    KwVec3 nrm;
    return plane.GetNormal(nrm) != KwVecOrigin();
}

// The argument only selects the wording of the messages; the work is done on this polygon.
KWRESULT KwCollisionOfPolygon::Polygon::Precompute(int which)
{
    const char *name = which == 1 ? "KwCollisionOfPolygon::PrecomputeProjectionOfPolygon1()\n"
                                  : "KwCollisionOfPolygon::PrecomputeProjectionOfPolygon2()\n";
    if (n <= 0 || v == nullptr) {
        KwVerbosePrintf("%s", name);
        KwVerbosePrintf("  This function must be called after SetPolygon%d()\n", which);
        return KWERR;
    }
    if (!HasNormal()) {
        KwVerbosePrintf("%s", name);
        KwVerbosePrintf("  Normal of polygon%d is not set.\n", which);
        return KWERR;
    }
    // World into the polygon's frame: origin at the plane origin, the normal
    // along the local forward axis, local x and y spanning the plane.
    KwVec3 nrm, origin;
    plane.GetNormal(nrm);
    plane.GetOrigin(origin);
    KwAttitude att(0, 0, 0);
    att.AlignToForward(nrm);
    att.GetMatrix(projectionMatrix);
    // The finished matrix takes a point p to R^-1 (p - origin), R being the rotation that turns
    // the forward axis to the normal. Inverting after the translation would reverse the shift as
    // well.
    projectionMatrix.Invert();
    projectionMatrix.Translate(-origin.x(), -origin.y(), -origin.z());
    if (projection.Set(n, nullptr) != KWOK) {
        return KWERR;
    }
    KwBoundingBoxMaker2 box;
    for (int i = 0; i < n; ++i) {
        KwVec3 q;
        projectionMatrix.Transform(q, v[i], 1.0);
        // The dropped q.z is the height above the plane, so a vertex slightly off the plane is
        // flattened onto it along the normal.
        projection[i].Set(q.x(), q.y());
        box.Add(projection[i]);
    }
    box.Get(projectionMin, projectionMax);
    return KWOK;
}

// Height above the plane is ignored on the projected path, so callers must first make sure that p
// lies on the plane. The interference tests do so through GetPenetration, CheckOnPlane or a plane
// side of 0.
KWSIDE KwCollisionOfPolygon::Polygon::CheckInside(const KwVec3 &p) const
{
    if (projection.GetN() == 0) {
        return KwCheckInsidePolygon3(p, n, v);
    }
    KwVec3 q;
    projectionMatrix.Transform(q, p, 1.0);
    return KwCheckInsidePolyg2(KwVec2(q.x(), q.y()), n, projection.GetArray());
}

KwCollisionOfPolygon::KwCollisionOfPolygon()
{
    KwCountClassCreation(kwCollisionOfPolygonRecord, "KwCollisionOfPolygon", KwWizard::ClassRecord());
}

KwCollisionOfPolygon::KwCollisionOfPolygon(const KwCollisionOfPolygon &other) : KwWizard(other)
{
    // A copy is counted like any other new object, since its destructor will release one count.
    KwCountClassCreation(kwCollisionOfPolygonRecord, "KwCollisionOfPolygon", KwWizard::ClassRecord());
    polygon[0] = other.polygon[0];
    polygon[1] = other.polygon[1];
}

KwCollisionOfPolygon &KwCollisionOfPolygon::operator=(const KwCollisionOfPolygon &other)
{
    if (this != &other) {
        polygon[0] = other.polygon[0];
        polygon[1] = other.polygon[1];
    }
    return *this;
}

KwCollisionOfPolygon::~KwCollisionOfPolygon()
{
    KwCountClassRelease(kwCollisionOfPolygonRecord);
}

const char *KwCollisionOfPolygon::ClassName() const
{
    return "KwCollisionOfPolygon";
}

KwClassRecord *KwCollisionOfPolygon::ClassInfo() const
{
    return kwCollisionOfPolygonRecord;
}

static KwVec3 LargestTriangleNormal(int n, const KwVec3 v[])
{
    KwVec3 nrm(0, 0, 0);
    // The normal is cleared again on failure, so that nothing the call may have left in it passes
    // for a real plane.
    if (KwGetLargestTriangleNormal(nrm, n, v) != KWOK) {
        nrm.Set(0, 0, 0);
    }
    return nrm;
}

void KwCollisionOfPolygon::SetPolygon1(int n, const KwVec3 v[], const KwVec3 &normal)
{
    if (n > 0) {
        polygon[0].Set(n, v, normal);
    }
}

void KwCollisionOfPolygon::SetPolygon1(int n, const KwVec3 v[])
{
    if (n > 0) {
        polygon[0].Set(n, v, LargestTriangleNormal(n, v));
    }
}

void KwCollisionOfPolygon::SetPolygon2(int n, const KwVec3 v[], const KwVec3 &normal)
{
    if (n > 0) {
        polygon[1].Set(n, v, normal);
    }
}

void KwCollisionOfPolygon::SetPolygon2(int n, const KwVec3 v[])
{
    if (n > 0) {
        polygon[1].Set(n, v, LargestTriangleNormal(n, v));
    }
}

KWRESULT KwCollisionOfPolygon::PrecomputeProjectionOfPolygon1()
{
    return polygon[0].Precompute(1);
}

KWRESULT KwCollisionOfPolygon::PrecomputeProjectionOfPolygon2()
{
    return polygon[1].Precompute(2);
}

KWSIDE KwCollisionOfPolygon::CheckInsidePolygon1(const KwVec3 &p) const
{
    return polygon[0].CheckInside(p);
}

KWSIDE KwCollisionOfPolygon::CheckInsidePolygon2(const KwVec3 &p) const
{
    return polygon[1].CheckInside(p);
}

// An edge of one polygon crosses the other's plane inside it, or a vertex
// lies on that plane inside it. A target without a plane cannot be reached.
bool KwCollisionOfPolygon::EdgesReachPolygon(const Polygon &edges, const Polygon &target) const
{
    if (!target.HasNormal()) {
        return false;
    }
    for (int i = 0; i < edges.n; ++i) {
        const KwVec3 &a = edges.v[i];
        // The modulo closes the outline. A segment of two vertices is walked as 0-1 and then 1-0.
        const KwVec3 &b = edges.v[(i + 1) % edges.n];
        KwVec3 x;
        if (target.plane.GetPenetration(x, a, b) == KWOK && Touches(target.CheckInside(x))) {
            return true;
        }
        // An edge lying in the plane has no single crossing point, so vertices on the plane are
        // tested on their own.
        if (target.plane.CheckOnPlane(a) == 1 && Touches(target.CheckInside(a))) {
            return true;
        }
    }
    return false;
}

KWBOOL KwCollisionOfPolygon::TestInterference() const
{
    const Polygon &p1 = polygon[0], &p2 = polygon[1];
    if (KwCheckBoxOverlap3(p1.min, p1.max, p2.min, p2.max) != KWTRUE) {
        return KWFALSE;
    }
    // A lone vertex is tried only against three or more vertices: 1 against 3 runs this step, 1
    // against 2 does not. The next step mirrors it, and both are needed, as a small polygon can
    // pierce the middle of a large one whose own edges never come near it.
    if (p1.n > 0 && (p1.n > 1 || p2.n > 2) && EdgesReachPolygon(p1, p2)) {
        return KWTRUE;
    }
    if (p2.n > 0 && (p1.n > 2 || p2.n > 1) && EdgesReachPolygon(p2, p1)) {
        return KWTRUE;
    }
    // Catches what the plane steps miss, such as two long rectangles crossing like a plus sign in
    // one plane, with no vertex of either inside the other. The edges meet when the nearest points
    // of their lines coincide and lie within both segments.
    for (int i = 0; i < p1.n; ++i) {
        const KwVec3 &a1 = p1.v[i], &a2 = p1.v[(i + 1) % p1.n];
        for (int j = 0; j < p2.n; ++j) {
            const KwVec3 &b1 = p2.v[j], &b2 = p2.v[(j + 1) % p2.n];
            KwVec3 P, Q;
            if (KwGetNearestPointsOfTwoLines3(P, Q, a1, a2, b1, b2) == KWOK &&
                KwIsProjectionInSegment3(P, a1, a2) == KWTRUE && KwIsProjectionInSegment3(Q, b1, b2) == KWTRUE &&
                P == Q) {
                return KWTRUE;
            }
        }
    }
    return KWFALSE;
}

KWBOOL KwCollisionOfPolygon::TestInterferenceWithEdge(const KwVec3 &a, const KwVec3 &b) const
{
    const Polygon &p1 = polygon[0];
    KwBoundingBoxMaker3 box;
    box.Begin(a);
    box.Add(b);
    KwVec3 mn, mx, x;
    box.Get(mn, mx);
    // The order matters: x may be used only after GetPenetration has succeeded.
    if (KwCheckBoxOverlap3(p1.min, p1.max, mn, mx) != KWTRUE || p1.plane.GetPenetration(x, a, b) != KWOK) {
        return KWFALSE;
    }
    return Touches(p1.CheckInside(x)) ? KWTRUE : KWFALSE;
}

KWBOOL KwCollisionOfPolygon::TestInterferenceWithBox(const KwVec3 &c1, const KwVec3 &c2) const
{
    const Polygon &p1 = polygon[0];
    KwBoundingBoxMaker3 maker;
    maker.Begin(c1);
    maker.Add(c2);
    KwVec3 m, M;
    maker.Get(m, M);
    if (KwCheckBoxOverlap3(p1.min, p1.max, m, M) != KWTRUE) {
        return KWFALSE;
    }
    // Corners 0-3 go round the lower z face and 4-7 follow the same order on the upper one, so i
    // and i + 4 share a vertical edge. The edge table below relies on this numbering.
    const KwVec3 corner[8] = {{m.x(), m.y(), m.z()}, {M.x(), m.y(), m.z()}, {M.x(), M.y(), m.z()},
                              {m.x(), M.y(), m.z()}, {m.x(), m.y(), M.z()}, {M.x(), m.y(), M.z()},
                              {M.x(), M.y(), M.z()}, {m.x(), M.y(), M.z()}};
    int front = 0, back = 0;
    for (const KwVec3 &c : corner) {
        int side = p1.plane.GetSideOfPlane(c);
        front += side > 0 ? 1 : 0;
        back += side < 0 ? 1 : 0;
        // A corner on the plane counts as neither front nor back. A box resting on the plane with
        // four corners has front == 4 and so is not rejected below.
        if (side == 0 && Touches(p1.CheckInside(c))) {
            return KWTRUE;
        }
    }
    if (front == 8 || back == 8) {
        return KWFALSE;
    }
    // Needed for a polygon wholly within the box, which no box edge pierces and whose edges reach
    // no face.
    for (int i = 0; i < p1.n; ++i) {
        if (KwIsInsideBox3(p1.v[i], m, M) == KWTRUE) {
            return KWTRUE;
        }
    }
    static const int edge[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // Finds a polygon larger than the box that cuts through it with all its vertices outside.
    for (const auto &e : edge) {
        if (TestInterferenceWithEdge(corner[e[0]], corner[e[1]]) == KWTRUE) {
            return KWTRUE;
        }
    }
    // The polygon's edges against the six faces, each widened by tol.
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes spanning the face: 1 and 2 for axis 0, 0 and 2 for axis 1, 0 and 1 for axis
        // 2.
        int u = axis == 0 ? 1 : 0;
        int w = axis == 2 ? 1 : 2;
        KwVec2 lo(m[u] - KwTolerance, m[w] - KwTolerance), hi(M[u] + KwTolerance, M[w] + KwTolerance);
        KwVec3 normal(0, 0, 0);
        normal[axis] = 1.0;
        // The lowest corner lies on all three lower faces and the highest on all three upper ones,
        // so these two points can anchor all six planes.
        for (const KwVec3 *through : {&m, &M}) {
            KwPlane face(*through, normal);
            for (int i = 0; i < p1.n; ++i) {
                KwVec3 x;
                if (face.GetPenetration(x, p1.v[i], p1.v[(i + 1) % p1.n]) == KWOK &&
                    KwIsInsideBox2(KwVec2(x[u], x[w]), lo, hi) == KWTRUE) {
                    return KWTRUE;
                }
            }
        }
    }
    return KWFALSE;
}

KWBOOL KwCollisionOfPolygon::IsSamePlane() const
{
    KwVec3 n1, n2, c, o1;
    polygon[0].plane.GetNormal(n1);
    polygon[1].plane.GetNormal(n2);
    polygon[0].plane.GetOrigin(o1);
    KwCrossProduct(c, n1, n2);
    // The squared length is compared with the squared tolerance, which saves a root. Opposite
    // normals also give a zero cross product, so the facing of the polygons does not matter.
    return (c.GetSquareLength() <= KwTolerance * KwTolerance && polygon[1].plane.CheckOnPlane(o1) == 1) ? KWTRUE
                                                                                                         : KWFALSE;
}

// Disjoint boxes settle the answer early; otherwise the vertices are compared directly, and a
// precomputed projection plays no part.
int KwCollisionOfPolygon::TestPolygonRelation() const
{
    const Polygon &p1 = polygon[0], &p2 = polygon[1];
    if (KwCheckBoxOverlap3(p1.min, p1.max, p2.min, p2.max) != KWTRUE) {
        return KWPLGREL_APART;
    }
    return KwGetPolygonRelation(p1.n, p1.v, p2.n, p2.v);
}

// Both ends of some edge lie on the other plane.
static bool EdgeOnPlane(int n, const KwVec3 v[], const KwPlane &plane)
{
    for (int i = 0; i < n; ++i) {
        if (plane.CheckOnPlane(v[i]) == 1 && plane.CheckOnPlane(v[(i + 1) % n]) == 1) {
            return true;
        }
    }
    return false;
}

// Tests against the unbounded plane, so a KWTRUE does not mean that the edge reaches the other
// polygon itself.
KWBOOL KwCollisionOfPolygon::HasEdgeOnOtherPlane() const
{
    const Polygon &p1 = polygon[0], &p2 = polygon[1];
    return (EdgeOnPlane(p1.n, p1.v, p2.plane) || EdgeOnPlane(p2.n, p2.v, p1.plane)) ? KWTRUE : KWFALSE;
}
