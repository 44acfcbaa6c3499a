#ifndef KWCLAMP_H
#define KWCLAMP_H

// The value limited to lo..hi, lo winning where lo > hi; NaN stays NaN.
inline double KwClamp(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

#endif
