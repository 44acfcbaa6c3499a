#ifndef AVRANDOM_H
#define AVRANDOM_H

// The engine's one random generator, with the sequence of the Windows C
// runtime's rand: state = state * 214013 + 2531011 (mod 2^32), result
// (state >> 16) & 0x7fff, so 0 to AVRAND_MAX. The same seed gives the same
// clouds, debris and timers in native and Windows builds alike. The state is
// process-wide and starts at 1, as the runtime's does; it is used from the
// simulation's thread only.

enum { AVRAND_MAX = 0x7fff };

void AvSrand(unsigned int seed);
int AvRand();
// The current state, so that a test can put it back after seeding.
unsigned int AvRandState();

#endif
