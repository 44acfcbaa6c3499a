#include "core/avscale.h"

#include <math.h>

#include <gtest/gtest.h>

namespace {

// Cut toward zero, held to the field's ends, and a value that is not a
// number at the low end: the byte and nibble fields of the payloads and
// record samples.
TEST(AvScaleToRange, CutsTowardZeroAndHoldsToTheEnds)
{
    const struct {
        double value, scale;
        int lo, hi, want;
    } cases[] = {
        {0.8, 99.0, 0, 99, 79},       // 79.2
        {-0.25, 99.0, -99, 99, -24},  // -24.75: toward zero, not down
        {1.0, 255.0, 0, 255, 255},    // the end itself
        {0.5, 255.0, 0, 255, 127},    // 127.5
        {1.2, 99.0, 0, 99, 99},
        {-2.0, 99.0, -99, 99, -99},
        {-0.1, 15.0, 0, 15, 0},
        {INFINITY, 15.0, 0, 15, 15},
        {-INFINITY, 15.0, 0, 15, 0},
        {NAN, 255.0, 0, 255, 0},
        {NAN, 99.0, -99, 99, -99},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.want, AvScaleToRange(c.value, c.scale, c.lo, c.hi)) << c.value << " x " << c.scale;
    }
}

}  // namespace
