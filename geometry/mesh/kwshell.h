#ifndef KWSHELL_H
#define KWSHELL_H

// KwShell: the polygon mesh. A set of vertices and a set of polygons, each
// polygon an ordered loop of vertices of the same shell (closed implicitly,
// last to first).
//
// Contract:
// - Handles (KwShellVtxHandle, KwShellPlgHandle, kwshellitem.h) point at the
//   pooled list items. Every operation that takes a handle checks that it
//   belongs to this shell's live list: a foreign handle, one of this shell's
//   frozen lists or one of a deleted item is reported ("KwShell::GetVertex()"
//   or "KwShell::GetVertex() const", the form of the operation, and
//   "  Trying to access to a vertex by a handle for another shell!!"; the
//   same for polygons) and gives the result of a null handle. A null handle
//   is legal and gives the empty result (0, -1, null) silently.
// - Ids are positions in the lists (0-based) and change when items go;
//   search keys are unique within the shell for its whole life: vertices and
//   polygons draw them from one counter that starts at 1 and restarts only
//   when no item, live or frozen, is left to clash with.
// - Reference counts: a vertex counts the polygon slots of live polygons
//   that name it; only a vertex whose count is 0 or less may be deleted or
//   frozen. Every adding, deleting and re-looping operation keeps the
//   counts, the hooks and an attached search table (kwshellsearch.h) current.
//   Loops must name live vertices of this shell: an operation given a loop
//   with a null or foreign handle refuses it and changes nothing.
// - The matrix: stored positions and normals are in the shell's own frame.
//   With the matrix on, VertexPosition and PolygonNormal give them through
//   the matrix (normals rotated, not renormalised), and positions and normals
//   given to the shell are taken back through its inverse.
// - Bounding boxes: BoundingBox gives the box after the matrix and caches it
//   until a change can affect it (a new vertex grows it); OwnFrameBoundingBox
//   gives the box of the stored positions, before the matrix, with its own
//   cache. A shell without vertices gives two zero corners and caches nothing.
// - Freezing moves an item to a frozen list where every operation but
//   melting and deleting frozen items treats it as foreign. A frozen polygon
//   melts back only while every vertex of its loop is still the live vertex
//   it named when it was frozen.
// - Diagnostics go through KwVerbosePrintf: the function's line, then the
//   reason indented by two blanks. Nothing is locked: a shell and the shared
//   item pools belong to one thread at a time.
//
// The SRF, MSH, TRI, V/D/Q and V/F text formats are described beside their
// readers in kwshellsrf.cpp and kwshellfile.cpp.

#include "core/kwarray.h"
#include "core/kwlistcontainer.h"
#include "core/kwresult.h"
#include "geometry/kwcolor.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwpolygon.h"
#include "geometry/mesh/kwshellitem.h"
#include "geometry/kwvec.h"

class KwKeySet;
class KwShellEdgeList;
class KwShellLattice;
class KwShellOctree;
class KwShellSearchTable;
class KwShellSrfReadState;

// A handle with the value its free attribute 4 had, for the save and
// restore operations of the temporary mark.
template <class H>
struct KwShellSavedAttribute {
    H hd;
    int value;
};
typedef KwShellSavedAttribute<KwShellVtxHandle> KwShellSavedVertexAttribute;
typedef KwShellSavedAttribute<KwShellPlgHandle> KwShellSavedPolygonAttribute;

// One step of the orientation repair: the polygon must run its shared edge
// from the first to the second vertex.
struct KwShellRepairStep {
    KwShellPlgHandle plHd;
    KwShellVtxHandle from;
    KwShellVtxHandle to;
};
typedef KwArray<KwShellRepairStep, 4096> KwShellRepairStack;

class KwShell
{
public:
    KwShell();
    KwShell(const KwShell &from);  // an empty shell, then CopyFrom
    KwShell &operator=(const KwShell &) = delete;
    virtual ~KwShell();  // no hook is called, an attached table is not told

    // Hooks, called when an item is made or removed; they return 1 and the
    // result is not used.
    virtual int OnNewVertex(KwShellVertex *vtx, KwShellVtxHandle vtHd);
    virtual int OnNewPolygon(KwShellPolygon *plg, KwShellPlgHandle plHd);
    virtual int OnRemoveVertex(KwShellVertex *vtx);
    virtual int OnRemovePolygon(KwShellPolygon *plg);

    // ---- state (kwshell.cpp) ----------------------------------------------

    // Removes every live item (hooks called), empties an attached table;
    // frozen items stay.
    KWRESULT RemoveAll();
    KWRESULT SetMatrix(const KwMatrix4x4 &m);  // switches the matrix on
    KWRESULT GetMatrix(KwMatrix4x4 &m) const;
    // The matrix itself, for a caller that only compares it or reads it
    // where it stands: the collision tests of every pair, every frame.
    const KwMatrix4x4 &GetMatrix() const
    {
        return matrix;
    }
    int IsMatrixOn() const
    {
        return matrixOn;
    }
    void SetPolygonNormalsValid(int valid)
    {
        polygonNormalsValid = valid;
    }
    int GetPolygonNormalsValid() const
    {
        return polygonNormalsValid;
    }
    unsigned IssueSearchKey();
    // Sets the counter back to 1. Keys then repeat unless the shell is empty;
    // the caller answers for that.
    void ResetSearchKey()
    {
        nextSearchKey = 1;
    }

    // A new item at the end of its list with the next search key, the hook
    // called; null when the pool has no item. The first step of AddVertex
    // and AddPolygon, which also keep the table and the box.
    KwShellVtxHandle CreateVertex();
    KwShellPlgHandle CreatePolygon();

    // ---- access through handles --------------------------------------------

    KwShellVertex *GetVertex(KwShellVtxHandle vtHd);
    const KwShellVertex *GetVertex(KwShellVtxHandle vtHd) const;
    KwShellPolygon *GetPolygon(KwShellPlgHandle plHd);
    const KwShellPolygon *GetPolygon(KwShellPlgHandle plHd) const;

    KWRESULT VertexPosition(KwVec3 &pos, KwShellVtxHandle vtHd) const;  // through the matrix
    KWRESULT PolygonNormal(KwVec3 &nom, KwShellPlgHandle plHd) const;
    KWRESULT SetPolygonNormal(KwShellPlgHandle plHd, const KwVec3 &nom);
    KWRESULT PolygonColor(KwRgbColor &col, KwShellPlgHandle plHd) const;
    KWRESULT SetPolygonColor(KwShellPlgHandle plHd, const KwRgbColor &col);
    int PolygonVertexCount(KwShellPlgHandle plHd) const;  // 0 for null
    const KwShellVtxHandle *PolygonVertices(KwShellPlgHandle plHd) const;
    // 1 when the loop is not empty.
    KWRESULT PolygonVertexList(int &n, const KwShellVtxHandle *&list, KwShellPlgHandle plHd) const;
    // Fill at most size entries; 1 only when the whole loop fitted.
    KWRESULT CopyPolygonVertexHandles(KwShellVtxHandle buf[], int size, KwShellPlgHandle plHd) const;
    KWRESULT PolygonVertexPositionsToBuffer(KwVec3 buf[], int size, KwShellPlgHandle plHd) const;
    // The loop into an array sized to it; 0 for an empty loop.
    template <int N>
    KWRESULT CopyPolygonVertices(KwArray<KwShellVtxHandle, N> &out, KwShellPlgHandle plHd) const;
    template <int N>
    KWRESULT PolygonVertexPositions(KwArray<KwVec3, N> &out, KwShellPlgHandle plHd) const;

    unsigned GetVertexSearchKey(KwShellVtxHandle vtHd) const;  // 0 for null or foreign
    unsigned GetPolygonSearchKey(KwShellPlgHandle plHd) const;
    int GetVertexReferenceCount(KwShellVtxHandle vtHd) const;  // -1 for null or foreign
    int GetVertexTag(KwShellVtxHandle vtHd) const;
    int GetPolygonTag(KwShellPlgHandle plHd) const;
    KWRESULT SetVertexTag(KwShellVtxHandle vtHd, int tag);
    KWRESULT SetPolygonTag(KwShellPlgHandle plHd, int tag);

    // ---- ids and navigation --------------------------------------------------

    int CountVertices() const;
    int CountPolygons() const;
    int GetVertexId(KwShellVtxHandle vtHd) const;  // -1 for null or foreign
    int GetPolygonId(KwShellPlgHandle plHd) const;
    KwShellVtxHandle GetVertexHandleFromId(int id) const;  // null out of range
    KwShellPlgHandle GetPolygonHandleFromId(int id) const;
    KWRESULT CacheItemIds();  // constant-time ids until the next removal
    KWRESULT DropItemIdCache();

    // null gives the first (last); the last (first) gives null. No ownership
    // check: they follow the item's own links.
    KwShellVtxHandle GetNextVertex(KwShellVtxHandle vtHd) const;
    KwShellPlgHandle GetNextPolygon(KwShellPlgHandle plHd) const;
    KwShellVtxHandle GetPrevVertex(KwShellVtxHandle vtHd) const;
    KwShellPlgHandle GetPrevPolygon(KwShellPlgHandle plHd) const;

    // The list's own cursor, which deletion moves past a removed item: the
    // next call returns the current item and advances; null at the end.
    void RewindVertexCursor();
    KwShellVtxHandle NextVertexByCursor();
    void RewindPolygonCursor();
    KwShellPlgHandle NextPolygonByCursor();

    KwShellVtxHandle GetVertexById(int id) const
    {
        return GetVertexHandleFromId(id);
    }
    KwShellPlgHandle GetPolygonById(int id) const
    {
        return GetPolygonHandleFromId(id);
    }
    KWRESULT VertexPositionById(KwVec3 &pos, int id) const;
    int GetVertexReferenceCount(int id) const;
    int PolygonVertexCountById(int id) const;
    // The polygon's vertex ids into buf; 1 when all of them fitted.
    KWRESULT PolygonVertexIds(int buf[], int size, int plId) const;
    template <int N>
    KWRESULT PolygonVertexPositionsById(KwArray<KwVec3, N> &out, int plId) const
    {
        return PolygonVertexPositions(out, GetPolygonHandleFromId(plId));
    }
    KWRESULT PolygonNormalById(KwVec3 &nom, int plId) const;
    KWRESULT SetPolygonNormalById(int plId, const KwVec3 &nom);
    KWRESULT PolygonColorById(KwRgbColor &col, int plId) const;
    KWRESULT SetPolygonColorById(int plId, const KwRgbColor &col);
    KWRESULT DeleteVertexById(int id);
    KWRESULT DeletePolygonById(int id);

    int GetMaxPolygonVertexCount() const;  // 0 for no polygons

    // ---- freezing --------------------------------------------------------------

    KWRESULT FreezeVertex(KwShellVtxHandle vtHd);  // only an unused vertex
    KWRESULT FreezePolygon(KwShellPlgHandle plHd);
    KWRESULT MeltVertex(KwShellVtxHandle vtHd);
    KWRESULT MeltPolygon(KwShellPlgHandle plHd);
    KWRESULT DeleteFrozenVertex(KwShellVtxHandle vtHd);  // no hook
    KWRESULT DeleteFrozenPolygon(KwShellPlgHandle plHd);
    KWRESULT DeleteAllFrozenVertices();  // hooks called
    KWRESULT DeleteAllFrozenPolygons();

    // ---- boxes -------------------------------------------------------------------

    KWRESULT BoundingBox(KwVec3 &min, KwVec3 &max) const;  // after the matrix
    KWRESULT OwnFrameBoundingBox(KwVec3 &min, KwVec3 &max) const;  // before it

    // ---- search table (kwshellsearch.h) --------------------------------------

    // Empties the table and enters every vertex, then every polygon. Refused
    // when one is attached already or for null.
    KWRESULT AttachSearchTable(KwShellSearchTable *search);
    KWRESULT DetachSearchTable();
    const KwShellSearchTable *GetSearchTable() const
    {
        return searchTable;
    }

    // ---- editing (kwshelledit.cpp) ---------------------------------------------

    KwShellVtxHandle AddVertex(const KwVec3 &pos);  // null when no item can be had
    int AddVertexGetId(const KwVec3 &pos);           // -1 on failure
    KwShellPlgHandle AddPolygon(int n, const KwShellVtxHandle vtHd[]);
    // A whole list of polygons, with the results of AddPolygon called for
    // each in turn (kwshelleditbatch.cpp): polygon i is the loop of the
    // count[i] handles after polygon i-1's in loops (none for a count below
    // 0, which is refused); made[i], unless made is null, gets its handle or
    // null. Keys, loops, reference counts, messages and an attached table
    // end as one by one, and the hooks are called in the same order, but the
    // counts of the whole list are raised before the first polygon is made;
    // a hook must not remove vertices meanwhile. 1 when every polygon was
    // added; 0 without a polygon for a count below 0 or a null count.
    KWRESULT AddPolygons(KwShellPlgHandle made[], int nPlg, const int count[], const KwShellVtxHandle loops[]);
    KwShellPlgHandle AddPolygonById(int n, const int vtId[]);
    // A new vertex per position and a polygon through them; with attribute
    // 0 or more and values given, each new vertex gets free attribute 3 =
    // attribute and free attribute 4 = its value.
    KwShellPlgHandle AddPolygonVertex(int n, const KwVec3 pos[], int attribute, const int values[]);
    KwShellPlgHandle AddPolygonVertex(int n, const KwVec3 pos[]);
    int AddPolygonVertexGetId(int n, const KwVec3 pos[]);
    KWRESULT DeleteVertex(KwShellVtxHandle vtHd);  // only an unused vertex
    KWRESULT DeletePolygon(KwShellPlgHandle plHd);  // the vertices stay
    KWRESULT ReplacePolygonVertices(KwShellPlgHandle plHd, int n, const KwShellVtxHandle vtHd[]);
    KWRESULT ReplacePolygonVerticesById(int plId, int n, const int vtId[]);
    KWRESULT MoveVertex(KwShellVtxHandle vtHd, const KwVec3 &pos);
    KWRESULT MoveVertexById(int id, const KwVec3 &pos);
    KWRESULT InvertPolygon(KwShellPlgHandle plHd);
    KWRESULT InvertPolygonById(int id);
    // To the end of the polygon list; handle, key, loop and data stay.
    KWRESULT MovePolygonToEnd(KwShellPlgHandle plHd);
    KWBOOL CheckVertexIds(int n, const int ids[]) const;  // every id names a vertex

    // With force 0 only a polygon whose normal is zero gets one; unless
    // ignoreOldDirection is 1, the new normal keeps the old one's side.
    KWRESULT RecomputePolygonNormal(KwShellPlgHandle plHd, int force, int ignoreOldDirection);
    KWRESULT RecomputeAllPolygonNormals(int force, int ignoreOldDirection);
    // Per vertex the normalised sum of the normals of the polygons using it;
    // weighted, each times the polygon's corner angle there.
    KWRESULT ComputeVertexNormals(int weighted);

    // Splits a polygon of four or more vertices into triangles along its
    // diagonals: new polygons with its colour, normal and free attributes,
    // listed in out; the source goes when deleteSource is 1. Repeated
    // vertices are dropped first. On failure the triangles made so far are
    // deleted and the source stays.
    KWRESULT Triangulate(KwArray<KwShellPlgHandle> &out, KwShellPlgHandle plHd, int deleteSource);

    KWRESULT MergePolygonsFromSameSource();  // polygons with equal free attributes 2 and 3
    // The loop of A and B joined at their first shared edge; 0 when they
    // share none or cap < nA + nB.
    static KWRESULT MergeLoopsAtSharedEdge(int &nOut, KwShellVtxHandle out[], int cap, int nA,
                                           const KwShellVtxHandle a[], int nB,
                                           const KwShellVtxHandle b[]);
    // Removes the first back-and-forth (x, y, x) from the loop; 0 when none.
    static KWRESULT RemoveLoopBackAndForth(int &n, KwShellVtxHandle loop[]);

    // Copies the stored positions, polygons, normals, colours, attributes,
    // the matrix and the normals-valid flag; keys are the copy's own.
    KWRESULT CopyFrom(const KwShell &from);

    // Free attribute 4, the temporary mark.
    KWRESULT SaveFreeAttribute4OfAllPolygons(KwArray<int> &saved) const;
    KWRESULT RestoreFreeAttribute4OfAllPolygons(const KwArray<int> &saved);
    KWRESULT SetFreeAttribute4OfAllPolygons(int value);
    KWRESULT SaveFreeAttribute4OfAllVertices(KwArray<int> &saved) const;
    KWRESULT RestoreFreeAttribute4OfAllVertices(const KwArray<int> &saved);
    KWRESULT SetFreeAttribute4OfAllVertices(int value);
    // Each given item and its neighbours get value; their old values are
    // listed (an item may stand twice). Needs the search table.
    KWRESULT SaveFreeAttribute4OfPolygonAndNeighbor(KwArray<KwShellSavedPolygonAttribute, 64> &saved,
                                                    int n, const KwShellPlgHandle plHd[], int value);
    KWRESULT SaveFreeAttribute4OfVertexAndNeighbor(KwArray<KwShellSavedVertexAttribute, 64> &saved,
                                                   int n, const KwShellVtxHandle vtHd[], int value);
    // Writes the values back from the last pair to the first.
    KWRESULT RestoreFreeAttribute4OfPolygons(int n, const KwShellSavedPolygonAttribute saved[]);
    KWRESULT RestoreFreeAttribute4OfVertices(int n, const KwShellSavedVertexAttribute saved[]);

    // 1 when no corner turns with a cosine at or above cosLimit and no edge
    // repeats (either direction); fewer than 3 vertices: 1.
    KWBOOL CheckPolygonLoop(int n, const KwShellVtxHandle loop[], double cosLimit) const;

    // ---- queries (kwshellquery.cpp, kwshellray.cpp) ----------------------------

    double GetPolygonArea(KwShellPlgHandle plHd) const;
    KWRESULT PolygonCenter(KwVec3 &c, KwShellPlgHandle plHd) const;  // origin when empty
    KWRESULT GetCenterOfVertexList(KwVec3 &c, int n, const KwShellVtxHandle vtHd[]) const;
    KWRESULT GetEdgeCenter(KwVec3 &c, KwShellVtxHandle a, KwShellVtxHandle b) const;
    double GetEdgeLength(KwShellVtxHandle a, KwShellVtxHandle b) const;
    double GetPolylineLength(int n, const KwShellVtxHandle vtHd[]) const;
    double GetAngleBetweenPolygons(KwShellPlgHandle p, KwShellPlgHandle q) const;  // radians
    double GetCornerTurnCosine(KwShellVtxHandle a, KwShellVtxHandle b, KwShellVtxHandle c) const;
    double GetMaxCornerCosine(int n, const KwShellVtxHandle loop[]) const;  // -1 below 3
    double GetPolygonMaxCornerCosine(KwShellPlgHandle plHd) const;
    KWRESULT ComputePolygonNormal(KwVec3 &nom, KwShellPlgHandle plHd) const;
    KWRESULT GetAverageNormalAtVertex(KwVec3 &nom, KwShellVtxHandle vtHd) const;  // needs the table

    KWBOOL IsOverlappingPolygon(KwShellPlgHandle plHd) const;  // needs the table
    KWRESULT GetVerticesOfPolygons(KwArray<KwShellVtxHandle> &out, int n, const KwShellPlgHandle plHd[]);
    // The polygons reached from seed across edges whose normal is within
    // cosThreshold of the seed's; excluded holds polygon keys (or null).
    KWRESULT GetPolygonGroupByNormalSimilarity(KwArray<KwShellPlgHandle> &group, KwShellPlgHandle seed,
                                               const KwKeySet *excluded, double cosThreshold) const;
    KWRESULT GetCircumferentialAngleOfPolygonGroup(double &minAngle, KwShellVtxHandle &minVtx,
                                                   double &maxAngle, KwShellVtxHandle &maxVtx,
                                                   const KwVec3 &axisPoint, const KwVec3 &axisDir,
                                                   int n, const KwShellPlgHandle plHd[]) const;

    // Rays and segments. Every polygon is tested, with all its positions (the
    // ray count passes over those whose box the ray cannot come near).
    // Counts the polygons that the ray from org along dir passes through:
    // inside (0) for an odd count, outside (1) for an even one, the boundary
    // (2) when org lies on a polygon, undetermined (3) when the ray meets an
    // edge.
    KWSIDE CountRayIntersection(int &count, const KwVec3 &org, const KwVec3 &dir, KwShellPlgHandle skip,
                                int debug) const;
    KWSIDE CountRayIntersection(int &count, const KwVec3 &org, const KwVec3 &dir, int skipId,
                                int debug) const;  // skipId < 0: none
    // Tries up to 256 directions; 3 when none gives an answer.
    KWSIDE IsInsideSolid(const KwVec3 &pos, int debug) const;
    // The polygon whose crossing with the segment start..start+vec lies
    // nearest to start, strictly between the ends; null when none.
    KwShellPlgHandle CastRay(KwVec3 &hit, const KwVec3 &start, const KwVec3 &vec) const;
    int CastRayToPolygonId(KwVec3 &hit, const KwVec3 &start, const KwVec3 &vec) const;  // -1: none
    KWRESULT CollectSegmentCrossings(KwArray<KwVec3> &points, const KwVec3 &start, const KwVec3 &vec) const;

    // ---- indexes over the mesh (kwoctree.cpp, kwshelllatticeray.cpp) -------------

    // An octree over the box scaled by factor about its centre, refined to
    // depth where polygons pass, its other leaves classified inside or
    // outside (kwoctree.h). 0 when a split found no memory.
    KWRESULT MakeOctree(KwShellOctree &octree, int depth, double factor);
    // The crossings of the segment with the polygons, inside or on their
    // boundary, in the order the polygons were tested (not by distance);
    // with a lattice only the polygons of the cells of the segment's box.
    KWRESULT ShootFiniteRay(KwArray<KwVec3> &points, KwArray<KwShellPlgHandle, 16> &polygons, const KwVec3 &start,
                            const KwVec3 &end, const KwShellLattice *lattice) const;
    // The same for the ray from origin along dir, as far as the mesh's box
    // grown by 2% about its centre.
    KWRESULT ShootInfiniteRay(KwArray<KwVec3> &points, KwArray<KwShellPlgHandle, 16> &polygons,
                              const KwVec3 &origin, const KwVec3 &dir, const KwShellLattice *lattice) const;


    // ---- file formats (kwshellsrf.cpp, kwshellfile.cpp) ------------------------

    KWRESULT BegimMergeSrf();  // a new reading state
    KWRESULT BeginLoadSrf();   // the same on an emptied shell
    // 1 when the line was understood. A malformed line (a vertex number that
    // names no vertex read so far, a record with too few words) is reported
    // with "Load Error", refused, and makes the read fail at its end.
    int ReadSrfLine(const char *line, KwArray<KwShellPlgHandle> *boundary = nullptr,
                    KwArray<KwShellVtxHandle> *rMarked = nullptr);
    // Frees the reading state; 0 when no read was under way or a malformed
    // line was met.
    KWRESULT EndMergeSrf();
    KWRESULT ReadSrfFile(const char *fn, KwArray<KwShellPlgHandle> *boundary = nullptr,
                         KwArray<KwShellVtxHandle> *rMarked = nullptr);
    KWRESULT MergeSrfFile(const char *fn, KwArray<KwShellPlgHandle> *boundary = nullptr,
                          KwArray<KwShellVtxHandle> *rMarked = nullptr);
    KWRESULT SaveSrf(const char *fn, int nBoundary = 0, const KwShellPlgHandle boundary[] = nullptr,
                     int nRMarked = 0, const KwShellVtxHandle rMarked[] = nullptr);

    KWRESULT SaveMsh(int &nLeftOut, const char *fn);
    KWRESULT MergeMsh(const char *fn);
    KWRESULT LoadMsh(const char *fn);
    KWRESULT LoadTri(const char *fn);  // adds to the shell
    KWRESULT SaveVdq(int &nLeftOut, const char *fn);
    KWRESULT MergeVdq(const char *fn);
    KWRESULT LoadVdq(const char *fn);
    KWRESULT MergeVf(const char *fn);
    KWRESULT LoadVf(const char *fn);
    // ---- orientation repair (kwshellrepair.cpp) ---------------------------------
    //
    // Both repairs need the search table, use free attribute 4 of the
    // polygons as the done mark (given back at the end) and list the
    // polygons whose loops they reversed; 1 when every polygon was covered.
    // Orientation spreads only over edges used by exactly two polygons;
    // overlapping polygons get a zero normal and count as covered.

    // Trusts the stored normals where they are longer than the tolerance.
    KWRESULT RepairPolygonOrientationBasedOnNormal(KwArray<KwShellPlgHandle> &flipped);
    KWRESULT RepairPolygonOrientationBasedOnNormal();
    // Spreads from polygons settled by casting a ray outward from them.
    KWRESULT RepairFlipDirectionAssumingClosedShell(KwArray<KwShellPlgHandle> &flipped);
    KWRESULT RepairFlipDirectionAssumingClosedShell();
    KWRESULT FindRepairFlipDirectionOfOneReliablePolygon(KwArray<KwShellPlgHandle> &flipped,
                                                         KwShellPlgHandle plHd);
    // nRepaired rises by one per polygon settled; 0 when out of memory.
    KWRESULT RecursivelyRepairFlipDirection(int &nRepaired, KwArray<KwShellPlgHandle> &flipped,
                                            KwShellPlgHandle seed);
    KWRESULT PushNeighborsForRepair(KwShellRepairStack &stack, KwShellPlgHandle plHd) const;
    KWRESULT RepairFlipDirectionOfNeighbor(KwArray<KwShellPlgHandle> &flipped, const KwShellRepairStep &step);

    // ---- star shape (kwshellstar.cpp) --------------------------------------------
    //
    // 1 when every vertex and edge of the mesh is seen from the centre
    // without a polygon or an edge in between. Builds an edge list of its own
    // when given none. Free attribute 4 of the vertices is given back.
    KWBOOL IsStarShape(const KwVec3 &centre, const KwShellEdgeList *edgeList);

    // ---- coincident-vertex merging (kwshellvertexmerge.cpp) ----------------------
    //
    // Groups of vertices lying within a tolerance of each other become one
    // vertex: the loops are rewritten to the survivor, the others deleted.
    // The survivor of a group is the vertex with the lowest search key (the
    // one made first). Progress lines go through the print statement of
    // KwPrintf.

    // Sets every vertex's merge mapping: to the survivor of its group, found
    // by a box query of half-size tolerance in a KD tree of the vertices.
    KWRESULT MapCoincidentVertices(double tolerance);
    KWRESULT MergeCoincidentVertices(int &nDeleted, double tolerance);
    // Merges the pairs of vertices closer than KwTolerance that fall into one
    // cell of an nx x ny x nz lattice over the shell (pairs split by a cell
    // face stay apart). 0, with nothing merged, when the lattice cannot be
    // made (also for a shell whose vertices all coincide).
    KWRESULT MergeCoincidentVerticesByLattice(int &nDeleted, int nx, int ny, int nz);
    KWRESULT MergeCoincidentVerticesByLattice(int nx, int ny, int nz);

private:
    KwShellSearchTable *searchTable;  // not owned
    int matrixOn;
    KwMatrix4x4 matrix;
    KwListContainer<KwShellPolygon> plgList;
    KwListContainer<KwShellVertex> vtxList;
    KwListContainer<KwShellPolygon> frozenPlgList;
    KwListContainer<KwShellVertex> frozenVtxList;
    unsigned nextSearchKey;
    int polygonNormalsValid;
    KwShellSrfReadState *srfState;  // owned; null while no SRF read is under way
    mutable int boxCached;
    mutable KwVec3 boxMin, boxMax;
    mutable int ownBoxCached;
    mutable KwVec3 ownBoxMin, ownBoxMax;

    static KwListItem<KwShellVertex> *Writable(KwShellVtxHandle vtHd)
    {
        return const_cast<KwListItem<KwShellVertex> *>(vtHd);
    }
    static KwListItem<KwShellPolygon> *Writable(KwShellPlgHandle plHd)
    {
        return const_cast<KwListItem<KwShellPolygon> *>(plHd);
    }
    // The file read of SRF text builds loops in place (kwshellsrf.cpp).
    friend class KwShellSrfReadState;
    static KwArray<KwShellVtxHandle, 4> &LoopOf(KwShellPlgHandle plHd)
    {
        return Writable(plHd)->element.loop;
    }
    void DropBoxCache()
    {
        boxCached = 0;
        ownBoxCached = 0;
    }
    void GrowBoxCache(KwShellVtxHandle vtHd);
    KwShellVtxHandle AddStoredVertex(const KwVec3 &own);  // own frame, no matrix
    KWRESULT ToOwnFrame(KwVec3 &own, const KwVec3 &pos) const;
    bool IsLiveLoop(int n, const KwShellVtxHandle vtHd[]) const;
    bool IsFrozenLoopLive(const KwShellPolygon &plg) const;
    void LowerReferenceCounts(const KwShellPolygon &plg);
    void RaiseReferenceCounts(const KwShellPolygon &plg);
    void ReleasePolygonItem(KwShellPlgHandle plHd);
    // A new polygon with the loop, its counts not raised and no table told;
    // null, with nothing left of it, when no item or loop can be had.
    KwShellPlgHandle MakePolygonItem(int n, const KwShellVtxHandle vtHd[]);
    KwShellPlgHandle AddCountedPolygon(int verdict, int n, const KwShellVtxHandle vtHd[], const unsigned keys[]);
    void DropSrfReadState();
    KWRESULT ReadSrfFileWith(const char *fn, KwArray<KwShellPlgHandle> *boundary,
                             KwArray<KwShellVtxHandle> *rMarked, int load);
    KWRESULT ReadSrfStream(void *fp, const char *fn, int skipExtensionLines,
                           KwArray<KwShellPlgHandle> *boundary, KwArray<KwShellVtxHandle> *rMarked);
};

template <int N>
KWRESULT KwShell::CopyPolygonVertices(KwArray<KwShellVtxHandle, N> &out, KwShellPlgHandle plHd) const
{
    int n;
    const KwShellVtxHandle *list;
    if (PolygonVertexList(n, list, plHd) != KWOK) {
        out.Set(0, nullptr);
        return KWERR;
    }
    return out.Set(n, list);
}

template <int N>
KWRESULT KwShell::PolygonVertexPositions(KwArray<KwVec3, N> &out, KwShellPlgHandle plHd) const
{
    int n;
    const KwShellVtxHandle *list;
    if (PolygonVertexList(n, list, plHd) != KWOK) {
        out.Set(0, nullptr);
        return KWERR;
    }
    if (out.Set(n, nullptr) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < n; ++i) {
        VertexPosition(out[i], list[i]);
    }
    return KWOK;
}

// Replaces the edge a-b in every polygon that uses it by the given vertices
// (inserted reversed where the polygon runs b to a); a and b themselves are
// dropped. Needs the search table.
KWRESULT KwReplaceShellEdge(KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b, int n,
                            const KwShellVtxHandle newVtx[]);
// 1 when any polygon of one shell interferes with a polygon of the other
// (kwcollisionshape.h: the same test for shells tested again and again).
// Free attribute 3 of every polygon of both is set: 1 for a polygon in some
// interfering pair, else 0.
KWBOOL KwCheckShellCollision(KwShell &s1, KwShell &s2);
// Adds the source's vertices (at the positions it reports) and polygons to
// the destination; normals, colours and attributes are not copied.
KWRESULT KwAppendShell(KwShell &dst, const KwShell &src);
#endif
