/*
 * Ties the weapon rows, fuel and smoke controls of the loading window to an AvLoadingSelection,
 * which holds the state. One table joins weapon kind, control ids and step, and both the count
 * text and the button handler read it, so they agree on what a row is. A press goes to
 * AvApplyLoadingCommand, which changes the selection; the format functions then read the new
 * values back from it.
 */
#include "platform/avloadingwindowrules.h"

#include <stdio.h>

#include "core/kwclamp.h"
#include "platform/avdialogids.h"
#include "world/seams/avdialogs.h"
#include "world/weapons/avweapontype.h"

namespace {

// The count ids run on from IDC_AVLOADAIM9 in table order, so a row moved or inserted here shifts
// them against the dialog's controls. Rockets go by the hundred, the other kinds singly.
const AvLoadingRow loadingRows[AVLOADING_ROWS] = {
    {AVWEAPON_AIM9, IDC_AVLOADAIM9, IDC_AVLOADAIM9MORE, IDC_AVLOADAIM9LESS, 1},
    {AVWEAPON_AIM120, IDC_AVLOADAIM9 + 1, IDC_AVLOADAIM120MORE, IDC_AVLOADAIM120LESS, 1},
    {AVWEAPON_AGM65, IDC_AVLOADAIM9 + 2, IDC_AVLOADAGM65MORE, IDC_AVLOADAGM65LESS, 1},
    {AVWEAPON_B500, IDC_AVLOADAIM9 + 3, IDC_AVLOADB500MORE, IDC_AVLOADB500LESS, 1},
    {AVWEAPON_B250, IDC_AVLOADAIM9 + 4, IDC_AVLOADB250MORE, IDC_AVLOADB250LESS, 1},
    {AVWEAPON_ROCKET, IDC_AVLOADAIM9 + 5, IDC_AVLOADROCKETMORE, IDC_AVLOADROCKETLESS, 100},
};

}  // namespace

const AvLoadingRow &AvGetLoadingRow(int row)
{
    return loadingRows[KwClamp(row, 0, AVLOADING_ROWS - 1)];
}

void AvFormatLoadingCount(char *text, size_t size, const AvLoadingSelection &selection, int row)
{
    const AvLoadingRow &r = AvGetLoadingRow(row);
    if (selection.IsLoadingAllowed(r.kind) == 1) {
        snprintf(text, size, "%d", selection.GetLoadedCount(r.kind));
    } else {
        snprintf(text, size, "-");
    }
}

void AvFormatLoadingFuel(char *text, size_t size, const AvLoadingSelection &selection)
{
    snprintf(text, size, "%d%%", selection.GetFuelPercent());
}

const char *AvGetSmokeText(int loaded, int english)
{
    if (english) {
        return loaded == 1 ? "Loaded" : "Unloaded";
    }
    return loaded == 1 ? "搭載" : "非搭載";
}

int AvApplyLoadingCommand(AvLoadingSelection &selection, int id)
{
    for (const AvLoadingRow &r : loadingRows) {
        if (id == r.moreId || id == r.lessId) {
            selection.ChangeLoading(r.kind, id == r.moreId ? r.step : -r.step);
            return 1;
        }
    }
    switch (id) {
    case IDC_AVSMOKELOAD: selection.SetSmokeLoaded(1); return 1;
    case IDC_AVSMOKEUNLOAD: selection.SetSmokeLoaded(0); return 1;
    case IDC_AVFUELMORE:
    case IDC_AVFUELLESS: {
        const int step = id == IDC_AVFUELMORE ? AVLOADING_FUEL_STEP : -AVLOADING_FUEL_STEP;
        // Clamped after the step, so 98 percent and more gives 100, and less from there gives 95,
        // not 93.
        selection.SetFuelPercent(KwClamp(selection.GetFuelPercent() + step, 0, 100));
        return 1;
    }
    default: return 0;
    }
}
