#ifndef AVWEAPONSTORES_H
#define AVWEAPONSTORES_H

// The weapon and explosion stores a simulation owns from its construction to
// its end, so even a landing demonstration runs through them. Either
// pointer is null only when memory ran out at construction; every user
// checks, and the operations below answer as an empty store would.

#include <stdio.h>

#include "geometry/kwvec.h"

class AvWeaponHolder;
class AvExplosionHolder;
class AvExistence;
class AvWeaponPeer;
class AvWeaponWorld;
struct AvWeaponLaunch;

struct AvWeaponStores
{
    AvWeaponHolder *weapons;
    AvExplosionHolder *explosions;

    AvWeaponStores();
    ~AvWeaponStores();
    AvWeaponStores(const AvWeaponStores &) = delete;
    AvWeaponStores &operator=(const AvWeaponStores &) = delete;

    // The weapon in flight aimed at the object: 1 with its kind and position
    // where the pointers are not null (AVWEAPON_NULL and the origin when none).
    int FindWeaponAimedAt(int *kind, KwVec3 *position, const AvExistence *object) const;
    int IsMissileHoming(int index) const;
    int IsMissileTargeting(int index, const AvExistence *object) const;
    // A flight file's weapon or explosion section; 0 without the store.
    int LoadWeaponRecord(FILE *fp, const AvWeaponWorld &world, const char *path, int &lineNo);
    int LoadExplosionRecord(FILE *fp, const AvWeaponWorld &world, const char *path, int &lineNo);
    // The peers launches are sent through.
    void SetSocketServer(AvWeaponPeer *server);
    void SetSocketClient(AvWeaponPeer *client);
    // A peer's launch at time t; the new weapon's index, -1 without the store.
    int LaunchFromPeer(const AvWeaponLaunch &launch, double t, const AvWeaponWorld &world);
};

#endif
