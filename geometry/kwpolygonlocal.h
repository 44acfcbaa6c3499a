#ifndef KWPOLYGONLOCAL_H
#define KWPOLYGONLOCAL_H

// What the polygon files share.

#include "core/kwresult.h"
#include "geometry/kwvec.h"

// The largest triangle of n points found among the corners of their convex
// hull in their plane, its corners in index order; the first three points
// when the points lie on a line. For many points: it costs n log n and the
// square of the hull's size, where visiting every triple costs n^3.
KWRESULT KwFindLargestTriangleOnHull(const KwVec3 *&a, const KwVec3 *&b, const KwVec3 *&c, int n, const KwVec3 v[]);
KWRESULT KwFindLargestTriangleOnHull(const KwVec2 *&a, const KwVec2 *&b, const KwVec2 *&c, int n, const KwVec2 v[]);

#endif
