#ifndef GEOTEST_H
#define GEOTEST_H

// Helpers of the geometry tests: a deterministic random generator (the C
// library's sequence differs between builds), a guard that restores the
// coordinate-system model, and vector comparison with an explicit tolerance.

#include <stdint.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

namespace geotest {

const double kPi = KW_PI;

// xorshift64*: the same sequence on every platform.
class Random
{
public:
    explicit Random(uint64_t seed) : state(seed ? seed : 1)
    {
    }
    uint64_t Next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ULL;
    }
    double Uniform(double lo, double hi)  // lo <= result < hi
    {
        return lo + (hi - lo) * (double)(Next() >> 11) * (1.0 / 9007199254740992.0);
    }
    KwVec3 Vec3(double lo, double hi)
    {
        double x = Uniform(lo, hi);
        double y = Uniform(lo, hi);
        double z = Uniform(lo, hi);
        return KwVec3(x, y, z);
    }

private:
    uint64_t state;
};

// Sets the coordinate-system model for one scope and restores the old one.
class ModelScope
{
public:
    explicit ModelScope(int model) : saved(KwCoordinateSystemModel)
    {
        KwCoordinateSystemModel = model;
    }
    ~ModelScope()
    {
        KwCoordinateSystemModel = saved;
    }

private:
    int saved;
};

inline ::testing::AssertionResult Near(const KwVec3 &expected, const KwVec3 &actual, double eps)
{
    if ((expected - actual).Length() <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected (" << expected.x() << ", " << expected.y() << ", " << expected.z()
           << ") got (" << actual.x() << ", " << actual.y() << ", " << actual.z() << ")";
}

inline ::testing::AssertionResult Near(const KwVec2 &expected, const KwVec2 &actual, double eps)
{
    if ((expected - actual).Length() <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected (" << expected.x() << ", " << expected.y()
                                         << ") got (" << actual.x() << ", " << actual.y() << ")";
}

}  // namespace geotest

#endif
