// Decodes the input as a peer's ground-state payload; a payload that is
// taken must leave finite values, and re-encoding it must give a payload
// that is taken again.

#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include "network/avgroundstatecodec.h"
#include "world/ground/avgroundproperty.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AvGroundProperty g;
    double lastSender = -1.0, lastLocal = 0.0;
    if (AvDecodeGroundState(g, (int)size, data, lastSender, lastLocal, 1.0) != 1) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        if (!isfinite(g.status.position[i]) || !isfinite(g.status.attitude[i]) || !isfinite(g.status.velocity[i])) {
            abort();
        }
    }
    unsigned char again[AVGROUNDSTATE_FULL_MOVING];
    int n = AvEncodeGroundState(again, g, 1, 2.0, size <= AVGROUNDSTATE_COMPACT_MOVING);
    AvGroundProperty h;
    lastSender = -1.0;
    if (AvDecodeGroundState(h, n, again, lastSender, lastLocal, 1.0) != 1) {
        abort();
    }
    return 0;
}
