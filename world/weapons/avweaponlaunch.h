#ifndef AVWEAPONLAUNCH_H
#define AVWEAPONLAUNCH_H

// One missile, rocket, bomb or flare launched on one machine, to be launched
// again on the others, as plain values: the weapon store gives one for each
// launch of an object this machine controls and launches the ones peers
// send (avweaponpeer.h, AvWeaponHolder::LaunchFromPeer); the network
// carries them (network/avweaponlaunchcodec.h). Objects are named by search
// key and a flag saying whether the key is a ground object's; the sender
// resolves its pointers to keys, the receiver its keys to objects.

#include "world/weapons/avweapontype.h"

// One end of a launch: a search key, -1 for none, and whether the key is
// that of a ground object.
struct AvObjectKey
{
    int key;
    int isGround;
};

struct AvWeaponLaunch
{
    int kind;  // AvWeaponType
    float x, y, z;
    float heading, pitch, bank;
    float speed, range;
    int power;
    AvObjectKey owner, target;
    float maxSpeed, turnRate, seekerCone;  // guided kinds; a flare its maximum speed

    AvWeaponLaunch();
};

#endif
