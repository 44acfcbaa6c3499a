#ifndef AVWEAPONLAUNCHCODEC_H
#define AVWEAPONLAUNCHCODEC_H

// The payload of command 20, one weapon launch (world/weapons/avweaponlaunch.h),
// little-endian:
//   offset 0  int32 20        4  int16 kind      6..37  eight floats (x, y,
//   z, heading, pitch, bank, speed, range)
//   38 int16 power            40 int32 owner is ground   44 int32 owner key
//   guided kinds (AIM9, AGM65, rocket, AIM120): 48 max speed, 52 turn rate,
//     56 seeker cone (floats), 60 int32 target is ground, 64 int32 target key
//   flare: 48 max speed
// The length is 68 for the guided kinds, 52 for a flare, 48 for the others.

#include "network/avnetcommand.h"
#include "world/weapons/avweaponlaunch.h"

enum {
    AVWEAPONLAUNCH_BASE = 48,
    AVWEAPONLAUNCH_FLARE = 52,
    AVWEAPONLAUNCH_GUIDED = 68,
    AVWEAPONLAUNCH_MAX_LENGTH = AVWEAPONLAUNCH_GUIDED
};

// 1 for the kinds that carry seeker values.
int AvIsGuidedLaunchKind(int kind);
// The payload length of a kind.
int AvWeaponLaunchLength(int kind);

// Writes the payload into buf (AVWEAPONLAUNCH_MAX_LENGTH bytes) and returns
// its length.
int AvEncodeWeaponLaunch(unsigned char *buf, const AvWeaponLaunch &launch);
// 1 and the launch from a payload; 0, with the launch untouched, for a
// payload of a wrong command or length for its kind, a kind outside gun to
// 250 lb bomb, a flag other than 0 or 1, a key below -1, or a value that is
// not finite. Fields the kind does not carry are left 0 and keys -1.
int AvDecodeWeaponLaunch(AvWeaponLaunch &launch, const unsigned char *buf, int length);

#endif
