/*
 * Checks the 2-D and 3-D vector types and their helper functions against small cases worked by
 * hand, in several tests as rows whose number is fed to both types. Results that must be exact are
 * compared directly or with a tolerance of 0.0; 1e-15 is allowed where a division or a rotation
 * rounds. Texts from Text share a buffer that later calls overwrite, so the order of calls matters
 * in the text tests.
 */
#include "geometry/kwvec.h"

#include <math.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"

namespace {

TEST(KwVec, NormalizeRefusesShortVectors)
{
    struct Row {
        double x;
        KWRESULT result;
        // The component after the call: a refused vector keeps its value, so 1e-5 stays 1e-5,
        // while 2e-5 becomes 1.0 and -7.0 becomes -1.0.
        double after;
    } rows[] = {
        {0.0, KWERR, 0.0}, {1e-6, KWERR, 1e-6}, {1e-5, KWERR, 1e-5}, {2e-5, KWOK, 1.0}, {-7.0, KWOK, -1.0},
    };
    for (const Row &r : rows) {
        KwVec3 v(r.x, 0.0, 0.0);
        EXPECT_EQ(r.result, v.Normalize()) << r.x;
        EXPECT_EQ(r.after, v.x()) << r.x;
        KwVec2 w(0.0, r.x);
        EXPECT_EQ(r.result, w.Normalize()) << r.x;
        EXPECT_EQ(r.after, w.y()) << r.x;
    }
    KwVec3 v(3.0, 0.0, 4.0);
    ASSERT_EQ(KWOK, v.Normalize());
    EXPECT_TRUE(geotest::Near(KwVec3(0.6, 0.0, 0.8), v, 1e-15));
}

// The 3-D test squares its bounds, the 2-D test does not: the two differ just
// inside the 3-D bounds.
TEST(KwVec, UnitLengthBoundaries)
{
    struct Row {
        // 1.000009 squares to about 1.000018, which is already too long for the 2-D test but not
        // for the 3-D one; 1.000004 squares to about 1.000008 and passes both.
        double length;
        int unit3;
        int unit2;
    } rows[] = {
        {1.0, 1, 1},      {1.000004, 1, 1}, {1.000009, 1, 0}, {1.00002, 0, 0},
        {0.999996, 1, 1}, {0.999993, 1, 0}, {0.99998, 0, 0},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.unit3, KwVec3(0.0, r.length, 0.0).IsNormalized()) << r.length;
        EXPECT_EQ(r.unit2, KwVec2(r.length, 0.0).IsNormalized()) << r.length;
    }
}

TEST(KwVec, EqualityWithinTolerance)
{
    struct Row {
        // Offset of a single component. The rows stay clear of 1e-5 itself, where the rounding of
        // 3.0 + apart would decide.
        double apart;
        int equal;
    } rows[] = {{0.0, 1}, {0.9e-5, 1}, {1.1e-5, 0}, {1.0, 0}};
    for (const Row &r : rows) {
        KwVec3 a(1.0, 2.0, 3.0);
        KwVec3 b(1.0, 2.0, 3.0 + r.apart);
        EXPECT_EQ(r.equal, a == b) << r.apart;
        EXPECT_EQ(1 - r.equal, a != b) << r.apart;
        KwVec2 c(-4.0, 5.0);
        KwVec2 d(-4.0 + r.apart, 5.0);
        EXPECT_EQ(r.equal, c == d) << r.apart;
        EXPECT_EQ(1 - r.equal, c != d) << r.apart;
    }
}

TEST(KwVec, LongerVectorPrefersFirstOnTie)
{
    KwVec3 a(1.0, 0.0, 0.0);
    KwVec3 b(0.0, -1.0, 0.0);
    KwVec3 c(0.0, 0.0, 2.0);
    // Addresses are compared because the function returns a reference to one of its arguments; a
    // and b both have length 1, so the order of the arguments decides.
    EXPECT_EQ(&a, &KwLongerVector3(a, b));
    EXPECT_EQ(&b, &KwLongerVector3(b, a));
    EXPECT_EQ(&c, &KwLongerVector3(a, c));
    EXPECT_EQ(&c, &KwLongerVector3(c, a));
}

TEST(KwVec, OrthogonalVector)
{
    struct Row {
        KwVec3 in;
        KwVec3 out;
    } rows[] = {
        {{0, 0, 1}, {0, -1, 0}}, {{1, 0, 0}, {0, 0, 1}}, {{1, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}},  {{3, -1, 2}, {-2, 0, 3}},
    };
    for (const Row &r : rows) {
        KwVec3 o;
        r.in.GetOrthogonal(o);
        EXPECT_TRUE(geotest::Near(r.out, o, 0.0));
        // Whole numbers make an exact zero possible: (3, -1, 2) and (-2, 0, 3) give -6 + 0 + 6.
        // The result is not normalised, and a zero vector yields a zero vector.
        EXPECT_EQ(0.0, KwDot3(r.in, o));
    }
}

TEST(KwVec, PlaneRotationsAndProducts)
{
    const double q = geotest::kPi / 2;
    KwVec3 v(1.0, 0.0, 0.0);
    // One vector is carried through all three planes, from x to y, y to z and z to -x, so each
    // step starts from the previous result and fixes the sense of the turn.
    v.RotateInXYPlane(q);
    EXPECT_TRUE(geotest::Near(KwVec3(0, 1, 0), v, 1e-15));
    v.RotateInYZPlane(q);
    EXPECT_TRUE(geotest::Near(KwVec3(0, 0, 1), v, 1e-15));
    v.RotateInXZPlane(q);
    EXPECT_TRUE(geotest::Near(KwVec3(-1, 0, 0), v, 1e-15));
    KwVec2 w(1.0, 0.0);
    w.Rotate(q);
    EXPECT_TRUE(geotest::Near(KwVec2(0, 1), w, 1e-15));

    KwVec3 a(1, 2, 3), b(-4, 5, 0.5);
    KwVec3 c;
    KwCrossProduct(c, a, b);
    // The expected components are -14, -12.5 and 13, all exact in binary. The call below must give
    // the same although it overwrites its own operand.
    EXPECT_TRUE(geotest::Near(KwVec3(2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4), c, 0.0));
    KwCrossProduct(a, a, b);  // the output may be an operand
    EXPECT_TRUE(geotest::Near(c, a, 0.0));
}

TEST(KwVec, SetFromTextTakesNonNumbersAsZero)
{
    KwVec3 v;
    v.SetFromText("1.5", "abc", "-2");
    EXPECT_TRUE(geotest::Near(KwVec3(1.5, 0, -2), v, 0.0));
    KwVec2 w;
    w.SetFromText("", "7e1");
    EXPECT_TRUE(geotest::Near(KwVec2(0, 70), w, 0.0));
}

TEST(KwVec, ConstantsAreBuiltOnce)
{
    EXPECT_EQ(&KwVecUnitX(), &KwVecUnitX());
    EXPECT_NE(&KwVecOrigin(), &KwVecZero());
    EXPECT_TRUE(geotest::Near(KwVec3(0, 0, 0), KwVecOrigin(), 0.0));
    EXPECT_TRUE(geotest::Near(KwVec3(0, 0, 0), KwVecZero(), 0.0));
    EXPECT_TRUE(geotest::Near(KwVec3(1, 0, 0), KwVecUnitX(), 0.0));
    EXPECT_TRUE(geotest::Near(KwVec3(0, 1, 0), KwVecUnitY(), 0.0));
    EXPECT_TRUE(geotest::Near(KwVec3(0, 0, 1), KwVecUnitZ(), 0.0));
    EXPECT_TRUE(geotest::Near(KwVec3(1, 1, 1), KwVecOnes(), 0.0));
}

TEST(KwVec, TextRingKeepsEarlierTextsUntilFilled)
{
    KwVec3 a(1, 2, 3);
    KwVec2 b(4, 5);
    const char *ta = a.Text("%.1f %.1f %.1f");
    const char *tb = b.Text("%.0f,%.0f");
    EXPECT_NE(ta, tb);
    EXPECT_STREQ("1.0 2.0 3.0", ta);
    EXPECT_STREQ("4,5", tb);
    // 5000 bytes of further texts pass the first one again.
    for (int i = 0; i < 500; ++i) {
        // Nine characters and a terminator make 10 bytes a call.
        a.Text("%3.0f%3.0f%3.0f");
    }
    EXPECT_STRNE("1.0 2.0 3.0", ta);
}

TEST(KwVec, TextLongerThanRingLimitGivesMessage)
{
    KwVec3 a(1, 2, 3);
    KwVec2 b(1, 2);
    const char *before = a.Text("%.0f%.0f%.0f");
    // 4093 + 1 + 1 gives 4095 characters, one more than the longest text accepted, which the last
    // line of this test prints.
    EXPECT_STREQ("Cannot print KwVec3.  Buffer Overflow.\n", a.Text("%4093.0f%.0f%.0f"));
    EXPECT_STREQ("Cannot print KwVec2.  Buffer Overflow.\n", b.Text("%4094.0f%.0f"));
    EXPECT_STREQ("123", before);
    // Texts between the 1024-byte work size and the limit come out whole.
    const char *big = a.Text("%3000.0f %.0f %.0f");
    EXPECT_EQ(3004u, strlen(big));
    // The padded field fills indexes 0 to 2999 and ends with its digit, so the tail starts there.
    EXPECT_EQ(std::string("1 2 3"), std::string(big + 2999));
    EXPECT_EQ(4094u, strlen(b.Text("%4093.0f%.0f")));
}

// Dot products of unit vectors may exceed 1 by an ulp; the clamped forms
// then still give an angle.
TEST(KwVec, ClampedInverseTrigonometry)
{
    // The smallest double above 1, for which the plain asin gives NaN.
    double above = nextafter(1.0, 2.0);
    EXPECT_TRUE(isnan(asin(above)));
    EXPECT_EQ(geotest::kPi / 2, KwClampedAsin(above));
    EXPECT_EQ(-geotest::kPi / 2, KwClampedAsin(-above));
    EXPECT_EQ(0.0, KwClampedAcos(above));
    EXPECT_EQ(geotest::kPi, KwClampedAcos(-above));
    EXPECT_EQ(asin(0.3), KwClampedAsin(0.3));
}

}  // namespace
