// The head-up display's layout on a 640 x 480 rectangle at the origin:
// centre (320, 240), heading scale on y = 80, 10 pixels a degree.
#include <gtest/gtest.h>

#include <math.h>

#include "core/kwconstants.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "world/cockpit/avheadupdisplay.h"

namespace {

// A test changes s, calls Layout and reads the picture. The state carries over from one layout to
// the next within a test, so only what differs is set again.
class HeadUpDisplay : public ::testing::Test
{
protected:
    HeadUpDisplay()
    {
        hud.SetArea(320, 240, 640, 480);
    }
    const AvInstrumentPicture &Layout()
    {
        // Starting from an empty picture keeps the shapes and texts of the layout before from
        // answering for this one.
        picture = AvInstrumentPicture();
        hud.Layout(s, picture);
        return picture;
    }
    // Finds a text by its beginning. If there is none the test fails but goes on with an empty
    // item instead of a null pointer. The reference points into the picture and is good only until
    // the next Layout.
    const AvTextItem &Text(const char *prefix)
    {
        static const AvTextItem none{};
        const AvTextItem *t = picture.Find(prefix);
        EXPECT_NE(nullptr, t) << prefix;
        return t ? *t : none;
    }
    static bool Is(const AvRgba &c, int r, int g, int b)
    {
        return c.r == r && c.g == g && c.b == b;
    }
    AvHeadUpDisplay hud;
    AvHudState s;
    AvInstrumentPicture picture;
};

// The label of the tick under the centre mark starts 12 pixels left of it,
// 20 above the scale (3 more for the stroke font's descenders).
TEST_F(HeadUpDisplay, HeadingScaleReadsTensOfDegreesAtTheCentre)
{
    struct Case
    {
        // Headings grow to the left, against the compass: a quarter turn of +pi/2 reads 27 and
        // -pi/2 reads 09. North reads 36, not 00.
        double heading;
        const char *label;
    } cases[] = {{0.0, "36"}, {-KW_PI / 2, "09"}, {KW_PI / 2, "27"}};
    for (const Case &c : cases) {
        s.heading = c.heading;
        Layout();
        const AvTextItem *t = nullptr;
        for (const AvTextItem &item : picture.texts) {
            // 320 - 12 = 308 and 80 - 20 - 3 = 57. The label is sought by its place, so that a
            // wrong text there shows up as such.
            if (item.x == 308 && item.y == 57) {
                t = &item;
            }
        }
        ASSERT_NE(nullptr, t) << c.label;
        EXPECT_EQ(c.label, t->text);
    }
}

TEST_F(HeadUpDisplay, ThrottleFillRisesWithTheThrottleAndTurnsRedWithAfterburner)
{
    s.throttle = 0.5;
    Layout();
    const AvDrawBatch *fill = nullptr;
    // The first triangle fan of the picture is taken for the throttle fill, so a fan laid out
    // ahead of it would be checked instead.
    for (const AvDrawBatch &b : picture.shapes.batches) {
        if (b.type == AVDRAW_TRIANGLEFAN && !fill) {
            fill = &b;
        }
    }
    ASSERT_NE(nullptr, fill);
    EXPECT_DOUBLE_EQ(400.0, fill->vertices[0].y);  // 10 H / 12
    // The full bar is 640 / 16 = 40 pixels high and y grows downward, so half throttle ends at 400
    // - 20 = 380.
    EXPECT_DOUBLE_EQ(380.0, fill->vertices[2].y);  // half of W / 16
    EXPECT_TRUE(Is(fill->vertices[0].color, 0, 255, 0));
    s.afterburner = 1;
    Layout();
    for (const AvDrawBatch &b : picture.shapes.batches) {
        if (b.type == AVDRAW_TRIANGLEFAN) {
            EXPECT_TRUE(Is(b.vertices[0].color, 255, 0, 0));
            break;
        }
    }
}

TEST_F(HeadUpDisplay, WeaponLinesShowStoresAndTheSelectedOneMarked)
{
    s.weapons[AVWEAPON_AIM9] = 2;
    s.selected = AVWEAPON_GUN;
    Layout();
    // The gun has no rounds but is listed because it is selected; once the AIM9 is selected below,
    // its line is gone.
    EXPECT_EQ(">>GUN:0<<", Text(">>GUN").text);
    // Two blanks on each side stand where the selected line has its marks, so the names stay in
    // one column.
    EXPECT_EQ("  AAM:2 (Short-Range) ", Text("  AAM").text);
    EXPECT_EQ(Text(">>GUN").y + 22, Text("  AAM").y);
    s.selected = AVWEAPON_AIM9;
    s.smokeOil = 1;
    Layout();
    EXPECT_EQ(nullptr, picture.Find("  GUN"));
    EXPECT_EQ(">>AAM:2 (Short-Range)<<", Text(">>AAM").text);
    EXPECT_EQ("  SMOKE  ", Text("  SMOKE").text);
}

TEST_F(HeadUpDisplay, WarningColoursOfFuelAndLoadFactor)
{
    // With 100 as the full fuel the fuel is also the percentage. Green, yellow and red are told
    // apart by the red and green parts alone. The load factor warns earlier on the negative side:
    // -4 is yellow and -6 red, while it takes 7 and 9.5 on the positive side.
    struct Case
    {
        double fuel, g;
        int fuelRed, fuelGreen, gRed, gGreen;
    } cases[] = {{50, 1.0, 0, 255, 0, 255}, {7, 7.0, 255, 255, 255, 255}, {3, 9.5, 255, 0, 255, 0},
                 {7, -4.0, 255, 255, 255, 255}, {3, -6.0, 255, 0, 255, 0}};
    s.fullFuel = 100;
    for (const Case &c : cases) {
        s.fuel = c.fuel;
        s.g = c.g;
        Layout();
        const AvTextItem &fuel = Text("FUEL:");
        EXPECT_EQ(c.fuelRed, fuel.color.r) << c.fuel;
        EXPECT_EQ(c.fuelGreen, fuel.color.g) << c.fuel;
        char load[16];
        // The number is the start of the text sought, so it has to be formatted just as the
        // display does it, such as 7.0G.
        snprintf(load, sizeof load, "%3.1lfG", c.g);
        EXPECT_EQ(c.gRed, Text(load).color.r) << c.g;
        EXPECT_EQ(c.gGreen, Text(load).color.g) << c.g;
    }
    EXPECT_EQ("FUEL:  3.00%", Text("FUEL:").text);
}

// No full-fuel weight reads 0 per cent rather than dividing by zero.
TEST_F(HeadUpDisplay, NoFullFuelWeightShowsZeroPercent)
{
    s.fuel = 500;
    Layout();
    EXPECT_EQ("FUEL:  0.00%", Text("FUEL:").text);
}

TEST_F(HeadUpDisplay, GearFlapsSpoilersAndAutopilotLines)
{
    // A gear at 0.6 is neither up nor down and shows as ## in yellow; only the 1.0 further down
    // reads DWN.
    s.gear = 0.6;
    s.flaps = 0.5;
    s.spoilers = 0.25;
    s.brake = 1;
    s.autopilot = 1;
    Layout();
    EXPECT_EQ("LDG:##", Text("LDG:").text);
    EXPECT_TRUE(Is(Text("LDG:").color, 255, 255, 0));
    EXPECT_EQ("FLP:50%", Text("FLP:").text);
    EXPECT_EQ("SPL:25%", Text("SPL:").text);
    EXPECT_EQ("BRK:ON", Text("BRK:").text);
    EXPECT_NE(nullptr, picture.Find("AUTO"));
    s.gear = 1.0;
    s.autopilot = 0;
    Layout();
    EXPECT_EQ("LDG:DWN", Text("LDG:").text);
    EXPECT_EQ(nullptr, picture.Find("AUTO"));
}

// 100 kt and 1000 ft put their labels on the centre row; feet are metres
// over 0.3048.
TEST_F(HeadUpDisplay, SpeedInKnotsAndAltitudeInFeetAtTheCentreRow)
{
    // The state holds metres per second and metres: 100 knots are about 51.44 m/s and 1000 ft are
    // 304.8 m.
    s.airspeed = 100 * 1852.0 / 3600.0;
    s.altitude = 1000 * 0.3048;
    Layout();
    // The blank after the number matters: without it the search for 100 would also match the label
    // 1000.
    const AvTextItem &speed = Text("100 "), &alt = Text("1000 ");
    EXPECT_EQ(128 - 45, speed.x);
    EXPECT_EQ(240 - 3, speed.y);
    EXPECT_EQ(512 + 11, alt.x);
    EXPECT_EQ(240 - 3, alt.y);
    EXPECT_EQ(alt.x, Text("ALT").x);
}

// The pointer runs from the +15 tick (y 80) to the -15 tick (y 80 + H / 4)
// and stops there.
TEST_F(HeadUpDisplay, ClimbPointerStopsAtTheEndsOfTheScale)
{
    // Climbs of 100 and -100 lie far beyond the scale and end at y 80 and 80 + 480 / 4 = 200; no
    // climb sits midway at 140.
    struct Case
    {
        double climb;
        int y;
    } cases[] = {{100.0, 80}, {-100.0, 200}, {0.0, 140}};
    for (const Case &c : cases) {
        s.climb = c.climb;
        Layout();
        EXPECT_EQ(1, picture.CountLines(586, c.y, 590, c.y)) << c.climb;
    }
}

TEST_F(HeadUpDisplay, BankPointerOnlyWithinSixtyDegrees)
{
    struct Case
    {
        double bank;
        int pointer;
    } cases[] = {{0.0, 1}, {0.9, 1}, {KW_PI / 3, 0}, {-1.2, 0}};
    // A bank of 2.0 rad is beyond sixty degrees, so this layout gives the number of batches
    // without a pointer. The pointer adds one: 0.9 rad (about 52 degrees) has it, while exactly
    // pi/3 no longer does.
    s.bank = 2.0;
    int without = (int)Layout().shapes.batches.size();
    for (const Case &c : cases) {
        s.bank = c.bank;
        EXPECT_EQ(without + c.pointer, (int)Layout().shapes.batches.size()) << c.bank;
    }
    s.bank = 0;
    Layout();
    // Wings level, the pointer runs straight up from y -80 to -88, above the top edge of the
    // rectangle; the layout does not clip it.
    EXPECT_EQ(1, picture.CountLines(320, 80 - 160, 320, 80 - 168));
}

// The state comes from the airplane's status and controls; the tank's
// capacity is the full-fuel weight.
TEST(AvHudStateOf, TakesTheAirplanesStatusAndControls)
{
    AvAirplaneProperty p;
    aerotest::ScratchFolder folder("hudstate");
    ASSERT_EQ(1, aerotest::LoadAirplane(p, aerotest::kTrainerData, folder));
    p.status.fuel = 20;
    p.status.throttle = 0.7;
    p.status.flap = 0.5;
    p.status.position.Set(0, 300, 0);
    p.controls.elevator = 0.25;
    AvHudState s;
    // Autopilot and airspeed are handed in by the caller; the rest is read from the airplane. The
    // full fuel of 200 checked below comes from the loaded trainer data, not from a line here.
    AvHudStateOf(p, 1, 55.0, s);
    EXPECT_DOUBLE_EQ(20.0, s.fuel);
    EXPECT_DOUBLE_EQ(200.0, s.fullFuel);
    EXPECT_DOUBLE_EQ(0.7, s.throttle);
    EXPECT_DOUBLE_EQ(0.5, s.flaps);
    EXPECT_DOUBLE_EQ(300.0, s.altitude);
    EXPECT_DOUBLE_EQ(0.25, s.elevator);
    EXPECT_DOUBLE_EQ(55.0, s.airspeed);
    EXPECT_EQ(1, s.autopilot);
    EXPECT_EQ(p.GetWeaponOfChoice(), s.selected);
}

}  // namespace
