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

// Returned as a std::string so that the comparison is of the text and not of pointers.
std::string Count(const TestLoading &s, int row)
{
    char text[16];
    AvFormatLoadingCount(text, sizeof(text), s, row);
    return text;
}

TEST(AvLoadingWindow, KindsTheAirplaneCannotCarryShowADash)
{
    TestLoading s;
    // A "0" is a kind the airplane can carry but has none of, while a dash is a kind it cannot
    // carry at all. The numbers are those a new TestLoading starts with.
    const char *const shown[AVLOADING_ROWS] = {"2", "0", "-", "-", "-", "19"};
    for (int row = 0; row < AVLOADING_ROWS; row++) {
        EXPECT_EQ(shown[row], Count(s, row)) << row;
    }
    char text[16];
    AvFormatLoadingFuel(text, sizeof(text), s);
    EXPECT_STREQ("50%", text);
    EXPECT_STREQ("Loaded", AvGetSmokeText(1, 1));
    EXPECT_STREQ("Unloaded", AvGetSmokeText(0, 1));
    // With 0 as the second argument the text has to differ from the plain "Unloaded"; its exact
    // words are left open.
    EXPECT_STRNE("Unloaded", AvGetSmokeText(0, 0));
}

// Each weapon button asks the selection for one more or one less of its
// kind, a hundred rockets at a time (the airplane decides what fits);
// fuel goes in steps of five within 0 and 100 %.
TEST(AvLoadingWindow, ButtonsAskTheSelectionForTheirChange)
{
    struct Case
    {
        int id;
        const char *what;
        int kind, change;
    };
    const Case cases[] = {
        {IDC_AVLOADAIM9MORE, "one more", AVWEAPON_AIM9, 1},
        {IDC_AVLOADAIM9LESS, "one less", AVWEAPON_AIM9, -1},
        {IDC_AVLOADAIM120MORE, "one more", AVWEAPON_AIM120, 1},
        {IDC_AVLOADAIM120LESS, "one less", AVWEAPON_AIM120, -1},
        {IDC_AVLOADAGM65MORE, "one more", AVWEAPON_AGM65, 1},
        {IDC_AVLOADAGM65LESS, "one less", AVWEAPON_AGM65, -1},
        {IDC_AVLOADB500MORE, "one more", AVWEAPON_B500, 1},
        {IDC_AVLOADB500LESS, "one less", AVWEAPON_B500, -1},
        {IDC_AVLOADB250MORE, "one more", AVWEAPON_B250, 1},
        {IDC_AVLOADB250LESS, "one less", AVWEAPON_B250, -1},
        {IDC_AVLOADROCKETMORE, "a hundred more", AVWEAPON_ROCKET, 100},
        {IDC_AVLOADROCKETLESS, "a hundred less", AVWEAPON_ROCKET, -100},
    };
    for (const Case &c : cases) {
        // A new selection for each button, so the kind and change it recorded can only come from
        // this command.
        TestLoading s;
        EXPECT_EQ(1, AvApplyLoadingCommand(s, c.id)) << c.what;
        // Only the request is checked, not a count: the command passes the change on and leaves
        // the decision to the selection.
        EXPECT_EQ(c.kind, s.askedKind) << c.what << " " << c.id;
        EXPECT_EQ(c.change, s.askedChange) << c.what << " " << c.id;
    }
    const struct {
        int id, before, after;
    } fuel[] = {{IDC_AVFUELMORE, 50, 55}, {IDC_AVFUELMORE, 97, 100}, {IDC_AVFUELLESS, 50, 45}, {IDC_AVFUELLESS, 3, 0}};
    // The steps are cut at the ends: 97 + 5 would be 102 and gives 100, and 3 - 5 would be -2 and
    // gives 0.
    for (const auto &f : fuel) {
        TestLoading s;
        s.fuel = f.before;
        EXPECT_EQ(1, AvApplyLoadingCommand(s, f.id));
        EXPECT_EQ(f.after, s.fuel) << f.before;
        EXPECT_EQ(0, s.askedKind) << "fuel asks for no weapon";
    }
    // One selection serves both smoke buttons, so unloading starts from smoke that is loaded and
    // the 0 is a real change. The command's result tells whether the id was one of its buttons,
    // and the fuel text's id gives 0.
    TestLoading s;
    EXPECT_EQ(1, AvApplyLoadingCommand(s, IDC_AVSMOKELOAD));
    EXPECT_EQ(1, s.smoke);
    EXPECT_EQ(1, AvApplyLoadingCommand(s, IDC_AVSMOKEUNLOAD));
    EXPECT_EQ(0, s.smoke);
    EXPECT_EQ(0, AvApplyLoadingCommand(s, IDC_AVFUELTEXT)) << "not a button";
}

}  // namespace
