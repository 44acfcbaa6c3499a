#ifndef KWSHELLBLEND_H
#define KWSHELLBLEND_H

// Boolean operations on two closed meshes A and B: intersection (and),
// union (or) and difference (minus, A without B), and the split of A into
// its parts outside and inside B.
//
// Contract:
// - Each operation first slices A and B against each other
//   (kwshellslice.h), so that every piece lies wholly inside, outside or on
//   the other mesh, then keeps or deletes each piece by classifying a point
//   inside it against the other mesh, merges the coincident vertices the
//   slicing leaves (a lattice of 32 x 32 x 32 cells) and, after and and
//   minus, merges the pieces cut from one source polygon back together.
// - The pieces' free attributes say where they came from: 2 = 0 for a piece
//   of A, 1 for a piece of B, 2 for a piece lying on both (in one plane); 3
//   = the source polygon's id (in A for 0 and 2); 4 = for 2 the id of the B
//   polygon it lies on.
// - A piece whose inside point cannot be classified counts as not inside.
//   Deleted pieces leave their vertices in the result.
// - A and B must be closed and consistently oriented outward; they are not
//   changed except that their item-id caches are built. The result may be A
//   or B.
// - Every piece costs one inside test (up to 256 rays over all polygons of
//   the other mesh): meant for preparing models, not for every frame.

#include "core/kwresult.h"
#include "geometry/mesh/kwshell.h"

enum KWBLENDKIND {
    KWBLEND_AND = 1,    // the intersection
    KWBLEND_OR = 2,     // the union
    KWBLEND_MINUS = 3   // A without B
};

// The result of the kind; any other kind gives the sliced pieces of both
// meshes unfiltered (1). 0 when the slicing failed.
KWRESULT KwBlendShell(KwShell &result, KwShell &a, KwShell &b, int kind);

// Filter a sliced result in place. 1.
KWRESULT KwBlendAnd(KwShell &result, KwShell &a, KwShell &b);
KWRESULT KwBlendOr(KwShell &result, KwShell &a, KwShell &b);
KWRESULT KwBlendMinus(KwShell &result, KwShell &a, KwShell &b);

// Adds the pieces of A's polygons cut by B's polygons to the result, each
// with new vertices (free attribute 3 = tag, 4 = the slicer's id of the
// corner) and marked (tag, source polygon, 0); pieces lying on a polygon k
// of B are marked (2, source polygon, k), or dropped when skipOverlaps is 1.
// 1.
KWRESULT KwSliceShellIntoShell(KwShell &result, KwShell &a, KwShell &b, int tag, int skipOverlaps);

// outside = A without B (closed by B's inverted inner surface), inside = the
// intersection. 1 when both were made.
KWRESULT KwSlashShell(KwShell &outside, KwShell &inside, KwShell &a, KwShell &b);

// 1 when, just off polygon plId of the result along its normal, a point lies
// on the same side of A as of B (the two meshes' surfaces there face the
// same way); skipA and skipB name the polygons of A and B the piece lies on
// (negative: none). Also 1, with a message, when no ray decides.
KWBOOL KwPolygonIsInside(KwShell &result, int plId, KwShell &a, int skipA, KwShell &b, int skipB);

#endif
