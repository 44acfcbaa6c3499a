// The pull-out a combat pilot can fly and the terrain it flies over while
// it does: the figures come from the airplane as it flies (speed, roll
// rate, the load factor short of the stall), never from a type.

#include "autopilot/avdogfightground.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilot.h"
#include "world/airplane/avautopilotmath.h"
#include "world/data/avunits.h"

namespace {

const double kStep = 0.05;             // s of the roll's reckoning
const double kLongestRoll = 6.0;       // s: no roll is reckoned longer
const double kSlowestRoll = 0.35;      // rad/s, for data that gives none
const double kSampleInterval = 0.5;    // s between terrain samples
const int kMostSamples = 24;

// The roll upright and the pull that follows it; the height lost. Until
// the load has had time to change the airplane pulls what it pulls now.
// The cosine of the path is taken with its sine as the path moves, and
// serves the next step and the pull after the roll.
double RollThenPull(const AvPullOutState &s)
{
    const double rate = fmax(s.rollRate, kSlowestRoll), v = s.speed;
    double bank = fabs(s.bank), path = s.path, loss = 0.0, t = 0.0;
    double pathCos = cos(path);
    while ((bank > 0.0 || t < kAvPullOnset) && t < kLongestRoll) {
        const double n = t < kAvPullOnset ? s.presentLoad : (bank > KW_PI / 2.0 ? 0.0 : s.loadFactor);
        path += avGravity * (n * cos(bank) - pathCos) / v * kStep;
        path = KwClamp(path, -KW_PI / 2.0, KW_PI / 2.0);
        const double pathSin = sin(path);
        pathCos = cos(path);
        loss += fmax(0.0, -v * pathSin * kStep);
        bank = fmax(0.0, bank - rate * kStep);
        t += kStep;
    }
    return path < 0.0 ? loss + AvPullOutLoss(v, s.loadFactor, pathCos) : loss;
}

// A pull as the wings lie: on its back through the vertical.
double StraightPull(const AvPullOutState &s)
{
    const double dive = fmax(0.0, -s.path);
    const double onset = s.speed * sin(dive) * kAvPullOnset;
    const double c = cos(s.bank) >= 0.0 ? cos(dive) : -cos(dive);
    return onset + AvPullOutLoss(s.speed, s.loadFactor, c);
}

}  // namespace

double AvPullOutLoss(double speed, double loadFactor, double loopCosine)
{
    if (loadFactor <= 1.0 + KwTolerance) {
        return 1.0e9;
    }
    return speed * speed / avGravity * log((loadFactor - loopCosine) / (loadFactor - 1.0));
}

double AvRecoveryHeightLoss(const AvPullOutState &s)
{
    if (s.speed <= KwTolerance) {
        return 0.0;
    }
    if (fabs(s.bank) > KW_PI / 2.0) {
        return fmin(RollThenPull(s), StraightPull(s));
    }
    if (s.pitch < kAvSteepDive) {
        return StraightPull(s);
    }
    if (s.path >= 0.0 && s.loadFactor * cos(s.bank) >= cos(s.path) && s.presentLoad * cos(s.bank) >= cos(s.path)) {
        return 0.0;  // climbing, and the lift it pulls and can pull keeps the path rising
    }
    return RollThenPull(s);
}

// RollThenPull flies a step more than its roll and onset take, and one
// more for the rounding of the bank and time it steps; every step sinks at
// most the speed, and its pull-out from a path no steeper than straight
// down loses at most v^2 / g ln(n / (n - 1)). StraightPull sinks half a
// second and pulls out the same way where it is flown alone (wings within
// 90 degrees of level); past them the roll's is the smaller of the two.
double AvRecoveryHeightLossBound(const AvPullOutState &s)
{
    const double v = s.speed, n = s.loadFactor, bank = fabs(s.bank);
    if (v <= KwTolerance) {
        return 0.0;
    }
    if (!(v < HUGE_VAL) || !(bank < HUGE_VAL) || !(n > 1.0 + KwTolerance) || !(n < HUGE_VAL)) {
        return HUGE_VAL;
    }
    const double rate = fmax(s.rollRate, kSlowestRoll);
    const double roll = fmin(kLongestRoll, fmax(bank / rate, kAvPullOnset)) + 2.0 * kStep;
    const double pull = v * v / avGravity * log(n / (n - 1.0));
    return (v * roll + pull) * (1.0 + 1.0e-9) + 1.0;
}

int AvRecoveryRollsUpright(const AvPullOutState &s)
{
    return fabs(s.bank) > KW_PI / 2.0 && RollThenPull(s) <= StraightPull(s) ? 1 : 0;
}

double AvReachableLoadFactor(const AvAirplaneProperty &p, double speed, double aoaLimit)
{
    const double weight = p.GetTotalWeight() * avGravity;
    if (weight <= KwTolerance || speed <= KwTolerance) {
        return 0.0;
    }
    double authority, stability;
    p.GetPitchManeuverability(authority, stability);
    const double lag = authority > KwTolerance ? stability / authority : 0.0;
    const double elevator = p.GetMaxInputAOA() > KwTolerance ? p.GetMaxInputAOA() : aoaLimit;
    double aoa = fmin(aoaLimit, elevator);
    for (int i = 0; i < 8; ++i) {
        const double n = p.GetLift(aoa, speed) / weight;
        const double held = elevator - lag * avGravity * fmax(n - 1.0, 0.0) / speed;
        aoa = 0.5 * (aoa + KwClamp(held, 0.0, fmin(aoaLimit, elevator)));
    }
    return p.GetLift(aoa, speed) / weight;
}

AvPullOutState AvPullOutStateOf(const AvAirplane &airplane, double loadFactor)
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    KwVec3 velocity;
    p.GetVelocity(velocity);
    const double speed = velocity.Length();
    const double path = speed > KwTolerance ? asin(KwClamp(velocity.y() / speed, -1.0, 1.0)) : 0.0;
    const KwAttitude &att = airplane.GetAttitude();
    return AvPullOutState{speed, path, att.b(), att.p(), p.GetMaxInputRoll(), loadFactor, p.GetG()};
}

// The track is flown at the present horizontal speed, once straight and
// once turning at the rate the horizontal part of the lift gives now.
double AvTerrainAhead(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double lookAhead)
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    AvAutopilotTerrain &terrain = avAutopilotTerrain.Get();
    double level = 0.0;
    if (terrain.GetLevelFieldElevation(sim, level) == 1) {
        return level;
    }
    const KwVec3 &at = airplane.GetPosition();
    KwVec3 velocity, up;
    p.GetVelocity(velocity);
    p.GetAttitudeSines().ComputeUp(up);
    const double vx = velocity.x(), vz = velocity.z(), horizontal = sqrt(vx * vx + vz * vz);
    double highest = terrain.GetFieldElevation(sim, at.x(), at.z());
    if (horizontal <= KwTolerance) {
        return highest;
    }
    // The part of the lift across the track turns it; positive across
    // points toward +x of a track toward +z, the way the heading grows.
    const double across = (up.x() * vz - up.z() * vx) / horizontal;
    const double turnRate = avGravity * fmax(p.GetG(), 0.0) * across / horizontal;
    const double heading = KwAtan2(vx, vz);
    const int samples = (int)KwClamp(ceil(lookAhead / kSampleInterval), 0.0, (double)kMostSamples);
    for (int k = 0; k < 2; ++k) {
        const double rate = k == 0 ? 0.0 : turnRate;
        double x = at.x(), z = at.z(), s = 0.0, c = 1.0;
        for (int i = 1; i <= samples; ++i) {
            // Along the straight track (rate +0) every sample's heading has
            // the same bits, so its sine and cosine are taken once.
            if (k == 1 || i == 1) {
                const double h = heading + rate * kSampleInterval * (i - 0.5);
                s = sin(h);
                c = cos(h);
            }
            x += horizontal * s * kSampleInterval;
            z += horizontal * c * kSampleInterval;
            highest = fmax(highest, terrain.GetFieldElevation(sim, x, z));
        }
        if (fabs(turnRate) <= KwTolerance) {
            break;
        }
    }
    return highest;
}
