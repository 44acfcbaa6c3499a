/*
 * Builds a ready-to-fly simulation on sample data written to disk. The constructor prepares the
 * world, makes the data folder current, then loads templates, options and the field. Both airplane
 * helpers add to that same world and return null on failure.
 */
#include "tests/simulation/samplesimulation.h"

#include <memory>

#include "tools/sampledata/sampledata.h"

namespace aerotest {

const std::filesystem::path &SampleDataFolder()
{
    // Static, so the folder lasts until the program exits and later calls skip the writing.
    static std::unique_ptr<ScratchFolder> folder;
    if (folder == nullptr) {
        folder.reset(new ScratchFolder("sample"));
        SdWriteFolder(folder->Path(), SdBuildFolder("").files);
    }
    return folder->Path();
}

// Members initialise in declaration order: world first, since MakeSimulation needs it to bind sim,
// and inFolder last, before the body opens relative names.
SampleSimulation::SampleSimulation() : sim(MakeSimulation()), field(nullptr), inFolder(SampleDataFolder())
{
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
    sim.LoadFlightConfig("config/flight.cfg");
    field = world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 0xffffffffu);
}

AvSimulation &SampleSimulation::MakeSimulation()
{
    world.PrepareSimulation();
    return *world.GetSimulation();
}

AvAirplane *SampleSimulation::AddAirplaneAt(const char *name, const char *startPosition, int player)
{
    AvAirplane *a = world.AddAirplane(name, player, 0);
    if (a == nullptr || world.SettleAirplane(*a, 0, startPosition) != 1) {
        return nullptr;
    }
    return a;
}

AvAirplane *SampleSimulation::AddFlyingAirplane(const char *name, const KwVec3 &position, double heading,
                                                double speed, double bank)
{
    AvAirplane *a = world.AddAirplane(name, 0, 0);
    if (a == nullptr) {
        return nullptr;
    }
    AvAirplaneProperty &p = a->GetProperty();
    p.status.airplaneState = AVSTATE_FLYING;
    const KwAttitude attitude(heading, 0.0, 0.0);
    KwVec3 velocity;
    // Speed lies along the airplane's own +z: heading 0 and speed 100 give (0, 0, 100) in the
    // world.
    attitude.LocalToWorld(velocity, KwVec3(0.0, 0.0, speed));
    p.SetPositionAndAttitude(position, attitude);
    p.SetVelocity(velocity);
    // Control and current state are both zeroed, so they agree from the start.
    p.controls.landingGearControl = 0.0;
    p.status.landingGear = 0.0;
    p.SetThrottle(0.7);
    p.SetSpeedController(speed);
    p.SetPitchController(0.0);
    p.SetBankController(bank, 1.0e32);
    return a;
}

}  // namespace aerotest
