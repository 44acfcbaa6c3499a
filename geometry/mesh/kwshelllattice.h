#ifndef KWSHELLLATTICE_H
#define KWSHELLLATTICE_H

// KwShellLattice: a lattice over a closed mesh (KwShell). Each cell lists the
// mesh's vertices in it, the polygons that pass through it and the edge
// pieces entered by the caller, and knows its side: inside the solid (0),
// outside (1), boundary (2: a polygon passes) or undetermined (3).
//
// Contract:
// - Built by SetDomain from a shell that it refers to afterwards: the lattice
//   must not outlive the shell, and the shell must not change unless the
//   lattice is told (AddPolygon, DeletePolygon, RedetermineRegion); a polygon
//   leaves the lattice before it leaves the shell, since the lattice finds it
//   by its search key. Positions are read through the shell's matrix.
// - Building classifies every cell no polygon passes with one inside test of
//   the mesh per connected region of such cells (a flood fill that boundary
//   cells stop), unless DisableInsideOutsideInfo came first. The extra layer
//   of cells beyond the maximum corner is boundary.
// - The polygon-to-cell table ("PlgToLtcCell", polygon search key to the
//   cells that list the polygon) is what DeletePolygon and
//   MakePossibllyCollidingPolygonList need; DisablePolygonToCellTable before
//   SetDomain saves its memory, and those two then report and return 0. It
//   grows with the polygons entered (automatic resizing from the hash size
//   given up to four million buckets), so its buckets stay short.
// - The inside test answers from the cell when its side is known, and by
//   counting crossings of a ray to a nearby cell of known side when the cell
//   is boundary: no search of the whole mesh. Only when no such ray is usable
//   (ten tries) or a cell was left undetermined does the main lattice ask
//   the mesh's own test; a sub-lattice answers 3 then and leaves it to the
//   main lattice. The queries that take a point or region consult the
//   sub-lattice (MakeSubLattice) first where stated.
// - The nearest searches walk rings of cells outward from the point's cell
//   and stop once a ring lies farther than the best found (two rings past
//   the best distance in cells, since the point may sit anywhere in its cell).
// - Region and ray queries list each polygon once and touch only the cells
//   between their inputs. Output arrays are emptied first.
// - Diagnostics go through KwVerbosePrintf; building prints its progress
//   through the print statement of KwPrintf.

#include "core/kwarray.h"
#include "core/kwhashmulti.h"
#include "core/kwresult.h"
#include "geometry/kwlattice.h"
#include "geometry/kwpolygon.h"
#include "geometry/mesh/kwshellitem.h"
#include "geometry/kwvec.h"

class KwShell;

// An edge given to KwShellLattice::AddEdgePiece with the caller's value.
struct KwShellLatticeEdgePiece {
    KwShellVtxHandle edVtHd[2];
    int value;
};

// A cell's indices.
struct KwShellLatticeIndex {
    int x, y, z;
};

// One cell of a polygon in the polygon-to-cell table: the cell and the
// polygon's place in the cell's polygon list when it was entered.
struct KwShellLatticeCellOfPolygon {
    int x, y, z, index;
    bool operator==(const KwShellLatticeCellOfPolygon &o) const
    {
        return x == o.x && y == o.y && z == o.z && index == o.index;
    }
};

class KwShellLatticeElem
{
public:
    KWSIDE side;
    KwArray<KwShellVtxHandle> vtxList;
    KwArray<KwShellPlgHandle> plgList;  // in the order entered
    KwArray<KwShellLatticeEdgePiece> edgList;

    KwShellLatticeElem() : side(KWSIDE_UNKNOWN)
    {
    }
};

typedef KwArray<KwShellPlgHandle, 16> KwShellLatticePolygonList;
typedef KwArray<KwShellVtxHandle, 16> KwShellLatticeVertexList;
typedef KwArray<KwShellLatticeIndex, 64> KwShellLatticeBlockList;

class KwShellLattice : public KwLattice3d<KwShellLatticeElem>
{
public:
    explicit KwShellLattice(int hashSize);
    ~KwShellLattice() override;
    KwShellLattice(const KwShellLattice &) = delete;
    KwShellLattice &operator=(const KwShellLattice &) = delete;

    // ---- switches (before SetDomain) ----------------------------------------
    void DisablePolygonToCellTable();
    void EnableAutoResizing(int minimum, int maximum);  // of the polygon-to-cell table
    void DisableInsideOutsideInfo();
    // 1: the finite-ray shooting keeps its last ray and hits.
    void SetRayRecording(int on)
    {
        recordRay = on;
    }
    KwShellLattice *GetSubLattice()  // null when there is none
    {
        return subLattice;
    }
    const KwShellLattice *GetSubLattice() const
    {
        return subLattice;
    }
    // 1 for an axis on which every vertex had coordinate 0 at the last build.
    void GetFlatness(int &xFlat, int &yFlat, int &zFlat) const
    {
        xFlat = flatX;
        yFlat = flatY;
        zFlat = flatZ;
    }
    const KwArray<KwShellLatticeIndex, 16> &GetIndeterminantCellList() const
    {
        return indeterminantCell;
    }
    void GetRecordedRay(KwVec3 &start, KwVec3 &end) const
    {
        start = recordedStart;
        end = recordedEnd;
    }
    const KwArray<KwVec3> &GetRecordedHitPoints() const
    {
        return recordedHitPoint;
    }
    const KwShellLatticePolygonList &GetRecordedHitPolygons() const
    {
        return recordedHitPolygon;
    }

    // ---- building and upkeep (kwshelllattice.cpp) -----------------------------

    // nx x ny x nz cells over the box of two corners; 0 when the cells cannot
    // be had, or a vertex lies outside the box (ignored in a sub-lattice), or
    // a polygon cannot be entered.
    KWRESULT SetDomain(const KwShell &shell, const KwVec3 &a, const KwVec3 &b, int nx, int ny, int nz);
    // Over the shell's box grown on every side by 2% of its largest extent.
    KWRESULT SetDomain(const KwShell &shell, int nx, int ny, int nz);
    // About cellCount cubic cells over the shell's box (see KwLatticeDivide:
    // a flat mesh gets one cell across its thickness), then the form above.
    KWRESULT SetDomain(const KwShell &shell, int cellCount);

    KWRESULT AddVertex(KwShellVtxHandle vtHd);     // 0 outside the lattice
    KWRESULT DeleteVertex(KwShellVtxHandle vtHd);  // 0 when not found
    // Enters the polygon in every cell it interferes with; those become
    // boundary. 0 only when a list could not grow.
    KWRESULT AddPolygon(KwShellPlgHandle plHd);
    // Takes the polygon out of its cells; a cell left without polygons goes
    // to the indeterminant-cell list (FixIndeterminantCell).
    KWRESULT DeletePolygon(KwShellPlgHandle plHd);
    KWRESULT GetBlockListOfPolygon(KwArray<KwShellLatticeCellOfPolygon> &list, KwShellPlgHandle plHd) const;
    // Classifies the undetermined cells of the range by flooding.
    KWRESULT FillUndeterminedBlocks(const KwShell &shell, int x0, int y0, int z0, int x1, int y1, int z1);
    // Reclassifies the cells of the points' box that are not boundary.
    KWRESULT RedetermineRegion(const KwShell &shell, int n, const KwVec3 p[]);
    // Gives the emptied cells a side; 1 when none is left undecided.
    KWRESULT FixIndeterminantCell();
    // A finer lattice of about cellCount cells over the region where the
    // polygons crowd; 0 when no region qualifies.
    KWRESULT MakeSubLattice(int cellCount);

    // ---- queries (kwshelllatticeinside.cpp, kwshelllatticeray.cpp,
    //      kwshelllatticelist.cpp, kwshelllatticenear.cpp) ----------------------

    // The side of the point; verbose 1 tells which test decided.
    KWSIDE CheckInsideSolid(const KwVec3 &p, int verbose = 0);
    // For a point whose cell is boundary.
    KWSIDE SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary(const KwVec3 &p);
    // The side of the point from the crossings of the segment to the centre
    // of cell (tx, ty, tz), whose side is targetSide; 3 for an unusable ray.
    KWSIDE ShootFiniteRay(const KwVec3 &p, int bx, int by, int bz, int tx, int ty, int tz, KWSIDE targetSide);
    // Whether the segment crosses the polygon's inside (hit); 1 when the
    // answer is clean, 0 when the segment meets the polygon's boundary or a
    // degenerate polygon.
    static KWRESULT CalculatePolygonRayIntersection(int &hit, KwVec3 &hitPoint, int n, const KwVec3 v[],
                                                    const KwVec3 &start, const KwVec3 &end, int debug);
    // The polygon nearest ahead of the origin along the unit direction, not
    // one of the excluded; null (and the origin) when none.
    KWRESULT FindFirstIntersection(KwShellPlgHandle &plHd, KwVec3 &point, const KwVec3 &origin, const KwVec3 &dir,
                                   int nExclude, const KwShellPlgHandle exclude[]) const;
    KWRESULT FindFirstIntersection(KwShellPlgHandle &plHd, KwVec3 &point, const KwVec3 &origin, const KwVec3 &dir,
                                   KwShellPlgHandle exclude = nullptr) const;
    // Every polygon the ray crosses; the parity of the crossings (0 even, 1
    // odd), or 3 when the ray met an edge or cannot be normalised.
    int ShootInfiniteRay(KwArray<KwVec3> &hitPoint, KwShellLatticePolygonList &hitPolygon, const KwVec3 &origin,
                         const KwVec3 &dir, int debug) const;

    KWRESULT MakeListOfPolygonsThatGoThroughTheBlockRegion(KwShellLatticePolygonList &list, int x1, int y1,
                                                           int z1, int x2, int y2, int z2) const;
    KWRESULT MakeListOfPolygonsInRegionOfPoints(KwShellLatticePolygonList &list, int n, const KwVec3 p[]) const;
    KWRESULT MakeListOfPolygonsInBox(KwShellLatticePolygonList &list, const KwVec3 &a, const KwVec3 &b) const;
    KWRESULT MakePossibllyIncludedVertexList(KwShellLatticeVertexList &list, int n, const KwVec3 p[]) const;
    KWRESULT MakePossibllyCollidingPolygonList(KwShellLatticePolygonList &list, KwShellPlgHandle plHd) const;
    // The cells the segment may pass through, at most one slab past its far
    // end; none when it misses the lattice.
    KWRESULT MakeListOfBlocksOnSegment(KwShellLatticeBlockList &list, const KwVec3 &a, const KwVec3 &b) const;

    KWRESULT AddEdgePiece(const KwShellVtxHandle edge[2], int value);
    // The edge piece nearest to the point (among the edges not within 45
    // degrees of direction, when direction is not zero); 0 when none or
    // the point has no cell.
    KWRESULT FindNearestEdgePiece(KwShellVtxHandle edge[2], int &value, double &dist, KwVec3 &nearest,
                                  const KwVec3 &p, const KwVec3 &dir) const;
    // The polygon nearest to the point with its squared distance and the
    // nearest point; null when none.
    KwShellPlgHandle FindNearestPolygon(double &sqDist, KwVec3 &nearest, const KwVec3 &p) const;
    // Compares the inside test with the mesh's own at sample points of every
    // cell; 1 when all agree.
    KWRESULT SelfTest(KwArray<KwVec3> &badPoints);

private:
    int isSubLattice;
    int recordRay;
    KwArray<KwVec3> recordedHitPoint;
    KwShellLatticePolygonList recordedHitPolygon;
    KwVec3 recordedStart, recordedEnd;
    const KwShell *shell;
    int usePlgToCellTable;
    int useInsideOutside;
    int hashSize;
    int flatZ, flatY, flatX;
    KwShellLattice *subLattice;  // owned
    KwArray<KwShellLatticeIndex, 16> indeterminantCell;
    KwFixedLengthToMultiHashTable<KwShellLatticeCellOfPolygon, 1> plgToCellTable;

    KWRESULT AddVertices(const KwShell &shell);
    KWRESULT AddPolygons(const KwShell &shell);
    void Flood(int x, int y, int z, KWSIDE side);
    void FloodRecursive(int x, int y, int z, KWSIDE side, int depth);
    bool IsRegularCell(int x, int y, int z) const
    {
        return 0 <= x && x < nx && 0 <= y && y < ny && 0 <= z && z < nz;
    }
    KWRESULT ClampedRange(KwShellLatticeIndex &lo, KwShellLatticeIndex &hi, int n, const KwVec3 p[]) const;
    KWSIDE DecideFromNeighbors(int x, int y, int z) const;
    void TestCell(KwArray<KwVec3> &badPoints, int x, int y, int z);
    KWSIDE MeshInsideTest(const KwVec3 &p) const;
    void BlockCenter(KwVec3 &c, int x, int y, int z) const;
    int RingLimitAfter(double dist) const;
    KWRESULT FindCrowdedRegion(KwVec3 &rmin, KwVec3 &rmax) const;
};

#endif
