// Fuzz target of the flight-file reader: each input is read into a fresh
// simulation of a world that knows one airplane, one ground object and one
// field, with the autopilots installed so that intention blocks make them;
// what was read is written out and read back, which must succeed when the
// first read did, and written again, which must give the same file.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "autopilot/avautopilots.h"
#include "tests/fuzz/worldfolder.h"
#include "simulation/world/avworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string folder = aerofuzz::MakeWorldFolder("flightfile");
    static AvWorld *world = nullptr;
    if (folder.empty() || !aerofuzz::WriteFile("in.txt", data, size)) {
        return 0;
    }
    if (world == nullptr) {
        AvInstallAutopilots();
        world = new AvWorld;
        world->AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
        world->AddGroundTemplate("tank.dat", "a.srf", "a.srf", nullptr, nullptr);
        world->AddFieldTemplate("F", "f.fld", "f.stp", nullptr);
    }
    world->PrepareSimulation();
    const int read = world->ReadFlightFile("in.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    if (world->Save("out.txt", AvFlightFilePrecision()) == 1) {
        world->TerminateSimulation();
        // What the reader took whole, its writer must write so that it
        // reads back, and what is read back writes the same file again.
        const int back = world->Load("out.txt");
        if (back != 1 && read == 1) {
            abort();
        }
        if (back == 1 && world->Save("again.txt", AvFlightFilePrecision()) == 1) {
            aerofuzz::CheckSameWriting(aerofuzz::ReadFile("out.txt"), aerofuzz::ReadFile("again.txt"));
        }
    }
    world->TerminateSimulation();
    return 0;
}
