#ifndef KWEARCLIP_H
#define KWEARCLIP_H

// Cuts an outline in the plane into triangles by clipping ears: a corner
// that turns the outline's way (the sign of its area) and whose triangle
// with its two neighbours holds no corner that does not is cut off, until
// three corners are left. Corners equal to the next one are passed over, and
// copies of a triangle's own corners block nothing.
//
// An outline that does not cross itself is cut whole (every such outline
// has an ear), into n - 2 triangles for n distinct corners, which cover it
// exactly. One that crosses or folds onto itself is cut as long as ears are
// found; the rest is handed back uncut. The work is at most three times the
// corners times the corners that do not turn the outline's way, and the
// memory a few integers a corner: a polygon of any shape and size costs no
// more than that.
//
// triangles: three corner indices a triangle, each triangle turning the
// outline's way; rest: the indices of the corners left uncut, in outline
// order (empty when the outline was cut whole, all of them when it has no
// area). KWERR when memory ran out (both empty).

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwvec.h"

KWRESULT KwClipEars2(KwArray<int> &triangles, KwArray<int> &rest, int n, const KwVec2 points[]);

#endif
