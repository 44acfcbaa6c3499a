#ifndef SAVERCONFIG_H
#define SAVERCONFIG_H

// The saver's own settings, kept in "driftscsv.cfg" in its data folder: which
// landings to show, by day or night, from which viewpoints, on which field
// and with which airplanes. The engine's flight options live beside it in
// "config/flight.cfg".
//
// The file is keyword lines; Read takes what is there and leaves the rest at
// its default, except the four name lists, which are exactly the file's (a
// missing file leaves them empty: the demonstration then takes the data
// folder's first field and airplane, whatever folder it is). A bad line
// stops the read with one error message through the log; what came before
// it is kept.

#include "core/kwarray.h"
#include "core/kwstring.h"

typedef KwArray<KwString> ScreenSaverNameList;

enum {
    SCREENSAVER_ENV_AUTO = 0,  // day from 7 to 18 o'clock
    SCREENSAVER_ENV_RANDOM = 1,
    SCREENSAVER_ENV_DAY = 2,
    SCREENSAVER_ENV_NIGHT = 3
};

class ScreenSaverConfig
{
public:
    // Every setting at its default, the airplane and field lists empty.
    ScreenSaverConfig();
    // 1 when read to its end or missing (the defaults), 0 after a reported
    // bad line; the settings the file leaves out take their defaults and
    // the lists start empty.
    int Read(const char *path);
    int Write(const char *path) const;  // 0 when it cannot be written

    int normal, formation, carrier;
    int environment;
    double visibility;    // m
    double runwayLength;  // m, the shortest runway for runway landings
    int extraAirplane, flare;
    int cockpitView, ilsView, airToGroundView, groundToAirView, airToAirView, airFromAirView, outsideView;
    double viewChangeInterval;  // s
    int resolutionX, resolutionY;
    int blastSound;
    ScreenSaverNameList fields, normalAirplanes, formationAirplanes, carrierAirplanes;
};

void ScreenSaverAddName(ScreenSaverNameList &list, const char *name);

// The data folder: "aerodriftscsv" beside the program when its aircraft list
// is there, else the one in the Windows folder. modulePath is the program's
// path as the system gave it, truncated says the system cut it short (then
// the folder beside it counts as not found). 1 when the folder fits in size.
int ScreenSaverFindDataFolder(char *folder, int size, const char *modulePath, int truncated,
                              const char *windowsFolder);
// "<folder>/driftscsv.cfg" and "<folder>/config/flight.cfg"; 0 when either
// does not fit in size (both then empty).
int ScreenSaverMakeConfigPaths(char *settings, char *flightOptions, int size, const char *folder);

#endif
