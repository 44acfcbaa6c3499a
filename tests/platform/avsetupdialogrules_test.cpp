// The weather and intercept dialogs' fields to and from their records.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "core/kwconstants.h"
#include "platform/avsetupdialogrules.h"
#include "world/seams/avdialogs.h"

namespace {

// The record holds radians, metres per second and metres. A direction of -90 degrees is shown as
// 270, 7.5 is shown as 15 half metres, and 4000 / 1600 gives 2.50.
TEST(AvWeatherTexts, ShowWholeDegreesHalfMetresAndMileUnits)
{
    AvWeatherChoice w;
    w.windDirection = -KW_PI / 2.0;
    w.windSpeed = 7.5;
    w.visibility = 4000.0;
    AvWeatherTexts t;
    AvWeatherToTexts(t, w);
    EXPECT_STREQ("270", t.direction);
    EXPECT_NEAR(1.5 * KW_PI, w.windDirection, 1e-12) << "the positive angle goes back into the record";
    EXPECT_STREQ("15", t.speed);
    EXPECT_STREQ("2.50", t.visibility);
}

TEST(AvWeatherTexts, FieldsComeBackWithinTheirBounds)
{
    struct Case
    {
        const char *direction, *speed, *visibility;
        int day, fog, taken;
        double windDirection, windSpeed, visibilityMetres;
        int night;
    };
    // Speed is halved and held between 0 and 10, so "30" gives 15 and then 10. Visibility is
    // multiplied by 1600 and held between 800 and 20000: "0.2" gives 320, raised to 800, and "20"
    // gives 32000, cut to 20000. One unreadable field rejects them all, even when the direction
    // was good.
    const Case cases[] = {
        {"90", "30", "0.2", 1, 1, 1, KW_PI / 2.0, 10.0, 800.0, 0},
        {"0", "-4", "20", 0, 0, 1, 0.0, 0.0, 20000.0, 1},
        {"45", "7", "3", 1, 0, 1, KW_PI / 4.0, 3.5, 4800.0, 0},
        {"north", "7", "3", 1, 0, 0, 1.0, 2.0, 3000.0, 1},
        {"45", "7", "", 1, 0, 0, 1.0, 2.0, 3000.0, 1},
    };
    for (const Case &c : cases) {
        AvWeatherChoice w;
        // Values that none of the cases produce, so a rejected set of fields can be seen to leave
        // the record alone.
        w.windDirection = 1.0;
        w.windSpeed = 2.0;
        w.visibility = 3000.0;
        w.night = 1;
        AvWeatherTexts t;
        snprintf(t.direction, sizeof(t.direction), "%s", c.direction);
        snprintf(t.speed, sizeof(t.speed), "%s", c.speed);
        snprintf(t.visibility, sizeof(t.visibility), "%s", c.visibility);
        EXPECT_EQ(c.taken, AvWeatherFromTexts(w, t, c.day, c.fog)) << c.direction << " " << c.visibility;
        EXPECT_NEAR(c.windDirection, w.windDirection, 1e-12);
        EXPECT_EQ(c.windSpeed, w.windSpeed);
        EXPECT_EQ(c.visibilityMetres, w.visibility);
        // The dialog asks for day while the record keeps night, so a taken value is inverted.
        EXPECT_EQ(c.night, w.night);
        EXPECT_EQ(c.taken == 1 ? c.fog : 0, w.fog);
    }
}

TEST(AvInterceptEntries, CountsTheCombosOfferAndNoOthers)
{
    struct Case
    {
        int wingmen, attackers, wingmanEntry, attackerEntry;
    };
    // The wingman list starts at 0, so entry and count agree; the attacker list starts at 1, so 5
    // attackers are entry 4. A count not on offer gives -1, no selection.
    const Case cases[] = {{0, 1, 0, 0}, {2, 5, 2, 4}, {1, 3, 1, 2}, {5, 12, -1, -1}, {-1, 0, -1, -1}};
    for (const Case &c : cases) {
        AvInterceptChoice i;
        i.numWingman = c.wingmen;
        i.numAttacker = c.attackers;
        EXPECT_EQ(c.wingmanEntry, AvInterceptWingmanEntry(i));
        EXPECT_EQ(c.attackerEntry, AvInterceptAttackerEntry(i));
    }
    AvInterceptChoice i;
    i.numWingman = 6;
    i.numAttacker = 40;
    AvInterceptFromEntries(i, -1, -1);
    EXPECT_EQ(6, i.numWingman) << "an empty combo keeps the count";
    EXPECT_EQ(40, i.numAttacker);
    AvInterceptFromEntries(i, 2, 0);
    EXPECT_EQ(2, i.numWingman);
    EXPECT_EQ(1, i.numAttacker);
}

}  // namespace
