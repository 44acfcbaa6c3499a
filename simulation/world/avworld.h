#ifndef AVWORLD_H
#define AVWORLD_H

// AvWorld: the engine's root object. It holds the three template databases
// (airplanes, ground objects, fields), filled once from the list files of a
// data folder, and prepares templates on demand. It is a face: its bodies
// (avworld.cpp) forward to the template shelf (avtemplateshelf.h), the
// services over its simulation (avworldservices.h) and the operations that
// join the two (avworldoperations.h).
//
// List files ("aircraft/air*.lst", "ground/gro*.lst", "scenery/sce*.lst")
// are read in the sorted order of AvListFiles. Every line of three or more
// words registers one template; there is no comment syntax. Columns:
//   airplane: data file, visual, collision shell [, cockpit visual [, LOD visual]]
//   ground:   data file, visual, collision shell [, unused [, LOD visual]]
//   field:    name, field file, start-position file [, static-object file]
// A refused line is reported with the list file and line and passed over.
//
// List indices are positions in registration order. Name look-ups take the
// first match in that order: airplane and ground names are compared upper
// case, with blanks and tabs as "_", over their first 31 characters; field
// names with blanks and tabs as "_", whole and case-sensitive.
//
// The engine's dialogs list the templates through the catalog the world
// answers (world/seams/avtemplatecatalog.h); the simulation's parts and the
// airplane chooser reach the templates through the wider interface on it
// (simulation/shared/avsimtemplates.h), never through this header.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "simulation/recorder/avflightfile.h"
#include "simulation/shared/avsimtemplates.h"
#include "simulation/world/avtemplateshelf.h"
#include "simulation/world/avworldservices.h"
#include "world/objects/avtemplate.h"

class AvAirplane;
class AvChooser;
class AvChooserInput;
class AvInterceptMissionSetting;
class AvMissionGoal;
class AvNetworkConfig;
class AvExistence;
class AvField;
class AvGround;
class AvAutopilotSimulation;
class AvSimulation;
class AvDemoSetting;
class AvStartPositionInfo;

class AvWorld : public AvSimTemplates
{
public:
    AvWorld() = default;
    virtual ~AvWorld();
    AvWorld(const AvWorld &) = delete;
    AvWorld &operator=(const AvWorld &) = delete;

    // ---- the simulation ----
    // A simulation bound to this world, made when there is none, then
    // "config/flight.cfg" read into it again; 1.
    int PrepareSimulation();
    int TerminateSimulation();  // 0 when there was none
    int IsSimulationReady() const
    {
        return services.GetSimulation() != nullptr;
    }
    AvSimulation *GetSimulation() const
    {
        return services.GetSimulation();
    }
    // The same simulation as the autopilots and their set-ups see it.
    AvAutopilotSimulation *GetAutopilotSimulation() const;

    // ---- services to the simulation (avworldservices.cpp) ----
    // Each answers the value given in the file without a simulation.
    const double *GetSimulationTime() const;
    int SetEnvironment(int environment);
    int GetEnvironment() const;
    int SetAllowAAM(int allow);
    // The wind and the visibility stay as recorded while a record is played.
    int SetWind(const KwVec3 &wind);
    int GetWind(KwVec3 &wind) const;
    int SetVisibility(double metres);
    double GetVisibility() const;
    int SetFog(int fog);
    int GetFog() const;
    int IsPlayingRecord() const;
    AvAirplane *GetPlayerAirplane() const;
    int PlayerHasNoFlightRecord() const;
    int GetNumAirplane() const;
    int GetNumField() const;
    int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const;
    int GetAirplaneId(const AvExistence *object) const;
    // 1 when nothing stands on the start position; 0 (reported) without a
    // simulation.
    int CheckStartPositionIsUsed(int fieldId, const char *name) const;
    int SetGroundPosition(AvGround &ground, const KwVec3 &position) const override;
    int SetGroundAttitude(AvGround &ground, const KwAttitude &attitude) const;
    int ReloadFlightConfig();  // the reader's result
    int SetMissionGoal(const AvMissionGoal &goal);
    int PrepareReplay();
    void SetReplayMode(int mode);
    // The records replayed from their first time with the weapon loads of
    // the start, then the mission result and the score pages, the player
    // airplane being the one of before; 1, 0 without a simulation.
    int RunReplay();
    void ShowMissionResult();
    // The replay moved to t: the weapons and explosions of up to 30 s
    // before it replayed (from the current time when t lies ahead) and the
    // weapon loads as they were at t. Nothing without a simulation.
    void SetReplayTime(const double &t);
    void MoveReplayToBeginning();  // to the first record time
    void MoveReplayToEnd();        // to the last recorded time
    // 1 when every record was cut; 0 when memory ran out for one of them.
    int DeleteRecord(const double &t0, const double &t1);
    int ThinOutRecords(const double &interval);  // samples removed
    void QuantizeRecords(const double &positionStep, const double &angleStep);
    int SetFogVisibility(int fog, const double &visibility);
    int MakeSolidClouds(int n, const KwVec3 &centre, double range, double size, double lower, double upper);
    // The data folder's control assignment for the simulation, adapted to
    // the joysticks present; the second then waits on the ready screen
    // until the player starts (1) or gives up (0). 0 without a simulation.
    int LoadControlAssignment();
    int LoadControlAssignmentAndWait();
    // The simulation's demonstration: its results, 0 without a simulation.
    // RunDemo puts the user-break flag into result (0 without a simulation)
    // and answers 1 when a demonstration ran.
    int PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime);
    // The set-ups of the demonstrations on the simulation (their bodies:
    // autopilot/avlandingsetup.h and avairshowsetup.h, through
    // simulation/demo/avdemosetups.h); 0 without a simulation or until the
    // autopilots are installed.
    int PrepareLandingDemo(AvAirplane &airplane, double minimumRunwayLength, double bankLimit);
    int PrepareCarrierLandingDemo(AvAirplane &airplane);
    int PrepareAirshowDemo(AvDemoSetting &setting, const char *templateName, int show);
    int DemoOneStep(AvDemoSetting &setting, int record, int keepRecords);
    int RunDemo(AvDemoSetting &setting, int &result, const char *caption, double endTime, int record,
                int keepRecords);
    // The run loops of the simulation's flight (a plain flight, the
    // endurance fight, the intercept and the close-air-support missions),
    // each followed by the mission result and the score pages; 1, 0 without
    // a simulation.
    int RunSimulation();
    int RunEnduranceMode(int allowAAM);
    int RunInterceptMission(const AvInterceptMissionSetting &setting);
    int RunCloseAirSupportMission(const char *name);
    // Ends the flight, then empties the window messages and the key queue
    // (the simulation stays until TerminateSimulation).
    int TerminateAndFlushKeys();
    int CountPrimaryGroundTargets(int iff) const;
    int HasLivePrimaryGroundTarget() const;
    int HasLivePrimaryGroundTargetAndRegion6() const;
    // The runway under the point in the first field that has one.
    int FindRunwayAt(KwVec3 rectangle[4], const KwVec3 &point) const;

    // ---- network play (avworldnetwork.cpp) ----
    // Each does nothing (0) without a simulation; else the simulation's mode.
    int RunServerMode(const char *userName, const char *fieldName, AvNetworkConfig &config);
    void RunClientMode(const char *userName, const char *hostName, AvNetworkConfig &config);
    // The host and user name asked for first (defaults from the
    // configuration); nothing when the user cancels.
    void AskAndRunClientMode(AvNetworkConfig &config);
    // ---- choosers (avworldchoose.cpp) ----
    // Full-window lists: 1 with the chosen name copied into the buffer (at
    // most size - 1 characters), 0 when ESC ended the choice, the buffer
    // left as it was. ENTER, SPACE and [ O K ] count only once an entry is
    // chosen, so an empty list can only be left with ESC.
    int ChooseField(char *name, int size);
    int ChooseStartPosition(char *name, int size, const char *fieldName);
    // Also the default weapon loading (pairs of kind and count, as edited),
    // the smoke flag and the fuel percentage; the four flags permit
    // air-to-air missiles, air-to-ground missiles, bombs and rockets.
    int ChooseAirplane(char *name, int size, KwArray<int> &loading, int &smoke, int &fuel,
                       const char *defaultName, int allowAAM, int allowAGM, int allowBomb, int allowRocket);
    // Where the choosers read keys and the mouse; null: the platform's.
    void SetChooserInput(AvChooserInput *input)
    {
        chooserInput = input;
    }

    // ---- flight files (avflightfile.cpp) ----
    // Reads the file into the simulation, placed by the offset; 1 when the
    // whole file was read. A refused line is reported with the file and line
    // and stops the read; what came before stays. The airplanes this read
    // added are settled at their start positions and given their commands
    // at the end. A static-object file (staticObjects 1) may add no field.
    int ReadFlightFile(const char *fileName, const KwVec3 &offsetPosition, const KwAttitude &offsetAttitude,
                       int staticObjects = 0);
    // Into a new or the existing simulation; a failed read leaves no
    // simulation.
    int Load(const char *fileName);
    int Save(const char *fileName, const AvFlightFilePrecision &precision) const;

    // ---- start positions (avworldstart.cpp) ----
    // The n-th start position's name of the named field template; 0 for an
    // unknown field or when it has n or fewer.
    int GetStartPositionName(KwString &name, const char *fieldName, int n) const override;
    // The named start position of the simulation's field of that id (its
    // list position); 1 when found. The info is initialised in any case.
    int GetStartPositionInfo(AvStartPositionInfo &info, int fieldId, const char *name) const;
    // The runway a start position of the simulation's first field stands
    // on, whatever its name: 1 with the runway's corners and the start's
    // point when the point of its first "POSITION" line lies on a runway
    // longer than 500 m (FindRunwayAt) no more than 5 m above the ground; 0
    // otherwise (a start in the air, on the apron, on a carrier's deck).
    int FindStartRunway(KwVec3 corners[4], KwVec3 &point, const char *name) const override;
    // Puts the airplane at the start position: 1, or 0 with nothing changed.
    // A carrier start places it on the deck of the carrier as it stands now
    // and ignores the file's POSITION and ATTITUDE lines, which are meant
    // for a start at the field.
    int SettleAirplane(AvAirplane &airplane, int fieldId, const char *name) const override;

    // ---- adding objects (avworldadd.cpp) ----
    // Each null without a simulation or for an unknown name, an airplane
    // also when its type's data file is refused. A key of 0 leaves the
    // object its own fresh search key.
    AvAirplane *AddAirplane(const char *name, int player, unsigned key) override;
    AvGround *AddGround(const char *name, unsigned key) override;
    // The field's scenery placed at the position and attitude; with
    // loadObjects 1 the ground objects of its scenery whose IFF bit is set in
    // the mask (IFF modulo 32) are added first.
    AvField *AddField(const char *name, const KwVec3 &position, const KwAttitude &attitude, int loadObjects,
                      unsigned iffMask);
    // Ground objects with SAMs or guns left stop firing and moving (commands
    // kept in their histories); 0 without a simulation.
    int DisableGroundFire();
    int StopAircraftCarriers();
    // A destroyed ground object alive again with its template's state, where
    // it stands; nothing without a simulation or a template of its name.
    void ReloadGroundProperty(AvGround &ground) override;
    // Another type for an airplane of the simulation, settled again at its
    // start position and given its commands again; 0 without a simulation or
    // for an unknown name.
    int ReplaceAirplaneType(AvAirplane &airplane, const char *name);

    // ---- template lists ----
    // Each returns the number of templates registered by the call.
    int ReadAirplaneTemplateList(const char *folder, const char *prefix, const char *extension);
    int ReadGroundTemplateList(const char *folder, const char *prefix, const char *extension);
    int ReadFieldTemplateList(const char *folder, const char *prefix, const char *extension);

    // 1 registered, 0 refused (nothing stays registered). Optional names may
    // be null.
    int AddAirplaneTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                            const char *cockpitFile, const char *lodFile);
    int AddGroundTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                          const char *unused, const char *lodFile);
    // A field whose start-position file cannot be read is refused: a field
    // without start positions could place no airplane.
    int AddFieldTemplate(const char *name, const char *fieldFile, const char *stpFile,
                         const char *staticObjectFile);

    AvAirplaneTemplate *GetAirplaneTemplate(const char *name) const override;
    AvGroundTemplate *GetGroundTemplate(const char *name) const;
    AvFieldTemplate *GetFieldTemplate(const char *name) const;
    int CountAirplaneTemplates() const override
    {
        return shelf.CountAirplaneTemplates();
    }
    int CountGroundTemplates() const
    {
        return shelf.CountGroundTemplates();
    }
    int CountFieldTemplates() const override
    {
        return shelf.CountFieldTemplates();
    }
    // By list index; null (or 0) outside the list.
    const char *GetAirplaneTemplateName(int index) const override;
    int GetAirplaneTemplateCategory(int index) const override;
    const char *GetGroundTemplateName(int index) const;
    const char *GetFieldTemplateName(int index) const override;
    AvGroundTemplate *GetGroundTemplate(int index) const;
    AvFieldTemplate *GetFieldTemplate(int index) const;

    // Names of one category (or of any of n categories) in list order: at
    // most max - 1 of them, then a null entry; count is set; 1.
    int GetAirplaneListByCategory(int &count, const char *names[], int max, int category) const override;
    int GetAirplaneListByCategories(int &count, const char *names[], int max, int n, const int codes[]) const override;
    int GetFighterList(int &count, const char *names[], int max) const;
    int GetAttackerList(int &count, const char *names[], int max) const;
    int GetHeavyBomberList(int &count, const char *names[], int max) const;
    // The NORMAL airplanes whose property says jet engine (properties loaded
    // as needed), null-terminated; 1 when at least one is left.
    int GetLandingDemoAirplaneList(int &count, const char *names[], int max);
    // Ground templates of one ground type, in list order, at most max, no
    // terminator; 1.
    int GetGroundListByType(int &count, const char *names[], int max, int groundType) const override;

    AvVisual *LoadAirplaneVisual(const char *name) const override;
    KwShellVisual *GetAirplaneCollisionShell(const char *name) const;
    const char *GetAirplaneDataFileName(const char *name) const;  // null when unknown
    int PrepareGroundTemplate(AvGroundTemplate &t) const
    {
        return t.Prepare();
    }
    int PrepareFieldScenery(AvFieldTemplate &t) const
    {
        return t.PrepareScenery();
    }
    int LoadFieldScenery(KwScenery &scenery, const char *name) const override;

    // Every loaded part given back (ground properties stay); the next request
    // loads again.
    void UnprepareTemplates();
    void UnprepareAirplaneTemplates();

private:
    // The services after the shelf: the simulation goes before the templates.
    AvTemplateShelf shelf;
    AvWorldServices services;
    AvChooserInput *chooserInput = nullptr;
};

#endif
