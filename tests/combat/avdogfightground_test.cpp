// The combat pilots' ground: the height a pull-out loses from the
// airplane's own speed, load factor and roll rate; the pull-out point of a
// dogfighter; the terrain ahead along a level turn; and the recovery that
// takes over from a slow climb and from a dive on its back.

#include <gtest/gtest.h>

#include <math.h>

#include "autopilot/avdogfight.h"
#include "autopilot/avdogfightground.h"
#include "tests/combat/combatfield.h"
#include "world/airplane/avautopilot.h"

namespace {

using aerotest::CombatField;

const double kG = 9.807;

double Rad(double deg)
{
    return deg * KW_PI / 180.0;
}

struct LossCase
{
    const char *name;
    double speed, loadFactor, loopCosine, loss;  // loss by hand: v^2 / g * ln((n - c) / (n - 1))
};

TEST(PullOut, TheHeightLostFollowsSpeedAndLoadFactor)
{
    const LossCase cases[] = {
        {"vertical dive at 100 m/s, 5 G", 100.0, 5.0, 0.0, 227.535},
        {"vertical dive at 200 m/s, 9 G", 200.0, 9.0, 0.0, 480.404},
        {"30 degrees down at 100 m/s, 5 G", 100.0, 5.0, cos(Rad(30.0)), 33.593},
        {"60 degrees down on its back, pulled through", 100.0, 5.0, -0.5, 324.721},
    };
    for (const LossCase &c : cases) {
        EXPECT_NEAR(c.loss, AvPullOutLoss(c.speed, c.loadFactor, c.loopCosine), 0.01) << c.name;
    }
    EXPECT_GT(AvPullOutLoss(100.0, 1.0, 0.0), 1.0e8);  // 1 G never levels the path
}

struct RecoveryCase
{
    const char *name;
    AvPullOutState state;
    double loss;  // by hand, or -1: only the choice is checked
    int rollsUpright;
};

// speed, path, bank, pitch, roll rate, load factor it can pull, load now
TEST(PullOut, TheRecoveryRollsUprightOnlyWhereThatLosesLess)
{
    const RecoveryCase cases[] = {
        {"level, wings level", {150.0, 0.0, 0.0, 0.0, 3.0, 6.0, 1.0}, 0.0, 0},
        // 0.5 s of the dive at 150 m/s, then 150^2 / g * ln(6 / 5).
        {"vertical dive", {150.0, Rad(-90.0), 0.0, Rad(-90.0), 3.0, 6.0, 1.0}, 493.297, 0},
        // Rolling in a vertical dive only turns the heading: pulled as it lies.
        {"vertical dive on its back", {150.0, Rad(-90.0), KW_PI, Rad(-90.0), 3.0, 6.0, 1.0}, 493.297, 0},
        // A slow roll loses more than the pull through: 0.5 s of the dive,
        // then 150^2 / g * ln((6 + cos 45) / 5).
        {"45 down on its back, slow roll", {150.0, Rad(-45.0), KW_PI, Rad(-40.0), 0.4, 6.0, 1.0}, 726.931, 0},
        {"45 down on its back, quick roll", {150.0, Rad(-45.0), KW_PI, Rad(-40.0), 4.0, 6.0, 1.0}, -1.0, 1},
    };
    for (const RecoveryCase &c : cases) {
        const double loss = AvRecoveryHeightLoss(c.state);
        if (c.loss >= 0.0) {
            EXPECT_NEAR(c.loss, loss, 0.01) << c.name;
        } else {
            EXPECT_LT(loss, 726.931) << c.name;
            EXPECT_GT(loss, 0.0) << c.name;
        }
        EXPECT_EQ(c.rollsUpright, AvRecoveryRollsUpright(c.state)) << c.name;
    }
}

// The bound, by hand: the speed for as long as the roll (at least the 0.5 s
// onset, at most 6 s) and two steps of 0.05 s, and v^2 / g * ln(n / (n - 1)),
// with its margin of 1e-9 and 1 m; no bound where the pull never levels the
// path. Each bounds the recovery of its state, the states of the table
// above among them.
TEST(PullOut, TheLossBoundIsNoSmallerThanTheRecoverysLoss)
{
    const RecoveryCase cases[] = {
        // 250 * 0.6 + 250^2 / g * ln 1.2.
        {"level at 250 m/s, 6 G", {250.0, 0.0, 0.0, 0.0, 1.0, 6.0, 1.0}, 1312.935, 0},
        // 250 * (pi + 0.1) + the same pull-out.
        {"on its back, a roll of 1 rad/s", {250.0, Rad(-30.0), KW_PI, Rad(-25.0), 1.0, 6.0, 3.0}, 1973.333, 0},
        // The roll rate held at 0.35 rad/s at least: pi / 0.35 s, cut to 6 s.
        {"on its back, no roll rate", {250.0, Rad(-60.0), -KW_PI, Rad(-55.0), 0.0, 6.0, 1.0}, 2687.935, 0},
        // 150 * 0.6 + 150^2 / g * ln 1.5.
        {"vertical dive at 150 m/s, 3 G", {150.0, Rad(-90.0), 0.0, Rad(-90.0), 3.0, 3.0, 1.0}, 1021.250, 0},
        {"1 G never levels the path", {150.0, Rad(-10.0), 0.0, Rad(-10.0), 3.0, 1.0, 1.0}, HUGE_VAL, 0},
        {"standing still", {0.0, 0.0, 0.0, 0.0, 3.0, 6.0, 1.0}, 0.0, 0},
        {"level, wings level", {150.0, 0.0, 0.0, 0.0, 3.0, 6.0, 1.0}, -1.0, 0},
        {"vertical dive on its back", {150.0, Rad(-90.0), KW_PI, Rad(-90.0), 3.0, 6.0, 1.0}, -1.0, 0},
        {"45 down on its back, slow roll", {150.0, Rad(-45.0), KW_PI, Rad(-40.0), 0.4, 6.0, 1.0}, -1.0, 0},
        {"45 down, 80 of bank, pulling 5 G now", {150.0, Rad(-45.0), Rad(80.0), Rad(-40.0), 0.4, 6.0, 5.0}, -1.0, 0},
        {"climbing on its back", {150.0, Rad(20.0), Rad(170.0), Rad(25.0), 2.0, 6.0, -1.0}, -1.0, 0},
    };
    for (const RecoveryCase &c : cases) {
        const double bound = AvRecoveryHeightLossBound(c.state);
        if (c.loss == HUGE_VAL || c.loss == 0.0) {
            EXPECT_EQ(c.loss, bound) << c.name;
        } else if (c.loss > 0.0) {
            EXPECT_NEAR(c.loss, bound, 0.001) << c.name;
        }
        EXPECT_GE(bound, AvRecoveryHeightLoss(c.state)) << c.name;
    }
}

// What it pulls now counts until the load can change: a pull toward the
// ground on its back steepens the dive before the roll.
TEST(PullOut, APullTowardTheGroundLosesMoreThanAnUnloadedRoll)
{
    const AvPullOutState unloaded{150.0, Rad(-30.0), KW_PI, Rad(-25.0), 3.0, 6.0, 0.0};
    AvPullOutState pulling = unloaded;
    pulling.presentLoad = 5.0;
    EXPECT_GT(AvRecoveryHeightLoss(pulling), AvRecoveryHeightLoss(unloaded) + 30.0);
}

// A ground of one round hill (flat top) on a field at sea level.
class Hill : public AvAutopilotTerrain
{
public:
    double x = 0.0, z = 0.0, radius = 150.0, height = 400.0;
    double GetFieldElevation(const AvAutopilotSimulation *, double px, double pz) override
    {
        return (px - x) * (px - x) + (pz - z) * (pz - z) < radius * radius ? height : 0.0;
    }
};

class DogfightGround : public CombatField
{
protected:
    DogfightGround() : before(avAutopilotTerrain.Get())
    {
    }
    ~DogfightGround() override
    {
        avAutopilotTerrain.Set(&before);
    }
    AvDogfight *Pilot(AvAirplane &a)
    {
        AvDogfight *d = new AvDogfight;
        a.SetAutopilot(d);
        return d;
    }
    void Decide(AvDogfight &d, AvAirplane &a)
    {
        const KwVec3 &p = a.GetPosition();
        d.SetFieldElevation(avAutopilotTerrain.Get().GetFieldElevation(sim, p.x(), p.z()));
        d.MakeDecision(a, sim, aerotest::kCombatFrame);
    }
    void Place(AvAirplane &a, const KwAttitude &attitude, double speed)
    {
        KwVec3 forward;
        attitude.ComputeForward(forward);
        a.GetProperty().SetAttitude(attitude);
        a.GetProperty().SetVelocity(forward * speed);
        a.GetProperty().UpdateMatrix();
    }
    AvAutopilotTerrain &before;
};

// A vertical dive at 250 m/s with a 6 G limit (less than the wing gives
// there): the pull-out loses 0.5 s of the dive and 250^2 / g * ln(6 / 5),
// 1287 m, which with the margin of 1.3 and 33 m is 1706 m. An attack with
// the target on the nose goes on above that and pulls out below it.
TEST_F(DogfightGround, TheDivePullsOutWhereItsOwnLoadFactorNeeds)
{
    struct
    {
        double height;
        int pulls;
    } cases[] = {{1650.0, 1}, {1760.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, c.height, 0), 0.0, 250.0);
        AvAirplane *enemy = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, c.height - 400.0, 1.0), 0.0, 200.0);
        Place(*self, KwAttitude(0.0, Rad(-90.0), 0.0), 250.0);
        sim->PrepareSimulation();
        AvDogfight *d = Pilot(*self);
        d->gLimit = 6.0;
        ASSERT_EQ(6.0, d->GetReachableG(*self));
        d->keys.targetKey = enemy->GetSearchKey();
        AvDogfight::ToAirplaneFrame(d->relativePosition, enemy->GetPosition(), *self);
        d->mode = d->previousMode = AVDOGFIGHT_ATTACK;
        EXPECT_NEAR(1706.0, d->GetPullOutHeight(*self), 1.0);
        Decide(*d, *self);
        EXPECT_EQ(c.pulls, d->mode == AVDOGFIGHT_PULL_UP ? 1 : 0) << c.height << " m, mode " << d->mode;
        sim->DeleteAirplane(self);
        sim->DeleteAirplane(enemy);
    }
}

// Level at 450 m in a 60 degree turn at 2 G, 200 m/s: a hill 400 m high
// (150 m round) on the arc 5 s on (radius v^2 / (g tan 60), 2355 m, so
// 209 m off the straight track) or straight ahead makes it pull up; the
// same hill on the other side does not.
TEST_F(DogfightGround, ALevelTurnPullsUpFromAHillOnItsArc)
{
    struct
    {
        const char *name;
        double side;   // +1 the turn's side, -1 the other
        double ahead;  // 1: straight ahead instead
        int pulls;
    } cases[] = {{"on the arc", 1.0, 0.0, 1}, {"mirrored", -1.0, 0.0, 0}, {"straight ahead", 0.0, 1.0, 1}};
    Hill hill;
    avAutopilotTerrain.Set(&hill);
    for (const auto &c : cases) {
        hill.x = hill.z = 1.0e6;
        AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 450, 0), 0.0, 200.0);
        AvAirplane *enemy = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, -6000), 0.0, 200.0);
        Place(*self, KwAttitude(0.0, 0.0, Rad(60.0)), 200.0);
        AvAirplaneProperty &p = self->GetProperty();
        p.SetBankController(Rad(60.0), 1.0e32);
        p.SetGController(2.0);
        Fly(0.5, [] { return false; });  // the load builds and the air data come
        ASSERT_NEAR(2.0, p.GetG(), 0.3);
        KwVec3 v, up;
        p.GetVelocity(v);
        self->GetAttitude().ComputeUp(up);
        const double speed = sqrt(v.x() * v.x() + v.z() * v.z());
        const double r = speed * speed / (kG * tan(Rad(60.0))), angle = 5.0 * speed / r;
        const KwVec3 forward(v.x() / speed, 0.0, v.z() / speed);
        KwVec3 side(up.x(), 0.0, up.z());
        side.Normalize();
        const KwVec3 &at = self->GetPosition();
        const KwVec3 arc = at + forward * (r * sin(angle)) + side * (c.side * r * (1.0 - cos(angle)));
        const KwVec3 centre = c.ahead > 0.0 ? at + forward * (5.0 * speed) : arc;
        hill.x = centre.x();
        hill.z = centre.z();
        AvDogfight *d = Pilot(*self);
        d->keys.targetKey = enemy->GetSearchKey();
        Decide(*d, *self);
        EXPECT_EQ(c.pulls, d->mode == AVDOGFIGHT_PULL_UP ? 1 : 0) << c.name << ", mode " << d->mode;
        sim->DeleteAirplane(self);
        sim->DeleteAirplane(enemy);
    }
}

// A wingman coming head-on 900 m away at the same height, 20 m to the
// side: at 320 m/s of closing the pass is less than 3 s off, and the
// pilot turns its lift across its path, away from the wingman's side; one
// dead ahead parts up or down; one that passes 300 m to the side is no
// threat.
TEST_F(DogfightGround, AnAirplaneAboutToCollideIsAvoidedAcrossThePath)
{
    struct
    {
        double side;
        int avoids;
    } cases[] = {{20.0, 1}, {0.0, 1}, {300.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 160.0);
        AvAirplane *wingman = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(c.side, 3000, 900), KW_PI, 160.0);
        AvAirplane *enemy = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, -9000), 0.0, 160.0);
        sim->PrepareSimulation();
        AvDogfight *d = Pilot(*self);
        d->keys.targetKey = enemy->GetSearchKey();
        Decide(*d, *self);
        EXPECT_EQ(c.avoids, d->mode == AVDOGFIGHT_AVOID ? 1 : 0) << c.side << " m, mode " << d->mode;
        EXPECT_NEAR(0.0, d->avoidUp.z(), 1.0e-6) << c.side;  // across the path (+z)
        if (c.avoids == 1 && c.side > 0.0) {
            EXPECT_LT(d->avoidUp.x(), -0.9);  // away from the wingman's side (+x)
        } else if (c.avoids == 1) {
            EXPECT_GT(fabs(d->avoidUp.y()), 0.9);  // up or down, by the keys
        }
        sim->DeleteAirplane(self);
        sim->DeleteAirplane(wingman);
        sim->DeleteAirplane(enemy);
    }
}

// The look-ahead is as long as the pull the airplane can reach needs to
// clear both hit radii (3.5 times their sum): the navy jet at 160 m/s
// pulls more than 2 G, so it looks no further than 2.5 s, a quarter roll
// at its roll rate and sqrt(2 clear / g) ahead. A head-on pass half a
// second beyond that is no threat yet (at half a G over 1 G, 1.4 times
// the pull's time, it would be one); a pass within 2.5 s is.
TEST_F(DogfightGround, APassIsAThreatOnlyWithinThePullTheAirplaneCanReach)
{
    struct
    {
        double secondsBeyond;  // the pass's time beyond the bound, or below 0: within 2.5 s
        int avoids;
    } cases[] = {{0.5, 0}, {-1.0, 1}};
    for (const auto &c : cases) {
        AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 160.0);
        const AvAirplaneProperty &p = self->GetProperty();
        const double roll = KW_PI / 2.0 / p.GetMaxInputRoll();
        const double clear = 2.0 * 3.5 * p.GetHitRadius();
        const double bound = 2.5 + roll + sqrt(2.0 * clear / kG);
        const double seconds = c.secondsBeyond > 0.0 ? bound + c.secondsBeyond : 2.0;
        AvAirplane *wingman = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(20.0, 3000, 320.0 * seconds), KW_PI, 160.0);
        AvAirplane *enemy = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, -9000), 0.0, 160.0);
        sim->PrepareSimulation();
        AvDogfight *d = Pilot(*self);
        d->keys.targetKey = enemy->GetSearchKey();
        Decide(*d, *self);
        EXPECT_EQ(c.avoids, d->mode == AVDOGFIGHT_AVOID ? 1 : 0) << seconds << " s off, mode " << d->mode;
        sim->DeleteAirplane(self);
        sim->DeleteAirplane(wingman);
        sim->DeleteAirplane(enemy);
    }
}

// Slow in a steep climb, the recovery takes over: the nose comes below the
// horizon at full power and the speed comes back; the fight goes on.
TEST_F(DogfightGround, TheRecoveryTakesOverFromASlowClimb)
{
    AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 100.0);
    AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 9000), KW_PI, 200.0);
    AvAirplaneProperty &p = self->GetProperty();
    Place(*self, KwAttitude(0.0, Rad(60.0), Rad(20.0)), 1.3 * p.GetLandingSpeed());
    AvDogfight *d = Pilot(*self);
    int tookOver = 0;
    double lowestPitch = 1.0;
    const bool regained = Fly(40.0, [&] {
        tookOver |= d->mode == AVDOGFIGHT_REGAIN_SPEED ? 1 : 0;
        lowestPitch = fmin(lowestPitch, self->GetAttitude().p());
        return tookOver == 1 && d->mode != AVDOGFIGHT_REGAIN_SPEED && p.GetSpeed() > 2.0 * p.GetLandingSpeed();
    });
    EXPECT_EQ(1, tookOver);
    EXPECT_TRUE(regained) << "speed " << p.GetSpeed();
    EXPECT_LT(lowestPitch, 0.0);
    EXPECT_EQ(1, p.IsActive());
}

// On its back diving 40 degrees at 200 m/s, a little below the height its
// pull-out needs: the pull-out takes over at once and levels the path
// above the ground.
TEST_F(DogfightGround, ThePullOutTakesOverFromADiveOnItsBack)
{
    AvAirplane *self = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 9000), KW_PI, 200.0);
    Place(*self, KwAttitude(0.0, Rad(-40.0), KW_PI), 200.0);
    sim->PrepareSimulation();
    AvDogfight *d = Pilot(*self);
    const double need = d->GetPullOutHeight(*self);
    ASSERT_GT(need, 200.0);
    AvAirplaneProperty &p = self->GetProperty();
    p.SetPosition(KwVec3(0.0, 0.95 * need, 0.0));
    double lowest = 1.0e9;
    int firstMode = -99;
    const bool levelled = Fly(20.0, [&] {
        firstMode = firstMode == -99 ? d->mode : firstMode;
        lowest = fmin(lowest, self->GetPosition().y());
        KwVec3 v;
        p.GetVelocity(v);
        return v.y() >= 0.0;
    });
    EXPECT_EQ(AVDOGFIGHT_PULL_UP, firstMode);
    EXPECT_TRUE(levelled);
    EXPECT_GT(lowest, 33.0) << "from " << 0.95 * need << " m";
    EXPECT_EQ(1, p.IsActive());
}

}  // namespace
