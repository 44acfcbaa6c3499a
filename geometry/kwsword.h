#ifndef KWSWORD_H
#define KWSWORD_H

// KwSword: the polygon slicer. It takes one planar polygon and cuts it into
// pieces: along its own diagonals (triangulation, convex decomposition), by a
// plane, by another polygon, or by a line of the xy plane. Every operation
// works on all current pieces and replaces a cut piece by its parts.
//
// Contract:
// - SetPolygon discards every piece and log entry and starts over with one
//   piece; it fails (empty sword) for fewer than three points or when memory
//   runs out. The projection matrix of the polygon's own frame is made once
//   there; every piece keeps its vertices' images in that frame, on which the
//   2-D tests (diagonals, convexity) run.
// - Vertex ids are the caller's (or none). A cut that makes a vertex on an
//   edge of a piece with ids gives it a new negative id (-1, -2, ... within
//   one set-up) and logs (id of the edge's first end, id of its second end,
//   new id, position). The same position cut again, from a neighbouring piece
//   sharing the edge, reuses the logged id, so the pieces meet without
//   cracks. ReplaceVertexId turns a new id into the caller's own.
// - Pieces and log entries are list nodes; indexed reads seek through the
//   list, in constant time after Encache (which every cut drops again).
//   Arrays handed out point into the sword and live until the next cut or
//   set-up.
// - A split that would leave no part of three vertices keeps the piece. The
//   cutting operations return 1; the exceptions are named at each.
// - Diagonal splits score every pair of vertices (by the type) only in
//   pieces of up to kScoredSearchLimit vertices. A larger piece is first cut
//   by diagonals found in linear time (an ear of the outline, or the vertex
//   an ear's triangle hides), whatever the type, until its parts are that
//   small; splitting a polygon of n vertices then costs about n^2. Where
//   convex pieces are asked for, neighbouring pieces of such a piece whose
//   union is convex are then joined again.
//   The diagonals are valid by the same test either way; a large outline
//   that crosses itself may keep parts that the scored search would split.
// - With the debug flag 1 the plane cut prints its trace lines through the
//   print statement of KwPrintf.

#include "core/kwarray.h"
#include "core/kwbaseclass.h"
#include "core/kwlist.h"
#include "core/kwresult.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwplane.h"
#include "geometry/kwvec.h"
#include "geometry/kwwizard.h"

// One piece: 3-D positions, their images in the polygon's frame, optional
// ids and tags (empty, or one per vertex; tags ride along through splits),
// and the mark that a marking cut sets.
class KwSwordPolygon : public KwBaseClass
{
public:
    int mark;       // 1: lies inside the polygon of a marking cut
    int markValue;  // the value given with that mark
    KwArray<KwVec3, 1> positions;
    KwArray<KwVec2, 1> projected;
    KwArray<int, 1> vertexIds;
    KwArray<int, 1> vertexTags;

    KwSwordPolygon();
    KwSwordPolygon(const KwSwordPolygon &other);
    KwSwordPolygon &operator=(const KwSwordPolygon &other);
    ~KwSwordPolygon() override;

    const char *ClassName() const override;  // "KwSwordPolygon"
    KwClassRecord *ClassInfo() const override;
    static KwClassRecord *ClassRecord();

    // Copies both ints and all four arrays; 0 when memory ran out (the copy
    // is then incomplete). Assignment is this copy with the result dropped.
    KWRESULT CopyFrom(const KwSwordPolygon &other);
    // Replaces the vertices by n new ones; ids too when ids is not null. 0
    // (piece unchanged) when memory runs out.
    KWRESULT SetVertices(int n, const KwVec3 p[], const KwVec2 q[], const int ids[]);

    bool HasIds() const
    {
        return vertexIds.GetN() > 0;
    }
    bool HasIdPerVertex() const
    {
        return vertexIds.GetN() == positions.GetN();
    }
    bool HasTagPerVertex() const
    {
        return vertexTags.GetN() == positions.GetN();
    }
};

// A vertex made by a cut on the edge between two id'd vertices.
class KwSwordNewVertexLog : public KwBaseClass
{
public:
    int reserved;  // 0
    int endId1;    // id of the cut edge's first end
    int endId2;    // id of its second end
    int newId;     // the new vertex's id
    KwVec3 position;

    KwSwordNewVertexLog();
    KwSwordNewVertexLog(const KwSwordNewVertexLog &other);
    KwSwordNewVertexLog &operator=(const KwSwordNewVertexLog &other);
    ~KwSwordNewVertexLog() override;

    const char *ClassName() const override;  // "KwSwordNewVertexLog"
    KwClassRecord *ClassInfo() const override;
    static KwClassRecord *ClassRecord();
};

typedef KwList<KwSwordPolygon> KwSwordPolygonList;
typedef KwList<KwSwordNewVertexLog> KwSwordNewVertexLogList;

class KwSword : public KwWizard
{
public:
    int debug;  // 1: the plane cut prints its trace

    KwSword();
    KwSword(const KwSword &other);  // an empty sword; copies nothing
    KwSword &operator=(const KwSword &) = delete;
    ~KwSword() override;

    const char *ClassName() const override;  // "KwSword"
    KwClassRecord *ClassInfo() const override;
    static KwClassRecord *ClassRecord();

    // Set-up with n points and, when ids is not null, one id per point.
    KWRESULT SetPolygon(int n, const KwVec3 positions[], const int ids[] = nullptr);
    KWRESULT SetPolygon(int n, const KwVec2 points[], const int ids[] = nullptr);  // z = 0

    // Piece i, 0-based in list order: null, 0 or -1 for a bad index.
    int CountPolygons() const;
    const KwArray<KwVec3, 1> *GetPolygon(int i) const;
    const KwArray<int, 1> *GetPolygonVertexIds(int i) const;  // may be empty
    int GetPolygonVertexCount(int i) const;
    int GetPolygonMark(int i, int &value) const;  // the mark, value set; -1: no piece i
    // Copy at most capacity vertices of piece i; 0 when the capacity was too
    // small, 1 otherwise (a bad index copies nothing and gives 1).
    KWRESULT CopyPolygon(KwVec3 out[], int capacity, int i) const;
    KWRESULT CopyPolygonPointers(const KwVec3 *out[], int capacity, int i) const;
    KWRESULT CopyPolygon2(KwVec2 out[], int capacity, int i) const;  // x and y

    int CountNewVertexLogs() const;
    const KwSwordNewVertexLog *GetNewVertexLog(int i) const;  // null for a bad index

    void Encache();  // indexed reads of pieces and logs become direct
    KWRESULT ReplaceVertexId(int oldId, int newId);  // pieces and log entries
    // Inserts the vertex between a and b in every piece but piece skip (-1:
    // none) that has them as neighbours, in either order; with the id where
    // the piece has ids.
    void AddVertexOnEdge(const KwVec3 &a, const KwVec3 &b, const KwVec3 &position, const KwVec2 &projectedPosition,
                         int id, int skip);

    // Diagonal choice: 0 or 4 largest clearance, 1 widest angles, 2 angles
    // farthest from parallel, 3 first valid diagonal. 0 when memory ran out
    // (the pieces not yet split are kept).
    KWRESULT SplitAllPieces(int type);
    KWRESULT SplitIntoConvexPieces(int type);  // convex pieces are left alone

    KWRESULT SlashByPlane(const KwPlane &plane);
    // 0 (nothing cut) when the points have no plane.
    KWRESULT SlashByPolygon(int n, const KwVec3 points[]);
    // For a cutting polygon in the pieces' plane: cuts along its edges and
    // marks the pieces inside it with value. 0 when it has no normal.
    KWRESULT SlashByPolygonAndMark(int n, const KwVec3 points[], int value);
    // The vertical plane through (point, 0) along direction; 0 for a
    // direction shorter than KwTolerance.
    KWRESULT SlashBy2DLine(const KwVec2 &point, const KwVec2 &direction);

private:
    int nextNewVertexId;
    KwMatrix4x4 projection;  // the polygon's plane onto the xy plane
    KwSwordPolygonList *pieces;
    KwSwordNewVertexLogList *logs;

    void Clear();
    KwVec2 Project(const KwVec3 &p) const;
    const KwSwordPolygon *Piece(int i) const;

    // Diagonals (kwswordsplit.cpp).
    static KWRESULT SplitPieceArrays(KwSwordPolygon &first, KwSwordPolygon &second, const KwSwordPolygon &piece,
                                     int a, int b);
    KWBOOL FindSplitDiagonal(int &i, int &j, const KwSwordPolygon &piece, int type) const;
    KWRESULT SplitPiece(KwSwordPolygonList *&parts, const KwSwordPolygon &piece, int i, int j) const;
    KWRESULT SplitPieceRecursively(KwSwordPolygonList *&parts, const KwSwordPolygon &piece, int type,
                                   bool convexAlone) const;
    KWRESULT SplitList(KwSwordPolygonList *&list, int type, bool convexAlone) const;

    // Large pieces (kwswordlarge.cpp): above this many vertices a diagonal is
    // found in linear time instead of by scoring every pair.
    static const int kScoredSearchLimit = 16;
    static bool IsLargePiece(const KwSwordPolygon &piece);
    KWBOOL FindLargePieceDiagonal(int &i, int &j, const KwSwordPolygon &piece, int type, int &spareTries) const;
    KWRESULT SplitLargePiece(KwSwordPolygonList *&parts, const KwSwordPolygon &piece, int type,
                             bool convexAlone) const;
    KWRESULT SplitLargePart(KwSwordPolygonList *&made, const KwSwordPolygon &part, int type, bool convexAlone,
                            int &spareTries) const;
    // Joins neighbouring convex pieces whose union is convex (kwswordmerge.cpp).
    static void MergeConvexPieces(KwSwordPolygonList *&parts);
    // Takes node out of list and deletes it; parts go to the end of list.
    static void ReplaceNode(KwSwordPolygonList *&list, KwSwordPolygonList *node, KwSwordPolygonList *parts);

    // Cuts (kwswordslash.cpp).
    KWRESULT FindAddSlashPoint(KwArray<int, 1> &slashPoints, KwSwordPolygon &piece, const KwPlane &plane);
    KWRESULT NewVertexId(int &id, const KwSwordPolygon &piece, int v, int w, const KwVec3 &x);
    KwSwordPolygonList *SeparateByMulti(const KwSwordPolygon &piece, const KwArray<int, 1> &slashPoints) const;
    KWRESULT SlashOnePolygon(const KwPlane &plane, int n, const KwVec3 cutter[]);
    KWRESULT SlashPiece(KwSwordPolygonList *node, const KwPlane &plane, int n, const KwVec3 cutter[]);
    void MarkPiecesInside(int n, const KwVec3 points[], int value);
    void Trace(const char *line) const;
};

// Appends source[0..a] and then source[b..n-1] to first and source[a..b]
// to second (both hold the elements at a and b). 0 for indices outside
// 0 <= a <= b < n, or when memory runs out.
template <class T, int N>
KWRESULT KwSplitArrayAtTwoIndices(KwArray<T, N> &first, KwArray<T, N> &second, const KwArray<T, N> &source, int a,
                                  int b)
{
    int n = source.GetN();
    if (a < 0 || b < a || b >= n) {
        return KWERR;
    }
    const T *s = source.GetArray();
    if (first.Append(a + 1, s) != KWOK || first.Append(n - b, s + b) != KWOK ||
        second.Append(b - a + 1, s + a) != KWOK) {
        return KWERR;
    }
    return KWOK;
}

#endif
