#ifndef AVNETSERVERSENDER_H
#define AVNETSERVERSENDER_H

// AvNetServerSender: what the server tells its clients about the flight it
// serves: the world at log-on (fields, the airplane list, the ground
// objects, the airplanes with their data lines and loads), new airplanes,
// the events of the flight (launches, damage, deaths, targets, weapon
// loads, airplane commands, revivals, the environment) and, every frame,
// the states of the objects this machine controls. Each message goes only
// to clients of the versions that read it, in the form they read
// (avnetcommand.h, AvNetVersionHas).
//
// Single-threaded, within the server's loop; the session (avsocketserver.h)
// must be attached before anything is sent.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvGround;
class AvNetObjectTable;
class AvNetworkConfig;
class AvNetworkSimulation;
class AvSocketServer;
struct AvNetDamage;
struct AvNetTarget;
struct AvWeaponLaunch;

enum { AVNETSERVER_NO_SLOT = -1 };

class AvNetServerSender
{
public:
    AvNetServerSender(AvNetworkSimulation &sim, const AvNetworkConfig &config, AvNetObjectTable &table);
    void Attach(AvSocketServer *session)
    {
        server = session;
    }

    // ---- the world for a client that logged on ----
    // Its fields, the airplane list, every ground object and every airplane
    // alive with its load: 0 when a field could not be sent (the client
    // is then disconnected).
    int SendWorld(int slot);
    int SendField(int slot, const char *name, int createGround, const KwVec3 &position,
                  const KwAttitude &attitude);
    // The object with the remote flag the client keeps for it, then (for
    // an airplane) its data lines; 0 when the queue took it not.
    int SendAirplane(int slot, const AvAirplane &a, int remote);
    int SendGround(int slot, const AvGround &g, int remote);
    int SendAirplaneList(int slot);
    int SendAirplaneState(int slot, const AvAirplane &a);  // the full form
    // To every logged-on client: the airplane (remote flag as given), then
    // its state.
    void AnnounceNewAirplane(const AvAirplane &a, int remote);

    // ---- events, to every logged-on client but the one named ----
    void BroadcastWeaponLaunch(const AvWeaponLaunch &launch, int exceptSlot);
    void BroadcastDamage(const AvNetDamage &damage, int exceptSlot);
    void BroadcastTarget(const AvNetTarget &target, int exceptSlot);
    void BroadcastAirplaneCommand(unsigned key, const char *line, int exceptSlot);
    int SendAirplaneCommand(int slot, unsigned key, const char *line);
    // A load as (kind, count) pairs, in the form each client reads.
    void BroadcastWeaponLoad(unsigned key, int count, const short *values);
    void BroadcastGroundDead(unsigned key, int flag);
    void BroadcastReviveGround();
    // The configuration's overrides applied, then the environment to one
    // client.
    int SendEnvironment(int slot);
    // A text into the server log, the flight's timed messages and to every
    // client.
    void BroadcastNotice(const char *text);

    // ---- every frame ----
    void SendAirplaneStates();   // every 0.1 s
    void StripMissiles();        // every 0.1 s while guided missiles are forbidden
    void SendGroundStates();     // every 0.6 s
    void DetectStateChanges();   // deaths and targets of what this machine controls

private:
    AvNetworkSimulation &sim;
    const AvNetworkConfig &config;
    AvNetObjectTable &table;
    AvSocketServer *server = nullptr;
    int groundPhase = 0;

    int SendAirplaneLines(int slot, const AvAirplane &a);
    void SendLoadOf(int slot, const AvAirplane &a);
    void SendGroundState(const AvGround &g);
    void BroadcastAirplaneDeath(AvAirplane &a);
};

#endif
