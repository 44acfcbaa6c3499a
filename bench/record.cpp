// Records of 8 airplanes over one hour at 20 samples per second: the cost of
// an append, of a sequential look-up by time (replay) and of a look-up at a
// random time, each at an eighth of the hour and at the whole hour, so the
// growth with the record's length shows beside the budget.

#include <stdint.h>
#include <stdio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "world/records/avrecord.h"
#include "world/records/avrecordsample.h"

namespace {

const int kAirplanes = 8;
const int kRate = 20;
const int kHour = 3600;

typedef AvRecord<AvFlightRecord> FlightRecord;

std::vector<std::unique_ptr<FlightRecord>> Fill(int seconds)
{
    std::vector<std::unique_ptr<FlightRecord>> records;
    for (int a = 0; a < kAirplanes; ++a) {
        records.emplace_back(new FlightRecord);
    }
    AvFlightRecord s;
    for (int i = 0; i < seconds * kRate; ++i) {
        s.x = (float)i;
        for (auto &r : records) {
            r->AddElement(s, i / (double)kRate);
        }
    }
    return records;
}

void BM_Append(benchmark::State &state)
{
    for (auto _ : state) {
        auto records = Fill((int)state.range(0));
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kRate * kAirplanes);
}
BENCHMARK(BM_Append)->Arg(kHour / 8)->Arg(kHour)->Unit(benchmark::kMillisecond);

void BM_SequentialLookUp(benchmark::State &state)
{
    int seconds = (int)state.range(0);
    auto records = Fill(seconds);
    double t = 0.0;
    for (auto _ : state) {
        for (auto &r : records) {
            int index;
            benchmark::DoNotOptimize(r->GetIndexFromTime(index, t));
        }
        t += 0.0125;
        if (t >= seconds) {
            t = 0.0;
        }
    }
    state.SetItemsProcessed(state.iterations() * kAirplanes);
}
BENCHMARK(BM_SequentialLookUp)->Arg(kHour / 8)->Arg(kHour);

void BM_RandomLookUp(benchmark::State &state)
{
    int seconds = (int)state.range(0);
    auto records = Fill(seconds);
    uint32_t s = 1;
    for (auto _ : state) {
        for (auto &r : records) {
            s = s * 1664525u + 1013904223u;
            int index;
            benchmark::DoNotOptimize(r->GetIndexFromTime(index, (s >> 8) % (seconds * 1000) / 1000.0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kAirplanes);
}
BENCHMARK(BM_RandomLookUp)->Arg(kHour / 8)->Arg(kHour);

class PerItemReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> nsPerItem;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end() && it->second.value > 0.0) {
                nsPerItem[run.benchmark_name()] = 1e9 / it->second.value;
            }
        }
    }
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    PerItemReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char *eighth = "/450", *hour = "/3600";
    const struct {
        const char *name, *budget;
    } rows[] = {
        {"BM_Append", "O(1) amortised: flat"},
        {"BM_SequentialLookUp", "O(log n): log n grows 1.23x"},
        {"BM_RandomLookUp", "O(log n): log n grows 1.23x"},
    };
    printf("\nrecord of 8 airplanes, 20 samples/s: ns per operation at 1/8 h and 1 h, and the budget\n");
    printf("(a look-up is a bisection over the block directory and one inside a block; growth beyond\n"
           " log n at random times is the memory cache, which an hour of 8 records outgrows)\n");
    for (const auto &row : rows) {
        double a = reporter.nsPerItem[std::string(row.name) + eighth];
        double b = reporter.nsPerItem[std::string(row.name) + hour];
        printf("%-20s %10.1f %10.1f  growth %.2fx  budget %s\n", row.name, a, b, a > 0 ? b / a : 0.0, row.budget);
    }
    return 0;
}
