#ifndef BENCH_FLIGHTBENCH_H
#define BENCH_FLIGHTBENCH_H

// The main of a benchmark that flies in the sample data: the benchmarks run
// in the generated folder with the autopilots installed, then each run's
// figure is handed to the caller with its processor time in milliseconds
// and in seconds, to print beside its budget. 1 when the folder cannot be
// written, else 0.

#include <stddef.h>

#include <benchmark/benchmark.h>

#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "bench/budget.h"
#include "bench/samplefolder.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"

// A world that has read the sample folder's template lists.
inline void BenchReadTemplates(AvWorld &world)
{
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
}

// A fresh headless simulation on the sample field, before any airplane.
inline AvSimulation &BenchStartOnSampleField(AvWorld &world, AvHeadlessHooks &hooks)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    sim.SetHooks(&hooks);
    sim.LoadFlightConfig("config/flight.cfg");
    world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 0xffffffffu);
    return sim;
}

// Each iteration sets a flight up untimed (`setUp` gives 1 when it could),
// flies it in frames of `frame` seconds until `done` or `limit` seconds of
// simulation, then hands the simulation to `after`, untimed. The mean
// simulated seconds of a flight, also kept as the counter "simulated_s".
template <class SetUp, class Done, class After>
double BenchFlyEachIteration(benchmark::State &state, double frame, double limit, const char *failure,
                             SetUp setUp, Done done, After after)
{
    AvWorld world;
    AvHeadlessHooks hooks;
    BenchReadTemplates(world);
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (setUp(world, hooks) != 1) {
            state.SkipWithError(failure);
            break;
        }
        AvSimulation &sim = *world.GetSimulation();
        state.ResumeTiming();
        while (*sim.GetCurrentTime() < limit && done(sim) != 1) {
            sim.SimulateOneStep(frame, AvStepInput::Headless(0));
        }
        simulated += *sim.GetCurrentTime();
        state.PauseTiming();
        after(sim);
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    world.TerminateSimulation();
    return state.iterations() > 0 ? simulated / state.iterations() : 0.0;
}

template <class Report>
int BenchFlyInSampleFolder(int &argc, char **argv, const char *folderName, Report report)
{
    BenchSampleFolder data(folderName);
    if (!data.IsReady()) {
        return 1;
    }
    AvInstallAutopilots();
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (size_t k = 0; k < reporter.times.size(); ++k) {
        const double seconds = reporter.times[k] * 1e-3;  // reported in milliseconds
        if (seconds > 0.0) {
            report(reporter.names[k].c_str(), reporter.times[k], seconds);
        }
    }
    return 0;
}

#endif
