// The questions the simulation asks a field every frame: elevation and
// normal, nearness to a mesh, regions at a point; the collections by ID, tag
// and kind; and the visibility test of the scenery drawing.

#include <math.h>
#include <string.h>

#include <optional>

#include "geometry/kwbox.h"
#include "geometry/models/kwshellvisualview.h"
#include "geometry/scenery/kwscenery.h"

namespace {

bool InsideXZ(const KwVec3 &p, const KwVec3 &min, const KwVec3 &max)
{
    return KwIsInsideBox2(KwVec2(p.x(), p.z()), KwVec2(min.x(), min.z()), KwVec2(max.x(), max.z())) == KWTRUE;
}

// A scenery with neither an elevation grid nor a child gives no elevation
// anywhere: the autopilots ask a flat field many times a step.
bool GivesNoElevation(const KwScenery &s)
{
    return s.FindNextElevationGrid(nullptr) == nullptr && s.FindNextChildScenery(nullptr) == nullptr;
}

// True where the grid, turned about the vertical alone, cannot hold the
// point across: the point lies farther from the grid's origin than the
// corners of its box and the box test's tolerance, by a margin far beyond
// the rounding of the turn, which keeps the length. Most grids of a hilly
// field lie far from any one point, and the turn is not made for them.
bool FarAcrossGrid(const KwVec3 &p, const KwSceneryElevationGrid &g)
{
    const KwAttitude &a = g.Attitude();
    if (a.p() != 0.0 || a.b() != 0.0) {
        return false;
    }
    KwVec3 mn, mx;
    g.GetBoundingBox(mn, mx);
    const double rx = fmax(fabs(mn.x()), fabs(mx.x())) + KwTolerance;
    const double rz = fmax(fabs(mn.z()), fabs(mx.z())) + KwTolerance;
    const double reach = sqrt(rx * rx + rz * rz) * (1.0 + 1.0e-9) + 1.0e-6;
    const double dx = p.x() - g.Position().x(), dz = p.z() - g.Position().z();
    return dx * dx + dz * dz > reach * reach;
}

}  // namespace

// ---- elevation -----------------------------------------------------------------

double KwScenery::GetElevation(const KwVec3 &p) const
{
    double elevation = 0.0;
    ComputeElevation(elevation, p);
    return elevation;
}

KWRESULT KwScenery::GetElevationAndNormal(double &elevation, const KwVec3 &p, KwVec3 &normal) const
{
    elevation = 0.0;
    normal.Set(0.0, 1.0, 0.0);
    return ComputeElevationAndNormal(elevation, normal, p);
}

KWRESULT KwScenery::ComputeElevation(double &elevation, const KwVec3 &p) const
{
    if (GivesNoElevation(*this)) {
        return KWOK;
    }
    KwMatrix4x4 identity;
    FindElevation(elevation, nullptr, p, identity);
    return KWOK;
}

KWRESULT KwScenery::ComputeElevationAndNormal(double &elevation, KwVec3 &normal, const KwVec3 &p) const
{
    KwMatrix4x4 identity;
    FindElevation(elevation, &normal, p, identity);
    return KWOK;
}

// The point is in the owner's coordinates; toQuery takes the owner's
// coordinates into those of the scenery the query was asked of. A grid's
// answer is the surface point as drawn, placed by every placement down to
// the grid, and its y in the query's coordinates competes with the best so
// far. True when this subtree gave a higher elevation. The placement down
// to this scenery is made once a grid under the point or a child needs it:
// the autopilots ask a field without either many times a step, and one
// that has neither is not placed at all.
bool KwScenery::FindElevation(double &elevation, KwVec3 *normal, const KwVec3 &p,
                              const KwMatrix4x4 &toQuery) const
{
    if (GivesNoElevation(*this)) {
        return false;
    }
    KwVec3 local;
    KwSceneryToLocal(local, p, Position(), Attitude());
    if (!InsideXZ(local, boxMin, boxMax)) {
        return false;
    }
    std::optional<KwMatrix4x4> placed;
    auto mine = [&]() -> const KwMatrix4x4 & {
        if (!placed) {
            placed.emplace(toQuery);
            KwSceneryMultiplyPlacement(*placed, Position(), Attitude());
        }
        return *placed;
    };
    bool found = false;
    for (const KwSceneryElevationGrid *g = FindNextElevationGrid(nullptr); g != nullptr;
         g = FindNextElevationGrid(g)) {
        if (FarAcrossGrid(local, *g)) {
            continue;
        }
        KwVec3 inGrid, mn, mx;
        KwSceneryToLocal(inGrid, local, g->Position(), g->Attitude());
        g->GetBoundingBox(mn, mx);
        double e;
        int c, r, t;
        if (!InsideXZ(inGrid, mn, mx) || g->GetMesh().GetElevation(e, c, r, t, inGrid) != KWOK) {
            continue;
        }
        KwMatrix4x4 toGrid = mine();
        KwSceneryMultiplyPlacement(toGrid, g->Position(), g->Attitude());
        KwVec3 surface;
        toGrid.Transform(surface, KwVec3(inGrid.x(), e, inGrid.z()), 1.0);
        if (surface.y() <= elevation) {
            continue;
        }
        elevation = surface.y();
        found = true;
        if (normal != nullptr) {
            KwVec3 tri[3], n;
            g->GetMesh().GetTriangle(tri, c, r, t);
            KwCrossProduct(n, tri[2] - tri[0], tri[1] - tri[0]);
            toGrid.Transform(*normal, n, 0.0);
        }
    }
    for (const KwScenery *child = FindNextChildScenery(nullptr); child != nullptr;
         child = FindNextChildScenery(child)) {
        found = child->FindElevation(elevation, normal, local, mine()) || found;
    }
    return found;
}

double KwScenery::GetHighestElevation() const
{
    const double kRounding = 0.01;  // m, far above the rounding of a surface's y
    KwMatrix4x4 identity;
    const double highest = FindHighestElevation(identity);
    return isnan(highest) ? HUGE_VAL : fmax(highest + kRounding, 0.0);
}

// The grids' bounds placed as FindElevation places the surface; NaN where a
// placement makes one.
double KwScenery::FindHighestElevation(const KwMatrix4x4 &toQuery) const
{
    KwMatrix4x4 placed = toQuery;
    KwSceneryMultiplyPlacement(placed, Position(), Attitude());
    double highest = -HUGE_VAL;
    for (const KwSceneryElevationGrid *g = FindNextElevationGrid(nullptr); g != nullptr;
         g = FindNextElevationGrid(g)) {
        const KwElevationGridMesh &mesh = g->GetMesh();
        double lo, hi;
        mesh.GetElevationBounds(lo, hi);
        if (lo > hi) {
            continue;
        }
        KwMatrix4x4 toGrid = placed;
        KwSceneryMultiplyPlacement(toGrid, g->Position(), g->Attitude());
        const double x = mesh.CountCellsX() * mesh.GetCellSizeX(), z = mesh.CountCellsZ() * mesh.GetCellSizeZ();
        for (int k = 0; k < 8; ++k) {
            KwVec3 corner;
            toGrid.Transform(corner, KwVec3((k & 1) ? x : 0.0, (k & 2) ? hi : lo, (k & 4) ? z : 0.0), 1.0);
            if (isnan(corner.y())) {
                return corner.y();
            }
            highest = fmax(highest, corner.y());
        }
    }
    for (const KwScenery *child = FindNextChildScenery(nullptr); child != nullptr;
         child = FindNextChildScenery(child)) {
        const double below = child->FindHighestElevation(placed);
        if (isnan(below)) {
            return below;
        }
        highest = fmax(highest, below);
    }
    return highest;
}

// ---- nearness to a mesh ---------------------------------------------------------

KWBOOL KwScenery::IsInsideShellBox(const KwVec3 &p, double margin) const
{
    KwVec3 local;
    KwSceneryToLocal(local, p, Position(), Attitude());
    if (KwIsInsideBox3(local, boxMin, boxMax) != KWTRUE) {
        return KWFALSE;
    }
    const KwVec3 widen(margin, margin, margin);
    for (const KwSceneryShell *s = FindNextShell(nullptr); s != nullptr; s = FindNextShell(s)) {
        KwVec3 inShell, mn, mx;
        KwSceneryToLocal(inShell, local, s->Position(), s->Attitude());
        s->GetBoundingBox(mn, mx);
        if (KwIsInsideBox3(inShell, mn - widen, mx + widen) == KWTRUE) {
            return KWTRUE;
        }
    }
    for (const KwScenery *child = FindNextChildScenery(nullptr); child != nullptr;
         child = FindNextChildScenery(child)) {
        if (child->IsInsideShellBox(local, margin) == KWTRUE) {
            return KWTRUE;
        }
    }
    return KWFALSE;
}

// ---- regions at a point -----------------------------------------------------------

int KwScenery::CollectRegionsAtPoint(KwSceneryRegionList &found, const KwVec3 &p) const
{
    found.Set(0, nullptr);
    return AddRegionsAtPoint(found, p);
}

int KwScenery::AddRegionsAtPoint(KwSceneryRegionList &found, const KwVec3 &p) const
{
    KwVec3 local;
    KwSceneryToLocal(local, p, Position(), Attitude());
    if (!InsideXZ(local, boxMin, boxMax)) {
        return found.GetN();
    }
    for (const KwSceneryRectRegion *r = FindNextRectRegion(nullptr); r != nullptr; r = FindNextRectRegion(r)) {
        KwVec3 inRegion;
        KwSceneryToLocal(inRegion, local, r->Position(), r->Attitude());
        if (r->ContainsLocal(inRegion) == KWTRUE) {
            found.Append(r);
        }
    }
    for (const KwScenery *child = FindNextChildScenery(nullptr); child != nullptr;
         child = FindNextChildScenery(child)) {
        child->AddRegionsAtPoint(found, local);
    }
    return found.GetN();
}

// ---- collections -------------------------------------------------------------------

namespace {

// Visits every scenery of the tree: a work list starts with the top; the
// head is visited, its sub-sceneries go to the end, and the last entry takes
// the head's place.
template <class Visit>
void VisitTree(const KwScenery &top, Visit visit)
{
    KwArray<const KwScenery *, 16> work;
    work.Append(&top);
    while (work.GetN() > 0) {
        const KwScenery *s = work[0];
        visit(*s);
        for (const KwScenery *c = s->FindNextChildScenery(nullptr); c != nullptr; c = s->FindNextChildScenery(c)) {
            work.Append(c);
        }
        work.DeleteBySwapping(0);
    }
}

template <class List>
void ClearList(List &list)
{
    list.Set(0, nullptr);
}

bool SameTag(const KwSceneryItem *item, const char *tag)
{
    return tag != nullptr && strcmp(item->GetTag(), tag) == 0;
}

template <class Match>
void CollectRegions(const KwScenery &top, KwSceneryRegionList &out, Match match)
{
    ClearList(out);
    VisitTree(top, [&out, &match](const KwScenery &s) {
        for (const KwSceneryRectRegion *r = s.FindNextRectRegion(nullptr); r != nullptr; r = s.FindNextRectRegion(r)) {
            if (match(r)) {
                out.Append(r);
            }
        }
    });
}

template <class List, class Match>
void CollectPointSetsOf(const KwScenery &top, List &out, Match match)
{
    ClearList(out);
    VisitTree(top, [&out, &match](const KwScenery &s) {
        for (const KwSceneryPointSet *p = s.FindNextPointSet(nullptr); p != nullptr; p = s.FindNextPointSet(p)) {
            if (match(p)) {
                out.Append(p);
            }
        }
    });
}

}  // namespace

KWRESULT KwScenery::CollectRegionsById(KwSceneryRegionList &out, int wanted) const
{
    CollectRegions(*this, out, [wanted](const KwSceneryItem *r) { return r->GetId() == wanted; });
    return KWOK;
}

KWRESULT KwScenery::CollectRegionsByTag(KwSceneryRegionList &out, const char *tag) const
{
    CollectRegions(*this, out, [tag](const KwSceneryItem *r) { return SameTag(r, tag); });
    return KWOK;
}

KWRESULT KwScenery::CollectPointSetsById(KwSceneryPointSetList &out, int wanted) const
{
    CollectPointSetsOf(*this, out, [wanted](const KwSceneryItem *p) { return p->GetId() == wanted; });
    return KWOK;
}

KWRESULT KwScenery::CollectPointSetsByTag(KwSceneryPointSetList &out, const char *tag) const
{
    CollectPointSetsOf(*this, out, [tag](const KwSceneryItem *p) { return SameTag(p, tag); });
    return KWOK;
}

KWRESULT KwScenery::CollectPointSets(KwSceneryPointSetList &out) const
{
    CollectPointSetsOf(*this, out, [](const KwSceneryItem *) { return true; });
    return KWOK;
}

KWRESULT KwScenery::CollectPointSets(KwSceneryPointSetList1 &out) const
{
    CollectPointSetsOf(*this, out, [](const KwSceneryItem *) { return true; });
    return KWOK;
}

KWRESULT KwScenery::CollectGroundObjects(KwSceneryGndObjList &out) const
{
    ClearList(out);
    VisitTree(*this, [&out](const KwScenery &s) {
        for (const KwSceneryGndObj *g = s.FindNextGndObj(nullptr); g != nullptr; g = s.FindNextGndObj(g)) {
            out.Append(g);
        }
    });
    return KWOK;
}

KWRESULT KwScenery::CollectMaps(KwSceneryMapList &out) const
{
    ClearList(out);
    VisitTree(*this, [&out](const KwScenery &s) {
        for (const KwScenery2DDrawing *m = s.FindNextMap(nullptr); m != nullptr; m = s.FindNextMap(m)) {
            out.Append(m);
        }
    });
    return KWOK;
}

// ---- visibility -------------------------------------------------------------------

void KwSceneryItemBoxCorners(KwVec3 corner[8], const KwSceneryItem *item, const KwMatrix4x4 &m)
{
    KwVec3 mn, mx;
    item->GetBoundingBox(mn, mx);
    for (int i = 0; i < 8; ++i) {
        KwVec3 c((i & 4) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 1) ? mx.z() : mn.z());
        KwSceneryToOwner(c, c, item->Position(), item->Attitude());
        m.Transform(corner[i], c, 1.0);
    }
}

int KwSceneryItemInViewVolume(const KwMatrix4x4 &m, double nearLimit, double farLimit, double slope,
                              const KwSceneryItem *item)
{
    KwVec3 corner[8];
    KwSceneryItemBoxCorners(corner, item, m);
    double lod = item->GetLodDistance();
    if (lod > KwTolerance) {
        KwVec3 mn, mx, centre;
        item->GetBoundingBox(mn, mx);
        KwSceneryToOwner(centre, (mn + mx) / 2.0, item->Position(), item->Attitude());
        m.Transform(centre, centre, 1.0);
        if (centre.GetSquareLength() > lod * lod) {
            return 0;
        }
    }
    KwMatrix4x4 identity;  // the corners are in eye coordinates already
    return KwArePointsInViewVolume(8, corner, identity, nearLimit, farLimit, slope);
}
