#include "screensaver/saverdemo.h"

#include <vector>

#include "core/kwconstants.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"

namespace {

// A bank limit that leaves the airplane category's own bank (rad).
const double kFullBank = KW_HALF_PI;
// Without the flare the wheels meet the runway on the glide path (m).
const double kNoFlareHeight = 0.1;

const ScreenSaverNameList &AirplanesOf(const ScreenSaverConfig &settings, int kind)
{
    return kind == SCREENSAVER_LANDING_CARRIER
               ? settings.carrierAirplanes
               : (kind == SCREENSAVER_LANDING_FORMATION ? settings.formationAirplanes : settings.normalAirplanes);
}

// An airplane of the list picked at random; when the list names none or
// that one cannot be added, the data folder's first airplane that can.
AvAirplane *AddLandingAirplane(AvWorld &world, const ScreenSaverNameList &names)
{
    const char *name = names.GetN() > 0 ? names[AvRand() % names.GetN()].GetArray() : "";
    AvAirplane *airplane = world.AddAirplane(name, 1, 0);
    for (int i = 0; airplane == nullptr && i < world.CountAirplaneTemplates(); ++i) {
        airplane = world.AddAirplane(world.GetAirplaneTemplateName(i), 1, 0);
    }
    return airplane;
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

// The landing airplane rolls out and stays where it stops instead of
// taxiing clear: the demonstration ends there, and the next starts afresh.
AvLandingAutopilot &StopOnRunway(AvAirplane &airplane)
{
    AvLandingAutopilot &autopilot = *AvGetLandingAutopilot(airplane);
    autopilot.useClearingPath = 0;
    return autopilot;
}

int SetUpCarrier(AvWorld &world, AvAirplane &airplane, const ScreenSaverConfig &settings)
{
    if (world.PrepareCarrierLandingDemo(airplane) != 1) {
        return 0;
    }
    StopOnRunway(airplane);
    if (settings.extraAirplane == 1) {
        const double offsets[2] = {-800.0, 500.0};
        AvAddLandingExtras(world, airplane, offsets, kFullBank);
        AvAddCarrierEscort(world, airplane);  // when the data has one
    }
    return 1;
}

// A formation whose type has no collision shell, or whose wingmen cannot be
// added, lands with what it has.
int SetUpRunway(AvWorld &world, AvAirplane &airplane, const ScreenSaverConfig &settings, int kind)
{
    const double bank = kind == SCREENSAVER_LANDING_NORMAL ? kFullBank : AVLANDING_FORMATION_BANK;
    if (world.PrepareLandingDemo(airplane, settings.runwayLength, bank) != 1) {
        return 0;
    }
    AvLandingAutopilot &autopilot = StopOnRunway(airplane);
    if (settings.flare != 1) {
        autopilot.flareHeight = kNoFlareHeight;
    }
    if (kind == SCREENSAVER_LANDING_FORMATION) {
        AvAddLandingWingmen(world, airplane);
    }
    if (settings.extraAirplane == 1) {
        const double offsets[2] = {500.0, -1000.0};
        AvAddLandingExtras(world, airplane, offsets, autopilot.params.bankAngle);
    }
    return 1;
}

int SetUpKind(AvWorld &world, AvAirplane &airplane, const ScreenSaverConfig &settings, int kind)
{
    AvPrepareDemoAirplane(airplane);
    return kind == SCREENSAVER_LANDING_CARRIER ? SetUpCarrier(world, airplane, settings)
                                               : SetUpRunway(world, airplane, settings, kind);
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
    if (SetUpKind(world, *airplane, settings, kind) != 1) {
        RemoveAddedSince(*sim, before);
        return 0;
    }
    sim->SetViewTarget(airplane);
    return 1;
}
