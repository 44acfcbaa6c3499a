#include "simulation/avsimulation.h"

#include <string.h>

#include "geometry/kwvec.h"
#include "world/ground/avaircraftcarrier.h"

namespace {

template <class T>
int PositionOf(const KwArray<T *> &list, const void *item)
{
    for (int i = 0; i < list.GetN(); ++i) {
        if (list[i] == item) {
            return i;
        }
    }
    return -1;
}

template <class T>
T *NextOf(const KwArray<T *> &list, const T *previous)
{
    const int i = previous == nullptr ? 0 : PositionOf(list, previous) + 1;
    return (previous != nullptr && i == 0) || i >= list.GetN() ? nullptr : list[i];
}

template <class T>
T *At(const KwArray<T *> &list, int i)
{
    return (0 <= i && i < list.GetN()) ? list[i] : nullptr;
}

template <class T>
void DeleteAll(KwArray<T *> &list)
{
    for (int i = list.GetN() - 1; i >= 0; --i) {
        delete list[i];
    }
    list.Resize(0);
}

// Removes every entry equal to the item, the last entry moving into each gap.
template <class T>
void DropFrom(KwArray<T *> &list, const T *item)
{
    for (int i = list.GetN() - 1; i >= 0; --i) {
        if (list[i] == item) {
            list.DeleteBySwapping(i);
        }
    }
}

// The airplane forgets the ground object as missile target, VOR station and
// the carrier it stands on.
void ForgetGroundIn(AvAirplaneProperty &p, const AvGround *ground)
{
    if (p.status.agmTarget == ground) {
        p.status.agmTarget = nullptr;
    }
    if (p.GetVor() == ground) {
        p.SetVor(nullptr);
    }
    if (p.GetCarrier() == &ground->GetProperty()) {
        p.LeaveCarrier();
    }
}

}  // namespace

AvSimulation::AvSimulation(AvWorld *w) : world(w)
{
    lattice.SetUp(64, 64, 2500.0);
    defaultHooks.Attach(this);
}

AvSimulation::~AvSimulation()
{
    hooks = &defaultHooks;  // whoever set the hooks may be gone already
    // Airplanes first: they may stand on carriers that go with the ground list.
    for (int i = airplanes.GetN() - 1; i >= 0; --i) {
        DeleteAirplane(airplanes[i]);
    }
    ilsList.Resize(0);
    vorList.Resize(0);
    DeleteAll(grounds);
    DeleteAll(fields);
}

AvAirplane *AvSimulation::AddAirplane(const AvAirplane &source, int isPlayer, unsigned key)
{
    AvAirplane *a = new AvAirplane(source);
    if (key != 0) {
        a->SetSearchKey(key);
    }
    airplanes.Append(a);
    lattice.AddAirplane(a);
    if (isPlayer == 1) {
        player = a;
    }
    return a;
}

AvGround *AvSimulation::AddGround(const AvGround &source, unsigned key)
{
    AvGround *g = new AvGround(source);
    if (key != 0) {
        g->SetSearchKey(key);
    }
    grounds.Append(g);
    lattice.AddGround(g);
    ListAircraftCarrier(g);
    if (g->GetProperty().GetVorRange() > KwTolerance) {
        vorList.Append(g);
    }
    return g;
}

void AvSimulation::ListAircraftCarrier(AvGround *ground)
{
    if (ground->GetProperty().IsAircraftCarrier() && PositionOf(ilsList, ground) < 0 &&
        PositionOf(grounds, ground) >= 0) {
        ilsList.Append(ground);
    }
}

AvField *AvSimulation::AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude)
{
    AvField *f = new AvField(source);
    f->SetPlacement(position, attitude);
    fields.Append(f);
    AddTowerPositions(*f);
    return f;
}

int AvSimulation::DeleteAirplane(AvAirplane *airplane)
{
    const int i = PositionOf(airplanes, airplane);
    if (i < 0) {
        return 0;
    }
    ForgetInWeapons(airplane);
    if (player == airplane) {
        player = nullptr;
    }
    airplane->GetProperty().LeaveCarrier();  // the deck may list the property itself
    for (int k = 0; k < grounds.GetN(); ++k) {
        AvGroundProperty &p = grounds[k]->GetProperty();
        if (p.GetAircraftCarrierProperty() != nullptr) {
            p.GetAircraftCarrierProperty()->RemoveOccupant(airplane);
        }
        if (p.GetAirTarget() == airplane) {
            p.SetAirTarget(nullptr);
        }
    }
    for (int k = 0; k < airplanes.GetN(); ++k) {
        if (airplanes[k]->GetProperty().status.aamTarget == airplane) {
            airplanes[k]->GetProperty().status.aamTarget = nullptr;
        }
    }
    lattice.RemoveAirplane(airplane);
    hooks->ForgetObject(airplane);
    airplanes.Delete(i);
    delete airplane;
    return 1;
}

int AvSimulation::DeleteGround(AvGround *ground)
{
    const int i = PositionOf(grounds, ground);
    if (i < 0) {
        return 0;
    }
    ForgetInWeapons(ground);
    for (int k = 0; k < grounds.GetN(); ++k) {
        if (grounds[k]->GetProperty().groundTarget == ground) {
            grounds[k]->GetProperty().groundTarget = nullptr;
        }
    }
    AvAircraftCarrierProperty *carrier = ground->GetProperty().GetAircraftCarrierProperty();
    for (int k = 0; carrier != nullptr && k < airplanes.GetN(); ++k) {
        carrier->RemoveOccupant(airplanes[k]);
    }
    for (int k = 0; k < airplanes.GetN(); ++k) {
        ForgetGroundIn(airplanes[k]->GetProperty(), ground);
    }
    DropFrom(ilsList, ground);
    DropFrom(vorList, ground);
    lattice.RemoveGround(ground);
    hooks->ForgetObject(ground);
    grounds.Delete(i);
    delete ground;
    return 1;
}

AvAirplane *AvSimulation::FindNextAirplane(const AvAirplane *previous) const
{
    return NextOf(airplanes, previous);
}

AvGround *AvSimulation::FindNextGround(const AvGround *previous) const
{
    return NextOf(grounds, previous);
}

AvField *AvSimulation::FindNextField(const AvField *previous) const
{
    return NextOf(fields, previous);
}

AvAirplane *AvSimulation::GetAirplaneById(int id) const
{
    return At(airplanes, id);
}

AvGround *AvSimulation::GetGroundById(int id) const
{
    return At(grounds, id);
}

AvField *AvSimulation::GetFieldById(int id) const
{
    return At(fields, id);
}

int AvSimulation::GetAirplaneId(const AvExistence *object) const
{
    return PositionOf(airplanes, object);
}

int AvSimulation::GetGroundId(const AvExistence *object) const
{
    return PositionOf(grounds, object);
}

AvAirplane *AvSimulation::FindAirplaneBySearchKey(unsigned key) const
{
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->GetSearchKey() == key) {
            return airplanes[i];
        }
    }
    return nullptr;
}

AvGround *AvSimulation::FindGroundBySearchKey(unsigned key) const
{
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->GetSearchKey() == key) {
            return grounds[i];
        }
    }
    return nullptr;
}

AvGround *AvSimulation::FindGroundByTag(const char *tag) const
{
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (strcmp(grounds[i]->tag.GetArray(), tag) == 0) {
            return grounds[i];
        }
    }
    return nullptr;
}

int AvSimulation::GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const
{
    const AvField *f = At(fields, index);
    if (f == nullptr) {
        return 0;
    }
    if (name != nullptr && size > 0) {
        strncpy(name, f->name.GetArray(), size - 1);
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

void AvSimulation::GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const
{
    GetFieldElevationAndNormal(elevation, normal, x, z);
}

int AvSimulation::GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const
{
    points.Resize(0);
    const KwScenery *top = set != nullptr ? set->GetOwner() : nullptr;
    while (top != nullptr && top->GetOwner() != nullptr) {
        top = top->GetOwner();
    }
    for (int i = 0; top != nullptr && i < fields.GetN(); ++i) {
        if (fields[i]->GetScenery() == top) {
            return fields[i]->GetPointSetPoints(points, set);
        }
    }
    return 0;
}

int AvSimulation::IsPlayingRecord() const
{
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->playback == 1) {
            return 1;
        }
    }
    return 0;
}

namespace {

int StandsOn(const AvExistence &e, int fieldId, const char *name)
{
    return e.startFieldId == fieldId && strcmp(e.startPosition.GetArray(), name) == 0;
}

}  // namespace

int AvSimulation::IsStartPositionFree(int fieldId, const char *name) const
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
