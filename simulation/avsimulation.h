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

#include <stdio.h>

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "simulation/avdemosetting.h"
#include "simulation/avflightfile.h"
#include "simulation/avlattice.h"
#include "simulation/avmissiongoal.h"
#include "simulation/avsimcamera.h"
#include "simulation/avsimconditions.h"
#include "simulation/avsimdemo.h"
#include "simulation/avsimcontrols.h"
#include "simulation/avsimmessages.h"
#include "simulation/avsimobjects.h"
#include "simulation/avsimmission.h"
#include "simulation/avsimpages.h"
#include "simulation/avsimqueries.h"
#include "simulation/avsimrecorder.h"
#include "simulation/avsimscene.h"
#include "simulation/avsimstepinput.h"
#include "simulation/avsimstepper.h"
#include "simulation/avsimulationhooks.h"
#include "simulation/avviewmode.h"
#include "simulation/avweaponstores.h"
#include "world/airplane/avairplane.h"
#include "world/seams/avdrawframe.h"
#include "world/objects/avfield.h"
#include "world/ground/avground.h"
#include "world/objects/avterrainquery.h"
#include "world/weapons/avweaponworld.h"

class AvChooserInput;
class AvWorld;
class KwSceneryPointSet;
class KwShellVisual;

class AvILS;

class AvSimulation : public AvTerrainQuery, public AvWeaponWorld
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

    // ---- the object table (avsimobjects.h) ----
    AvAirplane *AddAirplane(const AvAirplane &source, int player, unsigned key);
    AvGround *AddGround(const AvGround &source, unsigned key);
    AvField *AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude);
    void ListAircraftCarrier(AvGround *ground);
    int DeleteAirplane(AvAirplane *airplane);
    int DeleteGround(AvGround *ground);
    void ReviveGround();

    int GetNumAirplane() const
    {
        return objects.Airplanes().GetN();
    }
    int GetNumGround() const
    {
        return objects.Grounds().GetN();
    }
    int GetNumField() const
    {
        return objects.Fields().GetN();
    }
    AvAirplane *FindNextAirplane(const AvAirplane *previous) const;
    AvGround *FindNextGround(const AvGround *previous) const;
    AvField *FindNextField(const AvField *previous) const;
    AvAirplane *GetAirplaneById(int id) const;
    AvGround *GetGroundById(int id) const;
    AvField *GetFieldById(int id) const;
    int GetAirplaneId(const AvExistence *object) const;
    int GetGroundId(const AvExistence *object) const;
    AvAirplane *FindAirplaneBySearchKey(unsigned key) const;
    AvGround *FindGroundBySearchKey(unsigned key) const;
    AvGround *FindGroundByTag(const char *tag) const;
    int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const;

    // The terrain (avsimqueries.h).
    void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const override;
    int GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const override;

    AvAirplane *GetPlayerAirplane() const
    {
        return objects.GetPlayerAirplane();
    }
    int SetPlayerAirplane(AvAirplane *a)
    {
        return objects.SetPlayerAirplane(a);
    }
    const double *GetCurrentTime() const
    {
        return &stepper.GetClock().now;
    }
    // 1 when any airplane is moved by its record.
    int IsPlayingRecord() const;
    // 1 when no airplane or ground object was put on that start position.
    int IsStartPositionFree(int fieldId, const char *name) const;

    int GetEnvironment() const
    {
        return conditions.GetEnvironment();
    }
    int SetEnvironment(int e)  // 0 day, 1 night
    {
        return conditions.SetEnvironment(e);
    }
    int GetAllowAAM() const
    {
        return conditions.GetAllowAAM();
    }
    int SetAllowAAM(int allow)
    {
        return conditions.SetAllowAAM(allow);
    }
    AvWeather &GetWeather()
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
    const KwArray<AvGround *> &GetIlsList() const
    {
        return objects.GetIlsList();
    }
    const KwArray<AvGround *> &GetVorList() const
    {
        return objects.GetVorList();
    }

    // ======== the running flight ========
    // Preparation, the frame step, collisions, the lattice and the field
    // queries. The step runs without a window: what it needs of weapons,
    // autopilots, drawing, sound and the clock goes through the hooks.

    // ---- lifecycle (avsimstepper.h) ----
    int PrepareSimulation();
    int TerminateSimulation();
    void SetHooks(AvSimulationHooks *h)  // null: the headless, silent base
    {
        hooks.Set(h);
    }
    AvSimulationHooks &GetHooks() const
    {
        return *hooks;
    }
    // The file into the flight configuration, then environment, fog and
    // visibility from it; the reader's result (options applied either way).
    int LoadFlightConfig(const char *fileName);
    int ApplyConfigLine(const char *line);
    int TerminateAndFlushKeys();
    // Appends solid clouds (AvSolidClouds::Make); its result.
    int MakeSolidClouds(int n, const KwVec3 &centre, double range, double size, double lower, double upper)
    {
        return conditions.GetSolidClouds().Make(n, centre, range, size, lower, upper);
    }
    AvFlightConfig &GetFlightConfig()
    {
        return conditions.GetFlightConfig();
    }
    const AvFlightConfig &GetFlightConfig() const
    {
        return conditions.GetFlightConfig();
    }

    // ---- recording and replay (avsimrecorder.h) ----
    void PrepareReplay();
    int EraseAllRecord();
    double GetFirstRecordTime() const;
    double GetLastRecordedTime() const;
    double GetLatestRecordTime() const;
    int AllAirplanesPlayingRecord() const;
    int IsReplayFinished(double &latest) const;
    int DeleteRecordRange(const double &t0, const double &t1);
    int ThinOutRecords(const double &interval);
    int QuantizeRecords(const double &positionStep, const double &angleStep);
    int SetReplayMode(int mode);
    int GetReplayMode() const
    {
        return recorder.GetReplayMode();
    }
    double AdvanceReplayClock(double dt);
    const char *GetReplayCaption() const
    {
        return recorder.GetReplayCaption();
    }
    void SetReplayCaption(const char *text);
    void SetCurrentTime(double t)
    {
        stepper.GetClock().now = t;
    }
    void ReplayWeaponsTo(const double &t);
    int RestoreWeaponLoad();
    int RestoreWeaponLoadAt(const double &t);
    int RunReplay(const double &startTime);
    // The end of the running loop is asked for (the second ESC in a row).
    void RequestTerminate()
    {
        controls.terminateRequest = 1;
    }
    int IsTerminateRequested() const
    {
        return controls.terminateRequest;
    }

    int SaveFlight(FILE *fp, const AvFlightFilePrecision &precision);  // avsimrecorder.h
    void ApplyEnvironmentToFields();                                   // avsimconditions.h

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
    void GetMissionResultLines(KwArray<AvResultLine> &lines, int &accomplished) const;
    void DrawMissionResultPage(const KwArray<AvResultLine> &lines, int accomplished) const;
    void ShowMissionResult();
    int ShowScore();
    void DrawScorePage(int firstLine) const;
    void SetPageInput(AvChooserInput *input)
    {
        pages.SetPageInput(input);
    }
    AvControlAssignment &GetControlAssignment()
    {
        return controls.assignment;
    }

    // ---- options and controls these parts read ----
    AvFlightControl &GetFlightControl()
    {
        return controls.flight;
    }
    int SetBlackOut(int on);
    int SetMidAirCollision(int on);
    int SetCanLandAnywhere(int on);
    int SetShowUserName(int distance);
    int SetNoExternalAirplaneView(int on);
    int SetFogVisibility(int fog, const double &visibility);
    // first when it is active, else fallback when it is alive; 1.
    int SetPlayerAirplaneIfActive(AvAirplane *first, AvAirplane *fallback);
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
        return objects.GetLattice();
    }
    double GetEndTime() const  // 0 while the flight goes on
    {
        return stepper.GetClock().end;
    }
    int IsPaused() const
    {
        return controls.paused;
    }

    // ---- views and camera (avsimcamera.h) ----
    void ComputeViewpoint(KwVec3 &eye, KwAttitude &attitude, int mode, const double *frameTime);
    void UpdateSpotPoint(double distance, int force);
    void MoveGhostCamera(double dt);
    double GetGhostSpeed() const
    {
        return camera.GetGhostSpeed();
    }
    void ProcessViewButton(int function, int controlMode, int shiftHeld);
    int IsThirdAirplaneViewDisabled() const;
    int IsHudVisible() const;
    void SetViewTarget(AvAirplane *target);
    void SetSecondViewAirplane(AvAirplane *second);
    void SetViewGround(AvGround *ground);
    AvAirplane *GetViewTarget() const;
    AvAirplane *GetSecondViewAirplane() const;
    AvGround *GetViewGround() const;
    void SetRequestedViewMode(int mode)
    {
        camera.SetRequestedViewMode(mode);
    }
    int GetRequestedViewMode() const
    {
        return camera.GetRequestedViewMode();
    }
    int GetUsedViewMode() const
    {
        return camera.GetShot().mode;
    }
    double GetViewZoom() const
    {
        return camera.GetShot().zoom;
    }
    double GetUserZoom() const
    {
        return camera.GetUserZoom();
    }
    void SetTowerPosition(const KwVec3 &p)
    {
        camera.SetTowerPosition(p);
    }
    void AddTowerPosition(const KwVec3 &p)
    {
        objects.AddTowerPosition(p);
    }
    void SetSpotPoint(const KwVec3 &p)
    {
        camera.SetSpotPoint(p);
    }
    const KwVec3 &GetSpotPoint() const
    {
        return camera.GetSpotPoint();
    }
    KwAttitude &GetCameraOffset()
    {
        return camera.GetCameraOffset();
    }
    void SetCameraDistance(double factor)
    {
        camera.SetCameraDistance(factor);
    }
    int GetGunTargetPoint(AvAirplane *&target, KwVec3 &aim) const;  // avsimqueries.h
    const AvILS *FindIlsAhead(const KwVec3 &position, const KwAttitude &attitude) const;

    // ---- demonstrations (avsimdemo.h) ----
    int PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime);
    int DemoOneStep(AvDemoSetting &setting, int record, int keepRecords);
    int RunDemo(AvDemoSetting &setting, const char *caption, double endTime, int record, int keepRecords);
    int ChooseLandingDemoView(AvDemoSetting &setting);
    static int ListLandingDemoViews(int views[AVDEMO_NUM_VIEW], const int flags[AVDEMO_NUM_VIEW], int landing,
                                    int hasIls, int hasOther, int phase)
    {
        return AvSimDemo::ListLandingDemoViews(views, flags, landing, hasIls, hasOther, phase);
    }
    int IsDemonstration() const
    {
        return demo.IsDemonstration();
    }

    // ---- frame drawing and overlay (avsimscene.h) ----
    void DrawFrame(const double *frameTime, int demonstration, int showClock, int mode);
    void DrawFrameScene(const double *frameTime, int demonstration, int showClock, int mode);
    void GetProjection(AvProjection &projection) const;
    void DrawOverlay(int demonstration, int showClock);
    const KwVec3 &GetEyePosition() const
    {
        return camera.GetShot().eye;
    }
    const KwAttitude &GetEyeAttitude() const
    {
        return camera.GetShot().attitude;
    }
    const KwMatrix4x4 &GetViewMatrix() const
    {
        return scene.GetViewMatrix();
    }
    double GetFramesPerSecond() const
    {
        return scene.GetFramesPerSecond();
    }
    void SetPaused(int p)
    {
        controls.paused = p;
    }

    // ---- frame step, collisions and weapons (avsimstepper.h) ----
    double GetFrameTime();
    int SimulateOneStep(const double &frameTime, const AvStepInput &input);
    void MoveObjects(const double &dt);
    void RunAutopilots(const double &elapsed);
    void UpdateEndTime();
    void SetEngineSound(int idle);
    void RecordFlight(const double &t, int force);
    void RecordGround(const double &t, int force);
    double GetHighestGroundTop() const
    {
        return stepper.GetHighestGroundTop();
    }
    void CheckObjectCollision(const double &frameTime);
    void CheckTerrainCollision();
    int CollideObjects(AvExistence *a, AvExistence *b);
    void CrashAirplane(AvAirplane *airplane, int cause);
    int CheckFieldCollision(int &cause, AvAirplane &airplane);
    void MoveWeapons(double dt);
    void CheckWeaponHits();
    void StepGroundWeapons(double dt);

    // ---- field, runway and ILS queries (avsimqueries.h) ----
    double GetFieldElevation(double x, double z) const;
    void GetFieldElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const;
    int IsRunwayClear(const KwVec3 &start, const KwVec3 &direction, double length) const;
    int GetRunwayClearingPath(KwArray<KwVec3> &path, const KwVec3 &position, const KwAttitude &attitude) const;
    int IsOnRunway(const KwVec3 &point) const;
    int IsRunwayAlong(const KwVec3 &point, const KwVec3 &direction, double length) const;
    int FindRunwayAt(int fieldIndex, const KwVec3 &point, KwVec3 rectangle[4]) const;
    int GetRegionCenterByTag(KwVec3 &center, const char *tag) const;
    const KwSceneryPointSet *FindMotionPathByTag(const char *tag) const;
    int GetNumTowerPosition() const
    {
        return objects.GetTowerPositions().GetN();
    }
    KwVec3 GetTowerPosition(int index) const;
    void MakeIlsAndVorList();
    int GetNumIlsGround() const
    {
        return objects.GetIlsList().GetN();
    }
    AvGround *GetIlsGround(int index) const;
    int IsSpaceOccupied(const KwShellVisual &shell, const KwVec3 &position, const KwAttitude &attitude);
    void SetMissionText(const char *text);
    // ---- weapons and explosions ----
    AvWeaponHolder *GetWeaponHolder() const
    {
        return stores.weapons;
    }
    AvExplosionHolder *GetExplosionHolder() const
    {
        return stores.explosions;
    }
    int CountObjectsNear(const KwVec3 &point) const override;
    AvExistence *GetObjectNear(int index, const KwVec3 &point) const override;
    int CountObjects() const override;
    AvExistence *GetObject(int index) const override;
    AvExistence *FindObjectByKey(unsigned key) const override;
    int GetObjectFileId(char &kind, const AvExistence *object) const override;
    AvExistence *GetObjectByFileId(char kind, int id) const override;
    AvExistence *GetPlayerObject() const override;
    int CountFields() const override;
    const AvField *GetFieldAt(int index) const override;

private:
    AvWorld *world;
    AvSimHookSlot hooks;
    AvWeaponStores stores;
    AvSimObjects objects;
    AvSimQueries queries;
    AvSimConditions conditions;
    AvSimMessages messages;
    AvSimControls controls;
    AvSimStepper stepper;
    AvSimCamera camera;
    AvSimMission mission;
    AvSimRecorder recorder;
    AvSimScene scene;
    AvSimPages pages;
    AvSimDemo demo;
};

#endif
