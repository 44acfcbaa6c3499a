// The set-up dialogs of special flights: the dogfight (106), the intercept
// mission's options (114) and the weather (128).

#include <string.h>

#include "platform/avdialogids.h"
#include "platform/avsetupdialogrules.h"
#include "platform/win32/avdialoglocal.h"
#include "platform/win32/avdialogs.h"
#include "platform/win32/avwindow.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avtemplatecatalog.h"

namespace {

const char *const flightOptions = "config/flight.cfg";
// Also a real entry: FillDogfightSlot puts it first in each airplane combo, so SlotAirplane can
// return it as a text to select.
const char *const noAirplane = "NONE";

struct DogfightRun
{
    const AvTemplateCatalog *world;
    const char *field;
    AvDogfightSetup *setup;
};

// The airplane a slot offers first: slot 0 the flight options' default, or
// the folder's first; the others the folder's airplane of the slot's
// number, or none.
const char *SlotAirplane(const DogfightRun &run, int slot, const char *defaultAirplane)
{
    const int n = run.world->CountAirplaneTemplates();
    if (slot == 0) {
        for (int i = 0; i < n; i++) {
            // The configured airplane is offered only if the folder really has it, since the
            // result must match an entry of the combo.
            if (strcmp(run.world->GetAirplaneTemplateName(i), defaultAirplane) == 0) {
                return defaultAirplane;
            }
        }
        return n > 0 ? run.world->GetAirplaneTemplateName(0) : noAirplane;
    }
    const int index = AvGetDogfightSlot(slot).defaultAirplane;
    // A number beyond the folder's end is held to the last airplane: with 3 airplanes, index 5
    // gives number 2. A negative index or an empty folder gives "NONE".
    return index >= 0 && n > 0 ? run.world->GetAirplaneTemplateName(index < n ? index : n - 1) : noAirplane;
}

// Fills one row of the dialog. The lists must be complete before the selections are made, as those
// look for a text among the entries.
void FillDogfightSlot(HWND dialog, const DogfightRun &run, int slot, const char *defaultAirplane)
{
    const int airplaneId = IDC_AVDOGAIRPLANE0 + slot, startId = IDC_AVDOGSTART0 + slot;
    AvAddComboText(dialog, airplaneId, noAirplane);
    for (int i = 0; i < run.world->CountAirplaneTemplates(); i++) {
        AvAddComboText(dialog, airplaneId, run.world->GetAirplaneTemplateName(i));
    }
    KwString name;
    for (int n = 0; run.world->GetStartPositionName(name, run.field, n) == 1; n++) {
        AvAddComboText(dialog, startId, name.GetArray());
    }
    const AvDogfightSlot &s = AvGetDogfightSlot(slot);
    AvSelectComboText(dialog, airplaneId, SlotAirplane(run, slot, defaultAirplane));
    if (AvSelectComboText(dialog, startId, s.defaultStartPosition) == 0) {
        SendDlgItemMessageA(dialog, startId, CB_SETCURSEL, 0, 0);
    }
    // Slot 0 has no level combo, so the level ids start with slot 1, which uses IDC_AVDOGLEVEL1 +
    // 0.
    if (slot > 0) {
        const int levelId = IDC_AVDOGLEVEL1 + slot - 1;
        // The list of level names ends at the first null, so no count is needed.
        for (int i = 0; AvGetDogfightLevelName(i) != nullptr; i++) {
            AvAddComboText(dialog, levelId, AvGetDogfightLevelName(i));
        }
        if (AvSelectComboText(dialog, levelId, s.defaultLevel) == 0) {
            SendDlgItemMessageA(dialog, levelId, CB_SETCURSEL, 0, 0);
        }
    }
}

void InitDogfight(HWND dialog, const DogfightRun &run)
{
    AvFlightConfig config;
    config.Load(flightOptions);
    for (int slot = 0; slot < AVDOGFIGHT_SLOTS; slot++) {
        FillDogfightSlot(dialog, run, slot, config.defaultAirplane);
    }
    AvSetChecked(dialog, IDC_AVDOGNOMISSILES, 0);
}

// The counterpart of FillDogfightSlot, with the same id arithmetic; level[0] is not written,
// because slot 0 has no such combo.
void ReadDogfight(HWND dialog, AvDogfightChoice &choice)
{
    for (int slot = 0; slot < AVDOGFIGHT_SLOTS; slot++) {
        AvGetComboSelection(choice.airplane[slot], dialog, IDC_AVDOGAIRPLANE0 + slot);
        AvGetComboSelection(choice.startPosition[slot], dialog, IDC_AVDOGSTART0 + slot);
        if (slot > 0) {
            AvGetComboSelection(choice.level[slot], dialog, IDC_AVDOGLEVEL1 + slot - 1);
        }
    }
    choice.noMissiles = AvIsChecked(dialog, IDC_AVDOGNOMISSILES);
}

INT_PTR CALLBACK DogfightProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DogfightRun *run = AvDialogRecord<DogfightRun>(dialog, message, lParam);
    if (run == nullptr || AvEndOnCancel(dialog, message, wParam)) {
        return run != nullptr;
    }
    if (message == WM_INITDIALOG) {
        InitDogfight(dialog, *run);
        return TRUE;
    }
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK) {
        return FALSE;
    }
    AvDogfightChoice choice;
    ReadDogfight(dialog, choice);
    // The flight is set up while the dialog is still open. If SetUp does not return 1, the dialog
    // stays with the user's entries, and the next OK reads them into a fresh choice.
    if (run->setup->SetUp(choice) == 1) {
        EndDialog(dialog, IDOK);
    }
    return TRUE;
}

struct InterceptRun
{
    AvInterceptChoice *choice;
    int wingmenAllowed;
};

// Ties a check box to the flag it stands for through a pointer to member. Filling and reading both
// walk the table below, so a new option needs one more row there and no other change in these two
// loops.
struct InterceptBox
{
    int id;
    int AvInterceptChoice::*flag;
};
const InterceptBox interceptBoxes[] = {{IDC_AVAIRCOVER, &AvInterceptChoice::airCover},
                                       {IDC_AVSTEALTH, &AvInterceptChoice::stealth},
                                       {IDC_AVBOMB, &AvInterceptChoice::bomb},
                                       {IDC_AVHEAVYBOMBER, &AvInterceptChoice::heavyBomber}};

void InitIntercept(HWND dialog, const InterceptRun &run)
{
    // Both combos share these texts, but the attackers start at "1", so entry 0 there means one
    // attacker. The array limits the constants: at most 6 wingman entries and 5 attacker entries.
    const char *const counts[] = {"0", "1", "2", "3", "4", "5"};
    for (int i = 0; i < AVINTERCEPT_WINGMAN_ENTRIES; i++) {
        AvAddComboText(dialog, IDC_AVNUMWINGMAN, counts[i]);
    }
    for (int i = 1; i <= AVINTERCEPT_ATTACKER_ENTRIES; i++) {
        AvAddComboText(dialog, IDC_AVNUMATTACKER, counts[i]);
    }
    const AvInterceptChoice &c = *run.choice;
    for (const InterceptBox &b : interceptBoxes) {
        AvSetChecked(dialog, b.id, c.*b.flag);
    }
    // The entry functions turn the stored choice into combo positions; AvInterceptFromEntries
    // takes the positions back on OK.
    SendDlgItemMessageA(dialog, IDC_AVNUMWINGMAN, CB_SETCURSEL, (WPARAM)AvInterceptWingmanEntry(c), 0);
    SendDlgItemMessageA(dialog, IDC_AVNUMATTACKER, CB_SETCURSEL, (WPARAM)AvInterceptAttackerEntry(c), 0);
    AvEnableControl(dialog, IDC_AVNUMWINGMAN, run.wingmenAllowed);
}

// Only OK closes it: the mission needs its options.
INT_PTR CALLBACK InterceptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    InterceptRun *run = AvDialogRecord<InterceptRun>(dialog, message, lParam);
    if (run == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        InitIntercept(dialog, *run);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        for (const InterceptBox &b : interceptBoxes) {
            run->choice->*b.flag = AvIsChecked(dialog, b.id);
        }
        AvInterceptFromEntries(*run->choice, AvGetComboIndex(dialog, IDC_AVNUMWINGMAN),
                               AvGetComboIndex(dialog, IDC_AVNUMATTACKER));
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    // Escape arrives as IDCANCEL too. TRUE marks these messages as handled without a call to
    // EndDialog, so the dialog stays.
    return message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) ? TRUE : FALSE;
}

void InitWeather(HWND dialog, AvWeatherChoice &weather)
{
    AvWeatherTexts texts;
    AvWeatherToTexts(texts, weather);
    SetDlgItemTextA(dialog, IDC_AVWINDDIRECTION, texts.direction);
    SetDlgItemTextA(dialog, IDC_AVWINDSPEED, texts.speed);
    SetDlgItemTextA(dialog, IDC_AVVISIBILITY, texts.visibility);
    AvSetChecked(dialog, weather.night == 1 ? IDC_AVNIGHT : IDC_AVDAY, 1);
    AvSetChecked(dialog, IDC_AVFOG, weather.fog);
    // Fog and visibility need the Direct3D drawing, which is the engine's only one.
    AvEnableControl(dialog, IDC_AVFOG, 1);
    AvEnableControl(dialog, IDC_AVVISIBILITY, 1);
}

// A field that is no number keeps the dialog open.
int TakeWeather(HWND dialog, AvWeatherChoice &weather)
{
    AvWeatherTexts texts;
    // The sizes are right only while the members of AvWeatherTexts are arrays; for pointers sizeof
    // would give the pointer's size. A longer entry is cut to fit, including its closing null.
    GetDlgItemTextA(dialog, IDC_AVWINDDIRECTION, texts.direction, sizeof(texts.direction));
    GetDlgItemTextA(dialog, IDC_AVWINDSPEED, texts.speed, sizeof(texts.speed));
    GetDlgItemTextA(dialog, IDC_AVVISIBILITY, texts.visibility, sizeof(texts.visibility));
    return AvWeatherFromTexts(weather, texts, AvIsChecked(dialog, IDC_AVDAY), AvIsChecked(dialog, IDC_AVFOG));
}

INT_PTR CALLBACK WeatherProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    AvWeatherChoice *weather = AvDialogRecord<AvWeatherChoice>(dialog, message, lParam);
    if (weather == nullptr || AvEndOnCancel(dialog, message, wParam)) {
        return weather != nullptr;
    }
    if (message == WM_INITDIALOG) {
        InitWeather(dialog, *weather);
        return TRUE;
    }
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK) {
        return FALSE;
    }
    // The record is written by TakeWeather even when the dialog then stays open, which is why
    // EditWeather passes a copy.
    if (TakeWeather(dialog, *weather) == 1) {
        EndDialog(dialog, IDOK);
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
    }
    return TRUE;
}

}  // namespace

int AvWin32DialogSystem::RunDogfightDialog(const AvTemplateCatalog &world, const char *field, AvDogfightSetup &setup)
{
    // A null field becomes an empty text, so the catalog is never asked with a null name.
    DogfightRun run{&world, field != nullptr ? field : "", &setup};
    // A result of 1 means that the set-up has already been done, since DogfightProc closes with OK
    // only after SetUp returned 1.
    return AvRunModalDialog(IDD_AVDOGFIGHT, DogfightProc, (LPARAM)&run) == IDOK ? 1 : 0;
}

// The choice is edited in place and the answer is 1 in every case, as the dialog offers no way to
// cancel.
int AvWin32DialogSystem::EditInterceptSettings(AvInterceptChoice &choice, int wingmenAllowed)
{
    InterceptRun run{&choice, wingmenAllowed};
    AvRunModalDialog(IDD_AVINTERCEPT, InterceptProc, (LPARAM)&run);
    return 1;
}

int AvWin32DialogSystem::EditWeather(AvWeatherChoice &weather)
{
    // The dialog works on this copy; the caller's weather changes only after OK with texts that
    // could be read.
    AvWeatherChoice edited = weather;
    if (AvRunModalDialog(IDD_AVWEATHER, WeatherProc, (LPARAM)&edited) != IDOK) {
        return 0;
    }
    weather = edited;
    return 1;
}
