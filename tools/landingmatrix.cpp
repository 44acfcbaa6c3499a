// landingmatrix: flies the landing demonstrations of a data folder headless,
// one row each, and says which of them pass.
//
//   landingmatrix [--reduced | --full] [--seeds N] [--field NAME] [--airplane NAME]
//                 [--kind runway|formation|carrier] [--ils TAG] [--wind calm|across5|across10|head10|tail10]
//                 [--flare on|off] [--rows LIST] [--trace] DATAFOLDER
//
// Everything comes from the data folder, as the screen saver takes it: the
// fields of its settings file (driftscsv.cfg, FIELD), the runway ILSes and
// carriers each field's ground objects give (the ILSes flagged for runway
// landings, else those with the settings' runway length ahead; the carriers
// flagged, else those identified AIRCRAFTCARRIER), the runway airplanes
// (AIRNOM), the formation leaders (AIRFOM, two wingmen of the same type
// beside and behind) and the carrier airplanes (AIRCAR). A folder that
// gives no demonstration says why and exits with 2.
//
// Each demonstration is set up as the saver sets its landings up: a fresh
// simulation with the field and its ground objects, the wind, the airplane
// placed on its approach by the runway or carrier set-up with the clearing
// path off and, without a flare, a flare height of 0.1 m. Only the ILS the
// row names keeps its flag, so the set-up flies to it. The wind is turned
// to that runway or deck: 5 or 10 m/s straight across it (from the right on
// odd seeds, from the left on even ones), or 10 m/s along it against the
// landing (head) or with it (tail). It runs with a fixed frame of 0.025 s,
// no drawing and no sleeping, until every airplane is dead or has slowed to
// 0.5 m/s, or for 900 s.
//
// A demonstration passes when every airplane is alive and at rest on the
// runway (or the taxiways beside it) or on the deck, each first touch-down
// lies in the touch-down zone, and in a formation each wingman touched down
// after the leader or beside it (not more than 0.25 s before it), never flew
// under it once the leader came down to 30 m over the runway (0.5 m or more
// lower while within a span to the side and a length along) and stopped at
// least a span from every other airplane; "closest" is the least distance
// between wingman and leader seen from above from then on. The zone
// is measured in the ILS frame from the ILS touch-down point: along the
// landing direction from 150 m short of it to 450 m past it and at most
// 15 m to either side of the airplane's own lane (the runway axis, or the
// wingman's slot beside it); on a carrier's deck from 30 m short to 40 m
// past and 6 m to either side, and the wire must be caught.
//
// --reduced (the default): every airplane of every kind once, in calm air
// with the flare, seed 1, the airplanes taking the runways (and carriers)
// in turn so that every one is flown; then every formation again 10 m/s
// across on the last runway. --full: every airplane on every runway or
// carrier, with and without the flare (runways), in every wind, with the
// given number of seeds (10 by default). The other options keep only the
// rows that match; --rows keeps the rows of those numbers (1 the first,
// "2,5-7"); --trace prints every airplane's place (ILS frame), speed,
// heading, bank and phase (a wingman's formation state) once a second and as
// it dies. Prints one line per airplane (a formation's wingmen under their
// leader), a summary line and the multiple of real time. Exit code 0 when
// every row passes, 1 when one fails, 2 for wrong arguments or a folder
// that gives no demonstration.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "autopilot/avformation.h"
#include "autopilot/avheadlesshooks.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "geometry/mesh/kwshell.h"
#include "screensaver/saverconfig.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/matrixtool.h"
#include "tools/statedigest.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"

namespace {

enum Kind { KIND_RUNWAY, KIND_FORMATION, KIND_CARRIER, KIND_COUNT };
const char *const kKindNames[KIND_COUNT] = {"runway", "formation", "carrier"};

enum Wind { WIND_CALM, WIND_ACROSS5, WIND_ACROSS10, WIND_HEAD10, WIND_TAIL10, WIND_COUNT };
const char *const kWindNames[WIND_COUNT] = {"calm", "across5", "across10", "head10", "tail10"};

const double kFrame = 0.025;
const double kTimeLimit = 900.0;  // s of simulation per demonstration
const double kRestSpeed = 0.5;    // m/s
const double kBesideTime = 0.25;  // s a wingman may touch down before its leader
const double kNearRunway = 30.0;  // m of the leader's wheels over the field
const double kUnder = 0.5;        // m below the leader
const double kNoFlareHeight = 0.1;
const int kRunwayFlag = 1, kCarrierFlag = 2;

struct Zone
{
    double shortOf, past, side;
};
const Zone kRunwayZone = {150.0, 450.0, 15.0};
const Zone kDeckZone = {30.0, 40.0, 6.0};

// A runway ILS or a carrier of a field: the ground object, by its place in
// the field's list of ground objects (the same in every fresh simulation).
struct Target
{
    std::string field;
    int ground;
    std::string label;  // its tag, or "#N" without one
    int carrier;
};

struct Demo
{
    const Target *target;
    std::string airplane;
    int kind;
    int flare;  // -1 on a carrier, which has none
    int wind;
    unsigned seed;
};

// The folder as the saver sees it.
struct Folder
{
    ScreenSaverConfig settings;
    std::vector<Target> runways, carriers;
};

struct Options
{
    int full = 0, seeds = 10;
    const char *field = nullptr, *airplane = nullptr, *ils = nullptr;
    int kind = -1, wind = -1, flare = -1;
    std::vector<int> rows;  // empty: all
    int trace = 0;
    const char *folder = nullptr;
};

// One airplane of a demonstration, as it flew.
struct Track
{
    AvAirplane *airplane = nullptr;
    double lane = 0.0;  // its lateral place on the runway, ILS-local x (m)
    int alive = 1, stopped = 0, onSurface = 0, touched = 0, inZone = 0, wire = 0;
    double touchTime = 0.0, stopTime = 0.0;
    double along = 0.0, across = 0.0, sink = 0.0, stopAlong = 0.0, stopAcross = 0.0;
    double previousVy = 0.0;
    double closest = 1e30;  // to the leader, seen from above (m)
    int under = 0;  // was under the leader
};

struct Result
{
    std::string why;  // why there was no set-up; empty when there was one
    std::vector<Track> tracks;  // the landing airplane first
    double span = 0.0, length = 0.0;  // the leader's, from its collision shell
    int nearRunway = 0;               // the leader's wheels have come down to 30 m
    int carrier = 0;
    double simulated = 0.0;
    std::string outcome;
};

// ---- the folder -----------------------------------------------------------

std::string GroundLabel(const AvGround &g, int index)
{
    const char *tag = g.placement.tag.GetArray();
    return tag != nullptr && tag[0] != 0 ? std::string(tag) : "#" + std::to_string(index);
}

int GroundIndex(const AvSimulation &sim, const AvGround *ground)
{
    int i = 0;
    for (const AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g), ++i) {
        if (g == ground) {
            return i;
        }
    }
    return -1;
}

AvGround *GroundAt(const AvSimulation &sim, int index)
{
    AvGround *g = sim.FindNextGround(nullptr);
    for (int i = 0; g != nullptr && i < index; ++i) {
        g = sim.FindNextGround(g);
    }
    return g;
}

void AddTargets(std::vector<Target> &out, const AvSimulation &sim, const char *field,
                const KwArray<AvGround *> &found, int carrier)
{
    for (int i = 0; i < found.GetN(); ++i) {
        int index = GroundIndex(sim, found[i]);
        out.push_back(Target{field, index, GroundLabel(*found[i], index), carrier});
    }
}

// The runway ILSes and carriers of every field of the settings; 0, saying
// why, when none gives a landing.
int ReadFolder(Folder &folder, AvWorld &world)
{
    FILE *fp = fopen("driftscsv.cfg", "r");
    if (fp == nullptr) {
        fprintf(stderr, "landingmatrix: no driftscsv.cfg: the saver's own lists are used\n");
    } else {
        fclose(fp);
    }
    if (folder.settings.Read("driftscsv.cfg") != 1) {
        fprintf(stderr, "landingmatrix: driftscsv.cfg cannot be read\n");
        return 0;
    }
    const ScreenSaverNameList &fields = folder.settings.fields;
    if (fields.GetN() == 0) {
        fprintf(stderr, "landingmatrix: driftscsv.cfg names no FIELD\n");
        return 0;
    }
    for (int i = 0; i < fields.GetN(); ++i) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        AvSimulation &sim = *world.GetSimulation();
        if (world.AddField(fields[i].GetArray(), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr) {
            fprintf(stderr, "landingmatrix: the field %s cannot be loaded\n", fields[i].GetArray());
            continue;
        }
        KwArray<AvGround *> found;
        AvCollectRunwayIls(found, sim, folder.settings.runwayLength);
        if (found.GetN() == 0) {
            fprintf(stderr,
                    "landingmatrix: the field %s has no runway ILS (none flagged, none with %.0f m of runway)\n",
                    fields[i].GetArray(), folder.settings.runwayLength);
        }
        AddTargets(folder.runways, sim, fields[i].GetArray(), found, 0);
        AvCollectCarrierIls(found, sim);
        AddTargets(folder.carriers, sim, fields[i].GetArray(), found, 1);
    }
    world.TerminateSimulation();
    if (folder.runways.empty() && folder.carriers.empty()) {
        fprintf(stderr, "landingmatrix: no field of driftscsv.cfg has a runway ILS or a carrier\n");
        return 0;
    }
    return 1;
}

const ScreenSaverNameList &AirplanesOf(const ScreenSaverConfig &settings, int kind)
{
    return kind == KIND_CARRIER ? settings.carrierAirplanes
                                : (kind == KIND_FORMATION ? settings.formationAirplanes : settings.normalAirplanes);
}

const std::vector<Target> &TargetsOf(const Folder &folder, int kind)
{
    return kind == KIND_CARRIER ? folder.carriers : folder.runways;
}

// ---- the rows ---------------------------------------------------------------

void AddFullRows(std::vector<Demo> &demos, const Folder &folder, int kind, int seeds)
{
    const ScreenSaverNameList &airplanes = AirplanesOf(folder.settings, kind);
    const std::vector<Target> &targets = TargetsOf(folder, kind);
    const int flares[2] = {1, 0};
    for (int s = 1; s <= seeds; ++s) {
        for (int f = 0; f < (kind == KIND_CARRIER ? 1 : 2); ++f) {
            for (int w = 0; w < WIND_COUNT; ++w) {
                for (const Target &t : targets) {
                    for (int a = 0; a < airplanes.GetN(); ++a) {
                        demos.push_back({&t, airplanes[a].GetArray(), kind, kind == KIND_CARRIER ? -1 : flares[f], w,
                                         (unsigned)s});
                    }
                }
            }
        }
    }
}

// Every airplane and every target once, taking each other in turn.
void AddReducedRows(std::vector<Demo> &demos, const Folder &folder, int kind)
{
    const ScreenSaverNameList &airplanes = AirplanesOf(folder.settings, kind);
    const std::vector<Target> &targets = TargetsOf(folder, kind);
    int a = airplanes.GetN(), t = (int)targets.size();
    int n = a == 0 || t == 0 ? 0 : (a > t ? a : t);
    for (int i = 0; i < n; ++i) {
        demos.push_back({&targets[i % t], airplanes[i % a].GetArray(), kind, kind == KIND_CARRIER ? -1 : 1,
                         WIND_CALM, 1u});
    }
    if (kind == KIND_FORMATION && t > 0) {
        for (int i = 0; i < a; ++i) {
            demos.push_back({&targets[t - 1], airplanes[i].GetArray(), kind, 1, WIND_ACROSS10, 1u});
        }
    }
}

int Matches(const Demo &d, const Options &o, int number)
{
    int row = 1;
    if (!o.rows.empty()) {
        row = 0;
        for (int r : o.rows) {
            row |= r == number ? 1 : 0;
        }
    }
    return row == 1 && (o.field == nullptr || d.target->field == o.field) &&
           (o.airplane == nullptr || d.airplane == o.airplane) && (o.ils == nullptr || d.target->label == o.ils) &&
           (o.kind < 0 || d.kind == o.kind) && (o.wind < 0 || d.wind == o.wind) &&
           (o.flare < 0 || d.flare < 0 || d.flare == o.flare);
}

std::vector<Demo> MakeMatrix(const Folder &folder, const Options &o)
{
    std::vector<Demo> all, kept;
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        if (o.full == 1) {
            AddFullRows(all, folder, kind, o.seeds);
        } else {
            AddReducedRows(all, folder, kind);
        }
    }
    for (size_t i = 0; i < all.size(); ++i) {
        if (Matches(all[i], o, (int)i + 1) == 1) {
            kept.push_back(all[i]);
        }
    }
    return kept;
}

// ---- setting a demonstration up ------------------------------------------

// The ILS frame of the target: landing direction and its right.
void LandingAxes(KwVec3 &landing, KwVec3 &right, const AvGround &ils)
{
    KwVec3 position;
    KwAttitude attitude;
    AvGetIlsPose(position, attitude, ils);
    attitude.SetP(0.0);
    attitude.LocalToWorld(landing, KwVec3(0.0, 0.0, -1.0));
    right = KwVec3(landing.z(), 0.0, -landing.x());
}

KwVec3 WindOf(const Demo &d, const AvGround &ils)
{
    KwVec3 landing, right;
    LandingAxes(landing, right, ils);
    double fromRight = d.seed % 2 == 1 ? 1.0 : -1.0;
    switch (d.wind) {
    case WIND_ACROSS5:
        return right * (-5.0 * fromRight);
    case WIND_ACROSS10:
        return right * (-10.0 * fromRight);
    case WIND_HEAD10:
        return landing * -10.0;
    case WIND_TAIL10:
        return landing * 10.0;
    default:
        return KwVec3(0.0, 0.0, 0.0);
    }
}

// Only the row's target keeps the flag of its kind, so the set-up takes it.
void ChooseTarget(AvSimulation &sim, const AvGround &chosen, int flag)
{
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (g == &chosen) {
            g->objectFlags |= flag;
        } else {
            g->objectFlags &= ~flag;
        }
    }
}

std::string PrepareLanding(AvWorld &world, AvAirplane &airplane, const Demo &d, const ScreenSaverConfig &settings)
{
    AvPrepareDemoAirplane(airplane);
    if (d.kind == KIND_CARRIER) {
        return world.PrepareCarrierLandingDemo(airplane) == 1 ? "" : "the carrier set-up failed";
    }
    double bank = d.kind == KIND_RUNWAY ? KW_PI / 2.0 : AVLANDING_FORMATION_BANK;
    if (world.PrepareLandingDemo(airplane, settings.runwayLength, bank) != 1) {
        return "the runway set-up failed";
    }
    if (d.flare != 1) {
        AvGetLandingAutopilot(airplane)->flareHeight = kNoFlareHeight;
    }
    if (d.kind == KIND_FORMATION && AvAddLandingWingmen(world, airplane) != 1) {
        return "no wingmen: the airplane has no collision shell";
    }
    return "";
}

// The landing airplane, or null with the reason in r.why.
AvAirplane *SetUp(Result &r, AvWorld &world, AvSimulationHooks &hooks, const Demo &d, const Folder &folder)
{
    AvSimulation *sim = &AvMatrixNewSimulation(world, hooks);
    AvGround *target = nullptr;
    if (world.AddField(d.target->field.c_str(), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr ||
        (target = GroundAt(*sim, d.target->ground)) == nullptr) {
        r.why = "the field cannot be loaded";
        return nullptr;
    }
    ChooseTarget(*sim, *target, d.kind == KIND_CARRIER ? kCarrierFlag : kRunwayFlag);
    world.SetWind(WindOf(d, *target));
    AvAirplane *airplane = world.AddAirplane(d.airplane.c_str(), 1, 0);
    if (airplane == nullptr) {
        r.why = "the folder has no airplane " + d.airplane;
        return nullptr;
    }
    sim->PrepareSimulation();
    AvSrand(d.seed);
    r.why = PrepareLanding(world, *airplane, d, folder.settings);
    AvLandingAutopilot *autopilot = AvGetLandingAutopilot(*airplane);
    if (r.why.empty() && (autopilot == nullptr || autopilot->GetIlsGround(sim) != target)) {
        r.why = "the set-up chose another ILS";
    }
    if (!r.why.empty()) {
        return nullptr;
    }
    autopilot->useClearingPath = 0;
    return airplane;
}

// ---- flying it --------------------------------------------------------------

KwVec3 InIlsFrame(const AvGround &ils, const KwVec3 &point)
{
    KwVec3 position, local;
    KwAttitude attitude;
    AvGetIlsPose(position, attitude, ils);
    attitude.SetP(0.0);
    attitude.WorldToLocal(local, point - position);
    return local;
}

void NoteTouchDown(Track &t, const AvGround &ils, const Zone &zone, double now)
{
    KwVec3 local = InIlsFrame(ils, t.airplane->GetProperty().GetPosition());
    t.touched = 1;
    t.touchTime = now;
    t.along = -local.z();
    t.across = local.x();
    t.sink = -t.previousVy;
    double aside = t.across - t.lane;
    t.inZone = t.along >= -zone.shortOf && t.along <= zone.past && aside >= -zone.side && aside <= zone.side;
}

int IsOnSurface(const AvSimulation &sim, const AvAirplane &airplane, const AvGround &ils, int kind)
{
    const KwVec3 &p = airplane.GetProperty().GetPosition();
    if (kind == KIND_CARRIER) {
        return ils.GetProperty().GetAircraftCarrierProperty()->IsOnDeck(p);
    }
    return sim.IsOnRunway(p);
}

double Apart(const AvAirplane &a, const AvAirplane &b)
{
    KwVec3 d = a.GetProperty().GetPosition() - b.GetProperty().GetPosition();
    d.SetY(0.0);
    return d.Length();
}

// A wingman near the runway: how close it comes to the leader seen from
// above, and whether it flies under it (more than kUnder lower, within a span
// to the side and a length along).
void WatchWingman(Track &t, const Track &leader, const Result &r, const AvGround &ils)
{
    const double apart = Apart(*t.airplane, *leader.airplane);
    t.closest = apart < t.closest ? apart : t.closest;
    KwVec3 d = InIlsFrame(ils, t.airplane->GetProperty().GetPosition()) -
               InIlsFrame(ils, leader.airplane->GetProperty().GetPosition());
    if (t.airplane->GetProperty().IsOnGround() != 1 && d.y() < -kUnder && fabs(d.x()) < r.span &&
        fabs(d.z()) < r.length) {
        t.under = 1;
    }
}

// 1 once the airplane is dead or at rest.
int Follow(Track &t, const Result &r, const AvSimulation &sim, const AvGround &ils, const Demo &d, double now)
{
    const Track &leader = r.tracks[0];
    const AvAirplaneProperty &prop = t.airplane->GetProperty();
    if (t.airplane->IsAlive() != 1 || AvIsFinalState(prop.GetAirplaneState())) {
        t.alive = 0;
        return 1;
    }
    if (&t != &leader && r.nearRunway == 1 && leader.alive == 1) {
        WatchWingman(t, leader, r, ils);
    }
    t.wire |= prop.contact.arrestingWireCaught == 1 ? 1 : 0;
    if (t.touched == 0 && prop.IsOnGround() == 1) {
        NoteTouchDown(t, ils, d.kind == KIND_CARRIER ? kDeckZone : kRunwayZone, now);
    }
    KwVec3 v;
    prop.GetVelocity(v);
    t.previousVy = v.y();
    if (prop.GetSpeed() > kRestSpeed) {
        return 0;
    }
    t.stopped = 1;
    t.stopTime = now;
    t.onSurface = prop.IsOnGround() == 1 ? IsOnSurface(sim, *t.airplane, ils, d.kind) : 0;
    KwVec3 local = InIlsFrame(ils, prop.GetPosition());
    t.stopAlong = -local.z();
    t.stopAcross = local.x();
    return 1;
}

// Every airplane once a second and as it dies: time, ILS-local position,
// speed, heading, bank, and the leader's landing phase.
void Trace(const Result &r, const AvGround &ils, double now, int every)
{
    for (size_t i = 0; i < r.tracks.size(); ++i) {
        const Track &t = r.tracks[i];
        const AvAirplaneProperty &p = t.airplane->GetProperty();
        if (t.alive == 1 && ((every == 1 && t.stopped == 0) || t.airplane->IsAlive() != 1)) {
            KwVec3 q = InIlsFrame(ils, p.GetPosition());
            // A wingman's phase is its formation state: 0 holding, 1 rejoining.
            const AvAutopilot *pilot = t.airplane->GetAutopilot();
            int phase = pilot != nullptr ? pilot->GetLandingPhase() : -1;
            if (pilot != nullptr && pilot->GetType() == AVAUTOPILOT_FORMATION) {
                phase = static_cast<const AvFormation *>(pilot)->formationState;
            }
            printf("  %7.2f %d phase %2d  x %8.1f y %7.1f z %8.1f  speed %5.1f  heading %6.1f bank %6.1f"
                   "  ground %d%s\n",
                   now, (int)i, phase,
                   q.x(), q.y(), q.z(), p.GetSpeed(), p.GetAttitude().h() * KW_DEGREE_PER_RADIAN,
                   p.GetAttitude().b() * KW_DEGREE_PER_RADIAN, p.IsOnGround(),
                   t.airplane->IsAlive() == 1 ? "" : "  dead");
        }
    }
}

void Fly(Result &r, AvSimulation &sim, const AvGround &ils, const Demo &d, int trace)
{
    while (r.simulated < kTimeLimit) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
        avMatrixDigest.Add(sim);
        r.simulated = *sim.GetCurrentTime();
        if (trace == 1) {
            Trace(r, ils, r.simulated, fmod(r.simulated + 1e-6, 1.0) < kFrame ? 1 : 0);
        }
        const AvAirplaneProperty &lead = r.tracks[0].airplane->GetProperty();
        const KwVec3 &p = lead.GetPosition();
        if (p.y() - sim.GetFieldElevation(p.x(), p.z()) - lead.GetLandingGearHeight() <= kNearRunway) {
            r.nearRunway = 1;
        }
        int done = 1;
        for (Track &t : r.tracks) {
            if (t.alive == 1 && t.stopped == 0) {
                done &= Follow(t, r, sim, ils, d, r.simulated);
            }
        }
        if (done == 1) {
            return;
        }
    }
}

// The leader first; each wingman's lane is its slot's side, taken to the
// runway: its ILS-local x.
void StartTracks(Result &r, AvSimulation &sim, AvAirplane &leader, const AvGround &ils)
{
    KwVec3 landing, right, lo, hi, position;
    KwAttitude attitude;
    LandingAxes(landing, right, ils);
    AvGetIlsPose(position, attitude, ils);
    attitude.SetP(0.0);
    const KwShell *shell = leader.GetCollisionShell();
    if (shell != nullptr && shell->OwnFrameBoundingBox(lo, hi) == KWOK) {
        r.span = hi.x() - lo.x();
        r.length = hi.z() - lo.z();
    }
    r.tracks.push_back(Track());
    r.tracks[0].airplane = &leader;
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if (a == &leader) {
            continue;
        }
        Track t;
        t.airplane = a;
        const AvAutopilot *autopilot = a->GetAutopilot();
        if (autopilot != nullptr && autopilot->GetType() == AVAUTOPILOT_FORMATION) {
            KwVec3 side;
            attitude.WorldToLocal(side, right * static_cast<const AvFormation *>(autopilot)->slotPosition.x());
            t.lane = side.x();
        }
        r.tracks.push_back(t);
    }
}

// ---- judging and printing ---------------------------------------------------

const char *JudgeFormation(const Result &r)
{
    const Track &lead = r.tracks[0];
    for (size_t i = 1; i < r.tracks.size(); ++i) {
        const Track &t = r.tracks[i];
        if (t.touchTime < lead.touchTime - kBesideTime) {
            return "before leader";
        }
        if (t.under == 1) {
            return "under leader";
        }
        for (size_t k = 0; k < r.tracks.size(); ++k) {
            if (k != i && Apart(*t.airplane, *r.tracks[k].airplane) < r.span) {
                return "not clear";
            }
        }
    }
    return "pass";
}

std::string Judge(const Result &r)
{
    if (!r.why.empty()) {
        return "no set-up: " + r.why;
    }
    for (const Track &t : r.tracks) {
        if (t.alive != 1) {
            return "crashed";
        }
    }
    for (const Track &t : r.tracks) {
        if (t.stopped != 1) {
            return "time out";
        }
    }
    for (const Track &t : r.tracks) {
        if (t.touched != 1 || t.onSurface != 1) {
            return "off surface";
        }
    }
    for (const Track &t : r.tracks) {
        if (t.inZone != 1) {
            return "outside zone";
        }
    }
    if (r.carrier == 1 && r.tracks[0].wire != 1) {
        return "no wire";
    }
    return JudgeFormation(r);
}

Result RunDemo(AvWorld &world, const Demo &d, const Folder &folder, int trace)
{
    Result r;
    AvHeadlessHooks hooks;
    AvAirplane *airplane = SetUp(r, world, hooks, d, folder);
    if (airplane != nullptr) {
        AvSimulation &sim = *world.GetSimulation();
        const AvGround &ils = *AvGetLandingAutopilot(*airplane)->GetIlsGround(&sim);
        r.carrier = d.kind == KIND_CARRIER ? 1 : 0;
        StartTracks(r, sim, *airplane, ils);
        Fly(r, sim, ils, d, trace);
    }
    r.outcome = Judge(r);
    world.TerminateSimulation();
    return r;
}

void PrintHeader()
{
    printf("%-16s %-18s %-9s %-6s %-5s %-8s %4s  %-14s %7s %7s %7s %7s %5s %7s %7s %4s %7s\n", "field", "airplane",
           "kind", "ils", "flare", "wind", "seed", "outcome", "rest s", "touch s", "along", "across", "sink",
           "stop at", "aside", "wire", "closest");
}

std::string WindText(const Demo &d)
{
    if (d.wind == WIND_ACROSS5 || d.wind == WIND_ACROSS10) {
        return std::string(d.wind == WIND_ACROSS5 ? "5" : "10") + (d.seed % 2 == 1 ? " right" : " left");
    }
    const char *names[WIND_COUNT] = {"calm", "", "", "10 head", "10 tail"};
    return names[d.wind];
}

void PrintTrack(const Track &t, const Demo &d, int leader)
{
    if (t.touched) {
        printf(" %7.1f %7.1f %7.2f %5.2f", t.touchTime, t.along, t.across, t.sink);
    } else {
        printf(" %7s %7s %7s %5s", "-", "-", "-", "-");
    }
    if (t.stopped && t.alive) {
        printf(" %7.1f %7.2f", t.stopAlong, t.stopAcross);
    } else {
        printf(" %7s %7s", "-", "-");
    }
    printf(" %4s", d.kind == KIND_CARRIER ? (t.wire ? "yes" : "no") : "-");
    if (leader) {
        printf(" %7s\n", "-");
    } else {
        printf(" %7.1f\n", t.closest);
    }
}

// The landing airplane's line with the row and the time the last airplane
// came to rest; a line for each wingman under it.
void PrintRow(const Demo &d, const Result &r)
{
    const char *flare = d.flare < 0 ? "-" : (d.flare ? "on" : "off");
    printf("%-16s %-18s %-9s %-6s %-5s %-8s %4u  %-14s", d.target->field.c_str(), d.airplane.c_str(),
           kKindNames[d.kind], d.target->label.c_str(), flare, WindText(d).c_str(), d.seed, r.outcome.c_str());
    double rest = 0.0;
    int stopped = r.tracks.empty() ? 0 : 1;
    for (const Track &t : r.tracks) {
        stopped &= t.stopped;
        rest = t.stopTime > rest ? t.stopTime : rest;
    }
    if (stopped) {
        printf(" %7.1f", rest);
    } else {
        printf(" %7s", "-");
    }
    if (r.tracks.empty()) {
        printf("\n");
        return;
    }
    PrintTrack(r.tracks[0], d, 1);
    for (size_t i = 1; i < r.tracks.size(); ++i) {
        printf("%-16s %-18s %-9s %-6s %-5s %-8s %4s  %-14s %7s", "", ("  wingman " + std::to_string(i)).c_str(), "",
               "", "", "", "", "", "");
        PrintTrack(r.tracks[i], d, 0);
    }
}

// ---- the command line -------------------------------------------------------

int Usage()
{
    fprintf(stderr,
            "usage: landingmatrix [--reduced | --full] [--seeds N] [--field NAME] [--airplane NAME]\n"
            "                     [--kind runway|formation|carrier] [--ils TAG]\n"
            "                     [--wind calm|across5|across10|head10|tail10] [--flare on|off] [--rows LIST]\n"
            "                     [--trace]\n"
            "                     DATAFOLDER\n");
    return 2;
}

int Lookup(const char *word, const char *const names[], int n)
{
    for (int i = 0; i < n; ++i) {
        if (strcmp(word, names[i]) == 0) {
            return i;
        }
    }
    return -1;
}

// "2,5-7" as row numbers; 0 for anything else.
int ParseRows(std::vector<int> &rows, const char *text)
{
    const char *p = text;
    while (*p != 0) {
        char *end;
        long a = strtol(p, &end, 10), b = a;
        if (end == p || a < 1 || a > 100000) {
            return 0;
        }
        if (*end == '-') {
            p = end + 1;
            b = strtol(p, &end, 10);
            if (end == p || b < a || b > 100000) {
                return 0;
            }
        }
        for (long r = a; r <= b; ++r) {
            rows.push_back((int)r);
        }
        if (*end != ',' && *end != 0) {
            return 0;
        }
        p = *end == ',' ? end + 1 : end;
    }
    return rows.empty() ? 0 : 1;
}

int ParseChoice(Options &o, const char *option, const char *value)
{
    const char *const flares[2] = {"off", "on"};
    if (strcmp(option, "--seeds") == 0) {
        o.seeds = atoi(value);
        return o.seeds >= 1 && o.seeds <= 1000;
    }
    if (strcmp(option, "--field") == 0 || strcmp(option, "--airplane") == 0 || strcmp(option, "--ils") == 0) {
        (option[2] == 'f' ? o.field : option[2] == 'a' ? o.airplane : o.ils) = value;
        return 1;
    }
    if (strcmp(option, "--kind") == 0) {
        return (o.kind = Lookup(value, kKindNames, KIND_COUNT)) >= 0;
    }
    if (strcmp(option, "--wind") == 0) {
        return (o.wind = Lookup(value, kWindNames, WIND_COUNT)) >= 0;
    }
    if (strcmp(option, "--flare") == 0) {
        return (o.flare = Lookup(value, flares, 2)) >= 0;
    }
    if (strcmp(option, "--rows") == 0) {
        return ParseRows(o.rows, value);
    }
    return 0;
}

int ParseOptions(Options &o, int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--full") == 0 || strcmp(argv[i], "--reduced") == 0) {
            o.full = argv[i][2] == 'f' ? 1 : 0;
        } else if (strcmp(argv[i], "--trace") == 0) {
            o.trace = 1;
        } else if (argv[i][0] == '-' && i + 1 < argc) {
            if (ParseChoice(o, argv[i], argv[i + 1]) != 1) {
                return 0;
            }
            ++i;
        } else if (argv[i][0] != '-' && o.folder == nullptr) {
            o.folder = argv[i];
        } else {
            return 0;
        }
    }
    return o.folder != nullptr ? 1 : 0;
}

int RunMatrix(AvWorld &world, const Folder &folder, const std::vector<Demo> &demos, int trace)
{
    PrintHeader();
    int passed = 0;
    double simulated = 0.0;
    auto start = std::chrono::steady_clock::now();
    for (const Demo &d : demos) {
        Result r = RunDemo(world, d, folder, trace);
        PrintRow(d, r);
        fflush(stdout);
        passed += r.outcome == "pass" ? 1 : 0;
        simulated += r.simulated;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int failed = (int)demos.size() - passed;
    printf("%d demonstrations: %d passed, %d failed; %.0f s simulated in %.1f s: %.0f x real time (budget 1000 x)\n",
           (int)demos.size(), passed, failed, simulated, wall, wall > 0.0 ? simulated / wall : 0.0);
    avMatrixDigest.Print();
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    Options options;
    if (ParseOptions(options, argc, argv) != 1) {
        return Usage();
    }
    AvMatrixProblemsOnly sink;
    KwSetLogSink(&sink);
    AvInstallAutopilots();
    AvWorld world;
    Folder folder;
    int status = 2;
    if (AvMatrixLoadWorld(world, options.folder, "landingmatrix") == 1 && ReadFolder(folder, world) == 1) {
        std::vector<Demo> demos = MakeMatrix(folder, options);
        if (demos.empty()) {
            fprintf(stderr, "landingmatrix: no row of the matrix matches the options\n");
        } else {
            status = RunMatrix(world, folder, demos, options.trace);
        }
    }
    world.TerminateSimulation();
    KwSetLogSink(nullptr);
    return status;
}
