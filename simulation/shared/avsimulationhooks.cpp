/*
 * Passes the steps of a running simulation on to its owner's weapon and explosion stores and to
 * the airplanes' and ground objects' own methods. The stores are fetched from the owner anew at
 * each call, and a missing owner or store turns that part of the call into nothing. Moving, hit
 * checks, firing and record merging are separate calls, so their order is up to the caller.
 */
#include "simulation/shared/avsimulationhooks.h"

#include <chrono>
#include <thread>

#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/sky/avweather.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

// The host's steady clock stands in until the platform layer offers the
// engine clock; it never goes back, so the frame timer's wrap rule only
// meets the 32-bit wrap.
unsigned AvSimulationHooks::GetTickCount()
{
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count starts over about every 49.7 days.
    return (unsigned)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void AvSimulationHooks::Sleep(unsigned ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// ---- the simulation's own stores -----------------------------------------

namespace {

AvWeaponHolder *Weapons(AvHookedSimulation *sim)
{
    return sim != nullptr ? sim->GetWeaponStore() : nullptr;
}

AvExplosionHolder *Explosions(AvHookedSimulation *sim)
{
    return sim != nullptr ? sim->GetExplosionStore() : nullptr;
}

}  // namespace

void AvSimulationHooks::ClearStores()
{
    if (AvWeaponHolder *w = Weapons(owner)) {
        w->Clear();
    }
    if (AvExplosionHolder *e = Explosions(owner)) {
        e->Clear();
    }
}

void AvSimulationHooks::ReplayStores(double from, double to)
{
    // Outside playback nothing happens, so a live flight's stores are not overwritten from a
    // record.
    if (owner == nullptr || owner->IsPlayingRecord() != 1) {
        return;
    }
    if (AvWeaponHolder *w = Weapons(owner)) {
        // The stores take a start and a length, not an end: 10.0 to 10.5 passes 0.5, and a replay
        // running back from 12 to 10 passes -2.
        w->PlayRecord(from, to - from, owner->GetWeaponWorld());
    }
    if (AvExplosionHolder *e = Explosions(owner)) {
        e->PlayRecord(from, to - from);
    }
}

void AvSimulationHooks::MoveStores(double t, double dt, const AvWeather &weather)
{
    if (AvWeaponHolder *w = Weapons(owner)) {
        // The weapon store takes the step before the time, the reverse of this method's own order.
        w->MoveAll(dt, t, weather.GetWind());
    }
    if (AvExplosionHolder *e = Explosions(owner)) {
        e->MoveAll(dt);
    }
}

void AvSimulationHooks::CheckWeaponHits(AvSimulation &, double t, double)
{
    // A store found here also proves the owner is not null, which the calls below rely on.
    if (AvWeaponHolder *w = Weapons(owner)) {
        w->CheckHitObjects(t, owner->GetExplosionStore(), owner->GetWeaponWorld());
        w->CheckHitGround(t, owner->GetExplosionStore(), owner->GetWeaponWorld());
    }
}

void AvSimulationHooks::Explode(double t, const KwVec3 &position, double life, double startSize, double finalSize,
                                int flash, const AvExistence *from, int record)
{
    if (AvExplosionHolder *e = Explosions(owner)) {
        e->Explode(t, position, life, startSize, finalSize, flash, from, record);
    }
}

void AvSimulationHooks::ThrowDebris(int count, double t, const KwVec3 &position, const KwAttitude &attitude,
                                    double life)
{
    if (AvWeaponHolder *w = Weapons(owner)) {
        w->AddDebrisBurst(count, t, position, attitude, life);
    }
}

// Returns 1 when something was fired, with its kind; a bomb bay request can come back through its
// own argument.
int AvSimulationHooks::FireAirplaneWeapons(AvAirplane &a, double t, double dt, int &bombBayRequest, int &kind)
{
    // Cleared first so that the early returns leave no value from an earlier airplane or step.
    bombBayRequest = 0;
    kind = 0;
    // Most airplanes carry no turret and hold no trigger at most steps.
    if (a.GetProperty().Stores().HasNothingToFire() == 1) {
        return 0;
    }
    AvWeaponHolder *w = Weapons(owner);
    if (w == nullptr) {
        return 0;
    }
    // The guns are updated before the button's weapon and whatever it does, so their firing does
    // not pause in a step that also releases a weapon.
    const int gun = a.GetProperty().UpdateGuns(t, dt, *w, &a);
    // When both fire in one step the button's weapon is the one reported; the gun's kind is given
    // only if this did not return 1.
    if (a.GetProperty().FireWeaponByButton(bombBayRequest, kind, t, *w, &a) == 1) {
        return 1;
    }
    if (gun > 0) {
        kind = AVWEAPON_GUN;
        return 1;
    }
    return 0;
}

void AvSimulationHooks::FireGroundWeapons(AvGround &g, double t, double dt, int launchSam)
{
    if (AvWeaponHolder *w = Weapons(owner)) {
        g.GetProperty().UpdateGunFire(t, dt, *w);
        // The guns run in every call, the missile only when the caller asks for it with exactly 1.
        if (launchSam == 1) {
            g.GetProperty().FireSamAtTarget(t, *w);
        }
    }
}

void AvSimulationHooks::MergeStoreRecords()
{
    if (AvWeaponHolder *w = Weapons(owner)) {
        w->CollectRecord();
    }
    if (AvExplosionHolder *e = Explosions(owner)) {
        e->CollectRecord();
    }
}

// ---- the objects' own behaviour ------------------------------------------

void AvSimulationHooks::ControlTurrets(AvAirplane &a, double elapsed, const KwArray<AvAirplane *, 1> &,
                                       const KwArray<AvGround *, 1> &)
{
    if (owner != nullptr) {
        a.GetProperty().AimGunnerTurrets(elapsed, &a, owner->GetWeaponWorld());
    }
}

void AvSimulationHooks::RunGroundStep(AvGround &g, AvSimulation &, double elapsed)
{
    if (owner != nullptr) {
        g.Step(owner->GetWeaponWorld(), elapsed);
    }
}

void AvSimulationHooks::ProcessUserControl(AvSimulation &, double dt, int controlMode)
{
    if (owner != nullptr) {
        // The owner does the work; the simulation passed in is not used.
        owner->ProcessUserControl(dt, controlMode);
    }
}

void AvSimulationHooks::DrawFrames(AvSimulation &, double frameTime, int demoMode, int)
{
    if (owner != nullptr) {
        owner->DrawWindows(frameTime, demoMode);
    }
}
