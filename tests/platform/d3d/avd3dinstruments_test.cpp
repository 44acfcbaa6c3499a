// The instruments on a real device: stroke text, dials, the head-up display
// and the black-out veil, read back and checked at the pixels where their
// strokes must be.
#include <math.h>

#include "core/kwconstants.h"
#include "platform/d3d/avd3dinstruments.h"
#include "tests/platform/d3d/d3dfixture.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/ground/avils.h"
#include "world/cockpit/avvorindicator.h"
#include "world/cockpit/avinstrumentdials.h"
#include "world/cockpit/avinstrumentpanel.h"
#include "world/cockpit/avstrokefont.h"

namespace {

class D3dInstruments : public D3dFrame
{
protected:
    // Every stroke of the text leaves ink of its colour where it should be:
    // at the middle of its first segment (a fan: of its first two corners'
    // middle and the third corner, inside it).
    static void ExpectLegible(const D3dPicture &p, const AvTextItem &t, uint32_t rgb)
    {
        AvDrawList list;
        AvStrokeTextLayout(list, t.x, t.y, t.text.c_str(), t.color, t.cw, t.ch, t.align, t.angle);
        ASSERT_GT(list.BatchCount(), 0) << t.text;
        for (const AvDrawBatch &b : list.batches) {
            const AvDrawVertex &a = b.vertices[0], &e = b.vertices[1];
            double x = (a.x + e.x) / 2, y = (a.y + e.y) / 2;
            if (b.type == AVDRAW_TRIANGLEFAN) {
                x = (x + b.vertices[2].x) / 2;
                y = (y + b.vertices[2].y) / 2;
            }
            EXPECT_TRUE(p.NearAround((int)lround(x), (int)lround(y), 1, rgb)) << t.text << " at " << x << "," << y;
        }
    }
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
        AvDrawStrokeTextLeft(k % 10 * cell + 4, k / 10 * cell + 19, text, D3dRgb(D3D_GREEN), cw, ch);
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
        EXPECT_TRUE(p.NearAround(x, y, 1, D3D_GREEN)) << (char)c << " at " << x << "," << y;
    }
}

// The display over the whole window at 120 kt, 2000 ft, heading 0: the
// "ALT" caption, the speed and altitude labels on the centre row and the
// heading label "36" under the centre mark are drawn stroke by stroke.
TEST_F(D3dInstruments, HeadUpDisplayTextsAreLegible)
{
    AvHeadUpDisplay hud;
    hud.SetRect(0, 0, 256, 256);
    AvHudState s;
    s.airspeed = 120 * 1852.0 / 3600.0;
    s.altitude = 2000 * 0.3048;
    s.throttle = 0.6;
    AvDrawHeadUpDisplay(hud, s);
    D3dPicture p = D3dGrab("hud");
    AvInstrumentPicture layout;
    hud.Layout(s, layout);
    for (const char *text : {"ALT", "120 ", "2000 ", "36", "35", "01"}) {
        const AvTextItem *t = layout.Find(text);
        ASSERT_NE(nullptr, t) << text;
        ExpectLegible(p, *t, D3D_GREEN);
    }
    EXPECT_TRUE(p.NearAround(128 - 12, 128, 1, D3D_GREEN));  // the boresight cross
    EXPECT_TRUE(p.Near(128, 128, 0x000000));
    EXPECT_TRUE(p.Near(60, 200, 0x000000));
}

// Airspeed, altimeter and heading dials and the cross hair, one in each
// quarter of the window; their labels legible, the needles where they
// point.
TEST_F(D3dInstruments, PanelDialsShowTheirLabelsAndNeedles)
{
    AvDialSpeeds speeds;
    speeds.range = 200 * 1852.0 / 3600.0;
    speeds.vfe = speeds.range * 0.3;
    speeds.vno = speeds.range * 0.6;
    speeds.vne = speeds.range * 0.9;
    speeds.airspeed = speeds.range / 4;
    AvDrawAirspeedDial(64, 64, 60, speeds);
    AvDrawAltitudeDial(192, 64, 60, 250 * 0.3048);
    AvDrawHeadingDial(64, 192, 60, 0.0);
    AvDrawCrossHair(192, 192, 40);
    D3dPicture p = D3dGrab("panel");
    AvInstrumentPicture airspeed, altitude, heading;
    AvInstrumentPanel::DrawAirspeed(airspeed, 64, 64, 60, speeds);
    AvInstrumentPanel::DrawAltitude(altitude, 192, 64, 60, 250 * 0.3048);
    AvInstrumentPanel::DrawHeading(heading, 64, 192, 60, 0.0);
        ExpectLegible(p, *airspeed.Find("40"), D3D_WHITE);
    ExpectLegible(p, *altitude.Find("5"), D3D_WHITE);
    ExpectLegible(p, *heading.Find("N"), D3D_WHITE);
    ExpectLegible(p, *heading.Find("W"), D3D_WHITE);
    // The altimeter's long needle at a quarter turn: 250 ft to the right.
    EXPECT_TRUE(p.NearAround(192 + 30, 64, 1, 0x505050) || p.NearAround(192 + 30, 64, 1, D3D_WHITE));
    EXPECT_TRUE(p.NearAround(192 - 30, 192, 1, D3D_WHITE));  // the cross hair's arm
    EXPECT_TRUE(p.Near(192, 192, 0x000000));             // and its open centre
}

}  // namespace

namespace {

// The world's indicators draw through the device's 2-D lines: the ILS
// needles (full deflection at 5 degrees aside) and the VOR box's frame.
TEST_F(D3dInstruments, IlsNeedlesAndVorFrameReachTheDevice)
{
    AvILS ils;
    ils.Set(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 10000);
    KwVec3 viewer(1000 * tan(2.5 * KW_PI / 180), 0, 1000);
    double lateral, vertical;
    ASSERT_EQ(1, ils.GetDeviation(lateral, vertical, viewer));
    ils.DrawIndicator(viewer, D3dRgb(D3D_GREEN));
    AvDrawVorDmeIndicator(20, 20, 100, 60, 0.0, nullptr, "", KwVec3());
    D3dPicture p = D3dGrab("ils");
    int cx = 128, cy = 256 * 2 / 3, dx = 256 / 6;
    int x = cx + (int)(lateral * dx / 5.0);
    EXPECT_NEAR(cx + dx / 2, x, 1);
    EXPECT_TRUE(p.NearAround(x, cy + 20, 1, D3D_GREEN));          // the localizer needle
    EXPECT_TRUE(p.NearAround(cx - dx + 5, cy, 1, D3D_GREEN));     // the glide-slope needle
    EXPECT_TRUE(p.NearAround(70, 20, 1, D3D_GREEN));              // the VOR frame's top
    EXPECT_TRUE(p.Near(70, 35, 0x000000));
}

}  // namespace

namespace {

// Level flight, eye at the origin: the 0 rung 100 m ahead from 20 to 32 m
// right of the view axis, the dashed -10 rung below it, the marker of a
// velocity straight ahead on the centre with its wings 0.1 to 0.18 m out
// at 5 m, and a ring around a target on the left.
TEST_F(D3dInstruments, PitchLadderAndFlightPathMarkerInTheScene)
{
    View3D(KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    AvDrawPitchLadder(KwAttitude(0, 0, 0), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), D3dRgb(D3D_GREEN));
    AvDrawFlightPathMarker(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 0, 80), D3dRgb(D3D_GREEN));
    // A target 900 m ahead, 300 m left: a ring of 50 m, 7 pixels across.
    AvDrawTargetCircle(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(-300, 0, 900), KwVec3(-300, 0, 900),
                       D3dRgb(D3D_GREEN), "", 0, 0, 10);
    D3dPicture p = D3dGrab("ladder");
    EXPECT_TRUE(p.NearAround(128 + 128 * 26 / 100, 128, 1, D3D_GREEN));
    EXPECT_TRUE(p.NearAround(128 - 128 * 26 / 100, 128, 1, D3D_GREEN));
    int below = 128 + (int)lround(128 * tan(10 * KW_PI / 180));
    EXPECT_TRUE(p.NearAround(128 + (int)lround(128 * 20.5 / 98.48), below, 1, D3D_GREEN));
    EXPECT_TRUE(p.Near(128 + 128 * 26 / 100, 100, 0x000000));
    EXPECT_TRUE(p.NearAround(128 + (int)lround(128 * 0.15 / 5), 128, 1, D3D_GREEN));
    int tx = 128 - (int)lround(128.0 * 300 / 900), ring = (int)lround(128.0 * 50 / 900);
    EXPECT_TRUE(p.NearAround(tx + ring, 128, 1, D3D_GREEN));
    EXPECT_TRUE(p.NearAround(tx, 128 - ring, 1, D3D_GREEN));
    EXPECT_TRUE(p.Near(tx, 128, 0x000000));
}

}  // namespace
