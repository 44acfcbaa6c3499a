#ifndef AVDOGFIGHTGROUND_H
#define AVDOGFIGHTGROUND_H

// What the combat autopilots know of the ground ahead: the height a
// pull-out from the present flight loses, reckoned from the airplane's own
// speed, roll rate and the load factor it can reach, and the highest
// terrain under the track it will fly (straight on, or on along the turn it
// flies) while it recovers. Terrain comes from avAutopilotTerrain, so
// heights count from the same ground the emergencies use.

class AvAirplane;
class AvAirplaneProperty;
class AvAutopilotSimulation;

// The height lost pulling out to level flight at a steady speed (m/s) and
// load factor (more than 1): v^2 / g * ln((n - c) / (n - 1)), where c is
// the cosine of the angle the path still has to turn through, measured in
// the plane of the pull from the bottom of the loop: cos(dive angle)
// upright, -cos(dive angle) when the pull goes on through the vertical on
// the back. A load factor of 1 or less never levels the path: a huge
// height.
double AvPullOutLoss(double speed, double loadFactor, double loopCosine);

// The recovery a pull-up flies: on its back the airplane either rolls
// upright at its own roll rate, unloaded while its lift points below the
// horizon, and pulls with the wings coming level, or pulls straight on
// through the vertical, whichever loses less height; otherwise it pulls
// with the wings coming level, below kAvSteepDive straight as they lie.
// For the first kAvPullOnset seconds it pulls what it pulls now.
constexpr double kAvSteepDive = -1.308997;  // rad, 75 degrees nose down
constexpr double kAvPullOnset = 0.5;        // s the load takes to change

// The margins both combat autopilots keep over the ground: a pull-out is
// begun with kAvGroundMargin metres and kAvPullOutMargin times the height it
// loses to spare; the terrain ahead is looked at along the next
// kAvTerrainLook seconds of the track while the airplane is lower above the
// ground under it than its pull-out needs and kAvTerrainWatch metres more
// (no hill of a field rises higher); a rise there keeps a level or climbing
// airplane kAvTerrainClearance metres above it.
constexpr double kAvGroundMargin = 33.0;        // m
constexpr double kAvPullOutMargin = 1.3;        // of the height a pull-out loses
constexpr double kAvTerrainLook = 6.0;          // s
constexpr double kAvTerrainWatch = 2000.0;      // m
constexpr double kAvTerrainClearance = 100.0;   // m

struct AvPullOutState
{
    double speed;        // m/s
    double path;         // rad above the horizon
    double bank;         // rad, -pi..pi
    double pitch;        // rad
    double rollRate;     // rad/s, the airplane's full-input roll rate
    double loadFactor;   // the most it can pull
    double presentLoad;  // what it pulls now
};

// The height the recovery above loses before the path is level, from the
// state (0 for a climb the present and the reachable lift keep rising).
double AvRecoveryHeightLoss(const AvPullOutState &s);
// A height no recovery of the state loses more than (AvRecoveryHeightLoss
// of it at most), found without flying the roll: the speed sunk straight
// down for as long as the roll and the onset are reckoned at most, and the
// pull-out of a vertical dive, with a margin far beyond the rounding of the
// reckoning; HUGE_VAL where the state gives no bound.
double AvRecoveryHeightLossBound(const AvPullOutState &s);
// 1 when the recovery rolls upright first.
int AvRecoveryRollsUpright(const AvPullOutState &s);

// The load factor an airplane can pull at the speed, its angle of attack
// no more than aoaLimit nor what full elevator gives while part of its
// travel holds the pitch rate of the pull itself (more of it the weaker the
// airplane's pitch authority against its stability).
double AvReachableLoadFactor(const AvAirplaneProperty &p, double speed, double aoaLimit);

// The state of an airplane as it flies now, with the load factor given.
AvPullOutState AvPullOutStateOf(const AvAirplane &airplane, double loadFactor);

// The highest terrain under the airplane and under its track for the next
// lookAhead seconds, straight on and on along the turn it flies (both are
// looked at: a pull-up may roll the wings level), sampled each half
// second.
double AvTerrainAhead(const AvAirplane &airplane, const AvAutopilotSimulation *sim, double lookAhead);

#endif
