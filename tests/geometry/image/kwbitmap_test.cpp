/*
 * Checks the bitmap's operations by giving pixels values that tell where they came from, running
 * one operation, and reading back which source pixel ended up where. Number writes each pixel's
 * own coordinates and a tag; Pixel and RowOrigins read them back. The scaling test uses one
 * channel only, through FillReds and Reds, because it checks computed values and not positions.
 */
#include "geometry/image/kwbitmap.h"

#include <limits.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"

namespace {

// Pixel (x, y) = (x, y, tag, 255), so every pixel tells where it came from.
void Number(KwRgbaBitmap &b, int width, int height, unsigned char tag = 0)
{
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on with the
    // bitmap as it is. Coordinates are stored in one byte each, so they are unique only up to 256
    // in each direction.
    ASSERT_EQ(KWOK, b.Create(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.SetRGBA(x, y, (unsigned char)x, (unsigned char)y, tag, 255);
        }
    }
}

// Returns ints so that gtest prints numbers and not characters. The position must lie inside the
// bitmap, since the address is read without a test.
std::vector<int> Pixel(const KwRgbaBitmap &b, int x, int y)
{
    const unsigned char *p = b.PixelAddress(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The y channel of column 0, row by row: where each row came from.
std::vector<int> RowOrigins(const KwRgbaBitmap &b)
{
    std::vector<int> origins;
    for (int y = 0; y < b.Height(); ++y) {
        // 9 is the value the scroll test fills with in this channel, so such a row is new and not
        // moved. A picture numbered with tag 9 would be misread here.
        origins.push_back(b.PixelAddress(0, y)[2] == 9 ? -1 : b.PixelAddress(0, y)[1]);
    }
    return origins;
}

TEST(KwRgbaBitmap, CreateFillsOpaqueBlackAndRefusesBadSizes)
{
    KwRgbaBitmap b;
    ASSERT_EQ(KWOK, b.Create(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ((std::vector<int>{0, 0, 0, 255}), Pixel(b, x, y));
        }
    }
    // Rows follow each other without padding at four bytes a pixel: row 1 of a 3-wide bitmap
    // starts 12 bytes in.
    EXPECT_EQ(b.GetPixelBuffer() + 4 * 3, b.GetRow(1));
    // 32768 x 16384 pixels of four bytes make 2^31 bytes, one more than an int can hold. A width
    // of 0 is accepted, but the height then becomes 0 as well.
    struct Row {
        int w, h;
        KWRESULT result;
    } rows[] = {{-1, 2, KWERR}, {2, -1, KWERR}, {0, 5, KWOK}, {1 << 15, 1 << 14, KWERR},
                {INT_MAX, INT_MAX, KWERR}};
    for (const Row &r : rows) {
        // Gives the bitmap a size again before each row, so that the zeros below show that Create
        // drops the old picture even when it refuses the new size.
        ASSERT_EQ(KWOK, b.Create(2, 2));
        EXPECT_EQ(r.result, b.Create(r.w, r.h)) << r.w << "x" << r.h;
        EXPECT_EQ(0, b.Width());
        EXPECT_EQ(0, b.Height());
    }
    aerotest::FailAllocations fail;
    EXPECT_EQ(KWERR, b.Create(4, 4));
    EXPECT_EQ(0, b.Width());
}

TEST(KwRgbaBitmap, SettersTestTheRange)
{
    KwRgbaBitmap b;
    ASSERT_EQ(KWOK, b.Create(3, 2));
    // Each refused position is outside in one coordinate only. (3, 0) would fall on pixel (0, 1)
    // in memory, so testing the offset against the buffer's size would not catch it.
    struct Row {
        int x, y, result;
    } rows[] = {{-1, 0, 0}, {3, 0, 0}, {0, -1, 0}, {0, 2, 0}, {INT_MIN, 0, 0}, {2, 1, 1}};
    for (const Row &r : rows) {
        EXPECT_EQ(r.result, b.SetRGBA(r.x, r.y, 1, 2, 3, 4)) << r.x << "," << r.y;
        EXPECT_EQ(r.result, b.SetR(r.x, r.y, 5));
        EXPECT_EQ(r.result, b.SetG(r.x, r.y, 6));
        EXPECT_EQ(r.result, b.SetB(r.x, r.y, 7));
        EXPECT_EQ(r.result, b.SetA(r.x, r.y, 8));
    }
    // SetRGBA wrote 1, 2, 3, 4 first; the single setters then replaced each channel in turn.
    EXPECT_EQ((std::vector<int>{5, 6, 7, 8}), Pixel(b, 2, 1));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 255}), Pixel(b, 0, 0));
}

TEST(KwRgbaBitmap, ScrollAndFlipMoveWholeRows)
{
    // A positive n moves rows to higher y: with 2, row 2 holds old row 0 and rows 0 and 1 are
    // filled. At n = 5, the height, or beyond it either way, nothing of the old picture remains.
    // INT_MIN is listed because its negation does not fit in an int.
    struct Row {
        int n;
        std::vector<int> origins;  // -1: filled
    } rows[] = {
        {0, {0, 1, 2, 3, 4}},        {2, {-1, -1, 0, 1, 2}}, {-2, {2, 3, 4, -1, -1}},
        {5, {-1, -1, -1, -1, -1}},   {-7, {-1, -1, -1, -1, -1}},
        {INT_MIN, {-1, -1, -1, -1, -1}},
    };
    for (const Row &r : rows) {
        KwRgbaBitmap b;
        Number(b, 2, 5);
        EXPECT_EQ(KWOK, b.Scroll(r.n, 0, 0, 9, 1));
        EXPECT_EQ(r.origins, RowOrigins(b)) << r.n;
    }
    KwRgbaBitmap b;
    Number(b, 2, 3);
    b.Flip();
    EXPECT_EQ((std::vector<int>{2, 1, 0}), RowOrigins(b));
    EXPECT_EQ((std::vector<int>{1, 2, 0, 255}), Pixel(b, 1, 0));
}

TEST(KwRgbaBitmap, CopyClipsAtTheRightAndTop)
{
    KwRgbaBitmap source;
    Number(source, 2, 2, 7);
    // At (1, 2) only source row 0 fits, in columns 1 and 2, so two pixels arrive. With x =
    // 0xffffffff, adding source column 1 wraps round to 0 in 32 bits; nothing may be copied there.
    struct Row {
        unsigned int x, y;
        int copied;  // pixels that received a source pixel
    } rows[] = {{0, 0, 4}, {2, 2, 1}, {1, 2, 2}, {3, 0, 0}, {0xffffffffu, 0, 0}};
    for (const Row &r : rows) {
        KwRgbaBitmap target;
        ASSERT_EQ(KWOK, target.Create(3, 3));
        EXPECT_EQ(KWOK, target.Copy(source, r.x, r.y));
        int copied = 0;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (target.PixelAddress(x, y)[2] == 7) {
                    ++copied;
                    EXPECT_EQ((std::vector<int>{x - (int)r.x, y - (int)r.y, 7, 255}),
                              Pixel(target, x, y));
                }
            }
        }
        EXPECT_EQ(r.copied, copied) << r.x << "," << r.y;
    }
}

TEST(KwRgbaBitmap, CopyRowsKeepsInsideTheBuffer)
{
    KwRgbaBitmap wide;
    Number(wide, 4, 1, 7);
    // The target is one run of 6 pixels and the copy starts at index 2 * y + x, so x need not lie
    // inside a row: (-2, 1) starts at index 0. From (0, 2) the four pixels would take indices 4 to
    // 7, and the row is left out whole, not cut.
    struct Row {
        int x, y;
        int copied;
    } rows[] = {
        {0, 0, 4},   // one 4-pixel row fills rows 0 and 1 of the 2-wide target
        {0, 1, 4},   // rows 1 and 2
        {0, 2, 0},   // would run past the end
        {1, 0, 4},
        {0, -1, 0},  // before the start
        {-2, 1, 4},
    };
    for (const Row &r : rows) {
        KwRgbaBitmap target;
        ASSERT_EQ(KWOK, target.Create(2, 3));
        EXPECT_EQ(KWOK, target.CopyRows(wide, r.x, r.y));
        int copied = 0;
        for (int i = 0; i < 6; ++i) {
            copied += target.GetPixelBuffer()[4 * i + 2] == 7;
        }
        EXPECT_EQ(r.copied, copied) << r.x << "," << r.y;
    }
}

TEST(KwRgbaBitmap, TransferFlags)
{
    KwRgbaBitmap source;
    Number(source, 2, 3, 7);  // 2 wide, 3 high
    struct Row {
        unsigned int flags;
        int x, y;
        int tx, ty;    // a target pixel
        int sx, sy;    // the source pixel it must hold, or -1 for untouched
    } rows[] = {
        {0, 0, 0, 1, 2, 1, 2},
        {KWBITMAP_MIRROR_X, 0, 0, 0, 1, 1, 1},
        {KWBITMAP_MIRROR_Y, 0, 0, 0, 0, 0, 2},
        {KWBITMAP_TRANSPOSE, 0, 0, 2, 1, 1, 2},  // source row i to column x + i
        {KWBITMAP_TRANSPOSE, 0, 0, 0, 2, -1, -1},
        {0, -1, -2, 0, 0, 1, 2},                 // clipped on the left and bottom
        {0, 3, 3, 3, 3, 0, 0},
        {0, 4, 0, 3, 0, -1, -1},
    };
    for (const Row &r : rows) {
        KwRgbaBitmap target;
        ASSERT_EQ(KWOK, target.Create(4, 4));
        EXPECT_EQ(KWOK, target.Transfer(source, r.x, r.y, r.flags));
        std::vector<int> expected = r.sx < 0 ? std::vector<int>{0, 0, 0, 255}
                                             : std::vector<int>{r.sx, r.sy, 7, 255};
        EXPECT_EQ(expected, Pixel(target, r.tx, r.ty)) << "flags " << r.flags;
    }
}

TEST(KwRgbaBitmap, TransferWithAlphaTestCopiesOnlyOpaqueOntoOpaque)
{
    KwRgbaBitmap source, target;
    ASSERT_EQ(KWOK, source.Create(3, 1));
    source.SetRGBA(0, 0, 10, 10, 10, 255);
    source.SetRGBA(1, 0, 20, 20, 20, 0);
    // Alpha 254 is treated like 0: only a source pixel of 255 is copied.
    source.SetRGBA(2, 0, 30, 30, 30, 254);
    ASSERT_EQ(KWOK, target.Create(3, 1));
    target.Clear(1, 1, 1, 255);
    target.Transfer(source, 0, 0, KWBITMAP_ALPHA_TEST);
    EXPECT_EQ(10, target.PixelAddress(0, 0)[0]);
    EXPECT_EQ(1, target.PixelAddress(1, 0)[0]);
    EXPECT_EQ(1, target.PixelAddress(2, 0)[0]);
}

// Channel 0 of every pixel, row by row.
std::vector<int> Reds(const KwRgbaBitmap &b)
{
    std::vector<int> reds;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            reds.push_back(b.PixelAddress(x, y)[0]);
        }
    }
    return reds;
}

// Needs width * height values, row by row; the other channels keep what Create gave them.
void FillReds(KwRgbaBitmap &b, int width, int height, const std::vector<int> &reds)
{
    ASSERT_EQ(KWOK, b.Create(width, height));
    for (int i = 0; i < width * height; ++i) {
        b.SetR(i % width, i / width, (unsigned char)reds[(size_t)i]);
    }
}

// Results are cut, not rounded. Enlarging, the pixel at column 1, row 1 lies between 50 and 85,
// and 58.75 gives 58. Shrinking averages blocks: (30 + 50 + 255 + 255) / 4 = 147.5 gives 147. When
// one side grows and the other shrinks, single pixels are picked and the last column maps to the
// last, hence 9 and not 8.
TEST(KwRgbaBitmap, ScaleFromPicksTheMethodBySize)
{
    struct Row {
        const char *name;
        int sw, sh;
        std::vector<int> source;
        int w, h;
        std::vector<int> expected;
    } rows[] = {
        // Bilinear over one cell: rows at g = row / 4, columns at f = col / 4.
        {"enlarge", 2, 2, {0, 100, 200, 40}, 4, 4,
         {0, 25, 50, 75, 50, 58, 67, 76, 100, 92, 85, 77, 150, 126, 102, 78}},
        {"shrink", 4, 2, {10, 20, 30, 50, 30, 40, 255, 255}, 2, 1, {25, 147}},
        {"same size", 2, 2, {1, 2, 3, 4}, 2, 2, {1, 2, 3, 4}},
        {"mixed", 3, 1, {7, 8, 9}, 2, 2, {7, 9, 7, 9}},
        {"one-pixel source enlarged", 1, 1, {5}, 3, 2, {5, 5, 5, 5, 5, 5}},
        {"one-column target", 3, 2, {1, 2, 3, 4, 5, 6}, 1, 3, {1, 1, 4}},
    };
    for (const Row &r : rows) {
        KwRgbaBitmap source, target;
        FillReds(source, r.sw, r.sh, r.source);
        EXPECT_EQ(KWOK, target.ScaleFrom(r.w, r.h, source));
        EXPECT_EQ(r.expected, Reds(target)) << r.name;
    }
}

TEST(KwRgbaBitmap, ScaleFromItselfAndFailedCreate)
{
    KwRgbaBitmap b;
    Number(b, 2, 2);
    // Source and target are the same object, so the pixels must survive the target being given its
    // size.
    EXPECT_EQ(KWOK, b.ScaleFrom(2, 2, b));
    EXPECT_EQ((std::vector<int>{1, 1, 0, 255}), Pixel(b, 1, 1));
    // The result is KWOK even for a size that cannot be made; the failure shows only in the empty
    // bitmap.
    EXPECT_EQ(KWOK, b.ScaleFrom(-1, 2, b));
    EXPECT_EQ(0, b.Width());
}

}  // namespace
