// The 16-bit fields of the compact payloads: scaled, cut toward zero and
// limited to -32767..32767 so that neither end wraps to the other sign.

#include "network/avnetvalue.h"

#include <math.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"

namespace {

TEST(AvNetValue, ScaledValuesCutTowardZeroWithinBothEnds)
{
    const struct {
        double value, scale;
        int want;
    } cases[] = {
        {-12.34, 10.0, -123}, {2500.5, 1.0, 2500}, {-0.99, 1.0, 0},     {1e6, 1.0, 32767},
        {-1e6, 1.0, -32767},  {32767.9, 1.0, 32767}, {INFINITY, 10.0, 32767}, {-INFINITY, 10.0, -32767},
        {NAN, 10.0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.want, AvScaleToShort(c.value, c.scale)) << c.value << " x " << c.scale;
    }
}

// An angle or rate in steps of pi/32768: pi itself (32768 steps) does not
// fit and is held at 32767; -pi likewise at -32767.
TEST(AvNetValue, AnglesInStepsOfPiOver32768)
{
    const struct {
        double radians;
        int want;
    } cases[] = {
        {KW_PI / 2, 16384}, {-KW_PI / 4, -8192}, {0.0625, 651}, {-0.2, -2086}, {KW_PI, 32767}, {-KW_PI, -32767},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.want, AvAngleToShort(c.radians)) << c.radians;
    }
    EXPECT_DOUBLE_EQ(KW_PI / 2, AvShortToAngle(16384));
    EXPECT_DOUBLE_EQ(-KW_PI, AvShortToAngle(-32768));
}

}  // namespace
