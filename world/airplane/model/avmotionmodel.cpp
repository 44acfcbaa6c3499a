/*
 * Advances position, velocity, attitude and the three turn rates by one step, changing only the
 * kinematics passed in. Translate and IntegrateRates use the forces and accelerations of the
 * inputs record once a step, while MoveRungeKutta takes only the mass from it and asks its
 * derivatives object for the rest four times. Wind drift moves the position without entering the
 * velocity, and the heading alignment turns the attitude without changing the velocity.
 */
#include "world/airplane/model/avmotionmodel.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/model/avmodelshared.h"

namespace {

// Pitch up, turn left, then bank, by the three angles (pitch, yaw, roll).
void Rotate(KwAttitude &a, const KwVec3 &angles)
{
    a.PitchUpAndTurnLeft(angles.x(), angles.y());
    a.SetB(a.b() + angles.z());
}

}  // namespace

int AvMotionModel::Translate(AvAirplaneKinematics &s, double dt) const
{
    double m = in.totalMass;
    int accelerated = 0;
    if (m > 0.0) {
        s.velocity += (in.aeroForce + in.gravityForce) / m * dt;
        accelerated = 1;
    }
    // The speed tested is the record's, not the velocity just updated, and only the horizontal
    // parts are cleared, so vertical motion goes on.
    bool heldStill = in.horizontalSpeed < kStillSpeed && in.onGround == 1 &&
                     (in.brake >= 0.9 || data.isHelicopter == 1);
    if (heldStill) {
        s.velocity.SetX(0.0);
        s.velocity.SetZ(0.0);
    }
    // The velocity is already the new one: 10 m/s gaining 2 m/s^2 over 0.1 s gives 10.2 m/s and a
    // move of 1.02 m.
    s.position += s.velocity * dt;
    return accelerated;
}

void AvMotionModel::IntegrateRates(AvAirplaneKinematics &s, double dt) const
{
    s.pitchRate += in.pitchAcceleration * dt;
    s.yawRate += in.yawAcceleration * dt;
    s.rollRate += in.rollAcceleration * dt;
    KwAttitudeSinCos turned = s.AttitudeSines();
    turned.PitchUpAndTurnLeft(s.pitchRate * dt, s.yawRate * dt);
    turned.SetB(turned.Attitude().b() + s.rollRate * dt);
    s.SetAttitude(turned);
}

void AvMotionModel::DriftWithWind(AvAirplaneKinematics &s, double dt, const KwVec3 &wind) const
{
    if (in.airplaneState == AVSTATE_FLYING) {
        s.position += wind * dt;
    } else if (in.onGround == 1) {
        // At half of maneuverSpeed2 k is 0.5 and its fifth power 0.03125, so a 10 m/s wind drifts
        // the airplane at 0.31 m/s. Without a positive maneuverSpeed2 the full wind acts.
        double k = data.maneuverSpeed2 > 0.0 ? in.speed / data.maneuverSpeed2 : 1.0;
        k = k < 1.0 ? k : 1.0;
        s.position += wind * (dt * k * k * k * k * k);
    }
}

void AvMotionModel::AlignHeadingToVelocity(AvAirplaneKinematics &s) const
{
    int state = in.airplaneState;
    if ((state != AVSTATE_FLYING && state != AVSTATE_STALL) || !(s.velocity.Length() > 1.0)) {
        return;
    }
    KwVec3 local;
    s.attitude.WorldToLocal(local, s.velocity);
    // A path to the right has a positive local x and so gives a negative left turn: local (1, 0,
    // 10) turns about 0.1 rad right.
    s.attitude.TurnLeft(KwAtan2(-local.x(), local.z()));
}

void AvMotionModel::GetAcceleration(KwVec3 &acceleration) const
{
    double m = in.totalMass;
    if (!(m > 0.0)) {
        acceleration.Set(0.0, 0.0, 0.0);
        return;
    }
    acceleration = (in.aeroForce + in.gravityForce) / m;
}

// Each stage evaluates the derivatives at the start state advanced by the
// previous stage's derivatives.
void AvMotionModel::MoveRungeKutta(AvAirplaneKinematics &s, double dt, AvFlightDerivatives &derivatives) const
{
    const KwVec3 p0 = s.position, v0 = s.velocity;
    const KwAttitude a0 = s.attitude;
    const KwVec3 r0(s.pitchRate, s.yawRate, s.rollRate);
    const double advance[4] = {0.0, dt / 2.0, dt / 2.0, dt};
    const double m = in.totalMass;
    KwVec3 velocity[4], acceleration[4], rate[4], angular[4];
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            double h = advance[k];
            s.position = p0 + velocity[k - 1] * h;
            s.velocity = v0 + acceleration[k - 1] * h;
            s.attitude = a0;
            Rotate(s.attitude, rate[k - 1] * h);
            KwVec3 r = r0 + angular[k - 1] * h;
            s.pitchRate = r.x();
            s.yawRate = r.y();
            s.rollRate = r.z();
            // The derivatives are asked at the present kinematics, so the matrix has to follow the
            // trial attitude. The first stage skips this and uses the matrix as the caller left
            // it.
            s.UpdateMatrix();
        }
        velocity[k] = s.velocity;
        rate[k].Set(s.pitchRate, s.yawRate, s.rollRate);
        KwVec3 force;
        derivatives.Evaluate(force, angular[k]);
        acceleration[k] = m > 0.0 ? force / m : KwVec3(0.0, 0.0, 0.0);
    }
    double sixth = dt / 6.0;
    // The weights 1, 2, 2, 1 add up to 6, so a steady 60 m/s over 0.1 s moves exactly 6 m. The sum
    // starts from the saved state, because s still holds the last trial stage.
    s.position = p0 + (velocity[0] + 2.0 * velocity[1] + 2.0 * velocity[2] + velocity[3]) * sixth;
    s.velocity = v0 + (acceleration[0] + 2.0 * acceleration[1] + 2.0 * acceleration[2] + acceleration[3]) * sixth;
    s.attitude = a0;
    Rotate(s.attitude, (rate[0] + 2.0 * rate[1] + 2.0 * rate[2] + rate[3]) * sixth);
    KwVec3 r = r0 + (angular[0] + 2.0 * angular[1] + 2.0 * angular[2] + angular[3]) * sixth;
    s.pitchRate = r.x();
    s.yawRate = r.y();
    s.rollRate = r.z();
}
