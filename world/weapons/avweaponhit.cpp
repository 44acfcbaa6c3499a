// Weapon hits: against the objects near each weapon along the segment it
// flew since the last test (so a fast weapon cannot pass through an object
// between frames), against the ground of every field, blasts and damage.

#include <cmath>

#include "core/kwconstants.h"
#include "geometry/kwline.h"
#include "geometry/kwplane.h"
#include "geometry/mesh/kwshell.h"
#include "world/airplane/avairplane.h"
#include "world/weapons/avexplosionholder.h"
#include "world/objects/avfield.h"
#include "world/ground/avground.h"
#include "world/seams/avoneshotsound.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponworld.h"

namespace {

double Square(const KwVec3 &v)
{
    return v.GetSquareLength();
}

// Works in whole numbers: power 100 gives a radius of 250, power 25 gives 62. HitObject and
// HitGround both take the radius from here, so a bomb blasts equally wide on an object and on the
// ground.
int BlastRadiusOfBomb(int power)
{
    return (power * 5) / 2;
}

}  // namespace

// The segment from the hit-test start B along A - B against the object's
// collision shell, cast in the object's own axes; the point struck must lie
// within the segment.
int AvWeapon::StrikesShell(KwVec3 &hit, const AvExistence &object) const
{
    const KwShell *shell = object.GetCollisionShell();
    // An object without a shell can still be hit by a weapon homing on it, through the proximity
    // test of HitObject, which does not come through here.
    if (shell == nullptr) {
        return 0;
    }
    const KwAttitude &att = object.GetAttitude();
    KwVec3 start, along, local;
    // Subtracting the object's position first leaves only the rotation to WorldToLocal; the
    // direction on the next line needs no such offset.
    att.WorldToLocal(start, hitTestStart - object.GetPosition());
    att.WorldToLocal(along, position - hitTestStart);
    if (shell->CastRay(local, start, along) == nullptr) {
        return 0;
    }
    // The point is written even when the segment test below then fails, so a caller may use it
    // only after an answer of 1.
    att.LocalToWorld(hit, local);
    hit += object.GetPosition();
    return KwIsProjectionInSegment3(hit, hitTestStart, position) ? 1 : 0;
}

// Narrows down in stages: distance checks first, then the shell or proximity test, then damage,
// effects and blast. A strike sets range to 0, which makes later calls for the same weapon return
// at once, so a weapon strikes at most one object directly.
int AvWeapon::HitObject(AvWeaponHolder &holder, double t, AvExistence &object, AvExplosionHolder *explosions,
                        const AvWeaponWorld &world)
{
    if (range <= 0.0 || &object == owner) {
        return 0;
    }
    const KwVec3 &a = position, &b = hitTestStart, &c = object.GetPosition();
    const double r = object.GetApproximatedCollideRadius();
    const double l2 = Square(a - b);
    // If the flight passes within r of the centre c, both ends of the segment lie at most sqrt(l2
    // + r * r) from c, by Pythagoras at the foot point. With a flight of 30 and an r of 40 the
    // limit is 50, so an object more than 50 from both ends is dropped before projecting.
    if (Square(a - c) > l2 + r * r && Square(b - c) > l2 + r * r) {
        return 0;
    }
    KwVec3 foot = a;
    KwProjectPointOntoLine3(foot, a, b, c);
    KwVec3 hit = a;
    if (kind == AVWEAPON_GUN || IsBomb()) {
        if (Square(a - c) > r * r && Square(b - c) > r * r && Square(foot - c) > r * r) {
            return 0;
        }
        if (StrikesShell(hit, object) != 1) {
            return 0;
        }
    } else if (IsGuided() || kind == AVWEAPON_ROCKET) {
        // Only the weapon's own target can be hit by proximity: passing within r of its centre
        // between a and b is enough. StrikesShell is then not called and hit stays at position.
        // Other objects must be struck on their shell.
        bool proximity = &object == seeker.target && KwIsProjectionInSegment3(foot, a, b) && Square(foot - c) < r * r;
        if (!proximity && StrikesShell(hit, object) != 1) {
            return 0;
        }
    } else {
        return 0;  // flares, debris and smoke never strike an object
    }
    // The flight ends here whether or not GiveDamage accepts the damage below; the slot stays in
    // use while linger lasts.
    range = 0.0;
    int killed = 0;
    int cause = (kind == AVWEAPON_GUN || IsBomb()) ? AVDAMAGE_BULLET_OR_BOMB : AVDAMAGE_MISSILE;
    if (holder.IsPeerCopy(*this) == 1) {
        if (explosions != nullptr) {
            // With killed 0 this copy shows the explosion of a plain hit and adds neither the
            // debris burst nor the credit of a kill.
            AfterDamage(holder, t, object, 0, hit, explosions);  // the owner's machine decides the damage
        }
    } else if (holder.GiveDamage(killed, &object, power, cause, this) == 1 && explosions != nullptr) {
        AfterDamage(holder, t, object, killed, hit, explosions);
    }
    // The blast follows the direct damage, so a victim already dead is skipped by it, while one
    // that survived can be hurt a second time.
    if (explosions != nullptr && kind == AVWEAPON_ROCKET) {
        Blast(holder, t, position, 50.0, explosions, world);
    } else if (explosions != nullptr && IsBomb()) {
        Blast(holder, t, position, BlastRadiusOfBomb(power), explosions, world);
    }
    return 1;
}

// Debris, the explosion and the kill credit that follow damage taken.
void AvWeapon::AfterDamage(AvWeaponHolder &holder, double t, AvExistence &object, int killed, const KwVec3 &hit,
                           AvExplosionHolder *explosions)
{
    const KwAttitude &att = object.GetAttitude();
    if (kind == AVWEAPON_GUN) {
        holder.AddRandomDebris(t, hit, att, 60.0);
    }
    // A kill explodes at the victim's own position, scaled with its collide radius. Other hits
    // explode at the struck point for bullets and bombs, and at the weapon's position for the
    // rest.
    if (killed == 1) {
        holder.AddDebrisBurst(5, t, position, att, 60.0);
        explosions->Explode(t, object.GetPosition(), 10.0, 1.0, object.GetApproximatedCollideRadius() + 15.0, 1,
                            &object, 1);
        holder.AddKillCredit(*this, &object, t);
    } else if (kind == AVWEAPON_GUN || IsBomb()) {
        explosions->Explode(t, hit, 5.0, 3.0, 3.0, 1, &object, 1);
    } else {
        explosions->Explode(t, position, 20.0, 5.0, 20.0, 1, &object, 1);
    }
}

// Damage falls linearly from full power at the centre to 0 at the radius: power 30, radius 50 and
// an object 10 away give (50 - 10) * 30 / 50 = 24. Distance is measured to the object's position,
// so its size plays no part. With null explosions only the explosion is left out; sound and damage
// remain.
void AvWeapon::Blast(AvWeaponHolder &holder, double t, const KwVec3 &centre, double radius,
                     AvExplosionHolder *explosions, const AvWeaponWorld &world)
{
    if (explosions != nullptr) {
        explosions->Explode(t, centre, 10.0, 0.0, radius + 5.0, 1, nullptr, 0);
    }
    avOneShotSound.Get().PlayOneShot(AVSOUND_BLAST);
    // Airplanes first, then ground objects; the weapon's own owner is no
    // exception.
    const int n = world.CountObjects();
    for (int i = 0; i < n; ++i) {
        AvExistence *o = world.GetObject(i);
        if (o == nullptr || o->IsAlive() != 1) {
            continue;
        }
        double d = sqrt(Square(o->GetPosition() - centre));
        // The strict comparison also keeps a radius of 0 away from the division below, since no
        // square is less than 0.
        if (d * d < radius * radius) {
            int killed = 0;
            int damage = (int)((radius - d) * power / radius);
            if (holder.GiveDamage(killed, o, damage, AVDAMAGE_BLAST, this) == 1 && killed == 1) {
                holder.AddKillCredit(*this, o, t);
            }
        }
    }
}

// A weapon counts as down when it is at or under the terrain, or above it but inside the field's
// shell box. For debris, or with null explosions, clearing the range is all that happens.
void AvWeapon::HitGround(AvWeaponHolder &holder, double t, const AvField &field, AvExplosionHolder *explosions,
                         const AvWeaponWorld &world)
{
    double e = 0.0;
    KwVec3 normal(0, 1, 0);
    if (range <= 0.0 || field.GetElevationAndNormal(e, normal, position.x(), position.z()) != 1) {
        return;
    }
    const bool below = position.y() <= e + KwTolerance;
    if (!below && field.IsInsideShellBox(position) != 1) {
        return;
    }
    range = 0.0;
    if (explosions == nullptr || kind == AVWEAPON_DEBRIS) {
        return;
    }
    if (kind == AVWEAPON_GUN) {
        // Only every fourth bullet on the ground shows, on the terrain plane.
        if (holder.bulletGroundHits % 4 == 0) {
            if (below) {
                KwPlane plane;
                plane.Set(KwVec3(position.x(), e, position.z()), normal);
                KwVec3 onGround;
                // Goes back along the last move to where the bullet crossed the terrain plane;
                // without an intersection the position stays as it is.
                if (plane.GetIntersection(onGround, position, position - previousPosition) == KWOK) {
                    position = onGround;
                }
            }
            explosions->Explode(t, position, 1.0, 0.0, 5.0, 1, nullptr, 0);
        }
        // The unsigned char wraps from 255 to 0, and 256 is a multiple of 4, so the rhythm of one
        // in four carries on across the wrap.
        ++holder.bulletGroundHits;
        return;
    }
    // A hit on the shell box above the terrain keeps its height.
    if (below) {
        position.SetY(e);
    }
    if (IsBomb()) {
        Blast(holder, t, position, BlastRadiusOfBomb(power), explosions, world);
    } else if (kind == AVWEAPON_ROCKET) {
        Blast(holder, t, position, 50.0, explosions, world);
    } else {
        explosions->Explode(t, position, 3.0, 0.0, 20.0, 1, nullptr, 0);
    }
}

void AvWeaponHolder::CheckHitGround(double t, AvExplosionHolder *explosions, const AvWeaponWorld &world)
{
    AvWeapon *next = nullptr;
    for (AvWeapon *w = usedHead; w != nullptr; w = next) {
        // FreeWeapon relinks the slot into the free list, so the successor must be read before it.
        next = w->next;
        for (int f = 0; f < world.CountFields(); ++f) {
            const AvField *field = world.GetFieldAt(f);
            if (field != nullptr) {
                w->HitGround(*this, t, *field, explosions, world);
            }
            if (w->range <= KwTolerance && w->linger <= KwTolerance) {
                FreeWeapon(w);
                // The slot is on the free list now; going on to the next field would pass the same
                // test and free it twice.
                break;
            }
        }
    }
}

// Runs after the damage was given, so a victim just destroyed already gets the blast sound. Only
// an airplane that is still active distinguishes the player's own from the others.
static void PlayHitSound(const AvExistence &o, const AvWeaponWorld &world)
{
    if (o.IsAirplane() == 1) {
        const AvAirplane &a = static_cast<const AvAirplane &>(o);
        if (a.GetProperty().IsActive() != 1) {
            avOneShotSound.Get().PlayOneShot(AVSOUND_BLAST);
        } else {
            avOneShotSound.Get().PlayOneShot(&o == world.GetPlayerObject() ? AVSOUND_DAMAGE : AVSOUND_HIT);
        }
    } else {
        avOneShotSound.Get().PlayOneShot(o.IsAlive() == 1 ? AVSOUND_HIT : AVSOUND_BLAST);
    }
}

// Debris created by a hit goes to the front of the used list, behind this walk, so it is not
// tested in the same pass.
void AvWeaponHolder::CheckHitObjects(double t, AvExplosionHolder *explosions, const AvWeaponWorld &world)
{
    AvWeapon *next = nullptr;
    for (AvWeapon *w = usedHead; w != nullptr; w = next) {
        next = w->next;
        const int n = world.CountObjectsNear(w->position);
        for (int i = 0; i < n; ++i) {
            AvExistence *o = world.GetObjectNear(i, w->position);
            if (o != nullptr && o->IsAlive() == 1 && w->HitObject(*this, t, *o, explosions, world) == 1) {
                PlayHitSound(*o, world);
            }
        }
        // Joins the next segment to the end of this one, so no stretch of flight is skipped. It
        // must follow the object loop, whose tests still need the old start.
        w->hitTestStart = w->position;
        if (w->range <= KwTolerance && w->linger <= KwTolerance) {
            FreeWeapon(w);
        }
    }
}
