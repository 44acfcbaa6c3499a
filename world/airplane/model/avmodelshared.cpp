/*
 * Clamps a value, with NaN giving the floor, and picks out the states on the ground.
 */
#include "world/airplane/model/avmodelshared.h"

double AvClamp(double value, double lo, double hi)
{
    if (!(value >= lo)) {
        return lo;
    }
    return value > hi ? hi : value;
}

int AvIsGroundState(int state)
{
    return (state == AVSTATE_ONGROUND || state == AVSTATE_STOPPED || state == AVSTATE_OVERRUN) ? 1 : 0;
}
