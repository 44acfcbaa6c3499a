/*
 * Judges the end of a flight step: whether the airplane stalls, what load factor and side force it
 * feels, and whether its state is still finite. The stall and the load history work from the
 * inputs bound at construction and write only the slice passed in. The undo is static and works on
 * the whole status and controls; it relies on previousState having been saved at the step's start.
 */
#include "world/airplane/model/avenvelopemodel.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/model/avpropulsionmodel.h"
#include "world/airplane/model/avtrackangle.h"
#include "world/data/avunits.h"

namespace {

bool Finite(double v)
{
    return isfinite(v) != 0;
}

bool Finite(const KwVec3 &v)
{
    return Finite(v.x()) && Finite(v.y()) && Finite(v.z());
}

// Of the load factors only entry 0 is tested, since it is the one computed this step; the others
// are shifted copies of earlier ones.
bool IsFiniteStep(const AvAirplaneStatus &s, const AvAirplaneControls &c)
{
    return Finite(s.position) && Finite(s.velocity) && Finite(s.attitude) && Finite(s.aeroForce) &&
           Finite(s.pitchRate) && Finite(s.yawRate) && Finite(s.rollRate) && Finite(s.pitchAcceleration) &&
           Finite(s.yawAcceleration) && Finite(s.rollAcceleration) && Finite(s.angleOfAttack) &&
           Finite(s.sideslip) && Finite(s.speed) && Finite(s.fuel) && Finite(s.lateralForce) &&
           Finite(s.loadFactorHistory[0]) && Finite(s.propellerAngle) && Finite(c.elevator) &&
           Finite(c.aileron) && Finite(c.autoRudder) && Finite(c.throttleControl) && Finite(c.spoilerControl);
}

}  // namespace

void AvEnvelopeModel::TestStall(AvAirplaneFlightState &flight) const
{
    if (flight.airplaneState != AVSTATE_FLYING || data.isHelicopter == 1) {
        return;
    }
    // Both limits are inclusive: an angle exactly at a critical value does not stall.
    if (in.angleOfAttack >= data.criticalAOANegative && in.angleOfAttack <= data.criticalAOAPositive) {
        return;
    }
    if (in.speed <= data.maneuverSpeed1 && data.thrustVectoring == 1) {
        AvPropulsionInputs engine;
        engine.nozzle = in.nozzle;
        KwVec3 t;
        AvPropulsionModel(data, engine).GetThrustDirection(t);
        // Up must be at least as large as each other component, not their sum: (0, 0.8, 0.6)
        // hangs, (0, 0.6, 0.8) stalls.
        if (t.y() >= fabs(t.x()) && t.y() >= fabs(t.z())) {
            return;  // hanging on an upward thrust
        }
    }
    flight.airplaneState = AVSTATE_STALL;
}

void AvEnvelopeModel::UpdateLoadFactorAndSideForce(AvAirplaneLoadHistory &s) const
{
    // Oldest entry first, or the newest value would be copied through the whole history.
    s.loadFactorHistory[2] = s.loadFactorHistory[1];
    s.loadFactorHistory[1] = s.loadFactorHistory[0];
    s.loadFactorHistory[0] = GetG();
    s.previousLateralForce = s.lateralForce;
    s.lateralForce = GetLateralForce();
}

double AvEnvelopeModel::GetG() const
{
    return LoadFactor(in.aeroForce, in.inverseMatrix, in.totalMass);
}

double AvEnvelopeModel::LoadFactor(const KwVec3 &aeroForce, const KwMatrix4x4 &inverseMatrix, double totalMass)
{
    double m = totalMass;
    // Written as a negation so that a NaN mass also gives 0.
    if (!(m > 0.0)) {
        return 0.0;
    }
    // The up row of the turn alone: Transform's direction turn finds all
    // three rows, each with these products in this order.
    const double *up = inverseMatrix.GetArray() + 4;
    const double y = up[0] * aeroForce.x() + up[1] * aeroForce.y() + up[2] * aeroForce.z();
    return y / (m * avGravity);
}

int AvEnvelopeModel::IsGOutOfRange() const
{
    // Exactly -3 and exactly 4 still count as in range.
    double g = GetG();
    return (g < -3.0 || g > 4.0) ? 1 : 0;
}

// The side force in the frame of the airflow: the total force turned into
// the airplane frame, then about the up axis by the sideslip of the path.
double AvEnvelopeModel::GetLateralForce() const
{
    KwVec3 f;
    // Gravity is included here, while the load factor takes the aerodynamic force alone.
    in.attitude.WorldToLocal(f, in.aeroForce + in.gravityForce);
    double e = AvTrackAngleOffNose(in.attitude, in.velocity);
    double s, c;
    KwSinCos(-e, s, c);
    // As s is -sin(e), this equals f.x cos(e) + f.z sin(e), plain f.x at e = 0.
    return c * f.x() - s * f.z();
}

int AvEnvelopeModel::UndoNonFiniteStep(AvAirplaneStatus &s, AvAirplaneControls &c)
{
    if (IsFiniteStep(s, c)) {
        return 0;
    }
    s.position = s.previousState.position;
    s.velocity = s.previousState.velocity;
    s.attitude = s.previousState.attitude;
    // Taken from the restored velocity so that the two agree.
    s.speed = s.velocity.Length();
    s.aeroForce.Set(0.0, 0.0, 0.0);
    s.pitchRate = s.yawRate = s.rollRate = 0.0;
    s.pitchAcceleration = s.yawAcceleration = s.rollAcceleration = 0.0;
    s.angleOfAttack = s.sideslip = 0.0;
    s.lateralForce = s.previousLateralForce = 0.0;
    s.loadFactorHistory[0] = s.loadFactorHistory[1] = s.loadFactorHistory[2] = 0.0;
    // The step start holds no propeller angle, fuel or settings, so finite ones keep their present
    // value.
    s.propellerAngle = Finite(s.propellerAngle) ? s.propellerAngle : 0.0;
    s.fuel = Finite(s.fuel) ? s.fuel : 0.0;
    c.elevator = Finite(c.elevator) ? c.elevator : 0.0;
    c.aileron = Finite(c.aileron) ? c.aileron : 0.0;
    c.autoRudder = 0.0;
    c.throttleControl = Finite(c.throttleControl) ? c.throttleControl : 0.0;
    c.spoilerControl = Finite(c.spoilerControl) ? c.spoilerControl : 0.0;
    s.UpdateMatrix();
    return 1;
}
