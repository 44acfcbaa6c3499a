#include <gtest/gtest.h>

#include <string.h>

#include "core/kwconstants.h"
#include "world/cockpit/avstrokefont.h"

namespace {

// Walks a glyph's strokes: calls f(kind, n, points) for each; false when the
// glyph runs past the end mark's place or a stroke is malformed.
template <class F>
bool ForEachStroke(const int *g, F f)
{
    const int *p = g + 1;
    for (int guard = 0; *p != -1; guard++) {
        if (guard > 64 || p[1] < 1 || p[1] > 64) {
            return false;
        }
        f(p[0], p[1], p + 2);
        p += 2 + 2 * p[1];
    }
    return true;
}

TEST(AvStrokeFont, EveryPrintableCodeHasAWellFormedGlyphInsideTheCell)
{
    for (int c = AVSTROKE_FIRST; c <= AVSTROKE_LAST; c++) {
        const int *g = AvStrokeGlyph(c);
        ASSERT_NE(nullptr, g) << c;
        EXPECT_EQ(c, g[0]);
        int strokes = 0;
        bool ok = ForEachStroke(g, [&](int kind, int n, const int *pt) {
            strokes++;
            if (kind == AVSTROKE_KIND_STRIP) {
                EXPECT_GE(n, 2) << (char)c;
            } else if (kind == AVSTROKE_KIND_LIST) {
                EXPECT_EQ(0, n % 2) << (char)c;
            } else {
                EXPECT_GE(n, 3) << (char)c;
            }
            for (int i = 0; i < n; i++) {
                EXPECT_TRUE(pt[2 * i] >= 0 && pt[2 * i] <= 100) << (char)c;
                EXPECT_TRUE(pt[2 * i + 1] >= -25 && pt[2 * i + 1] <= 100) << (char)c;
            }
        });
        EXPECT_TRUE(ok) << c;
        EXPECT_EQ(c == ' ' ? 0 : 1, strokes > 0 ? 1 : 0) << (char)c;
    }
}

TEST(AvStrokeFont, CodesOutsideThePrintableRangeHaveNoGlyph)
{
    for (int c : {-1, 0, 31, 127, 128, 255, 256}) {
        EXPECT_EQ(nullptr, AvStrokeGlyph(c)) << c;
    }
}

// The strokes given for these characters, as the table holds them.
TEST(AvStrokeFont, TheGivenGlyphsKeepTheirStrokes)
{
    const int zero[] = {'0', 1, 9, 25, 100, 75, 100, 100, 83, 100, 16, 75, 0, 25, 0, 0, 16, 0, 83, 25, 100,
                        2,   2, 87, 91, 12, 8,  -1};
    const int em[] = {'M', 1, 5, 0, 0, 0, 100, 50, 50, 100, 100, 100, 0, -1};
    const int dot[] = {'.', 0, 4, 37, 16, 62, 16, 62, 0, 37, 0, -1};
    const int dash[] = {'-', 2, 2, 12, 50, 87, 50, -1};
    EXPECT_EQ(0, memcmp(zero, AvStrokeGlyph('0'), sizeof zero));
    EXPECT_EQ(0, memcmp(em, AvStrokeGlyph('M'), sizeof em));
    EXPECT_EQ(0, memcmp(dot, AvStrokeGlyph('.'), sizeof dot));
    EXPECT_EQ(0, memcmp(dash, AvStrokeGlyph('-'), sizeof dash));
}

// Glyphs that differ only by strokes (O and 0, l and 1 and I) must not
// share a table entry, or text would be ambiguous.
TEST(AvStrokeFont, NoTwoGlyphsAreTheSame)
{
    for (int a = AVSTROKE_FIRST + 1; a <= AVSTROKE_LAST; a++) {
        for (int b = a + 1; b <= AVSTROKE_LAST; b++) {
            const int *ga = AvStrokeGlyph(a) + 1, *gb = AvStrokeGlyph(b) + 1;
            int n = 0;
            while (ga[n] == gb[n] && ga[n] != -1) {
                n++;
            }
            EXPECT_FALSE(ga[n] == -1 && gb[n] == -1) << (char)a << " " << (char)b;
        }
    }
}

// "-" at character width 11 and height 22, left-aligned at (100, 50): its
// line from (12, 50) to (87, 50) of the cell lands at x 100 + 12 / 10 and
// 100 + 87 / 10, y 50 - 50 / 5.
TEST(AvStrokeFont, LeftAlignedTextScalesTheCellToTheCharacterBox)
{
    AvDrawList list;
    AvStrokeTextLayout(list, 100, 50, "-", AvRgba(1, 2, 3), 11, 22, AVSTROKE_LEFT);
    ASSERT_EQ(1, list.BatchCount());
    const AvDrawBatch &b = list.batches[0];
    EXPECT_EQ(AVDRAW_LINELIST, b.type);
    ASSERT_EQ(2u, b.vertices.size());
    EXPECT_NEAR(101.2, b.vertices[0].x, 1e-9);
    EXPECT_NEAR(108.7, b.vertices[1].x, 1e-9);
    EXPECT_NEAR(40.0, b.vertices[0].y, 1e-9);
    EXPECT_EQ(0.5, b.vertices[0].z);
    EXPECT_EQ(3, b.vertices[0].color.b);
}

// Centred: n (cw + 1) / 2 to the left, the base line ch / 2 below; each
// character one width further; unknown characters keep their place.
TEST(AvStrokeFont, CentredTextAdvancesOneWidthACharacterAndSkipsUnknownCodes)
{
    AvDrawList list;
    AvStrokeTextLayout(list, 100, 50, "-\x01-", AvRgba(), 11, 22);
    ASSERT_EQ(2, list.BatchCount());
    double left = 100 - 3 * 12 / 2.0;
    EXPECT_NEAR(left + 1.2, list.batches[0].vertices[0].x, 1e-9);
    EXPECT_NEAR(left + 22 + 1.2, list.batches[1].vertices[0].x, 1e-9);
    EXPECT_NEAR(50 + 11 - 10, list.batches[0].vertices[0].y, 1e-9);
}

// A quarter turn: minus the angle about (x, y) turns the text's x axis
// onto screen -y (upward), so the dash stands upright above the point.
TEST(AvStrokeFont, RotatedTextTurnsAboutItsCentre)
{
    AvDrawList list;
    AvStrokeTextLayout(list, 100, 100, "-", AvRgba(), 11, 22, AVSTROKE_CENTRED, KW_PI / 2);
    ASSERT_EQ(1, list.BatchCount());
    const AvDrawVertex &a = list.batches[0].vertices[0], &b = list.batches[0].vertices[1];
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_GT(a.y - b.y, 7.0);
}

}  // namespace
