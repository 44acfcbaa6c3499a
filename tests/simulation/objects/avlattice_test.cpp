/*
 * Tests the grid that sorts airplanes and ground objects into cells by their horizontal position.
 * Objects are added by pointer and moved from outside, and the lattice catches up with airplanes
 * only when Update runs, so the tests move first, update next and then look into the cells.
 * Everything beyond the rectangle shares one outside element, which counts as an occupied cell and
 * as a neighbour of the border.
 */
#include "simulation/objects/avlattice.h"

#include <gtest/gtest.h>

#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

namespace {

class LatticeTest : public testing::Test
{
protected:
    LatticeTest()
    {
        // 64 cells of 2500 span 160000 in x and z, centred on the origin, so the rectangle runs
        // from -80000 up to but not including 80000. A coordinate of 0 lies in cell 80000 / 2500 =
        // 32, and -1 in cell 31.
        EXPECT_EQ(1, lattice.SetUp(64, 64, 2500.0));
    }
    // Moves the airplane without telling the lattice.
    static void Place(AvAirplane &a, double x, double z)
    {
        a.GetProperty().SetPosition(KwVec3(x, 1000.0, z));
    }
    static int Holds(const AvLatticeElement &e, const AvAirplane *a)
    {
        for (int i = 0; i < e.airplanes.GetN(); ++i) {
            if (e.airplanes[i] == a) {
                return 1;
            }
        }
        return 0;
    }
    AvLattice lattice;
};

TEST_F(LatticeTest, ObjectsLieInTheCellOfTheirHorizontalPosition)
{
    struct Case
    {
        double x, z;
        int cellX, cellY;
    } cases[] = {
        {0.0, 0.0, 32, 32},
        {-1.0, -1.0, 31, 31},
        {-80000.0, -80000.0, 0, 0},
        {79999.0, 79999.0, 63, 63},
        {80000.0, 0.0, -1, -1},  // the far edge is outside
        {0.0, -80001.0, -1, -1},
    };
    for (const Case &c : cases) {
        // The height of 5000 differs from that used elsewhere and must not affect the cell.
        AvLatticeElement &e = lattice.GetElementOfPoint(KwVec3(c.x, 5000.0, c.z));
        EXPECT_EQ(c.cellX, e.x) << c.x << " " << c.z;
        EXPECT_EQ(c.cellY, e.y) << c.x << " " << c.z;
    }
    // Compares addresses: indices off either side give the same element, not two alike.
    EXPECT_EQ(&lattice.GetElement(-1, -1), &lattice.GetElement(64, 0));
}

TEST_F(LatticeTest, UpdateMovesAnAirplaneOutOfTheRectangleAndBack)
{
    AvAirplane a, b;
    Place(a, 0.0, 0.0);
    Place(b, 100.0, 100.0);
    lattice.AddAirplane(&a);
    lattice.AddAirplane(&b);
    // Counts cells, not objects: both airplanes are in cell 32, 32.
    EXPECT_EQ(1, lattice.GetNumOccupied());

    Place(a, 90000.0, 0.0);
    EXPECT_EQ(1, Holds(lattice.GetElement(32, 32), &a)) << "cells change only in Update";
    EXPECT_EQ(1, lattice.Update());
    EXPECT_EQ(1, lattice.GetLastCellChanges());
    EXPECT_EQ(1, Holds(lattice.GetElement(-1, -1), &a));
    EXPECT_EQ(0, Holds(lattice.GetElement(32, 32), &a));
    EXPECT_EQ(1, Holds(lattice.GetElement(32, 32), &b));
    EXPECT_EQ(2, lattice.GetNumOccupied());

    // (80000 - 3000) / 2500 is 30.8, so this airplane comes back in at cell 30. Both airplanes
    // change cells, which brings the total to 1 + 2 = 3.
    Place(a, -3000.0, 0.0);
    Place(b, 90000.0, 90000.0);
    lattice.Update();
    EXPECT_EQ(2, lattice.GetLastCellChanges());
    EXPECT_EQ(3, lattice.GetTotalCellChanges());
    EXPECT_EQ(1, Holds(lattice.GetElement(30, 32), &a));
    EXPECT_EQ(1, Holds(lattice.GetElement(-1, -1), &b));
    EXPECT_EQ(0, Holds(lattice.GetElement(-1, -1), &a));
    EXPECT_EQ(2, lattice.GetNumOccupied()) << "the centre cell went back to the empty list";
}

TEST_F(LatticeTest, NeighbourhoodIsNineCellsInsideAndTheBorderFromOutside)
{
    struct Case
    {
        double x, z;
        // A point outside may be next to any border cell, so it gets the outside element and the
        // whole ring: 1 + 128 + 124 = 253. The 62 keeps the four corners from being counted twice.
        int count;
        bool outsideLast;
    } cases[] = {
        {0.0, 0.0, 9, false},
        {-79000.0, -79000.0, 5, true},  // a corner: four cells and the outside element
        {0.0, -79000.0, 7, true},       // an edge: six cells and the outside element
        {100000.0, 0.0, 1 + 2 * 64 + 2 * 62, false},
    };
    for (const Case &c : cases) {
        AvLatticeCells cells;
        EXPECT_EQ(1, lattice.GetNeighborCell(cells, KwVec3(c.x, 0.0, c.z)));
        ASSERT_EQ(c.count, cells.GetN()) << c.x << " " << c.z;
        const AvLatticeCell &last = cells[cells.GetN() - 1];
        EXPECT_EQ(c.outsideLast, last.x == -1 && last.y == -1) << c.x << " " << c.z;
    }
    AvLatticeCells corner;
    lattice.GetNeighborCell(corner, KwVec3(-79000.0, 0.0, -79000.0));
    EXPECT_EQ(0, corner[0].x);
    EXPECT_EQ(0, corner[0].y);
    EXPECT_EQ(1, corner[3].x);
    EXPECT_EQ(1, corner[3].y);
    // From outside, the outside element comes first, whereas from a border cell it comes last.
    AvLatticeCells outside;
    lattice.GetNeighborCell(outside, KwVec3(100000.0, 0.0, 0.0));
    EXPECT_EQ(-1, outside[0].x);
}

TEST_F(LatticeTest, RemovingAGroundObjectLeavesTheAirplanesOfItsCell)
{
    EXPECT_EQ(0, lattice.RemoveGround(nullptr)) << "nothing occupied yet";
    AvAirplane a, b;
    AvGround g;
    Place(a, 10.0, 10.0);
    Place(b, 20.0, 20.0);
    g.SetPosition(KwVec3(30.0, 0.0, 30.0));
    lattice.AddAirplane(&a);
    lattice.AddGround(&g);
    // Added after the ground object, so that a removal which disturbed the airplanes around it
    // would change their number or order.
    lattice.AddAirplane(&b);
    EXPECT_EQ(1, lattice.RemoveGround(&g));
    const AvLatticeElement &e = lattice.GetElement(32, 32);
    EXPECT_EQ(0, e.grounds.GetN());
    ASSERT_EQ(2, e.airplanes.GetN());
    EXPECT_EQ(&a, e.airplanes[0]);
    EXPECT_EQ(&b, e.airplanes[1]);
    EXPECT_EQ(1, lattice.RemoveAirplane(&a));
    EXPECT_EQ(1, lattice.RemoveAirplane(&b));
    // A cell stops being occupied when its last object leaves.
    EXPECT_EQ(0, lattice.GetNumOccupied());
    EXPECT_EQ(0, lattice.Update()) << "nothing occupied";
}

}  // namespace
