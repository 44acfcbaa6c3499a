/*
 * Exercises KwString through its visible state: the text, the element count, the capacity and
 * whether the text still sits in the built-in buffer. GetN counts the terminator, so it is one
 * more than Strlen, and many checks rest on that. Several tests pass a string its own text or make
 * allocations fail, to show that the old text survives until it is no longer needed. The Fgets
 * tests read temporary files line by line.
 */
#include "core/kwstring.h"

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/textfixture.h"
#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

// Gives std::string values so that EXPECT_EQ compares characters and not addresses.
std::string Text(const KwString &s)
{
    return std::string(s.GetArray());
}

TEST(KwString, NewStringIsEmptyInTheBuiltInBuffer)
{
    KwString s;
    EXPECT_EQ(0, s.Strlen());
    EXPECT_EQ(1, s.GetN());
    EXPECT_TRUE(s.UsesBuiltInBuffer());
    EXPECT_EQ("", Text(s));
    KwString n(nullptr);
    EXPECT_EQ("", Text(n));
}

TEST(KwString, SetMovesToTheHeapPastFifteenCharacters)
{
    // Fifteen characters and the terminator fill the 16 built-in places exactly. One more
    // character needs 17, and the capacity becomes 32.
    KwString s("123456789012345");
    EXPECT_TRUE(s.UsesBuiltInBuffer());
    EXPECT_EQ(16, s.GetN());
    ASSERT_EQ(KWOK, s.Set("1234567890123456"));
    EXPECT_EQ(32, s.GetCapacity());
    EXPECT_EQ(16, s.Strlen());
}

TEST(KwString, CountedSetTakesAtMostTheTextLength)
{
    // The count is only an upper limit: 10 on "ab" takes two characters, a negative count acts
    // like 0, and a null text gives an empty string whatever the count.
    struct Row {
        int n;
        const char *text;
        const char *expect;
    } rows[] = {
        {3, "abcdef", "abc"}, {10, "ab", "ab"}, {0, "ab", ""}, {-2, "ab", ""}, {2, nullptr, ""},
    };
    for (const Row &r : rows) {
        // Starting from "old" shows that an empty result also replaces the previous text.
        KwString s("old");
        ASSERT_EQ(KWOK, s.Set(r.n, r.text));
        EXPECT_EQ(r.expect, Text(s)) << r.n;
        EXPECT_EQ((int)strlen(r.expect) + 1, s.GetN());
    }
    // The count bounds the read: the source needs no terminator.
    const char raw[3] = {'x', 'y', 'z'};
    KwString s;
    s.Set(3, raw);
    EXPECT_EQ("xyz", Text(s));
    // A part of the string's own text.
    KwString own("hello world");
    // Source and target overlap in one buffer: the characters from position 6 on move to the
    // front.
    own.Set(5, own.GetArray() + 6);
    EXPECT_EQ("world", Text(own));
}

TEST(KwString, AppendKeepsTheTerminator)
{
    KwString s("a");
    ASSERT_EQ(KWOK, s.Append("b"));
    EXPECT_EQ(3, s.GetN());
    EXPECT_EQ("ab", Text(s));
    ASSERT_EQ(KWOK, s.Append('c'));
    ASSERT_EQ(KWOK, s.Append('\0'));  // nothing to add: already terminated
    EXPECT_EQ(4, s.GetN());
    EXPECT_EQ("abc", Text(s));

    // A string emptied by the plain array operations counts as empty.
    s.KwArray<char, 16>::Set(0, nullptr);
    // The array now has no elements at all, not even a terminator, so the append must start at
    // position 0 and not one place before it.
    ASSERT_EQ(KWOK, s.Append('x'));
    EXPECT_EQ("x", Text(s));
}

TEST(KwString, AppendOfItsOwnTextSurvivesTheMove)
{
    KwString s("0123456789abcde");  // full built-in buffer
    // The buffer is full, so the text must move while the source still points into the old place.
    // Freeing or overwriting that place before the copy would spoil the appended part.
    ASSERT_EQ(KWOK, s.Append(s.GetArray()));
    EXPECT_EQ("0123456789abcde0123456789abcde", Text(s));
    // The text has 30 characters, so offset 28 is "de". The result needs 33 places with its
    // terminator, one more than a block of 32 holds.
    ASSERT_EQ(KWOK, s.Append(s.GetArray() + 28));
    EXPECT_EQ("0123456789abcde0123456789abcdede", Text(s));
}

TEST(KwString, FailedGrowthKeepsTheOldText)
{
    aerotest::CaptureStdout out;
    KwString s("short");
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, s.Set("a text longer than sixteen characters"));
        EXPECT_EQ(KWERR, s.Append(" and a tail that does not fit"));
        // Six characters and the terminator need 7 places, so no allocation is asked for and the
        // append works even now.
        EXPECT_EQ(KWOK, s.Append('!'));  // fits the built-in buffer
    }
    EXPECT_EQ("short!", Text(s));
    EXPECT_EQ(7, s.GetN());
    EXPECT_NE(std::string::npos, out.Take().find("Low Memory Warning!!"));
}

TEST(KwString, CopyWithoutMemoryIsEmptyButValid)
{
    KwString longText("a text longer than sixteen characters");
    aerotest::CaptureStdout out;
    aerotest::FailAllocations fail;
    // A copy constructor can't return KWERR, so a failed copy shows only as an empty text that is
    // still terminated.
    KwString copy(longText);
    EXPECT_STREQ("", copy.GetArray());
    KwString shortText("short");
    KwString shortCopy(shortText);  // fits the built-in buffer
    EXPECT_STREQ("short", shortCopy.GetArray());
}

TEST(KwString, DeleteAndSetCharacter)
{
    KwString s("ab");
    ASSERT_EQ(KWOK, s.DeleteLastCharacter());
    EXPECT_EQ("a", Text(s));
    EXPECT_EQ(2, s.GetN());
    KwString empty;
    // Deleting from an empty string is refused, because the one element left is the terminator.
    EXPECT_EQ(KWERR, empty.DeleteLastCharacter());
    EXPECT_EQ(1, empty.GetN());

    KwString t("abcdef");
    t.SetCharacter(1, 'X');
    EXPECT_EQ("aXcdef", Text(t));
    // Writing a zero cuts the text there: "aXc" remains, and the count drops to 4 to match.
    t.SetCharacter(3, 0);
    EXPECT_EQ(4, t.GetN());
    EXPECT_EQ(3, t.Strlen());
}

TEST(KwString, CaseConversionStepsOverDoubleByteCharacters)
{
    // The byte 0x61 after 0x82 is also the code of 'a'. Converted by itself it would become 0x41,
    // which is a different double-byte character.
    KwString s("ab\x82\x61z");
    s.ToUpperCase();
    EXPECT_EQ("AB\x82\x61Z", Text(s));
    s.ToLowerCase();
    EXPECT_EQ("ab\x82\x61z", Text(s));
}

TEST(KwString, LastChar)
{
    EXPECT_EQ(0, KwString().LastChar());
    EXPECT_EQ('c', KwString("abc").LastChar());
}

TEST(KwString, MakeFullPathName)
{
    // A slash is added only if the folder is not empty and doesn't already end in a slash or a
    // backslash.
    struct Row {
        const char *path;
        const char *name;
        const char *expect;
    } rows[] = {
        {"dir", "file", "dir/file"},
        {"dir/", "file", "dir/file"},
        {"c:\\data\\", "file", "c:\\data\\file"},
        {"", "file", "file"},  // no root path from an empty folder
        {nullptr, "file", "file"},
    };
    for (const Row &r : rows) {
        KwString s;
        ASSERT_EQ(KWOK, s.MakeFullPathName(r.path, r.name));
        EXPECT_EQ(r.expect, Text(s)) << (r.path ? r.path : "(null)");
    }
    KwString self("aircraft");
    // Both arguments point into the string being built. The result has 17 characters, so it also
    // outgrows the built-in buffer while they are being read.
    self.MakeFullPathName(self.GetArray(), self.GetArray());
    EXPECT_EQ("aircraft/aircraft", Text(self));
}

// Reads every line of the bytes with Fgets.
std::vector<std::string> ReadLines(const std::string &bytes)
{
    aerotest::TempFile file("kwstring_fgets.tmp", bytes);
    std::vector<std::string> lines;
    // Binary mode keeps each '\r', which the rows with "\r\n" expect to see at the end of the
    // line.
    FILE *fp = fopen(file.Path(), "rb");
    KwString s;
    const char *line;
    while ((line = s.Fgets(fp)) != nullptr) {
        EXPECT_EQ((int)strlen(line), s.Strlen());
        lines.push_back(line);
    }
    EXPECT_EQ(1, s.GetN());  // empty at the end
    // The file must be closed before TempFile's destructor removes it, since Windows refuses to
    // delete a file that fopen still holds open.
    fclose(fp);
    return lines;
}

TEST(KwStringFgets, SplitsLines)
{
    using V = std::vector<std::string>;
    std::string long600(600, 'x');
    struct Row {
        // The bytes are a std::string because one row contains a zero byte: its length of 9 is
        // given, as a plain literal would end after "ab".
        std::string bytes;
        V lines;
    } rows[] = {
        {"abc\nde", {"abc", "de"}},
        {"", {}},
        {"\n\n", {"", ""}},
        {"a\r\nb\r\n", {"a\r", "b\r"}},
        {long600 + "\nq", {long600, "q"}},
        {std::string(254, 'y') + "\nz", {std::string(254, 'y'), "z"}},
        {std::string("ab\0cd\nxy\n", 9), {"ab", "xy"}},  // a zero byte ends the text
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.lines, ReadLines(r.bytes)) << r.bytes.size();
    }
}

TEST(KwStringFgets, GivesBackALargeBlock)
{
    aerotest::TempFile file("kwstring_fgets_block.tmp", std::string(100, 'x') + "\nab\n");
    FILE *fp = fopen(file.Path(), "rb");
    KwString s;
    s.Fgets(fp);
    // A line of 100 characters needs 101 places and gets a block of 128. The two-character line
    // after it fits the built-in buffer again.
    EXPECT_EQ(128, s.GetCapacity());
    s.Fgets(fp);
    EXPECT_TRUE(s.UsesBuiltInBuffer());
    fclose(fp);
}

TEST(KwStringFgets, ReportsALostChunk)
{
    aerotest::TempFile file("kwstring_fgets_lost.tmp", std::string(300, 'x') + "\nnext\n");
    FILE *fp = fopen(file.Path(), "rb");
    KwString s;
    KWRESULT whole = KWOK;
    aerotest::CaptureStdout out;
    {
        aerotest::FailAllocations fail;
        // Null means the end of the file, so a line that was lost for want of memory still returns
        // a pointer. Only the second argument tells the caller about the loss.
        ASSERT_NE(nullptr, s.Fgets(fp, &whole));
    }
    EXPECT_EQ(KWERR, whole);
    EXPECT_EQ(1, s.GetN());  // terminated, nothing of the line kept
    EXPECT_NE(std::string::npos, out.Take().find("KwString::Fgets()"));
    // The rest of the lost line is passed over, not taken for the next line.
    EXPECT_STREQ("next", s.Fgets(fp, &whole));
    // The flag still held KWERR from the lost line, so the call sets it on success too.
    EXPECT_EQ(KWOK, whole);
    fclose(fp);
}

}  // namespace
