#ifndef KWPOLYLINE_H
#define KWPOLYLINE_H

// Polylines and point sets: the nearest point of a polyline, its local
// directions, the scaling of a segment, the sorting of points by their
// distance from a reference, and KwPolylineWalker, a position that moves
// along a polyline by distance or by a fraction of its length.
//
// Sorting partitions the squared distances by halving an interval from 0 to
// an upper bound; points whose distances differ by no more than KwTolerance
// keep the order the swaps leave them in. Companion ints, when given, move
// with their points.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwvec.h"

// end1 and end2 moved from their midpoint by the factor. Always KWOK.
KWRESULT KwScaleLineSegment(KwVec3 &out1, KwVec3 &out2, const KwVec3 &end1, const KwVec3 &end2, double factor);
// The nearest point of the open polyline to q: a segment foot (onVertex 0,
// index the segment) or a vertex (onVertex 1, index the vertex). KWERR with
// the origin and index -1 for no points.
KWRESULT KwGetNearestPointOnPolyline(KwVec3 &out, int &index, int &onVertex, int n, const KwVec3 points[],
                                     const KwVec3 &q);
// The unit direction through vertex i from its previous to its next distinct
// point.
KWRESULT KwGetPolylineTangent(KwVec3 &direction, int i, int n, const KwVec3 points[]);
// The unit direction of segment i toward the next distinct point.
KWRESULT KwGetPolylineSegmentDirection(KwVec3 &direction, int i, int n, const KwVec3 points[]);

// Sorts n points (and companions, which may be null) by increasing distance
// from the reference; upperBound bounds their squared distances. KWOK.
KWRESULT KwSortPointsByDistance(KwVec3 points[], int companions[], int n, const KwVec3 &reference,
                                double upperBound);
KWRESULT KwSortPointsByDistance(int n, KwVec3 points[], int companions[], const KwVec3 &reference);
// From the first point of the farthest pair. Nothing for n <= 0.
KWRESULT KwSortPointsFromFarEnd(int n, KwVec3 points[], int companions[]);

class KwPolylineWalker
{
public:
    KwPolylineWalker();

    // Copies the points (a loop gets its first point appended) and builds
    // the length table; KWERR for fewer than two points or a total length
    // below the tolerance (the walker then has no points).
    KWRESULT SetPolyline(int n, const KwVec3 points[], int loop);
    KWRESULT SetPolyline(const KwArray<KwVec3, 1> &points, int loop);
    KWRESULT MakeLengthTable();
    // Forward for a positive distance, backward for a negative one; an open
    // polyline stops at its ends, a loop wraps. KWERR without points.
    KWRESULT MoveBy(double distance);
    // To fraction t of the total length (a loop wraps t, an open polyline
    // clamps it to 0..1). KWERR without points.
    KWRESULT SetParameter(double t);

    const KwVec3 &GetPosition() const
    {
        return position;
    }
    int GetSegment() const
    {
        return segment;
    }
    double GetFraction() const
    {
        return fraction;
    }
    double GetTotalLength() const
    {
        return total;
    }

private:
    int loop;
    KwArray<KwVec3, 1> points;
    KwVec3 position;
    int segment;      // runs from point segment to point segment + 1
    double fraction;  // 0..1 along the current segment
    double total;
    KwArray<double, 1> lengths;     // one per segment
    KwArray<double, 1> cumulative;  // 0, then the running sum

    bool Ready() const
    {
        return points.GetN() >= 2 && lengths.GetN() == points.GetN() - 1;
    }
    void Interpolate();
    void MoveForward(double rest);
    void MoveBackward(double rest);
};

#endif
