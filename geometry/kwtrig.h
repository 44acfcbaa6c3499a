#ifndef KWTRIG_H
#define KWTRIG_H

// Sine, cosine and arc tangent of our own, for the flight step and the
// pilots' laws.
//
// The step turns its attitude, finds its airflow angles and realigns to new
// forward and up vectors many times a second; the C library's functions
// spend some 100 and 130 instructions a call on arguments of any size and on
// the last half unit of accuracy. These take a plain series on a small
// interval, about 70 and 60: within 1.5 units of the last place of the exact
// value (the arc tangent 2.5) over the angles and ratios the flight meets,
// the same bits on every platform that rounds as IEEE double does, the sine
// odd and the cosine even to the last bit (a turn by -t takes the pair of t
// with the sine's sign changed).
// Arguments beyond a million radians and non-finite ones go to the library.
// A pair costs little enough that nothing remembers pairs asked before: an
// attitude keeps the pairs of its own angles, and a table of other angles
// found too few of them again to pay for its look-ups.

void KwSinCos(double a, double &s, double &c);
double KwAtan2(double y, double x);

#endif
