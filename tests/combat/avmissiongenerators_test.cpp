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
