#ifndef AVSESSIONHOST_H
#define AVSESSIONHOST_H

// What the network sessions ask of the program they run in: the flight
// they share and its console. The sessions (avsocketserver.h,
// avsocketclient.h) speak the protocol: framing, queues, log-on, versions,
// chat, player lists and every refusal of a bad peer. Whatever concerns the
// flight's objects goes through these interfaces, which the simulation's
// network part implements over AvNetworkSimulation (finding objects by search key,
// adding them, applying their states, its timed messages and
// configuration).
//
// A session calls its host only with payloads already found well formed
// (avnetpayload.h, AvClassifyFromClient and AvClassifyFromServer) and, on
// the server, only for clients that logged on. The bases are a host without
// a flight: it has no objects, so every command about one is ignored as
// naming none, and it refuses what needs an airplane.

#include "world/objects/avexistence.h"

class AvSocketServer;
class AvSocketClient;

class AvServerHost
{
public:
    // The world for a client that has just logged on: its fields, the
    // airplane list, the ground objects and the airplanes with their loads.
    // 0 when it could not be sent; the session then disconnects the client.
    // The base sends nothing.
    virtual int SendWorld(AvSocketServer &server, int slot);
    // A command about the flight from a logged-on client: the states,
    // deaths, targets, launches and damage of objects, joins and leaves,
    // re-send requests, airplane commands, weapon loads, state queries, the
    // server view and the environment. The base refuses a join and its
    // repetition (AVNETCMD_JOINREJECTED) and the server view (error 3: the
    // server flies no airplane), and ignores the rest.
    virtual void ReceiveFlightCommand(AvSocketServer &server, int slot, const unsigned char *payload,
                                      int length);
    // The airplane of that key becomes dead here (dead state, no longer
    // alive for the network); the session tells the clients.
    virtual void KillAirplane(unsigned key);
    // 1 with its IFF when the airplane of that key exists and is alive.
    virtual int GetLiveAirplane(unsigned key, int &iff) const;
    // 1 with the key and IFF of the airplane flown at the server while it
    // is alive.
    virtual int GetServerAirplane(unsigned &key, int &iff) const;
    virtual void ShowMessage(const char *text);  // among the flight's timed messages
    virtual double GetRadarAltitude() const;     // of the flight configuration, m

protected:
    ~AvServerHost() = default;
};

class AvClientHost
{
public:
    // A command about the flight from the server: fields, objects, states,
    // deaths, targets, launches, damage, the player airplane, autopilots,
    // airplane commands, the environment, revivals, weapon loads and alive
    // lists. The base ignores them.
    virtual void ReceiveFlightCommand(AvSocketClient &client, const unsigned char *payload, int length);
    virtual void ShowMessage(const char *text);  // among the flight's timed messages
    virtual void SetShowUserName(int distance);
    // A flight configuration line the server sets for this flight: applied
    // to the configuration in memory, never saved.
    virtual void ApplyConfigLine(const char *line);
    // A line for the screen console; the base sends it to the log.
    virtual void Print(const char *line);

protected:
    ~AvClientHost() = default;
};

// The host given, or for null one without a flight.
template <class Host>
Host &AvHostOrNone(Host *host)
{
    struct None final : Host
    {
    };
    static None none;
    return host != nullptr ? *host : none;
}

#endif
