#include "screensaver/saverdemo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "platform/avscreenmessage.h"
#include "screensaver/saverworker.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"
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
        int kinds[3];
        const int n = ScreenSaverListLandingKinds(kinds, c);
        EXPECT_EQ(r.kinds, std::vector<int>(kinds, kinds + n));
    }
}

TEST(SaverDemo, DayOrNightFollowsTheSetting)
{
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

// Without a field nothing can be shown: each case fails with its line on the
// console, and the caller ends the simulation.
TEST(SaverDemo, APreparationWithoutAFieldFailsWithItsMessage)
{
    struct Row {
        const char *field;  // null: an empty list
        const char *last;
    } rows[] = {{nullptr, "No field."}, {"NOWHERE", "No field could be loaded."}};
    const unsigned seed = AvRandState();
    for (const Row &r : rows) {
        ScreenSaverConfig c;
        c.fields.Alloc(0, 0);
        if (r.field != nullptr) {
            ScreenSaverAddName(c.fields, r.field);
        }
        AvWorld world;
        aerotest::CaptureLog log;
        avScreenMessage.Clear();
        EXPECT_EQ(0, ScreenSaverPrepareDemo(world, c));
        ASSERT_GE(avScreenMessage.LineCount(), 2);
        EXPECT_STREQ("Preparing Simulation...", avScreenMessage.Line(0));
        EXPECT_STREQ(r.last, avScreenMessage.Line(avScreenMessage.LineCount() - 1));
        world.TerminateSimulation();
    }
    avScreenMessage.Clear();
    AvSrand(seed);
}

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
// airplane, a formation landing two wingmen with it.
TEST(SaverDemo, OnTheSampleFieldALandingIsSetUpWithItsAirplanes)
{
    aerotest::InFolder inData(AERO_SAMPLE_DATA);
    aerotest::CaptureLog log;
    const unsigned seed = AvRandState();
    AvWorld *world = ScreenSaverCreateWorld();
    ScreenSaverConfig settings;
    settings.extraAirplane = 0;
    ASSERT_EQ(1, ScreenSaverPrepareDemo(*world, settings));
    AvSimulation *sim = world->GetSimulation();
    ASSERT_NE(nullptr, sim);
    ASSERT_NE(nullptr, sim->GetPlayerAirplane());
    EXPECT_NE(nullptr, AvGetLandingAutopilot(*sim->GetPlayerAirplane()));
    const int before = CountAirplanes(*sim);
    EXPECT_GE(before, 1);

    struct Row {
        int kind, added;
    } rows[] = {{SCREENSAVER_LANDING_NORMAL, 1}, {SCREENSAVER_LANDING_FORMATION, 3}};
    for (const Row &r : rows) {
        const int n = CountAirplanes(*sim);
        EXPECT_EQ(1, ScreenSaverSetUpLanding(*world, settings, r.kind)) << r.kind;
        EXPECT_EQ(n + r.added, CountAirplanes(*sim)) << r.kind;
    }
    ScreenSaverTerminateDemo(*world);
    delete world;
    avScreenMessage.Clear();
    AvSrand(seed);
}

}  // namespace
