// The airplane settings of a chooser: the weapon counts, smoke and fuel,
// the permitted weapon groups, the category filters and their column.

#include "simulation/chooser/avchooserloading.h"

#include <stdio.h>

#include "core/kwclamp.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/seams/avdraw2d.h"
#include "world/weapons/avweapontype.h"

namespace {

const int kKeyA = 12;  // AVKEY code of A; the letters follow in order

// Holds for capitals A to Z only: 'F' gives 12 + 5 = 17.
int LetterKey(char c)
{
    return kKeyA + (c - 'A');
}

// The six kinds the loading lines show, in their order on the screen.
const int loadKinds[AVCHOOSER_NUM_LOAD] = {AVWEAPON_AIM9, AVWEAPON_AIM120, AVWEAPON_AGM65,
                                           AVWEAPON_B500, AVWEAPON_B250,  AVWEAPON_ROCKET};
// The key and format tables are parallel to loadKinds, so entry i of each must describe the same
// kind.
const char addKeys[AVCHOOSER_NUM_LOAD] = {'Q', 'W', 'E', 'R', 'T', 'Y'};
const char removeKeys[AVCHOOSER_NUM_LOAD] = {'A', 'S', 'D', 'F', 'G', 'H'};

// Each text goes to snprintf with one int, so it must hold exactly one %d; the filter lines
// likewise take one %c.
const char *const loadFormats[AVCHOOSER_NUM_LOAD] = {
    "AAM [%d] (Short Range) Q-key:Add  A-key:Remove", "AAM [%d] (Mid Range) W-key:Add  S-key:Remove",
    "AGM [%d] E-key:Add  D-key:Remove",               "BOM [%d] (500lb) R-key:Add  F-key:Remove",
    "BOM [%d] (250lb) T-key:Add  G-key:Remove",       "RKT [%d] Y-key:Add  H-key:Remove",
};

const char *const filterLines[AVCHOOSER_NUM_CATEGORY] = {
    "[%c] Show Normal Airplanes (F1-key)", "[%c] Show Utility Airplanes (F2-key)",
    "[%c] Show Aerobatic Airplanes (F3-key)", "[%c] Show Fighters (F4-key)",
    "[%c] Show Attackers (F5-key)", "[%c] Show Trainers (F6-key)",
    "[%c] Show Heavy Bombers (F7-key)", "[%c] Show WWII Fighters (F8-key)",
    "[%c] Show WWII Bombers (F9-key)",
};

// Turns a weapon kind into its index in counts, or -1 for a kind the loading lines do not show.
int KindSlot(int kind)
{
    for (int i = 0; i < AVCHOOSER_NUM_LOAD; i++) {
        if (loadKinds[i] == kind) {
            return i;
        }
    }
    return -1;
}

}  // namespace

AvChooserLoading::AvChooserLoading()
{
    for (int &shown : showCategory) {
        shown = 1;
    }
}

// A weapon key counts as used even when ChangeLoading refuses the change, so it does not reach the
// handlers after it.
int AvChooserLoading::ProcessSettingKey(const AvAirplaneProperty *property, int key)
{
    for (int i = 0; i < AVCHOOSER_NUM_LOAD; i++) {
        if (key == LetterKey(addKeys[i]) || key == LetterKey(removeKeys[i])) {
            ChangeLoading(property, loadKinds[i], key == LetterKey(addKeys[i]) ? 1 : -1);
            return 1;
        }
    }
    if (key == LetterKey('U') || key == LetterKey('J')) {
        smokeLoaded = key == LetterKey('U') ? 1 : 0;
    } else if (key == LetterKey('I') || key == LetterKey('K')) {
        // Steps of 5 stop at the ends: 98 goes to 100 and 3 goes to 0.
        fuelPercent = KwClamp(fuelPercent + (key == LetterKey('I') ? 5 : -5), 0, 100);
    } else {
        return 0;
    }
    return 1;
}

// Counts already loaded are not revised here; the next UpdateWeaponCount applies the new
// permissions.
void AvChooserLoading::SetPermissions(int aam, int agm, int bomb, int rocket)
{
    allowAAM = aam;
    allowAGM = agm;
    allowBomb = bomb;
    allowRocket = rocket;
}

// The airplane must be able to carry the kind and its group must be permitted. Callers compare the
// result with 1, so permissions have to be given as exactly 1. Without a property only the group
// decides.
int AvChooserLoading::IsLoadingAllowed(const AvAirplaneProperty *property, int kind) const
{
    if (property != nullptr && KindSlot(kind) >= 0 && property->GetMaxNumWeapon(kind) <= 0) {
        return 0;
    }
    switch (kind) {
    case AVWEAPON_AIM9:
    case AVWEAPON_AIM120: return allowAAM;
    case AVWEAPON_AGM65: return allowAGM;
    case AVWEAPON_B500:
    case AVWEAPON_B250: return allowBomb;
    case AVWEAPON_ROCKET: return allowRocket;
    default: return 1;
    }
}

// Replaces the user's counts with the airplane's own, zero for kinds not allowed, and sets smoke
// from its oil. Fuel percent is kept. A null property changes nothing.
int AvChooserLoading::UpdateWeaponCount(const AvAirplaneProperty *property)
{
    if (property == nullptr) {
        return 0;
    }
    for (int i = 0; i < AVCHOOSER_NUM_LOAD; i++) {
        const int n = property->GetNumWeapon(loadKinds[i]);
        counts[i] = IsLoadingAllowed(property, loadKinds[i]) == 1 ? n : 0;
    }
    smokeLoaded = property->GetSmokeOil() > KwTolerance ? 1 : 0;
    RebuildLoading();
    return 1;
}

// Counts stay within what the airplane can carry; rockets come and go a
// whole load at a time.
void AvChooserLoading::ChangeLoading(const AvAirplaneProperty *property, int kind, int change)
{
    const int slot = KindSlot(kind);
    if (property == nullptr || slot < 0 || change == 0 || IsLoadingAllowed(property, kind) != 1) {
        return;
    }
    const int most = property->GetMaxNumWeapon(kind);
    const int step = kind == AVWEAPON_ROCKET ? most : 1;
    // With a maximum of 14 rockets, adding to 7 gives 21, clamped to 14, and removing then gives
    // 0.
    counts[slot] = KwClamp(counts[slot] + (change > 0 ? step : -step), 0, most);
    RebuildLoading();
}

// Must follow each change of counts. The result is a flat run of kind and count pairs without the
// empty kinds: 2 AIM9 and 4 AGM65 give AIM9, 2, AGM65, 4.
void AvChooserLoading::RebuildLoading()
{
    loading.Alloc(0, 0);
    for (int i = 0; i < AVCHOOSER_NUM_LOAD; i++) {
        if (counts[i] > 0) {
            loading.Append(loadKinds[i]);
            loading.Append(counts[i]);
        }
    }
}

int AvChooserLoading::GetLoadedCount(int kind) const
{
    const int slot = KindSlot(kind);
    return slot >= 0 ? counts[slot] : 0;
}

int AvChooserLoading::IsCategoryShown(int category) const
{
    return (1 <= category && category <= AVCHOOSER_NUM_CATEGORY) ? showCategory[category - 1] : 0;
}

// The category is not range-checked and must be 1 to 9. The flip relies on the flags holding only
// 0 or 1.
void AvChooserLoading::ToggleCategory(int category)
{
    showCategory[category - 1] = 1 - showCategory[category - 1];
}

void AvChooserLoading::DrawColumn(const AvAirplaneProperty *property, int x, int top, int hoverFilter) const
{
    const KwRgbColor textColor(0.0, 192.0 / 255.0, 0.0), green(0.0, 1.0, 0.0), red(1.0, 0.0, 0.0);
    int y = top;
    if (property != nullptr) {
        char text[128];
        for (int i = 0; i < AVCHOOSER_NUM_LOAD; i++) {
            const int usable = IsLoadingAllowed(property, loadKinds[i]);
            snprintf(text, sizeof(text), loadFormats[i], GetLoadedCount(loadKinds[i]));
            AvDrawString(x, y, text, usable == 1 ? green : red);
            y += 16;
        }
        snprintf(text, sizeof(text), "SMK [%s] U-key:Load  J-key:Unload", smokeLoaded == 1 ? "Loaded" : "Unloaded");
        AvDrawString(x, y, text, green);
        snprintf(text, sizeof(text), "FUEL[%d%%] I-key:Add K-key:Reduce", fuelPercent);
        AvDrawString(x, y + 16, text, green);
        // Six weapon lines, smoke and fuel take 8 * 16 = 128 pixels. With the gap of 32 the first
        // filter line stands at top + 160, the position ProcessMouse counts on for its hit area.
        y = top + 128;
    }
    y += 32;
    for (int i = 0; i < AVCHOOSER_NUM_CATEGORY; i++) {
        char text[64];
        snprintf(text, sizeof(text), filterLines[i], showCategory[i] == 1 ? 'X' : ' ');
        AvDrawString(x, y + 16 * i, text, hoverFilter == i ? green : textColor);
    }
}
