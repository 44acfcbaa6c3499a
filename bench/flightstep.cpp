// Cost of one flight-step sub-step (Move, 0.025 s of simulated time) per
// sample airplane in cruise under the speed, pitch and bank controllers,
// and what that allows: the multiple of real time at which four airplanes
// can be moved, against the headless simulation's budget of 1,000 x real
// time for a four-airplane formation (the flight step is only part of it).

#include <stdio.h>

#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "tools/sampledata/sdairplane.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/sky/avweather.h"

namespace {

const double kSubStep = 0.025;  // s, the shortest sub-step of the simulation
const double kBudget = 1000.0;  // x real time, four airplanes

void Cruise(AvAirplaneProperty &p)
{
    p.status.airplaneState = AVSTATE_FLYING;
    p.SetPositionAndAttitude(KwVec3(0.0, p.data.refCruiseAltitude, 0.0), KwAttitude(0.0, 0.0, 0.0));
    p.SetVelocity(KwVec3(0.0, 0.0, p.GetCruiseSpeed()));
    p.controls.landingGearControl = 0.0;
    p.status.landingGear = 0.0;
    p.SetThrottle(p.data.refCruiseThrottle);
    p.SetSpeedController(p.GetCruiseSpeed());
    p.SetPitchController(0.0);
    p.SetBankController(0.0, 1.0e32);
}

void BM_MoveSubStep(benchmark::State &state, const SdJet *jet)
{
    AvAirplaneProperty p;
    SdLoadJet(p, *jet);
    Cruise(p);
    AvWeather weather;
    weather.SetWind(KwVec3(2.0, 0.0, 1.0));
    int n = 0;
    for (auto _ : state) {
        p.Move(kSubStep, nullptr, 0, weather);
        benchmark::DoNotOptimize(p.status.position);
        if (++n == 12000) {  // five simulated minutes: start the leg again
            Cruise(p);
            n = 0;
        }
    }
}

class MultipleReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> cpuTime;  // ns
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            cpuTime[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
};

}  // namespace

int main(int argc, char **argv)
{
    for (const SdJet &jet : SdJets()) {
        benchmark::RegisterBenchmark((std::string("BM_MoveSubStep/") + jet.stem).c_str(), BM_MoveSubStep, &jet);
    }
    benchmark::Initialize(&argc, argv);
    MultipleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &entry : reporter.cpuTime) {
        double seconds = entry.second * 1e-9;
        if (seconds > 0.0) {
            printf("%s: %.0f ns a sub-step; four airplanes at %.0f x real time (budget %.0f x)\n",
                   entry.first.c_str(), entry.second, kSubStep / (4.0 * seconds), kBudget);
        }
    }
    return 0;
}
