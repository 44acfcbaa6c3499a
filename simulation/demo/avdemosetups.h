#ifndef AVDEMOSETUPS_H
#define AVDEMOSETUPS_H

// The set-ups of the landing and air-show demonstrations that the world
// offers (AvWorld::PrepareLandingDemo, PrepareCarrierLandingDemo and
// PrepareAirshowDemo). They give airplanes the autopilot library's pilots,
// so their bodies live in that library above the simulation
// (autopilot/avlandingsetup.h, autopilot/avairshowsetup.h), which puts them
// into the slot (AvInstallAutopilots); until then the base sets nothing up
// and answers 0, as the installed set-ups do for a world without a
// simulation.

#include "core/kwinterfaceslot.h"

class AvAirplane;
class AvDemoSetting;
class AvWorld;

class AvDemoSetups
{
public:
    virtual int PrepareLandingDemo(AvWorld &world, AvAirplane &airplane, double minimumRunwayLength,
                                   double bankLimit);
    virtual int PrepareCarrierLandingDemo(AvWorld &world, AvAirplane &airplane);
    virtual int PrepareAirshowDemo(AvWorld &world, AvDemoSetting &setting, const char *templateName, int show);

protected:
    ~AvDemoSetups() = default;
};

extern KwInterfaceSlot<AvDemoSetups> avDemoSetups;

#endif
