// airshowmatrix: flies the air shows headless, one row per show and seed,
// and says which of them pass.
//
//   airshowmatrix [--seeds N] [--show N] [--field NAME] [--trace] [--measure] DATAFOLDER AIRPLANE
//
// Each show is set up as the demonstration set-up builds it: a fresh
// simulation with the field (the data folder's first, or the one named) and
// its ground objects, the display team of the airplane template named, the
// engine's generator seeded. It runs with a fixed frame of 0.025 s, no
// drawing and no sleeping, from the set-up until the lead airplane reports
// its manoeuvre done or the air show's end-time backstop
// (AVDEMO_AIRSHOW_BACKSTOP) is reached; every 20 s the demonstration's
// viewpoint choice runs as the saver would run it.
//
// A row shows the team size, the manoeuvre, the outcome, the time to done,
// the lowest height of any member above the field, the closest distance
// between two members (centre to centre), whether any member left the
// show box (5000 m around the show centre and 3000 m above the field), and
// the longest any member hung (more than 60 degrees nose up below its
// landing speed: held up by its propeller or thrust, not flying) and was
// stalled, each without a break, and the recoveries that took over. A
// show the set-up declines (an airplane outside a display class) is the
// outcome "declined". A row passes when the lead reports done before the backstop, no member touches
// another (their collision shells meet) or the ground (beyond the take-off
// roll of the shows that start on a runway: a member touches the ground once
// it has climbed 5 m above it), no member crashes, and no position,
// velocity or attitude is non-finite.
//
// --trace prints to standard error the show centre and the ground
// viewpoint, then once a second and at every fault the members' heights,
// speeds, attitudes and pilots' phases, and each recovery as it takes a
// member over, with why.
//
// Prints a line of what the shows derive from the airplane, the table, one
// summary line with the multiple of real time, and
// the failing rows by outcome with how many of them hung, stalled 5 s or
// more or left the box. Exit
// code 0 when every row passes or is declined, 1 when one fails (always 0 with --measure,
// which measures an airplane the shows are not mended for yet), 2 for wrong
// arguments or a data folder that does not load.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>
#include <vector>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowfigures.h"
#include "autopilot/avairshowsetup.h"
#include "autopilot/avautopilots.h"
#include "autopilot/avheadlesshooks.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "geometry/mesh/kwshell.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/matrixtool.h"
#include "tools/statedigest.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/objects/avtemplate.h"

namespace {

const double kFrame = 0.025;
const double kViewInterval = 20.0;  // s between viewpoint choices
const double kBoxRadius = 5000.0;   // m around the show centre
const double kBoxHeight = 3000.0;   // m above the field
const double kAirborne = 5.0;       // m above the field: lifted off

struct Member
{
    AvAirplane *airplane = nullptr;
    int airborne = 0;
    int recovery = 0;                     // the recovery's phase after the last frame
    double hanging = 0.0, stalled = 0.0;  // s without a break, so far
};

int trace = 0;

struct Result
{
    int setUp = 0, declined = 0, team = 0;
    int done = 0, crashed = 0, touchedGround = 0, touchedMember = 0, nonFinite = 0, leftBox = 0;
    int recoveries = 0;  // recoveries that took over
    double doneTime = 0.0, simulated = 0.0;
    double lowest = 1.0e9, closest = 1.0e9;
    double hanging = 0.0, stalled = 0.0;  // s, the longest of any member
    const char *outcome = "";
};

// An airplane hangs (on its propeller or its thrust) with its nose more
// than 60 degrees up below its landing speed: it flies no longer, it is
// held up.
const double kHangPitch = 60.0 * KW_RADIAN_PER_DEGREE;

// How long a member has hung and been stalled, counted up while it does.
void FollowHangAndStall(Result &r, Member &m, const AvAirplaneProperty &p)
{
    const int hanging = p.IsOnGround() != 1 && p.GetAttitude().p() > kHangPitch && p.GetSpeed() < p.GetLandingSpeed();
    m.hanging = hanging == 1 ? m.hanging + kFrame : 0.0;
    m.stalled = p.GetAirplaneState() == AVSTATE_STALL ? m.stalled + kFrame : 0.0;
    r.hanging = m.hanging > r.hanging ? m.hanging : r.hanging;
    r.stalled = m.stalled > r.stalled ? m.stalled : r.stalled;
}

// Height, crash, ground and box of one member after a frame.
void Trace(const char *what, double t, const std::vector<Member> &team, const AvSimulation &sim)
{
    fprintf(stderr, "%7.2f %s\n", t, what);
    for (size_t i = 0; t <= 0.0 && i < team.size(); ++i) {
        const KwVec3 &pos = team[i].airplane->GetPosition();
        fprintf(stderr, "   %zu at %.1f %.1f %.1f\n", i + 1, pos.x(), pos.y(), pos.z());
    }
    for (size_t i = 0; i < team.size(); ++i) {
        const AvAirplaneProperty &p = team[i].airplane->GetProperty();
        const KwVec3 &pos = p.GetPosition();
        const KwAttitude &att = p.GetAttitude();
        AvAirshowStatus s;
        const AvAutopilot *pilot = team[i].airplane->GetAutopilot();
        const int has = pilot != nullptr && pilot->GetAirshowStatus(s) == 1;
        const AvAirshowControl *c = AvGetAirshowControl(team[i].airplane);
        fprintf(stderr, "%7.2f %zu x %8.1f z %8.1f h %7.1f v %6.1f hpb %7.1f %6.1f %7.1f G %5.2f state %d phase %d/%d/%d/%d rec %d\n", t, i + 1,
                pos.x(), pos.z(), pos.y() - sim.GetFieldElevation(pos.x(), pos.z()), p.GetSpeed(), att.h() * KW_DEGREE_PER_RADIAN,
                att.p() * KW_DEGREE_PER_RADIAN, att.b() * KW_DEGREE_PER_RADIAN, p.GetG(), p.GetAirplaneState(),
                has ? s.phase : -1, has ? s.rollPhase : -1, has ? s.burstPhase : -1,
                c != nullptr ? c->state.loopPhase : -1, c != nullptr ? c->GetRecoveryPhase() : 0);
    }
}

void FollowMember(Result &r, Member &m, const AvSimulation &sim, const KwVec3 &centre)
{
    const AvAirplaneProperty &p = m.airplane->GetProperty();
    if (AvMatrixIsFiniteMotion(p) != 1) {
        r.nonFinite = 1;
        return;
    }
    if (m.airplane->IsAlive() != 1 || p.IsActive() != 1) {
        r.crashed = 1;
    }
    const KwVec3 &pos = p.GetPosition();
    const double height = pos.y() - sim.GetFieldElevation(pos.x(), pos.z());
    if (p.IsOnGround() != 1 && height > kAirborne) {
        m.airborne = 1;
    }
    if (m.airborne == 1) {
        r.touchedGround |= p.IsOnGround() == 1 ? 1 : 0;
        r.lowest = height < r.lowest ? height : r.lowest;
    }
    const double dx = pos.x() - centre.x(), dz = pos.z() - centre.z();
    if (dx * dx + dz * dz > kBoxRadius * kBoxRadius || height > kBoxHeight) {
        r.leftBox = 1;
    }
    FollowHangAndStall(r, m, p);
}

// A recovery taking over a member (its air-show control's, or a plain
// wingman's own), once as it starts.
int FollowRecovery(Result &r, Member &m, size_t k, double t)
{
    const AvAirshowControl *c = AvGetAirshowControl(m.airplane);
    const AvFormation *f = c == nullptr ? AvGetFormation(m.airplane) : nullptr;
    const int phase = c != nullptr ? c->GetRecoveryPhase() : f != nullptr ? f->stallRecovery.phase : 0;
    const int started = phase != 0 && m.recovery == 0 ? 1 : 0;
    m.recovery = phase;
    r.recoveries += started;
    if (started == 1 && trace == 1) {
        fprintf(stderr, "%7.2f %zu: the recovery takes over, %s\n", t, k + 1,
                c != nullptr ? AvShowRecoveryReasonName(c->GetRecoveryReason())
                             : AvFormationRecoveryReasonName(f->stallRecovery.reason));
    }
    return started;
}

// Closest centres, and shells that meet.
void FollowPairs(Result &r, std::vector<Member> &team)
{
    for (size_t i = 0; i < team.size(); ++i) {
        for (size_t j = i + 1; j < team.size(); ++j) {
            AvAirplane &a = *team[i].airplane, &b = *team[j].airplane;
            const double d = (a.GetPosition() - b.GetPosition()).Length();
            r.closest = d < r.closest ? d : r.closest;
            const double reach = a.GetApproximatedCollideRadius() + b.GetApproximatedCollideRadius();
            if (d < reach && a.CheckShellCollision(b) == KWTRUE) {
                if (trace == 1 && r.touchedMember == 0) {
                    fprintf(stderr, "members %zu and %zu touch\n", i + 1, j + 1);
                }
                r.touchedMember = 1;
            }
        }
    }
}

const char *Judge(const Result &r)
{
    if (r.declined == 1) {
        return "declined";
    }
    if (r.setUp != 1) {
        return "no set-up";
    }
    if (r.nonFinite) {
        return "non-finite";
    }
    if (r.touchedMember) {
        return "collision";
    }
    if (r.crashed || r.touchedGround) {
        return "ground";
    }
    return r.done ? "pass" : "backstop";
}

void Fly(Result &r, AvSimulation &sim, AvDemoSetting &setting, std::vector<Member> &team)
{
    const AvAirshowControl *lead = AvGetAirshowControl(team[0].airplane);
    double nextView = kViewInterval, nextTrace = 0.0;
    int faults = 0;
    if (trace == 1) {
        Trace("set up", 0.0, team, sim);
    }
    while (r.simulated < AVDEMO_AIRSHOW_BACKSTOP) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
        avMatrixDigest.Add(sim);
        r.simulated = *sim.GetCurrentTime();
        int started = 0;
        for (size_t k = 0; k < team.size(); ++k) {
            FollowMember(r, team[k], sim, setting.showCentre);
            started += FollowRecovery(r, team[k], k, r.simulated);
        }
        FollowPairs(r, team);
        const int now = r.crashed + r.touchedGround + r.touchedMember + r.nonFinite;
        if (trace == 1 && (r.simulated >= nextTrace || now != faults || started > 0)) {
            Trace(now != faults ? "fault" : (started > 0 ? "recovery" : ""), r.simulated, team, sim);
            nextTrace += r.simulated >= nextTrace ? 1.0 : 0.0;
        }
        faults = now;
        if (r.nonFinite) {
            return;
        }
        if (lead != nullptr && lead->state.manoeuvreDone == 1) {
            r.done = 1;
            r.doneTime = r.simulated;
            return;
        }
        if (r.simulated >= nextView) {
            sim.ChooseAirshowDemoView(setting);
            nextView += kViewInterval;
        }
    }
}

// Where the set-up put the show: its centre and the ground viewpoint.
void TraceSite(const AvDemoSetting &setting)
{
    const KwVec3 &c = setting.showCentre;
    fprintf(stderr, "show centre at %.1f %.1f %.1f\n", c.x(), c.y(), c.z());
    if (setting.viewGround != nullptr) {
        const KwVec3 &g = setting.viewGround->GetPosition();
        fprintf(stderr, "ground viewpoint at %.1f %.1f %.1f heading %.1f\n", g.x(), g.y(), g.z(),
                setting.viewGround->GetAttitude().h() * KW_DEGREE_PER_RADIAN);
    }
}

Result RunShow(AvWorld &world, const char *field, const char *airplane, int show, unsigned seed)
{
    Result r;
    AvHeadlessHooks hooks;
    AvSimulation &sim = AvMatrixNewSimulation(world, hooks);
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    if (world.AddField(field, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) != nullptr) {
        AvSrand(seed);
        r.setUp = AvPrepareAirshowDemo(world, setting, airplane, show, &r.declined);
    }
    std::vector<Member> team;
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        Member m;
        m.airplane = a;
        team.push_back(m);
    }
    r.team = (int)team.size();
    if (trace == 1) {
        TraceSite(setting);
        Trace("before the demonstration", -1.0, team, sim);
    }
    if (r.setUp == 1 && !team.empty()) {
        const double backstop = AVDEMO_AIRSHOW_BACKSTOP;
        sim.PrepareDemo(setting, "AIRSHOW", &backstop);
        Fly(r, sim, setting, team);
    }
    r.outcome = Judge(r);
    world.TerminateSimulation();
    return r;
}

void PrintRow(int show, unsigned seed, const Result &r)
{
    const char *name = AvGetManoeuvreName(AvGetShowManoeuvre(show));
    printf("%4d %4u %4d  %-30s %-10s", show, seed, r.team, name != nullptr ? name : "-", r.outcome);
    if (r.done) {
        printf(" %7.1f", r.doneTime);
    } else {
        printf(" %7s", "-");
    }
    if (r.lowest < 1.0e8) {
        printf(" %8.1f", r.lowest);
    } else {
        printf(" %8s", "-");
    }
    if (r.team >= 2) {
        printf(" %8.1f", r.closest);
    } else {
        printf(" %8s", "-");
    }
    printf(" %4s %6.1f %6.1f %3d\n", r.leftBox ? "yes" : "no", r.hanging, r.stalled, r.recoveries);
}

// What the shows derive from the airplane, loaded as the set-up loads it,
// at the height of most shows.
void PrintEnvelope(AvWorld &world, const char *airplane)
{
    AvAirplaneTemplate *t = world.GetAirplaneTemplate(airplane);
    const AvAirplaneProperty *source = t != nullptr ? t->GetProperty() : nullptr;
    if (source == nullptr) {
        return;
    }
    const AvShowEnvelope e = AvGetLoadedShowEnvelope(*source, 150.0);
    char why[200];
    const int declines = AvShowDeclines(AvGetLoadedShowEnvelope(*source, 0.0), why, (int)sizeof(why));
    printf("%s at 150 m: stall %.1f m/s, top %.0f m/s, push %.0f m/s, thrust %.2f of its weight; entry %.1f m/s%s%s\n",
           airplane, e.stallSpeed, e.topSpeed, e.pushSpeed, e.thrustRatio, AvShowEntrySpeed(e),
           declines == 1 ? "; declined: " : "", declines == 1 ? why : "");
}

// The rows that did not pass, by outcome, and how many of them had a member
// hang for 5 s or more, stall for 5 s or more, or leave the box.
struct FailureTally
{
    int collision = 0, ground = 0, backstop = 0, other = 0;
    int hung = 0, stalled = 0, leftBox = 0;

    void Add(const Result &r)
    {
        if (strcmp(r.outcome, "pass") == 0 || strcmp(r.outcome, "declined") == 0) {
            return;
        }
        const std::string o = r.outcome;
        collision += o == "collision";
        ground += o == "ground";
        backstop += o == "backstop";
        other += o != "collision" && o != "ground" && o != "backstop";
        hung += r.hanging >= 5.0;
        stalled += r.stalled >= 5.0;
        leftBox += r.leftBox;
    }
    void Print() const
    {
        printf("failed: %d collision, %d ground, %d backstop, %d other; of them %d hung on the propeller or thrust "
               "(5 s or more nose up below the landing speed), %d stalled 5 s or more, %d left the box\n",
               collision, ground, backstop, other, hung, stalled, leftBox);
    }
};

int Usage()
{
    fprintf(stderr, "usage: airshowmatrix [--seeds N] [--show N] [--field NAME] [--trace] [--measure] DATAFOLDER AIRPLANE\n");
    return 2;
}

struct Options
{
    int seeds = 1, first = 1, last = AVAIRSHOW_NUM_SHOW;
    int measure = 0;  // exit 0 whatever the rows
    const char *folder = nullptr, *airplane = nullptr, *field = nullptr;
};

int ParseOptions(Options &o, int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            o.seeds = atoi(argv[++i]);
            if (o.seeds < 1 || o.seeds > 1000) {
                return 0;
            }
        } else if (strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            o.first = o.last = atoi(argv[++i]);
            if (o.first < 1 || o.first > AVAIRSHOW_NUM_SHOW) {
                return 0;
            }
        } else if (strcmp(argv[i], "--trace") == 0) {
            trace = 1;
        } else if (strcmp(argv[i], "--measure") == 0) {
            o.measure = 1;
        } else if (strcmp(argv[i], "--field") == 0 && i + 1 < argc) {
            o.field = argv[++i];
        } else if (argv[i][0] != '-' && o.folder == nullptr) {
            o.folder = argv[i];
        } else if (argv[i][0] != '-' && o.airplane == nullptr) {
            o.airplane = argv[i];
        } else {
            return 0;
        }
    }
    return o.folder != nullptr && o.airplane != nullptr ? 1 : 0;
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
    if (AvMatrixLoadWorld(world, o.folder, "airshowmatrix") != 1 || world.GetAirplaneTemplate(o.airplane) == nullptr) {
        fprintf(stderr, "airshowmatrix: no airplane %s in %s\n", o.airplane, o.folder);
        KwSetLogSink(nullptr);
        return 2;
    }
    const char *field = o.field != nullptr ? o.field : world.GetFieldTemplateName(0);
    PrintEnvelope(world, o.airplane);
    printf("show seed team  %-30s %-10s %7s %8s %8s %4s %6s %6s %3s\n", "manoeuvre", "outcome", "done s", "lowest m",
           "closest m", "left", "hang s", "stall s", "rec");
    FailureTally failures;
    int rows = 0, passed = 0, declined = 0, recovered = 0;
    double simulated = 0.0;
    auto start = std::chrono::steady_clock::now();
    for (int seed = 1; seed <= o.seeds; ++seed) {
        for (int show = o.first; show <= o.last; ++show) {
            Result r = RunShow(world, field, o.airplane, show, (unsigned)seed);
            PrintRow(show, (unsigned)seed, r);
            fflush(stdout);
            ++rows;
            passed += strcmp(r.outcome, "pass") == 0 ? 1 : 0;
            declined += r.declined;
            recovered += strcmp(r.outcome, "pass") == 0 && r.recoveries > 0 ? 1 : 0;
            failures.Add(r);
            simulated += r.simulated;
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    KwSetLogSink(nullptr);
    printf("%d shows of %s: %d passed (%d with a recovery), %d declined, %d failed; %.0f s simulated in %.1f s: %.0f "
           "x real time\n",
           rows, o.airplane, passed, recovered, declined, rows - passed - declined, simulated, wall,
           wall > 0.0 ? simulated / wall : 0.0);
    failures.Print();
    avMatrixDigest.Print();
    return AvMatrixExitCode(rows, passed + declined, o.measure);
}
