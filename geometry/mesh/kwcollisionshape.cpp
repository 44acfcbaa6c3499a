// The collision of two meshes, through shapes read once and placed when
// their shell moves.

#include "geometry/mesh/kwcollisionshape.h"

#include <math.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

#include "core/kwconstants.h"
#include "geometry/kwbox.h"
#include "geometry/kwcollision.h"
#include "geometry/kwpolygon.h"
#include "geometry/mesh/kwshell.h"

namespace {

// The number of the last placing of any shape: a shape's placing is told
// from every other, of any shape, before or after, by its number.
std::atomic<unsigned long long> lastPlacing(0);
// The same for the preparations of shapes.
std::atomic<unsigned long long> lastPreparation(0);

}  // namespace

KwCollisionShape::KwCollisionShape()
    : shell(nullptr), preparation(0), ownReach(0.0), hasVertex(0), hasBox(0), placed(0), placedMatrixOn(0),
      placing(0), boxesOrdered(0), boxKnown(0)
{
}

void KwCollisionShape::Clear()
{
    shell = nullptr;
    preparation = 0;
    ownReach = 0.0;
    hasVertex = 0;
    polygons.Set(0, nullptr);
    ownCorners.Set(0, nullptr);
    cornerSource.Set(0, nullptr);
    corners.Set(0, nullptr);
    boxes.Set(0, nullptr);
    hasBox = 0;
    placed = 0;
    placing = 0;
    boxesOrdered = 0;
    marks.Set(0, nullptr);
    boxKnown = 0;
}

// The corner of each corner whose position the placing copies: the first
// corner of the same vertex, or the corner itself. A vertex is shared by
// the polygons around it, so each is moved once, and the copies hold the
// same bits as moving them again would give.
static KWRESULT FindCornerSources(KwArray<int> &source, const KwArray<KwShellVtxHandle> &handles)
{
    struct Corner {
        KwShellVtxHandle handle;
        int index;
    };
    KwArray<Corner> sorted;
    if (sorted.Set(handles.GetN(), nullptr) != KWOK || source.Set(handles.GetN(), nullptr) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < handles.GetN(); ++i) {
        sorted[i] = Corner{handles[i], i};
    }
    std::sort(sorted.GetArray(), sorted.GetArray() + sorted.GetN(), [](const Corner &a, const Corner &b) {
        return std::less<KwShellVtxHandle>()(a.handle, b.handle) || (a.handle == b.handle && a.index < b.index);
    });
    for (int i = 0; i < sorted.GetN(); ++i) {
        const bool same = i > 0 && sorted[i].handle == sorted[i - 1].handle;
        source[sorted[i].index] = same ? source[sorted[i - 1].index] : sorted[i].index;
    }
    return KWOK;
}

KWRESULT KwCollisionShape::Prepare(KwShell &s)
{
    Clear();
    KwArray<KwVec3, 16> loop;
    KwArray<KwShellVtxHandle> handles;  // of the corners, as read
    for (KwShellPlgHandle p = s.GetNextPolygon(nullptr); p != nullptr; p = s.GetNextPolygon(p)) {
        Polygon polygon;
        polygon.plHd = p;
        polygon.marked = s.GetPolygon(p);
        if (polygon.marked != nullptr && marks.Append(polygon.marked) != KWOK) {
            Clear();
            return KWERR;
        }
        polygon.first = ownCorners.GetN();
        const KwShellVtxHandle *v = s.PolygonVertices(p);
        const int n = s.PolygonVertexCount(p);
        int readable = v != nullptr && n > 0 ? 1 : 0;
        for (int k = 0; readable == 1 && k < n; ++k) {
            const KwShellVertex *vertex = s.GetVertex(v[k]);
            readable = vertex != nullptr && loop.Append(vertex->Position()) == KWOK ? 1 : 0;
        }
        if (readable == 1 && ownCorners.Append(loop.GetN(), loop.GetArray()) == KWOK) {
            if (handles.Append(n, v) != KWOK) {
                Clear();
                return KWERR;
            }
            polygon.count = n;
        }
        loop.Set(0, nullptr);
        if (polygons.Append(polygon) != KWOK) {
            Clear();
            return KWERR;
        }
    }
    if (corners.Set(ownCorners.GetN(), nullptr) != KWOK || boxes.Set(2 * polygons.GetN(), nullptr) != KWOK ||
        FindCornerSources(cornerSource, handles) != KWOK) {
        Clear();
        return KWERR;
    }
    for (KwShellVtxHandle v = s.GetNextVertex(nullptr); v != nullptr; v = s.GetNextVertex(v)) {
        const KwVec3 &own = s.GetVertex(v)->Position();
        if (hasVertex == 0) {
            ownMin = ownMax = own;
            hasVertex = 1;
        }
        KwBoxExtend(ownMin, ownMax, own);
    }
    for (int i = 0; i < ownCorners.GetN(); ++i) {
        const double reach = ownCorners[i].Length();  // NaN or infinite for a corner that is not finite
        ownReach = reach > ownReach || !(reach == reach) ? reach : ownReach;
    }
    shell = &s;
    preparation = lastPreparation.fetch_add(1, std::memory_order_relaxed) + 1;
    return KWOK;
}

// Each placed coordinate is a sum of three products and the shift; its
// rounding stays within a few units of the last place of the largest of
// them, far below the margin taken here. The range along the axis whose
// row of the matrix is given.
static void PlacedRange(double &lo, double &hi, const double *row, const KwVec3 &centre, const KwVec3 &half)
{
    double at = row[3], reach = 0.0, size = fabs(row[3]);
    for (int k = 0; k < 3; ++k) {
        at += row[k] * centre[k];
        reach += fabs(row[k]) * half[k];
        size += fabs(row[k]) * (fabs(centre[k]) + half[k]);
    }
    const double margin = size * 1.0e-12;
    lo = at - reach - margin;
    hi = at + reach + margin;
}

KWRESULT KwCollisionShape::GetLowestHeight(double &lo) const
{
    if (shell == nullptr || hasVertex != 1) {
        return KWERR;
    }
    if (shell->IsMatrixOn() != 1) {
        lo = ownMin.y();
        return KWOK;
    }
    double hi;
    PlacedRange(lo, hi, shell->GetMatrix().GetArray() + 4, (ownMin + ownMax) * 0.5, (ownMax - ownMin) * 0.5);
    return KWOK;
}

KWRESULT KwCollisionShape::GetBoundingBox(KwVec3 &lo, KwVec3 &hi) const
{
    if (shell == nullptr || hasVertex != 1) {
        return KWERR;
    }
    if (shell->IsMatrixOn() != 1) {
        lo = ownMin;
        hi = ownMax;
        return KWOK;
    }
    const KwMatrix4x4 &m = shell->GetMatrix();
    if (boxKnown == 1 && memcmp(m.GetArray(), boxMatrix.GetArray(), 16 * sizeof(double)) == 0) {
        lo = boxLo;
        hi = boxHi;
        return KWOK;
    }
    const KwVec3 centre = (ownMin + ownMax) * 0.5, half = (ownMax - ownMin) * 0.5;
    for (int i = 0; i < 3; ++i) {
        PlacedRange(lo[i], hi[i], m.GetArray() + 4 * i, centre, half);
    }
    boxKnown = 1;
    boxMatrix = m;
    boxLo = lo;
    boxHi = hi;
    return KWOK;
}

// A point placed by the matrix e as KwMatrix4x4::Transform places it with
// w = 1, the same products summed in the same order, without the call made
// for every corner.
static void PlacePoint(KwVec3 &out, const double *e, const KwVec3 &v)
{
    double r[3];
    for (int i = 0; i < 3; ++i) {
        const double *row = e + i * 4;
        r[i] = row[0] * v.x() + row[1] * v.y() + row[2] * v.z();
        r[i] += row[3] * 1.0;
    }
    out.Set(r[0], r[1], r[2]);
}

// Every corner as the shell's VertexPosition gives it, each polygon's box
// and the box of them all, unless the matrix is the one placed last.
void KwCollisionShape::Place()
{
    const KwMatrix4x4 &m = shell->GetMatrix();
    const int on = shell->IsMatrixOn();
    if (placed == 1 && on == placedMatrixOn &&
        (on != 1 || memcmp(m.GetArray(), placedMatrix.GetArray(), 16 * sizeof(double)) == 0)) {
        return;
    }
    for (int i = 0; i < ownCorners.GetN(); ++i) {
        if (cornerSource[i] != i) {
            corners[i] = corners[cornerSource[i]];
        } else if (on == 1) {
            PlacePoint(corners[i], m.GetArray(), ownCorners[i]);
        } else {
            corners[i] = ownCorners[i];
        }
    }
    hasBox = 0;
    boxesOrdered = 1;
    for (int i = 0; i < polygons.GetN(); ++i) {
        Polygon &p = polygons[i];
        p.normalKnown = 0;
        if (p.count == 0) {
            continue;
        }
        const KwVec3 *c = corners.GetArray() + p.first;
        KwVec3 boxMin = c[0], boxMax = c[0];  // grown outside the array, then stored
        for (int k = 1; k < p.count; ++k) {
            KwBoxExtend(boxMin, boxMax, c[k]);
        }
        boxes[2 * i] = boxMin;
        boxes[2 * i + 1] = boxMax;
        boxesOrdered &= boxMin[0] <= boxMax[0] && boxMin[1] <= boxMax[1] && boxMin[2] <= boxMax[2] ? 1 : 0;
        if (hasBox == 0) {
            min = max = boxMin;
            hasBox = 1;
        } else {
            KwBoxExtend(min, max, boxMin);
        }
        KwBoxExtend(min, max, boxMax);
    }
    placedMatrix = m;
    placedMatrixOn = on;
    placed = 1;
    placing = lastPlacing.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The stored normal (through the matrix) when the shell trusts it and it has
// a length, else that of the largest triangle, else zero.
const KwVec3 &KwCollisionShape::Normal(int i)
{
    Polygon &p = polygons[i];
    if (p.normalKnown == 1) {
        return p.normal;
    }
    KwVec3 n(0, 0, 0);
    const bool trusted = shell->GetPolygonNormalsValid() == 1 && shell->PolygonNormal(n, p.plHd) == KWOK &&
                         n.Length() >= KwTolerance;
    if (!trusted && KwGetLargestTriangleNormal(n, p.count, corners.GetArray() + p.first) != KWOK) {
        n.Set(0, 0, 0);
    }
    p.normal = n;
    p.normalKnown = 1;
    return p.normal;
}

void KwCollisionShape::SetMark(int i, int value)
{
    KwShellPolygon *plg = polygons[i].marked;
    if (plg != nullptr) {
        plg->freeAttribute[3] = value;
    }
}

void KwCollisionShape::SetMarks(int value)
{
    for (int i = 0; i < marks.GetN(); ++i) {
        marks[i]->freeAttribute[3] = value;
    }
}

// The full polygon test begins with the two polygons' boxes, so a pair whose
// boxes are apart, or a polygon apart from the other shell's whole box, is
// passed over before the tester is set up: the same pairs meet, at a small
// part of the cost for two airplanes flying close. Two shapes whose bounding
// boxes are apart hold no such pair, and are not placed at all.
// Given the box of all another shape's polygons: every polygon box of that
// shape lies inside it, and a box apart from it on one side is apart on that
// side from every box inside it too (the subtraction of the same tolerance
// keeps the order of its arguments), so only these polygons can meet any of
// the other's.
int KwCollisionShape::NearPolygons(KwArray<int, 256> &near, const KwVec3 &lo, const KwVec3 &hi) const
{
    for (int k = 0; k < polygons.GetN(); ++k) {
        if (polygons[k].count != 0 && KwCheckBoxOverlap3(lo, hi, boxes[2 * k], boxes[2 * k + 1]) == KWTRUE &&
            near.Append(k) != KWOK) {
            return 0;
        }
    }
    return 1;
}

namespace {

// Two placings whose test met no pair of polygon boxes, the lower number
// first; an empty place holds 0, the number of no placing.
struct ApartPlacings {
    unsigned long long lo = 0, hi = 0;
};

const int kApartBits = 7;  // 128 places: every pair of a few dozen airplanes
thread_local ApartPlacings apartPlacings[1 << kApartBits];

// The place of a pair of numbers, the lower first, in a table of 1 << kApartBits.
unsigned long long PairSlot(unsigned long long lo, unsigned long long hi)
{
    return ((lo * 0x9e3779b97f4a7c15ull) ^ (hi * 0xc2b2ae3d27d4eb4full)) >> (64 - kApartBits);
}

ApartPlacings &ApartPlace(unsigned long long lo, unsigned long long hi)
{
    return apartPlacings[PairSlot(lo, hi)];
}

}  // namespace

// A test that met no pair of polygon boxes meets none the other way round
// either, at the same placings: a pair is tried when the two polygons'
// boxes meet and each meets the other shape's box of them all, the same
// conditions both ways (the box test is symmetric; and a box that meets a
// box inside a shape's box meets that box too, so the pairs are the same
// when the near list cannot be made). The test that found no pair keeps
// the two placings' numbers, unless a polygon box holds a NaN: such a box
// meets every box, but the shape's box passes over it, so the two ways
// could differ. The test the other way, or the same test again, finds them
// and tries no pair. Numbers are never given twice, so a shape that moved
// or was prepared again, or another shape where one was, is not taken for
// the one kept.
int KwCollisionShape::KeptApart(const KwCollisionShape &a, const KwCollisionShape &b, int keep)
{
    const unsigned long long lo = a.placing < b.placing ? a.placing : b.placing;
    const unsigned long long hi = a.placing < b.placing ? b.placing : a.placing;
    ApartPlacings &place = ApartPlace(lo, hi);
    if (keep == 1) {
        place.lo = lo;
        place.hi = hi;
    }
    return place.lo == lo && place.hi == hi ? 1 : 0;
}

namespace {

// The gap of two boxes: the farthest one lies beyond the other along an
// axis, negative when they overlap.
double BoxGap(const KwVec3 &lo1, const KwVec3 &hi1, const KwVec3 &lo2, const KwVec3 &hi2)
{
    double gap = -HUGE_VAL;
    for (int i = 0; i < 3; ++i) {
        gap = std::max(gap, std::max(lo2[i] - hi1[i], lo1[i] - hi2[i]));
    }
    return gap;
}

// A gap between the polygon boxes of two shapes, the lower preparation's
// first, the first three rows of their shells' matrices then, and a bound
// of the coordinates they placed (see Closing).
struct KeptGap {
    unsigned long long lo = 0, hi = 0;
    double rows[2][12];
    double gap, scale;
};

thread_local KeptGap keptGaps[1 << kApartBits];

KeptGap &GapPlace(unsigned long long lo, unsigned long long hi)
{
    return keptGaps[PairSlot(lo, hi)];
}

// Matrices and reaches small enough that no placed coordinate, nor a sum
// of a few, leaves the finite numbers.
bool Tame(const double *rows, double reach)
{
    for (int i = 0; i < 12; ++i) {
        if (!(fabs(rows[i]) < 1.0e100)) {
            return false;
        }
    }
    return reach < 1.0e100;
}

double Shift(const double *rows)
{
    return fabs(rows[3]) + fabs(rows[7]) + fabs(rows[11]);
}

// The scale of a pair's coordinates: one more than the sum, over both,
// of their turns' entries (in magnitude) times one more than the reach,
// and of their shifts' (see Closing).
double Scale(const double *const rows[2], const double reach[2])
{
    double scale = 1.0;
    for (int s = 0; s < 2; ++s) {
        double turn = 0.0;
        for (int r = 0; r < 3; ++r) {
            turn += fabs(rows[s][4 * r]) + fabs(rows[s][4 * r + 1]) + fabs(rows[s][4 * r + 2]);
        }
        scale += turn * (1.0 + reach[s]) + Shift(rows[s]);
    }
    return scale;
}

// How much nearer, at most, a corner of one shape has come to a corner of
// the other along any axis since the kept matrices placed them. A corner u
// placed by the turn R and shift t moves by (R' - R) u + (t' - t), and the
// first term is no longer than the change's Frobenius norm F times |u|.
// The rounding of the placings (a few units of the last place of the sum
// of the products' and the shift's magnitudes), of the kept gap and of the
// box test's tolerance is covered many times over by a thousandth of a
// millionth of the scale, then and now: the sum of the nine entries' now
// exceeds that then by at most 3 F.
double Closing(const KeptGap &kept, const double *const now[2], const double reach[2])
{
    double closing = 0.0, scale = kept.scale, shift = 0.0;
    for (int s = 0; s < 2; ++s) {
        double turn = 0.0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const double d = now[s][4 * r + c] - kept.rows[s][4 * r + c];
                turn += d * d;
            }
        }
        const double change = sqrt(turn);
        closing += change * reach[s];
        scale += 3.0 * change * (1.0 + reach[s]) + Shift(now[s]);
    }
    for (int r = 0; r < 3; ++r) {
        const double d = (now[1][4 * r + 3] - kept.rows[1][4 * r + 3]) - (now[0][4 * r + 3] - kept.rows[0][4 * r + 3]);
        shift += d * d;
    }
    return closing + sqrt(shift) + scale * 1.0e-9;
}

}  // namespace

int KwCollisionShape::Ordered(const KwCollisionShape *&lo, const KwCollisionShape *&hi, const double *now[2])
{
    if (lo->preparation > hi->preparation) {
        std::swap(lo, hi);
    }
    if (lo->preparation == 0 || lo->preparation == hi->preparation || lo->shell->IsMatrixOn() != 1 ||
        hi->shell->IsMatrixOn() != 1) {
        return 0;
    }
    now[0] = lo->shell->GetMatrix().GetArray();
    now[1] = hi->shell->GetMatrix().GetArray();
    return 1;
}

// Every polygon box of both stays beyond the tolerance of the box test
// from every box of the other while the kept gap exceeds the closing, so
// no pair is tried and the test would find nothing.
int KwCollisionShape::StillApart(const KwCollisionShape &a, const KwCollisionShape &b)
{
    const KwCollisionShape *lo = &a, *hi = &b;
    const double *now[2];
    if (Ordered(lo, hi, now) != 1) {
        return 0;
    }
    const KeptGap &kept = GapPlace(lo->preparation, hi->preparation);
    const double reach[2] = {lo->ownReach, hi->ownReach};
    return kept.lo == lo->preparation && kept.hi == hi->preparation &&
                   Closing(kept, now, reach) + KwTolerance < kept.gap
               ? 1
               : 0;
}

void KwCollisionShape::KeepGap(const KwCollisionShape &a, const KwCollisionShape &b, double gap)
{
    const KwCollisionShape *lo = &a, *hi = &b;
    const double *now[2];
    if (Ordered(lo, hi, now) != 1 || !Tame(now[0], lo->ownReach) || !Tame(now[1], hi->ownReach) ||
        !(gap > KwTolerance)) {
        return;
    }
    KeptGap &kept = GapPlace(lo->preparation, hi->preparation);
    kept.lo = lo->preparation;
    kept.hi = hi->preparation;
    memcpy(kept.rows[0], now[0], sizeof(kept.rows[0]));
    memcpy(kept.rows[1], now[1], sizeof(kept.rows[1]));
    const double reach[2] = {lo->ownReach, hi->ownReach};
    kept.gap = gap;
    kept.scale = Scale(now, reach);
}

// Each polygon box lies inside the other shape's box of them all, so a box
// at least the gap found so far from that lies as far from each of them:
// such polygons of either shape are passed over.
double KwCollisionShape::PolygonGap(const KwCollisionShape &other) const
{
    KwArray<double, 256> toThis;  // of each of the other's polygons, to this shape's box
    if (toThis.Set(other.polygons.GetN(), nullptr) != KWOK) {
        return -HUGE_VAL;
    }
    for (int k = 0; k < other.polygons.GetN(); ++k) {
        toThis[k] = other.polygons[k].count != 0 ? BoxGap(min, max, other.boxes[2 * k], other.boxes[2 * k + 1])
                                                 : HUGE_VAL;
    }
    double gap = HUGE_VAL;
    for (int i = 0; i < polygons.GetN(); ++i) {
        const KwVec3 &lo = boxes[2 * i], &hi = boxes[2 * i + 1];
        if (polygons[i].count == 0 || !(BoxGap(lo, hi, other.min, other.max) < gap)) {
            continue;
        }
        for (int k = 0; k < other.polygons.GetN(); ++k) {
            if (toThis[k] < gap) {
                gap = std::min(gap, BoxGap(lo, hi, other.boxes[2 * k], other.boxes[2 * k + 1]));
            }
        }
    }
    return gap;
}

KWBOOL KwCheckShapeCollision(KwCollisionShape &a, KwCollisionShape &b)
{
    return KwCollisionShape::Check(a, b, 1);
}

KWBOOL KwShapesMeet(KwCollisionShape &a, KwCollisionShape &b)
{
    return KwCollisionShape::Check(a, b, 0);
}

// Marking, every interfering pair is found and marked; without, the first
// one answers.
KWBOOL KwCollisionShape::Check(KwCollisionShape &a, KwCollisionShape &b, int marking)
{
    if (marking == 1) {
        a.SetMarks(0);
        b.SetMarks(0);
    }
    if (KwCollisionShape::StillApart(a, b) == 1) {
        return KWFALSE;
    }
    KwVec3 loA, hiA, loB, hiB;
    if (a.GetBoundingBox(loA, hiA) != KWOK || b.GetBoundingBox(loB, hiB) != KWOK) {
        return KWFALSE;
    }
    // Every placed corner lies inside its shape's bounding box.
    if (KwCheckBoxOverlap3(loA, hiA, loB, hiB) != KWTRUE) {
        KwCollisionShape::KeepGap(a, b, BoxGap(loA, hiA, loB, hiB));
        return KWFALSE;
    }
    a.Place();
    b.Place();
    if (a.hasBox != 1 || b.hasBox != 1 || KwCollisionShape::KeptApart(a, b, 0) == 1) {
        return KWFALSE;
    }
    KwArray<int, 256> near;
    const int nearKnown = b.NearPolygons(near, a.min, a.max);
    KWBOOL hit = KWFALSE;
    std::optional<KwCollisionOfPolygon> test;  // set up by the first pair of boxes that meet
    for (int i = 0; i < a.polygons.GetN(); ++i) {
        const KwCollisionShape::Polygon &p = a.polygons[i];
        const KwVec3 &pMin = a.boxes[2 * i], &pMax = a.boxes[2 * i + 1];
        if (p.count == 0 || KwCheckBoxOverlap3(pMin, pMax, b.min, b.max) != KWTRUE) {
            continue;
        }
        // A box with a NaN is apart from no box: it takes every polygon.
        const bool inside = nearKnown == 1 && pMin[0] <= pMax[0] && pMin[1] <= pMax[1] && pMin[2] <= pMax[2];
        const int n = inside ? near.GetN() : b.polygons.GetN();
        int first = 1;
        for (int j = 0; j < n; ++j) {
            const int k = inside ? near[j] : j;
            const KwCollisionShape::Polygon &q = b.polygons[k];
            if (q.count == 0 || KwCheckBoxOverlap3(pMin, pMax, b.boxes[2 * k], b.boxes[2 * k + 1]) != KWTRUE) {
                continue;
            }
            if (!test) {
                test.emplace();
            }
            if (first == 1) {
                test->SetPolygon1(p.count, a.corners.GetArray() + p.first, a.Normal(i));
                first = 0;
            }
            test->SetPolygon2(q.count, b.corners.GetArray() + q.first, b.Normal(k));
            if (test->TestInterference() == KWTRUE) {
                if (marking != 1) {
                    return KWTRUE;
                }
                a.SetMark(i, 1);
                b.SetMark(k, 1);
                hit = KWTRUE;
            }
        }
    }
    if (!test && nearKnown == 1 && a.boxesOrdered == 1 && b.boxesOrdered == 1) {
        KwCollisionShape::KeptApart(a, b, 1);
    }
    if (!test && a.boxesOrdered == 1 && b.boxesOrdered == 1) {
        KwCollisionShape::KeepGap(a, b, a.PolygonGap(b));
    }
    return hit;
}

namespace {

void ClearCollisionMarks(KwShell &shell)
{
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        shell.GetPolygon(p)->freeAttribute[3] = 0;
    }
}

}  // namespace

KWBOOL KwCheckShellCollision(KwShell &s1, KwShell &s2)
{
    KwCollisionShape a, b;
    if (a.Prepare(s1) == KWOK && b.Prepare(s2) == KWOK) {
        return KwCheckShapeCollision(a, b);
    }
    ClearCollisionMarks(s1);
    ClearCollisionMarks(s2);
    return KWFALSE;
}
