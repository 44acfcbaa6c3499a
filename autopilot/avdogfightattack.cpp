// The dogfight's pursuit modes: chasing, the straight pull, the attack with
// gun and missiles, the break from a target behind, and the speed that
// keeps each attacker at its own distance behind its target.

#include <math.h>

#include "autopilot/avdogfight.h"
#include "geometry/kwtrig.h"
#include "simulation/avautopilotsimulation.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avautopilotmath.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kGunReach = 400.0;         // m ahead
const double kLowerG = -3.0;
const double kHighTarget = 330.0;       // m: a lock this high waits 3 s, lower 1 s
const double kCloseInLookAhead = 5.0;   // s at most
const double kBreakTopHeight = 2200.0;  // m above the field: higher breaks roll, lower ones bank

double Square(double v)
{
    return v * v;
}

}  // namespace

int AvDogfight::ControlPursuit(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target, double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    previousRelativePosition = relativePosition;
    ToAirplaneFrame(relativePosition, target.GetPosition(), airplane);
    const double g = GetPursuitG(airplane, target);
    switch (mode) {
    case AVDOGFIGHT_PURSUE:
        if (ControlPursueMode(airplane, sim, target, g, step) != 1) {
            return 0;
        }
        break;
    case AVDOGFIGHT_PULL:
        p.ClearBankController();
        p.ClearPitchController();
        p.SetGController(g);
        p.SetAileron(0.0);
        p.SetRudder(0.0);
        p.SetAAMTarget(nullptr);
        break;
    case AVDOGFIGHT_ATTACK: ControlAttack(airplane, sim, target, g, step); break;
    case AVDOGFIGHT_BREAK: ControlBreak(airplane, g); break;
    default: break;
    }
    ControlPursuitSpeed(airplane, target, step);
    return 1;
}

// Harder the faster, within the G limit; an attack on a target that pulls
// little eases toward 3 G as the target comes onto the nose.
double AvDogfight::GetPursuitG(const AvAirplane &airplane, const AvAirplane &target) const
{
    const double cap = gFactor * gLimit;
    const double rising = (airplane.GetProperty().GetSpeed() - 75.0) / 15.0 + 4.0;
    double g = rising > cap ? cap : (rising > 4.0 ? rising : 4.0);
    if (mode == AVDOGFIGHT_ATTACK) {
        const double v = KwClamp(3.0 - target.GetProperty().GetG(), 0.0, 1.0);
        const double w = KwClamp(1.0 - offAxisAngle / AvDeg(30.0), 0.0, 1.0);
        g = g * (1.0 - v * w) + 3.0 * v * w;
    }
    return g;
}

// A slow airplane below or level with its target flies straight at it; any
// other holds the target's flight path. 0 when the step ends here.
int AvDogfight::ControlPursueMode(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target, double g,
                                  double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    KwVec3 velocity;
    target.GetProperty().GetVelocity(velocity);
    const int weak = p.IsJet() != 1 || p.GetThrustWeightRatio() < 0.9;
    p.SetAAMTarget(nullptr);
    if (weak && airplane.GetPosition().y() - target.GetPosition().y() <= 100.0) {
        ControlToTarget(airplane, sim, target.GetPosition(), velocity, g);
        return 0;
    }
    ControlToRelativePosition(airplane, sim, target.GetPosition(), target.GetAttitude(), velocity,
                              target.GetProperty().GetG(), step, g, kLowerG, 0);
    return 1;
}

// Within the attack range (or with mid-range missiles aboard): tracking
// with gun lead, the gun when the aim is inside the target, missiles by
// range and aspect. Farther out: closing in on where the target will be.
void AvDogfight::ControlAttack(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target, double g,
                               double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const KwVec3 d = target.GetPosition() - airplane.GetPosition();
    const double horizontal = sqrt(d.x() * d.x() + d.z() * d.z());
    if (horizontal < attackRange || p.GetNumWeapon(AVWEAPON_AIM120) > 0) {
        KwVec3 velocity;
        target.GetProperty().GetVelocity(velocity);
        const double error = ControlToRelativePosition(airplane, sim, target.GetPosition(), target.GetAttitude(),
                                                       velocity, target.GetProperty().GetG(), step, g, kLowerG, 1);
        const double z = relativePosition.z();
        const double size = z > 0.0 ? fmax(target.GetProperty().GetHitRadius() / z, 0.1) : 0.0;
        if (z > 0.0 && z < kGunReach && size > error) {
            p.SetFireGunButton(1);
        }
        FireMissiles(airplane, sim, target);
        return;
    }
    const double pitch = airplane.GetAttitude().p();
    if (pitch > AvDeg(-70.0) && pitch < AvDeg(70.0) && p.GetSpeed() > KwTolerance) {
        ControlCloseIn(airplane, sim, target);
        return;
    }
    KwVec3 toward = d;
    if (toward.Normalize() == KWOK) {
        p.SetBankControllerUpVector(toward, avNoRollRateLimit);
    }
    p.SetGController(gLimit);
}

// Banked toward where the target will be and level with it.
void AvDogfight::ControlCloseIn(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    KwVec3 velocity, aim;
    target.GetProperty().GetVelocity(velocity);
    const double t = fmin((target.GetPosition() - airplane.GetPosition()).Length() / p.GetSpeed(), kCloseInLookAhead);
    KwAttitude(airplane.GetAttitude().h(), 0.0, 0.0)
        .WorldToLocal(aim, target.GetPosition() + velocity * t - airplane.GetPosition());
    p.SetBankController(KwClamp(6.0 * KwAtan2(-aim.x(), aim.z()), AvDeg(-60.0), AvDeg(60.0)), avNoRollRateLimit);
    ControlAltitude(airplane, sim, target.GetPosition().y(), velocity.y(), 3.0);
    p.SetAAMTarget(nullptr);
}

// A short-range missile at a target flying away, one at a time; a
// mid-range missile at any aspect beyond a third of the short range, one
// every 12 s. Each waits after a new lock: 3 s on a target high up, 1 s
// on one low down (3 s for the mid-range missile).
void AvDogfight::FireMissiles(AvAirplane &airplane, AvAutopilotSimulation *sim, const AvAirplane &target)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    KwAttitude relative;
    KwVec3 forward;
    GetRelativeTargetAttitude(relative, airplane, sim);
    relative.ComputeForward(forward);
    forward.Normalize();
    const double d2 = relativePosition.GetSquareLength();
    const double r9 = AvAirplaneProperty::GetAAMRange(AVWEAPON_AIM9);
    const double r120 = AvAirplaneProperty::GetAAMRange(AVWEAPON_AIM120);
    if (forward.z() > 0.0 && d2 < Square(r9)) {
        const int last = p.GetLastLaunchedWeapon();
        const int guiding = sim->IsMissileHoming(last) == 1 && sim->IsMissileTargeting(last, &target) == 1;
        FireMissileOfKind(airplane, sim, guiding ? AVWEAPON_NULL : AVWEAPON_AIM9);
    } else if (d2 > Square(r9) / 9.0 && d2 < Square(r120)) {
        FireMissileOfKind(airplane, sim, AVWEAPON_AIM120);
    } else {
        p.SetAAMTarget(nullptr);
    }
}

// Selects the kind and locks on afresh; fires once the wait after a new
// lock is over. AVWEAPON_NULL: locks on for the short-range missile but
// holds fire (one of its own still guides).
void AvDogfight::FireMissileOfKind(AvAirplane &airplane, AvAutopilotSimulation *sim, int kind)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const int shortRange = kind != AVWEAPON_AIM120;
    const AvExistence *before = p.GetAAMTarget();
    p.SelectWeapon(shortRange ? AVWEAPON_AIM9 : AVWEAPON_AIM120);
    p.SetAAMTarget(nullptr);
    airplane.LockOn(sim->GetWeaponWorld());
    const AvExistence *lock = p.GetAAMTarget();
    if (lock == nullptr) {
        return;  // a missile without a lock would fly nowhere
    }
    if (lock != before) {
        const double wait = !shortRange ? 3.0 : (lock->GetPosition().y() >= kHighTarget ? 3.0 : 1.0);
        clock.nextMissileTime = clock.elapsed + wait;
    }
    if (kind == AVWEAPON_NULL || clock.elapsed <= clock.nextMissileTime || sim->GetWeaponStore() == nullptr) {
        return;
    }
    int bayRequest;
    if (p.FireWeapon(bayRequest, *sim->GetCurrentTime(), *sim->GetWeaponStore(), &airplane, kind) == 1) {
        clock.nextMissileTime = clock.elapsed + (shortRange ? (lock->GetPosition().y() >= kHighTarget ? 3.0 : 1.0)
                                                            : 12.0);
    }
}

// A hard turn away from a target behind: rolling high up, banked low down,
// to the side the break's end time picked.
void AvDogfight::ControlBreak(AvAirplane &airplane, double g)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    const double side = ((long)clock.breakEndTime) % 2 == 0 ? 1.0 : -1.0;
    p.SetGController(g);
    if (GetHeightAboveField(airplane) >= kBreakTopHeight) {
        p.ClearBankController();
        p.SetAileron(0.1 * side);
    } else {
        p.SetBankController(AvDeg(45.0) * side, avNoRollRateLimit);
    }
    p.SetAAMTarget(nullptr);
}

// Catching up with a target that is behind or meets it; in an attack a
// distance behind the target of the airplane's own slot (by its search
// key), so that two attackers of one target keep apart; else a little
// faster than the target.
void AvDogfight::ControlPursuitSpeed(AvAirplane &airplane, const AvAirplane &target, double step)
{
    AvAirplaneProperty &p = airplane.GetProperty();
    KwVec3 own, theirs;
    airplane.GetAttitude().ComputeForward(own);
    target.GetAttitude().ComputeForward(theirs);
    const double dot = KwDot3(own, theirs);
    const double z = relativePosition.z();
    const double targetSpeed = target.GetProperty().GetSpeed();
    if (mode >= 10) {
        p.ClearSpeedController();
        p.SetThrottle(1.0);
        p.SetAfterburner(1);
    } else if (z < 0.0 || dot < 0.0) {
        p.SetSpeedController(180.0);
    } else if (mode == AVDOGFIGHT_ATTACK) {
        if (dot > 0.0) {
            const int jet = p.IsJet() == 1;
            const int slot = (int)(airplane.GetSearchKey() % 5u);
            const double desired = jet ? 100.0 + 20.0 * slot : 80.0 + 12.0 * slot;
            const double c = (z - desired) / 50.0;
            const double closing = (z - previousRelativePosition.z()) / (step > 0.001 ? step : 0.001);
            const double offset = jet ? 5.0 * 50.0 * c * fabs(c) + 30.0 * closing : 2.0 * 50.0 * c * fabs(c) + 20.0 * closing;
            p.SetSpeedController(targetSpeed + KwClamp(offset, -50.0, 100.0));
        }
    } else {
        p.SetSpeedController(targetSpeed + 10.0);
    }
}
