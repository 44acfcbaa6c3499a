#ifndef SAVERDIALOGRULES_H
#define SAVERDIALOGRULES_H

// What the configuration dialog shows and accepts, apart from its windows:
// the units and bounds of its number fields, the graphics-quality choice as
// flight options, the check before saving and the split of a name list into
// chosen and available names.

#include "screensaver/saverconfig.h"

class AvFlightConfig;
class AvTemplateCatalog;

// A statute mile.
const double SCREENSAVER_METRES_PER_MILE = 1609.344;

// Bounds the dialog keeps its numbers in. The visibility floor is the
// weather's own, and the interval floor is the one the settings reader
// raises shorter intervals to, so the dialog shows what the saver uses.
enum {
    SCREENSAVER_MIN_VISIBILITY = 800,
    SCREENSAVER_MAX_VISIBILITY = 20000,
    SCREENSAVER_MIN_INTERVAL = 8,
    SCREENSAVER_MAX_INTERVAL = 1000,
    SCREENSAVER_MIN_WIDTH = 320,
    SCREENSAVER_MIN_HEIGHT = 240,
    SCREENSAVER_MAX_RESOLUTION = 4096
};

double ScreenSaverVisibilityFromMiles(double miles);  // m, clamped
// The visibility as the dialog shows it: miles with one decimal.
void ScreenSaverFormatVisibility(char *text, int size, double metres);
// The visibility of the dialog's text, m, clamped. A text still as shown for
// the current value keeps that value, so that confirming the dialog does
// not round a setting the user left alone.
double ScreenSaverVisibilityFromText(const char *text, double current);
double ScreenSaverIntervalFromSeconds(double seconds);  // s, clamped
// The interval as the dialog shows it, seconds with one decimal, and the
// interval of the dialog's text, kept as it was while the text is as shown.
void ScreenSaverFormatInterval(char *text, int size, double seconds);
double ScreenSaverIntervalFromText(const char *text, double current);
unsigned ScreenSaverClampUnsigned(unsigned value, unsigned lo, unsigned hi);

// The four graphics-quality entries: automatic, detailed, fast, super fast.
enum { SCREENSAVER_QUALITY_COUNT = 4 };
void ScreenSaverApplyGraphicsQuality(AvFlightConfig &options, int quality);
int ScreenSaverGetGraphicsQuality(const AvFlightConfig &options);  // 0 when out of range
// The dialog's texture and transparency boxes each stand for a group of
// flight options.
void ScreenSaverSetTextures(AvFlightConfig &options, int on);
void ScreenSaverSetTransparency(AvFlightConfig &options, int on);
// What the texture box (shown as GDTEXTURE), the transparency box (shown as
// TRANSPARE) and the graphics-quality list make of the flight options on OK.
// A control left as the dialog showed it keeps every option behind it as it
// was, also where those options differ among themselves; a changed one sets
// its whole group.
void ScreenSaverReadTextureBox(AvFlightConfig &options, int checked);
void ScreenSaverReadTransparencyBox(AvFlightConfig &options, int checked);
void ScreenSaverReadGraphicsQuality(AvFlightConfig &options, int chosen);

// Why the settings cannot be saved, in the order they are checked.
enum {
    SCREENSAVER_CHECK_OK = 0,
    SCREENSAVER_CHECK_NO_LANDING,
    SCREENSAVER_CHECK_NO_NORMAL_AIRPLANE,
    SCREENSAVER_CHECK_NO_CARRIER_AIRPLANE,
    SCREENSAVER_CHECK_NO_FORMATION_AIRPLANE,
    SCREENSAVER_CHECK_NO_FIELD,
    SCREENSAVER_CHECK_NO_VIEWPOINT
};
int ScreenSaverFindSettingsProblem(const ScreenSaverConfig &settings);
// The text shown for a problem, English or Japanese (UTF-8); null for OK.
const char *ScreenSaverProblemText(int problem, int english);
// The bounds of the numbers, applied once the settings pass the check.
void ScreenSaverClampSettings(ScreenSaverConfig &settings);

// The lists the dialog offers where the settings name nothing (a fresh
// install, without a settings file): the data folder's first field, and its
// first airplane for each kind of landing. A list that names something
// stays as it is.
void ScreenSaverFillEmptyLists(ScreenSaverConfig &settings, const AvTemplateCatalog &folder);

// The seven viewpoint flags in the dialog's order: cockpit, ILS, air to
// ground, ground to air, air to air (1), air to air (2), spot plane.
enum { SCREENSAVER_VIEWPOINT_COUNT = 7 };
int *ScreenSaverViewpointFlag(ScreenSaverConfig &settings, int i);

// Splits the candidates, in their order, into those that are among the
// selected names (exactly) and the rest; selected names that are no
// candidate are dropped.
void ScreenSaverSplitNames(ScreenSaverNameList &chosen, ScreenSaverNameList &available,
                           const ScreenSaverNameList &selected, const ScreenSaverNameList &candidates);

#endif
