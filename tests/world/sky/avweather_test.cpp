/*
 * Checks that AvWeather limits its visibility, reads a section of text lines and writes one that
 * reads back. LoadSection is the shared path: it puts the lines in a scratch file and loads them
 * over a wind and visibility that differ from the defaults, so a skipped line shows as the old
 * value. The round trip strips the header from saved text before using that helper.
 */
#include "world/sky/avweather.h"

#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// Metres per second in one knot, about 0.514444, so 10kt becomes 5.144444 m/s.
const double kKnot = 1852.0 / 3600.0;

TEST(AvWeatherTest, DefaultsAndTheVisibilityRange)
{
    AvWeather w;
    EXPECT_EQ(KwVec3(0, 0, 0), w.GetWind());
    EXPECT_EQ(1, w.GetFog());
    EXPECT_EQ(20000.0, w.GetVisibility());
    // Out-of-range values are stored as the nearest limit and still return 1; NaN, which has no
    // nearest limit, ends at 800.
    const struct {
        double set, stored;
    } cases[] = {{500, 800}, {50000, 20000}, {5000, 5000}, {800, 800}, {-1, 800}, {NAN, 800}, {INFINITY, 20000}};
    for (const auto &c : cases) {
        EXPECT_EQ(1, w.SetVisibility(c.set));
        EXPECT_EQ(c.stored, w.GetVisibility()) << c.set;
    }
}

// Loads the lines that follow a WEATHERX line into a weather that starts
// with a wind of (1, 2, 3) and a visibility of 4000 m.
AvWeather LoadSection(const aerotest::ScratchFolder &folder, const std::string &lines)
{
    folder.Write("w.txt", lines);
    AvWeather w;
    w.SetWind(KwVec3(1, 2, 3));
    w.SetVisibility(4000);
    FILE *fp = fopen(folder.File("w.txt").c_str(), "r");
    // ASSERT_NE needs a function returning void, so the null case is guarded by hand.
    EXPECT_NE(nullptr, fp);
    if (fp != nullptr) {
        int line = 0;
        EXPECT_EQ(1, w.Load(fp, "w.txt", line));
        fclose(fp);
    }
    return w;
}

TEST(AvWeatherTest, SectionLines)
{
    aerotest::ScratchFolder folder("weather");
    // A wind needs three components with units, or the old one stays whole. Reading stops at
    // ENDWEATHER, yet a section ended by the end of the file also loads.
    const struct {
        const char *lines;
        KwVec3 wind;
        double visibility;
        int warningLine;  // of the one warning; 0: none
    } cases[] = {
        {"CONSTWIND 10kt 0m/s\nENDWEATHER\n", KwVec3(1, 2, 3), 4000},
        {"CONSTWIND 10kt 0m/s 5m/s\nENDWEATHER\n", KwVec3(10 * kKnot, 0, 5), 4000},
        {"VISIBILIT 50000m\nENDWEATHER\n", KwVec3(1, 2, 3), 20000},
        {"VISIBILIT 0m\n", KwVec3(1, 2, 3), 800},
        {"VISIBILIT -3km\n", KwVec3(1, 2, 3), 800},
        {"VISIBILITY 3000m\nENDWEATHER\n", KwVec3(1, 2, 3), 3000},
        {"REM\n\nVISIBILIT\nENDWEATHER\nVISIBILIT 3000m\n", KwVec3(1, 2, 3), 4000},
        {"VISIBILIT 3000\nCONSTWIND 1m/s 1m/s 1\n", KwVec3(1, 2, 3), 4000},
        // Winds the writer could not print back on a line are left out.
        {"CONSTWIND 1e300m/s 0m/s 0m/s\nENDWEATHER\n", KwVec3(1, 2, 3), 4000, 1},
        {"REM\nCONSTWIND 2e9m/s 0m/s 0m/s\nENDWEATHER\n", KwVec3(1, 2, 3), 4000, 2},
        {"CONSTWIND 0m/s nanm/s 0m/s\nENDWEATHER\n", KwVec3(1, 2, 3), 4000},
        {"CONSTWIND 0m/s 0m/s -infm/s\nENDWEATHER\n", KwVec3(1, 2, 3), 4000},
        {"CONSTWIND 1e9m/s 0m/s 0m/s\nENDWEATHER\n", KwVec3(1e9, 0, 0), 4000},
    };
    for (const auto &c : cases) {
        aerotest::CaptureErrorPrints unitMessages;
        aerotest::CaptureLog log;
        AvWeather w = LoadSection(folder, c.lines);
        EXPECT_NEAR(0.0, (w.GetWind() - c.wind).Length(), 1e-9) << c.lines;
        EXPECT_EQ(c.visibility, w.GetVisibility()) << c.lines;
        std::vector<aerotest::CaptureLog::Entry> warnings;
        for (const auto &e : log.Entries()) {
            if (e.level == KWLOG_WARNING) {
                warnings.push_back(e);
            }
        }
        // Must stop the test on a mismatch, because warnings[0] is read below.
        ASSERT_EQ(c.warningLine != 0 ? 1u : 0u, warnings.size()) << c.lines;
        if (c.warningLine != 0) {
            EXPECT_EQ("w.txt", warnings[0].source);
            EXPECT_EQ(c.warningLine, warnings[0].line);
        }
    }
}

TEST(AvWeatherTest, SavedSectionReadsBackEqual)
{
    aerotest::ScratchFolder folder("weather");
    AvWeather w;
    w.SetWind(KwVec3(10 * kKnot, -0.25, 5));
    w.SetVisibility(7654.5);
    w.SetFog(0);
    FILE *fp = fopen(folder.File("s.txt").c_str(), "w");
    ASSERT_NE(nullptr, fp);
    EXPECT_EQ(1, w.Save(fp));
    fclose(fp);
    std::string text = folder.ReadText("s.txt");
    EXPECT_EQ(0u, text.find("WEATHERX\nCONSTWIND 5.144444m/s -0.250000m/s 5.000000m/s\n"
                            "VISIBILIT 7654.500000m\nENDWEATHER\n"));
    // Skips the 9 characters of "WEATHERX" and its newline.
    AvWeather r = LoadSection(folder, text.substr(9));
    // Six printed decimals lose up to 5e-7 per component, hence the wider tolerance.
    EXPECT_NEAR(0.0, (r.GetWind() - w.GetWind()).Length(), 1e-6);
    EXPECT_EQ(7654.5, r.GetVisibility());
    // The fog of 0 is not carried over: the reader keeps its default of 1.
    EXPECT_EQ(1, r.GetFog());
}

}  // namespace
