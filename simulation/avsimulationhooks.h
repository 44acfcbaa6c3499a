#ifndef AVSIMULATIONHOOKS_H
#define AVSIMULATIONHOOKS_H

// AvSimulationHooks: what the simulation's frame step asks of the parts
// built around it: the weapon and explosion stores, the autopilots, the
// ground objects' own behaviour, the user control, the frame drawing, the
// sounds and the clock. Every operation of this base does nothing and
// answers "none" (the clock reads the host's steady clock), so a simulation
// left with the base runs headless, silent and unarmed.
//
// A simulation holds one hooks object, not owned (AvSimulation::SetHooks);
// the owner keeps it alive as long as the simulation uses it. The calls come
// in the order of the frame step (avsimulationstep.cpp), on the simulation's
// thread only.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvExistence;
class AvGround;
class AvSimulation;
class AvWeather;
template <class T, int N>
class KwArray;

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
    virtual void ClearStores()
    {
    }
    // Launches and explosions recorded in [from, to) start again (only while
    // records are replayed).
    virtual void ReplayStores(double, double)
    {
    }
    // Weapons in flight, then explosions, advanced by dt at the time.
    virtual void MoveStores(double, double, const AvWeather &)
    {
    }
    // Weapons against the objects (the highest ground-object top bounds the
    // ground search), then against the fields' terrain.
    virtual void CheckWeaponHits(AvSimulation &, double, double)
    {
    }
    // time, position, lifetime, the two further values, type, owner (may be
    // null), record flag.
    virtual void Explode(double, const KwVec3 &, double, double, double, int, const AvExistence *, int)
    {
    }
    // count, time, position, attitude, life.
    virtual void ThrowDebris(int, double, const KwVec3 &, const KwAttitude &, double)
    {
    }
    // Called before the object is deleted: no weapon may keep it as owner or
    // target afterwards.
    virtual void ForgetObject(const AvExistence *)
    {
    }
    // Gunner turrets, then the trigger buttons: 1 with the kind fired, else
    // 0 with bombBayRequest 1 when a bomb waits for the bay to open.
    virtual int FireAirplaneWeapons(AvAirplane &, double, double, int &, int &)
    {
        return 0;
    }
    // Gun fire, and with launchSam 1 a missile at the air target.
    virtual void FireGroundWeapons(AvGround &, double, double, int)
    {
    }
    // The launches and explosions of this flight join the stored records.
    virtual void MergeStoreRecords()
    {
    }

    // ---- autopilots and objects' own behaviour (every 0.025 s) ----
    // 1 when the airplane has an autopilot and it ran.
    virtual int RunAutopilot(AvAirplane &, AvSimulation &, double)
    {
        return 0;
    }
    // Aims and fires gunner turrets at the candidates of the neighbourhood.
    virtual void ControlTurrets(AvAirplane &, double, const KwArray<AvAirplane *, 1> &,
                                const KwArray<AvGround *, 1> &)
    {
    }
    virtual void RunGroundStep(AvGround &, AvSimulation &, double)
    {
    }

    // ---- the user and the screen ----
    virtual void ProcessUserControl(AvSimulation &, double, int)
    {
    }
    // The frame into the main window, then into each open child window with
    // its own view (the camera restored afterwards).
    virtual void DrawFrames(AvSimulation &, double, int, int)
    {
    }
};

#endif
