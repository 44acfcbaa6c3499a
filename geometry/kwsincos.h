#ifndef KWSINCOS_H
#define KWSINCOS_H

// The sine and cosine of an angle, remembered for the angles asked last.
//
// An attitude turns many vectors in one step of the simulation (into and
// out of the airplane's frame, its matrix, the autopilots' look at it), each
// time with the same three angles; the library's sine and cosine cost more
// than all the rest of such a turn. The table is a pure cache of the
// library's own values, looked up by the angle's bits, so a result is the
// same to the last bit as sin(a) and cos(a) would give. Each thread has a
// table of its own.

void KwSinCos(double a, double &s, double &c);

#endif
