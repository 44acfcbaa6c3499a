#ifndef TESTLOADING_H
#define TESTLOADING_H

// A weapon loading for the loading window's tests: an airplane that carries
// short- and mid-range missiles and rockets, no bombs and no air-to-ground
// missiles. It notes each change the window asks for (what fits is the
// airplane chooser's to decide, simulation/chooser/avchooser.h) and adds
// what it is given, down to none.

#include <algorithm>
#include <map>

#include "world/seams/avdialogs.h"
#include "world/weapons/avweapontype.h"

namespace aerotest {

class TestLoading : public AvLoadingSelection
{
public:
    std::map<int, int> counts{{AVWEAPON_AIM9, 2}, {AVWEAPON_AIM120, 0}, {AVWEAPON_ROCKET, 19}};
    int smoke = 0, fuel = 50;
    int askedKind = 0, askedChange = 0;  // the last change asked for

    int IsLoadingAllowed(int kind) const override
    {
        return counts.count(kind) != 0 ? 1 : 0;
    }
    int GetLoadedCount(int kind) const override
    {
        return counts.count(kind) != 0 ? counts.at(kind) : 0;
    }
    void ChangeLoading(int kind, int change) override
    {
        askedKind = kind;
        askedChange = change;
        if (counts.count(kind) != 0) {
            counts[kind] = std::max(0, counts[kind] + change);
        }
    }
    int GetSmokeLoaded() const override
    {
        return smoke;
    }
    void SetSmokeLoaded(int loaded) override
    {
        smoke = loaded;
    }
    int GetFuelPercent() const override
    {
        return fuel;
    }
    void SetFuelPercent(int percent) override
    {
        fuel = percent;
    }
};

}  // namespace aerotest

#endif
