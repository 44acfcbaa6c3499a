#ifndef AVUNITS_H
#define AVUNITS_H

// Parsers of the physical values, yes/no words, vectors, attitudes, weapon
// kinds and airplane categories of the engine's keyword files.
//
// A physical value is one word: a number directly followed by a unit suffix,
// such as 12.5m, 250kt, 30deg or 9500kg. The unit is compulsory and must
// follow a decimal digit; upper and lower case are equal; only the first
// AVUNIT_WORD_CHARS (31) characters of a word are looked at, so a longer word
// has no unit. Values come back in the engine's units: metres, square
// metres, kilograms, newtons, metres per second, radians, watts. Mach 1 is
// a fixed 340 m/s here, one horse-power 740 W.
//
//   length  IN FT KM CM M        area   IN^2 M^2
//   weight  KG LB T N            force  KG LB T N (kilogram-force and so on)
//   speed   MACH KM/H M/S KT     angle  RAD DEG       power  HP J/S
//
// Every parser takes an output and the text, returns 1 on success and 0 on
// failure, and leaves the output unchanged on failure. A unit that does not
// match prints "Unkown or Inproper Unit %s\n" with the word on avStderr.
// The word limit fits every number that a writer of the engine's files puts
// before a unit: AvFixedUnitWord's, and "%.9g" or "%.17g" with a unit of up
// to four letters (at most 24 + 4 characters).
//
// Example data-file line and its values:
//   WEIGHCLN 9500kg      -> 9500 kg
//   CRITSPED 250kt       -> 128.611 m/s

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/weapons/avweapontype.h"

// The constants of the engine's physics, in one place.
constexpr double avPi = KW_PI;
constexpr double avGravity = 9.807;         // m/s^2, also kilogram-force to newtons
constexpr double avMachSpeed = 340.0;       // m/s of the MACH unit
constexpr double avHorsePower = 740.0;      // W

// Airplane categories of the data files; 0 is an unknown category.
enum AvAirplaneCategory {
    AVCATEGORY_UNKNOWN = 0,
    AVCATEGORY_NORMAL = 1,
    AVCATEGORY_UTILITY = 2,
    AVCATEGORY_AEROBATIC = 3,
    AVCATEGORY_FIGHTER = 4,
    AVCATEGORY_ATTACKER = 5,
    AVCATEGORY_TRAINER = 6,
    AVCATEGORY_HEAVYBOMBER = 7,
    AVCATEGORY_WW2FIGHTER = 8,
    AVCATEGORY_WW2BOMBER = 9
};

// The suffix lists, upper case, in matching order (the first match wins),
// each ended by a null entry.
extern const char *const avLengthUnits[];
extern const char *const avAreaUnits[];
extern const char *const avWeightUnits[];  // also the force units
extern const char *const avSpeedUnits[];
extern const char *const avAngleUnits[];
extern const char *const avPowerUnits[];

enum { AVUNIT_WORD_CHARS = 31 };

// A value and its unit as one word that the unit's parser reads back: the
// number with the given decimals ("%.*f") while that word fits within
// AVUNIT_WORD_CHARS, else in the exponent form that reads back the very same
// value ("%.17g"), which always fits with a unit of up to four letters. A
// value that is not finite is written as 0, as the parsers read one.
// Example: 2300 with 2 decimals and "m" is 2300.00m, 1e30 is 1e+30m.
struct AvUnitWord {
    char text[AVUNIT_WORD_CHARS + 1];
};
AvUnitWord AvFixedUnitWord(double value, int decimals, const char *unit);

// Index of the suffix that ends the word right after a digit, or -1 after
// the unit message.
int AvMatchUnit(const char *word, const char *const suffixes[]);

int AvParseLength(double &metres, const char *word);
int AvParseArea(double &squareMetres, const char *word);
int AvParseWeight(double &kilograms, const char *word);
int AvParseForce(double &newtons, const char *word);
int AvParseSpeed(double &metresPerSecond, const char *word);
int AvParseAngle(double &radians, const char *word);
int AvParsePower(double &watts, const char *word);
int AvParseNumber(double &value, const char *word);  // atof; always 1

// A word that begins with TRUE gives 1, one that begins with FALSE gives 0
// (any case); anything else fails. Words longer than 255 characters are
// judged on their first 255.
int AvParseTrueFalse(int &value, const char *word);

// Words 1 to 3 of a split line (word 0 being its keyword) as lengths x, y,
// z, or as angles heading, pitch, bank. The count is that of the whole array;
// fewer than four words fail. The output is written only when all three
// values parse. Values further along a line are reached by passing the array
// from an earlier word on (words + k, count - k).
int AvParseVec3(KwVec3 &v, int wordCount, char *const words[]);
int AvParseAttitude(KwAttitude &a, int wordCount, char *const words[]);

// The first of GUN, AAM, AGM, BOM, SMK, B25 that begins the word (case
// matters): gun, short-range air-to-air missile, air-to-ground missile,
// 500 lb bomb, smoke, 250 lb bomb.
int AvParseWeaponChoice(AvWeaponType &kind, const char *word);

// The category of a word equal to one of the nine names (case matters);
// otherwise "Unknown category : %s\n" on avStderr and 0.
int AvParseCategory(const char *word);
const char *AvGetCategoryName(int category);  // "" outside 1 to 9

#endif
