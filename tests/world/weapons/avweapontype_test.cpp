/*
 * Checks that weapon kinds and their names convert both ways, and what either direction gives for
 * input it does not know.
 */
#include "world/weapons/avweapontype.h"

#include <gtest/gtest.h>

namespace {

TEST(AvWeaponType, NamesOfTheLoadableKindsGoBothWays)
{
    for (int kind = AVWEAPON_AIM9; kind <= AVWEAPON_B250; ++kind) {
        EXPECT_EQ(kind, AvWeaponTypeFromString(AvWeaponTypeToString(kind))) << kind;
    }
    const int unnamed[] = {AVWEAPON_GUN, AVWEAPON_SMOKE, AVWEAPON_NULL, AVWEAPON_DEBRIS, -1, 9};
    for (int kind : unnamed) {
        EXPECT_STREQ("NULL", AvWeaponTypeToString(kind)) << kind;
    }
    // Matching is exact: lower case, a missing digit or a trailing blank each give AVWEAPON_NULL.
    const char *const strangers[] = {"aim9", "AIM", "AIM9 ", "GUN", "NULL", ""};
    for (const char *name : strangers) {
        EXPECT_EQ(AVWEAPON_NULL, AvWeaponTypeFromString(name)) << name;
    }
    EXPECT_EQ(AVWEAPON_NULL, AvWeaponTypeFromString(nullptr));
}

}  // namespace
