#ifndef AVSIMSTEPPER_H
#define AVSIMSTEPPER_H

// AvSimStepper: the running flight's time. It prepares a filled flight and
// ends it, owns the flight's clock with the frame timer, the autopilots'
// 0.025 s clock and the record timers, and runs one frame: sub-steps of
// movement, store replay, autopilots, user control, record samples and
// player sounds; then the collision tests, the end timer, the engine sound
// and the drawing; then the lattice refresh (avsimstepper.cpp).
//
// It moves the objects of the table through their own flight dynamics and
// the hooks (weapons, explosions, ground behaviour, sounds, drawing, clock).
// It hands the simulation itself only to those whose contract takes it,
// the autopilots and the hooks, and calls nothing on it.

#include "core/kwarray.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/shared/avsimstepinput.h"

class AvAirplane;
class AvExistence;
class AvGround;
class AvGroundProperty;
class AvSimConditions;
class AvSimHookSlot;
class AvSimMessages;
class AvSimObjects;
class AvSimQueries;
class AvAutopilotSimulation;
class KwVec3;
struct AvLatticeElement;
struct AvSimControls;

// The longest frame the frame timer hands out, s.
const double AVSIMULATION_MAX_FRAME = 0.1;

class AvSimStepper
{
public:
    AvSimStepper(AvAutopilotSimulation &pilots, AvSimObjects &objects, const AvSimQueries &terrain,
                 AvSimConditions &conditions, AvSimControls &controls, AvSimMessages &messages,
                 AvSimHookSlot &hooks);
    AvSimStepper(const AvSimStepper &) = delete;
    AvSimStepper &operator=(const AvSimStepper &) = delete;

    // ---- lifecycle (avsimstepperlife.cpp) ----
    // Gets a filled flight ready to run: clocks and messages reset, stores
    // emptied, one movement pass of 0 s, first record samples, ILS and VOR
    // lists rebuilt. 1. The progress lines go to the console once a flight:
    // a flight prepared again before its end (the saver prepares its
    // landing once to set it up and once to start it) repeats them only on
    // the verbose channel.
    int PrepareSimulation();
    int TerminateSimulation();  // the stores merge their records; 1
    // TerminateSimulation, then the window messages handled and every
    // queued key press dropped, so none reaches what comes next; 1.
    int TerminateAndFlushKeys();

    // ---- the frame (avsimstepper.cpp) ----
    AvSimClock &GetClock()
    {
        return clock;
    }
    const AvSimClock &GetClock() const
    {
        return clock;
    }
    // Seconds since the previous call, at least 0.01 s (the caller's thread
    // sleeps 5 ms when frames come faster) and at most AVSIMULATION_MAX_FRAME
    // s, so that a stall never integrates one long step; 0.02 s when the
    // tick counter wrapped during the wait.
    double GetFrameTime();
    // One frame: sub-steps of movement, store replay, autopilots on their
    // 0.025 s clock, user control and records; then the collision tests;
    // then (unless input.noDraw) the end timer, engine sound and drawing;
    // then the lattice update, whose result it returns.
    int SimulateOneStep(const double &frameTime, const AvStepInput &input);
    void MoveObjects(const double &dt);
    void RunAutopilots(const double &elapsed);
    void UpdateEndTime();
    void SetEngineSound(int idle);
    // One sample of every airplane (ground object) at time t; unchanged
    // objects add none unless force is 1.
    void RecordFlight(const double &t, int force);
    void RecordGround(const double &t, int force);
    double GetHighestGroundTop() const
    {
        return highestGroundTop;
    }

    // ---- collisions and crashes (avsimsteppercollision.cpp) ----
    void CheckObjectCollision(const double &frameTime);
    void CheckTerrainCollision();
    // 1 when the spheres overlap and the placed shells intersect (the two
    // explosions and the blast sound made), else 0.
    int CollideObjects(AvExistence *a, AvExistence *b);
    // Levels a negative pitch, starts the crash explosion, kills with the
    // cause while the crash-kill option is on, and plays the crash sound.
    void CrashAirplane(AvAirplane *airplane, int cause);
    // The fields' meshes and runways against the airplane: 1 and the cause
    // (5 landed off the paved area, 7 a field mesh or the field's ground)
    // when it crashed; an airplane rolling off the paved area is overrun
    // (cause 6) and 0 is returned.
    int CheckFieldCollision(int &cause, AvAirplane &airplane);

private:
    AvAutopilotSimulation &pilots;  // what the autopilots ask, the same simulation
    AvSimObjects &objects;
    const AvSimQueries &terrain;
    AvSimConditions &conditions;
    AvSimControls &controls;
    AvSimMessages &messages;
    AvSimHookSlot &hooks;
    AvSimClock clock;
    double highestGroundTop = -10000.0;  // of the ground objects, by the last movement pass
    double nextFlightRecordTime = 0.05, nextGroundRecordTime = 1.0;
    double nextAutopilotTime = 0.025, lastAutopilotTime = 0.0;
    double gearHistory[3] = {0.0, 0.0, 0.0};  // current, previous, older
    unsigned lastTickCount = 0;
    int preparationSaid = 0;  // 1 once this flight's preparation was on the console

    void PreparePlayerControls();
    void RunSubStep(double step, const AvStepInput &input);
    void PlayPlayerSounds();
    void MoveAirplane(AvAirplane &a, double dt, AvGroundProperty *const *carriers, int numCarriers);
    void MoveGround(AvGround &g, double dt);
    void FireAirplaneWeapons(AvAirplane &a, double dt);
    // The properties of the runways and carriers (the ILS list), held
    // inside the array for a field's few: no heap block every frame.
    using AvCarrierList = KwArray<AvGroundProperty *, 8>;
    int CarrierProperties(AvCarrierList &carriers) const;
    void GatherTurretTargets(AvAirplane &a, KwArray<AvAirplane *> &air, KwArray<AvGround *> &ground);
    void CollideWithNeighbors(AvAirplane &s);
    // The pairs of s with the objects of one lattice element, within reach
    // of its position at and radius reach.
    void CollideInElement(AvAirplane &s, const AvLatticeElement &e, double reach, const KwVec3 &at, int lowEnough);
    void DamageByCollision(AvExistence &object, int amount);
    void CheckShellAgainstFloor(AvAirplane &a);
};

#endif
