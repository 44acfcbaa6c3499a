/*
 * Stores a terrain as an array of node records and answers questions about its cells, triangles,
 * elevations and colours. Access goes through NodeIndex and IsCell, which refuse a grid whose node
 * count does not match its cell counts. TriangleNodes alone decides which nodes form a triangle,
 * and positions, elevations and normals build on it. Normals, centres and the bounding box are
 * stored results: after a node's elevation is changed they stay as they were until the Compute or
 * Update methods run. Triangle normals have to exist before vertex normals can be summed from
 * them.
 */
#include "geometry/scenery/kwelevationgrid.h"

#include <limits.h>
#include <math.h>

#include "geometry/kwbox.h"
#include "geometry/kwinside.h"

void KwElevationGridNode::Initialize()
{
    elevation = 0.0;
    diagonal = 0;
    for (int t = 0; t < 2; ++t) {
        visible[t] = 0;
        color[t] = KwColorBlack();
        normal[t] = KwVecZero();
        center[t] = KwVecZero();
    }
    vertexNormal = KwVecZero();
}

KwElevationGridMesh::KwElevationGridMesh()
{
    Initialize();
}

// An empty grid has 0 nodes where zero cells would call for 1, so IsComplete fails and the node
// queries refuse it.
void KwElevationGridMesh::Initialize()
{
    nx = 0;
    nz = 0;
    sx = 0.0;
    sz = 0.0;
    nodes.Set(0, nullptr);
    for (int s = 0; s < 4; ++s) {
        wall[s] = 0;
        wallColor[s] = KwColorWhite();
    }
    boxMin = KwVecOrigin();
    boxMax = KwVecOrigin();
    colorByElevation = 0;
    bottomElevation = 0.0;
    topElevation = 0.0;
    bottomColor = KwColorWhite();
    topColor = KwColorWhite();
    endFlag = 0;
}

KWRESULT KwElevationGridMesh::Create(int cx, int cz, double sizeX, double sizeZ, const KwRgbColor &color)
{
    Initialize();
    // Counted in 64 bits because the product can exceed an int: 50000 by 50000 cells need
    // 2500100001 nodes and are refused. The signs are tested separately, since two negative counts
    // can give a positive product.
    long long n = ((long long)cx + 1) * ((long long)cz + 1);
    if (cx < 0 || cz < 0 || n > INT_MAX || nodes.Alloc((int)n, 0) != KWOK) {
        Initialize();
        return KWERR;
    }
    nx = cx;
    nz = cz;
    sx = sizeX;
    sz = sizeZ;
    for (int i = 0; i < nodes.GetN(); ++i) {
        KwElevationGridNode &node = nodes[i];
        node.Initialize();
        // The last column and row get the flags as well, but IsTriangleVisible answers 0 there
        // because no cell starts at those nodes.
        node.visible[0] = node.visible[1] = 1;
        node.color[0] = node.color[1] = color;
    }
    // Both calls read the counts and sizes set above, so they have to come last.
    ComputeBoundingBox();
    ComputeNormals();
    return KWOK;
}

bool KwElevationGridMesh::IsComplete() const
{
    return nx >= 0 && nz >= 0 && ((long long)nx + 1) * ((long long)nz + 1) == (long long)nodes.GetN();
}

int KwElevationGridMesh::CountNodesX() const
{
    return IsComplete() ? nx + 1 : 0;
}

int KwElevationGridMesh::CountNodesZ() const
{
    return IsComplete() ? nz + 1 : 0;
}

// Rows lie one after another: with nx = 3 a row holds 4 nodes, so node (1, 2) is record 1 + 2 * 4
// = 9.
int KwElevationGridMesh::NodeIndex(int c, int r) const
{
    if (!IsComplete() || c < 0 || c > nx || r < 0 || r > nz) {
        return -1;
    }
    return c + r * (nx + 1);
}

// The last column and row of nodes start no cell, hence the strict upper limits here against the
// inclusive ones in NodeIndex.
bool KwElevationGridMesh::IsCell(int c, int r) const
{
    return IsComplete() && 0 <= c && c < nx && 0 <= r && r < nz;
}

const KwElevationGridNode *KwElevationGridMesh::GetNode(int c, int r) const
{
    int i = NodeIndex(c, r);
    return i >= 0 ? &nodes[i] : nullptr;
}

// The pointer leads into the node array, so do not keep it across Create or Initialize.
KwElevationGridNode *KwElevationGridMesh::GetNode(int c, int r)
{
    int i = NodeIndex(c, r);
    return i >= 0 ? &nodes[i] : nullptr;
}

KWRESULT KwElevationGridMesh::GetNodePosition(KwVec3 &pos, int c, int r) const
{
    const KwElevationGridNode *node = GetNode(c, r);
    if (node == nullptr) {
        return KWERR;
    }
    pos.Set(c * sx, node->elevation, r * sz);
    return KWOK;
}

int KwElevationGridMesh::GetDiagonal(int c, int r) const
{
    return IsCell(c, r) ? GetNode(c, r)->diagonal : 0;
}

int KwElevationGridMesh::IsTriangleVisible(int c, int r, int t) const
{
    return (IsCell(c, r) && (t == 0 || t == 1)) ? GetNode(c, r)->visible[t] : 0;
}

// The colour is written even when the wall's flag is 0, but left alone for a bad side.
int KwElevationGridMesh::GetSideWall(KwRgbColor &color, int side) const
{
    if (side < 0 || side > 3) {
        return 0;
    }
    color = wallColor[side];
    return wall[side];
}

void KwElevationGridMesh::SetSideWall(int side, int flag, const KwRgbColor &color)
{
    if (0 <= side && side <= 3) {
        wall[side] = flag;
        wallColor[side] = color;
    }
}

int KwElevationGridMesh::GetColorByElevation(double &bottom, double &top, KwRgbColor &bottomCol,
                                             KwRgbColor &topCol) const
{
    bottom = bottomElevation;
    top = topElevation;
    bottomCol = bottomColor;
    topCol = topColor;
    return colorByElevation;
}

KWRESULT KwElevationGridMesh::TriangleNodes(int col[3], int row[3], int c, int r, int t) const
{
    if (!IsCell(c, r) || (t != 0 && t != 1)) {
        return KWERR;
    }
    // Corner offsets of A, B, C, D and the corner order of each triangle.
    static const int dc[4] = {0, 0, 1, 1};
    static const int dr[4] = {0, 1, 0, 1};
    static const int order[2][2][3] = {{{1, 0, 3}, {2, 3, 0}},   // "R": BAD, CDA
                                       {{3, 1, 2}, {0, 2, 1}}};  // "L": DBC, ACB
    // Any flag other than 1 counts as "R". For cell (2, 3) with flag 1, triangle 0 is D, B, C, so
    // the nodes are (3, 4), (2, 4) and (3, 3).
    const int *corner = order[GetNode(c, r)->diagonal == 1 ? 1 : 0][t];
    for (int k = 0; k < 3; ++k) {
        col[k] = c + dc[corner[k]];
        row[k] = r + dr[corner[k]];
    }
    return KWOK;
}

KWRESULT KwElevationGridMesh::GetTriangle(KwVec3 p[3], int c, int r, int t) const
{
    int col[3] = {0, 0, 0}, row[3] = {0, 0, 0};
    if (TriangleNodes(col, row, c, r, t) != KWOK) {
        return KWERR;
    }
    for (int k = 0; k < 3; ++k) {
        GetNodePosition(p[k], col[k], row[k]);
    }
    return KWOK;
}

// Finds the cell by division, picks one of its two triangles and solves that triangle's plane for
// y. The outputs are written only on success.
KWRESULT KwElevationGridMesh::GetElevation(double &elevation, int &c, int &r, int &t, const KwVec3 &p) const
{
    if (!IsComplete() || sx == 0.0 || sz == 0.0) {
        return KWERR;
    }
    // Floor, so that points before the first column or row are outside.
    double fc = floor(p.x() / sx);
    double fr = floor(p.z() / sz);
    // The range is tested on the doubles because converting an oversized one to int is undefined.
    // The negated form also turns away NaN. A point exactly on the far edge, x = nx * sx, gives
    // column nx and counts as outside.
    if (!(fc >= 0.0 && fc < nx && fr >= 0.0 && fr < nz)) {
        return KWERR;
    }
    int cc = (int)fc;
    int rr = (int)fr;
    KwVec3 tri[3];
    GetTriangle(tri, cc, rr, 0);
    KwVec2 flat[3] = {KwVec2(tri[0].x(), tri[0].z()), KwVec2(tri[1].x(), tri[1].z()),
                      KwVec2(tri[2].x(), tri[2].z())};
    // Strictly inside triangle 0, else (outside or on its edge) triangle 1.
    int tt = KwCheckInsideTriangle2(KwVec2(p.x(), p.z()), flat) == KWSIDE_INSIDE ? 0 : 1;
    if (tt == 1) {
        GetTriangle(tri, cc, rr, 1);
    }
    KwVec3 n;
    KwCrossProduct(n, tri[1] - tri[0], tri[2] - tri[0]);
    // For a grid triangle n.y is sx * sz apart from its sign, and it is the divisor below.
    if (fabs(n.y()) <= KwTolerance) {
        return KWERR;
    }
    // The sign of n cancels in the division, so the corner order does not matter. Example: 10 by
    // 10 cell, "R", D at 10 and the other corners at 0. At x = 3, z = 6 triangle 0 gives n = (100,
    // -100, 0), and (0 - 300 - 0) / -100 = 3.
    elevation = (KwDot3(n, tri[0]) - n.x() * p.x() - n.z() * p.z()) / n.y();
    c = cc;
    r = rr;
    t = tt;
    return KWOK;
}

void KwElevationGridMesh::GetElevationBounds(double &lowest, double &highest) const
{
    lowest = HUGE_VAL;
    highest = -HUGE_VAL;
    for (int r = 0; r < nz && IsComplete(); ++r) {
        for (int c = 0; c < nx; ++c) {
            const double e[4] = {GetNode(c, r)->elevation, GetNode(c + 1, r)->elevation,
                                 GetNode(c, r + 1)->elevation, GetNode(c + 1, r + 1)->elevation};
            double lo = e[0], hi = e[0];
            for (int k = 1; k < 4; ++k) {
                lo = fmin(lo, e[k]);
                hi = fmax(hi, e[k]);
            }
            // fmin and fmax pass over a NaN, so it has to be caught through the sum.
            if (!isfinite(e[0] + e[1] + e[2] + e[3])) {
                lowest = -HUGE_VAL;
                highest = HUGE_VAL;
                return;
            }
            // A cell with nodes 0, 0, 0 and 10 has a spread of 10 and counts as -10 to 20.
            lowest = fmin(lowest, lo - (hi - lo));
            highest = fmax(highest, hi + (hi - lo));
        }
    }
}

void KwElevationGridMesh::ColorByElevation(KwRgbColor &color, double e) const
{
    if (e > topElevation) {
        color = topColor;
    } else if (e < bottomElevation || topElevation == bottomElevation) {
        color = bottomColor;
    } else {
        // For a range of 0 to 100 and e = 25, t is 0.25: three quarters bottom colour and one
        // quarter top colour.
        double t = (e - bottomElevation) / (topElevation - bottomElevation);
        double s = 1.0 - t;
        color.SetFractions(bottomColor.Red() / 255.0 * s + topColor.Red() / 255.0 * t,
                           bottomColor.Green() / 255.0 * s + topColor.Green() / 255.0 * t,
                           bottomColor.Blue() / 255.0 * s + topColor.Blue() / 255.0 * t);
    }
}

// Nodes contribute their elevation only, since the origin and the far corner already span x and z.
// The far corner is added at y = 0, so the box reaches elevation 0 even when all the terrain lies
// above it.
void KwElevationGridMesh::ComputeBoundingBox()
{
    KwBoundingBoxMaker3 maker;
    maker.Begin(KwVecOrigin());
    for (int i = 0; i < nodes.GetN(); ++i) {
        maker.Add(KwVec3(0.0, nodes[i].elevation, 0.0));
    }
    maker.Add(KwVec3(nx * sx, 0.0, nz * sz));
    maker.Get(boxMin, boxMax);
}

void KwElevationGridMesh::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    min = boxMin;
    max = boxMax;
}

// Normals and centres of the two triangles of a cell.
void KwElevationGridMesh::ComputeCellNormals(int c, int r)
{
    // The node is used unchecked, so (c, r) must be a cell; both callers see to that.
    KwElevationGridNode *node = GetNode(c, r);
    for (int t = 0; t < 2; ++t) {
        KwVec3 p[3];
        GetTriangle(p, c, r, t);
        KwVec3 n;
        KwCrossProduct(n, p[2] - p[0], p[1] - p[0]);
        n.Normalize();  // a degenerate triangle keeps a zero normal
        node->normal[t] = n;
        node->center[t] = (p[0] + p[1] + p[2]) / 3.0;
    }
}

void KwElevationGridMesh::ComputeNormals()
{
    if (!IsComplete()) {
        return;
    }
    // The sums below are built with +=, so old normals must be cleared first and the result
    // normalised only after the last cell.
    for (int i = 0; i < nodes.GetN(); ++i) {
        nodes[i].vertexNormal = KwVecZero();
    }
    for (int r = 0; r < nz; ++r) {
        for (int c = 0; c < nx; ++c) {
            ComputeCellNormals(c, r);
            for (int t = 0; t < 2; ++t) {
                int col[3] = {0, 0, 0}, row[3] = {0, 0, 0};
                TriangleNodes(col, row, c, r, t);
                for (int k = 0; k < 3; ++k) {
                    // Unit normals are added without weights, so a large triangle counts no more
                    // than a small one, and invisible triangles count too.
                    GetNode(col[k], row[k])->vertexNormal += GetNode(c, r)->normal[t];
                }
            }
        }
    }
    for (int i = 0; i < nodes.GetN(); ++i) {
        nodes[i].vertexNormal.Normalize();
    }
}

// Recomputes the triangle normals of this cell alone, then the vertex normals of the nodes around
// it from the normals the neighbours already store. After a node is moved, each cell using it
// needs its own call. The bounding box is not touched.
void KwElevationGridMesh::UpdateCellNormals(int c, int r)
{
    if (!IsCell(c, r)) {
        return;
    }
    ComputeCellNormals(c, r);
    // Only the nodes cleared below may receive sums; those further out still hold finished unit
    // normals that an addition would spoil.
    auto inWindow = [c, r](int nc, int nr) { return c - 1 <= nc && nc <= c + 1 && r - 1 <= nr && nr <= r + 1; };
    for (int nr = r - 1; nr <= r + 1; ++nr) {
        for (int nc = c - 1; nc <= c + 1; ++nc) {
            if (GetNode(nc, nr) != nullptr) {
                GetNode(nc, nr)->vertexNormal = KwVecZero();
            }
        }
    }
    // A cell uses nodes up to one column and row beyond its own, so cells from c - 2 on can reach
    // the window. Cells outside the grid are passed over by the IsCell test.
    for (int cr = r - 2; cr <= r + 2; ++cr) {
        for (int cc = c - 2; cc <= c + 2; ++cc) {
            for (int t = 0; t < 2 && IsCell(cc, cr); ++t) {
                int col[3] = {0, 0, 0}, row[3] = {0, 0, 0};
                TriangleNodes(col, row, cc, cr, t);
                for (int k = 0; k < 3; ++k) {
                    if (inWindow(col[k], row[k])) {
                        GetNode(col[k], row[k])->vertexNormal += GetNode(cc, cr)->normal[t];
                    }
                }
            }
        }
    }
    for (int nr = r - 1; nr <= r + 1; ++nr) {
        for (int nc = c - 1; nc <= c + 1; ++nc) {
            if (GetNode(nc, nr) != nullptr) {
                GetNode(nc, nr)->vertexNormal.Normalize();
            }
        }
    }
}
