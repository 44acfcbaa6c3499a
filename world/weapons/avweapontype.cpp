/*
 * Translates weapon kinds to names and back through one array indexed by kind, so both directions
 * agree.
 */
#include "world/weapons/avweapontype.h"

#include <string.h>

#include "core/kwassert.h"

namespace {
// Indexed by kind; kind 0 (the gun) has no name.
const char *const kNames[] = {nullptr, "AIM9", "AGM65", "B500", "RKT", "FLR", "AIM120", "B250"};
const int kNamedKinds = (int)KW_COUNT_OF(kNames);
static_assert(KW_COUNT_OF(kNames) == AVWEAPON_B250 + 1, "one entry per launched kind up to the 250 lb bomb");
}  // namespace

AvWeaponType AvWeaponTypeFromString(const char *name)
{
    if (name != nullptr) {
        // Starts at 1 because entry 0 is null, which strcmp must not be given.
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
    // Keeps kinds such as 8, 127 and 128 from indexing past the array.
    if (kind >= 1 && kind < kNamedKinds) {
        return kNames[kind];
    }
    return "NULL";
}
