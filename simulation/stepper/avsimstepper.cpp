// The frame step: the frame timer, the sub-steps of one frame (movement,
// store replay, autopilots on their own 0.025 s clock, user control,
// records, player sounds), then the collision tests, the end timer, the
// engine sound, the drawing and the lattice refresh, in this order.

#include <math.h>

#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/shared/avsimulationhooks.h"
#include "world/airplane/avautopilot.h"
#include "world/weapons/avweapontype.h"

namespace {

// Turns host time into flight time and carries the flight through one frame. GetFrameTime measures
// the frame and SimulateOneStep cuts it into sub-steps. RunSubStep moves everything while
// clock.now still holds the sub-step's start, then advances it, so shots are stamped with the
// start, autopilots and record samples with the end. Objects in playback follow their records and
// are left out of the movement pass's firing and of the recording. The turrets search the lattice
// as the previous frame left it, because its refresh comes last.
const double kMinSubStep = 0.025;        // s
const double kAutopilotInterval = 0.025;  // s of simulated time
const double kFlightRecordInterval = 0.05;
const double kGroundRecordInterval = 1.0;
const double kMinFrame = 0.01;     // s; faster frames wait
const double kWrappedFrame = 0.02;  // s, when the tick counter wrapped
const double kSmokeInterval = 0.15;
const double kEndDelay = 3.0;  // s between the player's crash and the end

enum {
    SOUND_GUN = 1, SOUND_MISSILE = 2, SOUND_ENGINE_LOW = 5, SOUND_ENGINE_MID = 6, SOUND_ENGINE_HIGH = 7,
    SOUND_ENGINE_MAX = 8, SOUND_BURNER = 9, SOUND_TOUCHDOWN = 10, SOUND_RETRACT_GEAR = 15,
    SOUND_EXTEND_GEAR = 16, SOUND_PROP_LOW = 17, SOUND_BOMBS_AWAY = 21, SOUND_ROCKET = 22
};

// The one-shot sound of a store leaving the player's airplane; none (-1)
// for the gun, its own or its turrets', which the background sound plays
// while it fires (SetEngineSound). Every store that is neither a missile nor
// a bomb sounds as a rocket.
int LaunchSound(int kind)
{
    if (kind == AVWEAPON_GUN) {
        return -1;
    }
    if (kind == AVWEAPON_AIM9 || kind == AVWEAPON_AIM120) {
        return SOUND_MISSILE;
    }
    return (kind == AVWEAPON_B500 || kind == AVWEAPON_B250) ? SOUND_BOMBS_AWAY : SOUND_ROCKET;
}

// Quarter steps of throttle: low, mid, high, max from the base sound up.
int ThrottleSound(double throttle, int base)
{
    // Needs four consecutive ids from base: throttle 0.6 gives base + 2, which is 7 for a jet and
    // 19 for a propeller airplane. The propeller sounds therefore take up 17 to 20, although the
    // enum names only the first.
    return base + (throttle >= 0.75 ? 3 : throttle >= 0.5 ? 2 : throttle >= 0.25 ? 1 : 0);
}

}  // namespace

// Keeps references only, so everything passed in must outlive the stepper.
AvSimStepper::AvSimStepper(AvAutopilotSimulation &p, AvSimObjects &o, const AvSimQueries &t, AvSimConditions &c,
                           AvSimControls &k, AvSimMessages &m, AvSimHookSlot &h)
    : pilots(p), objects(o), terrain(t), conditions(c), controls(k), messages(m), hooks(h)
{
}

double AvSimStepper::GetFrameTime()
{
    unsigned now = hooks->GetTickCount();
    // A count below the last one restarts the measurement at now; the elapsed time becomes 0 and
    // the wait below runs.
    if (now < lastTickCount) {
        lastTickCount = now;
    }
    const unsigned last = lastTickCount;
    double dt = (unsigned)(now - last) / 1000.0;
    int wrapped = 0;
    if (dt < kMinFrame) {
        // One sleep, then polling: if 2 ms have passed, the sleep brings it to about 7 ms and the
        // loop spins until 10 ms. The loop ends only when the tick count moves, so a replacement
        // clock has to advance between calls.
        hooks->Sleep(5);
        do {
            now = hooks->GetTickCount();
            wrapped = now < last ? 1 : 0;
            dt = (unsigned)(now - last) / 1000.0;
        } while (wrapped == 0 && dt < kMinFrame);
    }
    // The next frame is measured from the end of the wait. Time above the cap is dropped, not
    // carried over: after a stall of 2 s the flight advances 0.1 s.
    lastTickCount = now;
    if (wrapped == 1) {
        return kWrappedFrame;
    }
    return dt < AVSIMULATION_MAX_FRAME ? dt : AVSIMULATION_MAX_FRAME;
}

int AvSimStepper::SimulateOneStep(const double &frameTime, const AvStepInput &input)
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    // A paused flight keeps its clock and positions, but user control, drawing and the lattice
    // refresh still run.
    if (controls.paused == 1) {
        hooks->ProcessUserControl(hooks.Owner(), frameTime, input.controlMode);
    } else {
        // A quarter of the frame, but at least 0.025 s. A frame of 0.06 s runs as 0.025, 0.025 and
        // 0.01; one of 0.2 s as four steps of 0.05. Without accurateTime the whole frame is a
        // single step.
        const double length = frameTime / 4.0 > kMinSubStep ? frameTime / 4.0 : kMinSubStep;
        // The tolerance keeps a rounding remainder from causing one more, almost empty sub-step.
        for (double remaining = frameTime; remaining > KwTolerance;) {
            const double step = (config.accurateTime == 1 && length <= remaining) ? length : remaining;
            RunSubStep(step, input);
            remaining -= step;
        }
        CheckObjectCollision(frameTime);
        CheckTerrainCollision();
    }
    // With noDraw set the step does not start the end time either, since UpdateEndTime is called
    // only in this branch.
    if (input.noDraw != 1) {
        UpdateEndTime();
        SetEngineSound(0);
        hooks->DrawFrames(hooks.Owner(), frameTime, input.demonstration, input.showClock);
    }
    return objects.GetLattice().Update();
}

void AvSimStepper::RunSubStep(double step, const AvStepInput &input)
{
    MoveObjects(step);
    // The interval is half open and the next one begins at the same value, so a record lying
    // exactly on the boundary falls into one sub-step only.
    hooks->ReplayStores(clock.now, clock.now + step);
    clock.now += step;
    if (clock.now >= nextAutopilotTime) {
        RunAutopilots(clock.now - lastAutopilotTime);
        lastAutopilotTime = clock.now;
        // Counted from now, not from the time that was due, so missed runs are not made up: a
        // sub-step of 0.1 s gives one run with elapsed 0.1, not four.
        nextAutopilotTime = clock.now + kAutopilotInterval;
    }
    if (input.demonstration != 1 && input.noDraw != 1 && input.controlMode != 1) {
        hooks->ProcessUserControl(hooks.Owner(), step, input.controlMode);
    }
    if (input.record == 1 && nextFlightRecordTime < clock.now) {
        RecordFlight(clock.now, 0);
        nextFlightRecordTime = clock.now + kFlightRecordInterval;
    }
    if (input.record == 1 && nextGroundRecordTime < clock.now) {
        RecordGround(clock.now, 0);
        nextGroundRecordTime = clock.now + kGroundRecordInterval;
    }
    PlayPlayerSounds();
}

// Touchdown, and the gear starting to move either way.
void AvSimStepper::PlayPlayerSounds()
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr || player->IsAlive() != 1 || hooks->HasSoundPlayer() != 1) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    if (p.IsJustTouchedDown() == 1) {
        hooks->PlaySound(SOUND_TOUCHDOWN);
    }
    // The history holds the last differing gear values, so a sound starts only when the movement
    // begins or reverses. From 1, 1, 1 a reading of 0.9 plays the retract sound; at 0.8 previous
    // is 0.9 and older still 1, so previous >= older fails and nothing plays.
    double &current = gearHistory[0], &previous = gearHistory[1], &older = gearHistory[2];
    if (previous != older) {
        older = previous;
    }
    if (current != previous) {
        previous = current;
    }
    current = p.GetLandingGear();
    if (previous >= older && current < previous) {
        hooks->PlaySound(SOUND_RETRACT_GEAR);
    }
    if (previous <= older && current > previous) {
        hooks->PlaySound(SOUND_EXTEND_GEAR);
    }
}

int AvSimStepper::CarrierProperties(AvCarrierList &carriers) const
{
    const KwArray<AvGround *> &ilsList = objects.GetIlsList();
    carriers.Resize(0);
    for (int i = 0; i < ilsList.GetN(); ++i) {
        carriers.Append(&ilsList[i]->GetProperty());
    }
    return carriers.GetN();
}

void AvSimStepper::MoveObjects(const double &dt)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    const AvWeather &weather = conditions.GetWeather();
    AvCarrierList carriers;
    CarrierProperties(carriers);
    for (int i = 0; i < airplanes.GetN(); ++i) {
        // Airplanes move before the ground objects, so they meet a carrier where the previous pass
        // left it.
        MoveAirplane(*airplanes[i], dt, carriers.GetArray(), carriers.GetN());
    }
    // Starts below any real height and is raised by MoveGround; without ground objects it stays at
    // -10000.
    highestGroundTop = -10000.0;
    for (int i = 0; i < grounds.GetN(); ++i) {
        MoveGround(*grounds[i], dt);
    }
    // Ground objects have fired by now and airplanes fire afterwards, so an airplane's new weapon
    // is first moved in the next pass.
    hooks->MoveStores(clock.now, dt, weather);
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->playback != 1 && airplanes[i]->IsAlive() == 1) {
            FireAirplaneWeapons(*airplanes[i], dt);
        }
    }
    messages.CountDown(dt);
}

void AvSimStepper::MoveAirplane(AvAirplane &a, double dt, AvGroundProperty *const *carriers, int numCarriers)
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    const AvWeather &weather = conditions.GetWeather();
    AvAirplaneProperty &p = a.GetProperty();
    p.UpdateHistory(dt);
    // Saved before either branch moves the airplane, so that previousPosition and previousStep
    // describe this same step.
    a.previousPosition = a.GetPosition();
    a.previousStep = dt;
    if (a.playback == 1) {
        a.PlayRecord(clock.now + dt, dt);
    } else if (p.IsAlive() == 1) {
        p.Move(dt, carriers, numCarriers, weather);
        if (config.autoRudder == 1 && a.externallyControlled != 1) {
            p.ComputeAutoRudder(dt);
        }
        int cause = 0;
        if (p.IsJustTouchedDown() == 1 && p.CheckTouchdown(cause) == 0) {
            CrashAirplane(&a, cause);
        }
    }
    // A wreck spinning down trails smoke.
    if (p.IsAlive() == 1 && p.IsActive() != 1 && p.GetAirplaneState() != AVSTATE_OVERRUN &&
        a.nextSmokeTime < clock.now) {
        hooks->Explode(clock.now, a.GetPosition(), 0.7, 7.0, 15.0, 0, nullptr, 0);
        a.nextSmokeTime = clock.now + kSmokeInterval;
    }
    a.PlaceCollisionShell(p.GetMatrix());
}

void AvSimStepper::MoveGround(AvGround &g, double dt)
{
    g.previousPosition = g.GetPosition();
    g.previousStep = dt;
    if (g.playback == 1) {
        g.PlayRecord(clock.now + dt, dt);
    } else if (g.IsAlive() == 1) {
        g.MoveAlongPath(&terrain, dt);
    }
    // Height of the centre plus the collision radius: an object at 20 m with radius 15 m counts as
    // 35 m.
    highestGroundTop = fmax(highestGroundTop, g.GetPosition().y() + g.GetApproximatedCollideRadius());
    if (g.playback != 1) {
        hooks->FireGroundWeapons(g, clock.now, dt, g.externallyControlled != 1 ? 1 : 0);
    }
    g.PlaceCollisionShellAtPose();
}

void AvSimStepper::FireAirplaneWeapons(AvAirplane &a, double dt)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    AvFlightControl &flightControl = controls.flight;
    int bombBayRequest = 0, kind = AVWEAPON_NULL;
    if (hooks->FireAirplaneWeapons(a, clock.now, dt, bombBayRequest, kind) == 1) {
        if (&a == player && hooks->HasSoundPlayer() == 1 && LaunchSound(kind) >= 0) {
            hooks->PlaySound(LaunchSound(kind));
        }
        return;
    }
    if (bombBayRequest == 1) {
        if (&a == player) {
            // The player's lever is set together with the door below, so the two agree. The
            // waiting bomb gets its next chance when the weapons are asked again in a later pass.
            flightControl.levers.bombBayDoor = 1;
            messages.Add("Opening Bomb Bay Door");
        }
        a.GetProperty().SetBombBayDoor(1.0);
    }
}

void AvSimStepper::GatherTurretTargets(AvAirplane &a, KwArray<AvAirplane *> &air, KwArray<AvGround *> &ground)
{
    AvLattice &lattice = objects.GetLattice();
    const AvAirplaneProperty &p = a.GetProperty();
    AvLatticeCells cells;
    lattice.GetNeighborCell(cells, a.GetPosition());
    for (int i = 0; i < cells.GetN(); ++i) {
        const AvLatticeElement &e = lattice.GetElement(cells[i]);
        // Whole cell lists are appended without a filter, so they can include the airplane itself;
        // choosing a target is left to ControlTurrets.
        if (p.HasAntiAirTurret() == 1) {
            air.Append(e.airplanes.GetN(), e.airplanes.GetArray());
        }
        if (p.HasAntiGroundTurret() == 1) {
            ground.Append(e.grounds.GetN(), e.grounds.GetArray());
        }
    }
}

void AvSimStepper::RunAutopilots(const double &elapsed)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        if (a.IsAlive() == 1 && a.GetAutopilot() != nullptr) {
            a.GetAutopilot()->RunOneStep(a, &pilots, elapsed);
        }
        // Stricter than the autopilot's test: an airplane that is alive but no longer active still
        // runs its autopilot, while its gunners stop.
        if (a.GetProperty().IsActive() == 1 && a.GetProperty().HasGunnerControlledTurret() == 1) {
            KwArray<AvAirplane *> air;
            KwArray<AvGround *> ground;
            GatherTurretTargets(a, air, ground);
            if (a.externallyControlled != 1) {
                hooks->ControlTurrets(a, elapsed, air, ground);
            }
        }
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->IsAlive() == 1) {
            hooks->RunGroundStep(*grounds[i], hooks.Owner(), elapsed);
        }
    }
}

void AvSimStepper::UpdateEndTime()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *player = objects.GetPlayerAirplane();
    // An end time once set is kept, so the delay is not restarted every frame. If the player turns
    // inactive at 42 s, the end stays at 45 s.
    if (clock.end >= KwTolerance) {
        return;
    }
    if (player != nullptr && player->playback != 1 && player->GetProperty().IsActive() != 1) {
        clock.end = clock.now + kEndDelay;
    } else if (airplanes.GetN() == 0) {
        clock.end = clock.now;
    }
}

void AvSimStepper::SetEngineSound(int idle)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (hooks->HasSoundPlayer() != 1 || player == nullptr || player->IsAlive() != 1) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    int sound;
    if (p.IsFiringGun() == 1) {
        sound = SOUND_GUN;
    } else if (idle == 1) {
        sound = SOUND_ENGINE_LOW;
    } else if (p.IsJet() == 1) {
        sound = p.IsAfterburnerOn() == 1 ? SOUND_BURNER : ThrottleSound(p.GetThrottle(), SOUND_ENGINE_LOW);
    } else {
        sound = ThrottleSound(p.GetThrottle(), SOUND_PROP_LOW);
    }
    // Asked for on every drawn frame; this relies on the hook leaving a background that is already
    // playing alone.
    hooks->SetBackgroundSound(sound);
}

void AvSimStepper::RecordFlight(const double &t, int force)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        // Without force, dead airplanes are offered too, so the change to dead can still be
        // sampled; with force only living ones are.
        if (airplanes[i]->playback != 1 && (force != 1 || airplanes[i]->IsAlive() == 1)) {
            airplanes[i]->RecordState(t, force);
        }
    }
}

void AvSimStepper::RecordGround(const double &t, int force)
{
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < grounds.GetN(); ++i) {
        // The same rule as in RecordFlight; the two are separate because ground objects are
        // sampled every 1 s instead of every 0.05 s.
        if (grounds[i]->playback != 1 && (force != 1 || grounds[i]->IsAlive() == 1)) {
            grounds[i]->RecordState(t, force);
        }
    }
}
