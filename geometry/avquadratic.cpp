/*
 * Differentiates the parabola through three samples in two ways: the scalar functions sum one
 * weighted term per sample, while the tangent first solves for the coefficients of each
 * coordinate.
 */
#include "geometry/avquadratic.h"

#include "geometry/kwmatrix.h"

double AvQuadraticFirstDerivative(const double &x1, const double &y1, const double &x2,
                                  const double &y2, const double &x3, const double &y3,
                                  const double &x)
{
    // Each y is weighted by the slope of the parabola that is 1 at its own x and 0 at the other
    // two. For (0,0), (1,1), (2,4) at x = 1 the terms are 0, 0 and 2.
    return y1 * (2.0 * x - x2 - x3) / ((x1 - x2) * (x1 - x3)) +
           y2 * (2.0 * x - x1 - x3) / ((x2 - x1) * (x2 - x3)) +
           y3 * (2.0 * x - x1 - x2) / ((x3 - x1) * (x3 - x2));
}

double AvQuadraticSecondDerivative(const double &x1, const double &y1, const double &x2,
                                   const double &y2, const double &x3, const double &y3)
{
    return 2.0 * y1 / ((x1 - x2) * (x1 - x3)) + 2.0 * y2 / ((x2 - x1) * (x2 - x3)) +
           2.0 * y3 / ((x3 - x1) * (x3 - x2));
}

KWRESULT AvQuadraticTangent(const double &t0, const double &t1, const double &t2, KwVec3 &result,
                            const double &s, const KwVec3 &p0, const KwVec3 &p1,
                            const KwVec3 &p2)
{
    // The matrix depends on the times alone, so one inversion serves all three coordinates.
    KwMatrix3x3 m(0);
    const double t[3] = {t0, t1, t2};
    for (int r = 0; r < 3; ++r) {
        m.Set(r + 1, 1, t[r] * t[r]);
        m.Set(r + 1, 2, t[r]);
        m.Set(r + 1, 3, 1.0);
    }
    if (m.Invert() != KWOK) {
        return KWERR;
    }
    // Per coordinate, the coefficients (a, b, c) that fit the three samples;
    // the slope at s is 2 a s + b.
    KwVec3 fitX = m * KwVec3(p0.x(), p1.x(), p2.x());
    KwVec3 fitY = m * KwVec3(p0.y(), p1.y(), p2.y());
    KwVec3 fitZ = m * KwVec3(p0.z(), p1.z(), p2.z());
    // The points have been read by now, so result may be one of them.
    result.Set(2.0 * fitX.x() * s + fitX.y(), 2.0 * fitY.x() * s + fitY.y(),
               2.0 * fitZ.x() * s + fitZ.y());
    return result.Normalize();
}
