#ifndef KWSCENERY_H
#define KWSCENERY_H

// KwScenery: the model of a field (an airport and its surroundings), a tree
// whose nodes are sceneries and whose leaves are items: meshes, terrain
// grids, maps lying flat and signboards standing upright, rectangular
// regions (runways and areas), point sets (paths), ground-object placements
// and nested sceneries. Every item, a nested scenery too, is placed relative
// to the scenery that holds it (kwsceneryitem.h), so a whole sub-scenery is
// placed and turned as one.
//
// Ownership and pools: a scenery owns its items; emptying or deleting it
// empties its items and, recursively, its sub-sceneries. Each item list
// takes its items from a process-wide pool of its own (maps and signboards
// share one); an item given back keeps its block until
// KwSceneryReleaseItemPools frees the blocks with no item in use. Items
// given back are emptied at once, so a block held by one item in use keeps
// no meshes or drawings of dead items alive.
//
// Boxes: a scenery keeps the box of all its items in its own coordinates,
// always holding its own origin. The queries reject a whole scenery by its
// box first, so the box must be recomputed (ComputeBoundingBox) whenever
// items change; the field reader does so at its end.
//
// Placement order: ComputeItemMatrix and everything built on it place an
// item as drawing and the queries do (bank, then pitch, then heading, then
// the position; kwsceneryitem.h).
//
// Field files (".fld"), read by ReadFieldFile (kwfieldread.cpp): keyword
// lines, upper-cased before they are split, each item a block up to "END":
//   FIELD
//   GND 0 0 215                    ground colour; SKY r g b: sky colour
//   PCK "RUNWAY.PC2" 3             an embedded file of the next 3 lines
//   ...three raw lines...
//   PC2                            map (PLT signboard, SRF mesh, TER terrain,
//   FIL "RUNWAY.PC2"                 FLD sub-field): FIL names a package, else
//   POS 0 0 0 0 0 0                  a file beside the field; POS x y z h p b,
//   ID 1                             angles in units of pi / 32768
//   END
//   RGN                            region: ARE x1 z1 x2 z2, ID, TAG
//   GOB                            ground object: NAM, IFF, FLG, MPN, MPS, PMT
//   PST                            point set: ISLOOP TRUE|FALSE, PNT x y z
//   AOB ... END                    skipped
//   ENDF                           every later line is ignored
// Names are looked up and stored upper-cased. A field file's folder is
// the folder of its path (empty for a bare name: names then resolve in the
// current folder); a sub-field read from a package takes its parent's
// folder. Folder plus name longer than KWSCENERY_MAX_PATH characters is
// refused. Sub-fields nest at most KWSCENERY_MAX_DEPTH deep and never name a
// field file that is being read further up.
//
// Work bounds: one whole read (ReadFieldFile, ReadFieldPackage, or a
// sub-field that a line given to ReadFieldLine loads) carries one budget
// through every sub-field it reads, so that a small file naming the same
// sub-field or mesh many times at every level cannot multiply its work. It
// refuses the file, with one message naming the file (or package) and line
// where the budget ran out, when it would go past:
//   KWSCENERY_MAX_READ_LINES      line units: every field line, every line
//                                 of a sub-field package each time it is
//                                 read, a file loaded by name as 16 units,
//                                 and a unit for every 256 packages
//                                 searched for a name; a line costs one
//                                 more unit for every 256 characters
//   KWSCENERY_MAX_READ_ITEMS      item blocks, sub-field blocks among them
//   KWSCENERY_MAX_READ_SUBFIELDS  sub-field blocks and sub-field loads (a
//                                 sub-field block naming its file costs 2)
//   KWSCENERY_MAX_READ_LOADED     lines of the meshes, terrains and
//                                 drawings loaded, in line units, each time
//                                 a package or file is loaded: a line of
//                                 them builds a vertex, polygon, grid node or
//                                 point, which costs far more than a field
//                                 line. A load is counted in full before it
//                                 begins (a file's lines are counted first),
//                                 so the load that would go past is never
//                                 made.
// The largest real fields (a few thousand items, tens of sub-fields, some
// ten thousand lines with their embedded files) stay far below each bound;
// at each bound a read takes some tenths of a second and some tens of
// megabytes.
// Adding an item or a sub-field costs O(1): a new scenery does not walk the
// pools, and only the outermost read frees the unused package blocks.
//
// Messages go through the print statement of KwPrintf, the refusals of the
// work bounds through the log (core/kwlog.h).

#include "core/kwarray.h"
#include "core/kwlistcontainer.h"
#include "core/kwresult.h"
#include "core/kwstring.h"
#include "geometry/kwcolor.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "geometry/scenery/kwscenerypackage.h"
#include "geometry/scenery/kwsceneryitem.h"

struct KwSceneryReadChain;
class KwSceneryWords;

enum {
    KWSCENERY_MAX_PATH = 259,  // characters of folder plus name
    KWSCENERY_MAX_DEPTH = 16,  // sub-field levels below a field read
    KWSCENERY_MAX_READ_LINES = 1 << 21,      // line units of one whole read
    KWSCENERY_MAX_READ_ITEMS = 1 << 16,      // item blocks of one whole read
    KWSCENERY_MAX_READ_SUBFIELDS = 1 << 13,  // sub-field blocks and loads of one whole read
    KWSCENERY_MAX_READ_LOADED = 1 << 17      // loaded mesh, terrain and drawing lines of one whole read
};

typedef KwArray<const KwSceneryRectRegion *, 16> KwSceneryRegionList;
typedef KwArray<const KwSceneryPointSet *, 16> KwSceneryPointSetList;
typedef KwArray<const KwSceneryPointSet *, 1> KwSceneryPointSetList1;
typedef KwArray<const KwSceneryGndObj *, 16> KwSceneryGndObjList;
typedef KwArray<const KwScenery2DDrawing *, 16> KwSceneryMapList;

class KwScenery final : public KwSceneryItem
{
public:
    KwScenery();
    ~KwScenery();
    KwScenery(const KwScenery &) = delete;
    KwScenery &operator=(const KwScenery &) = delete;

    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const override;  // the stored box

    // Base part, default colours and brightness, every list emptied, box at
    // the origin; then the unused pool blocks are freed. Constructing a
    // scenery, and creating a sub-scenery, do the same without the freeing.
    void Initialize();
    void CleanUp();  // every list emptied, sub-sceneries first
    void ClearPlacement();

    // ---- items (kwscenery.cpp) ----------------------------------------------

    // A new item at the end of its list, initialised, with the next search
    // key and this scenery as owner; null when the pool fails.
    KwSceneryShell *CreateShell();
    KwSceneryElevationGrid *CreateElevationGrid();
    KwScenery2DDrawing *CreateMap();
    KwScenery2DDrawing *CreateSignBoard();
    KwSceneryRectRegion *CreateRectRegion();
    KwScenery *CreateChildScenery();
    KwSceneryGndObj *CreateGndObj();
    KwSceneryPointSet *CreatePointSet();

    // The item after (before) the given one, the first (last) for null;
    // null after the end and for an item of another list.
#define KWSCENERY_ITERATION(Type, Name)                     \
    Type *FindNext##Name(const Type *item);                 \
    const Type *FindNext##Name(const Type *item) const;     \
    Type *FindPrev##Name(const Type *item);                 \
    const Type *FindPrev##Name(const Type *item) const;
    KWSCENERY_ITERATION(KwSceneryShell, Shell)
    KWSCENERY_ITERATION(KwSceneryElevationGrid, ElevationGrid)
    KWSCENERY_ITERATION(KwScenery2DDrawing, Map)
    KWSCENERY_ITERATION(KwScenery2DDrawing, SignBoard)
    KWSCENERY_ITERATION(KwSceneryRectRegion, RectRegion)
    KWSCENERY_ITERATION(KwScenery, ChildScenery)
    KWSCENERY_ITERATION(KwSceneryGndObj, GndObj)
    KWSCENERY_ITERATION(KwSceneryPointSet, PointSet)
#undef KWSCENERY_ITERATION

    // ---- the tree (kwscenerytree.cpp) -----------------------------------------

    KwRgbColor &GetSkyColor()  // "SKY"
    {
        return skyColor;
    }
    const KwRgbColor &GetSkyColor() const
    {
        return skyColor;
    }
    KwRgbColor &GetGroundColor()  // "GND"
    {
        return groundColor;
    }
    const KwRgbColor &GetGroundColor() const
    {
        return groundColor;
    }
    // The factors of fills (and terrain), lines, and points and approach
    // lights; set here and in every sub-scenery.
    void SetDrawingBrightness(double fill, double line, double point);
    void GetDrawingBrightness(double &fill, double &line, double &point) const;

    void ComputeBoundingBox();  // sub-sceneries first
    // The item's placed box grows its owner's box, and so on up to the top.
    void GrowOwnerBoxes(const KwSceneryItem *item);

    void ClearGndObjModels();  // recursively
    // The first ground object of this scenery with the tag, else the first
    // found in the sub-sceneries, depth first; null when none.
    KwSceneryGndObj *FindGndObjByTag(const char *tag);
    // Every ground object of the tree gets the first record whose name
    // equals its object name; objects without a match keep their model.
    void BindGndObjModels(int n, KwSceneryGndObjModel *const models[]);

    // The matrix from the item's coordinates to those of the top scenery's
    // owner (the top scenery's own placement included). KWERR for null.
    KWRESULT ComputeItemMatrix(KwMatrix4x4 &m, const KwSceneryItem *item) const;
    KWRESULT GetItemPosition(KwVec3 &pos, const KwSceneryItem *item) const;
    // Corner i takes x from the max corner when i has bit value 4, y with
    // bit value 2, z with bit value 1.
    KWRESULT GetItemBoxCorners(KwVec3 corner[8], const KwSceneryItem *item) const;
    // (min x, 0, min z), (max x, 0, min z), (max x, 0, max z), (min x, 0, max z).
    KWRESULT GetRegionCorners(KwVec3 corner[4], const KwSceneryRectRegion *region) const;
    KWRESULT GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *pointSet) const;
    // The point (in the top's owner coordinates) in the region, height aside.
    KWBOOL IsPointInRegion(const KwVec3 &p, const KwSceneryRectRegion *region) const;

    // ---- field files (kwfieldread.cpp, kwfieldwrite.cpp) --------------------

    KWRESULT ReadFieldFile(const char *fn);
    KWRESULT BeginReadField(const char *folder);
    KWRESULT ReadFieldLine(const char *line);  // KWERR: refused
    KWRESULT EndReadField();
    KWRESULT ReadFieldPackage(const KwSceneryPackage &package);  // a sub-field
    // Every mesh, terrain, drawing and sub-field is embedded: the items get
    // unique export names, then the file is written.
    KWRESULT SaveFieldFile(const char *fn);
    KWRESULT RenameForExport(int &counter);
    // KWERR, with a message naming the file, for a tree deeper, or with more
    // items or sub-fields, than one read takes (see the work bounds above).
    KWRESULT WriteFieldFile(const char *fn) const;
    // Every ground object of the tree as a ground-object section of the
    // flight-file form (kwgroundlistwriter.cpp); 0 when the file cannot be
    // made or written.
    KWRESULT SaveGroundObjectList(const char *fn) const;

    // ---- queries (kwsceneryquery.cpp) -----------------------------------------
    // Points are in the coordinates of this scenery's owner (for a top
    // scenery, those in which its owner placed it).

    // The highest terrain at the point's x and z: the y, in the given
    // coordinates, of the grid's surface as it is drawn (every placement
    // down to the grid applied); never below 0, 0 where no grid lies under
    // the point.
    double GetElevation(const KwVec3 &p) const;
    // A bound of GetElevation over every point, in the same coordinates: 0,
    // or above it the highest corner of the box each grid's cells and its
    // elevation bounds span, placed as the grid is drawn, and a centimetre
    // over for the rounding of the answers.
    double GetHighestElevation() const;
    // The same with the normal of the terrain triangle (not normalised), in
    // the given coordinates; (0, 1, 0) where no grid lies under the point.
    KWRESULT GetElevationAndNormal(double &elevation, const KwVec3 &p, KwVec3 &normal) const;
    // The workers: the elevation (and normal) replaced where a grid gives
    // more than the elevation passed in.
    KWRESULT ComputeElevation(double &elevation, const KwVec3 &p) const;
    KWRESULT ComputeElevationAndNormal(double &elevation, KwVec3 &normal, const KwVec3 &p) const;
    // The point within the box, widened by the margin, of a mesh item of the
    // tree (and within the boxes of the sceneries on the way).
    KWBOOL IsInsideShellBox(const KwVec3 &p, double margin) const;
    // The regions whose rectangle holds the point's x and z, in list order,
    // this scenery's first; the array is emptied first; the count.
    int CollectRegionsAtPoint(KwSceneryRegionList &regions, const KwVec3 &p) const;
    int AddRegionsAtPoint(KwSceneryRegionList &regions, const KwVec3 &p) const;  // appends
    // Whole-tree collections, breadth first, this scenery's items first.
    KWRESULT CollectRegionsById(KwSceneryRegionList &regions, int id) const;
    KWRESULT CollectRegionsByTag(KwSceneryRegionList &regions, const char *tag) const;
    KWRESULT CollectPointSetsById(KwSceneryPointSetList &sets, int id) const;
    KWRESULT CollectPointSetsByTag(KwSceneryPointSetList &sets, const char *tag) const;
    KWRESULT CollectGroundObjects(KwSceneryGndObjList &objects) const;
    KWRESULT CollectMaps(KwSceneryMapList &maps) const;
    KWRESULT CollectPointSets(KwSceneryPointSetList &sets) const;
    KWRESULT CollectPointSets(KwSceneryPointSetList1 &sets) const;

    // ---- forwarded to the rendering layer (kwscenerydraw.h) -----------------

    void DrawVisual(const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement, const double *lightTime,
                    const double *nearDistance, const double *farDistance, const double *slope) const;
    void DrawMap(const KwMatrix4x4 &view, const KwMatrix4x4 &parentPlacement, int drawPoints,
                 const double *lightTime, const double *nearDistance, const double *farDistance,
                 const double *slope) const;

private:
    KwRgbColor skyColor;
    KwRgbColor groundColor;
    KwVec3 boxMin;
    KwVec3 boxMax;
    double brightness[3];

    // Field reader state (kwfieldread.cpp).
    int readerState;
    int packageLinesLeft;
    KwString folder;
    KwSceneryPackage *currentPackage;
    KwSceneryItem *currentItem;
    const KwSceneryReadChain *readChain;  // the reads this one is nested in

    // Declared in construction order; destroyed in the reverse.
    KwListContainer<KwSceneryPackage> packages;
    KwListContainer<KwSceneryShell> shells;
    KwListContainer<KwSceneryElevationGrid> grids;
    KwListContainer<KwScenery2DDrawing> maps;
    KwListContainer<KwScenery2DDrawing> signBoards;
    KwListContainer<KwSceneryRectRegion> regions;
    KwListContainer<KwScenery> children;
    KwListContainer<KwSceneryGndObj> gndObjs;
    KwListContainer<KwSceneryPointSet> pointSets;

    template <class T>
    T *CreateIn(KwListContainer<T> &list, int kind);
    template <class T>
    static void InitializeNew(T &item)
    {
        item.Initialize();
    }
    static void InitializeNew(KwScenery &item)
    {
        item.InitializeContent();
    }
    void InitializeContent();
    template <class T>
    static const T *Step(const KwListContainer<T> &list, const T *item, bool forward);
    void EmptyItems();
    void EmptyPackages();
    void ResetReader();

    // kwfieldread.cpp
    KWRESULT ReadTopLine(const KwSceneryWords &words, const char *line);
    KWRESULT CheckFieldEnd() const;
    KWRESULT StartPackage(const KwSceneryWords &words);
    KWRESULT StartBlock(int keyword);
    KWRESULT ReadItemLine(const KwSceneryWords &words, const char *line);
    KWRESULT ReadKindLine(int keyword, const KwSceneryWords &words);
    KWRESULT ReadGndObjLine(int keyword, const KwSceneryWords &words);
    KWRESULT ReadFileLine(const char *name);
    const KwSceneryPackage *FindPackage(const char *name, int &searched) const;
    void FinishRead(bool outermost);
    KWRESULT LoadFromPackage(const KwSceneryPackage &package);
    KWRESULT LoadFromFile(const char *name);
    KWRESULT ReadFieldFileWithin(const char *fn, const KwSceneryReadChain *chain);
    KWRESULT ReadFieldPackageWithin(const KwSceneryPackage &package, const char *parentFolder,
                                    const KwSceneryReadChain *chain);

    // kwfieldwrite.cpp
    KWRESULT WriteTree(const char *fn) const;
    KWRESULT WritePackages(KwSceneryTextWriter &out, const char *scratch) const;
    void WriteItemBlocks(KwSceneryTextWriter &out) const;

    // kwsceneryquery.cpp
    bool FindElevation(double &elevation, KwVec3 *normal, const KwVec3 &p, const KwMatrix4x4 &toQuery) const;
    double FindHighestElevation(const KwMatrix4x4 &toQuery) const;
};

// Frees the pool blocks that hold no item in use, of every scenery pool
// and of the 2-D drawing element pool.
void KwSceneryReleaseItemPools();
void KwSceneryPrintPoolStatus();

// The eight corners of the item's box placed by the item's placement and
// transformed by the matrix (the view combined with the owner's placement).
void KwSceneryItemBoxCorners(KwVec3 corner[8], const KwSceneryItem *item, const KwMatrix4x4 &m);
// 0 when the item's placed box centre lies beyond its level-of-detail
// distance from the eye, or every corner lies beyond one and the same limit
// of the view volume; else 1.
int KwSceneryItemInViewVolume(const KwMatrix4x4 &m, double nearLimit, double farLimit, double slope,
                              const KwSceneryItem *item);

// Writes "PCK" with the content file's lines (each cut after its last
// printable non-blank character) to the output, then two empty lines.
KWRESULT KwSceneryWritePackage(KwSceneryTextWriter &out, const char *name, const char *contentFile);

#endif
