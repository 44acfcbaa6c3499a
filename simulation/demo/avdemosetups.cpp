/*
 * Defines the shared slot and its fallback set-ups, which leave world, airplane and setting
 * untouched and report 0.
 */
#include "simulation/demo/avdemosetups.h"

KwInterfaceSlot<AvDemoSetups> avDemoSetups;

int AvDemoSetups::PrepareLandingDemo(AvWorld &, AvAirplane &, double, double)
{
    return 0;
}

int AvDemoSetups::PrepareCarrierLandingDemo(AvWorld &, AvAirplane &)
{
    return 0;
}

int AvDemoSetups::PrepareAirshowDemo(AvWorld &, AvDemoSetting &, const char *, int)
{
    return 0;
}
