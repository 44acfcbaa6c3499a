// Cost of the air-show step for a nine-airplane team, headless: show 35 of
// the set-up (the team jet's nine-ship formation break: the lead turns a
// full circle while pairs of wingmen move to new slots) on the sample field,
// from the set-up until the lead reports its manoeuvre done. Frames of
// 0.025 s with the no-draw flag; the set-up is not timed. Prints the
// simulated time against the processor time as a multiple of real time,
// beside the budget of 1,000 x set for a four-airplane formation landing
// and the goal of 2,000 x for this show.

#include <stdio.h>

#include <benchmark/benchmark.h>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowsetup.h"
#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "bench/flightbench.h"
#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"

namespace {

const double kFrame = 0.025;
const double kBudget = 1000.0;  // x real time
const double kGoal = 2000.0;    // x real time
const int kShow = 35;
double simulatedPerShow = 0.0;  // s, the mean of the timed shows

const AvAirshowControl *SetUpShow(AvWorld &world, AvHeadlessHooks &hooks)
{
    AvSimulation &sim = BenchStartOnSampleField(world, hooks);
    AvSrand(1);
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    if (AvPrepareAirshowDemo(world, setting, "SAMPLE_TEAMJET", kShow) != 1 || sim.GetNumAirplane() != 9) {
        return nullptr;
    }
    sim.PrepareDemo(setting, "AIRSHOW", nullptr);
    return AvGetAirshowControl(sim.FindNextAirplane(nullptr));
}

void BM_NineShipShow(benchmark::State &state)
{
    const AvAirshowControl *lead = nullptr;
    simulatedPerShow = BenchFlyEachIteration(
        state, kFrame, AVDEMO_AIRSHOW_BACKSTOP, "the show could not be set up",
        [&lead](AvWorld &world, AvHeadlessHooks &hooks) {
            lead = SetUpShow(world, hooks);
            return lead != nullptr ? 1 : 0;
        },
        [&lead](const AvSimulation &) { return lead->state.manoeuvreDone; }, [](const AvSimulation &) {});
}

}  // namespace

BENCHMARK(BM_NineShipShow)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return BenchFlyInSampleFolder(argc, argv, "aerodrift_bench_airshow", [](const char *name, double ms, double s) {
        const double multiple = simulatedPerShow / s;
        printf("%s: nine airplanes, %.0f s flown in %.1f ms; %.0f x real time (budget %.0f x for four, goal %.0f x)%s\n",
               name, simulatedPerShow, ms, multiple, kBudget, kGoal, multiple >= kGoal ? "" : " below the goal");
    });
}
