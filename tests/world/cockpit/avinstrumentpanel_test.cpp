#include <gtest/gtest.h>

#include <math.h>

#include "core/kwconstants.h"
#include "tests/world/cockpit/needletips.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/cockpit/avinstrumentdials.h"
#include "world/cockpit/avinstrumentgauges.h"
#include "world/cockpit/avinstrumentpanel.h"
#include "world/seams/avsceneeffects.h"

namespace {

// The angle of a tip about its pivot, clockwise from up, in degrees.
double Angle(const AvDrawVertex &tip, double px, double py)
{
    return atan2(tip.x - px, py - tip.y) * KW_DEGREE_PER_RADIAN;
}

int Enabled(const AvInstrumentPanel &p)
{
    int n = 0;
    for (const AvPanelGauge &g : p.gauge) {
        n += g.enabled;
    }
    for (const AvPanelBox &b : p.box) {
        n += b.enabled;
    }
    return n;
}

TEST(AvInstrumentPanel, DefaultLayoutAndItsPixels)
{
    AvInstrumentPanel p;
    EXPECT_EQ(8 + 6, Enabled(p));  // ammunition, cross hair and turn coordinator start off
    p.SetDrawingArea(800, 600);
    int x, y, l;
    p.ToScreen(x, y, -0.64, -0.52);
    EXPECT_EQ(400 - 192, x);
    EXPECT_EQ(300 + 156, y);
    p.ToScreenLength(l, 0.15);
    EXPECT_EQ(45, l);
    // A length far beyond any screen stays a number the layout can hold.
    p.ToScreenLength(l, 1e300);
    EXPECT_EQ(1000000, l);
}

TEST(AvInstrumentPanel, FileSwitchesOnOnlyWhatItLists)
{
    aerotest::ScratchFolder folder("panelfile");
    folder.Write("panel.txt", "REM two instruments\n\nAIRSPEED -0.5,-0.5,0.2\nFUEL____ 0.6 -0.7 0.7 -0.4\n"
                              "SPEEDVNE 350KT\nSPEEDMCH TRUE\nSPEEDARC 300DEG\n");
    AvInstrumentPanel p;
    aerotest::CaptureLog log;
    ASSERT_EQ(1, p.LoadPanelFile(folder.File("panel.txt").c_str()));
    EXPECT_EQ(0, log.Errors()) << log.AllText();
    EXPECT_EQ(2, Enabled(p));
    EXPECT_EQ(1, p.gauge[AVPANEL_AIRSPEED].enabled);
    EXPECT_DOUBLE_EQ(0.2, p.gauge[AVPANEL_AIRSPEED].radius);
    EXPECT_EQ(1, p.box[AVPANEL_FUEL].enabled);
    EXPECT_NEAR(180.06, p.vne, 0.01);
    EXPECT_EQ(-1.0, p.vfe);  // kept: not given
    EXPECT_EQ(1, p.showMach);
    EXPECT_NEAR(300.0 * KW_RADIAN_PER_DEGREE, p.speedArc, 1e-9);
}

TEST(AvInstrumentPanel, BadLinesAreReportedWithTheirPlaceAndPassedOver)
{
    const struct {
        const char *line;
    } rows[] = {
        {"AIRSPEED -0.5 -0.5"},        // too few words
        {"GLOADING 0 0 1"},            // a box needs two corners
        {"SPEEDVNO"},                  // no value
        {"SPEEDVNO 350FURLONGS"},      // no unit of speed
        {"SPEEDRNG 1e9KT"},            // a range no dial can draw
        {"SPEEDMCH MAYBE"},
        {"SPEEDARC 9RAD"},
        {"ALTITUDE 1e300 0 0.1"},      // off every screen
        {"WINDSOCK 0 0 0.1"},          // no keyword
        {"airspeed 0 0 0.1"},          // keywords are exact
    };
    for (const auto &row : rows) {
        aerotest::ScratchFolder folder("panelbad");
        folder.Write("panel.txt", std::string("HEADING_ 0 0 0.1\n") + row.line + "\nVERTICAL 0.3 0 0.1\n");
        AvInstrumentPanel p;
        aerotest::CaptureLog log;
        EXPECT_EQ(1, p.LoadPanelFile(folder.File("panel.txt").c_str()));
        const aerotest::CaptureLog::Entry *e = log.FindError(std::string("Error: ") + row.line);
        ASSERT_NE(nullptr, e) << row.line << ": " << log.AllText();
        EXPECT_EQ(2, e->line) << row.line;
        EXPECT_EQ(2, Enabled(p)) << row.line;  // the lines around it still count
        EXPECT_EQ(0, p.gauge[AVPANEL_AIRSPEED].enabled);
        EXPECT_EQ(0, p.gauge[AVPANEL_ALTITUDE].enabled);
    }
}

TEST(AvInstrumentPanel, MissingFileLeavesTheDefaultLayout)
{
    AvInstrumentPanel p;
    EXPECT_EQ(0, p.LoadPanelFile("no-such-panel-file.txt"));
    EXPECT_EQ(14, Enabled(p));
}

TEST(AvInstrumentPanel, VerticalSpeedNeedleStopsAt1800FeetPerMinute)
{
    const double rows[][2] = {{0.0, -90.0}, {500 * 0.30479 / 60, -45.0}, {-500 * 0.30479 / 60, -135.0},
                              {100.0, 72.0}, {-100.0, -252.0 + 360.0}};
    for (const double *row : rows) {
        AvInstrumentPicture p;
        AvInstrumentPanel::DrawVerticalSpeed(p, 100, 100, 50, row[0]);
        std::vector<AvDrawVertex> tips = NeedleTips(p);
        ASSERT_EQ(1u, tips.size());
        double a = Angle(tips[0], 100, 100), want = row[1] > 180 ? row[1] - 360 : row[1];
        EXPECT_NEAR(want, a, 1.5) << row[0];
    }
}

TEST(AvInstrumentPanel, IlsNeedlesRestAtFullDeflectionUntilLiveValuesCome)
{
    AvInstrumentPanel p;
    p.SetDrawingArea(800, 600);
    AvPanelState s;
    AvInstrumentPicture rest;
    p.Layout(s, rest);
    int cx, cy, r;
    p.ToScreen(cx, cy, 0.32, -0.84);
    p.ToScreenLength(r, 0.15);
    // The localizer pivots at the top of the dial, the glide slope at its
    // left edge; at rest they stand 30 degrees off their lines.
    int localizer = 0, glide = 0;
    for (const AvDrawVertex &t : NeedleTips(rest)) {
        double fromTop = Angle(t, cx, cy - r), fromLeft = Angle(t, cx - r, cy);
        localizer += fabs(fabs(fromTop) - 150.0) < 1.0;
        glide += fabs(fromLeft - 60.0) < 1.0;
    }
    EXPECT_EQ(1, localizer);
    EXPECT_EQ(1, glide);

    AvInstrumentPicture live;
    p.LayoutIls(0.0, 0.0, KW_PI / 2, live);
    std::vector<AvDrawVertex> tips = NeedleTips(live);
    ASSERT_EQ(2u, tips.size());
    EXPECT_NEAR(180.0, fabs(Angle(tips[0], cx, cy - r)), 1.0);
    EXPECT_NEAR(90.0, Angle(tips[1], cx - r, cy), 1.0);
    EXPECT_NE(nullptr, live.Find("HDG 270"));
}

TEST(AvInstrumentPanel, VorGaugeReadsCourseSideAndDistance)
{
    const struct {
        double course;
        KwVec3 station;
        int to, degrees;
        double deviationDeg;
    } rows[] = {
        {0.0, KwVec3(0, 0, 1000), 1, 360, 0.0},          // ahead, a course of 0 reads 360
        {0.0, KwVec3(0, 0, -1000), 0, 360, 0.0},         // straight behind: FR, centred
        {0.0, KwVec3(100, 0, 1000), 1, 360, 5.71},       // off to one side
        {0.0, KwVec3(1000, 0, 0), 0, 360, 10.0},         // abeam: full deflection
        {KW_PI / 2, KwVec3(1000, 0, 0), 0, 270, 0.0},    // a course across
    };
    for (const auto &row : rows) {
        AvVorReading v;
        AvReadVor(v, row.course, row.station, KwVec3(0, 0, 0));
        EXPECT_EQ(row.to, v.to) << row.station.x() << " " << row.station.z();
        EXPECT_EQ(row.degrees, v.courseDegrees);
        EXPECT_NEAR(row.deviationDeg, fabs(v.deviation) * KW_DEGREE_PER_RADIAN, 0.01);
    }
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawVorGauge(p, 100, 100, 50, "STATION_LONG_NAME", 0.0, KwVec3(0, 0, 18520), KwVec3(0, 0, 0), 1);
    EXPECT_NE(nullptr, p.Find("STATION_LO"));
    EXPECT_EQ(nullptr, p.Find("STATION_LON"));
    EXPECT_NE(nullptr, p.Find("10.0NM"));
    EXPECT_NE(nullptr, p.Find("TO"));
}

TEST(AvInstrumentPanel, PointerColoursGoByTheUnlimitedValue)
{
    const AvRgba white(255, 255, 255), yellow(255, 255, 0), red(255, 0, 0), green(0, 255, 0), black(0, 0, 0);
    const struct {
        AvRgba (*color)(double);
        double value;
        AvRgba want;
    } rows[] = {
        {AvGLoadColor, 1.0, white}, {AvGLoadColor, 4.0, white},   {AvGLoadColor, 5.0, yellow},
        {AvGLoadColor, 6.0, white}, {AvGLoadColor, 7.0, red},     {AvGLoadColor, 12.0, red},
        {AvGLoadColor, -0.5, white}, {AvGLoadColor, -0.7, yellow}, {AvGLoadColor, -1.0, white},
        {AvGLoadColor, -2.0, red},  {AvFuelColor, 0.05, red},      {AvFuelColor, 0.1, yellow},
        {AvFuelColor, 0.3, white},  {AvGearColor, 1.0, green},     {AvGearColor, 0.5, yellow},
        {AvGearColor, 0.0, black},
    };
    for (const auto &row : rows) {
        const AvRgba c = row.color(row.value);
        EXPECT_TRUE(c.r == row.want.r && c.g == row.want.g && c.b == row.want.b) << row.value;
    }
}

TEST(AvInstrumentPanel, ThrottleAmmoAndBoxesShowTheirState)
{
    AvInstrumentPanel p;
    p.SetDrawingArea(800, 600);
    p.gauge[AVPANEL_AMMO].enabled = 1;
    AvPanelState s;
    s.throttle = 1.0;
    s.afterburner = 1;
    s.selected = 1;
    s.selectedCount = 2;
    s.brake = 1;
    AvInstrumentPicture picture;
    p.Layout(s, picture);
    for (const char *text : {"AB", "IDLE", "MAX", "AAM(S) 2", "AMMO", "BRK", "FUEL", "EMPTY", "FULL", "GEAR",
                             "FLAP", "SPL", "EXT", "G", "HDG 000", "ILS", "**", "360", "FR"}) {
        EXPECT_NE(nullptr, picture.Find(text)) << text;
    }
    s.afterburner = 0;
    s.brake = 0;
    AvInstrumentPicture quiet;
    p.Layout(s, quiet);
    EXPECT_EQ(nullptr, quiet.Find("AB"));
    EXPECT_EQ(nullptr, quiet.Find("BRK"));
}

// Keeps what the panel hands the drawing layer while a test runs, and puts
// the layer it found back.
class KeepDisplay final : public AvSceneEffects
{
public:
    KeepDisplay() : before(avSceneEffects.Set(this))
    {
    }
    ~KeepDisplay()
    {
        avSceneEffects.Set(before);
    }
    void DrawHeadUpDisplay(const AvDrawList &display) override
    {
        shown.shapes = display;
        ++calls;
    }
    AvInstrumentPicture shown;
    int calls = 0;

private:
    AvSceneEffects *before;
};

// The single dials go to the pixels of their panel point in the drawing
// area the layer gives (800 x 600 in the null layer), not in the area set
// before; y runs up in the panel and down on the screen.
TEST(AvInstrumentPanel, ACrossHairByItselfStandsAtItsPanelPoint)
{
    struct Case
    {
        double x, y, size;
        int cx, cy, r;
    } cases[] = {{0.0, 0.0, 0.1, 400, 300, 30}, {0.5, -0.5, 0.2, 550, 450, 60}, {-1.2, 0.8, 0.05, 40, 60, 15}};
    for (const Case &c : cases) {
        KeepDisplay layer;
        AvInstrumentPanel p;
        p.SetDrawingArea(100, 100);
        p.DrawCrossHair(KwVec2(c.x, c.y), c.size);
        EXPECT_EQ(1, layer.calls);
        const int g = c.r / 5;
        EXPECT_EQ(1, layer.shown.CountLines(c.cx - c.r, c.cy, c.cx - g, c.cy)) << c.x << " " << c.y;
        EXPECT_EQ(1, layer.shown.CountLines(c.cx + c.r, c.cy, c.cx + g, c.cy)) << c.x << " " << c.y;
        EXPECT_EQ(1, layer.shown.CountLines(c.cx, c.cy - c.r, c.cx, c.cy - g)) << c.x << " " << c.y;
        EXPECT_EQ(1, layer.shown.CountLines(c.cx, c.cy + c.r, c.cx, c.cy + g)) << c.x << " " << c.y;
    }
}

// The altimeter's and the heading card's needles and marks turn about the
// pixel of their panel point.
TEST(AvInstrumentPanel, SingleDialsTurnAboutTheirPanelPoint)
{
    KeepDisplay layer;
    AvInstrumentPanel p;
    p.DrawAltitude(KwVec2(-0.5, 0.5), 0.2, 1500.0);
    std::vector<AvDrawVertex> tips = NeedleTips(layer.shown);
    ASSERT_EQ(3u, tips.size());
    const double feet = 1500.0 / 0.3048;  // pixels cut to whole ones: a few degrees on the short needle
    EXPECT_NEAR(fmod(feet, 1000.0) / 1000.0 * 360.0 - 360.0, Angle(tips[0], 250, 150), 2.0);
    EXPECT_NEAR(feet / 10000.0 * 360.0, Angle(tips[1], 250, 150), 2.0);
    EXPECT_NEAR(feet / 100000.0 * 360.0, Angle(tips[2], 250, 150), 3.0);
    p.DrawHeading(KwVec2(0.5, 0.5), 0.2, 0.0);
    EXPECT_EQ(2, layer.calls);
    EXPECT_EQ(1, layer.shown.CountLines(550, 150 - 57, 550, 150 - 48)) << "north's tick on top, 0.95 to 0.8 of 60 px";
}

// The airspeed dial shows its Mach readout by the panel's setting, not by
// what the caller's speeds say.
TEST(AvInstrumentPanel, TheMachReadoutGoesByThePanel)
{
    AvDialSpeeds speeds;
    speeds.airspeed = 100.0;
    speeds.vfe = 60.0;
    speeds.vno = 120.0;
    speeds.vne = 160.0;
    speeds.range = 180.0;
    speeds.mach = 0.3;
    int vertices[2][2];
    for (int panelMach = 0; panelMach < 2; ++panelMach) {
        for (int askedMach = 0; askedMach < 2; ++askedMach) {
            KeepDisplay layer;
            AvInstrumentPanel p;
            p.showMach = panelMach;
            speeds.showMach = askedMach;
            p.DrawAirspeed(KwVec2(0.0, 0.0), 0.3, speeds);
            vertices[panelMach][askedMach] = layer.shown.shapes.VertexCount();
        }
    }
    EXPECT_EQ(vertices[0][0], vertices[0][1]);
    EXPECT_EQ(vertices[1][0], vertices[1][1]);
    EXPECT_GT(vertices[1][0], vertices[0][0]);
}

}  // namespace

namespace {

// The G box's pointer points at the scale's marks: at the labelled marks for
// -3, 0, 3, 6 and 9 g, half way between 3 and 6 at 4.5 g; beyond the scale
// it stays at the end marks, and 8.5 g is short of the top.
TEST(AvInstrumentPanel, GLoadPointerStopsAtTheEndsOfItsScale)
{
    const auto tip = [](double g) {
        AvInstrumentPicture p;
        AvInstrumentPanel::DrawGLoad(p, 100, 100, 160, 300, g);
        return p.shapes.batches.back().vertices.front().y;  // the pointer is drawn last, tip first
    };
    AvInstrumentPicture scale;
    AvInstrumentPanel::DrawGLoad(scale, 100, 100, 160, 300, 1.0);
    const struct {
        double g;
        const char *label;
    } marks[] = {{-3.0, "-3"}, {0.0, " 0"}, {3.0, " 3"}, {6.0, " 6"}, {9.0, " 9"}, {12.0, " 9"}, {-5.0, "-3"}};
    for (const auto &m : marks) {
        ASSERT_NE(nullptr, scale.Find(m.label)) << m.label;
        EXPECT_NEAR(scale.Find(m.label)->y, tip(m.g), 1e-9) << m.g;
    }
    EXPECT_NEAR((tip(3.0) + tip(6.0)) / 2.0, tip(4.5), 1e-9);
    EXPECT_GT(tip(8.5), tip(9.0) + 1.0) << "y grows downwards";
}

}  // namespace
