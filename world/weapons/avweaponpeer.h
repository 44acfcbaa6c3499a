#ifndef AVWEAPONPEER_H
#define AVWEAPONPEER_H

// AvWeaponPeer: where the weapon store of a networked flight sends what the
// other machines must see: every missile, rocket, bomb and flare launched
// by an object this machine controls, and the damage its weapons give. The
// network sessions implement it; the store holds one for a server and one
// for a client (AvWeaponHolder::SetSocketServer, SetSocketClient), neither
// owned, and calls them on the simulation's thread. The base sends nothing.

#include "world/weapons/avweaponlaunch.h"

class AvExistence;

class AvWeaponPeer
{
public:
    virtual void SendWeaponLaunch(const AvWeaponLaunch &)
    {
    }
    // The attacker is null for damage of a weapon without owner (debris);
    // the kind is the weapon's, gun to 250 lb bomb.
    virtual void SendDamage(const AvExistence *, const AvExistence *, int, int)
    {
    }

protected:
    ~AvWeaponPeer() = default;
};

#endif
