#ifndef BENCH_BUDGET_H
#define BENCH_BUDGET_H

// A console reporter that keeps every run's name and time (in the unit the
// benchmark reports, processor time per iteration, which other work on a
// shared machine disturbs less than the wall clock) and prints them again
// at the end, each beside the budget.

#include <malloc.h>
#include <stdint.h>
#include <stdio.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

class BudgetReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            names.push_back(r.benchmark_name());
            times.push_back(r.GetAdjustedCPUTime());
        }
    }
    void PrintBeside(double budget, const char *unit) const
    {
        for (size_t k = 0; k < times.size(); ++k) {
            printf("%-55s %10.3f %s (budget %.0f %s)\n", names[k].c_str(), times[k], unit, budget, unit);
        }
    }

    std::vector<std::string> names;
    std::vector<double> times;
};

// Tells the C library to keep the memory a run frees for the next run:
// neither separate mappings for large blocks nor giving the heap's top back
// to the system. A benchmark that compares sizes uses it with an untimed
// first run, so that every size reuses memory alike; taking fresh memory
// from the system costs the same for each byte at every size, and on a
// virtual machine so much (some 30 us a page) that it would hide the rest.
inline void KeepFreedMemory()
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
}

// Runs the benchmarks through the reporter, which keeps their figures.
template <class Reporter>
void RunReporting(int argc, char **argv, Reporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// Runs the benchmarks, then prints each figure beside the budget.
inline int RunWithBudget(int argc, char **argv, double budget, const char *unit)
{
    BudgetReporter reporter;
    RunReporting(argc, argv, reporter);
    reporter.PrintBeside(budget, unit);
    return 0;
}

typedef std::pair<const char *, void (*)(benchmark::State &)> NamedBenchmark;

// Registers each benchmark at each argument, the arguments taking turns
// over the rounds, so that a change in the machine's load during the run
// weighs on every argument alike; the figure of an argument is then the
// least of its rounds.
inline void RegisterInRounds(const std::vector<NamedBenchmark> &benches, const std::vector<int64_t> &args,
                             int rounds, benchmark::TimeUnit unit)
{
    for (const NamedBenchmark &b : benches) {
        for (int round = 0; round < rounds; ++round) {
            for (int64_t arg : args) {
                benchmark::RegisterBenchmark(b.first, b.second)->Arg(arg)->Unit(unit)->MinTime(0.5);
            }
        }
    }
}

// The least of the times kept for one name.
inline void KeepLeast(std::map<int, double> &least, int arg, double value)
{
    auto it = least.find(arg);
    if (it == least.end() || value < it->second) {
        least[arg] = value;
    }
}

#endif
