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

