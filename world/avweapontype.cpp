/*
 * Translates weapon kinds to and from short names through one table, so both directions agree;
 * what the table does not name becomes AVWEAPON_NULL or "NULL".
 */
#include "world/avweapontype.h"

#include <string.h>

namespace {
// Indexed by kind; kind 0 (the gun) has no name.
const char *const kNames[] = {nullptr, "AIM9", "AGM65", "B500", "RKT", "FLR", "AIM120", "B250"};
const int kNamedKinds = (int)(sizeof(kNames) / sizeof(kNames[0]));
}  // namespace

AvWeaponType AvWeaponTypeFromString(const char *name)
{
    if (name != nullptr) {
        // Starts at 1, since strcmp must not be given the null entry at 0.
        for (int kind = 1; kind < kNamedKinds; ++kind) {
            if (strcmp(name, kNames[kind]) == 0) {
                return (AvWeaponType)kind;
            }
        }
    }
    return AVWEAPON_NULL;
}

const char *AvWeaponTypeToString(int kind)
{
    if (kind >= 1 && kind < kNamedKinds) {
        return kNames[kind];
    }
    return "NULL";
}
