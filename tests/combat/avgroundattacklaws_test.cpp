// The ground attack's numbers on set-ups placed by hand, at distances on
// either side of each: how far an airplane extends before it runs in, how
// well it lines up before it attacks, how low a pass may go, and the
// firing windows of the gun, the air-to-ground missiles and the rockets.

#include <gtest/gtest.h>

#include <math.h>

#include <string>

#include "autopilot/avgroundattack.h"
#include "tests/combat/combatfield.h"
#include "world/weapons/avweapontype.h"

namespace {

using aerotest::CombatField;

class GroundAttackLaws : public CombatField
{
protected:
    // The attacker at the height heading north (+z) at 150 m/s, its target
    // a tank of the other side at (x, z), the pilot in the phase.
    AvGroundAttack &Attack(const char *type, double height, double x, double z, int phase)
    {
        self = AddFlying(type, 0, KwVec3(0, height, 0), 0.0, 150.0);
        tank = AddGround("SAMPLE_TANK", 1, KwVec3(x, 0, z));
        sim->PrepareSimulation();
        AvGroundAttack *g = new AvGroundAttack;
        self->SetAutopilot(g);
        g->targetKey = tank->GetSearchKey();
        g->phase = phase;
        return *g;
    }
    void Step(AvGroundAttack &g)
    {
        g.SetFieldElevation(sim->GetFieldElevation(0.0, 0.0));
        g.MakeDecision(*self, sim, aerotest::kCombatFrame);
        g.ApplyControl(*self, sim, aerotest::kCombatFrame);
    }
    void Clear()
    {
        sim->DeleteAirplane(self);
        sim->DeleteGround(tank);
    }

    AvAirplane *self = nullptr;
    AvGround *tank = nullptr;
};

// Extending, an agile airplane turns back in beyond 5 km, any other beyond
// 10 km.
TEST_F(GroundAttackLaws, TheExtensionEndsAtTheEngagementDistance)
{
    const struct {
        const char *category;
        double distance;
        int phase;
    } rows[] = {{"ATTACKER", 4900.0, AVGROUNDATTACK_EXTEND},
                {"ATTACKER", 5100.0, AVGROUNDATTACK_RUN_IN},
                {"NORMAL", 9900.0, AVGROUNDATTACK_EXTEND},
                {"NORMAL", 10100.0, AVGROUNDATTACK_RUN_IN}};
    for (const auto &r : rows) {
        AvGroundAttack &g = Attack("SAMPLE_STRIKEJET", 1500.0, 0.0, -r.distance, AVGROUNDATTACK_EXTEND);
        ASSERT_EQ(1, self->SendCommand((std::string("CATEGORY ") + r.category).c_str()));
        Step(g);
        EXPECT_EQ(r.phase, g.phase) << r.category << " " << r.distance << " m";
        Clear();
    }
}

// The run-in attacks once the target lies within a tenth of its distance
// of the nose; a pass is broken off below 166.6 m or once the target is
// behind.
TEST_F(GroundAttackLaws, ARunInLinesUpAndAPassKeepsItsFloor)
{
    const struct {
        const char *name;
        double height, x, z;
        int from;
        int attacks;  // 1: a dive or bombing phase after the step
    } rows[] = {
        {"lined up", 1500.0, 390.0, 4000.0, AVGROUNDATTACK_RUN_IN, 1},
        {"not yet", 1500.0, 450.0, 4000.0, AVGROUNDATTACK_RUN_IN, 0},
        {"pass above the floor", 170.0, 0.0, 4000.0, AVGROUNDATTACK_DIVE, 1},
        {"pass below the floor", 160.0, 0.0, 4000.0, AVGROUNDATTACK_DIVE, 0},
        {"target behind", 1500.0, 0.0, -300.0, AVGROUNDATTACK_DIVE, 0},
    };
    for (const auto &r : rows) {
        AvGroundAttack &g = Attack("SAMPLE_STRIKEJET", r.height, r.x, r.z, r.from);
        g.weapon = AVWEAPON_GUN;
        Step(g);
        const int attacking = g.phase == AVGROUNDATTACK_DIVE || g.phase == AVGROUNDATTACK_LEVEL_BOMBING;
        EXPECT_EQ(r.attacks, attacking ? 1 : 0) << r.name << ": phase " << g.phase;
        Clear();
    }
}

// Diving at the target from 3100 m to 300 m in 5 m steps: the gun fires in
// every step between 550 and 700 m, an air-to-ground missile once in each
// 100 m band between 3050 and 2850 m, a rocket once in each 40 m band
// between 2550 and 2350 m, each band counted from the distance's whole
// hundreds or forties.
TEST_F(GroundAttackLaws, EachWeaponFiresInItsWindow)
{
    const struct {
        int weapon;
        double nearEdge, farEdge;
        int presses;
    } rows[] = {
        {AVWEAPON_GUN, 550.0, 700.0, 29},         // 695 down to 555
        {AVWEAPON_AGM65, 2850.0, 3050.0, 2},      // at 2995 and 2895
        {AVWEAPON_ROCKET, 2350.0, 2550.0, 5},     // at 2515, 2475, 2435, 2395, 2355
    };
    for (const auto &r : rows) {
        AvGroundAttack &g = Attack("SAMPLE_STRIKEJET", 1500.0, 0.0, 3100.0, AVGROUNDATTACK_DIVE);
        g.weapon = r.weapon;
        int presses = 0, outside = 0;
        for (double d = 3100.0; d >= 300.0 && g.passDone == 0; d -= 5.0) {
            world.SetGroundPosition(*tank, self->GetPosition() + KwVec3(0.0, -self->GetPosition().y(), d));
            g.phase = AVGROUNDATTACK_DIVE;
            Step(g);
            const AvAirplaneProperty &p = self->GetProperty();
            const int pressed = r.weapon == AVWEAPON_GUN     ? p.GetFireGunButton()
                                : r.weapon == AVWEAPON_AGM65 ? p.GetFireAGMButton()
                                                             : p.GetFireRocketButton();
            presses += pressed;
            outside += pressed == 1 && (d <= r.nearEdge || d >= r.farEdge) ? 1 : 0;
        }
        EXPECT_EQ(r.presses, presses) << "weapon " << r.weapon;
        EXPECT_EQ(0, outside) << "weapon " << r.weapon;
        EXPECT_EQ(1, g.passDone) << "the pass ends inside the window's near edge";
        Clear();
    }
}

}  // namespace
