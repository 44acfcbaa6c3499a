#include "simulation/avsimulationhooks.h"

#include <chrono>
#include <thread>

// The host's steady clock stands in until the platform layer offers the
// engine clock; it never goes back, so the frame timer's wrap rule only
// meets the 32-bit wrap.
unsigned AvSimulationHooks::GetTickCount()
{
    using namespace std::chrono;
    return (unsigned)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void AvSimulationHooks::Sleep(unsigned ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
