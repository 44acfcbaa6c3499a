// landingmatrix: flies the landing demonstrations headless on the sample
// data folder, one row per demonstration, and says which of them pass.
//
//   landingmatrix [--reduced | --full] [--seeds N] DATAFOLDER
//
// Each demonstration is set up as the screen saver sets up its landings: a
// fresh simulation with the sample field and its ground objects, the wind
// straight across the runway, the airplane placed on its approach by the
// runway or carrier set-up with the clearing path off and, without a flare,
// a flare height of 0.1 m. It runs with a fixed frame of 0.025 s, no
// drawing and no sleeping, until every airplane of it is dead or has slowed
// to 0.5 m/s, or until its time limit.
//
// Kinds: a runway landing of each sample airplane; a formation of three
// (the team jet leading at 30 degrees of bank, two wingmen flying formation
// on it down to the runway); a carrier landing of the navy jet.
//
// A demonstration passes when every airplane is alive and at rest on the
// runway (or the taxiways beside it) or on the deck within the limit, and
// each first touch-down lies in the touch-down zone. A row shows the
// landing airplane's touch-down and the time the last airplane came to
// rest. The zone is measured
// in the ILS frame from the ILS touch-down point: along the landing
// direction from 150 m short of it to 450 m past it and at most 15 m to
// either side of the runway axis for a runway; from 30 m short to 40 m past
// it and 6 m to either side on a carrier's deck.
//
// --reduced (the default, the test command's matrix): every airplane and
// kind, both runway directions, with flare, calm, one seed. --full: every
// combination of direction, flare and wind (calm, 5 and 10 m/s across) with
// the given number of seeds (10 by default). Prints the table, one summary
// line and the multiple of real time. Exit code 0 when every row passes,
// 1 when one fails, 2 for wrong arguments or a data folder that does not
// load.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <vector>

#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "simulation/avworld.h"
#include "tools/matrixtool.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"

namespace {

enum Kind { KIND_RUNWAY, KIND_FORMATION, KIND_CARRIER };

struct Demo
{
    const char *airplane;
    int kind;
    const char *ilsTag;  // the runway direction; the carrier's tag
    int flare;
    double crosswind;  // m/s, toward +x (across the sample runway)
    unsigned seed;
};

// One airplane of a demonstration, as it flew.
struct Track
{
    AvAirplane *airplane = nullptr;
    int alive = 1;
    int stopped = 0;
    int onSurface = 0;
    int touched = 0;
    int inZone = 0;
    int wire = 0;
    double stopTime = 0.0;
    double along = 0.0, across = 0.0, sink = 0.0;
    double previousVy = 0.0;
};

struct Result
{
    int setUp = 0;
    std::vector<Track> tracks;  // the landing airplane first
    double simulated = 0.0;
    const char *outcome = "";
};

const double kFrame = 0.025;
const double kTimeLimit = 900.0;  // s of simulation per demonstration
const double kRestSpeed = 0.5;    // m/s
const double kRunwayLength = 2300.0;  // the sample configuration's RWLENGTH

const char *const kAirplanes[] = {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET"};
const char *const kCarrierAirplane = "SAMPLE_NAVYJET";
const char *const kFormationAirplane = "SAMPLE_TEAMJET";
const char *const kRunways[] = {"ILS18", "ILS36"};
const char *const kCarrierTag = "CV1";

struct Zone
{
    double shortOf, past, side;
};
const Zone kRunwayZone = {150.0, 450.0, 15.0};
const Zone kDeckZone = {30.0, 40.0, 6.0};

std::vector<Demo> MakeMatrix(int full, int seeds)
{
    std::vector<Demo> demos;
    const int flares[] = {1, 0};
    const double winds[] = {0.0, 5.0, 10.0};
    int nFlare = full ? 2 : 1, nWind = full ? 3 : 1, nSeed = full ? seeds : 1;
    for (int s = 0; s < nSeed; ++s) {
        for (int f = 0; f < nFlare; ++f) {
            for (int w = 0; w < nWind; ++w) {
                for (const char *runway : kRunways) {
                    for (const char *airplane : kAirplanes) {
                        demos.push_back({airplane, KIND_RUNWAY, runway, flares[f], winds[w], (unsigned)(s + 1)});
                    }
                    demos.push_back(
                        {kFormationAirplane, KIND_FORMATION, runway, flares[f], winds[w], (unsigned)(s + 1)});
                }
                demos.push_back({kCarrierAirplane, KIND_CARRIER, kCarrierTag, flares[f], winds[w], (unsigned)(s + 1)});
            }
        }
    }
    return demos;
}

// Only the chosen antenna keeps the runway flag, so the set-up lands in
// that direction.
void ChooseRunway(AvSimulation &sim, const char *tag)
{
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (g->placement.tag.GetArray() != nullptr && strcmp(g->placement.tag.GetArray(), tag) != 0) {
            g->objectFlags &= ~1;
        }
    }
}

int PrepareLanding(AvWorld &world, AvAirplane &airplane, const Demo &demo)
{
    AvSimulation &sim = *world.GetSimulation();
    if (demo.kind == KIND_CARRIER) {
        return AvPrepareCarrierLandingDemo(sim, airplane);
    }
    ChooseRunway(sim, demo.ilsTag);
    if (demo.kind == KIND_RUNWAY) {
        return AvPrepareLandingDemo(sim, airplane, kRunwayLength, KW_PI / 2.0);
    }
    return AvPrepareLandingDemo(sim, airplane, kRunwayLength, AVLANDING_FORMATION_BANK) == 1 &&
                   AvAddLandingWingmen(world, airplane) == 1
               ? 1
               : 0;
}

// The landing airplane, or null when the set-up failed or chose another
// ILS than the one asked for.
AvAirplane *SetUp(AvWorld &world, AvSimulationHooks &hooks, const Demo &demo)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    AvSimulation *sim = world.GetSimulation();
    sim->SetHooks(&hooks);
    sim->LoadFlightConfig("config/flight.cfg");
    if (world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr) {
        return nullptr;
    }
    world.SetWind(KwVec3(demo.crosswind, 0.0, 0.0));
    AvAirplane *airplane = world.AddAirplane(demo.airplane, 1, 0);
    if (airplane == nullptr) {
        return nullptr;
    }
    sim->PrepareSimulation();
    AvSrand(demo.seed);
    int ok = PrepareLanding(world, *airplane, demo);
    AvLandingAutopilot *autopilot = AvGetLandingAutopilot(*airplane);
    const AvGround *ils = autopilot != nullptr ? autopilot->GetIlsGround(sim) : nullptr;
    if (ok != 1 || ils == nullptr || strcmp(ils->placement.tag.GetArray(), demo.ilsTag) != 0) {
        return nullptr;
    }
    autopilot->useClearingPath = 0;
    if (demo.flare != 1) {
        autopilot->flareHeight = 0.1;
    }
    return airplane;
}

// The first touch-down in the ILS frame of the ground object landed on.
void NoteTouchDown(Track &t, const AvGround &ils, const Zone &zone)
{
    KwVec3 position;
    KwAttitude attitude;
    AvGetIlsPose(position, attitude, ils);
    attitude.SetP(0.0);
    KwVec3 local;
    attitude.WorldToLocal(local, t.airplane->GetProperty().GetPosition() - position);
    t.touched = 1;
    t.along = -local.z();
    t.across = local.x();
    t.sink = -t.previousVy;
    t.inZone = t.along >= -zone.shortOf && t.along <= zone.past && t.across >= -zone.side && t.across <= zone.side;
}

int IsOnSurface(const AvSimulation &sim, const AvAirplane &airplane, const AvGround &ils, int kind)
{
    const KwVec3 &p = airplane.GetProperty().GetPosition();
    if (kind == KIND_CARRIER) {
        return ils.GetProperty().GetAircraftCarrierProperty()->IsOnDeck(p);
    }
    return sim.IsOnRunway(p);
}

// 1 once the airplane is dead or at rest.
int Follow(Track &t, const AvSimulation &sim, const AvGround &ils, const Demo &demo, double now)
{
    const AvAirplaneProperty &prop = t.airplane->GetProperty();
    if (t.airplane->IsAlive() != 1 || AvIsFinalState(prop.GetAirplaneState())) {
        t.alive = 0;
        return 1;
    }
    t.wire |= prop.contact.arrestingWireCaught == 1 ? 1 : 0;
    if (t.touched == 0 && prop.IsOnGround() == 1) {
        NoteTouchDown(t, ils, demo.kind == KIND_CARRIER ? kDeckZone : kRunwayZone);
    }
    KwVec3 v;
    prop.GetVelocity(v);
    t.previousVy = v.y();
    if (prop.GetSpeed() <= kRestSpeed) {
        t.stopped = 1;
        t.stopTime = now;
        t.onSurface = prop.IsOnGround() == 1 ? IsOnSurface(sim, *t.airplane, ils, demo.kind) : 0;
        return 1;
    }
    return 0;
}

void Fly(Result &r, AvSimulation &sim, const Demo &demo)
{
    const AvGround *ils = AvGetLandingAutopilot(*r.tracks[0].airplane)->GetIlsGround(&sim);
    while (r.simulated < kTimeLimit) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
        r.simulated = *sim.GetCurrentTime();
        int done = 1;
        for (Track &t : r.tracks) {
            if (t.alive == 1 && t.stopped == 0) {
                done &= Follow(t, sim, *ils, demo, r.simulated);
            }
        }
        if (done == 1) {
            return;
        }
    }
}

const char *Judge(const Result &r)
{
    if (r.setUp != 1) {
        return "no set-up";
    }
    const char *outcome = "pass";
    for (const Track &t : r.tracks) {
        if (t.alive != 1) {
            return "crashed";
        }
        if (t.stopped != 1) {
            outcome = "time out";
        } else if ((t.touched != 1 || t.onSurface != 1) && strcmp(outcome, "pass") == 0) {
            outcome = "off surface";
        } else if (t.inZone != 1 && strcmp(outcome, "pass") == 0) {
            outcome = "outside zone";
        }
    }
    return outcome;
}

Result RunDemo(AvWorld &world, const Demo &demo)
{
    Result r;
    AvHeadlessHooks hooks;
    AvAirplane *airplane = SetUp(world, hooks, demo);
    if (airplane != nullptr) {
        r.setUp = 1;
        AvSimulation &sim = *world.GetSimulation();
        for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
            Track t;
            t.airplane = a;
            if (a == airplane) {
                r.tracks.insert(r.tracks.begin(), t);
            } else {
                r.tracks.push_back(t);
            }
        }
        Fly(r, sim, demo);
    }
    r.outcome = Judge(r);
    world.TerminateSimulation();
    return r;
}

void PrintHeader()
{
    printf("%-15s %-7s %-5s %-5s %5s %4s  %-12s %8s %8s %8s %6s %4s\n", "airplane", "kind", "dir", "flare", "wind",
           "seed", "outcome", "stop s", "along m", "across m", "sink", "wire");
}

// The landing airplane's touch-down; the time the last airplane came to rest.
void PrintRow(const Demo &d, const Result &r)
{
    const char *kinds[] = {"runway", "form3", "carrier"};
    const char *dir = d.kind == KIND_CARRIER ? "deck" : (strcmp(d.ilsTag, "ILS18") == 0 ? "18" : "36");
    printf("%-15s %-7s %-5s %-5s %5.1f %4u  %-12s", d.airplane, kinds[d.kind], dir, d.flare ? "on" : "off",
           d.crosswind, d.seed, r.outcome);
    double stop = 0.0;
    int stopped = r.tracks.empty() ? 0 : 1;
    for (const Track &t : r.tracks) {
        stopped &= t.stopped;
        stop = t.stopTime > stop ? t.stopTime : stop;
    }
    if (stopped) {
        printf(" %8.1f", stop);
    } else {
        printf(" %8s", "-");
    }
    if (!r.tracks.empty() && r.tracks[0].touched) {
        printf(" %8.1f %8.2f %6.2f", r.tracks[0].along, r.tracks[0].across, r.tracks[0].sink);
    } else {
        printf(" %8s %8s %6s", "-", "-", "-");
    }
    const char *wire = "-";
    if (d.kind == KIND_CARRIER) {
        wire = !r.tracks.empty() && r.tracks[0].wire ? "yes" : "no";
    }
    printf(" %4s\n", wire);
}

int Usage()
{
    fprintf(stderr, "usage: landingmatrix [--reduced | --full] [--seeds N] DATAFOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char *argv[])
{
    int full = 0, seeds = 10;
    const char *folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--full") == 0) {
            full = 1;
        } else if (strcmp(argv[i], "--reduced") == 0) {
            full = 0;
        } else if (strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            seeds = atoi(argv[++i]);
            if (seeds < 1 || seeds > 1000) {
                return Usage();
            }
        } else if (argv[i][0] != '-' && folder == nullptr) {
            folder = argv[i];
        } else {
            return Usage();
        }
    }
    if (folder == nullptr) {
        return Usage();
    }
    AvMatrixProblemsOnly sink;
    KwSetLogSink(&sink);
    AvInstallAutopilots();
    AvWorld world;
    if (AvMatrixLoadWorld(world, folder, "landingmatrix") != 1) {
        KwSetLogSink(nullptr);
        return 2;
    }
    std::vector<Demo> demos = MakeMatrix(full, seeds);
    PrintHeader();
    int passed = 0;
    double simulated = 0.0;
    auto start = std::chrono::steady_clock::now();
    for (const Demo &d : demos) {
        Result r = RunDemo(world, d);
        PrintRow(d, r);
        fflush(stdout);
        passed += strcmp(r.outcome, "pass") == 0 ? 1 : 0;
        simulated += r.simulated;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    world.TerminateSimulation();
    int failed = (int)demos.size() - passed;
    KwSetLogSink(nullptr);
    printf("%d demonstrations: %d passed, %d failed; %.0f s simulated in %.1f s: %.0f x real time (budget 1000 x)\n",
           (int)demos.size(), passed, failed, simulated, wall, wall > 0.0 ? simulated / wall : 0.0);
    return failed == 0 ? 0 : 1;
}
