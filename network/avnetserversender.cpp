// The server's transfer of the world to its clients: fields, the airplane
// list, ground objects, airplanes with their data lines and loads.

#include "network/avnetserversender.h"

#include <stdio.h>
#include <string.h>

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "network/avairplanestatecodec.h"
#include "network/avnetcommand.h"
#include "network/avnetobjects.h"
#include "network/avnetpayload.h"
#include "network/avnetworkconfig.h"
#include "network/avsocketserver.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

// Turns the simulation's fields, ground objects and airplanes into messages in the form each
// client's version reads, and queues them slot by slot. SendWorld gives a slot everything in a
// fixed order, while AnnounceNewAirplane gives one airplane to every slot; both build on
// SendAirplane, which sends the object first and then the lines that name it by key. The
// constructor leaves the session pointer null, so Attach must run before any send.
AvNetServerSender::AvNetServerSender(AvNetworkSimulation &sim, const AvNetworkConfig &config, AvNetObjectTable &table)
    : sim(sim), config(config), table(table)
{
}

int AvNetServerSender::SendWorld(int slot)
{
    for (int i = 0; i < sim.GetNumField(); ++i) {
        char name[AVNET_NAME_SIZE];
        KwVec3 position;
        KwAttitude attitude;
        // The left side fills name, position and attitude, and the right side reads them only when
        // it succeeded, so the order of the two tests matters. A single field that fails ends the
        // whole transfer.
        if (sim.GetLoadedField(name, sizeof(name), &position, &attitude, i) != 1 ||
            SendField(slot, name, 0, position, attitude) != 1) {
            server->GetLog().Add("Failed to send field list.");
            return 0;
        }
    }
    SendAirplaneList(slot);
    // A ground object that fails to go out does not end the loop; only the slot's loss of its
    // log-on does.
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr && server->IsLoggedOn(slot) == 1;
         g = sim.FindNextGround(g)) {
        if (g->IsAlive() == 1) {
            SendGround(slot, *g, 1);
        }
    }
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr && server->IsLoggedOn(slot) == 1;
         a = sim.FindNextAirplane(a)) {
        // The load names the airplane by key, so it follows only when the airplane itself was
        // taken by the queue.
        if (a->IsAlive() == 1 && SendAirplane(slot, *a, 1) == 1) {
            SendLoadOf(slot, *a);
        }
    }
    // The result tells whether the client is still logged on, not that every object reached it.
    return server->IsLoggedOn(slot);
}

int AvNetServerSender::SendField(int slot, const char *name, int createGround, const KwVec3 &position,
                                 const KwAttitude &attitude)
{
    AvNetLoadField f;
    // Clearing the struct first gives every member not set below a defined zero before it is
    // encoded.
    memset(&f, 0, sizeof(f));
    snprintf(f.field, sizeof(f.field), "%s", name);
    f.flags = createGround != 0 ? 1u : 0u;
    // The simulation's coordinates are narrowed to float for the message; a name longer than the
    // field's buffer is cut by snprintf, which still ends it with a zero.
    for (int i = 0; i < 3; ++i) {
        f.position[i] = (float)position[i];
    }
    f.attitude[0] = (float)attitude.h();
    f.attitude[1] = (float)attitude.p();
    f.attitude[2] = (float)attitude.b();
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return server->SendPriority(slot, AvEncodeLoadField(payload, f), payload);
}

namespace {

void PlaceOf(AvNetAddObject &o, const AvExistence &object)
{
    const KwVec3 &p = object.GetPosition();
    const KwAttitude &a = object.GetAttitude();
    for (int i = 0; i < 3; ++i) {
        o.position[i] = (float)p[i];
    }
    o.attitude[0] = (float)a.h();
    o.attitude[1] = (float)a.p();
    o.attitude[2] = (float)a.b();
}

}  // namespace

int AvNetServerSender::SendAirplane(int slot, const AvAirplane &a, int remote)
{
    AvNetAddObject o;
    memset(&o, 0, sizeof(o));
    o.kind = AVNETOBJECT_AIRPLANE;
    o.remote = remote;
    o.id = a.GetSearchKey();
    o.iff = a.iff;
    PlaceOf(o, a);
    if (a.GetProperty().IsOnCarrier() == 1) {
        o.position[1] += 0.3f;  // the deck is found again from above
    }
    snprintf(o.userName, sizeof(o.userName), "%s", a.placement.tag.GetArray());
    snprintf(o.templateName, sizeof(o.templateName), "%s", a.GetProperty().GetIdentifier());
    o.sceneryId = (unsigned)a.placement.sceneryId;
    o.hasTag = o.userName[0] != 0 ? 1 : 0;
    snprintf(o.tag, sizeof(o.tag), "%s", a.placement.tag.GetArray());
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    // All later lines refer to the airplane by its id, so when the object was not taken nothing
    // more is sent. Once it was, the method returns 1 without looking at the results of the lines.
    if (server->SendToClient(slot, AvEncodeAddObject(payload, o), payload) != 1) {
        return 0;
    }
    SendAirplaneLines(slot, a);
    unsigned v = server->GetClientVersion(slot);
    if (AvNetVersionHas(v, AVNETFEATURE_GUNSIGHTLINE) == 1) {
        // The sight is on only when the configuration does not forbid it and the airplane has one:
        // noGunSight at 1 gives FALSE whatever the airplane has.
        int sight = config.noGunSight != 1 && a.GetProperty().HasGunSight() == 1;
        SendAirplaneCommand(slot, o.id, sight ? "GUNSIGHT TRUE" : "GUNSIGHT FALSE");
    }
    // These zeros follow the data lines so that they have the last word over what those lines set.
    // The fourth line goes only to clients that know the newer weapon kinds.
    if (config.useUnguidedWeapon != 1) {
        SendAirplaneCommand(slot, o.id, "INITIGUN 0");
        SendAirplaneCommand(slot, o.id, "INITBOMB 0");
        SendAirplaneCommand(slot, o.id, "INITRCKT 0");
        if (AvNetVersionHas(v, AVNETFEATURE_NEWWEAPONKINDS) == 1) {
            SendAirplaneCommand(slot, o.id, "INITB250 0");
        }
    }
    return 1;
}

// The property as data-file lines in the client's version: the lines, then
// the turret lines, each group after the queue went out.
int AvNetServerSender::SendAirplaneLines(int slot, const AvAirplane &a)
{
    KwArray<KwString> lines, turretLines;
    // The client's version is passed along so that the lines come out in a form it can read; the
    // same airplane may therefore give different lines to two clients.
    a.GetProperty().SaveDataFile(lines, turretLines, (int)server->GetClientVersion(slot));
    const KwArray<KwString> *groups[2] = {&lines, &turretLines};
    for (const KwArray<KwString> *group : groups) {
        server->FlushClient(slot, 0);
        for (int i = 0; i < group->GetN() && server->IsLoggedOn(slot) == 1; ++i) {
            SendAirplaneCommand(slot, a.GetSearchKey(), (*group)[i].GetArray());
        }
    }
    return server->IsLoggedOn(slot);
}

int AvNetServerSender::SendGround(int slot, const AvGround &g, int remote)
{
    const AvGroundProperty &p = g.GetProperty();
    AvNetAddObject o;
    memset(&o, 0, sizeof(o));
    o.kind = AVNETOBJECT_GROUND;
    o.remote = remote;
    o.id = g.GetSearchKey();
    o.iff = g.iff;
    PlaceOf(o, g);
    snprintf(o.templateName, sizeof(o.templateName), "%s", p.GetIdentifier());
    o.sceneryId = (unsigned)g.placement.sceneryId;
    // Any one of the three is enough: an object with an empty tag and no flags still gets 1 here
    // when it is a primary target.
    o.hasTag = g.placement.tag.Strlen() > 0 || p.data.flags != 0 || g.primaryTarget != 0 ? 1 : 0;
    snprintf(o.tag, sizeof(o.tag), "%s", g.placement.tag.GetArray());
    o.groundFlags = (unsigned)p.data.flags;
    o.primaryTarget = g.primaryTarget != 0 ? 1 : 0;
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    int length = AvEncodeAddObject(payload, o);
    // Carriers, and objects whose VOR range is above the tolerance, take the priority path and
    // return its result directly; a failure there does not write the timeout entry used below.
    if (p.IsAircraftCarrier() || p.GetVorRange() > KwTolerance) {
        return server->SendPriority(slot, length, payload);
    }
    if (server->SendToClient(slot, length, payload) != 1) {
        server->GetLog().Add("TIMEOUT while sending object");
        return 0;
    }
    return 1;
}

int AvNetServerSender::SendAirplaneList(int slot)
{
    if (server->IsLoggedOn(slot) != 1 ||
        AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_CONFIGLINE) != 1) {
        return 0;
    }
    AvWorld &world = *sim.GetWorld();
    unsigned char payload[AVNET_PAYLOAD_MAX];
    // The list writes into payload directly, so the buffer must outlive it and holds the message
    // that each send hands over.
    AvNetAirplaneList list(payload);
    for (int i = 0; i < world.CountAirplaneTemplates(); ++i) {
        // A result of 1 means the message is full and has to go now. The name is not added again
        // after Clear, so Add must already have stored it by then.
        if (list.Add(world.GetAirplaneTemplateName(i)) == 1) {
            int sent = server->SendPriority(slot, list.Length(), payload);
            server->GetLog().Add(sent == 1 ? "Sending Airplane List..." : "Failed to send Airplane List!");
            list.Clear();
        }
    }
    // What is left after the last full message goes out here. With nothing left, as when there are
    // no templates at all, the result is 1.
    return list.Count() > 0 ? server->SendToClient(slot, list.Length(), payload) : 1;
}

int AvNetServerSender::SendAirplaneState(int slot, const AvAirplane &a)
{
    unsigned char payload[AVAIRPLANESTATE_MAX_LENGTH];
    int length = AvEncodeAirplaneState(payload, a.GetProperty(), (int)a.GetSearchKey(), *sim.GetCurrentTime(), 0);
    return server->SendToClient(slot, length, payload);
}

void AvNetServerSender::AnnounceNewAirplane(const AvAirplane &a, int remote)
{
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        // The state follows only where the airplane was taken, so no client gets a state for an
        // airplane it was not sent. Every slot gets the same remote flag.
        if (server->IsLoggedOn(slot) == 1 && SendAirplane(slot, a, remote) == 1) {
            SendAirplaneState(slot, a);
        }
    }
}

// Clients older than the weapon-load command get the counts as lines.
void AvNetServerSender::SendLoadOf(int slot, const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    unsigned v = server->GetClientVersion(slot);
    if (AvNetVersionHas(v, AVNETFEATURE_WEAPONLOAD) != 1) {
        // The two arrays run in parallel and must keep the same order and length: at i = 2 the
        // count of AVWEAPON_B500 goes out as INITBOMB.
        static const int kinds[] = {AVWEAPON_AIM9, AVWEAPON_AGM65, AVWEAPON_B500, AVWEAPON_ROCKET};
        static const char *const names[] = {"INITIAAM", "INITIAGM", "INITBOMB", "INITRCKT"};
        char line[64];
        for (int i = 0; i < 4; ++i) {
            snprintf(line, sizeof(line), "%s %d", names[i], p.GetNumWeapon(kinds[i]));
            SendAirplaneCommand(slot, a.GetSearchKey(), line);
        }
        snprintf(line, sizeof(line), "SMOKEOIL %lfkg", p.GetSmokeOil());
        SendAirplaneCommand(slot, a.GetSearchKey(), line);
        return;
    }
    AvNetWeaponLoad load;
    memset(&load, 0, sizeof(load));
    load.id = a.GetSearchKey();
    load.count = AvNetWeaponPairs(a, load.values, AVNET_WEAPONLOAD_MAX);
    // The values are kind and count in turn, so the step of 2 touches the kinds alone: with a
    // count of 4, entries 0 and 2 are rewritten and 1 and 3 stay. The version test in the
    // condition skips the loop for clients that know the newer kinds.
    for (int i = 0; i < load.count && AvNetVersionHas(v, AVNETFEATURE_NEWWEAPONKINDS) != 1; i += 2) {
        load.values[i] = (short)AvNetOlderWeaponKind(load.values[i]);
    }
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    server->SendToClient(slot, AvEncodeWeaponLoad(payload, load), payload);
}
