// The keyword table of the flight-option file, read and written from the
// same rules.

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "core/avtext.h"
#include "core/kwassert.h"
#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "world/data/avflightconfig.h"
#include "world/data/avflightconfiglocal.h"
#include "world/data/avunits.h"

namespace {

using C = AvFlightOptions;

enum Kind {
    IGNORED,
    FLAG,          // AvCmdTrueFalse: an unknown word clears the flag, the line stands
    STRICT_FLAG,   // AvParseTrueFalse: an unknown word refuses the line
    INTEGER,
    DECIMAL,
    LENGTH,        // with a unit
    TEXT,          // a name of at most 255 characters
    SPECIAL
};

typedef int (*Handler)(C &c, int count, char *const words[]);
typedef void (*Writer)(FILE *fp, const char *keyword, const C &c);

// A numeric option outside low..high (or not finite) refuses its line and
// keeps the value it had: a NaN smoke time or a step of 0 would reach the
// drawing loops otherwise. A special rule reads with its handler and writes
// with its writer (none: never written); an unsaved rule is read only.
struct Rule {
    const char *keyword;
    Kind kind;
    int C::*flag;
    double C::*number;
    char (C::*text)[AVFLIGHTCONFIG_TEXT_SIZE];
    Handler handler;
    Writer writer;
    double low;
    double high;
    int saved;
};

Rule Ignored(const char *k) { return Rule{k, IGNORED, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0}; }
Rule Flag(const char *k, Kind kind, int C::*f) { return Rule{k, kind, f, nullptr, nullptr, nullptr, nullptr, 0.0, 1.0, 1}; }
Rule Int(const char *k, int C::*f, int low, int high) { return Rule{k, INTEGER, f, nullptr, nullptr, nullptr, nullptr, (double)low, (double)high, 1}; }
Rule Dbl(const char *k, Kind kind, double C::*f, double low, double high) { return Rule{k, kind, nullptr, f, nullptr, nullptr, nullptr, low, high, 1}; }
Rule Txt(const char *k, char (C::*f)[AVFLIGHTCONFIG_TEXT_SIZE]) { return Rule{k, TEXT, nullptr, nullptr, f, nullptr, nullptr, 0.0, 0.0, 1}; }
Rule Fn(const char *k, Handler h, Writer w) { return Rule{k, SPECIAL, nullptr, nullptr, nullptr, h, w, 0.0, 0.0, w != nullptr}; }
Rule ReadOnly(Rule r)
{
    r.saved = 0;
    return r;
}

int C::*RuleMember(const Rule &rule, int C::*)
{
    return rule.flag;
}
double C::*RuleMember(const Rule &rule, double C::*)
{
    return rule.number;
}

bool InRange(double v, double low, double high)
{
    return isfinite(v) && low <= v && v <= high;
}

// The value words of the options that name a choice, by the option's code.
const char *const kSmokeNames[] = {"CIRCLE", "NOODLE", "TOWEL", "SOLID", "NULL", nullptr};
const char *const kCloudNames[] = {"FLAT", "SOLID", nullptr};
const char *const kEnvironmentNames[] = {"DAY", "NIGHT", nullptr};
static_assert(KW_COUNT_OF(kSmokeNames) == AVSMOKE_NULL + 2, "one name per smoke type");
static_assert(KW_COUNT_OF(kCloudNames) == AVCLOUD_SOLID + 2, "one name per cloud type");
static_assert(KW_COUNT_OF(kEnvironmentNames) == AVENVIRONMENT_NIGHT + 2, "one name per environment");

// The line of a choice; none for a code that has no name.
template <size_t N>
void WriteChoice(FILE *fp, const char *keyword, int code, const char *const (&names)[N])
{
    if (code >= 0 && code < (int)N - 1) {
        fprintf(fp, "%s %s\n", keyword, names[code]);
    }
}

// The first name that begins the word (no name begins another).
int SmokeType(C &c, int, char *const words[])
{
    int i;
    if (KwFindKeyword(i, words[1], kSmokeNames) != 1) {
        return 0;
    }
    c.smokeType = i;
    return 1;
}

void WriteSmokeType(FILE *fp, const char *keyword, const C &c)
{
    WriteChoice(fp, keyword, c.smokeType, kSmokeNames);
}

int SimpleHorizon(C &c, int, char *const words[])
{
    c.horizonGradation = AvCmdTrueFalse(words[1]) == 1 ? 0 : 1;
    return 1;
}

int ZBufferQuality(C &c, int, char *const words[])
{
    const char *w = words[1];
    int q = strcmp(w, "TRUE") == 0 ? 1 : (strcmp(w, "FALSE") == 0 ? 0 : KwReadInteger(w));
    // 3 is the finest depth slicing the drawing knows; the saver's dialog
    // writes it for its most detailed quality.
    if (!InRange(q, 0, 3)) {
        return 0;
    }
    c.zBufferQuality = q;
    return 1;
}

void WriteZBufferQuality(FILE *fp, const char *keyword, const C &c)
{
    fprintf(fp, "%s %d\n", keyword, c.zBufferQuality);
}

// An unknown environment leaves the option as it is, and the line stands.
int Environment(C &c, int, char *const words[])
{
    for (int i = 0; kEnvironmentNames[i] != nullptr; ++i) {
        if (strcmp(words[1], kEnvironmentNames[i]) == 0) {
            c.environment = i;
        }
    }
    return 1;
}

void WriteEnvironment(FILE *fp, const char *keyword, const C &c)
{
    WriteChoice(fp, keyword, c.environment, kEnvironmentNames);
}

// The name in capitals or in small letters; an unknown one leaves the option
// as it is, and the line stands.
int CloudType(C &c, int, char *const words[])
{
    for (int i = 0; kCloudNames[i] != nullptr; ++i) {
        KwString lower(kCloudNames[i]);
        lower.ToLowerCase();
        if (strcmp(words[1], kCloudNames[i]) == 0 || strcmp(words[1], lower.GetArray()) == 0) {
            c.cloudType = i;
        }
    }
    return 1;
}

void WriteCloudType(FILE *fp, const char *keyword, const C &c)
{
    WriteChoice(fp, keyword, c.cloudType, kCloudNames);
}

const double kWrittenUnitSlack = 1.0e-6;  // three components off by half a millionth each

// A direction that cannot be made a unit vector (zero, or not finite) would
// light nothing: the line is refused and the previous direction kept.
int LightDirection(C &c, int count, char *const words[])
{
    if (count < 4) {
        return 0;
    }
    double x = 0.0, y = 0.0, z = 0.0;
    if (KwReadFiniteReal(x, words[1]) != 1 || KwReadFiniteReal(y, words[2]) != 1 ||
        KwReadFiniteReal(z, words[3]) != 1) {
        return 0;
    }
    KwVec3 d(x, y, z);
    // A unit vector to the six decimals the writer prints is kept as it
    // stands: normalised again, it could print otherwise in its last decimal,
    // and a second save would not write the first one's line.
    const bool written = fabs(d.Length() - 1.0) <= kWrittenUnitSlack;
    if ((!written && d.Normalize() != 1) || d.IsNormalized() != 1) {
        return 0;
    }
    c.lightDirection = d;
    return 1;
}

void WriteLightDirection(FILE *fp, const char *keyword, const C &c)
{
    const KwVec3 &d = c.lightDirection;
    fprintf(fp, "%s %lf %lf %lf\n", keyword, d.x(), d.y(), d.z());
}

// The table, in the order the file is written; the keywords that are only
// read come last.
const Rule kRules[] = {
    Fn("SMOKETYPE", SmokeType, WriteSmokeType),
    Dbl("SMOKETIME", DECIMAL, &C::smokeTime, 0.0, 3600.0),
    Int("SMOKESTEP", &C::smokeStep, 1, 1000),
    Flag("DRWSHADOW", FLAG, &C::drawShadow),
    Flag("HRIZNGRAD", FLAG, &C::horizonGradation),
    Flag("DRAWCLOUD", FLAG, &C::drawCloud),
    Fn("CLOUDTYPE", CloudType, WriteCloudType),
    Flag("GBLACKOUT", FLAG, &C::blackOut),
    Flag("ACCURATET", FLAG, &C::accurateTime),
    Flag("AUTORUDDR", FLAG, &C::autoRudder),
    Flag("MIDAIRCOL", FLAG, &C::midAirCollision),
    Flag("SHADWDEAD", FLAG, &C::shadowSwitch),
    Flag("DRAWORDIN", FLAG, &C::drawOrdnance),
    Flag("COARSEWPN", FLAG, &C::coarseWeapons),
    Flag("DRAWFOG__", FLAG, &C::drawFog),
    Fn("ZBUFFQUAL", ZBufferQuality, WriteZBufferQuality),
    Txt("DEFAIRPLN", &C::defaultAirplane),
    Flag("HUDALWAYS", FLAG, &C::hudAlways),
    Flag("JSCALIBRA", FLAG, &C::joystickCalibration),
    Dbl("VISIBILIT", LENGTH, &C::visibility, 1.0, 1.0e7),
    Int("AIRLVODTL", &C::airplaneLevelOfDetail, 0, 3),
    Flag("DRWPLRNAM", FLAG, &C::drawPlayerNames),
    Flag("DRWLITDAY", FLAG, &C::drawLightsByDay),
    Flag("TRANSPARE", FLAG, &C::transparency),
    Flag("TRSPVAPOR", FLAG, &C::transparentVapor),
    Flag("TRSPSMOKE", FLAG, &C::transparentSmoke),
    Flag("LANDANWHR", FLAG, &C::landAnywhere),
    Flag("DRAWVJSTK", FLAG, &C::drawVirtualJoystick),
    Fn("ENVIRONME", Environment, WriteEnvironment),
    Txt("DEFFIELD_", &C::defaultField),
    Txt("DEFSTPOS_", &C::defaultStartPosition),
    Int("GNDLVODTL", &C::groundLevelOfDetail, 0, 3),
    Flag("JSWARNING", FLAG, &C::joystickNotice),
    Flag("TRSPLATER", FLAG, &C::transparencyLater),
    Flag("CAMERADLY", FLAG, &C::cameraDelay),
    Flag("NOINSTPNL", FLAG, &C::noInstrumentPanel),
    Flag("OGLSTCLUD", FLAG, &C::cloudDrawing),
    Flag("OGLSTEXPL", FLAG, &C::explosionDrawing),
    Flag("OGLSTWEPN", FLAG, &C::weaponDrawing),
    Fn("LIGHTSRCD", LightDirection, WriteLightDirection),
    Dbl("RADARALTI", LENGTH, &C::radarAltitude, 0.0, 1.0e5),
    Flag("GDTEXTURE", STRICT_FLAG, &C::groundTexture),
    Flag("RLTEXTURE", STRICT_FLAG, &C::runwayLightTexture),
    ReadOnly(Flag("NOEXAIRVW", STRICT_FLAG, &C::noExternalAirplaneView)),
    Fn("SIMPLHRZN", SimpleHorizon, nullptr),
    Ignored("REM"),
    Ignored("AILASSIGN"),
    Ignored("ELVASSIGN"),
    Ignored("THRASSIGN"),
    Ignored("RUDASSIGN"),
    Ignored("MOSTHROTT"),
    Ignored("MOSRUDDER"),
};
static_assert(sizeof(kRules) / sizeof(kRules[0]) == 52, "the option language has 52 keywords");

int SetInteger(int &option, int value, const Rule &rule)
{
    if (!InRange(value, rule.low, rule.high)) {
        return 0;
    }
    option = value;
    return 1;
}

int SetNumber(double &option, double value, const Rule &rule)
{
    if (!InRange(value, rule.low, rule.high)) {
        return 0;
    }
    option = value;
    return 1;
}

// The unit message of the parser comes first; a number that is not finite
// and a length out of range are refused after it.
int ReadLength(double &option, const char *word, const Rule &rule)
{
    double metres = 0.0, number = 0.0;
    if (AvParseLength(metres, word) != 1 || KwReadFiniteReal(number, word) != 1) {
        return 0;
    }
    return SetNumber(option, metres, rule);
}

// A number that is not finite is refused, not read as 0.
int ReadDecimal(double &option, const char *word, const Rule &rule)
{
    double value = 0.0;
    return KwReadFiniteReal(value, word) == 1 ? SetNumber(option, value, rule) : 0;
}

// A name is kept as its quoted word reads back within the line after its
// keyword (core/avtext.h): a quote in it, and a control byte, become "_".
int NameRoom(const Rule &rule)
{
    return KWDATALINE_MAX_CHARS - (int)strlen(rule.keyword) - 1;
}

KwString NameText(const Rule &rule, const char *value)
{
    return AvWordText(value, NameRoom(rule), AVWORD_ALWAYS_QUOTED);
}

KwString NameWord(const Rule &rule, const char *text)
{
    return AvWord(text, NameRoom(rule), AVWORD_ALWAYS_QUOTED);
}

// Every keyword but the ignored ones needs its value word.
int Apply(const Rule &rule, C &c, int count, char *const words[])
{
    if (rule.kind == IGNORED) {
        return 1;
    }
    if (count < 2) {
        return 0;
    }
    const char *value = words[1];
    switch (rule.kind) {
    case FLAG: c.*rule.flag = AvCmdTrueFalse(value); return 1;
    case STRICT_FLAG: return AvParseTrueFalse(c.*rule.flag, value);
    case INTEGER: return SetInteger(c.*rule.flag, KwReadInteger(value), rule);
    case DECIMAL: return ReadDecimal(c.*rule.number, value, rule);
    case LENGTH: return ReadLength(c.*rule.number, value, rule);
    case TEXT: AvCopyFlightOptionText(c.*rule.text, NameText(rule, value).GetArray()); return 1;
    default: return rule.handler(c, count, words);
    }
}

// The line of a plain rule, without its line feed; 0 for a special or
// ignored rule, an empty text, or a line the buffer cannot hold.
int FormatPlain(char *line, size_t size, const Rule &rule, const C &c)
{
    int n = -1;
    switch (rule.kind) {
    case FLAG:
    case STRICT_FLAG: n = snprintf(line, size, "%s %s", rule.keyword, AvTrueFalseString(c.*rule.flag)); break;
    case INTEGER: n = snprintf(line, size, "%s %d", rule.keyword, c.*rule.flag); break;
    case DECIMAL: n = snprintf(line, size, "%s %lf", rule.keyword, c.*rule.number); break;
    case LENGTH: n = snprintf(line, size, "%s %.2lfm", rule.keyword, c.*rule.number); break;
    case TEXT:
        if ((c.*rule.text)[0] == 0) {
            return 0;  // no name chosen: no line, which the reader would refuse
        }
        n = snprintf(line, size, "%s %s", rule.keyword, NameWord(rule, c.*rule.text).GetArray());
        break;
    default: break;
    }
    return n >= 0 && (size_t)n < size ? 1 : 0;
}

void Write(FILE *fp, const Rule &rule, const C &c)
{
    if (rule.kind == SPECIAL) {
        rule.writer(fp, rule.keyword, c);
        return;
    }
    char line[AVFLIGHTCONFIG_TEXT_SIZE + 32];  // a keyword, a quoted text or a number
    if (FormatPlain(line, sizeof(line), rule, c) == 1) {
        fprintf(fp, "%s\n", line);
    }
}

// The plain rule that holds the member; null for none.
template <class T>
const Rule *PlainRuleOf(T C::*option)
{
    for (const Rule &rule : kRules) {
        if (rule.kind != SPECIAL && rule.kind != IGNORED && RuleMember(rule, option) == option) {
            return &rule;
        }
    }
    return nullptr;
}

template <class T>
int OptionLine(char *line, size_t size, const C &c, T C::*option)
{
    const Rule *rule = PlainRuleOf(option);
    if (rule != nullptr && FormatPlain(line, size, *rule, c) == 1) {
        return 1;
    }
    if (size > 0) {
        line[0] = 0;
    }
    return 0;
}

}  // namespace

void AvCopyFlightOptionText(char *option, const char *text)
{
    strncpy(option, text, AVFLIGHTCONFIG_TEXT_SIZE - 1);
    option[AVFLIGHTCONFIG_TEXT_SIZE - 1] = 0;
}

int AvApplyFlightOptionWords(AvFlightOptions &options, int count, char *const words[])
{
    static KwKeyWordList list;
    const int id = KwLookUpRule(list, kRules, words[0]);
    return id >= 0 ? Apply(kRules[id], options, count, words) : 0;
}

void AvWriteFlightOptionLines(FILE *fp, const AvFlightOptions &options)
{
    for (const Rule &rule : kRules) {
        if (rule.saved == 1) {
            Write(fp, rule, options);
        }
    }
}

int AvFlightOptionLine(char *line, size_t size, const AvFlightOptions &options, int AvFlightOptions::*option)
{
    return OptionLine(line, size, options, option);
}

int AvFlightOptionLine(char *line, size_t size, const AvFlightOptions &options, double AvFlightOptions::*option)
{
    return OptionLine(line, size, options, option);
}
