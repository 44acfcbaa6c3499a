// One step of one weapon: the flight rule of its kind, homing and flare
// decoys, the remaining range and linger time, and the smoke trail.

#include <cmath>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "geometry/kwtrig.h"
#include "world/objects/avexistence.h"
#include "world/weapons/avweaponholder.h"

namespace {

const double kGravity = 9.807;  // m/s^2

// Angle in radians between the +z axis and p in local axes, from 0 dead ahead to pi straight
// behind.
double OffAxis(const KwVec3 &p)
{
    return KwAtan2(sqrt(p.x() * p.x() + p.y() * p.y()), p.z());
}

}  // namespace

// The seeker looks along the weapon's +z axis. Air-to-air seekers take the
// flare nearest ahead along their axis inside the cone over the target,
// whatever the target's distance; a target more than 300 m behind is lost
// for good.
void AvWeapon::Guide(double dt, const AvWeapon *firstFlare)
{
    // The delay is tested before it is counted down below, so a delay of 0.2 s with steps of 0.1 s
    // holds the seeker off for two steps.
    if (seeker.target != nullptr && seeker.delay < KwTolerance) {
        KwVec3 aim;
        attitude.WorldToLocal(aim, seeker.target->GetPosition() - position);
        if (kind == AVWEAPON_AIM9 || kind == AVWEAPON_AIM120) {
            // Starting from the remaining range leaves out flares the weapon could no longer
            // reach.
            double nearest = range;
            for (const AvWeapon *f = firstFlare; f != nullptr; f = f->nextFlare) {
                KwVec3 p;
                attitude.WorldToLocal(p, f->position - position);
                if (0.0 < p.z() && p.z() < nearest && OffAxis(p) < seeker.cone) {
                    aim = p;
                    nearest = p.z();
                }
            }
        }
        // A target outside the cone but not far behind is neither steered at nor dropped, so
        // homing resumes if it comes back into the cone.
        if (OffAxis(aim) < seeker.cone) {
            // The turn is limited per step and per axis: at 1.57 rad/s and 0.05 s, heading and
            // pitch each change by at most 0.0785 rad.
            double limit = seeker.turnRate * dt;
            attitude.TurnLeft(KwClamp(KwAtan2(-aim.x(), aim.z()), -limit, limit));
            attitude.PitchUp(KwClamp(KwAtan2(aim.y(), aim.z()), -limit, limit));
        } else if (aim.z() < -300.0) {
            seeker.target = nullptr;
        }
    }
    if (seeker.delay > 0.0) {
        seeker.delay -= dt;
    }
}

void AvWeapon::Move(double dt, double t, const KwVec3 &wind, const AvWeapon *firstFlare)
{
    // Flight and linger exclude each other: linger starts to run down on the step after the range
    // has reached 0, and the weapon stays in place meanwhile.
    if (range > 0.0) {
        switch (kind) {
        case AVWEAPON_GUN:
            velocity.SetY(velocity.y() - kGravity * dt);
            break;
        case AVWEAPON_AIM9: case AVWEAPON_AGM65: case AVWEAPON_AIM120: case AVWEAPON_ROCKET:
            if (IsGuided()) {
                Guide(dt, firstFlare);
            }
            // Speed moves toward the maximum in fixed steps without a clamp, so it hovers around
            // that value; with 0.1 s steps it gains 5 or loses 2 each time.
            if (seeker.maxSpeed > speed) {
                speed += 50.0 * dt;
            } else if (seeker.maxSpeed < speed) {
                speed -= 20.0 * dt;
            }
            attitude.LocalToWorld(velocity, KwVec3(0, 0, speed));
            break;
        case AVWEAPON_B500: case AVWEAPON_B250:
            velocity.SetY(velocity.y() - kGravity * dt);
            attitude.AlignToForward(velocity);
            break;
        case AVWEAPON_FLARE:
            velocity.SetY(velocity.y() - kGravity * dt);
            // The attitude must follow the velocity first, since the slowed velocity is rebuilt
            // along the +z axis.
            attitude.AlignToForward(velocity);
            speed = velocity.Length();
            if (speed > seeker.maxSpeed) {
                speed -= 20.0 * dt;
                attitude.LocalToWorld(velocity, KwVec3(0, 0, speed));
            }
            break;
        case AVWEAPON_DEBRIS:
            velocity.SetY(velocity.y() - kGravity * dt);
            speed = velocity.Length();
            attitude.SetH(attitude.h() + KW_PI * dt);
            attitude.SetP(attitude.p() + 2.0 * KW_PI * dt);
            attitude.SetB(attitude.b() + 3.0 * KW_PI * dt);
            break;
        default:
            break;
        }
        // Saved before both displacements, so the segment from previousPosition to position covers
        // wind drift too.
        previousPosition = position;
        position += velocity * dt;
        position += wind * dt;
        // Bombs use up no range here, so falling does not end their flight in this method. For the
        // others the weapon's own speed counts, not the wind: 300 m/s for 0.1 s takes 30 m.
        if (!IsBomb()) {
            range -= speed * dt;
            if (range <= KwTolerance) {
                range = 0.0;
            }
        }
    } else if (linger > 0.0) {
        linger -= dt;
        if (linger <= KwTolerance) {
            linger = 0.0;
        }
    }
    SampleTrail(dt, t);
}

void AvWeapon::SampleTrail(double dt, double t)
{
    bool smokes = IsGuided() || kind == AVWEAPON_FLARE;
    if (!smokes || trail == nullptr || (linger <= 0.0 && range <= 0.0)) {
        return;
    }
    trail->timer -= dt;
    if (trail->timer > 0.0) {
        return;
    }
    // The timer restarts at 0.1 s instead of carrying the remainder over, so a long step still
    // gives one sample.
    trail->timer = 0.1;
    // The samples form a ring. Until it is full, this is the first free slot; once full, it equals
    // start, so the oldest sample is overwritten and start moves on to the next oldest.
    int at = (trail->start + trail->count) % AVWEAPON_TRAIL_SAMPLES;
    trail->position[at] = position;
    trail->attitude[at] = attitude;
    trail->time[at] = t;
    if (trail->count < AVWEAPON_TRAIL_SAMPLES) {
        ++trail->count;
    } else {
        trail->start = (trail->start + 1) % AVWEAPON_TRAIL_SAMPLES;
    }
}
