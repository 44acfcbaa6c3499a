// Flight records of three lengths two orders of magnitude apart, 720,
// 7,200 and 72,000 samples (36 s, 6 min and 1 h at 20 samples a second): the
// cost per item of an append, of a look-up at a random time in a random
// record and of look-ups in time order (a replay), and their growth from the
// shortest records to the others beside the goals (each figure the least of
// three rounds, the lengths taking turns): appends flat (at most 1.3
// times the cost at the shortest), look-ups logarithmic (at most the growth
// of log2 of the record's length).
//
// What changes is the length of a record only: every run holds 576,000
// samples (800, 80 or 8 records), so that the memory the runs touch, and
// with it what the caches hold, is the same at each length. Each timed
// append run follows an untimed one, and the C library is told to keep
// freed memory in the process, so every run reuses the memory of the one
// before; a page of fresh memory costs some 30 us on the machine this was
// measured on, which is the same for each byte at every length.

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"

#include "world/records/avrecord.h"
#include "world/records/avrecordsample.h"

namespace {

const int kRate = 20;
const int kSamples = 576000;            // in every run
const int kLengths[] = {36, 360, 3600};  // seconds
const double kAppendGoal = 1.3;

typedef AvRecord<AvFlightRecord> FlightRecord;
typedef std::vector<std::unique_ptr<FlightRecord>> Records;

int RecordCount(int seconds)
{
    return kSamples / (seconds * kRate);
}

// The records filled as airplanes record side by side, sample by sample.
Records Fill(int seconds)
{
    Records records;
    for (int a = 0; a < RecordCount(seconds); ++a) {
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
    int seconds = (int)state.range(0);
    Fill(seconds);  // untimed, see the head of the file
    for (auto _ : state) {
        Records records = Fill(seconds);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_RandomLookUp(benchmark::State &state)
{
    int seconds = (int)state.range(0);
    Records records = Fill(seconds);
    uint32_t s = 1;
    for (auto _ : state) {
        s = s * 1664525u + 1013904223u;
        FlightRecord &r = *records[(s >> 8) % records.size()];
        s = s * 1664525u + 1013904223u;
        int index;
        benchmark::DoNotOptimize(r.GetIndexFromTime(index, (s >> 8) % (seconds * 1000) / 1000.0));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SequentialLookUp(benchmark::State &state)
{
    int seconds = (int)state.range(0);
    Records records = Fill(seconds);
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
    state.SetItemsProcessed(state.iterations() * (int64_t)records.size());
}

const int kRounds = 3;

// Nanoseconds of processor time per item, by benchmark and length.
class PerItemReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::map<int, double>> nsPerItem;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            auto it = run.counters.find("items_per_second");
            std::string name = run.benchmark_name();
            size_t slash = name.find('/');
            if (it != run.counters.end() && it->second.value > 0.0 && slash != std::string::npos) {
                KeepLeast(nsPerItem[name.substr(0, slash)], atoi(name.c_str() + slash + 1), 1e9 / it->second.value);
            }
        }
    }
};

void PrintGrowth(const PerItemReporter &reporter)
{
    printf("\nflight records of 20 samples a second, %d samples in all: ns of processor time per item\n", kSamples);
    printf("%-22s %10s %10s %10s %10s\n", "", "length s", "ns", "growth", "goal");
    for (const auto &bench : reporter.nsPerItem) {
        const auto &runs = bench.second;
        double base = runs.count(kLengths[0]) > 0 ? runs.at(kLengths[0]) : 0.0;
        bool append = bench.first == "BM_Append";
        for (const auto &run : runs) {
            double growth = base > 0 ? run.second / base : 0.0;
            double samples = (double)run.first * kRate;
            double goal = append ? kAppendGoal : log2(samples) / log2((double)kLengths[0] * kRate);
            printf("%-22s %10d %10.1f %10.2f %10.2f%s\n", bench.first.c_str(), run.first, run.second, growth, goal,
                   growth <= goal ? "" : "  over");
        }
    }
    printf("(goal: appends flat, at most %.1f times the shortest record's cost; look-ups logarithmic,\n"
           " at most the growth of log2 of the samples a record)\n",
           kAppendGoal);
}

}  // namespace

int main(int argc, char **argv)
{
    KeepFreedMemory();
    RegisterInRounds({{"BM_Append", BM_Append}, {"BM_RandomLookUp", BM_RandomLookUp},
                      {"BM_SequentialLookUp", BM_SequentialLookUp}},
                     {kLengths[0], kLengths[1], kLengths[2]}, kRounds, benchmark::kNanosecond);
    PerItemReporter reporter;
    RunReporting(argc, argv, reporter);
    PrintGrowth(reporter);
    return 0;
}
