/*
 * Checks KwShellLattice, a grid of cells over a mesh in which each cell lists the polygons and
 * vertices it meets and carries a side: inside, outside, boundary or unknown. SetDomain builds the
 * grid from a shell, and the tests compare its cells with answers found another way. Later tests
 * change a built lattice: deleting a polygon puts emptied cells on a list that
 * FixIndeterminantCell works off, and regions can be classified again. The last one puts a finer
 * sub-lattice over a crowded part and checks that inside tests still agree with the mesh.
 */
#include "geometry/mesh/kwshelllattice.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/geometry/mesh/solidtest.h"

namespace {

using shelltest::Output;
using shelltest::Quiet;

// A lattice built over a solid, its progress output swallowed.
typedef solidtest::LatticeOver Built;

TEST(KwShellLattice, BuildClassifiesEveryCellOfAClosedMesh)
{
    for (const solidtest::Prism &prism : solidtest::Solids()) {
        Built b(prism);
        const KwShellLattice &l = b.lattice;
        int inside = 0, outside = 0;
        // The loops run up to and including the block count because the lattice keeps one extra
        // layer of cells at the high end of each axis. Those cells can be asked for but lie beyond
        // the domain, so they are expected to be boundary whatever they list.
        for (int z = 0; z <= l.GetNumBlockZ(); ++z) {
            for (int y = 0; y <= l.GetNumBlockY(); ++y) {
                for (int x = 0; x <= l.GetNumBlockX(); ++x) {
                    const KwShellLatticeElem *e = l.GetBlock(x, y, z);
                    bool extra = x == l.GetNumBlockX() || y == l.GetNumBlockY() || z == l.GetNumBlockZ();
                    if (extra || e->plgList.GetN() > 0) {
                        EXPECT_EQ(KWSIDE_BOUNDARY, e->side) << prism.name;
                        continue;
                    }
                    ASSERT_TRUE(e->side == KWSIDE_INSIDE || e->side == KWSIDE_OUTSIDE) << prism.name;
                    KwVec3 lo, hi;
                    l.GetBlockRange(lo, hi, x, y, z);
                    // A cell without polygons is not crossed by the surface, so its centre speaks
                    // for the whole cell.
                    EXPECT_EQ(e->side == KWSIDE_INSIDE, solidtest::Inside(prism, (lo + hi) * 0.5)) << prism.name;
                    (e->side == KWSIDE_INSIDE ? inside : outside)++;
                }
            }
        }
        // Makes sure the solid had cells without polygons at all; otherwise the side check above
        // would pass without having run.
        EXPECT_GT(inside + outside, 0) << prism.name;
        int fx, fy, fz;
        l.GetFlatness(fx, fy, fz);
        EXPECT_EQ(0, fx + fy + fz) << prism.name;
    }
}

// Every vertex is listed once, in the cell of its position.
TEST(KwShellLattice, VerticesAreListedInTheirCells)
{
    Built b(solidtest::Solids()[1]);
    int listed = 0;
    for (KwShellVtxHandle v = b.shell.GetNextVertex(nullptr); v != nullptr; v = b.shell.GetNextVertex(v)) {
        KwVec3 p;
        b.shell.VertexPosition(p, v);
        int x, y, z;
        ASSERT_EQ(KWOK, b.lattice.GetBlockIndex(x, y, z, p));
        const KwArray<KwShellVtxHandle> &list = b.lattice.GetBlock(x, y, z)->vtxList;
        // Adds 1 only when the cell holds the vertex exactly once, so both a missing and a doubled
        // entry leave the total short of the vertex count.
        listed += std::count(list.GetArray(), list.GetArray() + list.GetN(), v) == 1 ? 1 : 0;
    }
    EXPECT_EQ(b.shell.CountVertices(), listed);
    KwShellVtxHandle first = b.shell.GetNextVertex(nullptr);
    EXPECT_EQ(KWOK, b.lattice.DeleteVertex(first));
    // The second call finds nothing to remove and must say so, which shows that the first one
    // really took the vertex off its list.
    EXPECT_EQ(KWERR, b.lattice.DeleteVertex(first));
}

// A flat mesh: the cell-count form divides by the extents it has (it used to
// divide by zero) and gives one cell across the missing one.
TEST(KwShellLattice, FlatMeshBuildsWithCellCountAndKeepsItsFlatAxis)
{
    KwShell shell;
    // Extents of 4 by 2 by 0. Sharing 32 cells over the area of 8 gives each 0.25, a side of 0.5,
    // and so 8 cells along x and 4 along y; the axis without extent gets a single cell and is
    // reported as flat.
    KwVec3 sq[4] = {KwVec3(-2, -1, 0), KwVec3(2, -1, 0), KwVec3(2, 1, 0), KwVec3(-2, 1, 0)};
    shell.AddPolygonVertex(4, sq);
    KwShellLattice lattice(16);
    KWRESULT res = KWERR;
    Output([&] { res = lattice.SetDomain(shell, 32); });
    ASSERT_EQ(KWOK, res);
    EXPECT_EQ(8, lattice.GetNumBlockX());
    EXPECT_EQ(4, lattice.GetNumBlockY());
    EXPECT_EQ(1, lattice.GetNumBlockZ());
    int fx, fy, fz;
    lattice.GetFlatness(fx, fy, fz);
    EXPECT_EQ(0, fx);
    EXPECT_EQ(0, fy);
    EXPECT_EQ(1, fz);
    KwShell point;
    // A single vertex gives a box with no extent on any axis. The build fails, but the block
    // counts must still be usable, at one cell.
    point.AddVertex(KwVec3(1, 1, 1));
    KwShellLattice none(16);
    Quiet quiet;
    Output([&] { res = none.SetDomain(point, 64); });
    EXPECT_EQ(KWERR, res) << "a box without extent holds no vertex";
    EXPECT_EQ(1, none.GetNumBlockX());
}

TEST(KwShellLattice, VertexOutsideTheGivenBoxEndsTheBuild)
{
    KwShell shell;
    solidtest::Build(shell, solidtest::Solids()[0], true);
    KwShellLattice lattice(16);
    KWRESULT res = KWOK;
    // The given box ends at x = 1.5 while the cube reaches 2, so the vertex (2, 0, 0) has no cell.
    // The Bbx line of the report shows the box of the mesh, 0 to 2, and not the one passed in.
    std::string text = Output([&] { res = lattice.SetDomain(shell, KwVec3(-1, -1, -1), KwVec3(1.5, 3, 3), 4, 4, 4); });
    EXPECT_EQ(KWERR, res);
    EXPECT_NE(std::string::npos,
              text.find("KwShellLattice::SetDomain()\n  Cannot add vertex\n"
                        "Bbx   0.000000   0.000000   0.000000   2.000000   2.000000   2.000000\n"
                        "Vtx   2.000000   0.000000   0.000000\n"));
}

// The cell (0, 1, 1) of the cube's 6 x 6 x 6 lattice lies across its face
// x = 0 only; taking that face out empties it.
TEST(KwShellLattice, DeletedPolygonsLeaveCellsToFix)
{
    Built b(solidtest::Solids()[0]);
    KwShellLattice &l = b.lattice;
    KwShellPlgHandle face = nullptr;  // the side quad in the plane x = 0
    for (KwShellPlgHandle p = b.shell.GetNextPolygon(nullptr); p != nullptr; p = b.shell.GetNextPolygon(p)) {
        KwVec3 n;
        b.shell.PolygonNormal(n, p);
        // Picks the face by its outward normal, which points along -x, so the choice does not
        // depend on the order in which the solid's polygons were added.
        face = n.x() < -0.5 ? p : face;
    }
    ASSERT_NE(nullptr, face);
    KwArray<KwShellLatticeCellOfPolygon> cells;
    ASSERT_EQ(KWOK, l.GetBlockListOfPolygon(cells, face));
    // Has to be gathered before the deletion, as the lattice no longer knows the polygon's cells
    // afterwards. A cell that lists this polygon alone becomes empty; one that lists a neighbour
    // too stays on the boundary.
    std::vector<KwShellLatticeIndex> emptied;
    for (int i = 0; i < cells.GetN(); ++i) {
        if (l.GetBlock(cells[i].x, cells[i].y, cells[i].z)->plgList.GetN() == 1) {
            emptied.push_back({cells[i].x, cells[i].y, cells[i].z});
        }
    }
    ASSERT_FALSE(emptied.empty());
    ASSERT_EQ(KWOK, l.DeletePolygon(face));
    ASSERT_EQ((int)emptied.size(), l.GetIndeterminantCellList().GetN()) << "each emptied cell once";
    EXPECT_EQ(KWERR, l.GetBlockListOfPolygon(cells, face));
    EXPECT_EQ("KwShellLattice::DeletePolygon()\n  Tried to delete a polygon that is not listed.\n",
              Output([&] { EXPECT_EQ(KWERR, l.DeletePolygon(face)); }));
    // Gives each emptied cell a side and clears the list. Which side is left open here, since
    // without the face the cells may count as either.
    EXPECT_EQ(KWOK, l.FixIndeterminantCell());
    for (const KwShellLatticeIndex &c : emptied) {
        KWSIDE side = l.GetBlock(c.x, c.y, c.z)->side;
        EXPECT_TRUE(side == KWSIDE_INSIDE || side == KWSIDE_OUTSIDE) << c.x << c.y << c.z;
    }
    EXPECT_EQ(0, l.GetIndeterminantCellList().GetN());
}

TEST(KwShellLattice, WithoutTheTableDeletingAndCollidingAreRefused)
{
    // The third argument turns off the table from polygons to cells. Deleting a polygon needs it
    // to find the cells to update; a point's cell follows from its position alone, so the inside
    // test still works.
    Built b(solidtest::Solids()[0], 4, false);
    KwShellPlgHandle p = b.shell.GetNextPolygon(nullptr);
    KwShellLatticePolygonList list;
    EXPECT_EQ("KwShellLattice::DeletePolygon is unavailable because\nplgToCellTable is disabled.\n",
              Output([&] { EXPECT_EQ(KWERR, b.lattice.DeletePolygon(p)); }));
    EXPECT_EQ("KwShellLattice::MakePossibllyCollidingPolygonList(plHdList,plHd)\n"
              "  This function is unavailable because plgToCellTable is disabled.\n",
              Output([&] { EXPECT_EQ(KWERR, b.lattice.MakePossibllyCollidingPolygonList(list, p)); }));
    EXPECT_EQ(KWSIDE_INSIDE, b.lattice.CheckInsideSolid(KwVec3(1, 1, 1))) << "the inside test does not need it";
}

TEST(KwShellLattice, WithoutInsideOutsideCellsStayUndetermined)
{
    KwShell shell;
    solidtest::Build(shell, solidtest::Solids()[0], true);
    KwShellLattice lattice(16);
    // Called before SetDomain, since that is where the cells would be given their sides.
    lattice.DisableInsideOutsideInfo();
    Output([&] { lattice.SetDomain(shell, 4, 4, 4); });
    EXPECT_EQ(KWSIDE_UNKNOWN, lattice.GetBlock(1, 1, 1)->side);
    // Starts as INSIDE, the true answer for the cube's centre, so the UNKNOWN below can only come
    // from the refused call.
    KWSIDE side = KWSIDE_INSIDE;
    EXPECT_EQ("KwShellLattice::CheckInsideSolid()\n  Inside/Outside information is disabled.\n",
              Output([&] { side = lattice.CheckInsideSolid(KwVec3(1, 1, 1)); }));
    EXPECT_EQ(KWSIDE_UNKNOWN, side);
}

// Reclassifying a region gives the cells the sides they had.
TEST(KwShellLattice, RedetermineRegionRestoresTheSides)
{
    Built b(solidtest::Solids()[1]);
    KwShellLattice &l = b.lattice;
    // Filled with z outermost and x innermost; the comparison below counts through it with k and
    // must use the same order.
    std::vector<KWSIDE> before;
    for (int z = 0; z < 6; ++z) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                before.push_back(l.GetBlock(x, y, z)->side);
            }
        }
    }
    KwVec3 region[2] = {KwVec3(-5, -5, -5), KwVec3(5, 5, 5)};
    Output([&] { EXPECT_EQ(KWOK, l.RedetermineRegion(b.shell, 2, region)); });
    int k = 0;
    for (int z = 0; z < 6; ++z) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(before[k++], l.GetBlock(x, y, z)->side);
            }
        }
    }
}

// A centre that the mesh puts on its surface floods nothing (flooding
// "boundary" would mark the whole region): the cell is left to its
// neighbours' flood.
TEST(KwShellLattice, UnclassifiableCentreFloodsNothing)
{
    KwShell empty;
    KwShellLattice lattice(16);
    lattice.DisableInsideOutsideInfo();
    // Built over an empty shell with classification off, so no cell lists a polygon and all eight
    // are still undetermined. The cells are 2 wide, from 4 to 8, which puts their centres at 5 and
    // 7.
    Output([&] { lattice.SetDomain(empty, KwVec3(4, 4, 4), KwVec3(8, 8, 8), 2, 2, 2); });
    KwShell sheet;  // through the centres (5, 5, 5) and (7, 7, 5) of the cells z = 0
    KwVec3 sq[4] = {KwVec3(4, 4, 5), KwVec3(8, 4, 5), KwVec3(8, 8, 5), KwVec3(4, 8, 5)};
    sheet.AddPolygonVertex(4, sq);
    EXPECT_EQ(KWSIDE_BOUNDARY, sheet.IsInsideSolid(KwVec3(5, 5, 5), 0));
    // The centres at z = 5 lie on the sheet and give no answer, while those at z = 7 lie off it
    // and are outside. The flood from the upper cells then reaches the lower ones, so all eight
    // end as outside.
    Output([&] { lattice.FillUndeterminedBlocks(sheet, 0, 0, 0, 1, 1, 1); });
    for (int z = 0; z < 2; ++z) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(KWSIDE_OUTSIDE, lattice.GetBlock(x, y, z)->side) << x << y << z;
            }
        }
    }
}

// A mesh whose polygons crowd in one corner gets a sub-lattice there; one
// spread evenly does not.
TEST(KwShellLattice, SubLatticeOverCrowdedRegionOnly)
{
    KwShell even;
    solidtest::BuildTessellatedCube(even, KwVec3(0, 0, 0), 2.0, 12);
    KwShellLattice evenLattice(64);
    int res = KWOK;
    Output([&] {
        evenLattice.SetDomain(even, 6, 6, 6);
        res = evenLattice.MakeSubLattice(64);
    });
    EXPECT_EQ(KWERR, res);
    EXPECT_EQ(nullptr, evenLattice.GetSubLattice());

    KwShell shell;  // a plain box and, apart from it, a small finely divided cube
    // The mesh spans about 20 units, so each of the 8 cells along an axis is about 2.5 wide. The
    // box has a few large polygons, while the small cube packs all of its own into a cell or so,
    // and that contrast is what calls for a sub-lattice.
    solidtest::Build(shell, {"box", {{0, 0}, {16, 0}, {16, 16}, {0, 16}}, 0, 16}, false);
    solidtest::BuildTessellatedCube(shell, KwVec3(19, 19, 19), 1.0, 6);
    KwShellLattice lattice(64);
    std::string text = Output([&] {
        lattice.SetDomain(shell, 8, 8, 8);
        res = lattice.MakeSubLattice(64);
    });
    ASSERT_EQ(KWOK, res) << text;
    ASSERT_NE(nullptr, lattice.GetSubLattice());
    KwVec3 smin, smax;
    lattice.GetSubLattice()->GetLatticeRange(smin, smax);
    EXPECT_TRUE(KwIsInsideBox3(KwVec3(19.5, 19.5, 19.5), smin, smax));
    EXPECT_FALSE(KwIsInsideBox3(KwVec3(8, 8, 8), smin, smax));
    // Points within the fine cube, close to its surface, in the plain box and in the gap between
    // the two, so that answers come from both the sub-lattice and the main one. The mesh's own
    // test supplies the expected side.
    const KwVec3 probes[] = {KwVec3(19.5, 19.5, 19.5), KwVec3(19.05, 19.9, 19.3), KwVec3(18.9, 19.5, 19.5),
                             KwVec3(8, 8, 8), KwVec3(17, 17, 17)};
    for (const KwVec3 &p : probes) {
        EXPECT_EQ(shell.IsInsideSolid(p, 0), lattice.CheckInsideSolid(p)) << p.x() << " " << p.y() << " " << p.z();
    }
}

}  // namespace
