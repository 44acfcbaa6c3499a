// The work bounds of the flight-file reader on the small hostile files of
// tests/simulation/hostileflights.h: one run reads the file into a fresh
// simulation, writes what was read, reads that back and ends the
// simulation. Each row prints the time of a run and the most memory it
// took (the growth of the resident set of a process that runs it alone),
// each beside the input's budget; the rows of 1,000 to 8,000 airplanes show
// that a run grows in step with the objects.

#include <unistd.h>

#include <string>

#include <benchmark/benchmark.h>

#include "bench/hostilebounds.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/simulation/hostileflights.h"

namespace {

using namespace hostilebounds;

// One run in the folder, which holds the data folder's files and in.txt;
// the objects the read made (-1 when the folder could not be entered).
int Run(const std::string &folder)
{
    if (chdir(folder.c_str()) != 0) {
        return -1;
    }
    AvWorld world;
    world.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
    world.AddGroundTemplate("tank.dat", "a.srf", "a.srf", nullptr, nullptr);
    world.AddFieldTemplate("F", "f.fld", "f.stp", nullptr);
    world.PrepareSimulation();
    int objects = 0;
    if (world.ReadFlightFile("in.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0)) == 1) {
        objects = world.GetSimulation()->GetNumAirplane() + world.GetSimulation()->GetNumGround();
        if (world.Save("out.txt", AvFlightFilePrecision()) == 1) {
            world.TerminateSimulation();
            world.Load("out.txt");
        }
    }
    world.TerminateSimulation();
    return objects;
}

void BM_HostileFlightFile(benchmark::State &state, const hostileflights::Input &input)
{
    Folder folder;
    for (const hostileflights::DataFile &f : hostileflights::DataFolder()) {
        folder.Write(f.name, f.text);
    }
    folder.Write("in.txt", input.text);
    folder.Write("out.txt", "");  // the run writes it; the folder removes it
    const std::string &path = folder.Path();
    char saved[4096];
    if (getcwd(saved, sizeof saved) == nullptr) {
        saved[0] = 0;
    }
    Quiet quiet;
    state.counters["MB_peak"] = PeakMegabytes([&path] { Run(path); });
    int objects = 0;
    for (auto _ : state) {
        objects = Run(path);
    }
    state.counters["objects"] = objects;
    state.counters["MB_budget"] = input.megabytes;
    state.counters["s_budget"] = input.seconds;
    if (saved[0] != 0 && chdir(saved) != 0) {
        state.SkipWithError("cannot return to the working folder");
    }
}

void BM_Airplanes(benchmark::State &state)
{
    const int n = (int)state.range(0);
    hostileflights::Input input{"airplanes", hostileflights::kHead +
                                                 hostileflights::Repeat("AIRPLANE \"JET\" FALSE\n", n),
                                1, nullptr, 0, n, 0, 0.5, 128};
    BM_HostileFlightFile(state, input);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Airplanes)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const hostileflights::Input &input : hostileflights::Inputs()) {
        benchmark::RegisterBenchmark(input.what, BM_HostileFlightFile, input)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
