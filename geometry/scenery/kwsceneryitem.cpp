/*
 * Implements the items of a scenery tree: the placement arithmetic that takes points and boxes
 * between an item's and its owner's coordinates, the base item, and the kinds derived from it.
 * Each kind reports a box in its own coordinates through the virtual GetBoundingBox, and the base
 * turns that into the owner's coordinates with the shared placement functions. Initialize is not
 * virtual, so each kind hides it with its own version, which resets the base part first and then
 * its own data; a call through a base reference resets only the base part.
 */
#include "geometry/scenery/kwsceneryitem.h"

#include "core/kwassert.h"
#include "geometry/kwbox.h"

const char *KwSceneryItemKindName(int kind)
{
    // The kind number is the index, so the order must follow the enum. The assertion below checks
    // only the count and would not notice two names swapped.
    static const char *const names[] = {"GENERIC", "SHELL", "ELEVATIONGRID", "MAP", "SIGNBOARD", "RECTREGION",
                                        "SUBSCENARY"};
    static_assert(KW_COUNT_OF(names) == KWSCENERYITEM_SUBSCENERY + 1, "one name per kind up to sub-scenery");
    return (0 <= kind && kind <= KWSCENERYITEM_SUBSCENERY) ? names[kind] : "UNKNOWN";
}

// ---- placement -------------------------------------------------------------

// Zero angles are passed over: most items are not turned, and the queries
// take every point through every item's placement.
KwVec3 &KwSceneryRotateToOwner(KwVec3 &out, const KwVec3 &local, const KwAttitude &att)
{
    // After this copy local is not read again, which is what allows out and local to be the same
    // object.
    out = local;
    if (att.b() != 0.0) {
        out.RotateInXYPlane(att.b());
    }
    if (att.p() != 0.0) {
        // The sign is reversed so that a positive pitch lifts +z towards +y: at 90 degrees (0, 0,
        // 1) becomes (0, 1, 0).
        out.RotateInYZPlane(-att.p());
    }
    if (att.h() != 0.0) {
        out.RotateInXZPlane(att.h());
    }
    return out;
}

KwVec3 &KwSceneryToOwner(KwVec3 &out, const KwVec3 &local, const KwVec3 &pos, const KwAttitude &att)
{
    KwSceneryRotateToOwner(out, local, att);
    // pos is read only after out has been overwritten, so pos must not be the same object as out.
    out += pos;
    return out;
}

KwVec3 &KwSceneryToLocal(KwVec3 &out, const KwVec3 &owner, const KwVec3 &pos, const KwAttitude &att)
{
    // Undoes the placement backwards: position off first, then heading, pitch and bank with
    // opposite signs. With position (10, 0, 0) and heading 90 degrees, local (1, 0, 0) lies at
    // (10, 0, 1); here that gives (0, 0, 1), then (1, 0, 0) again.
    out = owner - pos;
    if (att.h() != 0.0) {
        out.RotateInXZPlane(-att.h());
    }
    if (att.p() != 0.0) {
        out.RotateInYZPlane(att.p());
    }
    if (att.b() != 0.0) {
        out.RotateInXYPlane(-att.b());
    }
    return out;
}

void KwSceneryMultiplyPlacement(KwMatrix4x4 &m, const KwVec3 &pos, const KwAttitude &att)
{
    m.Translate(pos);
    m.RotateByHeading(att.h());
    m.RotateByPitch(att.p());
    m.RotateByBank(att.b());
}

void KwTransformBoundingBox(KwVec3 &min, KwVec3 &max, const KwVec3 &pos, const KwAttitude &att)
{
    KwBoundingBoxMaker3 maker;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 (binary 101) takes max x, min y, max z. Both
        // inputs are needed for all eight corners, so min and max are overwritten only after the
        // loop.
        KwVec3 corner((i & 4) ? max.x() : min.x(), (i & 2) ? max.y() : min.y(), (i & 1) ? max.z() : min.z());
        maker.Add(KwSceneryToOwner(corner, corner, pos, att));
    }
    // The result encloses the turned box and can be larger than it: a 2 by 2 square turned 45
    // degrees gets sides of about 2.83. Repeated transforms can therefore keep growing a box.
    maker.Get(min, max);
}

// ---- the base item ---------------------------------------------------------

KwSceneryItem::KwSceneryItem() : searchKey(0), kind(KWSCENERYITEM_GENERIC), ownEntry(nullptr)
{
    Initialize();
}

void KwSceneryItem::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    min = KwVecOrigin();
    max = KwVecOrigin();
}

// The search key, kind and ownEntry are not touched, so an item reset for reuse keeps them.
void KwSceneryItem::Initialize()
{
    attitude.Set(0.0, 0.0, 0.0);
    position = KwVecOrigin();
    fileName.Set("");
    lodDistance = 0.0;
    id = 0;
    tag.Set("");
    owner = nullptr;
}

void KwSceneryItem::GetPlacedBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    GetBoundingBox(min, max);
    KwTransformBoundingBox(min, max, position, attitude);
}

// ---- the item kinds --------------------------------------------------------

KwSceneryShell::KwSceneryShell()
{
}

void KwSceneryShell::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    // When the mesh yields no box, the base item's box at the origin is used.
    if (shell.BoundingBox(min, max) != KWOK) {
        KwSceneryItem::GetBoundingBox(min, max);
    }
}

void KwSceneryShell::Initialize()
{
    KwSceneryItem::Initialize();
    shell.RemoveAll();
}

KWRESULT KwSceneryShell::SaveSrf(const char *fn) const
{
    // Writing reads the mesh only; the writer is not marked const.
    return const_cast<KwShellVisual &>(shell).SaveSrf(fn);
}

KwSceneryElevationGrid::KwSceneryElevationGrid() : boxMin(KwVecOrigin()), boxMax(KwVecOrigin())
{
}

void KwSceneryElevationGrid::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    min = boxMin;
    max = boxMax;
}

void KwSceneryElevationGrid::Initialize()
{
    KwSceneryItem::Initialize();
    mesh.Initialize();
    boxMin = KwVecOrigin();
    boxMax = KwVecOrigin();
}

// GetBoundingBox returns only the stored corners, so call this after changing the mesh or the old
// box stays in use.
void KwSceneryElevationGrid::ComputeBoundingBox()
{
    mesh.ComputeBoundingBox();
    mesh.GetBoundingBox(boxMin, boxMax);
}

KwScenery2DDrawing::KwScenery2DDrawing()
{
}

void KwScenery2DDrawing::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    KwVec2 mn, mx;
    drawing.GetBoundingBox(mn, mx);
    // Any kind other than a map is treated as upright. For a map the drawing's y becomes z, so
    // drawing corner (3, 4) gives (3, 0, 4), otherwise (3, 4, 0).
    if (GetKind() == KWSCENERYITEM_MAP) {
        min.Set(mn.x(), 0.0, mn.y());
        max.Set(mx.x(), 0.0, mx.y());
    } else {
        min.Set(mn.x(), mn.y(), 0.0);
        max.Set(mx.x(), mx.y(), 0.0);
    }
}

void KwScenery2DDrawing::Initialize()
{
    KwSceneryItem::Initialize();
    drawing.CleanUp();
    // Recomputed after the clean-up so that the stored boxes belong to the emptied drawing.
    drawing.ComputeBoundingBoxes();
}

KwSceneryRectRegion::KwSceneryRectRegion() : rect{0.0, 0.0, 0.0, 0.0}
{
}

void KwSceneryRectRegion::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    // The corners come out as stored: a rectangle set with x from 5 to 2 gives min x 5 and max x
    // 2. GetPlacedBoundingBox puts them in order, since it takes the extremes of the placed
    // corners.
    min.Set(rect[0], 0.0, rect[1]);
    max.Set(rect[2], 0.0, rect[3]);
}

void KwSceneryRectRegion::Initialize()
{
    KwSceneryItem::Initialize();
    SetRectangle(0.0, 0.0, 0.0, 0.0);
}

void KwSceneryRectRegion::SetRectangle(double minX, double minZ, double maxX, double maxZ)
{
    rect[0] = minX;
    rect[1] = minZ;
    rect[2] = maxX;
    rect[3] = maxZ;
}

void KwSceneryRectRegion::GetRectangle(double &minX, double &minZ, double &maxX, double &maxZ) const
{
    minX = rect[0];
    minZ = rect[1];
    maxX = rect[2];
    maxZ = rect[3];
}

KWBOOL KwSceneryRectRegion::ContainsLocal(const KwVec3 &local) const
{
    // Height is ignored, so a point far above or below the rectangle still counts as inside.
    return KwIsInsideBox2(KwVec2(local.x(), local.z()), KwVec2(rect[0], rect[1]), KwVec2(rect[2], rect[3]));
}

KwSceneryGndObj::KwSceneryGndObj() : model(nullptr), iff(0), pmt(0), flags(0), mps(0)
{
}

void KwSceneryGndObj::Initialize()
{
    KwSceneryItem::Initialize();
    // Only the pointer is dropped; the record belongs to the engine.
    model = nullptr;
    objectName.Set("");
    iff = 0;
    pmt = 0;
    flags = 0;
    mps = 0;
    motionPathName.Set("");
}

KwSceneryPointSet::KwSceneryPointSet() : loop(0)
{
}

void KwSceneryPointSet::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    // Worked out from the points at each call, so points added later are included without a
    // separate update step.
    KwBoundingBoxMaker3 maker;
    maker.Initialize();
    maker.Make(points);
    maker.Get(min, max);
}

void KwSceneryPointSet::Initialize()
{
    KwSceneryItem::Initialize();
    loop = 0;
    points.Set(0, nullptr);
}

KWRESULT KwSceneryPointSet::SetPoints(int n, const KwVec3 p[], int isLoop)
{
    // The loop flag changes only once the points are stored; on failure it keeps its old value.
    if (points.Set(n, p) != KWOK) {
        return KWERR;
    }
    loop = isLoop;
    return KWOK;
}
