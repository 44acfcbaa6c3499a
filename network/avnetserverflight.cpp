// The flight a server serves: the session's host and the weapon store's
// peer.

#include "network/avnetserverflight.h"

#include <stdio.h>
#include <string.h>

#include "network/avnetpayload.h"
#include "network/avnetworkconfig.h"
#include "network/avsocketserver.h"
#include "simulation/avnetworksimulation.h"
#include "world/airplane/avairplane.h"
#include "world/data/avflightconfig.h"

AvNetServerFlight::AvNetServerFlight(AvNetworkSimulation &sim, const AvNetworkConfig &config)
    : sim(sim), config(config), sender(sim, config, table), serverAirplane(AVEXISTENCE_NO_KEY)
{
}

void AvNetServerFlight::Attach(AvSocketServer *session)
{
    server = session;
    sender.Attach(session);
    sim.SetSocketServer(session != nullptr ? this : nullptr);
}

const char *AvNetServerFlight::GetUserName() const
{
    return server != nullptr ? server->GetUserName() : "";
}

int AvNetServerFlight::SendWorld(AvSocketServer &, int slot)
{
    return sender.SendWorld(slot);
}

void AvNetServerFlight::KillAirplane(unsigned key)
{
    AvNetSetAirplaneDead(AvNetFindAirplane(sim, key));
}

int AvNetServerFlight::GetLiveAirplane(unsigned key, int &iff) const
{
    const AvAirplane *a = AvNetFindAirplane(sim, key);
    iff = a != nullptr ? a->iff : 0;
    return a != nullptr && a->IsAlive() == 1 ? 1 : 0;
}

int AvNetServerFlight::GetServerAirplane(unsigned &key, int &iff) const
{
    key = serverAirplane;
    return GetLiveAirplane(serverAirplane, iff);
}

void AvNetServerFlight::ShowMessage(const char *text)
{
    sim.AddTimedMessage(text);
}

double AvNetServerFlight::GetRadarAltitude() const
{
    return sim.GetFlightConfig().radarAltitude;
}

void AvNetServerFlight::SendWeaponLaunch(const AvWeaponLaunch &launch)
{
    if (server != nullptr) {
        sender.BroadcastWeaponLaunch(launch, AVNETSERVER_NO_SLOT);
    }
}

void AvNetServerFlight::SendDamage(const AvExistence *victim, const AvExistence *attacker, int damage, int kind)
{
    if (server == nullptr || victim == nullptr) {
        return;
    }
    AvNetDamage d;
    d.victimIsAirplane = victim->IsAirplane() == 1 ? 1 : 0;
    d.victimId = (int)victim->GetSearchKey();
    d.attackerIsAirplane = attacker != nullptr && attacker->IsAirplane() == 1 ? 1 : 0;
    d.attackerId = attacker != nullptr ? (int)attacker->GetSearchKey() : -1;
    d.damage = damage;
    d.weaponKind = kind;
    sender.BroadcastDamage(d, AVNETSERVER_NO_SLOT);
}

// ---- authority ----

int AvNetServerFlight::Flew(int slot, unsigned key) const
{
    auto found = owners.find(key);
    return found != owners.end() && found->second.slot == slot &&
                   found->second.serial == server->GetClientSerial(slot)
               ? 1
               : 0;
}

// An honest client names only the airplane it flies, or one it flew whose
// end may have crossed its frame on the wire; any other key, of a live
// airplane, a dead one or none at all, is a forgery.
AvNetServerFlight::Authority AvNetServerFlight::Check(int slot, unsigned key) const
{
    if (AvNetFindAirplane(sim, key) != nullptr && server->GetClientAirplane(slot) == key) {
        return AUTHORITY_MINE;
    }
    return Flew(slot, key) == 1 ? AUTHORITY_GONE : AUTHORITY_FOREIGN;
}

// 1 when the slot may act for the airplane; a client that spoke for a live
// airplane of someone else is disconnected.
int AvNetServerFlight::Obey(int slot, unsigned key, int command)
{
    switch (Check(slot, key)) {
    case AUTHORITY_MINE: return 1;
    case AUTHORITY_GONE: return 0;
    case AUTHORITY_FOREIGN: break;
    }
    char reason[128];
    snprintf(reason, sizeof(reason), "command %d for airplane %u, which it does not fly", command, key);
    server->RefuseClient(slot, reason);
    return 0;
}

void AvNetServerFlight::UnloadForbidden(AvAirplane &a) const
{
    AvAirplaneProperty &p = a.GetProperty();
    if (config.useMissile != 1) {
        p.UnloadAAM();
        p.UnloadAGM();
    }
    if (config.useUnguidedWeapon != 1) {
        p.UnloadUnguidedWeapon();
    }
}
