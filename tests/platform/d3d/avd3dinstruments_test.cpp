// The instruments on a real device: stroke text, dials, the head-up display
// and the black-out veil, read back and checked at the pixels where their
// strokes must be.
#include <math.h>

#include "platform/d3d/avd3dinstruments.h"
#include "tests/platform/d3d/d3dfixture.h"
#include "world/avstrokefont.h"

namespace {

const uint32_t GREEN = 0x00FF00;

class D3dInstruments : public D3dFrame
{
};

// All 95 characters in a grid of 10 by 10 cells of 25 pixels, each glyph 16
// pixels wide and 20 high standing on its cell's base line. Each must leave
// ink inside its own cell, at the middle of its first stroke's first
// segment (so a glyph drawn misplaced or mis-scaled fails); the blank none.
TEST_F(D3dInstruments, EveryGlyphLeavesInkInsideItsCell)
{
    const int cw = 16, ch = 20, cell = 25;
    for (int c = AVSTROKE_FIRST; c <= AVSTROKE_LAST; c++) {
        int k = c - AVSTROKE_FIRST;
        char text[2] = {(char)c, 0};
        AvDrawStrokeTextLeft(k % 10 * cell + 4, k / 10 * cell + 19, text, D3dRgb(GREEN), cw, ch);
    }
    D3dPicture p = D3dGrab("strokefont");
    ASSERT_EQ(D3dRenderWindow::SIZE, p.width);
    for (int c = AVSTROKE_FIRST; c <= AVSTROKE_LAST; c++) {
        int k = c - AVSTROKE_FIRST, x0 = k % 10 * cell + 4, base = k / 10 * cell + 19;
        int ink = Ink(p, x0, base - ch, x0 + cw, base + ch / 4 + 1);
        if (c == ' ') {
            EXPECT_EQ(0, ink);
            continue;
        }
        EXPECT_GT(ink, 4) << (char)c;
        const int *g = AvStrokeGlyph(c);
        double gx = (g[3] + g[5]) / 2.0, gy = (g[4] + g[6]) / 2.0;
        if (g[2] < 2) {
            gx = g[3], gy = g[4];
        }
        int x = (int)lround(x0 + gx / 110.0 * cw), y = (int)lround(base - gy / 110.0 * ch);
        EXPECT_TRUE(p.NearAround(x, y, 1, GREEN)) << (char)c << " at " << x << "," << y;
    }
}

}  // namespace
