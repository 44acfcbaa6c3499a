// The weapon and explosion stores, made with the simulation. The frame step
// moves them and tests their hits through the hooks (MoveStores,
// CheckWeaponHits), which the stepper calls.

#include "simulation/shared/avweaponstores.h"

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
