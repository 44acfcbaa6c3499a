// The client's objects: those the server adds, and the states, deaths and
// targets of its own airplanes that it sends.

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "network/avairplanestatecodec.h"
#include "network/avnetclientflight.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avsocketclient.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponrecord.h"

// Decodes the payload and leaves at the first check that fails, so a key reaches AddAirplane or
// AddGround only when it is in range and not yet in use. A kind other than AVNETOBJECT_AIRPLANE is
// added as a ground object.
void AvNetClientFlight::ReceiveAddObject(const unsigned char *payload, int length)
{
    AvNetAddObject o;
    AvDecodeAddObject(o, payload, length);
    if (o.id > AVNET_KEY_MAX) {
        client->GetLog().AddF("NOTICE : Object #%u cannot be added.", o.id);
        return;
    }
    // A repeated add leaves the existing object untouched and is only logged; the server gets no
    // error for it, unlike a failed creation.
    if (sim.FindObjectByKey(o.id) != nullptr) {
        client->GetLog().AddF("NOTICE : %s #%u already exists.", o.kind == AVNETOBJECT_AIRPLANE ? "Air" : "Gnd",
                              o.id);
        return;
    }
    if (o.kind == AVNETOBJECT_AIRPLANE) {
        AddAirplane(o);
    } else {
        AddGround(o);
    }
}

namespace {

void SendCannotAdd(AvSocketClient &client)
{
    unsigned char payload[8];
    // The encoder fills payload and returns its length while the arguments are evaluated, so the
    // bytes are ready before SendToServer runs.
    client.SendToServer(AvEncodeWordPayload(payload, AVNETCMD_ERROR, AVNETERR_CANNOT_ADD_OBJECT), payload);
}

KwVec3 PositionOf(const AvNetAddObject &o)
{
    return KwVec3(o.position[0], o.position[1], o.position[2]);
}

KwAttitude AttitudeOf(const AvNetAddObject &o)
{
    return KwAttitude(o.attitude[0], o.attitude[1], o.attitude[2]);
}

}  // namespace

// An object whose key could not be taken is not kept: the server's later
// commands would reach another object or none.
void AvNetClientFlight::AddGround(const AvNetAddObject &o)
{
    AvGround *g = sim.GetWorld()->AddGround(o.templateName, o.id);
    // The key is set by hand only when the world gave another one than asked for. If o.id is 12
    // and the ground came back with 9, SetSearchKey(12) is tried, and a result other than 1
    // deletes the ground. g must then be null, because the test below decides by it whether to
    // report the failure.
    if (g != nullptr && g->GetSearchKey() != o.id && g->SetSearchKey(o.id) != 1) {
        sim.DeleteGround(g);
        g = nullptr;
    }
    if (g == nullptr) {
        SendCannotAdd(*client);
        return;
    }
    g->placement.tag.Set(o.hasTag == 1 ? o.tag : o.userName);
    g->GetProperty().SetPosition(PositionOf(o));
    g->GetProperty().SetAttitude(AttitudeOf(o));
    g->GetProperty().data.flags = (int)o.groundFlags;
    g->iff = o.iff;
    g->externallyControlled = o.remote != 0 ? 1 : 0;
    g->primaryTarget = o.primaryTarget;
    g->placement.sceneryId = (int)o.sceneryId;
    // A carrier gets zero speed and turn limits whatever o.remote says.
    if (g->GetProperty().IsAircraftCarrier()) {
        g->SendCommand("MAXSPEED 0kt");
        g->SendCommand("MAXROTAT 0deg");
    }
}

// Unlike AddGround, this does not fail on an unknown template name: the world's first template
// takes its place, and the substitution is logged.
void AvNetClientFlight::AddAirplane(const AvNetAddObject &o)
{
    AvWorld &world = *sim.GetWorld();
    const char *name = o.templateName;
    if (world.GetAirplaneTemplate(name) == nullptr) {
        client->GetLog().Add("Unknown Airplane is specified.");
        name = world.GetAirplaneTemplateName(0);
        if (name != nullptr) {
            client->GetLog().AddF("Assuming it is %s.", name);
        }
    }
    // name is null here only when there was no first template to fall back on; a then stays null
    // and the server is told that the object cannot be added.
    AvAirplane *a = name != nullptr ? world.AddAirplane(name, 0, o.id) : nullptr;
    if (a != nullptr && a->GetSearchKey() != o.id && a->SetSearchKey(o.id) != 1) {
        sim.DeleteAirplane(a);
        a = nullptr;
    }
    if (a == nullptr) {
        SendCannotAdd(*client);
        return;
    }
    a->placement.tag.Set(o.hasTag == 1 ? o.tag : o.userName);
    a->GetProperty().SetPositionAndAttitude(PositionOf(o), AttitudeOf(o));
    // Any nonzero remote becomes 1, which keeps the airplane out of SendAirplaneStates,
    // DetectStateChanges and SendQueryAirState: those handle the client's own airplanes only.
    a->externallyControlled = o.remote != 0 ? 1 : 0;
    a->iff = o.iff;
    a->placement.sceneryId = (int)o.sceneryId;
    // An answer other than 1 counts as forbidden, here and for the unguided weapons below.
    if (client->AllowsGuidedMissiles() != 1) {
        a->GetProperty().UnloadAAM();
        a->GetProperty().UnloadAGM();
    }
    if (client->AllowsUnguidedWeapons() != 1) {
        a->GetProperty().UnloadUnguidedWeapon();
    }
}

void AvNetClientFlight::SendAirplaneStates()
{
    // The time is read once, so the airplane states sent in one pass carry the same time.
    const double now = *sim.GetCurrentTime();
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if (a->externallyControlled != 0) {
            continue;
        }
        if (a->IsAlive() != 1) {
            // DetectStateChanges sends the first death message and sets this counter to 2, so the
            // next two passes repeat the message and leave it at 0: three messages for one death.
            if (a->netCounter[0] > 0) {
                --a->netCounter[0];
                AvNetObjectEvent dead = {a->GetSearchKey(), 0};
                unsigned char payload[12];
                client->SendToServer(AvEncodeObjectEvent(payload, AVNETCMD_AIRPLANEDEAD, dead), payload);
            }
            continue;
        }
        const AvAirplaneProperty &p = a->GetProperty();
        unsigned char payload[AVAIRPLANESTATE_MAX_LENGTH], turret[AVTURRETSTATE_MAX_LENGTH];
        int id = (int)a->GetSearchKey();
        int length = client->UsesShortStates() == 1 ? AvEncodeAirplaneState(payload, p, id, now, 1) : 0;
        // A length of 0 comes from a session without short states or from the short encoding
        // itself; both cases use the other form.
        if (length == 0) {
            length = AvEncodeAirplaneState(payload, p, id, now, 0);
        }
        client->SendToServer(length, payload);
        int turretLength = AvEncodeTurretState(turret, p, id);
        if (turretLength > 0 && AvNetVersionHas(client->GetServerVersion(), AVNETFEATURE_TURRETSTATE) == 1) {
            client->SendToServer(turretLength, turret);
        }
    }
}

void AvNetClientFlight::DetectStateChanges()
{
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if (a->externallyControlled != 0) {
            continue;
        }
        unsigned char payload[AVNET_PAYLOAD_BUFFER];
        // alive remembers what was last announced, while IsAlive tells the present state. They
        // differ in this way once per death, because alive is cleared here.
        if (a->alive == 1 && a->IsAlive() != 1) {
            AvNetObjectEvent dead = {a->GetSearchKey(), 0};
            client->SendToServer(AvEncodeObjectEvent(payload, AVNETCMD_AIRPLANEDEAD, dead), payload);
            a->alive = 0;
            a->netCounter[0] = 2;
        }
        const AvAirplaneProperty &p = a->GetProperty();
        // Index 0 is the air target and index 1 the ground target, in step with last below. Keys
        // are compared, so only a change of target sends a message, not each pass.
        const unsigned targets[2] = {AvKeyOf(p.GetAAMTarget()), AvKeyOf(p.GetAGMTarget())};
        unsigned *last[2] = {&a->lastAirTargetKey, &a->lastGroundTargetKey};
        for (int i = 0; i < 2; ++i) {
            if (targets[i] != *last[i]) {
                *last[i] = targets[i];
                // No target travels as -1, which AvNetFindObject resolves to null, so giving up a
                // target is announced like choosing one.
                AvNetTarget t = {(int)a->GetSearchKey(), 1,
                                 targets[i] == AVEXISTENCE_NO_KEY ? -1 : (int)targets[i], i == 0 ? 1 : 0};
                client->SendToServer(AvEncodeTarget(payload, t), payload);
            }
        }
    }
}

int AvNetClientFlight::SendQueryAirState()
{
    KwLog(KWLOG_INFO, "SendQueryAirState\n");
    AvNetIdList list;
    list.kind = 0;
    list.count = 0;
    // Airplanes after the 56th local one are neither asked for nor have their received states
    // reset.
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr && list.count < 56;
         a = sim.FindNextAirplane(a)) {
        if (a->externallyControlled == 0) {
            AvNetReceivedStates &r = table.Received(a->GetSearchKey());
            // A negative remoteTime is how KeepBestState knows that nothing was applied or
            // received, so the next state for this key is taken whatever its times are.
            r.previous.localTime = r.previous.remoteTime = -1.0;
            r.latest.localTime = r.latest.remoteTime = -1.0;
            list.ids[list.count++] = a->GetSearchKey();
        }
    }
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    return client->SendToServer(AvEncodeIdList(payload, AVNETCMD_QUERYAIRSTATE, list), payload);
}

// Clearing alive here keeps DetectStateChanges from taking this for a fresh death, while the
// counter of 2 still lets SendAirplaneStates send the death message twice.
void AvNetClientFlight::LeaveAirplane(AvAirplane &a)
{
    client->SendLeaveAirplane(a.GetSearchKey(), 0);
    a.GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    a.alive = 0;
    a.netCounter[0] = 2;
}
