// The triangles of an elevation grid for drawing (kwelevationgridbatch.h).

#include "geometry/scenery/kwelevationgridbatch.h"

#include <math.h>

namespace {

// Hands the sink three vertices for each triangle, first of the cells and then of the walls.
// Whether elevation decides the colours is read once, at construction.
class Walker
{
public:
    Walker(const KwElevationGridMesh &grid, KwElevationGridSink &sink) : grid(grid), sink(sink)
    {
        KwRgbColor unusedBottom, unusedTop;
        double b, t;
        byElevation = grid.GetColorByElevation(b, t, unusedBottom, unusedTop) == 1;
    }
    void Cells();
    void Wall(int side);

private:
    const KwElevationGridMesh &grid;
    KwElevationGridSink &sink;
    bool byElevation = false;

    KwRgbColor ElevationColor(double e) const
    {
        KwRgbColor c;
        grid.ColorByElevation(c, e);
        return c;
    }
    void WallVertex(const KwVec3 &p, const KwVec3 &n, const KwRgbColor &wall)
    {
        // With colouring by elevation the foot of a wall takes the colour of elevation 0.
        sink.Vertex(p, n, byElevation ? ElevationColor(p.y()) : wall);
    }
};

void Walker::Cells()
{
    for (int r = 0; r < grid.CountCellsZ(); ++r) {
        for (int c = 0; c < grid.CountCellsX(); ++c) {
            const KwElevationGridNode *cell = grid.GetNode(c, r);
            for (int t = 0; t < 2; ++t) {
                int col[3], row[3];
                // GetNode gives null for a grid whose node count does not match, so such a grid
                // yields no triangles.
                if (cell == nullptr || cell->visible[t] != 1 || grid.TriangleNodes(col, row, c, r, t) != KWOK) {
                    continue;
                }
                for (int k = 0; k < 3; ++k) {
                    const KwElevationGridNode *node = grid.GetNode(col[k], row[k]);
                    KwVec3 p;
                    grid.GetNodePosition(p, col[k], row[k]);
                    // The normal belongs to the corner's own node, so shading runs smoothly across
                    // cells, while the plain colour comes from the cell's first node.
                    sink.Vertex(p, node->vertexNormal, byElevation ? ElevationColor(node->elevation) : cell->color[t]);
                }
            }
        }
    }
}

// Bottom and top walls run along +x, right and left along +z.
void Walker::Wall(int side)
{
    static const double normals[4][3] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    KwRgbColor wall;
    if (grid.GetSideWall(wall, side) != 1) {
        return;
    }
    KwVec3 n(normals[side][0], normals[side][1], normals[side][2]);
    bool alongX = side == KWGRIDSIDE_BOTTOM || side == KWGRIDSIDE_TOP;
    bool firstForm = side == KWGRIDSIDE_BOTTOM || side == KWGRIDSIDE_RIGHT;
    int segments = alongX ? grid.CountCellsX() : grid.CountCellsZ();
    // The row or column the wall stands on: column nx for right, row nz for top, 0 for the other
    // two.
    int fixed = side == KWGRIDSIDE_RIGHT ? grid.CountCellsX() : (side == KWGRIDSIDE_TOP ? grid.CountCellsZ() : 0);
    for (int k = 0; k < segments; ++k) {
        KwVec3 a, b;
        if (grid.GetNodePosition(a, alongX ? k : fixed, alongX ? fixed : k) != KWOK ||
            grid.GetNodePosition(b, alongX ? k + 1 : fixed, alongX ? fixed : k + 1) != KWOK) {
            return;
        }
        KwVec3 a0(a.x(), 0.0, a.z()), b0(b.x(), 0.0, b.z());
        const KwVec3 *tri[2][3] = {{&a0, &b0, &a}, {&b0, &b, &a}};
        // Opposite walls face opposite ways while a to b still runs along the positive axis, so
        // top and left swap two corners. For nodes above 0, (p2 - p0) x (p1 - p0) then points
        // along the wall's normal.
        if (!firstForm) {
            tri[0][1] = &a, tri[0][2] = &b0;
            tri[1][1] = &a, tri[1][2] = &b;
        }
        // Triangle 0 has only a off the zero level and triangle 1 stands on the edge from b0 to b,
        // so each collapses when its node is at 0. With a at 0 and b at 5 only triangle 1 is sent.
        bool raised[2] = {fabs(a.y()) > KwTolerance, fabs(b.y()) > KwTolerance};
        for (int t = 0; t < 2; ++t) {
            for (int v = 0; raised[t] && v < 3; ++v) {
                WallVertex(*tri[t][v], n, wall);
            }
        }
    }
}

}  // namespace

void KwWalkElevationGridTriangles(const KwElevationGridMesh &grid, KwElevationGridSink &sink)
{
    Walker w(grid, sink);
    w.Cells();
    // The loop relies on the side values being consecutive.
    for (int side = KWGRIDSIDE_BOTTOM; side <= KWGRIDSIDE_LEFT; ++side) {
        w.Wall(side);
    }
}
