#include "core/kwclamp.h"

#include <math.h>

#include <limits>

#include <gtest/gtest.h>

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The same bits: a NaN equals a NaN and -0.0 differs from 0.0.
bool SameBits(double a, double b)
{
    if (isnan(a) || isnan(b)) {
        return isnan(a) && isnan(b);
    }
    return a == b && signbit(a) == signbit(b);
}

// The three forms on the numbers where they agree and where they do not.
TEST(KwClamp, EachFormKeepsItsAnswerOnNanAndZero)
{
    struct Row
    {
        double v, lo, hi;
        double plain, nanToLow, nanToHigh;
    } rows[] = {
        {0.5, 0.0, 1.0, 0.5, 0.5, 0.5},
        {-2.0, -1.0, 1.0, -1.0, -1.0, -1.0},
        {3.0, -1.0, 1.0, 1.0, 1.0, 1.0},
        {-1.0, -1.0, 1.0, -1.0, -1.0, -1.0},  // on a bound
        {kInf, 0.0, 1.0, 1.0, 1.0, 1.0},
        {-kInf, 0.0, 1.0, 0.0, 0.0, 0.0},
        {kNan, 2.0, 5.0, kNan, 2.0, 5.0},
        {-0.0, -1.0, 1.0, -0.0, -0.0, -0.0},  // a zero away from the bounds keeps its sign
        {-0.0, 0.0, 1.0, -0.0, -0.0, 0.0},    // at the zero floor: only fmax/fmin can give +0
        {7.0, 4.0, 2.0, 2.0, 2.0, 4.0},       // lo > hi: above lo, the plain forms give hi
        {3.0, 4.0, 2.0, 4.0, 4.0, 4.0},       // below lo, every form gives lo
    };
    for (const Row &r : rows) {
        EXPECT_TRUE(SameBits(r.plain, KwClamp(r.v, r.lo, r.hi))) << r.v << " in " << r.lo << ".." << r.hi;
        EXPECT_TRUE(SameBits(r.nanToLow, KwClampNanToLow(r.v, r.lo, r.hi))) << r.v << " in " << r.lo << ".." << r.hi;
        if (!(r.v == 0.0 && r.lo == 0.0)) {  // the sign of fmax(+0, -0) is the C library's choice
            EXPECT_TRUE(SameBits(r.nanToHigh, KwClampNanToHigh(r.v, r.lo, r.hi)))
                << r.v << " in " << r.lo << ".." << r.hi;
        }
    }
}

TEST(KwClamp, WholeNumbersKeepTheirType)
{
    struct Row
    {
        int v, lo, hi, expected;
    } rows[] = {
        {-5, 0, 255, 0}, {300, 0, 255, 255}, {17, 0, 255, 17}, {-40000, -32768, 32767, -32768}, {2, 3, 10, 3},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.expected, KwClamp(r.v, r.lo, r.hi)) << r.v;
    }
    EXPECT_EQ(4096u, KwClamp(5000u, 320u, 4096u));
    EXPECT_EQ(320u, KwClamp(100u, 320u, 4096u));
    static_assert(KwClamp(9, 1, 4) == 4, "usable in constant expressions");
}

}  // namespace
