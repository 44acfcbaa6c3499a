/*
 * Runs table-driven checks on the code that turns words such as "10in" into numbers and back, and
 * on the parsers for true/false, weapon and category words. The unit parsers return 1 and store a
 * converted value through their reference argument, or return 0, print a message naming the word
 * and leave the argument alone. The tests therefore preset the result to a marker value and
 * capture the error prints around words that should fail. The vector and attitude parsers are
 * checked for taking three such words after a keyword, all or nothing.
 */
#include "world/data/avunits.h"

#include <math.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/support/testerrorsink.h"

namespace {

// The signature shared by the quantity parsers, which lets one table drive them all; the result
// goes through the reference and the return value is 1 or 0.
typedef int (*ParseFunc)(double &, const char *);

struct UnitRow {
    // Only labels a failure message; the parser is chosen by the next field.
    const char *kind;
    ParseFunc parse;
    const char *word;
    double expected;  // ignored for a failing word
    bool ok;
};

// Every suffix of every quantity, case variants, overlaps between suffixes,
// and words whose unit is missing, unknown or not right after a digit.
const UnitRow kUnitRows[] = {
    {"length", AvParseLength, "10in", 0.254, true},
    {"length", AvParseLength, "1000ft", 304.8, true},
    {"length", AvParseLength, "10KM", 10000.0, true},
    {"length", AvParseLength, "250cm", 2.5, true},
    {"length", AvParseLength, "12.5m", 12.5, true},
    {"length", AvParseLength, "-3M", -3.0, true},
    {"length", AvParseLength, "12", 0, false},
    {"length", AvParseLength, "1.M", 0, false},
    {"length", AvParseLength, "m", 0, false},
    {"length", AvParseLength, "12yd", 0, false},
    {"length", AvParseLength, "12345678901234m", 12345678901234.0, true},
    {"length", AvParseLength, "123456789012345m", 123456789012345.0, true},
    // A 31-character word is read whole; in a longer one the unit lies
    // beyond the 31st character.
    {"length", AvParseLength, "100000000000000004764729344.00m", 1e26, true},
    {"length", AvParseLength, "1000000000000000047647293440.00m", 0, false},
    {"length", AvParseLength, "-2.14748365e+09m", -2147483650.0, true},
    {"length", AvParseLength, "3.04838503e-321m", 3.04838503e-321, true},
    {"angle", AvParseAngle, "-0.0523598776rad", -0.0523598776, true},
    {"angle", AvParseAngle, "1.74532925e-09rad", 1.74532925e-09, true},
    {"area", AvParseArea, "100in^2", 0.0645, true},
    {"area", AvParseArea, "27.87m^2", 27.87, true},
    {"area", AvParseArea, "27m2", 0, false},
    {"weight", AvParseWeight, "9500kg", 9500.0, true},
    {"weight", AvParseWeight, "1000lb", 453.597, true},
    {"weight", AvParseWeight, "2.5t", 2500.0, true},
    {"weight", AvParseWeight, "1000N", 101.9679820536352, true},
    {"weight", AvParseWeight, "5KT", 0, false},  // the letter before T is no digit
    {"force", AvParseForce, "9500kg", 93166.5, true},
    {"force", AvParseForce, "1000lb", 4448.425779, true},
    {"force", AvParseForce, "2t", 19614.0, true},
    {"force", AvParseForce, "79000n", 79000.0, true},
    {"force", AvParseForce, "79000", 0, false},
    {"speed", AvParseSpeed, "0.8MACH", 272.0, true},
    {"speed", AvParseSpeed, "100km/h", 27.77777777777778, true},
    {"speed", AvParseSpeed, "55m/s", 55.0, true},
    {"speed", AvParseSpeed, "250kt", 128.61111111111111, true},
    {"speed", AvParseSpeed, "250kts", 0, false},
    {"speed", AvParseSpeed, "250mph", 0, false},
    {"angle", AvParseAngle, "1.5rad", 1.5, true},
    {"angle", AvParseAngle, "30deg", KW_PI / 6.0, true},
    {"angle", AvParseAngle, "30DEG", KW_PI / 6.0, true},
    {"angle", AvParseAngle, "30", 0, false},
    {"power", AvParsePower, "100HP", 74000.0, true},
    {"power", AvParsePower, "5000J/S", 5000.0, true},
    {"power", AvParsePower, "5000W", 0, false},
};

TEST(AvUnits, EveryUnitAndEveryWayAUnitFails)
{
    for (const UnitRow &r : kUnitRows) {
        // A new capture for each row, so the text compared below can only come from this row's
        // word.
        aerotest::CaptureErrorPrints errors;
        // No row expects -7, so finding it afterwards proves that a refused word stored nothing.
        double value = -7.0;
        EXPECT_EQ(r.ok ? 1 : 0, r.parse(value, r.word)) << r.kind << " " << r.word;
        if (r.ok) {
            // The tolerance is absolute near zero and relative for large values: "10in" may be off
            // by about 1.3e-9, while 1e26 may be off by about 1e17.
            EXPECT_NEAR(r.expected, value, 1e-9 * (1.0 + fabs(r.expected))) << r.kind << " " << r.word;
            EXPECT_EQ("", errors.Text()) << r.word;
        } else {
            EXPECT_EQ(-7.0, value) << r.kind << " " << r.word;
            // The message quotes the whole word, not just its suffix, and the spelling is compared
            // as printed.
            EXPECT_EQ("Unkown or Inproper Unit " + std::string(r.word) + "\n", errors.Text());
        }
    }
}

// The words the writers put out, taken from printf's own forms by hand, and
// the parser's reading of each, which must give the value back: within the
// decimals written while the fixed form fits the word limit, exactly in the
// exponent form beyond it.
TEST(AvUnits, FixedUnitWordsReadBack)
{
    struct Row {
        double value;
        // Decimals of the fixed form. With 2 decimals and "m", 1e26 takes 27 + 1 + 2 + 1 = 31
        // characters and still fits, while 1e27 would need 32 and so switches to the exponent
        // form.
        int decimals;
        const char *unit;
        const char *word;
        // What AvParseLength must return for the word; it is used only in rows whose unit starts
        // with m. For infinity and NaN it is 0, because those are written as "0.00m".
        double readsAs;
    } rows[] = {
        {2300.0, 2, "m", "2300.00m", 2300.0},
        {1e11, 2, "m", "100000000000.00m", 1e11},
        {-1e11, 2, "m", "-100000000000.00m", -1e11},
        {1e26, 2, "m", "100000000000000004764729344.00m", 1e26},  // 31 characters
        {1e27, 2, "m", "1e+27m", 1e27},
        {-1e300, 2, "m", "-1.0000000000000001e+300m", -1e300},
        {3.04838503e-321, 2, "m", "0.00m", 0.0},
        {-0.05235987755982988, 2, "rad", "-0.05rad", -0.05},
        {20.0, 2, "", "20.00", 20.0},
        {HUGE_VAL, 2, "m", "0.00m", 0.0},
        {NAN, 2, "m", "0.00m", 0.0},
    };
    for (const Row &r : rows) {
        const AvUnitWord w = AvFixedUnitWord(r.value, r.decimals, r.unit);
        EXPECT_STREQ(r.word, w.text) << r.value;
        // The limit has to hold in both forms, since the parser would not find a unit lying beyond
        // it.
        EXPECT_LE(strlen(w.text), (size_t)AVUNIT_WORD_CHARS) << r.value;
        // Only lengths are read back here; the "rad" row and the row without a unit check the
        // written text alone.
        if (r.unit[0] == 'm') {
            double back = -7.0;
            ASSERT_EQ(1, AvParseLength(back, w.text)) << w.text;
            // Compared exactly, without a tolerance: -1e300 keeps 17 significant digits in its
            // word, enough to restore the same double.
            EXPECT_EQ(r.readsAs, back) << w.text;
            // A second writing of what was read gives the same word.
            EXPECT_STREQ(w.text, AvFixedUnitWord(back, r.decimals, r.unit).text);
        }
    }
}

TEST(AvUnits, MatchReturnsTheFirstFittingSuffix)
{
    // The result is the suffix's place in the table. "10KM" ends in both KM and M, and the first
    // fit wins, so KM has to stand before M in the table.
    EXPECT_EQ(2, AvMatchUnit("10KM", avLengthUnits));  // not M
    EXPECT_EQ(3, AvMatchUnit("5kt", avSpeedUnits));
    EXPECT_EQ(1, AvMatchUnit("5m^2", avAreaUnits));
    aerotest::CaptureErrorPrints errors;
    // -1 means that no suffix fitted, and the matcher itself prints the message.
    EXPECT_EQ(-1, AvMatchUnit("", avLengthUnits));
    EXPECT_EQ("Unkown or Inproper Unit \n", errors.Take());
}

TEST(AvUnits, NumbersAndTrueFalseWords)
{
    double d = 0;
    // Trailing text is ignored, and a word without a number reads as 0 with success, so the return
    // value cannot tell "abc" from "0".
    EXPECT_EQ(1, AvParseNumber(d, "2.5xyz"));
    EXPECT_EQ(2.5, d);
    EXPECT_EQ(1, AvParseNumber(d, "abc"));
    EXPECT_EQ(0.0, d);

    struct Row {
        const char *word;
        int ok;
        int value;
    } rows[] = {{"true", 1, 1},      {"TRUE", 1, 1},  {"Truest", 1, 1}, {"FALSEHOOD", 1, 0},
                {"false", 1, 0},     {"YES", 0, 9},   {"TRU", 0, 9},    {"", 0, 9}};
    // Only the beginning of the word counts, in either case: "FALSEHOOD" reads as false, while
    // "TRU" is too short to match.
    for (const Row &r : rows) {
        // 9 is neither truth value, so a refused word must leave it standing.
        int v = 9;
        EXPECT_EQ(r.ok, AvParseTrueFalse(v, r.word)) << r.word;
        EXPECT_EQ(r.value, v) << r.word;
    }
    // 404 characters; the length of the rest must not matter once the beginning has matched.
    std::string longWord = "true" + std::string(400, 'x');
    int v = 0;
    EXPECT_EQ(1, AvParseTrueFalse(v, longWord.c_str()));
}

TEST(AvUnits, VectorsAndAttitudesNeedThreeGoodValues)
{
    // The first word stands for the keyword of a line, so the values start at index 1 and a full
    // line has four words.
    char w0[] = "KEY", w1[] = "1m", w2[] = "2ft", w3[] = "3km", bad[] = "3";
    char *good[] = {w0, w1, w2, w3, nullptr};
    KwVec3 v(9, 9, 9);
    EXPECT_EQ(1, AvParseVec3(v, 4, good));
    EXPECT_NEAR(1.0, v.x(), 1e-12);
    EXPECT_NEAR(0.6096, v.y(), 1e-12);
    EXPECT_NEAR(3000.0, v.z(), 1e-9);

    KwVec3 untouched(9, 9, 9);
    EXPECT_EQ(0, AvParseVec3(untouched, 3, good));  // the keyword counts as a word
    // The first two values are good and only the last lacks its unit.
    char *oneBad[] = {w0, w1, w2, bad, nullptr};
    {
        aerotest::CaptureErrorPrints errors;
        EXPECT_EQ(0, AvParseVec3(untouched, 4, oneBad));
        EXPECT_EQ("Unkown or Inproper Unit 3\n", errors.Text());
    }
    // "1m" parsed well before the bad word was met, yet x is still 9: the vector is stored only
    // after all three values are good.
    EXPECT_EQ(9.0, untouched.x());

    char a1[] = "90deg", a2[] = "0.5rad", a3[] = "-45deg";
    char *angles[] = {w0, a1, a2, a3, nullptr};
    KwAttitude att(0, 0, 0);
    EXPECT_EQ(1, AvParseAttitude(att, 4, angles));
    // The three words land in h, p and b in that order, converted to radians.
    EXPECT_NEAR(KW_PI / 2, att.h(), 1e-12);
    EXPECT_NEAR(0.5, att.p(), 1e-12);
    EXPECT_NEAR(-KW_PI / 4, att.b(), 1e-12);
    {
        aerotest::CaptureErrorPrints errors;
        EXPECT_EQ(0, AvParseAttitude(att, 4, good));  // lengths are no angles
    }
    // Still the 90 degrees from the good call, so a failed parse keeps the earlier attitude.
    EXPECT_NEAR(KW_PI / 2, att.h(), 1e-12);
}

TEST(AvUnits, WeaponChoiceByPrefix)
{
    struct Row {
        const char *word;
        int ok;
        AvWeaponType kind;
    } rows[] = {{"GUN", 1, AVWEAPON_GUN},     {"AAM", 1, AVWEAPON_AIM9},  {"AGM65", 1, AVWEAPON_AGM65},
                {"BOMB", 1, AVWEAPON_B500},   {"SMK", 1, AVWEAPON_SMOKE}, {"B250", 1, AVWEAPON_B250},
                {"gun", 0, AVWEAPON_NULL},    {"RKT", 0, AVWEAPON_NULL},  {"B2", 0, AVWEAPON_NULL}};
    for (const Row &r : rows) {
        // Refused words must leave this as AVWEAPON_NULL. Matching minds the case ("gun" fails)
        // and needs the full prefix ("B2" is too short for B250).
        AvWeaponType kind = AVWEAPON_NULL;
        EXPECT_EQ(r.ok, AvParseWeaponChoice(kind, r.word)) << r.word;
        EXPECT_EQ(r.kind, kind) << r.word;
    }
}

TEST(AvUnits, CategoriesAreExactNames)
{
    const char *const names[] = {"NORMAL",  "UTILITY",     "AEROBATIC",  "FIGHTER",  "ATTACKER",
                                 "TRAINER", "HEAVYBOMBER", "WW2FIGHTER", "WW2BOMBER"};
    // Codes run from 1 to 9 and both directions must agree, so a new category needs its name at
    // the matching place here and in both functions.
    for (int code = 1; code <= 9; ++code) {
        EXPECT_EQ(code, AvParseCategory(names[code - 1]));
        EXPECT_STREQ(names[code - 1], AvGetCategoryName(code));
    }
    // Codes on either side of the range give an empty string rather than a null pointer.
    EXPECT_STREQ("", AvGetCategoryName(0));
    EXPECT_STREQ("", AvGetCategoryName(10));
    // One capture spans both calls, so the expected text holds their messages in order. "FIGHTERS"
    // fails because, unlike weapon words, a category must match to its end.
    aerotest::CaptureErrorPrints errors;
    EXPECT_EQ(0, AvParseCategory("fighter"));
    EXPECT_EQ(0, AvParseCategory("FIGHTERS"));
    EXPECT_EQ("Unknown category : fighter\nUnknown category : FIGHTERS\n", errors.Text());
}

}  // namespace
