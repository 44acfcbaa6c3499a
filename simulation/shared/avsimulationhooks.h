#ifndef AVSIMULATIONHOOKS_H
#define AVSIMULATIONHOOKS_H

// AvSimulationHooks: what the simulation's frame step asks of the parts
// built around it: the weapon and explosion stores, the ground objects' own
// behaviour, the user control, the frame drawing, the sounds and the clock.
// This base runs the simulation's own stores, the airplanes' turrets and the
// ground objects' targeting, runs the simulation's user control (keys,
// joysticks and menus, AvSimulation::ProcessUserControl) and draws the
// simulation's frame into the main window and each open sub-window
// (unless the step's no-draw flag is set); it plays nothing and its clock
// reads the host's steady clock. A test or a program overrides what it wants to watch
// or replace. The autopilots are run by the step itself. What the base runs
// of its simulation it reaches through AvHookedSimulation, which the
// simulation implements; the calls that hand the simulation on hand it as
// the overriders take it, the face.
//
// A simulation holds one hooks object, not owned (AvSimulation::SetHooks),
// and attaches it to itself; a hooks object serves one simulation at a time
// and its owner keeps it alive as long as the simulation uses it. The calls
// come in the order of the frame step (avsimstepper.cpp), on the
// simulation's thread only.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvExistence;
class AvExplosionHolder;
class AvGround;
class AvSimulation;
class AvWeaponHolder;
class AvWeaponWorld;
class AvWeather;
template <class T, int N>
class KwArray;

// What the hooks' base runs of the simulation it is attached to: its
// stores, the objects the weapons hit, the user control and the drawing of
// its windows.
class AvHookedSimulation
{
public:
    virtual AvWeaponHolder *GetWeaponStore() const = 0;  // null only when memory ran out
    virtual AvExplosionHolder *GetExplosionStore() const = 0;
    virtual const AvWeaponWorld &GetWeaponWorld() const = 0;
    virtual int IsPlayingRecord() const = 0;
    virtual void ProcessUserControl(double dt, int controlMode) = 0;
    // The frame into the main window, then into each open child window with
    // its own view (the camera restored afterwards).
    virtual void DrawWindows(double frameTime, int demonstration) = 0;

protected:
    ~AvHookedSimulation() = default;
};

class AvSimulationHooks
{
public:
    virtual ~AvSimulationHooks() = default;

    // ---- clock ----
    virtual unsigned GetTickCount();  // ms, wraps at 2^32
    virtual void Sleep(unsigned ms);

    // ---- sound (ids of the sound player) ----
    virtual int HasSoundPlayer()  // 0: no sound is asked for at all
    {
        return 0;
    }
    virtual void PlaySound(int)
    {
    }
    virtual void StopAllSounds()
    {
    }
    virtual void SetBackgroundSound(int)  // a background already playing stays
    {
    }

    // ---- weapon and explosion stores ----
    virtual void ClearStores();
    // Launches and explosions recorded in [from, to) start again (only while
    // records are replayed).
    virtual void ReplayStores(double from, double to);
    // Weapons in flight, then explosions, advanced by dt at the time.
    virtual void MoveStores(double t, double dt, const AvWeather &weather);
    // Weapons against the objects, then against the fields' terrain.
    virtual void CheckWeaponHits(AvSimulation &sim, double t, double highestGroundTop);
    // time, position, lifetime, the two sizes, flash, owner (may be null),
    // record flag.
    virtual void Explode(double t, const KwVec3 &position, double life, double startSize, double finalSize,
                         int flash, const AvExistence *owner, int record);
    // count, time, position, attitude, life.
    virtual void ThrowDebris(int count, double t, const KwVec3 &position, const KwAttitude &attitude, double life);
    // Called before the object is deleted: no weapon may keep it as owner or
    // target afterwards (the simulation tells its stores itself).
    virtual void ForgetObject(const AvExistence *)
    {
    }
    // Guns, then the trigger buttons: 1 with the kind fired, else 0 with
    // bombBayRequest 1 when a bomb waits for the bay to open.
    virtual int FireAirplaneWeapons(AvAirplane &a, double t, double dt, int &bombBayRequest, int &kind);
    // Gun fire, and with launchSam 1 a missile at the air target.
    virtual void FireGroundWeapons(AvGround &g, double t, double dt, int launchSam);
    // The launches and explosions of this flight join the stored records.
    virtual void MergeStoreRecords();

    // ---- objects' own behaviour (every 0.025 s, beside the autopilots) ----
    // Aims and fires gunner turrets at the candidates of the neighbourhood.
    virtual void ControlTurrets(AvAirplane &a, double elapsed, const KwArray<AvAirplane *, 1> &,
                                const KwArray<AvGround *, 1> &);
    // Targets, aims and drives the ground object.
    virtual void RunGroundStep(AvGround &g, AvSimulation &sim, double elapsed);

    // ---- the user and the screen ----
    // The player's keys, joysticks and menus for the step (dt, control
    // mode); the base runs the simulation's own.
    virtual void ProcessUserControl(AvSimulation &sim, double dt, int controlMode);
    // The frame into the main window, then into each open child window with
    // its own view (the camera restored afterwards).
    virtual void DrawFrames(AvSimulation &sim, double frameTime, int demoMode, int replayDraw);

    // The simulation whose stores the base runs; set by its hook slot.
    void Attach(AvHookedSimulation *s)
    {
        owner = s;
    }

private:
    AvHookedSimulation *owner = nullptr;
};

// The hooks a simulation runs with: those set, else its own base. The
// simulation's parts call through the slot (hooks->PlaySound(...)), so a
// change of hooks reaches all of them at once.
class AvSimHookSlot
{
public:
    // The owner twice, as the calls hand it on and as the base runs it.
    AvSimHookSlot(AvSimulation *owner, AvHookedSimulation *host) : owner(owner), host(host)
    {
        base.Attach(host);
    }
    AvSimHookSlot(const AvSimHookSlot &) = delete;
    AvSimHookSlot &operator=(const AvSimHookSlot &) = delete;
    void Set(AvSimulationHooks *h)  // null: the base
    {
        current = h != nullptr ? h : &base;
        current->Attach(host);
    }
    AvSimulationHooks *operator->() const
    {
        return current;
    }
    AvSimulationHooks &operator*() const
    {
        return *current;
    }
    // The simulation the calls that hand one on are about (the owner).
    AvSimulation &Owner() const
    {
        return *owner;
    }

private:
    AvSimulation *owner;
    AvHookedSimulation *host;
    AvSimulationHooks base;
    AvSimulationHooks *current = &base;
};

#endif
