/*
 * Holds the flight options and changes them through text lines of a keyword and its value.
 * SendCommand cuts a line into words, KeywordId turns the first into an index of kRules, and Apply
 * writes the value through the member pointer in that rule or calls its handler. Load passes a
 * file through SendCommand line by line. The constructor sets the defaults, so on a new object a
 * file need name only the options it changes; the presets overwrite a group of fields directly.
 */
#include "world/avflightconfig.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwsplit.h"
#include "core/avstdsink.h"
#include "world/avdataline.h"
#include "world/avunits.h"

namespace {

using C = AvFlightConfig;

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

// The kind decides which pointer Apply follows: flag for FLAG, STRICT_FLAG and INTEGER, number for
// DECIMAL and LENGTH, text for TEXT, handler for SPECIAL. The others are null, so a row's kind
// must match the field it gives.
struct Rule {
    const char *keyword;
    Kind kind;
    int C::*flag;
    double C::*number;
    char (C::*text)[AVFLIGHTCONFIG_TEXT_SIZE];
    Handler handler;
};

Rule Ignored(const char *k) { return Rule{k, IGNORED, nullptr, nullptr, nullptr, nullptr}; }
Rule Int(const char *k, Kind kind, int C::*f) { return Rule{k, kind, f, nullptr, nullptr, nullptr}; }
Rule Dbl(const char *k, Kind kind, double C::*f) { return Rule{k, kind, nullptr, f, nullptr, nullptr}; }
Rule Txt(const char *k, char (C::*f)[AVFLIGHTCONFIG_TEXT_SIZE]) { return Rule{k, TEXT, nullptr, nullptr, f, nullptr}; }
Rule Fn(const char *k, Handler h) { return Rule{k, SPECIAL, nullptr, nullptr, nullptr, h}; }

// The two arrays run in parallel, so the index found for a word picks its constant: TOWEL at 2
// gives AVSMOKE_TOWEL. An unknown word refuses the line and keeps the old type.
int SmokeType(C &c, int, char *const words[])
{
    static const char *const names[] = {"NOODLE", "CIRCLE", "TOWEL", "SOLID", "NULL", nullptr};
    static const int types[] = {AVSMOKE_NOODLE, AVSMOKE_CIRCLE, AVSMOKE_TOWEL, AVSMOKE_SOLID, AVSMOKE_NULL};
    int i;
    if (KwFindKeyword(i, words[1], names) != 1) {
        return 0;
    }
    c.smokeType = types[i];
    return 1;
}

// Writes the inverse of its word into horizonGradation, the field HRIZNGRAD sets directly, so the
// later of the two lines wins. TRUE gives 0; an unknown word counts as false and gives 1.
int SimpleHorizon(C &c, int, char *const words[])
{
    c.horizonGradation = AvCmdTrueFalse(words[1]) == 1 ? 0 : 1;
    return 1;
}

// TRUE and FALSE must match exactly here; other words go through atoi, so 2 gives 2 and a word
// without leading digits gives 0.
int ZBufferQuality(C &c, int, char *const words[])
{
    const char *w = words[1];
    c.zBufferQuality = strcmp(w, "TRUE") == 0 ? 1 : (strcmp(w, "FALSE") == 0 ? 0 : atoi(w));
    return 1;
}

// An unknown word keeps the current value, yet the line is accepted.
int Environment(C &c, int, char *const words[])
{
    if (strcmp(words[1], "DAY") == 0) {
        c.environment = AVENVIRONMENT_DAY;
    } else if (strcmp(words[1], "NIGHT") == 0) {
        c.environment = AVENVIRONMENT_NIGHT;
    }
    return 1;
}

// Only the all-upper and all-lower spellings match: Flat changes nothing, and the line still
// counts as accepted.
int CloudType(C &c, int, char *const words[])
{
    const char *w = words[1];
    if (strcmp(w, "FLAT") == 0 || strcmp(w, "flat") == 0) {
        c.cloudType = AVCLOUD_FLAT;
    } else if (strcmp(w, "SOLID") == 0 || strcmp(w, "solid") == 0) {
        c.cloudType = AVCLOUD_SOLID;
    }
    return 1;
}

// A direction that cannot be made a unit vector (zero, or not finite) would
// light nothing: the line is refused and the previous direction kept.
int LightDirection(C &c, int count, char *const words[])
{
    // Apply has made sure of one value only, and three are read here.
    if (count < 4) {
        return 0;
    }
    KwVec3 d(atof(words[1]), atof(words[2]), atof(words[3]));
    if (d.Normalize() != 1 || d.IsNormalized() != 1) {
        return 0;
    }
    c.lightDirection = d;
    return 1;
}

// The table; a keyword's position is its number.
const Rule kRules[] = {
    Ignored("REM"),  // 0
    Ignored("AILASSIGN"),
    Ignored("ELVASSIGN"),
    Ignored("THRASSIGN"),
    Ignored("RUDASSIGN"),
    Fn("SMOKETYPE", SmokeType),  // 5
    Dbl("SMOKETIME", DECIMAL, &C::smokeTime),
    Int("SMOKESTEP", INTEGER, &C::smokeStep),
    Fn("SIMPLHRZN", SimpleHorizon),
    Int("DRWSHADOW", FLAG, &C::drawShadow),
    Int("DRAWCLOUD", FLAG, &C::drawCloud),  // 10
    Int("GBLACKOUT", FLAG, &C::blackOut),
    Int("ACCURATET", FLAG, &C::accurateTime),
    Int("AUTORUDDR", FLAG, &C::autoRudder),
    Int("MIDAIRCOL", FLAG, &C::midAirCollision),
    Int("HRIZNGRAD", FLAG, &C::horizonGradation),  // 15
    Ignored("MOSTHROTT"),
    Ignored("MOSRUDDER"),
    Int("SHADWDEAD", FLAG, &C::shadowSwitch),
    Int("DRAWORDIN", FLAG, &C::drawOrdnance),
    Int("DRAWFOG__", FLAG, &C::drawFog),  // 20
    Fn("ZBUFFQUAL", ZBufferQuality),
    Txt("DEFAIRPLN", &C::defaultAirplane),
    Int("HUDALWAYS", FLAG, &C::hudAlways),
    Int("JSCALIBRA", FLAG, &C::joystickCalibration),
    Dbl("VISIBILIT", LENGTH, &C::visibility),  // 25
    Fn("ENVIRONME", Environment),
    Int("COARSEWPN", FLAG, &C::coarseWeapons),
    Int("AIRLVODTL", INTEGER, &C::airplaneLevelOfDetail),
    Txt("DEFFIELD_", &C::defaultField),
    Txt("DEFSTPOS_", &C::defaultStartPosition),  // 30
    Int("DRWPLRNAM", FLAG, &C::drawPlayerNames),
    Int("DRWLITDAY", FLAG, &C::drawLightsByDay),
    Int("TRANSPARE", FLAG, &C::transparency),
    Int("TRSPVAPOR", FLAG, &C::transparentVapor),
    Int("TRSPSMOKE", FLAG, &C::transparentSmoke),  // 35
    Int("LANDANWHR", FLAG, &C::landAnywhere),
    Int("DRAWVJSTK", FLAG, &C::drawVirtualJoystick),
    Int("GNDLVODTL", INTEGER, &C::groundLevelOfDetail),
    Int("JSWARNING", FLAG, &C::joystickNotice),
    Int("TRSPLATER", FLAG, &C::transparencyLater),  // 40
    Int("CAMERADLY", FLAG, &C::cameraDelay),
    Int("NOINSTPNL", FLAG, &C::noInstrumentPanel),
    Fn("CLOUDTYPE", CloudType),
    Int("OGLSTCLUD", FLAG, &C::cloudDrawing),
    Int("OGLSTEXPL", FLAG, &C::explosionDrawing),  // 45
    Int("OGLSTWEPN", FLAG, &C::weaponDrawing),
    Fn("LIGHTSRCD", LightDirection),
    Dbl("RADARALTI", LENGTH, &C::radarAltitude),
    Int("NOEXAIRVW", STRICT_FLAG, &C::noExternalAirplaneView),
    Int("GDTEXTURE", STRICT_FLAG, &C::groundTexture),  // 50
    Int("RLTEXTURE", STRICT_FLAG, &C::runwayLightTexture),
};
const int kRuleCount = (int)(sizeof(kRules) / sizeof(kRules[0]));
static_assert(sizeof(kRules) / sizeof(kRules[0]) == 52, "the option language has 52 keywords");

// The list is filled in table order on the first call, so the number it returns indexes kRules;
// SendCommand takes a negative one as an unknown keyword. The array of names is static and lives
// as long as the list.
int KeywordId(const char *word)
{
    static KwKeyWordList list;
    if (list.GetN() == 0) {
        static const char *names[kRuleCount + 1];
        for (int i = 0; i < kRuleCount; ++i) {
            names[i] = kRules[i].keyword;
        }
        names[kRuleCount] = nullptr;
        list.MakeList(names);
    }
    return list.GetId(word);
}

void CopyText(char *dst, const char *src)
{
    strncpy(dst, src, AVFLIGHTCONFIG_TEXT_SIZE - 1);
    dst[AVFLIGHTCONFIG_TEXT_SIZE - 1] = 0;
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
    // FLAG, INTEGER, DECIMAL and TEXT accept whatever word they get: atoi and atof turn one that
    // is no number into 0. STRICT_FLAG and LENGTH return the parser's verdict, so they can refuse
    // the line.
    switch (rule.kind) {
    case FLAG: c.*rule.flag = AvCmdTrueFalse(value); return 1;
    case STRICT_FLAG: return AvParseTrueFalse(c.*rule.flag, value);
    case INTEGER: c.*rule.flag = atoi(value); return 1;
    case DECIMAL: c.*rule.number = atof(value); return 1;
    case LENGTH: return AvParseLength(c.*rule.number, value);
    case TEXT: CopyText(c.*rule.text, value); return 1;
    default: return rule.handler(c, count, words);
    }
}

}  // namespace

// Only the beginning of the word is compared, so TRUE1 also gives 1. A word that begins with
// neither is reported and gives 0, the same result as FALSE.
int AvCmdTrueFalse(const char *word)
{
    if (strncmp(word, "TRUE", 4) == 0) {
        return 1;
    }
    if (strncmp(word, "FALSE", 5) != 0) {
        avStderr.Printf("AvCmdTrueFalse : Unknown String %s\n", word);
    }
    return 0;
}

AvFlightConfig::AvFlightConfig()
{
    SetDefault();
}

void AvFlightConfig::SetDefault()
{
    smokeType = AVSMOKE_TOWEL;
    smokeTime = 30.0;
    smokeStep = 4;
    killOnCrash = 1;
    horizonGradation = 1;
    drawShadow = 1;
    drawCloud = 1;
    cloudAltitude = 4000.0;
    cloudType = AVCLOUD_SOLID;
    blackOut = 1;
    landAnywhere = 0;
    midAirCollision = 1;
    autoRudder = 1;
    shadowSwitch = 1;
    drawOrdnance = 1;
    drawFog = 1;
    zBufferQuality = 1;
    hudAlways = 0;
    joystickCalibration = 0;
    coarseWeapons = 0;
    drawPlayerNames = 1;
    drawLightsByDay = 1;
    transparency = 1;
    transparentVapor = 0;
    transparentSmoke = 0;
    transparencyLater = 0;
    cloudDrawing = 1;
    explosionDrawing = 1;
    weaponDrawing = 1;
    groundTexture = 1;
    runwayLightTexture = 1;
    showUserName = 0;
    cameraDelay = 0;
    joystickNotice = 1;
    drawVirtualJoystick = 1;
    noInstrumentPanel = 0;
    suppressMarkers = 0;
    airplaneLevelOfDetail = 0;
    groundLevelOfDetail = 0;
    CopyText(defaultAirplane, "F-16C_FIGHTINGFALCON");
    CopyText(defaultField, "AOMORI");
    CopyText(defaultStartPosition, "MISAWA_RW10");
    environment = AVENVIRONMENT_DAY;
    visibility = 20000.0;
    radarAltitude = 304.8;
    noExternalAirplaneView = 0;
    // Already of length 1, as LightDirection demands of its own: 0.866 squared is 0.75 and 0.5
    // squared is 0.25.
    lightDirection.Set(0.0, 0.8660254037844386, -0.5);
    accurateTime = 1;
}

// Returns 1 when the line was accepted and 0 for an unknown keyword or a refused value. A line
// without words counts as accepted.
int AvFlightConfig::SendCommand(const char *line)
{
    char buf[AVDATALINE_MAX_CHARS + 1];
    // The line is const and the tokenizer takes a writable buffer, so it works on a copy.
    // Characters beyond AVDATALINE_MAX_CHARS are dropped, and strncpy then writes no end, hence
    // the 0.
    strncpy(buf, line, AVDATALINE_MAX_CHARS);
    buf[AVDATALINE_MAX_CHARS] = 0;
    int count;
    char *words[33];
    KwTokenizeLine(count, words, 32, buf);
    if (count == 0) {
        return 1;
    }
    int id = KeywordId(words[0]);
    if (id < 0) {
        return 0;
    }
    return Apply(kRules[id], *this, count, words);
}

// A refused line is reported and makes the result 0, but reading goes on, and the lines accepted
// before and after it stay in force. A file that cannot be opened also gives 0, with nothing
// changed. Options the file leaves out keep their present values, since no defaults are set here.
int AvFlightConfig::Load(const char *fileName)
{
    FILE *fp = fopen(fileName, "r");
    if (fp == nullptr) {
        return 0;
    }
    int result = 1;
    KwString line;
    const char *text;
    while ((text = AvReadDataLine(line, fp)) != nullptr) {
        if (SendCommand(text) != 1) {
            avStderr.Printf("Unrecognizable Line : %s\n", text);
            result = 0;
        }
    }
    fclose(fp);
    return result;
}

// The drawing switches that both presets set together.
static void SetQualitySwitches(AvFlightConfig &c, int on)
{
    c.horizonGradation = c.drawShadow = c.drawCloud = c.drawOrdnance = c.transparency = on;
    c.transparentSmoke = c.transparentVapor = c.transparencyLater = c.drawFog = on;
    c.groundTexture = c.runwayLightTexture = on;
    // This switch runs the other way from the rest: on = 1 gives 0.
    c.coarseWeapons = on == 1 ? 0 : 1;
}

// Fields named neither here nor in SetQualitySwitches, such as visibility and groundLevelOfDetail,
// keep their values.
void AvFlightConfig::SetHighQualityPreset()
{
    SetQualitySwitches(*this, 1);
    smokeType = AVSMOKE_SOLID;
    smokeTime = 60.0;
    smokeStep = 1;
    cloudType = AVCLOUD_SOLID;
    zBufferQuality = 2;
    airplaneLevelOfDetail = 0;
}

// The cloud type is left as it is.
void AvFlightConfig::SetLowQualityPreset()
{
    SetQualitySwitches(*this, 0);
    smokeType = AVSMOKE_CIRCLE;
    smokeTime = 15.0;
    smokeStep = 8;
    zBufferQuality = 0;
    airplaneLevelOfDetail = 2;
}
