/*
 * Measures and orders points in space and moves a position along a polyline. The nearest-point
 * search weighs vertices against segment feet, and the two direction functions share a helper that
 * skips coincident points. The sorting functions all end in one recursive sorter, which swaps
 * points and companions in place. The walker needs a polyline first: setting one builds the length
 * tables that every later move reads, and each move then updates segment, fraction and position
 * together.
 */
#include "geometry/kwpolyline.h"

#include <math.h>

#include "geometry/kwline.h"

KWRESULT KwScaleLineSegment(KwVec3 &out1, KwVec3 &out2, const KwVec3 &end1, const KwVec3 &end2, double factor)
{
    KwVec3 m = (end1 + end2) / 2.0;
    KwVec3 a = m + (end1 - m) * factor;
    KwVec3 b = m + (end2 - m) * factor;
    // Both ends are worked out before either is written, so the outputs may be the same variables
    // as the inputs. Ends at x = 0 and 4 with a factor of 2 have the midpoint 2 and become -2 and
    // 6.
    out1 = a;
    out2 = b;
    return KWOK;
}

KWRESULT KwGetNearestPointOnPolyline(KwVec3 &out, int &index, int &onVertex, int n, const KwVec3 points[],
                                     const KwVec3 &q)
{
    if (n <= 0) {
        out = KwVecOrigin();
        onVertex = 0;
        index = -1;
        return KWERR;
    }
    int vertex = 0;
    double vertexD = (points[0] - q).GetSquareLength();
    for (int i = 1; i < n; ++i) {
        double d = (points[i] - q).GetSquareLength();
        if (d < vertexD) {
            vertexD = d;
            vertex = i;
        }
    }
    int seg = -1;
    double segD = 0.0;
    KwVec3 segFoot(0, 0, 0);
    for (int j = 0; j + 1 < n; ++j) {
        KwVec3 foot;
        // A segment counts only when q projects between its ends; otherwise the vertices searched
        // above supply the candidates.
        if (KwProjectPointOntoLine3(foot, points[j], points[j + 1], q) == KWOK &&
            KwIsProjectionInSegment3(foot, points[j], points[j + 1]) == KWTRUE) {
            double d = (foot - q).GetSquareLength();
            if (seg < 0 || d < segD) {
                seg = j;
                segD = d;
                segFoot = foot;
            }
        }
    }
    // The foot must be strictly nearer than the best vertex, so a tie, such as a foot falling on a
    // corner, is reported as the vertex.
    if (seg >= 0 && vertexD > segD) {
        out = segFoot;
        onVertex = 0;
        index = seg;
    } else {
        out = points[vertex];
        onVertex = 1;
        index = vertex;
    }
    return KWOK;
}

// The first point from start stepping by step whose distance from the
// centre is at least the tolerance; the centre itself when none is.
static const KwVec3 &DistinctNeighbour(int start, int step, int n, const KwVec3 points[], const KwVec3 &centre)
{
    for (int k = start; 0 <= k && k < n; k += step) {
        if ((points[k] - centre).GetSquareLength() >= KwTolerance * KwTolerance) {
            return points[k];
        }
    }
    return centre;
}

KWRESULT KwGetPolylineTangent(KwVec3 &direction, int i, int n, const KwVec3 points[])
{
    if (i < 0 || i >= n) {
        direction = KwVecOrigin();
        return KWERR;
    }
    // At an end of the polyline the helper has nothing to visit on one side and returns the vertex
    // itself, so the tangent becomes the direction of the one remaining side.
    const KwVec3 &prev = DistinctNeighbour(i - 1, -1, n, points, points[i]);
    const KwVec3 &next = DistinctNeighbour(i + 1, 1, n, points, points[i]);
    direction = next - prev;
    return direction.Normalize();
}

KWRESULT KwGetPolylineSegmentDirection(KwVec3 &direction, int i, int n, const KwVec3 points[])
{
    // The last vertex starts no segment, so i may go up to n - 2.
    if (i < 0 || i >= n - 1) {
        direction = KwVecOrigin();
        return KWERR;
    }
    direction = DistinctNeighbour(i + 1, 1, n, points, points[i]) - points[i];
    return direction.Normalize();
}

namespace {

struct DistanceSorter {
    KwVec3 *points;
    int *companions;
    // Held as a copy, so the reference stays put even when the caller passes an element of points
    // and Swap moves that element.
    KwVec3 reference;

    double D(int k) const
    {
        return (points[k] - reference).GetSquareLength();
    }
    void Swap(int a, int b)
    {
        KwVec3 t = points[a];
        points[a] = points[b];
        points[b] = t;
        if (companions != nullptr) {
            int c = companions[a];
            companions[a] = companions[b];
            companions[b] = c;
        }
    }
    // Sorts points begin..end - 1 whose squared distances lie in lo..hi by
    // halving the interval. Stops where the points are equidistant or the
    // interval cannot be halved any further (points beyond the bound).
    void Sort(int begin, int end, double lo, double hi)
    {
        while (end - begin > 1) {
            double mid = (lo + hi) / 2.0;
            if (!(lo < mid && mid < hi)) {
                return;
            }
            // Taken before the swaps below, which may put another point at begin.
            double first = sqrt(D(begin));
            bool equidistant = true;
            int front = begin;
            for (int k = begin; k < end; ++k) {
                double d = D(k);
                // Compares true distances, not squares, because the tolerance is a length.
                if (fabs(sqrt(d) - first) > KwTolerance) {
                    equidistant = false;
                }
                // Points before front are within mid, those from front to k - 1 are beyond it.
                // Squares 1, 9, 4 in 0..9 have mid 4.5: 1 stays, 9 is passed over, 4 changes
                // places with 9, and front ends at 2.
                if (d <= mid) {
                    Swap(k, front);
                    ++front;
                }
            }
            if (equidistant) {
                return;
            }
            // Recurses into the near part and loops on the far part. Each level halves the
            // interval, so the depth is limited by the halvings a double allows, not by the number
            // of points.
            Sort(begin, front, lo, mid);
            begin = front;
            lo = mid;
        }
    }
};

}  // namespace

KWRESULT KwSortPointsByDistance(KwVec3 points[], int companions[], int n, const KwVec3 &reference,
                                double upperBound)
{
    DistanceSorter sorter = {points, companions, reference};
    sorter.Sort(0, n, 0.0, upperBound);
    return KWOK;
}

KWRESULT KwSortPointsByDistance(int n, KwVec3 points[], int companions[], const KwVec3 &reference)
{
    double bound = 0.0;
    for (int i = 0; i < n; ++i) {
        bound = fmax(bound, (points[i] - reference).GetSquareLength());
    }
    return KwSortPointsByDistance(points, companions, n, reference, bound);
}

KWRESULT KwSortPointsFromFarEnd(int n, KwVec3 points[], int companions[])
{
    if (n <= 0) {
        return KWOK;
    }
    int far = 0;
    // Below any square, so the first pair counts even when its points coincide. It stays negative
    // only for a single point, which has no pair.
    double best = -1.0;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            double d = (points[i] - points[j]).GetSquareLength();
            if (d > best) {
                best = d;
                far = i;
            }
        }
    }
    KwVec3 reference = points[far];
    // No point is farther from the reference than the farthest pair is apart, so best serves as
    // the upper bound.
    return KwSortPointsByDistance(points, companions, n, reference, best < 0.0 ? 0.0 : best);
}

KwPolylineWalker::KwPolylineWalker()
    : loop(0), position(0, 0, 0), segment(0), fraction(0.0), total(0.0)
{
}

KWRESULT KwPolylineWalker::SetPolyline(int n, const KwVec3 src[], int loopFlag)
{
    if (n < 0 || points.Set(n, src) != KWOK) {
        points.Set(0, nullptr);
        return KWERR;
    }
    // Only the value 1 makes a loop; any other value leaves the polyline open.
    loop = loopFlag;
    if (loop == 1 && n > 0 && points.Append(points[0]) != KWOK) {
        return KWERR;
    }
    return MakeLengthTable();
}

KWRESULT KwPolylineWalker::SetPolyline(const KwArray<KwVec3, 1> &src, int loopFlag)
{
    if (&src != &points) {
        return SetPolyline(src.GetN(), src.GetArray(), loopFlag);
    }
    loop = loopFlag;
    if (loop == 1 && points.GetN() > 0 && points.Append(points[0]) != KWOK) {
        return KWERR;
    }
    return MakeLengthTable();
}

KWRESULT KwPolylineWalker::MakeLengthTable()
{
    // With the tables emptied first, Ready stays false if the build stops early.
    lengths.Set(0, nullptr);
    cumulative.Set(0, nullptr);
    total = 0.0;
    if (points.GetN() == 0 || cumulative.Append(0.0) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i + 1 < points.GetN(); ++i) {
        double l = (points[i + 1] - points[i]).Length();
        // cumulative[i] is the distance from the start to point i, so it has one entry more than
        // lengths. Points at x = 0, 3 and 7 give lengths 3, 4 and cumulative 0, 3, 7.
        total += l;
        if (lengths.Append(l) != KWOK || cumulative.Append(total) != KWOK) {
            points.Set(0, nullptr);
            return KWERR;
        }
    }
    // Set before the length test, so a polyline refused as too short still leaves the position on
    // its first point.
    position = points[0];
    segment = 0;
    fraction = 0.0;
    if (total < KwTolerance) {
        points.Set(0, nullptr);
        return KWERR;
    }
    return KWOK;
}

void KwPolylineWalker::Interpolate()
{
    fraction = fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction);
    position = points[segment] + fraction * (points[segment + 1] - points[segment]);
}

void KwPolylineWalker::MoveForward(double rest)
{
    int last = lengths.GetN() - 1;
    for (;;) {
        double len = lengths[segment];
        double room = (1.0 - fraction) * len;
        // The strict test also keeps a segment of length 0 from being divided by, since its room
        // of 0 never exceeds rest. With lengths 3 and 4, moving 2 from the middle of the first
        // uses up 1.5, enters the second and stops at fraction 0.5 / 4 = 0.125.
        if (room > rest) {
            fraction += rest / len;
            Interpolate();
            return;
        }
        rest -= room;
        if (segment < last) {
            ++segment;
        } else if (loop != 1) {
            position = points[last + 1];
            fraction = 1.0;
            return;
        } else {
            // A loop's last point repeats its first, so changing to segment 0 does not move the
            // position.
            segment = 0;
        }
        position = points[segment];
        fraction = 0.0;
        if (rest <= 0.0) {
            return;
        }
    }
}

void KwPolylineWalker::MoveBackward(double rest)
{
    int last = lengths.GetN() - 1;
    for (;;) {
        double len = lengths[segment];
        double behind = fraction * len;
        if (behind > rest) {
            fraction -= rest / len;
            Interpolate();
            return;
        }
        rest -= behind;
        if (segment > 0) {
            position = points[segment];  // the old segment's start
            --segment;
        } else if (loop != 1) {
            position = points[0];
            fraction = 0.0;
            return;
        } else {
            segment = last;
            position = points[last + 1];
        }
        // A vertex reached backward is held as the end of the segment before it, while MoveForward
        // holds it as the start of the segment after it. GetSegment can therefore differ for the
        // same position.
        fraction = 1.0;
        if (rest <= 0.0) {
            return;
        }
    }
}

KWRESULT KwPolylineWalker::MoveBy(double distance)
{
    if (!Ready()) {
        return KWERR;
    }
    double rest = fabs(distance);
    // The division is sound because MakeLengthTable refuses totals below the tolerance. On a loop
    // of length 10, a move of 25 becomes 5.
    if (loop == 1 && rest > total) {
        rest -= floor(rest / total) * total;  // whole laps change nothing
    }
    if (distance > 0.0) {
        MoveForward(rest);
    } else if (distance < 0.0) {
        MoveBackward(rest);
    }
    return KWOK;
}

KWRESULT KwPolylineWalker::SetParameter(double t)
{
    if (!Ready()) {
        return KWERR;
    }
    if (loop == 1) {
        if (t > 1.0) {
            t -= floor(t);
        } else if (t < 0.0) {
            // Counts back from the end: -0.25 becomes 0.75. Exactly 1 passes both tests unchanged
            // and means the end of the loop.
            t = 1.0 - (-t - floor(-t));
        }
    } else {
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    }
    double s = t * total;
    int lo = 0, hi = cumulative.GetN() - 1;
    // Keeps s at or below cumulative[hi], and above cumulative[lo] unless lo is 0. With cumulative
    // 0, 3, 7 and s = 3.5 it ends at segment 1, fraction 0.125; s = 3 gives segment 0, fraction 1.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (s > cumulative[mid]) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    segment = lo;
    // The first segment has length 0 when the first two points coincide, and t = 0 selects it; the
    // test avoids 0 / 0.
    fraction = lengths[lo] > 0.0 ? (s - cumulative[lo]) / lengths[lo] : 0.0;
    Interpolate();
    return KWOK;
}
