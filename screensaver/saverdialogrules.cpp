/*
 * Converts between what the configuration dialog shows and the settings and flight options behind
 * it. Number fields use a pair of functions, where the one that reads the text first formats the
 * current value again to see whether the user changed it. The box and list readers likewise
 * compare with the shown state, so an untouched control keeps its options. Before saving, the
 * settings are checked for a problem, whose number then picks the message to show.
 */
#include "screensaver/saverdialogrules.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwclamp.h"
#include "core/kwreadtext.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avtemplatecatalog.h"

namespace {

struct Quality {
    int coarseWeapons;
    int zBufferQuality;
};
// Indexed by the quality number, 0 to 3. Entries 2 and 3 are equal here and differ only in the
// level of detail, which ScreenSaverApplyGraphicsQuality sets to the number itself.
const Quality kQualities[SCREENSAVER_QUALITY_COUNT] = {{0, 1}, {0, 3}, {1, 0}, {1, 0}};

struct ProblemText {
    const char *english;
    const char *japanese;
};
// In the order of the SCREENSAVER_CHECK_ values from 1 on: problem 1 takes entry 0. A new check
// value needs its text at the same place, or later problems show the wrong message.
const ProblemText kProblems[] = {
    {"At least one of [Normal Landing],[Carrier Landing]\nor [Formation Landing] must be checked.",
     "少なくとも、[Normal Landing],[Carrier Landing]\nまたは[Formation Landing]のうちのひとつを選んでください."},
    {"Please select at least one airplane for normal landing", "Normal Landing用の飛行機を選んでください。"},
    {"Please select at least one airplane for carrier landing", "Carrier Landing用の飛行機を選んでください。"},
    {"Please select at least one airplane for formation landing", "Formation Landing用の飛行機を選んでください。"},
    {"Please select at least one scenery.", "Sceneryを選んでください。"},
    {"Please select at least one viewpoint.", "Viewpointを選んでください。"},
};

int IsAmong(const char *name, const ScreenSaverNameList &list)
{
    for (int i = 0; i < list.GetN(); ++i) {
        if (strcmp(list[i].GetArray(), name) == 0) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

double ScreenSaverVisibilityFromMiles(double miles)
{
    // The clamp follows the conversion because the bounds are in metres: 10 miles give 16093.44 m,
    // while 20 miles give 32186.88 m and end at 20000.
    return KwClampNanToLow(miles * SCREENSAVER_METRES_PER_MILE, SCREENSAVER_MIN_VISIBILITY, SCREENSAVER_MAX_VISIBILITY);
}

void ScreenSaverFormatVisibility(char *text, int size, double metres)
{
    snprintf(text, size, "%.1lf", metres / SCREENSAVER_METRES_PER_MILE);
}

double ScreenSaverVisibilityFromText(const char *text, double current)
{
    char shown[64];
    ScreenSaverFormatVisibility(shown, sizeof(shown), current);
    // For 5000 m the text is "3.1", and reading that back would give about 4989 m, so an unchanged
    // text returns the current value. The comparison is by characters: "3.10" counts as a change
    // and is converted.
    if (strcmp(shown, text) == 0) {
        return KwClampNanToLow(current, SCREENSAVER_MIN_VISIBILITY, SCREENSAVER_MAX_VISIBILITY);
    }
    return ScreenSaverVisibilityFromMiles(KwReadReal(text));
}

double ScreenSaverIntervalFromSeconds(double seconds)
{
    return KwClampNanToLow(seconds, SCREENSAVER_MIN_INTERVAL, SCREENSAVER_MAX_INTERVAL);
}

void ScreenSaverFormatInterval(char *text, int size, double seconds)
{
    snprintf(text, size, "%.1lf", seconds);
}

double ScreenSaverIntervalFromText(const char *text, double current)
{
    char shown[64];
    ScreenSaverFormatInterval(shown, sizeof(shown), current);
    // An interval of 12.34 s shows as "12.3" and stays 12.34 while that text stands. Both cases
    // pass the clamp.
    return ScreenSaverIntervalFromSeconds(strcmp(shown, text) == 0 ? current : KwReadReal(text));
}

unsigned ScreenSaverClampUnsigned(unsigned value, unsigned lo, unsigned hi)
{
    return KwClamp(value, lo, hi);
}

void ScreenSaverApplyGraphicsQuality(AvFlightConfig &options, int quality)
{
    if (quality < 0 || quality >= SCREENSAVER_QUALITY_COUNT) {
        return;
    }
    options.airplaneLevelOfDetail = options.groundLevelOfDetail = quality;
    options.coarseWeapons = kQualities[quality].coarseWeapons;
    options.zBufferQuality = kQualities[quality].zBufferQuality;
}

int ScreenSaverGetGraphicsQuality(const AvFlightConfig &options)
{
    // The airplane level alone decides what the list shows; a ground level that differs is not
    // seen here.
    const int q = options.airplaneLevelOfDetail;
    return 0 <= q && q < SCREENSAVER_QUALITY_COUNT ? q : 0;
}

void ScreenSaverSetTextures(AvFlightConfig &options, int on)
{
    options.groundTexture = options.runwayLightTexture = on;
}

void ScreenSaverSetTransparency(AvFlightConfig &options, int on)
{
    options.transparency = options.transparentVapor = options.transparentSmoke = options.transparencyLater = on;
}

void ScreenSaverReadTextureBox(AvFlightConfig &options, int checked)
{
    // With ground texture 0 and runway light texture 1 the box shows unchecked: a 0 leaves both as
    // they are, a 1 sets both to 1.
    if (checked != (options.groundTexture == 1 ? 1 : 0)) {
        ScreenSaverSetTextures(options, checked);
    }
}

void ScreenSaverReadTransparencyBox(AvFlightConfig &options, int checked)
{
    if (checked != (options.transparency == 1 ? 1 : 0)) {
        ScreenSaverSetTransparency(options, checked);
    }
}

void ScreenSaverReadGraphicsQuality(AvFlightConfig &options, int chosen)
{
    // An airplane level of 7 shows as entry 0, so choosing 0 leaves the 7 in place; another entry
    // overwrites it.
    if (chosen != ScreenSaverGetGraphicsQuality(options)) {
        ScreenSaverApplyGraphicsQuality(options, chosen);
    }
}

int *ScreenSaverViewpointFlag(ScreenSaverConfig &settings, int i)
{
    int *const flags[SCREENSAVER_VIEWPOINT_COUNT] = {
        &settings.cockpitView,  &settings.ilsView,        &settings.airToGroundView, &settings.groundToAirView,
        &settings.airToAirView, &settings.airFromAirView, &settings.outsideView};
    return 0 <= i && i < SCREENSAVER_VIEWPOINT_COUNT ? flags[i] : nullptr;
}

int ScreenSaverFindSettingsProblem(const ScreenSaverConfig &settings)
{
    // A switch counts as on only when it is exactly 1, here and in the checks below.
    if (settings.normal != 1 && settings.carrier != 1 && settings.formation != 1) {
        return SCREENSAVER_CHECK_NO_LANDING;
    }
    if (settings.normal == 1 && settings.normalAirplanes.GetN() == 0) {
        return SCREENSAVER_CHECK_NO_NORMAL_AIRPLANE;
    }
    if (settings.carrier == 1 && settings.carrierAirplanes.GetN() == 0) {
        return SCREENSAVER_CHECK_NO_CARRIER_AIRPLANE;
    }
    if (settings.formation == 1 && settings.formationAirplanes.GetN() == 0) {
        return SCREENSAVER_CHECK_NO_FORMATION_AIRPLANE;
    }
    if (settings.fields.GetN() == 0) {
        return SCREENSAVER_CHECK_NO_FIELD;
    }
    // ScreenSaverViewpointFlag hands out writable pointers and so needs a non-const object; the
    // copy stands in for the const settings.
    ScreenSaverConfig copy(settings);
    for (int i = 0; i < SCREENSAVER_VIEWPOINT_COUNT; ++i) {
        if (*ScreenSaverViewpointFlag(copy, i) == 1) {
            return SCREENSAVER_CHECK_OK;
        }
    }
    return SCREENSAVER_CHECK_NO_VIEWPOINT;
}

const char *ScreenSaverProblemText(int problem, int english)
{
    if (problem <= SCREENSAVER_CHECK_OK || problem > (int)(sizeof(kProblems) / sizeof(kProblems[0]))) {
        return nullptr;
    }
    const ProblemText &t = kProblems[problem - 1];
    return english != 0 ? t.english : t.japanese;
}

void ScreenSaverClampSettings(ScreenSaverConfig &settings)
{
    // Negative sizes become 0 before the cast: -1 as unsigned would be the largest value and end
    // at 4096 instead of 320.
    settings.resolutionX = (int)ScreenSaverClampUnsigned(settings.resolutionX < 0 ? 0 : settings.resolutionX,
                                                          SCREENSAVER_MIN_WIDTH, SCREENSAVER_MAX_RESOLUTION);
    settings.resolutionY = (int)ScreenSaverClampUnsigned(settings.resolutionY < 0 ? 0 : settings.resolutionY,
                                                          SCREENSAVER_MIN_HEIGHT, SCREENSAVER_MAX_RESOLUTION);
    settings.visibility = KwClampNanToLow(settings.visibility, SCREENSAVER_MIN_VISIBILITY, SCREENSAVER_MAX_VISIBILITY);
    settings.viewChangeInterval = ScreenSaverIntervalFromSeconds(settings.viewChangeInterval);
}

void ScreenSaverSplitNames(ScreenSaverNameList &chosen, ScreenSaverNameList &available,
                           const ScreenSaverNameList &selected, const ScreenSaverNameList &candidates)
{
    // Both results are emptied before the inputs are read, so neither may be the same list as
    // selected or candidates.
    chosen.Alloc(0, 0);
    available.Alloc(0, 0);
    for (int i = 0; i < candidates.GetN(); ++i) {
        const char *name = candidates[i].GetArray();
        ScreenSaverAddName(IsAmong(name, selected) ? chosen : available, name);
    }
}

void ScreenSaverFillEmptyLists(ScreenSaverConfig &settings, const AvTemplateCatalog &folder)
{
    if (settings.fields.GetN() == 0 && folder.CountFieldTemplates() > 0) {
        ScreenSaverAddName(settings.fields, folder.GetFieldTemplateName(0));
    }
    ScreenSaverNameList *lists[] = {&settings.normalAirplanes, &settings.formationAirplanes,
                                    &settings.carrierAirplanes};
    for (ScreenSaverNameList *list : lists) {
        // Without an airplane template the list stays empty, and ScreenSaverFindSettingsProblem
        // reports it if its landing kind is on.
        if (list->GetN() == 0 && folder.CountAirplaneTemplates() > 0) {
            ScreenSaverAddName(*list, folder.GetAirplaneTemplateName(0));
        }
    }
}
