// The dogfight autopilot's decision on set-ups of airplanes placed by hand:
// which airplane it fights, the holds, the pull-up from the ground and the
// attack it keeps, the circle without an enemy, the escort.

#include <gtest/gtest.h>

#include <math.h>

#include "autopilot/avcombatorders.h"
#include "autopilot/avdogfight.h"
#include "autopilot/avgroundattack.h"
#include "tests/combat/combatfield.h"
#include "world/airplane/avairplanestate.h"

namespace {

using aerotest::CombatField;

class DogfightDecision : public CombatField
{
protected:
    AvDogfight *Pilot(AvAirplane &a)
    {
        AvDogfight *d = new AvDogfight;
        a.SetAutopilot(d);
        return d;
    }
    // Decisions of 0.025 s, the field elevation refreshed as the driver does.
    void Decide(AvDogfight &d, AvAirplane &a, int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            d.SetFieldElevation(sim->GetFieldElevation(a.GetPosition().x(), a.GetPosition().z()));
            d.MakeDecision(a, sim, aerotest::kCombatFrame);
        }
    }
};

// The nearest active enemy, the earlier of two at one distance; none of
// its own side and no wreck.
TEST_F(DogfightDecision, TheNearestLiveEnemyBecomesTheTarget)
{
    AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AvAirplane *friendly = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 500), 0.0, 200.0);
    AvAirplane *wreck = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 800), 0.0, 200.0);
    AvAirplane *first = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(3000, 3000, 0), 0.0, 200.0);
    AvAirplane *second = AddFlying("SAMPLE_NAVYJET", 2, KwVec3(-3000, 3000, 0), 0.0, 200.0);
    ASSERT_NE(nullptr, second);
    wreck->GetProperty().SetAirplaneState(AVSTATE_DEADSPIN, 0);
    AvDogfight *d = Pilot(*self);
    Decide(*d, *self);
    EXPECT_EQ(first, d->GetTarget(sim));
    EXPECT_NE(friendly, d->GetTarget(sim));
    first->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    Decide(*d, *self);
    EXPECT_EQ(second, d->GetTarget(sim));  // a lost target gives way to the next nearest
}

// A target more than 20 km off is given up for one nearer; one that is
// nearer stays, even when another comes closer.
TEST_F(DogfightDecision, AFarTargetIsReplacedByTheNearest)
{
    AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AvAirplane *far = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 21000), 0.0, 200.0);
    AvAirplane *near = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, -15000), 0.0, 200.0);
    AvDogfight *d = Pilot(*self);
    d->keys.targetKey = far->GetSearchKey();
    Decide(*d, *self);
    EXPECT_EQ(near, d->GetTarget(sim));
    far->GetProperty().SetPosition(KwVec3(0, 3000, 9000));
    Decide(*d, *self);
    EXPECT_EQ(near, d->GetTarget(sim));
}

// A wait of 5 s idles through 5 s of decisions, then fights.
TEST_F(DogfightDecision, AWaitHoldsForItsTime)
{
    AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 8000), KW_PI, 200.0);
    AvDogfight *d = Pilot(*self);
    d->mode = AVDOGFIGHT_WAIT;
    d->holdValue = 5.0;
    Decide(*d, *self, 196);  // 4.9 s
    EXPECT_EQ(AVDOGFIGHT_WAIT, d->mode);
    EXPECT_EQ(0.0, d->clock.elapsed);
    Decide(*d, *self, 8);
    EXPECT_NE(AVDOGFIGHT_WAIT, d->mode);
    EXPECT_GT(d->clock.elapsed, 0.0);
}

// Holding or circling ends when the enemy comes within the hold distance.
TEST_F(DogfightDecision, AHoldEndsWhenTheEnemyComesNear)
{
    for (int hold : {AVDOGFIGHT_HOLD_UNTIL_NEAR, AVDOGFIGHT_CIRCLE_UNTIL_NEAR}) {
        AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
        AvAirplane *enemy = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(4000, 3000, 0), 0.0, 200.0);
        AvDogfight *d = Pilot(*self);
        d->mode = hold;
        d->holdValue = 3000.0;
        Decide(*d, *self, 5);
        EXPECT_EQ(hold, d->mode);
        enemy->GetProperty().SetPosition(KwVec3(2500, 3000, 0));
        Decide(*d, *self);
        EXPECT_NE(hold, d->mode) << hold;
        sim->DeleteAirplane(self);
        sim->DeleteAirplane(enemy);
    }
}

// Without an enemy the airplane circles at 3000 m and that becomes its
// minimum altitude; the first enemy that appears ends the circle.
TEST_F(DogfightDecision, WithoutAnEnemyItCirclesAt3000m)
{
    AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AvDogfight *d = Pilot(*self);
    Decide(*d, *self);
    EXPECT_EQ(AVDOGFIGHT_NO_TARGET, d->mode);
    d->ApplyControl(*self, sim, aerotest::kCombatFrame);
    EXPECT_EQ(3000.0, d->minimumAltitude);
    AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 9000), KW_PI, 200.0);
    Decide(*d, *self);
    EXPECT_NE(AVDOGFIGHT_NO_TARGET, d->mode);
}

struct GroundCase
{
    const char *name;
    double height, pitchDeg;
    int mode;           // before the decision
    int pulls;          // 1: the decision pulls up
};

// Low and level an attack with the target on the nose goes on; diving
// toward the ground, or low in pursuit, it pulls up.
TEST_F(DogfightDecision, TheGroundEndsAnythingButAWellAimedAttack)
{
    const GroundCase cases[] = {
        {"level attack on the nose", 20.0, 0.0, AVDOGFIGHT_ATTACK, 0},
        {"level pursuit", 20.0, 0.0, AVDOGFIGHT_PURSUE, 1},
        // 9 G at 200 m/s levels a 60 degree dive in about 330 m: with the
        // margin more than 400 m.
        {"diving attack on the nose", 400.0, -60.0, AVDOGFIGHT_ATTACK, 1},
        {"diving high up", 4000.0, -45.0, AVDOGFIGHT_PURSUE, 0},
        {"level high up", 1000.0, 0.0, AVDOGFIGHT_PURSUE, 0},
    };
    for (const GroundCase &c : cases) {
        const double pitch = c.pitchDeg * KW_PI / 180.0;
        AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, c.height, 0), 0.0, 200.0);
        // The target straight ahead along the path, 250 m out.
        AvAirplane *enemy = AddFlying("SAMPLE_NAVYJET", 1,
                                      KwVec3(0, c.height + 250.0 * sin(pitch), 250.0 * cos(pitch)), 0.0, 200.0);
        const KwAttitude attitude(0.0, pitch, 0.0);
        KwVec3 forward;
        attitude.ComputeForward(forward);
        self->GetProperty().SetAttitude(attitude);
        self->GetProperty().SetVelocity(forward * 200.0);
        self->GetProperty().UpdateMatrix();
        sim->PrepareSimulation();  // the air data of the first step
        AvDogfight *d = Pilot(*self);
        d->keys.targetKey = enemy->GetSearchKey();
        AvDogfight::ToAirplaneFrame(d->relativePosition, enemy->GetPosition(), *self);
        d->mode = d->previousMode = c.mode;
        Decide(*d, *self);
        EXPECT_EQ(c.pulls, d->mode == AVDOGFIGHT_PULL_UP ? 1 : 0) << c.name << " mode " << d->mode;
        sim->DeleteAirplane(self);
        sim->DeleteAirplane(enemy);
    }
}

// An escort takes on the dogfighter that goes for the airplane it
// defends, though another enemy is nearer.
TEST_F(DogfightDecision, AnEscortTakesOnWhoeverAttacksItsCharge)
{
    AvAirplane *escort = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AvAirplane *charge = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 2000), 0.0, 200.0);
    AvAirplane *near = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(1000, 3000, 0), 0.0, 200.0);
    AvAirplane *attacker = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 6000), KW_PI, 200.0);
    AvDogfight *d = Pilot(*escort);
    d->keys.protectedKey = charge->GetSearchKey();
    Decide(*d, *escort);
    EXPECT_EQ(near, d->GetTarget(sim));
    Pilot(*attacker)->keys.targetKey = charge->GetSearchKey();
    Decide(*d, *escort);
    EXPECT_EQ(attacker, d->GetTarget(sim));
}

// The orders' installers: the dogfight at the G limit the airplane keeps,
// the escort defending the airplane it was given, the ground attack.
TEST_F(DogfightDecision, TheOrdersInstallTheirPilots)
{
    AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AvAirplane *charge = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 500), 0.0, 200.0);
    self->gLimitOverride = 6.5;
    AvSetDogfightAutopilot(*self);
    ASSERT_NE(nullptr, AvDogfight::Of(self));
    EXPECT_EQ(6.5, AvDogfight::Of(self)->gLimit);
    EXPECT_EQ(0.0, AvDogfight::Of(self)->minimumAltitude);
    EXPECT_EQ((unsigned)AVEXISTENCE_NO_KEY, AvDogfight::Of(self)->keys.protectedKey);
    AvSetEscortDogfightAutopilot(*self, *charge);
    ASSERT_NE(nullptr, AvDogfight::Of(self));
    EXPECT_EQ(charge->GetSearchKey(), AvDogfight::Of(self)->keys.protectedKey);
    AvSetGroundAttackAutopilot(*self);
    ASSERT_NE(nullptr, self->GetAutopilot());
    EXPECT_EQ(AVAUTOPILOT_GROUNDATTACK, self->GetAutopilot()->GetType());
}

}  // namespace
