#ifndef AVSIMULATION_H
#define AVSIMULATION_H

// AvSimulation: one running flight. It owns its airplanes, ground objects
// and fields; the world builds an object from a template and hands it over,
// and the simulation keeps a copy of its own. Objects are found by list
// position, by search key and (ground objects) by tag; the ILS and VOR lists
// hold the ground objects with a carrier part or a VOR range, each once.
//
// Deleting an object leaves no pointer to it in the simulation: the player
// airplane, the carriers' occupant lists, ground objects' targets and the
// ILS and VOR lists forget it first.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "simulation/avlattice.h"
#include "simulation/avsimulationhooks.h"
#include "world/avairplane.h"
#include "world/avcloud.h"
#include "world/avfield.h"
#include "world/avflightconfig.h"
#include "world/avflightcontrol.h"
#include "world/avground.h"
#include "world/avsolidcloud.h"
#include "world/avterrainquery.h"
#include "world/avweather.h"

class AvWorld;
class KwSceneryPointSet;
class KwShellVisual;

enum { AVSIMULATION_NUM_TIMED_MESSAGE = 10, AVSIMULATION_TIMED_MESSAGE_SIZE = 256 };

class AvSimulation : public AvTerrainQuery
{
public:
    explicit AvSimulation(AvWorld *world);
    ~AvSimulation() override;
    AvSimulation(const AvSimulation &) = delete;
    AvSimulation &operator=(const AvSimulation &) = delete;

    AvWorld *GetWorld() const
    {
        return world;
    }

    // A copy of the source in a new item; player 1 makes it the player
    // airplane; a key other than 0 becomes its search key.
    AvAirplane *AddAirplane(const AvAirplane &source, int player, unsigned key);
    AvGround *AddGround(const AvGround &source, unsigned key);
    AvField *AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude);
    // Lists a ground object of this simulation whose carrier part came after
    // it was added (the world loads the part into the simulation's copy).
    void ListAircraftCarrier(AvGround *ground);
    int DeleteAirplane(AvAirplane *airplane);  // 0 when not of this simulation
    int DeleteGround(AvGround *ground);

    int GetNumAirplane() const
    {
        return airplanes.GetN();
    }
    int GetNumGround() const
    {
        return grounds.GetN();
    }
    int GetNumField() const
    {
        return fields.GetN();
    }
    // The first for null, else the one after; null after the last (also for
    // an object not of this simulation).
    AvAirplane *FindNextAirplane(const AvAirplane *previous) const;
    AvGround *FindNextGround(const AvGround *previous) const;
    AvField *FindNextField(const AvField *previous) const;
    AvAirplane *GetAirplaneById(int id) const;  // by list position
    AvGround *GetGroundById(int id) const;
    AvField *GetFieldById(int id) const;
    int GetAirplaneId(const AvExistence *object) const;  // -1 when not an airplane of this list
    int GetGroundId(const AvExistence *object) const;
    AvAirplane *FindAirplaneBySearchKey(unsigned key) const;
    AvGround *FindGroundBySearchKey(unsigned key) const;
    AvGround *FindGroundByTag(const char *tag) const;  // exact, first in list order
    // The name (up to size - 1 characters), position and attitude of the
    // field at that list position; 0 when there is none.
    int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const;

    // The terrain under (x, z), as GetFieldElevationAndNormal answers it.
    void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const override;
    // The points of a point set of one of the fields' sceneries, in world
    // coordinates; 0 (and no points) when no field holds it.
    int GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const override;

    AvAirplane *GetPlayerAirplane() const
    {
        return player;
    }
    int SetPlayerAirplane(AvAirplane *a)
    {
        player = a;
        return 1;
    }
    const double *GetCurrentTime() const
    {
        return &currentTime;
    }
    // 1 when any airplane is moved by its record.
    int IsPlayingRecord() const;
    // 1 when no airplane or ground object was put on that start position.
    int IsStartPositionFree(int fieldId, const char *name) const;

    int GetEnvironment() const
    {
        return environment;
    }
    int SetEnvironment(int e)  // 0 day, 1 night
    {
        environment = e;
        return 1;
    }
    int GetAllowAAM() const
    {
        return allowAAM;
    }
    int SetAllowAAM(int allow)
    {
        allowAAM = allow;
        return 1;
    }
    AvWeather &GetWeather()
    {
        return weather;
    }
    AvClouds &GetClouds()
    {
        return clouds;
    }
    AvSolidClouds &GetSolidClouds()
    {
        return solidClouds;
    }
    const KwArray<AvGround *> &GetIlsList() const
    {
        return ilsList;
    }
    const KwArray<AvGround *> &GetVorList() const
    {
        return vorList;
    }

    // ======== the running flight ========
    // Preparation, the frame step, collisions, the lattice and the field
    // queries. The step runs without a window: what it needs of weapons,
    // autopilots, drawing, sound and the clock goes through the hooks.

    // ---- lifecycle and settings (avsimulationlife.cpp) ----
    // Gets a filled simulation ready to run: clocks and messages reset,
    // stores emptied, one movement pass of 0 s, first record samples, ILS
    // and VOR lists rebuilt. 1.
    int PrepareSimulation();
    int TerminateSimulation();  // the stores merge their records; 1
    void SetHooks(AvSimulationHooks *h)  // null: the silent, unarmed base
    {
        hooks = h != nullptr ? h : &defaultHooks;
    }
    AvSimulationHooks &GetHooks() const
    {
        return *hooks;
    }
    // The file into the flight configuration, then environment, fog and
    // visibility from it; the reader's result (options applied either way).
    int LoadFlightConfig(const char *fileName);
    int ApplyConfigLine(const char *line);
    AvFlightConfig &GetFlightConfig()
    {
        return config;
    }
    const AvFlightConfig &GetFlightConfig() const
    {
        return config;
    }
    AvFlightControl &GetFlightControl()
    {
        return flightControl;
    }
    int SetBlackOut(int on);
    int SetMidAirCollision(int on);
    int SetCanLandAnywhere(int on);
    int SetShowUserName(int distance);
    int SetNoExternalAirplaneView(int on);
    int SetFogVisibility(int fog, const double &visibility);
    // first when it is active, else fallback when it is alive; 1.
    int SetPlayerAirplaneIfActive(AvAirplane *first, AvAirplane *fallback);
    int AllAirplanesPlayingRecord() const;  // 0 without airplanes
    double GetLatestRecordTime() const;     // 0 without samples
    AvAirplane *FindPrevAirplane(const AvAirplane *next) const;  // the last for null
    AvGround *FindPrevGround(const AvGround *next) const;
    AvField *FindPrevField(const AvField *next) const;
    // Shown for 15 s; a full set of slots gives up the one with the least
    // time left. At most 255 characters are kept.
    void AddTimedMessage(const char *text);
    // 1 with the slot's text and time left while the time left is positive.
    int GetTimedMessage(int slot, const char *&text, double &timeLeft) const;
    AvLattice &GetLattice()
    {
        return lattice;
    }
    double GetEndTime() const  // 0 while the flight goes on
    {
        return endTime;
    }
    int IsPaused() const
    {
        return paused;
    }
    void SetPaused(int p)
    {
        paused = p;
    }

    // ---- frame step (avsimulationstep.cpp) ----
    // Seconds since the previous call, at least 0.01 s (the caller's thread
    // sleeps 5 ms when frames come faster) and at most AVSIMULATION_MAX_FRAME
    // s, so that a stall never integrates one long step; 0.02 s when the
    // tick counter wrapped during the wait.
    double GetFrameTime();
    // One frame: sub-steps of movement, store replay, autopilots on their
    // 0.025 s clock, user control and records; then the collision tests;
    // then (noDraw 0) the end timer, engine sound and drawing; then the
    // lattice update, whose result it returns. drawFlag is not used.
    int SimulateOneStep(const double &frameTime, int demoMode, int record, int replayDraw, int noDraw,
                        int controlMode, int drawFlag);
    void MoveObjects(const double &dt);
    void RunAutopilots(const double &elapsed);
    void UpdateEndTime();
    void SetEngineSound(int idle);
    void RecordFlight(const double &t, int force);
    void RecordGround(const double &t, int force);
    double GetHighestGroundTop() const
    {
        return highestGroundTop;
    }

    // ---- collisions and crashes (avsimulationcollision.cpp) ----
    void CheckObjectCollision(const double &frameTime);
    void CheckTerrainCollision();
    // 1 when the spheres overlap and the placed shells intersect (the two
    // explosions and the blast sound made), else 0.
    int CollideObjects(AvExistence *a, AvExistence *b);
    // Levels a negative pitch, starts the crash explosion, kills with the
    // cause while the crash-kill option is on, and plays the crash sound.
    void CrashAirplane(AvAirplane *airplane, int cause);
    // The fields' meshes and runways against the airplane: 1 and the cause
    // (5 landed off the paved area, 7 a field mesh or the field's ground)
    // when it crashed; an airplane rolling off the paved area is overrun
    // (cause 6) and 0 is returned.
    int CheckFieldCollision(int &cause, AvAirplane &airplane);

    // ---- field, runway and ILS queries (avsimulationquery.cpp) ----
    // The greatest ground elevation under (x, z) over all fields, never
    // below 0; the normal of that field there, else (0, 1, 0).
    double GetFieldElevation(double x, double z) const;
    void GetFieldElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const;
    // 0 when a live airplane on the ground lies ahead of start within length
    // and within 30 m of the line; 1 otherwise.
    int IsRunwayClear(const KwVec3 &start, const KwVec3 &direction, double length) const;
    // The exit path ahead of an airplane aligned with the runway it stands
    // on (first field only): 1 and its points, else 0 and none.
    int GetRunwayClearingPath(KwArray<KwVec3> &path, const KwVec3 &position, const KwAttitude &attitude) const;
    int IsOnRunway(const KwVec3 &point) const;  // a region of id 1 or 2 under it
    int IsRunwayAlong(const KwVec3 &point, const KwVec3 &direction, double length) const;
    // 1 with the corners of the longest runway (id 1) of that field under the
    // point, when its longer extent exceeds 500 m.
    int FindRunwayAt(int fieldIndex, const KwVec3 &point, KwVec3 rectangle[4]) const;
    int GetRegionCenterByTag(KwVec3 &center, const char *tag) const;
    const KwSceneryPointSet *FindMotionPathByTag(const char *tag) const;  // null when none
    int GetNumTowerPosition() const
    {
        return towerPositions.GetN();
    }
    KwVec3 GetTowerPosition(int index) const;  // the origin out of range
    void MakeIlsAndVorList();
    int GetNumIlsGround() const
    {
        return ilsList.GetN();
    }
    AvGround *GetIlsGround(int index) const;  // null out of range
    // 1 when the shell placed at the position and attitude meets the shell
    // of a live airplane of the lattice neighbourhood.
    int IsSpaceOccupied(const KwShellVisual &shell, const KwVec3 &position, const KwAttitude &attitude);

private:
    AvWorld *world;
    AvAirplane *player = nullptr;
    KwArray<AvAirplane *> airplanes;
    KwArray<AvGround *> grounds;
    KwArray<AvField *> fields;
    KwArray<AvGround *> ilsList, vorList;
    double currentTime = 0.0;
    int environment = 0;
    int allowAAM = 1;
    AvWeather weather;
    AvClouds clouds;
    AvSolidClouds solidClouds;

    // The running flight (avsimulationlife.cpp and the files after it).
    struct TimedMessage
    {
        double timeLeft = 0.0;
        char text[AVSIMULATION_TIMED_MESSAGE_SIZE] = {0};
    };
    AvSimulationHooks defaultHooks;
    AvSimulationHooks *hooks = &defaultHooks;
    AvFlightConfig config;
    AvFlightControl flightControl;
    AvLattice lattice;
    KwArray<KwVec3> towerPositions;
    TimedMessage messages[AVSIMULATION_NUM_TIMED_MESSAGE];
    double endTime = 0.0;
    double highestGroundTop = -10000.0;
    double nextFlightRecordTime = 0.05, nextGroundRecordTime = 1.0;
    double nextAutopilotTime = 0.025, lastAutopilotTime = 0.0;
    double gearHistory[3] = {0.0, 0.0, 0.0};  // current, previous, older
    unsigned lastTickCount = 0;
    int paused = 0, terminateRequest = 0, escapeCount = 0;

    void AddTowerPositions(const AvField &field);
    void PreparePlayerControls();
    void RemoveAirToAirMissilesWhenBarred();
    void MakeCloudsOnce();
    void MoveAirplane(AvAirplane &a, double dt, AvGroundProperty *const *carriers, int numCarriers);
    void MoveGround(AvGround &g, double dt);
    void FireAirplaneWeapons(AvAirplane &a, double dt);
    void RunSubStep(double step, int demoMode, int record, int noDraw, int controlMode);
    void PlayPlayerSounds();
    void CollideWithNeighbors(AvAirplane &s);
    void DamageByCollision(AvExistence &object, int amount);
    void CheckShellAgainstFloor(AvAirplane &a);
    void GatherTurretTargets(AvAirplane &a, KwArray<AvAirplane *> &air, KwArray<AvGround *> &ground);
    int CarrierProperties(KwArray<AvGroundProperty *> &carriers) const;
};

// The longest frame the frame timer hands out, s.
const double AVSIMULATION_MAX_FRAME = 0.1;

#endif
