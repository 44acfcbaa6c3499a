// Decodes the input as a peer's airplane-state payload; one that is taken
// is encoded again in both forms, and what comes back is taken too.

#include <stdint.h>
#include <stdlib.h>

#include "network/avairplanestatecodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AvAirplaneNetState s;
    if (AvDecodeAirplaneState(s, data, (int)size) != 1) {
        return 0;
    }
    for (int shortForm = 0; shortForm < 2; ++shortForm) {
        unsigned char again[AVAIRPLANESTATE_MAX_LENGTH];
        int n = AvEncodeAirplaneState(again, s, shortForm);
        AvAirplaneNetState r;
        if (n > AVAIRPLANESTATE_MAX_LENGTH || (n > 0 && AvDecodeAirplaneState(r, again, n) != 1)) {
            abort();
        }
    }
    return 0;
}
