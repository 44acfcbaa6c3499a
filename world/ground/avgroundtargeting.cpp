// Ground objects choosing targets and aiming their anti-aircraft gun,
// missile launcher and cannon at them, with a lead for the projectile's
// flight time.

#include <cmath>

#include "core/avrandom.h"
#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponworld.h"

namespace {

// Picks targets for a ground object and turns its weapons and itself toward them. Step runs the
// sequence: it renews the targets when a timer runs out, clears the fire flags, aims the cannon at
// the ground target and the gun and launcher at the air target, and may drive at the ground
// target. The aiming methods raise the fire flags again for a target in range, so the clearing has
// to come first.
const double kHalfGravity = 4.9035;  // m/s^2
const double kFarAway = 1e10;        // m^2: nothing farther is a target
// Covers the bits of both constants below and one more, 0x20, so an unarmed object with any of the
// three still searches.
const int kChooseAlways = 0x2c;      // object flags that choose targets without weapons
const int kDriveAtTarget = 4;
const int kAnyGroundTarget = 8;

// Moves v toward wanted by at most step.
double Toward(double v, double wanted, double step)
{
    double d = wanted - v;
    // Within one step the wanted value itself is returned, so the result never swings past it:
    // from 1.0 toward 1.5 by 0.2 gives 1.2, 1.4, 1.5.
    return fabs(d) < step ? wanted : v + (d < 0.0 ? -step : step);
}

}  // namespace

// Turns the mount, held as a world attitude, at no more than the aiming rates, which all three
// mounts share. The pitch limits apply after the step and count from the horizon, not from the
// object's tilt.
int AvGround::AimMount(KwAttitude &mount, const KwVec3 &target, const KwVec3 &mountPosition, double dt,
                       double minPitch, double maxPitch) const
{
    const KwVec3 at = prop.GetPosition() + prop.GetAttitude() * mountPosition;
    KwAttitude wanted(0, 0, 0);
    wanted.AlignToForward(target - at);
    double d = wanted.h() - mount.h();
    // Brings the heading difference into half a turn either way, so the mount takes the short way
    // round: from 3.0 to -3.0 the difference is -6.0, which becomes about 0.28.
    for (int i = 0; i < 10 && (d < -KW_PI || d > KW_PI); ++i) {
        d += d < -KW_PI ? 2.0 * KW_PI : -2.0 * KW_PI;
    }
    if (d < -KW_PI || d > KW_PI) {
        return 0;
    }
    // The goal is the mount's own heading plus d, because wanted.h() may lie a full turn away from
    // it.
    mount.SetH(Toward(mount.h(), mount.h() + d, dt * prop.data.aimHeadingRate));
    mount.SetP(KwClamp(Toward(mount.p(), wanted.p(), dt * prop.data.aimPitchRate), minPitch, maxPitch));
    return 1;
}

// A ground candidate qualifies by type (or the searcher's any-target flag),
// as a game object, alive, and hostile (or any with TARGTANY).
static bool IsGroundTarget(const AvGround &self, const AvGround &g)
{
    const AvGroundProperty &p = g.GetProperty();
    bool kind = (self.objectFlags & kAnyGroundTarget) != 0 || p.data.groundType == AVGROUND_TANK ||
                p.data.groundType == AVGROUND_NAVYSHIP;
    bool side = g.iff != self.iff || self.GetProperty().TargetsAny();
    return &g != &self && kind && p.IsNotGameObject() == 0 && g.IsAlive() == 1 && side;
}

void AvGround::ChooseTargets(const AvWeaponWorld &world)
{
    const int n = world.CountObjects();
    AvGround *ground = nullptr;
    // The first pass looks at primary targets alone, so one 50 km off is chosen before an ordinary
    // object 1 km off; the second pass runs if the first found none.
    for (int pass = 0; pass < 2 && ground == nullptr && prop.IsAntiGround(); ++pass) {
        double best = kFarAway;
        for (int i = 0; i < n; ++i) {
            AvExistence *o = world.GetObject(i);
            if (o == nullptr || o->IsAirplane() == 1 || (pass == 0 && o->primaryTarget == 0)) {
                continue;
            }
            AvGround *g = static_cast<AvGround *>(o);
            double d = (g->GetPosition() - GetPosition()).GetSquareLength();
            if (d < best && IsGroundTarget(*this, *g)) {
                best = d;
                ground = g;
            }
        }
    }
    prop.SetGroundTarget(ground);
    AvAirplane *air = nullptr;
    double best = kFarAway;
    for (int i = 0; i < n; ++i) {
        AvExistence *o = world.GetObject(i);
        if (o == nullptr || o->IsAirplane() != 1) {
            continue;
        }
        AvAirplane *a = static_cast<AvAirplane *>(o);
        double d = (a->GetPosition() - GetPosition()).GetSquareLength();
        if (d < best && a->GetProperty().IsActive() == 1 && (a->iff != iff || prop.TargetsAny())) {
            best = d;
            air = a;
        }
    }
    prop.SetAirTarget(air);
}

// The point a cannon aims at on a ground target: its aim point, or the
// middle height of its collision shell, or a random 0 to 2 m up.
static KwVec3 GroundAimPoint(const AvGround &target)
{
    const AvGroundProperty &t = target.GetProperty();
    if ((t.data.flags & AVGROUNDFLAG_USEAIMAT) != 0) {
        return t.GetPosition() + t.GetAttitude() * t.data.aimPoint;
    }
    KwVec3 p = t.GetPosition();
    if (target.GetCollisionShell() != nullptr) {
        KwVec3 lo, hi;
        target.GetCollisionShell()->OwnFrameBoundingBox(lo, hi);
        p.SetY(p.y() + (lo.y() + hi.y()) / 2.0);
    } else {
        p.SetY(p.y() + AvRand() % 3);
    }
    return p;
}

// Time of flight to the point at the projectile speed.
static double FlightTime(const AvGroundProperty &p, const KwVec3 &to)
{
    return p.data.projectileSpeed > 0.0 ? sqrt((to - p.GetPosition()).GetSquareLength()) / p.data.projectileSpeed : 0.0;
}

int AvGround::Step(const AvWeaponWorld &world, double dt)
{
    targetTimer -= dt;
    const bool armed = prop.arms.missileCount > 0 || prop.arms.gunRounds > 0 || prop.arms.cannonRounds > 0 ||
                       (objectFlags & kChooseAlways) != 0;
    // The new wait is 0 to 7.9 s at random, so many objects do not all search in the same step.
    // With TracksAir the search runs at every step.
    if ((targetTimer < KwTolerance && armed) || prop.TracksAir()) {
        ChooseTargets(world);
        targetTimer = (AvRand() % 80) / 10.0;
    }
    // An externally controlled object keeps the flags its controller set.
    if (externallyControlled == 0) {
        prop.arms.gunFire = prop.arms.cannonFire = 0;
    }
    if (path.motionPath != nullptr && path.motionPath->IsLoop() == 0 &&
        path.nextPathPoint >= path.motionPath->CountPoints() && (objectFlags & kDriveAtTarget) != 0) {
        path.motionPath = nullptr;
    }
    AvGround *ground = prop.GetGroundTarget();
    if (prop.IsAntiGround() && ground != nullptr && ground->IsAlive() == 1) {
        AimCannon(*ground, dt);
    }
    AvAirplane *air = prop.GetAirTarget();
    if (air != nullptr && air->IsAlive() == 1) {
        AimAtAir(*air, dt);
    }
    if ((objectFlags & kDriveAtTarget) != 0 && ground != nullptr && ground->IsAlive() == 1) {
        DriveAt(*ground);
    }
    return 1;
}

void AvGround::AimCannon(const AvGround &target, double dt)
{
    if (prop.arms.cannonRounds <= 0) {
        return;
    }
    const KwVec3 aim = GroundAimPoint(target);
    const double t = FlightTime(prop, aim);
    KwVec3 lead = aim + target.GetProperty().GetVelocity() * t;
    // Raises the aim by the projectile's fall: 800 m at 400 m/s takes 2 s, which adds 19.6 m.
    lead.SetY(lead.y() + kHalfGravity * t * t);
    const double d2 = (lead - GetPosition()).GetSquareLength(), r2 = prop.data.cannonRange * prop.data.cannonRange;
    // The factor 1.5 works on squares, so tracking begins at about 1.22 times the range: with a
    // range of 2,000 m the cannon turns from 2,449 m and fires inside 2,000 m.
    if (d2 < 1.5 * r2) {
        if (externallyControlled == 0 && d2 < r2) {
            prop.arms.cannonFire = 1;
        }
        AimMount(prop.arms.cannonAttitude, lead, prop.data.cannonMount, dt, prop.data.cannonMinPitch,
                 prop.data.cannonMaxPitch);
    } else {
        prop.arms.cannonAttitude = prop.GetAttitude();
    }
}

// The gun gets a lead but no allowance for fall, while the launcher points at the airplane's
// present position.
void AvGround::AimAtAir(const AvAirplane &target, double dt)
{
    KwVec3 v;
    target.GetProperty().GetVelocity(v);
    const KwVec3 lead = target.GetPosition() + v * FlightTime(prop, target.GetPosition());
    const double d2 = (lead - GetPosition()).GetSquareLength(), r2 = prop.data.gunRange * prop.data.gunRange;
    if (d2 < 1.5 * r2) {
        if (externallyControlled == 0 && d2 < r2) {
            prop.arms.gunFire = 1;
        }
        AimMount(prop.arms.gunAttitude, lead, prop.data.gunMount, dt, prop.data.gunMinPitch, prop.data.gunMaxPitch);
    }
    const double s2 = (target.GetPosition() - GetPosition()).GetSquareLength();
    const double m2 = prop.data.missileRange * prop.data.missileRange;
    // An empty launcher follows the airplane at any distance when TracksAir is set; a loaded one
    // only within about 1.22 times its range.
    if ((prop.arms.missileCount > 0 && s2 < 1.5 * m2) || (prop.arms.missileCount <= 0 && prop.TracksAir())) {
        AimMount(prop.arms.missileAttitude, target.GetPosition(), prop.data.missileMount, dt, prop.data.missileMinPitch,
                 prop.data.missileMaxPitch);
    }
}

// Turns toward the target; drives at full speed while it lies within 45
// degrees ahead and farther than 1,500 m, else stops and only turns.
void AvGround::DriveAt(const AvGround &target)
{
    KwVec3 local;
    prop.GetAttitude().WorldToLocal(local, target.GetPosition() - GetPosition());
    // Local z is ahead, so a target 10 m to +x and 100 m ahead asks for about -0.5 rad/s before
    // the limit.
    prop.status.turnRate = KwClamp(5.0 * atan2(-local.x(), local.z()), -prop.data.maxTurnRate, prop.data.maxTurnRate);
    const bool ahead = local.z() > fabs(local.x());
    prop.status.velocity =
        (ahead && local.GetSquareLength() > 2250000.0) ? KwVec3(0, 0, prop.data.maxSpeed) : KwVec3(0, 0, 0);
}
