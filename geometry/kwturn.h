#ifndef KWTURN_H
#define KWTURN_H

// Overloads that let the 2-D and 3-D forms of a polygon algorithm share one
// template: the turn (cross product) of two edges, a number in 2-D and a
// vector in 3-D, and whether two turns go the same way.

#include "geometry/kwvec.h"

inline double KwTurn(const KwVec2 &e, const KwVec2 &f)
{
    return KwCross2(e, f);
}

inline KwVec3 KwTurn(const KwVec3 &e, const KwVec3 &f)
{
    KwVec3 c;
    return KwCrossProduct(c, e, f);
}

inline bool KwSameTurn(double a, double b)
{
    return a * b >= 0.0;
}

inline bool KwSameTurn(const KwVec3 &a, const KwVec3 &b)
{
    return KwDot3(a, b) >= 0.0;
}

#endif
