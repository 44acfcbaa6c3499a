#ifndef AVCHOOSERLOADING_H
#define AVCHOOSERLOADING_H

// AvChooserLoading: the airplane settings of a chooser filled with
// airplanes: the weapon counts of the chosen airplane (its default loading
// to start with), smoke and fuel, which weapon groups the user may load,
// and which airplane categories the list shows (F1 to F9). The chooser
// hands it the chosen airplane's property (null: none chosen); the loading
// keys are Q to Y (add), A to H (remove), U and J (smoke), I and K (fuel).

#include "core/kwarray.h"

class AvAirplaneProperty;

enum { AVCHOOSER_NUM_CATEGORY = 9, AVCHOOSER_NUM_LOAD = 6 };

class AvChooserLoading
{
public:
    AvChooserLoading();

    // The property's default weapon counts (of the permitted groups) and
    // smoke; 0 for no property.
    int UpdateWeaponCount(const AvAirplaneProperty *property);
    // A step of change rounds (a whole rocket load for rockets), within 0
    // and what the airplane can carry.
    void ChangeLoading(const AvAirplaneProperty *property, int kind, int change);
    // 0 for a kind the airplane cannot carry or whose group is not
    // permitted; 1 for kinds outside the groups.
    int IsLoadingAllowed(const AvAirplaneProperty *property, int kind) const;
    // A loading, smoke or fuel key; 1 when it was one.
    int ProcessSettingKey(const AvAirplaneProperty *property, int key);
    int GetLoadedCount(int kind) const;  // AVWEAPON_ kind; 0 for others
    // Pairs (weapon kind, count) of the chosen airplane's loading.
    const KwArray<int> &GetWeaponLoading() const
    {
        return loading;
    }
    int GetSmokeLoaded() const
    {
        return smokeLoaded;
    }
    int GetFuelPercent() const
    {
        return fuelPercent;
    }
    // Smoke 1 or 0; the fuel held within 0 and 100 percent.
    void SetSmokeAndFuel(int smoke, int percent)
    {
        smokeLoaded = smoke == 1 ? 1 : 0;
        fuelPercent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    }
    // Whether the user may load air-to-air missiles, air-to-ground
    // missiles, bombs and rockets (all 1 at first).
    void SetPermissions(int aam, int agm, int bomb, int rocket);
    int IsCategoryShown(int category) const;  // 1 to 9
    void ToggleCategory(int category);
    // The loading lines, smoke and fuel (with a property), then the
    // category filters, the filter under the mouse highlighted.
    void DrawColumn(const AvAirplaneProperty *property, int x, int top, int hoverFilter) const;

private:
    int counts[AVCHOOSER_NUM_LOAD] = {0, 0, 0, 0, 0, 0};
    KwArray<int> loading;
    int smokeLoaded = 0, fuelPercent = 75;
    int allowAAM = 1, allowAGM = 1, allowBomb = 1, allowRocket = 1;
    int showCategory[AVCHOOSER_NUM_CATEGORY];

    void RebuildLoading();
};

#endif
