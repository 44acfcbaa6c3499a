// Convex pieces of a large piece, merged again across the diagonals that
// cut them where the union stays convex. The linear-time diagonals of a
// large piece are mostly ears, which leave triangles; two pieces that share
// a diagonal and make a convex piece together need not stay apart.

#include <stdint.h>
#include <string.h>

#include <new>

#include "core/kwsort.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwsword.h"

namespace {

// One side of a piece: its piece and its ends, copies of the piece's own
// positions (a diagonal's ends are bit for bit the same in both pieces).
struct Side {
    int piece;
    KwVec3 from, to;
};

bool Identical(const KwVec3 &a, const KwVec3 &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

unsigned Mix(const KwVec3 &p)
{
    uint64_t h = 0;
    for (int k = 0; k < 3; ++k) {
        double d = k == 0 ? p.x() : (k == 1 ? p.y() : p.z());
        uint64_t bits;
        memcpy(&bits, &d, sizeof bits);
        h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
    }
    return (unsigned)(h >> 32);
}

// The same key for both directions of a side.
unsigned SideKey(const KwVec3 &a, const KwVec3 &b)
{
    return Mix(a) + Mix(b);
}

// Vertex k of the piece is from and vertex k + 1 is to; -1 when none.
int FindSide(const KwSwordPolygon &piece, const KwVec3 &from, const KwVec3 &to)
{
    int n = piece.positions.GetN();
    for (int k = 0; k < n; ++k) {
        if (Identical(piece.positions[k], from) && Identical(piece.positions[(k + 1) % n], to)) {
            return k;
        }
    }
    return -1;
}

// Appends count elements of source from index start on, cyclically.
template <class T>
bool AppendCyclic(KwArray<T, 1> &out, const KwArray<T, 1> &source, int start, int count)
{
    int n = source.GetN();
    for (int k = 0; k < count; ++k) {
        if (out.Append(source[(start + k) % n]) != KWOK) {
            return false;
        }
    }
    return true;
}

// The outline of a, from the end of its side ka round to its start, then
// that of b past the same diagonal (b's side kb runs the other way).
template <class T>
bool Join(KwArray<T, 1> &out, const KwArray<T, 1> &a, int ka, const KwArray<T, 1> &b, int kb)
{
    return AppendCyclic(out, a, ka + 1, a.GetN()) && AppendCyclic(out, b, kb + 2, b.GetN() - 2);
}

// Both pieces joined across the diagonal; false when memory ran out.
bool JoinPieces(KwSwordPolygon &out, const KwSwordPolygon &a, int ka, const KwSwordPolygon &b, int kb)
{
    out.mark = a.mark;
    out.markValue = a.markValue;
    bool ok = Join(out.positions, a.positions, ka, b.positions, kb) &&
              Join(out.projected, a.projected, ka, b.projected, kb);
    if (ok && a.HasIds() && a.HasIdPerVertex() && b.HasIdPerVertex()) {
        ok = Join(out.vertexIds, a.vertexIds, ka, b.vertexIds, kb);
    }
    if (ok && a.vertexTags.GetN() > 0 && a.HasTagPerVertex() && b.HasTagPerVertex()) {
        ok = Join(out.vertexTags, a.vertexTags, ka, b.vertexTags, kb);
    }
    return ok;
}

int Owner(KwArray<int, 1> &owner, int piece)
{
    while (owner[piece] != piece) {
        owner[piece] = owner[owner[piece]];
        piece = owner[piece];
    }
    return piece;
}

// Joins the pieces now holding side s and the piece other when the second
// runs along s the other way and the union is convex: the joined piece
// takes the first one's place in node and goes to the end of the list.
void MergeAcross(KwSwordPolygonList *&parts, KwArray<KwSwordPolygonList *, 1> &node, KwArray<int, 1> &owner,
                 const Side &s, int other)
{
    int a = Owner(owner, s.piece);
    int b = Owner(owner, other);
    if (a == b) {
        return;
    }
    const KwSwordPolygon &pa = node[a]->element;
    const KwSwordPolygon &pb = node[b]->element;
    int ka = FindSide(pa, s.from, s.to);
    int kb = FindSide(pb, s.to, s.from);
    if (ka < 0 || kb < 0) {
        return;
    }
    KwSwordPolygonList *joined = new (std::nothrow) KwSwordPolygonList;
    if (joined == nullptr || !JoinPieces(joined->element, pa, ka, pb, kb) ||
        KwCheckConvexByTurn2(joined->element.projected.GetN(), joined->element.projected.GetArray()) != KWTRUE) {
        delete joined;
        return;
    }
    parts = KwSwordPolygonList::Detach(node[a]);
    delete node[a];
    parts = KwSwordPolygonList::Append(parts, joined);
    node[a] = joined;
    owner[b] = a;
}

}  // namespace

// Sides are sorted by a key of their two ends, so that the two sides of a
// diagonal meet; a merge keeps the first piece, which then holds both.
void KwSword::MergeConvexPieces(KwSwordPolygonList *&parts)
{
    KwArray<KwSwordPolygonList *, 1> node;
    KwArray<Side, 1> sides;
    KwArray<unsigned, 1> keys;
    KwArray<int, 1> order, owner;
    for (KwSwordPolygonList *p = parts; p != nullptr; p = KwSwordPolygonList::Next(p)) {
        const KwArray<KwVec3, 1> &v = p->element.positions;
        int piece = node.GetN();
        if (node.Append(p) != KWOK || owner.Append(piece) != KWOK) {
            return;
        }
        for (int k = 0; k < v.GetN(); ++k) {
            Side s = {piece, v[k], v[(k + 1) % v.GetN()]};
            if (sides.Append(s) != KWOK || keys.Append(SideKey(s.from, s.to)) != KWOK ||
                order.Append(order.GetN()) != KWOK) {
                return;
            }
        }
    }
    KwQuickSort(keys.GetN(), keys.GetArray(), order.GetArray());
    for (int first = 0, last; first < keys.GetN(); first = last) {
        for (last = first + 1; last < keys.GetN() && keys[last] == keys[first]; ++last) {
        }
        for (int s = first; s < last; ++s) {
            for (int t = s + 1; t < last; ++t) {
                MergeAcross(parts, node, owner, sides[order[s]], sides[order[t]].piece);
            }
        }
    }
    for (int i = 0; i < node.GetN(); ++i) {
        if (owner[i] != i) {
            parts = KwSwordPolygonList::Detach(node[i]);
            delete node[i];
        }
    }
}

