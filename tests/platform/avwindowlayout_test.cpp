// Child-window places and the window-size line.
#include <gtest/gtest.h>

#include "platform/avwindowlayout.h"

namespace {

TEST(AvChildWindowPlace, SquaresAtTheBottomCorners)
{
    const int cases[][7] = {
        // client w, h, index, side, left, top, result
        {800, 600, 0, 176, 0, 424, 1},
        {800, 600, 1, 176, 624, 424, 1},
        {640, 480, 1, 140, 500, 340, 1},
        {800, 600, 2, 0, 0, 0, 0},
        {800, 600, -1, 0, 0, 0, 0},
    };
    for (const int *c : cases) {
        int side = 0, left = 0, top = 0;
        EXPECT_EQ(c[6], AvChildWindowPlace(c[0], c[1], c[2], side, left, top)) << c[2];
        if (c[6]) {
            EXPECT_EQ(c[3], side);
            EXPECT_EQ(c[4], left);
            EXPECT_EQ(c[5], top);
        }
    }
}

TEST(AvWindowSizeLine, ParsesPlaceAndSizeFromExclusiveCorners)
{
    struct Case
    {
        const char *line;
        int ok, left, top, width, height;
    };
    const Case cases[] = {
        {"M 100 100 300 200", 1, 100, 100, 320, 240},
        {"m 10,20,650,500\n", 1, 10, 20, 640, 480},
        {"M\t8 16 1032 784 extra", 1, 8, 16, 1024, 768},
        {"M 100 100 300", 0, 0, 0, 0, 0},
        {"X 100 100 900 900", 0, 0, 0, 0, 0},
        {" M 100 100 900 900", 0, 0, 0, 0, 0},
        {"M 100 100 9x0 900", 0, 0, 0, 0, 0},
        {"M 1 2 99999999999999999999 4", 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        int left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(c.ok, AvParseWindowSizeLine(c.line, left, top, width, height)) << c.line;
        EXPECT_EQ(c.left, left) << c.line;
        EXPECT_EQ(c.top, top) << c.line;
        EXPECT_EQ(c.width, width) << c.line;
        EXPECT_EQ(c.height, height) << c.line;
    }
}

// Saved and restored again and again, a window keeps its size once its
// sides lie on multiples of 4 (the first save may move them by up to 3
// pixels); after that it neither grows nor shrinks.
TEST(AvWindowSizeLine, ReopeningNeverGrowsTheWindow)
{
    int left = 13, top = 7, width = 643, height = 481;
    for (int round = 0; round < 5; round++) {
        char line[64];
        AvFormatWindowSizeLine(line, sizeof line, left, top, left + width, top + height);
        int w, h;
        ASSERT_EQ(1, AvParseWindowSizeLine(line, left, top, w, h)) << line;
        EXPECT_NEAR(width, w, round == 0 ? 3 : 0) << round;
        EXPECT_EQ(height, h) << round;
        width = w;
    }
    EXPECT_EQ(12, left);
}

}  // namespace
