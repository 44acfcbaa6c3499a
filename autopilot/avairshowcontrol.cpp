// The air-show control: its defaults, the dispatch to the routine pair of
// its manoeuvre, its team and what a watcher reads of it.

#include "autopilot/avairshowcontrol.h"

#include <math.h>

#include "autopilot/avairshowfigures.h"
#include "autopilot/avairshowlocal.h"
#include "geometry/models/kwshellvisual.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplanestate.h"
#include "world/data/avunits.h"

namespace {

const double kFloorHeight = 25.0;  // m above the ground at the bottom of a pull-out
const double kFloorPullG = 6.0;    // the most the floor pulls
const double kFloorOnset = 0.5;    // s for the load factor to build up
const double kFloorRecovery = 50.0;  // m above the ground before the figure goes on
const double kFloorClimb = 10.0;     // m/s while climbing back there
const double kPullOnsetAuthority = 8.0;  // s times the pitch manoeuvrability: the pull's build-up
const double kRollLagAuthority = 1.0;   // s times the roll manoeuvrability: the roll rate's lag
const double kFloorTipClearance = 15.0;  // m between a large airplane's wing tip and the ground
const double kFloorLook = 12.0;      // s of the path ahead whose ground a climb must clear
const double kFloorLookDive = 6.0;   // s of the path ahead whose ground a pull-out must clear
const double kFloorClimbMargin = 5.0;  // m/s climbed beyond what the ground ahead needs
constexpr double kPullUpStep = 0.1;    // s between the points of a reckoned pull-up
constexpr double kPullUpLook = 16.0;   // s of the pull-up whose ground it must clear
constexpr int kPullUpSampleSteps = 10; // steps between the ground's samples along it
constexpr int kPullUpSamples = (int)(kPullUpLook / kPullUpStep + 0.5) / kPullUpSampleSteps;
const double kPullUpShare = 0.75;      // of the pull beyond 1 G reckoned on: the rest is margin
const double kPullUpRise = 0.5;        // m above the ground underneath: rising ground
const double kPullUpSpread = 0.2;      // of the run, either side, straight down: about 11 degrees

struct Routines
{
    AvAirshowRoutine decide, control;
};

// By manoeuvre id 1 to 37; the ids beyond fly plain formation.
const Routines kRoutines[] = {
    {AvAirshowControl::DecideCorkScrew, AvAirshowControl::ControlCorkScrew},                    // 1
    {AvAirshowControl::DecideSlowRoll, AvAirshowControl::ControlSlowRoll},                      // 2
    {AvAirshowControl::DecideDeltaLoop, AvAirshowControl::ControlDeltaLoop},                    // 3
    {AvAirshowControl::DecideDeltaRoll, AvAirshowControl::ControlDeltaRoll},                    // 4
    {AvAirshowControl::DecideTightTurn, AvAirshowControl::ControlTightTurn},                    // 5
    {AvAirshowControl::DecideTurnAndLoop, AvAirshowControl::ControlTurnAndLoop},                // 6
    {AvAirshowControl::DecideSlowRoll, AvAirshowControl::ControlSlowRoll},                      // 7
    {AvAirshowControl::DecideChangeOverTurn, AvAirshowControl::ControlChangeOverTurn},          // 8
    {AvAirshowControl::DecideDeltaLoop, AvAirshowControl::ControlDeltaLoop},                    // 9
    {AvAirshowControl::DecideCubanEight, AvAirshowControl::ControlCubanEight},                  // 10
    {AvAirshowControl::DecideDownwardSplit, AvAirshowControl::ControlDownwardSplit},            // 11
    {AvAirshowControl::DecideDownwardSplit, AvAirshowControl::ControlDownwardSplit},            // 12
    {AvAirshowControl::DecideBombBurstDownward4, AvAirshowControl::ControlBombBurstDownward4},  // 13
    {AvAirshowControl::DecideBombBurstDownward6, AvAirshowControl::ControlBombBurstDownward6},  // 14
    {AvAirshowControl::DecideRollingCombatPitch, AvAirshowControl::ControlRollingCombatPitch},  // 15
    {AvAirshowControl::DecideDiamondTakeoff, AvAirshowControl::ControlDiamondTakeoff},          // 16
    {AvAirshowControl::DecideContinuousRoll, AvAirshowControl::ControlContinuousRoll},          // 17
    {AvAirshowControl::DecideRollOnTakeOff, AvAirshowControl::ControlRollOnTakeOff},            // 18
    {AvAirshowControl::DecideTackCross, AvAirshowControl::ControlTackCross},                    // 19
    {AvAirshowControl::DecideBigHeart, AvAirshowControl::ControlBigHeart},                      // 20
    {AvAirshowControl::DecideLevelBreak, AvAirshowControl::ControlLevelBreak},                  // 21
    {AvAirshowControl::DecideDownwardSplit, AvAirshowControl::ControlDownwardSplit},            // 22
    {AvAirshowControl::DecidePitchUpBreak, AvAirshowControl::ControlPitchUpBreak},              // 23
    {AvAirshowControl::DecideRainFall, AvAirshowControl::ControlRainFall},                      // 24
    {AvAirshowControl::DecideRockWingPass, AvAirshowControl::ControlRockWingPass},              // 25
    {AvAirshowControl::DecideRockWingPass, AvAirshowControl::ControlRockWingPass},              // 26
    {AvAirshowControl::DecideLetterEight, AvAirshowControl::ControlLetterEight},                // 27
    {AvAirshowControl::DecideStarCross, AvAirshowControl::ControlStarCross},                    // 28
    {AvAirshowControl::DecideDeltaLoop, AvAirshowControl::ControlDeltaLoop},                    // 29
    {AvAirshowControl::DecideLevelOpener, AvAirshowControl::ControlLevelOpener},                // 30
    {AvAirshowControl::DecideFormationBreak, AvAirshowControl::ControlFormationBreak},          // 31
    {AvAirshowControl::DecideLineAbreastLoop, AvAirshowControl::ControlLineAbreastLoop},        // 32
    {AvAirshowControl::DecideLineAbreastRoll, AvAirshowControl::ControlLineAbreastRoll},        // 33
    {AvAirshowControl::DecideDoubleFarvel, AvAirshowControl::ControlDoubleFarvel},              // 34
    {AvAirshowControl::DecideSwanBend, AvAirshowControl::ControlSwanBend},                      // 35
    {AvAirshowControl::DecideLevelOpener, AvAirshowControl::ControlLevelOpener},                // 36
    {AvAirshowControl::DecideFiveFourSplit, AvAirshowControl::ControlFiveFourSplit},            // 37
};
const int kNumRoutines = (int)(sizeof(kRoutines) / sizeof(kRoutines[0]));

const Routines *FindRoutines(int id)
{
    return id >= 1 && id <= kNumRoutines ? &kRoutines[id - 1] : nullptr;
}

// The floor of a large airplane: its wing tip, rolled through the
// pull-out, reaches below its centre by up to half its span.
double FloorHeight(const AvAirplane &a)
{
    const KwShellVisual *shell = a.GetCollisionShell();
    KwVec3 lo, hi;
    if (shell == nullptr || shell->OwnFrameBoundingBox(lo, hi) != KWOK) {
        return kFloorHeight;
    }
    return fmax(kFloorHeight, kFloorTipClearance + 0.5 * (hi.x() - lo.x()));
}

// The time the load factor takes to build up from level flight to the
// pull: longer the less pitch authority the airplane has (about 0.5 s for
// a display jet's).
double PullOnset(const AvAirplaneProperty &p)
{
    double maneuverability, stability;
    p.GetPitchManeuverability(maneuverability, stability);
    return maneuverability > KwTolerance ? fmin(kPullOnsetAuthority / maneuverability, 3.0) : 3.0;
}

// How the airplane rolls upright for the floor: its bank (0 to pi), its
// roll rate toward level now (negative while rolling away), its fastest
// rate and the time constant in which its rate follows the aileron.
struct RollUpright
{
    double bank, rate, maxRate, lag;
};

RollUpright MakeRollUpright(const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const double bank = AvShowBank(a), authority = p.GetRollManeuverability();
    RollUpright r;
    r.bank = fabs(bank);
    r.rate = bank >= 0.0 ? -AvShowRollRate(a) : AvShowRollRate(a);
    r.maxRate = p.GetMaxInputRoll();
    r.lag = authority > KwTolerance ? fmin(kRollLagAuthority / authority, 2.0) : 2.0;
    return r;
}

// A step of the roll upright: the rate builds toward the fastest, the bank
// runs down toward level.
void RollOn(RollUpright &r, double step)
{
    r.rate += (r.maxRate - r.rate) * fmin(step / r.lag, 1.0);
    r.bank = KwClamp(r.bank - r.rate * step, 0.0, KW_PI);
}

// The height the floor's own recovery costs: the airplane rolls upright
// (its roll rate building toward its fastest), pushing on its back to hold
// what it can of its path (its lift then points down and aside, so the
// path still steepens), and pulls n (more with the square of the speed it
// gains, up to what the floor pulls) once its lift points up: only the
// upward part of the pull lifts the path while it is still banked. The
// load factor follows each of those from what the airplane pulls now, in
// the onset's time: one caught light on its back in a slow roll falls
// further before its push holds the path, and starts its pull from that
// push rather than from level flight.
double RecoveryLoss(double speed, double sink, double n, RollUpright r, double onset, double load)
{
    const double step = 0.05;
    const double follow = onset > step ? step / onset : 1.0;
    double dive = asin(KwClamp(sink / speed, 0.0, 1.0)), v = speed, loss = 0.0;
    for (int i = 0; i < 2000 && dive > 0.0; ++i) {
        RollOn(r, step);
        const double pull = fmin(n * v * v / (speed * speed), fmax(n, kFloorPullG));
        const double target = r.bank >= AvDeg(90.0) ? cos(r.bank) : pull;
        load += (target - load) * follow;
        loss += v * sin(dive) * step;
        v += avGravity * sin(dive) * step;
        dive -= avGravity * (load * cos(r.bank) - cos(dive)) / v * step;
    }
    return loss;
}

// The floor's pull-up as it flies on from now, in the plane of its path:
// the airplane rolls upright as RecoveryLoss has it, pulls (more with the
// square of the speed it gains diving, up to what the floor pulls) until
// it climbs at the angle its thrust holds, and then holds that path at the
// speed it has. Drag and the speed a climb costs are left out; the pull
// reckoned on is a share of the one flown, which makes up for them.
struct FloorPullUp
{
    double speed, n, follow, hold;  // m/s at the start, load factor, onset share a step, rad
    RollUpright roll;
    double v, path, load, run, rise;  // m/s, rad up, G, m along the track, m above the start
    double cosPath, sinPath;          // of the path
    int holding;
};

FloorPullUp StartPullUp(const AvAirplane &a, double n)
{
    const AvAirplaneProperty &p = a.GetProperty();
    KwVec3 v;
    p.GetVelocity(v);
    const double onset = PullOnset(p), weight = p.GetTotalWeight() * avGravity;
    const double thrust = weight > 0.0 ? p.GetThrust(1.0, AvShowAltitude(a), p.GetSpeed(), 1) / weight : 0.0;
    FloorPullUp u;
    u.speed = u.v = p.GetSpeed();
    // A harder pull the airplane flies upright already (its figure's) goes on.
    u.n = fmax(1.0 + kPullUpShare * (n - 1.0), fabs(AvShowBank(a)) < AvDeg(90.0) ? p.GetG() : 0.0);
    u.follow = onset > kPullUpStep ? kPullUpStep / onset : 1.0;
    u.hold = asin(KwClamp(thrust, 0.1, 0.5));
    u.roll = MakeRollUpright(a);
    u.path = asin(KwClamp(v.y() / u.speed, -1.0, 1.0));
    u.cosPath = cos(u.path);
    u.sinPath = sin(u.path);
    u.load = p.GetG();
    u.run = u.rise = 0.0;
    u.holding = u.path >= u.hold ? 1 : 0;
    return u;
}

// One step of the pull up to the path it holds.
void StepPullUp(FloorPullUp &u)
{
    const double step = kPullUpStep;
    RollOn(u.roll, step);
    const double c = u.roll.bank > 0.0 ? cos(u.roll.bank) : 1.0;
    const double pull = fmin(u.n * u.v * u.v / (u.speed * u.speed), fmax(u.n, kFloorPullG));
    u.load += ((u.roll.bank >= AvDeg(90.0) ? c : pull) - u.load) * u.follow;
    u.run += u.v * u.cosPath * step;
    u.rise += u.v * u.sinPath * step;
    // The path turns by a small angle a step: its cosine and sine turn
    // with it by the first terms of their series.
    const double turn = avGravity * (u.load * c - u.cosPath) / u.v * step;
    const double ct = 1.0 - 0.5 * turn * turn, st = turn * (1.0 - turn * turn / 6.0);
    u.v = fmax(u.v - (u.path < 0.0 ? avGravity * u.sinPath * step : 0.0), 1.0);
    u.path += turn;
    const double cosPath = u.cosPath * ct - u.sinPath * st;
    u.sinPath = u.sinPath * ct + u.cosPath * st;
    u.cosPath = cosPath;
    u.holding = u.path >= u.hold ? 1 : 0;
}

// The pull-up flown on for the given steps; holding its path, the airplane
// runs on in a straight line.
void FlyPullUp(FloorPullUp &u, int steps)
{
    for (; steps > 0 && u.holding == 0; --steps) {
        StepPullUp(u);
    }
    u.run += u.v * u.cosPath * kPullUpStep * steps;
    u.rise += u.v * u.sinPath * kPullUpStep * steps;
}

// 1 where ground anywhere, `highest` m at most, may rise above the ground
// under the airplane at `under` m.
int GroundRisesAbove(double highest, double under)
{
    return highest > under + kPullUpRise ? 1 : 0;
}

}  // namespace

AvAirshowControl::AvAirshowControl()
{
    for (unsigned &key : teamKeys) {
        key = AVEXISTENCE_NO_KEY;
    }
    floorHeld = 0;
    Initialize();
}

void AvAirshowControl::Initialize()
{
    state = AvAirshowState();
}

int AvAirshowControl::HasManoeuvre() const
{
    return FindRoutines(state.manoeuvreId) != nullptr ? 1 : 0;
}

int AvAirshowControl::GetPlayerControlMask() const
{
    return HasManoeuvre() == 1 ? 0 : AvFormation::GetPlayerControlMask();
}

int AvAirshowControl::CheckEmergency(AvAirplane &)
{
    return 1;
}

int AvAirshowControl::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double dt)
{
    const Routines *r = FindRoutines(state.manoeuvreId);
    return r != nullptr ? r->decide(*this, airplane, sim, dt) : AvFormation::MakeDecision(airplane, sim, dt);
}

int AvAirshowControl::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double dt)
{
    const Routines *r = FindRoutines(state.manoeuvreId);
    const int result =
        r != nullptr ? r->control(*this, airplane, sim, dt) : AvFormation::ApplyControl(airplane, sim, dt);
    if (r != nullptr) {
        GuardRecovery(airplane, sim, dt);
    }
    GuardClearance(airplane, sim);
    GuardFloor(airplane, sim);
    return result;
}

double AvAirshowControl::LowestInTow(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const
{
    double lowest = GetHeightAboveField(airplane);
    if (sim == nullptr) {
        return lowest;
    }
    const KwArray<AvAirplane *> &airplanes = sim->GetAirplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane *w = airplanes[i];
        const AvFormation *f = AvGetFormation(w);
        if (w == &airplane || f == nullptr || f->GetLeaderKey() != airplane.GetSearchKey()) {
            continue;  // not in tow: its figure need not be asked
        }
        const AvAirshowControl *c = AvGetAirshowControl(w);
        if ((c == nullptr || c->HasManoeuvre() == 0 || c->outBeside == 1) &&
            w->GetProperty().GetAirplaneState() == AVSTATE_FLYING) {
            lowest = fmin(lowest, GetHeightAboveField(*w));
        }
    }
    return lowest;
}

int AvAirshowControl::PullUpMeetsGround(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double n,
                                         double floor, double below) const
{
    // Rolled upright, the airplane pulls in the plane of its path, and its
    // track runs straight on (the turn that the lift of a steep dive's bank
    // reckons would curl it round on the spot). Steep, the path's heading
    // says little of the plane the pull-out will take once rolled: the
    // ground is read across a spread either side, wider the steeper.
    // No ground can be met that lies no higher than the highest anywhere:
    // where none rises above the ground under the airplane, or the whole
    // pull-up stays the floor height above the highest, none is read.
    AvAutopilotTerrain &terrain = avAutopilotTerrain.Get();
    const double highest = terrain.GetHighestFieldElevation(sim);
    if (GroundRisesAbove(highest, fieldElevation) == 0) {
        return 0;
    }
    // A point of the pull-up the floor height above the highest ground
    // meets none there, and its ground is not read; the pull-up is flown
    // only as far as the first point that meets some.
    const AvShowTrack track(airplane.GetProperty());
    const double y = airplane.GetPosition().y() - below;
    FloorPullUp u = StartPullUp(airplane, n);
    const double spread = kPullUpSpread * fabs(u.sinPath);
    for (int i = 0; i < kPullUpSamples; ++i) {
        FlyPullUp(u, kPullUpSampleSteps);
        if (!(y + u.rise < highest + floor)) {
            continue;
        }
        const double x = track.x + u.run * track.hx, z = track.z + u.run * track.hz, w = u.run * spread;
        for (int side = 0; side <= (w >= 1.0 ? 2 : 0); ++side) {
            const double d = side == 0 ? 0.0 : (side == 1 ? w : -w);
            const double ground = terrain.GetFieldElevation(sim, x + d * track.hz, z - d * track.hx);
            if (ground > fieldElevation + kPullUpRise && y + u.rise < ground + floor) {
                return 1;
            }
        }
    }
    return 0;
}

namespace {

// The bank the floor rolls toward from a signed bank. Without a side asked
// (side 0), or within 90 degrees of level, level the shorter way. Asked
// for a side (+1 or -1), an airplane on its back on that side, or within
// 30 degrees of the inverted on the other, rolls toward a bank 170 degrees
// further round through that side: from a bank a hair either side of 180
// it takes that side, its aileron as far over as for the shorter way
// (toward a fixed bank on that side, the roll would slow as it neared
// it). Further round on the other side the airplane is most of the way
// upright already and rolls on the shorter way.
double FloorRollTarget(double bank, double side)
{
    if (side == 0.0 || fabs(bank) <= AvDeg(90.0) || (bank * side < 0.0 && fabs(bank) < AvDeg(150.0))) {
        return 0.0;
    }
    return side > 0.0 ? bank - AvDeg(170.0) : bank + AvDeg(170.0);
}

// The throttle of a pull-out: idle while the airplane is faster than its
// show's entry speed. The pull-out's height loss is reckoned with gravity
// alone; a jet of more thrust than weight at full power gains more speed
// in the dive than gravity gives it, and its pull-out, wider the faster it
// flies, reaches the ground.
double PullOutThrottle(const AvAirplane &a)
{
    const AvAirplaneProperty &p = a.GetProperty();
    return p.GetSpeed() > AvShowEntrySpeed(AvGetShowEnvelope(p, AvShowAltitude(a))) ? 0.0 : 1.0;
}

}  // namespace

// Out of the dive: still below twice the floor, the airplane climbs away
// wings level before the figure has it back, or the figure's next dive
// would begin where this one ended, at the floor. Level or climbing toward
// rising ground, it climbs away the same way (its turn rolled out) until
// its climb clears the ground ahead; where its pull-up, begun now, would
// barely clear rising ground ahead, it pulls what it can.
int AvAirshowControl::FloorClimb(AvAirplane &airplane, const AvAutopilotSimulation *sim, double climbRate)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    double needClimb = 0.0;
    const double keep = fmin(FloorHeight(airplane), GetHeightAboveField(airplane));
    GroundAhead(airplane, sim, kFloorLook, keep, needClimb);
    // The pull the wing can give is needed only toward ground that rises.
    const int rises = GroundRisesAbove(avAutopilotTerrain.Get().GetHighestFieldElevation(sim), fieldElevation);
    const double n = rises == 1 ? KwClamp(AvShowAvailableG(airplane), 1.5, kFloorPullG) : 0.0;
    const int meets = rises == 1 ? PullUpMeetsGround(airplane, sim, n, FloorHeight(airplane), 0.0) : 0;
    const int clear = meets == 0 && climbRate >= needClimb + (floorHeld == 1 ? kFloorClimbMargin : 0.0);
    if (clear && (floorHeld == 0 || GetHeightAboveField(airplane) >= kFloorRecovery)) {
        floorHeld = 0;
        return 0;
    }
    floorHeld = 1;
    const double climb = fmax(kFloorClimb, needClimb + kFloorClimbMargin);
    const double law = KwClamp(1.0 + 0.05 * (climb - climbRate), 0.5, climb > kFloorClimb ? 2.5 : 2.0);
    p.SetBankController(0.0, avNoRollRateLimit);
    p.SetGController(meets == 1 ? fmax(law, n) : law);
    p.SetThrottle(1.0);
    return 1;
}

// The way out of a dive the floor holds, kept in floorWay: 1 when the
// airplane pulls through the vertical. Once rolling through a side asked
// for, the airplane rolls on: the pull-through's reckoning flips as the roll brings the nose nearer straight down, a
// step sooner in one member than in the next, and members that pulled
// at different moments came out on headings apart. Within 4 degrees
// of straight down a roll swings the heading round rather than the
// lift's side, and the airplane rolled on down to the ground: there
// it pulls through, a roll begun or not.
//
// A pull through the vertical goes on with the ailerons centred until
// the dive is over once it has brought the airplane upright, and where
// a side is asked for, once chosen; a roll through that side, once
// begun, rolls on. Near straight down the bank swings with the heading
// as the nose passes a hair beside the vertical: weighed again at every
// step, a swing below 175 degrees had a business jet's pull taken for a
// roll begun, and it rolled and pushed round the vertical into the
// ground; once through, rolling that bank level swung the plane of the
// pull-out by as much (9 degrees, toward a wingman a spacing aside),
// while the pull lifts the path whichever way the lift points.
int AvAirshowControl::FloorPullsThrough(const AvAirplane &airplane, double sink, double n, double bank, int stalled)
{
    const int steep = sink > airplane.GetProperty().GetSpeed() * sin(AvDeg(86.0)) ? 1 : 0;
    const int side = state.floorRollSide != 0.0 ? 1 : 0;
    const int rollsOn = side == 1 && steep == 0 && (bank <= AvDeg(175.0) || floorWay == kFloorRollsOn) ? 1 : 0;
    const int through =
        rollsOn == 0 && stalled == 0 && AvPullsThroughTheVertical(airplane.GetProperty(), sink, n, bank) == 1;
    if (side == 1) {
        floorWay = (floorWay == 0 || steep == 1) && through == 1 ? kFloorPullsThrough : floorWay;
    } else {
        floorWay = through == 1 || (floorWay == kFloorPullsThrough && bank < AvDeg(90.0)) ? kFloorPullsThrough : 0;
    }
    return floorWay == kFloorPullsThrough && stalled == 0 ? 1 : 0;
}

int AvAirshowControl::GuardFloor(AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    KwVec3 v;
    p.GetVelocity(v);
    const double speed = p.GetSpeed();
    const int stalled = p.GetAirplaneState() == AVSTATE_STALL ? 1 : 0;
    // A member its figure has fly out of the dive beside a floor-held
    // leader is on its way out already (the leader's floor counts it in
    // tow): its own floor, taking over, would roll it upright the short
    // way, and mirrored neighbours behind the leader rolled into each other.
    if ((p.GetAirplaneState() != AVSTATE_FLYING && stalled == 0) || speed <= KwTolerance || outBeside == 1) {
        floorHeld = floorWay = 0;
        return 0;
    }
    if (v.y() >= 0.0) {
        floorWay = 0;
        return FloorClimb(airplane, sim, v.y());
    }
    const double n = KwClamp(AvShowAvailableG(airplane), 1.5, kFloorPullG);
    const double bank = fabs(AvShowBank(airplane));
    if (floorHeld == 0) {
        // The load factor takes its time to build up, none of it when the
        // airplane already pulls what it can.
        const double g = p.GetG();
        const double onset = kFloorOnset * KwClamp(1.0 - g / n, 0.0, 1.0);
        const double rollTime = (bank > AvDeg(60.0) ? bank / p.GetMaxInputRoll() : 0.0) + onset;
        const double loss = fmax(AvShowPullOutLoss(speed, -v.y(), n, rollTime),
                                 RecoveryLoss(speed, -v.y(), n, MakeRollUpright(airplane), PullOnset(p), g));
        double needClimb = 0.0;
        const double floor = FloorHeight(airplane);
        const double rise = GroundAhead(airplane, sim, kFloorLookDive, floor, needClimb);
        const double lowest = LowestInTow(airplane, sim);
        if (lowest - rise - loss >= floor &&
            PullUpMeetsGround(airplane, sim, n, floor, GetHeightAboveField(airplane) - lowest) == 0) {
            return 0;
        }
        floorHeld = 1;
    }
    // Held until the airplane climbs again: handed back half-way, the
    // manoeuvre would push the nose down into the same dive.
    if (FloorPullsThrough(airplane, -v.y(), n, bank, stalled) == 1) {
        AvShowAileron(airplane, 0.0);
        p.SetGController(n);
        p.SetThrottle(PullOutThrottle(airplane));
        return 1;
    }
    if (state.floorRollSide != 0.0 && bank > AvDeg(90.0) && floorWay == 0) {
        floorWay = kFloorRollsOn;
    }
    // Past 90 degrees of bank a pull would steepen the dive: the airplane
    // holds its path (up to a push of 1 G on its back) while it rolls.
    // Stalled, whatever its bank, it unloads its wing to fly again: asked
    // for the pull upright, the elevator stays at its stop and holds the
    // wing past the stall, and the airplane falls wings level into the
    // ground at any speed.
    p.SetBankController(FloorBank(airplane, sim, bank), avNoRollRateLimit);
    p.SetGController(stalled == 1 ? 0.0 : (bank < AvDeg(90.0) ? n : cos(bank)));
    p.SetThrottle(PullOutThrottle(airplane));
    return 1;
}

// A member its figure has fly out beside a floor-held leader (wayOut.asked)
// keeps to the leader's heading while its own floor pulls it out upright,
// as it would beside that leader: pulled out wings level, each member of
// the five-four split on the heading its dive left it on, a fighter's
// 8 drifted 10 m across in 4 s into the lane of 6, and the two met as they
// climbed back to their slots.
double AvAirshowControl::FloorBank(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double bank) const
{
    const AvAirplane *lead = wayOut.asked == 1 && state.teamPosition != 1 ? AvShowLeader(*this, sim) : nullptr;
    if (lead == nullptr || bank >= AvDeg(90.0)) {
        return FloorRollTarget(AvShowBank(airplane), state.floorRollSide);
    }
    return AvGetBankToLeadersHeading(airplane, *lead);
}

int AvAirshowControl::GetAirshowStatus(AvAirshowStatus &status) const
{
    status.done = state.manoeuvreDone;
    status.phase = state.phase;
    status.rollPhase = state.rollPhase;
    status.burstPhase = state.burstPhase;
    for (int i = 0; i < 4; ++i) {
        status.point[i] = state.point[i];
    }
    return 1;
}

void AvAirshowControl::SetTeamMember(int k, const AvAirplane *airplane)
{
    if (k >= 0 && k < AVAIRSHOW_TEAM_SIZE) {
        teamKeys[k] = airplane != nullptr ? airplane->GetSearchKey() : AVEXISTENCE_NO_KEY;
    }
}

AvAirplane *AvAirshowControl::GetTeamMember(const AvAutopilotSimulation *sim, int k) const
{
    if (sim == nullptr || k < 0 || k >= AVAIRSHOW_TEAM_SIZE || teamKeys[k] == AVEXISTENCE_NO_KEY) {
        return nullptr;
    }
    return sim->FindAirplaneBySearchKey(teamKeys[k]);
}

AvFormation *AvGetFormation(const AvAirplane *airplane)
{
    AvAutopilot *a = airplane != nullptr ? airplane->GetAutopilot() : nullptr;
    if (a == nullptr || (a->GetType() != AVAUTOPILOT_FORMATION && a->GetType() != AVAUTOPILOT_AIRSHOW)) {
        return nullptr;
    }
    return static_cast<AvFormation *>(a);
}

AvAirshowControl *AvGetAirshowControl(const AvAirplane *airplane)
{
    AvAutopilot *a = airplane != nullptr ? airplane->GetAutopilot() : nullptr;
    return a != nullptr && a->GetType() == AVAUTOPILOT_AIRSHOW ? static_cast<AvAirshowControl *>(a) : nullptr;
}

int AvSetSlotFromPresentPosition(const AvAirplane *leader, AvAirplane *wingman)
{
    AvFormation *f = AvGetFormation(wingman);
    if (leader == nullptr || f == nullptr) {
        return 0;
    }
    KwVec3 slot;
    leader->GetAttitude().WorldToLocal(slot, wingman->GetPosition() - leader->GetPosition());
    AvShowSetSlot(*f, slot);
    f->SetLeader(leader);
    return 1;
}
