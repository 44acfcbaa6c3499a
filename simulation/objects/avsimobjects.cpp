// The object table's changes: objects added and deleted (everything that
// may point at a deleted object forgets it first), ground objects revived,
// the carrier, VOR and tower lists kept.

#include "simulation/objects/avsimobjects.h"

#include <math.h>
#include <string.h>

#include "geometry/kwvec.h"
#include "simulation/objects/avsimobjectslist.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/shared/avweaponstores.h"
#include "simulation/shared/avsimtemplates.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/weapons/avweaponholder.h"

namespace {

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
    if (p.weapons.agmTarget == ground) {
        p.weapons.agmTarget = nullptr;
    }
    if (p.GetVor() == ground) {
        p.SetVor(nullptr);
    }
    if (p.GetCarrier() == &ground->GetProperty()) {
        p.LeaveCarrier();
    }
}

}  // namespace

AvSimObjects::AvSimObjects(AvSimTemplates *t, AvSimHookSlot &h, AvWeaponStores &s) : templates(t), hooks(h), stores(s)
{
    lattice.SetUp(64, 64, 2500.0);
}

AvSimObjects::~AvSimObjects()
{
    DeleteAllObjects();
}

// Every object goes at once, so nothing that stays can point at one: the
// weapons forget them all in one pass instead of one object at a time,
// which would cost the square of the objects, and the lattice goes with the
// table. The airplanes go first, while the carriers whose decks they may
// stand on still exist.
void AvSimObjects::DeleteAllObjects()
{
    if (stores.weapons != nullptr) {
        stores.weapons->ForgetAllObjects();
    }
    player = nullptr;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        hooks->ForgetObject(airplanes[i]);
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        hooks->ForgetObject(grounds[i]);
    }
    ilsList.Resize(0);
    vorList.Resize(0);
    towerPositions.Resize(0);
    DeleteAll(airplanes);
    DeleteAll(grounds);
    DeleteAll(fields);
    highestField = 0.0;
}

AvAirplane *AvSimObjects::AddAirplane(const AvAirplane &source, int isPlayer, unsigned key)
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

AvGround *AvSimObjects::AddGround(const AvGround &source, unsigned key)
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

void AvSimObjects::ListAircraftCarrier(AvGround *ground)
{
    if (ground->GetProperty().IsAircraftCarrier() && AvPositionOf(ilsList, ground) < 0 &&
        AvPositionOf(grounds, ground) >= 0) {
        ilsList.Append(ground);
    }
}

AvField *AvSimObjects::AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude)
{
    AvField *f = new AvField(source);
    f->SetPlacement(position, attitude);
    fields.Append(f);
    highestField = fmax(highestField, f->GetHighestElevation());
    AddTowerPositions(*f);
    return f;
}

int AvSimObjects::DeleteAirplane(AvAirplane *airplane)
{
    const int i = AvPositionOf(airplanes, airplane);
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
        if (airplanes[k]->GetProperty().weapons.aamTarget == airplane) {
            airplanes[k]->GetProperty().weapons.aamTarget = nullptr;
        }
    }
    lattice.RemoveAirplane(airplane);
    hooks->ForgetObject(airplane);
    airplanes.Delete(i);
    delete airplane;
    return 1;
}

int AvSimObjects::DeleteGround(AvGround *ground)
{
    const int i = AvPositionOf(grounds, ground);
    if (i < 0) {
        return 0;
    }
    ForgetInWeapons(ground);
    for (int k = 0; k < grounds.GetN(); ++k) {
        if (grounds[k]->GetProperty().arms.groundTarget == ground) {
            grounds[k]->GetProperty().arms.groundTarget = nullptr;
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


void AvSimObjects::ForgetInWeapons(const AvExistence *object)
{
    if (stores.weapons != nullptr) {
        stores.weapons->ForgetObject(object);
    }
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplaneWeapons &s = airplanes[i]->GetProperty().weapons;
        s.aamTarget = s.aamTarget == object ? nullptr : s.aamTarget;
        s.agmTarget = s.agmTarget == object ? nullptr : s.agmTarget;
    }
}

void AvSimObjects::ReviveGround()
{
    const int generatedTarget = 0x20;  // dead targets stay dead
    for (int i = 0; templates != nullptr && i < grounds.GetN(); ++i) {
        if ((grounds[i]->objectFlags & generatedTarget) == 0) {
            templates->ReloadGroundProperty(*grounds[i]);
        }
    }
}

void AvSimObjects::AddTowerPositions(const AvField &field)
{
    KwSceneryRegionList regions;
    field.GetRegionsById(regions, 10);
    for (int i = 0; i < regions.GetN(); ++i) {
        KwVec3 c[4];
        if (field.GetRegionRect(c, regions[i]) == 1) {
            towerPositions.Append((c[0] + c[1] + c[2] + c[3]) / 4.0);
        }
    }
}

void AvSimObjects::MakeIlsAndVorList()
{
    ilsList.Resize(0);
    vorList.Resize(0);
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->GetProperty().IsAircraftCarrier()) {
            ilsList.Append(grounds[i]);
        }
        if (grounds[i]->GetProperty().GetVorRange() > KwTolerance) {
            vorList.Append(grounds[i]);
        }
    }
}
