// Reads a packet with the bounded readers in an order the input chooses: the
// low three bits of each byte of a leading script pick the next reader. The
// cursor must never pass the end, and a failed read must not move it.

#include <stdint.h>
#include <stdlib.h>

#include <vector>

#include "core/avpack.h"

static KWRESULT ReadOne(int kind, const unsigned char **p, const unsigned char *end)
{
    int i;
    unsigned u;
    short s;
    unsigned short us;
    float f;
    signed char c;
    unsigned char uc;
    switch (kind) {
    case 0: return AvUnpackInt(i, p, end);
    case 1: return AvUnpackUnsignedInt(u, p, end);
    case 2: return AvUnpackShort(s, p, end);
    case 3: return AvUnpackUnsignedShort(us, p, end);
    case 4: return AvUnpackFloat(f, p, end);
    case 5: return AvUnpackChar(c, p, end);
    case 6: return AvUnpackUnsignedChar(uc, p, end);
    default: return AvDecodeInt(i, *p, end);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    size_t scriptLength = data[0] % 32;
    if (scriptLength + 1 > size) {
        return 0;
    }
    const uint8_t *script = data + 1;
    std::vector<unsigned char> packet(data + 1 + scriptLength, data + size);
    const unsigned char *p = packet.data();
    const unsigned char *end = p + packet.size();
    for (size_t k = 0; k < scriptLength; ++k) {
        const unsigned char *before = p;
        KWRESULT r = ReadOne(script[k] & 7, &p, end);
        if (p > end || (r != KWOK && p != before)) {
            abort();
        }
    }
    return 0;
}
