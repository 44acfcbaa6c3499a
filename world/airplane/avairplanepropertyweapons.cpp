// The weapons on board of the property: forwards to its stores.

#include "world/airplane/avairplaneproperty.h"

// The returned part holds references to the property's own data, status, triggers and weapons
// records, so a write through this temporary lands in the property. The part must not outlive the
// property.
AvAirplaneStores AvAirplaneProperty::Stores()
{
    return AvAirplaneStores(data, status, triggers, weapons);
}

// A const part runs only the operations that read, so the records of a
// const property are not written through it.
const AvAirplaneStores AvAirplaneProperty::Stores() const
{
    // The part's constructor takes data, triggers and weapons by non-const reference, so a const
    // property has to cast them; status is taken as const and needs no cast. The const return type
    // then lets callers reach const operations only.
    AvAirplaneProperty &self = const_cast<AvAirplaneProperty &>(*this);
    return AvAirplaneStores(self.data, status, self.triggers, self.weapons);
}

int AvAirplaneProperty::GetWeaponOfChoice() const
{
    return Stores().GetWeaponOfChoice();
}

int AvAirplaneProperty::GetNumWeapon(int kind) const
{
    return Stores().GetNumWeapon(kind);
}

// Changes only the limit in the data record: weapons already loaded above a lowered limit stay on
// board until a later load or unload.
int AvAirplaneProperty::SetMaxNumWeapon(int kind, int n)
{
    return Stores().SetMaxNumWeapon(kind, n);
}

int AvAirplaneProperty::GetHardpointBit(int kind)
{
    return AvAirplaneStores::GetHardpointBit(kind);
}

// n counts ints, not pairs, and an unpaired last int is left alone: with n = 5 only the counts at
// indices 1 and 3 can be zeroed.
void AvAirplaneProperty::ZeroWeaponCount(int n, int *pairs, int kind)
{
    AvAirplaneStores::ZeroWeaponCount(n, pairs, kind);
}

double AvAirplaneProperty::GetAAMRange(int kind)
{
    return AvAirplaneStores::GetAAMRange(kind);
}

double AvAirplaneProperty::GetAAMLockOnAngle()
{
    return AvAirplaneStores::GetAAMLockOnAngle();
}

double AvAirplaneProperty::GetAGMLockOnAngle()
{
    return AvAirplaneStores::GetAGMLockOnAngle();
}

void AvAirplaneProperty::GetGunPositionAndDirection(KwVec3 &position, KwVec3 &direction) const
{
    Stores().GetGunPositionAndDirection(position, direction);
}

int AvAirplaneProperty::GetLastLaunchedWeapon() const
{
    return Stores().GetLastLaunchedWeapon();
}

int AvAirplaneProperty::GetGunnerFireEnabled() const
{
    return Stores().GetGunnerFireEnabled();
}

void AvAirplaneProperty::SetGunnerFireEnabled(int enabled)
{
    Stores().SetGunnerFireEnabled(enabled);
}

double AvAirplaneProperty::GetSmokeOil() const
{
    return Stores().GetSmokeOil();
}

void AvAirplaneProperty::SetSmokeOil(double kg)
{
    Stores().SetSmokeOil(kg);
}

int AvAirplaneProperty::IsSmokeOn() const
{
    return Stores().IsSmokeOn();
}

// With limitByHardpoints at 1, four hardpoints accepting AIM9 give 4, whatever maxNumAAM says.
int AvAirplaneProperty::GetMaxNumWeapon(int kind) const
{
    return Stores().GetMaxNumWeapon(kind);
}

int AvAirplaneProperty::CountOnHardpoints(int kind) const
{
    return Stores().CountOnHardpoints(kind);
}

// Five weapons on three empty accepting hardpoints end as 2, 2, 1, or as 1, 1, 1 with two dropped
// under limitByHardpoints (rockets excepted). The counts in the weapons record are not updated
// here; LoadWeapon and SetNumWeapon do that.
void AvAirplaneProperty::LoadOntoHardpoints(int kind, int mask, int n)
{
    Stores().LoadOntoHardpoints(kind, mask, n);
}

// Adds to what is on board: with a limit of 4 and 3 loaded, asking for 2 loads one. Gun and flare
// counts do not change here; SetNumWeapon sets those.
void AvAirplaneProperty::LoadWeapon(int kind, int n)
{
    Stores().LoadWeapon(kind, n);
}

void AvAirplaneProperty::ReplaceLoadOfKind(int kind, int mask, int n)
{
    Stores().ReplaceLoadOfKind(kind, mask, n);
}

// Does not consult the kind's limit. Fifty rockets on two accepting hardpoints, with no other
// rocket places, leave a count of 50 but only 38 mounted, 19 on each.
void AvAirplaneProperty::SetNumWeapon(int kind, int n)
{
    Stores().SetNumWeapon(kind, n);
}

void AvAirplaneProperty::UnloadAllWeapon()
{
    Stores().UnloadAllWeapon();
}

// Hardpoints and their loads are parallel arrays, so both grow together; if the second append
// fails, the first is taken back.
int AvAirplaneProperty::AddHardpoint(int mask, const KwVec3 &position)
{
    return Stores().AddHardpoint(mask, position);
}

int AvAirplaneProperty::HasGroundAttackWeapon() const
{
    return Stores().HasGroundAttackWeapon();
}

int AvAirplaneProperty::SetAAMTarget(AvExistence *target)
{
    return Stores().SetAAMTarget(target);
}

// Answers null while no such missile is loaded, even if a target is still stored.
AvExistence *AvAirplaneProperty::GetAAMTarget() const
{
    return Stores().GetAAMTarget();
}

int AvAirplaneProperty::SetAGMTarget(AvExistence *target)
{
    return Stores().SetAGMTarget(target);
}

AvExistence *AvAirplaneProperty::GetAGMTarget() const
{
    return Stores().GetAGMTarget();
}

void AvAirplaneProperty::UnloadAAM()
{
    Stores().UnloadAAM();
}

void AvAirplaneProperty::UnloadAGM()
{
    Stores().UnloadAGM();
}

void AvAirplaneProperty::UnloadUnguidedWeapon()
{
    Stores().UnloadUnguidedWeapon();
}

// The order of the pairs matters, because earlier kinds take the empty hardpoints first. The
// answer is 1 even when part of the list found no place.
int AvAirplaneProperty::ApplyWeaponConfig(int n, const int *pairs)
{
    return Stores().ApplyWeaponConfig(n, pairs);
}

// Works on a copy of the loads. AIM9 x2 on the first hardpoint and B500 x1 on the second give
// (AIM9, 1), (B500, 1), (AIM9, 1).
int AvAirplaneProperty::GetWeaponConfig(KwArray<int> &pairs) const
{
    return Stores().GetWeaponConfig(pairs);
}

// The choice also feeds IsSmokeOn: with smoke chosen and oil left, holding the fire button makes
// smoke.
int AvAirplaneProperty::SelectWeapon(int kind)
{
    return Stores().SelectWeapon(kind);
}

int AvAirplaneProperty::SelectNextWeapon()
{
    return Stores().SelectNextWeapon();
}

int AvAirplaneProperty::HasBomb() const
{
    return Stores().HasBomb();
}

int AvAirplaneProperty::HasAAM() const
{
    return Stores().HasAAM();
}

int AvAirplaneProperty::HasAGM() const
{
    return Stores().HasAGM();
}

void AvAirplaneProperty::DeductWeapon(int kind)
{
    Stores().DeductWeapon(kind);
}

// The holder and owner come with each call because the part keeps references to its four records
// only.
int AvAirplaneProperty::FireWeapon(int &bayRequest, double t, AvWeaponHolder &holder, AvExistence *owner, int kind)
{
    return Stores().FireWeapon(bayRequest, t, holder, owner, kind);
}

int AvAirplaneProperty::FireWeaponByButton(int &bayRequest, int &kindFired, double t, AvWeaponHolder &holder,
                                           AvExistence *owner)
{
    return Stores().FireWeaponByButton(bayRequest, kindFired, t, holder, owner);
}

int AvAirplaneProperty::ComputeBombImpactPoint(KwVec3 &p, const KwVec3 &wind) const
{
    return Stores().ComputeBombImpactPoint(p, wind);
}

void AvAirplaneProperty::DrawMountedWeapons(int coarse, const KwMatrix4x4 &view, const KwMatrix4x4 *placement) const
{
    Stores().DrawMountedWeapons(coarse, view, placement);
}

int AvAirplaneProperty::GetPilotTurretRounds() const
{
    return Stores().GetPilotTurretRounds();
}

int AvAirplaneProperty::UpdateGuns(double t, double dt, AvWeaponHolder &holder, AvExistence *owner)
{
    return Stores().UpdateGuns(t, dt, holder, owner);
}

void AvAirplaneProperty::AimGunnerTurrets(double dt, const AvExistence *self, const AvWeaponWorld &world)
{
    Stores().AimGunnerTurrets(dt, self, world);
}
