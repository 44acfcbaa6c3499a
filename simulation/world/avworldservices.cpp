#include "core/kwlog.h"
#include "simulation/mission/avmissiongoal.h"
#include "simulation/usercontrol/avsimreadyscreen.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"

namespace {

const double noSimulationTime = 0.0;

}  // namespace

const double *AvWorld::GetSimulationTime() const
{
    return simulation != nullptr ? simulation->GetCurrentTime() : &noSimulationTime;
}

int AvWorld::SetEnvironment(int environment)
{
    return simulation != nullptr ? simulation->SetEnvironment(environment) : 0;
}

int AvWorld::GetEnvironment() const
{
    return simulation != nullptr ? simulation->GetEnvironment() : 0;
}

int AvWorld::SetAllowAAM(int allow)
{
    return simulation != nullptr ? simulation->SetAllowAAM(allow) : 0;
}

int AvWorld::SetWind(const KwVec3 &wind)
{
    if (simulation == nullptr || simulation->IsPlayingRecord() == 1) {
        return 0;
    }
    simulation->GetWeather().SetWind(wind);
    return 1;
}

int AvWorld::GetWind(KwVec3 &wind) const
{
    if (simulation == nullptr) {
        return 0;
    }
    wind = simulation->GetWeather().GetWind();
    return 1;
}

int AvWorld::SetVisibility(double metres)
{
    if (simulation == nullptr || simulation->IsPlayingRecord() == 1) {
        return 0;
    }
    simulation->GetWeather().SetVisibility(metres);
    return 1;
}

double AvWorld::GetVisibility() const
{
    return simulation != nullptr ? simulation->GetWeather().GetVisibility() : 0.0;
}

int AvWorld::SetFog(int fog)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->GetWeather().SetFog(fog);
    return 1;
}

int AvWorld::GetFog() const
{
    return simulation != nullptr ? simulation->GetWeather().GetFog() : 0;
}

int AvWorld::IsPlayingRecord() const
{
    return simulation != nullptr ? simulation->IsPlayingRecord() : 0;
}

AvAirplane *AvWorld::GetPlayerAirplane() const
{
    return simulation != nullptr ? simulation->GetPlayerAirplane() : nullptr;
}

int AvWorld::PlayerHasNoFlightRecord() const
{
    const AvAirplane *player = GetPlayerAirplane();
    return (player != nullptr && player->GetRecord() == nullptr) ? 1 : 0;
}

int AvWorld::GetNumAirplane() const
{
    return simulation != nullptr ? simulation->GetNumAirplane() : 0;
}

int AvWorld::GetNumField() const
{
    return simulation != nullptr ? simulation->GetNumField() : 0;
}

int AvWorld::GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const
{
    return simulation != nullptr ? simulation->GetLoadedField(name, size, position, attitude, index) : 0;
}

int AvWorld::GetAirplaneId(const AvExistence *object) const
{
    return simulation != nullptr ? simulation->GetAirplaneId(object) : -1;
}

int AvWorld::CheckStartPositionIsUsed(int fieldId, const char *name) const
{
    if (simulation == nullptr) {
        KwLog(KWLOG_ERROR, "AvWorld::CheckStartPositionIsUsed is called before AvSimulation is prepared.\n");
        return 0;
    }
    return simulation->IsStartPositionFree(fieldId, name);
}

int AvWorld::SetGroundPosition(AvGround &ground, const KwVec3 &position) const
{
    return ground.SetPosition(position);
}

int AvWorld::SetGroundAttitude(AvGround &ground, const KwAttitude &attitude) const
{
    return ground.SetAttitude(attitude);
}

int AvWorld::ReloadFlightConfig()
{
    return simulation != nullptr ? simulation->LoadFlightConfig("config/flight.cfg") : 0;
}

int AvWorld::SetMissionGoal(const AvMissionGoal &goal)
{
    return simulation != nullptr ? simulation->SetMissionGoal(goal) : 0;
}

int AvWorld::PrepareReplay()
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->PrepareReplay();
    return 1;
}

void AvWorld::SetReplayMode(int mode)
{
    if (simulation != nullptr) {
        simulation->SetReplayMode(mode);
    }
}

int AvWorld::RunReplay()
{
    if (simulation == nullptr) {
        return 0;
    }
    const double first = simulation->GetFirstRecordTime();
    // Held by search key: the replay's keys may change or remove airplanes.
    const AvAirplane *player = simulation->GetPlayerAirplane();
    const unsigned playerKey = player != nullptr ? player->GetSearchKey() : (unsigned)AVEXISTENCE_NO_KEY;
    simulation->RestoreWeaponLoad();
    simulation->RunReplay(first);
    simulation->SetPlayerAirplane(playerKey != AVEXISTENCE_NO_KEY ? simulation->FindAirplaneBySearchKey(playerKey)
                                                                  : nullptr);
    simulation->ShowMissionResult();
    simulation->ShowScore();
    return 1;
}

void AvWorld::ShowMissionResult()
{
    if (simulation != nullptr) {
        simulation->ShowMissionResult();
    }
}

// The loads are taken at t, not at the time the weapon replay restarted
// from, so that launches between the two are off the airplanes too.
void AvWorld::SetReplayTime(const double &t)
{
    if (simulation == nullptr) {
        return;
    }
    if (*simulation->GetCurrentTime() > t) {
        simulation->SetCurrentTime(t - 30.0 > 0.0 ? t - 30.0 : 0.0);
    }
    simulation->ReplayWeaponsTo(t);
    simulation->RestoreWeaponLoadAt(t);
}

void AvWorld::MoveReplayToBeginning()
{
    if (simulation != nullptr) {
        SetReplayTime(simulation->GetFirstRecordTime());
    }
}

void AvWorld::MoveReplayToEnd()
{
    if (simulation != nullptr) {
        SetReplayTime(simulation->GetLastRecordedTime());
    }
}

int AvWorld::DeleteRecord(const double &t0, const double &t1)
{
    return simulation != nullptr ? simulation->DeleteRecordRange(t0, t1) : 0;
}

int AvWorld::ThinOutRecords(const double &interval)
{
    return simulation != nullptr ? simulation->ThinOutRecords(interval) : 0;
}

void AvWorld::QuantizeRecords(const double &positionStep, const double &angleStep)
{
    if (simulation != nullptr) {
        simulation->QuantizeRecords(positionStep, angleStep);
    }
}

int AvWorld::SetFogVisibility(int fog, const double &visibility)
{
    return simulation != nullptr ? simulation->SetFogVisibility(fog, visibility) : 0;
}

int AvWorld::LoadControlAssignment()
{
    return simulation != nullptr ? simulation->LoadControlAssignment() : 0;
}

int AvWorld::LoadControlAssignmentAndWait()
{
    if (simulation == nullptr) {
        return 0;
    }
    AvSimReadyScreen screen;
    return simulation->LoadControlAssignmentAndWait(screen);
}

int AvWorld::MakeSolidClouds(int n, const KwVec3 &centre, double range, double size, double lower, double upper)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->MakeSolidClouds(n, centre, range, size, lower, upper);
    return 1;
}

int AvWorld::PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime)
{
    return simulation != nullptr ? simulation->PrepareDemo(setting, caption, endTime) : 0;
}

int AvWorld::DemoOneStep(AvDemoSetting &setting, int record, int keepRecords)
{
    return simulation != nullptr ? simulation->DemoOneStep(setting, record, keepRecords) : 0;
}

int AvWorld::RunDemo(AvDemoSetting &setting, int &result, const char *caption, double endTime, int record,
                     int keepRecords)
{
    result = 0;
    if (simulation == nullptr) {
        return 0;
    }
    result = simulation->RunDemo(setting, caption, endTime, record, keepRecords);
    return 1;
}

namespace {

int ShowPagesAfter(AvSimulation &sim)
{
    sim.ShowMissionResult();
    sim.ShowScore();
    return 1;
}

}  // namespace

int AvWorld::RunSimulation()
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunSimulation();
    return ShowPagesAfter(*simulation);
}

int AvWorld::RunEnduranceMode(int allowAAM)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunEnduranceMission(allowAAM);
    return ShowPagesAfter(*simulation);
}

int AvWorld::RunInterceptMission(const AvInterceptMissionSetting &setting)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunInterceptMission(setting);
    return ShowPagesAfter(*simulation);
}

int AvWorld::RunCloseAirSupportMission(const char *name)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunCloseAirSupportMission(name);
    return ShowPagesAfter(*simulation);
}

int AvWorld::TerminateAndFlushKeys()
{
    return simulation != nullptr ? simulation->TerminateAndFlushKeys() : 0;
}

int AvWorld::CountPrimaryGroundTargets(int iff) const
{
    return simulation != nullptr ? simulation->CountPrimaryTarget(iff) : 0;
}

int AvWorld::HasLivePrimaryGroundTarget() const
{
    return simulation != nullptr ? simulation->HasPrimaryTargetOfIff0() : 0;
}

int AvWorld::HasLivePrimaryGroundTargetAndRegion6() const
{
    return simulation != nullptr ? simulation->HasGroundAttackArea() : 0;
}

int AvWorld::FindRunwayAt(KwVec3 rectangle[4], const KwVec3 &point) const
{
    const int n = simulation != nullptr ? simulation->GetNumField() : 0;
    for (int i = 0; i < n; i++) {
        if (simulation->FindRunwayAt(i, point, rectangle) == 1) {
            return 1;
        }
    }
    return 0;
}
