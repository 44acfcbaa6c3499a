/*
 * Keeps simulated time in one counter, which reads and sleeps both advance.
 */
#include "autopilot/avheadlesshooks.h"

#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilot.h"

unsigned AvHeadlessHooks::GetTickCount()
{
    ticks += 10;
    return ticks;
}

void AvHeadlessHooks::Sleep(unsigned ms)
{
    ticks += ms;
}

