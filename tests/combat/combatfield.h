#ifndef TESTS_COMBAT_COMBATFIELD_H
#define TESTS_COMBAT_COMBATFIELD_H

// Air combat and ground attack flown headless over the sample field: the
// sample folder's templates, its field with its ground objects, calm air,
// the engine's generator seeded (and put back after), a fixed frame of
// 0.025 s without drawing.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"

namespace aerotest {

const double kCombatFrame = 0.025;

class CombatField : public testing::Test
{
protected:
    CombatField() : inData(std::string(AERO_SAMPLE_DATA)), seed(AvRandState())
    {
        AvInstallAutopilots();
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        sim->LoadFlightConfig("config/flight.cfg");
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
        AvSrand(1);
    }
    ~CombatField() override
    {
        world.TerminateSimulation();
        AvSrand(seed);
    }
    // Flying level at the heading and speed (gear up); the side is its IFF.
    AvAirplane *AddFlying(const char *name, int iff, const KwVec3 &position, double heading, double speed)
    {
        AvAirplane *a = world.AddAirplane(name, sim->GetNumAirplane() == 0 ? 1 : 0, 0);
        EXPECT_NE(nullptr, a) << name;
        if (a == nullptr) {
            return nullptr;
        }
        a->iff = iff;
        a->SendCommand("CTLLDGEA FALSE");
        const KwAttitude attitude(heading, 0.0, 0.0);
        KwVec3 forward;
        attitude.ComputeForward(forward);
        a->GetProperty().SetPositionAndAttitude(position, attitude);
        a->GetProperty().SetVelocity(forward * speed);
        return a;
    }
    AvGround *AddGround(const char *name, int iff, const KwVec3 &position)
    {
        AvGround *g = world.AddGround(name, 0);
        EXPECT_NE(nullptr, g) << name;
        if (g != nullptr) {
            g->iff = iff;
            world.SetGroundPosition(*g, position);
        }
        return g;
    }
    // Frames until done or the time is up; whether done came.
    bool Fly(double seconds, const std::function<bool()> &done)
    {
        for (double t = 0.0; t < seconds; t += kCombatFrame) {
            sim->SimulateOneStep(kCombatFrame, AvStepInput::Headless(0));
            if (done()) {
                return true;
            }
        }
        return false;
    }
    double Now() const
    {
        return *sim->GetCurrentTime();
    }

    CaptureLog log;  // the engine's progress lines stay out of the test output
    InFolder inData;
    AvWorld world;
    AvSimulation *sim = nullptr;
    AvHeadlessHooks hooks;
    unsigned seed;
};

}  // namespace aerotest

#endif
