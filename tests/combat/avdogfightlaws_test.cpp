// The dogfight's numbers on airplanes placed by hand, at values that tell
// each constant apart: the pursuit's load factor by speed, the attacker's
// distance behind its target by its search key and the speed that keeps
// it, the bait's speed by the distance of the friend's target, and the
// angles at which the decision attacks, breaks and gives an attack up.

#include <gtest/gtest.h>

#include <math.h>

#include "autopilot/avdogfight.h"
#include "tests/combat/combatfield.h"

namespace {

using aerotest::CombatField;

const double kDeg = KW_PI / 180.0;

class DogfightLaws : public CombatField
{
protected:
    // This airplane at 3000 m heading north (+z) at the speed, a dogfight
    // pilot in the mode on it, and its target at the offset (in its axes)
    // flying the heading at 150 m/s.
    AvDogfight &Fight(const char *type, double speed, int mode, const KwVec3 &offset, double targetHeading = 0.0)
    {
        self = AddFlying(type, 0, KwVec3(0, 3000, 0), 0.0, speed);
        target = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 0) + offset, targetHeading, 150.0);
        self->GetProperty().UnloadAllWeapon();
        sim->PrepareSimulation();
        AvDogfight *d = new AvDogfight;
        self->SetAutopilot(d);
        d->keys.targetKey = target->GetSearchKey();
        d->mode = d->previousMode = mode;
        AvDogfight::ToAirplaneFrame(d->relativePosition, target->GetPosition(), *self);
        d->previousRelativePosition = d->relativePosition;
        return *d;
    }
    void Control(AvDogfight &d)
    {
        d.SetFieldElevation(sim->GetFieldElevation(0.0, 0.0));
        d.ApplyControl(*self, sim, aerotest::kCombatFrame);
    }
    void Decide(AvDogfight &d)
    {
        d.SetFieldElevation(sim->GetFieldElevation(0.0, 0.0));
        d.MakeDecision(*self, sim, aerotest::kCombatFrame);
    }
    void Clear()
    {
        sim->DeleteAirplane(self);
        sim->DeleteAirplane(target);
    }
    double Commanded(int which) const
    {
        const AvAirplaneControllers &c = self->GetProperty().controllers;
        return which == 0 ? c.gControllerTarget : c.speedControllerTarget;
    }

    AvAirplane *self = nullptr, *target = nullptr;
};

// (speed - 75) / 15 + 4, no less than 4 and no more than the G factor times
// the G limit: the straight pull of mode 1 holds it.
TEST_F(DogfightLaws, ThePursuitPullsHarderTheFaster)
{
    const struct {
        double speed, gLimit, gFactor, g;
    } rows[] = {
        {150.0, 9.0, 1.0, 9.0}, {120.0, 9.0, 1.0, 7.0}, {90.0, 9.0, 1.0, 5.0}, {75.0, 9.0, 1.0, 4.0},
        {60.0, 9.0, 1.0, 4.0},  {200.0, 9.0, 1.0, 9.0}, {120.0, 6.0, 1.0, 6.0}, {120.0, 9.0, 0.5, 4.5},
    };
    for (const auto &r : rows) {
        AvDogfight &d = Fight("SAMPLE_NAVYJET", r.speed, AVDOGFIGHT_PULL, KwVec3(0, 0, 2000));
        d.gLimit = r.gLimit;
        d.gFactor = r.gFactor;
        Control(d);
        EXPECT_NEAR(r.g, Commanded(0), 1e-9) << r.speed << " m/s, limit " << r.gLimit << " x " << r.gFactor;
        Clear();
    }
}

// Outside the attack: 10 m/s over the target's speed, 180 m/s when it is
// behind or flies the other way.
TEST_F(DogfightLaws, ThePursuitCatchesUpOrComesRound)
{
    const struct {
        const char *name;
        KwVec3 offset;
        double heading;
        double speed;
    } rows[] = {
        {"ahead, the same way", KwVec3(0, 0, 2000), 0.0, 160.0},
        {"behind", KwVec3(0, 0, -2000), 0.0, 180.0},
        {"ahead, meeting it", KwVec3(300, 0, 2000), KW_PI, 180.0},
    };
    for (const auto &r : rows) {
        AvDogfight &d = Fight("SAMPLE_NAVYJET", 150.0, AVDOGFIGHT_PULL, r.offset, r.heading);
        Control(d);
        EXPECT_NEAR(r.speed, Commanded(1), 1e-6) << r.name;
        Clear();
    }
}

// Attacking from behind, a jet keeps 100 + 20 k m behind its target and a
// propeller airplane 80 + 12 k m, k its search key modulo 5; the speed
// over the target's is 5 (jet) or 2 (propeller) x 50 c |c| with
// c = (z - distance) / 50, plus 30 or 20 times the closing rate, within
// -50 to 100 m/s.
TEST_F(DogfightLaws, AttackersKeepTheirSlotBehindTheTarget)
{
    const struct {
        const char *type;
        double beyond;  // m past the slot's distance
        double closing; // m/s the distance grows by
        double offset;  // m/s over the target's speed
    } rows[] = {
        {"SAMPLE_NAVYJET", 0.0, 0.0, 0.0},
        {"SAMPLE_NAVYJET", 10.0, 0.0, 10.0},     // 250 x 0.04
        {"SAMPLE_NAVYJET", -10.0, 0.0, -10.0},
        {"SAMPLE_NAVYJET", 50.0, 0.0, 100.0},    // 250, cut to 100
        {"SAMPLE_NAVYJET", -25.0, 0.0, -50.0},   // -62.5, cut to -50
        {"SAMPLE_NAVYJET", 0.0, -0.5, -15.0},
        {"SAMPLE_PROPTRAINER", 0.0, 0.0, 0.0},
        {"SAMPLE_PROPTRAINER", 10.0, 0.0, 4.0},  // 100 x 0.04
        {"SAMPLE_PROPTRAINER", 0.0, -0.5, -10.0},
    };
    for (const auto &r : rows) {
        // Place it once to learn its key, then at its slot's distance.
        AvDogfight &probe = Fight(r.type, 150.0, AVDOGFIGHT_ATTACK, KwVec3(0, 0, 500));
        (void)probe;
        const unsigned k = self->GetSearchKey() % 5u;
        const bool jet = self->GetProperty().IsJet() == 1;
        ASSERT_EQ(strcmp(r.type, "SAMPLE_NAVYJET") == 0, jet);
        const double slot = jet ? 100.0 + 20.0 * k : 80.0 + 12.0 * k;
        const KwVec3 at = KwVec3(0, 0, slot + r.beyond);
        target->GetProperty().SetPosition(self->GetPosition() + at);
        AvDogfight &d = *static_cast<AvDogfight *>(self->GetAutopilot());
        // The step takes this as the previous relative position.
        d.relativePosition = at - KwVec3(0, 0, r.closing * aerotest::kCombatFrame);
        Control(d);
        EXPECT_NEAR(150.0 + r.offset, Commanded(1), 1e-6) << r.type << " key " << self->GetSearchKey() << " at "
                                                         << slot + r.beyond << " m";
        Clear();
    }
}

// The bait flies ahead of the friend's target: 50 m/s slower than it
// beyond 300 m, 10 slower beyond 150 m, as fast from 100 m, 30 faster
// closer.
TEST_F(DogfightLaws, TheBaitKeepsTheThreatCloseBehind)
{
    const struct {
        double distance, offset;
    } rows[] = {{400.0, -50.0}, {300.5, -50.0}, {300.0, -10.0}, {150.5, -10.0},
                {150.0, 0.0},   {100.0, 0.0},   {99.5, 30.0},   {50.0, 30.0}};
    for (const auto &r : rows) {
        AvDogfight &d = Fight("SAMPLE_NAVYJET", 150.0, AVDOGFIGHT_BAIT, KwVec3(0, 0, -r.distance));
        AvAirplane *wingman = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(500, 3000, -r.distance - 600), 0.0, 150.0);
        AvDogfight *friendPilot = new AvDogfight;
        wingman->SetAutopilot(friendPilot);
        friendPilot->keys.targetKey = target->GetSearchKey();
        d.keys.friendKey = wingman->GetSearchKey();
        Control(d);
        EXPECT_NEAR(150.0 + r.offset, Commanded(1), 1e-6) << r.distance << " m";
        sim->DeleteAirplane(wingman);
        Clear();
    }
}

// A target within 30 degrees of the nose is attacked, one within the break
// angle (20 degrees) of the tail is broken from; an attack is given up
// beyond 50 degrees, or beyond 40 after 20 s of it.
TEST_F(DogfightLaws, TheDecisionsAngles)
{
    const struct {
        int mode;
        double angleDeg;  // off the nose (ahead) or the tail (behind)
        int ahead;
        double secondsInMode;
        int stays;  // 1: the mode holds; 0: it changes
        int next;   // the mode it changes to, -99 for any
    } rows[] = {
        {AVDOGFIGHT_PURSUE, 29.0, 1, 0.0, 0, AVDOGFIGHT_ATTACK},
        {AVDOGFIGHT_PURSUE, 31.0, 1, 0.0, 1, 0},
        {AVDOGFIGHT_PURSUE, 19.0, 0, 0.0, 0, AVDOGFIGHT_BREAK},
        {AVDOGFIGHT_PURSUE, 21.0, 0, 0.0, 1, 0},
        {AVDOGFIGHT_ATTACK, 49.0, 1, 0.0, 1, 0},
        {AVDOGFIGHT_ATTACK, 51.0, 1, 0.0, 0, -99},
        {AVDOGFIGHT_ATTACK, 45.0, 1, 19.0, 1, 0},
        {AVDOGFIGHT_ATTACK, 45.0, 1, 21.0, 0, -99},
        {AVDOGFIGHT_ATTACK, 39.0, 1, 21.0, 1, 0},
    };
    for (const auto &r : rows) {
        const double a = r.angleDeg * kDeg, z = r.ahead == 1 ? 1500.0 : -1500.0;
        AvDogfight &d = Fight("SAMPLE_NAVYJET", 150.0, r.mode, KwVec3(fabs(z) * tan(a), 0, z));
        d.clock.timeInMode = r.secondsInMode;
        Decide(d);
        if (r.stays == 1) {
            EXPECT_EQ(r.mode, d.mode) << r.mode << " at " << r.angleDeg << " degrees";
        } else if (r.next != -99) {
            EXPECT_EQ(r.next, d.mode) << r.mode << " at " << r.angleDeg << " degrees";
        } else {
            EXPECT_NE(r.mode, d.mode) << r.mode << " at " << r.angleDeg << " degrees";
        }
        Clear();
    }
}

}  // namespace
