/*
 * Checks a colour of three byte channels: conversion from and to fractions, packing into 15 bits,
 * the blue-to-red scale, and the indexed and named colours. Conversions from fractions truncate
 * after scaling by 255 and clamp to 0..255, and the tables sit on the values where rounding or a
 * missing clamp would give another byte. Channels are compared through one helper that prints the
 * colour found when a row fails.
 */
#include "geometry/kwcolor.h"

#include <math.h>

#include <gtest/gtest.h>

namespace {

::testing::AssertionResult RgbIs(const KwRgbColor &c, int r, int g, int b)
{
    if (c.Red() == r && c.Green() == g && c.Blue() == b) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << c.Red() << ", " << c.Green() << ", " << c.Blue() << ")";
}

TEST(KwRgbColor, FractionsTruncateAndClamp)
{
    // Scaling truncates: 0.999 * 255 = 254.745 gives 254 and 0.5 * 255 = 127.5 gives 127. The
    // value 1e300 does not fit an int and NAN has no integer value, so both must be settled before
    // the conversion, whose result would otherwise be undefined.
    struct Row {
        double f;
        int byte;
    } rows[] = {{1.0, 255}, {0.999, 254}, {1.5, 255}, {-0.5, 0}, {0.5, 127}, {0.0, 0}, {1e300, 255}, {NAN, 0}};
    for (const Row &r : rows) {
        KwRgbColor c;
        c.SetFractions(r.f, 0.0, 1.0);
        EXPECT_TRUE(RgbIs(c, r.byte, 0, 255)) << r.f;
        EXPECT_TRUE(RgbIs(KwRgbColor(1.0, r.f, 0.0), 255, r.byte, 0)) << r.f;
    }
    KwRgbColor c;
    c.SetClampedBytes(-3, 128, 300);
    EXPECT_TRUE(RgbIs(c, 0, 128, 255));
    double r, g, b;
    c.GetFractions(r, g, b);
    EXPECT_EQ(0.0, r);
    // Reading back divides the byte by 255, so 128 gives slightly more than one half.
    EXPECT_EQ(128 / 255.0, g);
    EXPECT_EQ(1.0, b);
    EXPECT_EQ(1.0, c.BlueFraction());
    int ir, ig, ib;
    c.GetBytes(ir, ig, ib);
    EXPECT_EQ(128, ig);
}

// Green sits in the high bits, then red, then blue.
TEST(KwRgbColor, FifteenBitLayout)
{
    // A channel becomes five bits by rounding to the nearest multiple of 8, capped at 31: 3 gives
    // 0, 4 gives 1, 11 gives 1 and 12 gives 2. The cap matters from 252 upwards, where rounding
    // alone would reach 32 and spill into the neighbouring field.
    struct Row {
        int r, g, b;
        unsigned int packed;
    } pack[] = {
        {255, 255, 255, 0x7FFF}, {251, 0, 0, 31u << 5}, {3, 4, 0, 1u << 10}, {0, 255, 0, 0x7C00},
        {0, 0, 255, 0x001F},     {252, 0, 0, 31u << 5}, {11, 12, 13, (2u << 10) | (1u << 5) | 2u},
    };
    for (const Row &p : pack) {
        KwRgbColor c;
        c.SetClampedBytes(p.r, p.g, p.b);
        EXPECT_EQ(p.packed, c.To15Bit()) << p.r << " " << p.g << " " << p.b;
    }
    // Reading scales by 255/31 and truncates: 1 gives 8 and 30 gives 246, from 246.8. The top bit
    // belongs to no channel, so 0x8000 reads as black.
    struct Read {
        unsigned int v;
        int r, g, b;
    } read[] = {
        {0x7FFF, 255, 255, 255}, {0x8000, 0, 0, 0}, {1u << 10, 0, 8, 0},
        {30u << 5, 246, 0, 0},   {0x001F, 0, 0, 255}, {0xFFFF, 255, 255, 255},
    };
    for (const Read &r : read) {
        KwRgbColor c;
        c.SetFrom15Bit(r.v);
        EXPECT_TRUE(RgbIs(c, r.r, r.g, r.b)) << std::hex << r.v;
    }
}

TEST(KwRgbColor, ColorScale)
{
    // The scale passes blue, cyan, green, yellow and red at steps of a quarter, moving one channel
    // at a time. Halfway through the first step, at 0.125, green is 127. Values beyond either end
    // keep the end colour.
    struct Row {
        double t;
        int r, g, b;
    } rows[] = {
        {-1.0, 0, 0, 255}, {0.0, 0, 0, 255},   {0.125, 0, 127, 255}, {0.25, 0, 255, 255},
        {0.5, 0, 255, 0},  {0.75, 255, 255, 0}, {0.875, 255, 127, 0}, {1.0, 255, 0, 0}, {7.0, 255, 0, 0},
    };
    for (const Row &r : rows) {
        KwRgbColor c;
        c.SetColorScale(r.t);
        EXPECT_TRUE(RgbIs(c, r.r, r.g, r.b)) << r.t;
    }
}

TEST(KwRgbColor, IndexedAndNamedColours)
{
    // Indices wrap by eight, so 9 gives the blue of 1 and 15 the light grey of 7. Negative ones do
    // not wrap: -1 gives dark grey, not the colour of 7.
    struct Row {
        int i;
        int r, g, b;
    } rows[] = {{9, 0, 0, 255}, {8, 63, 63, 63}, {-1, 63, 63, 63}, {-9, 63, 63, 63}, {2, 255, 0, 0},
                {7, 191, 191, 191}, {15, 191, 191, 191}, {6, 255, 255, 0}};
    for (const Row &r : rows) {
        EXPECT_TRUE(RgbIs(KwColorByIndex(r.i), r.r, r.g, r.b)) << r.i;
    }
    // The indexed blue is an object of its own, apart from the named one, while repeated calls of
    // the named function return the same object.
    EXPECT_NE(&KwColorByIndex(1), &KwColorBlue());
    EXPECT_EQ(&KwColorBlue(), &KwColorBlue());
    EXPECT_TRUE(RgbIs(KwColorDarkBlue(), 0, 0, 127));
    EXPECT_TRUE(RgbIs(KwColorDarkGrey(), 63, 63, 63));
    EXPECT_TRUE(RgbIs(KwColorMagenta(), 255, 0, 255));
    // 0.78125 * 255 = 199.2, which truncates to 199.
    EXPECT_TRUE(RgbIs(KwColorGreyLevel(0.78125), 199, 199, 199));
    EXPECT_EQ(1, KwColorWhite() != KwColorYellow());
    EXPECT_EQ(0, KwColorWhite() != KwRgbColor(1.0, 1.0, 1.0));
    EXPECT_EQ(1, KwColorWhite() == KwRgbColor(1.0, 1.0, 1.0));
}

}  // namespace
