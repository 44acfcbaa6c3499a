// The simulation's side of the weapon and explosion stores: it owns them,
// steps them, and answers what they ask about its objects and fields.

#include "simulation/avsimulation.h"

#include <new>

#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

// Allocation uses nothrow new, so a store that cannot be had is left as a null pointer instead of
// throwing. That is why the steps below test a store before calling into it.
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
    const AvWeather &weather = conditions.GetWeather();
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
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        AvGround &g = *grounds[i];
        g.Step(*this, dt);
        // The object has already been stepped by now, so playback, death or a missing weapon store
        // holds back its firing but not its movement.
        if (stores.weapons == nullptr || g.playback == 1 || g.IsAlive() != 1) {
            continue;
        }
        g.GetProperty().UpdateGunFire(currentTime, dt, *stores.weapons);
        // Gun fire above is updated for externally controlled objects too; FireSamAtTarget is kept
        // for those whose flag is 0.
        if (g.externallyControlled == 0) {
            g.GetProperty().FireSamAtTarget(currentTime, *stores.weapons);
        }
    }
}

