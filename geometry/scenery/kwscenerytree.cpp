// Scenery-wide operations: boxes, brightness, ground-object look-up, and
// the matrices that take items into the top scenery's owner's coordinates.

#include <string.h>

#include "geometry/kwbox.h"
#include "geometry/scenery/kwscenery.h"

// Sets the whole subtree, overwriting whatever values a child had of its own.
void KwScenery::SetDrawingBrightness(double fill, double line, double point)
{
    brightness[0] = fill;
    brightness[1] = line;
    brightness[2] = point;
    for (KwScenery *child = FindNextChildScenery(nullptr); child != nullptr; child = FindNextChildScenery(child)) {
        child->SetDrawingBrightness(fill, line, point);
    }
}

void KwScenery::GetDrawingBrightness(double &fill, double &line, double &point) const
{
    fill = brightness[0];
    line = brightness[1];
    point = brightness[2];
}

// ---- boxes -----------------------------------------------------------------

namespace {

// Two opposite corners are enough, since the box made from them lies along the axes.
void AddPlacedBox(KwBoundingBoxMaker3 &maker, const KwSceneryItem &item)
{
    KwVec3 mn, mx;
    item.GetPlacedBoundingBox(mn, mx);
    maker.Add(mn);
    maker.Add(mx);
}

}  // namespace

// Works from the bottom up: grids, drawings and children bring their own box up to date before it
// is placed and added, because the placed box depends on it. The elevation and region queries skip
// a scenery whose box does not hold the point, so a box that is too small hides its items from
// them.
void KwScenery::ComputeBoundingBox()
{
    KwBoundingBoxMaker3 maker;
    // Starting from the origin gives a scenery without items a box too.
    maker.Begin(KwVecOrigin());
    for (const KwSceneryShell *s = FindNextShell(nullptr); s != nullptr; s = FindNextShell(s)) {
        AddPlacedBox(maker, *s);
    }
    for (KwSceneryElevationGrid *g = FindNextElevationGrid(nullptr); g != nullptr; g = FindNextElevationGrid(g)) {
        g->ComputeBoundingBox();
        AddPlacedBox(maker, *g);
    }
    for (KwScenery2DDrawing *d = FindNextMap(nullptr); d != nullptr; d = FindNextMap(d)) {
        d->ComputeBoundingBoxes();
        AddPlacedBox(maker, *d);
    }
    for (KwScenery2DDrawing *d = FindNextSignBoard(nullptr); d != nullptr; d = FindNextSignBoard(d)) {
        d->ComputeBoundingBoxes();
        AddPlacedBox(maker, *d);
    }
    for (const KwSceneryRectRegion *r = FindNextRectRegion(nullptr); r != nullptr; r = FindNextRectRegion(r)) {
        AddPlacedBox(maker, *r);
    }
    for (const KwSceneryGndObj *g = FindNextGndObj(nullptr); g != nullptr; g = FindNextGndObj(g)) {
        AddPlacedBox(maker, *g);
    }
    for (const KwSceneryPointSet *p = FindNextPointSet(nullptr); p != nullptr; p = FindNextPointSet(p)) {
        AddPlacedBox(maker, *p);
    }
    for (KwScenery *child = FindNextChildScenery(nullptr); child != nullptr; child = FindNextChildScenery(child)) {
        child->ComputeBoundingBox();
        AddPlacedBox(maker, *child);
    }
    maker.Get(boxMin, boxMax);
}

// Carries an item's box up through its owners without rebuilding the tree. With an owner's box
// ending at x = 100, an item reaching 120 stretches it to 120, and the grown owner is then tested
// against its own owner. Boxes only grow here; ComputeBoundingBox is what can shrink them.
void KwScenery::GrowOwnerBoxes(const KwSceneryItem *item)
{
    for (const KwSceneryItem *i = item; i != nullptr && i->GetOwner() != nullptr; i = i->GetOwner()) {
        KwScenery *owner = i->GetOwner();
        KwVec3 mn, mx;
        i->GetPlacedBoundingBox(mn, mx);
        // Stopping here relies on each owner's box already lying within the boxes above it; if
        // that did not hold, the higher boxes would stay too small.
        if (KwIsInsideBox3(mn, owner->boxMin, owner->boxMax) == KWTRUE &&
            KwIsInsideBox3(mx, owner->boxMin, owner->boxMax) == KWTRUE) {
            return;
        }
        KwBoxExtend(owner->boxMin, owner->boxMax, mn);
        KwBoxExtend(owner->boxMin, owner->boxMax, mx);
    }
}

// ---- ground objects ---------------------------------------------------------

void KwScenery::ClearGndObjModels()
{
    for (KwSceneryGndObj *g = FindNextGndObj(nullptr); g != nullptr; g = FindNextGndObj(g)) {
        g->SetModel(nullptr);
    }
    for (KwScenery *child = FindNextChildScenery(nullptr); child != nullptr; child = FindNextChildScenery(child)) {
        child->ClearGndObjModels();
    }
}

// Searches this scenery's own objects before going depth first into the children, so among equal
// tags the nearest to the top of a branch wins. The comparison is case-sensitive, and a null text
// finds nothing.
KwSceneryGndObj *KwScenery::FindGndObjByTag(const char *text)
{
    for (KwSceneryGndObj *g = FindNextGndObj(nullptr); g != nullptr; g = FindNextGndObj(g)) {
        if (text != nullptr && strcmp(g->GetTag(), text) == 0) {
            return g;
        }
    }
    for (KwScenery *child = FindNextChildScenery(nullptr); child != nullptr; child = FindNextChildScenery(child)) {
        KwSceneryGndObj *found = child->FindGndObjByTag(text);
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

// ---- item matrices ----------------------------------------------------------

KWRESULT KwScenery::ComputeItemMatrix(KwMatrix4x4 &m, const KwSceneryItem *item) const
{
    // The callers below count on this test: they use their item only after this method has
    // succeeded.
    if (item == nullptr) {
        return KWERR;
    }
    KwArray<const KwSceneryItem *, 16> chain;  // the item, then its owners up to the top
    for (const KwSceneryItem *i = item; i != nullptr; i = i->GetOwner()) {
        if (chain.Append(i) != KWOK) {
            return KWERR;
        }
    }
    m.SetIdentity();
    // Runs from the top down to the item, so the outermost placement is multiplied in first. For a
    // grid in a child of the top scenery the chain is grid, child, top, and m becomes top * child
    // * grid. The chain follows the item's owners alone, so the result does not depend on which
    // scenery is asked.
    for (int k = chain.GetN() - 1; k >= 0; --k) {
        KwSceneryMultiplyPlacement(m, chain[k]->Position(), chain[k]->Attitude());
    }
    return KWOK;
}

KWRESULT KwScenery::GetItemPosition(KwVec3 &pos, const KwSceneryItem *item) const
{
    KwMatrix4x4 m;
    if (ComputeItemMatrix(m, item) != KWOK) {
        return KWERR;
    }
    // The weight 1.0 marks a point, so translations apply; a direction would take 0.0.
    m.Transform(pos, KwVecOrigin(), 1.0);
    return KWOK;
}

KWRESULT KwScenery::GetItemBoxCorners(KwVec3 corner[8], const KwSceneryItem *item) const
{
    KwMatrix4x4 m;
    if (ComputeItemMatrix(m, item) != KWOK) {
        return KWERR;
    }
    KwVec3 mn, mx;
    item->GetBoundingBox(mn, mx);
    // The bits of i choose the corner: 4 for x, 2 for y, 1 for z. So i = 5 gives maximum x,
    // minimum y and maximum z.
    for (int i = 0; i < 8; ++i) {
        KwVec3 c((i & 4) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 1) ? mx.z() : mn.z());
        m.Transform(corner[i], c, 1.0);
    }
    return KWOK;
}

KWRESULT KwScenery::GetRegionCorners(KwVec3 corner[4], const KwSceneryRectRegion *region) const
{
    KwMatrix4x4 m;
    if (ComputeItemMatrix(m, region) != KWOK) {
        return KWERR;
    }
    double x0, z0, x1, z1;
    region->GetRectangle(x0, z0, x1, z1);
    // Goes round the rectangle, so joining neighbours draws its outline, with y = 0 in the
    // region's own plane.
    const KwVec3 local[4] = {KwVec3(x0, 0, z0), KwVec3(x1, 0, z0), KwVec3(x1, 0, z1), KwVec3(x0, 0, z1)};
    for (int i = 0; i < 4; ++i) {
        m.Transform(corner[i], local[i], 1.0);
    }
    return KWOK;
}

KWRESULT KwScenery::GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *pointSet) const
{
    KwMatrix4x4 m;
    // The order matters: a null point set is refused by the first call before the second one reads
    // its count.
    if (ComputeItemMatrix(m, pointSet) != KWOK || points.Alloc(pointSet->CountPoints(), 0) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < pointSet->CountPoints(); ++i) {
        m.Transform(points[i], pointSet->GetPoints()[i], 1.0);
    }
    return KWOK;
}

// Takes the point into the region's coordinates instead of placing the region, so a turned region
// needs no special test. A null region or a matrix that cannot be inverted counts as outside.
KWBOOL KwScenery::IsPointInRegion(const KwVec3 &p, const KwSceneryRectRegion *region) const
{
    KwMatrix4x4 m;
    KwVec3 local;
    if (ComputeItemMatrix(m, region) != KWOK || m.InverseTransform(local, p, 1.0) != KWOK) {
        return KWFALSE;
    }
    return region->ContainsLocal(local);
}
