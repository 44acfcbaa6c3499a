// The run loops flown headless on the sample field, each driven by a table
// of scripted keys: a plain flight ends on the quit key, the endurance fight
// sends its waves until the player is shot down, the intercept and the
// close-air-support missions end with the result page's SUCCESS or FAILURE
// line as the flight went, and the score page follows. The generators'
// rules are checked on their own on set-ups placed by hand.

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "autopilot/avcombatorders.h"
#include "autopilot/avgroundattack.h"
#include "platform/null/avnulllog.h"
#include "simulation/chooser/avchooser.h"
#include "simulation/mission/avinterceptmissionsetting.h"
#include "simulation/mission/avsimmissionloops.h"
#include "tests/combat/combatfield.h"
#include "tests/support/testnulllog.h"
#include "world/airplane/avairplanestate.h"
#include "world/input/avcontrolnames.h"
#include "world/input/avinput.h"

namespace {

using aerotest::CombatField;

// Keys that come when the flight's clock reaches their time, in place of
// the platform's input while the script lives.
class TimedKeys : public AvInputSystem
{
public:
    TimedKeys(const AvSimulation *&sim, std::vector<std::pair<double, int>> keys) : sim(sim), keys(std::move(keys))
    {
        before = avInputSystem.Set(this);
    }
    ~TimedKeys()
    {
        avInputSystem.Set(before);
    }
    int PopKeyCode() override
    {
        if (next < keys.size() && sim != nullptr && *sim->GetCurrentTime() >= keys[next].first) {
            return keys[next++].second;
        }
        return 0;
    }

private:
    const AvSimulation *&sim;
    std::vector<std::pair<double, int>> keys;
    size_t next = 0;
    AvInputSystem *before;
};

// The pages' input: SPACE once each page has drawn a frame. The texts each
// frame drew are kept from the null layer's log, which is emptied at every
// look so that the flight's own calls cannot fill it.
class PageKeys : public AvChooserInput
{
public:
    int pops = 0;
    std::vector<std::string> drawn;
    int PopKeyCode() override
    {
        for (const std::string &call : aerotest::NullCalls("AvDrawString")) {
            drawn.push_back(call);
        }
        AvNullLogClear();
        ++pops;
        return pops % 3 == 0 ? AVKEY_SPACE : 0;
    }
    void GetMouseState(int &l, int &m, int &r, int &x, int &y) override
    {
        l = m = r = x = y = 0;
    }
};

// A clock of 25 ms frames, so that a loop flies as fast as the test runs.
class FrameClock : public AvHeadlessHooks
{
public:
    unsigned GetTickCount() override
    {
        return ticks += 25;
    }
    void Sleep(unsigned) override
    {
    }

private:
    unsigned ticks = 0;
};

class MissionLoops : public CombatField
{
protected:
    MissionLoops()
    {
        sim->SetHooks(&clock);
        watched = sim;
        sim->GetPages().SetPageInput(&pages);
    }
    ~MissionLoops() override
    {
        sim->GetPages().SetPageInput(nullptr);
    }
    void SetGoal(const char *line)
    {
        AvMissionGoal goal;
        ASSERT_EQ(1, goal.ReadLine(line, ""));
        sim->SetMissionGoal(goal);
    }
    // The result page's lines, as the mission judges the flight.
    std::vector<std::string> ResultLines()
    {
        KwArray<AvResultLine> lines;
        int accomplished = 0;
        sim->GetMission().GetMissionResultLines(lines, accomplished);
        std::vector<std::string> out;
        for (int i = 0; i < lines.GetN(); ++i) {
            out.push_back(lines[i].text.GetArray());
        }
        return out;
    }
    // Whether the pages after the flight drew the text in one of their frames.
    bool PagesDrew(const std::string &text) const
    {
        for (const std::string &call : pages.drawn) {
            if (call.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void NewFlight()
    {
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        watched = sim;
        sim->SetHooks(&clock);
        pages.drawn.clear();
        sim->GetPages().SetPageInput(&pages);
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
    }
    int CountSide(int iff) const
    {
        int n = 0;
        for (const AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
            n += a->iff == iff ? 1 : 0;
        }
        return n;
    }

    FrameClock clock;
    PageKeys pages;
    const AvSimulation *watched = nullptr;
};

const int kEsc = AVKEY_ESC;

TEST_F(MissionLoops, APlainFlightEndsOnTheQuitKey)
{
    AvAirplane *player = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 2000, 0), 0.0, 200.0);
    ASSERT_NE(nullptr, player);
    TimedKeys keys(watched, {{2.0, AVKEY_A}, {3.0, kEsc}, {3.5, AVKEY_A}, {4.0, kEsc}, {4.1, kEsc}});
    ASSERT_EQ(1, world.RunSimulation());
    EXPECT_NEAR(4.1, Now(), 0.1);  // a key between two ESC starts the count again
    EXPECT_EQ(1, player->GetProperty().IsActive());
    EXPECT_TRUE(PagesDrew("RESULT"));             // the score page
    EXPECT_FALSE(PagesDrew("MISSION RESULT"));    // no goal, no result page
}

// The waves come from 8 km out and grow; the player, flying straight on,
// is shot down, and the loop ends on its own a few seconds later.
TEST_F(MissionLoops, TheEnduranceFightSendsWavesUntilThePlayerIsShotDown)
{
    AvAirplane *player = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 4000, 0), 0.0, 200.0);
    ASSERT_NE(nullptr, player);
    TimedKeys keys(watched, {});
    ASSERT_EQ(1, world.RunEnduranceMode(1));
    EXPECT_NE(1, player->GetProperty().IsActive());
    EXPECT_GE(CountSide(AVMISSION_IFF_ENEMY), 1);
    EXPECT_LT(Now(), 600.0);
    EXPECT_LT(sim->GetMissionLoops().GetTimeRemaining(), 900.0);
    EXPECT_NE(nullptr, strstr(sim->GetRecorder().GetReplayCaption(), "TIME REMAIN"));
    EXPECT_TRUE(PagesDrew("RESULT"));
}

struct InterceptCase
{
    const char *name;
    double quitAt;  // s
    int survives;
};

// An attacker comes for the friendly primary target from 20 km out: a
// flight ended before it arrives leaves the target standing, one that goes
// on sees it destroyed; the result page says which.
TEST_F(MissionLoops, TheInterceptResultSaysWhatHappenedToTheTarget)
{
    const InterceptCase cases[] = {{"ended early", 30.0, 1}, {"flown on", 240.0, 0}};
    for (const InterceptCase &c : cases) {
        NewFlight();
        AvAirplane *player = AddFlying("SAMPLE_NAVYJET", 0, KwVec3(0, 3000, 0), 0.0, 200.0);
        AvGround *depot = AddGround("SAMPLE_TANK", 0, KwVec3(2000, 0, 2000));
        ASSERT_TRUE(player != nullptr && depot != nullptr);
        depot->primaryTarget = 1;
        SetGoal("MSSNGOAL DEFPRMGND 1");
        AvInterceptMissionSetting setting;
        setting.airCover = 0;
        setting.numWingman = 0;
        setting.numAttacker = 1;
        TimedKeys keys(watched, {{c.quitAt, kEsc}, {c.quitAt + 0.1, kEsc}});
        ASSERT_EQ(1, world.RunInterceptMission(setting));
        EXPECT_GE(CountSide(AVMISSION_IFF_ENEMY), 1) << c.name;
        EXPECT_EQ(c.survives, depot->IsAlive()) << c.name;
        const std::string expected = depot->IsAlive() == 1
                                         ? "SUCCESS: 1 ground vehicles/facilities survived."
                                         : "FAILURE: Only 0 ground vehicles/facilities survived (needed 1)";
        const std::vector<std::string> lines = ResultLines();
        ASSERT_EQ(1u, lines.size()) << c.name;
        EXPECT_EQ(expected, lines[0]) << c.name;
        EXPECT_TRUE(PagesDrew(expected)) << c.name;
        EXPECT_TRUE(PagesDrew("SCORE DETAILS")) << c.name;
    }
}

struct SupportCase
{
    const char *name;
    int armed;
};

// Ten friendly tanks stand in the field's friendly area and enemy tanks
// come in its enemy area: an attacker with missiles and a bomb destroys
// some, a player without weapons none; the result page counts them.
TEST_F(MissionLoops, TheCloseAirSupportResultSaysWhatWasDestroyed)
{
    const SupportCase cases[] = {{"an armed attacker", 1}, {"no weapons", 0}};
    for (const SupportCase &c : cases) {
        NewFlight();
        AvAirplane *player = AddFlying("SAMPLE_STRIKEJET", 0, KwVec3(0, 1500, 0), -KW_PI / 2.0, 200.0);
        ASSERT_NE(nullptr, player);
        if (c.armed == 1) {
            AvSetGroundAttackAutopilot(*player);
        } else {
            player->SendCommand("UNLOADWP");
            player->SendCommand("INITIGUN 0");
        }
        SetGoal("MSSNGOAL DESTROYPRMGND 1");
        TimedKeys keys(watched, {{300.0, kEsc}, {300.1, kEsc}});
        ASSERT_EQ(1, world.RunCloseAirSupportMission("SAMPLE_FIELD"));
        int friendly = 0, enemy = 0, destroyed = 0;
        for (const AvGround *g = sim->FindNextGround(nullptr); g != nullptr; g = sim->FindNextGround(g)) {
            friendly += g->iff == 0 && g->primaryTarget == 1 ? 1 : 0;
            enemy += g->iff == AVMISSION_IFF_ENEMY && g->primaryTarget == 1 ? 1 : 0;
            destroyed += g->iff == AVMISSION_IFF_ENEMY && g->IsAlive() != 1 ? 1 : 0;
        }
        EXPECT_EQ(10, friendly) << c.name;
        EXPECT_GE(enemy, 3) << c.name;
        EXPECT_EQ(c.armed == 1, destroyed >= 1) << c.name << " destroyed " << destroyed;
        char expected[128];
        if (destroyed >= 1) {
            snprintf(expected, sizeof(expected), "SUCCESS: %d ground targets have been destroyed.", destroyed);
        } else {
            snprintf(expected, sizeof(expected), "FAILURE: Only 0 ground targets have been destroyed (needed 1).");
        }
        const std::vector<std::string> lines = ResultLines();
        ASSERT_EQ(1u, lines.size()) << c.name;
        EXPECT_EQ(expected, lines[0]) << c.name;
        EXPECT_TRUE(PagesDrew(expected)) << c.name;
        EXPECT_TRUE(PagesDrew("SCORE DETAILS")) << c.name;
    }
}

}  // namespace
