// The object table's look-ups: list walks, list positions, search keys,
// tags, the records' times, and the answers to the weapon and explosion
// stores.

#include <string.h>

#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimobjectslist.h"

namespace {

// The walk from the first object to the last asks for the one after the
// one it was given last: the hint finds that at once, so a whole walk is
// linear in the objects; any other object is looked for from the start.
template <class T>
T *NextOf(const KwArray<T *> &list, const T *previous, int &hint)
{
    int i = 0;
    if (previous != nullptr) {
        // The bounds on the hint come first because the list may have shrunk since the last walk.
        // The test compares pointers only. Two walks over one list share one hint, so they spoil
        // each other's speed but not their results.
        const int at = 0 <= hint && hint < list.GetN() && list[hint] == previous ? hint : AvPositionOf(list, previous);
        // An object that has left the list has no successor, so a walk that removes its current
        // object ends here unless the caller fetched the next one first.
        if (at < 0) {
            return nullptr;
        }
        i = at + 1;
    }
    if (i >= list.GetN()) {
        return nullptr;
    }
    // Only a successful step moves the hint. With objects A, B, C, passing null returns A and sets
    // 0, passing A returns B and sets 1, and passing C returns null and leaves 2.
    hint = i;
    return list[i];
}

// Bounded access: a position outside the list, such as the -1 AvPositionOf gives for an absent
// object, yields null instead of a read past the array.
template <class T>
T *At(const KwArray<T *> &list, int i)
{
    return (0 <= i && i < list.GetN()) ? list[i] : nullptr;
}

// Steps backwards, with null asking for the last object. In A, B, C, null gives C, C gives B and A
// gives null. No hint is kept, so each step searches from the start and a whole backward walk is
// quadratic in the objects.
template <class T>
T *PrevOf(const KwArray<T *> &list, const T *next)
{
    if (next == nullptr) {
        return list.GetN() > 0 ? list[list.GetN() - 1] : nullptr;
    }
    // Starts at 1 since the first object has none before it; it and an object not in the list both
    // end in null.
    for (int i = 1; i < list.GetN(); ++i) {
        if (list[i] == next) {
            return list[i - 1];
        }
    }
    return nullptr;
}

}  // namespace

AvAirplane *AvSimObjects::FindNextAirplane(const AvAirplane *previous) const
{
    return NextOf(airplanes, previous, walkHints.airplane);
}

AvGround *AvSimObjects::FindNextGround(const AvGround *previous) const
{
    return NextOf(grounds, previous, walkHints.ground);
}

AvField *AvSimObjects::FindNextField(const AvField *previous) const
{
    return NextOf(fields, previous, walkHints.field);
}

AvAirplane *AvSimObjects::FindPrevAirplane(const AvAirplane *next) const
{
    return PrevOf(airplanes, next);
}

AvGround *AvSimObjects::FindPrevGround(const AvGround *next) const
{
    return PrevOf(grounds, next);
}

AvField *AvSimObjects::FindPrevField(const AvField *next) const
{
    return PrevOf(fields, next);
}

// The id is the position in the list, the inverse of GetAirplaneId, so it stays good only while
// the list keeps its order.
AvAirplane *AvSimObjects::GetAirplaneById(int id) const
{
    return At(airplanes, id);
}

AvGround *AvSimObjects::GetGroundById(int id) const
{
    return At(grounds, id);
}

AvField *AvSimObjects::GetFieldById(int id) const
{
    return At(fields, id);
}

// Gives -1 for an object that is not an airplane of the table. AvPositionOf compares addresses as
// void pointers, so the match relies on the AvExistence base lying at the start of the airplane.
int AvSimObjects::GetAirplaneId(const AvExistence *object) const
{
    return AvPositionOf(airplanes, object);
}

int AvSimObjects::GetGroundId(const AvExistence *object) const
{
    return AvPositionOf(grounds, object);
}

AvAirplane *AvSimObjects::FindAirplaneBySearchKey(unsigned key) const
{
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->GetSearchKey() == key) {
            return airplanes[i];
        }
    }
    return nullptr;
}

AvGround *AvSimObjects::FindGroundBySearchKey(unsigned key) const
{
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->GetSearchKey() == key) {
            return grounds[i];
        }
    }
    return nullptr;
}

// The comparison is exact, case included, and among equal tags the first in list order wins. The
// tag must not be null, as strcmp reads it.
AvGround *AvSimObjects::FindGroundByTag(const char *tag) const
{
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (strcmp(grounds[i]->placement.tag.GetArray(), tag) == 0) {
            return grounds[i];
        }
    }
    return nullptr;
}

// Each output may be null when the caller does not want it; the result tells only whether the
// index names a field.
int AvSimObjects::GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const
{
    const AvField *f = At(fields, index);
    if (f == nullptr) {
        return 0;
    }
    if (name != nullptr && size > 0) {
        strncpy(name, f->name.GetArray(), size - 1);
        // strncpy writes no terminator when the name fills the space: with size 8 it copies at
        // most 7 characters, and the eighth is set to zero here.
        name[size - 1] = 0;
    }
    if (position != nullptr) {
        *position = f->GetPosition();
    }
    if (attitude != nullptr) {
        *attitude = f->GetAttitude();
    }
    return 1;
}

int AvSimObjects::IsPlayingRecord() const
{
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->playback == 1) {
            return 1;
        }
    }
    return 0;
}

namespace {

// Both the field and the name must match, because different fields may use the same start-position
// name.
int StandsOn(const AvExistence &e, int fieldId, const char *name)
{
    return e.placement.startFieldId == fieldId && strcmp(e.placement.startPosition.GetArray(), name) == 0;
}

}  // namespace

// Goes by the start position noted in each object's placement, not by where the object is now, and
// dead objects count as well.
int AvSimObjects::IsStartPositionFree(int fieldId, const char *name) const
{
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (StandsOn(*airplanes[i], fieldId, name)) {
            return 0;
        }
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (StandsOn(*grounds[i], fieldId, name)) {
            return 0;
        }
    }
    return 1;
}

// Prefers the first airplane if active, else the fallback if alive. When neither qualifies the
// player stays as it was, and the result is 1 in that case too, so it does not tell whether the
// player changed.
int AvSimObjects::SetPlayerAirplaneIfActive(AvAirplane *first, AvAirplane *fallback)
{
    if (first != nullptr && first->GetProperty().IsActive() == 1) {
        player = first;
    } else if (fallback != nullptr && fallback->IsAlive() == 1) {
        player = fallback;
    }
    return 1;
}

int AvSimObjects::AllAirplanesPlayingRecord() const
{
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->playback != 1) {
            return 0;
        }
    }
    // With no airplanes the loop finds no exception, yet the answer is 0: an empty table is not
    // playing a record.
    return airplanes.GetN() > 0 ? 1 : 0;
}

double AvSimObjects::GetLatestRecordTime() const
{
    double latest = 0.0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvRecord<AvFlightRecord> *r = airplanes[i]->GetRecord();
        double t = 0.0;
        // GetLastElement fills t before the conditional reads it. A missing or empty record counts
        // as 0, so it cannot raise the result.
        t = r != nullptr && r->GetLastElement(t) != nullptr ? t : 0.0;
        latest = t > latest ? t : latest;
    }
    return latest;
}

AvGround *AvSimObjects::GetIlsGround(int index) const
{
    return At(ilsList, index);
}

// The objects of the lattice cells around the point, in the order
// CollectObjectsAround lists them (cell by cell, each cell's airplanes
// before its ground objects), counted and picked from the cells each time:
// nothing is kept that an object's move or removal could leave stale.
int AvSimObjects::CountObjectsNear(const KwVec3 &point) const
{
    AvLatticeCells cells;
    lattice.GetNeighborCell(cells, point);
    int n = 0;
    for (int i = 0; i < cells.GetN(); ++i) {
        const AvLatticeElement &e = lattice.GetElement(cells[i]);
        n += e.airplanes.GetN() + e.grounds.GetN();
    }
    return n;
}

AvExistence *AvSimObjects::GetObjectNear(int index, const KwVec3 &point) const
{
    AvLatticeCells cells;
    lattice.GetNeighborCell(cells, point);
    for (int i = 0; index >= 0 && i < cells.GetN(); ++i) {
        const AvLatticeElement &e = lattice.GetElement(cells[i]);
        if (index < e.airplanes.GetN()) {
            return e.airplanes[index];
        }
        // What is left of the index counts from the end of this list. If the first cell holds 2
        // airplanes and 1 ground object, index 4 becomes 2, then 1, and picks the second airplane
        // of the next cell. The order must stay that of CollectObjectsAround.
        index -= e.airplanes.GetN();
        if (index < e.grounds.GetN()) {
            return e.grounds[index];
        }
        index -= e.grounds.GetN();
    }
    return nullptr;
}

int AvSimObjects::CountObjects() const
{
    return airplanes.GetN() + grounds.GetN();
}

// One numbering runs over both lists, airplanes first, up to CountObjects. With 3 airplanes and 2
// ground objects, index 4 is the second ground object and 5 gives null.
AvExistence *AvSimObjects::GetObject(int index) const
{
    if (index < 0) {
        return nullptr;
    }
    if (index < airplanes.GetN()) {
        return airplanes[index];
    }
    return index - airplanes.GetN() < grounds.GetN() ? grounds[index - airplanes.GetN()] : nullptr;
}

AvExistence *AvSimObjects::FindObjectByKey(unsigned key) const
{
    // The reserved key is refused before the search, since otherwise the first object carrying it
    // would be returned as a match.
    if (key == AVEXISTENCE_NO_KEY) {
        return nullptr;
    }
    AvAirplane *a = FindAirplaneBySearchKey(key);
    return a != nullptr ? static_cast<AvExistence *>(a) : FindGroundBySearchKey(key);
}

// Splits an object into a kind letter and its position in that kind's list, which
// GetObjectByFileId turns back into the object. An object in neither list gives 'N' and -1, and
// that pair reads back as null.
int AvSimObjects::GetObjectFileId(char &kind, const AvExistence *object) const
{
    int id = GetAirplaneId(object);
    kind = 'A';
    if (id < 0) {
        id = GetGroundId(object);
        kind = id >= 0 ? 'G' : 'N';
    }
    return id;
}

AvExistence *AvSimObjects::GetObjectByFileId(char kind, int id) const
{
    if (kind == 'A') {
        return GetAirplaneById(id);
    }
    return kind == 'G' ? GetGroundById(id) : nullptr;
}

AvExistence *AvSimObjects::GetPlayerObject() const
{
    return player;
}

int AvSimObjects::CountFields() const
{
    return fields.GetN();
}

const AvField *AvSimObjects::GetFieldAt(int index) const
{
    return GetFieldById(index);
}

void AvSimObjects::CollectObjectsAround(KwArray<AvExistence *> &out, const KwVec3 &point) const
{
    // Whatever the caller's array held is dropped, so one array can be reused from call to call.
    out.Resize(0);
    AvLatticeCells cells;
    lattice.GetNeighborCell(cells, point);
    for (int i = 0; i < cells.GetN(); ++i) {
        const AvLatticeElement &e = lattice.GetElement(cells[i]);
        for (int k = 0; k < e.airplanes.GetN(); ++k) {
            out.Append(e.airplanes[k]);
        }
        for (int k = 0; k < e.grounds.GetN(); ++k) {
            out.Append(e.grounds[k]);
        }
    }
}
