#ifndef SDRANDOM_H
#define SDRANDOM_H

// The random numbers of the generated data folders: a generator of our own
// (the splitmix64 sequence), so that a seed gives the same numbers on every
// machine and with every C library.
//
// Each thing made draws from a stream of its own, chosen by the seed, a
// kind (an airplane class, the fields) and an index, so that adding a class
// or an airplane leaves every other airplane as it was. Doubles are made
// from 53 bits of a number, exactly, and ranges scale them with one
// multiplication and one addition: nothing here depends on a library's
// rounding.

#include <stdint.h>

class SdRandom
{
public:
    // The sequence from a state as it stands (the method's own start).
    explicit SdRandom(uint64_t start) : state(start) {}
    SdRandom(uint64_t seed, uint64_t kind, uint64_t index)
    {
        state = seed;
        state = Next() ^ (kind * 0x9e3779b97f4a7c15ULL);
        state = Next() ^ (index * 0xc2b2ae3d27d4eb4fULL);
        Next();
    }

    uint64_t Next()
    {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // In [0, 1).
    double Unit()
    {
        return (double)(Next() >> 11) * (1.0 / 9007199254740992.0);
    }

    // In [lo, hi).
    double Range(double lo, double hi)
    {
        return lo + (hi - lo) * Unit();
    }

    // 0 to n - 1; n at least 1.
    int Pick(int n)
    {
        return (int)(Next() % (uint64_t)n);
    }

    // 1 with the chance given, in [0, 1].
    int Chance(double p)
    {
        return Unit() < p ? 1 : 0;
    }

private:
    uint64_t state;
};

#endif
