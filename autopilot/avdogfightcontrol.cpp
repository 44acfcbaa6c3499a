// The dogfight's control step: the holds, the flares, each mode's commands,
// and what every mode shares near the ground.

#include <math.h>

#include "autopilot/avdogfight.h"
#include "autopilot/avdogfightground.h"
#include "geometry/kwtrig.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"
#include "world/data/avunits.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kNoTargetAltitude = 3000.0;  // m, the circle flown without an enemy
const double kFlareReach = 2000.0;        // m from a mid-range missile aimed at it
const double kFlareInterval = 12.0;       // s
const double kLowHeight = 10.0;           // m above the field: the take-off and landing handling
const double kRegainDiveHeight = 150.0;   // m above the ground ahead: lower, the recovery dives less
const double kRegainPathGain = 1.0;       // 1/s
const double kFuelReserveTime = 1200.0;   // s

}  // namespace

int AvDogfight::ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    AvAirplane *target = GetTarget(sim);
    if (airplane.IsReplaying() != 1) {
        p.SetShowVelocityIndicator(1);
    }
    if (mode == AVDOGFIGHT_CIRCLE_UNTIL_NEAR) {
        p.SetBankController(AvDeg(45.0), avNoRollRateLimit);
        p.SetSpeedController(0.8 * p.GetCruiseSpeed());
        p.SetLandingGear(0.0);
        ControlVerticalSpeed(airplane, sim, 0.0, 3.0);
        return 1;
    }
    if (mode == AVDOGFIGHT_HOLD_UNTIL_NEAR || mode == AVDOGFIGHT_WAIT) {
        p.ClearAllController();
        p.SetThrottle(0.0);
        p.SetElevator(0.0);
        p.SetAileron(0.0);
        p.SetRudder(0.0);
        return 1;
    }
    if (p.IsActive() != 1) {
        p.SetAAMTarget(nullptr);
        return 1;
    }
    p.SetAllButtons(0);
    DispenseFlareAtMissile(airplane, sim);
    const int handleGround = ControlMode(airplane, sim, target, step);
    KeepFuelReserve(p);
    // Short of the stall, so the airplane keeps flying and never spins into
    // the ground.
    p.SetGControllerAOALimit(-KW_PI / 2.0, kStallMargin * p.GetCriticalAOAPositive());
    if (handleGround == 1) {
        ControlGroundHandling(airplane);
    }
    return 1;
}

// Once no more fuel is left than 20 minutes at full military power take,
// an airplane fights on at full military power: the afterburner would burn
// the rest in minutes, and an airplane that runs dry glides into the ground
// before the fight can end.
void AvDogfight::KeepFuelReserve(AvAirplaneProperty &p) const
{
    if (p.HasAfterburner() == 1 && p.GetFuelLeft() < kFuelReserveTime * p.GetMilitaryFuelFlow()) {
        p.ClearSpeedController();
        p.SetThrottle(1.0);
        p.SetAfterburner(0);
    }
}

// A mid-range missile close in gets a flare, at most one every 12 s.
void AvDogfight::DispenseFlareAtMissile(AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    int kind;
    KwVec3 at;
    if (p.GetNumWeapon(AVWEAPON_FLARE) <= 0 || clock.elapsed <= clock.nextFlareTime ||
        sim->FindWeaponAimedAt(&kind, &at, &airplane) != 1) {
        return;
    }
    if (kind == AVWEAPON_AIM120 && (at - airplane.GetPosition()).Length() < kFlareReach) {
        p.SetDispenseFlareButton(1);
        clock.nextFlareTime = clock.elapsed + kFlareInterval;
    }
}

// The mode's commands; 0 when the step ends there, without the ground
// handling.
int AvDogfight::ControlMode(AvAirplane &airplane, AvAutopilotSimulation *sim, AvAirplane *target, double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    switch (mode) {
    case AVDOGFIGHT_NO_TARGET:
        ControlLevelTurn(airplane, sim, kNoTargetAltitude, AvDeg(90.0));
        minimumAltitude = kNoTargetAltitude;
        return 1;
    case AVDOGFIGHT_LEVEL:
        p.SetGController(1.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        return 1;
    case AVDOGFIGHT_PULL_UP: ControlPullUp(airplane, target); return 1;
    case AVDOGFIGHT_HEAD_ON:
        p.SetGController(gLimit);
        p.SetBankController(AvDeg(90.0), avNoRollRateLimit);
        return 1;
    case AVDOGFIGHT_AVOID:
        p.ClearPitchController();
        p.SetBankControllerUpVector(avoidUp, avNoRollRateLimit);
        p.SetGController(gLimit);
        return 1;
    case AVDOGFIGHT_TURN_TO_TARGET: ControlTurnToTarget(airplane, target); return 1;
    case AVDOGFIGHT_REGAIN_SPEED: ControlRegainSpeed(airplane); return 1;
    case AVDOGFIGHT_BAIT: ControlBait(airplane, sim); return 1;
    case AVDOGFIGHT_WEAVE: ControlWeave(airplane, sim, step); return 1;
    case AVDOGFIGHT_SCISSORS: case AVDOGFIGHT_PULL_TO_CLIMB: case AVDOGFIGHT_ROLLING_PULL:
        ControlDefensiveTurn(airplane, sim);
        return 1;
    default: return target != nullptr ? ControlPursuit(airplane, sim, *target, step) : 1;
    }
}

// The recovery the pull-out height is reckoned for, below 30 degrees nose
// down at the fighting speed, where the airplane turns tightest (slower, it
// can pull too little): on its back unloaded while it rolls upright, or a
// straight pull through the vertical, whichever loses less; out of a steep
// dive a straight pull; then pulling at the G limit with the wings turned toward the
// target, level while the pull-out needs the height, and full power once
// the nose comes up.
void AvDogfight::ControlPullUp(AvAirplane &airplane, const AvAirplane *target)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const double pitch = airplane.GetAttitude().p();
    if (pitch < AvDeg(-30.0)) {
        p.SetSpeedController(kFightingSpeedFactor * p.GetLandingSpeed());
    }
    const AvPullOutState state = AvPullOutStateOf(airplane, GetReachableG(airplane));
    if (AvRecoveryRollsUpright(state) == 1) {
        p.ClearPitchController();
        p.SetGController(0.0);
        p.SetBankController(0.0, avNoRollRateLimit);
        return;
    }
    if (pitch < kAvSteepDive || fabs(state.bank) > KW_PI / 2.0) {
        p.ClearBankController();
        p.ClearPitchController();
        p.SetAileron(0.0);
        p.SetRudder(0.0);
        p.SetGController(gLimit);
        return;
    }
    // Nose down, the wings stay level until the height is well above what
    // the pull-out needs, so that the whole pull goes into leveling out.
    const double floor = fmax(100.0, GetPullOutHeight(airplane));
    const double factor = pitch < 0.0 ? KwClamp((groundClearance - floor) / 100.0, 0.0, 1.0) : 1.0;
    // No steeper than the bank at which the load it can reach still climbs;
    // toward the target, or away from an airplane it would collide with.
    const double reach = GetReachableG(airplane);
    const double limit = reach > 1.2 ? fmin(AvDeg(45.0), acos(1.2 / reach)) : 0.0;
    const KwAttitude heading(airplane.GetAttitude().h(), 0.0, 0.0);
    double bank = 0.0;
    KwVec3 t;
    if (pullUpAvoids == 1) {
        heading.WorldToLocal(t, avoidUp);
        bank = t.x() > 0.0 ? -limit : limit;
    } else if (target != nullptr) {
        heading.WorldToLocal(t, target->GetPosition() - airplane.GetPosition());
        bank = KwClamp(-KwAtan2(t.x(), t.z()), -limit, limit) * factor;
    }
    p.ClearPitchController();
    p.SetGController(gLimit);
    p.SetBankController(bank, avNoRollRateLimit);
    if (pitch > AvDeg(-30.0)) {
        p.ClearSpeedController();
        p.SetThrottle(1.0);
        p.SetAfterburner(1);
    }
}

// Full power, banked toward the target (steeper the higher the nose);
// nearly vertical, a straight pull.
void AvDogfight::ControlTurnToTarget(AvAirplane &airplane, const AvAirplane *target)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const KwAttitude &att = airplane.GetAttitude();
    p.ClearAllController();
    p.SetThrottle(1.0);
    p.SetAfterburner(1);
    p.SetSpoiler(0.0);
    if (fabs(att.p()) > AvDeg(70.0)) {
        p.SetGController(gLimit);
        p.SetAileron(0.0);
        return;
    }
    double bank = KwClamp(3.0 * att.p(), AvDeg(45.0), AvDeg(90.0));
    if (target != nullptr) {
        KwVec3 t;
        KwAttitude(att.h(), 0.0, att.b()).WorldToLocal(t, target->GetPosition() - airplane.GetPosition());
        bank = t.x() > 0.0 ? -bank : bank;
    }
    p.SetBankController(bank, avNoRollRateLimit);
}

// The recovery from too little speed, from any attitude: full power, the
// nose brought below the horizon (a steep climb rolls past the vertical and
// pulls gently down), wings level, unloaded onto a 10 degree dive, where
// the wing's drag is least and the weight helps; within 150 m of the
// ground ahead a 3 degree one.
void AvDogfight::ControlRegainSpeed(AvAirplane &airplane)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const KwAttitude &att = airplane.GetAttitude();
    p.ClearSpeedController();
    p.ClearPitchController();
    p.SetThrottle(1.0);
    p.SetAfterburner(1);
    p.SetSpoiler(0.0);
    if (att.p() > AvDeg(45.0)) {
        p.SetBankController(att.b() >= 0.0 ? AvDeg(135.0) : AvDeg(-135.0), avNoRollRateLimit);
        p.SetGController(1.5);
        return;
    }
    KwVec3 velocity;
    p.GetVelocity(velocity);
    const double speed = fmax(velocity.Length(), 1.0), path = asin(KwClamp(velocity.y() / speed, -1.0, 1.0));
    const double aim = groundClearance < kRegainDiveHeight ? AvDeg(-3.0) : AvDeg(-10.0);
    // The load that turns the path onto the aim within a second or so.
    const double g = cos(path) + kRegainPathGain * (aim - path) * speed / avGravity;
    p.SetBankController(0.0, avNoRollRateLimit);
    p.SetGController(KwClamp(g, 0.0, 2.0));
}

// On the ground or just above it: no bank, and no pull beyond a tail
// strike; a slow roll on the ground holds the elevator neutral. Higher up
// the gear comes in.
void AvDogfight::ControlGroundHandling(AvAirplane &airplane)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    if (p.IsOnGround() == 1 || GetHeightAboveField(airplane) < kLowHeight) {
        if (p.IsOnGround() == 1 && p.GetSpeed() < 1.2 * p.GetLandingSpeed()) {
            p.ClearGController();
            p.SetElevator(0.0);
        } else {
            p.SetGControllerAOALimit(0.0, p.GetTailStrikeAngle(0.8));
        }
        p.SetBankController(0.0, avNoRollRateLimit);
    } else {
        p.SetLandingGear(0.0);
    }
}
