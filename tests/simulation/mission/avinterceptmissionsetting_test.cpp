/*
 * Checks the text form of the intercept mission's options by writing small files to a scratch
 * folder, loading them and comparing the fields and the captured log. An accepted line must set
 * its option without an error, a refused line must change nothing and log one error, and an absent
 * file must log nothing. Saved settings must load back equal, which holds the reader and the
 * writer to the same keywords.
 */
#include "simulation/mission/avinterceptmissionsetting.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

using aerotest::CaptureLog;
using aerotest::ScratchFolder;
using S = AvInterceptMissionSetting;

int LoadText(S &s, const ScratchFolder &folder, const std::string &text)
{
    folder.Write("intercept.cfg", text);
    return s.Load(folder.File("intercept.cfg").c_str());
}

struct InterceptCase
{
    const char *line;
    // A pointer to member, so that one loop can check whichever field the row's line sets.
    int S::*option;
    int expected;
};

TEST(AvInterceptMissionSetting, ReadsEachOptionAndHoldsTheAttackersToOneAtLeast)
{
    // Low attacker counts are raised, not refused: 0 and -2 both load as 1, while the next test
    // has 101 refused. The empty line loads too and leaves the default of 3.
    const InterceptCase cases[] = {
        {"AIRCOVER FALSE", &S::airCover, 0},
        {"STEALTH false", &S::stealth, 0},
        {"BOMB False", &S::bomb, 0},
        {"HEAVYBOMBER TRUE", &S::heavyBomber, 1},
        {"NUMWINGMAN 0", &S::numWingman, 0},
        {"NUMWINGMAN 4", &S::numWingman, 4},
        {"NUMATTACKER 7", &S::numAttacker, 7},
        {"NUMATTACKER 0", &S::numAttacker, 1},
        {"NUMATTACKER -2", &S::numAttacker, 1},
        {"  NUMATTACKER\t5  ", &S::numAttacker, 5},
        {"", &S::numAttacker, 3},
    };
    ScratchFolder folder("intercept");
    CaptureLog log;
    for (const InterceptCase &c : cases) {
        S s;
        // The carriage return must not end up in the value, so each row is loaded with a CR LF
        // ending.
        EXPECT_EQ(1, LoadText(s, folder, std::string(c.line) + "\r\n")) << c.line;
        EXPECT_EQ(c.expected, s.*c.option) << c.line;
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// A bad line refuses the whole file, names it and its line, and leaves
// every option, those of the lines before it too, as it was.
TEST(AvInterceptMissionSetting, RefusesAMalformedLineNamingFileAndLine)
{
    const char *const refused[] = {
        "AIRCOVER TRUE FALSE",  // two values
        "AIRCOVER",             // none
        "BOMB MAYBE",           // neither TRUE nor FALSE
        "NUMWINGMAN two",
        "NUMWINGMAN 3x",
        "NUMWINGMAN 9",         // more wingmen than start positions
        "NUMWINGMAN -1",
        "NUMATTACKER 101",
        "numattacker 2",        // keywords are upper case
        "NUMATTACK 2",          // and whole
        "REM a comment",
    };
    ScratchFolder folder("intercept");
    for (const char *line : refused) {
        CaptureLog log;
        S s;
        // Differs from the default of 1, so a load that reset the options before failing would
        // show.
        s.numWingman = 2;
        // The valid first line would leave stealth at 0 if options were applied as they are read.
        // The blank second line is counted too, which puts the refused line at 3.
        EXPECT_EQ(0, LoadText(s, folder, std::string("STEALTH FALSE\n\n") + line + "\n")) << line;
        EXPECT_EQ(2, s.numWingman) << line;
        EXPECT_EQ(1, s.stealth) << line;
        ASSERT_EQ(1, log.Errors()) << line;
        const CaptureLog::Entry &e = log.Entries()[0];
        EXPECT_EQ(3, e.line) << line;
        EXPECT_NE(std::string::npos, e.source.find("intercept.cfg")) << line;
        EXPECT_NE(std::string::npos, e.text.find(line)) << e.text;
    }
}

TEST(AvInterceptMissionSetting, AMissingFileLeavesTheDefaultsQuietly)
{
    ScratchFolder folder("intercept");
    CaptureLog log;
    S s;
    EXPECT_EQ(0, s.Load(folder.File("none.cfg").c_str()));
    EXPECT_TRUE(s == S());
    EXPECT_EQ(1, s.airCover);
    EXPECT_EQ(1, s.stealth);
    EXPECT_EQ(1, s.bomb);
    EXPECT_EQ(0, s.heavyBomber);
    EXPECT_EQ(1, s.numWingman);
    EXPECT_EQ(3, s.numAttacker);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AvInterceptMissionSetting, WritesSixLinesThatReadBackEqual)
{
    ScratchFolder folder("intercept");
    S changed;
    changed.airCover = 0;
    changed.bomb = 0;
    changed.heavyBomber = 1;
    changed.numWingman = 8;
    changed.numAttacker = 100;
    for (const S &s : {S(), changed}) {
        ASSERT_EQ(1, s.Save(folder.File("out.cfg").c_str()));
        S back;
        // Starts from the opposite value, so the comparison fails unless the load really sets
        // stealth from the file.
        back.stealth = 1 - s.stealth;
        ASSERT_EQ(1, back.Load(folder.File("out.cfg").c_str()));
        EXPECT_TRUE(back == s);
    }
    // The second pass of the loop wrote over the first, so the file now holds the changed
    // settings.
    EXPECT_EQ("AIRCOVER FALSE\nSTEALTH TRUE\nBOMB FALSE\nHEAVYBOMBER TRUE\nNUMWINGMAN 8\nNUMATTACKER 100\n",
              folder.ReadText("out.cfg"));
    EXPECT_EQ(0, changed.Save(folder.File("no/such/folder.cfg").c_str()));
}

}  // namespace
