// Merging coincident vertices of a mesh cell by cell of a lattice.

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/mesh/kwshellvertexmergelocal.h"

namespace {

bool Coincident(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b)
{
    KwVec3 p, q;
    shell.VertexPosition(p, a);
    shell.VertexPosition(q, b);
    return (p - q).GetSquareLength() < KwTolerance * KwTolerance;
}

// Of two coincident vertices, the one whose mapping comes later is mapped to
// the other's mapping (one level; the chains are resolved afterwards).
void MapPairsOfCell(KwShell &shell, const KwArray<KwShellVtxHandle> &vtx)
{
    for (int i = 0; i < vtx.GetN(); ++i) {
        for (int j = i + 1; j < vtx.GetN(); ++j) {
            if (!Coincident(shell, vtx[i], vtx[j])) {
                continue;
            }
            KwShellVtxHandle mi = KwShellMergeMapping(shell, vtx[i]);
            KwShellVtxHandle mj = KwShellMergeMapping(shell, vtx[j]);
            if (KwShellVertexBefore(shell, mj, mi)) {
                KwShellSetMergeMapping(shell, vtx[i], mj);
            } else if (KwShellVertexBefore(shell, mi, mj)) {
                KwShellSetMergeMapping(shell, vtx[j], mi);
            }
        }
    }
}

void MapByCells(KwShell &shell, const KwShellLattice &lattice, int nx, int ny, int nz)
{
    int nCell = nx * ny * nz;
    int cell = 0;
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x, ++cell) {
                if (cell % 1024 == 0) {
                    KwPrintf("%d/%d\r", cell, nCell);
                }
                const KwShellLatticeElem *elem = lattice.GetBlock(x, y, z);
                if (elem != nullptr) {
                    MapPairsOfCell(shell, elem->vtxList);
                }
            }
        }
    }
    KwPrintf("%d/%d\n", nCell, nCell);
}

}  // namespace

KWRESULT KwShell::MergeCoincidentVerticesByLattice(int &nDeleted, int nx, int ny, int nz)
{
    nDeleted = 0;
    KwShellMapVerticesToThemselves(*this);
    KwShellLattice *lattice = new (std::nothrow) KwShellLattice(16384);
    if (lattice == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShell::MergeCoincidentVerticesByLattice()");
        return KWERR;
    }
    // Only the vertex lists of the cells are read: the sides and the
    // polygon-to-cell table would be work for nothing.
    lattice->DisablePolygonToCellTable();
    lattice->DisableInsideOutsideInfo();
    KWRESULT made = lattice->SetDomain(*this, nx, ny, nz);
    if (made == KWOK) {
        MapByCells(*this, *lattice, nx, ny, nz);
    }
    delete lattice;
    if (made != KWOK) {
        return KWERR;
    }
    KwShellResolveMergeChains(*this);
    return KwShellApplyMergeMapping(nDeleted, *this);
}

KWRESULT KwShell::MergeCoincidentVerticesByLattice(int nx, int ny, int nz)
{
    int nDeleted;
    return MergeCoincidentVerticesByLattice(nDeleted, nx, ny, nz);
}
