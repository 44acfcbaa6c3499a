#ifndef KWPOLYGON_H
#define KWPOLYGON_H

// Polygon geometry: areas, the largest triangle of a vertex set, polygon
// normals and planes, the convexity test by turns, orientation tests and the
// polygon's own frame.
//
// A polygon is a count n and n vertices; edge i runs from vertex i to vertex
// (i + 1) mod n. Nothing is kept between calls. Tolerance tests use
// KwTolerance as the vectors do.
//
// Sign conventions (x to the right, y up):
// - KwGetSignedTriangleArea2 is positive for counterclockwise vertices;
//   KwGetSignedPolygonArea2 is positive for clockwise ones (the opposite).
// - KwCheckClockwise2: 1 clockwise, 0 counterclockwise, 2 undetermined.
// - KwCheckFlipDirection3: 1 when the vertex order agrees with the normal
//   (model 1: counterclockwise seen from the normal's tip; model 0:
//   clockwise), 0 when it runs against it, 2 undetermined.
// - KwGetLargestTriangleNormal points toward a viewer who sees the vertices
//   run counterclockwise.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

// Where a point lies against a region (polygon, solid, cell).
enum KWSIDE {
    KWSIDE_INSIDE = 0,
    KWSIDE_OUTSIDE = 1,
    KWSIDE_BOUNDARY = 2,
    KWSIDE_UNKNOWN = 3
};

double KwGetTriangleArea3(const KwVec3 &a, const KwVec3 &b, const KwVec3 &c);
double KwGetSignedTriangleArea2(const KwVec2 &a, const KwVec2 &b, const KwVec2 &c);
double KwGetSignedPolygonArea2(int n, const KwVec2 v[]);

// The triple of largest area, first found among equals (vertices 0, 1, 2 for
// collinear points); KWERR below three vertices. The pointers point into v.
KWRESULT KwFindLargestTriangle3(const KwVec3 *&a, const KwVec3 *&b, const KwVec3 *&c, int n, const KwVec3 v[]);
KWRESULT KwGetLargestTriangle3(KwVec3 &a, KwVec3 &b, KwVec3 &c, int n, const KwVec3 v[]);
KWRESULT KwFindLargestTriangle2(const KwVec2 *&a, const KwVec2 *&b, const KwVec2 *&c, int n, const KwVec2 v[]);
KWRESULT KwGetLargestTriangle2(KwVec2 &a, KwVec2 &b, KwVec2 &c, int n, const KwVec2 v[]);
KWRESULT KwGetLargestTriangleCenter3(KwVec3 &center, int n, const KwVec3 v[]);
KWRESULT KwGetLargestTriangleCenter2(KwVec2 &center, int n, const KwVec2 v[]);

// Unit normal of a triangle from its first well-shaped corner; after KWERR
// the normal is unchanged.
KWRESULT KwGetTriangleNormal3(KwVec3 &normal, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c);
KWRESULT KwGetLargestTriangleNormal(KwVec3 &normal, int n, const KwVec3 v[]);

// The plane A x + B y + C z + D = 0, (A, B, C) of unit length, that fits the
// points best of three least-squares fits (z, y or x coefficient fixed).
KWRESULT KwGetLeastSquarePlaneEquation(double &A, double &B, double &C, double &D, int n, const KwVec3 v[]);
KWRESULT KwGetLeastSquareNormal(KwVec3 &normal, int n, const KwVec3 v[]);
// The mean of the points moved onto the fitted plane, and its normal.
KWRESULT KwGetLeastSquarePlane(KwVec3 &point, KwVec3 &normal, int n, const KwVec3 v[]);

template <int N>
KWRESULT KwGetLeastSquarePlaneEquation(double &A, double &B, double &C, double &D, const KwArray<KwVec3, N> &v)
{
    return KwGetLeastSquarePlaneEquation(A, B, C, D, v.GetN(), v.GetArray());
}
template <int N>
KWRESULT KwGetLeastSquareNormal(KwVec3 &normal, const KwArray<KwVec3, N> &v)
{
    return KwGetLeastSquareNormal(normal, v.GetN(), v.GetArray());
}
template <int N>
KWRESULT KwGetLeastSquarePlane(KwVec3 &point, KwVec3 &normal, const KwArray<KwVec3, N> &v)
{
    return KwGetLeastSquarePlane(point, normal, v.GetN(), v.GetArray());
}

// Every turn above the tolerance goes the same way (repeated vertices and a
// closing copy of the first vertex are ignored; three or fewer: KWTRUE).
KWBOOL KwCheckConvexByTurn2(int n, const KwVec2 v[]);
KWBOOL KwCheckConvexByTurn3(int n, const KwVec3 v[]);
// By probe rays shot to the right of the edges.
int KwCheckClockwise2(int n, const KwVec2 v[]);
int KwCheckFlipDirection3(int n, const KwVec3 v[], const KwVec3 &normal);
// A matrix that takes the polygon's largest-triangle centre to the origin and
// its normal onto (0, 0, -1), so its points land near z = 0.
KWRESULT KwMakePolygonLocalMatrix(KwMatrix4x4 &m, int n, const KwVec3 v[]);

#endif
