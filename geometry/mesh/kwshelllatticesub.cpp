// The sub-lattice: a finer lattice over the region where the polygons crowd.

#include <new>

#include "core/kwkeyset.h"
#include "core/kwsort.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"

namespace {

// The cells holding polygons, fullest first.
struct CrowdList {
    KwArray<int> negCount;  // minus the polygon count: the sort is ascending
    KwArray<KwShellLatticeIndex> cell;
    int used = 0;  // cells with at least one polygon
    int sum = 0;   // polygon entries of all cells
};

int CellsOf(const KwShellLatticeIndex &lo, const KwShellLatticeIndex &hi)
{
    return (hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
}

void Extend(KwShellLatticeIndex &lo, KwShellLatticeIndex &hi, const KwShellLatticeIndex &c)
{
    lo = KwShellLatticeIndex{c.x < lo.x ? c.x : lo.x, c.y < lo.y ? c.y : lo.y, c.z < lo.z ? c.z : lo.z};
    hi = KwShellLatticeIndex{c.x > hi.x ? c.x : hi.x, c.y > hi.y ? c.y : hi.y, c.z > hi.z ? c.z : hi.z};
}

// The histogram is for the reader only: bin b holds the list positions
// b m / 20 up to (b + 1) m / 20.
void PrintHistogram(const CrowdList &list)
{
    for (int b = 0; b < 20; ++b) {
        int inBin = 0;
        for (int i = b * list.used / 20; i < (b + 1) * list.used / 20; ++i) {
            inBin -= list.negCount[i];
        }
        KwPrintf::PrintTo(nullptr, "[%d] %d (%d%%)\n", b, inBin, (int)(inBin * 100LL / list.sum));
    }
}

}  // namespace

// Grows a box of cells from the fullest cell while the cells stay within a
// tenth of the average and the box within a tenth of the lattice; the
// region qualifies when it holds far more of the polygons than of the volume.
KWRESULT KwShellLattice::FindCrowdedRegion(KwVec3 &rmin, KwVec3 &rmax) const
{
    CrowdList list;
    int total = nx * ny * nz;
    if (shell == nullptr || cells == nullptr || list.negCount.Set(total, nullptr) != KWOK ||
        list.cell.Set(total, nullptr) != KWOK) {
        return KWERR;
    }
    int k = 0;
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x, ++k) {
                list.negCount[k] = -GetBlock(x, y, z)->plgList.GetN();
                list.cell[k] = KwShellLatticeIndex{x, y, z};
                list.sum -= list.negCount[k];
            }
        }
    }
    KwQuickSort(total, list.negCount.GetArray(), list.cell.GetArray());
    while (list.used < total && list.negCount[list.used] < 0) {
        ++list.used;
    }
    KwPrintf::PrintTo(nullptr, "nPlgTotal %d (actual %d)\n", list.sum, shell->CountPolygons());
    if (list.sum == 0) {
        return KWERR;
    }
    PrintHistogram(list);

    KwShellLatticeIndex lo = list.cell[0], hi = list.cell[0];
    int running = -list.negCount[0], members = 1;
    for (int i = 1; i < list.used; ++i) {
        const KwShellLatticeIndex &c = list.cell[i];
        int count = -list.negCount[i];
        KwPrintf::PrintTo(nullptr, "(%d %d %d) %d\n", c.x, c.y, c.z, count);
        KwShellLatticeIndex glo = lo, ghi = hi;
        Extend(glo, ghi, c);
        if (CellsOf(glo, ghi) > total / 10) {
            KwPrintf::PrintTo(nullptr, "Exceeds 10%% of # of total cells (%d,%d)\n", total / 10, CellsOf(glo, ghi));
            break;
        }
        if (count < running / members / 10) {
            KwPrintf::PrintTo(nullptr, "Drop below 10%% of average (%d)\n", running / members / 10);
            break;
        }
        lo = glo;
        hi = ghi;
        running += count;
        ++members;
    }
    KwPrintf::PrintTo(nullptr, "Range (%d %d %d)-(%d %d %d)\n", lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
    if (CellsOf(lo, hi) * 10 >= total) {
        return KWERR;
    }
    int nPlg = shell->CountPolygons();
    KwKeySet distinct(nPlg / 10 + 1);
    for (int z = lo.z; z <= hi.z; ++z) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                const KwArray<KwShellPlgHandle> &plg = GetBlock(x, y, z)->plgList;
                for (int j = 0; j < plg.GetN(); ++j) {
                    distinct.AddKey(shell->GetPolygonSearchKey(plg[j]));
                }
            }
        }
    }
    int p = nPlg > 0 ? (int)(distinct.GetN() * 100LL / nPlg) : 0;
    int v = (int)(CellsOf(lo, hi) * 100LL / total);
    KwPrintf::PrintTo(nullptr, "%d%% of polygons are concentrated in %d%% of the bounding volume.\n", p, v);
    if (!(5 * v + 25 < p)) {
        return KWERR;
    }
    GetGridPosition(rmin, lo.x, lo.y, lo.z);
    GetGridPosition(rmax, hi.x + 1, hi.y + 1, hi.z + 1);
    return KWOK;
}

KWRESULT KwShellLattice::MakeSubLattice(int cellCount)
{
    KwVec3 rmin, rmax;
    if (FindCrowdedRegion(rmin, rmax) != KWOK) {
        return KWERR;
    }
    int cx, cy, cz;
    CalculateDivision(cx, cy, cz, rmin, rmax, cellCount);
    delete subLattice;
    subLattice = new (std::nothrow) KwShellLattice(hashSize);
    if (subLattice == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShellLattice::MakeSubLattice()");
        return KWERR;
    }
    if (usePlgToCellTable != 1) {
        subLattice->DisablePolygonToCellTable();
    }
    subLattice->useInsideOutside = useInsideOutside;
    subLattice->isSubLattice = 1;
    if (subLattice->SetDomain(*shell, rmin, rmax, cx, cy, cz) != KWOK) {
        delete subLattice;  // a half-built sub-lattice must not answer queries
        subLattice = nullptr;
        return KWERR;
    }
    return KWOK;
}
