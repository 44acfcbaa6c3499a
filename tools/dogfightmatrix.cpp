// dogfightmatrix: flies dogfights headless, one row per fight, and says
// which of them pass.
//
//   dogfightmatrix [--reduced | --full] [--seeds N] [--limit S] [--mirror] [--row N] [--trace] [--measure]
//                  DATAFOLDER [AIRPLANE...]
//
// The airplanes are those named, or every airplane of the data folder whose
// data file gives it a gun (MACHNGUN), whether it states a round limit or
// not; each takes only what it can carry (no rounds without a gun). Each fights each other type, both ways round
// (with --mirror, or when there is only one, also its own type), one
// against one and two against two, with guns only and with missiles, from a
// head-on and from an abeam start (tools/dogfightsetup.h), over the
// folder's first field, the engine's generator seeded by the seed. Each
// runs with a fixed frame of 0.025 s, no drawing and no sleeping, until it
// is over: a side has no active airplane left, or neither side has a round
// or missile left (then 15 s more, for what is still in flight); or until
// its limit: S seconds one against one (1000 by default), 1.4 times as long
// two against two.
//
// A row shows the pairing, the fight, the verdict, the time, the lowest
// height above the field of any active airplane, the rounds and missiles
// both sides used, and the outcome: each airplane lost, by side and place,
// and what it was lost to (a weapon, "ground" or "collision"). A fight
// passes when it ended before its limit, no airplane was lost to anything
// but a weapon, and no position, velocity or attitude became non-finite.
// Then a summary: each airplane type's fights, kills, losses and kill
// ratio, the rows passed, and the multiple of real time.
//
// --reduced (the default, the test command's matrix): one seed. --full: 10
// seeds, or as many as --seeds gives. --row N flies only the row of that
// number. --trace prints to standard error, once a second, each airplane's
// height, speed, attitude, load factor, angle of attack, dogfight mode,
// rounds and target in its own axes. Exit code 0 when every row passes, 1
// when one fails (always 0 with --measure, which measures a folder the
// dogfights are not mended for yet), 2 for wrong arguments or a data folder
// that does not load.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "autopilot/avdogfight.h"
#include "autopilot/avheadlesshooks.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/dogfightsetup.h"
#include "tools/matrixtool.h"
#include "tools/statedigest.h"
#include "world/airplane/avairplane.h"
#include "world/weapons/avweaponholder.h"

namespace {

const double kFrame = 0.025;
const double kDryTail = 15.0;  // s flown on once neither side has a weapon left

int trace = 0;

struct Fight
{
    AvDogfightSetUp setUp;
    unsigned seed = 1;
};

struct Fighter
{
    AvAirplane *airplane = nullptr;
    int side = 0, place = 0;
    int lost = 0;
    std::string lostTo;
    int rounds = 0, missiles = 0;  // at the start
};

struct Result
{
    int setUp = 0, over = 0, nonFinite = 0, badLoss = 0;
    double time = 0.0, lowest = 1.0e9;
    int roundsUsed = 0, missilesUsed = 0;
    std::string outcome;
    std::vector<Fighter> fighters;
};

int Missiles(const AvAirplaneProperty &p)
{
    return p.GetNumWeapon(AVWEAPON_AIM9) + p.GetNumWeapon(AVWEAPON_AIM120);
}

void Trace(double t, const std::vector<Fighter> &fighters, const AvSimulation &sim)
{
    for (const Fighter &f : fighters) {
        const AvAirplaneProperty &p = f.airplane->GetProperty();
        const KwVec3 &pos = p.GetPosition();
        const KwAttitude &att = p.GetAttitude();
        const AvDogfight *d = AvDogfight::Of(f.airplane);
        const KwVec3 rel = d != nullptr ? d->relativePosition : KwVec3(0, 0, 0);
        fprintf(stderr, "%7.2f %c%d h %7.1f v %6.1f hpb %7.1f %6.1f %7.1f G %5.2f aoa %5.1f mode %4d rounds %4d "
                        "target %6.0f %6.0f %6.0f\n",
                t, 'A' + f.side, f.place + 1, pos.y() - sim.GetFieldElevation(pos.x(), pos.z()), p.GetSpeed(),
                att.h() * KW_DEGREE_PER_RADIAN, att.p() * KW_DEGREE_PER_RADIAN, att.b() * KW_DEGREE_PER_RADIAN,
                p.GetG(), p.GetAOA() * KW_DEGREE_PER_RADIAN, d != nullptr ? d->mode : -99,
                p.GetNumWeapon(AVWEAPON_GUN), rel.x(), rel.y(), rel.z());
    }
}

// One frame's watch: faults, losses, the lowest height; whether a side is
// wiped out, and whether any weapon is left.
void Watch(Result &r, const AvSimulation &sim, int &sidesLeft, int &armed)
{
    int active[2] = {0, 0};
    armed = 0;
    for (Fighter &f : r.fighters) {
        const AvAirplaneProperty &p = f.airplane->GetProperty();
        if (AvMatrixIsFiniteMotion(p) != 1) {
            r.nonFinite = 1;
        }
        if (p.IsActive() == 1) {
            ++active[f.side];
            armed |= p.GetNumWeapon(AVWEAPON_GUN) > 0 || Missiles(p) > 0;
            const KwVec3 &pos = p.GetPosition();
            r.lowest = fmin(r.lowest, pos.y() - sim.GetFieldElevation(pos.x(), pos.z()));
        } else if (f.lost == 0) {
            f.lost = 1;
            f.lostTo = AvMatrixLostTo(sim, *f.airplane);
            r.badLoss |= f.lostTo == "ground" || f.lostTo == "collision";
        }
    }
    sidesLeft = (active[0] > 0) + (active[1] > 0);
}

void Fly(Result &r, AvSimulation &sim, double limit)
{
    double dryUntil = -1.0, nextTrace = 0.0;
    while (r.time < limit) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
        avMatrixDigest.Add(sim);
        r.time = *sim.GetCurrentTime();
        int sidesLeft, armed;
        Watch(r, sim, sidesLeft, armed);
        if (trace == 1 && r.time >= nextTrace) {
            Trace(r.time, r.fighters, sim);
            nextTrace += 1.0;
        }
        if (r.nonFinite == 1 || sidesLeft < 2) {
            r.over = r.nonFinite != 1;
            return;
        }
        if (armed == 0 && dryUntil < 0.0) {
            dryUntil = r.time + kDryTail;
        }
        if (dryUntil >= 0.0 && r.time >= dryUntil) {
            r.over = 1;
            return;
        }
    }
}

void Summarise(Result &r)
{
    for (Fighter &f : r.fighters) {
        const AvAirplaneProperty &p = f.airplane->GetProperty();
        r.roundsUsed += f.rounds - p.GetNumWeapon(AVWEAPON_GUN);
        r.missilesUsed += f.missiles - Missiles(p);
        if (f.lost == 1) {
            char text[64];
            snprintf(text, sizeof(text), "%s%c%d:%s", r.outcome.empty() ? "" : " ", 'A' + f.side, f.place + 1,
                     f.lostTo.c_str());
            r.outcome += text;
        }
    }
    if (r.outcome.empty()) {
        r.outcome = "no losses";
    }
}

Result RunFight(AvWorld &world, const char *field, const Fight &fight, double limit)
{
    Result r;
    AvHeadlessHooks hooks;
    AvSimulation &sim = AvMatrixNewSimulation(world, hooks);
    std::vector<AvAirplane *> airplanes;
    AvSrand(fight.seed);
    if (world.AddField(field, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) != nullptr &&
        AvSetUpDogfight(world, fight.setUp, airplanes) == 1) {
        r.setUp = 1;
        sim.PrepareSimulation();
        for (size_t i = 0; i < airplanes.size(); ++i) {
            Fighter f;
            f.airplane = airplanes[i];
            f.side = (int)i / fight.setUp.perSide;
            f.place = (int)i % fight.setUp.perSide;
            f.rounds = airplanes[i]->GetProperty().GetNumWeapon(AVWEAPON_GUN);
            f.missiles = Missiles(airplanes[i]->GetProperty());
            r.fighters.push_back(f);
        }
        Fly(r, sim, fight.setUp.perSide == 1 ? limit : 1.4 * limit);
        Summarise(r);
    }
    world.TerminateSimulation();
    return r;
}

const char *Judge(const Result &r)
{
    if (r.setUp != 1) {
        return "no set-up";
    }
    if (r.nonFinite == 1) {
        return "non-finite";
    }
    if (r.badLoss == 1) {
        return r.outcome.find("collision") != std::string::npos ? "collision" : "ground";
    }
    return r.over == 1 ? "pass" : "limit";
}

void PrintRow(int row, const Fight &f, const Result &r, const char *verdict)
{
    const AvDogfightSetUp &s = f.setUp;
    printf("%4d %-16s %-16s %dv%d %-8s %-7s %4u  %-10s %6.1f %8.1f %6d %4d  %s\n", row, s.airplanes[0], s.airplanes[1],
           s.perSide, s.perSide, s.missiles == 1 ? "missiles" : "guns", AvDogfightStartName(s.start), f.seed,
           verdict, r.time, r.lowest < 1.0e8 ? r.lowest : 0.0, r.roundsUsed, r.missilesUsed, r.outcome.c_str());
}

struct Tally
{
    int kills = 0, losses = 0, fights = 0;
};

// Each loss is a kill of the other side's airplane type (both of a side
// fly one type).
void Count(std::map<std::string, Tally> &tally, const Fight &f, const Result &r)
{
    for (int side = 0; side < 2; ++side) {
        tally[f.setUp.airplanes[side]].fights += 1;
    }
    for (const Fighter &x : r.fighters) {
        if (x.lost == 1) {
            tally[f.setUp.airplanes[x.side]].losses += 1;
            if (x.lostTo != "ground" && x.lostTo != "collision") {
                tally[f.setUp.airplanes[1 - x.side]].kills += 1;
            }
        }
    }
}

int Usage()
{
    fprintf(stderr, "usage: dogfightmatrix [--reduced | --full] [--seeds N] [--limit S] [--mirror] [--row N] [--trace]\n"
                    "                      [--measure] DATAFOLDER [AIRPLANE...]\n");
    return 2;
}

struct Options
{
    int seeds = 1;
    int only = 0;  // a row number, 0 for all
    double limit = 1000.0;  // s, one against one; two against two 1.4 times as long
    int mirror = 0;        // also each airplane against its own type
    int measure = 0;       // exit 0 whatever the rows
    const char *folder = nullptr;
    std::vector<std::string> airplanes;
};

int ParseOptions(Options &o, int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            o.seeds = atoi(argv[++i]);
            if (o.seeds < 1 || o.seeds > 1000) {
                return 0;
            }
        } else if (strcmp(argv[i], "--full") == 0) {
            o.seeds = o.seeds > 1 ? o.seeds : 10;
        } else if (strcmp(argv[i], "--reduced") == 0) {
            o.seeds = 1;
        } else if (strcmp(argv[i], "--limit") == 0 && i + 1 < argc) {
            o.limit = atof(argv[++i]);
            if (!(o.limit >= 10.0 && o.limit <= 100000.0)) {
                return 0;
            }
        } else if (strcmp(argv[i], "--mirror") == 0) {
            o.mirror = 1;
        } else if (strcmp(argv[i], "--row") == 0 && i + 1 < argc) {
            o.only = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--trace") == 0) {
            trace = 1;
        } else if (strcmp(argv[i], "--measure") == 0) {
            o.measure = 1;
        } else if (argv[i][0] == '-') {
            return 0;
        } else if (o.folder == nullptr) {
            o.folder = argv[i];
        } else {
            o.airplanes.push_back(argv[i]);
        }
    }
    return o.folder != nullptr ? 1 : 0;
}

// The folder's airplanes that carry a gun, when none are named.
int ChooseAirplanes(Options &o, AvWorld &world)
{
    for (const std::string &name : o.airplanes) {
        if (world.GetAirplaneTemplate(name.c_str()) == nullptr) {
            fprintf(stderr, "dogfightmatrix: no airplane %s in %s\n", name.c_str(), o.folder);
            return 0;
        }
    }
    const bool named = !o.airplanes.empty();
    for (int i = 0; !named && i < world.CountAirplaneTemplates(); ++i) {
        AvAirplaneTemplate *t = world.GetAirplaneTemplate(world.GetAirplaneTemplateName(i));
        if (t != nullptr && t->GetProperty() != nullptr && AvDataFileHasGun(t->dataFile.GetArray()) == 1) {
            o.airplanes.push_back(world.GetAirplaneTemplateName(i));
        }
    }
    if (o.airplanes.empty()) {
        fprintf(stderr, "dogfightmatrix: no armed airplane in %s\n", o.folder);
    }
    return o.airplanes.empty() ? 0 : 1;
}

std::vector<Fight> MakeFights(const Options &o)
{
    std::vector<Fight> fights;
    for (unsigned seed = 1; seed <= (unsigned)o.seeds; ++seed) {
        for (const std::string &a : o.airplanes) {
            for (const std::string &b : o.airplanes) {
                if (a == b && o.mirror != 1 && o.airplanes.size() > 1) {
                    continue;
                }
                for (int n = 1; n <= 2; ++n) {
                    for (int missiles = 0; missiles <= 1; ++missiles) {
                        for (int start = 0; start <= 1; ++start) {
                            Fight f;
                            f.setUp.airplanes[0] = a.c_str();
                            f.setUp.airplanes[1] = b.c_str();
                            f.setUp.perSide = n;
                            f.setUp.missiles = missiles;
                            f.setUp.start = start;
                            f.seed = seed;
                            fights.push_back(f);
                        }
                    }
                }
            }
        }
    }
    return fights;
}

void PrintTally(const std::map<std::string, Tally> &tally)
{
    printf("\n%-16s %7s %6s %6s %10s\n", "airplane", "fights", "kills", "losses", "kill ratio");
    for (const auto &e : tally) {
        const Tally &t = e.second;
        if (t.losses > 0) {
            printf("%-16s %7d %6d %6d %10.2f\n", e.first.c_str(), t.fights, t.kills, t.losses, (double)t.kills / t.losses);
        } else {
            printf("%-16s %7d %6d %6d %10s\n", e.first.c_str(), t.fights, t.kills, t.losses, "-");
        }
    }
}

// One line of counts by kind ("verdicts: 14 pass, 2 ground").
void PrintCounts(const char *what, const std::map<std::string, int> &counts)
{
    printf("%s:", what);
    const char *comma = "";
    for (const auto &e : counts) {
        if (e.second > 0) {
            printf("%s %d %s", comma, e.second, e.first.c_str());
            comma = ",";
        }
    }
    printf("\n");
}

}  // namespace

int main(int argc, char *argv[])
{
    Options o;
    if (ParseOptions(o, argc, argv) != 1) {
        return Usage();
    }
    AvMatrixProblemsOnly sink;
    KwSetLogSink(&sink);
    AvInstallAutopilots();
    AvWorld world;
    if (AvMatrixLoadWorld(world, o.folder, "dogfightmatrix") != 1 || ChooseAirplanes(o, world) != 1) {
        KwSetLogSink(nullptr);
        return 2;
    }
    const char *field = world.GetFieldTemplateName(0);
    printf("%4s %-16s %-16s %-3s %-8s %-7s %4s  %-10s %6s %8s %6s %4s  %s\n", "row", "side A", "side B", "n", "arms", "start",
           "seed", "verdict", "time s", "lowest m", "rounds", "msl", "outcome");
    int rows = 0, passed = 0;
    double simulated = 0.0;
    std::map<std::string, Tally> tally;
    std::map<std::string, int> verdicts, losses;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Fight> fights = MakeFights(o);
    for (size_t i = 0; i < fights.size(); ++i) {
        const Fight &f = fights[i];
        if (o.only != 0 && (size_t)o.only != i + 1) {
            continue;
        }
        const Result r = RunFight(world, field, f, o.limit);
        const char *verdict = Judge(r);
        PrintRow((int)i + 1, f, r, verdict);
        fflush(stdout);
        Count(tally, f, r);
        verdicts[verdict] += 1;
        for (const Fighter &x : r.fighters) {
            losses[x.lost == 1 ? x.lostTo : "none"] += x.lost;
        }
        ++rows;
        passed += strcmp(verdict, "pass") == 0 ? 1 : 0;
        simulated += r.time;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintTally(tally);
    printf("\n%d fights, %d passed; %.0f s simulated in %.1f s: %.0f x real time\n", rows, passed, simulated, wall,
           wall > 0.0 ? simulated / wall : 0.0);
    PrintCounts("verdicts", verdicts);
    PrintCounts("airplanes lost to", losses);
    avMatrixDigest.Print();
    KwSetLogSink(nullptr);
    return AvMatrixExitCode(rows, passed, o.measure);
}
