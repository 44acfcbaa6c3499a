/*
 * Drives the screen saver's demonstration code from its settings to a finished landing. The table
 * tests check single decisions: the landing kinds, day or night, and the viewpoint flags. The
 * others build a world, prepare a demonstration in it, and look at the airplanes, the console
 * lines or the random sequence that result. The SaverDemoRun fixture goes furthest: it prepares a
 * landing, puts a made-up clock under the simulation and steps it until a step reports the end.
 * The engine generator and the message console outlive a test, so tests that disturb them put the
 * generator's state back and clear the console.
 */
#include "screensaver/saverdemo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/screensaver/savernames.h"

#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "platform/avscreenmessage.h"
#include "screensaver/saverworker.h"
#include "simulation/avsimulation.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avautopilot.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

TEST(SaverDemo, TheEnabledLandingKindsAreListedAndNoneMeansNormalAndCarrier)
{
    struct Row {
        int normal, formation, carrier;
        std::vector<int> kinds;
    } rows[] = {
        {1, 1, 1, {SCREENSAVER_LANDING_NORMAL, SCREENSAVER_LANDING_FORMATION, SCREENSAVER_LANDING_CARRIER}},
        {0, 1, 0, {SCREENSAVER_LANDING_FORMATION}},
        {0, 0, 1, {SCREENSAVER_LANDING_CARRIER}},
        {0, 0, 0, {SCREENSAVER_LANDING_NORMAL, SCREENSAVER_LANDING_CARRIER}},
    };
    for (const Row &r : rows) {
        ScreenSaverConfig c;
        c.normal = r.normal, c.formation = r.formation, c.carrier = r.carrier;
        // Room for all three kinds at once, the most the function can list; n says how many were
        // written, so {0, 1, 0} compares a vector of just one.
        int kinds[3];
        const int n = ScreenSaverListLandingKinds(kinds, c);
        EXPECT_EQ(r.kinds, std::vector<int>(kinds, kinds + n));
    }
}

TEST(SaverDemo, DayOrNightFollowsTheSetting)
{
    // The automatic rows pair each hour with the random number that would give the opposite
    // answer, so they pass only if that number is ignored. Hours 7 and 18 are the first and last
    // of the day, 6 and 19 the nearest ones of the night. For the random setting 49 is still day
    // and 50 is night.
    struct Row {
        int environment, hour, random, night;
    } rows[] = {
        {SCREENSAVER_ENV_AUTO, 7, 99, 0},   {SCREENSAVER_ENV_AUTO, 18, 99, 0}, {SCREENSAVER_ENV_AUTO, 6, 0, 1},
        {SCREENSAVER_ENV_AUTO, 19, 0, 1},   {SCREENSAVER_ENV_RANDOM, 12, 49, 0}, {SCREENSAVER_ENV_RANDOM, 12, 50, 1},
        {SCREENSAVER_ENV_DAY, 23, 99, 0},   {SCREENSAVER_ENV_NIGHT, 12, 0, 1},
    };
    for (const Row &r : rows) {
        ScreenSaverConfig c;
        c.environment = r.environment;
        EXPECT_EQ(r.night, ScreenSaverChooseDayOrNight(c, r.hour, r.random)) << r.environment << " " << r.hour;
    }
}

// Without a field nothing can be shown: each case fails, an empty list with
// its line on the console, and the caller ends the simulation.
TEST(SaverDemo, APreparationWithoutAFieldFails)
{
    struct Row {
        const char *field;  // null: an empty list
        std::vector<std::string> lines;
    } rows[] = {{nullptr, {"Preparing Simulation...", "No field."}}, {"NOWHERE", {"Preparing Simulation..."}}};
    const unsigned seed = AvRandState();
    for (const Row &r : rows) {
        ScreenSaverConfig c;
        c.fields.Alloc(0, 0);
        if (r.field != nullptr) {
            ScreenSaverAddName(c.fields, r.field);
        }
        AvWorld world;
        aerotest::CaptureLog log;
        // Cleared for each row, since the lines left by the row before would otherwise be counted
        // in this one.
        avScreenMessage.Clear();
        AvDemoSetting demo(AVDEMO_LANDING);
        EXPECT_EQ(0, ScreenSaverPrepareDemo(world, c, demo));
        std::vector<std::string> lines;
        for (int i = 0; i < avScreenMessage.LineCount(); ++i) {
            lines.push_back(avScreenMessage.Line(i));
        }
        EXPECT_EQ(r.lines, lines);
        world.TerminateSimulation();
    }
    avScreenMessage.Clear();
    AvSrand(seed);
}

// Only the random setting takes a number from the engine generator: after
// any other the sequence goes on where it was.
TEST(SaverDemo, TheSceneDrawsARandomNumberOnlyForARandomDayOrNight)
{
    const unsigned seed = AvRandState();
    AvSrand(7);
    // The two declarators are evaluated in order, so these are the first and second numbers after
    // seed 7. A scene that draws nothing leaves first as the next number; one that draws once
    // leaves second.
    const int first = AvRand(), second = AvRand();
    for (int environment : {SCREENSAVER_ENV_AUTO, SCREENSAVER_ENV_RANDOM, SCREENSAVER_ENV_DAY, SCREENSAVER_ENV_NIGHT}) {
        ScreenSaverConfig c;
        c.environment = environment;
        AvWorld world;
        world.PrepareSimulation();
        // Seeded after PrepareSimulation, so that numbers drawn while preparing cannot shift the
        // sequence being checked.
        AvSrand(7);
        ScreenSaverSetScene(world, c);
        EXPECT_EQ(environment == SCREENSAVER_ENV_RANDOM ? second : first, AvRand()) << environment;
        if (environment != SCREENSAVER_ENV_AUTO) {  // the automatic one follows the clock
            // The random case repeats the rule on the number the scene must have drawn: 0 to 49
            // after the remainder is day, 50 to 99 night.
            const int night = environment == SCREENSAVER_ENV_RANDOM ? (first % 100 >= 50 ? 1 : 0)
                                                                    : (environment == SCREENSAVER_ENV_NIGHT ? 1 : 0);
            EXPECT_EQ(night, world.GetSimulation()->GetEnvironment()) << environment;
        }
        world.TerminateSimulation();
    }
    AvSrand(seed);
}

// A null pointer starts the walk, and the search gives null after the last airplane, so an empty
// simulation counts 0.
int CountAirplanes(const AvSimulation &sim)
{
    int n = 0;
    for (const AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        ++n;
    }
    return n;
}

// On the sample field: a demonstration starts with a landing airplane on
// its approach under the landing autopilot; a runway landing adds that one
// airplane, a formation landing two wingmen with it. Settings that name no
// field and no airplane (as without a settings file) take the data folder's
// first field and airplane.
TEST(SaverDemo, OnTheSampleFieldALandingIsSetUpWithItsAirplanes)
{
    aerotest::InFolder inData(AERO_SAMPLE_DATA);
    aerotest::CaptureLog log;
    const unsigned seed = AvRandState();
    AvWorld *world = ScreenSaverCreateWorld();
    ScreenSaverConfig settings;
    settings.extraAirplane = 0;
    AvDemoSetting demo(AVDEMO_LANDING);
    ASSERT_EQ(1, ScreenSaverPrepareDemo(*world, settings, demo));
    AvSimulation *sim = world->GetSimulation();
    ASSERT_NE(nullptr, sim);
    ASSERT_NE(nullptr, sim->GetPlayerAirplane());
    EXPECT_NE(nullptr, AvGetLandingAutopilot(*sim->GetPlayerAirplane()));
    // The settings name nothing, so template 0 here and for the field below shows that the
    // fallback took the first entry.
    EXPECT_STREQ(world->GetAirplaneTemplateName(0), sim->GetPlayerAirplane()->GetProperty().GetIdentifier());
    char field[256] = "";
    sim->GetLoadedField(field, sizeof(field), nullptr, nullptr, 0);
    EXPECT_STREQ(world->GetFieldTemplateName(0), field);
    const int before = CountAirplanes(*sim);
    EXPECT_GE(before, 1);

    struct Row {
        int kind, added;
    } rows[] = {{SCREENSAVER_LANDING_NORMAL, 1}, {SCREENSAVER_LANDING_FORMATION, 3}};
    for (const Row &r : rows) {
        // Counted afresh for each row because the earlier landing's airplanes stay in the
        // simulation: starting from 1, the normal landing makes 2 and the formation then makes 5.
        const int n = CountAirplanes(*sim);
        EXPECT_EQ(1, ScreenSaverSetUpLanding(*world, settings, r.kind)) << r.kind;
        EXPECT_EQ(n + r.added, CountAirplanes(*sim)) << r.kind;
    }
    ScreenSaverTerminateDemo(*world);
    delete world;
    avScreenMessage.Clear();
    AvSrand(seed);
}

TEST(SaverDemo, TheViewpointSettingsBecomeTheDemonstrationsFlags)
{
    // A pointer to member lets one loop switch each setting of the configuration in turn.
    struct Row {
        int ScreenSaverConfig::*setting;
        int flag;
    } rows[] = {
        {&ScreenSaverConfig::cockpitView, AVDEMO_VIEW_COCKPIT},
        {&ScreenSaverConfig::outsideView, AVDEMO_VIEW_SPOTPLANE},
        {&ScreenSaverConfig::ilsView, AVDEMO_VIEW_ILS},
        {&ScreenSaverConfig::airToGroundView, AVDEMO_VIEW_AIRTOGROUND},
        {&ScreenSaverConfig::groundToAirView, AVDEMO_VIEW_GROUNDTOAIR},
        {&ScreenSaverConfig::airToAirView, AVDEMO_VIEW_AIRTOAIR1},
        {&ScreenSaverConfig::airFromAirView, AVDEMO_VIEW_AIRTOAIR2},
    };
    for (const Row &r : rows) {
        ScreenSaverConfig c;
        // With every listed viewpoint off and a single one on, a flag wired to the wrong setting
        // shows up in the loop over all the flags below.
        for (const Row &o : rows) {
            c.*o.setting = 0;
        }
        c.*r.setting = 1;
        c.viewChangeInterval = 12.5;
        // Starts as another kind, so that the landing kind expected below can only come from the
        // fill.
        AvDemoSetting demo(AVDEMO_DOGFIGHT);
        ScreenSaverFillDemoSetting(demo, c);
        EXPECT_EQ(AVDEMO_LANDING, demo.kind);
        EXPECT_EQ(12.5, demo.interval);
        for (int f = 0; f < AVDEMO_NUM_VIEW; ++f) {
            EXPECT_EQ(f == r.flag ? 1 : 0, demo.viewFlags[f]) << r.flag << " " << f;
        }
    }
}

// A clock that moves by a tenth of a second per reading, so that a landing
// runs as fast as the machine steps it.
class TenthSecondClock : public AvSimulationHooks
{
public:
    // Advances before returning, so the first reading is 100 and the second 200.
    unsigned GetTickCount() override
    {
        now += 100;
        return now;
    }
    // Returns at once: simulated time moves by readings alone, and no real time is spent waiting.
    void Sleep(unsigned) override
    {
    }

private:
    unsigned now = 0;
};

// Googletest builds a new fixture for each test, so settings changed before Prepare reach that
// test only.
class SaverDemoRun : public testing::Test
{
protected:
    SaverDemoRun() : inData(AERO_SAMPLE_DATA), seed(AvRandState()), world(ScreenSaverCreateWorld())
    {
    }
    ~SaverDemoRun() override
    {
        // The simulation still points to the clock member, so it is detached before the
        // demonstration is torn down. There is no simulation if preparation never made one.
        if (world->GetSimulation() != nullptr) {
            world->GetSimulation()->SetHooks(nullptr);
        }
        ScreenSaverTerminateDemo(*world);
        delete world;
        avScreenMessage.Clear();
        AvSrand(seed);
    }
    // A test changes its settings before this call, as the demonstration is built from them here.
    // The clock is attached afterwards, because the simulation exists only once preparation has
    // made it.
    int Prepare()
    {
        SaverSampleLists(settings);
        settings.carrier = 0;  // a runway landing, whichever is drawn
        const int result = ScreenSaverPrepareDemo(*world, settings, demo);
        if (world->GetSimulation() != nullptr) {
            world->GetSimulation()->SetHooks(&clock);
        }
        return result;
    }

    // Members are initialised in this order, not in that of the constructor's list: the folder
    // must be entered and the seed read before the world is created.
    aerotest::InFolder inData;
    aerotest::CaptureLog log;
    unsigned seed;
    AvWorld *world;
    ScreenSaverConfig settings;
    AvDemoSetting demo{AVDEMO_LANDING};
    TenthSecondClock clock;
};

TEST_F(SaverDemoRun, TheLandingDemonstrationStartsWithTheSettingsAndNoEndTime)
{
    settings.ilsView = 0;
    settings.viewChangeInterval = 9.0;
    // Set beforehand so that the 0 expected below proves that preparation resets it.
    demo.userBreak = 1;
    ASSERT_EQ(1, Prepare());
    EXPECT_EQ(AVDEMO_LANDING, demo.kind);
    EXPECT_EQ(1e32, demo.endTime);
    EXPECT_EQ(9.0, demo.nextViewChange);
    EXPECT_EQ(0, demo.viewFlags[AVDEMO_VIEW_ILS]);
    EXPECT_EQ(0, demo.userBreak);
    EXPECT_STREQ("", world->GetSimulation()->GetRecorder().GetReplayCaption());
}

// Headless, with a frame of 0.1 s: the landing airplane lands and the
// demonstration ends by itself, long before the saver's limit.
TEST_F(SaverDemoRun, ALandingOnTheSampleFieldRunsToItsEnd)
{
    ASSERT_EQ(1, Prepare());
    AvSimulation *sim = world->GetSimulation();
    // Each step is 0.1 s, so this many steps pass the saver's limit with ten to spare; a limit of
    // 100 s would give 1010. The loop therefore stops even if the demonstration never does.
    const int limit = (int)(SCREENSAVER_LONGEST_DEMO / 0.1) + 10;
    int steps = 0;
    while (steps < limit && ScreenSaverStepDemo(*world, demo) == 1) {
        ++steps;
    }
    ASSERT_LT(steps, limit);
    RecordProperty("simulatedSeconds", (int)*world->GetSimulationTime());
    const AvAirplane *player = sim->GetPlayerAirplane();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(0, demo.userBreak);
    // Tells a landing that ended by itself from one cut off by the time limit, which also makes
    // the step return 0.
    EXPECT_LT(*sim->GetCurrentTime(), SCREENSAVER_LONGEST_DEMO) << "the landing never ended";
    const AvAutopilot *pilot = player->GetAutopilot();
    ASSERT_NE(nullptr, pilot);
    EXPECT_TRUE(pilot->GetLandingPhase() == 10 || player->GetProperty().GetSpeed() <= 0.5)
        << "phase " << pilot->GetLandingPhase() << " speed " << player->GetProperty().GetSpeed();
    EXPECT_EQ(1, player->GetProperty().IsActive());
    EXPECT_TRUE(player->GetProperty().IsOnGround()) << "ended at " << *sim->GetCurrentTime() << " s";
}

TEST_F(SaverDemoRun, ADemonstrationStillGoingAfterTheLimitEnds)
{
    ASSERT_EQ(1, Prepare());
    ASSERT_EQ(1, ScreenSaverStepDemo(*world, demo));
    // Jumps the time past the limit instead of stepping there. The step before it returned 1, so
    // the jump is what ends the demonstration, and without a user break.
    world->GetSimulation()->SetCurrentTime(SCREENSAVER_LONGEST_DEMO + 1.0);
    EXPECT_EQ(0, ScreenSaverStepDemo(*world, demo));
    EXPECT_EQ(0, demo.userBreak);
}

}  // namespace
