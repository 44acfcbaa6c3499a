#ifndef AVQUADRATIC_H
#define AVQUADRATIC_H

// Parabolas through three samples, for the playback of flight records: the
// slope and curvature of the parabola through three points, and the direction
// of motion along the quadratic path through three timed positions.
//
// The three sample positions (x or t) must be distinct: the derivative
// functions then divide by zero, and the tangent fails.

#include "core/kwresult.h"
#include "geometry/kwvec.h"

// Slope at x of the parabola through (x1, y1), (x2, y2), (x3, y3).
double AvQuadraticFirstDerivative(const double &x1, const double &y1, const double &x2,
                                  const double &y2, const double &x3, const double &y3,
                                  const double &x);
// Its second derivative, a constant.
double AvQuadraticSecondDerivative(const double &x1, const double &y1, const double &x2,
                                   const double &y2, const double &x3, const double &y3);

// The unit direction at time s of the path a t^2 + b t + c (per coordinate)
// through p0, p1, p2 recorded at t0, t1, t2: the derivative 2 a s + b,
// normalised. KWERR when the times do not determine a parabola (result left
// alone) or the derivative has no length (result holds it unnormalised).
KWRESULT AvQuadraticTangent(const double &t0, const double &t1, const double &t2, KwVec3 &result,
                            const double &s, const KwVec3 &p0, const KwVec3 &p1,
                            const KwVec3 &p2);

// The same fit under the name the record playback uses: the i-th time goes
// with the i-th point.
inline KWRESULT KwParabolaTangent(const double &t0, const double &t1, const double &t2,
                                  KwVec3 &direction, const double &s, const KwVec3 &p0,
                                  const KwVec3 &p1, const KwVec3 &p2)
{
    return AvQuadraticTangent(t0, t1, t2, direction, s, p0, p1, p2);
}

#endif
