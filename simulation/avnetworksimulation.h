#ifndef AVNETWORKSIMULATION_H
#define AVNETWORKSIMULATION_H

// AvNetworkSimulation: what the server and client sessions of network play
// ask of the running flight: its world, the objects they add, find, delete
// and revive, the fields they announce, the options and weather a server
// forces or reports, the frame step they drive with their own loops, the
// player's controls and view, the chat line, the weapons peers launch, and
// the mission generators a server runs. AvSimulation implements it, each
// call a forward to the part that owns the state; network/ takes this
// interface, never the simulation's face. Answers are those of the part.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvExistence;
class AvField;
class AvFlightConfig;
class AvGround;
class AvInFlightChat;
class AvWeaponHolder;
class AvWeaponPeer;
class AvWeather;
class AvWorld;
class KwShellVisual;
class AvInterceptMissionSetting;
struct AvSimClock;
struct AvSimControls;
struct AvStepInput;
struct AvWeaponLaunch;

class AvNetworkSimulation
{
public:
    virtual AvWorld *GetWorld() const = 0;  // the world that holds this flight

    // ---- the objects ----
    virtual AvAirplane *FindNextAirplane(const AvAirplane *previous) const = 0;  // null: the first
    virtual AvGround *FindNextGround(const AvGround *previous) const = 0;
    virtual AvField *FindNextField(const AvField *previous) const = 0;
    virtual AvAirplane *FindAirplaneBySearchKey(unsigned key) const = 0;
    virtual AvGround *FindGroundBySearchKey(unsigned key) const = 0;
    virtual AvGround *FindGroundByTag(const char *tag) const = 0;
    virtual AvExistence *FindObjectByKey(unsigned key) const = 0;  // an airplane or a ground object
    virtual int GetNumAirplane() const = 0;
    virtual AvAirplane *GetPlayerAirplane() const = 0;
    virtual int SetPlayerAirplane(AvAirplane *airplane) = 0;
    virtual int DeleteAirplane(AvAirplane *airplane) = 0;
    virtual int DeleteGround(AvGround *ground) = 0;
    virtual void ReviveGround() = 0;
    virtual void MakeIlsAndVorList() = 0;
    // Whether the shell placed so would touch an object already there.
    virtual int IsSpaceOccupied(const KwShellVisual &shell, const KwVec3 &position, const KwAttitude &attitude) = 0;
    virtual int GetNumField() const = 0;
    virtual AvField *GetFieldById(int id) const = 0;
    virtual int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const = 0;

    // ---- options, weather and records ----
    virtual const AvFlightConfig &GetFlightConfig() const = 0;
    virtual int ApplyConfigLine(const char *line) = 0;
    virtual int SetBlackOut(int on) = 0;
    virtual int SetMidAirCollision(int on) = 0;
    virtual int SetCanLandAnywhere(int on) = 0;
    virtual int SetShowUserName(int distance) = 0;
    virtual int SetNoExternalAirplaneView(int on) = 0;
    virtual int GetEnvironment() const = 0;  // 0 day, 1 night
    virtual void ApplyEnvironmentToFields() = 0;
    virtual const AvWeather &GetWeather() const = 0;
    virtual int EraseAllRecord() = 0;

    // ---- the frame step the sessions' loops drive ----
    virtual int PrepareSimulation() = 0;
    virtual int TerminateSimulation() = 0;
    virtual double GetFrameTime() = 0;  // s since the last call, at most 0.1
    virtual int SimulateOneStep(const double &frameTime, const AvStepInput &input) = 0;
    virtual const double *GetCurrentTime() const = 0;
    virtual AvSimClock &GetClock() = 0;  // the flight's clock: the end timer the loops reset

    // ---- the player, the view, the screen ----
    virtual AvSimControls &GetControls() = 0;  // the terminate request and ESC count the loops read
    virtual void SetRequestedViewMode(int mode) = 0;  // one of AVVIEW_...
    virtual void SetViewTarget(AvAirplane *target) = 0;
    virtual void SetChat(AvInFlightChat *chat) = 0;  // the message line's peer; null outside play
    virtual void AddTimedMessage(const char *text) = 0;

    // ---- weapons ----
    virtual AvWeaponHolder *GetWeaponStore() const = 0;  // null only when memory ran out
    // The peer the weapon store sends launches and damage through; null
    // ends network play.
    virtual void SetSocketServer(AvWeaponPeer *server) = 0;
    virtual void SetSocketClient(AvWeaponPeer *client) = 0;
    virtual int LaunchWeaponFromPacket(const AvWeaponLaunch &launch) = 0;  // the slot, or -1

    // ---- the missions a server runs ----
    virtual int GenerateEnduranceWave(int &waveSize, double &gLimit, const double &timeRemaining, int allowAAM) = 0;
    virtual int GenerateInterceptAttacker(int wanted, const AvInterceptMissionSetting &setting) = 0;
    virtual int GenerateGroundTarget(int wanted, const char *name, int flagNew, int countExisting, int reserved,
                                     int iff, int regionId, int strength) = 0;

protected:
    ~AvNetworkSimulation() = default;
};

#endif
