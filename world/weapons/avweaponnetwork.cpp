// The weapon store in network play: launches sent to the peers and taken
// from them, and who decides the damage a weapon gives.

#include "world/objects/avexistence.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponlaunch.h"
#include "world/weapons/avweaponpeer.h"
#include "world/weapons/avweaponworld.h"

AvWeaponLaunch::AvWeaponLaunch()
    : kind(AVWEAPON_NULL), x(0.0f), y(0.0f), z(0.0f), heading(0.0f), pitch(0.0f), bank(0.0f),
      speed(0.0f), range(0.0f), power(0), owner{-1, 0}, target{-1, 0}, maxSpeed(0.0f),
      turnRate(0.0f), seekerCone(0.0f)
{
}

namespace {

// A null object gives key -1. Everything that is not an airplane is flagged as a ground object.
AvObjectKey WireKeyOf(const AvExistence *object)
{
    AvObjectKey k = {-1, 0};
    if (object != nullptr) {
        k.key = (int)object->GetSearchKey();
        k.isGround = object->IsAirplane() == 1 ? 0 : 1;
    }
    return k;
}

// The wire marks a missing object with a negative key, the records with AVEXISTENCE_NO_KEY, so the
// one must be mapped to the other before the launch is used as a record.
unsigned RecordKeyOf(const AvObjectKey &k)
{
    return k.key < 0 ? (unsigned)AVEXISTENCE_NO_KEY : (unsigned)k.key;
}

}  // namespace

// Sends a launch to whichever sessions are set.
void AvWeaponHolder::Announce(const AvWeapon &w)
{
    // Launches of externally controlled owners are not sent on; otherwise a launch received from a
    // peer could be announced again as a local one.
    if ((server == nullptr && client == nullptr) || w.owner == nullptr || w.owner->externallyControlled == 1) {
        return;
    }
    AvWeaponLaunch launch;
    launch.kind = w.kind;
    launch.x = (float)w.position.x();
    launch.y = (float)w.position.y();
    launch.z = (float)w.position.z();
    launch.heading = (float)w.attitude.h();
    launch.pitch = (float)w.attitude.p();
    launch.bank = (float)w.attitude.b();
    launch.speed = (float)w.speed;
    launch.range = (float)w.range;
    launch.power = w.power;
    launch.owner = WireKeyOf(w.owner);
    launch.target = WireKeyOf(w.seeker.target);
    launch.maxSpeed = (float)w.seeker.maxSpeed;
    launch.turnRate = (float)w.seeker.turnRate;
    launch.seekerCone = (float)w.seeker.cone;
    if (server != nullptr) {
        server->SendWeaponLaunch(launch);
    }
    if (client != nullptr) {
        client->SendWeaponLaunch(launch);
    }
}

// Rewrites the message as a weapon record, so that peer launches go through the same
// LaunchFromRecord as replayed ones. The launch time is the caller's t, as the message carries
// none.
int AvWeaponHolder::LaunchFromPeer(const AvWeaponLaunch &launch, double t, const AvWeaponWorld &world)
{
    AvWeaponRecord e;
    e.kind = launch.kind;
    e.x = launch.x;
    e.y = launch.y;
    e.z = launch.z;
    e.heading = launch.heading;
    e.pitch = launch.pitch;
    e.bank = launch.bank;
    e.speed = launch.speed;
    e.range = launch.range;
    e.power = launch.power;
    e.owner = RecordKeyOf(launch.owner);
    e.target = RecordKeyOf(launch.target);
    e.maxSpeed = launch.maxSpeed;
    e.turnRate = launch.turnRate;
    e.seekerCone = launch.seekerCone;
    return LaunchFromRecord(e, t, world, 1);
}

// Without a server or client this is 0 even for an externally controlled owner, so outside network
// play GiveDamage does not hold such weapons back.
int AvWeaponHolder::IsPeerCopy(const AvWeapon &w) const
{
    return (server != nullptr || client != nullptr) && w.owner != nullptr && w.owner->externallyControlled == 1
               ? 1
               : 0;
}

// Returns 1 when the victim took the damage, and only then reports it. A null weapon is accepted
// and handled as local damage.
int AvWeaponHolder::GiveDamage(int &killed, AvExistence *victim, int damage, int cause, const AvWeapon *weapon)
{
    // Cleared first, so that a return before the victim is asked still leaves a defined value.
    killed = 0;
    // The machine controlling the owner deals and reports this damage; applying it here as well
    // would count one hit twice.
    if (weapon != nullptr && IsPeerCopy(*weapon) == 1) {
        return 0;
    }
    if (victim == nullptr || victim->GetDamage(killed, damage, cause) != 1) {
        return 0;
    }
    ReportDamage(victim, weapon, damage);
    return 1;
}

// Debris has no kind the peers know: it travels as a bullet's damage.
void AvWeaponHolder::ReportDamage(const AvExistence *victim, const AvWeapon *weapon, int damage)
{
    const AvExistence *owner = weapon != nullptr ? weapon->owner : nullptr;
    // Kinds above the 250 lb bomb, and damage without a weapon, are sent as the gun.
    int kind = weapon != nullptr && weapon->kind <= AVWEAPON_B250 ? weapon->kind : (int)AVWEAPON_GUN;
    if (server != nullptr) {
        server->SendDamage(victim, owner, damage, kind);
    }
    // The server session accepts damage without an attacker, while the client session is called
    // only when there is an owner.
    if (client != nullptr && owner != nullptr) {
        client->SendDamage(victim, owner, damage, kind);
    }
}
