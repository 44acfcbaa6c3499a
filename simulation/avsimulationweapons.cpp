// The simulation's side of the weapon and explosion stores: it owns them,
// steps them, and answers what they ask about its objects and fields.

#include "simulation/avsimulation.h"

#include <new>

#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

AvWeaponStores::AvWeaponStores()
    : weapons(new (std::nothrow) AvWeaponHolder), explosions(new (std::nothrow) AvExplosionHolder)
{
}

AvWeaponStores::~AvWeaponStores()
{
    delete explosions;
    delete weapons;
}

void AvSimulation::MoveWeapons(double dt)
{
    if (stores.weapons != nullptr) {
        stores.weapons->MoveAll(dt, currentTime, weather.GetWind());
    }
    if (stores.explosions != nullptr) {
        stores.explosions->MoveAll(dt);
    }
}

void AvSimulation::CheckWeaponHits()
{
    if (stores.weapons != nullptr) {
        stores.weapons->CheckHitObjects(currentTime, stores.explosions, *this);
        stores.weapons->CheckHitGround(currentTime, stores.explosions, *this);
    }
}

void AvSimulation::StepGroundWeapons(double dt)
{
    for (int i = 0; i < grounds.GetN(); ++i) {
        AvGround &g = *grounds[i];
        g.Step(*this, dt);
        if (stores.weapons == nullptr || g.playback == 1 || g.IsAlive() != 1) {
            continue;
        }
        g.GetProperty().UpdateGunFire(currentTime, dt, *stores.weapons);
        if (g.externallyControlled == 0) {
            g.GetProperty().FireSamAtTarget(currentTime, *stores.weapons);
        }
    }
}

void AvSimulation::ForgetInWeapons(const AvExistence *object)
{
    if (stores.weapons != nullptr) {
        stores.weapons->ForgetObject(object);
    }
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplaneStatus &s = airplanes[i]->GetProperty().status;
        s.aamTarget = s.aamTarget == object ? nullptr : s.aamTarget;
        s.agmTarget = s.agmTarget == object ? nullptr : s.agmTarget;
    }
}

// Until the lattice answers the neighbourhood, every object is near.
int AvSimulation::CountObjectsNear(const KwVec3 &) const
{
    return CountObjects();
}

AvExistence *AvSimulation::GetObjectNear(int index, const KwVec3 &) const
{
    return GetObject(index);
}

int AvSimulation::CountObjects() const
{
    return airplanes.GetN() + grounds.GetN();
}

AvExistence *AvSimulation::GetObject(int index) const
{
    if (index < 0) {
        return nullptr;
    }
    if (index < airplanes.GetN()) {
        return airplanes[index];
    }
    return index - airplanes.GetN() < grounds.GetN() ? grounds[index - airplanes.GetN()] : nullptr;
}

AvExistence *AvSimulation::FindObjectByKey(unsigned key) const
{
    if (key == AVEXISTENCE_NO_KEY) {
        return nullptr;
    }
    AvAirplane *a = FindAirplaneBySearchKey(key);
    return a != nullptr ? static_cast<AvExistence *>(a) : FindGroundBySearchKey(key);
}

int AvSimulation::GetObjectFileId(char &kind, const AvExistence *object) const
{
    int id = GetAirplaneId(object);
    kind = 'A';
    if (id < 0) {
        id = GetGroundId(object);
        kind = id >= 0 ? 'G' : 'N';
    }
    return id;
}

AvExistence *AvSimulation::GetObjectByFileId(char kind, int id) const
{
    if (kind == 'A') {
        return GetAirplaneById(id);
    }
    return kind == 'G' ? GetGroundById(id) : nullptr;
}

AvExistence *AvSimulation::GetPlayerObject() const
{
    return player;
}

int AvSimulation::CountFields() const
{
    return fields.GetN();
}

const AvField *AvSimulation::GetFieldAt(int index) const
{
    return GetFieldById(index);
}
