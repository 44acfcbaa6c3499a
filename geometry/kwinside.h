#ifndef KWINSIDE_H
#define KWINSIDE_H

// Point-in-polygon tests and relations of polygons.
//
// KwCheckInsidePolyg2 shoots probe rays from the point (first at the
// midpoints of the four longest edges, then at fixed angle steps) and counts
// edge crossings, odd meaning inside; a ray that passes too near a vertex,
// runs along an edge or crosses a very short edge is dropped for the next
// one. After 256 dropped rays the answer is KWSIDE_UNKNOWN (a shrunk
// polygon). Directions that an edge makes inconclusive are found by sorting
// rather than by shooting, so a test costs about n log n in the vertices
// for any polygon (geometry/kwinsidepolyg2.cpp). KwCheckInsidePolygon3
// turns the polygon into its own plane and runs the 2-D test; the point is
// taken to lie in that plane. Both look at the bounding box first. Up to 16
// vertices need no heap memory.
//
// Polygon relation codes of KwGetPolygonEdgeRelation and KwGetPolygonRelation
// (values fixed): the polygons (or an edge and a polygon) pass through each
// other, touch, or are apart.

#include "core/kwresult.h"
#include "geometry/kwplane.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwvec.h"

enum {
    KWPLGREL_CROSS = 0,
    KWPLGREL_TOUCH = 2,
    KWPLGREL_APART = 4
};

KWSIDE KwCheckInsidePolyg2(const KwVec2 &p, int n, const KwVec2 v[]);
KWSIDE KwCheckInsidePolygon3(const KwVec3 &p, int n, const KwVec3 v[]);
// With a given unit normal (a zero normal falls back to the form above).
KWSIDE KwCheckInsidePolygon3(const KwVec3 &p, int n, const KwVec3 v[], const KwVec3 &normal);
// Inside, outside or on the boundary (within tol of an edge).
KWSIDE KwCheckInsideTriangle2(const KwVec2 &p, const KwVec2 tri[3]);
KWSIDE KwCheckInsideTriangle3(const KwVec3 &p, const KwVec3 tri[3]);

// The diagonal from vertex i to vertex j lies inside the polygon and meets no
// edge but at its own ends.
KWBOOL KwCanSplitPolygon2(int n, const KwVec2 v[], int i, int j);
KWBOOL KwCanSplitPolygon3(int n, const KwVec3 v[], int i, int j);
// strict 1 also refuses polygons that turn one way but wind more than once.
KWBOOL KwCheckConvex2(int n, const KwVec2 v[], int strict);
KWBOOL KwCheckConvex3(int n, const KwVec3 v[], int strict);
// A point inside: the mean for a convex polygon, else the midpoint of the
// first splitting diagonal; else the largest triangle's centre and KWERR.
KWRESULT KwGetInsidePoint2(KwVec2 &out, int n, const KwVec2 v[], int strict);
KWRESULT KwGetInsidePoint3(KwVec3 &out, int n, const KwVec3 v[], int strict);

// The edge a-b against the polygon lying in plane.
int KwGetPolygonEdgeRelation(const KwVec3 &a, const KwVec3 &b, int n, const KwVec3 v[], const KwPlane &plane);
// KWPLGREL_CROSS when an edge of polygon 2 passes through polygon 1, else
// KWPLGREL_APART; touch counts the edges of polygon 2 that touch polygon 1.
int KwCheckEdgesAgainstPolygon(int &touch, int n1, const KwVec3 p1[], const KwPlane &plane1, int n2,
                               const KwVec3 p2[]);
// Every vertex off the plane lies on one side (front: along the normal).
KWBOOL KwCheckPolygonOneSide(int &front, int &back, int n, const KwVec3 v[], const KwPlane &plane);
// Polygon 1's cut with plane 2 overlaps the inside of both polygons.
KWBOOL KwCheckCutOverlap(int n1, const KwVec3 p1[], int n2, const KwVec3 p2[], const KwPlane &plane2);
// Apart also for a polygon without a plane (fewer than three distinct
// points in general position).
int KwGetPolygonRelation(int n1, const KwVec3 p1[], int n2, const KwVec3 p2[]);
// Some edge of each meets within both edges (for polygons of one plane).
KWBOOL KwCheckPolygonEdgesCross3(int n1, const KwVec3 p1[], int n2, const KwVec3 p2[]);

#endif
