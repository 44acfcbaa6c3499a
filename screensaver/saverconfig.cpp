#include "screensaver/saverconfig.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwfilename.h"
#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "world/data/avunits.h"

namespace {

// The sample data folder's field and airplanes: the lists a fresh install
// shows until the user picks others.
const char *const kDefaultFields[] = {"SAMPLE_FIELD"};
const char *const kDefaultNormal[] = {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET"};
const char *const kDefaultFormation[] = {"SAMPLE_TEAMJET"};
const char *const kDefaultCarrier[] = {"SAMPLE_NAVYJET"};

const char *const kEnvironments[] = {"AUTO", "RANDOM", "DAY", "NIGHT"};

template <int N>
void SetNames(ScreenSaverNameList &list, const char *const (&names)[N])
{
    list.Alloc(0, 0);
    for (const char *n : names) {
        ScreenSaverAddName(list, n);
    }
}

// The switches of the file in the order it writes them.
struct Switch {
    const char *keyword;
    int ScreenSaverConfig::*member;
};
const Switch kSwitches[] = {
    {"NORMAL", &ScreenSaverConfig::normal},
    {"CARRIER", &ScreenSaverConfig::carrier},
    {"FORMATION", &ScreenSaverConfig::formation},
    {"EXTRAAIRPLANE", &ScreenSaverConfig::extraAirplane},
    {"FLARE", &ScreenSaverConfig::flare},
    {"COCKPITVIEW", &ScreenSaverConfig::cockpitView},
    {"ILSVIEW", &ScreenSaverConfig::ilsView},
    {"AIRTOGNDVIEW", &ScreenSaverConfig::airToGroundView},
    {"GNDTOAIRVIEW", &ScreenSaverConfig::groundToAirView},
    {"AIRTOAIRVIEW", &ScreenSaverConfig::airToAirView},
    {"AIRFROMAIRVIEW", &ScreenSaverConfig::airFromAirView},
    {"OUTSIDEVIEW", &ScreenSaverConfig::outsideView},
    {"BLASTSOUND", &ScreenSaverConfig::blastSound},
};

struct NameListKey {
    const char *keyword;
    ScreenSaverNameList ScreenSaverConfig::*list;
};
// Written in this order: fields, then normal, carrier and formation airplanes.
const NameListKey kLists[] = {
    {"FIELD", &ScreenSaverConfig::fields},
    {"AIRNOM", &ScreenSaverConfig::normalAirplanes},
    {"AIRCAR", &ScreenSaverConfig::carrierAirplanes},
    {"AIRFOM", &ScreenSaverConfig::formationAirplanes},
};

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

const char *TrueFalse(int v)
{
    return v == 1 ? "TRUE" : "FALSE";
}

// A name with a blank is written in quotes, which the reader keeps whole. A
// quote, a control byte or a byte beyond ASCII cannot be read back as part of
// a word (the reader cuts a line's trailing non-printable bytes) and is left
// out; a name left empty is not written.
void WriteName(FILE *fp, const char *keyword, const char *name)
{
    char clean[256];
    int n = 0;
    bool blank = false;
    for (const char *c = name; *c != 0 && n < (int)sizeof(clean) - 1; ++c) {
        const unsigned char u = (unsigned char)*c;
        if (*c == '"' || (u < 0x20 && *c != '\t') || u >= 0x7f) {
            continue;
        }
        // A tab would end even a quoted word: it becomes a blank.
        const char kept = *c == '\t' ? ' ' : *c;
        blank = blank || kept == ' ';
        clean[n++] = kept;
    }
    clean[n] = 0;
    if (n == 0) {
        return;  // no word to write: the line would read back as a bad one
    }
    fprintf(fp, blank ? "%s \"%s\"\n" : "%s %s\n", keyword, clean);
}

}  // namespace

void ScreenSaverAddName(ScreenSaverNameList &list, const char *name)
{
    KwString copy(name);
    list.Append(copy);
}

ScreenSaverConfig::ScreenSaverConfig()
{
    SetDefault();
    SetDefaultAirplanes();
    SetDefaultFields();
}

void ScreenSaverConfig::SetDefault()
{
    normal = formation = carrier = 1;
    environment = SCREENSAVER_ENV_AUTO;
    visibility = 20000.0;
    runwayLength = 2300.0;
    extraAirplane = flare = 1;
    cockpitView = ilsView = airToGroundView = outsideView = 1;
    groundToAirView = airToAirView = airFromAirView = 0;
    viewChangeInterval = 20.0;
    resolutionX = 640;
    resolutionY = 480;
    blastSound = 0;
    for (const NameListKey &k : kLists) {
        (this->*k.list).Alloc(0, 0);
    }
}

void ScreenSaverConfig::SetDefaultAirplanes()
{
    SetNames(normalAirplanes, kDefaultNormal);
    SetNames(formationAirplanes, kDefaultFormation);
    SetNames(carrierAirplanes, kDefaultCarrier);
}

void ScreenSaverConfig::SetDefaultFields()
{
    SetNames(fields, kDefaultFields);
}

int ScreenSaverConfig::Read(const char *path)
{
    SetDefault();
    KwTextFile file(path);
    if (!file.IsOpen()) {
        SetDefaultAirplanes();
        SetDefaultFields();
        return 1;
    }
    int ok = 1;
    if (file.ReadLines([&](const char *line) { return (ok = ReadLine(line)) == 1; }) != KWOK) {
        return 0;
    }
    return ok;
}

// 1 to go on; 0 after the message that stops the read.
int ScreenSaverConfig::ReadLine(const char *line)
{
    KwLineWords w(line, KwLineWords::KEEP_CASE);
    if (w.Count() == 0 || w.Is(0, "REM")) {
        return 1;
    }
    const char *key = w.Word(0);
    if (w.Count() < 2) {
        KwReadError("Unrecognized command: %s", key);
        return 0;
    }
    const char *value = w.Word(1);
    for (const Switch &s : kSwitches) {
        if (strcmp(key, s.keyword) == 0) {
            if (AvParseTrueFalse(this->*s.member, value) != 1) {
                KwReadError("Syntax error: %s", line);
                return 0;
            }
            return 1;
        }
    }
    for (const NameListKey &k : kLists) {
        if (strcmp(key, k.keyword) == 0) {
            ScreenSaverAddName(this->*k.list, value);
            return 1;
        }
    }
    if (strcmp(key, "ENVIRON") == 0) {
        for (int i = 0; i < 4; ++i) {
            if (strcmp(value, kEnvironments[i]) == 0) {
                environment = i;
                return 1;
            }
        }
        KwReadError("Unrecognized environment type: %s", value);
        return 0;
    }
    if (strcmp(key, "VISIBILITY") == 0 || strcmp(key, "RWLENGTH") == 0) {
        double &m = key[0] == 'V' ? visibility : runwayLength;
        if (AvParseLength(m, value) != 1) {
            KwReadError("Syntax error: %s", line);
            return 0;
        }
        return 1;
    }
    if (strcmp(key, "VPCHANGEINTERVAL") == 0) {
        const double s = KwReadReal(value);
        viewChangeInterval = s < 8.0 ? 8.0 : s;
        return 1;
    }
    if (strcmp(key, "RESOLUTIONX") == 0) {
        resolutionX = Clamp(KwReadInteger(value), 320, 4096);
        return 1;
    }
    if (strcmp(key, "RESOLUTIONY") == 0) {
        resolutionY = Clamp(KwReadInteger(value), 240, 4096);
        return 1;
    }
    KwReadError("Unrecognized command: %s", key);
    return 0;
}

int ScreenSaverConfig::Write(const char *path) const
{
    FILE *fp = fopen(path, "w");
    if (fp == nullptr) {
        return 0;
    }
    fprintf(fp, "REM aerodrift screen saver settings\n");
    for (int i = 0; i < 3; ++i) {
        fprintf(fp, "%s %s\n", kSwitches[i].keyword, TrueFalse(this->*kSwitches[i].member));
    }
    if (0 <= environment && environment < 4) {
        fprintf(fp, "ENVIRON %s\n", kEnvironments[environment]);
    }
    fprintf(fp, "VISIBILITY %.2lfm\n", visibility);
    fprintf(fp, "RWLENGTH %.2lfm\n", runwayLength);
    for (int i = 3; i < 12; ++i) {
        fprintf(fp, "%s %s\n", kSwitches[i].keyword, TrueFalse(this->*kSwitches[i].member));
    }
    fprintf(fp, "VPCHANGEINTERVAL %.2lf\n", viewChangeInterval);
    fprintf(fp, "BLASTSOUND %s\n", TrueFalse(blastSound));
    for (const NameListKey &k : kLists) {
        const ScreenSaverNameList &list = this->*k.list;
        for (int i = 0; i < list.GetN(); ++i) {
            WriteName(fp, k.keyword, list[i].GetArray());
        }
    }
    fprintf(fp, "RESOLUTIONX %d\n", resolutionX);
    fprintf(fp, "RESOLUTIONY %d\n", resolutionY);
    // A full disk shows at the flush, not at the writes.
    const bool failed = ferror(fp) != 0;
    return fclose(fp) == 0 && !failed ? 1 : 0;
}

int ScreenSaverFindDataFolder(char *folder, int size, const char *modulePath, int truncated,
                              const char *windowsFolder)
{
    char dir[260] = "", file[260] = "";
    if (modulePath != nullptr && truncated == 0 &&
        KwSeparatePathFile(dir, sizeof(dir), file, sizeof(file), modulePath) == KWOK) {
        char list[300];
        const int n = snprintf(list, sizeof(list), "%saerodriftscsv/aircraft/aircraft.lst", dir);
        if (0 < n && n < (int)sizeof(list) && KwFileExists(list)) {
            const int m = snprintf(folder, size, "%saerodriftscsv", dir);
            return 0 < m && m < size ? 1 : 0;
        }
    }
    const int m = snprintf(folder, size, "%s\\aerodriftscsv", windowsFolder != nullptr ? windowsFolder : "");
    return 0 < m && m < size ? 1 : 0;
}

int ScreenSaverMakeConfigPaths(char *settings, char *flightOptions, int size, const char *folder)
{
    const int a = snprintf(settings, size, "%s/driftscsv.cfg", folder);
    const int b = snprintf(flightOptions, size, "%s/config/flight.cfg", folder);
    if (a <= 0 || a >= size || b <= 0 || b >= size) {
        settings[0] = flightOptions[0] = 0;
        return 0;
    }
    return 1;
}
