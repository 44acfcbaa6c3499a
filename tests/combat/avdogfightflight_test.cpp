// The dogfight autopilot flown over the sample field: its gun and missiles
// against a target ahead, staying out of the ground, breaking from a
// target behind.

#include <gtest/gtest.h>

#include <vector>

#include "autopilot/avdogfight.h"
#include "tests/combat/combatfield.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

using aerotest::CombatField;

class DogfightFlight : public CombatField
{
protected:
    AvDogfight *Pilot(AvAirplane &a)
    {
        AvDogfight *d = new AvDogfight;
        d->gLimit = a.gLimitOverride;
        a.SetAutopilot(d);
        return d;
    }
};

// Straight behind a target that flies on straight, inside gun range: the
// attack fires and the gun hits.
TEST_F(DogfightFlight, TheGunHitsATargetAhead)
{
    AvAirplane *shooter = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 220.0);
    AvAirplane *target = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 300), 0.0, 200.0);
    ASSERT_NE(nullptr, shooter);
    ASSERT_NE(nullptr, target);
    Pilot(*shooter)->mode = AVDOGFIGHT_ATTACK;
    sim->PrepareSimulation();
    const int rounds = shooter->GetProperty().GetNumWeapon(AVWEAPON_GUN);
    EXPECT_TRUE(Fly(30.0, [&]() { return target->GetProperty().IsActive() != 1; }))
        << "rounds fired " << rounds - shooter->GetProperty().GetNumWeapon(AVWEAPON_GUN);
}

// A short-range missile only at a target flying away, and the next only
// once the last one no longer homes; none at a target that comes head on.
TEST_F(DogfightFlight, ShortRangeMissilesGoOneAtATimeAtATargetFlyingAway)
{
    for (double heading : {0.0, KW_PI}) {
        AvAirplane *shooter = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
        AvAirplane *target = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 1200), heading, 200.0);
        shooter->SendCommand("INITIGUN 0");
        shooter->SendCommand("INITIAAM 2");
        target->GetProperty().SetStrength(100000);  // the missiles hit but do not end the test
        Pilot(*shooter)->mode = AVDOGFIGHT_ATTACK;
        sim->PrepareSimulation();
        std::vector<int> launched;
        int left = 2, laterWhileHoming = 0;
        Fly(30.0, [&]() {
            const AvAirplaneProperty &p = shooter->GetProperty();
            if (p.GetNumWeapon(AVWEAPON_AIM9) < left) {
                laterWhileHoming += !launched.empty() && sim->IsMissileHoming(launched.back()) == 1;
                launched.push_back(p.GetLastLaunchedWeapon());
                left = p.GetNumWeapon(AVWEAPON_AIM9);
            }
            return false;
        });
        EXPECT_EQ(heading == 0.0 ? 2u : 0u, launched.size()) << heading;
        EXPECT_EQ(0, laterWhileHoming);
        sim->DeleteAirplane(shooter);
        sim->DeleteAirplane(target);
    }
}

}  // namespace
