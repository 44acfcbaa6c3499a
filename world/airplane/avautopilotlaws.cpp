// The control laws the autopilot classes share: each turns a goal (an
// altitude, a climb rate, a point to fly to, a hover point, a touch-down
// attitude) into commands for the property's automatic controllers. Only
// ControlToRelativePosition keeps state between calls, in the base fields.
// Every bank command is without a roll-rate limit.

#include <math.h>

#include "core/kwconstants.h"
#include "geometry/kwline.h"
#include "geometry/kwplane.h"
#include "geometry/kwtrig.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avatmosphere.h"
#include "world/airplane/avautopilot.h"
#include "world/airplane/avautopilotmath.h"
#include "world/data/avunits.h"

namespace {

// AVCATEGORY_WW2FIGHTER is not included, so it gets the gentler climb and turn limits below,
// although LimitBankByCategory groups it with the fighters.
int IsAgile(int category)  // aerobatic, fighter, attacker
{
    return category == AVCATEGORY_AEROBATIC || category == AVCATEGORY_FIGHTER || category == AVCATEGORY_ATTACKER;
}

// The bank limit of a pursuit by category; other categories are unlimited.
double LimitBankByCategory(double bank, int category)
{
    double limit;
    switch (category) {
    case AVCATEGORY_AEROBATIC: case AVCATEGORY_FIGHTER: case AVCATEGORY_WW2FIGHTER:
        limit = AvDeg(80.0);
        break;
    case AVCATEGORY_ATTACKER: case AVCATEGORY_TRAINER:
        limit = AvDeg(60.0);
        break;
    case AVCATEGORY_NORMAL: case AVCATEGORY_UTILITY: case AVCATEGORY_HEAVYBOMBER: case AVCATEGORY_WW2BOMBER:
        limit = AvDeg(30.0);
        break;
    default:
        return bank;
    }
    return KwClamp(bank, -limit, limit);
}

// A hard climb or dive in a level turn: hold the speed and a fixed load.
void LevelTurnSteep(AvAirplaneProperty &prop, double speed)
{
    prop.ClearBankController();
    prop.ClearPitchController();
    prop.SetSpeedController(speed);
    prop.SetGController(3.0);
    prop.SetAileron(0.0);
    prop.SetRudder(0.0);
}

}  // namespace

// The first matching case wins: steep pitch, then far too low, then moderate pitch, and last the
// turn itself. The order matters, since an airplane more than 330 m low climbs with level wings
// even when its nose is 40 degrees up.
int AvAutopilot::ControlLevelTurn(AvAirplane &airplane, AvAutopilotSimulation *, const double &altitude,
                                  const double &bankLimit)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    const double p = airplane.GetAttitude().p();
    const double b = airplane.GetAttitude().b();
    const double y = airplane.GetPosition().y();
    const double cruise = prop.GetCruiseSpeed();
    if (p < AvDeg(-60.0)) {
        LevelTurnSteep(prop, 1.4 * prop.GetLandingSpeed());
    } else if (p > AvDeg(60.0)) {
        LevelTurnSteep(prop, 0.8 * cruise);
    } else if (altitude - 330.0 > y) {
        prop.SetSpeedController(cruise);
        prop.SetBankController(0.0, avNoRollRateLimit);
        prop.SetPitchController(AvDeg(20.0));
    } else if (p > AvDeg(30.0)) {
        prop.SetSpeedController(0.8 * cruise);
        // Both commands bring the nose down: a pull when the airplane is past 90 degrees of bank,
        // a push when it is upright.
        prop.SetGController(fabs(b) >= AvDeg(90.0) ? 2.0 : -1.0);
    } else if (p < AvDeg(-30.0)) {
        prop.ClearPitchController();
        prop.SetSpeedController(0.8 * cruise);
        prop.SetBankController(0.0, avNoRollRateLimit);
        prop.SetGController(3.0);
    } else {
        // The wanted pitch is 1 degree per 33 m of height error, at most 10 either way; e is what
        // the present pitch lacks. At 165 m too low with level pitch, e is 5 degrees.
        const double e = AvDeg(KwClamp((altitude - y) / 33.0, -10.0, 10.0)) - p;
        prop.SetSpeedController(0.8 * cruise);
        const int category = prop.GetAirplaneCategory();
        const double bank = (IsAgile(category) || category == AVCATEGORY_TRAINER) ? AvDeg(60.0) : AvDeg(45.0);
        prop.SetBankController(KwClamp(bank, -bankLimit, bankLimit), avNoRollRateLimit);
        double g = 6.0;
        if (fabs(b) < AvDeg(80.0)) {
            // One extra G per 10 degrees of e, divided by cos(bank) to keep the vertical share of
            // the lift. An e of 5 degrees gives 1.5, which at 60 degrees of bank becomes 3.0. Past
            // 80 degrees the cosine gets too small, so the fixed 6.0 is used.
            g = KwClamp(KwClamp(1.0 + e / AvDeg(10.0), -2.0, 6.0) / cos(fabs(b)), -2.0, 6.0);
        }
        prop.SetGController(g);
    }
    return 1;
}

int AvAutopilot::ControlAltitude(AvAirplane &airplane, AvAutopilotSimulation *, const double &altitude,
                                 const double &climbRateOffset, const double &gLimit)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 v;
    prop.GetVelocity(v);
    const double bank = airplane.GetAttitude().b();
    const double h = sqrt(v.x() * v.x() + v.z() * v.z());
    // The lift available at 80 percent of the critical angle of attack, taken vertically and
    // divided by weight, shows how much load is to spare for climbing.
    const double lift = prop.GetLift(0.8 * prop.GetCriticalAOAPositive(), prop.GetSpeed());
    const double weight = prop.GetTotalWeight() * avGravity;
    const double n = weight > KwTolerance ? cos(bank) * lift / weight : 0.0;
    // Each G above 2 allows 10 degrees of climb, so n = 2.3 allows 3 degrees; at 2 or below no
    // climb is allowed, however low the airplane is. A zero weight also ends here.
    double climbAngle = n > 2.0 ? AvDeg((n - 2.0) * 10.0) : 0.0;
    climbAngle = fmin(climbAngle, IsAgile(prop.GetAirplaneCategory()) ? AvDeg(10.0) : AvDeg(5.0));
    const double maxClimb = tan(climbAngle) * h;
    const double maxSink = tan(AvDeg(10.0)) * h;
    // Aims to close the height error in about 10 seconds: 50 m too low asks for 5 m/s, plus the
    // offset, before the limits apply.
    const double wanted = KwClamp((altitude - airplane.GetPosition().y()) / 10.0 + climbRateOffset, -maxSink, maxClimb);
    double g = 1.0;
    if (fabs(bank) < AvDeg(89.0)) {
        // Adds 1 G per 10 m/s of climb-rate error, then makes up for bank: 5 m/s short at 60
        // degrees gives 1.5 / 0.5 = 3.0.
        g = ((wanted - v.y()) / 10.0 + 1.0) / cos(bank);
        g = KwClamp(g, 0.5, gLimit);
        // The load may rise only 1 G above the present one, so a large demand builds up over
        // several calls. This comes after the clamp and can therefore go below 0.5.
        g = fmin(g, prop.GetG() + 1.0);
    }
    prop.SetGController(g);
    return 1;
}

int AvAutopilot::ControlVerticalSpeed(AvAirplane &airplane, AvAutopilotSimulation *, const double &verticalSpeed,
                                      const double &gLimit)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 v;
    prop.GetVelocity(v);
    const double c = cos(airplane.GetAttitude().b());
    double g = 1.0;
    // Only a bank near 90 degrees is excluded. Past it the cosine is negative and so is the load:
    // inverted and level, holding zero climb takes -1 G.
    if (fabs(c) > KwTolerance) {
        g = KwClamp(((verticalSpeed - v.y()) / 10.0 + 1.0) / c, -1.5, gLimit);
        g = fmin(g, prop.GetG() + 1.0);
    }
    prop.SetGController(g);
    return 1;
}

int AvAutopilot::ControlPullOut(AvAirplane &airplane, AvAutopilotSimulation *, const double &floorAltitude,
                                const double &targetPitch, const double &maxG, const double &minG)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    KwVec3 v, up;
    prop.GetVelocity(v);
    airplane.GetAttitude().ComputeUp(up);
    const double y = airplane.GetPosition().y();
    const double speed = prop.GetSpeed();
    // Nothing is commanded below the floor or without speed, so earlier controller settings stay
    // in force.
    if (y <= floorAltitude || speed <= KwTolerance) {
        return 1;
    }
    KwAttitude path;
    // Aligned to the velocity, so path.p() is the flight-path angle and not the pitch of the nose.
    path.AlignToForwardAndUp(v, up);
    const double c = cos(airplane.GetAttitude().b());
    const double radius = speed * speed / (avGravity * c * maxG);
    // h is the height an arc flown at maxG loses between targetPitch and level flight. The radius
    // grows with the square of the speed; at a target of -60 degrees h is half the radius.
    const double h = radius - cos(targetPitch) * radius;
    if (y - h < floorAltitude) {
        prop.SetGController(maxG);
    } else {
        // 0.1 G per degree of path error: a path 5 degrees below the target gives 1.5 G.
        prop.SetGController(KwClamp(1.0 - (path.p() - targetPitch) * KW_DEGREE_PER_RADIAN * 0.1, minG, maxG));
    }
    return 1;
}

void AvAutopilot::ControlToTarget(AvAirplane &airplane, AvAutopilotSimulation *sim, const KwVec3 &target,
                                  const KwVec3 &targetVelocity, const double &gLimit)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    const KwVec3 &own = airplane.GetPosition();
    // Only the heading is used, so ahead and sideways stay horizontal whatever the airplane's
    // pitch and bank.
    const KwAttitude heading(airplane.GetAttitude().h(), 0.0, 0.0);
    KwVec3 r;
    heading.WorldToLocal(r, target - own);
    if (r.z() < 0.0) {
        prop.SetSpeedController(prop.IsJet() == 1 ? 0.6 * AvGetSpeedOfSound(own.y()) : 100.0);
    } else {
        const double s = targetVelocity.Length();
        // Within 80 m ahead the speed drops to 0.8 of the target's, from 200 m on it is 10 m/s
        // faster, with a blend between. For a target at 100 m/s and 140 m ahead it is 40 + 55 = 95
        // m/s.
        const double w = KwClamp((r.z() - 80.0) / 120.0, 0.0, 1.0);
        prop.SetSpeedController((1.0 - w) * 0.8 * s + w * (s + 10.0));
    }
    const double d = KwAtan2(-r.x(), r.z());
    const int category = prop.GetAirplaneCategory();
    const double climb = target.y() - own.y();
    if (fabs(d) < AvDeg(30.0)) {
        // Gentle near the nose to avoid weaving, steeper beyond 10 degrees; both parts give 5
        // degrees there, so the command has no jump. An offset of 20 degrees gives a bank of 32.5.
        double bank = fabs(d) <= AvDeg(10.0) ? 0.5 * d : copysign((fabs(d) - AvDeg(10.0)) * 2.75 + AvDeg(5.0), d);
        prop.SetBankController(LimitBankByCategory(bank, category), avNoRollRateLimit);
        const double offset = climb / 30.0;
        ControlAltitude(airplane, sim, target.y(), offset, gLimit);
        return;
    }
    // Banks less when the target is higher and more when it is lower, trading turn for height: 50
    // m above gives 0.9, 50 m below 1.1.
    double f = KwClamp(1.0 - climb * 0.2 / 100.0, 0.9, 1.1);
    KwVec3 v;
    prop.GetVelocity(v);
    if (prop.GetSpeed() < 100.0 || v.y() > 266.67) {
        f = fmin(f, 1.0);
    }
    const double gl = gLimit > 1.0 ? gLimit : 1.0;
    // acos(1 / G) is the bank at which that load just holds height, 60 degrees for 2 G. Raising gl
    // to at least 1 keeps the argument within the range of acos.
    const double bank = LimitBankByCategory(copysign(f * acos(1.0 / gl), d), category);
    prop.SetBankController(bank, avNoRollRateLimit);
    const double ratio = fabs(bank) > KwTolerance ? airplane.GetAttitude().b() / bank : 0.0;
    // The full pull waits until the bank is within 20 percent of the command, since pulling
    // earlier would turn the path in the wrong plane. Until then the present altitude is held.
    if (0.8 < ratio && ratio < 1.2) {
        prop.SetGController(gLimit);
    } else {
        const double present = own.y(), none = 0.0;
        ControlAltitude(airplane, sim, present, none, gLimit);
    }
}

int AvAutopilot::ControlHover(AvAirplane &airplane, const KwVec3 &hoverPoint, const KwVec3 &hoverVelocity)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    const int helicopter = prop.IsHelicopter();
    if (helicopter != 1 && prop.HasThrustVectoring() != 1) {
        return 0;
    }
    prop.SetThrustVector(1.0);
    const KwAttitude &att = airplane.GetAttitude();
    // The vertical lift the wings still give, taken off the thrust demand below; a helicopter
    // counts none.
    const double c = helicopter == 1 ? 0.0 : cos(att.p()) * cos(att.b()) * prop.GetLift(prop.GetAOA(), prop.GetSpeed());
    KwVec3 d;
    prop.GetThrustDirection(d);
    // The thrust line may be tilted within the airframe; these offsets tilt the airplane so that
    // the thrust points straight up when no correction is wanted.
    const double pitchOffset = asin(KwClamp(d.z(), -1.0, 1.0));
    const double bankOffset = -asin(KwClamp(d.x(), -1.0, 1.0));

    const KwAttitude heading(att.h(), 0.0, 0.0);
    KwVec3 velocity, v, r, pointVelocity;
    prop.GetVelocity(velocity);
    heading.WorldToLocal(v, velocity);
    v.SetY(0.0);
    heading.WorldToLocal(r, hoverPoint - airplane.GetPosition());
    heading.WorldToLocal(pointVelocity, hoverVelocity);
    const double distance = r.Length();
    const double vmax = 0.9 * prop.GetManeuverSpeed1();
    double approach = vmax;
    if (distance < 20.0) {
        // Never negative: a pull away from the point close in would make the
        // airplane circle it.
        approach = fmax(0.0, (distance - 5.0) / 15.0 * 4.0 + 1.0);
    } else if (distance < 100.0) {
        approach = (distance - 20.0) / 80.0 * (vmax - 5.0) + 5.0;
    }
    // The point's own velocity is the base, so a moving hover point is matched and not just
    // chased; the sum is then capped at vmax.
    KwVec3 w = pointVelocity;
    if (distance > KwTolerance) {
        w += r * (approach / distance);
    }
    const double wl = w.Length();
    if (wl > vmax && wl > KwTolerance) {
        w *= vmax / wl;
    }
    // 3 degrees of tilt per m/s of velocity error: 2 m/s wanted toward +x gives -6 degrees of
    // bank, as positive bank leans toward -x. The offset is added after the clamp, so it does not
    // use up the correction range.
    const double bank = KwClamp((w.x() - v.x()) * -AvDeg(3.0), AvDeg(-15.0), AvDeg(15.0)) + bankOffset;
    const double pitch = KwClamp((w.z() - v.z()) * -AvDeg(3.0), AvDeg(-10.0), AvDeg(10.0)) + pitchOffset;
    if (helicopter == 1 || prop.GetSpeed() <= prop.GetManeuverSpeed1()) {
        prop.ClearPitchController();
        prop.ClearBankController();
        prop.ClearGController();
        prop.SetElevator((pitch - att.p()) * KW_DEGREE_PER_RADIAN * 0.2);
        prop.SetAileron((bank - att.b()) * KW_DEGREE_PER_RADIAN * 0.2);
    } else {
        prop.SetPitchController(pitch);
        prop.SetBankController(bank, avNoRollRateLimit);
    }

    const double dh = hoverPoint.y() - airplane.GetPosition().y();
    const double vy = velocity.y();
    // The pull toward the height fades as the sink nears 6 m/s (0.1 at 3 m/s) and is gone beyond
    // it, which limits the descent, while the damping term still brakes.
    const double kv = vy >= 0.0 ? 0.2 : (vy < -6.0 ? 0.0 : (vy + 6.0) / 6.0 * 0.2);
    const double force = prop.GetTotalWeight() * (dh * kv - 0.2 * vy + avGravity) - c;
    KwVec3 dWorld;
    att.LocalToWorld(dWorld, d);
    // Only the upward part of the thrust carries weight, so a tilted airplane needs more; with no
    // upward part the throttle is closed.
    const double thrust = dWorld.y() > KwTolerance ? force / dWorld.y() : 0.0;
    if (thrust > KwTolerance) {
        prop.SetThrottleForThrust(thrust);
    } else {
        prop.SetThrottle(0.0);
    }
    prop.SetRudder(0.0);
    return 1;
}

void AvAutopilot::ControlFlare(AvAirplane &airplane, AvAutopilotSimulation *)
{
    AvAirplaneProperty &prop = airplane.GetProperty();
    prop.ClearGController();
    prop.ClearSpeedController();
    if (prop.HasThrustReverser() == 1) {
        // The reverser needs engine power to brake, hence full throttle here and idle without one.
        prop.SetThrustReverser(1.0);
        prop.SetThrottle(1.0);
    } else {
        prop.SetThrottle(0.0);
    }
    prop.SetBrake(1.0);
    prop.SetSpoiler(1.0);
    // The smaller angle wins: the tail stays clear of the ground, and at most 0.9 G of lift lets
    // the airplane settle.
    prop.SetAOAController(fmin(prop.GetTailStrikeAngle(0.9), prop.GetAOAForG(0.9)), 9.0);
}

namespace {

// b lies ahead of a within twice a's speed (in metres) and a narrow cone.
int IsAhead(const AvAirplane &a, const AvAirplane &b)
{
    KwVec3 local;
    a.GetAttitude().WorldToLocal(local, b.GetPosition() - a.GetPosition());
    const double z = local.z();
    if (z <= KwTolerance || z > 2.0 * a.GetProperty().GetSpeed()) {
        return 0;
    }
    // The larger sideways or vertical offset may be a fifth of the distance ahead: 40 m at 200 m,
    // about 11 degrees.
    return fmax(fabs(local.x()), fabs(local.y())) / z <= 0.2 ? 1 : 0;
}

}  // namespace

int AvAutopilot::IsFacingEachOther(const AvAirplane &a, const AvAirplane &b)
{
    // Each airplane's range comes from its own speed, so the slower one sets the distance at which
    // the pair counts as facing.
    return IsAhead(a, b) == 1 && IsAhead(b, a) == 1 ? 1 : 0;
}
