/*
 * Cuts lines into words with KwSplitWords and KwTokenizeLine and compares them with tables of
 * expected words. Split and Tokenize turn each result into a vector of strings, so a row can be
 * compared in one step. KwSplitWords fills a growing array, while KwTokenizeLine fills a pointer
 * table of fixed size that ends in a null. The other tests cover buffers without a terminator,
 * reuse of the array and failing allocations.
 */
#include "core/kwsplit.h"

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

using Words = std::vector<std::string>;

// The words are copied as text, so the result stays valid after the array is gone.
Words ToVector(KwArray<KwString, 16> &words)
{
    Words v;
    for (int i = 0; i < words.GetN(); ++i) {
        v.push_back(words[i].GetArray());
    }
    return v;
}

Words Split(const char *line, const char *comma = ",")
{
    KwArray<KwString, 16> words;
    KwSplitWords(words, line, " \t", comma);
    return ToVector(words);
}

TEST(KwSplitWords, Cases)
{
    // A comma at the end of the line adds one more word, but empty fields before a word add none:
    // "a," and "a,,b" both give two words.
    struct Row {
        const char *line;
        Words words;
    } rows[] = {
        {"a,,b", {"a", "b"}},
        {"a, ,b", {"a", "b"}},
        {"a,", {"a", ""}},
        {"a,  ", {"a", ""}},
        {",a", {"a"}},
        {",", {""}},
        {"\"\"", {""}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"a, b\",c", {"a, b", "c"}},
        {"\"abc", {"abc"}},
        {"\"a\tb\"", {"a", "b\""}},  // a tab ends a quoted word
        {"a\"b", {"a\"b"}},          // a quote inside a word is a character
        {"  a b\r\n", {"a", "b"}},
        {"", {}},
        {" \t ", {}},
        {"x\x82,y z", {"x\x82,y", "z"}},  // the comma is a second byte
        {"a\x01\x02 b", {"a", "b"}},
        {"PNT \"a b\",1.5 ,", {"PNT", "a b", "1.5", ""}},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.words, Split(r.line)) << r.line;
    }
    EXPECT_EQ((Words{"a,b", "c"}), Split("a,b c", ""));
}

TEST(KwSplitWords, NeverReadsPastTheLength)
{
    // Buffers of exactly the given length, without a terminator: a high-bit
    // byte at the end of a word must not take a byte beyond them.
    struct Row {
        std::string bytes;
        Words words;
    } rows[] = {
        {"\"ab\x82", {"ab\x82"}},
        {"ab\x82", {"ab\x82"}},
        {"\"\x82", {"\x82"}},
        {"   ", {}},
        {"a,", {"a", ""}},
    };
    for (const Row &r : rows) {
        // The vector holds exactly the bytes of the row, so a read past the length leaves the heap
        // block, where a memory checker can notice it.
        std::vector<char> exact(r.bytes.begin(), r.bytes.end());
        KwArray<KwString, 16> words;
        KwSplitWords(words, exact.data(), (int)exact.size(), " \t", ",");
        EXPECT_EQ(r.words, ToVector(words)) << r.bytes;
    }
    KwArray<KwString, 16> words;
    // The length cuts the text inside its second word: five characters are "abc d".
    KwSplitWords(words, "abc def", 5, " \t", ",");
    EXPECT_EQ((Words{"abc", "d"}), ToVector(words));
}

TEST(KwSplitWords, EmptiesTheArrayAndGrowsIt)
{
    KwArray<KwString, 16> words;
    std::string line;
    // Forty words are more than the 16 built-in slots, so the array has to grow on the way.
    for (int i = 0; i < 40; ++i) {
        line += "w" + std::to_string(i) + " ";
    }
    KwSplitWords(words, line.c_str(), " \t", ",");
    ASSERT_EQ(40, words.GetN());
    EXPECT_STREQ("w39", words[39].GetArray());
    // The same array is used again, so the forty old words must go. The temporary string dies at
    // the end of this statement, before the words are read.
    KwString("only").SplitWords(words, " \t", ",");
    EXPECT_EQ(Words{"only"}, ToVector(words));
}

TEST(KwSplitWords, WordsThatDoNotFitAreDropped)
{
    std::string line;
    for (int i = 0; i < 20; ++i) {
        line += "w" + std::to_string(i) + " ";
    }
    KwArray<KwString, 16> words;
    aerotest::CaptureStdout out;
    {
        // The failure lasts only for this block, while the capture outside it is still there to be
        // read afterwards. The words have at most three characters, so it is the array's growth to
        // a 17th slot that needs memory.
        aerotest::FailAllocations fail;
        KwSplitWords(words, line.c_str(), " \t", ",");
    }
    ASSERT_EQ(16, words.GetN());  // the built-in slots
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ("w" + std::to_string(i), words[i].GetArray());
    }
    EXPECT_NE(std::string::npos, out.Take().find("Out of memory!!!"));
}

Words Tokenize(const char *text, int max = 16, int *countOut = nullptr)
{
    // A heap copy of exactly the text and its terminator.
    std::vector<char> line(text, text + strlen(text) + 1);
    // The table needs max + 1 entries, one for the closing null. Filling it with a non-null
    // pointer first means that a null found at ptrs[count] was written by the call.
    std::vector<char *> ptrs(max + 1, line.data());
    int count = -1;
    EXPECT_EQ(1, KwTokenizeLine(count, ptrs.data(), max, line.data()));
    EXPECT_EQ(nullptr, ptrs[count]);
    if (countOut != nullptr) {
        *countOut = count;
    }
    // The strings are built here because the line buffer is destroyed on return.
    return Words(ptrs.begin(), ptrs.begin() + count);
}

TEST(KwTokenizeLine, Cases)
{
    struct Row {
        const char *line;
        Words words;
    } rows[] = {
        {"  a b\tc\r\n", {"a", "b", "c"}},
        {"\"a b\"c", {"a b", "c"}},
        {"\"\"", {""}},
        {"\"\"\"\"", {"", ""}},
        {"\"abc", {"abc"}},
        {"a,b  ", {"a,b"}},
        {"ab \x82\xa0", {"ab"}},  // a trailing two-byte character is lost
        {"\t\t\r\n", {}},
        {"\r\n\x01", {}},  // nothing printable: the cut stops at the start
        {"", {}},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.words, Tokenize(r.line)) << r.line;
    }
    int count = 0;
    // With room for two words, the third is dropped and the call still returns 1.
    EXPECT_EQ((Words{"a", "b"}), Tokenize("a b c", 2, &count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(Words{}, Tokenize("a b", 0));
}

}  // namespace
