#ifndef KWCOLLISIONSHAPE_H
#define KWCOLLISIONSHAPE_H

// KwCollisionShape: a shell's polygons read once for the collision test of
// two meshes, then placed by the shell's matrix whenever that changes.
//
// An object's collision shell keeps its polygons all its life and only moves:
// reading the polygons again for every pair it is tested against costs more
// than the test. The shape keeps each polygon's corners in the shell's own
// frame; the first test after the shell's matrix has changed moves them
// (through the shell's own transform, so every position is the one the shell
// itself reports) and takes each polygon's box and the box of them all, and
// the normal of a polygon is found the first time a test needs it. The
// result is the one KwCheckShellCollision gives for the two shells, to the
// last bit, and KwCheckShapeCollision sets the same free attribute 3 on the
// shells' polygons (KwShapesMeet leaves it).
//
// Contract:
// - Prepare reads the shell's loops as they stand; after an edit of the
//   shell's vertices or polygons, Prepare again. Its matrix (on or off, and
//   its value) and the normals-valid flag are read at every test.
// - The shape keeps a pointer to the shell, which must outlive it or be
//   prepared again; a shape is not copied (prepare the copy's own).
// - A polygon whose positions cannot be read keeps none and meets nothing.
// - A test that finds no two polygon boxes meeting is remembered (per thread,
//   by the numbers of the two placings) and answers the same test either way
//   round without trying the polygons again, until either shape is placed
//   anew or prepared again.
// - A test that found the two apart also keeps (per thread, by the two
//   preparations) how far apart their polygon boxes lay and the matrices
//   they were placed by; until the shells' matrices could have moved a
//   corner of one that far toward a corner of the other, later tests
//   answer at once, without placing either.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "geometry/mesh/kwshellitem.h"

class KwShell;

class KwCollisionShape
{
public:
    KwCollisionShape();
    KwCollisionShape(const KwCollisionShape &) = delete;
    KwCollisionShape &operator=(const KwCollisionShape &) = delete;

    // KWERR when memory runs out; the shape is then empty and meets nothing.
    KWRESULT Prepare(KwShell &shell);
    void Clear();  // empty, without a shell

    // A box that holds every vertex of the shell as its matrix places it,
    // from the box in the shell's own frame, without moving a vertex: a
    // little larger than the tightest (by a millionth of a millionth of the
    // positions' size, more than the rounding of the placing), so that
    // nothing outside it can meet anything. KWERR without vertices.
    KWRESULT GetBoundingBox(KwVec3 &lo, KwVec3 &hi) const;
    // The bounding box's lowest height (its lo.y), the same to the last bit,
    // without the rest of the box.
    KWRESULT GetLowestHeight(double &lo) const;

private:
    friend KWBOOL KwCheckShapeCollision(KwCollisionShape &a, KwCollisionShape &b);
    friend KWBOOL KwShapesMeet(KwCollisionShape &a, KwCollisionShape &b);
    static KWBOOL Check(KwCollisionShape &a, KwCollisionShape &b, int marking);

    // One polygon: its corners in the corner arrays, its box among the
    // boxes (min at 2i, max at 2i + 1), its normal once known.
    struct Polygon {
        KwShellPlgHandle plHd = nullptr;
        KwShellPolygon *marked = nullptr;  // the polygon its mark is set on, null when none
        int first = 0, count = 0;  // count 0: positions not read
        int normalKnown = 0;
        KwVec3 normal;
    };

    // The polygons, in order, whose boxes meet the box lo..hi; 0 when the
    // list could not be made.
    int NearPolygons(KwArray<int, 256> &near, const KwVec3 &lo, const KwVec3 &hi) const;
    // 1 when a test of the two at their present placings found no pair of
    // polygon boxes that meet; keep 1 first keeps that this one did.
    static int KeptApart(const KwCollisionShape &a, const KwCollisionShape &b, int keep);
    // The gap between the two shapes' polygon boxes kept with the matrices
    // it was found at: StillApart gives 1 when the shells' present matrices
    // cannot have closed it, KeepGap keeps a gap found at them.
    static int StillApart(const KwCollisionShape &a, const KwCollisionShape &b);
    static void KeepGap(const KwCollisionShape &a, const KwCollisionShape &b, double gap);
    // The two in the order of their preparations and their shells' present
    // matrices; 0 for a shape with itself, or without a preparation or a
    // matrix switched on.
    static int Ordered(const KwCollisionShape *&lo, const KwCollisionShape *&hi, const double *now[2]);
    // Not above the gap between any polygon box of this shape and any of
    // the other's, at their present placings.
    double PolygonGap(const KwCollisionShape &other) const;

    KwShell *shell;
    // The preparation's number, unique in the process (0 when empty), and
    // the farthest any corner lies from the shell's own origin.
    unsigned long long preparation;
    double ownReach;
    int hasVertex;
    KwVec3 ownMin, ownMax;  // of every vertex, in the shell's own frame
    KwArray<Polygon> polygons;
    KwArray<KwVec3> ownCorners;  // in the shell's own frame, loop by loop
    KwArray<int> cornerSource;   // the corner each is copied from when placed, see Place
    KwArray<KwVec3> corners;     // placed by the matrix below
    KwArray<KwVec3> boxes;
    KwVec3 min, max;    // of every polygon with positions
    int hasBox;         // 1 when some polygon has positions
    int placed;         // 1 while corners and boxes follow the matrix below
    int placedMatrixOn;
    KwMatrix4x4 placedMatrix;
    // The placing's number, unique in the process (0 before the first), and
    // 1 when none of its polygon boxes holds a NaN.
    unsigned long long placing;
    int boxesOrdered;
    KwArray<KwShellPolygon *> marks;  // of the polygons that have one
    // The bounding box of GetBoundingBox and the matrix it was found for.
    mutable int boxKnown;
    mutable KwMatrix4x4 boxMatrix;
    mutable KwVec3 boxLo, boxHi;

    void Place();
    const KwVec3 &Normal(int i);
    void SetMarks(int value);
    void SetMark(int i, int value);
};

// 1 when any polygon of one shape's shell interferes with a polygon of the
// other's; free attribute 3 of every polygon of both shells is set, 1 for a
// polygon in some interfering pair, else 0. An unprepared shape meets nothing.
KWBOOL KwCheckShapeCollision(KwCollisionShape &a, KwCollisionShape &b);
// The same answer without touching free attribute 3: for a caller that never
// reads the marks (the flight's collision test of every close pair at every
// frame, where clearing them cost a fifth of the test).
KWBOOL KwShapesMeet(KwCollisionShape &a, KwCollisionShape &b);

#endif
