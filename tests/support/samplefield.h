#ifndef TESTS_SUPPORT_SAMPLEFIELD_H
#define TESTS_SUPPORT_SAMPLEFIELD_H

// Flights headless over the sample field: the sample folder's templates,
// its field at the origin with its ground objects, the folder's flight
// options, the engine's generator seeded (and put back after), frames of
// 0.025 s without drawing. The engine's progress lines stay in the log.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace aerotest {

const double kSampleFrame = 0.025;

class SampleFieldFlight : public testing::Test
{
protected:
    SampleFieldFlight() : inData(std::string(AERO_SAMPLE_DATA)), seed(AvRandState())
    {
        AvInstallAutopilots();
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        Begin();
    }
    ~SampleFieldFlight() override
    {
        world.TerminateSimulation();
        AvSrand(seed);
    }
    // A fresh simulation on the world: the hooks, the folder's options, the
    // sample field and its ground objects, the generator seeded with 1.
    void Begin()
    {
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        sim->LoadFlightConfig("config/flight.cfg");
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
        AvSrand(1);
    }
    void Restart()
    {
        world.TerminateSimulation();
        Begin();
    }
    // Frames until done or the time is up; whether done came.
    bool Fly(double seconds, const std::function<bool()> &done)
    {
        for (double t = 0.0; t < seconds; t += kSampleFrame) {
            sim->SimulateOneStep(kSampleFrame, AvStepInput::Headless(0));
            if (done()) {
                return true;
            }
        }
        return false;
    }

    CaptureLog log;
    InFolder inData;
    AvHeadlessHooks hooks;
    AvWorld world;
    AvSimulation *sim = nullptr;

private:
    unsigned seed;
};

}  // namespace aerotest

#endif
