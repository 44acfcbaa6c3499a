#ifndef TESTS_AUTOPILOT_FLIGHTFIXTURE_H
#define TESTS_AUTOPILOT_FLIGHTFIXTURE_H

// Headless flights for the autopilot tests: airplanes of the sample folder
// (or in-house data) stepped by their property's flight step, the autopilot
// pass every step of 0.025 s, as the simulation's frame step runs them.

#include <math.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/avautopilots.h"
#include "simulation/avintentionhook.h"
#include "simulation/avsimulation.h"
#include "tests/support/testfolder.h"
#include "tools/sampledata/sdairplane.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avatmosphere.h"
#include "world/sky/avweather.h"

namespace aerotest {

const double kStep = 0.025;
const double kDeg = KW_PI / 180.0;

inline const SdJet &SampleJet(const char *stem)
{
    for (const SdJet &j : SdJets()) {
        if (strcmp(j.stem, stem) == 0) {
            return j;
        }
    }
    ADD_FAILURE() << "no sample airplane " << stem;
    return SdJets().front();
}

inline int LoadData(AvAirplaneProperty &p, const std::string &text)
{
    ScratchFolder folder("autopilot");
    folder.Write("airplane.dat", text);
    return p.LoadDataFile(folder.File("airplane.dat").c_str());
}

// The vertices of the sample's collision shell, in its own frame.
inline std::vector<KwVec3> SampleShellVertices(const char *stem)
{
    return SdJetCollision(SampleJet(stem), SdRgb{0, 0, 0}).vertices;
}

// The sample's data, its ground angles taken from its collision shell as
// the simulation does when it adds the airplane.
inline int LoadSample(AvAirplaneProperty &p, const char *stem)
{
    if (LoadData(p, SdJetDataFile(SampleJet(stem))) != 1) {
        return 0;
    }
    const std::vector<KwVec3> v = SampleShellVertices(stem);
    return p.CheckCollisionVertices((int)v.size(), v.data());
}

// An in-house jet that hovers: its nozzles turn from straight back to
// straight down, and its thrust is half again its weight.
inline int LoadHoverJet(AvAirplaneProperty &p)
{
    const std::string data = SdJetDataFile(SampleJet("teamjet")) +
                             "TRSTVCTR TRUE\nTRSTDIR0 0m 0m 1m\nTRSTDIR1 0m 1m 0m\nTHRMILIT 120000N\n"
                             "THRAFTBN 120000N\nAUTOCALC\n";
    if (LoadData(p, data) != 1) {
        return 0;
    }
    const std::vector<KwVec3> v = SampleShellVertices("teamjet");
    return p.CheckCollisionVertices((int)v.size(), v.data());
}

// Flying straight and level along the heading, gear and flaps up.
inline void StartFlying(AvAirplaneProperty &p, const KwVec3 &position, double heading, double speed)
{
    p.status.airplaneState = AVSTATE_FLYING;
    const KwAttitude a(heading, 0.0, 0.0);
    p.SetPositionAndAttitude(position, a);
    KwVec3 forward;
    a.ComputeForward(forward);
    p.SetVelocity(forward * speed);
    p.status.airDensity = AvGetAirDensity(position.y());
    p.controls.landingGearControl = 0.0;
    p.status.landingGear = 0.0;
    p.controls.flapControl = 0.0;
    p.status.flap = 0.0;
}

// At rest on its gear at y = 0, pointing along +z.
inline void StartOnGround(AvAirplaneProperty &p)
{
    p.status.airplaneState = AVSTATE_STOPPED;
    p.SetPositionAndAttitude(KwVec3(0.0, p.GetLandingGearHeight(), 0.0), KwAttitude(0.0, 0.0, 0.0));
    p.SetVelocity(KwVec3(0.0, 0.0, 0.0));
    p.controls.landingGearControl = 1.0;
    p.status.landingGear = 1.0;
    p.SavePreviousState();
}

// The autopilot library installed for the life of the object; what was
// installed before comes back after.
class InstalledAutopilots
{
public:
    InstalledAutopilots() : reader(avIntentionReader.Set(nullptr)), terrain(avAutopilotTerrain.Set(nullptr))
    {
        AvInstallAutopilots();
    }
    ~InstalledAutopilots()
    {
        avIntentionReader.Set(reader);
        avAutopilotTerrain.Set(terrain);
    }
    InstalledAutopilots(const InstalledAutopilots &) = delete;
    InstalledAutopilots &operator=(const InstalledAutopilots &) = delete;

private:
    AvIntentionReader *reader;
    AvAutopilotTerrain *terrain;
};

// Airplanes of a simulation without a world, stepped together: each step
// runs every live airplane's autopilot, then moves every live airplane.
class Flight
{
public:
    Flight() : sim(nullptr)
    {
    }
    // A copy of the airplane joins the flight; null when it cannot.
    AvAirplane *Add(const AvAirplaneProperty &p)
    {
        AvAirplane source;
        source.GetProperty() = p;
        return sim.AddAirplane(source, 0, 0);
    }
    void Step()
    {
        for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
            if (a->IsAlive() && a->GetAutopilot() != nullptr) {
                lastResult = a->GetAutopilot()->RunOneStep(*a, &sim, kStep);
            }
        }
        // Decks of the carriers are solid.
        std::vector<AvGroundProperty *> carriers;
        for (int i = 0; i < sim.GetIlsList().GetN(); ++i) {
            carriers.push_back(&sim.GetIlsList()[i]->GetProperty());
        }
        for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
            if (a->IsAlive()) {
                a->GetProperty().Move(kStep, carriers.data(), (int)carriers.size(), weather);
            }
        }
        time += kStep;
    }
    // Steps until done() holds or the time runs out; whether it held.
    bool RunUntil(double seconds, const std::function<bool()> &done)
    {
        const double end = time + seconds;
        while (time < end) {
            Step();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    void Run(double seconds)
    {
        RunUntil(seconds, [] { return false; });
    }

    AvSimulation sim;
    AvWeather weather;
    double time = 0.0;
    int lastResult = 1;
};

}  // namespace aerotest

#endif
