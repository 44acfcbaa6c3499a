// Fuzz target of the wave reader: each input is parsed as a whole file.
#include <stddef.h>
#include <stdint.h>

#include "platform/avwavefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AvWaveData wave;
    AvParseWave(data, size, wave, nullptr);
    return 0;
}
