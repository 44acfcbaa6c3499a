#ifndef AVHEADLESSHOOKS_H
#define AVHEADLESSHOOKS_H

// AvHeadlessHooks: the simulation hooks of a headless run: nothing is drawn
// or heard, and the clock moves 10 ms each time it is read and by the time slept, so the
// frame timer never waits for the wall clock. The driver hands the frame
// time to the step itself.

#include "simulation/shared/avsimulationhooks.h"

class AvHeadlessHooks : public AvSimulationHooks
{
public:
    unsigned GetTickCount() override;
    void Sleep(unsigned ms) override;
    void DrawFrames(AvSimulation &, double, int, int) override
    {
    }

private:
    unsigned ticks = 0;
};

#endif
