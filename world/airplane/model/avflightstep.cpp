#include "world/airplane/model/avflightstep.h"

#include <math.h>

#include "core/kwlog.h"
#include "world/airplane/avairplanenetwork.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/model/avairplanemodels.h"
#include "world/airplane/model/avflightstatemodel.h"
#include "world/airplane/model/avmodelshared.h"
#include "world/sky/avweather.h"

// The Runge-Kutta step's stages: air data, mass, forces and rotation at the
// kinematics the integrator set.
class AvFlightStep::Derivatives : public AvFlightDerivatives
{
public:
    explicit Derivatives(AvFlightStep &step) : step(step)
    {
    }
    void Evaluate(KwVec3 &force, KwVec3 &angular) override
    {
        AvAirplaneStatus &s = step.p.status;
        AvAirDataOf(step.p).Update(s);
        AvMassOf(step.p).UpdateMassAndGravity(s);
        step.ComputeForces();
        step.ComputeRotation();
        force = s.aeroForce + s.gravityForce;
        angular.Set(s.pitchAcceleration, s.yawAcceleration, s.rollAcceleration);
    }

private:
    AvFlightStep &step;
};

void AvFlightStep::Run(double dt, AvGroundProperty *const *carriers, int numCarriers, const AvWeather &weather)
{
    if (!isfinite(dt) || dt < 0.0) {
        return;
    }
    AvAirplaneStatus &s = p.status;
    AvFlightStateModel::SavePreviousState(s, s);
    HoldOverrun();
    RampActuators(dt);
    AvRunControllersOf(p, dt);
    AvEngageAfterburnerOf(p);
    AvAirDataOf(p).Update(s);
    // The fuel is the mass slice's, not an input of the mass model: one
    // binding burns it and weighs the airplane.
    const AvMassModel mass = AvMassOf(p);
    mass.BurnFuel(s, AvPropulsionOf(p).GetFuelFlow(), dt);
    mass.UpdateMassAndGravity(s);
    ComputeForces();
    Translate(dt);
    ComputeRotation();
    // The turn writes the rates and the attitude, the corrections the
    // position and the matrix stage the matrices, none of which the motion
    // model reads: bound once, it drifts the airplane too, unless the deck
    // moved it meanwhile.
    const AvMotionModel turning = AvTurningOf(p);
    turning.IntegrateRates(s, dt);
    AvStepPositionCorrections(s, s.position, dt);
    s.UpdateMatrix();
    // Off every deck and without a carrier to land on the deck model does
    // nothing; its inputs (the matrix among them) are not made.
    if (AvDeckModel::HasWork(p.contact, carriers, numCarriers) == 1) {
        AvDeckOf(p).Update(p.contact, s, s, &p, dt, carriers, numCarriers);
        AvTurningOf(p).DriftWithWind(s, dt, weather.GetWind());
    } else {
        turning.DriftWithWind(s, dt, weather.GetWind());
    }
    AvGroundContactOf(p).Update(s, s, s, p.contact, dt);
    // The stall writes only the state, which the load factor does not read.
    const AvEnvelopeModel envelope = AvEnvelopeOf(p, s.mass);
    envelope.TestStall(s);
    envelope.UpdateLoadFactorAndSideForce(s);
    UndoNonFiniteStep();
}

void AvFlightStep::RunRungeKutta(double dt)
{
    Derivatives derivatives(*this);
    AvMotionOf(p).MoveRungeKutta(p.status, dt, derivatives);
}

// An overrun airplane stands still with its engine cut.
void AvFlightStep::HoldOverrun()
{
    AvAirplaneStatus &s = p.status;
    if (s.airplaneState == AVSTATE_OVERRUN) {
        AvControlSettingsOf(p).CutEngine(p.controls);
        s.velocity.Set(0.0, 0.0, 0.0);
        s.speed = 0.0;
    }
}

void AvFlightStep::RampActuators(double dt)
{
    AvActuatorsOf(p).Ramp(p.status, p.weapons.turretStates, dt);
}

void AvFlightStep::ComputeForces()
{
    AvCutStoppedEngineOf(p);
    AvForcesOf(p).Compute(p.status);
}

// A total mass of 0 or less has no acceleration: the airplane coasts. The
// mass stage before has found the total weight (the mass slice's mass).
void AvFlightStep::Translate(double dt)
{
    const AvMotionModel motion = AvMotionOf(p, p.status.mass);
    if (motion.Translate(p.status, dt) == 0 && (p.stepProblemsReported & AVSTEP_ZERO_MASS) == 0) {
        p.stepProblemsReported |= AVSTEP_ZERO_MASS;
        KwLog(KWLOG_WARNING, "%s: total mass %g kg is not positive; the airplane cannot accelerate\n",
              p.data.identifier, AvTotalWeightOf(p));
    }
}

void AvFlightStep::ComputeRotation()
{
    AvAirplaneStatus &s = p.status;
    AvRotationModel::HoldRollOnGround(s, AvIsGroundState(s.airplaneState), s.overrunFlag);
    AvRotationOf(p).Compute(s);
}

// A value that left the finite range (from data the loader let through)
// would spread to every later step; the step is taken back instead.
void AvFlightStep::UndoNonFiniteStep()
{
    if (AvEnvelopeModel::UndoNonFiniteStep(p.status, p.controls) == 1 &&
        (p.stepProblemsReported & AVSTEP_NON_FINITE) == 0) {
        p.stepProblemsReported |= AVSTEP_NON_FINITE;
        KwLog(KWLOG_ERROR, "%s: the flight step produced a non-finite value; the step is undone\n",
              p.data.identifier);
    }
}
