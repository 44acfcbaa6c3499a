// The weapon and explosion stores as the stepper steps and tests them.

#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/shared/avweaponstores.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

// Either store may be absent: a null pointer skips that store and the other still moves. Only the
// weapons are given the clock and the wind; explosions take the step alone.
void AvSimStepper::MoveWeapons(double dt)
{
    const AvWeather &weather = conditions.GetWeather();
    if (stores.weapons != nullptr) {
        stores.weapons->MoveAll(dt, clock.now, weather.GetWind());
    }
    if (stores.explosions != nullptr) {
        stores.explosions->MoveAll(dt);
    }
}

void AvSimStepper::CheckWeaponHits()
{
    if (stores.weapons != nullptr) {
        // Objects are tested before the ground. The explosion store is handed on unchecked, so it
        // may be null in both calls.
        stores.weapons->CheckHitObjects(clock.now, stores.explosions, objects);
        stores.weapons->CheckHitGround(clock.now, stores.explosions, objects);
    }
}

void AvSimStepper::StepGroundWeapons(double dt)
{
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        AvGround &g = *grounds[i];
        // Each ground object steps, dead or played back ones included; the tests below hold back
        // only its firing.
        g.Step(objects, dt);
        if (stores.weapons == nullptr || g.playback == 1 || g.IsAlive() != 1) {
            continue;
        }
        g.GetProperty().UpdateGunFire(clock.now, dt, *stores.weapons);
        // An externally controlled object still has its gun fire updated, but no missile launch is
        // decided for it here.
        if (g.externallyControlled == 0) {
            g.GetProperty().FireSamAtTarget(clock.now, *stores.weapons);
        }
    }
}

