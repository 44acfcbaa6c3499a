// The sixteen weapon shapes of the sample folder load without a message.

#include <gtest/gtest.h>

#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/weapons/avweaponshapes.h"
#include "world/weapons/avweapontype.h"

// Loads the shapes once, then checks the lookup both ways: a shape for each listed kind in each
// form, and null for kinds without one or a form out of range.
TEST(SampleWeaponShapes, AllSixteenLoadWithoutAMessage)
{
    aerotest::InFolder in(AERO_SAMPLE_DATA);
    aerotest::CaptureLog log;
    // A failed load ends the test here and prints the captured log, since the lookups below depend
    // on it.
    ASSERT_EQ(1, AvLoadWeaponShapes()) << log.AllText();
    EXPECT_EQ("", log.AllText());
    const int kinds[] = {AVWEAPON_AIM9, AVWEAPON_AGM65, AVWEAPON_B500, AVWEAPON_ROCKET, AVWEAPON_AIM120,
                         AVWEAPON_B250};
    for (int kind : kinds) {
        for (int form = AVWEAPONSHAPE_FLYING; form <= AVWEAPONSHAPE_COARSE; ++form) {
            EXPECT_NE(nullptr, AvGetWeaponShape(kind, form)) << kind << " " << form;
        }
    }
    EXPECT_EQ(nullptr, AvGetWeaponShape(AVWEAPON_FLARE, AVWEAPONSHAPE_FLYING));
    EXPECT_EQ(nullptr, AvGetWeaponShape(AVWEAPON_DEBRIS, AVWEAPONSHAPE_FLYING));
    // AIM9 has shapes in the loop above, so null here can only come from the form number.
    EXPECT_EQ(nullptr, AvGetWeaponShape(AVWEAPON_AIM9, 3));
}
