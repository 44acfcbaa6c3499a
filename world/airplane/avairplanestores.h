#ifndef AVAIRPLANESTORES_H
#define AVAIRPLANESTORES_H

// AvAirplaneStores: the weapons on board of one airplane, a part of its
// property (AvAirplaneProperty::Stores). It owns the logic of the weapons
// record (avairplanestatus.h): counts and limits, the loads on the
// hardpoints, the weapon chosen, the missiles' targets, firing by kind and
// by trigger button, the fixed guns and the turrets. It reads the type's
// data (hardpoints, limits, guns, turrets, launch values), the live status
// (pose, motion, bomb-bay door, state) and takes the buttons' presses; it
// writes the weapons record, and of the data only the hardpoints and the
// limits (AddHardpoint, SetMaxNumWeapon), as the data file's slot and limit
// keywords ask.
//
// A part is a view over the records of one property, made for each use and
// as cheap as four references; a const property gives a const part, whose
// operations only read.
//
// Weapon kinds are AvWeaponType. Missiles and bombs ride on hardpoints: each
// hardpoint accepts the kinds of its mask (GetHardpointBit) and holds one
// kind at a time; after every loading operation the missile and bomb counts
// equal what the hardpoints hold (SetNumWeapon's rocket count is the
// exception). Launches go to the simulation's weapon holder; a weapon leaves
// the airplane only when the holder took it (a full pool keeps it on
// board). Units: metres, seconds, radians, kilograms.

#include "core/kwarray.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplanestatus.h"

class AvExistence;
class AvWeaponHolder;
class AvWeaponWorld;

enum { AVWEAPONCONFIG_MAX_PAIRS = 1024 };

class AvAirplaneStores
{
public:
    AvAirplaneStores(AvAirplaneData &data, const AvAirplaneStatus &status, AvAirplaneTriggers &triggers,
                     AvAirplaneWeapons &weapons);

    // ---- counts and what each kind is (avairplanestores.cpp) ----
    int GetWeaponOfChoice() const;
    int GetNumWeapon(int kind) const;        // 0 for kinds without a count
    int SetMaxNumWeapon(int kind, int n);    // 0 for kinds without a limit
    static int GetHardpointBit(int kind);    // 0 for kinds without a bit
    // Sets to 0 the count of every (kind, count) pair of that kind.
    static void ZeroWeaponCount(int n, int *pairs, int kind);
    static double GetAAMRange(int kind);     // 5000 AIM9, 30000 AIM120, else 0
    static double GetAAMLockOnAngle();       // half angle, pi/6
    static double GetAGMLockOnAngle();       // half angle, 20 degrees
    void GetGunPositionAndDirection(KwVec3 &position, KwVec3 &direction) const;  // of the first gun
    int GetLastLaunchedWeapon() const;  // the holder's id of the last guided launch, -1
    int GetGunnerFireEnabled() const;
    void SetGunnerFireEnabled(int enabled);
    double GetSmokeOil() const;
    void SetSmokeOil(double kg);
    int IsSmokeOn() const;  // oil left, and smoke chosen and fired or the smoke button down

    // ---- loading (avairplanestores.cpp) ----
    // Without LMTBYHDP the kind's limit; with it the gun and rocket limits,
    // and for the others the hardpoints that accept the kind.
    int GetMaxNumWeapon(int kind) const;
    int CountOnHardpoints(int kind) const;  // held to the int range
    // n weapons onto the hardpoints sharing a bit with the mask: one on each
    // empty one in index order first, then piled onto those holding the
    // kind, always on the first with the smallest count (not with LMTBYHDP,
    // except rockets; at most 19 rockets a hardpoint). What finds no place
    // is dropped.
    void LoadOntoHardpoints(int kind, int mask, int n);
    // At most up to the kind's limit; the count becomes what the hardpoints
    // hold.
    void LoadWeapon(int kind, int n);
    void ReplaceLoadOfKind(int kind, int mask, int n);  // the kind's loads emptied first
    void SetNumWeapon(int kind, int n);  // gun, flare and rocket counts n; the others as loaded
    void UnloadAllWeapon();  // missiles, bombs and rockets; gun rounds, flares and smoke stay
    // A hardpoint with an empty load beside it; 0, with neither, when
    // memory runs out.
    int AddHardpoint(int mask, const KwVec3 &position);

    // ---- targets, unloading, configurations (avairplanestores.cpp) ----
    int HasGroundAttackWeapon() const;  // gun rounds, AGM65, rockets or bombs
    // Targets of the missiles: kept only while such missiles are loaded.
    int SetAAMTarget(AvExistence *target);  // 1 with AIM9 or AIM120 loaded
    AvExistence *GetAAMTarget() const;
    int SetAGMTarget(AvExistence *target);  // 1 with AGM65 loaded
    AvExistence *GetAGMTarget() const;
    void UnloadAAM();
    void UnloadAGM();
    void UnloadUnguidedWeapon();  // gun, rockets, bombs and turret rounds
    // Everything unloaded, then LoadWeapon for each (kind, count) pair of
    // the list of n ints. 1.
    int ApplyWeaponConfig(int n, const int *pairs);
    // The loads as (kind, count) pairs: one weapon from each loaded
    // hardpoint in index order, pass after pass, merged with the pair
    // before when of the same kind. At most AVWEAPONCONFIG_MAX_PAIRS pairs:
    // the rest of an absurd load is left out. 1.
    int GetWeaponConfig(KwArray<int> &pairs) const;
    // The missiles' targets of this step (avairplanestoreslockon.cpp): of
    // the living objects of the other side, the one nearest to the nose
    // inside the seeker's cone (an airplane also within its radar cross
    // section times the chosen missile's range, a ground object only when
    // it takes part in the game); null when none. self is the airplane. 1.
    int LockOn(const AvExistence *self, const AvWeaponWorld &world);

    // ---- selection and release (avairplanestoresfire.cpp) ----
    int SelectWeapon(int kind);  // 1, or 0 and the selection stays
    int SelectNextWeapon();      // the next available kind of the cycle; 0 when none is
    int HasBomb() const;
    int HasAAM() const;
    int HasAGM() const;
    // One weapon of the kind gone (a recorded launch replayed): the count and
    // the fullest hardpoint of the kind lose one.
    void DeductWeapon(int kind);
    // From the fullest hardpoint holding the kind (the flare point for
    // flares), along the velocity above MANESPD2 and the nose at or below
    // MANESPD1. 1 when launched. bayRequest is 1 when a bomb waits for the
    // bomb bay.
    int FireWeapon(int &bayRequest, double t, AvWeaponHolder &holder, AvExistence *owner, int kind);
    // The trigger stage: at most one weapon a call, on a button's press only.
    int FireWeaponByButton(int &bayRequest, int &kindFired, double t, AvWeaponHolder &holder, AvExistence *owner);
    // Where a bomb released now would strike the plane y = 0 (no drag);
    // 0 when it never would.
    int ComputeBombImpactPoint(KwVec3 &p, const KwVec3 &wind) const;
    // The mounted shapes on the loaded hardpoints (world/seams/avweapondraw.h),
    // placed by the given matrix or, when null, the airplane's.
    void DrawMountedWeapons(int coarse, const KwMatrix4x4 &view, const KwMatrix4x4 *placement) const;

    // ---- guns and turrets (avairplanestoresguns.cpp) ----
    // A firing interval of 0 or less fires one volley a step instead of
    // looping for ever; no loop fires past the last round.
    int GetPilotTurretRounds() const;
    // The gun and turret stage of one sub-step: bullets at the gun interval
    // while the trigger is held, never more than the rounds left; nothing in
    // a final state. 1 when the gun trigger or a firing pilot turret is on.
    int UpdateGuns(double t, double dt, AvWeaponHolder &holder, AvExistence *owner);
    // 1 when neither stage has anything to do: no turret and no trigger
    // button down. UpdateGuns and FireWeaponByButton then answer 0 and
    // change nothing, so a step may pass over them.
    int HasNothingToFire() const;
    // Gunner turrets choose the nearest hostile object within their limits
    // (never the airplane itself), lead it and fire when in range.
    // The simulation's objects come through its weapon-world interface.
    void AimGunnerTurrets(double dt, const AvExistence *self, const AvWeaponWorld &world);

private:
    AvAirplaneData &data;
    const AvAirplaneStatus &status;
    AvAirplaneTriggers &triggers;
    AvAirplaneWeapons &weapons;
};

#endif
