#ifndef KWSHELLSLICE_H
#define KWSHELLSLICE_H

// Slicing two meshes against each other, the first step of the boolean
// blend: both meshes are copied into one result mesh and every polygon of
// each is cut by the polygons of the other, so that afterwards every
// polygon lies wholly inside, outside or on the other mesh.
//
// Contract:
// - The result's items carry their origin in their free attributes:
//     vertex copied from a source: 0, 1, 2 copied; 3 = source number (0 for
//       A, 1 for B); 4 = the vertex's index in its source;
//     vertex made by a cut: 3 copied from the vertex at the first end of the
//       cut edge; 4 = -1;
//     polygon copied from a source, and every piece cut from it: 2 = source
//       number; 3 = the polygon's index in its source; 4 = 0 (0 and 1 copied
//       to the copies only);
//     piece lying on a polygon q of the other mesh, in its plane (kept only
//       where overlaps are kept): 2 = 2; 3 = the index of the A polygon;
//       4 = the index of the B polygon.
//   Pieces take the colour and the stored normal of the polygon they were
//   cut from.
// - A region where both meshes lie in one plane survives once, as pieces of
//   B's polygons marked 2 (with B's orientation).
// - Cuts keep the result free of cracks: a vertex made on an edge goes into
//   every polygon sharing that edge, found through the result's search
//   table, which must stay attached while the cuts run.
// - Sources are not changed, except that their item-id caches are built.
// - Messages go through KwVerbosePrintf.

#include "core/kwresult.h"
#include "geometry/mesh/kwshell.h"

class KwCollisionOfPolygon;
class KwShellSearchTable;
class KwSword;

// Fills the result with A and B cut against each other. The result may be A
// or B (the work is then done on a local mesh and copied back); a result
// without a search table gets one for the call. 0 when a step failed; the
// result then holds what was done so far.
KWRESULT KwSliceShellsAgainstEachOther(KwShell &result, KwShell &a, KwShell &b);

// Appends the source's vertices and polygons to the result with the marks
// above. 1.
KWRESULT KwAppendShellForBlend(KwShell &result, KwShell &source, int sourceNumber);

// Cuts the shell's polygons marked as coming from source (free attribute 2)
// by every polygon of other that they cross or share a plane with; pieces
// inside a coplanar polygon of other are kept (marked 2) only when
// keepOverlaps is 1. 0 without a search table (nothing touched), else 1.
KWRESULT KwSlashNewShellByOldShell(KwShell &shell, int source, const KwShell &other, int keepOverlaps);

// Adds a vertex at the position and puts it between the vertices of keys a
// and b in every polygon using that edge (only added when none does).
// Returns the new vertex, null when none could be made.
KwShellVtxHandle KwInsertVertexOnShellEdge(const KwShellSearchTable &table, KwShell &shell, unsigned a,
                                           unsigned b, const KwVec3 &position);

// Cuts the sword's pieces by every polygon of other (index q in list order)
// that touches the tester's polygon 1: by SlashByPolygonAndMark (q) when the
// two share a plane, else by SlashByPolygon when they interfere. True when
// some polygon cut.
bool KwShellCutSwordByShell(KwSword &sword, KwCollisionOfPolygon &tester, const KwShell &other);

#endif
