// Fuzz target of the start-position reader: each input is the STP file of a
// field placed in a simulation with a carrier-less world; every start
// position it names is looked up, placed by its lines and settled.

#include <stdint.h>

#include <string>

#include "simulation/avsimulation.h"
#include "tests/fuzz/worldfolder.h"
#include "world/objects/avstartposition.h"
#include "simulation/world/avworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string folder = aerofuzz::MakeWorldFolder("stp");
    if (folder.empty() || !aerofuzz::WriteFile("in.stp", data, size)) {
        return 0;
    }
    AvWorld world;
    world.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
    if (world.AddFieldTemplate("F", "f.fld", "in.stp", nullptr) != 1) {
        return 0;
    }
    world.PrepareSimulation();
    world.AddField("F", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
    AvAirplane *a = world.AddAirplane("JET", 0, 0);
    KwString name;
    for (int n = 0; n < 64 && world.GetStartPositionName(name, "F", n) == 1; ++n) {
        AvStartPositionInfo info;
        world.GetStartPositionInfo(info, 0, name.GetArray());
        KwVec3 p;
        KwAttitude att;
        info.GetPositionAndAttitude(p, att);
        world.SettleAirplane(*a, 0, name.GetArray());
    }
    return 0;
}
