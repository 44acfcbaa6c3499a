// The option file: reading, writing back, and the screen modes.
#include <gtest/gtest.h>

#include <string>

#include "platform/avoption.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// One option file's text and the record expected after reading it; loads is the value Load
// returns, 0 for a file it rejects.
struct Case
{
    std::string text;
    int loads, screenMode, remember, sound, demo;
    const char *message;  // the end of the one message expected, or ""
};

TEST(AvOption, ReadsEachLineOverTheDefaults)
{
    // A missing line takes its default (mode 0, flags on), REM and unknown lines are skipped, and
    // SCREENMODE is taken like SCREENMOD. Lowercase "true" turns a flag off: silently for SOUND,
    // with a message for RMBRWSIZE. A screen mode that is absent, has trailing letters or
    // overflows fails the whole read. In the last case the comment line is over 400 characters
    // long, and its tail must not be read as a setting of its own.
    const Case cases[] = {
        {"", 1, 0, 1, 1, 1, ""},
        {"SCREENMOD 5\nRMBRWSIZE FALSE\nSOUND FALSE\nOPENDEMO FALSE\n", 1, 5, 0, 0, 0, ""},
        {"SOUND true\n", 1, 0, 1, 0, 1, ""},
        {"RMBRWSIZE true\r\n", 1, 0, 0, 1, 1, "(1): AvCmdTrueFalse : Unknown String true\n"},
        {"SCREENMODE 3\n", 1, 3, 1, 1, 1, ""},
        {"REM SCREENMOD 4\n\n   \nUNKNOWN 7\nOPENDEMO FALSE extra\n", 1, 0, 1, 1, 0, ""},
        {"SCREENMOD -1\n", 1, -1, 1, 1, 1, ""},
        {"SOUND FALSE\nSCREENMOD\n", 0, 7, 0, 0, 0, "(2): SCREENMOD has no value\n"},
        {"SCREENMOD 4x\n", 0, 7, 0, 0, 0, "(1): The screen mode 4x is no number\n"},
        {"SCREENMOD 99999999999999999999\n", 0, 7, 0, 0, 0, "(1): The screen mode 99999999999999999999 is no number\n"},
        {"REM " + std::string(400, 'x') + "SCREENMOD 6\nSCREENMOD 2\n", 1, 2, 1, 1, 1, ""},
    };
    aerotest::ScratchFolder folder("option");
    for (const Case &c : cases) {
        folder.Write("option.cfg", c.text);
        AvOption o;
        o.screenMode = 7;  // a failed read leaves the record as it was
        // The flags start at 0, the opposite of the defaults, so a 1 afterwards shows that the
        // read filled in a default and a 0 after a failure shows that nothing was written.
        o.rememberWindowSize = o.sound = o.openingDemo = 0;
        aerotest::CaptureLog log;
        EXPECT_EQ(c.loads, o.Load(folder.File("option.cfg").c_str())) << c.text;
        EXPECT_EQ(c.screenMode, o.screenMode) << c.text;
        EXPECT_EQ(c.remember, o.rememberWindowSize) << c.text;
        EXPECT_EQ(c.sound, o.sound) << c.text;
        EXPECT_EQ(c.demo, o.openingDemo) << c.text;
        std::string message = log.Take();
        std::string expected = c.message;
        // Just the tail is compared, so whatever stands before the "(1)" is left open.
        EXPECT_TRUE(message.size() >= expected.size() &&
                    message.compare(message.size() - expected.size(), expected.size(), expected) == 0)
            << c.text << " gave " << message;
        // An empty expected tail matches any message, so this second check is what catches an
        // unexpected one.
        EXPECT_EQ(expected.empty(), message.empty()) << message;
    }
}

// A file that is not there returns 0 like a malformed one, but logs nothing.
TEST(AvOption, MissingFileLeavesTheRecordSilently)
{
    aerotest::ScratchFolder folder("option");
    aerotest::CaptureLog log;
    AvOption o;
    o.screenMode = 3;
    EXPECT_EQ(0, o.Load(folder.File("none.cfg").c_str()));
    EXPECT_EQ(3, o.screenMode);
    EXPECT_EQ("", log.Take());
}

TEST(AvOption, SavedRecordsReadBackTheSame)
{
    aerotest::ScratchFolder folder("option");
    std::string file = folder.File("option.cfg");
    for (int mode = -1; mode <= 9; mode++) {
        // The three bits of flags run through all eight on/off combinations; 6, for example, is
        // remember off, sound on, demo on. Modes -1 and 9 have no window or size of their own, yet
        // must survive the round trip too.
        for (int flags = 0; flags < 8; flags++) {
            AvOption o;
            o.screenMode = mode;
            o.rememberWindowSize = flags & 1;
            o.sound = flags >> 1 & 1;
            o.openingDemo = flags >> 2 & 1;
            ASSERT_EQ(1, o.Save(file.c_str()));
            AvOption back;
            ASSERT_EQ(1, back.Load(file.c_str()));
            EXPECT_EQ(mode, back.screenMode);
            EXPECT_EQ(o.rememberWindowSize, back.rememberWindowSize);
            EXPECT_EQ(o.sound, back.sound);
            EXPECT_EQ(o.openingDemo, back.openingDemo);
        }
    }
    AvOption o;
    ASSERT_EQ(1, o.Save(file.c_str()));
    // An untouched record pins down the defaults as well as the exact order and spelling of the
    // lines.
    EXPECT_EQ("SCREENMOD 0\nRMBRWSIZE TRUE\nSOUND TRUE\nOPENDEMO TRUE\n", folder.ReadText("option.cfg"));
}

TEST(AvOption, SavingWhereNoFileCanBeMadeIsReported)
{
    aerotest::ScratchFolder folder("option");
    aerotest::CaptureLog log;
    AvOption o;
    // The parent folders do not exist and Save does not make them, so the open fails.
    EXPECT_EQ(0, o.Save(folder.File("no/such/folder/option.cfg").c_str()));
    EXPECT_EQ("Cannot Write Option File.\n", log.Take());
}

TEST(AvScreenModeSize, GivesTheSevenFullScreenModesOnly)
{
    const int expected[][3] = {{-1, 0, 0},     {0, 0, 0},      {1, 0, 0},     {2, 400, 300},  {3, 512, 384},
                               {4, 640, 480},  {5, 800, 600},  {6, 1024, 768}, {7, 1152, 864}, {8, 1280, 1024},
                               {9, 0, 0}};
    for (const int *e : expected) {
        // Both start at -1 to show that a mode without a size still has its width and height set
        // to 0, not left alone.
        int w = -1, h = -1;
        EXPECT_EQ(e[1] != 0 ? 1 : 0, AvScreenModeSize(e[0], w, h)) << e[0];
        EXPECT_EQ(e[1], w) << e[0];
        EXPECT_EQ(e[2], h) << e[0];
    }
}

}  // namespace
