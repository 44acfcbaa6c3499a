#ifndef KWELEVATIONGRID_H
#define KWELEVATIONGRID_H

// KwElevationGridMesh: the terrain of a field, a regular grid of cells in the
// x-z plane with an elevation at every node. The grid has nx by nz cells of
// size sx by sz and (nx + 1) x (nz + 1) nodes; the node of column c and row r
// lies at (c sx, e(c, r), r sz) and is record c + r (nx + 1). The values of
// the cell that starts at node (c, r) (its diagonal, the visibility and
// colour of its two triangles, their normals and centres) lie in that node.
//
// Corners of cell (c, r): A = node (c, r), B = (c, r + 1), C = (c + 1, r),
// D = (c + 1, r + 1). Its triangles, in this corner order:
//   diagonal flag not 1 ("R"): triangle 0 = (B, A, D), triangle 1 = (C, D, A)
//   diagonal flag 1 ("L"):     triangle 0 = (D, B, C), triangle 1 = (A, C, B)
// Triangle normals are the normalised (p2 - p0) x (p1 - p0): up for a level
// grid.
//
// TerrMesh text (".ter"): one command a line, recognised by the first three
// letters of its upper-cased first word; a first word "TERRMESH" and empty
// lines are passed over. Nodes come columns fastest, then rows.
//   TerrMesh
//   NBL 1 1                      cells along x and z
//   TMS 10.0 10.0                cell sizes
//   BOT 0 0 255                  a wall along that edge (BOT RIG TOP LEF)
//   CBE 0 100 0 0 255 255 255 255  colour by elevation: range, two colours
//   BLO 5.0 L ON 0 128 0 OFF 0 0 0   elevation, diagonal, two triangles
//   BLO 5.0                      (last column and last row: elevation only)
//   BLO 5.0
//   BLO 5.0
//   END
// A "BLOCK" line with fewer words than the full form gets the defaults for
// the missing ones: diagonal "R", triangles invisible, colours black.
//
// Every read (file or package) ends with a check of the whole grid: an "END"
// line was read, the counts are not negative, the node count is
// (nx + 1)(nz + 1) and the cell size along an axis with cells is greater
// than 0 (a missing size reads as 0). A read that fails the check reports
// why and leaves an empty grid, so no query ever sees nodes that do not
// match the counts.
// Queries also refuse a grid whose node count does not match (one being
// built line by line) and one without cell sizes.
//
// Messages are data errors naming the file and line (core/kwreadtext.h).

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

class KwTextPackage;
typedef KwTextPackage KwSceneryPackage;
class KwSceneryWords;

struct KwElevationGridNode
{
    double elevation;
    int diagonal;        // 1: "L", the cell's diagonal runs from (c, r + 1) to (c + 1, r)
    int visible[2];      // triangle 0 and 1 of the cell: 1 = "ON"
    KwRgbColor color[2];
    KwVec3 normal[2];    // unit triangle normals, computed
    KwVec3 center[2];    // triangle centroids, computed
    KwVec3 vertexNormal; // unit mean of the normals of the triangles using the node

    void Initialize();   // elevation 0, "R", invisible, black, zero vectors
};

enum KWGRIDSIDE {
    KWGRIDSIDE_BOTTOM = 0,  // row 0
    KWGRIDSIDE_RIGHT = 1,   // column nx
    KWGRIDSIDE_TOP = 2,     // row nz
    KWGRIDSIDE_LEFT = 3     // column 0
};

class KwElevationGridMesh
{
public:
    KwElevationGridMesh();
    void Initialize();  // no cells, no nodes, no walls, no colouring by elevation

    // A level grid at elevation 0: diagonal "R", both triangles visible in
    // the colour; no walls; box and normals computed. KWERR (empty grid) for
    // negative counts or when memory runs out.
    KWRESULT Create(int nx, int nz, double sx, double sz, const KwRgbColor &color);

    int CountCellsX() const
    {
        return nx;
    }
    int CountCellsZ() const
    {
        return nz;
    }
    int CountNodesX() const;  // nx + 1, 0 for a grid without nodes
    int CountNodesZ() const;
    double GetCellSizeX() const
    {
        return sx;
    }
    double GetCellSizeZ() const
    {
        return sz;
    }

    // Node (c, r) for c in 0..nx, r in 0..nz; null outside or when the node
    // count does not match the cell counts.
    const KwElevationGridNode *GetNode(int c, int r) const;
    KwElevationGridNode *GetNode(int c, int r);
    KWRESULT GetNodePosition(KwVec3 &pos, int c, int r) const;  // KWERR outside
    int GetDiagonal(int c, int r) const;                  // 0 outside the cells
    int IsTriangleVisible(int c, int r, int t) const;     // 0 outside

    int GetSideWall(KwRgbColor &color, int side) const;   // the flag; 0 for a bad side
    void SetSideWall(int side, int flag, const KwRgbColor &color);
    // The flag as the result; range and colours written out.
    int GetColorByElevation(double &bottom, double &top, KwRgbColor &bottomColor,
                            KwRgbColor &topColor) const;

    // The corners of triangle t (0 or 1) of cell (c, r) in the order above;
    // KWERR for a cell outside 0..nx-1, 0..nz-1 or another t.
    KWRESULT GetTriangle(KwVec3 p[3], int c, int r, int t) const;
    KWRESULT TriangleNodes(int col[3], int row[3], int c, int r, int t) const;

    // The elevation of the grid at the point's x and z, with the cell and the
    // triangle that give it. KWERR (no elevation) outside the grid, for a
    // grid without cell sizes and where the triangle stands vertical.
    KWRESULT GetElevation(double &elevation, int &c, int &r, int &t, const KwVec3 &p) const;

    // The lowest and highest elevation GetElevation can answer anywhere: a
    // point on an outer edge of a cell's triangle 0 takes triangle 1's plane,
    // which there runs beyond the cell's nodes by up to their spread, so
    // each cell counts its lowest node less that spread and its highest
    // plus it. Infinite for a node that is not finite; lowest above highest
    // for a grid without cells.
    void GetElevationBounds(double &lowest, double &highest) const;

    // The top colour above the top elevation, the bottom colour below the
    // bottom one, else the channel-wise blend; the bottom colour when the
    // two elevations are equal.
    void ColorByElevation(KwRgbColor &color, double elevation) const;

    void ComputeBoundingBox();
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const;
    void ComputeNormals();
    void UpdateCellNormals(int c, int r);

    // Reading. ReadTerrMeshLine refuses (KWERR, with a message) unknown
    // commands and an "END" whose node count does not match. The file read
    // goes on over refused lines and stops after "END"; the package read
    // stops at the first refused line or after "END". Both end with the
    // check above; KWOK only for a complete grid.
    KWRESULT ReadTerrMeshFile(const char *fn);
    KWRESULT ReadTerrMeshPackage(const KwSceneryPackage &package);
    void BeginReadTerrMesh();
    KWRESULT ReadTerrMeshLine(const char *line);
    KWRESULT EndReadTerrMesh();  // box and normals; the check

    // Writes the grid as TerrMesh text; the number of lines written out.
    KWRESULT SaveTerrMesh(int &lineCount, const char *fn) const;

    // Drawn by the rendering layer at the current world transform (lit
    // triangles, side walls; colour by elevation while that is on). The
    // brightness factor is handed over and not applied.
    void Draw(double fillBrightness) const;

private:
    int nx;
    int nz;
    double sx;
    double sz;
    KwArray<KwElevationGridNode, 1> nodes;
    int wall[4];
    KwRgbColor wallColor[4];
    KwVec3 boxMin;
    KwVec3 boxMax;
    int colorByElevation;
    double bottomElevation;
    double topElevation;
    KwRgbColor bottomColor;
    KwRgbColor topColor;
    int endFlag;  // 1 after "END"

    bool IsComplete() const;  // counts not negative, node count matching
    // The size of the cells along each axis that has cells is greater than 0.
    bool HasCellSizes() const
    {
        return (nx <= 0 || sx > 0.0) && (nz <= 0 || sz > 0.0);
    }
    int NodeIndex(int c, int r) const;  // -1 outside
    bool IsCell(int c, int r) const;
    void ComputeCellNormals(int c, int r);
    KWRESULT ReadNodeLine(const KwSceneryWords &words);
    KWRESULT FinishRead();
};

#endif
