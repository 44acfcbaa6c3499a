#include "geometry/kwsincos.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

namespace {

const int kSinCosBits = 8;  // 256 places: every angle of a few dozen attitudes

// One remembered angle; the empty place holds +0, whose values are exact.
struct SinCosPlace {
    uint64_t bits = 0;
    double s = 0.0;
    double c = 1.0;
};

thread_local SinCosPlace sinCosTable[1 << kSinCosBits];

}  // namespace

void KwSinCos(double a, double &s, double &c)
{
    uint64_t bits;
    memcpy(&bits, &a, sizeof bits);
    SinCosPlace &place = sinCosTable[(bits * 0x9e3779b97f4a7c15ull) >> (64 - kSinCosBits)];
    if (place.bits != bits) {
        place.bits = bits;
        place.s = sin(a);
        place.c = cos(a);
    }
    s = place.s;
    c = place.c;
}
