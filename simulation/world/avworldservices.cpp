/*
 * Owns the one simulation of a world and puts a null test in front of each call to it.
 * PrepareSimulation makes the simulation and TerminateSimulation deletes it; between the two, most
 * services simply pass their arguments on. Without a simulation a service does nothing or answers
 * a fixed value, usually 0. The run services also show the result and score pages once the run
 * returns, and the replay services move the simulation's clock and weapons together.
 */
#include "core/kwlog.h"
#include "simulation/mission/avmissiongoal.h"
#include "simulation/usercontrol/avsimreadyscreen.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworldservices.h"

namespace {

// Has static storage because GetSimulationTime hands out its address, which must stay valid after
// the call.
const double noSimulationTime = 0.0;

}  // namespace

// The simulation ends with its owner.
AvWorldServices::~AvWorldServices()
{
    TerminateSimulation();
}

// An existing simulation is kept and the world argument is then ignored, so a fresh start needs
// TerminateSimulation first. The answer is 1 even when the flight options could not be loaded.
int AvWorldServices::PrepareSimulation(AvWorld *world)
{
    if (simulation == nullptr) {
        simulation = new AvSimulation(world, world);
    }
    ReloadFlightConfig();
    return 1;
}

int AvWorldServices::TerminateSimulation()
{
    if (simulation == nullptr) {
        return 0;
    }
    delete simulation;
    // Clearing the pointer lets the null tests of the other services hold, and makes a second call
    // answer 0 instead of deleting twice. Pointers taken from GetSimulation earlier are invalid
    // from here on.
    simulation = nullptr;
    return 1;
}

// The conversion to the base class needs the full definition of AvSimulation, which the header
// only declares; that is why this getter is not inline there.
AvAutopilotSimulation *AvWorldServices::GetAutopilotSimulation() const
{
    return simulation;
}

// Ask again after the simulation is made or ended: the address changes between the simulation's
// clock and the constant zero, and a kept pointer does not follow.
const double *AvWorldServices::GetSimulationTime() const
{
    return simulation != nullptr ? simulation->GetCurrentTime() : &noSimulationTime;
}

int AvWorldServices::SetEnvironment(int environment)
{
    return simulation != nullptr ? simulation->SetEnvironment(environment) : 0;
}

int AvWorldServices::GetEnvironment() const
{
    return simulation != nullptr ? simulation->GetEnvironment() : 0;
}

int AvWorldServices::SetAllowAAM(int allow)
{
    return simulation != nullptr ? simulation->SetAllowAAM(allow) : 0;
}

// Refused while a record is playing. The 0 is the same as for a missing simulation, so the caller
// cannot tell the two apart.
int AvWorldServices::SetWind(const KwVec3 &wind)
{
    if (simulation == nullptr || simulation->IsPlayingRecord() == 1) {
        return 0;
    }
    simulation->GetWeather().SetWind(wind);
    return 1;
}

// On 0 the caller's wind is left as it was, so the answer must be tested before the vector is
// used.
int AvWorldServices::GetWind(KwVec3 &wind) const
{
    if (simulation == nullptr) {
        return 0;
    }
    wind = simulation->GetWeather().GetWind();
    return 1;
}

int AvWorldServices::SetVisibility(double metres)
{
    if (simulation == nullptr || simulation->IsPlayingRecord() == 1) {
        return 0;
    }
    simulation->GetWeather().SetVisibility(metres);
    return 1;
}

double AvWorldServices::GetVisibility() const
{
    return simulation != nullptr ? simulation->GetWeather().GetVisibility() : 0.0;
}

// Unlike SetWind and SetVisibility, this is accepted during playback of a record too.
int AvWorldServices::SetFog(int fog)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->GetWeather().SetFog(fog);
    return 1;
}

int AvWorldServices::GetFog() const
{
    return simulation != nullptr ? simulation->GetWeather().GetFog() : 0;
}

int AvWorldServices::IsPlayingRecord() const
{
    return simulation != nullptr ? simulation->IsPlayingRecord() : 0;
}

AvAirplane *AvWorldServices::GetPlayerAirplane() const
{
    return simulation != nullptr ? simulation->GetPlayerAirplane() : nullptr;
}

// Answers 1 only for a player airplane that has no record. A 0 therefore does not prove that a
// record exists; there may be no player at all.
int AvWorldServices::PlayerHasNoFlightRecord() const
{
    const AvAirplane *player = GetPlayerAirplane();
    return (player != nullptr && player->GetRecord() == nullptr) ? 1 : 0;
}

int AvWorldServices::GetNumAirplane() const
{
    return simulation != nullptr ? simulation->GetNumAirplane() : 0;
}

int AvWorldServices::GetNumField() const
{
    return simulation != nullptr ? simulation->GetNumField() : 0;
}

int AvWorldServices::GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const
{
    return simulation != nullptr ? simulation->GetLoadedField(name, size, position, attitude, index) : 0;
}

// The missing simulation gives -1 here, not the 0 of most other services.
int AvWorldServices::GetAirplaneId(const AvExistence *object) const
{
    return simulation != nullptr ? simulation->GetAirplaneId(object) : -1;
}

// The answer is that of IsStartPositionFree passed on unchanged, so read it as free, not as used.
// Without a simulation the 0 comes with an error in the log.
int AvWorldServices::CheckStartPositionIsUsed(int fieldId, const char *name) const
{
    if (simulation == nullptr) {
        KwLog(KWLOG_ERROR, "AvWorld::CheckStartPositionIsUsed is called before AvSimulation is prepared.\n");
        return 0;
    }
    return simulation->IsStartPositionFree(fieldId, name);
}

int AvWorldServices::ReloadFlightConfig()
{
    return simulation != nullptr ? simulation->LoadFlightConfig("config/flight.cfg") : 0;
}

int AvWorldServices::SetMissionGoal(const AvMissionGoal &goal)
{
    return simulation != nullptr ? simulation->SetMissionGoal(goal) : 0;
}

int AvWorldServices::PrepareReplay()
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->PrepareReplay();
    return 1;
}

void AvWorldServices::SetReplayMode(int mode)
{
    if (simulation != nullptr) {
        simulation->SetReplayMode(mode);
    }
}

int AvWorldServices::RunReplay()
{
    if (simulation == nullptr) {
        return 0;
    }
    const double first = simulation->GetFirstRecordTime();
    // Held by search key: the replay's keys may change or remove airplanes.
    const AvAirplane *player = simulation->GetPlayerAirplane();
    // The no-key value stands for having no player, so that case survives the replay as well and
    // ends in a null player below.
    const unsigned playerKey = player != nullptr ? player->GetSearchKey() : (unsigned)AVEXISTENCE_NO_KEY;
    // The loads are put back before the replay starts, since it launches the recorded weapons
    // again from the first record on.
    simulation->RestoreWeaponLoad();
    simulation->RunReplay(first);
    // The player is set again before the pages are shown, because the replay may have left another
    // airplane, or none, in that place.
    simulation->SetPlayerAirplane(playerKey != AVEXISTENCE_NO_KEY ? simulation->FindAirplaneBySearchKey(playerKey)
                                                                  : nullptr);
    simulation->ShowMissionResult();
    simulation->ShowScore();
    return 1;
}

void AvWorldServices::ShowMissionResult()
{
    if (simulation != nullptr) {
        simulation->ShowMissionResult();
    }
}

// The loads are taken at t, not at the time the weapon replay restarted
// from, so that launches between the two are off the airplanes too.
void AvWorldServices::SetReplayTime(const double &t)
{
    if (simulation == nullptr) {
        return;
    }
    // Weapons can only be replayed forward, so going back restarts the clock 30 before t, but not
    // below zero: t = 100 restarts at 70, t = 12 at 0. Going forward continues from the current
    // time.
    if (*simulation->GetCurrentTime() > t) {
        simulation->SetCurrentTime(t - 30.0 > 0.0 ? t - 30.0 : 0.0);
    }
    simulation->ReplayWeaponsTo(t);
    simulation->RestoreWeaponLoadAt(t);
}

void AvWorldServices::MoveReplayToBeginning()
{
    if (simulation != nullptr) {
        // Goes through SetReplayTime and not straight to the clock, so that weapons and loads
        // match the new time.
        SetReplayTime(simulation->GetFirstRecordTime());
    }
}

void AvWorldServices::MoveReplayToEnd()
{
    if (simulation != nullptr) {
        SetReplayTime(simulation->GetLastRecordedTime());
    }
}

int AvWorldServices::DeleteRecord(const double &t0, const double &t1)
{
    return simulation != nullptr ? simulation->DeleteRecordRange(t0, t1) : 0;
}

int AvWorldServices::ThinOutRecords(const double &interval)
{
    return simulation != nullptr ? simulation->ThinOutRecords(interval) : 0;
}

void AvWorldServices::QuantizeRecords(const double &positionStep, const double &angleStep)
{
    if (simulation != nullptr) {
        simulation->QuantizeRecords(positionStep, angleStep);
    }
}

int AvWorldServices::SetFogVisibility(int fog, const double &visibility)
{
    return simulation != nullptr ? simulation->SetFogVisibility(fog, visibility) : 0;
}

int AvWorldServices::LoadControlAssignment()
{
    return simulation != nullptr ? simulation->LoadControlAssignment() : 0;
}

int AvWorldServices::LoadControlAssignmentAndWait()
{
    if (simulation == nullptr) {
        return 0;
    }
    // The screen lives only for this call, which draws on it while waiting.
    AvSimReadyScreen screen;
    return simulation->LoadControlAssignmentAndWait(screen);
}

int AvWorldServices::MakeSolidClouds(int n, const KwVec3 &centre, double range, double size, double lower, double upper)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->MakeSolidClouds(n, centre, range, size, lower, upper);
    return 1;
}

int AvWorldServices::PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime)
{
    return simulation != nullptr ? simulation->PrepareDemo(setting, caption, endTime) : 0;
}

int AvWorldServices::DemoOneStep(AvDemoSetting &setting, int record, int keepRecords)
{
    return simulation != nullptr ? simulation->DemoOneStep(setting, record, keepRecords) : 0;
}

// The return value tells whether there was a simulation to run the demonstration; the
// demonstration's own answer goes to result. That is zeroed first, so it is defined on both paths.
int AvWorldServices::RunDemo(AvDemoSetting &setting, int &result, const char *caption, double endTime, int record,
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

// The common end of the four run services below: mission result first, then score. It answers 1
// whatever happened in the run, so their result says only that a simulation was there.
int ShowPagesAfter(AvSimulation &sim)
{
    sim.ShowMissionResult();
    sim.ShowScore();
    return 1;
}

}  // namespace

int AvWorldServices::RunSimulation()
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunSimulation();
    return ShowPagesAfter(*simulation);
}

int AvWorldServices::RunEnduranceMode(int allowAAM)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunEnduranceMission(allowAAM);
    return ShowPagesAfter(*simulation);
}

int AvWorldServices::RunInterceptMission(const AvInterceptMissionSetting &setting)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunInterceptMission(setting);
    return ShowPagesAfter(*simulation);
}

int AvWorldServices::RunCloseAirSupportMission(const char *name)
{
    if (simulation == nullptr) {
        return 0;
    }
    simulation->RunCloseAirSupportMission(name);
    return ShowPagesAfter(*simulation);
}

int AvWorldServices::TerminateAndFlushKeys()
{
    return simulation != nullptr ? simulation->TerminateAndFlushKeys() : 0;
}

int AvWorldServices::CountPrimaryGroundTargets(int iff) const
{
    return simulation != nullptr ? simulation->CountPrimaryTarget(iff) : 0;
}

// Asks only about targets of IFF 0; CountPrimaryGroundTargets takes the IFF as an argument.
int AvWorldServices::HasLivePrimaryGroundTarget() const
{
    return simulation != nullptr ? simulation->HasPrimaryTargetOfIff0() : 0;
}

int AvWorldServices::HasLivePrimaryGroundTargetAndRegion6() const
{
    return simulation != nullptr ? simulation->HasGroundAttackArea() : 0;
}

// Tries the fields by index and stops at the first with a runway at the point, so where runways
// overlap the lower index wins. Without a simulation n is 0 and the loop, which uses the pointer
// untested, is not entered.
int AvWorldServices::FindRunwayAt(KwVec3 rectangle[4], const KwVec3 &point) const
{
    const int n = simulation != nullptr ? simulation->GetNumField() : 0;
    for (int i = 0; i < n; i++) {
        if (simulation->FindRunwayAt(i, point, rectangle) == 1) {
            return 1;
        }
    }
    return 0;
}
