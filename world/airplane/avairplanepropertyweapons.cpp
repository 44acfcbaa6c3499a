// Weapon counts, limits and loading of the airplane property.
//
// Missiles and bombs ride on hardpoints: each hardpoint accepts the kinds of
// its mask and holds one kind at a time. Loading n weapons puts one on each
// empty accepting hardpoint in index order first, then piles the rest onto
// the hardpoints already holding the kind, always on the first of those with
// the smallest count (not with LMTBYHDP, except rockets; at most 19 rockets
// a hardpoint). What finds no place is dropped.

#include "world/airplane/avairplanepropertylocal.h"

namespace {

const int kRocketsPerHardpoint = 19;

bool IsEmpty(const AvHardpointLoad &load)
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
        if (load.kind == kind && !IsEmpty(load) && load.count > above && (level < 0 || load.count < level)) {
            level = load.count;
        }
    }
    return level;
}

}  // namespace

int AvAirplaneProperty::GetWeaponOfChoice() const
{
    return status.weaponOfChoice;
}

int AvAirplaneProperty::GetNumWeapon(int kind) const
{
    switch (kind) {
    case AVWEAPON_GUN: return status.numGunRound;
    case AVWEAPON_AIM9: return status.numAIM9;
    case AVWEAPON_AGM65: return status.numAGM65;
    case AVWEAPON_B500: return status.numB500;
    case AVWEAPON_ROCKET: return status.numRocket;
    case AVWEAPON_FLARE: return status.numFlare;
    case AVWEAPON_AIM120: return status.numAIM120;
    case AVWEAPON_B250: return status.numB250;
    default: return 0;
    }
}

int AvAirplaneProperty::SetMaxNumWeapon(int kind, int n)
{
    switch (kind) {
    case AVWEAPON_GUN: maxNumGun = n; return 1;
    case AVWEAPON_AIM9: maxNumAAM = n; return 1;
    case AVWEAPON_AGM65: maxNumAGM = n; return 1;
    case AVWEAPON_B500: maxNumBomb = n; return 1;
    case AVWEAPON_ROCKET: maxNumRocket = n; return 1;
    case AVWEAPON_AIM120: maxNumAIM120 = n; return 1;
    case AVWEAPON_B250: maxNumB250 = n; return 1;
    default: return 0;
    }
}

int AvAirplaneProperty::GetHardpointBit(int kind)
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

void AvAirplaneProperty::ZeroWeaponCount(int n, int *pairs, int kind)
{
    for (int i = 0; i + 1 < n; i += 2) {
        if (pairs[i] == kind) {
            pairs[i + 1] = 0;
        }
    }
}

double AvAirplaneProperty::GetAAMRange(int kind)
{
    return kind == AVWEAPON_AIM9 ? 5000.0 : (kind == AVWEAPON_AIM120 ? 30000.0 : 0.0);
}

double AvAirplaneProperty::GetAAMLockOnAngle()
{
    return avPi / 6.0;
}

double AvAirplaneProperty::GetAGMLockOnAngle()
{
    return 0.3490658503988659;
}

void AvAirplaneProperty::GetGunPositionAndDirection(KwVec3 &position, KwVec3 &direction) const
{
    position = gunPosition[0];
    direction = gunDirection[0];
}

int AvAirplaneProperty::GetLastLaunchedWeapon() const { return status.lastLaunchedWeapon; }
int AvAirplaneProperty::GetGunnerFireEnabled() const { return status.gunnerFireEnabled; }
void AvAirplaneProperty::SetGunnerFireEnabled(int enabled) { status.gunnerFireEnabled = enabled; }
double AvAirplaneProperty::GetSmokeOil() const { return status.smokeOil; }
void AvAirplaneProperty::SetSmokeOil(double kg) { status.smokeOil = kg; }

int AvAirplaneProperty::IsSmokeOn() const
{
    if (status.smokeOil < KwTolerance) {
        return 0;
    }
    bool selected = status.weaponOfChoice == AVWEAPON_SMOKE && fireWeaponButton.current == 1;
    return (selected || smokeButton.current == 1) ? 1 : 0;
}

// ---- loading ----

int AvAirplaneProperty::GetMaxNumWeapon(int kind) const
{
    if (limitByHardpoints == 1 && kind != AVWEAPON_GUN && kind != AVWEAPON_ROCKET) {
        int bit = GetHardpointBit(kind);
        int n = 0;
        for (int i = 0; i < hardpoints.GetN(); ++i) {
            n += (hardpoints[i].mask & bit) != 0 ? 1 : 0;
        }
        return bit != 0 ? n : 0;
    }
    switch (kind) {
    case AVWEAPON_GUN: return maxNumGun;
    case AVWEAPON_AIM9: return maxNumAAM;
    case AVWEAPON_AGM65: return maxNumAGM;
    case AVWEAPON_B500: return maxNumBomb;
    case AVWEAPON_ROCKET: return maxNumRocket;
    case AVWEAPON_AIM120: return maxNumAIM120;
    case AVWEAPON_B250: return maxNumB250;
    default: return 0;
    }
}

int AvAirplaneProperty::CountOnHardpoints(int kind) const
{
    long long n = 0;
    for (int i = 0; i < status.hardpointLoads.GetN(); ++i) {
        const AvHardpointLoad &load = status.hardpointLoads[i];
        n += load.kind == kind ? load.count : 0;
    }
    return n > 2147483647LL ? 2147483647 : (int)n;
}

// Weapon by weapon this is: the first empty accepting hardpoint, else the
// first holding the kind with the smallest count. The piling phase is done a
// level at a time, so a huge count costs no more than a small one.
void AvAirplaneProperty::LoadOntoHardpoints(int kind, int mask, int n)
{
    KwArray<AvHardpointLoad, 2> &loads = status.hardpointLoads;
    int count = hardpoints.GetN() < loads.GetN() ? hardpoints.GetN() : loads.GetN();
    for (int i = 0; i < count && n > 0; ++i) {
        if ((hardpoints[i].mask & mask) != 0 && IsEmpty(loads[i])) {
            loads[i].kind = kind;
            loads[i].count = 1;
            --n;
        }
    }
    if (limitByHardpoints == 1 && kind != AVWEAPON_ROCKET) {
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

void AvAirplaneProperty::LoadWeapon(int kind, int n)
{
    int room = GetMaxNumWeapon(kind) - CountOnHardpoints(kind);
    n = n < room ? n : room;
    if (n <= 0) {
        return;
    }
    LoadOntoHardpoints(kind, GetHardpointBit(kind), n);
    int loaded = CountOnHardpoints(kind);
    switch (kind) {
    case AVWEAPON_AIM9: status.numAIM9 = loaded; break;
    case AVWEAPON_AGM65: status.numAGM65 = loaded; break;
    case AVWEAPON_B500: status.numB500 = loaded; break;
    case AVWEAPON_ROCKET: status.numRocket = loaded; break;
    case AVWEAPON_AIM120: status.numAIM120 = loaded; break;
    case AVWEAPON_B250: status.numB250 = loaded; break;
    default: break;
    }
}

void AvAirplaneProperty::ReplaceLoadOfKind(int kind, int mask, int n)
{
    KwArray<AvHardpointLoad, 2> &loads = status.hardpointLoads;
    for (int i = 0; i < loads.GetN(); ++i) {
        if (loads[i].kind == kind) {
            loads[i].kind = 0;
            loads[i].count = 0;
        }
    }
    LoadOntoHardpoints(kind, mask, n);
}

void AvAirplaneProperty::SetNumWeapon(int kind, int n)
{
    int *count = nullptr;
    switch (kind) {
    case AVWEAPON_GUN: status.numGunRound = n; return;
    case AVWEAPON_FLARE: status.numFlare = n; return;
    case AVWEAPON_ROCKET:
        status.numRocket = n;
        ReplaceLoadOfKind(kind, GetHardpointBit(kind), n);
        return;
    case AVWEAPON_AIM9: count = &status.numAIM9; break;
    case AVWEAPON_AGM65: count = &status.numAGM65; break;
    case AVWEAPON_B500: count = &status.numB500; break;
    case AVWEAPON_AIM120: count = &status.numAIM120; break;
    case AVWEAPON_B250: count = &status.numB250; break;
    default: return;
    }
    ReplaceLoadOfKind(kind, GetHardpointBit(kind), n);
    *count = CountOnHardpoints(kind);
}

void AvAirplaneProperty::UnloadAllWeapon()
{
    status.numAIM9 = 0;
    status.numAGM65 = 0;
    status.numB500 = 0;
    status.numRocket = 0;
    status.numAIM120 = 0;
    status.numB250 = 0;
    for (int i = 0; i < status.hardpointLoads.GetN(); ++i) {
        status.hardpointLoads[i].kind = 0;
        status.hardpointLoads[i].count = 0;
    }
}

int AvAirplaneProperty::AddHardpoint(int mask, const KwVec3 &position)
{
    AvHardpoint point;
    point.mask = mask;
    point.position = position;
    AvHardpointLoad empty = {0, 0};
    if (hardpoints.Append(point) != KWOK) {
        return 0;
    }
    if (status.hardpointLoads.Append(empty) != KWOK) {
        hardpoints.Alloc(hardpoints.GetN() - 1, 1);
        return 0;
    }
    return 1;
}

// ---- targets, unloading and configurations ----

int AvAirplaneProperty::HasGroundAttackWeapon() const
{
    return (status.numGunRound > 0 || status.numAGM65 > 0 || status.numRocket > 0 || HasBomb() == 1) ? 1 : 0;
}

int AvAirplaneProperty::SetAAMTarget(AvExistence *target)
{
    if (HasAAM() != 1) {
        return 0;
    }
    status.aamTarget = target;
    return 1;
}

AvExistence *AvAirplaneProperty::GetAAMTarget() const
{
    return HasAAM() == 1 ? status.aamTarget : nullptr;
}

int AvAirplaneProperty::SetAGMTarget(AvExistence *target)
{
    if (HasAGM() != 1) {
        return 0;
    }
    status.agmTarget = target;
    return 1;
}

AvExistence *AvAirplaneProperty::GetAGMTarget() const
{
    return HasAGM() == 1 ? status.agmTarget : nullptr;
}

// Empties every hardpoint holding one of the kinds and zeroes their counts.
static void Unload(AvAirplaneStatus &s, const int *kinds, int n)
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

void AvAirplaneProperty::UnloadAAM()
{
    const int kinds[] = {AVWEAPON_AIM9, AVWEAPON_AIM120};
    Unload(status, kinds, 2);
    status.numAIM9 = status.numAIM120 = 0;
}

void AvAirplaneProperty::UnloadAGM()
{
    const int kinds[] = {AVWEAPON_AGM65};
    Unload(status, kinds, 1);
    status.numAGM65 = 0;
}

void AvAirplaneProperty::UnloadUnguidedWeapon()
{
    const int kinds[] = {AVWEAPON_ROCKET, AVWEAPON_B500, AVWEAPON_B250};
    Unload(status, kinds, 3);
    status.numGunRound = status.numRocket = status.numB500 = status.numB250 = 0;
    for (int i = 0; i < status.turretStates.GetN(); ++i) {
        status.turretStates[i].ammo = 0;
    }
}

int AvAirplaneProperty::ApplyWeaponConfig(int n, const int *pairs)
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
int AvAirplaneProperty::GetWeaponConfig(KwArray<int> &pairs) const
{
    pairs.Resize(0);
    KwArray<AvHardpointLoad, 2> loads = status.hardpointLoads;
    for (;;) {
        int fewest = 0, first = -1;
        bool oneKind = true;
        for (int i = 0; i < loads.GetN(); ++i) {
            if (!IsEmpty(loads[i]) && loads[i].count > 0) {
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
            loaded += (!IsEmpty(loads[i]) && loads[i].count > 0) ? 1 : 0;
        }
        if (oneKind) {
            AddToConfig(pairs, loads[first].kind, (long long)fewest * loaded);
        }
        for (int pass = 0; !oneKind && pass < fewest; ++pass) {
            for (int i = 0; i < loads.GetN(); ++i) {
                if (!IsEmpty(loads[i]) && loads[i].count > 0 && AddToConfig(pairs, loads[i].kind, 1) != 1) {
                    return 1;  // the list is full
                }
            }
        }
        for (int i = 0; i < loads.GetN(); ++i) {
            loads[i].count -= (!IsEmpty(loads[i]) && loads[i].count > 0) ? fewest : 0;
        }
    }
}
