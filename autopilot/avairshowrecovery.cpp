// The air-show control's recovery: whatever its figure asks, an airplane
// hanging on its engine, stalled or out of the show box is unloaded, its
// nose let down until it has its speed again, pulled out upright and flown
// level back toward the show centre. And the ground ahead along the path,
// which the floor reads as well as the ground under the airplane.

#include <math.h>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowfigures.h"
#include "autopilot/avairshowlocal.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplanestate.h"
#include "world/data/avunits.h"

namespace {

const double kHangPitch = 0.8726646259971648;  // 50 degrees of climb
const double kHangShare = 0.7;       // of the stall speed, climbing steeply: hanging
const double kHangTime = 6.0;        // s hanging: a climb that runs out of speed falls back within it
const double kCreepShare = 0.4;      // of the stall speed: hanging at any attitude
const double kStallTime = 6.0;       // s in the stall state: a figure flies out of its own within it
const double kStallFast = 1.2;       // of the stall speed: stalled faster, the wing is held past its angle
const double kBoxRadius = 4500.0;    // m around the centre: the recovery returns from beyond
const double kBoxHeight = 2500.0;    // m above the ground
const double kHomeRadius = 2500.0;   // m: back within it, the recovery ends
const double kFlyingShare = 1.3;     // of the stall speed: flying again
const double kPullG = 3.0;           // at most, pulling out of the recovery's dive
const double kLevelPitch = 0.08726646259971647;  // 5 degrees
const double kLevelBank = 0.17453292519943295;   // 10 degrees
const double kMinTime = 3.0;         // s the recovery flies at least
const double kReturnBankDeg = 60.0;  // or what the airplane holds: about 1200 m of radius at 140 m/s
const double kClearSpacings = 3.0;   // spacings between a recovering member and another
const double kClearClimb = 5.0;      // m/s up or down away from a member too near
const double kAheadStep = 2.0;       // s between the samples of the ground ahead
const double kStallMargin = 0.1;     // of the range between the critical angles, kept inside each
const double kIdlePitch = 0.25 * KW_PI;  // 45 degrees nose up: hanging on a propeller

double Distance2(const KwVec3 &a, const KwVec3 &b)
{
    const double dx = a.x() - b.x(), dz = a.z() - b.z();
    return sqrt(dx * dx + dz * dz);
}

// The angles of attack the recovery flies within: a margin inside both
// critical angles, so that what it asks leaves the wing flying.
void AnglesInsideTheStall(const AvAirplaneProperty &p, double &low, double &high)
{
    const double margin = kStallMargin * (p.GetCriticalAOAPositive() - p.GetCriticalAOANegative());
    low = p.GetCriticalAOANegative() + margin;
    high = p.GetCriticalAOAPositive() - margin;
}

void AskLoad(AvAirplaneProperty &p, double loadFactor)
{
    double low, high;
    AnglesInsideTheStall(p, low, high);
    p.SetGController(loadFactor);
    p.SetGControllerAOALimit(low, high);
}

// "0 G"; but the zero-lift angle of a strongly cambered wing lies at its
// negative critical angle or beyond, where "0 G" would hold the wing in
// the stall: then the load of the nearest angle inside the margin.
double UnloadedLoad(const AvAirplaneProperty &p)
{
    double low, high;
    AnglesInsideTheStall(p, low, high);
    const double zeroLift = p.GetAOAForG(0.0), aoa = fmin(fmax(zeroLift, low), high);
    const double weight = p.GetTotalWeight() * avGravity;
    return aoa == zeroLift || !(weight > 0.0) ? 0.0 : p.GetLift(aoa, p.GetSpeed()) / weight;
}

// The highest of `from` and the ground (m) the samples ahead find, each
// `ground(t)` after t s, and the least climb (m/s) that keeps an airplane at
// height y the floor height above each; level ground needs no track.
template <class Ground>
double HighestAhead(double seconds, double floor, double y, double from, double &needClimb, Ground ground)
{
    double highest = from;
    needClimb = -1.0e9;
    for (double t = kAheadStep; t <= seconds + KwTolerance; t += kAheadStep) {
        const double g = ground(t);
        highest = fmax(highest, g);
        needClimb = fmax(needClimb, (g + floor - y) / t);
    }
    return highest;
}

}  // namespace

double AvShowStallSpeed(const AvAirplaneProperty &p)
{
    const double lift = p.GetLift(p.GetCriticalAOAPositive(), 1.0);
    return lift > KwTolerance ? sqrt(p.GetTotalWeight() * avGravity / lift) : 0.0;
}

int AvAirshowControl::FliesAwayWithin(const AvAirplane &a, double inside) const
{
    if (recovery.hasCentre == 0) {
        return 0;
    }
    KwVec3 v;
    a.GetProperty().GetVelocity(v);
    const KwVec3 out = a.GetPosition() - recovery.centre;
    const int away = out.x() * v.x() + out.z() * v.z() > 0.0 ? 1 : 0;
    return away == 1 && Distance2(a.GetPosition(), recovery.centre) > kBoxRadius - inside ? 1 : 0;
}

// Beyond the box and still flying away from the centre or up: a show starts
// up to 5000 m out, flying in.
int AvAirshowControl::Leaves(const AvAirplane &a) const
{
    KwVec3 v;
    a.GetProperty().GetVelocity(v);
    return FliesAwayWithin(a, 0.0) == 1 || (v.y() > 0.0 && GetHeightAboveField(a) > kBoxHeight) ? 1 : 0;
}

const char *AvShowRecoveryReasonName(int reason)
{
    switch (reason) {
    case AVSHOW_RECOVER_HANG: return "hanging";
    case AVSHOW_RECOVER_STALL: return "stalled";
    case AVSHOW_RECOVER_BOX: return "out of the box";
    default: return "none";
    }
}

void AvAirshowControl::SetShowCentre(const KwVec3 &centre)
{
    recovery.centre = centre;
    recovery.hasCentre = 1;
}

void AvAirshowControl::SetShowGround(double top)
{
    recovery.ground = top;
}

double AvAirshowControl::GetRoomBelow(const AvAirplane &a) const
{
    return a.GetPosition().y() - fmax(GetFieldElevation(), recovery.ground);
}

AvShowTrack::AvShowTrack(const AvAirplaneProperty &p)
{
    KwVec3 v;
    p.GetVelocity(v);
    vh = sqrt(v.x() * v.x() + v.z() * v.z());
    // The path turns with the horizontal part of the lift, at the load
    // factor flown now; a positive turn below swings the heading from +z
    // toward -x, which lift toward -x does.
    KwVec3 up;
    p.GetAttitudeSines().ComputeUp(up);  // the bits of AvShowUp, from the kept sines
    const double side = (v.x() * up.z() - v.z() * up.x()) / fmax(vh, KwTolerance);
    rate = vh > 1.0 ? avGravity * fmax(p.GetG(), 0.0) * side / vh : 0.0;
    hx = vh > KwTolerance ? v.x() / vh : 0.0;
    hz = vh > KwTolerance ? v.z() / vh : 0.0;
    x = p.GetPosition().x();
    z = p.GetPosition().z();
}

void AvShowTrack::At(double t, double speed, double &atX, double &atZ) const
{
    const double turn = rate * t;
    // The arc of the turn: a chord of length 2 r sin(turn / 2) at half
    // the turn, or the straight line.
    const double c = cos(0.5 * turn), s = sin(0.5 * turn);
    const double reach = fabs(turn) > 1.0e-6 ? 2.0 * speed / rate * s : speed * t;
    atX = x + reach * (hx * c - hz * s);
    atZ = z + reach * (hz * c + hx * s);
}

double AvAirshowControl::GroundAhead(const AvAirplane &a, const AvAutopilotSimulation *sim, double seconds,
                                     double floor, double &needClimb) const
{
    AvAutopilotTerrain &terrain = avAutopilotTerrain.Get();
    const double y = a.GetProperty().GetPosition().y();
    double level = 0.0;
    if (terrain.GetLevelFieldElevation(sim, level) == 1) {
        return HighestAhead(seconds, floor, y, fieldElevation, needClimb, [level](double) { return level; }) -
               fieldElevation;
    }
    const AvShowTrack track(a.GetProperty());
    const auto ground = [&track, &terrain, sim](double t) {
        double x, z;
        track.At(t, track.vh, x, z);
        return terrain.GetFieldElevation(sim, x, z);
    };
    return HighestAhead(seconds, floor, y, fieldElevation, needClimb, ground) - fieldElevation;
}

int AvAirshowControl::StartsRecovery(const AvAirplane &a, const AvAutopilotSimulation *sim, double dt)
{
    const AvAirplaneProperty &p = a.GetProperty();
    const double stall = AvShowStallSpeed(p), speed = p.GetSpeed();
    if (stall <= 0.0 || p.GetAirplaneState() == AVSTATE_ONGROUND || p.IsOnGround() == 1) {
        recovery.hang = recovery.stall = 0.0;
        return 0;
    }
    const int hanging = (speed < kHangShare * stall && AvShowPathPitch(a) > kHangPitch) || speed < kCreepShare * stall;
    recovery.hang = hanging ? recovery.hang + dt : 0.0;
    const int held = p.GetAirplaneState() == AVSTATE_STALL && speed > kStallFast * stall && floorHeld == 0;
    recovery.stall = held ? recovery.stall + dt : 0.0;
    int reason = recovery.hang > kHangTime ? AVSHOW_RECOVER_HANG : 0;
    reason = reason == 0 && recovery.stall > kStallTime ? AVSHOW_RECOVER_STALL : reason;
    if (reason == 0 && recovery.hasCentre == 1 && Leaves(a)) {
        reason = AVSHOW_RECOVER_BOX;
    }
    if (reason == 0) {
        return 0;
    }
    recovery.reason = reason;
    recovery.phase = AVSHOW_RECOVERY_UNLOAD;
    recovery.time = 0.0;
    (void)sim;
    return 1;
}

namespace {

// The vertical speed that takes the airplane away from the nearest member
// within reach, 0 when none is near.
double ClearOfMembers(const AvAirplane &a, const AvAutopilotSimulation *sim)
{
    const double reach = kClearSpacings * AvShowSpacing(a);
    double nearest = reach, climb = 0.0;
    for (AvAirplane *o = sim != nullptr ? sim->FindNextAirplane(nullptr) : nullptr; o != nullptr;
         o = sim->FindNextAirplane(o)) {
        const double d = (o->GetPosition() - a.GetPosition()).Length();
        if (o != &a && o->IsAlive() == 1 && d < nearest) {
            nearest = d;
            climb = o->GetPosition().y() > a.GetPosition().y() ? -kClearClimb : kClearClimb;
        }
    }
    return climb;
}

}  // namespace

void AvAirshowControl::FlyRecovery(AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    recovery.time += dt;
    if (AvShowFlyOutOfStall(a, recovery.phase) == 1) {
        return;
    }
    ReturnToCentre(a, sim);
}

int AvShowFlyOutOfStall(AvAirplane &a, int &phase)
{
    AvAirplaneProperty &p = a.GetProperty();
    const double stall = AvShowStallSpeed(p), speed = p.GetSpeed(), path = AvShowPathPitch(a);
    const double bank = fabs(AvShowBank(a));
    AvShowFullPower(a);
    if (phase == AVSHOW_RECOVERY_UNLOAD) {
        // A propeller pulls the harder the slower it turns through the air:
        // held on at full power, nose high and slower than it stalls, the
        // airplane hung on it, sinking tail first for minutes. Idle, it
        // falls and its nose drops.
        if (p.IsJet() != 1 && p.GetAttitude().p() > kIdlePitch && speed < stall) {
            p.SetThrottle(0.0);
        }
        // Unloaded the wing flies again and the nose falls through the
        // horizon; the ailerons do little this slow, and rolling now would
        // only twist the fall.
        AvShowAileron(a, 0.0);
        AskLoad(p, UnloadedLoad(p));
        if (speed > kFlyingShare * stall && p.GetAirplaneState() == AVSTATE_FLYING) {
            phase = path < 0.0 ? AVSHOW_RECOVERY_PULL : AVSHOW_RECOVERY_RETURN;
        }
        return 1;
    }
    if (phase == AVSHOW_RECOVERY_PULL) {
        // Upright first (holding the path on its back), then the pull the
        // airplane has, up to 3 G, until the path is level.
        p.SetBankController(0.0, avNoRollRateLimit);
        AskLoad(p, bank < AvDeg(90.0) ? fmin(kPullG, fmax(AvShowAvailableG(a), 1.0)) : cos(bank));
        if (p.GetAirplaneState() == AVSTATE_STALL) {
            phase = AVSHOW_RECOVERY_UNLOAD;
        } else if (path >= 0.0) {
            phase = AVSHOW_RECOVERY_RETURN;
        }
        return 1;
    }
    return 0;
}

// With the centre behind, the side a member turns back toward (signed as
// the x of toward, the centre in its level axes): the side the centre lies
// on as its leader flies. Each member turned toward its own side of the
// centre, and members side by side with the centre about behind them
// turned opposite ways across each other's paths.
double AvAirshowControl::ReturnSide(const AvAirplane &a, const AvAutopilotSimulation *sim, const KwVec3 &toward) const
{
    const AvAirplane *leader = AvShowLeader(*this, sim);
    if (leader == nullptr || leader == &a) {
        return toward.x();
    }
    const KwVec3 d = recovery.centre - leader->GetPosition();
    return AvShowLevelLocal(*leader, KwVec3(d.x(), 0.0, d.z())).x();
}

void AvAirshowControl::ReturnToCentre(AvAirplane &a, AvAutopilotSimulation *sim)
{
    AvAirplaneProperty &p = a.GetProperty();
    const KwVec3 &pos = a.GetPosition();
    const double distance = recovery.hasCentre == 1 ? Distance2(pos, recovery.centre) : 0.0;
    const AvShowEnvelope e = AvGetShowEnvelope(p, pos.y());
    const double speed = AvShowEntrySpeed(e);
    p.SetSpeedController(speed);
    ControlVerticalSpeed(a, sim, ClearOfMembers(a, sim), 3.0);
    if (distance > kHomeRadius) {
        // With the centre behind, the turn back is flown at the bank limit
        // (the bank toward a heading grows with the sine of what is left to
        // turn, nothing for a reversal).
        const KwVec3 d = recovery.centre - pos;
        const double limit = fabs(AvShowHoldableBank(a, AvDeg(kReturnBankDeg)));
        const KwVec3 toward = AvShowLevelLocal(a, KwVec3(d.x(), 0.0, d.z()) / distance);
        if (toward.z() < 0.0) {
            p.SetBankController(ReturnSide(a, sim, toward) > 0.0 ? -limit : limit, avNoRollRateLimit);
        } else {
            AvShowBankToHeading(a, atan2(-d.x(), d.z()), 2.0, limit);
        }
    } else {
        p.SetBankController(0.0, avNoRollRateLimit);
    }
    const int level = fabs(AvShowPathPitch(a)) < kLevelPitch && fabs(AvShowBank(a)) < kLevelBank;
    if (recovery.time >= kMinTime && level == 1 && p.GetSpeed() > 0.9 * speed && distance <= kHomeRadius) {
        // The figure broken off is not taken up again: the lead ends the
        // show here, a wingman goes back to its formation.
        recovery.phase = 0;
        recovery.hang = recovery.stall = 0.0;
        ++recovery.count;
        if (GetLeaderKey() == AVEXISTENCE_NO_KEY || GetLeaderKey() == a.GetSearchKey()) {
            state.manoeuvreDone = 1;
        }
    }
}

int AvAirshowControl::GuardRecovery(AvAirplane &a, AvAutopilotSimulation *sim, double dt)
{
    if (recovery.phase == 0 && StartsRecovery(a, sim, dt) == 0) {
        return 0;
    }
    FlyRecovery(a, sim, dt);
    return 1;
}
