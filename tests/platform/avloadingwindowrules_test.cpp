// What the weapon-loading window shows and what its buttons change.
#include <gtest/gtest.h>

#include <string>

#include "platform/avdialogids.h"
#include "platform/avloadingwindowrules.h"
#include "tests/support/testloading.h"
#include "world/seams/avdialogs.h"
#include "world/weapons/avweapontype.h"

namespace {

using aerotest::TestLoading;

std::string Count(const TestLoading &s, int row)
{
    char text[16];
    AvFormatLoadingCount(text, sizeof(text), s, row);
    return text;
}

TEST(AvLoadingWindow, KindsTheAirplaneCannotCarryShowADash)
{
    TestLoading s;
    const char *const shown[AVLOADING_ROWS] = {"2", "0", "-", "-", "-", "19"};
    for (int row = 0; row < AVLOADING_ROWS; row++) {
        EXPECT_EQ(shown[row], Count(s, row)) << row;
    }
    char text[16];
    AvFormatLoadingFuel(text, sizeof(text), s);
    EXPECT_STREQ("50%", text);
    EXPECT_STREQ("Loaded", AvGetSmokeText(1, 1));
    EXPECT_STREQ("Unloaded", AvGetSmokeText(0, 1));
    EXPECT_STRNE("Unloaded", AvGetSmokeText(0, 0));
}

TEST(AvLoadingWindow, ButtonsChangeTheLoadingThroughTheSelection)
{
    struct Case
    {
        int id;
        int fuelBefore;
        const char *what;
        int aim9, rockets, smoke, fuel;
    };
    const Case cases[] = {
        {IDC_AVLOADAIM9MORE, 50, "one more", 3, 19, 0, 50},
        {IDC_AVLOADAIM9LESS, 50, "one less", 1, 19, 0, 50},
        {IDC_AVLOADROCKETMORE, 50, "a hundred more, as many as fit", 2, 119, 0, 50},
        {IDC_AVLOADROCKETLESS, 50, "a hundred less", 2, 0, 0, 50},
        {IDC_AVLOADB500MORE, 50, "no bombs to load", 2, 19, 0, 50},
        {IDC_AVSMOKELOAD, 50, "smoke", 2, 19, 1, 50},
        {IDC_AVFUELMORE, 97, "fuel up to full", 2, 19, 0, 100},
        {IDC_AVFUELLESS, 3, "fuel down to empty", 2, 19, 0, 0},
        {IDC_AVFUELMORE, 50, "five more", 2, 19, 0, 55},
    };
    for (const Case &c : cases) {
        TestLoading s;
        s.fuel = c.fuelBefore;
        EXPECT_EQ(1, AvApplyLoadingCommand(s, c.id)) << c.what;
        EXPECT_EQ(c.aim9, s.counts[AVWEAPON_AIM9]) << c.what;
        EXPECT_EQ(c.rockets, s.counts[AVWEAPON_ROCKET]) << c.what;
        EXPECT_EQ(c.smoke, s.smoke) << c.what;
        EXPECT_EQ(c.fuel, s.fuel) << c.what;
    }
    TestLoading s;
    s.smoke = 1;
    EXPECT_EQ(1, AvApplyLoadingCommand(s, IDC_AVSMOKEUNLOAD));
    EXPECT_EQ(0, s.smoke);
    EXPECT_EQ(0, AvApplyLoadingCommand(s, IDC_AVFUELTEXT)) << "not a button";
}

}  // namespace
