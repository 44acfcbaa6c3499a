/*
 * Builds the lattice and keeps it in step with the mesh. SetDomain makes the cells, enters
 * vertices and then polygons, and only then floods the cells no polygon touched, because the flood
 * relies on boundary marks to stop it. AddPolygon records each cell it enters in plgToCellTable,
 * and DeletePolygon reads those records back to find the cells again. A cell emptied that way
 * keeps its boundary mark and waits in indeterminantCell until FixIndeterminantCell gives it a
 * side. After a local change to the mesh, RedetermineRegion resets and refloods just the cells
 * around it.
 */
#include "geometry/mesh/kwshelllattice.h"

#include <math.h>

#include "geometry/kwbox.h"
#include "geometry/kwcollision.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllatticelocal.h"

namespace {

const int kMaxCellTableSize = 1 << 22;  // buckets the polygon-to-cell table grows to

}  // namespace

KwShellLattice::KwShellLattice(int hashSize)
    : isSubLattice(0), recordRay(0), recordedStart(0.0, 0.0, 0.0), recordedEnd(0.0, 0.0, 0.0), shell(nullptr),
      usePlgToCellTable(1), useInsideOutside(1), hashSize(hashSize), flatZ(0), flatY(0), flatX(0),
      subLattice(nullptr), plgToCellTable(hashSize)
{
    plgToCellTable.name = "PlgToLtcCell";
    // The table grows with the polygons entered, so that finding a
    // polygon's cells stays one short bucket scan in a large mesh.
    int minimum = hashSize < 1 ? 1 : hashSize;
    // Both limits stay usable for odd sizes: a hash size of 0 gives a table growing from 1 to
    // 4194304 buckets, while 5000000 gives equal limits of 5000000, so the maximum never falls
    // below the minimum.
    plgToCellTable.EnableAutoResizing(minimum, minimum > kMaxCellTableSize ? minimum : kMaxCellTableSize);
}

KwShellLattice::~KwShellLattice()
{
    // The sub-lattice is the one object owned through a pointer here; the shell is only referred
    // to and is left alone.
    delete subLattice;
}

void KwShellLattice::DisablePolygonToCellTable()
{
    // AddPolygon and SetDomain test this flag before they touch the table, so one bucket is enough
    // from here on. Switching it off after polygons were entered would lose the cells they are
    // listed in.
    usePlgToCellTable = 0;
    plgToCellTable.PrepareTable(1);
}

void KwShellLattice::EnableAutoResizing(int minimum, int maximum)
{
    // Replaces the limits the constructor chose from the hash size.
    plgToCellTable.EnableAutoResizing(minimum, maximum);
}

void KwShellLattice::DisableInsideOutsideInfo()
{
    // Cells without polygons then stay undetermined after a build, since both SetDomain and
    // RedetermineRegion skip the flood.
    useInsideOutside = 0;
}

KWRESULT KwShellLattice::SetDomain(const KwShell &shell, int nx, int ny, int nz)
{
    KwVec3 min, max;
    shell.BoundingBox(min, max);
    KwVec3 d = max - min;
    double largest = d.x() > d.y() ? d.x() : d.y();
    largest = d.z() > largest ? d.z() : largest;
    // The margin comes from the largest extent rather than from each axis, so a flat mesh still
    // gets a box with thickness. A box of 10 x 4 x 0 grows by 0.2 on every side, to 10.4 x 4.4 x
    // 0.4. It also keeps vertices on the box's faces away from the lattice's outer limit.
    KwVec3 grow(largest * 0.02, largest * 0.02, largest * 0.02);
    return SetDomain(shell, min - grow, max + grow, nx, ny, nz);
}

KWRESULT KwShellLattice::SetDomain(const KwShell &shell, int cellCount)
{
    KwVec3 min, max;
    shell.BoundingBox(min, max);
    double d[3] = {max.x() - min.x(), max.y() - min.y(), max.z() - min.z()};
    int n[3];
    // The division uses the box before the 2% margin is added, so the finished cells are slightly
    // larger than the ones reckoned here.
    KwLatticeDivide(n, d, cellCount, 0);
    return SetDomain(shell, n[0], n[1], n[2]);
}

// A failure to make the cells keeps the old lattice whole: its table and
// sub-lattice go only once the new cells exist.
KWRESULT KwShellLattice::SetDomain(const KwShell &shell, const KwVec3 &a, const KwVec3 &b, int nx, int ny, int nz)
{
    KwPrintf("Building Shell Lattice\n");
    if (Create(nx, ny, nz, a, b) != KWOK) {
        KwVerbosePrintf("KwShellLattice::SetDomain()\n");
        KwVerbosePrintf("  Cannot create lattice\n");
        return KWERR;
    }
    if (usePlgToCellTable == 1) {
        // The old records name cells and list places of the previous lattice; left in, they would
        // send DeletePolygon to the wrong cells.
        plgToCellTable.CleanUp();
    }
    delete subLattice;
    subLattice = nullptr;
    indeterminantCell.Set(0, nullptr);
    // Must be set before the vertices and polygons are entered, because AddVertex and AddPolygon
    // read positions and keys through this pointer.
    this->shell = &shell;
    // The loops run to nx, ny and nz inclusive to reach the extra layer. With nx = 4, x goes from
    // 0 to 4, and the cells at x = 4 are marked boundary, which closes the lattice to the flood.
    for (int z = 0; z <= nz; ++z) {
        for (int y = 0; y <= ny; ++y) {
            for (int x = 0; x <= nx; ++x) {
                GetBlock(x, y, z)->side = IsRegularCell(x, y, z) ? KWSIDE_UNKNOWN : KWSIDE_BOUNDARY;
            }
        }
    }
    // By now the old contents are gone, so a failure here leaves the new lattice partly filled and
    // unclassified.
    if (AddVertices(shell) != KWOK || AddPolygons(shell) != KWOK) {
        return KWERR;
    }
    if (useInsideOutside == 1) {
        FillUndeterminedBlocks(shell, 0, 0, 0, nx - 1, ny - 1, nz - 1);
    }
    return KWOK;
}

KWRESULT KwShellLattice::AddVertices(const KwShell &shell)
{
    // Each axis is assumed flat until some vertex lies farther than KwTolerance from 0 on it. A
    // mesh lying in the plane z = 5 is therefore not flat in z, and a shell without vertices
    // leaves all three flags at 1.
    flatX = flatY = flatZ = 1;
    KwPrintf("Set Vertices\n");
    int n = shell.CountVertices(), i = 0;
    for (KwShellVtxHandle vtHd = shell.GetNextVertex(nullptr); vtHd != nullptr; vtHd = shell.GetNextVertex(vtHd), ++i) {
        if (i % 20 == 0) {
            KwPrintf("%d/%d\r", i, n);
        }
        KwVec3 p;
        shell.VertexPosition(p, vtHd);
        flatZ = fabs(p.z()) > KwTolerance ? 0 : flatZ;
        flatY = fabs(p.y()) > KwTolerance ? 0 : flatY;
        flatX = fabs(p.x()) > KwTolerance ? 0 : flatX;
        // A sub-lattice covers only part of the mesh, so vertices outside it are expected and
        // passed over.
        if (AddVertex(vtHd) != KWOK && isSubLattice != 1) {
            KwVec3 bmin, bmax;
            shell.BoundingBox(bmin, bmax);
            KwVerbosePrintf("KwShellLattice::SetDomain()\n");
            KwVerbosePrintf("  Cannot add vertex\n");
            KwVerbosePrintf("Bbx %s %s\n", bmin.Text("%10.6lf %10.6lf %10.6lf"), bmax.Text("%10.6lf %10.6lf %10.6lf"));
            KwVerbosePrintf("Vtx %s\n", p.Text("%10.6lf %10.6lf %10.6lf"));
            return KWERR;
        }
    }
    KwPrintf("%d/%d\n", n, n);
    return KWOK;
}

KWRESULT KwShellLattice::AddPolygons(const KwShell &shell)
{
    KwPrintf("Setting Polygons\n");
    int n = shell.CountPolygons(), i = 0;
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd != nullptr;
         plHd = shell.GetNextPolygon(plHd), ++i) {
        if (i % 20 == 0) {
            KwPrintf("%d/%d\r", i, n);
        }
        if (AddPolygon(plHd) != KWOK) {
            KwVerbosePrintf("KwShellLattice::SetDomain()\n");
            KwVerbosePrintf("  Cannot add polygon\n");
            return KWERR;
        }
    }
    KwPrintf("%d/%d\n", n, n);
    return KWOK;
}

KWRESULT KwShellLattice::AddVertex(KwShellVtxHandle vtHd)
{
    KwVec3 p;
    int x, y, z;
    if (shell == nullptr || shell->VertexPosition(p, vtHd) != KWOK || GetBlockIndex(x, y, z, p) != KWOK) {
        return KWERR;
    }
    return GetBlock(x, y, z)->vtxList.Append(vtHd);
}

KWRESULT KwShellLattice::DeleteVertex(KwShellVtxHandle vtHd)
{
    KwVec3 p;
    int x, y, z;
    // The cell is found from the vertex's present position, so the vertex must be taken out before
    // it is moved; afterwards the search would look in another cell.
    if (shell == nullptr || shell->VertexPosition(p, vtHd) != KWOK || GetBlockIndex(x, y, z, p) != KWOK) {
        return KWERR;
    }
    KwArray<KwShellVtxHandle> &list = GetBlock(x, y, z)->vtxList;
    for (int i = 0; i < list.GetN(); ++i) {
        if (list[i] == vtHd) {
            return list.Delete(i);
        }
    }
    return KWERR;
}

// Turns the box of the points into an inclusive range of cells limited to the lattice. It fails
// when the points give no box.
KWRESULT KwShellLattice::ClampedRange(KwShellLatticeIndex &lo, KwShellLatticeIndex &hi, int n, const KwVec3 p[]) const
{
    KwVec3 min, max;
    if (!KwShellLatticePointBox(min, max, n, p)) {
        return KWERR;
    }
    if (GetClampedBlockIndex(lo.x, lo.y, lo.z, min) != KWOK || GetClampedBlockIndex(hi.x, hi.y, hi.z, max) != KWOK) {
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwShellLattice::AddPolygon(KwShellPlgHandle plHd)
{
    KwShellLatticePositions pos;
    KwShellLatticeIndex lo, hi;
    if (shell == nullptr || shell->PolygonVertexPositions(pos, plHd) != KWOK ||
        ClampedRange(lo, hi, pos.GetN(), pos.GetArray()) != KWOK) {
        // Success is deliberate for a polygon without usable positions: an error would make
        // AddPolygons abandon the whole build.
        return KWOK;  // nothing to enter
    }
    KwCollisionOfPolygon tester;
    tester.SetPolygon1(pos.GetN(), pos.GetArray());
    // The polygon is the same for every cell tested, so its projections are computed once ahead of
    // the loops.
    tester.PrecomputeProjectionOfPolygon1();
    unsigned key = shell->GetPolygonSearchKey(plHd);
    for (int z = lo.z; z <= hi.z; ++z) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                KwVec3 bmin, bmax;
                GetBlockRange(bmin, bmax, x, y, z);
                // The range comes from the polygon's bounding box, and a slanted polygon misses
                // many cells of that box. Entering it there would mark them boundary and keep the
                // flood out of them.
                if (tester.TestInterferenceWithBox(bmin, bmax) != KWTRUE) {
                    continue;
                }
                KwShellLatticeElem *elem = GetBlock(x, y, z);
                elem->side = KWSIDE_BOUNDARY;
                if (elem->plgList.Append(plHd) != KWOK) {
                    return KWERR;
                }
                // The index is the place just filled: the fourth polygon of a cell gets 3.
                // DeletePolygon starts its search from it.
                KwShellLatticeCellOfPolygon cell = {x, y, z, elem->plgList.GetN() - 1};
                if (usePlgToCellTable == 1 && plgToCellTable.AddElement(1, &key, cell) != KWOK) {
                    return KWERR;
                }
            }
        }
    }
    return KWOK;
}

// The index in each returned record dates from when the polygon was entered; later deletions in
// that cell may have moved the polygon lower.
KWRESULT KwShellLattice::GetBlockListOfPolygon(KwArray<KwShellLatticeCellOfPolygon> &list, KwShellPlgHandle plHd) const
{
    unsigned key = shell == nullptr ? 0 : shell->GetPolygonSearchKey(plHd);
    const KwArray<KwShellLatticeCellOfPolygon> *cells = plgToCellTable.FindElement(1, &key);
    if (cells == nullptr || cells->GetN() == 0) {
        list.Set(0, nullptr);
        return KWERR;
    }
    return list.Set(cells->GetN(), cells->GetArray());
}

void KwShellLattice::BlockCenter(KwVec3 &c, int x, int y, int z) const
{
    KwVec3 bmin, bmax;
    GetBlockRange(bmin, bmax, x, y, z);
    c = (bmin + bmax) * 0.5;
}

// The flood's stack starts in a built-in room of 4096 cells. Should it fail
// to grow, the cell whose neighbours could not be pushed is filled by a
// recursion of at most 64 steps; what that leaves undetermined gets an
// inside test of its own later.
void KwShellLattice::Flood(int x, int y, int z, KWSIDE side)
{
    static const int step[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    KwArray<KwShellLatticeIndex, 4096> stack;
    stack.Append(KwShellLatticeIndex{x, y, z});
    while (stack.GetN() > 0) {
        KwShellLatticeIndex c = stack[stack.GetN() - 1];
        stack.Resize(stack.GetN() - 1);
        // Cells are checked when popped, not when pushed, so the stack may hold neighbours beyond
        // the lattice or the same cell several times. The range test comes first to protect the
        // lookup, and a second copy is dropped because its side is already set.
        if (!IsRegularCell(c.x, c.y, c.z) || GetBlock(c.x, c.y, c.z)->side != KWSIDE_UNKNOWN) {
            continue;
        }
        GetBlock(c.x, c.y, c.z)->side = side;
        for (const auto &s : step) {
            KwShellLatticeIndex nb = {c.x + s[0], c.y + s[1], c.z + s[2]};
            if (stack.Append(nb) != KWOK) {
                FloodRecursive(nb.x, nb.y, nb.z, side, 64);
            }
        }
    }
}

void KwShellLattice::FloodRecursive(int x, int y, int z, KWSIDE side, int depth)
{
    // Marking a cell before visiting its neighbours keeps the recursion from turning back into it.
    // Starting at depth 64, the farthest cell marked is 63 steps from the first.
    if (depth <= 0 || !IsRegularCell(x, y, z) || GetBlock(x, y, z)->side != KWSIDE_UNKNOWN) {
        return;
    }
    GetBlock(x, y, z)->side = side;
    FloodRecursive(x + 1, y, z, side, depth - 1);
    FloodRecursive(x - 1, y, z, side, depth - 1);
    FloodRecursive(x, y + 1, z, side, depth - 1);
    FloodRecursive(x, y - 1, z, side, depth - 1);
    FloodRecursive(x, y, z + 1, side, depth - 1);
    FloodRecursive(x, y, z - 1, side, depth - 1);
}

// A centre the mesh's test cannot classify (undetermined, or on the surface
// of a polygon that entered no cell) floods nothing: flooding "undetermined"
// would never end, and one cell's doubt must not spread. The cell stays
// undetermined and the inside test asks the mesh for points in it.
KWRESULT KwShellLattice::FillUndeterminedBlocks(const KwShell &shell, int x0, int y0, int z0, int x1, int y1, int z1)
{
    KwPrintf("Filling Undetermined Blocks\n");
    int total = (x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1), done = 0;
    for (int z = z0; z <= z1; ++z) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x, ++done) {
                if (done % 20 == 0) {
                    KwPrintf("%d/%d\r", done, total);
                }
                // The range limits only where a flood may start; the flood itself can run beyond
                // it. Cells it has already reached are skipped here, which is what keeps the
                // mesh's costly test to one per region.
                if (!IsRegularCell(x, y, z) || GetBlock(x, y, z)->side != KWSIDE_UNKNOWN) {
                    continue;
                }
                KwVec3 c;
                BlockCenter(c, x, y, z);
                KWSIDE side = shell.IsInsideSolid(c, 0);
                if (side == KWSIDE_INSIDE || side == KWSIDE_OUTSIDE) {
                    Flood(x, y, z, side);
                }
            }
        }
    }
    KwPrintf("%d/%d\n", total, total);
    return KWOK;
}

KWRESULT KwShellLattice::RedetermineRegion(const KwShell &shell, int n, const KwVec3 p[])
{
    KwShellLatticeIndex lo, hi;
    if (ClampedRange(lo, hi, n, p) != KWOK) {
        return KWERR;
    }
    for (int z = lo.z; z <= hi.z; ++z) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                KwShellLatticeElem *elem = GetBlock(x, y, z);
                // Boundary cells keep their mark, including emptied ones still waiting for
                // FixIndeterminantCell. Cells outside the range keep their old sides, and these
                // stop the new flood just as boundary cells do.
                elem->side = elem->side == KWSIDE_BOUNDARY ? KWSIDE_BOUNDARY : KWSIDE_UNKNOWN;
            }
        }
    }
    if (useInsideOutside == 1) {
        return FillUndeterminedBlocks(shell, lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
    }
    return KWOK;
}

KWRESULT KwShellLattice::DeletePolygon(KwShellPlgHandle plHd)
{
    if (usePlgToCellTable != 1) {
        KwPrintf("KwShellLattice::DeletePolygon is unavailable because\n");
        KwPrintf("plgToCellTable is disabled.\n");
        return KWERR;
    }
    unsigned key = shell == nullptr ? 0 : shell->GetPolygonSearchKey(plHd);
    const KwArray<KwShellLatticeCellOfPolygon> *cells = plgToCellTable.FindElement(1, &key);
    if (cells == nullptr || cells->GetN() == 0) {
        KwVerbosePrintf("KwShellLattice::DeletePolygon()\n");
        KwVerbosePrintf("  Tried to delete a polygon that is not listed.\n");
        return KWERR;
    }
    for (int k = 0; k < cells->GetN(); ++k) {
        const KwShellLatticeCellOfPolygon &c = (*cells)[k];
        KwShellLatticeElem *elem = GetBlock(c.x, c.y, c.z);
        if (elem == nullptr) {
            KwVerbosePrintf("KwShellLattice::DeletePolygon()\n");
            KwVerbosePrintf("  Internal Error\n");
            return KWERR;
        }
        // Entries only move down as other polygons leave the cell.
        int i = c.index < elem->plgList.GetN() - 1 ? c.index : elem->plgList.GetN() - 1;
        // Searching downward from the recorded place usually ends at once. If D was entered at
        // index 3 and an earlier polygon has since left, the list's last index is 2, so the search
        // starts there and finds D.
        while (i >= 0 && elem->plgList[i] != plHd) {
            --i;
        }
        if (i < 0) {
            KwVerbosePrintf("KwShellLattice::DeletePolygon()\n");
            KwVerbosePrintf("  Lattice and plgToCellTable do not match.\n");
            return KWERR;
        }
        elem->plgList.Delete(i);
        if (elem->plgList.GetN() == 0) {
            indeterminantCell.Append(KwShellLatticeIndex{c.x, c.y, c.z});
        }
    }
    // The key goes last because cells points into the table and is read throughout the loop.
    plgToCellTable.DeleteKey(1, &key);
    return KWOK;
}

KWSIDE KwShellLattice::DecideFromNeighbors(int x, int y, int z) const
{
    static const int step[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto &s : step) {
        const KwShellLatticeElem *nb = GetBlock(x + s[0], y + s[1], z + s[2]);
        // Two cells sharing a face and holding no polygons have no surface between them, so the
        // first neighbour with a known side decides. Boundary and undetermined neighbours tell
        // nothing.
        if (nb != nullptr && (nb->side == KWSIDE_INSIDE || nb->side == KWSIDE_OUTSIDE)) {
            return nb->side;
        }
    }
    return KWSIDE_UNKNOWN;
}

KWRESULT KwShellLattice::FixIndeterminantCell()
{
    // Going backwards lets entries be deleted without skipping any. A cell decided early can also
    // serve as the known neighbour of one handled later, which saves that one an inside test.
    for (int i = indeterminantCell.GetN() - 1; i >= 0; --i) {
        KwShellLatticeIndex c = indeterminantCell[i];
        KwShellLatticeElem *elem = GetBlock(c.x, c.y, c.z);
        // A polygon has entered the cell again since it was emptied, so its boundary mark is right
        // and nothing needs deciding.
        if (elem == nullptr || elem->plgList.GetN() > 0) {
            indeterminantCell.Delete(i);
            continue;
        }
        KWSIDE side = DecideFromNeighbors(c.x, c.y, c.z);
        if (side == KWSIDE_UNKNOWN) {
            KwVec3 centre;
            BlockCenter(centre, c.x, c.y, c.z);
            side = CheckInsideSolid(centre, 0);
            if (side == KWSIDE_BOUNDARY || side == KWSIDE_UNKNOWN) {
                KwVerbosePrintf("KwShellLattice::FixIndeterminantCell()\n");
                KwVerbosePrintf("  Cannot fix an indeterminant cell %d %d %d\n", c.x, c.y, c.z);
                KwVerbosePrintf("  SIDE=%s\n", side == KWSIDE_BOUNDARY ? "BOUNDARY" : "UNKNOWN");
            }
            if (side == KWSIDE_BOUNDARY) {
                // The cell stays in the list with its boundary mark, so a later call tries it
                // again and this one returns KWERR.
                continue;
            }
        }
        elem->side = side;
        indeterminantCell.Delete(i);
    }
    return indeterminantCell.GetN() == 0 ? KWOK : KWERR;
}
