/*
 * Clamps the scaled value before the int cast, which is undefined for out-of-range doubles.
 */
#include "core/avscale.h"

int AvScaleToRange(double value, double scale, int lo, int hi)
{
    double s = value * scale;
    // Negated so that NaN, which fails every comparison, also gives lo.
    if (!(s > (double)lo)) {
        return lo;
    }
    if (s >= (double)hi) {
        return hi;
    }
    return (int)s;
}
