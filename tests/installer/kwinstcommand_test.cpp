/*
 * Checks how a command line chooses between install, listing and uninstall, and how the folder
 * browser edits and composes paths. Tables of input and expected result cover the plain cases. The
 * length tests build strings that just fit and then go past the limit, to show that commands are
 * cut while paths are refused.
 */
#include "installer/kwinstcommand.h"

#include <gtest/gtest.h>

#include <string>

#include "installer/kwinstbrowse.h"
#include "installer/kwinstpath.h"

namespace {

// The text left after stripping decides the run: nothing installs, exactly "Test" lists, and
// anything else is taken as a list to uninstall. Case and blanks count, so "test" and "Test " both
// uninstall. Only one quote goes from each end, so an inner pair survives.
TEST(InstallCommand, OneArgumentWithOneQuoteStrippedAtEachEnd)
{
    struct Case
    {
        const char *line;
        int run;
        const char *arg;
    };
    const Case cases[] = {
        {"", KWINST_RUN_INSTALL, ""},
        {"\"", KWINST_RUN_INSTALL, ""},
        {"\"\"", KWINST_RUN_INSTALL, ""},
        {"Test", KWINST_RUN_LISTING, "Test"},
        {"\"Test\"", KWINST_RUN_LISTING, "Test"},
        {"test", KWINST_RUN_UNINSTALL, "test"},
        {"Test ", KWINST_RUN_UNINSTALL, "Test "},
        {"\"C:\\Program Files\\Aero\\kwuninst0003.lst\"", KWINST_RUN_UNINSTALL,
         "C:\\Program Files\\Aero\\kwuninst0003.lst"},
        {"\"\"a\"\"", KWINST_RUN_UNINSTALL, "\"a\""},
    };
    for (const Case &c : cases) {
        char arg[KWINST_COMMAND_SIZE];
        EXPECT_EQ(c.run, KwInstParseCommand(arg, c.line)) << c.line;
        EXPECT_STREQ(c.arg, arg) << c.line;
    }
    // A null command line counts as an empty one.
    char arg[KWINST_COMMAND_SIZE];
    EXPECT_EQ(KWINST_RUN_INSTALL, KwInstParseCommand(arg, nullptr));
}

TEST(InstallCommand, ALongCommandLineIsCutToItsBuffer)
{
    std::string line(KWINST_COMMAND_SIZE + 100, 'a');
    char arg[KWINST_COMMAND_SIZE];
    EXPECT_EQ(KWINST_RUN_UNINSTALL, KwInstParseCommand(arg, line.c_str()));
    EXPECT_EQ((size_t)KWINST_COMMAND_SIZE - 1, strlen(arg));
}

// A folder that is the root, is empty or has no separator stays as it is.
TEST(InstallBrowse, MoveUpStopsAtTheRoot)
{
    const char *cases[][2] = {
        {"\\a\\b\\", "\\a\\"}, {"\\a\\", "\\"}, {"\\", "\\"}, {"", ""}, {"ab", "ab"},
    };
    for (auto &c : cases) {
        char folder[KWINST_PATH_SIZE];
        strcpy(folder, c[0]);
        KwInstBrowseUp(folder);
        EXPECT_STREQ(c[1], folder) << c[0];
    }
}

TEST(InstallBrowse, MoveInTakesOnePlainNameAndStaysInRange)
{
    char folder[KWINST_PATH_SIZE] = "\\a\\";
    EXPECT_EQ(KWOK, KwInstBrowseInto(folder, "b"));
    EXPECT_STREQ("\\a\\b\\", folder);
    EXPECT_EQ(KWOK, KwInstBrowseInto(folder, "."));
    EXPECT_STREQ("\\a\\b\\", folder);
    EXPECT_EQ(KWOK, KwInstBrowseInto(folder, ".."));
    EXPECT_STREQ("\\a\\", folder);
    EXPECT_EQ(KWERR, KwInstBrowseInto(folder, "x\\y"));
    // Entering "x" adds the name and a separator, 257 + 2 = 259. Entering "y" would need 261, so
    // it fails and leaves the folder unchanged.
    std::string at = "\\" + std::string(255, 'f') + "\\";  // 257 characters
    strcpy(folder, at.c_str());
    EXPECT_EQ(KWOK, KwInstBrowseInto(folder, "x"));  // 259
    std::string before = folder;
    EXPECT_EQ(KWERR, KwInstBrowseInto(folder, "y"));
    EXPECT_EQ(before, folder);
}

TEST(InstallBrowse, ComposeAtAndPastTheLimit)
{
    char path[KWINST_PATH_SIZE] = "unchanged";
    ASSERT_EQ(KWOK, KwInstBrowseCompose(path, 'D', "\\games\\", "aero"));
    EXPECT_STREQ("D:\\games\\aero", path);
    // Drive and colon take 2 characters: 2 + 252 + 5 = 259 fits, one more is refused and the
    // earlier path stays in the buffer.
    std::string folder = "\\" + std::string(250, 'f') + "\\";  // 252
    ASSERT_EQ(KWOK, KwInstBrowseCompose(path, 'C', folder.c_str(), "12345"));  // 259
    EXPECT_EQ(259u, strlen(path));
    std::string before = path;
    EXPECT_EQ(KWERR, KwInstBrowseCompose(path, 'C', folder.c_str(), "123456"));
    EXPECT_EQ(before, path);
}

// The letter comes back in upper case, and an entry without one falls back to 'C'. The 'Z' row
// shows that the letter is really read.
TEST(InstallBrowse, DriveOfADriveBoxEntry)
{
    EXPECT_EQ('C', GetSelectedDrive("[-c-]"));
    EXPECT_EQ('Z', GetSelectedDrive("[-z-] label"));
    EXPECT_EQ('C', GetSelectedDrive("[---]"));
    EXPECT_EQ('C', GetSelectedDrive(""));
}

}  // namespace
