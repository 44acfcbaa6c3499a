/*
 * Reads single lines of words, starting at word 1 behind the leading "GND", once as a colour and
 * once as a vector, and compares both with a table.
 */
#include <gtest/gtest.h>

#include "geometry/kwreadgeometry.h"

namespace {

TEST(KwReadGeometryTest, ColoursAreHeldToBytesAndVectorsReadNonFiniteAsZero)
{
    struct Case
    {
        const char *line;
        int red, green, blue;
        // The two readings of a word can differ: 1e999 gives 1 as a colour, from its leading
        // digits, but 0 as a coordinate, because it overflows a double.
        double x, y, z;
    } cases[] = {
        {"GND 0 128 255", 0, 128, 255, 0.0, 128.0, 255.0},
        {"GND -5 300 99999999999", 0, 255, 255, -5.0, 300.0, 99999999999.0},
        {"GND nan inf 1e999", 0, 0, 1, 0.0, 0.0, 0.0},
        {"GND 12", 12, 0, 0, 12.0, 0.0, 0.0},  // missing words read as 0
        {"GND 1.5 -2.25 abc", 1, 0, 0, 1.5, -2.25, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        KwLineWords words(c.line);
        KwRgbColor color = KwColorFromWords(words, 1);
        EXPECT_EQ(c.red, color.Red());
        EXPECT_EQ(c.green, color.Green());
        EXPECT_EQ(c.blue, color.Blue());
        KwVec3 v = KwVec3FromWords(words, 1);
        EXPECT_DOUBLE_EQ(c.x, v.x());
        EXPECT_DOUBLE_EQ(c.y, v.y());
        EXPECT_DOUBLE_EQ(c.z, v.z());
    }
}

}  // namespace
