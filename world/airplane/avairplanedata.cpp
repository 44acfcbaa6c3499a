/*
 * Gives the identifier and gun arrays their starting values, guns pointing forward.
 */
#include "world/airplane/avairplanedata.h"

AvAirplaneData::AvAirplaneData()
{
    identifier[0] = 0;
    for (int i = 0; i < AVAIRPLANE_MAX_GUNS; ++i) {
        gunPosition[i].Set(1.0, 0.0, 5.0);
        gunDirection[i].Set(0.0, 0.0, 1.0);
    }
}
