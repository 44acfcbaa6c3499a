#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "geometry/kwsincos.h"
#include "tests/geometry/geotest.h"

namespace {

bool SameBits(double a, double b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// The remembered values are the library's own to the last bit, for an angle
// asked first and for its negative asked after it from the same place: the
// library's sine must be odd and its cosine even on this platform for that.
TEST(KwSinCosTest, TheLibrarysValuesForAnAngleAndItsNegative)
{
    std::vector<double> angles = {0.0, 1e-300, 1e-9, 0.5, 1.0, KW_PI / 4, KW_PI / 2, KW_PI, 2 * KW_PI, 10.0,
                                  1e5, 1e12, 1e300};
    geotest::Random rnd(17);
    for (int i = 0; i < 20000; ++i) {
        angles.push_back(rnd.Uniform(0.0, 4.0 * KW_PI) * pow(10.0, (int)(rnd.Next() % 9) - 4));
    }
    for (double a : angles) {
        for (double x : {a, -a, a}) {
            double s = 7.0, c = 7.0;
            KwSinCos(x, s, c);
            EXPECT_TRUE(SameBits(sin(x), s)) << x;
            EXPECT_TRUE(SameBits(cos(x), c)) << x;
        }
    }
}

}  // namespace
