#ifndef WEAPONSCENE_H
#define WEAPONSCENE_H

// A simulation without fields or templates for the weapon tests: airplanes
// and ground objects placed by hand, the simulation's own weapon and
// explosion stores, and the engine's generator seeded and put back.

#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

namespace aerotest {

class WeaponScene
{
public:
    WeaponScene() : savedRandom(AvRandState())
    {
        AvSrand(1);
    }
    ~WeaponScene()
    {
        AvSrand(savedRandom);
    }

    AvAirplane *AddAirplane(const KwVec3 &p, int iff, const KwVec3 &v = KwVec3(0, 0, 0), int player = 0)
    {
        AvAirplane a;
        AvAirplane *added = sim.AddAirplane(a, player, 0);
        added->iff = iff;
        added->GetProperty().SetPositionAndAttitude(p, KwAttitude(0, 0, 0));
        added->GetProperty().SetVelocity(v);
        return added;
    }
    AvGround *AddGround(const KwVec3 &p, int iff, double radius = 10.0, int strength = 10)
    {
        AvGround g;
        AvGround *added = sim.AddGround(g, 0);
        added->iff = iff;
        added->GetProperty().SetPosition(p);
        added->GetProperty().data.hitRadius = radius;
        added->GetProperty().status.strength = strength;
        return added;
    }
    AvWeaponHolder &Weapons()
    {
        return *sim.GetWeaponStore();
    }
    AvExplosionHolder &Explosions()
    {
        return *sim.GetExplosionStore();
    }

    AvSimulation sim{nullptr};

private:
    unsigned savedRandom;
};

}  // namespace aerotest

#endif
