// The weapon and explosion stores, made with the simulation. The frame step
// moves them and tests their hits through the hooks (MoveStores,
// CheckWeaponHits), which the stepper calls.

#include "simulation/shared/avweaponstores.h"

#include <new>

#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

// Creates the two stores, frees them and passes calls on to them. The nothrow allocation leaves a
// null pointer when a store's block cannot be had, so construction goes on without it. Each
// forwarding call tests its own store's pointer, which lets one store work while the other is
// absent.
AvWeaponStores::AvWeaponStores()
    : weapons(new (std::nothrow) AvWeaponHolder), explosions(new (std::nothrow) AvExplosionHolder)
{
}

AvWeaponStores::~AvWeaponStores()
{
    // Deleting a null pointer does nothing, so a store that was never allocated needs no test.
    delete explosions;
    delete weapons;
}

int AvWeaponStores::FindWeaponAimedAt(int *kind, KwVec3 *position, const AvExistence *object) const
{
    // The locals give the store real references even when the caller passes null for either
    // output, and their starting values are the answer when there is no store.
    int k = AVWEAPON_NULL;
    KwVec3 p(0.0, 0.0, 0.0);
    const int found = weapons != nullptr ? weapons->FindWeaponAimedAt(k, p, object) : 0;
    if (kind != nullptr) {
        *kind = k;
    }
    if (position != nullptr) {
        *position = p;
    }
    return found;
}

int AvWeaponStores::IsMissileHoming(int index) const
{
    return weapons != nullptr ? weapons->IsMissileHoming(index) : 0;
}

int AvWeaponStores::IsMissileTargeting(int index, const AvExistence *object) const
{
    return weapons != nullptr ? weapons->IsMissileTargeting(index, object) : 0;
}

int AvWeaponStores::LoadWeaponRecord(FILE *fp, const AvWeaponWorld &world, const char *path, int &lineNo)
{
    return weapons != nullptr ? weapons->LoadRecord(fp, world, path, lineNo) : 0;
}

int AvWeaponStores::LoadExplosionRecord(FILE *fp, const AvWeaponWorld &world, const char *path, int &lineNo)
{
    return explosions != nullptr ? explosions->LoadRecord(fp, world, path, lineNo) : 0;
}

void AvWeaponStores::SetSocketServer(AvWeaponPeer *server)
{
    if (weapons != nullptr) {
        weapons->SetSocketServer(server);
    }
}

void AvWeaponStores::SetSocketClient(AvWeaponPeer *client)
{
    if (weapons != nullptr) {
        weapons->SetSocketClient(client);
    }
}

int AvWeaponStores::LaunchFromPeer(const AvWeaponLaunch &launch, double t, const AvWeaponWorld &world)
{
    // The result is an index, so the fallback is -1 instead of the 0 used above.
    return weapons != nullptr ? weapons->LaunchFromPeer(launch, t, world) : -1;
}
