#ifndef AVNETWORKMODES_H
#define AVNETWORKMODES_H

// AvNetworkModes: network play, as a program that links the network layer
// installs it (network/avnetworkplay.h). The simulation and the world hand
// their network modes to it (AvSimulation::RunServerMode, RunClientMode;
// AvWorld::AskAndRunClientMode). Until one is installed the base answers as
// a program without network play: no server starts (0) and no client
// connects.

#include "core/kwinterfaceslot.h"

class AvNetworkConfig;
class AvNetworkSimulation;

class AvNetworkModes
{
public:
    // Serves the flight to clients until the person at the server ends it:
    // 1 when the configured reset time ended it, else 0.
    virtual int RunServerMode(AvNetworkSimulation &, const char *, const char *, AvNetworkConfig &)
    {
        return 0;
    }
    // Flies the flight of the server at the host until the user ends it.
    virtual void RunClientMode(AvNetworkSimulation &, const char *, const char *, AvNetworkConfig &)
    {
    }
    // Asks for the host and the user name, then the client mode; nothing
    // when the user cancels.
    virtual void AskAndRunClientMode(AvNetworkSimulation &, AvNetworkConfig &)
    {
    }

protected:
    ~AvNetworkModes() = default;
};

extern KwInterfaceSlot<AvNetworkModes> avNetworkModes;

#endif
