/*
 * Checks the uninstall list from text to deletion: parsing lines into tagged entries, formatting
 * lines for writing, and deciding which entries may be removed. Bad lines cost only themselves,
 * but a text without a valid application name is rejected as a whole. The path rules at the end
 * work on entries filled by hand, so they hold whatever the parser let through. Log capture shows
 * which inputs give a warning and on which line.
 */
#include "installer/kwinstlist.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/testlogsink.h"

namespace {

using aerotest::CaptureLog;

// Passes data and size rather than a C string, so that a zero byte inside the text reaches the
// parser.
KWRESULT Parse(KwInstList &list, const std::string &text)
{
    return KwInstParseList(list, text.data(), text.size(), "kwuninst0000.lst");
}

// Tags are accepted in either case and stored in upper case. A carriage return before the newline
// is dropped, an empty line is skipped without a warning, and of two application lines the later
// one wins.
TEST(InstallList, ReadsEntriesInFileOrderAndTheLastApplicationLine)
{
    KwInstList list;
    CaptureLog log;
    ASSERT_EQ(KWOK, Parse(list,
                          "F C:\\Inst\\kwuninst0000.lst\n"
                          "d C:\\Inst\\data\r\n"
                          "f C:\\Inst\\data\\a.txt\n"
                          "\n"
                          "a First\n"
                          "F C:\\Menu\\Aero\\Show.lnk\n"
                          "A Aero Drift\n"));
    EXPECT_STREQ("Aero Drift", list.appName);
    ASSERT_EQ(4u, list.entries.size());
    const char *paths[] = {"C:\\Inst\\kwuninst0000.lst", "C:\\Inst\\data", "C:\\Inst\\data\\a.txt",
                           "C:\\Menu\\Aero\\Show.lnk"};
    const char tags[] = {'F', 'D', 'F', 'F'};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tags[i], list.entries[i].tag);
        EXPECT_STREQ(paths[i], list.entries[i].path);
    }
    EXPECT_EQ("", log.Text());
}

struct SkipCase
{
    // A std::string, since one case holds a zero byte in the middle.
    std::string line;
    const char *message;
};

// A malformed line is skipped with a warning; the rest of the list stands.
TEST(InstallList, MalformedLinesAreSkippedOneByOne)
{
    // The first overlong path has 3 + 257 = 260 characters, one past the limit. The zero byte case
    // gives its length, 8, because the literal would otherwise end at the zero.
    const SkipCase cases[] = {
        {"F", "not a list line"},
        {"F ", "not a list line"},  // trimmed to one character
        {"FC:\\x", "not a list line"},
        {"F\tC:\\x", "not a list line"},
        {"X C:\\Inst\\x", "unknown tag"},
        {"F C:\\" + std::string(257, 'p'), "line too long"},
        {"D C:\\" + std::string(600, 'p'), "line too long"},
        {std::string("F C:\\a\0b", 8), "zero byte"},
    };
    for (const SkipCase &c : cases) {
        KwInstList list;
        CaptureLog log;
        ASSERT_EQ(KWOK, Parse(list, "F C:\\Inst\\first\n" + c.line + "\nF C:\\Inst\\last\nA App\n"))
            << c.line;
        ASSERT_EQ(2u, list.entries.size()) << c.line;
        EXPECT_STREQ("C:\\Inst\\last", list.entries[1].path);
        ASSERT_EQ(1u, log.Entries().size()) << c.line << log.Text();
        EXPECT_NE(std::string::npos, log.Entries()[0].text.find(c.message)) << log.Text();
        EXPECT_EQ(2, log.Entries()[0].line);
    }
}

// A long path is never split: its tail can not become a line of its own.
TEST(InstallList, ALongPathDoesNotTurnIntoAnApplicationLine)
{
    KwInstList list;
    CaptureLog log;
    // 260 characters stand before "a Other", so a reader working in pieces of that size would meet
    // it at the start of a piece. The whole line is dropped instead, and a list with a name but no
    // entries is still accepted.
    std::string path = "F C:\\" + std::string(254, 'p') + "\\a Other\n";
    ASSERT_EQ(KWOK, Parse(list, path + "A Aero\n"));
    EXPECT_STREQ("Aero", list.appName);
    EXPECT_TRUE(list.entries.empty());
}

TEST(InstallList, PathAtTheLimitIsKept)
{
    KwInstList list;
    // The limit applies to the path alone: neither the tag and blank before it nor the line ending
    // after it count.
    std::string path = "C:\\" + std::string(256, 'p');  // 259 characters
    ASSERT_EQ(KWOK, Parse(list, "F " + path + "\r\nA Aero\n"));
    ASSERT_EQ(1u, list.entries.size());
    EXPECT_EQ(path, list.entries[0].path);
}

// The name may not be missing, empty after trimming, contain a backslash or run to 201 characters.
// Entries read before the failure are cleared, so a caller can not act on half a list.
TEST(InstallList, WithoutAValidApplicationItIsNoList)
{
    const std::string cases[] = {
        "",
        "F C:\\Inst\\a\n",
        "F C:\\Inst\\a\nA \n",
        "A Other\\Program\n",
        "A " + std::string(201, 'a') + "\n",
        "this is some other file\n",
    };
    for (const std::string &text : cases) {
        KwInstList list;
        CaptureLog log;
        EXPECT_EQ(KWERR, Parse(list, text)) << text;
        EXPECT_TRUE(list.entries.empty()) << text;
        EXPECT_NE(std::string::npos, log.Text().find("not an uninstall list")) << text;
    }
}

// Writer and reader must share one limit: a path of 259 characters survives the round trip, and
// one of 260 is refused at writing rather than lost at reading.
TEST(InstallList, ListLinesAreFormattedOnlyWhenTheReaderTakesThemBack)
{
    char line[KWINST_LIST_LINE_MAX + 2];
    ASSERT_EQ(KWOK, KwInstFormatListLine(line, sizeof(line), 'F', "C:\\a"));
    EXPECT_STREQ("F C:\\a\n", line);
    std::string at = "C:\\" + std::string(256, 'p');
    ASSERT_EQ(KWOK, KwInstFormatListLine(line, sizeof(line), 'D', at.c_str()));
    KwInstList list;
    ASSERT_EQ(KWOK, Parse(list, std::string(line) + "A x\n"));
    EXPECT_EQ(at, list.entries[0].path);
    EXPECT_EQ(KWERR, KwInstFormatListLine(line, sizeof(line), 'D', (at + "q").c_str()));
}

// The list's own folder, C:\Inst here, comes from the path of the list file. Below it files and
// folders may go, but not the folder itself. Below a shortcut root only .lnk files and subfolders
// may go. Paths are resolved first, so Desktop\..\x.lnk counts as C:\Users\x.lnk and is refused,
// and C:\Inst2 does not pass for C:\Inst.
TEST(InstallList, DeletesOnlyInsideTheListFolderOrShortcutsInShortcutFolders)
{
    // The empty root must match nothing; it must not open the rest of the drive.
    const char *roots[] = {"C:\\Menu\\Programs", "", "C:\\Users\\Desktop"};
    struct Case
    {
        char tag;
        const char *path;
        int allowed;
    };
    const Case cases[] = {
        {'F', "C:\\Inst\\kwuninst0000.lst", 1},
        {'F', "c:\\inst\\DATA\\a.txt", 1},
        {'D', "C:\\Inst\\data", 1},
        {'D', "C:\\Inst", 0},
        {'D', "C:\\Inst\\", 0},
        {'F', "C:\\Inst\\..\\Windows\\win.ini", 0},
        {'F', "C:\\Inst2\\a", 0},
        {'F', "C:\\Windows\\win.ini", 0},
        {'F', "data\\a.txt", 0},
        {'F', "\\Inst\\a.txt", 0},
        {'F', "C:\\Menu\\Programs\\Aero\\Show.lnk", 1},
        {'F', "C:\\Menu\\Programs\\Aero\\Show.LNK", 1},
        {'F', "C:\\Menu\\Programs\\Aero\\notes.txt", 0},
        {'F', "C:\\Users\\Desktop\\Aero.lnk", 1},
        {'F', "C:\\Users\\Desktop\\..\\x.lnk", 0},
        {'D', "C:\\Menu\\Programs\\Aero", 1},
        {'D', "C:\\Menu\\Programs", 0},
        {'D', "C:\\Menu", 0},
        {'F', "C:\\x.lnk", 0},
    };
    for (const Case &c : cases) {
        KwInstListEntry e;
        e.tag = c.tag;
        strcpy(e.path, c.path);
        EXPECT_EQ(c.allowed, KwInstMayDelete(e, "C:\\Inst\\kwuninst0000.lst", roots, 3)) << c.path;
    }
}

// KwInstMayDelete refuses the list folder; this call recognises it. Only a D entry qualifies, and
// the path is compared after resolving, so C:\Inst\sub\.. is the same folder.
TEST(InstallList, TheListFolderIsKnownByItsPath)
{
    struct Case
    {
        char tag;
        const char *path;
        int listFolder;
    };
    const Case cases[] = {
        {'D', "C:\\Inst", 1},     {'D', "c:\\inst\\", 1}, {'D', "C:\\Inst\\sub\\..", 1},
        {'F', "C:\\Inst", 0},     {'D', "C:\\Inst\\sub", 0}, {'D', "C:\\", 0},
    };
    for (const Case &c : cases) {
        KwInstListEntry e;
        e.tag = c.tag;
        strcpy(e.path, c.path);
        EXPECT_EQ(c.listFolder, KwInstIsListFolder(e, "C:\\Inst\\kwuninst0000.lst")) << c.path;
    }
}

}  // namespace
