/*
 * Sorts airplanes and ground objects into grid elements by position and threads every element onto
 * an occupied or an empty linked list. SetUp must run first, since it builds the grid and puts the
 * elements on the empty list. Adding turns a position into an element and appends the pointer
 * there; Update later compares the stored objects with their current positions and moves those
 * that left. An element changes list by Unlink followed by LinkAtEnd, and its occupied flag tells
 * which list holds it. Both kinds of object share the same templates, told apart by a pointer to
 * the element's array.
 */
#include "simulation/objects/avlattice.h"

#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

namespace {

// Removes every entry equal to the item, later entries moving down in order.
template <class T>
int RemoveInOrder(KwArray<T *> &list, const T *item)
{
    int removed = 0;
    // Backwards, so the shift after a Delete touches only entries already checked; two equal
    // neighbours are both removed.
    for (int i = list.GetN() - 1; i >= 0; --i) {
        if (list[i] == item) {
            list.Delete(i);
            ++removed;
        }
    }
    return removed;
}

}  // namespace

int AvLattice::SetUp(int nx, int ny, const double &cellSize)
{
    // The links are addresses of elements inside the grid, so the old lists are dropped before
    // Create makes the cells.
    occupiedHead = occupiedTail = emptyHead = emptyTail = nullptr;
    totalChanges = lastChanges = 0;
    outside = AvLatticeElement();
    // Half the extent to each side: 64 cells of 2500 m reach from -80000 to 80000.
    const double hx = nx * cellSize / 2.0, hy = ny * cellSize / 2.0;
    const int made = Create(nx, ny, KwVec2(-hx, -hy), KwVec2(hx, hy)) == KWOK ? 1 : 0;
    // Linked even when Create failed, because lookups fall back to the outside element and
    // MarkOccupied must be able to unlink it.
    LinkAtEnd(outside, 0);
    for (int x = 0; made == 1 && x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            AvLatticeElement &e = *GetBlock(x, y);
            e.x = x;
            e.y = y;
            LinkAtEnd(e, 0);
        }
    }
    return made;
}

// The world's z picks the index y. After a 0 the indices must not be used, so callers test the
// result first.
int AvLattice::CellOf(int &x, int &y, const KwVec3 &position) const
{
    return GetBlockIndex(x, y, KwVec2(position.x(), position.z())) == KWOK ? 1 : 0;
}

AvLatticeElement &AvLattice::GetElementOfPoint(const KwVec3 &position)
{
    int x, y;
    return CellOf(x, y, position) == 1 ? *GetBlock(x, y) : outside;
}

AvLatticeElement &AvLattice::GetElement(const AvLatticeCell &cell)
{
    return GetElement(cell.x, cell.y);
}

const AvLatticeElement &AvLattice::GetElement(const AvLatticeCell &cell) const
{
    const AvLatticeElement *e = GetBlock(cell.x, cell.y);
    return e != nullptr ? *e : outside;
}

AvLatticeElement &AvLattice::GetElement(int x, int y)
{
    AvLatticeElement *e = GetBlock(x, y);
    return e != nullptr ? *e : outside;
}

// The occupied flag chooses whose head and tail are mended, so it must still name the list the
// element is on; LinkAtEnd sets it afterwards.
void AvLattice::Unlink(AvLatticeElement &e)
{
    AvLatticeElement *&head = e.occupied ? occupiedHead : emptyHead;
    AvLatticeElement *&tail = e.occupied ? occupiedTail : emptyTail;
    (e.prev != nullptr ? e.prev->next : head) = e.next;
    (e.next != nullptr ? e.next->prev : tail) = e.prev;
    e.prev = e.next = nullptr;
}

void AvLattice::LinkAtEnd(AvLatticeElement &e, int toOccupied)
{
    AvLatticeElement *&head = toOccupied ? occupiedHead : emptyHead;
    AvLatticeElement *&tail = toOccupied ? occupiedTail : emptyTail;
    e.occupied = toOccupied;
    e.prev = tail;
    e.next = nullptr;
    (tail != nullptr ? tail->next : head) = &e;
    tail = &e;
}

void AvLattice::MarkOccupied(AvLatticeElement &e)
{
    if (e.occupied == 0) {
        Unlink(e);
        LinkAtEnd(e, 1);
    }
}

void AvLattice::MarkEmptyIfNothingLeft(AvLatticeElement &e)
{
    if (e.occupied == 1 && e.IsEmpty()) {
        Unlink(e);
        LinkAtEnd(e, 0);
    }
}

// The position is read here, so it must be set before the object is added. No earlier entry is
// looked for: an object added twice is listed twice.
template <class T>
void AvLattice::Enter(KwArray<T *> AvLatticeElement::*list, T *object)
{
    AvLatticeElement &e = GetElementOfPoint(object->GetPosition());
    (e.*list).Append(object);
    MarkOccupied(e);
}

int AvLattice::AddAirplane(AvAirplane *airplane)
{
    Enter(&AvLatticeElement::airplanes, airplane);
    return 1;
}

int AvLattice::AddGround(AvGround *ground)
{
    Enter(&AvLatticeElement::grounds, ground);
    return 1;
}

// Searches every occupied element, not just the one under the object, which may have moved since
// it was filed. A result of 1 does not tell that the object was found.
template <class T>
int AvLattice::RemoveEverywhere(KwArray<T *> AvLatticeElement::*list, const T *object)
{
    if (occupiedHead == nullptr) {
        return 0;
    }
    for (AvLatticeElement *e = occupiedHead, *next; e != nullptr; e = next) {
        // Saved first, because moving e to the empty list clears its next link and would end the
        // walk early.
        next = e->next;
        RemoveInOrder(e->*list, object);
        MarkEmptyIfNothingLeft(*e);
    }
    return 1;
}

int AvLattice::RemoveAirplane(const AvAirplane *airplane)
{
    return RemoveEverywhere(&AvLatticeElement::airplanes, airplane);
}

int AvLattice::RemoveGround(const AvGround *ground)
{
    return RemoveEverywhere(&AvLatticeElement::grounds, ground);
}

// The element's objects of one kind that left its cell go to the element of
// their position. The moved count.
template <class T>
int AvLattice::MoveStrays(AvLatticeElement &e, KwArray<T *> AvLatticeElement::*list)
{
    KwArray<T *> &objects = e.*list;
    int moved = 0;
    // Backwards because entries are deleted on the way; of two strays bound for the same cell, the
    // later one is therefore appended first.
    for (int i = objects.GetN() - 1; i >= 0; --i) {
        AvLatticeElement &to = GetElementOfPoint(objects[i]->GetPosition());
        if (&to != &e) {
            (to.*list).Append(objects[i]);
            objects.Delete(i);
            MarkOccupied(to);
            ++moved;
        }
    }
    return moved;
}

int AvLattice::UpdateElement(AvLatticeElement &e)
{
    return MoveStrays(e, &AvLatticeElement::airplanes) + MoveStrays(e, &AvLatticeElement::grounds);
}

int AvLattice::Update()
{
    // Cleared before the early return, so an update with nothing occupied reports 0 changes.
    lastChanges = 0;
    if (occupiedHead == nullptr) {
        return 0;
    }
    // An element reached by an object moved in this walk is appended to the
    // occupied list and visited too; its objects are in their cell already.
    for (AvLatticeElement *e = occupiedHead, *next; e != nullptr; e = next) {
        const int moved = UpdateElement(*e);
        next = e->next;  // taken now: an element occupied just now is appended behind
        lastChanges += moved;
        totalChanges += moved;
        MarkEmptyIfNothingLeft(*e);
    }
    return 1;
}

int AvLattice::GetNumOccupied() const
{
    int n = 0;
    for (const AvLatticeElement *e = occupiedHead; e != nullptr; e = e->next) {
        ++n;
    }
    return n;
}

// The cells are written by index into room made once: the list is asked
// for every airplane at every step.
int AvLattice::GetNeighborCell(AvLatticeCells &cells, const KwVec3 &position) const
{
    int ix, iy, n = 0;
    if (CellOf(ix, iy, position) == 1) {
        AvLatticeCell near[10];
        int cut = 0;
        for (int y = iy - 1; y <= iy + 1; ++y) {
            for (int x = ix - 1; x <= ix + 1; ++x) {
                if (0 <= x && x < nx && 0 <= y && y < ny) {
                    near[n++] = AvLatticeCell{x, y};
                } else {
                    cut = 1;
                }
            }
        }
        // At the corner cell (0, 0) five of the nine are cut off, so the list is four cells and
        // then one (-1, -1).
        if (cut == 1) {
            near[n++] = AvLatticeCell{-1, -1};
        }
        cells.Set(n, near);
        return 1;
    }
    // Counts the border so that the room fits exactly: 64 x 64 gives 128 for the two full rows and
    // 124 for the sides, 253 with the outside element. A single row or column is counted once.
    const int across = nx > 0 ? nx * (ny > 1 ? 2 : 1) : 0, down = ny > 2 ? (ny - 2) * (nx > 1 ? 2 : 1) : 0;
    if (cells.Set(1 + across + down, nullptr) != KWOK) {
        cells.Resize(0);
        return 1;
    }
    cells[n++] = AvLatticeCell{-1, -1};
    for (int x = 0; x < nx; ++x) {
        cells[n++] = AvLatticeCell{x, 0};
        if (ny > 1) {
            cells[n++] = AvLatticeCell{x, ny - 1};
        }
    }
    // The first and last rows already hold the corners, so the sides leave them out.
    for (int y = 1; y < ny - 1; ++y) {
        cells[n++] = AvLatticeCell{0, y};
        if (nx > 1) {
            cells[n++] = AvLatticeCell{nx - 1, y};
        }
    }
    return 1;
}
