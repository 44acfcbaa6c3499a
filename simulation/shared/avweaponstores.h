#ifndef AVWEAPONSTORES_H
#define AVWEAPONSTORES_H

// The weapon and explosion stores a simulation owns from its construction to
// its end, so even a landing demonstration runs through them. Either
// pointer is null only when memory ran out at construction; every user
// checks.

class AvWeaponHolder;
class AvExplosionHolder;

struct AvWeaponStores
{
    AvWeaponHolder *weapons;
    AvExplosionHolder *explosions;

    AvWeaponStores();
    ~AvWeaponStores();
    AvWeaponStores(const AvWeaponStores &) = delete;
    AvWeaponStores &operator=(const AvWeaponStores &) = delete;
};

#endif
