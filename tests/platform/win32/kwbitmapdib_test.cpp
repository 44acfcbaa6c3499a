// The DIB section of a bitmap, made by the Windows layer.
#include <windows.h>

#include <gtest/gtest.h>

#include "geometry/image/kwbitmap.h"

namespace {

// Three pixels of 3 bytes make 9, padded to 12 because a DIB line is a multiple of four bytes. Row
// 0 comes first in memory, which is the bottom line. Bytes are stored blue, green, red: 1, 2, 3
// becomes 3, 2, 1. Pixel 2 of row 1 starts at byte 2 * 3 = 6.
TEST(KwRgbaBitmapDib, LinesHoldTheRowsBottomUpWithPadding)
{
    KwRgbaBitmap b;
    ASSERT_EQ(KWOK, b.Create(3, 2));
    b.SetRGBA(0, 0, 1, 2, 3, 255);
    b.SetRGBA(2, 1, 4, 5, 6, 255);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    HBITMAP handle = (HBITMAP)b.CreateDibSection(dc);
    ASSERT_NE(nullptr, handle);
    DIBSECTION dib;
    ASSERT_EQ((int)sizeof(dib), GetObject(handle, sizeof(dib), &dib));
    EXPECT_EQ(3, dib.dsBm.bmWidth);
    EXPECT_EQ(2, dib.dsBm.bmHeight);
    EXPECT_EQ(24, dib.dsBm.bmBitsPixel);
    EXPECT_EQ(12, dib.dsBm.bmWidthBytes);
    const unsigned char *bits = (const unsigned char *)dib.dsBm.bmBits;
    const unsigned char line0[12] = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const unsigned char line1[12] = {0, 0, 0, 0, 0, 0, 6, 5, 4, 0, 0, 0};
    EXPECT_EQ(0, memcmp(bits, line0, 12));
    EXPECT_EQ(0, memcmp(bits + 12, line1, 12));
    DeleteObject(handle);
    DeleteDC(dc);
}

}  // namespace
