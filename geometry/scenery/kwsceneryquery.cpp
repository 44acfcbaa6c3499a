// The questions the simulation asks a field every frame: elevation and
// normal, nearness to a mesh, regions at a point; the collections by ID, tag
// and kind; and the visibility test of the scenery drawing.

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
