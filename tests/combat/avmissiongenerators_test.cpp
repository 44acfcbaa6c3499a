// The missions' generators on set-ups placed by hand: how the endurance
// waves grow with the time left, where the intercept's attackers and
// wingmen come from, and where the close-air-support tanks stand.

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <vector>

#include "autopilot/avdogfight.h"
#include "simulation/mission/avinterceptmissionsetting.h"
#include "simulation/mission/avsimmissionloops.h"
#include "tests/combat/combatfield.h"
#include "world/ground/avgroundproperty.h"

namespace {

using aerotest::CombatField;

class MissionGenerators : public CombatField
{
protected:
    AvSimMissionLoops &Loops()
    {
        return sim->GetMissionLoops();
    }
    std::vector<AvAirplane *> Side(int iff) const
    {
        std::vector<AvAirplane *> out;
        for (AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
            if (a->iff == iff) {
                out.push_back(a);
            }
        }
        return out;
    }
};

struct WaveCase
{
    double remaining;  // s
    int killFirst;     // the live enemies are shot down before the call
    int made;          // airplanes the call adds
    int sizeAfter;
    double gAfter;
};

// Each row calls the generator once after the one before: the first wave
// comes because no enemy flies; a wave grows only while it is smaller than
// (13 - whole minutes left) / 3, to 5 at most; each wave raises the G limit
// by 0.7 up to 8.5; pairs fly as each other's wingman.
TEST_F(MissionGenerators, EnduranceWavesGrowWithTheTimeThatIsLeft)
{
    AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    const WaveCase rows[] = {
        {900.0, 0, 1, 1, 4.7},  // wanted 0, but nobody flies
        {900.0, 0, 0, 1, 4.7},  // one flies: nothing
        {299.0, 0, 1, 2, 5.4},  // 4 whole minutes: wanted 3
        {299.0, 0, 1, 3, 6.1},
        {299.0, 0, 0, 3, 6.1},
        {59.0, 1, 4, 4, 6.8},   // the last minute, all shot down: a wave of 4
        {59.0, 0, 0, 4, 6.8},   // wanted 4 and 4 fly
        {59.0, 1, 5, 5, 7.5},
        {59.0, 1, 5, 5, 8.2},   // never more than 5
        {59.0, 1, 5, 5, 8.5},
        {59.0, 1, 5, 5, 8.5},
    };
    int size = 0;
    double g = 4.0;
    for (const WaveCase &r : rows) {
        if (r.killFirst == 1) {
            for (AvAirplane *a : Side(AVMISSION_IFF_ENEMY)) {
                a->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
            }
        }
        const size_t before = Side(AVMISSION_IFF_ENEMY).size();
        Loops().GenerateEnduranceWave(size, g, r.remaining, 1);
        const std::vector<AvAirplane *> enemies = Side(AVMISSION_IFF_ENEMY);
        EXPECT_EQ((size_t)r.made, enemies.size() - before) << r.remaining;
        EXPECT_EQ(r.sizeAfter, size) << r.remaining;
        EXPECT_NEAR(r.gAfter, g, 1e-9) << r.remaining;
        for (size_t i = before; i < enemies.size(); ++i) {
            const AvAirplane &a = *enemies[i];
            const AvDogfight *d = AvDogfight::Of(&a);
            ASSERT_NE(nullptr, d);
            EXPECT_EQ(1000.0, d->minimumAltitude);
            EXPECT_NEAR(8000.0, hypot(a.GetPosition().x(), a.GetPosition().z()), 1.0);
            EXPECT_NEAR(4000.0, a.GetPosition().y(), 1e-6);
            EXPECT_EQ(2, a.GetProperty().GetNumWeapon(AVWEAPON_AIM9));
            const size_t partner = (i - before) % 2 == 0 ? i + 1 : i - 1;
            if (partner < enemies.size()) {
                EXPECT_EQ(enemies[partner]->GetSearchKey(), d->keys.friendKey);
            }
        }
    }
    // No friendly airplane, no wave.
    for (AvAirplane *a : Side(0)) {
        a->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    }
    for (AvAirplane *a : Side(AVMISSION_IFF_ENEMY)) {
        a->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    }
    EXPECT_EQ(0, Loops().GenerateEnduranceWave(size, g, 900.0, 1));
}

// (13 - whole minutes left) / 3, truncated, 0 to 5: with a live enemy a
// wave as large as that brings nothing, one smaller brings the next.
TEST_F(MissionGenerators, TheWaveSizeWantedFollowsTheWholeMinutesLeft)
{
    AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
    AddFlying("SAMPLE_NAVYJET", AVMISSION_IFF_ENEMY, KwVec3(0, 3000, 30000), 0.0, 200.0);
    const struct {
        double remaining;  // s
        int wanted;
    } rows[] = {
        {900.0, 0},  // 13 - 15 = -2, which divides to 0
        {719.9, 0},  // 11 whole minutes
        {600.0, 1},
        {480.0, 1},  // 8 minutes: 5 / 3
        {420.0, 2},
        {359.9, 2},
        {300.0, 2},  // with 5 minutes left the target is 2
        {299.9, 3},
        {179.9, 3},  // 2 minutes: 11 / 3
        {60.0, 4},
        {0.5, 4},    // the last minute
    };
    for (const auto &r : rows) {
        int size = r.wanted;
        double g = 4.0;
        Loops().GenerateEnduranceWave(size, g, r.remaining, 1);
        EXPECT_EQ(r.wanted, size) << "a wave as large as wanted, " << r.remaining << " s left";
        if (r.wanted > 0) {
            size = r.wanted - 1;
            Loops().GenerateEnduranceWave(size, g, r.remaining, 1);
            EXPECT_EQ(r.wanted, size) << "a smaller wave, " << r.remaining << " s left";
        }
    }
}

// A wave of four: 8000 m from the base at 4000 m, each airplane's bearing
// 40 degrees on from the one before, flying level at the base at 120 m/s.
TEST_F(MissionGenerators, AWaveFansOutAroundTheBase)
{
    const KwVec3 base(-3000.0, 2500.0, 1200.0);
    AddFlying("SAMPLE_NAVYJET", 0, base, 0.0, 200.0);
    int size = 3;
    double g = 6.1;
    ASSERT_EQ(1, Loops().GenerateEnduranceWave(size, g, 59.0, 0));
    const std::vector<AvAirplane *> wave = Side(AVMISSION_IFF_ENEMY);
    ASSERT_EQ(4u, wave.size());
    double previous = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const KwVec3 d = wave[i]->GetPosition() - base;
        EXPECT_NEAR(8000.0, hypot(d.x(), d.z()), 1e-6);
        EXPECT_NEAR(4000.0, wave[i]->GetPosition().y(), 1e-9);
        const double bearing = atan2(d.x(), d.z()) * 180.0 / KW_PI;
        if (i > 0) {
            EXPECT_NEAR(0.0, remainder(bearing - previous - 40.0, 360.0), 1e-6) << i;
        }
        previous = bearing;
        KwVec3 v;
        wave[i]->GetProperty().GetVelocity(v);
        EXPECT_NEAR(120.0, v.Length(), 1e-9);
        EXPECT_NEAR(0.0, v.y(), 1e-9);
        EXPECT_NEAR(-120.0, (v.x() * d.x() + v.z() * d.z()) / hypot(d.x(), d.z()), 1e-6) << "toward the base";
        EXPECT_EQ(0, wave[i]->GetProperty().GetNumWeapon(AVWEAPON_AIM9)) << "no missiles without allowAAM";
        ASSERT_NE(nullptr, AvDogfight::Of(wave[i]));
        EXPECT_DOUBLE_EQ(6.1, AvDogfight::Of(wave[i])->gLimit) << "the G limit before the wave raised it";
    }
    EXPECT_NEAR(6.8, g, 1e-9);
}

TEST(AvMissionNumbers, AnInterceptWantsOneAttackerMoreEveryTwoMinutes)
{
    const struct {
        double elapsed;
        int numAttacker, wanted;
    } rows[] = {{0.0, 3, 1},   {60.0, 3, 1},  {119.9, 3, 1}, {120.0, 3, 2}, {239.9, 3, 2},
                {240.0, 3, 3}, {899.0, 3, 3}, {600.0, 8, 6}, {600.0, 1, 1}, {600.0, 0, 1},
                {0.0, -2, 1}};
    for (const auto &r : rows) {
        EXPECT_EQ(r.wanted, AvInterceptAttackersWanted(r.elapsed, r.numAttacker)) << r.elapsed << " s, " << r.numAttacker;
    }
}

TEST(AvMissionNumbers, CloseAirSupportWantsOneTankMoreEveryMinute)
{
    const struct {
        double elapsed;
        int wanted;
    } rows[] = {{0.0, 3}, {30.0, 3}, {59.9, 3}, {60.0, 4}, {179.9, 5}, {419.9, 9}, {420.0, 10}, {899.0, 10}};
    for (const auto &r : rows) {
        EXPECT_EQ(r.wanted, AvCloseAirSupportTanksWanted(r.elapsed)) << r.elapsed;
    }
}

// Attackers 20 km out at 1515 m, flying at the friendly primary target of
// IFF 0; none without one; the ones that fly count.
TEST_F(MissionGenerators, InterceptAttackersComeForTheFriendlyTarget)
{
    AvInterceptMissionSetting setting;
    setting.airCover = 0;  // attackers only
    EXPECT_EQ(0, Loops().GenerateInterceptAttacker(2, setting));
    AvGround *depot = AddGround("SAMPLE_TANK", 0, KwVec3(1000, 0, -2000));
    ASSERT_NE(nullptr, depot);
    EXPECT_EQ(0, Loops().GenerateInterceptAttacker(2, setting));  // not a primary target yet
    depot->primaryTarget = 1;
    EXPECT_EQ(1, Loops().GenerateInterceptAttacker(2, setting));
    const std::vector<AvAirplane *> attackers = Side(AVMISSION_IFF_ENEMY);
    ASSERT_EQ(2u, attackers.size());
    for (const AvAirplane *a : attackers) {
        const KwVec3 d = depot->GetPosition() - a->GetPosition();
        EXPECT_NEAR(20000.0, hypot(d.x(), d.z()), 1.0);
        EXPECT_NEAR(1515.0, a->GetPosition().y(), 1e-6);
        KwVec3 v;
        a->GetProperty().GetVelocity(v);
        EXPECT_NEAR(300.0, v.Length(), 1e-6);
        EXPECT_GT(KwDot3(v, d), 0.99 * v.Length() * d.Length());
        ASSERT_NE(nullptr, a->GetAutopilot());
        EXPECT_EQ(AVAUTOPILOT_GROUNDATTACK, a->GetAutopilot()->GetType());
        EXPECT_EQ(AVCATEGORY_ATTACKER, a->GetProperty().GetAirplaneCategory());
    }
    EXPECT_EQ(0, Loops().GenerateInterceptAttacker(2, setting));  // two fly already
}

// Attackers that carry nothing to strike with still count within 10 km of
// the target; farther out a fighter turns to dogfighting (G limit 4, floor
// 333 m) and counts, any other leaves the battle.
TEST_F(MissionGenerators, DisarmedAttackersCountNearTheTargetOrAsFighters)
{
    AvInterceptMissionSetting setting;
    setting.airCover = 0;
    AvGround *depot = AddGround("SAMPLE_TANK", 0, KwVec3(0, 0, 0));
    ASSERT_NE(nullptr, depot);
    depot->primaryTarget = 1;
    struct Stray {
        const char *type;
        double distance;  // m from the target
        int alive;
    };
    const Stray strays[] = {{"SAMPLE_NAVYJET", 15000.0, 1}, {"SAMPLE_STRIKEJET", 15000.0, 0},
                            {"SAMPLE_STRIKEJET", 9900.0, 1}};  // 9950 m off, 1000 m up
    std::vector<AvAirplane *> made;
    for (const Stray &s : strays) {
        AvAirplane *a = AddFlying(s.type, AVMISSION_IFF_ENEMY, KwVec3(0, 1000, s.distance), KW_PI, 200.0);
        ASSERT_NE(nullptr, a);
        a->GetProperty().UnloadAllWeapon();
        made.push_back(a);
    }
    Loops().GenerateInterceptAttacker(2, setting);
    EXPECT_EQ(3u, Side(AVMISSION_IFF_ENEMY).size()) << "two count: none is added";
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(strays[i].alive, made[i]->GetProperty().IsActive()) << i;
    }
    const AvDogfight *fighter = AvDogfight::Of(made[0]);
    ASSERT_NE(nullptr, fighter);
    EXPECT_DOUBLE_EQ(4.0, fighter->gLimit);
    EXPECT_DOUBLE_EQ(333.0, fighter->minimumAltitude);
}

// Wingmen of the player's type and side at the runway start positions,
// only while the player flies, up to NUMWINGMAN.
TEST_F(MissionGenerators, InterceptWingmenStartOnTheRunways)
{
    AvInterceptMissionSetting setting;
    setting.numWingman = 3;
    AvAirplane *player = AddFlying("SAMPLE_TEAMJET", 2, KwVec3(0, 2000, 0), 0.0, 150.0);
    ASSERT_NE(nullptr, player);
    player->GetProperty().SetAirplaneState(AVSTATE_ONGROUND, 0);
    EXPECT_EQ(0, Loops().GenerateInterceptWingman(setting));
    player->GetProperty().SetAirplaneState(AVSTATE_FLYING, 0);
    EXPECT_EQ(1, Loops().GenerateInterceptWingman(setting));
    const std::vector<AvAirplane *> side = Side(2);
    ASSERT_EQ(3u, side.size());  // the player and two: the field has two runway start positions
    for (const AvAirplane *w : side) {
        if (w == player) {
            continue;
        }
        EXPECT_STREQ("SAMPLE_TEAMJET", w->GetProperty().GetIdentifier());
        EXPECT_EQ(0, strncmp(w->placement.startPosition.GetArray(), "RW", 2)) << w->placement.startPosition.GetArray();
        EXPECT_EQ(9.0, w->gLimitOverride);
        ASSERT_NE(nullptr, AvDogfight::Of(w));
        EXPECT_EQ(333.0, AvDogfight::Of(w)->minimumAltitude);
    }
    EXPECT_EQ(0, Loops().GenerateInterceptWingman(setting));  // the runways are taken
}

// Tanks inside the regions of the id, primary targets of the side, flagged
// and of the strength asked; the generated ones counted when asked.
TEST_F(MissionGenerators, GroundTargetsStandInTheirRegion)
{
    EXPECT_EQ(1, Loops().GenerateGroundTarget(3, "", 1, 1, 1, AVMISSION_IFF_ENEMY, 6, 4));
    EXPECT_EQ(0, Loops().GenerateGroundTarget(3, "", 1, 1, 1, AVMISSION_IFF_ENEMY, 6, 4));
    EXPECT_EQ(0, Loops().GenerateGroundTarget(3, "", 1, 1, 1, AVMISSION_IFF_ENEMY, 99, 4));  // no such region
    int tanks = 0;
    for (AvGround *g = sim->FindNextGround(nullptr); g != nullptr; g = sim->FindNextGround(g)) {
        if (g->iff != AVMISSION_IFF_ENEMY) {
            continue;
        }
        ++tanks;
        const KwVec3 &p = g->GetPosition();
        EXPECT_TRUE(4000.0 <= p.x() && p.x() <= 5000.0 && -800.0 <= p.z() && p.z() <= 800.0) << p.x() << " " << p.z();
        EXPECT_EQ(1, g->primaryTarget);
        EXPECT_EQ(AVMISSION_GROUND_FLAGS, g->objectFlags & AVMISSION_GROUND_FLAGS);
        EXPECT_EQ(4, g->GetProperty().status.strength);
        EXPECT_EQ(AVGROUND_TANK, g->GetProperty().data.groundType);
    }
    EXPECT_EQ(3, tanks);
    // Without counting the existing ones, every call adds its number again.
    EXPECT_EQ(1, Loops().GenerateGroundTarget(2, "", 0, 0, 1, 0, 7, -1));
    EXPECT_EQ(1, Loops().GenerateGroundTarget(2, "", 0, 0, 1, 0, 7, -1));
}

}  // namespace
