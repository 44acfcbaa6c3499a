/*
 * Checks the path helpers that the installer's other checks build on: splitting, joining,
 * trimming, name tests, canonical forms and comparisons. Most tests run a table of inputs through
 * one helper or a related pair. Limits are tested with 259 characters, which fit a
 * KWINST_PATH_SIZE buffer with the terminating zero, and with longer texts. Canonical forms come
 * before the comparisons because "below" and "same" are defined on them.
 */
#include "installer/kwinstpath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase
{
    const char *path, *folder, *file;
};

// Folder and file put together give the path again, since the separator or colon stays with the
// folder. "C:b.exe" must keep "C:" without a backslash, which would change its meaning from the
// drive's current folder to its root.
TEST(InstallPath, SplitKeepsTheSeparatorOrTheDriveWithTheFolder)
{
    const SplitCase cases[] = {
        {"C:\\a\\b.exe", "C:\\a\\", "b.exe"}, {"C:b.exe", "C:", "b.exe"},
        {"C:\\", "C:\\", ""},                 {"a/b/c", "a/b/", "c"},
        {"name", "", "name"},                 {"\\\\srv\\s\\x", "\\\\srv\\s\\", "x"},
    };
    for (const SplitCase &c : cases) {
        char folder[KWINST_PATH_SIZE], file[KWINST_PATH_SIZE];
        EXPECT_EQ(KWOK, SplitPath(folder, file, c.path)) << c.path;
        EXPECT_STREQ(c.folder, folder) << c.path;
        EXPECT_STREQ(c.file, file) << c.path;
    }
}

TEST(InstallPath, SplitRefusesAPathLongerThanItsBuffers)
{
    char folder[KWINST_PATH_SIZE], file[KWINST_PATH_SIZE];
    // Without a separator the whole text goes to file, so this fills that buffer to its last byte.
    // One character more fails and leaves file empty.
    std::string at(KWINST_PATH_SIZE - 1, 'a');
    EXPECT_EQ(KWOK, SplitPath(folder, file, at.c_str()));
    EXPECT_EQ(at, file);
    std::string past(KWINST_PATH_SIZE, 'a');
    EXPECT_EQ(KWERR, SplitPath(folder, file, past.c_str()));
    EXPECT_STREQ("", file);
}

// The first of the two separators stays, so "C:/\x" becomes "C:/x". Doubled separators further on,
// or after two characters that are not a drive, are left alone.
TEST(InstallPath, CollapsesOnlyADoubledSeparatorAfterTheDrive)
{
    const char *cases[][2] = {
        {"C:\\\\x", "C:\\x"}, {"C:/\\x", "C:/x"}, {"C:\\x\\\\y", "C:\\x\\\\y"},
        {"C:\\", "C:\\"},     {"C:\\\\", "C:\\"},  {"ab\\\\c", "ab\\\\c"},
    };
    for (auto &c : cases) {
        char p[KWINST_PATH_SIZE];
        strcpy(p, c[0]);
        CollapseDriveSeparator(p);
        EXPECT_STREQ(c[1], p) << c[0];
    }
}

// Bytes have to be paired from the left: the blank in "x\x81 " belongs to the lead byte before it
// and stays, while a look at the last byte alone would cut it. Tabs inside the text are kept.
TEST(InstallPath, TrimCutsTrailingBlanksControlsAndStrayDoubleByteHalves)
{
    const char *cases[][2] = {
        {"APPNAME x \t\r\n", "APPNAME x"},
        {"a\tb", "a\tb"},
        {"   ", ""},
        {"x\x81\x40", "x\x81\x40"},   // a lead byte keeps its trail byte, even a blank-like one
        {"x\x81 ", "x\x81 "},
        {"x\xa0\xdf", "x"},            // single-byte halves alone count as nothing
        {"x\x80", "x"},
        {"x\x81", "x"},                // a lead byte at the very end has no pair
    };
    for (auto &c : cases) {
        char p[64];
        strcpy(p, c[0]);
        TrimLineEnd(p);
        EXPECT_STREQ(c[1], p) << c[0];
    }
}

// A separator is added only if neither side brings one: "C:\" with "x" and "C:\a" with "\x" both
// end up with a single one.
TEST(InstallPath, JoinPutsOneSeparatorAndRefusesWhatDoesNotFit)
{
    char out[KWINST_PATH_SIZE];
    ASSERT_EQ(KWOK, KwInstJoinPath(out, sizeof(out), "C:\\", "x"));
    EXPECT_STREQ("C:\\x", out);
    ASSERT_EQ(KWOK, KwInstJoinPath(out, sizeof(out), "C:\\a", "x\\y"));
    EXPECT_STREQ("C:\\a\\x\\y", out);
    ASSERT_EQ(KWOK, KwInstJoinPath(out, sizeof(out), "C:\\a", "\\x"));
    EXPECT_STREQ("C:\\a\\x", out);

    std::string folder = "C:\\" + std::string(250, 'f');  // 253 characters
    std::string fits(5, 'n');                             // 253 + 1 + 5 = 259
    ASSERT_EQ(KWOK, KwInstJoinPath(out, sizeof(out), folder.c_str(), fits.c_str()));
    EXPECT_EQ(259u, strlen(out));
    // 253 + 1 + 6 = 260 is refused, and the output is emptied rather than left with the previous
    // result.
    std::string past(6, 'n');
    EXPECT_EQ(KWERR, KwInstJoinPath(out, sizeof(out), folder.c_str(), past.c_str()));
    EXPECT_STREQ("", out);
}

// A plain name is a single component; an inside path may have several, but each must be non-empty
// and neither "." nor "..". Only whole components count, so "..x" is an ordinary name. A star is
// refused in a plain name but not in an inside path.
TEST(InstallPath, PlainNamesAndInsidePaths)
{
    struct Case
    {
        const char *name;
        int plain, inside;
    };
    const Case cases[] = {
        {"aerodrift", 1, 1},     {"Aero Drift.scr", 1, 1}, {"data\\a.txt", 0, 1},
        {"data/a.txt", 0, 1},    {"", 0, 0},               {".", 0, 0},
        {"..", 0, 0},            {"..\\x", 0, 0},          {"a\\..\\x", 0, 0},
        {"a\\.\\x", 0, 0},       {"\\x", 0, 0},            {"C:x", 0, 0},
        {"C:\\x", 0, 0},         {"a\\", 0, 0},            {"a\\\\b", 0, 0},
        {"a*b", 0, 1},           {"..x", 1, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.plain, KwInstIsPlainName(c.name)) << c.name;
        EXPECT_EQ(c.inside, KwInstIsRelativeInside(c.name)) << c.name;
    }
}

// The root is a drive with its backslash or a server with its share, and ".." may not climb above
// it: "C:\.." is refused, not cut back to "C:\". Paths that depend on a current drive or folder,
// such as "\a" and "C:a", are refused too. A trailing separator is dropped except at a drive root.
TEST(InstallPath, CanonicalFormsAndRefusals)
{
    struct Case
    {
        const char *path, *canonical;  // null: refused
    };
    const Case cases[] = {
        {"C:\\a\\b", "C:\\a\\b"},
        {"C:/a//b/", "C:\\a\\b"},
        {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
        {"C:\\a\\..", "C:\\"},
        {"C:\\", "C:\\"},
        {"C:\\..", nullptr},
        {"C:\\a\\..\\..\\b", nullptr},
        {"\\\\srv\\share\\x\\..\\y", "\\\\srv\\share\\y"},
        {"\\\\srv\\share\\..", nullptr},
        {"\\\\srv", nullptr},
        {"a\\b", nullptr},
        {"\\a", nullptr},
        {"C:a", nullptr},
    };
    for (const Case &c : cases) {
        char out[KWINST_PATH_SIZE];
        KWRESULT r = KwInstCanonicalPath(out, sizeof(out), c.path);
        if (c.canonical == nullptr) {
            EXPECT_EQ(KWERR, r) << c.path;
        } else {
            ASSERT_EQ(KWOK, r) << c.path;
            EXPECT_STREQ(c.canonical, out) << c.path;
        }
    }
}

TEST(InstallPath, CanonicalAtAndPastTheLimit)
{
    char out[KWINST_PATH_SIZE];
    std::string at = "C:\\" + std::string(256, 'a');  // 259 characters
    ASSERT_EQ(KWOK, KwInstCanonicalPath(out, sizeof(out), at.c_str()));
    EXPECT_EQ(at, out);
    EXPECT_EQ(KWERR, KwInstCanonicalPath(out, sizeof(out), (at + "b").c_str()));
    // ".." may shorten a long text back into range only after it was read
    // whole, so the text itself is never cut.
    std::string back = "C:\\" + std::string(200, 'a') + "\\" + std::string(100, 'b') + "\\..";
    EXPECT_EQ(KWERR, KwInstCanonicalPath(out, sizeof(out), back.c_str()));
}

// "Below" is strict, so a folder is not below itself. The match has to end at a separator, which
// keeps C:\inst2 out of C:\inst, while the root "C:\" already ends in one. A path without a
// canonical form, like "inst\a", is neither below nor the same.
TEST(InstallPath, BelowAndSameCompareCanonicalFormsWithoutCase)
{
    struct Case
    {
        const char *path, *folder;
        int below, same;
    };
    const Case cases[] = {
        {"C:\\inst\\a.txt", "C:\\inst", 1, 0},
        {"c:\\INST\\sub\\a", "C:\\inst\\", 1, 0},
        {"C:\\inst", "C:\\inst", 0, 1},
        {"C:\\Inst\\", "c:\\inst", 0, 1},
        {"C:\\inst2\\a", "C:\\inst", 0, 0},
        {"C:\\inst\\..\\x", "C:\\inst", 0, 0},
        {"C:\\inst\\sub\\..\\..\\x", "C:\\inst", 0, 0},
        {"C:\\x", "C:\\", 1, 0},
        {"D:\\inst\\a", "C:\\inst", 0, 0},
        {"inst\\a", "C:\\inst", 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.below, KwInstIsBelow(c.path, c.folder)) << c.path << " in " << c.folder;
        EXPECT_EQ(c.same, KwInstIsSamePath(c.path, c.folder)) << c.path << " = " << c.folder;
    }
}

}  // namespace
