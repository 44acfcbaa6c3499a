#ifndef AVAIRPLANEPROPERTYLOCAL_H
#define AVAIRPLANEPROPERTYLOCAL_H

// Shared inside the airplane-property files and the parts of the airplane:
// small numeric helpers and the angles and speeds of the flight step. Not
// for use outside world/airplane/.

#include "world/airplane/avairplaneproperty.h"

// Angles and the speed below which an airplane counts as at rest, shared by
// the control and motion steps.
const double kTwoDegrees = 0.03490658503988659;
const double kFiveDegrees = 0.08726646259971647;
const double kStillSpeed = 0.083;  // m/s
// The propeller's turn a step beyond what the throttle gives.
const double kPropellerStepTurn = 0.06283185307179587;

// 1 in the states of an airplane on the ground: rolling, stopped, overrun.
int AvIsGroundState(int state);

// The value limited to lo..hi; NaN gives lo.
double AvClamp(double value, double lo, double hi);
// The value truncated toward zero and limited to the int range; NaN gives 0.
int AvTruncateToInt(double value);

#endif
