// Ground objects firing: the anti-aircraft gun and the cannon while their
// fire flags are up, and the missile launcher at the air target.

#include <cmath>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponholder.h"

namespace {

const double kGunInterval = 0.1;     // s: ten rounds a second
const double kCannonInterval = 1.5;  // s
const double kSamInterval = 10.0;    // s between missiles of a salvo
const double kOnTarget = 0.998;      // cosine: about 3.6 degrees off the launcher's axis

// Fires rounds while the timer is due and rounds are left; the timer keeps
// its remainder.
template <class Fire>
void FireWhileDue(double &timer, int &rounds, double dt, double interval, Fire fire)
{
    timer -= dt;
    while (timer <= 0.0 && rounds > 0) {
        fire();
        --rounds;
        timer += interval;
    }
}

// Up to half a degree either way, from the engine's generator.
double Scatter()
{
    return (AvRand() % 100 - 50) / 50.0 * KW_PI / 360.0;
}

}  // namespace

int AvGroundProperty::UpdateGunFire(double t, double dt, AvWeaponHolder &holder)
{
    if (status.state == 1 || status.strength <= 0) {
        return 0;
    }
    if (arms.gunFire == 1 && arms.gunRounds > 0) {
        FireWhileDue(arms.gunTimer, arms.gunRounds, dt, kGunInterval, [&]() {
            KwAttitude dir = arms.gunAttitude;
            dir.SetH(dir.h() + Scatter());
            dir.SetP(dir.p() + Scatter());
            const KwVec3 muzzle = status.position + status.attitude * data.gunMount + arms.gunAttitude * data.gunMuzzle;
            holder.FireGun(t, muzzle, dir, data.projectileSpeed, data.gunRange, 1, owner, 1);
        });
    } else if (arms.cannonFire == 1 && arms.cannonRounds > 0) {
        FireWhileDue(arms.cannonTimer, arms.cannonRounds, dt, kCannonInterval, [&]() {
            const KwVec3 muzzle =
                status.position + status.attitude * data.cannonMount + arms.cannonAttitude * data.cannonMuzzle;
            holder.FireGun(t, muzzle, arms.cannonAttitude, data.projectileSpeed, data.cannonRange, 3, owner, 1);
        });
    }
    return 1;
}

int AvGroundProperty::FireSamAtTarget(double t, AvWeaponHolder &holder)
{
    if (status.state == 1 || status.strength <= 0 || t < arms.nextMissileTime || arms.airTarget == nullptr ||
        arms.missileCount <= 0) {
        return 0;
    }
    KwVec3 d = arms.airTarget->GetPosition() - status.position;
    const double distance = d.Length();
    if (distance >= data.missileRange * arms.airTarget->GetProperty().GetRadarCrossSection() || d.Normalize() != KWOK) {
        return 0;
    }
    KwVec3 forward;
    arms.missileAttitude.ComputeForward(forward);
    if (KwDot3(d, forward) <= kOnTarget) {
        return 0;
    }
    const KwVec3 at =
        status.position + status.attitude * data.missileMount + arms.missileAttitude * data.missileLaunchOffset;
    if (holder.FireMissile(t, AVWEAPON_AIM9, at, arms.missileAttitude, 0.0, 1020.0, data.missileRange, KW_PI,
                           KW_PI / 6.0, 12, owner, arms.airTarget, 1) < 0) {
        return 0;  // the pool is full: the missile stays on the launcher
    }
    --arms.missileCount;
    // One count per launch: a salvo of n is n missiles, then the reload.
    if (data.salvoSize > 0 && --arms.salvoCounter <= 0) {
        arms.salvoCounter = data.salvoSize;
        arms.nextMissileTime = t + data.reloadTime;
    } else {
        arms.nextMissileTime = t + kSamInterval;
    }
    return 1;
}
