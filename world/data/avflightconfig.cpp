#include "world/data/avflightconfig.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwassert.h"
#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "core/avstdsink.h"
#include "world/data/avdataline.h"
#include "world/data/avunits.h"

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

// A numeric option outside low..high (or not finite) refuses its line and
// keeps the value it had: a NaN smoke time or a step of 0 would reach the
// drawing loops otherwise.
struct Rule {
    const char *keyword;
    Kind kind;
    int C::*flag;
    double C::*number;
    char (C::*text)[AVFLIGHTCONFIG_TEXT_SIZE];
    Handler handler;
    double low;
    double high;
};

Rule Ignored(const char *k) { return Rule{k, IGNORED, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0}; }
Rule Flag(const char *k, Kind kind, int C::*f) { return Rule{k, kind, f, nullptr, nullptr, nullptr, 0.0, 1.0}; }
Rule Int(const char *k, int C::*f, int low, int high) { return Rule{k, INTEGER, f, nullptr, nullptr, nullptr, (double)low, (double)high}; }
Rule Dbl(const char *k, Kind kind, double C::*f, double low, double high) { return Rule{k, kind, nullptr, f, nullptr, nullptr, low, high}; }
Rule Txt(const char *k, char (C::*f)[AVFLIGHTCONFIG_TEXT_SIZE]) { return Rule{k, TEXT, nullptr, nullptr, f, nullptr, 0.0, 0.0}; }
Rule Fn(const char *k, Handler h) { return Rule{k, SPECIAL, nullptr, nullptr, nullptr, h, 0.0, 0.0}; }

bool InRange(double v, double low, double high)
{
    return isfinite(v) && low <= v && v <= high;
}

int SmokeType(C &c, int, char *const words[])
{
    static const char *const names[] = {"NOODLE", "CIRCLE", "TOWEL", "SOLID", "NULL", nullptr};
    static const int types[] = {AVSMOKE_NOODLE, AVSMOKE_CIRCLE, AVSMOKE_TOWEL, AVSMOKE_SOLID, AVSMOKE_NULL};
    static_assert(KW_COUNT_OF(types) + 1 == KW_COUNT_OF(names), "one type per name");
    int i;
    if (KwFindKeyword(i, words[1], names) != 1) {
        return 0;
    }
    c.smokeType = types[i];
    return 1;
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

int Environment(C &c, int, char *const words[])
{
    if (strcmp(words[1], "DAY") == 0) {
        c.environment = AVENVIRONMENT_DAY;
    } else if (strcmp(words[1], "NIGHT") == 0) {
        c.environment = AVENVIRONMENT_NIGHT;
    }
    return 1;
}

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
    Dbl("SMOKETIME", DECIMAL, &C::smokeTime, 0.0, 3600.0),
    Int("SMOKESTEP", &C::smokeStep, 1, 1000),
    Fn("SIMPLHRZN", SimpleHorizon),
    Flag("DRWSHADOW", FLAG, &C::drawShadow),
    Flag("DRAWCLOUD", FLAG, &C::drawCloud),  // 10
    Flag("GBLACKOUT", FLAG, &C::blackOut),
    Flag("ACCURATET", FLAG, &C::accurateTime),
    Flag("AUTORUDDR", FLAG, &C::autoRudder),
    Flag("MIDAIRCOL", FLAG, &C::midAirCollision),
    Flag("HRIZNGRAD", FLAG, &C::horizonGradation),  // 15
    Ignored("MOSTHROTT"),
    Ignored("MOSRUDDER"),
    Flag("SHADWDEAD", FLAG, &C::shadowSwitch),
    Flag("DRAWORDIN", FLAG, &C::drawOrdnance),
    Flag("DRAWFOG__", FLAG, &C::drawFog),  // 20
    Fn("ZBUFFQUAL", ZBufferQuality),
    Txt("DEFAIRPLN", &C::defaultAirplane),
    Flag("HUDALWAYS", FLAG, &C::hudAlways),
    Flag("JSCALIBRA", FLAG, &C::joystickCalibration),
    Dbl("VISIBILIT", LENGTH, &C::visibility, 1.0, 1.0e7),  // 25
    Fn("ENVIRONME", Environment),
    Flag("COARSEWPN", FLAG, &C::coarseWeapons),
    Int("AIRLVODTL", &C::airplaneLevelOfDetail, 0, 3),
    Txt("DEFFIELD_", &C::defaultField),
    Txt("DEFSTPOS_", &C::defaultStartPosition),  // 30
    Flag("DRWPLRNAM", FLAG, &C::drawPlayerNames),
    Flag("DRWLITDAY", FLAG, &C::drawLightsByDay),
    Flag("TRANSPARE", FLAG, &C::transparency),
    Flag("TRSPVAPOR", FLAG, &C::transparentVapor),
    Flag("TRSPSMOKE", FLAG, &C::transparentSmoke),  // 35
    Flag("LANDANWHR", FLAG, &C::landAnywhere),
    Flag("DRAWVJSTK", FLAG, &C::drawVirtualJoystick),
    Int("GNDLVODTL", &C::groundLevelOfDetail, 0, 3),
    Flag("JSWARNING", FLAG, &C::joystickNotice),
    Flag("TRSPLATER", FLAG, &C::transparencyLater),  // 40
    Flag("CAMERADLY", FLAG, &C::cameraDelay),
    Flag("NOINSTPNL", FLAG, &C::noInstrumentPanel),
    Fn("CLOUDTYPE", CloudType),
    Flag("OGLSTCLUD", FLAG, &C::cloudDrawing),
    Flag("OGLSTEXPL", FLAG, &C::explosionDrawing),  // 45
    Flag("OGLSTWEPN", FLAG, &C::weaponDrawing),
    Fn("LIGHTSRCD", LightDirection),
    Dbl("RADARALTI", LENGTH, &C::radarAltitude, 0.0, 1.0e5),
    Flag("NOEXAIRVW", STRICT_FLAG, &C::noExternalAirplaneView),
    Flag("GDTEXTURE", STRICT_FLAG, &C::groundTexture),  // 50
    Flag("RLTEXTURE", STRICT_FLAG, &C::runwayLightTexture),
};
const int kRuleCount = (int)(sizeof(kRules) / sizeof(kRules[0]));
static_assert(sizeof(kRules) / sizeof(kRules[0]) == 52, "the option language has 52 keywords");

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

// The unit message of the parser comes first; a length out of range is
// refused after it.
int ReadLength(double &option, const char *word, const Rule &rule)
{
    double metres = 0.0;
    if (AvParseLength(metres, word) != 1 || !isfinite(strtod(word, nullptr))) {
        return 0;
    }
    return SetNumber(option, metres, rule);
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
    case DECIMAL: return SetNumber(c.*rule.number, strtod(value, nullptr), rule);
    case LENGTH: return ReadLength(c.*rule.number, value, rule);
    case TEXT: CopyText(c.*rule.text, value); return 1;
    default: return rule.handler(c, count, words);
    }
}

}  // namespace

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
    lightDirection.Set(0.0, 0.8660254037844386, -0.5);
    accurateTime = 1;
}

int AvFlightConfig::SendCommand(const char *line)
{
    char buf[AVDATALINE_MAX_CHARS + 1];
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

int AvFlightConfig::Load(const char *fileName)
{
    FILE *fp = KwOpenForReading(fileName, "r");
    if (fp == nullptr) {
        return 0;
    }
    KwReadPlace place(fileName);
    int result = 1;
    KwString line;
    const char *text;
    while ((text = AvReadDataLine(line, fp)) != nullptr) {
        place.NextLine();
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
    c.coarseWeapons = on == 1 ? 0 : 1;
}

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
