// Decodes the input as a peer's turret-state payload into a few turrets and
// into none: never more entries than the receiver has.

#include <stdint.h>
#include <stdlib.h>

#include "network/avairplanestatecodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AvTurretNetEntry turrets[3];
    int id = 0;
    int set = AvDecodeTurretState(turrets, 3, id, data, (int)size);
    if (set > 3 || AvDecodeTurretState(nullptr, 0, id, data, (int)size) > 0) {
        abort();
    }
    return 0;
}
