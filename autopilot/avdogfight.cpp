// The dogfight's decision: which airplane to fight and which mode to fly.
// The order of the tests matters: a hold waits first, then the named
// airplanes are taken, an escorted airplane is defended, the target kept
// or replaced; then head-on avoidance, then the ground, then the mode's own
// transition.

#include "autopilot/avdogfight.h"

#include <math.h>

#include "core/avrandom.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilotmath.h"
#include "world/data/avunits.h"
#include "world/records/avintentionkeys.h"

namespace {

const double kFarTarget = 20000.0;     // m: a target beyond it is replaced by the nearest
const double kHoldLookInterval = 1.0;  // s between searches while holding
const double kGroundMargin = 33.0;     // m
const double kKeepAttackingAngle = 0.0523599;  // rad: an attack this well aimed ignores the ground
const double kPullOutMargin = 1.3;  // of the height a pull-out loses
const double kCollisionLookAhead = 2.5;  // s
const double kCollisionMargin = 3.5;     // of the two hit radii
const double kCollisionWatch = 1000.0;   // m: airplanes farther away are not looked at
const double kHardDeck = 150.0;     // m above the field, or the minimum altitude when higher
// Of the landing speed: a climb steeper than kSteepClimb below the first,
// or any flight below the second, regains speed until the third.
const double kSteepClimb = 0.436332;  // 25 degrees
const double kClimbSpeedFactor = 1.8;
const double kSlowFactor = 1.4;
const double kRegainedFactor = 2.0;
const double kPullOutDelay = 2.0;   // s of sink before the pull takes hold
const double kInvertedDive = -1.396263;  // rad (80 degrees) a descent upside down is taken for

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
    offAxisAngle = atan2(sqrt(relativePosition.x() * relativePosition.x() + relativePosition.y() * relativePosition.y()),
                         fabs(relativePosition.z()));
    if ((mode == AVDOGFIGHT_HOLD_UNTIL_NEAR || mode == AVDOGFIGHT_CIRCLE_UNTIL_NEAR) &&
        HoldUntilNear(airplane, sim) != 1) {
        return 1;
    }
    const AvAirplane *target = GetTarget(sim);
    // The ground comes first: the head-on turn and the collision avoidance
    // may not take an airplane into it.
    if (NeedsPullUp(airplane) == 1) {
        mode = AVDOGFIGHT_PULL_UP;
    } else if ((target != nullptr && IsHeadOn(airplane, *target) == 1) || IsAboutToCollide(airplane, sim) == 1) {
        mode = AVDOGFIGHT_HEAD_ON;
    } else if (IsOutOfEnergy(airplane) == 1) {
        mode = AVDOGFIGHT_REGAIN_SPEED;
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

// Each lies in front of the other, less than 2 s of its own flight away.
int AvDogfight::IsHeadOn(const AvAirplane &airplane, const AvAirplane &target) const
{
    const AvAirplane *sides[2][2] = {{&airplane, &target}, {&target, &airplane}};
    for (const auto &side : sides) {
        KwVec3 p;
        ToAirplaneFrame(p, side[1]->GetPosition(), *side[0]);
        const double reach = 2.0 * side[0]->GetProperty().GetSpeed();
        if (p.z() < KwTolerance || p.z() > reach || fmax(fabs(p.x()), fabs(p.y())) > 0.2 * p.z()) {
            return 0;
        }
    }
    return 1;
}

// Another active airplane, friend or enemy, would pass closer than the two
// airplanes' hit radii within the next 2.5 s if both flew on as they fly.
int AvDogfight::IsAboutToCollide(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const
{
    KwVec3 own;
    airplane.GetProperty().GetVelocity(own);
    for (const AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        if (a == &airplane || a->GetProperty().IsActive() != 1) {
            continue;
        }
        KwVec3 theirs;
        a->GetProperty().GetVelocity(theirs);
        const KwVec3 d = a->GetPosition() - airplane.GetPosition(), v = theirs - own;
        const double reach = kCollisionMargin * (airplane.GetProperty().GetHitRadius() + a->GetProperty().GetHitRadius());
        const double closing = v.GetSquareLength() > KwTolerance ? -KwDot3(d, v) / v.GetSquareLength() : 0.0;
        const double t = KwClamp(closing, 0.0, kCollisionLookAhead);
        if (d.GetSquareLength() < kCollisionWatch * kCollisionWatch && (d + v * t).GetSquareLength() < reach * reach) {
            return 1;
        }
    }
    return 0;
}

// Lower than the sink of the next 5 s and the dive allow, unless an attack
// has the target right on the nose; or, whatever it attacks, lower than a
// pull-out from the path it flies needs, or (descending) the floor of the
// fight.
int AvDogfight::NeedsPullUp(const AvAirplane &airplane) const
{
    KwVec3 velocity;
    airplane.GetProperty().GetVelocity(velocity);
    const double height = GetHeightAboveField(airplane);
    const int aimed = mode == AVDOGFIGHT_ATTACK && offAxisAngle <= kKeepAttackingAngle;
    if (aimed != 1 && GetPullUpAltitude(kGroundMargin, airplane) > height) {
        return 1;
    }
    if (velocity.y() < 0.0 && fmax(kHardDeck, minimumAltitude) > height) {
        return 1;
    }
    return GetPullOutHeight(airplane) > height ? 1 : 0;
}

double AvDogfight::GetReachableG(const AvAirplane &airplane) const
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    const double weight = p.GetTotalWeight() * avGravity;
    const double reach = weight > 0.0 ? p.GetLift(kStallMargin * p.GetCriticalAOAPositive(), p.GetSpeed()) / weight : 0.0;
    return fmin(reach, gLimit);
}

// The height the airplane needs to level its path: what it sinks while the
// pull takes hold (its path turning on as it turns now) and then what the
// pull-out loses at the largest load factor short of the stall (within the
// G limit), with a margin.
double AvDogfight::GetPullOutHeight(const AvAirplane &airplane) const
{
    const AvAirplaneProperty &p = airplane.GetProperty();
    KwVec3 velocity;
    p.GetVelocity(velocity);
    const double speed = velocity.Length();
    if (speed <= KwTolerance) {
        return 0.0;
    }
    const double path = asin(KwClamp(velocity.y() / speed, -1.0, 1.0));  // above the horizon
    const double pathRate = avGravity * (p.GetG() * cos(airplane.GetAttitude().b()) - cos(path)) / speed;
    double later = KwClamp(path + pathRate * kPullOutDelay, -KW_PI / 2.0, KW_PI / 2.0);
    if (path < 0.0 && fabs(airplane.GetAttitude().b()) > KW_PI / 2.0) {
        later = fmin(later, kInvertedDive);  // rolling upright first, the dive steepens on
    }
    if (path >= 0.0 && later >= 0.0) {
        return 0.0;
    }
    const double n = GetReachableG(airplane);
    if (n <= 1.2) {
        return 1.0e9;  // too slow to pull out at all: climb away now
    }
    const double radius = speed * speed / (avGravity * (n - 1.0));
    const double sink = -speed * sin(0.5 * (fmin(path, 0.0) + fmin(later, 0.0))) * kPullOutDelay;
    return kGroundMargin + sink + kPullOutMargin * radius * (1.0 - cos(fmin(later, 0.0)));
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
