#include "screensaver/saverdemo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/avrandom.h"
#include "platform/avscreenmessage.h"
#include "simulation/avworld.h"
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

}  // namespace
