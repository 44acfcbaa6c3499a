#include "geometry/kwlattice.h"

#include <math.h>

int KwLatticeTruncate(double offset, double size)
{
    double q = offset / size;
    if (q != q || q <= (double)INT_MIN) {
        return INT_MIN;
    }
    if (q >= (double)INT_MAX) {
        return INT_MAX;
    }
    return (int)q;
}

namespace {

// The cell edge for about cellCount cubic cells: only extents above the
// tolerance count (a flat box divides its plane, a segment its length), and
// the edge is floored so that no axis gets more than cellCount cells and
// nothing divides by zero.
double CellEdge(const double extent[3], int cellCount)
{
    double product = 1.0, largest = 0.0;
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        if (extent[i] > KwTolerance) {
            product *= extent[i];
            ++k;
        }
        largest = extent[i] > largest ? extent[i] : largest;
    }
    double ratio = product / cellCount;
    double e = k == 3 ? cbrt(ratio) : k == 2 ? sqrt(ratio) : k == 1 ? ratio : 0.0;
    double floor = largest / cellCount > KwTolerance ? largest / cellCount : KwTolerance;
    return e > floor ? e : floor;
}

}  // namespace

void KwLatticeDivide(int n[3], const double d[3], int cellCount, int extra)
{
    cellCount = cellCount < 1 ? 1 : cellCount;
    double extent[3] = {fabs(d[0]), fabs(d[1]), fabs(d[2])};
    double e = CellEdge(extent, cellCount);
    for (int i = 0; i < 3; ++i) {
        // extent / e is at most cellCount; the cap only guards the addition.
        int m = KwLatticeTruncate(extent[i], e);
        m = m > INT_MAX - 1 - extra ? INT_MAX - 1 - extra : m;
        m += extra;
        n[i] = m < 1 ? 1 : m;
    }
}

size_t KwLatticeByteSize(size_t n1, size_t n2, size_t n3, size_t size)
{
    size_t total = size;
    const size_t factor[3] = {n1, n2, n3};
    for (size_t f : factor) {
        if (f == 0 || total > SIZE_MAX / f) {
            return 0;
        }
        total *= f;
    }
    return total;
}

void KwLattice3dReportLowMemory()
{
    KwVerbosePrintf("KwLattice3d::Create()\n");
    KwVerbosePrintf("  Low memory warning!!\n");
}

void KwLattice3dReportSecondaryScreening()
{
    KwVerbosePrintf("KwLattice3d::GetBlockIndex()\n");
    KwVerbosePrintf("  Failed the secondary screening.\n");
}
