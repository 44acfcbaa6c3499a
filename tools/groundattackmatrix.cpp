// groundattackmatrix: flies ground attacks headless, one row per attack, and
// says which of them pass.
//
//   groundattackmatrix [--reduced | --full] [--seeds N] [--limit S] [--row N] [--trace] [--measure]
//                      DATAFOLDER [AIRPLANE...]
//
// The attackers are those named, or every airplane of the data folder that
// carries something to attack the ground with: a gun (its data file gives
// one, tools/dogfightsetup.h), or hardpoints for air-to-ground missiles,
// rockets or bombs. The targets are the folder's ground
// objects that are game objects and no ILS or carrier. Each attacker flies
// against each target with each load it can carry: the gun alone (500
// rounds, no more than its limit), two air-to-ground missiles, 19 rockets or
// two 500 lb bombs (the gun stays out of the others); the target 8 km ahead
// of it on the ground (on a hill where one stands there), the attacker
// 1500 m above the field at its cruise speed, the line of attack turned by
// the seed (73 degrees a seed) over the folder's first field. The target
// neither moves nor fires back. A row runs with a fixed frame of 0.025 s, no
// drawing, until the target is destroyed, the attacker is lost, or the
// limit (400 s unless --limit).
//
// A row shows the attacker, the target, the load, the seed, the outcome,
// the time, the lowest height of the attacker above the ground, what it
// fired and what it was lost to. It passes when the target is destroyed and
// the attacker lives; it fails on "ground" and "collision" (the attacker
// lost to them), "shot down", "limit" (the target stands at the limit) and
// "non-finite". Then the counts by outcome and the multiple of real time.
//
// --reduced (the default, the test command's matrix): one seed, each
// attacker against each target once, the loads taken in turn. --full: every
// load, 10 seeds or as many as --seeds gives. --row N flies the row of that
// number; --trace prints the attacker's height, speed, attitude, phase and
// the target's distance once a second to standard error. Exit code 0 when
// every row passes, 1 when one fails (always 0 with --measure), 2 for wrong
// arguments or a folder that gives no attack.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "autopilot/avgroundattack.h"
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
#include "world/ground/avground.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kFrame = 0.025;
const double kHeight = 1500.0;   // m above the field
const double kDistance = 8000.0;  // m to the target
const double kSeedTurn = 73.0;    // deg of the line of attack a seed

int trace = 0;

enum Load { LOAD_GUN, LOAD_MISSILES, LOAD_ROCKETS, LOAD_BOMBS, LOAD_COUNT };
const char *const kLoadNames[LOAD_COUNT] = {"gun", "missiles", "rockets", "bombs"};
const char *const kLoadLines[LOAD_COUNT] = {"INITIGUN 500", "INITIAGM 2", "INITRCKT 19", "INITBOMB 2"};
const int kLoadWeapons[LOAD_COUNT] = {AVWEAPON_GUN, AVWEAPON_AGM65, AVWEAPON_ROCKET, AVWEAPON_B500};

struct Attack
{
    std::string attacker, target;
    int load = LOAD_GUN;
    unsigned seed = 1;
};

struct Result
{
    int setUp = 0, destroyed = 0, lost = 0, nonFinite = 0;
    std::string lostTo;
    double time = 0.0, lowest = 1.0e9;
    int fired = 0;
};

// Sends the load: the gun's rounds only with a gun (held to its limit), the
// others with the gun emptied.
void LoadAttacker(AvAirplane &a, int load, int hasGun)
{
    a.SendCommand("UNLOADWP");
    char rounds[64];
    snprintf(rounds, sizeof(rounds), "INITIGUN %d", load == LOAD_GUN ? AvDogfightRounds(a, hasGun, 500) : 0);
    a.SendCommand(rounds);
    if (load != LOAD_GUN) {
        a.SendCommand(kLoadLines[load]);
    }
    a.SendCommand("INITFUEL 100%");
    a.SendCommand("CTLLDGEA FALSE");
}

// 1 when a hardpoint of the airplane takes the weapon: the engine counts
// rockets loaded even where no pod could hold them.
int HasHardpointFor(const AvAirplaneProperty &p, int weapon)
{
    const int bit = AvAirplaneProperty::GetHardpointBit(weapon);
    for (int i = 0; i < p.data.hardpoints.GetN(); ++i) {
        if ((p.data.hardpoints[i].mask & bit) != 0) {
            return 1;
        }
    }
    return 0;
}

// The loads an airplane carries: a gun by its data file, the others as its
// hardpoints take them.
std::vector<int> LoadsOf(AvWorld &world, const char *name)
{
    std::vector<int> loads;
    if (AvTemplateHasGun(world, name) == 1) {
        loads.push_back(LOAD_GUN);
    }
    AvAirplaneTemplate *t = world.GetAirplaneTemplate(name);
    const AvAirplaneProperty *p = t != nullptr ? t->GetProperty() : nullptr;
    for (int load = LOAD_MISSILES; p != nullptr && load < LOAD_COUNT; ++load) {
        if (HasHardpointFor(*p, kLoadWeapons[load]) == 1) {
            loads.push_back(load);
        }
    }
    return loads;
}

// The ground templates one attacks: game objects without an ILS or deck.
std::vector<std::string> Targets(AvWorld &world)
{
    std::vector<std::string> targets;
    for (int i = 0; i < world.CountGroundTemplates(); ++i) {
        const AvGroundTemplate *t = world.GetGroundTemplate(i);
        if (t != nullptr && t->isCarrier == 0 && t->property.GetAircraftCarrierProperty() == nullptr &&
            t->property.IsNotGameObject() == 0) {
            targets.push_back(world.GetGroundTemplateName(i));
        }
    }
    return targets;
}

// The attacker 1500 m over the field centre heading along the line of
// attack, the target 8 km ahead on the ground; 0 when either cannot be added.
int SetUp(AvWorld &world, const Attack &attack, AvAirplane *&attacker, AvGround *&target)
{
    AvSimulation &sim = *world.GetSimulation();
    const KwAttitude line(attack.seed * kSeedTurn * KW_RADIAN_PER_DEGREE, 0.0, 0.0);
    KwVec3 forward;
    line.ComputeForward(forward);
    target = world.AddGround(attack.target.c_str(), 0);
    attacker = world.AddAirplane(attack.attacker.c_str(), 1, 0);
    if (target == nullptr || attacker == nullptr) {
        return 0;
    }
    target->iff = 1;
    KwVec3 at = forward * kDistance;
    at.SetY(sim.GetFieldElevation(at.x(), at.z()));
    world.SetGroundPosition(*target, at);
    world.DisableGroundFire();
    attacker->iff = 0;
    LoadAttacker(*attacker, attack.load, AvTemplateHasGun(world, attack.attacker.c_str()));
    AvAirplaneProperty &p = attacker->GetProperty();
    p.SetPositionAndAttitude(KwVec3(0.0, sim.GetFieldElevation(0.0, 0.0) + kHeight, 0.0), line);
    p.SetVelocity(forward * p.GetCruiseSpeed());
    attacker->SetAutopilot(new AvGroundAttack);
    return 1;
}

int Shots(const AvAirplaneProperty &p)
{
    int n = 0;
    for (int w : kLoadWeapons) {
        n += p.GetNumWeapon(w);
    }
    return n;
}

void Trace(double t, const AvAirplane &a, const AvGround &target, const AvSimulation &sim)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const KwVec3 &pos = p.GetPosition();
    const KwAttitude &att = p.GetAttitude();
    const AvGroundAttack *g = static_cast<const AvGroundAttack *>(a.GetAutopilot());
    fprintf(stderr, "%7.2f h %7.1f v %6.1f hpb %7.1f %6.1f %7.1f G %5.2f phase %2d distance %7.0f\n", t,
            pos.y() - sim.GetFieldElevation(pos.x(), pos.z()), p.GetSpeed(), att.h() * KW_DEGREE_PER_RADIAN,
            att.p() * KW_DEGREE_PER_RADIAN, att.b() * KW_DEGREE_PER_RADIAN, p.GetG(), g != nullptr ? g->phase : -1,
            (target.GetPosition() - pos).Length());
}

// 1 once the attack is over: the target destroyed, the attacker lost, or a
// value not finite.
int Watch(Result &r, const AvSimulation &sim, const AvAirplane &a, const AvGround &target)
{
    const AvAirplaneProperty &p = a.GetProperty();
    if (AvMatrixIsFiniteMotion(p) != 1) {
        r.nonFinite = 1;
        return 1;
    }
    if (p.IsActive() != 1) {
        r.lost = 1;
        r.lostTo = AvMatrixLostTo(sim, a);
        return 1;
    }
    const KwVec3 &pos = p.GetPosition();
    r.lowest = fmin(r.lowest, pos.y() - sim.GetFieldElevation(pos.x(), pos.z()));
    r.destroyed = target.GetProperty().IsAlive() != 1 ? 1 : 0;
    return r.destroyed;
}

Result RunAttack(AvWorld &world, const char *field, const Attack &attack, double limit)
{
    Result r;
    AvHeadlessHooks hooks;
    AvSimulation &sim = AvMatrixNewSimulation(world, hooks);
    AvSrand(attack.seed);
    AvAirplane *attacker = nullptr;
    AvGround *target = nullptr;
    if (world.AddField(field, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) != nullptr &&
        SetUp(world, attack, attacker, target) == 1) {
        r.setUp = 1;
        sim.PrepareSimulation();
        const int before = Shots(attacker->GetProperty());
        double nextTrace = 0.0;
        while (r.time < limit) {
            sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
            avMatrixDigest.Add(sim);
            r.time = *sim.GetCurrentTime();
            if (trace == 1 && r.time >= nextTrace) {
                Trace(r.time, *attacker, *target, sim);
                nextTrace += 1.0;
            }
            if (Watch(r, sim, *attacker, *target) == 1) {
                break;
            }
        }
        r.fired = before - Shots(attacker->GetProperty());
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
    if (r.lost == 1) {
        return r.lostTo == "ground" || r.lostTo == "collision" ? r.lostTo.c_str() : "shot down";
    }
    return r.destroyed == 1 ? "pass" : "limit";
}

struct Options
{
    int seeds = 1, full = 0, only = 0, measure = 0;
    double limit = 400.0;
    const char *folder = nullptr;
    std::vector<std::string> airplanes;
};

int Usage()
{
    fprintf(stderr, "usage: groundattackmatrix [--reduced | --full] [--seeds N] [--limit S] [--row N] [--trace] [--measure]\n"
                    "                          DATAFOLDER [AIRPLANE...]\n");
    return 2;
}

int ParseOptions(Options &o, int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (strcmp(argv[i], "--seeds") == 0 && value) {
            o.seeds = atoi(argv[++i]);
            if (o.seeds < 1 || o.seeds > 1000) {
                return 0;
            }
        } else if (strcmp(argv[i], "--full") == 0 || strcmp(argv[i], "--reduced") == 0) {
            o.full = argv[i][2] == 'f' ? 1 : 0;
        } else if (strcmp(argv[i], "--limit") == 0 && value) {
            o.limit = atof(argv[++i]);
            if (!(o.limit >= 10.0 && o.limit <= 100000.0)) {
                return 0;
            }
        } else if (strcmp(argv[i], "--row") == 0 && value) {
            o.only = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--trace") == 0 || strcmp(argv[i], "--measure") == 0) {
            (argv[i][2] == 't' ? trace : o.measure) = 1;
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

// Every row of the matrix: the reduced one takes each attacker's loads in
// turn over its targets, the full one every load, for each seed.
std::vector<Attack> MakeAttacks(AvWorld &world, const Options &o, const std::vector<std::string> &attackers,
                                const std::vector<std::string> &targets)
{
    std::vector<Attack> attacks;
    const int seeds = o.full == 1 && o.seeds == 1 ? 10 : o.seeds;
    for (const std::string &a : attackers) {
        const std::vector<int> loads = LoadsOf(world, a.c_str());
        for (unsigned seed = 1; seed <= (unsigned)seeds; ++seed) {
            for (size_t t = 0; t < targets.size(); ++t) {
                for (size_t l = 0; l < loads.size(); ++l) {
                    if (o.full == 1 || l == t % loads.size()) {
                        attacks.push_back(Attack{a, targets[t], loads[l], seed});
                    }
                }
            }
        }
    }
    return attacks;
}

// The attackers named, or the folder's airplanes that carry anything to
// attack the ground with.
std::vector<std::string> Attackers(AvWorld &world, const Options &o)
{
    std::vector<std::string> attackers;
    for (const std::string &name : o.airplanes) {
        if (world.GetAirplaneTemplate(name.c_str()) == nullptr) {
            fprintf(stderr, "groundattackmatrix: no airplane %s in %s\n", name.c_str(), o.folder);
            return {};
        }
        attackers.push_back(name);
    }
    for (int i = 0; o.airplanes.empty() && i < world.CountAirplaneTemplates(); ++i) {
        if (!LoadsOf(world, world.GetAirplaneTemplateName(i)).empty()) {
            attackers.push_back(world.GetAirplaneTemplateName(i));
        }
    }
    return attackers;
}

void PrintRow(int row, const Attack &a, const Result &r, const char *verdict)
{
    printf("%4d %-18s %-16s %-8s %4u  %-10s %6.1f %8.1f %5d  %s\n", row, a.attacker.c_str(), a.target.c_str(),
           kLoadNames[a.load], a.seed, verdict, r.time, r.lowest < 1.0e8 ? r.lowest : 0.0, r.fired,
           r.lost == 1 ? r.lostTo.c_str() : "-");
}

int RunMatrix(AvWorld &world, const Options &o, const std::vector<Attack> &attacks)
{
    const char *field = world.GetFieldTemplateName(0);
    printf("%4s %-18s %-16s %-8s %4s  %-10s %6s %8s %5s  %s\n", "row", "attacker", "target", "load", "seed", "verdict",
           "time s", "lowest m", "fired", "lost to");
    int rows = 0, passed = 0;
    double simulated = 0.0;
    std::map<std::string, int> verdicts;
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < attacks.size(); ++i) {
        if (o.only != 0 && (size_t)o.only != i + 1) {
            continue;
        }
        const Result r = RunAttack(world, field, attacks[i], o.limit);
        const char *verdict = Judge(r);
        PrintRow((int)i + 1, attacks[i], r, verdict);
        fflush(stdout);
        verdicts[verdict] += 1;
        ++rows;
        passed += strcmp(verdict, "pass") == 0 ? 1 : 0;
        simulated += r.time;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("\n%d attacks, %d passed; %.0f s simulated in %.1f s: %.0f x real time\nverdicts:", rows, passed, simulated,
           wall, wall > 0.0 ? simulated / wall : 0.0);
    for (const auto &e : verdicts) {
        printf(" %d %s", e.second, e.first.c_str());
    }
    printf("\n");
    avMatrixDigest.Print();
    return AvMatrixExitCode(rows, passed, o.measure);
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
    int status = 2;
    if (AvMatrixLoadWorld(world, o.folder, "groundattackmatrix") == 1) {
        const std::vector<std::string> attackers = Attackers(world, o), targets = Targets(world);
        if (attackers.empty() || targets.empty()) {
            fprintf(stderr, "groundattackmatrix: %s has no airplane to attack with or nothing to attack\n", o.folder);
        } else {
            status = RunMatrix(world, o, MakeAttacks(world, o, attackers, targets));
        }
    }
    world.TerminateSimulation();
    KwSetLogSink(nullptr);
    return status;
}
