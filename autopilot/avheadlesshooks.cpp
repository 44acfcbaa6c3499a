#include "autopilot/avheadlesshooks.h"

#include "world/avairplane.h"
#include "world/avautopilot.h"

unsigned AvHeadlessHooks::GetTickCount()
{
    ticks += 10;
    return ticks;
}

void AvHeadlessHooks::Sleep(unsigned ms)
{
    ticks += ms;
}

int AvHeadlessHooks::RunAutopilot(AvAirplane &airplane, AvSimulation &sim, double elapsed)
{
    AvAutopilot *autopilot = airplane.GetAutopilot();
    if (autopilot == nullptr) {
        return 0;
    }
    autopilot->RunOneStep(airplane, &sim, elapsed);
    return 1;
}
