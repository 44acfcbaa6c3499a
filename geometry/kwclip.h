#ifndef KWCLIP_H
#define KWCLIP_H

// Clipping by axis-aligned boxes: a 2-D segment by a rectangle, an infinite
// line by a rectangle or a box, a 3-D segment and a 3-D polygon by a box. A
// box is given by two opposite corners in any order.
//
// Contract:
// - On KWERR (the line or segment misses the box, or the polygon would need
//   more than the caller's capacity) the outputs may hold partial results.
// - The clipped infinite line's two points are ordered along the direction.
// - A 3-D segment gives the part inside the box: from the later of its start
//   and the line's entry point to the earlier of its end and the exit point.
// - The polygon clip keeps its intermediate polygons in scratch blocks of
//   1024 built-in points: no heap memory up to that capacity.

#include "core/kwresult.h"
#include "geometry/kwvec.h"

KWRESULT KwClipLineSegment(KwVec2 &e1, KwVec2 &e2, const KwVec2 &a, const KwVec2 &b, const KwVec2 &c1,
                           const KwVec2 &c2);
KWRESULT KwClipLineSegment(KwVec3 &e1, KwVec3 &e2, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c1,
                           const KwVec3 &c2);
KWRESULT KwClipInfiniteLine(KwVec2 &p1, KwVec2 &p2, const KwVec2 &o, const KwVec2 &d, const KwVec2 &c1,
                            const KwVec2 &c2);
KWRESULT KwClipInfiniteLine(KwVec3 &p1, KwVec3 &p2, const KwVec3 &o, const KwVec3 &d, const KwVec3 &c1,
                            const KwVec3 &c2);
// The polygon cut to the box into out (at most capacity points); count may
// become 0.
KWRESULT KwClipPolygon(int &count, KwVec3 out[], int capacity, int n, const KwVec3 points[], const KwVec3 &c1,
                       const KwVec3 &c2);

#endif
