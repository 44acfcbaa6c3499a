/*
 * Checks the derivatives of a parabola through three samples, and the tangent of a path fitted to
 * three timed points, against curves whose slopes are known exactly. The fit passes through its
 * samples, so a curve that is itself quadratic must come back exact up to rounding. The last test
 * covers input that has no answer.
 */
#include "geometry/avquadratic.h"

#include <math.h>

#include <gtest/gtest.h>

namespace {

TEST(AvQuadratic, DerivativesOfAKnownParabola)
{
    // y = 3x^2 - 2x + 1 sampled at 0, 1 and 3.
    auto y = [](double x) { return 3 * x * x - 2 * x + 1; };
    double x1 = 0, x2 = 1, x3 = 3;
    double y1 = y(x1), y2 = y(x2), y3 = y(x3);
    // Two of these points, -1 and 10, lie outside the samples at 0 to 3; the fit is exact there
    // too, with slopes -8 and 58.
    for (double x : {-1.0, 0.0, 2.0, 10.0}) {
        double at = x;
        EXPECT_NEAR(6 * x - 2, AvQuadraticFirstDerivative(x1, y1, x2, y2, x3, y3, at), 1e-9) << x;
    }
    EXPECT_NEAR(6.0, AvQuadraticSecondDerivative(x1, y1, x2, y2, x3, y3), 1e-9);
}

TEST(AvQuadratic, TangentAlongTheFittedPath)
{
    struct Row {
        double t0, t1, t2, s;
        KwVec3 (*path)(double);
        KwVec3 expect;  // unnormalised direction
    } rows[] = {
        // A straight line at constant speed: its own direction everywhere.
        {0.0, 1.0, 2.0, 0.5, [](double t) { return KwVec3(1 + 3 * t, 2, 3 + 4 * t); }, KwVec3(3, 0, 4)},
        {-0.05, 0.0, 0.05, 0.02, [](double t) { return KwVec3(1 + 3 * t, 2, 3 + 4 * t); }, KwVec3(3, 0, 4)},
        // (t^2, t, 0): the slope at 1 is (2, 1, 0).
        {0.0, 0.5, 2.0, 1.0, [](double t) { return KwVec3(t * t, t, 0); }, KwVec3(2, 1, 0)},
    };
    for (const Row &r : rows) {
        // The start value is neither of unit length nor an expected answer, so a call that writes
        // nothing fails.
        KwVec3 dir(9, 9, 9);
        ASSERT_EQ(KWOK, KwParabolaTangent(r.t0, r.t1, r.t2, dir, r.s, r.path(r.t0), r.path(r.t1),
                                          r.path(r.t2)));
        KwVec3 e = r.expect;
        e.Normalize();
        EXPECT_NEAR(e.x(), dir.x(), 1e-9);
        EXPECT_NEAR(e.y(), dir.y(), 1e-9);
        EXPECT_NEAR(e.z(), dir.z(), 1e-9);
    }
}

TEST(AvQuadratic, TangentFailures)
{
    KwVec3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 0);
    KwVec3 dir(9, 9, 9);
    double t0 = 0, t1 = 1, s = 0.5;
    EXPECT_EQ(KWERR, AvQuadraticTangent(t0, t1, t1, dir, s, p0, p1, p2));  // equal times
    EXPECT_EQ(9, dir.x());  // left alone
    EXPECT_EQ(KWERR, AvQuadraticTangent(0.0, 1.0, 2.0, dir, s, p0, p0, p0));  // no motion
}

}  // namespace
