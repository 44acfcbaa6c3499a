#ifndef KWSCENERYITEM_H
#define KWSCENERYITEM_H

// The items of a scenery tree (kwscenery.h): the base KwSceneryItem and the
// item kinds a field holds, each placed relative to the scenery that holds
// it by a position and an attitude.
//
// Placement: an item's local point v is taken into its owner's coordinates
// by turning it by the bank b in the x-y plane (x' = x cos b - y sin b,
// y' = x sin b + y cos b), then by the pitch p in the y-z plane
// (y' = y cos p + z sin p, z' = z cos p - y sin p), then by the heading h in
// the z-x plane (x' = x cos h - z sin h, z' = x sin h + z cos h), and adding
// the position. Drawing, boxes, item matrices and queries all use this one
// order, whatever the coordinate-system model; KwSceneryToLocal is its exact
// inverse.
//
// Items live in the lists of their scenery and come from process-wide pools
// (kwscenery.h). An item's destructor is not virtual: items are destroyed
// with their pool blocks as their own type, never through the base.
// Text fields (file name, tag) hold any length.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwelevationgrid.h"

class KwScenery;
class KwSceneryGndObjModel;
class KwSceneryTextWriter;

enum KWSCENERYITEMKIND {
    KWSCENERYITEM_GENERIC = 0,
    KWSCENERYITEM_SHELL = 1,
    KWSCENERYITEM_ELEVATIONGRID = 2,
    KWSCENERYITEM_MAP = 3,         // a 2-D drawing lying in the item's x-z plane
    KWSCENERYITEM_SIGNBOARD = 4,   // a 2-D drawing standing in the item's x-y plane
    KWSCENERYITEM_RECTREGION = 5,
    KWSCENERYITEM_SUBSCENERY = 6,
    KWSCENERYITEM_GNDOBJ = 7,
    KWSCENERYITEM_POINTSET = 8
};

// "GENERIC", "SHELL", "ELEVATIONGRID", "MAP", "SIGNBOARD", "RECTREGION",
// "SUBSCENARY"; "UNKNOWN" for 7, 8 and any other number.
const char *KwSceneryItemKindName(int kind);

// The placement and its inverse; out may be the input.
KwVec3 &KwSceneryToOwner(KwVec3 &out, const KwVec3 &local, const KwVec3 &pos, const KwAttitude &att);
KwVec3 &KwSceneryToLocal(KwVec3 &out, const KwVec3 &owner, const KwVec3 &pos, const KwAttitude &att);
KwVec3 &KwSceneryRotateToOwner(KwVec3 &out, const KwVec3 &local, const KwAttitude &att);  // no translation
// Multiplies m on the right by the placement: translation, then heading,
// pitch and bank, so that m then applies bank first to a point.
void KwSceneryMultiplyPlacement(KwMatrix4x4 &m, const KwVec3 &pos, const KwAttitude &att);
// The box replaced by the axis-aligned box of its eight placed corners.
void KwTransformBoundingBox(KwVec3 &min, KwVec3 &max, const KwVec3 &pos, const KwAttitude &att);

class KwSceneryItem
{
public:
    KwSceneryItem();
    // The item's box in its own coordinates; the base item has the origin.
    virtual void GetBoundingBox(KwVec3 &min, KwVec3 &max) const;
    // Zero placement, no file name, tag, level of detail or ID, no owner.
    void Initialize();

    int GetSearchKey() const
    {
        return searchKey;
    }
    KwScenery *GetOwner() const  // null for a top scenery
    {
        return owner;
    }
    int GetKind() const
    {
        return kind;
    }
    KwVec3 &Position()
    {
        return position;
    }
    const KwVec3 &Position() const
    {
        return position;
    }
    KwAttitude &Attitude()
    {
        return attitude;
    }
    const KwAttitude &Attitude() const
    {
        return attitude;
    }
    int GetId() const
    {
        return id;
    }
    void SetId(int value)
    {
        id = value;
    }
    const char *GetTag() const
    {
        return tag.GetArray();
    }
    KWRESULT SetTag(const char *text)
    {
        return tag.Set(text);
    }
    const char *GetFileName() const
    {
        return fileName.GetArray();
    }
    KWRESULT SetFileName(const char *name)
    {
        return fileName.Set(name);
    }
    double GetLodDistance() const  // not drawn beyond it from the eye; 0: always
    {
        return lodDistance;
    }
    void SetLodDistance(double d)
    {
        lodDistance = d;
    }

    // The box after this item's own placement (in the owner's coordinates).
    void GetPlacedBoundingBox(KwVec3 &min, KwVec3 &max) const;
    // The field-file lines every item block shares (FIL, POS, ID, TAG, LOD).
    KWRESULT WriteCommonLines(KwSceneryTextWriter &out) const;

protected:
    ~KwSceneryItem() = default;

private:
    friend class KwScenery;

    int searchKey;
    KwScenery *owner;
    int kind;
    KwAttitude attitude;
    KwVec3 position;
    KwString fileName;
    double lodDistance;
    int id;
    KwString tag;
    void *ownEntry;  // the owner's list item holding this item; null at the top
};

class KwSceneryShell final : public KwSceneryItem
{
public:
    KwSceneryShell();
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const override;  // the mesh's box
    void Initialize();  // base part; the mesh emptied
    KwShellVisual &GetShell()
    {
        return shell;
    }
    const KwShellVisual &GetShell() const
    {
        return shell;
    }
    KWRESULT SaveSrf(const char *fn) const;

private:
    KwShellVisual shell;
};

class KwSceneryElevationGrid final : public KwSceneryItem
{
public:
    KwSceneryElevationGrid();
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const override;  // the stored box
    void Initialize();  // base part; the grid emptied
    KwElevationGridMesh &GetMesh()
    {
        return mesh;
    }
    const KwElevationGridMesh &GetMesh() const
    {
        return mesh;
    }
    void ComputeBoundingBox();  // the grid's box into the stored box
    KWRESULT SaveTerrMesh(int &lineCount, const char *fn) const
    {
        return mesh.SaveTerrMesh(lineCount, fn);
    }

private:
    KwElevationGridMesh mesh;
    KwVec3 boxMin;
    KwVec3 boxMax;
};

// A map (kind 3) lies in the item's x-z plane, drawing point (x, y) at
// (x, 0, y); a signboard (kind 4) stands in its x-y plane at (x, y, 0).
class KwScenery2DDrawing final : public KwSceneryItem
{
public:
    KwScenery2DDrawing();
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const override;
    void Initialize();  // base part; the drawing emptied
    Kw2DDrawing &GetDrawing()
    {
        return drawing;
    }
    const Kw2DDrawing &GetDrawing() const
    {
        return drawing;
    }
    KWRESULT SavePict2(int &lineCount, const char *fn) const
    {
        return drawing.SavePict2(lineCount, fn);
    }
    void ComputeBoundingBoxes()
    {
        drawing.ComputeBoundingBoxes();
    }

private:
    Kw2DDrawing drawing;
};

// A rectangle of the item's x-z plane: min x, min z, max x, max z as given
// (the field reader does not order them).
class KwSceneryRectRegion final : public KwSceneryItem
{
public:
    KwSceneryRectRegion();
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const override;  // y 0
    void Initialize();  // base part; rectangle all zero
    void SetRectangle(double minX, double minZ, double maxX, double maxZ);
    void GetRectangle(double &minX, double &minZ, double &maxX, double &maxZ) const;
    // The local point's x and z within the rectangle widened by KwTolerance.
    KWBOOL ContainsLocal(const KwVec3 &local) const;

private:
    double rect[4];
};

// A ground-object placement: the template name of the object to place, its
// IFF, primary-target and path flags, and the model record the engine binds
// to it (kwscenerygndobjmodel.h).
class KwSceneryGndObj final : public KwSceneryItem
{
public:
    KwSceneryGndObj();
    // The bound model's box; both corners at the origin without a model.
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const override;
    void Initialize();  // base part; no model, names empty, numbers 0

    const char *GetObjectName() const
    {
        return objectName.GetArray();
    }
    KWRESULT SetObjectName(const char *name)
    {
        return objectName.Set(name);
    }
    int GetIff() const
    {
        return iff;
    }
    void SetIff(int value)
    {
        iff = value;
    }
    int GetPmtFlag() const  // 1: a primary target
    {
        return pmt;
    }
    void SetPmtFlag(int value)
    {
        pmt = value;
    }
    unsigned int GetFlags() const
    {
        return flags;
    }
    void SetFlags(unsigned int value)
    {
        flags = value;
    }
    int GetMpsFlag() const
    {
        return mps;
    }
    void SetMpsFlag(int value)
    {
        mps = value;
    }
    const char *GetMotionPathName() const  // the tag of a point set
    {
        return motionPathName.GetArray();
    }
    KWRESULT SetMotionPathName(const char *name)
    {
        return motionPathName.Set(name);
    }
    KwSceneryGndObjModel *GetModel() const  // not owned; null when not bound
    {
        return model;
    }
    void SetModel(KwSceneryGndObjModel *m)
    {
        model = m;
    }

private:
    KwSceneryGndObjModel *model;
    KwString objectName;
    int iff;
    int pmt;
    unsigned int flags;
    int mps;
    KwString motionPathName;
};

class KwSceneryPointSet final : public KwSceneryItem
{
public:
    KwSceneryPointSet();
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const override;  // of the points
    void Initialize();  // base part; no points, no loop
    int IsLoop() const
    {
        return loop;
    }
    void SetLoop(int value)
    {
        loop = value;
    }
    int CountPoints() const
    {
        return points.GetN();
    }
    const KwVec3 *GetPoints() const  // in the item's coordinates
    {
        return points.GetArray();
    }
    KWRESULT SetPoints(int n, const KwVec3 p[], int isLoop);
    KWRESULT AddPoint(const KwVec3 &p)
    {
        return points.Append(p);
    }

private:
    int loop;
    KwArray<KwVec3, 1> points;
};

#endif
