#ifndef FUZZ_NETFLIGHTFOLDER_H
#define FUZZ_NETFLIGHTFOLDER_H

// For the network fuzz targets: the sample data folder written once into a
// folder of this process and made current, and a world reading its
// templates; every log message dropped.

#include <sys/stat.h>
#include <unistd.h>

#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/fuzz/fuzzinput.h"
#include "tests/fuzz/fuzzlog.h"
#include "tools/sampledata/sampledata.h"

namespace aerofuzz {

inline void EnterNetFolder(const char *tag)
{
    static bool made = false;
    SilenceLog();
    if (made) {
        return;
    }
    std::string folder = TempPath(tag);
    mkdir(folder.c_str(), 0700);
    SdWriteFolder(folder, SdBuildFolder("").files);
    if (chdir(folder.c_str()) != 0) {
        abort();
    }
    made = true;
}

inline AvSimulation &PrepareNetWorld(AvWorld &world)
{
    world.PrepareSimulation();
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
    world.GetSimulation()->LoadFlightConfig("config/flight.cfg");
    return *world.GetSimulation();
}

// 0 when an object of the flight stands at a place that is not finite.
inline int IsFiniteFlight(const AvSimulation &sim)
{
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        const KwVec3 &p = a->GetPosition();
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) {
            return 0;
        }
    }
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        const KwVec3 &p = g->GetPosition();
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) {
            return 0;
        }
    }
    return 1;
}

}  // namespace aerofuzz

#endif
