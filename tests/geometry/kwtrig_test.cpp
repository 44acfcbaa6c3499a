// Our own sine, cosine and arc tangent: near the exact values (worked out to
// many places beforehand), the sine odd and the cosine even to the last bit,
// and the arc tangent's quadrants, zeros and infinities as IEEE has them.

#include "geometry/kwtrig.h"

#include <float.h>
#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/geometry/geotest.h"

namespace {

bool SameBits(double a, double b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// How many units of the last place of the double nearest `want` lie
// between `want` and `got` (want may be a wider long double).
double UnitsOff(double got, long double want)
{
    const double near = (double)want;
    const double unit = nextafter(fabs(near), INFINITY) - fabs(near);
    return (double)(fabsl((long double)got - want) / unit);
}

// Worked out to 60 places and rounded to the nearest double (the quarter,
// half and whole turns are those of KW_PI's double).
struct SinCosCase {
    double a, s, c;
};
const SinCosCase kSinCos[] = {
    {0.5, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
    {1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
    {-2.5, -0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1},
    {3.1, 0x1.54a0f8298102ep-5, -0x1.ff8ea4756a624p-1},
    {KW_PI / 4, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
    {KW_PI / 2, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},
    {100.0, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1},
    {-1000.25, -0x1.e1702343c0531p-1, 0x1.5c7d948a31cf2p-2},
    {1e-5, 0x1.4f8b588e1e8a2p-17, 0x1.ffffffff920c8p-1},
    {2 * KW_PI, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0},
};

TEST(KwTrigTest, SineAndCosineWithinTwoUnitsOfTheExactValues)
{
    for (const SinCosCase &k : kSinCos) {
        double s = 7.0, c = 7.0;
        KwSinCos(k.a, s, c);
        EXPECT_LE(UnitsOff(s, k.s), 2.0) << k.a;
        EXPECT_LE(UnitsOff(c, k.c), 2.0) << k.a;
    }
}

// Across the angles and ratios a flight meets, against the wider long
// double: the series and the reduction keep within 1.5 units of the last
// place, the arc tangent within 2.5. A C library other than the GNU one may
// take the long double sine from the processor's own instruction, whose
// reduction by a 66-bit pi is far off near the zeros beyond a quarter turn:
// there the sine and cosine are measured within the quarter turn alone, and
// the reduction by the worked-out values above.
TEST(KwTrigTest, WithinTheirBoundsAcrossTheRange)
{
    if (LDBL_MANT_DIG < 64) {
        GTEST_SKIP() << "no wider long double to measure against";
    }
#if defined(__GLIBC__)
    const double widest = 20.0;
#else
    const double widest = 0.78;
#endif
    geotest::Random rnd(99);
    double worstSin = 0.0, worstCos = 0.0, worstAtan = 0.0;
    for (int i = 0; i < 200000; ++i) {
        const double a = rnd.Uniform(-1.0, 1.0) * (i % 3 == 0 ? widest : (i % 3 == 1 ? fmin(3.2, widest) : 0.01));
        double s, c;
        KwSinCos(a, s, c);
        worstSin = fmax(worstSin, UnitsOff(s, sinl((long double)a)));
        worstCos = fmax(worstCos, UnitsOff(c, cosl((long double)a)));
        const double y = rnd.Uniform(-1.0, 1.0) * (i % 2 ? 1.0 : 1e3), x = rnd.Uniform(-1.0, 1.0);
        worstAtan = fmax(worstAtan, UnitsOff(KwAtan2(y, x), atan2l((long double)y, (long double)x)));
    }
    EXPECT_LE(worstSin, 1.5);
    EXPECT_LE(worstCos, 1.5);
    EXPECT_LE(worstAtan, 2.5);
}

// A turn by -t takes the pair of t with the sine's sign changed, so the
// pair of -a must be exactly that; tiny angles and zeros keep their sign.
TEST(KwTrigTest, SineOddAndCosineEvenToTheLastBit)
{
    std::vector<double> angles = {0.0, 1e-300, 1e-9, 0x1p-27, 0.5, KW_PI / 4, KW_PI / 2, KW_PI, 2 * KW_PI, 10.0, 1e5};
    geotest::Random rnd(17);
    for (int i = 0; i < 20000; ++i) {
        angles.push_back(rnd.Uniform(0.0, 4.0 * KW_PI) * pow(10.0, (int)(rnd.Next() % 7) - 3));
    }
    for (double a : angles) {
        double s, c, sn, cn;
        KwSinCos(a, s, c);
        KwSinCos(-a, sn, cn);
        ASSERT_TRUE(SameBits(-s, sn)) << a;
        ASSERT_TRUE(SameBits(c, cn)) << a;
        ASSERT_LE(fabs(s * s + c * c - 1.0), 4e-16) << a;
    }
}

// Beyond the reduction's range and for what is not a number, the library's
// own values.
TEST(KwTrigTest, HugeAndNonFiniteAnglesAsTheLibraryHasThem)
{
    for (double a : {1e7, -3e12, 1e300}) {
        double s, c;
        KwSinCos(a, s, c);
        EXPECT_TRUE(SameBits(sin(a), s)) << a;
        EXPECT_TRUE(SameBits(cos(a), c)) << a;
    }
    double s, c;
    KwSinCos(NAN, s, c);
    EXPECT_TRUE(isnan(s) && isnan(c));
    KwSinCos(INFINITY, s, c);
    EXPECT_TRUE(isnan(s) && isnan(c));
}

struct Atan2Case {
    double y, x, want;
};
const Atan2Case kAtan2[] = {
    {1.0, 1.0, 0x1.921fb54442d18p-1},   {1.0, -2.0, 0x1.56c6e7397f5aep+1}, {-0.3, 0.05, -0x1.67d8863bc99bdp+0},
    {-5.0, -7.0, -0x1.42bb5f776eb80p+1}, {1e-3, 1e3, 0x1.0c6f7a0b5e767p-20}, {0.2, 0.0, 0x1.921fb54442d18p+0},
    {3.0, 0.125, 0x1.87769eb8e956bp+0},
};

TEST(KwTrigTest, ArcTangentWithinThreeUnitsInEveryQuadrant)
{
    for (const Atan2Case &k : kAtan2) {
        EXPECT_LE(UnitsOff(KwAtan2(k.y, k.x), k.want), 3.0) << k.y << " " << k.x;
    }
    // Across the ratios the nearest-eighth split meets, against the inverse:
    // the tangent of the arc tangent gives the ratio back.
    geotest::Random rnd(5);
    for (int i = 0; i < 20000; ++i) {
        const double y = rnd.Uniform(-1.0, 1.0), x = rnd.Uniform(-1.0, 1.0);
        const double t = KwAtan2(y, x);
        ASSERT_NEAR(y / hypot(x, y), sin(t), 1e-15) << y << " " << x;
        ASSERT_NEAR(x / hypot(x, y), cos(t), 1e-15) << y << " " << x;
        ASSERT_TRUE(SameBits(-t, KwAtan2(-y, x))) << y << " " << x;
    }
}

// Where |y| equals |x| the ratio is 1 from either side; the octant below
// the diagonal takes it, whose sums give pi/4 and 3 pi/4 rounded to the
// nearest (the octant above would give pi/4 one unit high).
TEST(KwTrigTest, ArcTangentOnTheDiagonalsToTheLastBit)
{
    const double quarter = 0x1.921fb54442d18p-1, threeQuarters = 0x1.2d97c7f3321d2p+1;
    const Atan2Case cases[] = {
        {1.0, 1.0, quarter},           {-1.0, 1.0, -quarter},           {0.75, 0.75, quarter},
        {1.0, -1.0, threeQuarters},    {-1.0, -1.0, -threeQuarters},    {3.0, -3.0, threeQuarters},
    };
    for (const Atan2Case &k : cases) {
        EXPECT_TRUE(SameBits(k.want, KwAtan2(k.y, k.x))) << k.y << " " << k.x;
    }
}

TEST(KwTrigTest, ArcTangentOfZerosAndInfinitiesAsIeeeHasThem)
{
    const double pi = 0x1.921fb54442d18p+1, half = 0x1.921fb54442d18p+0;
    const Atan2Case cases[] = {
        {0.0, 1.0, 0.0},       {-0.0, 1.0, -0.0},       {0.0, -1.0, pi},          {-0.0, -1.0, -pi},
        {0.0, 0.0, 0.0},       {-0.0, 0.0, -0.0},       {0.0, -0.0, pi},          {1.0, 0.0, half},
        {-1.0, -0.0, -half},   {INFINITY, 1.0, half},   {1.0, INFINITY, 0.0},     {1.0, -INFINITY, pi},
    };
    for (const Atan2Case &k : cases) {
        EXPECT_TRUE(SameBits(k.want, KwAtan2(k.y, k.x))) << k.y << " " << k.x;
    }
    EXPECT_TRUE(isnan(KwAtan2(NAN, 1.0)));
    EXPECT_TRUE(isnan(KwAtan2(1.0, NAN)));
}

}  // namespace
