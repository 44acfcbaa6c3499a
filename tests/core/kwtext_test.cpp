#include "core/kwtext.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

namespace {

struct TextRow {
    const char *in;
    const char *out;
};

// Runs an in-place text function over each row's input.
void CheckInPlace(void (*f)(char *), const TextRow *rows, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        std::string buf = rows[i].in;
        f(&buf[0]);
        EXPECT_STREQ(rows[i].out, buf.c_str()) << rows[i].in;
    }
}

TEST(KwText, StripTrailingBlanks)
{
    TextRow rows[] = {
        {"ab \t", "ab"},
        {"ab\r\n", "ab"},
        {"   ", ""},
        {"", ""},
        {"a b ", "a b"},
        {"ab\x82\xa0", "ab\x82\xa0"},  // a double-byte character stays whole
        {"ab\xb1", "ab"},              // a single-byte katakana goes like a blank
        {"ab\x7f", "ab"},
    };
    CheckInPlace(KwStripTrailingBlanks, rows, sizeof(rows) / sizeof(rows[0]));
}

TEST(KwText, CaseConversion)
{
    TextRow upper[] = {
        {"ab\x82\x61z", "AB\x82\x61Z"},  // second byte of the pair untouched
        {"\xe0z", "\xe0z"},
        {"\xa1z", "\xa1Z"},  // 0xA1 leads nothing
        {"ab\x82", "AB\x82"},  // a lead byte at the end stops the scan
        {"Mixed 1.5e3", "MIXED 1.5E3"},
    };
    CheckInPlace(KwToUpperCase, upper, sizeof(upper) / sizeof(upper[0]));
    TextRow lower[] = {{"AB\x83\x41Z", "ab\x83\x41z"}};
    CheckInPlace(KwToLowerCase, lower, 1);
}

TEST(KwText, DoubleToText)
{
    struct Row {
        double value;
        const char *text;
    } rows[] = {
        {3.0, "3"}, {0.125, "0.125"}, {1234.5, "1234.5"}, {100.0, "100"},
        {0.0, "0"}, {-0.25, "-0.25"}, {1e-7, "0"},
    };
    for (const Row &r : rows) {
        char buf[32];
        EXPECT_STREQ(r.text, KwDoubleToText(buf, r.value)) << r.value;
    }
}

TEST(KwText, DoubleToTextStaysInsideTheBuffer)
{
    char buf[64];
    ASSERT_EQ(buf, KwDoubleToText(buf, 5, 12.5));  // "12.5" fits once trimmed
    EXPECT_STREQ("12.5", buf);

    // The fixed form of 1e300 needs 301 digits: the exact short form instead.
    ASSERT_EQ(buf, KwDoubleToText(buf, 1e300));
    EXPECT_EQ(1e300, strtod(buf, nullptr));
    EXPECT_LT(strlen(buf), 32u);

    char tiny[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(nullptr, KwDoubleToText(tiny, 12.5));
    EXPECT_STREQ("", tiny);
}

TEST(KwText, SkipBlanks)
{
    TextRow rows[] = {
        {"  a", "a"},
        {" \t\r\n", ""},
        {"\x82x", "x"},  // non-printable bytes go with the blanks
        {"b ", "b "},
    };
    for (const TextRow &r : rows) {
        const char *p = r.in;
        KwSkipBlanks(&p);
        EXPECT_STREQ(r.out, p) << r.in;
    }
    char writable[] = "  z";
    char *w = writable;
    KwSkipBlanks(&w);
    EXPECT_EQ(writable + 2, w);
}

TEST(KwText, ContainsCharacter)
{
    EXPECT_EQ(KWTRUE, KwContainsCharacter("abc", 'c'));
    EXPECT_EQ(KWFALSE, KwContainsCharacter("abc", 'z'));
    EXPECT_EQ(KWFALSE, KwContainsCharacter("abc", '\0'));
}

}  // namespace
