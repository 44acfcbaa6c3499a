// Weapon counts, limits and loading of the airplane's stores, the missiles'
// targets and the weapon configurations.
//
// Missiles and bombs ride on hardpoints: each hardpoint accepts the kinds of
// its mask and holds one kind at a time. Loading n weapons puts one on each
// empty accepting hardpoint in index order first, then piles the rest onto
// the hardpoints already holding the kind, always on the first of those with
// the smallest count (not with LMTBYHDP, except rockets; at most 19 rockets
// a hardpoint). What finds no place is dropped.

#include "world/airplane/avairplanestores.h"

#include "world/data/avunits.h"

namespace {

const int kRocketsPerHardpoint = 19;

bool IsEmptyLoad(const AvHardpointLoad &load)
{
    return load.kind == 0 || load.count == 0;
}

// The smallest count above `above` among the hardpoints holding the kind;
// -1 when there is none.
int PileLevel(const KwArray<AvHardpointLoad, 2> &loads, int count, int kind, int above)
{
    int level = -1;
    for (int i = 0; i < count; ++i) {
        const AvHardpointLoad &load = loads[i];
        if (load.kind == kind && !IsEmptyLoad(load) && load.count > above && (level < 0 || load.count < level)) {
            level = load.count;
        }
    }
    return level;
}

}  // namespace

AvAirplaneStores::AvAirplaneStores(AvAirplaneData &data, const AvAirplaneStatus &status, AvAirplaneTriggers &triggers,
                                   AvAirplaneWeapons &weapons)
    : data(data), status(status), triggers(triggers), weapons(weapons)
{
}

int AvAirplaneStores::GetWeaponOfChoice() const
{
    return weapons.weaponOfChoice;
}

int AvAirplaneStores::GetNumWeapon(int kind) const
{
    switch (kind) {
    case AVWEAPON_GUN: return weapons.numGunRound;
    case AVWEAPON_AIM9: return weapons.numAIM9;
    case AVWEAPON_AGM65: return weapons.numAGM65;
    case AVWEAPON_B500: return weapons.numB500;
    case AVWEAPON_ROCKET: return weapons.numRocket;
    case AVWEAPON_FLARE: return weapons.numFlare;
    case AVWEAPON_AIM120: return weapons.numAIM120;
    case AVWEAPON_B250: return weapons.numB250;
    default: return 0;
    }
}

int AvAirplaneStores::SetMaxNumWeapon(int kind, int n)
{
    switch (kind) {
    case AVWEAPON_GUN: data.maxNumGun = n; return 1;
    case AVWEAPON_AIM9: data.maxNumAAM = n; return 1;
    case AVWEAPON_AGM65: data.maxNumAGM = n; return 1;
    case AVWEAPON_B500: data.maxNumBomb = n; return 1;
    case AVWEAPON_ROCKET: data.maxNumRocket = n; return 1;
    case AVWEAPON_AIM120: data.maxNumAIM120 = n; return 1;
    case AVWEAPON_B250: data.maxNumB250 = n; return 1;
    default: return 0;
    }
}

int AvAirplaneStores::GetHardpointBit(int kind)
{
    switch (kind) {
    case AVWEAPON_AIM9: return AVHARDPOINT_AIM9;
    case AVWEAPON_AGM65: return AVHARDPOINT_AGM65;
    case AVWEAPON_ROCKET: return AVHARDPOINT_ROCKET;
    case AVWEAPON_B500: return AVHARDPOINT_B500;
    case AVWEAPON_AIM120: return AVHARDPOINT_AIM120;
    case AVWEAPON_B250: return AVHARDPOINT_B250;
    default: return 0;
    }
}

void AvAirplaneStores::ZeroWeaponCount(int n, int *pairs, int kind)
{
    for (int i = 0; i + 1 < n; i += 2) {
        if (pairs[i] == kind) {
            pairs[i + 1] = 0;
        }
    }
}

double AvAirplaneStores::GetAAMRange(int kind)
{
    return kind == AVWEAPON_AIM9 ? 5000.0 : (kind == AVWEAPON_AIM120 ? 30000.0 : 0.0);
}

double AvAirplaneStores::GetAAMLockOnAngle()
{
    return avPi / 6.0;
}

double AvAirplaneStores::GetAGMLockOnAngle()
{
    return 0.3490658503988659;
}

void AvAirplaneStores::GetGunPositionAndDirection(KwVec3 &position, KwVec3 &direction) const
{
    position = data.gunPosition[0];
    direction = data.gunDirection[0];
}

int AvAirplaneStores::GetLastLaunchedWeapon() const { return weapons.lastLaunchedWeapon; }
int AvAirplaneStores::GetGunnerFireEnabled() const { return weapons.gunnerFireEnabled; }
void AvAirplaneStores::SetGunnerFireEnabled(int enabled) { weapons.gunnerFireEnabled = enabled; }
double AvAirplaneStores::GetSmokeOil() const { return weapons.smokeOil; }
void AvAirplaneStores::SetSmokeOil(double kg) { weapons.smokeOil = kg; }

int AvAirplaneStores::IsSmokeOn() const
{
    if (weapons.smokeOil < KwTolerance) {
        return 0;
    }
    bool selected = weapons.weaponOfChoice == AVWEAPON_SMOKE && triggers.fireWeaponButton.current == 1;
    return (selected || triggers.smokeButton.current == 1) ? 1 : 0;
}

// ---- loading ----

int AvAirplaneStores::GetMaxNumWeapon(int kind) const
{
    if (data.limitByHardpoints == 1 && kind != AVWEAPON_GUN && kind != AVWEAPON_ROCKET) {
        int bit = GetHardpointBit(kind);
        int n = 0;
        for (int i = 0; i < data.hardpoints.GetN(); ++i) {
            n += (data.hardpoints[i].mask & bit) != 0 ? 1 : 0;
        }
        return bit != 0 ? n : 0;
    }
    switch (kind) {
    case AVWEAPON_GUN: return data.maxNumGun;
    case AVWEAPON_AIM9: return data.maxNumAAM;
    case AVWEAPON_AGM65: return data.maxNumAGM;
    case AVWEAPON_B500: return data.maxNumBomb;
    case AVWEAPON_ROCKET: return data.maxNumRocket;
    case AVWEAPON_AIM120: return data.maxNumAIM120;
    case AVWEAPON_B250: return data.maxNumB250;
    default: return 0;
    }
}

int AvAirplaneStores::CountOnHardpoints(int kind) const
{
    long long n = 0;
    for (int i = 0; i < weapons.hardpointLoads.GetN(); ++i) {
        const AvHardpointLoad &load = weapons.hardpointLoads[i];
        n += load.kind == kind ? load.count : 0;
    }
    return n > 2147483647LL ? 2147483647 : (int)n;
}

// Weapon by weapon this is: the first empty accepting hardpoint, else the
// first holding the kind with the smallest count. The piling phase is done a
// level at a time, so a huge count costs no more than a small one.
void AvAirplaneStores::LoadOntoHardpoints(int kind, int mask, int n)
{
    KwArray<AvHardpointLoad, 2> &loads = weapons.hardpointLoads;
    int count = data.hardpoints.GetN() < loads.GetN() ? data.hardpoints.GetN() : loads.GetN();
    for (int i = 0; i < count && n > 0; ++i) {
        if ((data.hardpoints[i].mask & mask) != 0 && IsEmptyLoad(loads[i])) {
            loads[i].kind = kind;
            loads[i].count = 1;
            --n;
        }
    }
    if (data.limitByHardpoints == 1 && kind != AVWEAPON_ROCKET) {
        return;
    }
    int cap = kind == AVWEAPON_ROCKET ? kRocketsPerHardpoint : 2147483647;
    while (n > 0) {
        int level = PileLevel(loads, count, kind, -1);
        if (level < 0 || level >= cap) {
            return;  // nowhere to go, or every place full: the rest is dropped
        }
        int next = PileLevel(loads, count, kind, level);
        next = (next < 0 || next > cap) ? cap : next;
        int atLevel = 0;
        for (int i = 0; i < count; ++i) {
            atLevel += (loads[i].kind == kind && loads[i].count == level) ? 1 : 0;
        }
        long long fill = ((long long)next - level) * atLevel;  // weapons that lift them to next
        int add = n >= fill ? next - level : n / atLevel;
        int extra = n >= fill ? 0 : n % atLevel;  // one more on the first few
        for (int i = 0; i < count; ++i) {
            if (loads[i].kind == kind && loads[i].count == level) {
                loads[i].count = level + add + (extra > 0 ? 1 : 0);
                extra -= extra > 0 ? 1 : 0;
            }
        }
        n = n >= fill ? n - (int)fill : 0;
    }
}

void AvAirplaneStores::LoadWeapon(int kind, int n)
{
    int room = GetMaxNumWeapon(kind) - CountOnHardpoints(kind);
    n = n < room ? n : room;
    if (n <= 0) {
        return;
    }
    LoadOntoHardpoints(kind, GetHardpointBit(kind), n);
    int loaded = CountOnHardpoints(kind);
    switch (kind) {
    case AVWEAPON_AIM9: weapons.numAIM9 = loaded; break;
    case AVWEAPON_AGM65: weapons.numAGM65 = loaded; break;
    case AVWEAPON_B500: weapons.numB500 = loaded; break;
    case AVWEAPON_ROCKET: weapons.numRocket = loaded; break;
    case AVWEAPON_AIM120: weapons.numAIM120 = loaded; break;
    case AVWEAPON_B250: weapons.numB250 = loaded; break;
    default: break;
    }
}

void AvAirplaneStores::ReplaceLoadOfKind(int kind, int mask, int n)
{
    KwArray<AvHardpointLoad, 2> &loads = weapons.hardpointLoads;
    for (int i = 0; i < loads.GetN(); ++i) {
        if (loads[i].kind == kind) {
            loads[i].kind = 0;
            loads[i].count = 0;
        }
    }
    LoadOntoHardpoints(kind, mask, n);
}

void AvAirplaneStores::SetNumWeapon(int kind, int n)
{
    int *count = nullptr;
    switch (kind) {
    case AVWEAPON_GUN: weapons.numGunRound = n; return;
    case AVWEAPON_FLARE: weapons.numFlare = n; return;
    case AVWEAPON_ROCKET:
        weapons.numRocket = n;
        ReplaceLoadOfKind(kind, GetHardpointBit(kind), n);
        return;
    case AVWEAPON_AIM9: count = &weapons.numAIM9; break;
    case AVWEAPON_AGM65: count = &weapons.numAGM65; break;
    case AVWEAPON_B500: count = &weapons.numB500; break;
    case AVWEAPON_AIM120: count = &weapons.numAIM120; break;
    case AVWEAPON_B250: count = &weapons.numB250; break;
    default: return;
    }
    ReplaceLoadOfKind(kind, GetHardpointBit(kind), n);
    *count = CountOnHardpoints(kind);
}

void AvAirplaneStores::UnloadAllWeapon()
{
    weapons.numAIM9 = 0;
    weapons.numAGM65 = 0;
    weapons.numB500 = 0;
    weapons.numRocket = 0;
    weapons.numAIM120 = 0;
    weapons.numB250 = 0;
    for (int i = 0; i < weapons.hardpointLoads.GetN(); ++i) {
        weapons.hardpointLoads[i].kind = 0;
        weapons.hardpointLoads[i].count = 0;
    }
}

int AvAirplaneStores::AddHardpoint(int mask, const KwVec3 &position)
{
    AvHardpoint point;
    point.mask = mask;
    point.position = position;
    AvHardpointLoad empty = {0, 0};
    if (data.hardpoints.Append(point) != KWOK) {
        return 0;
    }
    if (weapons.hardpointLoads.Append(empty) != KWOK) {
        data.hardpoints.Alloc(data.hardpoints.GetN() - 1, 1);
        return 0;
    }
    return 1;
}

// ---- targets, unloading and configurations ----

int AvAirplaneStores::HasGroundAttackWeapon() const
{
    return (weapons.numGunRound > 0 || weapons.numAGM65 > 0 || weapons.numRocket > 0 || HasBomb() == 1) ? 1 : 0;
}

int AvAirplaneStores::SetAAMTarget(AvExistence *target)
{
    if (HasAAM() != 1) {
        return 0;
    }
    weapons.aamTarget = target;
    return 1;
}

AvExistence *AvAirplaneStores::GetAAMTarget() const
{
    return HasAAM() == 1 ? weapons.aamTarget : nullptr;
}

int AvAirplaneStores::SetAGMTarget(AvExistence *target)
{
    if (HasAGM() != 1) {
        return 0;
    }
    weapons.agmTarget = target;
    return 1;
}

AvExistence *AvAirplaneStores::GetAGMTarget() const
{
    return HasAGM() == 1 ? weapons.agmTarget : nullptr;
}

// Empties every hardpoint holding one of the kinds and zeroes their counts.
static void UnloadKinds(AvAirplaneWeapons &s, const int *kinds, int n)
{
    for (int i = 0; i < s.hardpointLoads.GetN(); ++i) {
        for (int k = 0; k < n; ++k) {
            if (s.hardpointLoads[i].kind == kinds[k]) {
                s.hardpointLoads[i].kind = 0;
                s.hardpointLoads[i].count = 0;
            }
        }
    }
}

void AvAirplaneStores::UnloadAAM()
{
    const int kinds[] = {AVWEAPON_AIM9, AVWEAPON_AIM120};
    UnloadKinds(weapons, kinds, 2);
    weapons.numAIM9 = weapons.numAIM120 = 0;
}

void AvAirplaneStores::UnloadAGM()
{
    const int kinds[] = {AVWEAPON_AGM65};
    UnloadKinds(weapons, kinds, 1);
    weapons.numAGM65 = 0;
}

void AvAirplaneStores::UnloadUnguidedWeapon()
{
    const int kinds[] = {AVWEAPON_ROCKET, AVWEAPON_B500, AVWEAPON_B250};
    UnloadKinds(weapons, kinds, 3);
    weapons.numGunRound = weapons.numRocket = weapons.numB500 = weapons.numB250 = 0;
    for (int i = 0; i < weapons.turretStates.GetN(); ++i) {
        weapons.turretStates[i].ammo = 0;
    }
}

int AvAirplaneStores::ApplyWeaponConfig(int n, const int *pairs)
{
    UnloadAllWeapon();
    for (int i = 0; i + 1 < n; i += 2) {
        LoadWeapon(pairs[i], pairs[i + 1]);
    }
    return 1;
}

// Adds count weapons of a kind to the list, merged with the last pair when
// of the same kind; 0 when the list is full.
static int AddToConfig(KwArray<int> &pairs, int kind, long long count)
{
    int n = pairs.GetN();
    if (n >= 2 && pairs[n - 2] == kind) {
        long long sum = pairs[n - 1] + count;
        pairs[n - 1] = sum > 2147483647LL ? 2147483647 : (int)sum;
        return 1;
    }
    if (n >= 2 * AVWEAPONCONFIG_MAX_PAIRS) {
        return 0;
    }
    pairs.Append(kind);
    pairs.Append((int)count);
    return 1;
}

// Pass after pass takes one weapon from each loaded hardpoint; the passes
// until the emptiest loaded hardpoint is empty all look alike, so they are
// taken together: a single kind in one sum, others pass by pass up to the
// bound of the list.
int AvAirplaneStores::GetWeaponConfig(KwArray<int> &pairs) const
{
    pairs.Resize(0);
    KwArray<AvHardpointLoad, 2> loads = weapons.hardpointLoads;
    for (;;) {
        int fewest = 0, first = -1;
        bool oneKind = true;
        for (int i = 0; i < loads.GetN(); ++i) {
            if (!IsEmptyLoad(loads[i]) && loads[i].count > 0) {
                fewest = (first < 0 || loads[i].count < fewest) ? loads[i].count : fewest;
                oneKind = oneKind && (first < 0 || loads[i].kind == loads[first].kind);
                first = first < 0 ? i : first;
            }
        }
        if (first < 0) {
            return 1;
        }
        int loaded = 0;
        for (int i = 0; i < loads.GetN(); ++i) {
            loaded += (!IsEmptyLoad(loads[i]) && loads[i].count > 0) ? 1 : 0;
        }
        if (oneKind) {
            AddToConfig(pairs, loads[first].kind, (long long)fewest * loaded);
        }
        for (int pass = 0; !oneKind && pass < fewest; ++pass) {
            for (int i = 0; i < loads.GetN(); ++i) {
                if (!IsEmptyLoad(loads[i]) && loads[i].count > 0 && AddToConfig(pairs, loads[i].kind, 1) != 1) {
                    return 1;  // the list is full
                }
            }
        }
        for (int i = 0; i < loads.GetN(); ++i) {
            loads[i].count -= (!IsEmptyLoad(loads[i]) && loads[i].count > 0) ? fewest : 0;
        }
    }
}
