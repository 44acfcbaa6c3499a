#ifndef SDCONFIG_H
#define SDCONFIG_H

// The saver's settings "driftscsv.cfg" and the flight options
// "config/flight.cfg" of the sample folder.
//
// The settings are written in the order of the saver's own writer. Without a
// settings file the saver would look for its built-in field and airplane
// names, which this folder does not have, so the file is always written.
// Staged variants narrow the demonstration down for screen checks:
//   runway     runway landings of one airplane, spot-plane view only, day;
//   formation  formation landings alone;
//   carrier    carrier landings alone;
//   night      the full sample at night.
// The staged flight options switch clouds, fog, shadows and smoke off.

#include <stdio.h>

#include <string>
#include <vector>

#include "tools/sampledata/sdtree.h"
#include "world/data/avflightconfig.h"

struct SdSettings
{
    bool normal = true, carrier = true, formation = true;
    const char *environment = "AUTO";
    double visibility = 20000.0, runwayLength = 2300.0;
    bool extraAirplane = true, flare = true;
    bool cockpitView = true, ilsView = true, airToGndView = true, gndToAirView = false,
         airToAirView = false, airFromAirView = false, outsideView = true;
    double viewInterval = 20.0;
    bool sound = false;
    std::vector<std::string> fields = {"SAMPLE_FIELD", "SAMPLE_BAYFIELD"};
    std::vector<std::string> normalAirplanes = {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET",
                                                "SAMPLE_PROPTRAINER", "SAMPLE_TRANSPORT"};
    std::vector<std::string> carrierAirplanes = {"SAMPLE_NAVYJET"};
    std::vector<std::string> formationAirplanes = {"SAMPLE_TEAMJET", "SAMPLE_PROPTRAINER"};
    int resolutionX = 640, resolutionY = 480;
};

inline const std::vector<std::string> &SdStageNames()
{
    static const std::vector<std::string> names = {"runway", "formation", "carrier", "night"};
    return names;
}

// The settings of a stage ("" for the full sample); false for an unknown name.
inline bool SdStageSettings(SdSettings &s, const std::string &stage)
{
    s = SdSettings();
    if (stage.empty()) {
        return true;
    }
    if (stage == "runway") {
        s.carrier = s.formation = false;
        s.environment = "DAY";
        s.extraAirplane = false;
        s.cockpitView = s.ilsView = s.airToGndView = false;
        s.viewInterval = 5000.0;
        s.normalAirplanes = {"SAMPLE_TEAMJET"};
    } else if (stage == "formation") {
        s.normal = s.carrier = false;
        s.extraAirplane = false;
    } else if (stage == "carrier") {
        s.normal = s.formation = false;
    } else if (stage == "night") {
        s.environment = "NIGHT";
    } else {
        return false;
    }
    return true;
}

inline std::string SdSettingsFile(const SdSettings &s)
{
    auto tf = [](bool v) { return std::string(v ? "TRUE" : "FALSE"); };
    SdText t;
    t.Line("REM Aerodrift Screensaver sample settings, generated");
    t.Line("NORMAL " + tf(s.normal));
    t.Line("CARRIER " + tf(s.carrier));
    t.Line("FORMATION " + tf(s.formation));
    t.Line(std::string("ENVIRON ") + s.environment);
    t.Line("VISIBILITY " + SdFixed(s.visibility, 2) + "m");
    t.Line("RWLENGTH " + SdFixed(s.runwayLength, 2) + "m");
    t.Line("EXTRAAIRPLANE " + tf(s.extraAirplane));
    t.Line("FLARE " + tf(s.flare));
    t.Line("COCKPITVIEW " + tf(s.cockpitView));
    t.Line("ILSVIEW " + tf(s.ilsView));
    t.Line("AIRTOGNDVIEW " + tf(s.airToGndView));
    t.Line("GNDTOAIRVIEW " + tf(s.gndToAirView));
    t.Line("AIRTOAIRVIEW " + tf(s.airToAirView));
    t.Line("AIRFROMAIRVIEW " + tf(s.airFromAirView));
    t.Line("OUTSIDEVIEW " + tf(s.outsideView));
    t.Line("VPCHANGEINTERVAL " + SdFixed(s.viewInterval, 2));
    t.Line("BLASTSOUND " + tf(s.sound));
    for (const std::string &n : s.fields) {
        t.Line("FIELD " + n);
    }
    for (const std::string &n : s.normalAirplanes) {
        t.Line("AIRNOM " + n);
    }
    for (const std::string &n : s.carrierAirplanes) {
        t.Line("AIRCAR " + n);
    }
    for (const std::string &n : s.formationAirplanes) {
        t.Line("AIRFOM " + n);
    }
    t.Line("RESOLUTIONX " + SdInt(s.resolutionX));
    t.Line("RESOLUTIONY " + SdInt(s.resolutionY));
    return t.Str();
}

// The sun of the sample folder: high (65 degrees up) and to the south-east,
// so that the top of an airplane is lit whichever way it lands, and its
// side toward the sun too, while the other sides stay shaded.
inline KwVec3 SdSunDirection()
{
    KwVec3 sun(0.35, 0.9, -0.25);
    sun.Normalize();
    return sun;
}

// The flight options at their defaults, saved by the engine itself, with
// a folder's airplane, field and start position (this folder's unless
// named) as the defaults of the engine's other modes, and its sun.
inline std::string SdFlightOptions(const char *airplane = "SAMPLE_TEAMJET", const char *field = "SAMPLE_FIELD",
                                   const char *start = "RW18")
{
    AvFlightConfig config;
    config.lightDirection = SdSunDirection();
    snprintf(config.defaultAirplane, sizeof(config.defaultAirplane), "%s", airplane);
    snprintf(config.defaultField, sizeof(config.defaultField), "%s", field);
    snprintf(config.defaultStartPosition, sizeof(config.defaultStartPosition), "%s", start);
    return SdWrittenBy([&config](const char *fn) { return config.Save(fn); });
}

// Flight options for staged screen checks: nothing that moves or varies.
inline std::string SdStageFlightOptions()
{
    SdText t;
    t.Line("REM Stage flight options")
        .Line("DRAWCLOUD FALSE")
        .Line("CLOUDTYPE FLAT")
        .Line("DRAWFOG__ FALSE")
        .Line("DRWSHADOW FALSE")
        .Line("SMOKETYPE NULL")
        .Line("ZBUFFQUAL 1")
        .Line("HRIZNGRAD TRUE")
        .Line("ACCURATET TRUE")
        .Line("AUTORUDDR TRUE")
        .Line("MIDAIRCOL TRUE")
        .Line("LANDANWHR FALSE")
        .Line("GDTEXTURE TRUE")
        .Line("RLTEXTURE TRUE")
        .Line("DRWLITDAY TRUE")
        .Line("VISIBILIT 20000.00m");
    return t.Str();
}

#endif
