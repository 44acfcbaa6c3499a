// What clients send about the flight, taken only from the client that
// controls the object named (see avnetserverflight.h).

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "network/avairplanestatecodec.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avnetserverflight.h"
#include "network/avnetworkconfig.h"
#include "network/avpayloadio.h"
#include "network/avsocketserver.h"
#include "network/avweaponlaunchcodec.h"
#include "simulation/avnetworksimulation.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

// Carries out on the server what one client asks for or reports during the flight.
// ReceiveFlightCommand picks a handler by the payload's command; each handler decodes the payload,
// and those that change an object first have the claim checked, mostly by Obey with the slot and
// the object's key. Only after that is the shared simulation changed, the state table filled or
// the news passed on through the sender. Resends, state queries and the server's view only answer
// the asking slot, so they skip that check.
void AvNetServerFlight::ReceiveFlightCommand(AvSocketServer &, int slot, const unsigned char *payload, int length)
{
    int command = AvPayloadCommand(payload);
    switch (command) {
    case AVNETCMD_AIRSTATE: ReceiveAirState(slot, payload, length); break;
    case AVNETCMD_TURRETSTATE: ReceiveTurretState(slot, payload, length); break;
    case AVNETCMD_LEAVEAIRPLANE:
    case AVNETCMD_AIRPLANEDEAD: ReceiveObjectEvent(slot, payload, length); break;
    case AVNETCMD_TARGET: ReceiveTarget(slot, payload, length); break;
    case AVNETCMD_WEAPONLAUNCH: ReceiveLaunch(slot, payload, length); break;
    case AVNETCMD_DAMAGE: ReceiveDamage(slot, payload, length); break;
    case AVNETCMD_AIRPLANECOMMAND: ReceiveAirplaneCommand(slot, payload, length); break;
    case AVNETCMD_WEAPONLOAD: ReceiveWeaponLoad(slot, payload, length); break;
    case AVNETCMD_RESENDAIRPLANE:
    case AVNETCMD_RESENDGROUND: ReceiveResend(slot, payload, length); break;
    case AVNETCMD_QUERYAIRSTATE: ReceiveQueryAirState(slot, payload, length); break;
    case AVNETCMD_SERVERVIEWREQUEST: ReceiveServerView(slot, payload, length); break;
    case AVNETCMD_ENVIRONMENT: sender.SendEnvironment(slot); break;
    case AVNETCMD_JOINREQUEST: {
        AvNetJoinRequest request;
        AvDecodeJoinRequest(request, payload, length);
        ReceiveJoinRequest(slot, request);
        break;
    }
    case AVNETCMD_RESENDJOIN: ReceiveResendJoin(slot); break;
    case AVNETCMD_TESTAIRPLANE: AddTestAirplane(slot); break;
    // Clients never steer ground objects here, so both messages are refused without being decoded.
    // Commands not listed in the switch are dropped without an answer.
    case AVNETCMD_GNDSTATE:
    case AVNETCMD_GROUNDDEAD: server->RefuseClient(slot, "ground objects are the server's"); break;
    default: break;
    }
}

void AvNetServerFlight::ReceiveAirState(int slot, const unsigned char *payload, int length)
{
    AvAirplaneNetState s;
    // The decode comes first, so a payload that fails it never reaches Obey. In this message the
    // airplane's key is the word at byte 8, while the turret state has it at byte 4. The airplane
    // found below is used without a null test, so Obey must have returned 1 for the same key.
    if (AvDecodeAirplaneState(s, payload, length) != 1 || Obey(slot, AvPayloadWordAt(payload, length, 8), AVNETCMD_AIRSTATE) != 1) {
        return;
    }
    const AvAirplane *a = AvNetFindAirplane(sim, AvPayloadWordAt(payload, length, 8));
    if (a->alive == 1) {
        // The server's own clock is stamped on the state before it is stored. The airplane itself
        // is not moved here: the state only goes into the table under its key, and one for an
        // airplane already marked dead is dropped.
        s.localTime = *sim.GetCurrentTime();
        table.KeepBestState(a->GetSearchKey(), s);
    }
}

void AvNetServerFlight::ReceiveTurretState(int slot, const unsigned char *payload, int length)
{
    unsigned key = AvPayloadWordAt(payload, length, 4);
    if (Obey(slot, key, AVNETCMD_TURRETSTATE) != 1) {
        return;
    }
    AvAirplane *a = AvNetFindAirplane(sim, key);
    // The turret state is decoded straight into the airplane's property, which is why the
    // ownership check has to come before it. When the decode fails, only the sending client gets
    // the command line back.
    if (AvDecodeTurretState(a->GetProperty(), payload, length) != 1) {
        sender.SendAirplaneCommand(slot, key, "NMTURRET 0");
    }
}

// A leave takes the airplane from its slot; either way it dies everywhere.
void AvNetServerFlight::ReceiveObjectEvent(int slot, const unsigned char *payload, int length)
{
    AvNetObjectEvent e;
    int command = AvPayloadCommand(payload);
    AvDecodeObjectEvent(e, command, payload, length);
    // The check runs while the slot still holds its airplane; clearing the slot first would take
    // away the claim that Obey is asked to confirm.
    if (Obey(slot, e.id, command) != 1) {
        return;
    }
    if (command == AVNETCMD_LEAVEAIRPLANE) {
        server->SetClientAirplane(slot, AVEXISTENCE_NO_KEY);
        NotifyLeave(*AvNetFindAirplane(sim, e.id));
    }
    // Only the lowest bit of the client's flag is passed on: 3 goes out as 1 and 2 as 0.
    server->BroadcastAirplaneDead(e.id, e.flag & 1);
}

void AvNetServerFlight::ReceiveTarget(int slot, const unsigned char *payload, int length)
{
    AvNetTarget t;
    AvDecodeTarget(t, payload, length);
    if (t.isAirplane != 1) {
        server->RefuseClient(slot, "targets of ground objects are the server's");
        return;
    }
    // The sign is tested before the cast below, because -1 turned into an unsigned 32-bit key
    // would be 4294967295 and would be looked up as if it were real.
    if (t.id < 0) {
        server->RefuseClient(slot, "a target for no airplane of its own");
        return;
    }
    if (Obey(slot, (unsigned)t.id, AVNETCMD_TARGET) == 1) {
        // The other clients hear of the target from here, since DetectStateChanges passes over
        // airplanes that are externally controlled. The sending slot is left out, as it already
        // knows its own choice.
        sender.BroadcastTarget(t, slot);
        AvNetApplyTarget(sim, t);
    }
}

void AvNetServerFlight::ReceiveLaunch(int slot, const unsigned char *payload, int length)
{
    AvWeaponLaunch launch;
    AvDecodeWeaponLaunch(launch, payload, length);
    // A launch must name an airplane as its owner. As with targets, a negative key is refused
    // before it is cast to unsigned.
    if (launch.owner.isGround != 0 || launch.owner.key < 0) {
        server->RefuseClient(slot, "a launch without an airplane of its own");
        return;
    }
    if (Obey(slot, (unsigned)launch.owner.key, AVNETCMD_WEAPONLAUNCH) == 1) {
        sim.LaunchWeaponFromPacket(launch);
        sender.BroadcastWeaponLaunch(launch, slot);
    }
}

// Damage counts when the slot's airplane (or one it flew before) gave it.
void AvNetServerFlight::ReceiveDamage(int slot, const unsigned char *payload, int length)
{
    AvNetDamage d;
    AvDecodeDamage(d, payload, length);
    if (d.damage <= 0 || d.attackerIsAirplane != 1 || d.attackerId < 0) {
        server->RefuseClient(slot, "damage that is not its own airplane's, or none");
        return;
    }
    const unsigned attacker = (unsigned)d.attackerId;
    // The slot's present airplane is compared first, then those it flew before, so a weapon still
    // in the air counts after its pilot has changed airplanes. When neither matches, Obey is
    // called for its handling of the wrong claim; its result is not used and the damage is dropped
    // in either case.
    if (server->GetClientAirplane(slot) != attacker && Flew(slot, attacker) != 1) {
        Obey(slot, attacker, AVNETCMD_DAMAGE);
        return;
    }
    sender.BroadcastDamage(d, slot);
    int killed = 0;
    AvNetApplyDamage(sim, d, killed);
}

// The server's weapon rules hold after any line.
void AvNetServerFlight::ReceiveAirplaneCommand(int slot, const unsigned char *payload, int length)
{
    AvNetAirplaneCommand c;
    AvDecodeAirplaneCommand(c, payload, length);
    if (Obey(slot, c.id, AVNETCMD_AIRPLANECOMMAND) != 1) {
        return;
    }
    AvAirplane *a = AvNetFindAirplane(sim, c.id);
    a->SendCommand(c.line);
    // The line just run may have put weapons on the airplane, so the forbidden ones are taken off
    // after it, not before.
    UnloadForbidden(*a);
    sender.BroadcastAirplaneCommand(c.id, c.line, slot);
}

void AvNetServerFlight::ReceiveWeaponLoad(int slot, const unsigned char *payload, int length)
{
    AvNetWeaponLoad load;
    AvDecodeWeaponLoad(load, payload, length);
    if (Obey(slot, load.id, AVNETCMD_WEAPONLOAD) != 1) {
        return;
    }
    AvAirplane *a = AvNetFindAirplane(sim, load.id);
    int pairs[AVNET_WEAPONLOAD_MAX];
    for (int i = 0; i < load.count; ++i) {
        pairs[i] = load.values[i];
    }
    a->LoadWeapons(load.count, pairs);
    UnloadForbidden(*a);
    short values[AVNET_WEAPONLOAD_MAX];
    // The pairs are read back from the airplane after the unloading, so what goes out is the load
    // it really has, not the one asked for. BroadcastWeaponLoad leaves no slot out, so the asking
    // client is corrected too.
    int n = AvNetWeaponPairs(*a, values, AVNET_WEAPONLOAD_MAX);
    sender.BroadcastWeaponLoad(load.id, n, values);
}

void AvNetServerFlight::ReceiveResend(int slot, const unsigned char *payload, int length)
{
    unsigned key = 0;
    int command = AvPayloadCommand(payload);
    AvDecodeWordPayload(key, command, payload, length);
    if (command == AVNETCMD_RESENDAIRPLANE) {
        const AvAirplane *a = AvNetFindAirplane(sim, key);
        if (a != nullptr && a->GetProperty().IsActive() == 1) {
            // The remote flag is 0 when the asking slot flies this airplane itself and 1
            // otherwise, so a client that asks again for its own airplane keeps it as its own.
            sender.SendAirplane(slot, *a, server->GetClientAirplane(slot) == key ? 0 : 1);
        }
    } else if (const AvGround *g = AvNetFindGround(sim, key)) {
        if (g->IsAlive() == 1) {
            sender.SendGround(slot, *g, 1);
        }
    }
}

void AvNetServerFlight::ReceiveQueryAirState(int slot, const unsigned char *payload, int length)
{
    AvNetIdList list;
    AvDecodeIdList(list, AVNETCMD_QUERYAIRSTATE, payload, length);
    KwLog(KWLOG_INFO, "ReceiveQueryAirState\n");
    // The log-on is tested again before each id, so the answers stop as soon as the slot is no
    // longer logged on. Ids that name no airplane are passed over.
    for (int i = 0; i < list.count && server->IsLoggedOn(slot) == 1; ++i) {
        if (const AvAirplane *a = AvNetFindAirplane(sim, list.ids[i])) {
            KwLog(KWLOG_INFO, "Sending: %u %s\n", list.ids[i], a->GetProperty().GetIdentifier());
            sender.SendAirplaneState(slot, *a);
        }
    }
}

void AvNetServerFlight::ReceiveServerView(int slot, const unsigned char *payload, int length)
{
    AvNetServerView view;
    AvDecodeServerView(view, AVNETCMD_SERVERVIEWREQUEST, payload, length);
    unsigned key;
    int iff;
    // Without an airplane of the server's there is no view to give, and the client gets an error
    // instead of silence.
    if (GetServerAirplane(key, iff) != 1) {
        server->SendError(slot, AVNETERR_REQUEST_REJECTED);
        return;
    }
    // Only the id is replaced; the rest of the view goes back as it was decoded from the request.
    view.id = key;
    unsigned char answer[AVNET_PAYLOAD_BUFFER];
    server->SendToClient(slot, AvEncodeServerView(answer, AVNETCMD_SERVERVIEW, view), answer);
}
