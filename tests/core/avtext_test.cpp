#include "core/avtext.h"

#include <string>

#include <gtest/gtest.h>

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

}  // namespace
