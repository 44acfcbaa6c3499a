#include "screensaver/saverdemo.h"

#include <vector>

#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"

namespace {

const char *const kFallbackAirplane = "A-4_SKYHAWK";
// A demonstration that has not ended by itself ends after this much
// simulated time, so a landing that never completes cannot hold the saver.
const double kLongestDemo = 300.0;  // s
// A landed airplane this slow has rolled out; the demonstration is over.
const double kRolledOutSpeed = 1.0;  // m/s

const ScreenSaverNameList &AirplanesOf(const ScreenSaverConfig &settings, int kind)
{
    return kind == SCREENSAVER_LANDING_CARRIER
               ? settings.carrierAirplanes
               : (kind == SCREENSAVER_LANDING_FORMATION ? settings.formationAirplanes : settings.normalAirplanes);
}

AvAirplane *AddLandingAirplane(AvWorld &world, const ScreenSaverNameList &names)
{
    const char *name = names.GetN() > 0 ? names[AvRand() % names.GetN()].GetArray() : "";
    AvAirplane *airplane = world.AddAirplane(name, 1, 0);
    return airplane != nullptr ? airplane : world.AddAirplane(kFallbackAirplane, 1, 0);
}

// The airplanes of the simulation, to tell later which were added since.
std::vector<const AvAirplane *> Airplanes(const AvSimulation &sim)
{
    std::vector<const AvAirplane *> all;
    for (const AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        all.push_back(a);
    }
    return all;
}

// A kind that failed takes its airplanes away again, so that none of them
// stays in the simulation without its autopilot.
void RemoveAddedSince(AvSimulation &sim, const std::vector<const AvAirplane *> &before)
{
    std::vector<AvAirplane *> added;
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        bool old = false;
        for (const AvAirplane *b : before) {
            old = old || b == a;
        }
        if (!old) {
            added.push_back(a);
        }
    }
    for (AvAirplane *a : added) {
        sim.DeleteAirplane(a);
    }
}

int SetUpKind(AvWorld &world, AvSimulation &sim, AvAirplane &airplane, const ScreenSaverConfig &settings, int kind)
{
    if (kind == SCREENSAVER_LANDING_CARRIER) {
        return AvPrepareCarrierLandingDemo(sim, airplane);
    }
    const double bank = kind == SCREENSAVER_LANDING_NORMAL ? 1.5707963267948966 : AVLANDING_FORMATION_BANK;
    if (AvPrepareLandingDemo(sim, airplane, settings.runwayLength, bank) != 1) {
        return 0;
    }
    return kind == SCREENSAVER_LANDING_FORMATION ? AvAddLandingWingmen(world, airplane) : 1;
}

}  // namespace

int ScreenSaverSetUpLanding(AvWorld &world, const ScreenSaverConfig &settings, int kind)
{
    AvSimulation *sim = world.GetSimulation();
    if (sim == nullptr) {
        return 0;
    }
    const std::vector<const AvAirplane *> before = Airplanes(*sim);
    AvAirplane *airplane = AddLandingAirplane(world, AirplanesOf(settings, kind));
    if (airplane == nullptr) {
        return 0;
    }
    sim->PrepareSimulation();
    if (SetUpKind(world, *sim, *airplane, settings, kind) != 1) {
        RemoveAddedSince(*sim, before);
        return 0;
    }
    sim->SetViewTarget(airplane);
    return 1;
}
