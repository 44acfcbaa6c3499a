/*
 * Feeds install scripts as text to the script reader and checks the InstallDescription it fills,
 * the result code and the logged messages. Most cases go through one helper that resets the
 * description and then parses, with a table of standard folders standing in for the system's, so
 * that macros expand to fixed paths. Errors found on a single line are checked together with their
 * line number, while checks on the finished description run after the last line and are matched by
 * message only. Two cases read from disk instead: a path that does not exist, and the script the
 * product ships with.
 */
#include "installer/kwinstscript.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/installer/folders.h"
#include "tests/support/testlogsink.h"

namespace {

using aerotest::FolderTable;
using aerotest::CaptureLog;

// The lines every case starts with, so that the final checks pass.
const char *const head = "APPNAME Aero\n";

// Resets the description before parsing, because the reader only overwrites what the script names
// and the rest keeps the defaults from InitDescription. The text goes in with its size, not as a C
// string, so a zero byte inside it reaches the reader.
KWRESULT Read(InstallDescription &d, FolderTable &folders, const std::string &text)
{
    InitDescription(d, folders.Source());
    return ReadInstallScriptText(d, text.data(), text.size(), folders.Source(), "kwinstaller.def");
}

// The script also mixes forms that must be accepted: a lower-case keyword, a tab as separator, a
// REM line and a final line ending in CR LF.
TEST(InstallScript, EveryKeywordFillsItsField)
{
    FolderTable folders = aerotest::StandardFolders();
    InstallDescription d;
    CaptureLog log;
    ASSERT_EQ(KWOK, Read(d, folders,
                         "REM the saver\n"
                         "appname\tAero Drift\n"
                         "FIXINSTDIR\n"
                         "DEFINSTDIR *PROGRAM_FILES*\\Aero\n"
                         "DEFGROUPDIR *PROGRAMS*\\Aero\n"
                         "ALTGROUPDIR *COMMON_PROGRAMS*\\Aero\n"
                         "DEFDESKTOP *DESKTOP_DIRECTORY*\n"
                         "ALTDESKTOP *COMMON_DESKTOPDIRECTORY*\n"
                         "ICONNAME Show\n"
                         "ICONJPNS ShowJ\n"
                         "ICONEXEC aerodrift.scr\n"
                         "ICONPARM /s \"x\"\n"
                         "DTOPICON Desk\n"
                         "ICONEXEC bin\\aerodrift.scr\n"
                         "DELICON Old\n"
                         "DELDTOPICON OldDesk\n"
                         "DELFILE old\\file.txt\r\n"))
        << log.Text();
    EXPECT_STREQ("Aero Drift", d.appName);
    EXPECT_EQ(1, d.fixedFolder);
    // The macro gives way to its folder and the rest of the path is kept: *PROGRAM_FILES* is
    // D:\Apps in the standard table, so *PROGRAM_FILES*\Aero becomes D:\Apps\Aero.
    EXPECT_STREQ("D:\\Apps\\Aero", d.installFolder);
    EXPECT_STREQ("C:\\User\\Programs\\Aero", d.groupFolder);
    EXPECT_STREQ("C:\\All\\Programs\\Aero", d.altGroupFolder);
    EXPECT_STREQ("C:\\User\\Desktop", d.desktopFolder);
    EXPECT_STREQ("C:\\All\\Desktop", d.altDesktopFolder);
    // ICONEXEC occurs twice in the script and each one lands in the record opened last, first by
    // ICONNAME, then by DTOPICON. The order of lines therefore decides which shortcut a target
    // belongs to. ASSERT is needed here since the next lines index the records.
    ASSERT_EQ(2u, d.shortcuts.size());
    EXPECT_EQ(KWINST_GROUP, d.shortcuts[0].kind);
    EXPECT_STREQ("Show", d.shortcuts[0].name);
    EXPECT_STREQ("ShowJ", d.shortcuts[0].japaneseName);
    EXPECT_STREQ("aerodrift.scr", d.shortcuts[0].target);
    // Quotes are part of the arguments and come through unchanged.
    EXPECT_STREQ("/s \"x\"", d.shortcuts[0].arguments);
    EXPECT_EQ(KWINST_DESKTOP, d.shortcuts[1].kind);
    EXPECT_STREQ("Desk", d.shortcuts[1].japaneseName);  // without ICONJPNS: the name
    EXPECT_STREQ("bin\\aerodrift.scr", d.shortcuts[1].target);
    EXPECT_EQ(1, d.groupCount);
    EXPECT_EQ(1, d.desktopCount);
    ASSERT_EQ(2u, d.deleteShortcuts.size());
    EXPECT_EQ(KWINST_GROUP, d.deleteShortcuts[0].kind);
    EXPECT_STREQ("Old", d.deleteShortcuts[0].name);
    EXPECT_EQ(KWINST_DESKTOP, d.deleteShortcuts[1].kind);
    ASSERT_EQ(1u, d.deleteFiles.size());
    // The line ended in CR LF; a carriage return left on the name would make this comparison fail.
    EXPECT_STREQ("old\\file.txt", d.deleteFiles[0].name);
    EXPECT_EQ("", log.Text());
}

// The empty line and the line of blanks and a tab must be skipped without an error.
TEST(InstallScript, ANewDescriptionTakesTheDesktopsAndDefaultsStayWithoutKeywords)
{
    FolderTable folders = aerotest::StandardFolders();
    InstallDescription d;
    ASSERT_EQ(KWOK, Read(d, folders, std::string(head) + "\n  \t\n"));
    // The default order is the common desktop first and the user's as the alternative, the reverse
    // of what the script in the first test sets by keyword.
    EXPECT_STREQ("C:\\All\\Desktop", d.desktopFolder);
    EXPECT_STREQ("C:\\User\\Desktop", d.altDesktopFolder);
    EXPECT_EQ(0, d.fixedFolder);
    EXPECT_STREQ("", d.installFolder);
    EXPECT_TRUE(d.shortcuts.empty());
}

// Only DEFINSTDIR treats a macro that cannot be expanded as an error, as the malformed lines below
// show. The other folder keywords store an empty folder, and whether that matters is settled by
// the final checks, when it is known which shortcuts need one.
TEST(InstallScript, FolderKeywordsThatDoNotExpandStayEmptyWithoutAMessage)
{
    FolderTable folders = aerotest::StandardFolders();
    InstallDescription d;
    CaptureLog log;
    ASSERT_EQ(KWOK, Read(d, folders,
                         std::string(head) +
                             "DEFGROUPDIR *NOSUCH*\\x\n"
                             "ALTGROUPDIR *INSTDIR*\\y\n"  // no install folder yet
                             "DEFDESKTOP *OPEN\n"
                             "DEFINSTDIR C:\\Inst\n"
                             "ALTDESKTOP *INSTDIR*\\z\n"));
    EXPECT_STREQ("", d.groupFolder);
    EXPECT_STREQ("", d.altGroupFolder);
    // InitDescription had put C:\All\Desktop here, so a keyword that fails to expand clears the
    // default instead of leaving it in place.
    EXPECT_STREQ("", d.desktopFolder);
    // *INSTDIR* takes the install folder as it stands when the line is read. ALTGROUPDIR came
    // before DEFINSTDIR and stayed empty; this line came after it and expands.
    EXPECT_STREQ("C:\\Inst\\z", d.altDesktopFolder);
    EXPECT_EQ("", log.Text());
}

TEST(InstallScript, ASecondIconNameStartsANewRecord)
{
    FolderTable folders = aerotest::StandardFolders();
    InstallDescription d;
    ASSERT_EQ(KWOK, Read(d, folders,
                         std::string(head) +
                             "DEFGROUPDIR *PROGRAMS*\n"
                             "ICONNAME One\nICONEXEC one.exe\n"
                             "ICONNAME Two\nICONEXEC two.exe\nICONPARM -x\n"));
    ASSERT_EQ(2u, d.shortcuts.size());
    EXPECT_STREQ("one.exe", d.shortcuts[0].target);
    // ICONPARM followed the second ICONNAME, so the first record must not pick it up.
    EXPECT_STREQ("", d.shortcuts[0].arguments);
    EXPECT_STREQ("two.exe", d.shortcuts[1].target);
    EXPECT_STREQ("-x", d.shortcuts[1].arguments);
    EXPECT_EQ(2, d.groupCount);
}

// One script that must fail. The text is a std::string because one case carries a zero byte; the
// message is a fragment looked for in the log, not the whole text. The line is 1-based, and the
// final checks fill in 0 without comparing it.
struct BadCase
{
    std::string text;
    const char *message;
    int line;
};

// Each malformed form fails with one message naming its line.
TEST(InstallScript, MalformedLinesAreScriptErrors)
{
    const std::string h = head;
    // One character over the longest application name, which is 200.
    const std::string longName(201, 'n');
    // One character over the longest shortcut name, which is 255.
    const std::string name256(256, 'n');
    // The long REM line is 4 + 507 = 511 characters, one over the limit of 510. The last case
    // gives its length of 8 explicitly, because a string built from the bare literal would end at
    // the zero byte. The DELFILE case a\..\..\x climbs one level more than it descends, so it
    // leaves the install folder although it starts inside.
    const BadCase cases[] = {
        {h + "REM\n", "Script Error: REM", 2},
        {h + "APPNAM x\n", "unknown keyword", 2},
        {h + " APPNAME x\n", "unknown keyword", 2},
        {h + "DELFILEX a\n", "unknown keyword", 2},
        {h + "ICONNAMEX\n", "unknown keyword", 2},
        {h + "APPNAME\n", "unknown keyword", 2},
        {h + "APPNAME \n", "unknown keyword", 2},  // trimmed to the bare word
        {"APPNAME a\\b\n", "without a backslash", 1},
        {"APPNAME " + longName + "\n", "without a backslash", 1},
        {h + "DEFINSTDIR *NOSUCH*\n", "Unknown macro error: *NOSUCH*", 2},
        {h + "DEFINSTDIR *OPEN\n", "Unclosed macro", 2},
        {h + "DEFINSTDIR " + std::string(260, 'p') + "\n", "Too long file name.", 2},
        {h + "DEFINSTDIR *WINDIR**WINDIR**WINDIR*\n", "only at the start of a path", 2},
        {h + "DEFINSTDIR C:\\Games\\*PROGRAM_FILES*\n", "only at the start of a path", 2},
        {h + "DEFGROUPDIR *PROGRAMS*\\*STARTUP*\n", "only at the start of a path", 2},
        {h + "ALTDESKTOP Desk*DESKTOP_DIRECTORY*\n", "only at the start of a path", 2},
        {h + "ICONJPNS x\n", "no ICONNAME or DTOPICON", 2},
        {h + "ICONEXEC x\n", "no ICONNAME or DTOPICON", 2},
        {h + "ICONPARM x\n", "no ICONNAME or DTOPICON", 2},
        {h + "ICONNAME\n", "plain file name", 2},
        {h + "ICONNAME ..\\Startup\\x\n", "plain file name", 2},
        {h + "ICONNAME a/b\n", "plain file name", 2},
        {h + "DTOPICON C:x\n", "plain file name", 2},
        {h + "ICONNAME " + name256 + "\n", "plain file name", 2},
        {h + "ICONNAME a\nICONJPNS ..\n", "plain file name", 3},
        {h + "ICONNAME a\nICONEXEC\n", "inside the install folder", 3},
        {h + "ICONNAME a\nICONEXEC ..\\..\\cmd.exe\n", "inside the install folder", 3},
        {h + "ICONNAME a\nICONEXEC C:\\x.exe\n", "inside the install folder", 3},
        {h + "ICONNAME a\nICONPARM " + std::string(1024, 'p') + "\n", "longer than 510", 3},
        {h + "DELICON\n", "plain file name", 2},
        {h + "DELICON ..\\x\n", "plain file name", 2},
        {h + "DELDTOPICON a\\b\n", "plain file name", 2},
        {h + "DELFILE\n", "inside the install folder", 2},
        {h + "DELFILE ..\\boot.ini\n", "inside the install folder", 2},
        {h + "DELFILE \\x\n", "inside the install folder", 2},
        {h + "DELFILE C:\\x\n", "inside the install folder", 2},
        {h + "DELFILE a\\..\\..\\x\n", "inside the install folder", 2},
        {h + "REM " + std::string(507, 'x') + "\n", "longer than 510", 2},
        {h + std::string("REM a\0b\n", 8), "zero byte", 2},
    };
    FolderTable folders = aerotest::StandardFolders();
    for (const BadCase &c : cases) {
        CaptureLog log;
        InstallDescription d;
        EXPECT_EQ(KWERR, Read(d, folders, c.text)) << c.text;
        // Exactly one message: the reader stops at the first bad line, without a second complaint
        // from the final checks. The entry is indexed below, so an empty log has to end the test
        // here.
        ASSERT_EQ(1u, log.Entries().size()) << c.text << log.Text();
        EXPECT_NE(std::string::npos, log.Entries()[0].text.find(c.message))
            << c.text << ": " << log.Text();
        EXPECT_EQ(c.line, log.Entries()[0].line) << c.text;
    }
}

TEST(InstallScript, LinesAtTheirLimitsAreTaken)
{
    FolderTable folders = aerotest::StandardFolders();
    CaptureLog log;
    InstallDescription d;
    std::string name200(200, 'n');
    std::string rem510 = "REM " + std::string(506, 'x');
    std::string parm = "ICONPARM " + std::string(501, 'p');
    ASSERT_EQ(KWOK, Read(d, folders,
                         "APPNAME " + name200 + "\n" + rem510 + "\nDEFGROUPDIR *PROGRAMS*\n" +
                             "ICONNAME " + std::string(255, 'i') + "\nICONEXEC a\n" + parm + "\n"))
        << log.Text();
    EXPECT_EQ(name200, d.appName);
    EXPECT_EQ(501u, strlen(d.shortcuts[0].arguments));
}

// These scripts have no bad line; what fails is the description as a whole, once the text has been
// read. A group shortcut needs one of the two group folders, a desktop shortcut one of the two
// desktop folders, and both shortages give the same message.
TEST(InstallScript, FinalChecks)
{
    const BadCase cases[] = {
        {"REM no name\n", "no APPNAME", 0},
        {std::string(head) + "DEFGROUPDIR *PROGRAMS*\nICONNAME a\n", "has no ICONEXEC", 0},
        {std::string(head) + "DEFGROUPDIR *NOSUCH*\nICONNAME a\nICONEXEC a\nICONNAME b\nICONEXEC b\n",
         "Cannot resolve program group folder.", 0},
        {std::string(head) + "DEFDESKTOP *NOSUCH*\nALTDESKTOP *NOSUCH*\nDTOPICON a\nICONEXEC a\n",
         "Cannot resolve program group folder.", 0},
        // Desktop shortcuts are checked even when group shortcuts exist.
        {std::string(head) +
             "DEFGROUPDIR *PROGRAMS*\nDEFDESKTOP *NOSUCH*\nALTDESKTOP *NOSUCH*\n"
             "ICONNAME a\nICONEXEC a\nDTOPICON b\nICONEXEC b\n",
         "Cannot resolve program group folder.", 0},
    };
    FolderTable folders = aerotest::StandardFolders();
    for (const BadCase &c : cases) {
        CaptureLog log;
        InstallDescription d;
        EXPECT_EQ(KWERR, Read(d, folders, c.text)) << c.text;
        EXPECT_NE(std::string::npos, log.Text().find(c.message)) << c.text << ": " << log.Text();
    }
    // One group folder is enough.
    InstallDescription d;
    // DEFGROUPDIR is absent and its folder empty, yet the alternative alone satisfies the check.
    EXPECT_EQ(KWOK, Read(d, folders,
                         std::string(head) + "ALTGROUPDIR *PROGRAMS*\nICONNAME a\nICONEXEC a\n"));
}

TEST(InstallScript, TooManyRecordsAreRefused)
{
    FolderTable folders = aerotest::StandardFolders();
    std::string text = std::string(head) + "DEFGROUPDIR *PROGRAMS*\n";
    // The loop includes its upper bound, so the script holds KWINST_RECORDS_MAX + 1 complete
    // shortcuts, one more than allowed.
    for (int i = 0; i <= KWINST_RECORDS_MAX; ++i) {
        text += "ICONNAME s" + std::to_string(i) + "\nICONEXEC a\n";
    }
    CaptureLog log;
    InstallDescription d;
    EXPECT_EQ(KWERR, Read(d, folders, text));
    EXPECT_NE(std::string::npos, log.Text().find("too many shortcuts"));
}

// The result code is the only sign of a file that cannot be opened, so a caller that wants a
// message has to write its own.
TEST(InstallScript, AMissingFileFailsWithoutAMessage)
{
    FolderTable folders = aerotest::StandardFolders();
    CaptureLog log;
    InstallDescription d;
    InitDescription(d, folders.Source());
    EXPECT_EQ(KWERR, ReadInstallScript(d, "/nonexistent/kwinstaller.def", folders.Source()));
    EXPECT_EQ("", log.Text());
}

}  // namespace

namespace {

// Ties the script in the source tree to the names the product relies on: a change of the
// application name, the folders or the shortcuts there has to be made here too.
TEST(InstallScript, TheShippedScriptReads)
{
    aerotest::FolderTable folders = aerotest::StandardFolders();
    aerotest::CaptureLog log;
    InstallDescription d;
    InitDescription(d, folders.Source());
    ASSERT_EQ(KWOK, ReadInstallScript(d, AERO_SOURCE_DIR "/installer/kwinstaller.def",
                                     folders.Source()))
        << log.Text();
    EXPECT_STREQ("Aerodrift Screensaver", d.appName);
    EXPECT_STREQ("D:\\Apps\\Aerodrift Screensaver", d.installFolder);
    EXPECT_STREQ("C:\\All\\Programs\\Aerodrift Screensaver", d.groupFolder);
    // Both shortcuts belong to the program group and, as the loop checks, start the same file.
    ASSERT_EQ(2, d.groupCount);
    for (const ShortcutRecord &s : d.shortcuts) {
        EXPECT_STREQ("aerodrift.scr", s.target);
    }
    EXPECT_EQ("", log.Text());
}

}  // namespace
