// Decodes the input as a peer's weapon-launch payload; one that is taken has
// a launchable kind and encodes back to the same bytes.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "network/avweaponlaunchcodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AvWeaponLaunch w;
    if (AvDecodeWeaponLaunch(w, data, (int)size) != 1) {
        return 0;
    }
    unsigned char again[AVWEAPONLAUNCH_MAX_LENGTH];
    int n = AvEncodeWeaponLaunch(again, w);
    if (w.kind < AVWEAPON_GUN || w.kind > AVWEAPON_B250 || n != (int)size ||
        memcmp(again, data, size) != 0) {
        abort();
    }
    return 0;
}
