// The ILS needles and the VOR/DME indicator, read back from the null
// layer's record of the 2-D drawing calls (an 800 x 600 drawing area).

#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/support/testnulllog.h"
#include "platform/null/avnulllog.h"
#include "world/ground/avgroundproperty.h"
#include "world/ground/avils.h"
#include "world/cockpit/avvorindicator.h"

namespace {

std::vector<std::string> Calls(const char *function)
{
    return aerotest::NullCalls(function);
}

TEST(AvILSIndicatorTest, NeedlesFromTheDeviation)
{
    // The ILS stands at the origin with a zero attitude and a range of 10000. Viewers with a
    // positive z are in front of it, so z = -10 counts as behind and z = 10001 as just out of
    // range.
    AvILS ils;
    ils.Set(KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 10000.0);
    KwRgbColor c(1.0, 1.0, 1.0);
    // Drawing area 800 x 600: centre (400, 400), dx 133, dy 100.
    const struct {
        const char *name;
        KwVec3 viewer;
        int lines;
        // Each string holds a line's two end points, then its colour from 0 to 255. At z = 1000,
        // an x of 43.6609 is atan(0.0436609) = 2.5 degrees and moves the localizer 66 of its 133
        // pixels; 26.1859 low is 1.5 degrees and moves the glide slope 50 of its 100. Ten degrees
        // low therefore stops at 100 pixels, y = 300.
        const char *localizer, *glideSlope;
    } cases[] = {
        {"on the axis", KwVec3(0, 0, 1000), 2, "400 300 400 500 255 255 255", "533 400 267 400 255 255 255"},
        {"2.5 deg aside, 1.5 deg low", KwVec3(43.6609, -26.1859, 1000), 2, "466 300 466 500 255 255 255", "533 350 267 350 255 255 255"},
        {"10 deg low: needle at its limit", KwVec3(0, -176.327, 1000), 2, "400 300 400 500 255 255 255", "533 300 267 300 255 255 255"},
        {"far aside: localizer at its limit", KwVec3(-1000, 0, 1000), 2, "267 300 267 500 255 255 255", "533 400 267 400 255 255 255"},
        {"behind", KwVec3(0, 0, -10), 0, nullptr, nullptr},
        {"beyond the range", KwVec3(0, 0, 10001), 0, nullptr, nullptr},
    };
    for (const auto &k : cases) {
        AvNullLogClear();
        // The result is 1 even where no needle is drawn, so only the empty log tells those cases
        // apart.
        EXPECT_EQ(1, ils.DrawIndicator(k.viewer, c));
        std::vector<std::string> lines = Calls("AvDrawLine2D");
        // A wrong count must end the test here, because the checks below index into the list.
        ASSERT_EQ(k.lines, (int)lines.size()) << k.name;
        if (k.lines == 2) {
            EXPECT_EQ(k.localizer, lines[0]) << k.name;
            EXPECT_EQ(k.glideSlope, lines[1]) << k.name;
            std::vector<std::string> texts = Calls("AvDrawString");
            ASSERT_EQ(2u, texts.size());
            EXPECT_NE(std::string::npos, texts[0].find("LOC[180DEG]")) << texts[0];
            EXPECT_NE(std::string::npos, texts[1].find(" GS")) << texts[1];
        }
    }
    AvNullLogClear();
}

TEST(AvVorIndicatorTest, CourseTextDmeAndNeedle)
{
    AvGroundProperty station;
    station.status.position.Set(0, 0, 0);
    // Own position relative to the station; course 0 looks along +z.
    const struct {
        const char *name;
        KwVec3 own;
        int dme;
        const char *text;
        int needleX;  // middle needle line's x, or -1 for none
    } cases[] = {
        {"ahead of us", KwVec3(0, 0, -5000), 0, "360 [TO]", 100},
        {"straight behind", KwVec3(0, 0, 5000), 0, "360 [FR]", 100},
        {"with DME at 10 NM", KwVec3(0, 0, -18520), 1, "360 [TO]  DME 10.0NM", 100},
        {"slightly aside", KwVec3(-50, 0, -5000), 0, "360 [TO]", 108},
        {"far aside: needle at its limit", KwVec3(-5000, 0, -100), 0, "360 [TO]", 190},
        {"abeam", KwVec3(-5000, 0, 0), 0, "360 [FR]", -1},
    };
    for (const auto &k : cases) {
        AvNullLogClear();
        // One station serves all the cases, so its DME flag has to be set anew for each. With the
        // flag on, 18520 m / 1852 reads as 10.0 NM.
        station.data.dme = k.dme;
        AvDrawVorDmeIndicator(0, 0, 200, 160, 0.0, &station, "VOR1", k.own);
        std::vector<std::string> texts = Calls("AvDrawString");
        ASSERT_EQ(2u, texts.size()) << k.name;
        EXPECT_EQ("4 18 0 255 0 VOR1", texts[0]);
        EXPECT_EQ(std::string("4 152 0 255 0 ") + k.text, texts[1]) << k.name;
        std::vector<std::string> lines = Calls("AvDrawLine2D");
        // Frame 4, scale 20, needle 3.
        ASSERT_EQ(k.needleX >= 0 ? 27u : 24u, lines.size()) << k.name;
        // The needle's three lines are drawn last, at indices 24 to 26, so index 25 is the middle
        // one. Abeam the station there is no needle and the list ends at 24.
        if (k.needleX >= 0) {
            int x0, y0, x1, y1;
            sscanf(lines[25].c_str(), "%d %d %d %d", &x0, &y0, &x1, &y1);
            EXPECT_EQ(k.needleX, x0) << k.name;
            EXPECT_EQ(60, y0);
            EXPECT_EQ(100, y1);
        }
    }
    AvNullLogClear();
    // A station without strength still gets the frame and scale, 4 + 20 = 24 lines, but neither of
    // the two texts. A null station with a null name gives the same 24 lines.
    station.status.strength = 0;
    AvDrawVorDmeIndicator(0, 0, 200, 160, 0.0, &station, "VOR1", KwVec3(0, 0, 0));
    EXPECT_EQ(0, (int)Calls("AvDrawString").size());
    EXPECT_EQ(24, (int)Calls("AvDrawLine2D").size());
    AvNullLogClear();
    AvDrawVorDmeIndicator(0, 0, 200, 160, KW_PI / 2, nullptr, nullptr, KwVec3(0, 0, 0));
    EXPECT_EQ(24, (int)Calls("AvDrawLine2D").size());
    AvNullLogClear();
}

}  // namespace
