// The weapon shapes by kind and form, loaded from "misc/*.srf".

#include "world/weapons/avweaponshapes.h"

#include "core/kwlog.h"
#include "world/objects/avvisual.h"
#include "world/weapons/avweapontype.h"

namespace {

// A null shape marks an entry as not loaded yet; the loader tests and fills it.
struct ShapeFile
{
    const char *file;
    const char *message;
    AvVisual *shape;
};

// The enumerators below index this array, so both must keep the same order.
ShapeFile shapes[] = {
    {"misc/aim9.srf", "Cannot read AIM-9 pattern\n", nullptr},
    {"misc/aim9s.srf", "Cannot read AIM-9(silent) pattern\n", nullptr},
    {"misc/agm65.srf", "Cannot read AGM-65 pattern.\n", nullptr},
    {"misc/agm65s.srf", "Cannot read AGM-65(silent) pattern.\n", nullptr},
    {"misc/bomb.srf", "Cannot read BOMB pattern.\n", nullptr},
    {"misc/rocket.srf", "Cannot read ROCKET pattern.\n", nullptr},
    {"misc/rockets.srf", "Cannot read ROCKET(silent) pattern.\n", nullptr},
    {"misc/aim_coarse.srf", "Cannot read AIM(coarse) pattern.\n", nullptr},
    {"misc/agm_coarse.srf", "Cannot read AGM(coarse) pattern.\n", nullptr},
    {"misc/bomb_coarse.srf", "Cannot read BOMB(coarse) pattern.\n", nullptr},
    {"misc/rocket_coarse.srf", "Cannot read ROCKET(coarse) pattern.\n", nullptr},
    {"misc/aim120.srf", "Cannot read AIM120 pattern.\n", nullptr},
    {"misc/aim120s.srf", "Cannot read AIM120 (silent) pattern.\n", nullptr},
    {"misc/aim120_coarse.srf", "Cannot read AIM120 (coarse) pattern.\n", nullptr},
    {"misc/bomb250.srf", "Cannot read BOMB250 pattern.\n", nullptr},
    {"misc/bomb250_coarse.srf", "Cannot read BOMB250(coarse) pattern.\n", nullptr},
};

// NONE comes out as 16, one past the last entry of shapes, so it must never be used as an index.
enum { AIM9, AIM9S, AGM65, AGM65S, BOMB, ROCKET, ROCKETS, AIMC, AGMC, BOMBC, ROCKETC, AIM120, AIM120S, AIM120C,
       BOMB250, BOMB250C, NONE };

// The shape index of each kind in each form.
int ShapeIndex(int kind, int form)
{
    // Rows follow the kinds from AVWEAPON_AIM9 (1) on, columns the forms; the flare's row is all
    // NONE. Kind 7 in form 2 reads row 6, column 2: BOMB250C, entry 15.
    static const int table[][3] = {
        {AIM9, AIM9S, AIMC}, {AGM65, AGM65S, AGMC}, {BOMB, BOMB, BOMBC}, {ROCKET, ROCKETS, ROCKETC},
        {NONE, NONE, NONE},  {AIM120, AIM120S, AIM120C}, {BOMB250, BOMB250, BOMB250C}};
    // Keeps the table read in bounds: the gun (0), smoke (8) and the kinds above have no row.
    if (kind < AVWEAPON_AIM9 || kind > AVWEAPON_B250 || form < 0 || form > 2) {
        return NONE;
    }
    return table[kind - AVWEAPON_AIM9][form];
}

}  // namespace

int AvLoadWeaponShapes()
{
    for (ShapeFile &s : shapes) {
        // Entries filled by an earlier call are skipped, so a call after a failure resumes at the
        // entry that failed.
        if (s.shape == nullptr) {
            s.shape = AvVisual::Create(s.file);
            if (s.shape == nullptr) {
                KwLog(KWLOG_ERROR, "%s", s.message);
                return 0;
            }
        }
    }
    return 1;
}

AvVisual *AvGetWeaponShape(int kind, int form)
{
    int i = ShapeIndex(kind, form);
    // Testing for NONE first avoids reading past the end of shapes.
    return i != NONE ? shapes[i].shape : nullptr;
}
