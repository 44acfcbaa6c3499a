// The dogfight's decision: which airplane to fight and which mode to fly.
// The order of the tests matters: a hold waits first, then the named
// airplanes are taken, an escorted airplane is defended, the target kept
// or replaced; then head-on avoidance, then the ground, then the mode's own
// transition.

#include "autopilot/avdogfight.h"

#include <math.h>
#include <string.h>

#include "autopilot/avdogfightground.h"
#include "core/avrandom.h"
#include "geometry/kwtrig.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilotmath.h"
#include "world/data/avunits.h"
#include "world/records/avintentionkeys.h"

namespace {

const double kFarTarget = 20000.0;     // m: a target beyond it is replaced by the nearest
const double kHoldLookInterval = 1.0;  // s between searches while holding
const double kKeepAttackingAngle = 0.0523599;  // rad: an attack this well aimed ignores the ground
const double kCollisionLookAhead = 2.5;  // s
const double kCollisionMargin = 3.5;     // of the two hit radii
const double kCollisionWatch = 1000.0;   // m, or the closing in the look-ahead: farther is not looked at
const double kSlowestRoll = 0.35;        // rad/s, for data that gives no roll rate
const double kDeadAhead = 0.05;          // of a way: less across the path is dead ahead
const double kHardDeck = 150.0;     // m above the field, or the minimum altitude when higher
// Of the landing speed: a climb steeper than kSteepClimb below the first,
// or any flight below the second, regains speed until the third.
const double kSteepClimb = 0.436332;  // 25 degrees
const double kClimbSpeedFactor = 1.8;
const double kSlowFactor = 1.4;
const double kRegainedFactor = 2.0;
const double kLeastPull = 1.5;  // load factor short of the stall a pull-up needs

int IsActiveEnemy(const AvAirplane *a, const AvAirplane &self)
{
    return a != nullptr && a->GetProperty().IsActive() == 1 && a->iff != self.iff ? 1 : 0;
}

}  // namespace

// In combat only a stall (or a speed too low to fly) interrupts: the
// base's recovery pushes the nose down at full power until the wing flies
// again; the ground is the decision's own business.
int AvDogfight::CheckEmergency(AvAirplane &airplane)
{
    if (mode == AVDOGFIGHT_NO_TARGET) {
        return AvAutopilot::CheckEmergency(airplane);
    }
    const AvAirplaneProperty &p = airplane.GetProperty();
    const int stalled = p.GetAirplaneState() == AVSTATE_STALL || p.GetAOA() > p.GetCriticalAOAPositive() ||
                        (p.IsOnGround() != 1 && p.GetSpeed() < p.GetManeuverSpeed1());
    if (stalled) {
        emergencyMode = AVEMERGENCY_SPEED;
    } else if (emergencyMode != AVEMERGENCY_SPEED) {
        emergencyMode = AVEMERGENCY_NONE;
    }
    return 1;
}

int AvDogfight::GetDogfightStatus(AvDogfightStatus &status) const
{
    status.gLimit = gLimit;
    status.targetKey = keys.targetKey;
    return 1;
}

int AvDogfight::MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    if (mode == AVDOGFIGHT_WAIT) {
        holdValue -= step;
        if (holdValue >= KwTolerance) {
            return 1;
        }
        mode = AVDOGFIGHT_PURSUE;
    }
    clock.elapsed += step;
    clock.timeInMode += step;
    if (mode != previousMode) {
        previousMode = mode;
        clock.timeInMode = 0.0;
    }
    if (TakeNamedAirplanes(sim, airplane) != 1 || KeepTarget(airplane, sim) != 1) {
        return 1;
    }
    const KwVec3 &r = relativePosition;
    const double across = sqrt(r.x() * r.x() + r.y() * r.y());
    offAxisAngle = KwAtan2(across, fabs(r.z()));
    if ((mode == AVDOGFIGHT_HOLD_UNTIL_NEAR || mode == AVDOGFIGHT_CIRCLE_UNTIL_NEAR) &&
        HoldUntilNear(airplane, sim) != 1) {
        return 1;
    }
    const AvAirplane *target = GetTarget(sim);
    // Too slow, speed comes first unless the ground itself is near (not
    // only the fight's floor) and the wing can still pull: a pull-up only
    // hangs a slow airplane on its wing. Then the ground: the head-on turn
    // and the collision avoidance may not take an airplane into it.
    // Another airplane about to collide is avoided even then.
    MeasureGround(airplane, sim);
    const int slow = IsOutOfEnergy(airplane);
    const auto avoids = [&] {
        return IsAboutToCollide(airplane, sim) == 1 || (mode == AVDOGFIGHT_AVOID && KeepsAvoiding(airplane, sim) == 1);
    };
    if (slow == 1 && (GetReachableG(airplane) < kLeastPull || NeedsPullUp(airplane, 0) != 1)) {
        mode = avoids() ? AVDOGFIGHT_AVOID : AVDOGFIGHT_REGAIN_SPEED;
    } else if (NeedsPullUp(airplane, 1) == 1) {
        mode = AVDOGFIGHT_PULL_UP;
        pullUpAvoids = IsAboutToCollide(airplane, sim);
    } else if (target != nullptr && IsHeadOn(airplane, *target) == 1) {
        mode = AVDOGFIGHT_HEAD_ON;
    } else if (avoids()) {
        mode = AVDOGFIGHT_AVOID;
    } else if (mode == AVDOGFIGHT_AVOID) {
        mode = AVDOGFIGHT_PURSUE;
    } else if (slow == 1) {
        mode = AVDOGFIGHT_REGAIN_SPEED;
    }
    if (mode == AVDOGFIGHT_AVOID) {
        return 1;
    }
    if (mode == AVDOGFIGHT_REGAIN_SPEED) {
        const AvAirplaneProperty &p = airplane.GetProperty();
        mode = p.GetSpeed() > kRegainedFactor * p.GetLandingSpeed() ? AVDOGFIGHT_PURSUE : mode;
    } else if (mode <= AVDOGFIGHT_RESET) {
        OffensiveTransition(airplane, sim);
    } else if (mode >= AVDOGFIGHT_BAIT && mode <= AVDOGFIGHT_ROLLING_PULL) {
        DefensiveTransition(airplane, sim);
    }
    return 1;
}

// The ids an intention block named become keys when their airplanes are
// there and on the right side; the escorted airplane's attackers come
// first. 1.
int AvDogfight::TakeNamedAirplanes(const AvAutopilotSimulation *sim, const AvAirplane &airplane)
{
    if (keys.pendingTargetId >= 0) {
        const AvAirplane *a = sim->GetAirplaneById(keys.pendingTargetId);
        if (IsActiveEnemy(a, airplane) == 1) {
            keys.targetKey = a->GetSearchKey();
        }
        keys.pendingTargetId = -1;
    }
    if (keys.pendingFriendId >= 0) {
        const AvAirplane *a = sim->GetAirplaneById(keys.pendingFriendId);
        if (a != nullptr && a != &airplane && a->GetProperty().IsActive() == 1 && a->iff == airplane.iff) {
            keys.friendKey = a->GetSearchKey();
        }
        keys.pendingFriendId = -1;
    }
    DefendProtectedAirplane(sim);
    return 1;
}

// The first dogfighter going for the escorted airplane becomes the target,
// unless the present target already is one.
void AvDogfight::DefendProtectedAirplane(const AvAutopilotSimulation *sim)
{
    const AvAirplane *guarded = sim->FindAirplaneBySearchKey(keys.protectedKey);
    const AvAirplane *target = GetTarget(sim);
    if (guarded == nullptr || target == nullptr) {
        return;
    }
    const AvDogfight *d = Of(target);
    if (d != nullptr && d->keys.targetKey == keys.protectedKey) {
        return;
    }
    for (const AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        d = Of(a);
        if (a->GetProperty().IsActive() == 1 && d != nullptr && d->keys.targetKey == keys.protectedKey) {
            keys.targetKey = a->GetSearchKey();
            return;
        }
    }
}

// A live enemy within reach stays the target; otherwise the nearest enemy
// takes its place. 0, in mode -1, when there is none.
int AvDogfight::KeepTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    const AvAirplane *target = GetTarget(sim);
    if (IsActiveEnemy(target, airplane) != 1 ||
        (target->GetPosition() - airplane.GetPosition()).GetSquareLength() > kFarTarget * kFarTarget) {
        if (ChooseNearestTarget(airplane, sim) != 1) {
            mode = AVDOGFIGHT_NO_TARGET;
            return 0;
        }
    }
    return 1;
}

// Holding: every second the nearest enemy is looked for again; the hold
// ends when the target comes within the hold distance. 1 when it ended.
int AvDogfight::HoldUntilNear(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    if (clock.timeInMode >= kHoldLookInterval) {
        clock.timeInMode = 0.0;
        if (ChooseNearestTarget(airplane, sim) != 1) {
            return 0;
        }
    }
    const AvAirplane *target = GetTarget(sim);
    if (target == nullptr || (target->GetPosition() - airplane.GetPosition()).Length() >= holdValue) {
        return 0;
    }
    mode = AVDOGFIGHT_PURSUE;
    return 1;
}

// Each lies in front of the other, less than its collision look-ahead of
// its own flight away.
int AvDogfight::IsHeadOn(const AvAirplane &airplane, const AvAirplane &target) const
{
    const AvAirplane *sides[2][2] = {{&airplane, &target}, {&target, &airplane}};
    for (const auto &side : sides) {
        KwVec3 p;
        ToAirplaneFrame(p, side[1]->GetPosition(), *side[0]);
        const double g = side[0] == &airplane ? reckoning.reachableG : GetReachableG(*side[0]);
        const double reach = GetCollisionLookAhead(*side[0], g) * side[0]->GetProperty().GetSpeed();
        if (p.z() < KwTolerance || p.z() > reach || fmax(fabs(p.x()), fabs(p.y())) > 0.2 * p.z()) {
            return 0;
        }
    }
    return 1;
}

// Another active airplane, friend or enemy, would pass closer than the two
// airplanes' hit radii within the look-ahead if both flew on as they fly.
// The nearest such miss sets avoidUp: away from where the other will be,
// across the airplane's own path, never toward ground it could not pull
// out above.
int AvDogfight::IsAboutToCollide(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    KwVec3 own;
    airplane.GetProperty().GetVelocity(own);
    double nearest = -1.0;
    const AvAirplane *threat = nullptr;
    const double lookAhead = GetCollisionLookAhead(airplane, reckoning.reachableG);
    for (const AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        if (a == &airplane || a->GetProperty().IsActive() != 1) {
            continue;
        }
        KwVec3 theirs;
        a->GetProperty().GetVelocity(theirs);
        const KwVec3 d = a->GetPosition() - airplane.GetPosition(), v = theirs - own;
        const double reach = kCollisionMargin * (airplane.GetProperty().GetHitRadius() + a->GetProperty().GetHitRadius());
        const double closing = v.GetSquareLength() > KwTolerance ? -KwDot3(d, v) / v.GetSquareLength() : 0.0;
        const KwVec3 at = d + v * KwClamp(closing, 0.0, lookAhead);
        const double watch = fmax(kCollisionWatch, sqrt(v.GetSquareLength()) * lookAhead);
        if (d.GetSquareLength() < watch * watch && at.GetSquareLength() < reach * reach &&
            (nearest < 0.0 || at.GetSquareLength() < nearest)) {
            nearest = at.GetSquareLength();
            threat = a;
        }
    }
    if (threat == nullptr) {
        return 0;
    }
    avoidKey = threat->GetSearchKey();
    return KeepsAvoiding(airplane, sim);
}

// The airplane avoided is still closing in: avoidUp turns on away from its
// miss until the two have passed, so that the pursuit does not turn them
// back into each other.
int AvDogfight::KeepsAvoiding(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    const AvAirplane *other = sim->FindAirplaneBySearchKey(avoidKey);
    if (other == nullptr || other->GetProperty().IsActive() != 1) {
        return 0;
    }
    KwVec3 own, theirs;
    airplane.GetProperty().GetVelocity(own);
    other->GetProperty().GetVelocity(theirs);
    const KwVec3 d = other->GetPosition() - airplane.GetPosition(), v = theirs - own;
    if (KwDot3(d, v) >= 0.0 || v.GetSquareLength() <= KwTolerance) {
        return 0;
    }
    const KwVec3 miss = d + v * (-KwDot3(d, v) / v.GetSquareLength());
    avoidUp = AwayFrom(airplane, *other, miss, d, own);
    return 1;
}

// Across the path, opposite the miss, or opposite the other airplane when
// the miss lies dead ahead; two airplanes dead on each other's path part up
// and down by their keys. Level when low and the way points down.
KwVec3 AvDogfight::AwayFrom(const AvAirplane &airplane, const AvAirplane &other, const KwVec3 &miss,
                            const KwVec3 &toOther, const KwVec3 &velocity) const
{
    KwVec3 forward = velocity;
    if (forward.Normalize() != KWOK) {
        airplane.GetAttitude().ComputeForward(forward);
    }
    const KwVec3 parting = KwVec3(0.0, airplane.GetSearchKey() < other.GetSearchKey() ? 1.0 : -1.0, 0.0);
    const KwVec3 choices[3] = {miss * -1.0, toOther * -1.0, parting};
    KwVec3 away(0.0, 1.0, 0.0);
    for (const KwVec3 &c : choices) {
        KwVec3 across = c - forward * KwDot3(c, forward);
        if (across.Length() > kDeadAhead * c.Length() && across.Normalize() == KWOK) {
            away = across;
            break;
        }
    }
    if (away.y() < 0.0 && groundClearance < GetPullOutHeight(airplane) + kAvTerrainWatch) {
        away = KwVec3(away.x(), 0.0, away.z());
        if (away.Normalize() != KWOK) {
            away = KwVec3(0.0, 1.0, 0.0);
        }
    }
    return away;
}

// 2.5 s, and the time the airplane takes to turn its lift (a quarter roll
// at its roll rate) and pull itself clear of both hit radii at the load
// factor it can reach (GetReachableG, handed in: the own airplane's is
// reckoned once a decision).
double AvDogfight::GetCollisionLookAhead(const AvAirplane &airplane, double reachable) const
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    const double roll = KW_PI / 2.0 / fmax(p.GetMaxInputRoll(), kSlowestRoll);
    const double clear = 2.0 * kCollisionMargin * p.GetHitRadius();
    const double n = fmax(reachable - 1.0, 0.5);
    return kCollisionLookAhead + roll + sqrt(2.0 * clear / (avGravity * n));
}

// Over level ground that lies where the ground under the airplane does,
// the ground ahead is that ground, near or not; where a bound of the
// pull-out's height (no less than GetPullOutHeight) leaves the airplane
// above that, the pull-out itself, the dearest part of the decision, is
// not reckoned: NeedsPullUp finds the same.
void AvDogfight::MeasureGround(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    const double above = GetHeightAboveField(airplane);
    reckoning.reachableG = GetReachableG(airplane);
    double level = 0.0;
    if (avAutopilotTerrain.Get().GetLevelFieldElevation(sim, level) == 1 &&
        memcmp(&level, &fieldElevation, sizeof(level)) == 0) {
        groundClearance = airplane.GetPosition().y() - level;
        const double loss = AvRecoveryHeightLossBound(AvPullOutStateOf(airplane, reckoning.reachableG));
        const double bound = kAvGroundMargin + kAvPullOutMargin * loss;
        reckoning.pullOutHeight =
            bound <= groundClearance ? bound : GetPullOutHeight(airplane, reckoning.reachableG);
        return;
    }
    reckoning.pullOutHeight = GetPullOutHeight(airplane, reckoning.reachableG);
    const double near = reckoning.pullOutHeight + kAvTerrainWatch;
    const double ahead = above < near ? AvTerrainAhead(airplane, sim, kAvTerrainLook) : fieldElevation;
    groundClearance = airplane.GetPosition().y() - ahead;
}

// Heights count from the highest terrain ahead (the ground under the
// airplane when it is high above it). Lower than the sink of the next 5 s
// and the dive allow, unless an attack has the target right on the nose;
// or, whatever it attacks, lower than a pull-out from the path it flies
// needs, or (descending, and withFloor 1) the floor of the fight; or, level or climbing,
// within 100 m of terrain that rises ahead. The pull-out is the one
// measured with the terrain: nothing between the two moves the airplane,
// and its reckoning is the dearest part of the decision.
int AvDogfight::NeedsPullUp(const AvAirplane &airplane, int withFloor) const
{
    KwVec3 velocity;
    airplane.GetProperty().GetVelocity(velocity);
    const double need = reckoning.pullOutHeight, height = groundClearance;
    const double rise = GetHeightAboveField(airplane) - groundClearance;
    const int aimed = mode == AVDOGFIGHT_ATTACK && offAxisAngle <= kKeepAttackingAngle;
    if (aimed != 1 && GetPullUpAltitude(kAvGroundMargin, airplane) > height) {
        return 1;
    }
    if (withFloor == 1 && velocity.y() < 0.0 && fmax(kHardDeck, minimumAltitude) > height) {
        return 1;
    }
    if (rise > kAvGroundMargin && kAvTerrainClearance > height) {
        return 1;
    }
    return need > height ? 1 : 0;
}

double AvDogfight::GetReachableG(const AvAirplane &airplane) const
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    return fmin(AvReachableLoadFactor(p, p.GetSpeed(), kStallMargin * p.GetCriticalAOAPositive()), gLimit);
}

// What the recovery loses (its roll upright, then the pull at the largest
// load factor short of the stall within the G limit), with a margin; 0
// while the path stays above the horizon.
double AvDogfight::GetPullOutHeight(const AvAirplane &airplane) const
{
    return GetPullOutHeight(airplane, GetReachableG(airplane));
}

double AvDogfight::GetPullOutHeight(const AvAirplane &airplane, double reachable) const
{
    const double loss = AvRecoveryHeightLoss(AvPullOutStateOf(airplane, reachable));
    return loss > 0.0 ? kAvGroundMargin + kAvPullOutMargin * loss : 0.0;
}

// Too slow for the climb it flies, or too slow to fight at all: a climb
// after a target above would end hanging on the engine, and a slow airplane
// falls out of the sky when it pulls.
int AvDogfight::IsOutOfEnergy(const AvAirplane &airplane) const
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    const double landing = p.GetLandingSpeed(), speed = p.GetSpeed();
    if (p.IsOnGround() == 1 || mode == AVDOGFIGHT_PULL_UP) {
        return 0;
    }
    return (airplane.GetAttitude().p() > kSteepClimb && speed < kClimbSpeedFactor * landing) ||
                   speed < kSlowFactor * landing
               ? 1
               : 0;
}

void AvDogfight::LeaveAttack()
{
    const int r = AvRand() % 4;
    mode = r == 2 ? AVDOGFIGHT_TURN_TO_TARGET : (r == 3 ? AVDOGFIGHT_RESET : AVDOGFIGHT_PURSUE);
}

// The transitions of modes 0 to 8.
void AvDogfight::OffensiveTransition(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    const double z = relativePosition.z(), angle = offAxisAngle, pitch = airplane.GetAttitude().p();
    switch (mode) {
    case AVDOGFIGHT_PURSUE:
        if (z > 0.0 && angle < AvDeg(30.0)) {
            mode = AVDOGFIGHT_ATTACK;
        } else if (z < 0.0 && angle < breakAngle) {
            mode = AVDOGFIGHT_BREAK;
            clock.breakEndTime = clock.elapsed + (AvRand() % 100) / 100.0;
        } else if (clock.timeInMode > 20.0) {
            mode = AvRand() % 2 == 0 ? AVDOGFIGHT_TURN_TO_TARGET : AVDOGFIGHT_RESET;
        } else if (pitch < AvDeg(45.0) && IsThreatenedByFriendTarget(airplane, sim) == 1) {
            mode = AVDOGFIGHT_BAIT;
            weave.bank = weave.timer = 0.0;
        }
        break;
    case AVDOGFIGHT_PULL:
        if (z > 0.0 && angle < AvDeg(30.0)) {
            mode = AVDOGFIGHT_ATTACK;
        } else if (z > 0.0 || angle > breakAngle) {
            mode = AVDOGFIGHT_PURSUE;
        }
        break;
    case AVDOGFIGHT_ATTACK:
        if ((clock.timeInMode >= 20.0 && angle > AvDeg(40.0)) || z < 0.0 || angle > AvDeg(50.0)) {
            LeaveAttack();
        }
        break;
    case AVDOGFIGHT_BREAK:
        mode = clock.elapsed > clock.breakEndTime ? AVDOGFIGHT_PULL : mode;
        break;
    case AVDOGFIGHT_RESET: mode = AVDOGFIGHT_PURSUE; break;
    default: ManoeuvreTransition(airplane, sim); break;
    }
}

// The transitions of the level, pull-up, head-on and turn modes.
void AvDogfight::ManoeuvreTransition(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    const AvAirplane *target = GetTarget(sim);
    const KwAttitude &att = airplane.GetAttitude();
    KwVec3 p(0, 0, 0), velocity;
    airplane.GetProperty().GetVelocity(velocity);
    switch (mode) {
    case AVDOGFIGHT_LEVEL: {
        const KwVec3 d = target != nullptr ? target->GetPosition() - airplane.GetPosition() : KwVec3(0, 0, 0);
        if (sqrt(d.x() * d.x() + d.z() * d.z()) < 5000.0 || fabs(att.p()) > AvDeg(45.0) || cos(att.b()) > 0.94) {
            mode = AVDOGFIGHT_ATTACK;
        }
        break;
    }
    case AVDOGFIGHT_PULL_UP:
        if (att.p() > AvDeg(30.0) || velocity.y() > 0.0) {
            mode = AvRand() % 3 == 1 ? AVDOGFIGHT_TURN_TO_TARGET : AVDOGFIGHT_PURSUE;
        }
        break;
    case AVDOGFIGHT_HEAD_ON:
        if (target != nullptr) {
            ToAirplaneFrame(p, target->GetPosition(), airplane);
        }
        mode = p.z() < 0.0 ? AVDOGFIGHT_PURSUE : mode;
        break;
    case AVDOGFIGHT_TURN_TO_TARGET:
        if (clock.timeInMode >= 10.0) {
            mode = AVDOGFIGHT_PURSUE;
        } else if (target != nullptr) {
            KwAttitude(att.h(), 0.0, att.b()).WorldToLocal(p, target->GetPosition() - airplane.GetPosition());
            mode = p.z() > 0.0 && fabs(p.x()) < p.z() / 20.0 ? AVDOGFIGHT_PURSUE : mode;
        }
        break;
    default: break;
    }
}

// The transitions of modes 200 to 204: back to the pursuit once the
// friend's target no longer threatens, else on through bait, weave and a
// random one of the scissors and rolls.
void AvDogfight::DefensiveTransition(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    if (IsThreatenedByFriendTarget(airplane, sim) != 1) {
        mode = AVDOGFIGHT_PURSUE;
        return;
    }
    const KwAttitude &att = airplane.GetAttitude();
    switch (mode) {
    case AVDOGFIGHT_BAIT: mode = fabs(att.p()) < AvDeg(20.0) ? AVDOGFIGHT_WEAVE : mode; break;
    case AVDOGFIGHT_WEAVE:
        if (IsFriendNearItsTarget(sim) == 1) {
            const int r = AvRand() % 256;
            mode = r < 128 ? AVDOGFIGHT_SCISSORS : AVDOGFIGHT_PULL_TO_CLIMB;
            weave.rollDirection = (r / 64) % 2 == 0 ? 1.0 : -1.0;
            weave.halfRoll = 0;
        }
        break;
    case AVDOGFIGHT_SCISSORS: mode = clock.timeInMode > 15.0 ? AVDOGFIGHT_WEAVE : mode; break;
    case AVDOGFIGHT_PULL_TO_CLIMB:
        mode = fabs(att.b()) < AvDeg(10.0) && att.p() > AvDeg(10.0) ? AVDOGFIGHT_ROLLING_PULL : mode;
        break;
    case AVDOGFIGHT_ROLLING_PULL:
        if (weave.halfRoll == 0) {
            weave.halfRoll = fabs(att.b()) > AvDeg(90.0) ? 1 : 0;
        } else if (fabs(att.b()) < AvDeg(10.0)) {
            mode = AVDOGFIGHT_WEAVE;
        }
        break;
    default: break;
    }
}

int AvDogfight::SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const
{
    fprintf(fp, "%s G%.2lf B%.2lf", AvIntentionKeywordText(AVINTENTIONKEY_DOGFIGHT), gLimit,
            breakAngle * KW_DEGREE_PER_RADIAN);
    switch (mode) {
    case AVDOGFIGHT_HOLD_UNTIL_NEAR: fprintf(fp, " R%.2lfm", holdValue); break;
    case AVDOGFIGHT_CIRCLE_UNTIL_NEAR: fprintf(fp, " S%.2lfm", holdValue); break;
    case AVDOGFIGHT_WAIT: fprintf(fp, " W%.2lf", holdValue); break;
    default: break;
    }
    const AvAirplane *wingman = GetFriend(sim);
    if (keys.pendingFriendId >= 0) {
        fprintf(fp, " F%d", keys.pendingFriendId);
    } else if (wingman != nullptr) {
        fprintf(fp, " F%d", sim->GetAirplaneId(wingman));
    }
    fprintf(fp, "\n");
    return 1;
}
