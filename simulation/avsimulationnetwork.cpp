// The simulation's side of network play: the peers its weapon store sends
// through, launches from peers, and the network modes (avnetworkmodes.h).

#include "simulation/avnetworkmodes.h"
#include "simulation/avsimulation.h"
#include "world/weapons/avweaponholder.h"

KwInterfaceSlot<AvNetworkModes> avNetworkModes;

void AvSimulation::SetSocketServer(AvWeaponPeer *server)
{
    stores.SetSocketServer(server);
}

void AvSimulation::SetSocketClient(AvWeaponPeer *client)
{
    stores.SetSocketClient(client);
}

int AvSimulation::LaunchWeaponFromPacket(const AvWeaponLaunch &launch)
{
    return stores.LaunchFromPeer(launch, stepper.GetClock().now, objects);
}

int AvSimulation::RunServerMode(const char *userName, const char *fieldName, AvNetworkConfig &config)
{
    return avNetworkModes.Get().RunServerMode(*this, userName, fieldName, config);
}

void AvSimulation::RunClientMode(const char *userName, const char *hostName, AvNetworkConfig &config)
{
    avNetworkModes.Get().RunClientMode(*this, userName, hostName, config);
}
