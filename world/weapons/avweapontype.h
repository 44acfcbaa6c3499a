#ifndef AVWEAPONTYPE_H
#define AVWEAPONTYPE_H

// The weapon kinds of the engine and their names in data files and records.
// The values are part of the file and network formats and never change.

enum AvWeaponType {
    AVWEAPON_GUN = 0,
    AVWEAPON_AIM9 = 1,    // short-range air-to-air missile
    AVWEAPON_AGM65 = 2,   // air-to-ground missile
    AVWEAPON_B500 = 3,    // 500 lb bomb
    AVWEAPON_ROCKET = 4,
    AVWEAPON_FLARE = 5,
    AVWEAPON_AIM120 = 6,  // mid-range air-to-air missile
    AVWEAPON_B250 = 7,    // 250 lb bomb
    AVWEAPON_SMOKE = 8,   // smoke generator, never launched
    AVWEAPON_NULL = 127,
    AVWEAPON_DEBRIS = 128  // lives only in the weapon pool
};

// "AIM9", "AGM65", "B500", "RKT", "FLR", "AIM120", "B250" (whole name,
// case-sensitive) to their kind; AVWEAPON_NULL for anything else.
AvWeaponType AvWeaponTypeFromString(const char *name);
// The names above for kinds 1 to 7, "NULL" for every other kind.
const char *AvWeaponTypeToString(int kind);

#endif
