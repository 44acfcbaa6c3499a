// The dogfight demonstration's choices: the pair of airplanes it watches and
// when the fight is over.

#include <gtest/gtest.h>

#include <set>

#include "autopilot/avdogfight.h"
#include "simulation/shared/avdemosetting.h"
#include "tests/combat/combatfield.h"
#include "world/airplane/avairplanestate.h"

namespace {

using aerotest::CombatField;

class DogfightDemo : public CombatField
{
protected:
    AvAirplane *Fighter(int iff, double x, double gLimit, const AvAirplane *target = nullptr)
    {
        AvAirplane *a = AddFlying("SAMPLE_NAVYJET", iff, KwVec3(x, 3000, 0), 0.0, 200.0);
        AvDogfight *d = new AvDogfight;
        d->gLimit = gLimit;
        d->keys.targetKey = target != nullptr ? target->GetSearchKey() : (unsigned)AVEXISTENCE_NO_KEY;
        a->SetAutopilot(d);
        return a;
    }
};

// The dogfighter of the largest G limit and its target, either way round;
// of several of one G limit each is picked now and then.
TEST_F(DogfightDemo, ThePairIsTheHardestPullingDogfighterAndItsTarget)
{
    AvAirplane *blue = Fighter(0, 0, 7.0);
    AvAirplane *red = Fighter(1, 2000, 9.0, blue);
    AvAirplane *other = Fighter(1, 4000, 6.0, blue);
    AvAirplane *first, *second;
    std::set<const AvAirplane *> firsts;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(1, sim->PickDogfightPair(first, second));
        EXPECT_TRUE((first == red && second == blue) || (first == blue && second == red));
        firsts.insert(first);
    }
    EXPECT_EQ(2u, firsts.size());  // both orders come
    // Of two of one G limit either leads the pair; the weaker third is never watched.
    static_cast<AvDogfight *>(blue->GetAutopilot())->gLimit = 9.0;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(1, sim->PickDogfightPair(first, second));
        EXPECT_TRUE(first != other && second != other);
    }
}

// A dogfighter whose target is dead is watched with the first live airplane
// of the other side; with none left there is no pair.
TEST_F(DogfightDemo, ADeadTargetGivesWayToTheFirstLiveEnemy)
{
    AvAirplane *dead = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 3000), 0.0, 200.0);
    AvAirplane *hunter = Fighter(0, 0, 9.0, dead);
    AvAirplane *alive = AddFlying("SAMPLE_NAVYJET", 1, KwVec3(0, 3000, 6000), 0.0, 200.0);
    dead->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    AvAirplane *first, *second;
    ASSERT_EQ(1, sim->PickDogfightPair(first, second));
    EXPECT_TRUE((first == hunter && second == alive) || (first == alive && second == hunter));
    alive->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    EXPECT_EQ(0, sim->PickDogfightPair(first, second));
    hunter->SetAutopilot(nullptr);
    EXPECT_EQ(0, sim->PickDogfightPair(first, second));
}

struct OverCase
{
    int side0, side1, wrecks;
    int over;
};

// Over unless an active airplane of IFF 0 and one of IFF 1 are both left.
TEST_F(DogfightDemo, TheFightIsOverWhenASideHasNoActiveAirplane)
{
    const OverCase cases[] = {{1, 1, 0, 0}, {2, 0, 0, 1}, {0, 2, 0, 1}, {1, 1, 1, 0}, {0, 0, 2, 1}};
    for (const OverCase &c : cases) {
        while (sim->GetNumAirplane() > 0) {
            sim->DeleteAirplane(sim->FindNextAirplane(nullptr));
        }
        for (int i = 0; i < c.side0; ++i) {
            AddFlying("SAMPLE_NAVYJET", 0, KwVec3(100.0 * i, 3000, 0), 0.0, 200.0);
        }
        for (int i = 0; i < c.side1; ++i) {
            AddFlying("SAMPLE_NAVYJET", 1, KwVec3(100.0 * i, 3000, 2000), 0.0, 200.0);
        }
        for (int i = 0; i < c.wrecks; ++i) {
            AddFlying("SAMPLE_NAVYJET", i % 2, KwVec3(100.0 * i, 3000, 4000), 0.0, 200.0)
                ->GetProperty()
                .SetAirplaneState(AVSTATE_DEADSPIN, 0);
        }
        EXPECT_EQ(c.over, sim->IsDogfightOver()) << c.side0 << c.side1 << c.wrecks;
    }
}

// The demonstration watches the pair. Once one of it is lost the view
// changes 8 s later, and with the fight over no new pair is found there: the
// demonstration ends, before the abort time 10 s after the fight.
TEST_F(DogfightDemo, TheDemonstrationEndsWhenNoPairIsLeftToWatch)
{
    AvAirplane *blue = Fighter(0, 0, 9.0);
    AvAirplane *red = Fighter(1, 0, 9.0);
    red->GetProperty().SetPosition(KwVec3(0, 3000, 3000));
    AvDemoSetting setting(AVDEMO_DOGFIGHT);
    const double end = 600.0;
    sim->PrepareDemo(setting, "DOGFIGHT", &end);
    EXPECT_TRUE(sim->GetCamera().GetViewTarget() == blue || sim->GetCamera().GetViewTarget() == red);
    EXPECT_EQ(AVVIEW_AIRTOAIR, sim->GetCamera().GetRequestedViewMode());
    red->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    double lostAt = -1.0;
    while (sim->DemoOneStep(setting, 0, 0) == 1 && Now() < 100.0) {
        lostAt = lostAt < 0.0 ? Now() : lostAt;
    }
    EXPECT_NEAR(8.0, Now() - lostAt, 0.2);
    EXPECT_NEAR(lostAt + 10.0, setting.abortTime, 0.2);
    EXPECT_EQ(0, setting.userBreak);
}

}  // namespace
