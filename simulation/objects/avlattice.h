#ifndef AVLATTICE_H
#define AVLATTICE_H

// AvLattice: the simulation's coarse index of its airplanes and ground
// objects on the horizontal plane (x, z of the world; height is ignored). A
// rectangle centred on the origin is cut into nx x ny cells; an object lies
// in the cell of its position, and one outside the rectangle in the single
// outside element, whose indices are (-1, -1).
//
// Objects are held by pointer, not owned. They enter with AddAirplane /
// AddGround, leave with RemoveAirplane / RemoveGround, and change cells only
// in Update, which the simulation runs at the end of every step: between
// updates an object may have moved a little out of its cell, which the 3 x 3
// neighbourhood of GetNeighborCell covers.
//
// Every element, the outside one included, is on exactly one of two lists:
// occupied (holds at least one object) or empty. Update walks only the
// occupied elements, so it costs by the objects, not by the 4096 cells.

#include "core/kwarray.h"
#include "geometry/kwlattice.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvGround;

struct AvLatticeCell
{
    int x, y;  // (-1, -1): the outside element
};

// The cells around a point: room for the 3 x 3 neighbourhood and the
// outside element without taking memory from the heap.
typedef KwArray<AvLatticeCell, 10> AvLatticeCells;

struct AvLatticeElement
{
    int x = -1, y = -1;
    KwArray<AvAirplane *> airplanes;  // in the order they entered
    KwArray<AvGround *> grounds;
    // Links of the element's list (occupied or empty).
    AvLatticeElement *prev = nullptr, *next = nullptr;
    int occupied = 0;

    int IsEmpty() const
    {
        return airplanes.GetN() == 0 && grounds.GetN() == 0;
    }
};

class AvLattice : public KwLattice2d<AvLatticeElement>
{
public:
    AvLattice() = default;
    ~AvLattice() override = default;

    // nx x ny cells of cellSize metres, centred on the origin; every element
    // empty. 0 when the cells cannot be made (the lattice is then empty and
    // every object goes to the outside element).
    int SetUp(int nx, int ny, const double &cellSize);

    int AddAirplane(AvAirplane *airplane);  // 1
    int AddGround(AvGround *ground);        // 1
    // Every entry of the object leaves the occupied elements (the order of
    // the others kept). 0 when nothing is occupied, else 1.
    int RemoveAirplane(const AvAirplane *airplane);
    int RemoveGround(const AvGround *ground);

    // Moves the objects whose position left their element's cell. 1, or 0
    // when nothing is occupied.
    int Update();

    AvLatticeElement &GetElementOfPoint(const KwVec3 &position);
    // The outside element for an index out of range, (-1, -1) included.
    AvLatticeElement &GetElement(const AvLatticeCell &cell);
    AvLatticeElement &GetElement(int x, int y);
    const AvLatticeElement &GetElement(const AvLatticeCell &cell) const;
    // The cells to search around the position: its 3 x 3 neighbourhood
    // within range, with (-1, -1) once at the end when any of the nine lies
    // outside; from outside the rectangle, (-1, -1) and every border cell. 1.
    int GetNeighborCell(AvLatticeCells &cells, const KwVec3 &position) const;

    int GetNumOccupied() const;
    int GetTotalCellChanges() const
    {
        return totalChanges;
    }
    int GetLastCellChanges() const
    {
        return lastChanges;
    }

private:
    AvLatticeElement outside;
    AvLatticeElement *occupiedHead = nullptr, *occupiedTail = nullptr;
    AvLatticeElement *emptyHead = nullptr, *emptyTail = nullptr;
    int totalChanges = 0, lastChanges = 0;

    int CellOf(int &x, int &y, const KwVec3 &position) const;
    void Unlink(AvLatticeElement &e);
    void LinkAtEnd(AvLatticeElement &e, int toOccupied);
    void MarkOccupied(AvLatticeElement &e);
    void MarkEmptyIfNothingLeft(AvLatticeElement &e);
    int UpdateElement(AvLatticeElement &e);
    // The same work for either kind of object, chosen by the element's list.
    template <class T>
    void Enter(KwArray<T *> AvLatticeElement::*list, T *object);
    template <class T>
    int RemoveEverywhere(KwArray<T *> AvLatticeElement::*list, const T *object);
    template <class T>
    int MoveStrays(AvLatticeElement &e, KwArray<T *> AvLatticeElement::*list);
};

#endif
