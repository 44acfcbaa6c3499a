// Cost of a whole four-airplane formation landing, headless: the team jet
// leading on its landing autopilot from the start of its pattern on runway
// 18 of the sample field, three wingmen in formation on it (two beside and
// behind, one in trail), until all four are at rest. Frames of 0.025 s with
// the no-draw flag; the set-up is not timed. Prints the simulated time
// against the processor time as a multiple of real time, beside the budget
// of 1,000 x and the goal of five times that.

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "autopilot/avautopilots.h"
#include "autopilot/avformation.h"
#include "autopilot/avheadlesshooks.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "bench/flightbench.h"
#include "tools/statedigest.h"
#include "core/avrandom.h"
#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/sampledata/sampledata.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

namespace {

const double kFrame = 0.025;
const double kBudget = 1000.0;  // x real time
const double kGoal = 5000.0;    // x real time, room for the busy machines the saver runs on
const double kLimit = 900.0;    // s of simulation
double simulatedPerLanding = 0.0;  // s, the mean of the timed landings
uint64_t landingDigest = 0;        // of the four airplanes at rest, the same for every landing
int digestsDiffer = 0;             // 1 when two landings ended apart

// A third wingman in trail, twice as far behind as the two beside.
int AddTrailWingman(AvWorld &world, AvAirplane &leader)
{
    KwVec3 left, right;
    if (AvFormation::GetWingmanSlots(left, right, *leader.GetCollisionShell()) != KWOK) {
        return 0;
    }
    const KwVec3 slot(0.0, 2.0 * left.y(), 2.0 * left.z());
    const AvAirplaneProperty &lead = leader.GetProperty();
    AvAirplane *w = world.AddAirplane(lead.GetIdentifier(), 0, 0);
    if (w == nullptr) {
        return 0;
    }
    KwVec3 offset, velocity;
    lead.GetAttitude().LocalToWorld(offset, slot);
    lead.GetVelocity(velocity);
    w->SendCommand("CTLLDGEA FALSE");
    w->GetProperty().SetPositionAndAttitude(lead.GetPosition() + offset, lead.GetAttitude());
    w->GetProperty().SetVelocity(velocity);
    AvFormation *f = new AvFormation;
    f->SetLeader(&leader);
    f->slotPosition = slot;
    f->dropBackOnLanding = 0;
    w->SetAutopilot(f);
    return 1;
}

int SetUpFormation(AvWorld &world, AvHeadlessHooks &hooks)
{
    AvSimulation &sim = BenchStartOnSampleField(world, hooks);
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (strcmp(g->placement.tag.GetArray(), "ILS18") != 0) {
            g->objectFlags &= ~1;
        }
    }
    AvAirplane *leader = world.AddAirplane("SAMPLE_TEAMJET", 1, 0);
    if (leader == nullptr) {
        return 0;
    }
    sim.PrepareSimulation();
    AvSrand(1);
    if (AvPrepareLandingDemo(sim, *leader, 2300.0, AVLANDING_FORMATION_BANK) != 1 ||
        AvAddLandingWingmen(world, *leader) != 1 || AddTrailWingman(world, *leader) != 1) {
        return 0;
    }
    AvGetLandingAutopilot(*leader)->useClearingPath = 0;
    return 1;
}

int AllAtRest(const AvSimulation &sim)
{
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if (a->IsAlive() == 1 && !(a->GetProperty().IsOnGround() == 1 && a->GetProperty().GetSpeed() <= 0.5)) {
            return 0;
        }
    }
    return 1;
}

void BM_FormationLanding(benchmark::State &state)
{
    simulatedPerLanding = BenchFlyEachIteration(state, kFrame, kLimit, "the formation could not be set up",
                                                SetUpFormation, AllAtRest, [](const AvSimulation &sim) {
                                                    AvStateDigest digest;
                                                    digest.Add(sim);
                                                    digestsDiffer |=
                                                        landingDigest != 0 && digest.Get() != landingDigest ? 1 : 0;
                                                    landingDigest = digest.Get();
                                                });
}

}  // namespace

BENCHMARK(BM_FormationLanding)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    const int result =
        BenchFlyInSampleFolder(argc, argv, "aerodrift_bench_landing", [](const char *name, double ms, double s) {
            const double multiple = simulatedPerLanding / s;
            printf("%s: %.0f s landed in %.1f ms; %.0f x real time (budget %.0f x, goal %.0f x)%s\n", name,
                   simulatedPerLanding, ms, multiple, kBudget, kGoal, multiple >= kGoal ? "" : " below the goal");
        });
    if (result == 0) {
        printf("flight digest of the four airplanes at rest: %016llx%s\n", (unsigned long long)landingDigest,
               digestsDiffer == 1 ? " (the landings ended apart)" : "");
    }
    return result;
}
