#ifndef AVAUTOCALC_H
#define AVAUTOCALC_H

// AUTOCALC: the lift, drag and braking coefficients of an airplane's data
// derived from its reference performance. The cruise is flown at zero angle
// of attack, the landing at REFAOALD with flaps and gear down, and the
// thrust at each reference point equals the drag there; the braking force
// stops the full-fuel airplane from landing speed within REFLNRWY. A
// helicopter climbs its cruise at 10 degrees: its drag balances the thrust's
// share along that path at the highest speed, and it has no lift curve.
//
// Every reference value that the derivation divides by must be above zero
// (and each flap, gear and wing-sweep factor above -1); otherwise nothing is
// stored and the derivation is refused with a message naming the value and
// the source, since a coefficient of infinity or NaN would reach every
// airplane of the type. The consistency messages (a negative lift slope or
// drag constant, a cruise faster than MAXSPEED) report odd but usable data
// and do not stop it.

#include "world/airplane/avairplanedata.h"

// Writes the derived members of the data; 1, or 0 when refused. source: the
// data file, or null.
int AvAutoCalc(AvAirplaneData &data, const char *source);

#endif
