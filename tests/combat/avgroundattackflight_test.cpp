// The ground-attack autopilot flown over the sample field: each sample
// target destroyed by the weapons its attacker carries, flares against a
// missile aimed at the attacker, and the evasion of an enemy on its tail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/avgroundattack.h"
#include "world/airplane/avairplanestate.h"
#include "tests/combat/combatfield.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

using aerotest::CombatField;

class GroundAttackFlight : public CombatField
{
protected:
    AvGroundAttack *Pilot(AvAirplane &a)
    {
        AvGroundAttack *g = new AvGroundAttack;
        a.SetAutopilot(g);
        return g;
    }
    // A missile that follows the airplane from far off and never reaches
    // it: aimed at it for as long as the test looks.
    void AimMissileAt(AvAirplane &a, const KwVec3 &from)
    {
        KwAttitude toward(0, 0, 0);
        toward.AlignToForward(a.GetPosition() - from);
        ASSERT_GE(sim->GetWeaponStore()->FireMissile(Now(), AVWEAPON_AIM9, from, toward, 1.0, 1.0, 1.0e6, KW_PI,
                                                        KW_PI, 12, nullptr, &a, 0),
                  0);
    }
};

struct AttackCase
{
    const char *attacker;
    const char *loads;  // command lines
    const char *target;
    double limit;  // s
};

// Each target 8 km ahead of an attacker flying at 1500 m; the first weapon
// of the pass and every pass after it as the pilot chooses.
TEST_F(GroundAttackFlight, EachSampleTargetIsDestroyedWithTheLoadAboard)
{
    const AttackCase cases[] = {
        {"SAMPLE_STRIKEJET", "", "SAMPLE_TANK", 300.0},                             // missiles and a bomb
        {"SAMPLE_TEAMJET", "INITIGUN 0\nINITRCKT 19\n", "SAMPLE_SAMSITE", 300.0},  // rockets
        {"SAMPLE_NAVYJET", "INITIGUN 0\nINITBOMB 3\n", "SAMPLE_SHIP", 400.0},      // bombs
        {"SAMPLE_NAVYJET", "", "SAMPLE_TANK", 300.0},                              // the gun
    };
    for (const AttackCase &c : cases) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
        AvAirplane *attacker = AddFlying(c.attacker, 0, KwVec3(0, 1500, 0), 0.0, 200.0);
        AvGround *target = AddGround(c.target, 1, KwVec3(0, 0, 8000));
        ASSERT_NE(nullptr, attacker);
        ASSERT_NE(nullptr, target);
        target->SendCommand("INITISAM 0");  // a site that fired back could win
        for (size_t at = 0; at < std::string(c.loads).size();) {
            const size_t end = std::string(c.loads).find('\n', at);
            attacker->SendCommand(std::string(c.loads).substr(at, end - at).c_str());
            at = end + 1;
        }
        Pilot(*attacker);
        sim->PrepareSimulation();
        EXPECT_TRUE(Fly(c.limit, [&]() { return target->IsAlive() != 1 || attacker->GetProperty().IsActive() != 1; }))
            << c.attacker << " against " << c.target;
        EXPECT_NE(1, target->IsAlive()) << c.attacker << " against " << c.target;
        EXPECT_EQ(1, attacker->GetProperty().IsActive()) << c.attacker << " against " << c.target;
    }
}

// A missile aimed at the attacker for 12 s: a flare at once and every 5 s
// after, and the bank the extension weaves with turns over with each.
TEST_F(GroundAttackFlight, AMissileAimedAtItFiresFlaresEveryFiveSeconds)
{
    AvAirplane *attacker = AddFlying("SAMPLE_STRIKEJET", 0, KwVec3(0, 1500, 0), 0.0, 200.0);
    AddGround("SAMPLE_TANK", 1, KwVec3(0, 0, 2000));
    ASSERT_NE(nullptr, attacker);
    attacker->GetProperty().SetNumWeapon(AVWEAPON_FLARE, 10);
    AvGroundAttack *pilot = Pilot(*attacker);
    sim->PrepareSimulation();
    AimMissileAt(*attacker, KwVec3(0, 1500, -30000));
    std::vector<double> flareTimes, bankFlips;
    double bank = pilot->warning.evasiveBank;
    int flares = 10;
    Fly(12.0, [&]() {
        const int now = attacker->GetProperty().GetNumWeapon(AVWEAPON_FLARE);
        if (now < flares) {
            flareTimes.push_back(Now());
            flares = now;
        }
        if (pilot->warning.evasiveBank != bank) {
            bankFlips.push_back(Now());
            bank = pilot->warning.evasiveBank;
        }
        return false;
    });
    ASSERT_EQ(3u, flareTimes.size());
    EXPECT_NEAR(0.0, flareTimes[0], 0.2);
    EXPECT_NEAR(5.0, flareTimes[1], 0.2);
    EXPECT_NEAR(10.0, flareTimes[2], 0.2);
    ASSERT_EQ(2u, bankFlips.size());
    EXPECT_NEAR(5.0, bankFlips[0], 0.2);
    EXPECT_NEAR(10.0, bankFlips[1], 0.2);
}

// An enemy fighter 500 m behind, flying the same way: the attacker breaks
// off into an evasion to one side, renewed to the other while the enemy
// stays; without evasion it goes on with its attack. A wreck behind is no
// threat.
TEST_F(GroundAttackFlight, AnEnemyOnTheTailStartsAnEvasion)
{
    struct Row
    {
        int evasive, enemyAlive, evades;
    } rows[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (const Row &r : rows) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        AvAirplane *attacker = AddFlying("SAMPLE_STRIKEJET", 0, KwVec3(0, 1500, 0), 0.0, 200.0);
        AvAirplane *enemy = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 1500, -500), 0.0, 200.0);
        AddGround("SAMPLE_TANK", 1, KwVec3(0, 0, 20000));
        ASSERT_NE(nullptr, enemy);
        if (r.enemyAlive != 1) {
            enemy->GetProperty().SetAirplaneState(AVSTATE_DEADSPIN, 0);
        }
        AvGroundAttack *pilot = Pilot(*attacker);
        pilot->evasive = r.evasive;
        sim->PrepareSimulation();
        Fly(1.0, [] { return false; });
        const int evading = pilot->phase == AVGROUNDATTACK_EVADE_LEFT || pilot->phase == AVGROUNDATTACK_EVADE_RIGHT;
        EXPECT_EQ(r.evades, evading) << r.evasive << r.enemyAlive;
    }
}

}  // namespace
