/*
 * Decides which commands may be dropped, which client versions are accepted and what a peer of a
 * given version understands. Versions are compared as plain unsigned numbers, a larger one being
 * newer. The functions keep no state, so they can be called in any order.
 */
#include "network/avnetcommand.h"

int AvIsDroppableCommand(int command)
{
    switch (command) {
    case AVNETCMD_ERROR:
    case 7:
    case AVNETCMD_GROUNDDEAD:
    case AVNETCMD_GNDSTATE:
    case AVNETCMD_RESENDGROUND:
    case 53:
        return 1;
    default:
        return 0;
    }
}

int AvIsAcceptedClientVersion(unsigned version, int sameVersionOnly)
{
    static const unsigned older[] = {20040113u, 20040618u, 20050207u, 20050323u, 20051102u};
    if (version == AVNET_VERSION) {
        return 1;
    }
    if (sameVersionOnly != 0) {
        return 0;
    }
    // Older versions must match an entry exactly: 20050324 is refused although it lies between two
    // accepted ones.
    for (unsigned v : older) {
        if (version == v) {
            return 1;
        }
    }
    return 0;
}

int AvNetVersionHas(unsigned v, AvNetFeature feature)
{
    switch (feature) {
    case AVNETFEATURE_VERSION: return v >= 20010120u;
    case AVNETFEATURE_AIRPLANECOMMAND: return v >= 20010624u;
    case AVNETFEATURE_ALLOWUNGUIDED: return v >= 20050323u;
    // The upper bound is the lower bound of AVNETFEATURE_ALLOWUNGUIDED, so a peer gets the text or
    // the command but not both.
    case AVNETFEATURE_UNGUIDEDTEXT: return v >= 20040618u && v < 20050323u;
    case AVNETFEATURE_SHOWUSERNAME: return v >= 20040701u;
    case AVNETFEATURE_CONFIGLINE: return v >= 20060514u;
    case AVNETFEATURE_REVIVEGROUND: return v >= 20040520u;
    case AVNETFEATURE_GROUNDALIVE: return v >= 20050701u;
    case AVNETFEATURE_TURRETSTATE: return v > 20050700u;
    case AVNETFEATURE_SHORTSTATES: return v > 20060804u;
    case AVNETFEATURE_PLAINTEXT: return v > 20050700u;
    case AVNETFEATURE_TEXTBROADCAST: return v > 20031210u;
    case AVNETFEATURE_NEWWEAPONKINDS: return v >= 20050207u;
    case AVNETFEATURE_WEAPONLOAD: return v >= 20040618u;
    case AVNETFEATURE_GUNSIGHTLINE: return v > 20040519u;
    }
    return 0;
}

int AvNetOlderWeaponKind(int kind)
{
    return kind == AVWEAPON_AIM120 ? (int)AVWEAPON_AIM9 : kind == AVWEAPON_B250 ? (int)AVWEAPON_B500 : kind;
}
