#ifndef KWELEVATIONGRIDBATCH_H
#define KWELEVATIONGRIDBATCH_H

// The triangles of an elevation grid as the rendering layer draws them, one
// triangle list, decided without a device so that the colours and the walls
// are tested natively.
//
// Cells row by row, columns within a row, triangle 0 then 1 of each cell,
// only the visible ones, in the corner order of KwElevationGridMesh::
// TriangleNodes; each vertex with its node's normal. While colouring by
// elevation is on, each vertex takes the colour of its own elevation (smooth
// across the triangle) and the stored triangle colours are not used;
// otherwise all three take the cell's stored colour of that triangle.
//
// Then the side walls that are on, in the order bottom (row 0), right
// (column nx), top (row nz), left (column 0): per segment between
// neighbouring edge nodes A and B, down to A0 and B0 at elevation 0, the
// triangle (A0, B0, A) (bottom, right) or (A0, A, B0) (top, left) when A is
// off the zero level, and (B0, B, A) or (B0, A, B) when B is; all with the
// wall's outward normal and colour (by elevation, with A0 and B0 at 0, while
// that is on). A wall along an edge at elevation 0 adds nothing.

#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "geometry/scenery/kwelevationgrid.h"

class KwElevationGridSink
{
public:
    virtual void Vertex(const KwVec3 &pos, const KwVec3 &normal, const KwRgbColor &color) = 0;

protected:
    ~KwElevationGridSink() = default;
};

void KwWalkElevationGridTriangles(const KwElevationGridMesh &grid, KwElevationGridSink &sink);

#endif
