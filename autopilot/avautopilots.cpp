/*
 * Adapts the autopilot library to interfaces that lower layers call through global slots, so those
 * layers need not include the library's own headers. Small stateless classes forward each call,
 * adding only null checks and a sea-level floor for ground heights. One object of each lives at
 * file scope, and AvInstallAutopilots hands their addresses to the slots. Until that call has run,
 * none of these objects can be reached through them.
 */
#include "autopilot/avautopilots.h"

#include "autopilot/avairshowsetup.h"
#include "autopilot/avcombatorders.h"
#include "autopilot/avgroundattack.h"
#include "autopilot/avlandingsetup.h"
#include "simulation/demo/avdemosetups.h"
#include "simulation/mission/avmissionpilots.h"

#include "autopilot/avautopilotorders.h"
#include "simulation/avintentionhook.h"
#include "simulation/avautopilotsimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avautopilot.h"

namespace {

class IntentionReader final : public AvIntentionReader
{
public:
    // The pilot comes back through the reference made, while the return value and the advanced
    // lineNo are those of AvAutopilot::ReadIntention.
    int ReadIntention(AvAutopilot *&made, FILE *fp, const char *path, int &lineNo) override
    {
        return AvAutopilot::ReadIntention(made, fp, path, lineNo);
    }
};

// The highest ground under the point, never below sea level: over water, or
// a field whose ground lies below 0, heights count from 0.
class FieldElevation final : public AvAutopilotTerrain
{
public:
    double GetFieldElevation(const AvAutopilotSimulation *sim, double x, double z) override
    {
        if (sim == nullptr) {
            return 0.0;
        }
        // A field at -35 counts as 0, one at 120 stays 120. Without a simulation the answer is
        // also 0, so callers need no check of their own.
        const double elevation = sim->GetFieldElevation(x, z);
        return elevation > 0.0 ? elevation : 0.0;
    }
    double GetHighestFieldElevation(const AvAutopilotSimulation *sim) override
    {
        if (sim == nullptr) {
            return 0.0;
        }
        // The same floor as in the point query, so both heights are measured on one scale.
        const double highest = sim->GetHighestFieldElevation();
        return highest > 0.0 ? highest : 0.0;
    }
    // Where no ground rises above sea level every answer is 0.
    int GetLevelFieldElevation(const AvAutopilotSimulation *sim, double &elevation) override
    {
        // The elevation is written on both paths, but it holds for every point only when the
        // result is 1. With a highest ground of -4 the result is 1; with 15 it is 0, and the
        // caller must ask point by point.
        elevation = 0.0;
        return sim == nullptr || sim->GetHighestFieldElevation() <= 0.0 ? 1 : 0;
    }
};

class MissionPilots final : public AvMissionPilots
{
public:
    AvAutopilot *MakeDogfight(const AvDogfightOrders &orders) override
    {
        return AvMakeDogfight(orders);
    }
    // Each call makes a new pilot, so two airplanes never share one.
    AvAutopilot *MakeGroundAttack() override
    {
        return new AvGroundAttack;
    }
};

// The world's demonstration set-ups; nothing is set up without a simulation.
class DemoSetups final : public AvDemoSetups
{
public:
    int PrepareLandingDemo(AvWorld &world, AvAirplane &airplane, double minimumRunwayLength,
                           double bankLimit) override
    {
        AvAutopilotSimulation *sim = world.GetAutopilotSimulation();
        return sim != nullptr ? AvPrepareLandingDemo(*sim, airplane, minimumRunwayLength, bankLimit) : 0;
    }
    int PrepareCarrierLandingDemo(AvWorld &world, AvAirplane &airplane) override
    {
        AvAutopilotSimulation *sim = world.GetAutopilotSimulation();
        return sim != nullptr ? AvPrepareCarrierLandingDemo(*sim, airplane) : 0;
    }
    int PrepareAirshowDemo(AvWorld &world, AvDemoSetting &setting, const char *templateName, int show) override
    {
        return AvPrepareAirshowDemo(world, setting, templateName, show);
    }
};

// These objects have static storage, so the addresses given to the slots stay valid while flights
// are loaded and flown.
IntentionReader intentionReader;
DemoSetups demoSetups;
MissionPilots missionPilots;
FieldElevation fieldElevation;
AvFlightOrders flightOrders;

}  // namespace

void AvInstallAutopilots()
{
    avIntentionReader.Set(&intentionReader);
    avAutopilotTerrain.Set(&fieldElevation);
    avMissionPilots.Set(&missionPilots);
    avAutopilotOrders.Set(&flightOrders);
    avDemoSetups.Set(&demoSetups);
}
