#ifndef AVSIMULATION_H
#define AVSIMULATION_H

// AvSimulation: one running flight, as a face over the parts it owns. Each
// part keeps its own state behind its own header; the face hands each part
// narrow references to the others it needs, and its own operations are
// one-line forwards to the part that does the work. The parts:
//
//   AvSimObjects     the object table: airplanes, ground objects, fields,
//                    lattice, ILS, VOR and tower lists, the player
//   AvSimQueries     questions about the fields: ground, runways, paths
//   AvSimConditions  the flight options, weather, clouds, day or night
//   AvSimStepper     preparation, the clock and the frame step: movement,
//                    autopilots, collisions, records, sounds
//   AvSimCamera      the views: the requested mode and targets, the eye
//   AvSimRecorder    playback, the replay loop, record edits, flight file
//   AvSimMission     the mission goal, its counts and its result lines
//   AvSimScene       all drawing: the frame, effects, overlay, page frames
//   AvSimPages       the result and score pages after a flight
//   AvSimulationAirshow  what an air-show demonstration looks at, and
//                    when the show is over
//   AvSimDemo        the demonstrations
//   AvSimMissionLoops  the run loops of a flight and of the generated
//                    missions, with the missions' generators
//   AvSimUserControl the player's keys, buttons and in-flight menus
//
// beside the shared records they read: the hooks (avsimulationhooks.h),
// the weapon and explosion stores, the timed messages and the player's
// controls. A new part is a member and a header; callers reach it through
// its accessor rather than through more operations on the face.
//
// The simulation answers the moving objects' questions about the terrain
// (AvTerrainQuery), what the autopilots ask (AvAutopilotSimulation) and
// what the network sessions ask (AvNetworkSimulation), marked override
// below: those callers take the interfaces, not this face. What the weapon
// and explosion stores ask of the objects (AvWeaponWorld) the object table
// answers itself (GetObjects, GetWeaponWorld).

#include <stdio.h>

#include "core/kwarray.h"
#include "simulation/avautopilotsimulation.h"
#include "simulation/avnetworksimulation.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "simulation/shared/avdemosetting.h"
#include "simulation/recorder/avflightfile.h"
#include "simulation/objects/avlattice.h"
#include "simulation/mission/avmissiongoal.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/demo/avsimdemo.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/mission/avsimmission.h"
#include "simulation/mission/avsimmissionloops.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/scene/avsimpages.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/scene/avsimscene.h"
#include "simulation/shared/avsimstepinput.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/airshow/avsimulationairshow.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "simulation/shared/avviewmode.h"
#include "simulation/shared/avweaponstores.h"
#include "world/objects/avterrainquery.h"
#include "world/weapons/avweaponworld.h"

class AvILS;
class AvNetworkConfig;
class AvWeaponPeer;
class AvSimTemplates;
class AvWorld;
struct AvWeaponLaunch;
class KwSceneryPointSet;
class KwShellVisual;

class AvSimulation : public AvTerrainQuery, public AvAutopilotSimulation, public AvNetworkSimulation,
                     public AvHookedSimulation
{
public:
    // world: the world that holds the flight; templates: the same world, as
    // the parts ask it for templates (both null for a flight without one).
    explicit AvSimulation(AvWorld *world, AvSimTemplates *templates = nullptr);
    ~AvSimulation() override;
    AvSimulation(const AvSimulation &) = delete;
    AvSimulation &operator=(const AvSimulation &) = delete;

    // ---- the parts ----
    AvWorld *GetWorld() const override
    {
        return world;
    }
    AvSimObjects &GetObjects()
    {
        return objects;
    }
    const AvSimObjects &GetObjects() const
    {
        return objects;
    }
    const AvSimQueries &GetQueries() const
    {
        return queries;
    }
    AvSimConditions &GetConditions()
    {
        return conditions;
    }
    AvSimStepper &GetStepper()
    {
        return stepper;
    }
    const AvSimStepper &GetStepper() const
    {
        return stepper;
    }
    AvSimCamera &GetCamera()
    {
        return camera;
    }
    const AvSimCamera &GetCamera() const
    {
        return camera;
    }
    AvSimRecorder &GetRecorder()
    {
        return recorder;
    }
    AvSimMission &GetMission()
    {
        return mission;
    }
    AvSimScene &GetScene()
    {
        return scene;
    }
    const AvSimScene &GetScene() const
    {
        return scene;
    }
    AvSimPages &GetPages()
    {
        return pages;
    }
    AvSimulationAirshow &GetAirshow()
    {
        return airshow;
    }
    AvSimDemo &GetDemo()
    {
        return demo;
    }
    AvSimMissionLoops &GetMissionLoops()
    {
        return missionLoops;
    }
    AvSimControls &GetControls() override
    {
        return controls;
    }
    AvSimUserControl &GetUserControl()
    {
        return userControl;
    }
    const AvSimUserControl &GetUserControl() const
    {
        return userControl;
    }
    const AvSimMessages &GetMessages() const
    {
        return messages;
    }
    // The hooks the step runs with (not owned; null: the headless, silent
    // base).
    void SetHooks(AvSimulationHooks *h)
    {
        hooks.Set(h);
    }
    AvWeaponHolder *GetWeaponStore() const override  // null only when memory ran out
    {
        return stores.weapons;
    }
    AvExplosionHolder *GetExplosionStore() const override
    {
        return stores.explosions;
    }
    // The weapons in flight, as the computer pilots ask (the weapon store's
    // answers; 0 without a store): the first aimed at the airplane, with its
    // kind and position; whether the slot's missile still homes; whether it
    // homes on the airplane.
    int FindWeaponAimedAt(int *kind, KwVec3 *position, const AvAirplane *airplane) const override;
    int IsMissileHoming(int index) const override;
    int IsMissileTargeting(int index, const AvAirplane *airplane) const override;
    // What the weapons ask of the objects: the object table answers.
    const AvWeaponWorld &GetWeaponWorld() const override
    {
        return objects;
    }
    AvExistence *FindObjectByKey(unsigned key) const override
    {
        return objects.FindObjectByKey(key);
    }

    // ---- the object table (avsimobjects.h) ----
    AvAirplane *AddAirplane(const AvAirplane &source, int player, unsigned key);
    AvGround *AddGround(const AvGround &source, unsigned key);
    AvField *AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude);
    void ListAircraftCarrier(AvGround *ground);
    int DeleteAirplane(AvAirplane *airplane) override;
    int DeleteGround(AvGround *ground) override;
    void ReviveGround() override;
    int GetNumAirplane() const override
    {
        return objects.Airplanes().GetN();
    }
    int GetNumGround() const
    {
        return objects.Grounds().GetN();
    }
    int GetNumField() const override
    {
        return objects.Fields().GetN();
    }
    AvAirplane *FindNextAirplane(const AvAirplane *previous) const override;
    const KwArray<AvAirplane *> &GetAirplanes() const override
    {
        return objects.Airplanes();
    }
    AvGround *FindNextGround(const AvGround *previous) const override;
    AvField *FindNextField(const AvField *previous) const override;
    AvAirplane *FindPrevAirplane(const AvAirplane *next) const;
    AvGround *FindPrevGround(const AvGround *next) const;
    AvField *FindPrevField(const AvField *next) const;
    AvAirplane *GetAirplaneById(int id) const override;
    AvGround *GetGroundById(int id) const;
    AvField *GetFieldById(int id) const override;
    int GetAirplaneId(const AvExistence *object) const override;
    int GetGroundId(const AvExistence *object) const;
    AvAirplane *FindAirplaneBySearchKey(unsigned key) const override;
    AvGround *FindGroundBySearchKey(unsigned key) const override;
    AvGround *FindGroundByTag(const char *tag) const override;
    int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const override;
    int IsStartPositionFree(int fieldId, const char *name) const;
    AvAirplane *GetPlayerAirplane() const override
    {
        return objects.GetPlayerAirplane();
    }
    int SetPlayerAirplane(AvAirplane *a) override
    {
        return objects.SetPlayerAirplane(a);
    }
    int SetPlayerAirplaneIfActive(AvAirplane *first, AvAirplane *fallback);
    int IsPlayingRecord() const override;
    int AllAirplanesPlayingRecord() const;
    double GetLatestRecordTime() const;
    const KwArray<AvGround *> &GetIlsList() const override
    {
        return objects.GetIlsList();
    }
    void MakeIlsAndVorList() override;
    int GetNumIlsGround() const override
    {
        return objects.GetIlsList().GetN();
    }
    AvGround *GetIlsGround(int index) const override;
    void CollectObjectsAround(KwArray<AvExistence *> &out, const KwVec3 &point) const override
    {
        objects.CollectObjectsAround(out, point);
    }
    int GetNumTowerPosition() const
    {
        return objects.GetTowerPositions().GetN();
    }
    AvLattice &GetLattice()
    {
        return objects.GetLattice();
    }

    // ---- field, runway and ILS queries (avsimqueries.h) ----
    const AvTerrainQuery &GetTerrain() const override
    {
        return queries;
    }
    void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const override;
    int GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const override;
    double GetFieldElevation(double x, double z) const override;
    double GetHighestFieldElevation() const override;
    void GetFieldElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const;
    int IsRunwayClear(const KwVec3 &start, const KwVec3 &direction, double length) const override;
    int GetRunwayClearingPath(KwArray<KwVec3> &path, const KwVec3 &position, const KwAttitude &attitude) const override;
    int IsOnRunway(const KwVec3 &point) const override;
    int IsRunwayAlong(const KwVec3 &point, const KwVec3 &direction, double length) const override;
    int FindRunwayAt(int fieldIndex, const KwVec3 &point, KwVec3 rectangle[4]) const;
    int GetRegionCenterByTag(KwVec3 &center, const char *tag) const override;
    const KwSceneryPointSet *FindMotionPathByTag(const char *tag) const;
    KwVec3 GetTowerPosition(int index) const;
    int IsSpaceOccupied(const KwShellVisual &shell, const KwVec3 &position, const KwAttitude &attitude) override;
    int GetGunTargetPoint(AvAirplane *&target, KwVec3 &aim) const;
    const AvILS *FindIlsAhead(const KwVec3 &position, const KwAttitude &attitude) const;
    int IsLockedOn(const AvAirplane *airplane) const;

    // ---- options, weather and clouds (avsimconditions.h) ----
    int LoadFlightConfig(const char *fileName);
    int ApplyConfigLine(const char *line) override;
    AvFlightConfig &GetFlightConfig()
    {
        return conditions.GetFlightConfig();
    }
    const AvFlightConfig &GetFlightConfig() const override
    {
        return conditions.GetFlightConfig();
    }
    int SetBlackOut(int on) override;
    int SetMidAirCollision(int on) override;
    int SetCanLandAnywhere(int on) override;
    int SetShowUserName(int distance) override;
    int SetNoExternalAirplaneView(int on) override;
    int SetFogVisibility(int fog, const double &visibility);
    int GetEnvironment() const override
    {
        return conditions.GetEnvironment();
    }
    int SetEnvironment(int e)  // 0 day, 1 night
    {
        return conditions.SetEnvironment(e);
    }
    void ApplyEnvironmentToFields() override;
    int SetAllowAAM(int allow)
    {
        return conditions.SetAllowAAM(allow);
    }
    AvWeather &GetWeather()
    {
        return conditions.GetWeather();
    }
    const AvWeather &GetWeather() const override
    {
        return conditions.GetWeather();
    }
    AvClouds &GetClouds()
    {
        return conditions.GetClouds();
    }
    AvSolidClouds &GetSolidClouds()
    {
        return conditions.GetSolidClouds();
    }
    int MakeSolidClouds(int n, const KwVec3 &centre, double range, double size, double lower, double upper)
    {
        return conditions.GetSolidClouds().Make(n, centre, range, size, lower, upper);
    }

    // ---- the timed messages (avsimmessages.h) ----
    void AddTimedMessage(const char *text) override;

    // ---- lifecycle and the frame step (avsimstepper.h) ----
    int PrepareSimulation() override;
    int TerminateSimulation() override;
    int TerminateAndFlushKeys();
    const double *GetCurrentTime() const override
    {
        return &stepper.GetClock().now;
    }
    void SetCurrentTime(double t)
    {
        stepper.GetClock().now = t;
    }
    AvSimClock &GetClock() override
    {
        return stepper.GetClock();
    }
    double GetFrameTime() override;
    int SimulateOneStep(const double &frameTime, const AvStepInput &input) override;
    void MoveObjects(const double &dt);
    void RunAutopilots(const double &elapsed);
    void UpdateEndTime();
    void SetEngineSound(int idle);
    void RecordFlight(const double &t, int force);
    void RecordGround(const double &t, int force);
    void CheckObjectCollision(const double &frameTime);
    void CheckTerrainCollision();
    int CollideObjects(AvExistence *a, AvExistence *b);
    void CrashAirplane(AvAirplane *airplane, int cause);

    // ---- views and camera (avsimcamera.h) ----
    void ComputeViewpoint(KwVec3 &eye, KwAttitude &attitude, int mode, const double *frameTime);
    void UpdateSpotPoint(double distance, int force);
    void ProcessViewButton(int function, int controlMode, int shiftHeld);
    int IsThirdAirplaneViewDisabled() const;
    int IsHudVisible() const;
    void SetViewTarget(AvAirplane *target) override;
    void SetRequestedViewMode(int mode) override
    {
        camera.SetRequestedViewMode(mode);
    }

    // ---- recording and replay (avsimrecorder.h) ----
    void PrepareReplay();
    int EraseAllRecord() override;
    double GetFirstRecordTime() const;
    double GetLastRecordedTime() const;
    int IsReplayFinished(double &latest) const;
    int DeleteRecordRange(const double &t0, const double &t1);
    int ThinOutRecords(const double &interval);
    int QuantizeRecords(const double &positionStep, const double &angleStep);
    int SetReplayMode(int mode);
    void ReplayWeaponsTo(const double &t);
    int RestoreWeaponLoad();
    int RestoreWeaponLoadAt(const double &t);
    int RunReplay(const double &startTime);
    int SaveFlight(FILE *fp, const AvFlightFilePrecision &precision);
    // The flight file's long sections, each read after its keyword line
    // (BULRECOR, EXPRECOR, CLOUDCFG, SLDCLOUD, WEATHERX) by the reader of the
    // store or sky it fills, counting the lines it takes into lineNo; 1, or
    // 0 after a message naming the file and line.
    int LoadWeaponRecord(FILE *fp, const char *path, int &lineNo);
    int LoadExplosionRecord(FILE *fp, const char *path, int &lineNo);
    int LoadCloudSection(FILE *fp, const char *path, int &lineNo);
    int LoadSolidCloudSection(FILE *fp, const char *path, int &lineNo);
    int LoadWeatherSection(FILE *fp, const char *path, int &lineNo);

    // ---- the mission (avsimmission.h) and its pages (avsimpages.h) ----
    AvMissionGoal &GetMissionGoal()
    {
        return mission.GetMissionGoal();
    }
    const AvMissionGoal &GetMissionGoal() const
    {
        return mission.GetMissionGoal();
    }
    int SetMissionGoal(const AvMissionGoal &goal);
    int CountPrimaryTarget(int iff) const;
    int HasPrimaryTargetOfIff0() const;
    int HasGroundAttackArea() const;
    void ShowMissionResult();
    int ShowScore();

    // ---- the run loops and the missions' generators (avsimmissionloops.h) ----
    void RunSimulation()
    {
        missionLoops.RunSimulation();
    }
    void RunEnduranceMission(int allowAAM)
    {
        missionLoops.RunEnduranceMission(allowAAM);
    }
    void RunInterceptMission(const AvInterceptMissionSetting &setting)
    {
        missionLoops.RunInterceptMission(setting);
    }
    void RunCloseAirSupportMission(const char *name)
    {
        missionLoops.RunCloseAirSupportMission(name);
    }
    int GenerateEnduranceWave(int &waveSize, double &gLimit, const double &timeRemaining, int allowAAM) override
    {
        return missionLoops.GenerateEnduranceWave(waveSize, gLimit, timeRemaining, allowAAM);
    }
    int GenerateInterceptAttacker(int wanted, const AvInterceptMissionSetting &setting) override
    {
        return missionLoops.GenerateInterceptAttacker(wanted, setting);
    }
    int GenerateInterceptWingman(const AvInterceptMissionSetting &setting)
    {
        return missionLoops.GenerateInterceptWingman(setting);
    }
    int GenerateGroundTarget(int wanted, const char *name, int flagNew, int countExisting, int reserved, int iff,
                             int regionId, int strength) override
    {
        return missionLoops.GenerateGroundTarget(wanted, name, flagNew, countExisting, reserved, iff, regionId,
                                                 strength);
    }
    // ---- the player's controls and menus (avsimusercontrol.h) ----
    void ProcessUserControl(double frameTime, int controlMode) override;
    void ProcessButtonFunction(int function, int controlMode);
    void ProcessMenuKey(int key);
    void SetChat(AvInFlightChat *chat) override
    {
        userControl.SetChat(chat);
    }
    void DrawMenus(int &x, int &y) const;
    int FormOnWing(AvAirplane &wingman, AvAirplane &leader, int flag);
    int GetVorsInRange(KwArray<AvGround *> &stations, KwArray<double> &distances, const KwVec3 &position) const;
    int LoadControlAssignment();
    int LoadControlAssignmentAndWait(AvReadyScreen &screen);

    // ---- drawing (avsimscene.h) ----
    void DrawFrame(const double *frameTime, int demonstration, int showClock, int mode);
    void DrawWindows(double frameTime, int demonstration) override
    {
        scene.DrawWindows(frameTime, demonstration);
    }
    void DrawOverlay(int demonstration, int showClock);
    void DrawHudTargetMarkers() const;
    void DrawGunSight() const;
    void DrawBombSight() const;
    void DrawRadar();
    void GetProjection(AvProjection &projection) const;

    // ---- demonstrations (avsimdemo.h) ----
    int PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime);
    int DemoOneStep(AvDemoSetting &setting, int record, int keepRecords);
    int RunDemo(AvDemoSetting &setting, const char *caption, double endTime, int record, int keepRecords);
    int ChooseLandingDemoView(AvDemoSetting &setting);
    int PickDogfightPair(AvAirplane *&first, AvAirplane *&second) const
    {
        return demo.PickDogfightPair(first, second);
    }
    int IsDogfightOver() const
    {
        return demo.IsDogfightOver();
    }
    int ChooseSpectatorDemoView(AvDemoSetting &setting);
    int RunSpectatorScene(AvDemoSetting &setting, int keepRecords);

    // ---- air shows (avsimulationairshow.h) ----
    int SetAirshowTowerView(const AvDemoSetting &setting, AvAirplane *airplane);
    int SetAirshowTowerView2(const AvDemoSetting &setting, AvAirplane *airplane);
    int SetAirshowSlotView(const AvDemoSetting &setting, AvAirplane *airplane);
    int SetAirshowChaseView(const AvDemoSetting &setting, AvAirplane *airplane);
    int ChooseAirshowDemoView(AvDemoSetting &setting);

    // ---- network play (avsimulationnetwork.cpp, simulation/avnetworkmodes.h) ----
    // The peer the weapon store sends launches and damage through; null ends
    // network play.
    void SetSocketServer(AvWeaponPeer *server) override;
    void SetSocketClient(AvWeaponPeer *client) override;
    // A launch a peer sent, at the current time: the slot, or -1.
    int LaunchWeaponFromPacket(const AvWeaponLaunch &launch) override;
    int RunServerMode(const char *userName, const char *fieldName, AvNetworkConfig &config);
    void RunClientMode(const char *userName, const char *hostName, AvNetworkConfig &config);

private:
    AvWorld *world;
    AvSimHookSlot hooks;
    AvWeaponStores stores;
    AvSimMessages messages;
    AvSimControls controls;
    AvSimObjects objects;
    AvSimQueries queries;
    AvSimConditions conditions;
    AvSimStepper stepper;
    AvSimCamera camera;
    AvSimMission mission;
    AvSimRecorder recorder;
    AvSimUserControl userControl;
    AvSimScene scene;
    AvSimPages pages;
    AvSimulationAirshow airshow;
    AvSimDemo demo;
    AvSimMissionLoops missionLoops;
};

#endif
