/*
 * Checks how the screen saver's settings travel between a text file and a ScreenSaverConfig, and
 * how its folders and paths are found. Most tests write a small text into a scratch folder, read
 * it into a record and look at the fields and the log. The round-trip tests write a record, read
 * it into a second one and compare the two, which ties reader and writer together: a change to the
 * format in one must be matched in the other. The last tests cover failing writes and the choice
 * of the data folder.
 */
#include "screensaver/saverconfig.h"

#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/screensaver/savernames.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// Each test has its own scratch folder, and the paths it uses lie inside it.
class SaverConfigTest : public testing::Test
{
protected:
    SaverConfigTest() : folder("saverconfig")
    {
    }
    std::string PathOf(const char *name) const
    {
        return (folder.Path() / name).string();
    }
    // Reads a file of that text; the result of Read.
    int ReadText(ScreenSaverConfig &c, const std::string &text)
    {
        // The same file is overwritten each time, so a second call shows what a new Read does to a
        // record that is already filled.
        folder.Write("driftscsv.cfg", text);
        return c.Read(PathOf("driftscsv.cfg").c_str());
    }
    aerotest::ScratchFolder folder;
};

TEST_F(SaverConfigTest, LinesSetTheirSettingsAndBadLinesStopWithTheirMessage)
{
    // Commands must be in capitals, but TRUE and FALSE may be in small letters, while the
    // environment names may not. A command without its value counts as unrecognized, not as a
    // syntax error. REM lines and blank lines are skipped.
    const struct {
        const char *text;
        int result;
        const char *error;  // part of the one error message, or "" for none
    } cases[] = {
        {"NORMAL\n", 0, "Unrecognized command: NORMAL"},
        {"normal TRUE\n", 0, "Unrecognized command: normal"},
        {"NORMAL true\n", 1, ""},
        {"NORMAL maybe\n", 0, "Syntax error: NORMAL maybe"},
        {"ENVIRON night\n", 0, "Unrecognized environment type: night"},
        {"VISIBILITY 10mi\n", 0, "Syntax error: VISIBILITY 10mi"},
        {"FLYING TRUE\n", 0, "Unrecognized command: FLYING"},
        {"REM anything at all\n\n   \nVISIBILITY 10km\n", 1, ""},
    };
    for (const auto &c : cases) {
        // A new log and record for each case, so one case's message cannot satisfy the next.
        aerotest::CaptureLog log;
        ScreenSaverConfig config;
        EXPECT_EQ(c.result, ReadText(config, c.text)) << c.text;
        if (c.error[0] != 0) {
            // A bad unit is also named by the unit reader itself.
            EXPECT_GE(log.Errors(), 1) << c.text;
            EXPECT_NE(std::string::npos, log.AllText().find(c.error)) << log.AllText();
        } else {
            log.Take();
        }
    }
}

TEST_F(SaverConfigTest, NumbersAreClampedAndLengthsConverted)
{
    ScreenSaverConfig c;
    ASSERT_EQ(1, ReadText(c, "VPCHANGEINTERVAL 3\nRESOLUTIONX 100\nRESOLUTIONY 9999\nVISIBILITY 10km\n"
                             "RWLENGTH 1000ft\nENVIRON NIGHT\n"));
    // The interval is raised from 3 to its minimum of 8, and the resolution is held between 320
    // and 4096. Lengths are kept in metres: 10km is 10000 and 1000ft is 1000 * 0.3048 = 304.8.
    EXPECT_DOUBLE_EQ(8.0, c.viewChangeInterval);
    EXPECT_EQ(320, c.resolutionX);
    EXPECT_EQ(4096, c.resolutionY);
    EXPECT_DOUBLE_EQ(10000.0, c.visibility);
    EXPECT_NEAR(304.8, c.runwayLength, 1e-9);
    EXPECT_EQ(SCREENSAVER_ENV_NIGHT, c.environment);
    // The interval has a lower limit, but 5000 passes unchanged.
    ASSERT_EQ(1, ReadText(c, "VPCHANGEINTERVAL 5000\n"));
    EXPECT_DOUBLE_EQ(5000.0, c.viewChangeInterval);
}

TEST_F(SaverConfigTest, TheListsAreExactlyTheFilesAndDefaultOnlyWithoutAFile)
{
    ScreenSaverConfig c;
    // A file that names one field leaves the airplane lists empty. The visibility it does not
    // mention has its default of 20000.
    ASSERT_EQ(1, ReadText(c, "FIELD COASTAL_FIELD\n"));
    EXPECT_EQ("COASTAL_FIELD", SaverNames(c.fields));
    EXPECT_EQ("", SaverNames(c.normalAirplanes) + SaverNames(c.formationAirplanes) + SaverNames(c.carrierAirplanes));
    EXPECT_EQ(20000.0, c.visibility);

    // Reading into a used record starts afresh: the field from the first file is gone, not added
    // to.
    ASSERT_EQ(1, ReadText(c, ""));
    EXPECT_EQ(0, c.fields.GetN());

    // No file names no field or airplane of any one folder: the
    // demonstration takes the folder's first.
    ScreenSaverAddName(c.fields, "LEFT OVER");
    EXPECT_EQ(1, c.Read(PathOf("missing.cfg").c_str()));
    EXPECT_EQ("", SaverNames(c.fields));
    EXPECT_EQ("", SaverNames(c.normalAirplanes) + SaverNames(c.formationAirplanes) + SaverNames(c.carrierAirplanes));
    EXPECT_EQ("", SaverNames(ScreenSaverConfig().fields) + SaverNames(ScreenSaverConfig().normalAirplanes));
}

TEST_F(SaverConfigTest, WhatIsReadBeforeABadLineStays)
{
    aerotest::CaptureLog log;
    ScreenSaverConfig c;
    // Reading stops at BROKEN, so ONE is kept and TWO is never reached. The flare is on by
    // default, so its 0 proves that the first line took effect.
    EXPECT_EQ(0, ReadText(c, "FLARE FALSE\nFIELD ONE\nBROKEN\nFIELD TWO\n"));
    EXPECT_EQ(0, c.flare);
    EXPECT_EQ("ONE", SaverNames(c.fields));
    EXPECT_EQ(1, log.Errors());
}

TEST_F(SaverConfigTest, AWrittenRecordReadsBackTheSame)
{
    ScreenSaverConfig a;
    a.normal = 0;
    a.environment = SCREENSAVER_ENV_RANDOM;
    // The file holds ordinary lengths with two decimals, so the values used here have no more than
    // two and come back unchanged.
    a.visibility = 1234.5;
    a.runwayLength = 1800.25;
    a.extraAirplane = 0;
    a.groundToAirView = 1;
    a.viewChangeInterval = 42.5;
    a.blastSound = 1;
    a.resolutionX = 1024;
    a.resolutionY = 768;
    ScreenSaverAddName(a.fields, "SECOND FIELD");  // a blank: written quoted
    ScreenSaverAddName(a.carrierAirplanes, "SAMPLE_TEAMJET");
    const std::string path = PathOf("out.cfg");
    ASSERT_EQ(1, a.Write(path.c_str()));
    ScreenSaverConfig b;
    ASSERT_EQ(1, b.Read(path.c_str()));
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.environment, b.environment);
    EXPECT_DOUBLE_EQ(a.visibility, b.visibility);
    EXPECT_DOUBLE_EQ(a.runwayLength, b.runwayLength);
    EXPECT_EQ(a.extraAirplane, b.extraAirplane);
    EXPECT_EQ(a.groundToAirView, b.groundToAirView);
    EXPECT_EQ(a.cockpitView, b.cockpitView);
    EXPECT_DOUBLE_EQ(a.viewChangeInterval, b.viewChangeInterval);
    EXPECT_EQ(a.blastSound, b.blastSound);
    EXPECT_EQ(1024, b.resolutionX);
    EXPECT_EQ(768, b.resolutionY);
    // Pointers to members let one loop compare all four lists.
    for (auto list : {&ScreenSaverConfig::fields, &ScreenSaverConfig::normalAirplanes,
                      &ScreenSaverConfig::formationAirplanes, &ScreenSaverConfig::carrierAirplanes}) {
        EXPECT_EQ(SaverNames(a.*list), SaverNames(b.*list));
    }
    EXPECT_EQ("SECOND FIELD", SaverNames(b.fields));
}

// Every setting of the file away from its default, written and read back;
// the defaults, with a folder's lists, are written in the file's fixed
// order.
TEST_F(SaverConfigTest, EverySettingReadsBackTheSameInTheFixedOrder)
{
    ScreenSaverConfig d;
    ScreenSaverAddName(d.fields, "SAMPLE_FIELD");
    for (const char *name : {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET"}) {
        ScreenSaverAddName(d.normalAirplanes, name);
    }
    ScreenSaverAddName(d.carrierAirplanes, "SAMPLE_NAVYJET");
    ScreenSaverAddName(d.formationAirplanes, "SAMPLE_TEAMJET");
    const std::string path = PathOf("out.cfg");
    ASSERT_EQ(1, d.Write(path.c_str()));
    // The whole text is compared, so order, spelling and number format are all fixed by it. The
    // names of a list keep the order in which they were added, and the carrier list comes before
    // the formation list.
    EXPECT_EQ("REM Aerodrift Screensaver settings\nNORMAL TRUE\nCARRIER TRUE\nFORMATION TRUE\n"
              "ENVIRON AUTO\nVISIBILITY 20000.00m\nRWLENGTH 2300.00m\nEXTRAAIRPLANE TRUE\nFLARE TRUE\n"
              "COCKPITVIEW TRUE\nILSVIEW TRUE\nAIRTOGNDVIEW TRUE\nGNDTOAIRVIEW FALSE\nAIRTOAIRVIEW FALSE\n"
              "AIRFROMAIRVIEW FALSE\nOUTSIDEVIEW TRUE\nVPCHANGEINTERVAL 20.00\nBLASTSOUND FALSE\n"
              "FIELD SAMPLE_FIELD\nAIRNOM SAMPLE_TEAMJET\nAIRNOM SAMPLE_NAVYJET\nAIRNOM SAMPLE_BIZJET\n"
              "AIRCAR SAMPLE_NAVYJET\nAIRFOM SAMPLE_TEAMJET\nRESOLUTIONX 640\nRESOLUTIONY 480\n",
              folder.ReadText("out.cfg"));

    // A new switch in the file must be added here too, or its reading and writing is not tested.
    int ScreenSaverConfig::*const switches[] = {
        &ScreenSaverConfig::normal,          &ScreenSaverConfig::formation,       &ScreenSaverConfig::carrier,
        &ScreenSaverConfig::extraAirplane,   &ScreenSaverConfig::flare,           &ScreenSaverConfig::cockpitView,
        &ScreenSaverConfig::ilsView,         &ScreenSaverConfig::airToGroundView, &ScreenSaverConfig::groundToAirView,
        &ScreenSaverConfig::airToAirView,    &ScreenSaverConfig::airFromAirView,  &ScreenSaverConfig::outsideView,
        &ScreenSaverConfig::blastSound};
    ScreenSaverConfig a;
    for (auto flag : switches) {
        // Turns 1 into 0 and 0 into 1, so each switch differs from its default and a line that is
        // not written or not read shows up below.
        a.*flag = 1 - a.*flag;
    }
    a.environment = SCREENSAVER_ENV_DAY;
    a.visibility = 7777.25;
    a.runwayLength = 1500.5;
    a.viewChangeInterval = 12.75;
    a.resolutionX = 800;
    a.resolutionY = 600;
    ScreenSaverAddName(a.fields, "F2");
    ScreenSaverAddName(a.normalAirplanes, "N4");
    ScreenSaverAddName(a.formationAirplanes, "FO2");
    ScreenSaverAddName(a.carrierAirplanes, "C2");
    ASSERT_EQ(1, a.Write(path.c_str()));
    ScreenSaverConfig b;
    // Watches the reading only: the writer's own output must not cause a single error.
    aerotest::CaptureLog log;
    ASSERT_EQ(1, b.Read(path.c_str()));
    EXPECT_EQ(0, log.Errors()) << log.AllText();
    for (auto flag : switches) {
        EXPECT_EQ(a.*flag, b.*flag);
    }
    EXPECT_EQ(a.environment, b.environment);
    EXPECT_DOUBLE_EQ(a.visibility, b.visibility);
    EXPECT_DOUBLE_EQ(a.runwayLength, b.runwayLength);
    EXPECT_DOUBLE_EQ(a.viewChangeInterval, b.viewChangeInterval);
    EXPECT_EQ(a.resolutionX, b.resolutionX);
    EXPECT_EQ(a.resolutionY, b.resolutionY);
    for (auto list : {&ScreenSaverConfig::fields, &ScreenSaverConfig::normalAirplanes,
                      &ScreenSaverConfig::formationAirplanes, &ScreenSaverConfig::carrierAirplanes}) {
        EXPECT_EQ(SaverNames(a.*list), SaverNames(b.*list));
    }
}

// Values at the ends of what the reader takes, and names that need quotes or
// cannot stand in them: what is read is written so that it reads back the
// same, and a second writing gives the same file.
TEST_F(SaverConfigTest, ExtremeValuesAndOddNamesReadBackTheSame)
{
    // Lengths up to at least 1e26 are written out in full with two decimals. At 1e300 the writer
    // changes to an exponent with 17 digits, enough to get the same double back. For the names,
    // text after the blank, such as the x, is not part of the name, and a quote inside a name that
    // needs quoting becomes an underscore.
    struct Row {
        const char *line;
        const char *written;  // the line as the writer puts it out
    } rows[] = {
        {"RWLENGTH 1e11m", "RWLENGTH 100000000000.00m"},
        {"VISIBILITY -1e300m", "VISIBILITY -1.0000000000000001e+300m"},
        {"VISIBILITY 1e26m", "VISIBILITY 100000000000000004764729344.00m"},
        {"VPCHANGEINTERVAL 1e300", "VPCHANGEINTERVAL 1.0000000000000001e+300"},
        {"FIELD \"TANK\xe9\" x", "FIELD \"TANK\xe9\""},  // a last high byte: quoted
        {"AIRNOM AB\"C", "AIRNOM AB\"C"},                    // a quote stands outside quotes
        {"AIRCAR A\"B\x82 x", "AIRCAR \"A_B\x82\""},          // but not inside them
        {"AIRFOM \"\"", "AIRFOM \"\""},
    };
    const std::string path = PathOf("out.cfg");
    for (const Row &r : rows) {
        ScreenSaverConfig a;
        ASSERT_EQ(1, ReadText(a, std::string(r.line) + "\n")) << r.line;
        ASSERT_EQ(1, a.Write(path.c_str()));
        const std::string first = folder.ReadText("out.cfg");
        // The line breaks on both sides make this match a whole line, not a part of a longer one.
        EXPECT_NE(std::string::npos, first.find(std::string("\n") + r.written + "\n")) << first;
        ScreenSaverConfig b;
        ASSERT_EQ(1, b.Read(path.c_str())) << first;
        // Compared exactly, without the small tolerance of EXPECT_DOUBLE_EQ, since not even the
        // last bit may change.
        EXPECT_EQ(a.visibility, b.visibility) << r.line;
        EXPECT_EQ(a.runwayLength, b.runwayLength) << r.line;
        EXPECT_EQ(a.viewChangeInterval, b.viewChangeInterval) << r.line;
        for (auto list : {&ScreenSaverConfig::fields, &ScreenSaverConfig::normalAirplanes,
                          &ScreenSaverConfig::formationAirplanes, &ScreenSaverConfig::carrierAirplanes}) {
            EXPECT_EQ(SaverNames(a.*list), SaverNames(b.*list)) << r.line;
        }
        // Writing what was read gives the same bytes, so repeated saving does not make a file
        // drift.
        ASSERT_EQ(1, b.Write(path.c_str()));
        EXPECT_EQ(first, folder.ReadText("out.cfg")) << r.line;
    }
}

TEST_F(SaverConfigTest, AnUnwritableTargetFails)
{
    ScreenSaverConfig c;
    EXPECT_EQ(0, c.Write(PathOf("no/such/folder/driftscsv.cfg").c_str()));
#ifndef _WIN32
    // This device can be opened, but writing to it fails for lack of space. The failure may appear
    // only when buffered text is flushed, so Write must check that too.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(0, c.Write("/dev/full"));
    }
#endif
}

TEST_F(SaverConfigTest, TheDataFolderIsBesideTheProgramWhenItsListIsThere)
{
    // The folder is there but not yet its airplane list, and without the list it is not chosen:
    // the first call falls back to the folder under C:\windows.
    std::filesystem::create_directories(folder.Path() / "aerodriftscsv" / "aircraft");
    const std::string program = PathOf("aerodrift.scr");
    char out[256];
    ASSERT_EQ(1, ScreenSaverFindDataFolder(out, sizeof(out), program.c_str(), 0, "C:\\windows"));
    EXPECT_STREQ("C:\\windows\\aerodriftscsv", out);  // no list yet
    // An empty list is enough; its presence decides, not its contents.
    folder.Write("aerodriftscsv/aircraft/aircraft.lst", "");
    ASSERT_EQ(1, ScreenSaverFindDataFolder(out, sizeof(out), program.c_str(), 0, "C:\\windows"));
    EXPECT_EQ(PathOf("aerodriftscsv"), out);
    // A path the system cut short is not trusted.
    ASSERT_EQ(1, ScreenSaverFindDataFolder(out, sizeof(out), program.c_str(), 1, "C:\\windows"));
    EXPECT_STREQ("C:\\windows\\aerodriftscsv", out);
    // Too long for the buffer: refused, never cut.
    char small[16];
    EXPECT_EQ(0, ScreenSaverFindDataFolder(small, sizeof(small), program.c_str(), 0, "C:\\windows"));

    char settings[64], flight[64];
    // The one size applies to both buffers, so they must be equally large.
    ASSERT_EQ(1, ScreenSaverMakeConfigPaths(settings, flight, sizeof(settings), "D:\\data"));
    EXPECT_STREQ("D:\\data/driftscsv.cfg", settings);
    EXPECT_STREQ("D:\\data/config/flight.cfg", flight);
    // The folder alone has 21 characters and does not fit into 20. The failure also empties the
    // settings path, so the result of the call before cannot be used by mistake.
    EXPECT_EQ(0, ScreenSaverMakeConfigPaths(settings, flight, 20, "D:\\a\\long\\data\\folder"));
    EXPECT_STREQ("", settings);
}

}  // namespace
