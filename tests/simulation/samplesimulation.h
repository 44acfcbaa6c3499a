#ifndef SAMPLESIMULATION_H
#define SAMPLESIMULATION_H

// The sample data folder, written once per test program into a scratch
// folder, and a simulation of its field: the world reads the three template
// lists and the flight options, and the sample field comes with its ground
// objects (the two runway ILS antennas and the carrier). The folder is the
// current one while the fixture lives, as the relative names of the data
// files need.

#include <filesystem>

#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"

namespace aerotest {

const std::filesystem::path &SampleDataFolder();

class SampleSimulation
{
public:
    SampleSimulation();
    AvWorld world;
    AvSimulation &sim;
    AvField *field;

    // An airplane settled at the start position of the sample field; null
    // when the name or the position is unknown.
    AvAirplane *AddAirplaneAt(const char *name, const char *startPosition, int player);
    // An airplane in level flight at the height and speed, heading along
    // +z turned by heading, holding speed, height and the bank (rad) with
    // its own controllers.
    AvAirplane *AddFlyingAirplane(const char *name, const KwVec3 &position, double heading, double speed,
                                  double bank);

private:
    InFolder inFolder;
    AvSimulation &MakeSimulation();
};

}  // namespace aerotest

#endif
