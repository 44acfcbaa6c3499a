/*
 * Checks the expansion of starred macros in script text and the listing of their values. Folder
 * values come through the callback of a FolderTable, which a test can alter to imitate a system
 * that lacks a folder. Each expansion writes into a local buffer while the log is captured, so
 * result, return code and message are checked together. The length tests fix the rule that a
 * result is delivered whole or not at all.
 */
#include "installer/kwinstmacro.h"

#include <gtest/gtest.h>

#include <string>

#include "installer/kwinstpath.h"
#include "tests/installer/folders.h"
#include "tests/support/testlogsink.h"

namespace {

using aerotest::FolderTable;
using aerotest::CaptureLog;

// One expansion with reporting on; installFolder supplies the value of *INSTDIR*, which the folder
// table does not hold.
struct ExpandCase
{
    const char *arg;
    const char *installFolder;
    const char *result;   // null: the expansion fails
    const char *message;  // with reporting on; "" for none
};

// Macro names match in any case although the table's lookup is exact, so the expander has to pass
// the name on in upper case. *INSTDIR* with an empty install folder fails like an unknown name. A
// star without a partner is an error even where the name before the end is known, as in
// "*PROGRAMS".
TEST(InstallMacros, ExpandsFromTheTableAndReportsWhatFails)
{
    FolderTable folders = aerotest::StandardFolders();
    const ExpandCase cases[] = {
        {"*PROGRAM_FILES*\\Aero", "", "D:\\Apps\\Aero", ""},
        {"*program_files*\\Aero", "", "D:\\Apps\\Aero", ""},
        {"*Programs*\\*WINDIR*", "", "C:\\User\\Programs\\C:\\WIN", ""},
        {"plain text", "", "plain text", ""},
        {"", "", "", ""},
        {"*INSTDIR*\\data", "E:\\Inst", "E:\\Inst\\data", ""},
        {"*INSTDIR*\\data", "", nullptr, "Unknown macro error: *INSTDIR*"},
        {"**", "", nullptr, "Unknown macro error: **"},
        {"*NOSUCH*\\x", "", nullptr, "Unknown macro error: *NOSUCH*"},
        {"*PROGRAMS", "", nullptr, "Unclosed macro"},
        {"x*", "", nullptr, "Unclosed macro: *\n"},
        {"*ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN*", "", nullptr, "Unknown macro error"},
    };
    for (const ExpandCase &c : cases) {
        CaptureLog log;
        char out[KWINST_PATH_SIZE];
        KWRESULT r = ExpandMacros(out, sizeof(out), c.arg, folders.Source(), c.installFolder,
                                        1, "kwinstaller.def", 4);
        if (c.result != nullptr) {
            EXPECT_EQ(KWOK, r) << c.arg;
            EXPECT_STREQ(c.result, out) << c.arg;
        } else {
            EXPECT_EQ(KWERR, r) << c.arg;
            // A failed expansion leaves an empty string, not the part expanded so far.
            EXPECT_STREQ("", out) << c.arg;
        }
        if (c.message[0] == 0) {
            EXPECT_EQ("", log.Text()) << c.arg;
        } else {
            EXPECT_NE(std::string::npos, log.Text().find(c.message)) << c.arg << ": " << log.Text();
            ASSERT_FALSE(log.Entries().empty());
            // The line number passed in, 4, must come back with the message.
            EXPECT_EQ(4, log.Entries()[0].line);
        }
    }
}

// With reporting off, neither an unknown nor an unclosed macro is logged, and the script name may
// be null.
TEST(InstallMacros, SilentExpansionFailsWithoutAMessage)
{
    FolderTable folders = aerotest::StandardFolders();
    CaptureLog log;
    char out[KWINST_PATH_SIZE];
    EXPECT_EQ(KWERR, ExpandMacros(out, sizeof(out), "*NOSUCH*", folders.Source(), "", 0,
                                        nullptr, 0));
    EXPECT_EQ(KWERR, ExpandMacros(out, sizeof(out), "*OPEN", folders.Source(), "", 0,
                                        nullptr, 0));
    EXPECT_EQ("", log.Text());
}

TEST(InstallMacros, AFolderTheSystemDoesNotKnowFailsLikeAnUnknownMacro)
{
    FolderTable folders = aerotest::StandardFolders();
    // The two folders fail in different ways: for the erased one the callback returns KWERR, for
    // the empty one it returns KWOK with an empty value. The expander must treat both as failures,
    // or a path would lose its leading folder unnoticed.
    folders.folders.erase("*COMMON_STARTUP*");
    folders.folders["*STARTUP*"] = "";
    CaptureLog log;
    char out[KWINST_PATH_SIZE];
    EXPECT_EQ(KWERR, ExpandMacros(out, sizeof(out), "*COMMON_STARTUP*", folders.Source(), "",
                                        1, nullptr, 0));
    EXPECT_EQ(KWERR, ExpandMacros(out, sizeof(out), "*STARTUP*", folders.Source(), "", 1,
                                        nullptr, 0));
    EXPECT_EQ(2u, log.Entries().size());
}

// Every character counts against the limit of 259, plain text included.
TEST(InstallMacros, ResultAtAndPastTheLimit)
{
    FolderTable folders;
    // With 250 characters from the macro, 9 more reach 259 and 10 more go past it, whether they
    // stand before or after. The callback returns KWERR both for a missing folder and for a value
    // that does not fit, so the expander has to find the overflow itself to report it as too long.
    folders.folders["*WINDIR*"] = std::string(250, 'w');
    struct Case
    {
        std::string arg;
        size_t length;  // 0: refused
    };
    const Case cases[] = {
        {std::string(9, 'p') + "*WINDIR*", 259},
        {std::string(10, 'p') + "*WINDIR*", 0},
        {"*WINDIR*" + std::string(9, 'p'), 259},
        {"*WINDIR*" + std::string(10, 'p'), 0},
        {std::string(259, 'p'), 259},
        {std::string(260, 'p'), 0},
        {std::string(600, 'p'), 0},
    };
    for (const Case &c : cases) {
        CaptureLog log;
        char out[KWINST_PATH_SIZE];
        KWRESULT r = ExpandMacros(out, sizeof(out), c.arg.c_str(), folders.Source(), "", 0,
                                        nullptr, 0);
        if (c.length > 0) {
            EXPECT_EQ(KWOK, r) << c.arg.size();
            EXPECT_EQ(c.length, strlen(out));
            EXPECT_EQ("", log.Text());
        } else {
            EXPECT_EQ(KWERR, r) << c.arg.size();
            // Too long is always reported, even with reporting off.
            EXPECT_NE(std::string::npos, log.Text().find("Too long file name.")) << c.arg.size();
        }
    }
}

TEST(InstallMacros, ASmallerOutputBufferIsRespected)
{
    FolderTable folders = aerotest::StandardFolders();
    CaptureLog log;
    // "C:\WIN" needs 7 bytes with its zero and fits; "C:\WIN\ab" needs 10. The limit follows the
    // size passed in, not only KWINST_PATH_SIZE.
    char out[8];
    EXPECT_EQ(KWOK, ExpandMacros(out, sizeof(out), "*WINDIR*", folders.Source(), "", 0,
                                       nullptr, 0));
    EXPECT_EQ(KWERR, ExpandMacros(out, sizeof(out), "*WINDIR*\\ab", folders.Source(), "", 0,
                                        nullptr, 0));
}

// Values line up at column 32 with tab stops of 8: a name of 17 characters takes two tabs, one of
// 25 takes one, and *WINDIR* with 8 takes three.
TEST(InstallMacros, ListingShowsElevenMacrosWithTabsToOneColumn)
{
    FolderTable folders = aerotest::StandardFolders();
    folders.folders.erase("*STARTUP*");
    char text[4096];
    ASSERT_EQ(KWOK, KwInstMacroListing(text, sizeof(text), folders.Source()));
    std::string t = text;
    EXPECT_EQ(0u, t.find("This is test output of KW-INSTALLER.\n"));
    EXPECT_NE(std::string::npos, t.find("*COMMON_PROGRAMS*\t\tC:\\All\\Programs\n"));
    EXPECT_NE(std::string::npos, t.find("*COMMON_DESKTOPDIRECTORY*\tC:\\All\\Desktop\n"));
    EXPECT_NE(std::string::npos, t.find("*WINDIR*\t\t\tC:\\WIN\n"));
    // A folder that can not be resolved keeps its line, with nothing after the tabs.
    EXPECT_NE(std::string::npos, t.find("*STARTUP*\t\t\t\n"));
    EXPECT_EQ(std::string::npos, t.find("*INSTDIR*"));
    // The heading alone would fit here, but a listing that can not be complete is an error.
    char small[64];
    EXPECT_EQ(KWERR, KwInstMacroListing(small, sizeof(small), folders.Source()));
}

}  // namespace
