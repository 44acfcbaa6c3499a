#include <gtest/gtest.h>

#include <math.h>

#include "core/kwconstants.h"
#include "tests/world/cockpit/needletips.h"
#include "world/cockpit/avinstrumentdials.h"
#include "world/cockpit/avinstrumentpanel.h"

namespace {

// The turn of a tip about the centre, clockwise from up, in turns.
double Turn(const AvDrawVertex &tip, int cx, int cy)
{
    double a = atan2(tip.x - cx, cy - tip.y) / (2 * KW_PI);
    return a < 0 ? a + 1 : a;
}

TEST(AvInstrumentDials, NeedlePointsClockwiseFromUp)
{
    AvInstrumentPicture p;
    AvDrawInstrumentNeedle(p, 100, 100, 50, 0.0);
    AvDrawInstrumentNeedle(p, 100, 100, 50, KW_PI / 2);
    std::vector<AvDrawVertex> tips = NeedleTips(p);
    ASSERT_EQ(2u, tips.size());
    EXPECT_NEAR(100.0, tips[0].x, 1e-9);
    EXPECT_NEAR(50.0, tips[0].y, 1e-9);
    EXPECT_NEAR(150.0, tips[1].x, 1e-9);
    ASSERT_EQ(4, p.shapes.BatchCount());  // a fan and a closed outline each
    EXPECT_EQ(6u, p.shapes.batches[1].vertices.size());
}

// 1500 m is 4921.26 ft: the long needle at 0.921 of a turn, the middle one
// at 0.492 and the short one at 0.0492.
TEST(AvInstrumentDials, AltimeterNeedlesReadFeet)
{
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawAltitude(p, 200, 200, 100, 1500.0);
    std::vector<AvDrawVertex> tips = NeedleTips(p);
    ASSERT_EQ(3u, tips.size());
    double feet = 1500.0 / 0.3048;
    EXPECT_NEAR(fmod(feet, 1000) / 1000, Turn(tips[0], 200, 200), 0.01);
    EXPECT_NEAR(0.492, Turn(tips[1], 200, 200), 0.01);
    EXPECT_NEAR(0.0492, Turn(tips[2], 200, 200), 0.01);
    EXPECT_NE(nullptr, p.Find("9"));
}

TEST(AvInstrumentDials, AirspeedLabelsFollowTheRange)
{
    const double table[][2] = {{180, 20}, {250, 40}, {350, 60}, {450, 80}, {600, 100}};
    for (const double *row : table) {
        EXPECT_EQ((int)row[1], AvAirspeedLabelStep(row[0])) << row[0];
    }
    AvDialSpeeds s;
    s.range = 250 * 1852.0 / 3600.0;
    s.vfe = s.range * 0.3;
    s.vno = s.range * 0.6;
    s.vne = s.range * 0.9;
    s.airspeed = s.range / 2;
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawAirspeed(p, 200, 200, 100, s);
    EXPECT_NE(nullptr, p.Find("40"));
    EXPECT_NE(nullptr, p.Find("240"));
    for (const AvTextItem &t : p.texts) {
        EXPECT_NE("20", t.text);  // a tick, but no label
    }
    std::vector<AvDrawVertex> tips = NeedleTips(p);
    ASSERT_EQ(1u, tips.size());
    EXPECT_NEAR(0.5 * s.arc / (2 * KW_PI), Turn(tips[0], 200, 200), 0.01);
}

// The arc changes colour where the bands begin: white, green, yellow, red
// on each of its three radii.
TEST(AvInstrumentDials, AirspeedArcCarriesItsColourBands)
{
    AvDialSpeeds s;
    s.range = 100;
    s.vfe = 30;
    s.vno = 60;
    s.vne = 90;
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawAirspeed(p, 200, 200, 100, s);
    int strips[4] = {};
    for (const AvDrawBatch &b : p.shapes.batches) {
        const AvDrawVertex &end = b.vertices.back();
        double r = hypot(end.x - 200, end.y - 200);
        if (b.type != AVDRAW_LINESTRIP || b.vertices.size() < 2 || r < 92 || r > 98) {
            continue;  // not the arc
        }
        const AvRgba &c = b.vertices.back().color;
        strips[c.b == 255 ? 0 : (c.r == 0 ? 1 : (c.g == 255 ? 2 : 3))]++;
    }
    EXPECT_EQ(3, strips[0]);
    EXPECT_EQ(3, strips[1]);
    EXPECT_EQ(3, strips[2]);
    EXPECT_EQ(3, strips[3]);
}

// A range of 0 would divide by zero: no scale, the needle at rest.
TEST(AvInstrumentDials, AirspeedWithoutRangeDrawsOnlyTheNeedleAtRest)
{
    AvDialSpeeds s;
    s.airspeed = 50;
    s.showMach = 1;
    s.mach = 0.85;
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawAirspeed(p, 200, 200, 100, s);
    std::vector<AvDrawVertex> tips = NeedleTips(p);
    ASSERT_EQ(1u, tips.size());
    EXPECT_NEAR(200.0, tips[0].x, 1e-9);
    EXPECT_EQ("M 0.8", p.Find("M ")->text.substr(0, 5));
}

// Heading 0: "N" at the top, "W" on the left; a quarter turn right brings
// "W" to the top.
TEST(AvInstrumentDials, HeadingCardTurnsWithTheHeading)
{
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawHeading(p, 200, 200, 100, 0.0);
    int lr = 80 * 9 / 10;
    EXPECT_NEAR(200.0, p.Find("N")->x, 1e-9);
    EXPECT_NEAR(200.0 - lr, p.Find("N")->y, 1e-9);
    EXPECT_NEAR(200.0 - lr, p.Find("W")->x, 1e-9);
    AvInstrumentPicture q;
    AvInstrumentPanel::DrawHeading(q, 200, 200, 100, KW_PI / 2);
    EXPECT_NEAR(200.0, q.Find("W")->x, 1e-9);
    EXPECT_NEAR(200.0 - lr, q.Find("W")->y, 1e-9);
}

TEST(AvInstrumentDials, CrossHairLeavesItsCentreOpen)
{
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawCrossHair(p, 100, 100, 20);
    EXPECT_EQ(1, p.CountLines(80, 100, 96, 100));
    EXPECT_EQ(1, p.CountLines(100, 120, 100, 104));
    EXPECT_EQ(4, p.shapes.BatchCount());
}

}  // namespace
