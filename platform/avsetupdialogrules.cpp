/*
 * Converts weather and intercept records to what their dialogs show, and back. Weather passes
 * through text, with other units on the screen than in the record; intercept counts pass through
 * combo entry numbers. Values from the dialogs are checked or clamped here before they reach a
 * record.
 */
#include "platform/avsetupdialogrules.h"

#include <math.h>
#include <stdio.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "platform/avfiledialogrules.h"
#include "world/seams/avdialogs.h"

namespace {

const double visibilityUnit = 1600.0;

}  // namespace

void AvWeatherToTexts(AvWeatherTexts &texts, AvWeatherChoice &weather)
{
    if (weather.windDirection < 0.0) {
        // One turn is added, so -90 degrees is shown as 270; the record is changed as well.
        weather.windDirection += 2.0 * KW_PI;
    }
    snprintf(texts.direction, sizeof(texts.direction), "%d", (int)lround(weather.windDirection * 180.0 / KW_PI));
    // A speed of 7.3 is shown as 15 and reads back as 7.5, so a pass through the dialog rounds to
    // halves.
    snprintf(texts.speed, sizeof(texts.speed), "%d", (int)lround(weather.windSpeed * 2.0));
    snprintf(texts.visibility, sizeof(texts.visibility), "%.2lf", weather.visibility / visibilityUnit);
}

int AvWeatherFromTexts(AvWeatherChoice &weather, const AvWeatherTexts &texts, int dayChecked, int fogChecked)
{
    double degrees, halfSpeed, units;
    // All three fields are read into locals before the record is written, so a bad one cannot
    // leave it half changed.
    if (AvReadNumberBoxText(degrees, texts.direction) != 1 || AvReadNumberBoxText(halfSpeed, texts.speed) != 1 ||
        AvReadNumberBoxText(units, texts.visibility) != 1) {
        return 0;
    }
    weather.windDirection = degrees * KW_PI / 180.0;
    weather.windSpeed = KwClamp(halfSpeed, 0.0, 20.0) * 0.5;
    weather.night = dayChecked == 1 ? 0 : 1;
    weather.fog = fogChecked == 1 ? 1 : 0;
    // The limits come to 800 and 20000 in the record's unit.
    weather.visibility = KwClamp(units, 0.5, 12.5) * visibilityUnit;
    return 1;
}

int AvInterceptWingmanEntry(const AvInterceptChoice &choice)
{
    const int n = choice.numWingman;
    return n >= 0 && n < AVINTERCEPT_WINGMAN_ENTRIES ? n : -1;
}

int AvInterceptAttackerEntry(const AvInterceptChoice &choice)
{
    const int n = choice.numAttacker - 1;
    return n >= 0 && n < AVINTERCEPT_ATTACKER_ENTRIES ? n : -1;
}

void AvInterceptFromEntries(AvInterceptChoice &choice, int wingmanEntry, int attackerEntry)
{
    // An entry outside the list, such as the -1 given for a count not on offer, keeps the old
    // count.
    if (wingmanEntry >= 0 && wingmanEntry < AVINTERCEPT_WINGMAN_ENTRIES) {
        choice.numWingman = wingmanEntry;
    }
    if (attackerEntry >= 0 && attackerEntry < AVINTERCEPT_ATTACKER_ENTRIES) {
        choice.numAttacker = attackerEntry + 1;
    }
}
