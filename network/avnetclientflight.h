#ifndef AVNETCLIENTFLIGHT_H
#define AVNETCLIENTFLIGHT_H

// AvNetClientFlight: the flight a client session flies (the host of
// avsessionhost.h over an AvNetworkSimulation). The server sends it the fields,
// the objects and every change; it sends the states, deaths and targets of
// what this machine controls (its own airplane, remote flag 0) and the
// launches and damage of its weapons (the weapon store's peer,
// avweaponpeer.h).
//
// The client chose its server, but what the server names is still bounded:
// keys above AVNET_KEY_MAX name nothing, an object is not made twice,
// a flight configuration line is applied to this flight only, and a field
// that cannot be loaded is reported (IsFieldNotAvailable) for the client
// mode to end. Ground objects are the server's: the client sends no ground
// states or deaths.

#include "network/avnetobjects.h"
#include "network/avsessionhost.h"
#include "world/weapons/avweaponpeer.h"

class AvAirplane;
class AvNetworkSimulation;
class AvSocketClient;

class AvNetClientFlight : public AvClientHost, public AvWeaponPeer
{
public:
    explicit AvNetClientFlight(AvNetworkSimulation &sim);
    // The session (null: none); the weapon store sends through this flight
    // while one is attached.
    void Attach(AvSocketClient *session);
    AvNetObjectTable &GetTable()
    {
        return table;
    }
    int IsFieldNotAvailable() const
    {
        return fieldNotAvailable;
    }
    int IsSceneryDone() const  // 1 once the server's transfer completed
    {
        return sceneryDone;
    }

    // ---- the session's host ----
    void ReceiveFlightCommand(AvSocketClient &session, const unsigned char *payload, int length) override;
    void ShowMessage(const char *text) override;
    void SetShowUserName(int distance) override;
    void ApplyConfigLine(const char *line) override;
    void Print(const char *line) override;

    // ---- the weapon store's peer ----
    void SendWeaponLaunch(const AvWeaponLaunch &launch) override;
    void SendDamage(const AvExistence *victim, const AvExistence *attacker, int damage, int kind) override;

    // ---- every frame ----
    void SendAirplaneStates();   // every 0.1 s: the own airplanes, and their deaths again
    void DetectStateChanges();   // deaths and targets of the own airplanes
    // After a long frame: the server is asked for the own airplanes' states,
    // which replace what was received. 1 when queued.
    int SendQueryAirState();
    // The own airplane leaves the flight: the server is told, the airplane
    // is dead here and its death announced twice more.
    void LeaveAirplane(AvAirplane &a);

private:
    AvNetworkSimulation &sim;
    AvSocketClient *client = nullptr;
    AvNetObjectTable table;
    int fieldNotAvailable = 0;
    int sceneryDone = 0;

    void ReceiveLoadField(const unsigned char *payload, int length);
    void ReceiveAddObject(const unsigned char *payload, int length);
    void AddGround(const struct AvNetAddObject &o);
    void AddAirplane(const struct AvNetAddObject &o);
    void ReceiveAirState(const unsigned char *payload, int length);
    void ReceiveGroundState(const unsigned char *payload, int length);
    void ReceiveDeath(const unsigned char *payload, int length);
    void ReceiveDamage(const unsigned char *payload, int length);
    void ReceiveEnvironment(const unsigned char *payload, int length);
    void ReceiveAliveList(const unsigned char *payload, int length);
    void ReceiveAirplaneCommand(const unsigned char *payload, int length);
    void ReceiveWeaponLoad(const unsigned char *payload, int length);
    void ReceiveYourAirplane(const unsigned char *payload, int length);
    void SceneryDone();
    void RequestAgain(int command, unsigned key, const char *note);
};

#endif
