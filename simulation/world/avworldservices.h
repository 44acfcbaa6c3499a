/*
 * Declares the owner of a world's simulation and the calls the world passes to it. The simulation
 * pointer is the only state, and it is null until PrepareSimulation and again after
 * TerminateSimulation. Callers may use the services at any time, but a 0 often means no simulation
 * as well as a real answer of 0. The bodies are split between the general services and the network
 * modes.
 */
#ifndef AVWORLDSERVICES_H
#define AVWORLDSERVICES_H

// The world's simulation and the world's services over it: made when asked
// for, ended, and each service answering as AvWorld's header says
// (simulation/world/avworld.h), with the value given there while there is
// no simulation. AvWorld owns one and forwards to it.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

// Declarations are enough because these types appear here only as pointers and references; users
// of this header need not include the simulation.
class AvAirplane;
class AvAutopilotSimulation;
class AvDemoSetting;
class AvExistence;
class AvInterceptMissionSetting;
class AvMissionGoal;
class AvNetworkConfig;
class AvSimulation;
class AvWorld;

class AvWorldServices
{
public:
    AvWorldServices() = default;
    ~AvWorldServices();
    // A copy would hold the same simulation pointer, and both destructors would delete it.
    AvWorldServices(const AvWorldServices &) = delete;
    AvWorldServices &operator=(const AvWorldServices &) = delete;

    // A simulation bound to the world, made when there is none, then its
    // flight options read again; 1.
    int PrepareSimulation(AvWorld *world);
    int TerminateSimulation();  // 0 when there was none
    // Null while nothing is prepared. The caller gets no ownership and must not delete it.
    AvSimulation *GetSimulation() const
    {
        return simulation;
    }
    AvAutopilotSimulation *GetAutopilotSimulation() const;

    const double *GetSimulationTime() const;
    int SetEnvironment(int environment);
    int GetEnvironment() const;
    int SetAllowAAM(int allow);
    int SetWind(const KwVec3 &wind);
    // Writes wind only when it answers 1.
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
    int CheckStartPositionIsUsed(int fieldId, const char *name) const;
    int ReloadFlightConfig();
    int SetMissionGoal(const AvMissionGoal &goal);
    int PrepareReplay();
    void SetReplayMode(int mode);
    int RunReplay();
    void ShowMissionResult();
    // Moves in both directions; going back replays the weapons from somewhat before t.
    void SetReplayTime(const double &t);
    void MoveReplayToBeginning();
    void MoveReplayToEnd();
    int DeleteRecord(const double &t0, const double &t1);
    int ThinOutRecords(const double &interval);
    void QuantizeRecords(const double &positionStep, const double &angleStep);
    int SetFogVisibility(int fog, const double &visibility);
    int LoadControlAssignment();
    int LoadControlAssignmentAndWait();
    int MakeSolidClouds(int n, const KwVec3 &centre, double range, double size, double lower, double upper);
    int PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime);
    int DemoOneStep(AvDemoSetting &setting, int record, int keepRecords);
    // Answers 1 when the demonstration was run; what it ended with is in result.
    int RunDemo(AvDemoSetting &setting, int &result, const char *caption, double endTime, int record,
                int keepRecords);
    int RunSimulation();
    int RunEnduranceMode(int allowAAM);
    int RunInterceptMission(const AvInterceptMissionSetting &setting);
    int RunCloseAirSupportMission(const char *name);
    int TerminateAndFlushKeys();
    int CountPrimaryGroundTargets(int iff) const;
    int HasLivePrimaryGroundTarget() const;
    int HasLivePrimaryGroundTargetAndRegion6() const;
    // On 1 the rectangle holds the four corners of the runway found.
    int FindRunwayAt(KwVec3 rectangle[4], const KwVec3 &point) const;
    int RunServerMode(const char *userName, const char *fieldName, AvNetworkConfig &config);
    void RunClientMode(const char *userName, const char *hostName, AvNetworkConfig &config);
    void AskAndRunClientMode(AvNetworkConfig &config);

private:
    // Owned: made only in PrepareSimulation and deleted only in TerminateSimulation, which the
    // destructor calls too.
    AvSimulation *simulation = nullptr;
};

#endif
