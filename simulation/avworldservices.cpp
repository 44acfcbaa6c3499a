/*
 * Answers the world's queries and settings by passing them to the simulation it holds. While there
 * is no simulation, each of these calls gives a fixed answer instead (0, null, -1 or a pointer to
 * a zero time), so callers need no test of their own. Wind and visibility also refuse changes
 * while a record plays. The two ground setters work on the given object directly and do not touch
 * the simulation.
 */
#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"

namespace {

const double noSimulationTime = 0.0;

}  // namespace

// Returns a pointer, so the fallback has to be an object that outlives the call. A caller that
// keeps the fallback pointer goes on reading 0 even after a simulation exists, so ask again then.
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

// On a 0 return the caller's vector is left untouched, so it must not be read without checking the
// result.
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

// Unlike wind and visibility, fog can be changed while a record plays.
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

// Gives 0 when there is no player airplane as well, so 0 does not prove that a record exists.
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
        KwLog(KWLOG_ERROR, "AvWorld::CheckStartPositionIsUsed is called before AvSimulation is prepared.");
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
