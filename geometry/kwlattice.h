#ifndef KWLATTICE_H
#define KWLATTICE_H

// Lattices: an axis-aligned rectangle (KwLattice2d) or box (KwLattice3d)
// divided into equal cells ("blocks"), one element of T per cell, so that
// what lies near a point is found by computing a cell index.
//
// Contract:
// - Cells are one contiguous array, x fastest, then y, then z. Both keep one
//   layer more than they divide along each axis (index n): those cells lie
//   beyond the maximum corner and are never the cell of a point.
//   KwLattice3d::GetBlock reaches them, KwLattice2d::GetBlock does not.
// - The cell of a point: minimum <= p < maximum on every axis, each index
//   (int) ((p - minimum) / cell size). A point on the maximum face has no
//   cell; GetClampedBlockIndex first pulls a point KwTolerance inside.
// - Create with a count below 1 on any axis is refused. Create of the 2-D
//   lattice empties it first and leaves it empty when out of memory; the 3-D
//   lattice keeps its old cells then ("Low memory warning!!"). A cell count
//   whose byte size would overflow counts as out of memory.
// - CalculateDivision and KwLatticeDivide give every axis at least one cell,
//   also for a flat or degenerate box: only extents above KwTolerance enter
//   the cell edge, and the edge is never shorter than the largest extent over
//   the cell count (nor than KwTolerance), so no axis gets more cells than
//   were asked for in all.
// - The elements are constructed with the array and destroyed with it; the
//   lattice owns them.

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"
#include "geometry/kwbox.h"
#include "geometry/kwvec.h"

// The index of offset / size truncated toward zero, saturated to the int
// range (NaN gives INT_MIN), so that a degenerate lattice gives an index out
// of range instead of an undefined conversion.
int KwLatticeTruncate(double offset, double size);
// Counts per axis for a box of extents d (signs ignored) with about
// cellCount cubic cells (cellCount below 1 counts as 1): e = root of the
// product of the extents above KwTolerance over cellCount, floored as told
// above; n = (int) (|d| / e) + extra, at least 1.
void KwLatticeDivide(int n[3], const double d[3], int cellCount, int extra);
// The byte count of n elements of size bytes; 0 when it would overflow.
size_t KwLatticeByteSize(size_t n1, size_t n2, size_t n3, size_t size);
void KwLattice3dReportLowMemory();
void KwLattice3dReportSecondaryScreening();

template <class T>
class KwLattice2d
{
public:
    KwLattice2d() : minX(0.0), minY(0.0), maxX(0.0), maxY(0.0), nx(0), ny(0), width(0.0), height(0.0), cells(nullptr)
    {
    }
    virtual ~KwLattice2d()
    {
        Release();
    }
    KwLattice2d(const KwLattice2d &) = delete;
    KwLattice2d &operator=(const KwLattice2d &) = delete;

    // nx by ny cells over the rectangle of two corners given in any order.
    KWRESULT Create(int nx, int ny, const KwVec2 &a, const KwVec2 &b);
    // 1 with the cell of the point; 0 with (0, 0) outside the rectangle.
    KWRESULT GetBlockIndex(int &x, int &y, const KwVec2 &p) const;
    T *GetBlock(int x, int y)  // null outside 0..nx-1, 0..ny-1
    {
        return IsRegular(x, y) ? &cells[y * (nx + 1) + x] : nullptr;
    }
    const T *GetBlock(int x, int y) const
    {
        return IsRegular(x, y) ? &cells[y * (nx + 1) + x] : nullptr;
    }
    int GetNumBlockX() const
    {
        return nx;
    }
    int GetNumBlockY() const
    {
        return ny;
    }
    void GetLatticeRange(KwVec2 &min, KwVec2 &max) const
    {
        min.Set(minX, minY);
        max.Set(maxX, maxY);
    }

protected:
    double minX, minY;
    double maxX, maxY;
    int nx, ny;
    double width, height;
    T *cells;  // (nx + 1) x (ny + 1), row by row

private:
    bool IsRegular(int x, int y) const
    {
        return cells != nullptr && 0 <= x && x < nx && 0 <= y && y < ny;
    }
    void Release()
    {
        delete[] cells;
        cells = nullptr;
        minX = minY = maxX = maxY = 0.0;
        nx = ny = 0;
        width = height = 0.0;
    }
};

template <class T>
KWRESULT KwLattice2d<T>::Create(int nx, int ny, const KwVec2 &a, const KwVec2 &b)
{
    Release();
    if (nx < 1 || ny < 1) {
        return KWERR;
    }
    size_t bytes = KwLatticeByteSize((size_t)nx + 1, (size_t)ny + 1, 1, sizeof(T));
    T *fresh = bytes == 0 ? nullptr : new (std::nothrow) T[bytes / sizeof(T)];
    if (fresh == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwLattice2d::Create()");
        return KWERR;
    }
    cells = fresh;
    this->nx = nx;
    this->ny = ny;
    minX = a.x() < b.x() ? a.x() : b.x();
    maxX = a.x() < b.x() ? b.x() : a.x();
    minY = a.y() < b.y() ? a.y() : b.y();
    maxY = a.y() < b.y() ? b.y() : a.y();
    width = (maxX - minX) / nx;
    height = (maxY - minY) / ny;
    return KWOK;
}

// Inline: the flight asks it for every airplane at every frame.
template <class T>
inline KWRESULT KwLattice2d<T>::GetBlockIndex(int &x, int &y, const KwVec2 &p) const
{
    if (minX <= p.x() && p.x() < maxX && minY <= p.y() && p.y() < maxY) {
        int bx = KwLatticeTruncate(p.x() - minX, width);
        int by = KwLatticeTruncate(p.y() - minY, height);
        if (0 <= bx && bx < nx && 0 <= by && by < ny) {
            x = bx;
            y = by;
            return KWOK;
        }
    }
    x = 0;
    y = 0;
    return KWERR;
}

template <class T>
class KwLattice3d
{
public:
    KwLattice3d() : min(0.0, 0.0, 0.0), max(0.0, 0.0, 0.0), nx(0), ny(0), nz(0), lx(0.0), ly(0.0), lz(0.0), cells(nullptr)
    {
    }
    virtual ~KwLattice3d()
    {
        delete[] cells;
        cells = nullptr;
        min.Set(0.0, 0.0, 0.0);
        max.Set(0.0, 0.0, 0.0);
        nx = ny = nz = 0;
        lx = ly = lz = 0.0;
    }
    KwLattice3d(const KwLattice3d &) = delete;
    KwLattice3d &operator=(const KwLattice3d &) = delete;

    // nx x ny x nz cells over the box of two corners given in any order. 0
    // keeps the old lattice.
    KWRESULT Create(int nx, int ny, int nz, const KwVec3 &a, const KwVec3 &b);
    // 1 with the cell of the point. A point outside the box writes (0, 0, 0)
    // and gives 0; an index that rounding puts out of range is reported and
    // gives 0 without writing.
    KWRESULT GetBlockIndex(int &x, int &y, int &z, const KwVec3 &p) const;
    // The same for the point pulled into [min + tol, max - tol] per axis.
    KWRESULT GetClampedBlockIndex(int &x, int &y, int &z, const KwVec3 &p) const;
    KWRESULT GetBlockIndexUnchecked(int &x, int &y, int &z, const KwVec3 &p) const
    {
        x = KwLatticeTruncate(p.x() - min.x(), lx);
        y = KwLatticeTruncate(p.y() - min.y(), ly);
        z = KwLatticeTruncate(p.z() - min.z(), lz);
        return KWOK;
    }
    T *GetBlock(int x, int y, int z)  // 0..n on each axis; null otherwise
    {
        return IsCell(x, y, z) ? &cells[Offset(x, y, z)] : nullptr;
    }
    const T *GetBlock(int x, int y, int z) const
    {
        return IsCell(x, y, z) ? &cells[Offset(x, y, z)] : nullptr;
    }
    void GetBlockRange(KwVec3 &bmin, KwVec3 &bmax, int x, int y, int z) const
    {
        GetGridPosition(bmin, x, y, z);
        bmax.Set(bmin.x() + lx, bmin.y() + ly, bmin.z() + lz);
    }
    void GetGridPosition(KwVec3 &p, int x, int y, int z) const
    {
        p.Set(min.x() + lx * x, min.y() + ly * y, min.z() + lz * z);
    }
    int GetNumBlockX() const
    {
        return nx;
    }
    int GetNumBlockY() const
    {
        return ny;
    }
    int GetNumBlockZ() const
    {
        return nz;
    }
    void GetLatticeRange(KwVec3 &lmin, KwVec3 &lmax) const
    {
        lmin = min;
        lmax = max;
    }
    // Counts for about cellCount cubic cells over the box of a and b.
    static void CalculateDivision(int &nx, int &ny, int &nz, const KwVec3 &a, const KwVec3 &b, int cellCount)
    {
        double d[3] = {b.x() - a.x(), b.y() - a.y(), b.z() - a.z()};
        int n[3];
        KwLatticeDivide(n, d, cellCount, 1);
        nx = n[0];
        ny = n[1];
        nz = n[2];
    }

protected:
    KwVec3 min, max;
    int nx, ny, nz;
    double lx, ly, lz;  // cell sizes
    T *cells;           // (nx + 1) x (ny + 1) x (nz + 1)

    bool IsCell(int x, int y, int z) const
    {
        return cells != nullptr && 0 <= x && x <= nx && 0 <= y && y <= ny && 0 <= z && z <= nz;
    }
    size_t Offset(int x, int y, int z) const
    {
        return ((size_t)z * (ny + 1) + y) * (nx + 1) + x;
    }
};

template <class T>
KWRESULT KwLattice3d<T>::Create(int nx, int ny, int nz, const KwVec3 &a, const KwVec3 &b)
{
    if (nx < 1 || ny < 1 || nz < 1) {
        return KWERR;
    }
    size_t bytes = KwLatticeByteSize((size_t)nx + 1, (size_t)ny + 1, (size_t)nz + 1, sizeof(T));
    T *fresh = bytes == 0 ? nullptr : new (std::nothrow) T[bytes / sizeof(T)];
    if (fresh == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwLattice3d::Create()");
        KwLattice3dReportLowMemory();
        return KWERR;
    }
    delete[] cells;
    cells = fresh;
    this->nx = nx;
    this->ny = ny;
    this->nz = nz;
    KwBoundingBoxMaker3 maker;
    maker.Begin(a);
    maker.Add(b);
    maker.Get(min, max);
    lx = (max.x() - min.x()) / nx;
    ly = (max.y() - min.y()) / ny;
    lz = (max.z() - min.z()) / nz;
    return KWOK;
}

template <class T>
KWRESULT KwLattice3d<T>::GetBlockIndex(int &x, int &y, int &z, const KwVec3 &p) const
{
    for (int i = 0; i < 3; ++i) {
        if (!(min[i] <= p[i] && p[i] < max[i])) {
            x = y = z = 0;
            return KWERR;
        }
    }
    int bx, by, bz;
    GetBlockIndexUnchecked(bx, by, bz, p);
    if (bx < 0 || bx >= nx || by < 0 || by >= ny || bz < 0 || bz >= nz) {
        KwLattice3dReportSecondaryScreening();
        return KWERR;
    }
    x = bx;
    y = by;
    z = bz;
    return KWOK;
}

template <class T>
KWRESULT KwLattice3d<T>::GetClampedBlockIndex(int &x, int &y, int &z, const KwVec3 &p) const
{
    KwVec3 q = p;
    for (int i = 0; i < 3; ++i) {
        double lo = min[i] + KwTolerance;
        double hi = max[i] - KwTolerance;
        if (q[i] < lo) {
            q[i] = lo;
        } else if (q[i] > hi) {
            q[i] = hi;
        }
    }
    return GetBlockIndex(x, y, z, q);
}

#endif
