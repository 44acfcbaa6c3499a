// The airplanes a dogfighter knows (its target, its friend and the friend's
// target), looked up by search key, and the defensive modes in which it
// drags the friend's target in front of the friend: bait, weave, scissors
// and the climbing rolls.

#include <math.h>

#include "autopilot/avdogfight.h"
#include "core/avrandom.h"
#include "geometry/kwtrig.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"

namespace {

const double kThreatNearFriend = 1200.0;  // m
const double kThreatNearSelf = 600.0;     // m
const double kThreatCone = 0.577;         // tan(30 degrees)
const double kFriendNearTarget = 400.0;   // m
const double kWeaveTopHeight = 3300.0;    // m above the field
const double kWeaveClimbRate = 5.0;       // m/s

int IsDefensiveMode(int mode)
{
    return mode >= AVDOGFIGHT_BAIT && mode < AVDOGFIGHT_BAIT + 100 ? 1 : 0;
}

// The bank of a level turn at the load factor (never below 1 G).
double LevelTurnBank(double g)
{
    return acos(1.0 / (g > 1.0 ? g : 1.0));
}

// A point's bearing (positive to the left) and its distance ahead, in a
// frame with the airplane's heading, level.
void HeadingBearing(double &bearing, double &ahead, const AvAirplane &airplane, const AvAirplane *other)
{
    bearing = ahead = 0.0;
    if (other != nullptr) {
        KwVec3 p;
        KwAttitude(airplane.GetAttitude().h(), 0.0, 0.0).WorldToLocal(p, other->GetPosition() - airplane.GetPosition());
        bearing = KwAtan2(-p.x(), p.z());
        ahead = p.z();
    }
}

}  // namespace

const AvDogfight *AvDogfight::Of(const AvAirplane *a)
{
    const AvAutopilot *p = a != nullptr ? a->GetAutopilot() : nullptr;
    return p != nullptr && p->GetType() == AVAUTOPILOT_DOGFIGHT ? static_cast<const AvDogfight *>(p) : nullptr;
}

AvAirplane *AvDogfight::GetTarget(const AvAutopilotSimulation *sim) const
{
    return sim != nullptr ? sim->FindAirplaneBySearchKey(keys.targetKey) : nullptr;
}

AvAirplane *AvDogfight::GetFriend(const AvAutopilotSimulation *sim) const
{
    return sim != nullptr ? sim->FindAirplaneBySearchKey(keys.friendKey) : nullptr;
}

int AvDogfight::ChooseNearestTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    keys.targetKey = AVEXISTENCE_NO_KEY;
    const AvAirplane *nearest = nullptr;
    double best = 0.0;
    for (const AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        const double d = (a->GetPosition() - airplane.GetPosition()).GetSquareLength();
        if (a->GetProperty().IsActive() == 1 && a->iff != airplane.iff && (nearest == nullptr || d < best)) {
            nearest = a;
            best = d;
        }
    }
    if (nearest == nullptr) {
        mode = AVDOGFIGHT_NO_TARGET;
        return 0;
    }
    mode = mode == AVDOGFIGHT_NO_TARGET ? AVDOGFIGHT_PURSUE : mode;
    keys.targetKey = nearest->GetSearchKey();
    ToAirplaneFrame(relativePosition, nearest->GetPosition(), airplane);
    previousRelativePosition = relativePosition;
    return 1;
}

double AvDogfight::GetTargetRelativeBank(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const
{
    const AvAirplane *target = GetTarget(sim);
    return target != nullptr ? GetRelativeBank(target->GetAttitude(), airplane.GetAttitude()) : 0.0;
}

void AvDogfight::ToAirplaneFrame(KwVec3 &out, const KwVec3 &world, const AvAirplane &airplane)
{
    airplane.GetProperty().GetInverseMatrix().Transform(out, world, 1.0);
}

int AvDogfight::GetRelativeTargetAttitude(KwAttitude &out, const AvAirplane &airplane,
                                          const AvAutopilotSimulation *sim) const
{
    const AvAirplane *target = GetTarget(sim);
    out = KwAttitude(0.0, 0.0, 0.0);
    if (target == nullptr) {
        return 0;
    }
    KwVec3 forward, up, localForward, localUp;
    target->GetAttitude().ComputeForward(forward);
    target->GetAttitude().ComputeUp(up);
    airplane.GetAttitude().WorldToLocal(localForward, forward);
    airplane.GetAttitude().WorldToLocal(localUp, up);
    out.AlignToForwardAndUp(localForward, localUp);
    return 1;
}

AvAirplane *AvDogfight::GetFriendTarget(const AvAutopilotSimulation *sim) const
{
    const AvDogfight *d = Of(GetFriend(sim));
    return d != nullptr && IsDefensiveMode(d->mode) != 1 ? d->GetTarget(sim) : nullptr;
}

int AvDogfight::IsThreatenedByFriendTarget(const AvAirplane &airplane, const AvAutopilotSimulation *sim) const
{
    const AvAirplane *wingman = GetFriend(sim), *threat = GetFriendTarget(sim);
    if (wingman == nullptr || threat == nullptr) {
        return 0;
    }
    if ((threat->GetPosition() - wingman->GetPosition()).Length() >= kThreatNearFriend ||
        (threat->GetPosition() - airplane.GetPosition()).Length() >= kThreatNearSelf) {
        return 0;
    }
    KwVec3 p;
    ToAirplaneFrame(p, airplane.GetPosition(), *threat);
    return p.z() > 0.0 && fabs(p.x() / p.z()) < kThreatCone && fabs(p.y() / p.z()) < kThreatCone ? 1 : 0;
}

int AvDogfight::IsFriendNearItsTarget(const AvAutopilotSimulation *sim) const
{
    const AvAirplane *wingman = GetFriend(sim);
    const AvDogfight *d = Of(wingman);
    const AvAirplane *target = d != nullptr ? d->GetTarget(sim) : nullptr;
    return target != nullptr && (target->GetPosition() - wingman->GetPosition()).Length() < kFriendNearTarget ? 1
                                                                                                              : 0;
}

// Slower than the reference while far ahead of it, faster when it comes
// close, so that it stays 100 to 150 m behind.
void AvDogfight::ControlSpeedBehind(AvAirplane &airplane, const AvAirplane *reference, double distance)
{
    if (reference == nullptr) {
        return;
    }
    const double offset = distance > 300.0 ? -50.0 : (distance > 150.0 ? -10.0 : (distance >= 100.0 ? 0.0 : 30.0));
    airplane.GetProperty().SetSpeedController(reference->GetProperty().GetSpeed() + offset);
}

void AvDogfight::ControlClimbRate(AvAirplane &airplane, AvAutopilotSimulation *sim)
{
    const double rate = GetHeightAboveField(airplane) < kWeaveTopHeight ? kWeaveClimbRate : 0.0;
    ControlVerticalSpeed(airplane, sim, rate, gLimit);
}

// Pushing over while the nose is up, pulling while it is down: the friend's
// target follows this airplane down and in front of the friend.
void AvDogfight::ControlBait(AvAirplane &airplane, const AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const double pitch = airplane.GetAttitude().p();
    const double pull = gLimit < 4.5 ? gLimit : 4.5;
    if (pitch > AvDeg(60.0) || pitch == 0.0) {
        p.ClearBankController();
        p.SetAileron(0.0);
    } else {
        p.SetBankController(0.0, avNoRollRateLimit);
    }
    p.SetGController(pitch > 0.0 ? -2.2 : pull);
    const AvAirplane *threat = GetFriendTarget(sim);
    if (threat != nullptr) {
        ControlSpeedBehind(airplane, threat, (threat->GetPosition() - airplane.GetPosition()).Length());
    }
}

// Turns of a new bank every 3 to 7 s, toward the side that keeps the
// friend's target between this airplane and the friend.
void AvDogfight::ControlWeave(AvAirplane &airplane, AvAutopilotSimulation *sim, double step)
{
    const AvAirplane *wingman = GetFriend(sim);
    if (wingman == nullptr) {
        return;
    }
    const AvAirplane *threat = GetFriendTarget(sim);
    double threatBearing, threatAhead;
    HeadingBearing(threatBearing, threatAhead, airplane, threat);
    weave.timer -= step;
    if (weave.timer < 0.0) {
        double friendBearing, friendAhead;
        HeadingBearing(friendBearing, friendAhead, airplane, wingman);
        weave.bank = friendBearing * threatBearing > 0.0 ? LevelTurnBank(gLimit - 0.5) : AvDeg(30.0);
        weave.bank = threatBearing > 0.0 ? -weave.bank : weave.bank;
        weave.timer = AvRand() % 5 + 3.0;
    }
    airplane.GetProperty().SetBankController(weave.bank, avNoRollRateLimit);
    ControlClimbRate(airplane, sim);
    ControlSpeedBehind(airplane, GetTarget(sim), -threatAhead);
}

// The scissors, the pull to a climb and the rolling pull.
void AvDogfight::ControlDefensiveTurn(AvAirplane &airplane, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const double climbG = fmin(fmin(p.GetG() + 0.8, gLimit), 6.0);
    switch (mode) {
    case AVDOGFIGHT_SCISSORS:
        p.SetBankController(LevelTurnBank(gLimit - 0.5) * weave.rollDirection, avNoRollRateLimit);
        ControlClimbRate(airplane, sim);
        break;
    case AVDOGFIGHT_PULL_TO_CLIMB:
        p.SetBankController(0.0, avNoRollRateLimit);
        if (fabs(airplane.GetAttitude().b()) < AvDeg(10.0)) {
            p.SetGController(climbG);
        } else {
            ControlClimbRate(airplane, sim);
        }
        break;
    default:
        p.ClearBankController();
        p.SetAileron(weave.rollDirection * AvDeg(45.0) / p.GetMaxInputRoll());
        p.SetGController(climbG);
        break;
    }
    const AvAirplane *threat = GetFriendTarget(sim);
    if (threat != nullptr) {
        p.SetSpeedController(threat->GetProperty().GetSpeed());
    }
}
