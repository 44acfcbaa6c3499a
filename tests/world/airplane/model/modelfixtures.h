#ifndef TESTS_WORLD_AIRPLANE_MODELFIXTURES_H
#define TESTS_WORLD_AIRPLANE_MODELFIXTURES_H

// Small airplanes whose figures can be worked out by hand, for the tests of
// the single models.

#include "world/airplane/avairplanedata.h"

namespace aerotest {

// 20 m^2, Cl = 0.2 + 5 a within -0.2..0.3 rad; Cd = 0.02 + 0.5 a^2 up to
// CRITSPED 100 m/s, 0.04 at MAXSPEED 200 m/s.
inline AvAirplaneData HandWorkedAirplane()
{
    AvAirplaneData d;
    d.wingArea = 20.0;
    d.liftCoefficientAtZero = 0.2;
    d.liftSlope = 5.0;
    d.criticalAOAPositive = 0.3;
    d.criticalAOANegative = -0.2;
    d.dragCoefficientMin = 0.02;
    d.dragFactor = 0.5;
    d.dragCoefficientAtMaxSpeed = 0.04;
    d.criticalSpeed = 100.0;
    d.maxSpeed = 200.0;
    return d;
}

// Main wheels at x = -2 and 2, z = -1, the nose wheel at z = 3, all 1 m
// below the origin.
inline AvAirplaneData GearOneMetreDown()
{
    AvAirplaneData d;
    d.leftGear.Set(-2.0, -1.0, -1.0);
    d.rightGear.Set(2.0, -1.0, -1.0);
    d.wheelGear.Set(0.0, -1.0, 3.0);
    return d;
}

}  // namespace aerotest

#endif
