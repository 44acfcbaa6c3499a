/*
 * Turns words of keyword files into numbers in the engine's units, and into flags, vectors,
 * attitudes, weapon kinds and categories. Each physical parser hands a suffix list and the
 * conversion table that goes with it to Parse, which finds the unit through AvMatchUnit, reads the
 * number and scales it. The vector and attitude parsers are built on the length and angle parsers.
 * AvFixedUnitWord goes the other way and keeps its word short enough to be read back.
 */
#include "world/data/avunits.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwassert.h"
#include "core/kwconstants.h"
#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "core/kwtext.h"
#include "core/avstdsink.h"

// Entry i of a suffix list belongs to entry i of its conversion table. The assertions below
// compare only the counts, so swapping two units in one list alone would still compile and would
// scale values wrongly.
const char *const avLengthUnits[] = {"IN", "FT", "KM", "CM", "M", nullptr};
const char *const avAreaUnits[] = {"IN^2", "M^2", nullptr};
const char *const avWeightUnits[] = {"KG", "LB", "T", "N", nullptr};
const char *const avSpeedUnits[] = {"MACH", "KM/H", "M/S", "KT", nullptr};
const char *const avAngleUnits[] = {"RAD", "DEG", nullptr};
const char *const avPowerUnits[] = {"HP", "J/S", nullptr};

namespace {

const double kGravity = avGravity;

// value x first x second / divisor, in that order; one entry per suffix.
struct Conversion {
    double first;
    double second;
    double divisor;
};

// Dividing by 100 rounds once, whereas a factor of 0.01 is already rounded itself: 250CM is 250 x
// 1 x 1 / 100 = 2.5.
const Conversion kLength[] = {{0.0254, 1, 1}, {0.3048, 1, 1}, {1000, 1, 1}, {1, 1, 100}, {1, 1, 1}};
const Conversion kArea[] = {{0.000645, 1, 1}, {1, 1, 1}};
// avWeightUnits serves this table and kForce: 9.807N read as a weight is 1 kg, while 1KG read as a
// force is 9.807 N.
const Conversion kWeight[] = {{1, 1, 1}, {0.453597, 1, 1}, {1000, 1, 1}, {1, 1, kGravity}};
const Conversion kForce[] = {{kGravity, 1, 1}, {0.453597, kGravity, 1}, {1000, kGravity, 1}, {1, 1, 1}};
// 360KM/H is 360 x 1000 x 1 / 3600 = 100 m/s.
const Conversion kSpeed[] = {{avMachSpeed, 1, 1}, {1000, 1, 3600}, {1, 1, 1}, {1852, 1, 3600}};
const Conversion kAngle[] = {{1, 1, 1}, {KW_PI, 1, 180}};
const Conversion kPower[] = {{avHorsePower, 1, 1}, {1, 1, 1}};

// A matched suffix's index picks its conversion: one per suffix (the suffix
// lists end with a null).
static_assert(KW_COUNT_OF(kLength) + 1 == KW_COUNT_OF(avLengthUnits), "one conversion per length unit");
static_assert(KW_COUNT_OF(kArea) + 1 == KW_COUNT_OF(avAreaUnits), "one conversion per area unit");
static_assert(KW_COUNT_OF(kWeight) + 1 == KW_COUNT_OF(avWeightUnits), "one conversion per weight unit");
static_assert(KW_COUNT_OF(kForce) + 1 == KW_COUNT_OF(avWeightUnits), "one conversion per force unit");
static_assert(KW_COUNT_OF(kSpeed) + 1 == KW_COUNT_OF(avSpeedUnits), "one conversion per speed unit");
static_assert(KW_COUNT_OF(kAngle) + 1 == KW_COUNT_OF(avAngleUnits), "one conversion per angle unit");
static_assert(KW_COUNT_OF(kPower) + 1 == KW_COUNT_OF(avPowerUnits), "one conversion per power unit");

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int Parse(double &out, const char *word, const char *const suffixes[], const Conversion *table)
{
    int i = AvMatchUnit(word, suffixes);
    if (i < 0) {
        return 0;
    }
    // A number and a product that are not finite read as 0, as every reader
    // of the data files reads them.
    const Conversion &c = table[i];
    out = KwReadReal(word) * c.first * c.second / c.divisor;
    // The unit alone decides success: a value that overflows still returns 1, with 0 written to
    // out.
    out = isfinite(out) ? out : 0.0;
    return 1;
}

bool BeginsWith(const char *text, const char *prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

const char *const kCategoryNames[] = {"NORMAL",  "UTILITY",     "AEROBATIC",  "FIGHTER",  "ATTACKER",
                                      "TRAINER", "HEAVYBOMBER", "WW2FIGHTER", "WW2BOMBER"};
const int kCategoryCount = (int)KW_COUNT_OF(kCategoryNames);
static_assert(KW_COUNT_OF(kCategoryNames) == AVCATEGORY_WW2BOMBER, "names[c - 1] names category c");

}  // namespace

int AvMatchUnit(const char *word, const char *const suffixes[])
{
    char copy[AVUNIT_WORD_CHARS + 1];
    strncpy(copy, word, AVUNIT_WORD_CHARS);
    // strncpy adds no terminator when the word fills the buffer, so one is set by hand.
    copy[AVUNIT_WORD_CHARS] = 0;
    KwToUpperCase(copy);
    size_t n = strlen(copy);
    for (int i = 0; suffixes[i] != nullptr; ++i) {
        size_t m = strlen(suffixes[i]);
        // Testing m < n first keeps the index n - m - 1 from going below zero when the word is
        // nothing but a unit. For "12.5KM", n is 6 and the suffix "KM" has m = 2, so the character
        // looked at is copy[3], the digit 5, and the index 2 is returned. The digit test also
        // keeps "5KM" from matching "M", because a K stands before it.
        if (m < n && strcmp(copy + n - m, suffixes[i]) == 0 && IsDigit(copy[n - m - 1])) {
            return i;
        }
    }
    avStderr.Printf("Unkown or Inproper Unit %s\n", word);
    return -1;
}

AvUnitWord AvFixedUnitWord(double value, int decimals, const char *unit)
{
    AvUnitWord w;
    const double v = isfinite(value) ? value : 0.0;
    const int n = snprintf(w.text, sizeof(w.text), "%.*f%s", decimals, v, unit);
    // snprintf returns the length the whole word would need, so 32 or more means it was cut: 1e30
    // with 2 decimals and "m" needs 35 characters and is written again in the shorter form.
    if (n < 0 || n >= (int)sizeof(w.text)) {
        snprintf(w.text, sizeof(w.text), "%.17g%s", v, unit);
    }
    return w;
}

int AvParseLength(double &metres, const char *word)
{
    return Parse(metres, word, avLengthUnits, kLength);
}

int AvParseArea(double &squareMetres, const char *word)
{
    return Parse(squareMetres, word, avAreaUnits, kArea);
}

int AvParseWeight(double &kilograms, const char *word)
{
    return Parse(kilograms, word, avWeightUnits, kWeight);
}

int AvParseForce(double &newtons, const char *word)
{
    return Parse(newtons, word, avWeightUnits, kForce);
}

int AvParseSpeed(double &metresPerSecond, const char *word)
{
    return Parse(metresPerSecond, word, avSpeedUnits, kSpeed);
}

int AvParseAngle(double &radians, const char *word)
{
    return Parse(radians, word, avAngleUnits, kAngle);
}

int AvParsePower(double &watts, const char *word)
{
    return Parse(watts, word, avPowerUnits, kPower);
}

int AvParseNumber(double &value, const char *word)
{
    value = KwReadReal(word);
    return 1;
}

int AvParseTrueFalse(int &value, const char *word)
{
    char copy[256];
    strncpy(copy, word, sizeof(copy) - 1);
    copy[sizeof(copy) - 1] = 0;
    KwToUpperCase(copy);
    if (BeginsWith(copy, "TRUE")) {
        value = 1;
        return 1;
    }
    if (BeginsWith(copy, "FALSE")) {
        value = 0;
        return 1;
    }
    return 0;
}

int AvParseVec3(KwVec3 &v, int wordCount, char *const words[])
{
    double x, y, z;
    // The count is tested first, so words[3] is not touched on a short line. The chain stops at
    // the first bad word, so a line prints at most one unit message.
    if (wordCount < 4 || AvParseLength(x, words[1]) != 1 || AvParseLength(y, words[2]) != 1 ||
        AvParseLength(z, words[3]) != 1) {
        return 0;
    }
    v.Set(x, y, z);
    return 1;
}

int AvParseAttitude(KwAttitude &a, int wordCount, char *const words[])
{
    double h, p, b;
    if (wordCount < 4 || AvParseAngle(h, words[1]) != 1 || AvParseAngle(p, words[2]) != 1 ||
        AvParseAngle(b, words[3]) != 1) {
        return 0;
    }
    a.Set(h, p, b);
    return 1;
}

int AvParseWeaponChoice(AvWeaponType &kind, const char *word)
{
    static const char *const words[] = {"GUN", "AAM", "AGM", "BOM", "SMK", "B25", nullptr};
    static const AvWeaponType kinds[] = {AVWEAPON_GUN,   AVWEAPON_AIM9,  AVWEAPON_AGM65,
                                         AVWEAPON_B500,  AVWEAPON_SMOKE, AVWEAPON_B250};
    static_assert(KW_COUNT_OF(kinds) + 1 == KW_COUNT_OF(words), "one kind per word");
    int i;
    if (KwFindKeyword(i, word, words) != 1) {
        return 0;
    }
    // The index found in words picks from kinds as well: "AGM" has index 2 and gives
    // AVWEAPON_AGM65.
    kind = kinds[i];
    return 1;
}

int AvParseCategory(const char *word)
{
    for (int i = 0; i < kCategoryCount; ++i) {
        if (strcmp(word, kCategoryNames[i]) == 0) {
            // The names start at index 0 and the categories at 1: "FIGHTER" has index 3 and gives
            // 4.
            return i + 1;
        }
    }
    avStderr.Printf("Unknown category : %s\n", word);
    return AVCATEGORY_UNKNOWN;
}

const char *AvGetCategoryName(int category)
{
    // Category 0, the unknown one, would index at -1 without the lower bound.
    if (category >= 1 && category <= kCategoryCount) {
        return kCategoryNames[category - 1];
    }
    return "";
}
