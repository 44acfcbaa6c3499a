// The ray index: the tree of polygon boxes and the counts through it.
//
// A ray through a large closed mesh comes near a few of its polygons; the
// count over every polygon reads all of them for each ray, in a mesh whose
// faces name their vertices in no order each a wait for memory. Through the
// tree a ray reads the boxes along its way, and the polygons it comes near
// are then tested in the shell's order, so the first that ends a count is
// the one that ends it in the count over every polygon.

#include "geometry/mesh/kwshellrayindex.h"

#include <math.h>

#include <algorithm>

#include "core/kwradixsort.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellraylocal.h"

namespace {

// Where a box's centre lies along the curve: its place in a 1024^3 grid over
// the centres' box, the bits of x, y and z taken in turn.
struct Place {
    unsigned key;
    int polygon;
};

const int kCurveBits = 10;

bool IsFinite(const KwVec3 &p)
{
    return KwShellRayLargest(p) < HUGE_VAL;
}

unsigned CurveKey(const KwVec3 &c, const KwVec3 &lo, const KwVec3 &hi)
{
    const double cells = (double)((1 << kCurveBits) - 1);
    unsigned key = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double span = hi[axis] - lo[axis];
        double q = span > 0.0 ? (c[axis] - lo[axis]) / span * cells : 0.0;
        unsigned cell = q > 0.0 ? (q < cells ? (unsigned)q : (unsigned)cells) : 0u;
        for (int bit = 0; bit < kCurveBits; ++bit) {
            key |= ((cell >> bit) & 1u) << (3 * bit + axis);
        }
    }
    return key;
}

}  // namespace

KwShellRayIndex::KwShellRayIndex() : shell(nullptr), nLevel(0)
{
}

KWRESULT KwShellRayIndex::Make(const KwShell &s)
{
    shell = &s;
    nLevel = 0;
    polygon.Set(0, nullptr);
    level[0].Set(0, nullptr);
    KwShellRayPositions p;
    for (KwShellPlgHandle plHd = s.GetNextPolygon(nullptr); plHd != nullptr; plHd = s.GetNextPolygon(plHd)) {
        if (s.PolygonVertexCount(plHd) == 0) {
            continue;  // the count passes over it too
        }
        if (s.PolygonVertexPositions(p, plHd) != KWOK) {
            return KWERR;
        }
        Box box;
        KwShellRayBox(box.mn, box.mx, p);
        double width = KwShellRayLargest(box.mn) + KwShellRayLargest(box.mx);
        box.width = width < HUGE_VAL ? width : HUGE_VAL;
        if (polygon.Append(plHd) != KWOK || level[0].Append(box) != KWOK) {
            return KWERR;
        }
    }
    if (Order() != KWOK || Stack() != KWOK) {
        nLevel = 0;
        return KWERR;
    }
    return KWOK;
}

// Level 0 and leafPolygon from the polygons' boxes in the shell's order.
KWRESULT KwShellRayIndex::Order()
{
    int n = level[0].GetN();
    KwArray<Place> place;
    KwArray<Box> byPolygon;
    if (place.Set(n, nullptr) != KWOK || leafPolygon.Set(n, nullptr) != KWOK || byPolygon.Set(n, nullptr) != KWOK) {
        return KWERR;
    }
    KwVec3 lo(HUGE_VAL, HUGE_VAL, HUGE_VAL), hi(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    for (int i = 0; i < n; ++i) {
        byPolygon[i] = level[0][i];
        KwVec3 c = (level[0][i].mn + level[0][i].mx) * 0.5;
        if (IsFinite(c)) {
            KwBoxExtend(lo, hi, c);
        }
    }
    for (int i = 0; i < n; ++i) {
        KwVec3 c = (byPolygon[i].mn + byPolygon[i].mx) * 0.5;
        place[i] = {IsFinite(c) ? CurveKey(c, lo, hi) : 0u, i};
    }
    if (KwRadixSortStable(n, place.GetArray()) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < n; ++i) {
        leafPolygon[i] = place[i].polygon;
        level[0][i] = byPolygon[place[i].polygon];
    }
    return KWOK;
}

// The levels above 0, each a box for up to eight of the level below.
KWRESULT KwShellRayIndex::Stack()
{
    nLevel = 1;
    while (level[nLevel - 1].GetN() > 1 && nLevel < kMostLevels) {
        const KwArray<Box> &below = level[nLevel - 1];
        KwArray<Box> &above = level[nLevel];
        if (above.Set((below.GetN() + kFan - 1) / kFan, nullptr) != KWOK) {
            return KWERR;
        }
        for (int j = 0; j < above.GetN(); ++j) {
            Box box = below[kFan * j];
            for (int k = kFan * j + 1; k < kFan * j + kFan && k < below.GetN(); ++k) {
                KwBoxExtend(box.mn, box.mx, below[k].mn);
                KwBoxExtend(box.mn, box.mx, below[k].mx);
                box.width = below[k].width > box.width ? below[k].width : box.width;
            }
            above[j] = box;
        }
        ++nLevel;
    }
    return KWOK;
}

KWRESULT KwShellRayIndex::Near(KwArray<int, 256> &near, const KwVec3 &org, const KwVec3 &dir) const
{
    near.Set(0, nullptr);
    struct Visit {
        int level, box;
    };
    Visit stack[kFan * kMostLevels];
    int top = 0;
    for (int j = nLevel > 0 ? level[nLevel - 1].GetN() - 1 : -1; j >= 0; --j) {
        stack[top++] = {nLevel - 1, j};
    }
    double largestOrg = KwShellRayLargest(org);
    while (top > 0) {
        Visit v = stack[--top];
        const Box &box = level[v.level][v.box];
        if (v.level == 0) {
            if (!KwShellRayMissesBox(org, dir, box.mn, box.mx) && near.Append(leafPolygon[v.box]) != KWOK) {
                return KWERR;
            }
            continue;
        }
        double margin = 2.0 * (3.0 * KwTolerance + 1e-12 * (largestOrg + box.width));
        if (margin < HUGE_VAL && KwShellRayMissesGrownBox(org, dir, box.mn, box.mx, margin)) {
            continue;
        }
        int first = kFan * v.box;
        int end = std::min(first + kFan, level[v.level - 1].GetN());
        for (int k = end - 1; k >= first; --k) {
            stack[top++] = {v.level - 1, k};
        }
    }
    std::sort(near.GetArray(), near.GetArray() + near.GetN());
    return KWOK;
}

KWSIDE KwShellRayIndex::CountRayIntersection(int &count, const KwVec3 &org, const KwVec3 &dir) const
{
    count = 0;
    if (shell == nullptr) {
        return KWSIDE_OUTSIDE;
    }
    KwArray<int, 256> near;
    if (nLevel == 0 || Near(near, org, dir) != KWOK) {
        return shell->CountRayIntersection(count, org, dir, nullptr, 0);
    }
    KwShellRayPositions p;
    for (int i = 0; i < near.GetN(); ++i) {
        KWSIDE side;
        if (KwShellRayPolygonStep(side, count, *shell, polygon[near[i]], org, dir, 0, p)) {
            return side;
        }
    }
    return count % 2 == 1 ? KWSIDE_INSIDE : KWSIDE_OUTSIDE;
}

KWSIDE KwShellRayIndex::IsInsideSolid(const KwVec3 &pos) const
{
    return KwShellInsideAlongDirections(pos, 0, [&](const KwVec3 &dir) {
        int count;
        return CountRayIntersection(count, pos, dir);
    });
}
