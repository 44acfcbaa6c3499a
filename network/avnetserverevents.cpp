// The server's events to its clients: launches, damage, targets, airplane
// commands, weapon loads, ground deaths and revivals, the environment and
// notices.

#include <stdio.h>
#include <string.h>

#include "network/avnetcommand.h"
#include "network/avnetobjects.h"
#include "network/avnetpayload.h"
#include "network/avnetserversender.h"
#include "network/avnetworkconfig.h"
#include "network/avsocketserver.h"
#include "network/avweaponlaunchcodec.h"
#include "simulation/avnetworksimulation.h"
#include "world/data/avflightconfig.h"
#include "world/ground/avground.h"
#include "world/sky/avweather.h"

namespace {

// Every logged-on slot but one that reads the feature.
template <class Send>
void ToClients(AvSocketServer &server, int exceptSlot, AvNetFeature feature, Send send)
{
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        // The logon test comes first, so the version is asked of logged-on slots only.
        if (slot != exceptSlot && server.IsLoggedOn(slot) == 1 &&
            AvNetVersionHas(server.GetClientVersion(slot), feature) == 1) {
            send(slot);
        }
    }
}

}  // namespace

// A rocket goes to clients that know rockets, the newer kinds to older
// clients as the kinds they know (that copy encoded once).
void AvNetServerSender::BroadcastWeaponLaunch(const AvWeaponLaunch &launch, int exceptSlot)
{
    unsigned char payload[AVWEAPONLAUNCH_MAX_LENGTH], older[AVWEAPONLAUNCH_MAX_LENGTH];
    int length = AvEncodeWeaponLaunch(payload, launch);
    AvWeaponLaunch converted = launch;
    converted.kind = AvNetOlderWeaponKind(launch.kind);
    int olderLength = AvEncodeWeaponLaunch(older, converted);
    // The airplane command feature also stands for knowing rockets: a client without it gets no
    // launch at all, not even the converted copy.
    AvNetFeature feature = launch.kind == AVWEAPON_ROCKET ? AVNETFEATURE_AIRPLANECOMMAND : AVNETFEATURE_VERSION;
    ToClients(*server, exceptSlot, feature, [&](int slot) {
        if (AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_NEWWEAPONKINDS) == 1) {
            server->SendToClient(slot, length, payload);
        } else {
            // The two copies may differ in length, so each goes out with its own.
            server->SendToClient(slot, olderLength, older);
        }
    });
}

// No version is tested here, unlike for launches: one encoding serves every client that
// SendToAllExcept reaches.
void AvNetServerSender::BroadcastDamage(const AvNetDamage &damage, int exceptSlot)
{
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    int length = AvEncodeDamage(payload, damage);
    server->SendToAllExcept(exceptSlot, length, payload);
}

void AvNetServerSender::BroadcastTarget(const AvNetTarget &target, int exceptSlot)
{
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    int length = AvEncodeTarget(payload, target);
    server->SendToAllExcept(exceptSlot, length, payload);
}

// Returns 0 without sending when the client's version has no airplane commands, so callers may
// offer a line to a slot without testing first. Otherwise the result is that of SendToClient.
int AvNetServerSender::SendAirplaneCommand(int slot, unsigned key, const char *line)
{
    if (AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_AIRPLANECOMMAND) != 1) {
        return 0;
    }
    AvNetAirplaneCommand c;
    memset(&c, 0, sizeof(c));
    c.id = key;
    // A line longer than the field is cut, and still ends in a zero.
    snprintf(c.line, sizeof(c.line), "%s", line);
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return server->SendToClient(slot, AvEncodeAirplaneCommand(payload, c), payload);
}

void AvNetServerSender::BroadcastAirplaneCommand(unsigned key, const char *line, int exceptSlot)
{
    ToClients(*server, exceptSlot, AVNETFEATURE_AIRPLANECOMMAND,
              [&](int slot) { SendAirplaneCommand(slot, key, line); });
}

// Tells the clients an airplane's weapons in one of two ways: as one payload to those that know
// weapon loads, or as command lines with a total per weapon to the older ones. values holds (kind,
// count) pairs, and count is the number of shorts, not of pairs.
void AvNetServerSender::BroadcastWeaponLoad(unsigned key, int count, const short *values)
{
    AvNetWeaponLoad load;
    memset(&load, 0, sizeof(load));
    load.id = key;
    // Clearing the lowest bit drops a kind that has no count behind it: 7 shorts become 6, three
    // whole pairs. The copy below relies on this bound to stay inside load.values.
    load.count = (count < AVNET_WEAPONLOAD_MAX ? count : AVNET_WEAPONLOAD_MAX) & ~1;
    memcpy(load.values, values, sizeof(short) * (size_t)load.count);
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    int length = AvEncodeWeaponLoad(payload, load);
    ToClients(*server, AVNETSERVER_NO_SLOT, AVNETFEATURE_WEAPONLOAD,
              [&](int slot) { server->SendToClient(slot, length, payload); });
    // This line goes to both groups, since BroadcastAirplaneCommand asks for airplane commands and
    // not for the lack of weapon loads.
    if (config.useUnguidedWeapon != 1) {
        BroadcastAirplaneCommand(key, "INITIGUN 0", AVNETSERVER_NO_SLOT);
    }
    // kinds and names are read with the same index, so their order must agree, and the loop's 4
    // must follow their size. A kind missing here is not told to older clients.
    static const int kinds[] = {AVWEAPON_AIM9, AVWEAPON_AGM65, AVWEAPON_B500, AVWEAPON_ROCKET};
    static const char *const names[] = {"INITIAAM", "INITIAGM", "INITBOMB", "INITRCKT"};
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        if (server->IsLoggedOn(slot) != 1 ||
            AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_WEAPONLOAD) == 1) {
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            int n = 0;
            // Pairs of the same kind add up: AIM9 2, B500 4, AIM9 2 gives "INITIAAM 4". A kind not
            // loaded still sends its line with 0, so the client does not keep a count of its own.
            for (int i = 0; i + 1 < load.count; i += 2) {
                n += load.values[i] == kinds[k] ? load.values[i + 1] : 0;
            }
            char line[64];
            snprintf(line, sizeof(line), "%s %d", names[k], n);
            SendAirplaneCommand(slot, key, line);
        }
    }
}

// The server's own object is marked dead before the clients are told. A key that finds no object
// changes nothing here, but the event is still sent.
void AvNetServerSender::BroadcastGroundDead(unsigned key, int flag)
{
    if (AvGround *g = AvNetFindGround(sim, key)) {
        g->GetProperty().SetState(1);
        g->alive = 0;
    }
    // Room for the command word, the key and the flag, 4 bytes each.
    unsigned char payload[12];
    AvNetObjectEvent dead = {key, flag};
    int length = AvEncodeObjectEvent(payload, AVNETCMD_GROUNDDEAD, dead);
    server->SendToAllExcept(AVNETSERVER_NO_SLOT, length, payload);
}

// The next ground send states every object again: its last strength sent
// is made to differ.
void AvNetServerSender::BroadcastReviveGround()
{
    unsigned char payload[4];
    int length = AvEncodeBarePayload(payload, AVNETCMD_REVIVEGROUND);
    ToClients(*server, AVNETSERVER_NO_SLOT, AVNETFEATURE_REVIVEGROUND,
              [&](int slot) { server->SendToClient(slot, length, payload); });
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        // The table keeps the strength last sent for each key. With a strength of 10 it now holds
        // 11, so the two differ even for an object that was never hit.
        table.Ground(g->GetSearchKey()).strength = g->GetProperty().status.strength + 1;
        g->GetProperty().SetPosition(g->GetPosition());
        g->GetProperty().SetAttitude(g->GetAttitude());
        g->alive = 1;
    }
}

namespace {

// An option the server forces (1 on, 2 off) or only reports (3).
void Override(int mode, int (AvNetworkSimulation::*set)(int), AvNetworkSimulation &sim)
{
    // Modes 0 and 3 leave the simulation's own setting as it is.
    if (mode == 1 || mode == 2) {
        (sim.*set)(mode == 1 ? 1 : 0);
    }
}

// Gives two neighbouring bits, so that a reader can tell "off" from "not told". With a valueBit of
// 4, a reported option that is on gives 12, one that is off gives 8, and mode 0 gives 0. The bit
// above valueBit must therefore stay free of other options.
unsigned ReportBits(int mode, int value, unsigned valueBit)
{
    return mode != 0 ? valueBit * 2 | (value != 0 ? valueBit : 0u) : 0u;
}

}  // namespace

int AvNetServerSender::SendEnvironment(int slot)
{
    // Forcing comes before the options are read, so the bits below report the forced state. It
    // changes the simulation for everyone, though the payload goes to one slot.
    Override(config.sendBlackOut, &AvNetworkSimulation::SetBlackOut, sim);
    Override(config.sendMidAir, &AvNetworkSimulation::SetMidAirCollision, sim);
    Override(config.sendLandAnywhere, &AvNetworkSimulation::SetCanLandAnywhere, sim);
    const AvFlightConfig &fc = sim.GetFlightConfig();
    AvNetEnvironment e;
    memset(&e, 0, sizeof(e));
    e.night = sim.GetEnvironment() != 0 ? 1 : 0;
    const KwVec3 &wind = sim.GetWeather().GetWind();
    for (int i = 0; i < 3; ++i) {
        e.wind[i] = (float)wind[i];
    }
    e.visibility = (float)sim.GetWeather().GetVisibility();
    // Fog has a single bit and no mode: it is stated as the weather has it.
    e.options = (sim.GetWeather().GetFog() != 0 ? AVNETENV_FOG : 0u) |
                ReportBits(config.sendBlackOut, fc.blackOut, AVNETENV_BLACKOUT) |
                ReportBits(config.sendMidAir, fc.midAirCollision, AVNETENV_MIDAIR) |
                ReportBits(config.sendLandAnywhere, fc.landAnywhere, AVNETENV_LANDANYWHERE);
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return server->SendToClient(slot, AvEncodeEnvironment(payload, e), payload);
}

// Reaches three audiences: the log, the person at the server through the simulation's messages,
// and the clients as a text message.
void AvNetServerSender::BroadcastNotice(const char *text)
{
    server->GetLog().Add(text);
    sim.AddTimedMessage(text);
    server->BroadcastTextMessage(text);
}
