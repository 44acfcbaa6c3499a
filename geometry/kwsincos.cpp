#include "geometry/kwsincos.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

namespace {

const int kSinCosBits = 8;  // 256 places: every angle of a few dozen attitudes

// One remembered angle, by its magnitude; the empty place holds +0, whose
// values are exact.
struct SinCosPlace {
    uint64_t bits = 0;
    double s = 0.0;
    double c = 1.0;
};

thread_local SinCosPlace sinCosTable[1 << kSinCosBits];

}  // namespace

// An attitude turns vectors both ways, by its angles and by their negatives;
// the library's sine is odd and its cosine even to the last bit (its own test
// checks that on each platform), so one place serves a and -a.
void KwSinCos(double a, double &s, double &c)
{
    const double m = fabs(a);
    uint64_t bits;
    memcpy(&bits, &m, sizeof bits);
    SinCosPlace &place = sinCosTable[(bits * 0x9e3779b97f4a7c15ull) >> (64 - kSinCosBits)];
    if (place.bits != bits) {
        double sm, cm;
#if defined(__GLIBC__)
        sincos(m, &sm, &cm);  // both at once, the same values as sin and cos give
#else
        sm = sin(m);
        cm = cos(m);
#endif
        place.bits = bits;
        place.s = sm;
        place.c = cm;
    }
    s = signbit(a) ? -place.s : place.s;
    c = place.c;
}
