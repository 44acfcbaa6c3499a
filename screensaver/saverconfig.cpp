/*
 * Reads and writes the saver's settings as keyword lines and builds the paths of its data folder
 * and files. One table, kRules, ties each keyword to a kind and to a member of ScreenSaverConfig,
 * and both directions run on it: Write walks it from top to bottom, while Read looks up each
 * line's first word in it and lets ApplyRule store the second. Reading resets everything to the
 * defaults first, so nothing from an earlier read remains.
 */
#include "screensaver/saverconfig.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/avtext.h"
#include "core/kwassert.h"
#include "core/kwclamp.h"
#include "core/kwfilename.h"
#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "world/data/avunits.h"

namespace {

// The index is the stored value, so the order must match the SCREENSAVER_ENV_ constants: "DAY" is
// at 2, which is SCREENSAVER_ENV_DAY.
const char *const kEnvironments[] = {"AUTO", "RANDOM", "DAY", "NIGHT"};

using C = ScreenSaverConfig;

enum Kind {
    REMARK,
    SWITCH,       // TRUE or FALSE
    ENVIRONMENT,  // one of kEnvironments
    LENGTH,       // with a unit
    INTERVAL,     // seconds, at least low
    RESOLUTION,   // pixels, held to low..high
    NAMES         // one more name of a list
};

// The kind decides which member pointer is set: flag for switches, the environment and
// resolutions, number for lengths and the interval, list for names, and none for the remark. The
// others are null and must not be followed, so a new kind needs its case in both WriteRule and
// ApplyRule.
struct Rule {
    const char *keyword;
    Kind kind;
    int C::*flag;
    double C::*number;
    ScreenSaverNameList C::*list;
    int low;
    int high;
};

Rule Remark(const char *k) { return Rule{k, REMARK, nullptr, nullptr, nullptr, 0, 0}; }
Rule Switch(const char *k, int C::*f) { return Rule{k, SWITCH, f, nullptr, nullptr, 0, 0}; }
// Serves LENGTH and INTERVAL; low has an effect for INTERVAL alone, as ApplyRule does not look at
// it for lengths.
Rule Number(const char *k, Kind kind, double C::*n, int low) { return Rule{k, kind, nullptr, n, nullptr, low, 0}; }
Rule Resolution(const char *k, int C::*f, int low, int high) { return Rule{k, RESOLUTION, f, nullptr, nullptr, low, high}; }
Rule Names(const char *k, ScreenSaverNameList C::*l) { return Rule{k, NAMES, nullptr, nullptr, l, 0, 0}; }

// The file's keywords in the order Write writes them: the remark, the
// landing kinds, the environment, the lengths, the other switches and the
// interval, then the field and airplane lists (fields, normal, carrier and
// formation airplanes) and the resolution.
const Rule kRules[] = {
    Remark("REM"),
    Switch("NORMAL", &C::normal),
    Switch("CARRIER", &C::carrier),
    Switch("FORMATION", &C::formation),
    Rule{"ENVIRON", ENVIRONMENT, &C::environment, nullptr, nullptr, 0, 0},
    Number("VISIBILITY", LENGTH, &C::visibility, 0),
    Number("RWLENGTH", LENGTH, &C::runwayLength, 0),
    Switch("EXTRAAIRPLANE", &C::extraAirplane),
    Switch("FLARE", &C::flare),
    Switch("COCKPITVIEW", &C::cockpitView),
    Switch("ILSVIEW", &C::ilsView),
    Switch("AIRTOGNDVIEW", &C::airToGroundView),
    Switch("GNDTOAIRVIEW", &C::groundToAirView),
    Switch("AIRTOAIRVIEW", &C::airToAirView),
    Switch("AIRFROMAIRVIEW", &C::airFromAirView),
    Switch("OUTSIDEVIEW", &C::outsideView),
    Number("VPCHANGEINTERVAL", INTERVAL, &C::viewChangeInterval, 8),
    Switch("BLASTSOUND", &C::blastSound),
    Names("FIELD", &C::fields),
    Names("AIRNOM", &C::normalAirplanes),
    Names("AIRCAR", &C::carrierAirplanes),
    Names("AIRFOM", &C::formationAirplanes),
    Resolution("RESOLUTIONX", &C::resolutionX, 320, 4096),
    Resolution("RESOLUTIONY", &C::resolutionY, 240, 4096),
};

// Any value but 1 is written as FALSE, even 2 or -1.
const char *TrueFalse(int v)
{
    return v == 1 ? "TRUE" : "FALSE";
}

// Names are kept as the word the writer writes reads back (core/avtext.h):
// in quotes where a blank or a last byte beyond ASCII needs them, a quote
// within quotes and control bytes as "_".
KwString NameText(const char *name)
{
    return AvWordText(name, 0, AVWORD_QUOTED_WHEN_NEEDED);
}

void WriteName(FILE *fp, const char *keyword, const char *name)
{
    fprintf(fp, "%s %s\n", keyword, AvWord(name, 0, AVWORD_QUOTED_WHEN_NEEDED).GetArray());
}

void WriteRule(FILE *fp, const Rule &r, const C &c)
{
    switch (r.kind) {
    case REMARK: fprintf(fp, "%s Aerodrift Screensaver settings\n", r.keyword); return;
    case SWITCH: fprintf(fp, "%s %s\n", r.keyword, TrueFalse(c.*r.flag)); return;
    case LENGTH: fprintf(fp, "%s %s\n", r.keyword, AvFixedUnitWord(c.*r.number, 2, "m").text); return;
    case INTERVAL: fprintf(fp, "%s %s\n", r.keyword, AvFixedUnitWord(c.*r.number, 2, "").text); return;
    case RESOLUTION: fprintf(fp, "%s %d\n", r.keyword, c.*r.flag); return;
    case ENVIRONMENT:
        // A value outside the table writes no line at all, so the next Read falls back to the
        // default, AUTO.
        if (0 <= c.*r.flag && c.*r.flag < (int)KW_COUNT_OF(kEnvironments)) {
            fprintf(fp, "%s %s\n", r.keyword, kEnvironments[c.*r.flag]);
        }
        return;
    case NAMES:
        // Writes one line for each name, so an empty list leaves no trace in the file and reads
        // back empty.
        for (int i = 0; i < (c.*r.list).GetN(); ++i) {
            WriteName(fp, r.keyword, (c.*r.list)[i].GetArray());
        }
        return;
    }
}

int ReadEnvironment(int &environment, const char *value)
{
    for (int i = 0; i < (int)KW_COUNT_OF(kEnvironments); ++i) {
        if (strcmp(value, kEnvironments[i]) == 0) {
            environment = i;
            return 1;
        }
    }
    KwReadError("Unrecognized environment type: %s", value);
    return 0;
}

// 1 to go on; 0 after the message that stops the read.
int ApplyRule(const Rule &r, C &c, const char *value, const char *line)
{
    switch (r.kind) {
    case SWITCH:
    case LENGTH:
        if ((r.kind == SWITCH ? AvParseTrueFalse(c.*r.flag, value) : AvParseLength(c.*r.number, value)) != 1) {
            KwReadError("Syntax error: %s", line);
            return 0;
        }
        return 1;
    case ENVIRONMENT: return ReadEnvironment(c.*r.flag, value);
    case INTERVAL: {
        // A shorter interval is raised to the rule's low: with 8 in the table, 5 becomes 8 and 20
        // stays 20.
        const double s = KwReadReal(value);
        c.*r.number = s < r.low ? r.low : s;
        return 1;
    }
    case RESOLUTION: c.*r.flag = KwClamp(KwReadInteger(value), r.low, r.high); return 1;
    // The name goes through the writer's own word rules first, so what is held in memory is what a
    // Write followed by a Read would give.
    case NAMES: ScreenSaverAddName(c.*r.list, NameText(value).GetArray()); return 1;
    default: return 1;
    }
}

}  // namespace

void ScreenSaverAddName(ScreenSaverNameList &list, const char *name)
{
    KwString copy(name);
    list.Append(copy);
}

namespace {

// Every setting at its default, the lists empty.
void SetDefault(C &c)
{
    c.normal = c.formation = c.carrier = 1;
    c.environment = SCREENSAVER_ENV_AUTO;
    c.visibility = 20000.0;
    c.runwayLength = 2300.0;
    c.extraAirplane = c.flare = 1;
    c.cockpitView = c.ilsView = c.airToGroundView = c.outsideView = 1;
    c.groundToAirView = c.airToAirView = c.airFromAirView = 0;
    c.viewChangeInterval = 20.0;
    c.resolutionX = 640;
    c.resolutionY = 480;
    c.blastSound = 0;
    // Finds the lists through the table, so a list added to kRules is emptied here without further
    // change.
    for (const Rule &r : kRules) {
        if (r.kind == NAMES) {
            (c.*r.list).Alloc(0, 0);
        }
    }
}

// 1 to go on; 0 after the message that stops the read. Keywords are
// matched exactly; every one but the remark needs its value.
int ReadLine(C &c, const char *line)
{
    static KwKeyWordList list;
    KwLineWords w(line, KwLineWords::KEEP_CASE);
    // Word(0) is asked for only when the line has a word. A found id is an index into kRules; a
    // negative one means the keyword is unknown.
    const int id = w.Count() > 0 ? KwLookUpRule(list, kRules, w.Word(0)) : -1;
    if (w.Count() == 0 || (id >= 0 && kRules[id].kind == REMARK)) {
        return 1;
    }
    // A known keyword without its value is refused as well: "FLARE" alone gives the same message
    // as a misspelt keyword. Words after the second are ignored.
    if (w.Count() < 2 || id < 0) {
        KwReadError("Unrecognized command: %s", w.Word(0));
        return 0;
    }
    return ApplyRule(kRules[id], c, w.Word(1), line);
}

}  // namespace

ScreenSaverConfig::ScreenSaverConfig()
{
    SetDefault(*this);
}

int ScreenSaverConfig::Read(const char *path)
{
    SetDefault(*this);
    KwTextFile file(path);
    if (!file.IsOpen()) {
        return 1;
    }
    int ok = 1;
    // The callback returns false at the first bad line to stop the reading. It has set ok to 0 by
    // then, so the result is 0 whichever status ReadLines gives for a stopped read.
    if (file.ReadLines([&](const char *line) { return (ok = ReadLine(*this, line)) == 1; }) != KWOK) {
        return 0;
    }
    return ok;
}

int ScreenSaverConfig::Write(const char *path) const
{
    FILE *fp = fopen(path, "w");
    if (fp == nullptr) {
        return 0;
    }
    for (const Rule &r : kRules) {
        WriteRule(fp, r, *this);
    }
    // A full disk shows at the flush, not at the writes.
    const bool failed = ferror(fp) != 0;
    // fclose stands first in the test so that the file is closed even when an earlier write has
    // failed.
    return fclose(fp) == 0 && !failed ? 1 : 0;
}

int ScreenSaverFindDataFolder(char *folder, int size, const char *modulePath, int truncated,
                              const char *windowsFolder)
{
    char dir[260] = "", file[260] = "";
    // A path the system cut short could name the wrong folder, so it is not even taken apart.
    if (modulePath != nullptr && truncated == 0 &&
        KwSeparatePathFile(dir, sizeof(dir), file, sizeof(file), modulePath) == KWOK) {
        char list[300];
        // dir is joined without a separator, so it has to end in one. snprintf returns the length
        // the whole text needs; 300 or more means it was cut, and a cut path is not looked up.
        const int n = snprintf(list, sizeof(list), "%saerodriftscsv/aircraft/aircraft.lst", dir);
        if (0 < n && n < (int)sizeof(list) && KwFileExists(list)) {
            const int m = snprintf(folder, size, "%saerodriftscsv", dir);
            // Once the list is found beside the program, a folder that does not fit gives 0 and
            // does not fall back to the Windows folder.
            return 0 < m && m < size ? 1 : 0;
        }
    }
    const int m = snprintf(folder, size, "%s\\aerodriftscsv", windowsFolder != nullptr ? windowsFolder : "");
    // The terminating zero needs a byte too: with a null windowsFolder the text has 14 characters,
    // so size 15 succeeds and 14 gives 0.
    return 0 < m && m < size ? 1 : 0;
}

int ScreenSaverMakeConfigPaths(char *settings, char *flightOptions, int size, const char *folder)
{
    const int a = snprintf(settings, size, "%s/driftscsv.cfg", folder);
    const int b = snprintf(flightOptions, size, "%s/config/flight.cfg", folder);
    if (a <= 0 || a >= size || b <= 0 || b >= size) {
        // Both are emptied even if one did fit, so a caller never holds half a pair. This writes
        // to each buffer, so size must be at least 1.
        settings[0] = flightOptions[0] = 0;
        return 0;
    }
    return 1;
}
