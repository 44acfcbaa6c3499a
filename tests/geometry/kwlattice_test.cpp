/*
 * Checks how the 2-D and 3-D lattices map points to cells, lay the cells out in memory and behave
 * when Create() is refused. The tests build small boxes whose cell size is easy to work out and
 * compare indices, cell pointers and printed text with literal values. The two lattices differ in
 * ways a caller must know: a failed Create() empties the 2-D lattice but keeps the old 3-D one,
 * and GetBlock() reaches the extra cell per axis only in 3-D.
 */
#include "geometry/kwlattice.h"

#include <math.h>

#include <string>

#include <gtest/gtest.h>

#include "core/kwarray.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/support/testalloc.h"
#include "tests/support/testerror.h"

namespace {

using shelltest::Output;

// Since mark starts at 0 in a newly built cell, a 5 written by a test can be read back later only
// if the old cells survived.
struct Cell {
    int mark = 0;
    KwArray<int> items;
};

TEST(KwLattice2d, CellOfPointAndRowLayout)
{
    KwLattice2d<Cell> lattice;
    ASSERT_EQ(KWOK, lattice.Create(4, 2, KwVec2(8, 2), KwVec2(0, -2)));  // corners in any order
    KwVec2 min, max;
    lattice.GetLatticeRange(min, max);
    EXPECT_EQ(0.0, min.x());
    EXPECT_EQ(-2.0, min.y());
    EXPECT_EQ(8.0, max.x());
    EXPECT_EQ(2.0, max.y());
    // The cells are 8 / 4 = 2 wide and 4 / 2 = 2 high, so (7.99, 1.99) gives 7.99 / 2 = 3.995 and
    // (1.99 + 2) / 2 = 1.995, which is cell (3, 1). A point on an inner border such as (2, 0)
    // belongs to the higher cell, while x = 8 or y = 2 is already outside.
    struct Case {
        KwVec2 p;
        KWRESULT res;
        int x, y;
    } cases[] = {
        {KwVec2(0, -2), KWOK, 0, 0},   {KwVec2(7.99, 1.99), KWOK, 3, 1}, {KwVec2(2, 0), KWOK, 1, 1},
        {KwVec2(8, 0), KWERR, 0, 0},   {KwVec2(3, 2), KWERR, 0, 0},      {KwVec2(-0.1, 0), KWERR, 0, 0},
    };
    for (const Case &c : cases) {
        // Starting from -1 shows that a failed lookup writes its outputs too and sets both to 0.
        // Callers must test the result, because (0, 0) is also a valid cell.
        int x = -1, y = -1;
        EXPECT_EQ(c.res, lattice.GetBlockIndex(x, y, c.p)) << c.p.x() << " " << c.p.y();
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }
    EXPECT_EQ(lattice.GetBlock(0, 0) + 1, lattice.GetBlock(1, 0));
    EXPECT_EQ(lattice.GetBlock(0, 0) + 5, lattice.GetBlock(0, 1)) << "nx + 1 cells a row";
    EXPECT_EQ(nullptr, lattice.GetBlock(4, 0)) << "the extra column is not a cell";
    EXPECT_EQ(nullptr, lattice.GetBlock(0, 2));
    EXPECT_EQ(nullptr, lattice.GetBlock(-1, 0));
}

TEST(KwLattice2d, FailedCreateLeavesAnEmptyLattice)
{
    KwLattice2d<Cell> lattice;
    ASSERT_EQ(KWOK, lattice.Create(2, 2, KwVec2(0, 0), KwVec2(1, 1)));
    EXPECT_EQ(KWERR, lattice.Create(0, 2, KwVec2(0, 0), KwVec2(1, 1)));
    EXPECT_EQ(nullptr, lattice.GetBlock(0, 0));
    EXPECT_EQ(0, lattice.GetNumBlockX());
    // The lattice has to be filled again, or the null block after the failed allocation would
    // prove nothing.
    ASSERT_EQ(KWOK, lattice.Create(2, 2, KwVec2(0, 0), KwVec2(1, 1)));
    aerotest::CaptureErrors errors;
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, lattice.Create(3, 3, KwVec2(0, 0), KwVec2(1, 1)));
    }
    EXPECT_EQ(nullptr, lattice.GetBlock(0, 0));
    ASSERT_EQ(1u, errors.calls.size());
    EXPECT_EQ("KwLattice2d::Create()", errors.calls[0].function);
}

TEST(KwLattice3d, CellOfPoint)
{
    KwLattice3d<Cell> lattice;
    ASSERT_EQ(KWOK, lattice.Create(2, 3, 4, KwVec3(2, 3, 4), KwVec3(0, 0, 0)));
    struct Case {
        KwVec3 p;
        KWRESULT res, clampedRes;
        int x, y, z;    // of GetBlockIndex
        int cx, cy, cz;  // of GetClampedBlockIndex
    } cases[] = {
        {KwVec3(0, 0, 0), KWOK, KWOK, 0, 0, 0, 0, 0, 0},
        {KwVec3(1.5, 2.5, 3.5), KWOK, KWOK, 1, 2, 3, 1, 2, 3},
        {KwVec3(2, 1, 1), KWERR, KWOK, 0, 0, 0, 1, 1, 1},       // on the maximum face
        {KwVec3(1, 1, 4), KWERR, KWOK, 0, 0, 0, 1, 1, 3},
        {KwVec3(-5, 9, 1), KWERR, KWOK, 0, 0, 0, 0, 2, 1},      // pulled in from outside
        {KwVec3(0.5, -1e-9, 0.5), KWERR, KWOK, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        int x = -1, y = -1, z = -1;
        EXPECT_EQ(c.res, lattice.GetBlockIndex(x, y, z, c.p));
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(c.z, z);
        // The variables are reused, so this call must replace the zeros of a failed lookup. Each
        // axis is clamped by itself: (-5, 9, 1) gives 0, 2 and 1.
        EXPECT_EQ(c.clampedRes, lattice.GetClampedBlockIndex(x, y, z, c.p));
        EXPECT_EQ(c.cx, x);
        EXPECT_EQ(c.cy, y);
        EXPECT_EQ(c.cz, z);
    }
    EXPECT_NE(nullptr, lattice.GetBlock(2, 3, 4)) << "the extra layer is a cell";
    EXPECT_EQ(nullptr, lattice.GetBlock(3, 0, 0));
    EXPECT_EQ(nullptr, lattice.GetBlock(0, 0, -1));
    // A layer holds (2 + 1) * (3 + 1) = 12 cells, so one step in z moves the pointer by 12.
    EXPECT_EQ(lattice.GetBlock(0, 0, 0) + 3 * 4, lattice.GetBlock(0, 0, 1)) << "x fastest, then y, then z";
    KwVec3 bmin, bmax;
    lattice.GetBlockRange(bmin, bmax, 1, 2, 3);
    EXPECT_EQ(KwVec3(1, 2, 3), bmin);
    EXPECT_EQ(KwVec3(2, 3, 4), bmax);
}

// Rounding can put a point just below the maximum into index n.
TEST(KwLattice3d, IndexPastTheLastCellIsReportedWithoutWriting)
{
    KwLattice3d<Cell> lattice;
    ASSERT_EQ(KWOK, lattice.Create(3, 3, 3, KwVec3(0, 0, 0), KwVec3(1, 1, 1)));
    int x = 7, y = 7, z = 7;
    KWRESULT res = KWOK;
    std::string text = Output([&] { res = lattice.GetBlockIndex(x, y, z, KwVec3(nextafter(1.0, 0.0), 0.5, 0.5)); });
    EXPECT_EQ(KWERR, res);
    // This failure leaves x at 7, unlike a point outside the box, for which the indices become 0.
    EXPECT_EQ(7, x);
    EXPECT_EQ("KwLattice3d::GetBlockIndex()\n  Failed the secondary screening.\n", text);
}

TEST(KwLattice3d, FailedCreateKeepsTheOldLattice)
{
    KwLattice3d<Cell> lattice;
    ASSERT_EQ(KWOK, lattice.Create(2, 2, 2, KwVec3(0, 0, 0), KwVec3(1, 1, 1)));
    lattice.GetBlock(1, 1, 1)->mark = 5;
    aerotest::CaptureErrors errors;
    std::string text = Output([&] {
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, lattice.Create(4, 4, 4, KwVec3(0, 0, 0), KwVec3(9, 9, 9)));
    });
    EXPECT_EQ("KwLattice3d::Create()\n  Low memory warning!!\n", text);
    EXPECT_EQ(1u, errors.calls.size());
    EXPECT_EQ(2, lattice.GetNumBlockX());
    EXPECT_EQ(5, lattice.GetBlock(1, 1, 1)->mark);
    EXPECT_EQ(KWERR, lattice.Create(2, 0, 2, KwVec3(0, 0, 0), KwVec3(1, 1, 1)));
    EXPECT_EQ(5, lattice.GetBlock(1, 1, 1)->mark);
    // With the extra cell the first two axes need INT_MAX cells each, and three layers of them
    // make about 1.4e19, more than a signed 64-bit integer holds. The request must be refused
    // before the old cells are touched; the printed text is ignored here.
    Output([&] { EXPECT_EQ(KWERR, lattice.Create(INT_MAX - 1, INT_MAX - 1, 2, KwVec3(0, 0, 0), KwVec3(1, 1, 1))); });
    EXPECT_EQ(5, lattice.GetBlock(1, 1, 1)->mark);
}

// About cellCount cubic cells, plus one per axis; flat and degenerate boxes
// (which used to divide by zero) get at least one cell per axis.
TEST(KwLattice3d, CalculateDivision)
{
    // The cell edge comes from the volume per cell, and each side is divided by it and cut to a
    // whole number before 1 is added. For the 6 x 3 x 6 box, 108 / 18 = 6 gives an edge of about
    // 1.82, so the sides yield 3 + 1, 1 + 1 and 3 + 1. The flat box uses its area in the same way.
    // The needle would get about 215 cells along x, which the count of 10 limits to 10 + 1.
    struct Case {
        KwVec3 a, b;
        int count;
        int nx, ny, nz;
    } cases[] = {
        {KwVec3(0, 0, 0), KwVec3(6, 6, 6), 216, 7, 7, 7},
        {KwVec3(6, 3, 6), KwVec3(0, 0, 0), 18, 4, 2, 4},   // corners in any order
        {KwVec3(0, 0, 0), KwVec3(10, 10, 0), 100, 11, 11, 1},  // flat
        {KwVec3(0, 0, 0), KwVec3(0, 8, 0), 8, 1, 9, 1},       // a segment
        {KwVec3(2, 2, 2), KwVec3(2, 2, 2), 64, 1, 1, 1},      // a point
        {KwVec3(0, 0, 0), KwVec3(4, 4, 4), 0, 2, 2, 2},       // no count: one cell
        {KwVec3(0, 0, 0), KwVec3(1000, 1, 1), 10, 11, 1, 1},  // a needle: no more cells than asked
    };
    for (const Case &c : cases) {
        int nx = 0, ny = 0, nz = 0;
        KwLattice3d<Cell>::CalculateDivision(nx, ny, nz, c.a, c.b, c.count);
        EXPECT_EQ(c.nx, nx) << c.count;
        EXPECT_EQ(c.ny, ny) << c.count;
        EXPECT_EQ(c.nz, nz) << c.count;
    }
}

}  // namespace
