/*
 * Advances one shared 32-bit state per draw; unsigned overflow does the modulo by wrapping.
 */
#include "core/avrandom.h"

namespace {
unsigned int state = 1;
}

void AvSrand(unsigned int seed)
{
    state = seed;
}

int AvRand()
{
    state = state * 214013u + 2531011u;
    return (int)((state >> 16) & 0x7fff);
}

unsigned int AvRandState()
{
    return state;
}
