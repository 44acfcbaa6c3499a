#ifndef DOGFIGHTSETUP_H
#define DOGFIGHTSETUP_H

// The set-up of a dogfight over a field, shared by the dogfight matrix, the
// dogfight pictures and the dogfight benchmark: one or two fighters a side,
// side 0 of IFF 0 and side 1 of IFF 1, armed with what each can carry: gun
// rounds when its data file gives it a gun (as many as asked, no more than
// its round limit where it states one, none without a gun) and, when asked,
// two short-range and two mid-range missiles each (as far as its hardpoints
// take them) and flares, flying at their cruise speed 3000 m above the field
// centre, each with a dogfight autopilot; the two of a side are each
// other's wingman.
//
// Starts: head-on, the sides 5 km apart nose to nose; abeam, 3 km apart
// side by side on the same heading. A side's second airplane flies 150 m
// behind its first and 150 m farther out.

#include <stdio.h>
#include <string.h>

#include <vector>

#include "autopilot/avdogfight.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/objects/avtemplate.h"
#include "world/weapons/avweapontype.h"

enum { AVDOGFIGHTSETUP_HEAD_ON = 0, AVDOGFIGHTSETUP_ABEAM = 1 };

const unsigned kDogfightFirstKey = 1000000u;

struct AvDogfightSetUp
{
    const char *airplanes[2] = {nullptr, nullptr};  // template of side 0 and of side 1
    int perSide = 1;  // 1 or 2
    int missiles = 0;
    int start = AVDOGFIGHTSETUP_HEAD_ON;
    double height = 3000.0;  // m above the field centre
    int gunRounds = 500;
    int flares = 8;
};

inline const char *AvDogfightStartName(int start)
{
    return start == AVDOGFIGHTSETUP_ABEAM ? "abeam" : "head-on";
}

// Where the k-th airplane of a side starts and which way it flies.
inline void AvDogfightStartPose(KwVec3 &position, KwAttitude &attitude, const AvDogfightSetUp &s, int side, int k,
                                const KwVec3 &centre)
{
    const double outward = side == 0 ? -1.0 : 1.0;
    if (s.start == AVDOGFIGHTSETUP_ABEAM) {
        attitude = KwAttitude(0.0, 0.0, 0.0);
        position = centre + KwVec3(outward * (1500.0 + 150.0 * k), s.height, -150.0 * k);
    } else {
        attitude = KwAttitude(side == 0 ? 0.0 : KW_PI, 0.0, 0.0);
        position = centre + KwVec3(outward * 150.0 * k, s.height, outward * (2500.0 + 150.0 * k));
    }
}

// 1 when an airplane data file gives a gun: a line of a gun position
// (MACHNGUN, MACHNGN2 to MACHNGN8, also in the compact "*N" form). Every
// airplane of the engine has a first gun's place by default, whatever its
// file says, so only the file tells an armed airplane from another; a round
// limit (MAXNMGUN) is no sign of one, and many files give none.
inline int AvDataFileHasGun(const char *path)
{
    FILE *fp = path != nullptr ? fopen(path, "r") : nullptr;
    if (fp == nullptr) {
        return 0;
    }
    static const char *const guns[] = {"MACHNGUN", "MACHNGN2", "MACHNGN3", "MACHNGN4", "MACHNGN5", "MACHNGN6",
                                       "MACHNGN7", "MACHNGN8", "*59", "*75", "*117", "*118", "*119", "*120",
                                       "*121", "*122"};
    char line[256], word[32];
    int found = 0;
    while (found == 0 && fgets(line, sizeof(line), fp) != nullptr) {
        if (sscanf(line, "%31s", word) != 1) {
            continue;
        }
        for (const char *g : guns) {
            found |= strcmp(word, g) == 0 ? 1 : 0;
        }
    }
    fclose(fp);
    return found;
}

// The airplane template's gun, by its data file.
inline int AvTemplateHasGun(AvWorld &world, const char *airplane)
{
    const AvAirplaneTemplate *t = world.GetAirplaneTemplate(airplane);
    return t != nullptr ? AvDataFileHasGun(t->dataFile.GetArray()) : 0;
}

// The rounds an airplane takes: none without a gun; those asked, but no
// more than its stated limit.
inline int AvDogfightRounds(const AvAirplane &a, int hasGun, int asked)
{
    const int limit = a.GetProperty().GetMaxNumWeapon(AVWEAPON_GUN);
    return hasGun != 1 ? 0 : (limit > 0 && limit < asked ? limit : asked);
}

inline void AvArmDogfighter(AvAirplane &a, const AvDogfightSetUp &s, int hasGun)
{
    char line[64];
    snprintf(line, sizeof(line), "INITIGUN %d", AvDogfightRounds(a, hasGun, s.gunRounds));
    a.SendCommand("UNLOADWP");
    a.SendCommand(line);
    a.SendCommand(s.missiles == 1 ? "INITIAAM 2" : "INITIAAM 0");
    a.SendCommand(s.missiles == 1 ? "INITAAMM 2" : "INITAAMM 0");
    a.SendCommand("INITIAGM 0");
    a.SendCommand("INITBOMB 0");
    a.SendCommand("INITB250 0");
    a.SendCommand("INITRCKT 0");
    a.SendCommand("INITFUEL 100%");
    a.SendCommand("CTLLDGEA FALSE");
    a.GetProperty().SetNumWeapon(AVWEAPON_FLARE, s.flares);
}

// Adds the fight into the world's simulation, side 0 first; 0 when an
// airplane cannot be added (those added stay).
inline int AvSetUpDogfight(AvWorld &world, const AvDogfightSetUp &s, std::vector<AvAirplane *> &fighters,
                           const KwVec3 &centre = KwVec3(0, 0, 0))
{
    fighters.clear();
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < s.perSide; ++k) {
            // Keys of their own, the same in every fight, so that a fight
            // flies the same alone as in a series (the attackers' spacing
            // goes by key).
            AvAirplane *a = world.AddAirplane(s.airplanes[side], 0, kDogfightFirstKey + (unsigned)fighters.size());
            if (a == nullptr) {
                return 0;
            }
            a->iff = side;
            AvArmDogfighter(*a, s, AvTemplateHasGun(world, s.airplanes[side]));
            KwVec3 position, forward;
            KwAttitude attitude;
            AvDogfightStartPose(position, attitude, s, side, k, centre);
            attitude.ComputeForward(forward);
            AvAirplaneProperty &p = a->GetProperty();
            p.SetPositionAndAttitude(position, attitude);
            p.SetVelocity(forward * p.GetCruiseSpeed());
            AvDogfight *pilot = new AvDogfight;
            pilot->gLimit = a->gLimitOverride;
            a->SetAutopilot(pilot);
            fighters.push_back(a);
        }
    }
    for (size_t i = 0; s.perSide == 2 && i + 1 < fighters.size(); i += 2) {
        static_cast<AvDogfight *>(fighters[i]->GetAutopilot())->keys.friendKey = fighters[i + 1]->GetSearchKey();
        static_cast<AvDogfight *>(fighters[i + 1]->GetAutopilot())->keys.friendKey = fighters[i]->GetSearchKey();
    }
    return 1;
}

#endif
