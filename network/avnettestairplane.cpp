// Test airplanes: a computer-flown sparring partner that a client may ask
// the server for. Each is of the type the client flies, on the enemy side
// (IFF 4), at the server's default start position, flown by a dogfight
// pilot; it is the server's, so its states go to every client. A server
// makes them only when its configuration allows (TESTAIRPLN), and a client
// may have at most that many flying at once; those of a client that left
// leave when the next one is asked for, so no peer grows everyone's world
// without bound, not even by coming back.

#include <stdio.h>

#include "network/avnetcommand.h"
#include "network/avnetobjects.h"
#include "network/avnetserverflight.h"
#include "network/avnetworkconfig.h"
#include "network/avsocketserver.h"
#include "simulation/mission/avmissionpilots.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"

namespace {

const int kTestAirplaneIff = 3;
const double kTestAirplaneGLimit = 7.0;
const double kTestAirplaneMinimumAltitude = 100.0;  // m

}  // namespace

int AvNetServerFlight::CountTestAirplanes(int slot) const
{
    int n = 0;
    for (const auto &entry : testAirplanes) {
        const AvAirplane *a = AvNetFindAirplane(sim, entry.first);
        n += a != nullptr && a->IsAlive() == 1 && entry.second.slot == slot &&
                     entry.second.serial == server->GetClientSerial(slot)
                 ? 1
                 : 0;
    }
    return n;
}

void AvNetServerFlight::RetireTestAirplanes()
{
    for (auto entry = testAirplanes.begin(); entry != testAirplanes.end();) {
        const AvAirplane *a = AvNetFindAirplane(sim, entry->first);
        const int slot = entry->second.slot;
        const bool asker = server->IsLoggedOn(slot) == 1 && server->GetClientSerial(slot) == entry->second.serial;
        if (a != nullptr && a->IsAlive() == 1 && asker) {
            ++entry;
            continue;
        }
        if (a != nullptr && a->IsAlive() == 1) {
            server->BroadcastAirplaneDead(entry->first, 1);
        }
        entry = testAirplanes.erase(entry);
    }
}

int AvNetServerFlight::RefuseTestAirplane(int slot, const char *why)
{
    server->GetLog().AddF("User %s asked for a test airplane; %s", server->GetClientName(slot), why);
    server->SendError(slot, AVNETERR_REQUEST_REJECTED);
    return 0;
}

int AvNetServerFlight::AddTestAirplane(int slot)
{
    if (config.testAirplanes <= 0) {
        return RefuseTestAirplane(slot, "this server makes none.");
    }
    RetireTestAirplanes();
    const AvAirplane *own = AvNetFindAirplane(sim, server->GetClientAirplane(slot));
    if (own == nullptr || own->IsAlive() != 1) {
        return RefuseTestAirplane(slot, "it flies no airplane.");
    }
    char text[160];
    if (CountTestAirplanes(slot) >= config.testAirplanes) {
        snprintf(text, sizeof(text), "it has %d flying already.", config.testAirplanes);
        return RefuseTestAirplane(slot, text);
    }
    char type[128];
    snprintf(type, sizeof(type), "%s", own->GetProperty().GetIdentifier());
    const char *start = config.serverStartPosition;
    if (CheckStartPosition(text, sizeof(text), start, kTestAirplaneIff, type) != nullptr) {
        return RefuseTestAirplane(slot, text);
    }
    AvAirplane *a = sim.GetWorld()->AddAirplane(type, 0, 0);
    if (a == nullptr) {
        return RefuseTestAirplane(slot, "its airplane cannot be made.");
    }
    a->iff = kTestAirplaneIff;
    sim.GetWorld()->SettleAirplane(*a, 0, start);
    a->placement.tag.Set("TEST AIRPLANE");
    UnloadForbidden(*a);
    sender.AnnounceNewAirplane(*a, 1);
    AvDogfightOrders orders;
    orders.gLimit = kTestAirplaneGLimit;
    orders.minimumAltitude = kTestAirplaneMinimumAltitude;
    a->SetAutopilot(avMissionPilots.Get().MakeDogfight(orders));
    testAirplanes[a->GetSearchKey()] = Owner{slot, server->GetClientSerial(slot)};
    server->GetLog().AddF("User %s asked for a test airplane; it flies from %s.", server->GetClientName(slot), start);
    return 1;
}
