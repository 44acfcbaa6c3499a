#ifndef AVNETVALUE_H
#define AVNETVALUE_H

// Conversions of the compact network payloads: angles and rates in 16-bit
// steps of pi/32768, other values scaled into 16 bits. Every conversion
// limits the scaled value to -32767..32767 before the cut, so a value out of
// range (or not finite) can neither wrap to the other sign nor be undefined.
// Bytes and nibbles are scaled with AvScaleToRange (core/avscale.h).

#include "core/avscale.h"

// value * scale cut toward zero and limited to -32767..32767; a value that
// is not a number gives 0.
short AvScaleToShort(double value, double scale);
short AvAngleToShort(double radians);  // scale 32768 / pi
double AvShortToAngle(int stored);
// The angle in the same steps with the low 16 bits kept, so pi travels as
// -32768 and any angle arrives as itself modulo a turn; 0 when not finite.
short AvAngleToWrappedShort(double radians);

#endif
