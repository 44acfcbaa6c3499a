// Splitting pieces along their own diagonals: the choice of a diagonal, the
// split of one piece, and the recursive splitting behind triangulation and
// convex decomposition.

#include <math.h>

#include <new>

#include "geometry/kwinside.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwsword.h"

namespace {

enum {
    KWSWORD_CLEARANCE = 0,
    KWSWORD_ANGLE = 1,
    KWSWORD_ABSOLUTE_ANGLE = 2,
    KWSWORD_FIRST = 3,
    KWSWORD_CLEARANCE_TOO = 4
};

// The smallest squared distance of the vertices other than k and j from the
// line through k and j; false when k and j are too close to give a line.
bool Clearance(double &score, int n, const KwVec2 v[], int k, int j)
{
    KwVec2 u = v[j] - v[k];
    if (u.Normalize() != KWOK) {
        return false;
    }
    score = HUGE_VAL;
    for (int m = 0; m < n; ++m) {
        if (m != k && m != j) {
            double c = KwCross2(v[m] - v[k], u);
            score = fmin(score, c * c);
        }
    }
    return true;
}

KwVec2 UnitFrom(const KwVec2 &from, const KwVec2 &to)
{
    KwVec2 d = to - from;
    d.Normalize();  // a zero edge stays zero and counts as square to everything
    return d;
}

// 2 minus the largest cosine between the diagonal and the four edges at its
// ends: the wider the smallest angle, the higher the score.
double AngleScore(int n, const KwVec2 v[], int k, int j, bool absolute)
{
    KwVec2 kj = UnitFrom(v[k], v[j]);
    KwVec2 jk = UnitFrom(v[j], v[k]);
    double c[4] = {KwDot2(kj, UnitFrom(v[k], v[(k + 1) % n])), KwDot2(kj, UnitFrom(v[k], v[(k + n - 1) % n])),
                   KwDot2(jk, UnitFrom(v[j], v[(j + 1) % n])), KwDot2(jk, UnitFrom(v[j], v[(j + n - 1) % n]))};
    double largest = -HUGE_VAL;
    for (double x : c) {
        largest = fmax(largest, absolute ? fabs(x) : x);
    }
    return 2.0 - largest;
}

// Deletes vertex k from every array of the piece that holds one per vertex.
void DeleteVertex(KwSwordPolygon &p, int k, bool ids, bool tags)
{
    p.positions.Delete(k);
    p.projected.Delete(k);
    if (ids) {
        p.vertexIds.Delete(k);
    }
    if (tags) {
        p.vertexTags.Delete(k);
    }
}

// After a cut at a touching point the part holds that point twice, side by
// side (or as last and first): a vertex equal to the one kept after it goes.
// The walk from the last vertex down does not compare the first vertex with
// the second; that is done at the end, else a part that starts on the
// touching point would come back whole and be cut there again, endlessly.
void RemoveDoubledVertices(KwSwordPolygon &p)
{
    int n = p.positions.GetN();
    if (n < 2) {
        return;
    }
    bool ids = p.HasIdPerVertex();
    bool tags = p.HasTagPerVertex();
    KwVec3 reference = p.positions[0];
    for (int k = n - 1; k >= 1; --k) {
        if (p.positions[k] == reference) {
            DeleteVertex(p, k, ids, tags);
        } else {
            reference = p.positions[k];
        }
    }
    while (p.positions.GetN() >= 2 && p.positions[1] == p.positions[0]) {
        DeleteVertex(p, 1, ids, tags);
    }
}

}  // namespace

KWBOOL KwSword::FindSplitDiagonal(int &i, int &j, const KwSwordPolygon &piece, int type) const
{
    i = -1;
    j = -1;
    int n = piece.positions.GetN();
    const KwVec2 *v = piece.projected.GetArray();
    double best = 0.0;
    int firstI = -1, firstJ = -1;  // the first valid diagonal
    for (int k = 0; k < n; ++k) {
        for (int m = k + 1; m < n; ++m) {
            if (KwCanSplitPolygon2(n, v, k, m) != KWTRUE) {
                if (piece.positions[k] == piece.positions[m]) {
                    i = k;  // the outline touches itself here: cut there first
                    j = m;
                    return KWTRUE;
                }
                continue;
            }
            if (firstI < 0) {
                firstI = k;
                firstJ = m;
            }
            double score;
            bool better = false;
            if (type == KWSWORD_CLEARANCE || type == KWSWORD_CLEARANCE_TOO) {
                // Zero clearance puts a third vertex on the diagonal's line;
                // such a diagonal is taken only when there is no other.
                better = Clearance(score, n, v, k, m) && score > best;
            } else if (type == KWSWORD_ANGLE || type == KWSWORD_ABSOLUTE_ANGLE) {
                score = AngleScore(n, v, k, m, type == KWSWORD_ABSOLUTE_ANGLE);
                better = score >= best;
            } else if (type == KWSWORD_FIRST) {
                i = k;
                j = m;
                return KWTRUE;
            }
            if (better) {
                best = score;
                i = k;
                j = m;
            }
        }
    }
    if (i < 0 && (type == KWSWORD_CLEARANCE || type == KWSWORD_CLEARANCE_TOO)) {
        // Every valid diagonal has zero clearance (common with collinear
        // vertices): any of them still splits the piece into two proper ones.
        i = firstI;
        j = firstJ;
    }
    return (i >= 0 && j >= 0 && i != j) ? KWTRUE : KWFALSE;
}

KWRESULT KwSword::SplitPieceArrays(KwSwordPolygon &first, KwSwordPolygon &second, const KwSwordPolygon &piece,
                                   int a, int b)
{
    if (KwSplitArrayAtTwoIndices(first.positions, second.positions, piece.positions, a, b) != KWOK ||
        KwSplitArrayAtTwoIndices(first.projected, second.projected, piece.projected, a, b) != KWOK) {
        return KWERR;
    }
    if (piece.HasIdPerVertex() &&
        KwSplitArrayAtTwoIndices(first.vertexIds, second.vertexIds, piece.vertexIds, a, b) != KWOK) {
        return KWERR;
    }
    if (piece.HasTagPerVertex() &&
        KwSplitArrayAtTwoIndices(first.vertexTags, second.vertexTags, piece.vertexTags, a, b) != KWOK) {
        return KWERR;
    }
    first.mark = second.mark = piece.mark;
    first.markValue = second.markValue = piece.markValue;
    return KWOK;
}

// parts: the new pieces (first part, then second), null when neither part
// has three vertices. 0 only when memory ran out (parts then null).
KWRESULT KwSword::SplitPiece(KwSwordPolygonList *&parts, const KwSwordPolygon &piece, int i, int j) const
{
    parts = nullptr;
    bool pinch = piece.positions[i] == piece.positions[j];
    KwSwordPolygonList *first = new (std::nothrow) KwSwordPolygonList;
    KwSwordPolygonList *second = new (std::nothrow) KwSwordPolygonList;
    if (first == nullptr || second == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwSword::SplitPiece()");
    }
    if (first == nullptr || second == nullptr ||
        SplitPieceArrays(first->element, second->element, piece, i, j) != KWOK) {
        delete first;
        delete second;
        return KWERR;
    }
    KwSwordPolygonList *made[2] = {first, second};
    for (KwSwordPolygonList *part : made) {
        if (pinch) {
            RemoveDoubledVertices(part->element);
        }
        if (part->element.positions.GetN() >= 3) {
            parts = KwSwordPolygonList::Append(parts, part);
        } else {
            delete part;
        }
    }
    return KWOK;
}

// parts: what the piece becomes, null when it stays as it is. After running
// out of memory (0) parts may still hold pieces that cover the piece.
KWRESULT KwSword::SplitPieceRecursively(KwSwordPolygonList *&parts, const KwSwordPolygon &piece, int type,
                                        bool convexAlone) const
{
    parts = nullptr;
    if (IsLargePiece(piece)) {
        return SplitLargePiece(parts, piece, type, convexAlone);
    }
    const KwArray<KwVec2, 1> &v = piece.projected;
    if (convexAlone && KwCheckConvexByTurn2(v.GetN(), v.GetArray()) == KWTRUE) {
        return KWOK;
    }
    int i, j;
    if (FindSplitDiagonal(i, j, piece, type) != KWTRUE) {
        return KWOK;
    }
    if (SplitPiece(parts, piece, i, j) != KWOK) {
        return KWERR;
    }
    return SplitList(parts, type, convexAlone);
}

// From the last piece to the first: a piece that splits is taken out and its
// parts go to the end of the list.
KWRESULT KwSword::SplitList(KwSwordPolygonList *&list, int type, bool convexAlone) const
{
    KwSwordPolygonList *node = KwSwordPolygonList::Last(list);
    while (node != nullptr) {
        KwSwordPolygonList *prev = KwSwordPolygonList::Prev(node);
        KwSwordPolygonList *parts;
        KWRESULT result = SplitPieceRecursively(parts, node->element, type, convexAlone);
        if (parts != nullptr) {
            ReplaceNode(list, node, parts);
        }
        if (result != KWOK) {
            return KWERR;
        }
        node = prev;
    }
    return KWOK;
}

void KwSword::ReplaceNode(KwSwordPolygonList *&list, KwSwordPolygonList *node, KwSwordPolygonList *parts)
{
    list = KwSwordPolygonList::Detach(node);
    delete node;
    list = KwSwordPolygonList::Append(list, parts);
}

KWRESULT KwSword::SplitAllPieces(int type)
{
    return SplitList(pieces, type, false);
}

KWRESULT KwSword::SplitIntoConvexPieces(int type)
{
    return SplitList(pieces, type, true);
}
