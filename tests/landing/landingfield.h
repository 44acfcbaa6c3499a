#ifndef TESTS_LANDING_LANDINGFIELD_H
#define TESTS_LANDING_LANDINGFIELD_H

// Landings flown headless on the sample field: its runway ILS antennas and
// its carrier, calm air, the random generator seeded (and put back after).

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/avlandingautopilot.h"
#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "tests/support/samplefield.h"
#include "tests/support/samplejetvariant.h"
#include "world/airplane/avairplane.h"

namespace aerotest {

const double kFrame = kSampleFrame;

class LandingFlight : public SampleFieldFlight
{
protected:
    AvAirplane *Add(const char *name)
    {
        AvAirplane *a = world.AddAirplane(name, sim->GetNumAirplane() == 0 ? 1 : 0, 0);
        EXPECT_NE(nullptr, a);
        return a;
    }
    // The sample team jet under another name, with more data lines.
    int AddTeamJetVariant(const char *identify, const std::string &moreLines)
    {
        return AddSampleJetVariant(world, variants, "teamjet", identify, moreLines);
    }
    // Flying level toward -z at the speed, on the approach of runway 18.
    void PlaceOnFinal18(AvAirplane &a, double height, double z, double speed)
    {
        a.SendCommand("CTLLDGEA FALSE");
        AvAirplaneProperty &p = a.GetProperty();
        p.SetPositionAndAttitude(KwVec3(0.0, height, z), KwAttitude(KW_PI, 0.0, 0.0));
        p.SetVelocity(KwVec3(0.0, 0.0, -speed));
    }
    AvLandingAutopilot *Install(AvAirplane &a)
    {
        AvLandingAutopilot *ap = new AvLandingAutopilot;
        a.SetAutopilot(ap);
        ap->SetUpForAirplane(a, KW_PI / 2.0);
        return ap;
    }
    // An airplane of the type on the final of runway 18 at the height and
    // distance out from the touch-down point, at its landing speed, under a
    // landing autopilot that stops on the runway; null when it cannot be.
    AvLandingAutopilot *StartOnFinal18(AvAirplane *&a, const char *name, double height, double out)
    {
        a = Add(name);
        if (a == nullptr) {
            return nullptr;
        }
        sim->PrepareSimulation();
        AvLandingAutopilot *ap = Install(*a);
        ap->useClearingPath = 0;
        PlaceOnFinal18(*a, height, 1200.0 + out, ap->params.landingSpeed);
        return ap->SetIls(*a, sim->FindGroundByTag("ILS18")) == 1 ? ap : nullptr;
    }
    static bool AtRest(const AvAirplane &a)
    {
        return a.GetProperty().IsOnGround() == 1 && a.GetProperty().GetSpeed() <= 0.5;
    }
    ScratchFolder variants{"landingvariants"};
};

}  // namespace aerotest

#endif
