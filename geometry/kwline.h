#ifndef KWLINE_H
#define KWLINE_H

// Points, segments and lines: projections and distances, the crossing and
// relation of segments, the nearest points of two lines, and the line where
// two planes meet. Stateless; every test of equality or zero uses
// KwTolerance (points equal when their squared distance is below tol^2).
//
// Segment relation codes of KwGetLineSegmentRelation2/3 (values fixed, the
// polygon relations build on them).

#include "core/kwresult.h"
#include "geometry/kwplane.h"
#include "geometry/kwvec.h"

enum {
    KWSEG_CROSS = 0,      // the segments cross
    KWSEG_SAMELINE = 1,   // they lie on one line
    KWSEG_ENDONOTHER = 2, // an end of one lies on the other
    KWSEG_SHAREEND = 3,   // they share an end
    KWSEG_APART = 4
};

// p equals an end, or projects between the ends (inclusive); the distance
// from the line is not looked at. A segment of two equal ends accepts all.
KWBOOL KwIsProjectionInSegment2(const KwVec2 &p, const KwVec2 &a, const KwVec2 &b);
KWBOOL KwIsProjectionInSegment3(const KwVec3 &p, const KwVec3 &a, const KwVec3 &b);
KWBOOL KwIsOnLineSegment3(const KwVec3 &p, const KwVec3 &a, const KwVec3 &b);

// The foot of p on the line a-b; KWERR with foot = a when the ends are not
// farther apart than the tolerance.
KWRESULT KwProjectPointOntoLine3(KwVec3 &foot, const KwVec3 &a, const KwVec3 &b, const KwVec3 &p);
KWRESULT KwProjectPointOntoLine2(KwVec2 &foot, const KwVec2 &a, const KwVec2 &b, const KwVec2 &p);
// 0.0 when the line has no direction.
double KwGetPointLineDistance2(const KwVec2 &a, const KwVec2 &b, const KwVec2 &p);
double KwGetPointLineDistance3(const KwVec3 &a, const KwVec3 &b, const KwVec3 &p);

// The crossing of the infinite lines p1-p2 and q1-q2; KWERR (out untouched)
// when parallel.
KWRESULT KwIntersectTwoLines2(KwVec2 &out, const KwVec2 &p1, const KwVec2 &p2, const KwVec2 &q1,
                              const KwVec2 &q2);
// The line through p along u and the one through q along v coincide.
KWBOOL KwIsSameLine2(const KwVec2 &p, const KwVec2 &u, const KwVec2 &q, const KwVec2 &v);
KWBOOL KwIsSameLine3(const KwVec3 &p, const KwVec3 &u, const KwVec3 &q, const KwVec3 &v);
int KwGetLineSegmentRelation2(const KwVec2 &p1, const KwVec2 &p2, const KwVec2 &q1, const KwVec2 &q2);
// For segments of one plane: the distance between the lines is not tested.
int KwGetLineSegmentRelation3(const KwVec3 &p1, const KwVec3 &p2, const KwVec3 &q1, const KwVec3 &q2);
// KWTRUE unless the segments' lines are within about a degree and each
// segment has an end close to the other's line.
KWBOOL KwAreSegmentLinesDistinct2(const KwVec2 &a1, const KwVec2 &a2, const KwVec2 &b1, const KwVec2 &b2);
// p lies within ratio x edge length of some edge's line.
KWBOOL KwIsNearPolygonEdgeLine3(const KwVec3 &p, int n, const KwVec3 v[], double ratio);

// P on line a1-a2 and Q on line b1-b2 nearest to each other; for parallel or
// degenerate lines KWERR with P = a1 and Q its foot on the other line.
KWRESULT KwGetNearestPointsOfTwoLines3(KwVec3 &P, KwVec3 &Q, const KwVec3 &a1, const KwVec3 &a2,
                                       const KwVec3 &b1, const KwVec3 &b2);
double KwGetSegmentDistance3(const KwVec3 &a1, const KwVec3 &a2, const KwVec3 &b1, const KwVec3 &b2);

// A point of the line where the planes meet and its unit direction.
KWRESULT KwIntersectTwoPlanes(KwVec3 &point, KwVec3 &direction, const KwPlane &p1, const KwPlane &p2);
// A x + B y + C z + D = 0: the points equidistant from a and b (normal not
// unit). Always KWOK.
KWRESULT KwGetBisectorPlaneEquation(const KwVec3 &a, const KwVec3 &b, double &A, double &B, double &C,
                                    double &D);

#endif
