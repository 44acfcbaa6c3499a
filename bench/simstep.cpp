// Cost of one headless frame of the simulation (SimulateOneStep with the
// no-draw flag, a frame of 0.1 s: four sub-steps of movement, autopilot
// pass, records, then the collision tests and the lattice refresh) on the
// sample field, with 4 and with 16 airplanes circling in pairs close enough
// to share lattice cells, and the multiple of real time that allows, beside
// the headless budget of 1,000 x real time, set for four airplanes, and the
// goal of 3,000 x for sixteen.

#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "bench/samplefolder.h"
#include "tools/statedigest.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/sampledata/sampledata.h"
#include "world/airplane/avautopilot.h"

namespace {

const double kFrame = 0.1;     // s of simulated time a frame
const double kBudget = 1000.0;  // x real time, for 4 and for 16 airplanes
const double kGoal16 = 3000.0;  // x real time, for 16 airplanes

// The least autopilot: it keeps its airplane's bank.
class BankHolder : public AvAutopilot
{
public:
    int CheckEmergency(AvAirplane &) override
    {
        return AVEMERGENCY_NONE;
    }
    int ApplyControl(AvAirplane &a, AvAutopilotSimulation *, double) override
    {
        a.GetProperty().SetBankController(0.3, 1.0e32);
        return 1;
    }
};

void AddCircling(AvWorld &world, int n)
{
    const char *names[3] = {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET"};
    for (int i = 0; i < n; ++i) {
        AvAirplane *a = world.AddAirplane(names[i % 3], i == 0 ? 1 : 0, 0);
        a->SetAutopilot(new BankHolder);
        AvAirplaneProperty &p = a->GetProperty();
        const double angle = 2.0 * KW_PI * i / n;
        const KwAttitude attitude(angle, 0.0, 0.0);
        KwVec3 velocity;
        attitude.LocalToWorld(velocity, KwVec3(0.0, 0.0, 150.0));
        p.status.airplaneState = AVSTATE_FLYING;
        p.SetPositionAndAttitude(KwVec3(3000.0 * cos(angle), 1000.0 + 50.0 * i, 3000.0 * sin(angle)), attitude);
        p.SetVelocity(velocity);
        p.controls.landingGearControl = 0.0;
        p.status.landingGear = 0.0;
        p.SetThrottle(0.7);
        p.SetSpeedController(150.0);
        p.SetPitchController(0.0);
    }
}

AvSimulation &SetUpCircling(AvWorld &world, int n)
{
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    sim.LoadFlightConfig("config/flight.cfg");
    world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 0xffffffffu);
    AddCircling(world, n);
    sim.PrepareSimulation();
    return sim;
}

// The digest of the airplanes' states after a fixed flight, untimed: the
// same before and after a change that should only make the frame faster.
uint64_t FlightDigest(int n, int frames)
{
    AvWorld world;
    AvSimulation &sim = SetUpCircling(world, n);
    for (int k = 0; k < frames; ++k) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(1));
    }
    AvStateDigest digest;
    digest.Add(sim);
    sim.SetHooks(nullptr);
    return digest.Get();
}

void BM_HeadlessFrame(benchmark::State &state)
{
    AvWorld world;
    AvSimulation &sim = SetUpCircling(world, (int)state.range(0));
    for (auto _ : state) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(1));
        // Records of hours would measure the memory, not the step.
        if (*sim.GetCurrentTime() > 600.0) {
            state.PauseTiming();
            sim.PrepareSimulation();
            state.ResumeTiming();
        }
    }
    sim.SetHooks(nullptr);
}

}  // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    BenchSampleFolder data("aerodrift_bench_simstep");
    if (!data.IsReady()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (size_t k = 0; k < reporter.times.size(); ++k) {
        const double seconds = reporter.times[k] * 1e-6;  // reported in microseconds
        if (seconds > 0.0) {
            const double multiple = kFrame / seconds;
            const bool sixteen = reporter.names[k].find("/16") != std::string::npos;
            printf("%s: %.1f us a 0.1 s frame; %.0f x real time (budget %.0f x", reporter.names[k].c_str(),
                   reporter.times[k], multiple, kBudget);
            if (sixteen) {
                printf(", goal %.0f x", kGoal16);
            }
            printf(")%s\n", multiple < kBudget ? " below the budget" : sixteen && multiple < kGoal16 ? " below the goal" : "");
        }
    }
    printf("flight digest of 16 airplanes after 3,000 frames: %016llx\n",
           (unsigned long long)FlightDigest(16, 3000));
    return 0;
}
