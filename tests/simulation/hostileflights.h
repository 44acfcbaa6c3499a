#ifndef HOSTILEFLIGHTS_H
#define HOSTILEFLIGHTS_H

// Small flight files that used to cost seconds, or that their own writer
// could not write back: the inputs of the flight-file reader's bounds,
// shared by its test and its benchmark. Each names the airplane and ground
// types of the data folder below.

#include <string>
#include <vector>

namespace hostileflights {

// The data folder the inputs are read in: one airplane type (JET), one
// ground type (TANK) and one field (F).
struct DataFile
{
    const char *name;
    const char *text;
};
inline std::vector<DataFile> DataFolder()
{
    return {
        {"jet.dat", "IDENTIFY JET\nCATEGORY FIGHTER\nTHRMILIT 1000N\n"},
        {"tank.dat", "IDENTIFY TANK\nGRNDTYPE TANK\n"},
        {"a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n"},
        {"f.fld", "FIELD\nENDF\n"},
        {"f.stp", "N RW\nC POSITION 0m 0m 100m\n"},
    };
}

inline std::string Repeat(const std::string &text, int n)
{
    std::string all;
    for (int i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

const char kHead[] = "ZAVVERSI 20060828\n";

// One flat cloud of three points, the middle one given.
inline std::string CloudSection(const std::string &middlePoint)
{
    return std::string(kHead) + "CLOUDCFG\n1\n3\n199 199 199\n1 2 3\n" + middlePoint + "\n4 5 6\n";
}

struct Input
{
    const char *what;
    std::string text;
    int result;           // of the read
    const char *message;  // the start of the one error; null: none
    int line;             // where the error points
    int airplanes, grounds;
    // What one read, save, read-back and end of the simulation may cost,
    // measured by the benchmark in an optimised build.
    double seconds, megabytes;
};

inline std::vector<Input> Inputs()
{
    // A solid cloud of one triangle: its lattice would be most of its cost.
    const std::string triangle = "Surf\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n";
    return {
        {"3,420 airplanes", kHead + Repeat("AIRPLANE \"JET\" FALSE\n", 3420), 1, nullptr, 0, 3420, 0, 0.5, 128},
        {"4,640 ground objects", kHead + Repeat("GROUNDOB \"TANK\"\n", 4640), 1, nullptr, 0, 0, 4640, 0.5, 128},
        {"1,024 solid clouds cut short", kHead + std::string("SLDCLOUD\n0 1024\n") + Repeat(triangle, 1023) +
                                             "Surf\nV 0 0 0\n",
         0, "The file ends inside a solid cloud", 3 + 1023 * 8 + 2, 0, 0, 0.25, 64},
        {"a cloud point of 1e300", CloudSection("1e300 2 3"), 0, "Bad cloud point", 7, 0, 0, 0.05, 16},
        {"a cloud point of nan", CloudSection("1 nan 3"), 0, "Bad cloud point", 7, 0, 0, 0.05, 16},
        {"a cloud point of inf", CloudSection("1 2 inf"), 0, "Bad cloud point", 7, 0, 0, 0.05, 16},
        {"a cloud point at the bound", CloudSection("-1e9 1e9 0"), 1, nullptr, 0, 0, 0, 0.05, 16},
        {"a flight-record position of 1e300",
         kHead + std::string("AIRPLANE \"JET\" FALSE\nNUMRECOR 1 3\n0\n1e300 0 0 0 0 0 1\n") +
             "0 0 0 0 0 0 0 0 0 100 0 0 0 0 0 0 0 0\n0\n",
         0, "Not a number in a record line", 5, 1, 0, 0.05, 16},
    };
}

}  // namespace hostileflights

#endif
