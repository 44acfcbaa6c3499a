// The world's network modes: forwarded to its simulation.

#include "simulation/avnetworkmodes.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"

// The 0 given without a simulation comes before config is touched.
int AvWorldServices::RunServerMode(const char *userName, const char *fieldName, AvNetworkConfig &config)
{
    return simulation != nullptr ? simulation->RunServerMode(userName, fieldName, config) : 0;
}

void AvWorldServices::RunClientMode(const char *userName, const char *hostName, AvNetworkConfig &config)
{
    if (simulation != nullptr) {
        simulation->RunClientMode(userName, hostName, config);
    }
}

// Here the network modes object does the asking and then runs the client on the simulation passed
// to it, whereas RunClientMode already has both names.
void AvWorldServices::AskAndRunClientMode(AvNetworkConfig &config)
{
    if (simulation != nullptr) {
        avNetworkModes.Get().AskAndRunClientMode(*simulation, config);
    }
}
