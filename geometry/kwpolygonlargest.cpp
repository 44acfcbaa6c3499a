// The largest triangle of many points. Visiting every triple costs the cube
// of the count: a polygon of a thousand vertices would take seconds, once
// for its frame and again for its normal. The largest triangle has its
// corners on the convex hull of the points in their plane, and on a convex
// outline the best third corner moves forward as the second does, so the
// search costs the sorting of the points and the square of the hull's size.

#include "geometry/kwpolygonlocal.h"

#include <math.h>

#include "core/kwarray.h"
#include "core/kwsort.h"

namespace {

struct Flat {
    KwArray<KwVec2, 1> at;  // the points in their plane
    KwArray<int, 1> hull;   // indices of the hull's corners, counter-clockwise
};

// Twice the signed area of the turn p -> q -> r.
double Turn(const KwVec2 &p, const KwVec2 &q, const KwVec2 &r)
{
    return KwCross2(q - p, r - p);
}

// The plane's normal: the outline's area vector, or, when that vanishes (an
// outline whose loops cancel), the normal of a spanning triangle (the first
// point, the one farthest from it, the one farthest from the line through
// both). Zero when the points lie on a line.
KwVec3 PlaneNormal(int n, const KwVec3 v[])
{
    KwVec3 area(0, 0, 0);
    int far = 0;
    for (int k = 0; k < n; ++k) {
        const KwVec3 &a = v[k];
        const KwVec3 &b = v[(k + 1) % n];
        area = area + KwVec3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                             (a.x() - b.x()) * (a.y() + b.y()));
        far = (v[k] - v[0]).GetSquareLength() > (v[far] - v[0]).GetSquareLength() ? k : far;
    }
    if (area.Normalize() == KWOK) {
        return area;
    }
    KwVec3 widest(0, 0, 0);
    for (int k = 0; k < n; ++k) {
        KwVec3 c;
        KwCrossProduct(c, v[far] - v[0], v[k] - v[0]);
        widest = c.GetSquareLength() > widest.GetSquareLength() ? c : widest;
    }
    widest.Normalize();
    return widest;
}

bool Flatten(KwArray<KwVec2, 1> &at, int n, const KwVec2 v[])
{
    return at.Set(n, v) == KWOK;
}

bool Flatten(KwArray<KwVec2, 1> &at, int n, const KwVec3 v[])
{
    KwVec3 normal = PlaneNormal(n, v);
    if (normal == KwVecZero() || at.Alloc(n, 0) != KWOK) {
        return false;
    }
    KwVec3 e1 = fabs(normal.x()) < 0.6 ? KwVec3(1, 0, 0) : KwVec3(0, 1, 0);
    KwVec3 e2;
    KwCrossProduct(e2, normal, e1);
    e2.Normalize();
    KwCrossProduct(e1, e2, normal);
    for (int k = 0; k < n; ++k) {
        at[k].Set(KwDot3(v[k], e1), KwDot3(v[k], e2));
    }
    return true;
}

// The indices sorted by x, then y.
bool SortedByPosition(KwArray<int, 1> &order, const KwArray<KwVec2, 1> &at)
{
    int n = at.GetN();
    KwArray<double, 1> key;
    if (order.Alloc(n, 0) != KWOK || key.Alloc(n, 0) != KWOK) {
        return false;
    }
    for (int k = 0; k < n; ++k) {
        order[k] = k;
        key[k] = at[k].x();
    }
    KwQuickSort(n, key.GetArray(), order.GetArray());
    for (int first = 0, last; first < n; first = last) {
        for (last = first + 1; last < n && key[last] == key[first]; ++last) {
        }
        for (int k = first; k < last; ++k) {
            key[k] = at[order[k]].y();
        }
        KwQuickSort(last - first, key.GetArray() + first, order.GetArray() + first);
    }
    return true;
}

// The corners of the convex hull, counter-clockwise, without points on its
// sides (monotone chains over the sorted points).
bool MakeHull(Flat &f)
{
    KwArray<int, 1> order;
    int n = f.at.GetN();
    if (!SortedByPosition(order, f.at) || f.hull.Alloc(2 * n, 0) != KWOK) {
        return false;
    }
    int h = 0;
    for (int pass = 0; pass < 2; ++pass) {
        int floor = h + 2;  // the upper chain keeps the lower one
        for (int s = 0; s < n; ++s) {
            int k = order[pass == 0 ? s : n - 1 - s];
            while (h >= floor && Turn(f.at[f.hull[h - 2]], f.at[f.hull[h - 1]], f.at[k]) <= 0.0) {
                --h;
            }
            f.hull[h++] = k;
        }
        --h;  // the last point of a chain is the first of the other
    }
    f.hull.Resize(h < 0 ? 0 : h);
    return true;
}

double HullArea(const Flat &f, int i, int j, int k)
{
    int h = f.hull.GetN();
    return Turn(f.at[f.hull[i % h]], f.at[f.hull[j % h]], f.at[f.hull[k % h]]);
}

// For every first corner i, the third corner k follows the second corner j
// round the hull while the area grows.
void LargestOnHull(int best[3], const Flat &f)
{
    int h = f.hull.GetN();
    double largest = -1.0;
    for (int i = 0; i < h; ++i) {
        int k = i + 2;
        for (int j = i + 1; j < i + h - 1; ++j) {
            k = k <= j ? j + 1 : k;
            while (k + 1 < i + h && HullArea(f, i, j, k + 1) >= HullArea(f, i, j, k)) {
                ++k;
            }
            double a = HullArea(f, i, j, k);
            if (a > largest) {
                largest = a;
                best[0] = f.hull[i];
                best[1] = f.hull[j % h];
                best[2] = f.hull[k % h];
            }
        }
    }
}

void SortThree(int t[3])
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 2; ++k) {
            if (t[k] > t[k + 1]) {
                KwSwap(t[k], t[k + 1]);
            }
        }
    }
}

template <class V>
KWRESULT FindOnHull(const V *&a, const V *&b, const V *&c, int n, const V v[])
{
    a = &v[0];
    b = &v[1];
    c = &v[2];
    Flat f;
    if (!Flatten(f.at, n, v) || !MakeHull(f)) {
        return KWOK;  // points on a line: no triangle beats the first three
    }
    if (f.hull.GetN() < 3) {
        return KWOK;
    }
    int best[3] = {0, 1, 2};
    LargestOnHull(best, f);
    SortThree(best);
    a = &v[best[0]];
    b = &v[best[1]];
    c = &v[best[2]];
    return KWOK;
}

}  // namespace

KWRESULT KwFindLargestTriangleOnHull(const KwVec3 *&a, const KwVec3 *&b, const KwVec3 *&c, int n, const KwVec3 v[])
{
    return FindOnHull(a, b, c, n, v);
}

KWRESULT KwFindLargestTriangleOnHull(const KwVec2 *&a, const KwVec2 *&b, const KwVec2 *&c, int n, const KwVec2 v[])
{
    return FindOnHull(a, b, c, n, v);
}
