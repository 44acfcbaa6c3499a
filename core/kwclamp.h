#ifndef KWCLAMP_H
#define KWCLAMP_H

// A value held to the range lo..hi (lo <= hi), in the three forms the tree
// relies on. They agree for every number within and beyond the range and
// differ only on NaN, on the sign of a zero at a zero bound and where
// lo > hi, so each caller names the form whose answer it keeps:
//
//   KwClamp           v < lo ? lo : (v > hi ? hi : v): NaN stays NaN, -0.0
//                     stays -0.0. For any ordered type (int, unsigned,
//                     double); the three arguments take one type, so a call
//                     that mixes them does not compile.
//   KwClampNanToLow   the same, except that NaN gives lo: for a value typed
//                     by a user, where no number at all means the floor.
//   KwClampNanToHigh  fmax(lo, fmin(hi, v)): NaN gives hi, a zero at a zero
//                     bound takes the sign fmin and fmax give it, and lo
//                     wins where lo > hi: for a control input that must never
//                     be NaN.

#include <math.h>

template <class T>
constexpr T KwClamp(T v, T lo, T hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline double KwClampNanToLow(double v, double lo, double hi)
{
    return !(v >= lo) ? lo : (v > hi ? hi : v);
}

inline double KwClampNanToHigh(double v, double lo, double hi)
{
    return fmax(lo, fmin(hi, v));
}

#endif
