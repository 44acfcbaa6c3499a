// Cost of the air-show step for a nine-airplane team, headless: show 35 of
// the set-up (the team jet's nine-ship formation break: the lead turns a
// full circle while pairs of wingmen move to new slots) on the sample field,
// from the set-up until the lead reports its manoeuvre done. Frames of
// 0.025 s with the no-draw flag; the set-up is not timed. Prints the
// simulated time against the processor time as a multiple of real time,
// beside the budget of 1,000 x set for a four-airplane formation landing.

#include <stdio.h>

#include <benchmark/benchmark.h>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowsetup.h"
#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "bench/flightbench.h"
#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"

namespace {

const double kFrame = 0.025;
const double kBudget = 1000.0;  // x real time
const int kShow = 35;
double simulatedPerShow = 0.0;  // s, the mean of the timed shows

const AvAirshowControl *SetUpShow(AvWorld &world, AvHeadlessHooks &hooks)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    sim.SetHooks(&hooks);
    sim.LoadFlightConfig("config/flight.cfg");
    world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 0xffffffffu);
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
    AvWorld world;
    AvHeadlessHooks hooks;
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const AvAirshowControl *lead = SetUpShow(world, hooks);
        if (lead == nullptr) {
            state.SkipWithError("the show could not be set up");
            break;
        }
        AvSimulation &sim = *world.GetSimulation();
        state.ResumeTiming();
        while (*sim.GetCurrentTime() < AVDEMO_AIRSHOW_BACKSTOP && lead->state.manoeuvreDone != 1) {
            sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
        }
        simulated += *sim.GetCurrentTime();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    simulatedPerShow = state.iterations() > 0 ? simulated / state.iterations() : 0.0;
    world.TerminateSimulation();
}

}  // namespace

BENCHMARK(BM_NineShipShow)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return BenchFlyInSampleFolder(argc, argv, "aerodrift_bench_airshow", [](const char *name, double ms, double s) {
        printf("%s: nine airplanes, %.0f s flown in %.1f ms; %.0f x real time (budget %.0f x for four)\n", name,
               simulatedPerShow, ms, simulatedPerShow / s, kBudget);
    });
}
