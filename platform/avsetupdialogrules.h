#ifndef AVSETUPDIALOGRULES_H
#define AVSETUPDIALOGRULES_H

// What the weather and intercept dialogs show and take back
// (platform/win32/avsetupdialogs.cpp), apart from their controls.

#include <stddef.h>

struct AvInterceptChoice;
struct AvWeatherChoice;

enum { AVWEATHER_TEXT_SIZE = 32, AVINTERCEPT_WINGMAN_ENTRIES = 3, AVINTERCEPT_ATTACKER_ENTRIES = 5 };

// The three edit fields of the weather dialog: the wind direction in whole
// degrees, twice the wind speed as a whole number, the visibility in units
// of 1600 m ("%.2lf"). A negative direction is raised by a full turn first,
// in the record too.
struct AvWeatherTexts
{
    char direction[AVWEATHER_TEXT_SIZE], speed[AVWEATHER_TEXT_SIZE], visibility[AVWEATHER_TEXT_SIZE];
};

void AvWeatherToTexts(AvWeatherTexts &texts, AvWeatherChoice &weather);
// The fields back into the record: the speed held within 0 and 20 half
// metres a second, the visibility within 0.5 and 12.5 units; night unless
// day is checked. 1, or 0 with the record untouched when a field is no
// number.
int AvWeatherFromTexts(AvWeatherChoice &weather, const AvWeatherTexts &texts, int dayChecked, int fogChecked);

// The combo entries of the intercept dialog for a record: the wingmen's
// (0 to 2) and the attackers' (1 to 5, entry = count - 1); -1 for a count
// the combo does not offer, which its OK then leaves as it was.
int AvInterceptWingmanEntry(const AvInterceptChoice &choice);
int AvInterceptAttackerEntry(const AvInterceptChoice &choice);
void AvInterceptFromEntries(AvInterceptChoice &choice, int wingmanEntry, int attackerEntry);

#endif
