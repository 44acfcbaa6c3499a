#ifndef AVAUTOPILOTMATH_H
#define AVAUTOPILOTMATH_H

// Small helpers of the autopilots' control laws, which state their constants
// in degrees and their limits as ranges (held with core's KwClamp).

#include "core/kwclamp.h"
#include "core/kwconstants.h"

// Every bank command of the autopilots is without a roll-rate limit.
constexpr double avNoRollRateLimit = 1.0e32;

inline double AvDeg(double degrees)
{
    return degrees * KW_RADIAN_PER_DEGREE;
}

#endif
