#ifndef SAVERNAMES_H
#define SAVERNAMES_H

// A name list as one comma-separated text, for comparisons in tests, and
// the sample's lists.

#include <string>

#include "screensaver/saverconfig.h"

inline std::string SaverNames(const ScreenSaverNameList &list)
{
    std::string s;
    for (int i = 0; i < list.GetN(); ++i) {
        s += (i > 0 ? "," : "") + std::string(list[i].GetArray());
    }
    return s;
}

// The sample folder's field and three of its airplanes, as the tests on the
// sample folder fly them (the saver's own lists start empty).
inline void SaverSampleLists(ScreenSaverConfig &c)
{
    c.fields.Alloc(0, 0);
    c.normalAirplanes.Alloc(0, 0);
    c.formationAirplanes.Alloc(0, 0);
    c.carrierAirplanes.Alloc(0, 0);
    ScreenSaverAddName(c.fields, "SAMPLE_FIELD");
    for (const char *name : {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET"}) {
        ScreenSaverAddName(c.normalAirplanes, name);
    }
    ScreenSaverAddName(c.formationAirplanes, "SAMPLE_TEAMJET");
    ScreenSaverAddName(c.carrierAirplanes, "SAMPLE_NAVYJET");
}

#endif
