// The simulation's side of network play: the peers its weapon store sends
// through, launches from peers, and the network modes (avnetworkmodes.h).

#include "simulation/avnetworkmodes.h"
#include "simulation/avsimulation.h"
#include "world/weapons/avweaponholder.h"

KwInterfaceSlot<AvNetworkModes> avNetworkModes;

void AvSimulation::SetSocketServer(AvWeaponPeer *server)
{
    if (stores.weapons != nullptr) {
        stores.weapons->SetSocketServer(server);
    }
}

void AvSimulation::SetSocketClient(AvWeaponPeer *client)
{
    if (stores.weapons != nullptr) {
        stores.weapons->SetSocketClient(client);
    }
}

int AvSimulation::LaunchWeaponFromPacket(const AvWeaponLaunch &launch)
{
    return stores.weapons != nullptr ? stores.weapons->LaunchFromPeer(launch, stepper.GetClock().now, objects) : -1;
}

int AvSimulation::RunServerMode(const char *userName, const char *fieldName, AvNetworkConfig &config)
{
    return avNetworkModes.Get().RunServerMode(*this, userName, fieldName, config);
}

void AvSimulation::RunClientMode(const char *userName, const char *hostName, AvNetworkConfig &config)
{
    avNetworkModes.Get().RunClientMode(*this, userName, hostName, config);
}
