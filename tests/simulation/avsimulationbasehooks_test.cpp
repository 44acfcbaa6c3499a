// A simulation left with its own hooks runs its weapon store and its
// airplanes' autopilots: the gun fires into the store while the trigger is
// held, and an autopilot is asked to fly every 0.025 s.

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "tests/support/testlogsink.h"
#include "tools/sampledata/sdairplane.h"
#include "world/airplane/avautopilot.h"
#include "world/weapons/avweaponholder.h"

namespace {

class CountingPilot : public AvAutopilot
{
public:
    explicit CountingPilot(int *calls) : calls(calls)
    {
    }
    int MakeDecision(AvAirplane &, AvAutopilotSimulation *, double) override
    {
        ++*calls;
        return 1;
    }

private:
    int *calls;
};

AvAirplane *FlyingJet(AvSimulation &sim)
{
    AvAirplane source;
    SdLoadJet(source.GetProperty(), SdJets().front());
    AvAirplane *a = sim.AddAirplane(source, 1, 0);
    AvAirplaneProperty &p = a->GetProperty();
    p.status.airplaneState = AVSTATE_FLYING;
    p.SetPositionAndAttitude(KwVec3(0.0, 3000.0, 0.0), KwAttitude(0.0, 0.0, 0.0));
    p.SetVelocity(KwVec3(0.0, 0.0, p.GetCruiseSpeed()));
    p.controls.landingGearControl = 0.0;
    p.status.landingGear = 0.0;
    return a;
}

TEST(SimulationBaseHooks, TheGunFiresIntoTheSimulationsStore)
{
    aerotest::CaptureLog log;
    AvSimulation sim(nullptr);
    AvAirplane *a = FlyingJet(sim);
    ASSERT_GT(a->GetProperty().data.numGun, 0);
    a->SendCommand("INITIGUN 100");  // the sample jets fly without rounds
    sim.PrepareSimulation();
    a->GetProperty().SelectWeapon(AVWEAPON_GUN);
    a->GetProperty().SetFireWeaponButton(1);
    AvStepInput silent;
    silent.noDraw = 1;
    for (int i = 0; i < 5; ++i) {
        sim.SimulateOneStep(0.1, silent);
    }
    ASSERT_NE(nullptr, sim.GetWeaponStore());
    EXPECT_GT(sim.GetWeaponStore()->CountUsed(), 0);
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST(SimulationBaseHooks, AnAutopilotIsAskedEveryFortiethOfASecond)
{
    aerotest::CaptureLog log;
    AvSimulation sim(nullptr);
    AvAirplane *a = FlyingJet(sim);
    int calls = 0;
    a->SetAutopilot(new CountingPilot(&calls));
    sim.PrepareSimulation();
    AvStepInput silent;
    silent.noDraw = 1;
    for (int i = 0; i < 10; ++i) {
        sim.SimulateOneStep(0.1, silent);
    }
    EXPECT_NEAR(40, calls, 2);  // 1 s of flight
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

}  // namespace
