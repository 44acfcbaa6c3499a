#include "platform/avjoystickaxis.h"

#include "core/kwconstants.h"

double AvNormaliseAxis(unsigned long position, unsigned long minimum, unsigned long maximum)
{
    // In doubles, not in unsigned differences: a position a little below the
    // minimum then reads 0, not a wrapped-around full deflection.
    double travel = (double)maximum - (double)minimum;
    if (travel == 0.0) {
        return 0.5;
    }
    double v = ((double)position - (double)minimum) / travel;
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

void AvHatDirection(unsigned long value, int &present, double &angle)
{
    present = 0;
    angle = 0.0;
    if (value < 36000) {
        present = 1;
        angle = (double)value * KW_PI / 18000.0;
    }
}
