// The fixed guns and the turrets: bullets at the firing interval while the
// trigger or the firing flag is on, and the gunners' choice of target.
//
// A firing interval of 0 or less (from a data file or a peer) fires one
// volley a step instead of looping for ever; no loop fires past the last
// round.

#include <cmath>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestores.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponworld.h"

namespace {

// Fires the fixed guns and turrets, and aims the turrets that gunners control. AimGunnerTurrets
// picks a target for each gunner turret, writes the wanted heading and pitch and sets or clears
// the firing flag. UpdateGuns reads that flag, so aiming has to come first for a decision to count
// in the same step, but it shoots along the turret's current heading and pitch, not the wanted
// ones. Both kinds of gun share RunTimer, which turns elapsed time into volleys. Turrets and their
// states are paired by index up to the shorter array.
KwAttitude AttitudeAlong(const KwVec3 &direction)
{
    KwAttitude a(0, 0, 0);
    a.AlignToForward(direction);
    return a;
}

// Runs a firing timer down by dt and fires while it is due: fire() shoots
// one volley and answers 0 when no round is left. The timer keeps its
// remainder.
template <class Fire>
void RunTimer(double &timer, double dt, double interval, Fire fire)
{
    timer -= dt;
    while (timer <= 0.0) {
        if (fire() != 1) {
            return;
        }
        if (interval <= 0.0) {
            timer = 0.0;  // no interval: one volley this step
            return;
        }
        timer += interval;
    }
}

}  // namespace

// Counts only turrets the pilot aims. SelectWeapon uses the sum to decide whether the gun can be
// chosen.
int AvAirplaneStores::GetPilotTurretRounds() const
{
    int n = 0;
    for (int i = 0; i < data.turrets.GetN() && i < weapons.turretStates.GetN(); ++i) {
        n += data.turrets[i].aiming == AVTURRET_PILOT ? weapons.turretStates[i].ammo : 0;
    }
    return n;
}

// The world direction of a turret's gun and its muzzle.
static void TurretGun(const AvAirplaneStatus &s, const AvTurret &tu, const AvTurretState &st, KwVec3 &muzzle,
                      KwVec3 &direction)
{
    KwVec3 gun, mount;
    // The gun direction passes from the turret's frame to the airplane's and then to the world.
    // SeenFromTurret goes the opposite way, so a change to one must be matched in the other.
    KwAttitude(st.heading, st.pitch, 0.0).ComputeForward(gun);
    tu.attitude.LocalToWorld(mount, gun);
    s.attitude.LocalToWorld(direction, mount);
    // The offset is laid along the barrel's world direction, so the muzzle swings with the gun.
    muzzle = s.matrix * tu.position + direction * tu.muzzleOffset;
}

// Answers 1 when a pilot turret is firing or the fixed guns are triggered with rounds left, even
// if the interval let no bullet out this step. Gunner turrets fire without affecting the answer.
int AvAirplaneStores::UpdateGuns(double t, double dt, AvWeaponHolder &holder, AvExistence *owner)
{
    if (AvIsFinalState(status.airplaneState)) {
        return 0;
    }
    int result = 0;
    for (int i = 0; i < data.turrets.GetN() && i < weapons.turretStates.GetN(); ++i) {
        AvTurretState &st = weapons.turretStates[i];
        if (st.ammo <= 0 || (st.stateWord & AVTURRETSTATE_FIRING) == 0) {
            // Zeroing the timer makes the first shot of the next burst come at once, and drops any
            // time owed from before.
            st.fireTimer = 0.0;
            continue;
        }
        const AvTurret &tu = data.turrets[i];
        RunTimer(st.fireTimer, dt, tu.interval, [&]() {
            // One step can hold several shots, so the ammunition is checked again before each of
            // them.
            if (st.ammo <= 0) {
                return 0;
            }
            KwVec3 muzzle, direction;
            TurretGun(status, tu, st, muzzle, direction);
            holder.FireGun(t, muzzle, AttitudeAlong(direction), tu.bulletSpeed, tu.range, tu.power, owner, 1);
            --st.ammo;
            return 1;
        });
        result = tu.aiming == AVTURRET_PILOT ? 1 : result;
    }
    // Reads whether the button is held, not a single press as FireWeaponByButton does, so the guns
    // keep firing until it is let go.
    const bool trigger = (weapons.weaponOfChoice == AVWEAPON_GUN && triggers.fireWeaponButton.current == 1) ||
                         triggers.fireGunButton.current == 1;
    if (!trigger) {
        return result;
    }
    if (weapons.numGunRound <= 0) {
        weapons.gunTimer = 0.0;
        return result;
    }
    const KwAttitude level(status.attitude.h(), status.attitude.p(), 0.0);
    RunTimer(weapons.gunTimer, dt, data.gunInterval, [&]() {
        // Rounds are checked for each gun, so a volley may be partial: with 3 rounds and 2 guns
        // the first volley fires 2, the second fires 1 and answers 0, which ends the loop. The cap
        // on j keeps the index inside the gun arrays.
        for (int j = 0; j < data.numGun && j < AVAIRPLANE_MAX_GUNS && weapons.numGunRound > 0; ++j) {
            KwVec3 direction;
            level.LocalToWorld(direction, data.gunDirection[j]);
            holder.FireGun(t, status.matrix * data.gunPosition[j], AttitudeAlong(direction), data.bulletSpeed,
                           data.bulletRange, data.gunPower, owner, 1);
            --weapons.numGunRound;
        }
        return weapons.numGunRound > 0 ? 1 : 0;
    });
    return 1;
}

int AvAirplaneStores::HasNothingToFire() const
{
    const AvTriggerButton *buttons[] = {&triggers.fireWeaponButton, &triggers.fireGunButton,
                                        &triggers.fireAAMButton,    &triggers.fireAGMButton,
                                        &triggers.fireRocketButton, &triggers.dropBombButton,
                                        &triggers.dispenseFlareButton, &triggers.cycleWeaponButton};
    // Turrets fire from their flag without any button, so having them is enough to answer 0,
    // whatever their ammunition.
    if (data.turrets.GetN() > 0 && weapons.turretStates.GetN() > 0) {
        return 0;
    }
    for (const AvTriggerButton *b : buttons) {
        if (b->current == 1) {
            return 0;
        }
    }
    return 1;
}

// The direction of a world point seen from a turret, in the turret's frame.
static KwAttitude SeenFromTurret(const AvAirplaneStatus &s, const AvTurret &tu, const KwVec3 &world)
{
    // Moves the point into the airplane's frame, takes it relative to the turret's mount and then
    // turns it into the turret's frame, so the angles compare directly with its limits.
    KwVec3 local = s.inverseMatrix * world - tu.position, inTurret;
    tu.attitude.WorldToLocal(inTurret, local);
    return AttitudeAlong(inTurret);
}

// The lower limits are included and the upper ones are not.
static bool WithinLimits(const AvTurret &tu, const KwAttitude &a)
{
    return tu.headingMin <= a.h() && a.h() < tu.headingMax && tu.pitchMin <= a.p() && a.p() < tu.pitchMax;
}

// The nearest hostile object of the kind the turret is allowed, within its
// limits; d2 its squared distance.
static const AvExistence *ChooseTurretTarget(double &d2, const AvAirplaneStatus &s, const AvTurret &tu,
                                             const AvExistence *self, const AvWeaponWorld &world, int airplanes)
{
    const AvExistence *best = nullptr;
    for (int k = 0; k < world.CountObjects(); ++k) {
        const AvExistence *o = world.GetObject(k);
        // Without a self there is no side to compare, so objects of either side are candidates.
        if (o == nullptr || o == self || o->IsAirplane() != airplanes || (self != nullptr && o->iff == self->iff)) {
            continue;
        }
        // The filter above has matched IsAirplane with the wanted kind, which is what makes the
        // cast valid.
        bool alive = airplanes == 1 ? static_cast<const AvAirplane *>(o)->GetProperty().IsActive() == 1
                                    : o->IsAlive() == 1;
        double d = (o->GetPosition() - s.position).GetSquareLength();
        // d2 is read only once best is set, so the caller need not give it a meaningful value. The
        // angle test comes last because it needs two frame changes.
        if (alive && (best == nullptr || d < d2) && WithinLimits(tu, SeenFromTurret(s, tu, o->GetPosition()))) {
            best = o;
            d2 = d;
        }
    }
    return best;
}

// Turrets with other aiming modes are left alone. With no target the wanted angles go to zero and
// the firing flag is cleared.
void AvAirplaneStores::AimGunnerTurrets(double dt, const AvExistence *self, const AvWeaponWorld &world)
{
    (void)dt;
    for (int i = 0; i < data.turrets.GetN() && i < weapons.turretStates.GetN(); ++i) {
        const AvTurret &tu = data.turrets[i];
        AvTurretState &st = weapons.turretStates[i];
        if (tu.aiming != AVTURRET_GUNNER) {
            continue;
        }
        double d2 = 0.0, g2 = 0.0;
        const AvExistence *target = nullptr;
        if ((tu.kindMask & AVTURRET_ANTIAIR) != 0) {
            target = ChooseTurretTarget(d2, status, tu, self, world, 1);
        }
        const AvExistence *ground = nullptr;
        if ((tu.kindMask & AVTURRET_ANTIGROUND) != 0) {
            ground = ChooseTurretTarget(g2, status, tu, self, world, 0);
        }
        // At equal distance the ground target wins. d2 has to follow the choice, since the range
        // test below uses it.
        if (ground != nullptr && (target == nullptr || g2 <= d2)) {
            target = ground;
            d2 = g2;
        }
        KwAttitude aim(0, 0, 0);
        if (target != nullptr && target->IsAirplane() == 1) {
            KwVec3 v;
            static_cast<const AvAirplane *>(target)->GetProperty().GetVelocity(v);
            // Lead is the bullet's flight time to where the target is now: 800 m at 1000 m/s aims
            // 0.8 s ahead along its velocity. A bullet speed of zero or less gives no lead.
            double lead = tu.bulletSpeed > 0.0 ? sqrt(d2) / tu.bulletSpeed : 0.0;
            aim = SeenFromTurret(status, tu, target->GetPosition() + v * lead);
        } else if (target != nullptr) {
            aim = SeenFromTurret(status, tu, target->GetPosition());
        }
        st.targetHeading = aim.h();
        st.targetPitch = aim.p();
        // Cleared every step, so firing lasts only while the conditions below still hold.
        st.stateWord &= ~(unsigned)AVTURRETSTATE_FIRING;
        if (weapons.gunnerFireEnabled == 1 && target != nullptr) {
            const double scatter = KW_PI / 180.0;
            // For a non-negative AvRand the remainder term runs from -2.00 to 1.99, so each angle
            // strays by up to about 2 degrees. The clamps then keep the scattered aim within the
            // turret's travel.
            double h = st.targetHeading + (AvRand() % 400 - 200) / 100.0 * scatter;
            double pt = st.targetPitch + (AvRand() % 400 - 200) / 100.0 * scatter;
            st.targetHeading = h < tu.headingMin ? tu.headingMin : (h > tu.headingMax ? tu.headingMax : h);
            st.targetPitch = pt < tu.pitchMin ? tu.pitchMin : (pt > tu.pitchMax ? tu.pitchMax : pt);
            if (d2 <= tu.range * tu.range) {
                st.stateWord |= AVTURRETSTATE_FIRING;
            }
        }
    }
}
