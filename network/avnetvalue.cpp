/*
 * Turns doubles into the 16-bit values of network payloads, either limited at the ends or wrapped
 * by whole turns, and turns stored angles back.
 */
#include "network/avnetvalue.h"

#include <math.h>

#include "core/kwconstants.h"

short AvScaleToShort(double value, double scale)
{
    double s = value * scale;
    return s != s ? 0 : (short)AvScaleToRange(value, scale, -32767, 32767);
}

short AvAngleToShort(double radians)
{
    // An angle of pi scales to 32768 and is limited to 32767, one step short of half a turn.
    return AvScaleToShort(radians, 32768.0 / KW_PI);
}

double AvShortToAngle(int stored)
{
    return (double)stored * KW_PI / 32768.0;
}

short AvAngleToWrappedShort(double radians)
{
    if (!isfinite(radians)) {
        return 0;
    }
    double turns = fmod(radians, 2.0 * KW_PI);  // |turns| < 2 pi: fits a long
    long units = (long)(turns * 32768.0 / KW_PI);
    return (short)(unsigned short)(units & 0xffff);
}
