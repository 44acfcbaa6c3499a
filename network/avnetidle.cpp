/*
 * Measures how long a session has been quiet and, from 60 seconds on, removes its airplanes. Each
 * call first asks IsNetworkActive; activity sets idle back to 0, otherwise dt is added. The caller
 * owns idle and must pass the same variable each time.
 */
#include "network/avnetidle.h"

#include "core/kwprintf.h"
#include "network/avsocketserver.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/weapons/avweaponholder.h"

namespace {

int IsNetworkActive(const AvNetworkSimulation &sim)
{
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if ((a->alive == 1 && a->IsAlive() == 1) || a->netCounter[0] > 0) {
            return 1;
        }
    }
    const AvWeaponHolder *weapons = sim.GetWeaponStore();
    return weapons != nullptr && weapons->FindNextActiveWeapon(nullptr) != nullptr ? 1 : 0;
}

}  // namespace

void AvNetworkIdleCleanUp(AvNetworkSimulation &sim, double &idle, double dt, AvSocketServer *server)
{
    if (IsNetworkActive(sim) == 1) {
        idle = 0.0;
        return;
    }
    // Whole 20 s steps are compared before and after adding dt: from 39.9 with dt 0.2 the step
    // goes from 1 to 2, and 40 is printed once.
    const int before = (int)(idle / 20.0);
    idle += dt;
    if ((int)(idle / 20.0) > before) {
        KwPrintf("Idle %d seconds.\n", (int)(idle / 20.0) * 20);
    }
    if (idle < 60.0) {
        return;
    }
    KwPrintf("\n");
    KwPrintf("Clean Up Airplanes....\n");
    for (int slot = 0; server != nullptr && slot < AVSERVER_SLOTS; ++slot) {
        server->SetClientAirplane(slot, AVEXISTENCE_NO_KEY);
    }
    // The search starts from null each time because the airplane just deleted cannot serve as its
    // starting point.
    while (AvAirplane *a = sim.FindNextAirplane(nullptr)) {
        sim.DeleteAirplane(a);
    }
    sim.SetPlayerAirplane(nullptr);
    KwPrintf("Done.\n");
    KwPrintf("\n");
    sim.GetWorld()->UnprepareAirplaneTemplates();
    sim.SetViewTarget(nullptr);
    idle = 0.0;
}
