// Choosing and releasing the weapons of the airplane's stores: selection,
// the trigger buttons, the launch point and attitude, the values each kind
// is launched with, and where a bomb released now would strike.

#include <cmath>

#include "core/kwconstants.h"
#include "world/airplane/avairplanestores.h"
#include "world/seams/avvisualdraw.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponshapes.h"

namespace {

// Decides which store is selected, turns button presses into at most one release per call, and
// predicts where a bomb would land. FireWeaponByButton reads the buttons in a fixed order and
// hands the kind to FireWeapon, which checks bay door and stock, works out the launch point and
// attitude, and asks the weapon holder for a slot. Stock is kept twice, as totals by kind and as
// counts by hardpoint, so a release lowers both. Guns can be selected here, but UpdateGuns spends
// their rounds.
const double kFallGravity = 9.807;

// The selection cycle of the cycle button.
const int kCycle[] = {AVWEAPON_GUN, AVWEAPON_AIM9, AVWEAPON_AIM120, AVWEAPON_AGM65, AVWEAPON_ROCKET,
                      AVWEAPON_B500, AVWEAPON_B250, AVWEAPON_FLARE, AVWEAPON_SMOKE};
const int kCycleLength = (int)(sizeof(kCycle) / sizeof(kCycle[0]));

// Launch values of the missile kinds.
struct MissileValues
{
    // The angles are in radians. FireWeapon gives the guided kinds the same cones, 30 and 20
    // degrees, within which LockOn picks their targets.
    double maxSpeed, range, turnRate, seekerCone;
    int power;
};

}  // namespace

// Changes the selection only if the kind has something left; a refused call answers 0 and the old
// choice stands. A kind without a case of its own is accepted unchecked.
int AvAirplaneStores::SelectWeapon(int kind)
{
    bool available;
    switch (kind) {
    // Rounds in the pilot's turrets count as well, so the gun stays selectable after the fixed
    // guns run dry.
    case AVWEAPON_GUN: available = weapons.numGunRound + GetPilotTurretRounds() > 0; break;
    case AVWEAPON_SMOKE: available = weapons.smokeOil > KwTolerance; break;
    case AVWEAPON_AIM9: case AVWEAPON_AGM65: case AVWEAPON_B500: case AVWEAPON_ROCKET: case AVWEAPON_FLARE:
    case AVWEAPON_AIM120: case AVWEAPON_B250:
        available = GetNumWeapon(kind) > 0;
        break;
    default: available = true; break;
    }
    if (!available) {
        return 0;
    }
    weapons.weaponOfChoice = kind;
    return 1;
}

int AvAirplaneStores::SelectNextWeapon()
{
    // A choice that is not in the cycle counts as index 0, so the search then begins at index 1,
    // AIM9.
    int at = 0;
    for (int i = 0; i < kCycleLength; ++i) {
        at = kCycle[i] == weapons.weaponOfChoice ? i : at;
    }
    // Starts one past the current kind and wraps round: from AIM120 at index 2 the first try is (2
    // + 1) % 9 = 3, AGM65. The ninth try is the current kind itself, so if nothing else is left
    // the call still answers 1 with the choice unchanged.
    for (int tries = 1; tries <= kCycleLength; ++tries) {
        if (SelectWeapon(kCycle[(at + tries) % kCycleLength]) == 1) {
            return 1;
        }
    }
    return 0;
}

int AvAirplaneStores::HasBomb() const
{
    return weapons.numB500 > 0 || weapons.numB250 > 0;
}

int AvAirplaneStores::HasAAM() const
{
    return weapons.numAIM9 > 0 || weapons.numAIM120 > 0;
}

int AvAirplaneStores::HasAGM() const
{
    return weapons.numAGM65 > 0;
}

// The hardpoint with the most weapons of the kind (the lowest index on
// equal counts); -1 when none holds it.
static int FullestHardpoint(const KwArray<AvHardpointLoad, 2> &loads, int kind)
{
    int best = -1;
    for (int i = 0; i < loads.GetN(); ++i) {
        if (loads[i].kind == kind && loads[i].count > 0 && (best < 0 || loads[i].count > loads[best].count)) {
            best = i;
        }
    }
    return best;
}

// Points into the caller's own counters, so a decrement through the result changes the stock
// directly. Null for the gun, smoke and unlisted kinds; callers must test for it.
static int *CountOfKind(AvAirplaneWeapons &s, int kind)
{
    switch (kind) {
    case AVWEAPON_AIM9: return &s.numAIM9;
    case AVWEAPON_AGM65: return &s.numAGM65;
    case AVWEAPON_B500: return &s.numB500;
    case AVWEAPON_ROCKET: return &s.numRocket;
    case AVWEAPON_FLARE: return &s.numFlare;
    case AVWEAPON_AIM120: return &s.numAIM120;
    case AVWEAPON_B250: return &s.numB250;
    default: return nullptr;
    }
}

// Takes one weapon off the books without launching it. Total and hardpoint are checked separately,
// so neither drops below zero when the other has none.
void AvAirplaneStores::DeductWeapon(int kind)
{
    int *count = CountOfKind(weapons, kind);
    if (count != nullptr && *count > 0) {
        --*count;
    }
    int h = FullestHardpoint(weapons.hardpointLoads, kind);
    if (h >= 0) {
        --weapons.hardpointLoads[h].count;
    }
}

int AvAirplaneStores::FireWeapon(int &bayRequest, double t, AvWeaponHolder &holder, AvExistence *owner, int kind)
{
    bayRequest = 0;
    const bool bomb = kind == AVWEAPON_B500 || kind == AVWEAPON_B250;
    // A bomb carried inside waits for the door to be at least 95 percent open. The caller learns
    // through bayRequest that the door is wanted, and no stock is spent, so the release has to be
    // asked for again.
    if (bomb && data.bombInBay == 1 && status.bombBayDoor < 0.95) {
        bayRequest = 1;
        return 0;
    }
    int *count = CountOfKind(weapons, kind);
    if (count == nullptr || *count <= 0) {
        return 0;  // guns fire through UpdateGuns; smoke is never launched
    }
    // Stays -1 for a kind without a hardpoint bit or with no loaded hardpoint. The weapon then
    // leaves from the airplane's origin, except a flare, which has its own position.
    const int h = GetHardpointBit(kind) != 0 ? FullestHardpoint(weapons.hardpointLoads, kind) : -1;
    KwVec3 local(0, 0, 0);
    if (kind == AVWEAPON_FLARE) {
        local = data.flarePosition;
    } else if (h >= 0 && h < data.hardpoints.GetN()) {
        local = data.hardpoints[h].position;
    }
    const KwVec3 at = status.matrix * local;

    // Above MANESPD2 along the velocity, at or below MANESPD1 along the nose,
    // blended between; always with the airplane's bank.
    KwAttitude att = status.attitude;
    KwVec3 nose, along = status.velocity;
    status.attitude.ComputeForward(nose);
    // Normalize also turns the velocity into a unit vector, which the blend below needs to weigh
    // it equally with the nose. With no usable velocity the airplane's own attitude is kept.
    if (along.Normalize() == KWOK && status.speed > data.maneuverSpeed1) {
        // With speeds 1 and 2 at 100 and 200, a speed of 150 gives l = 0.5, half velocity and half
        // nose. If speed 2 is not above speed 1, l is 1, which avoids dividing by zero or a
        // negative span.
        double l = data.maneuverSpeed2 > data.maneuverSpeed1
                       ? (status.speed - data.maneuverSpeed1) / (data.maneuverSpeed2 - data.maneuverSpeed1)
                       : 1.0;
        l = l > 1.0 ? 1.0 : l;
        KwAttitude dir(0, 0, 0);
        if (dir.AlignToForward(along * l + nose * (1.0 - l)) == KWOK) {
            att = KwAttitude(dir.h(), dir.p(), status.attitude.b());
        }
    }

    int slot = -1;
    switch (kind) {
    case AVWEAPON_B500: case AVWEAPON_B250:
        slot = holder.DropBomb(t, kind, at, status.velocity, 340.0, kind == AVWEAPON_B500 ? 50 : 35, owner, 1);
        break;
    case AVWEAPON_FLARE:
        slot = holder.DispenseFlare(t, at, status.velocity, 120.0, 1000.0, owner, 1);
        break;
    default: {
        // These defaults serve AIM9. AIM120 replaces the values but keeps the air target, while a
        // rocket has neither a target nor a seeker cone.
        MissileValues v{1020.0, 5000.0, KW_PI / 2.0, KW_PI / 6.0, 12};
        AvExistence *target = weapons.aamTarget;
        if (kind == AVWEAPON_AGM65) {
            v = MissileValues{340.0, data.agmRange, KW_PI / 2.0, 0.3490658503988659, 12};
            target = weapons.agmTarget;
        } else if (kind == AVWEAPON_ROCKET) {
            v = MissileValues{800.0, data.rocketRange, KW_PI / 2.0, 0.0, 10};
            target = nullptr;
        } else if (kind == AVWEAPON_AIM120) {
            v = MissileValues{1360.0, 30000.0, 1.3089969389957472, KW_PI / 6.0, 12};
        }
        slot = holder.FireMissile(t, kind, at, att, status.speed, v.maxSpeed, v.range, v.turnRate, v.seekerCone,
                                  v.power, owner, target, 1);
        // Rockets are left out, so lastLaunchedWeapon keeps naming the latest guided missile.
        if (slot >= 0 && kind != AVWEAPON_ROCKET) {
            weapons.lastLaunchedWeapon = slot;
        }
    }
    }
    if (slot < 0) {
        return 0;  // the pool is full: the weapon stays on the airplane
    }
    // Stock is lowered only now that the holder has given a slot. The pointer was checked above,
    // and h still names the hardpoint that supplied the launch point.
    --*count;
    if (h >= 0) {
        --weapons.hardpointLoads[h].count;
    }
    return 1;
}

// The first press found ends the call, and the buttons after it are not asked. kindFired is set
// before the release is tried, so it means a launch only when the answer is 1; without a weapon
// press it is left untouched.
int AvAirplaneStores::FireWeaponByButton(int &bayRequest, int &kindFired, double t, AvWeaponHolder &holder,
                                           AvExistence *owner)
{
    bayRequest = 0;
    struct Trigger
    {
        AvTriggerButton *button;
        int kind;
    };
    const Trigger pressed[] = {{&triggers.fireWeaponButton, weapons.weaponOfChoice},
                                {&triggers.fireAAMButton, AVWEAPON_AIM9},
                                {&triggers.fireAGMButton, AVWEAPON_AGM65},
                                {&triggers.fireRocketButton, AVWEAPON_ROCKET}};
    for (const Trigger &tr : pressed) {
        if (tr.button->TakePress() == 1) {
            kindFired = tr.kind;
            return FireWeapon(bayRequest, t, holder, owner, tr.kind);
        }
    }
    if (triggers.dropBombButton.TakePress() == 1 && HasBomb() == 1) {
        // B500 goes first; B250 is dropped only when no B500 is left.
        kindFired = weapons.numB500 > 0 ? AVWEAPON_B500 : AVWEAPON_B250;
        return FireWeapon(bayRequest, t, holder, owner, kindFired);
    }
    if (triggers.dispenseFlareButton.TakePress() == 1) {
        kindFired = AVWEAPON_FLARE;
        return FireWeapon(bayRequest, t, holder, owner, AVWEAPON_FLARE);
    }
    if (triggers.cycleWeaponButton.TakePress() == 1) {
        SelectNextWeapon();
    }
    return 0;
}

// Solves y + vy * t - g * t * t / 2 = 0 for the fall to height zero, without drag. From 490.35 m
// in level flight, e is 98.07 squared and t is 10 s, so at 100 m/s the bomb lands 1000 m ahead.
// When it answers 0, p is not written.
int AvAirplaneStores::ComputeBombImpactPoint(KwVec3 &p, const KwVec3 &wind) const
{
    const double y = status.position.y(), vy = status.velocity.y();
    const double e = vy * vy + 2.0 * kFallGravity * y;
    // No real root: the airplane is below height zero and not climbing fast enough to reach it.
    if (e < 0.0) {
        return 0;
    }
    double t = (sqrt(e) + vy) / kFallGravity;
    if (t < 0.0) {
        t = (-sqrt(e) + vy) / kFallGravity;
    }
    if (t < 0.0) {
        return 0;
    }
    p = status.position + (status.velocity + wind) * t;
    // The product above leaves gravity out, so its height means nothing and is replaced by the
    // ground's.
    p.SetY(0.0);
    return 1;
}

void AvAirplaneStores::DrawMountedWeapons(int coarse, const KwMatrix4x4 &view, const KwMatrix4x4 *placement) const
{
    const KwMatrix4x4 &m = placement != nullptr ? *placement : status.matrix;
    // Loads and hardpoints are paired by index, and the shorter array sets the end.
    for (int i = 0; i < data.hardpoints.GetN() && i < weapons.hardpointLoads.GetN(); ++i) {
        const AvHardpointLoad &load = weapons.hardpointLoads[i];
        int kind = load.kind;
        bool visible = (data.aamVisible == 1 && (kind == AVWEAPON_AIM9 || kind == AVWEAPON_AIM120)) ||
                       (data.agmVisible == 1 && kind == AVWEAPON_AGM65) ||
                       (data.bombVisible == 1 && (kind == AVWEAPON_B500 || kind == AVWEAPON_B250)) ||
                       (data.rocketVisible == 1 && kind == AVWEAPON_ROCKET);
        if (load.count > 0 && visible) {
            avVisualDrawing.Get().DrawWeaponShape(kind, coarse == 1 ? AVWEAPONSHAPE_COARSE : AVWEAPONSHAPE_MOUNTED,
                                                  view, m * data.hardpoints[i].position, status.attitude);
        }
    }
}
