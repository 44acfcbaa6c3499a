#include "geometry/kwtrig.h"

#include <math.h>

namespace {

// pi/2 in three parts, the first two of 33 bits: k times either is exact for
// the k of any argument below 2^20, so the reduction loses nothing there.
const double kHalfPi1 = 0x1.921fb544p+0;
const double kHalfPi2 = 0x1.0b4611a6p-34;
const double kHalfPi3 = 0x1.3198a2e037073p-69;
const double kTwoOverPi = 0x1.45f306dc9c883p-1;
const double kLargest = 1.0e6;  // radians reduced here
// Below pi/4 by more than the rounding of a * 2/pi + 0.5 can make up.
const double kInsideFirstQuarter = 0.78;

// pi/2 and pi as a double and the rest beyond it.
const double kHalfPiHi = 0x1.921fb54442d18p+0;
const double kHalfPiLo = 0x1.1a62633145c07p-54;
const double kPiHi = 0x1.921fb54442d18p+1;
const double kPiLo = 0x1.1a62633145c07p-53;

// Two doubles that add and multiply lane by lane, each lane rounding as a
// double does alone: the sine's and the cosine's series step together.
typedef double Lanes __attribute__((vector_size(16)));

// On |r| <= pi/4 the Taylor series of the sine to r^17 and of the cosine to
// r^16 leave less than a tenth of a unit of the last place. The sine's
// innermost step goes first alone (its series has one term more); the two
// series then take the same steps in the two lanes.
// The cosine's 1 - z/2 is found with the part its rounding dropped carried
// into the rest, so the cosine near pi/4 keeps its last bits.
void SinCosOfReduced(double r, double &s, double &c)
{
    const double z = r * r;
    const Lanes zz = {z, z};
    Lanes pq = {-0x1.ae7f3e733b81fp-41 + z * 0x1.952c77030ad4ap-49, 0x1.ae7f3e733b81fp-45};
    pq = Lanes{0x1.6124613a86d09p-33, -0x1.93974a8c07c9dp-37} + zz * pq;
    pq = Lanes{-0x1.ae64567f544e4p-26, 0x1.1eed8eff8d898p-29} + zz * pq;
    pq = Lanes{0x1.71de3a556c734p-19, -0x1.27e4fb7789f5cp-22} + zz * pq;
    pq = Lanes{-0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-16} + zz * pq;
    pq = Lanes{0x1.1111111111111p-7, -0x1.6c16c16c16c17p-10} + zz * pq;
    pq = Lanes{-0x1.5555555555555p-3, 0x1.5555555555555p-5} + zz * pq;
    const Lanes rz = Lanes{r, z} * zz;  // r z and z z
    const Lanes tail = rz * pq;
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    s = r + tail[0];
    c = w + (((1.0 - w) - half) + tail[1]);
}

// The arc tangents of k/8, k = 0 to 8.
const double kAtanEighths[9] = {0.0,
                                0x1.fd5ba9aac2f6ep-4,
                                0x1.f5b75f92c80ddp-3,
                                0x1.6f61941e4def1p-2,
                                0x1.dac670561bb4fp-2,
                                0x1.1e00babdefeb4p-1,
                                0x1.4978fa3269ee1p-1,
                                0x1.700a7c5784634p-1,
                                0x1.921fb54442d18p-1};

// atan u for |u| <= 1/16: its series to u^13 leaves less than a hundredth
// of a unit.
double AtanSeries(double u)
{
    const double z = u * u;
    const double p = -0x1.5555555555555p-2 +
                     z * (0x1.999999999999ap-3 +
                          z * (-0x1.2492492492492p-3 +
                               z * (0x1.c71c71c71c71cp-4 + z * (-0x1.745d1745d1746p-4 + z * 0x1.3b13b13b13b14p-4))));
    return u + u * z * p;
}

// atan t for 0 <= t <= 1: from the nearest k/8, atan t = atan(k/8) + atan u
// with u = (t - k/8) / (1 + t k/8), |u| < 1/16.
double AtanOfUnit(double t)
{
    // Below 1/16 the nearest point is 0, where u is t itself and the sum
    // adds nothing, to the last bit: no division.
    if (t < 0.0625) {
        return AtanSeries(t);
    }
    const int k = (int)(t * 8.0 + 0.5);
    const double c = k * 0.125;
    return kAtanEighths[k] + AtanSeries((t - c) / (1.0 + t * c));
}

// Each octant's angle from the arc tangent t of a ratio up to 1, as
// (base + sign t) + rest: t itself, pi - t, pi/2 - t or pi/2 + t, each with
// the part of pi or pi/2 beyond its double added last (taking a sum from pi
// again would round twice); t itself as (0 + t) + 0, the same bits for the
// t >= +0 it is. The angle is never negative, so the sign of y goes on as
// it is.
struct OctantSum {
    double base, sign, rest;
};
const OctantSum kOctantSums[4] = {
    {0.0, 1.0, 0.0},               // |y| <= |x|, x ahead
    {kPiHi, -1.0, kPiLo},          // |y| <= |x|, x behind
    {kHalfPiHi, -1.0, kHalfPiLo},  // |y| > |x|, x ahead
    {kHalfPiHi, 1.0, kHalfPiLo},   // |y| > |x|, x behind
};

}  // namespace

void KwSinCos(double a, double &s, double &c)
{
    if (!(fabs(a) <= kLargest)) {
        s = sin(a);
        c = cos(a);
        return;
    }
    // Below 2^-27 the sine rounds to the angle and the cosine to 1; so a
    // zero keeps its sign.
    if (fabs(a) < 0x1p-27) {
        s = a;
        c = 1.0;
        return;
    }
    // Well inside the first quarter turn (most of a step's angles) the
    // nearest quarter is 0 and the reduction below leaves the angle as it
    // is, to the last bit: the series take it at once.
    if (fabs(a) < kInsideFirstQuarter) {
        SinCosOfReduced(a, s, c);
        return;
    }
    // The nearest quarter turn, halves rounded away from zero so that the
    // quarter of -a is minus that of a and r of -a is -r of a.
    const int quarter = (int)(a * kTwoOverPi + (a < 0.0 ? -0.5 : 0.5));
    const double k = quarter;
    const double r = ((a - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    double sr, cr;
    SinCosOfReduced(r, sr, cr);
    switch (quarter & 3) {
    case 0:
        s = sr;
        c = cr;
        break;
    case 1:
        s = cr;
        c = -sr;
        break;
    case 2:
        s = -sr;
        c = -cr;
        break;
    default:
        s = -cr;
        c = sr;
        break;
    }
}

double KwAtan2(double y, double x)
{
    const double ax = fabs(x), ay = fabs(y);
    // Non-finite, huge and signed zeros as the library has them; two finite
    // magnitudes add to zero only when both are.
    if (!(ax <= 1.0e300 && ay <= 1.0e300 && ax + ay > 0.0)) {
        return atan2(y, x);
    }
    // The smaller over the larger, and the octant's sum picked by index
    // rather than by branches, which the flight's angles mispredict.
    const double lo = ax < ay ? ax : ay;
    const double hi = ay < ax ? ax : ay;
    const double t = AtanOfUnit(lo / hi);
    const OctantSum &sum = kOctantSums[(ax < ay ? 2 : 0) + (signbit(x) ? 1 : 0)];
    return copysign((sum.base + sum.sign * t) + sum.rest, y);
}
