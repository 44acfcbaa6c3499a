// Cost of a two-against-two dogfight, headless: the sample navy jets against
// the sample team jets with guns and missiles from a head-on start 3000 m
// over the sample field (tools/dogfightsetup.h), flown until a side has no
// active airplane left or for 300 s. Frames of 0.025 s with the no-draw
// flag; the set-up is not timed. Prints the simulated time against the
// processor time as a multiple of real time, beside the budget of 1,000 x
// set for a four-airplane formation landing and the goal of 3,000 x for
// this fight.

#include <stdio.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "bench/flightbench.h"
#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/dogfightsetup.h"

namespace {

const double kFrame = 0.025;
const double kBudget = 1000.0;  // x real time
const double kGoal = 3000.0;    // x real time
const double kLongest = 300.0;  // s
double simulatedPerFight = 0.0;  // s, the mean of the timed fights

int SetUpFight(AvWorld &world, AvHeadlessHooks &hooks)
{
    AvSimulation &sim = BenchStartOnSampleField(world, hooks);
    AvSrand(1);
    AvDogfightSetUp setUp;
    setUp.airplanes[0] = "SAMPLE_NAVYJET";
    setUp.airplanes[1] = "SAMPLE_TEAMJET";
    setUp.perSide = 2;
    setUp.missiles = 1;
    std::vector<AvAirplane *> fighters;
    if (AvSetUpDogfight(world, setUp, fighters) != 1) {
        return 0;
    }
    sim.PrepareSimulation();
    return 1;
}

void BM_TwoAgainstTwo(benchmark::State &state)
{
    simulatedPerFight = BenchFlyEachIteration(
        state, kFrame, kLongest, "the fight could not be set up", SetUpFight,
        [](const AvSimulation &sim) { return sim.IsDogfightOver(); }, [](const AvSimulation &) {});
}

}  // namespace

BENCHMARK(BM_TwoAgainstTwo)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return BenchFlyInSampleFolder(argc, argv, "aerodrift_bench_dogfight", [](const char *name, double ms, double s) {
        const double multiple = simulatedPerFight / s;
        printf("%s: two against two, %.0f s flown in %.1f ms; %.0f x real time (budget %.0f x for four, goal %.0f x)%s\n",
               name, simulatedPerFight, ms, multiple, kBudget, kGoal, multiple >= kGoal ? "" : " below the goal");
    });
}
