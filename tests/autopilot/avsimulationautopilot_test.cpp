// Autopilots flown by the simulation's own frame step, as the saver flies
// them: no test loop calls them, the step does every 0.025 s.

#include <gtest/gtest.h>

#include "autopilot/avgotoposition.h"
#include "simulation/avsimulation.h"
#include "tests/autopilot/flightfixture.h"

namespace {

// A jet flying north at 1000 m with a target 5 km to its left turns to it
// with the autopilot and flies straight on without one.
TEST(SimulationAutopilots, TheFrameStepFliesTheAutopilot)
{
    aerotest::InstalledAutopilots installed;
    for (int withAutopilot : {1, 0}) {
        AvSimulation sim(nullptr);
        AvAirplane source;
        ASSERT_EQ(1, aerotest::LoadSample(source.GetProperty(), "teamjet"));
        aerotest::StartFlying(source.GetProperty(), KwVec3(0, 1000, 0), 0.0, 150.0);
        AvAirplane *a = sim.AddAirplane(source, 1, 0);
        ASSERT_NE(nullptr, a);
        if (withAutopilot == 1) {
            AvGotoPosition *go = new AvGotoPosition;
            go->targetPosition = KwVec3(-5000.0, 1000.0, 0.0);
            a->SetAutopilot(go);
        }
        for (int i = 0; i < 600; ++i) {  // 30 s, headless
            sim.SimulateOneStep(0.05, AvStepInput::Headless(0));
        }
        const KwVec3 &p = a->GetPosition();
        EXPECT_EQ(1, a->IsAlive()) << withAutopilot;
        if (withAutopilot == 1) {
            EXPECT_LT(p.x(), -1000.0) << "turned toward the target on its left";
        } else {
            EXPECT_NEAR(0.0, p.x(), 50.0) << "straight on";
            EXPECT_GT(p.z(), 3500.0);
        }
    }
}

}  // namespace
