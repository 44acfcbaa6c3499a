// Splitting large pieces. Scoring every pair of vertices, each tested
// against every edge, costs the cube of the vertex count for one diagonal;
// a piece of some hundreds of vertices would take minutes. A large piece is
// instead cut by diagonals found in time linear in its size (an ear, or the
// vertex an ear's triangle hides), one after another without recursion,
// until its parts are small enough for the scored search.

#include <math.h>

#include "geometry/kwinside.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwsword.h"

namespace {

// Twice the signed area of the projected outline.
double TwiceArea(int n, const KwVec2 v[])
{
    double s = 0.0;
    for (int k = 0; k < n; ++k) {
        const KwVec2 &a = v[k];
        const KwVec2 &b = v[(k + 1) % n];
        s += a.x() * b.y() - b.x() * a.y();
    }
    return s;
}

// Positive when r lies to the left of p->q, scaled by the outline's
// orientation so that a convex corner of the outline turns positive.
double Turn(const KwVec2 &p, const KwVec2 &q, const KwVec2 &r, double orientation)
{
    return orientation * KwCross2(q - p, r - p);
}

// The vertex with the smallest x (then y): a corner of the convex hull, so a
// convex corner of any outline that does not touch itself there.
int Leftmost(int n, const KwVec2 v[])
{
    int best = 0;
    for (int k = 1; k < n; ++k) {
        if (v[k].x() < v[best].x() || (v[k].x() == v[best].x() && v[k].y() < v[best].y())) {
            best = k;
        }
    }
    return best;
}

// The diagonal that the corner t offers: its neighbours a-b when no other
// vertex lies in the triangle (a, t, b) or on its sides, else t and the
// vertex in the triangle farthest from a-b (nothing can then lie between
// t and that vertex). False when t is not a convex corner (a corner next to
// its own copy turns by nothing and is not).
bool CornerDiagonal(int &i, int &j, int n, const KwVec2 v[], int t, double orientation)
{
    int a = (t + n - 1) % n;
    int b = (t + 1) % n;
    if (Turn(v[a], v[t], v[b], orientation) <= 0.0) {
        return false;
    }
    KwVec2 ab = v[b] - v[a];
    double slack = KwTolerance * ab.Length();  // a vertex that close to a side counts as on it
    int hidden = -1;
    double farthest = -HUGE_VAL;
    for (int q = 0; q < n; ++q) {
        if (v[q] == v[a] || v[q] == v[t] || v[q] == v[b]) {
            continue;  // the corners themselves, and copies of them, hide nothing
        }
        if (Turn(v[a], v[t], v[q], orientation) < -slack || Turn(v[t], v[b], v[q], orientation) < -slack ||
            Turn(v[b], v[a], v[q], orientation) < -slack) {
            continue;
        }
        double d = Turn(v[b], v[a], v[q], orientation);
        if (d > farthest) {
            farthest = d;
            hidden = q;
        }
    }
    i = hidden < 0 ? a : t;
    j = hidden < 0 ? b : hidden;
    if (i > j) {
        KwSwap(i, j);
    }
    return true;
}

// The first pair of vertices at one position, where the outline touches
// itself.
bool TouchingPair(int &i, int &j, const KwSwordPolygon &piece)
{
    int n = piece.positions.GetN();
    for (i = 0; i < n; ++i) {
        for (j = i + 1; j < n; ++j) {
            if (piece.positions[i] == piece.positions[j]) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Tries the convex corners from the leftmost on. In a simple outline the
// first convex corner gives a valid diagonal, so a failure is rare;
// spareTries, shared by all the parts of one piece, bounds the corners tried
// beyond the first, so that an outline that crosses itself cannot cost the
// cube of its size. A cut at a touching point comes last.
KWBOOL KwSword::FindLargePieceDiagonal(int &i, int &j, const KwSwordPolygon &piece, int type,
                                       int &spareTries) const
{
    int n = piece.positions.GetN();
    const KwVec2 *v = piece.projected.GetArray();
    double area = TwiceArea(n, v);
    bool scored = type >= 0 && type <= 4;  // other types find no diagonal but a touching point
    if (scored && area != 0.0) {
        double orientation = area > 0.0 ? 1.0 : -1.0;
        int first = Leftmost(n, v);
        bool triedOne = false;
        for (int k = 0; k < n && (!triedOne || spareTries > 0); ++k) {
            if (!CornerDiagonal(i, j, n, v, (first + k) % n, orientation)) {
                continue;  // a corner that is not convex costs one turn test
            }
            if (KwCanSplitPolygon2(n, v, i, j) == KWTRUE) {
                return KWTRUE;
            }
            spareTries -= triedOne ? 1 : 0;
            triedOne = true;
        }
    }
    if (spareTries < n) {
        return KWFALSE;
    }
    spareTries -= n;
    return TouchingPair(i, j, piece) ? KWTRUE : KWFALSE;
}

bool KwSword::IsLargePiece(const KwSwordPolygon &piece)
{
    return piece.positions.GetN() > kScoredSearchLimit;
}

// The parts wait in a list and are taken from its end; a part is finished
// when it is small (then the scored search splits it), convex where convex
// parts are left alone, or without a diagonal. The parts finished, the
// parts waiting and the one at hand always cover the piece, so a failure
// hands them all back.
KWRESULT KwSword::SplitLargePiece(KwSwordPolygonList *&parts, const KwSwordPolygon &piece, int type,
                                  bool convexAlone) const
{
    parts = nullptr;
    int spareTries = 4 * piece.positions.GetN() + 64;
    KwSwordPolygonList *waiting = nullptr;
    KWRESULT result = SplitLargePart(waiting, piece, type, convexAlone, spareTries);
    while (result == KWOK && waiting != nullptr) {
        KwSwordPolygonList *node = KwSwordPolygonList::Last(waiting);
        waiting = KwSwordPolygonList::Detach(node);
        const KwSwordPolygon &part = node->element;
        bool large = IsLargePiece(part);
        KwSwordPolygonList *made = nullptr;
        result = large ? SplitLargePart(made, part, type, convexAlone, spareTries)
                       : SplitPieceRecursively(made, part, type, convexAlone);
        if (made == nullptr) {
            parts = KwSwordPolygonList::Append(parts, node);
            continue;
        }
        delete node;
        // The halves of a large part wait again; a small part comes back
        // split to the end.
        KwSwordPolygonList *&to = large ? waiting : parts;
        to = KwSwordPolygonList::Append(to, made);
    }
    parts = KwSwordPolygonList::Append(parts, waiting);
    if (convexAlone && result == KWOK) {
        MergeConvexPieces(parts);
    }
    return result;
}

// made: the two halves of a large part, or null when it is finished as it
// is (convex and to be left alone, or without a diagonal).
KWRESULT KwSword::SplitLargePart(KwSwordPolygonList *&made, const KwSwordPolygon &part, int type, bool convexAlone,
                                 int &spareTries) const
{
    made = nullptr;
    const KwArray<KwVec2, 1> &v = part.projected;
    if (convexAlone && KwCheckConvexByTurn2(v.GetN(), v.GetArray()) == KWTRUE) {
        return KWOK;
    }
    int i, j;
    if (FindLargePieceDiagonal(i, j, part, type, spareTries) != KWTRUE) {
        return KWOK;
    }
    return SplitPiece(made, part, i, j);
}
