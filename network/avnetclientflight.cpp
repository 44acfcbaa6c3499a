// The flight a client flies: the server's commands about it.

#include "network/avnetclientflight.h"

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "network/avairplanestatecodec.h"
#include "network/avgroundstatecodec.h"
#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avpayloadio.h"
#include "network/avsocketclient.h"
#include "network/avweaponlaunchcodec.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/seams/avoneshotsound.h"

AvNetClientFlight::AvNetClientFlight(AvNetworkSimulation &sim) : sim(sim)
{
}

// Registers this flight with the simulation, or takes it out again for null. The receiving
// handlers use the client without a null check, so a session must be attached before commands are
// delivered.
void AvNetClientFlight::Attach(AvSocketClient *session)
{
    client = session;
    sim.SetSocketClient(session != nullptr ? this : nullptr);
}

// Picks the handler by the payload's command word and ignores commands it does not list. The
// session argument is not used: answers go through the client set by Attach, so the two must be
// the same session.
void AvNetClientFlight::ReceiveFlightCommand(AvSocketClient &, const unsigned char *payload, int length)
{
    switch (AvPayloadCommand(payload)) {
    case AVNETCMD_LOADFIELD: ReceiveLoadField(payload, length); break;
    case AVNETCMD_ADDOBJECT: ReceiveAddObject(payload, length); break;
    case AVNETCMD_AIRSTATE: ReceiveAirState(payload, length); break;
    case AVNETCMD_GNDSTATE: ReceiveGroundState(payload, length); break;
    case AVNETCMD_AIRPLANEDEAD:
    case AVNETCMD_GROUNDDEAD: ReceiveDeath(payload, length); break;
    case AVNETCMD_SCENERYDONE: SceneryDone(); break;
    case AVNETCMD_TARGET: {
        AvNetTarget t;
        AvDecodeTarget(t, payload, length);
        AvNetApplyTarget(sim, t);
        break;
    }
    case AVNETCMD_WEAPONLAUNCH: {
        AvWeaponLaunch launch;
        AvDecodeWeaponLaunch(launch, payload, length);
        sim.LaunchWeaponFromPacket(launch);
        break;
    }
    case AVNETCMD_DAMAGE: ReceiveDamage(payload, length); break;
    case AVNETCMD_YOURAIRPLANE: ReceiveYourAirplane(payload, length); break;
    case AVNETCMD_DOGFIGHT: client->GetLog().Add("The server asked for a computer pilot; this client has none."); break;
    case AVNETCMD_REVIVEGROUND: sim.ReviveGround(); break;
    case AVNETCMD_WEAPONLOAD: ReceiveWeaponLoad(payload, length); break;
    case AVNETCMD_AIRPLANECOMMAND: ReceiveAirplaneCommand(payload, length); break;
    case AVNETCMD_ENVIRONMENT: ReceiveEnvironment(payload, length); break;
    case AVNETCMD_GROUNDALIVE: ReceiveAliveList(payload, length); break;
    case AVNETCMD_TURRETSTATE:
        // The airplane's id is the word at byte 4. A turret state for an unknown airplane is
        // dropped without a request to send the airplane again, unlike an air state.
        if (AvAirplane *a = AvNetFindAirplane(sim, AvPayloadWordAt(payload, length, 4))) {
            AvDecodeTurretState(a->GetProperty(), payload, length);
        }
        break;
    default: break;
    }
}

void AvNetClientFlight::ShowMessage(const char *text)
{
    sim.AddTimedMessage(text);
}

void AvNetClientFlight::SetShowUserName(int distance)
{
    sim.SetShowUserName(distance);
}

void AvNetClientFlight::ApplyConfigLine(const char *line)
{
    sim.ApplyConfigLine(line);
}

void AvNetClientFlight::Print(const char *line)
{
    // The line is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    KwPrintf("%s\n", line);
}

void AvNetClientFlight::SendWeaponLaunch(const AvWeaponLaunch &launch)
{
    unsigned char payload[AVWEAPONLAUNCH_MAX_LENGTH];
    if (client != nullptr) {
        client->SendToServer(AvEncodeWeaponLaunch(payload, launch), payload);
    }
}

void AvNetClientFlight::SendDamage(const AvExistence *victim, const AvExistence *attacker, int damage, int kind)
{
    if (client == nullptr || victim == nullptr) {
        return;
    }
    AvNetDamage d;
    // An object is named by its kind and its search key together, since airplanes and ground
    // objects are looked up separately on arrival.
    d.victimIsAirplane = victim->IsAirplane() == 1 ? 1 : 0;
    d.victimId = (int)victim->GetSearchKey();
    // Damage without an attacker is sent as coming from an airplane with id -1.
    d.attackerIsAirplane = attacker == nullptr || attacker->IsAirplane() == 1 ? 1 : 0;
    d.attackerId = attacker != nullptr ? (int)attacker->GetSearchKey() : -1;
    d.damage = damage;
    d.weaponKind = kind;
    unsigned char payload[AVNET_PAYLOAD_BUFFER];
    client->SendToServer(AvEncodeDamage(payload, d), payload);
}

// Asks the server for one object by its key, in a payload of two 4-byte words. The note is
// optional: the alive list passes null, so a long list of missing objects does not fill the log.
void AvNetClientFlight::RequestAgain(int command, unsigned key, const char *note)
{
    if (note != nullptr) {
        client->GetLog().Add(note);
    }
    unsigned char payload[8];
    client->SendToServer(AvEncodeWordPayload(payload, command, key), payload);
}

void AvNetClientFlight::ReceiveLoadField(const unsigned char *payload, int length)
{
    AvNetLoadField f;
    AvDecodeLoadField(f, payload, length);
    client->GetLog().AddF("Loading Field : %s", f.field);
    client->SendRequest(AVNETCMD_ENVIRONMENT);
    const KwVec3 position(f.position[0], f.position[1], f.position[2]);
    const KwAttitude attitude(f.attitude[0], f.attitude[1], f.attitude[2]);
    if (sim.GetWorld()->AddField(f.field, position, attitude, (int)(f.flags & 1), 0xffffffffu) == nullptr) {
        // Never cleared here, so a later field that loads does not hide the failure.
        fieldNotAvailable = 1;
    }
}

// Runs when the server reports the end of the transfer, so the lists and the environment cover the
// fields received until then. The flag is raised last: whoever sees it set finds both steps done.
void AvNetClientFlight::SceneryDone()
{
    sim.MakeIlsAndVorList();
    client->GetLog().Add("Scenery Transfer Completed.");
    sim.ApplyEnvironmentToFields();
    sceneryDone = 1;
}

// Does not move the airplane itself: the state goes into the table under the airplane's key,
// stamped with the local time.
void AvNetClientFlight::ReceiveAirState(const unsigned char *payload, int length)
{
    AvAirplaneNetState s;
    AvDecodeAirplaneState(s, payload, length);
    unsigned key = AvPayloadWordAt(payload, length, 8);
    AvAirplane *a = AvNetFindAirplane(sim, key);
    if (a == nullptr) {
        // A key in range may belong to an object that has not arrived, so it is asked for. Larger
        // keys name nothing, and a request for one would be pointless.
        if (key <= AVNET_KEY_MAX) {
            RequestAgain(AVNETCMD_RESENDAIRPLANE, key, "Airplane Not Found.  Sending Re-send request to server.");
        }
        return;
    }
    // States that arrive after the death are dropped.
    if (a->alive == 1) {
        s.localTime = *sim.GetCurrentTime();
        table.KeepBestState(key, s);
    }
}

void AvNetClientFlight::ReceiveGroundState(const unsigned char *payload, int length)
{
    unsigned key = AvPayloadWordAt(payload, length, 8);
    AvGround *g = AvNetFindGround(sim, key);
    if (g == nullptr) {
        if (key <= AVNET_KEY_MAX) {
            RequestAgain(AVNETCMD_RESENDGROUND, key, "Ground Object Not Found.  Sending Re-send request to server.");
        }
        return;
    }
    // The record holds the sender's and the local time of the last accepted state of this object.
    // The decoder compares with them and updates them by reference, and applies the state directly
    // to the object, where airplane states wait in the table. A repeated payload has the same
    // sender time and changes nothing.
    AvNetGroundRecord &r = table.Ground(key);
    AvDecodeGroundState(g->GetProperty(), length, payload, r.senderTime, r.receivedTime, *sim.GetCurrentTime());
}

// Serves both death commands; the command word decides whether the id is looked up among airplanes
// or ground objects. An unknown ground object is ignored.
void AvNetClientFlight::ReceiveDeath(const unsigned char *payload, int length)
{
    AvNetObjectEvent e;
    int command = AvPayloadCommand(payload);
    AvDecodeObjectEvent(e, command, payload, length);
    if (command == AVNETCMD_AIRPLANEDEAD) {
        AvNetSetAirplaneDead(AvNetFindAirplane(sim, e.id));
    } else if (AvGround *g = AvNetFindGround(sim, e.id)) {
        g->GetProperty().SetState(1);
        g->alive = 0;
    }
}

void AvNetClientFlight::ReceiveDamage(const unsigned char *payload, int length)
{
    AvNetDamage d;
    AvDecodeDamage(d, payload, length);
    int killed = 0;
    if (AvNetApplyDamage(sim, d, killed) != 1) {
        return;
    }
    const AvExistence *victim = AvNetFindObject(sim, d.victimIsAirplane, d.victimId);
    // At most one sound per message. A kill is heard whoever the victim is, even the player's own
    // airplane; a hit that does not kill is heard only when it strikes the player's airplane.
    if (killed == 1) {
        avOneShotSound.Get().PlayOneShot(AVSOUND_BLAST);
    } else if (victim != nullptr && victim == sim.GetPlayerAirplane()) {
        avOneShotSound.Get().PlayOneShot(AVSOUND_DAMAGE);
    }
}

void AvNetClientFlight::ReceiveEnvironment(const unsigned char *payload, int length)
{
    AvNetEnvironment e;
    AvDecodeEnvironment(e, payload, length);
    AvWorld &world = *sim.GetWorld();
    world.SetEnvironment(e.night);
    world.SetWind(KwVec3(e.wind[0], e.wind[1], e.wind[2]));
    world.SetFog((e.options & AVNETENV_FOG) != 0 ? 1 : 0);
    world.SetVisibility(e.visibility);
    // Ties an option bit to the simulation's setter and the words for the log, so another switch
    // of this kind needs only a row in the table.
    struct Switch
    {
        unsigned bit;
        int (AvNetworkSimulation::*set)(int);
        const char *what;
    };
    static const Switch switches[] = {{AVNETENV_BLACKOUT, &AvNetworkSimulation::SetBlackOut, "Black Out"},
                                      {AVNETENV_MIDAIR, &AvNetworkSimulation::SetMidAirCollision, "Collision"},
                                      {AVNETENV_LANDANYWHERE, &AvNetworkSimulation::SetCanLandAnywhere,
                                       "\"Can Land Anywhere\""}};
    for (const Switch &s : switches) {
        // Each switch uses two neighbouring bits: the upper one says that the server sets it, the
        // lower one gives the value. For a bit of value 4, options of 12 enable and 8 disable,
        // while 4 alone or 0 leaves the setting as it is and logs nothing.
        if ((e.options & s.bit * 2) != 0) {
            int on = (e.options & s.bit) != 0 ? 1 : 0;
            (sim.*s.set)(on);
            client->GetLog().AddF("Server %s %s", on == 1 ? "Enables" : "Disables", s.what);
        }
    }
}

// Asks again for each listed object that is missing here; kind 1 lists ground objects and kind 0
// airplanes. Objects here that the list does not name are left alone.
void AvNetClientFlight::ReceiveAliveList(const unsigned char *payload, int length)
{
    AvNetIdList list;
    AvDecodeIdList(list, AVNETCMD_GROUNDALIVE, payload, length);
    // The connection is tested before each entry because the loop itself sends, and the session
    // may end on the way.
    for (int i = 0; i < list.count && client->IsConnected() == 1; ++i) {
        unsigned key = list.ids[i];
        if (key > AVNET_KEY_MAX) {
            continue;
        }
        if (list.kind == 1 && AvNetFindGround(sim, key) == nullptr) {
            RequestAgain(AVNETCMD_RESENDGROUND, key, nullptr);
        } else if (list.kind == 0 && AvNetFindAirplane(sim, key) == nullptr) {
            RequestAgain(AVNETCMD_RESENDAIRPLANE, key, nullptr);
        }
    }
}

void AvNetClientFlight::ReceiveAirplaneCommand(const unsigned char *payload, int length)
{
    AvNetAirplaneCommand c;
    AvDecodeAirplaneCommand(c, payload, length);
    if (AvAirplane *a = AvNetFindAirplane(sim, c.id)) {
        a->SendCommand(c.line);
    }
}

void AvNetClientFlight::ReceiveWeaponLoad(const unsigned char *payload, int length)
{
    AvNetWeaponLoad load;
    AvDecodeWeaponLoad(load, payload, length);
    AvAirplane *a = AvNetFindAirplane(sim, load.id);
    if (a == nullptr) {
        return;
    }
    // The count is of single values, not of pairs, and must not exceed the size of this array.
    int pairs[AVNET_WEAPONLOAD_MAX];
    for (int i = 0; i < load.count; ++i) {
        pairs[i] = load.values[i];
    }
    a->LoadWeapons(load.count, pairs);
}

void AvNetClientFlight::ReceiveYourAirplane(const unsigned char *payload, int length)
{
    unsigned key = 0;
    AvDecodeWordPayload(key, AVNETCMD_YOURAIRPLANE, payload, length);
    // The airplane must have been added before this command comes. For an unknown key the player's
    // airplane stays as it was, and nothing is asked for again.
    if (AvAirplane *a = AvNetFindAirplane(sim, key)) {
        sim.SetPlayerAirplane(a);
    }
}
