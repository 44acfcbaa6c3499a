#ifndef AVNETSERVERFLIGHT_H
#define AVNETSERVERFLIGHT_H

// AvNetServerFlight: the flight a server session serves (the host of
// avsessionhost.h over an AvNetworkSimulation): it sends the world to a client that
// logged on, lets clients join with airplanes, takes what they send about
// their airplanes, and puts the flight's launches and damage on the wire
// (the weapon store's peer, avweaponpeer.h).
//
// A client speaks only for the airplane it flies. From a client the server
// takes states, deaths, leaves, targets, commands, weapon loads, launches
// and damage only for that airplane (damage with it as the attacker, and
// more than none); ground objects are the server's alone. A client naming
// any other airplane, or none (an attacker or target of -1), is
// disconnected with the reason in the log; only a frame about an airplane
// it flew before is ignored (such frames may cross a death on the wire). A client joins only
// while it flies no live airplane, at a start position the field has, with
// an IFF of 1 to 4; its fuel is held to 0..100 %. Test airplanes are made
// only as the configuration allows, and only so many for each client
// (avnettestairplane.cpp).
//
// The join of the airplane flown at the server itself and the end of its
// flight are here too (JoinServerAirplane, LeaveServerAirplane).

#include <map>

#include "core/kwarray.h"
#include "network/avnetobjects.h"
#include "network/avnetserversender.h"
#include "network/avsessionhost.h"
#include "world/weapons/avweaponpeer.h"

class AvAirplane;
class AvNetworkConfig;
class AvNetworkSimulation;
class AvSocketServer;
struct AvNetJoinRequest;

// What the person at the server chose to fly.
struct AvNetJoinChoice
{
    const char *airplane;
    const char *startPosition;
    int iff;                  // 0..3
    KwArray<int> loading;     // (kind, count) pairs
    int smoke;                // 1: smoke oil loaded
    int fuelPercent;
};

class AvNetServerFlight : public AvServerHost, public AvWeaponPeer
{
public:
    AvNetServerFlight(AvNetworkSimulation &sim, const AvNetworkConfig &config);
    // The session the flight is served by (null: none); the simulation's
    // weapon store sends through this flight while one is attached.
    void Attach(AvSocketServer *session);
    AvNetServerSender &GetSender()
    {
        return sender;
    }
    AvNetObjectTable &GetTable()
    {
        return table;
    }
    void SetJoinLocked(int on)  // every join request refused
    {
        joinLocked = on;
    }
    int IsJoinLocked() const
    {
        return joinLocked;
    }
    const char *GetUserName() const;  // of the person at the server

    // ---- the session's host ----
    int SendWorld(AvSocketServer &session, int slot) override;
    void ReceiveFlightCommand(AvSocketServer &session, int slot, const unsigned char *payload,
                              int length) override;
    void KillAirplane(unsigned key) override;
    int GetLiveAirplane(unsigned key, int &iff) const override;
    int GetServerAirplane(unsigned &key, int &iff) const override;
    void ShowMessage(const char *text) override;
    double GetRadarAltitude() const override;

    // ---- the weapon store's peer ----
    void SendWeaponLaunch(const AvWeaponLaunch &launch) override;
    void SendDamage(const AvExistence *victim, const AvExistence *attacker, int damage, int kind) override;

    // ---- joins ----
    int ReceiveJoinRequest(int slot, const AvNetJoinRequest &request);
    int ReceiveResendJoin(int slot);
    // The server's own airplane, or null after the refusal was printed.
    AvAirplane *JoinServerAirplane(const AvNetJoinChoice &choice);
    // The server's airplane leaves the flight (announced dead, noticed).
    void LeaveServerAirplane();
    // A computer-flown sparring partner for the client: 1 when made, else
    // the refusal is logged and the client told.
    int AddTestAirplane(int slot);

private:
    struct Owner
    {
        int slot;
        unsigned serial;
    };
    enum Authority { AUTHORITY_MINE, AUTHORITY_GONE, AUTHORITY_FOREIGN };

    AvNetworkSimulation &sim;
    const AvNetworkConfig &config;
    AvSocketServer *server = nullptr;
    AvNetObjectTable table;
    AvNetServerSender sender;
    std::map<unsigned, Owner> owners;  // airplane key: the connection that flew it
    std::map<unsigned, Owner> testAirplanes;  // airplane key: the connection that asked for it
    unsigned serverAirplane;
    int joinLocked = 0;

    Authority Check(int slot, unsigned key) const;
    int Flew(int slot, unsigned key) const;
    int Obey(int slot, unsigned key, int command);
    void UnloadForbidden(AvAirplane &a) const;
    int RefuseJoin(int slot, const char *text);
    int RefuseTestAirplane(int slot, const char *why);
    int CountTestAirplanes(int slot) const;
    void RetireTestAirplanes();  // those of clients gone, and the dead
    const char *CheckStartPosition(char *text, int size, const char *name, int iff,
                                   const char *airplane) const;
    void NotifyTakeOff(const char *user, const AvAirplane &a);
    void NotifyLeave(const AvAirplane &a);
    void ReceiveAirState(int slot, const unsigned char *payload, int length);
    void ReceiveTurretState(int slot, const unsigned char *payload, int length);
    void ReceiveObjectEvent(int slot, const unsigned char *payload, int length);
    void ReceiveTarget(int slot, const unsigned char *payload, int length);
    void ReceiveLaunch(int slot, const unsigned char *payload, int length);
    void ReceiveDamage(int slot, const unsigned char *payload, int length);
    void ReceiveAirplaneCommand(int slot, const unsigned char *payload, int length);
    void ReceiveWeaponLoad(int slot, const unsigned char *payload, int length);
    void ReceiveResend(int slot, const unsigned char *payload, int length);
    void ReceiveQueryAirState(int slot, const unsigned char *payload, int length);
    void ReceiveServerView(int slot, const unsigned char *payload, int length);
};

#endif
