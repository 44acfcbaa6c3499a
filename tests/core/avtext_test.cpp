#include "core/avtext.h"

#include <string>

#include <gtest/gtest.h>

#include "core/kwsplit.h"

namespace {

TEST(AvText, TrueFalseString)
{
    EXPECT_STREQ("TRUE", AvTrueFalseString(1));
    for (int v : {0, 2, -1}) {
        EXPECT_STREQ("FALSE", AvTrueFalseString(v)) << v;
    }
}

TEST(AvText, TrimTrailingZeros)
{
    struct Row {
        const char *in;
        const char *out;
    } rows[] = {
        {"1.2500", "1.25"},
        {"3.000", "3.0"},
        {"3.0", "3.0"},
        {"3.", "3."},
        {"1.500e+03", "1.5e+03"},
        {"-0.500E-10", "-0.5E-10"},
        {"0.000 12.5000 7", "0.0 12.5 7"},
        {"1.10,2.200\n", "1.1,2.2\n"},
        {"1.0100\t100", "1.01\t100"},
        {"12.50kg", "12.50kg"},  // a unit keeps the number as it is
        {"", ""},
    };
    for (const Row &r : rows) {
        std::string buf = r.in;
        AvTrimTrailingZeros(&buf[0]);
        EXPECT_STREQ(r.out, buf.c_str()) << r.in;
    }
}

TEST(AvText, ContainsAllWords)
{
    KwString text("SAMPLE TEAMJET");
    KwString words[] = {KwString("TEAM"), KwString("JET"), KwString(""), KwString("HERON"),
                        KwString("SAMPLE TEAMJET!")};
    struct Row {
        int first;
        int n;
        KWBOOL expect;
    } rows[] = {
        {0, 0, KWTRUE},   // no words
        {0, 3, KWTRUE},   // a word at the very end, an empty word
        {0, 4, KWFALSE},  // one word missing
        {4, 1, KWFALSE},  // a word longer than the text
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.expect, AvContainsAllWords(text, r.n, words + r.first)) << r.first << " " << r.n;
    }
}

// Names as the keyword files write them: each word, after "KEY " at the end
// of a line, must be split back into the text AvWordText gives, and that
// text must give itself again.
TEST(AvText, WordsOfNamesReadBackWhole)
{
    const AvWordQuotes asNeeded = AVWORD_QUOTED_WHEN_NEEDED;
    const AvWordQuotes always = AVWORD_ALWAYS_QUOTED;
    struct Row {
        const char *text;
        int maxChars;
        AvWordQuotes quotes;
        const char *word;
        const char *readsAs;
    } rows[] = {
        {"SAMPLE_FIELD", 0, asNeeded, "SAMPLE_FIELD", "SAMPLE_FIELD"},
        {"SAMPLE_FIELD", 0, always, "\"SAMPLE_FIELD\"", "SAMPLE_FIELD"},
        {"NORTH APRON", 0, asNeeded, "\"NORTH APRON\"", "NORTH APRON"},
        {"AB\"C", 0, asNeeded, "AB\"C", "AB\"C"},              // a quote inside a word stands
        {"AB\"C", 0, always, "\"AB_C\"", "AB_C"},               // but not inside quotes
        {"TANK\xe9", 0, asNeeded, "\"TANK\xe9\"", "TANK\xe9"},  // the splitter drops a last high byte
        {"\x82\xa0JET", 0, asNeeded, "\x82\xa0JET", "\x82\xa0JET"},
        {"A\"B\x82", 0, asNeeded, "\"A_B\x82\"", "A_B\x82"},
        {"\"LEAD", 0, asNeeded, "_LEAD", "_LEAD"},
        {"TAB\tAND\rCR", 0, asNeeded, "TAB_AND_CR", "TAB_AND_CR"},
        {"", 0, asNeeded, "\"\"", ""},
        {"ABCDEFGH", 6, asNeeded, "ABCDEF", "ABCDEF"},
        {"ABCDEFGH", 6, always, "\"ABCD\"", "ABCD"},
        {"AB DEFGH", 6, asNeeded, "\"AB D\"", "AB D"},
        {"ABCDE\x82GH", 6, asNeeded, "ABCD", "ABCD"},  // a cut that ends in a high byte needs quotes: cut again
        {"AB", 1, always, "\"\"", ""},
    };
    for (const Row &r : rows) {
        const KwString text = AvWordText(r.text, r.maxChars, r.quotes);
        const KwString word = AvWord(r.text, r.maxChars, r.quotes);
        EXPECT_STREQ(r.readsAs, text.GetArray()) << r.text;
        EXPECT_STREQ(r.word, word.GetArray()) << r.text;
        EXPECT_STREQ(r.readsAs, AvWordText(text.GetArray(), r.maxChars, r.quotes).GetArray()) << r.text;
        std::string line = "KEY " + std::string(word.GetArray());
        char *words[4];
        int count = 0;
        KwTokenizeLine(count, words, 3, &line[0]);
        ASSERT_EQ(2, count) << r.text;
        EXPECT_STREQ(r.readsAs, words[1]) << r.text;
    }
}

}  // namespace
