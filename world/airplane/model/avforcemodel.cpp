/*
 * Sums lift, thrust, drag and braking into one world-frame force. Lift and thrust are built in the
 * airplane's frame and turned together; drag and braking are already in world axes and are added
 * after the turn.
 */
#include "world/airplane/model/avforcemodel.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/model/avmodelshared.h"

KwVec3 AvForceModel::Braking() const
{
    KwVec3 braking(0.0, 0.0, 0.0);
    if (in.onGround == 1) {
        KwVec3 u(in.velocity.x(), 0.0, in.velocity.z());
        // At a standstill there is no direction to brake against, and the force stays zero.
        if (u.Normalize() == KWOK) {
            double force = data.isHelicopter == 1 ? data.brakingForce : data.brakingForce * in.brake;
            braking = -force * u;
        }
    }
    return braking;
}

KwVec3 AvForceModel::ThrustDirection() const
{
    KwVec3 t;
    AvPropulsionModel(data, in.engine).GetThrustDirection(t);
    if (data.thrustReverserFactor > KwTolerance && in.thrustReverser > KwTolerance) {
        // With factor 0.5 and the reverser fully out, t becomes -0.5 t, so the vector's length
        // carries the scaling into the thrust force.
        t = -t * (data.thrustReverserFactor * in.thrustReverser);
    }
    return t;
}

void AvForceModel::Compute(AvAirplaneForces &out) const
{
    KwVec3 braking = Braking();
    KwVec3 t = ThrustDirection();
    double thrust = 0.0;
    if (in.engineStopped != 1) {
        double along = KwDot3(in.velocity, AvToWorldDirection(in.matrix, t));
        thrust = AvPropulsionModel(data, in.engine)
                     .GetThrust(in.engine.throttle, in.altitude, along, in.engine.afterburnerOn);
    }

    const AvAeroModel aero(data, in.aero);
    double a = in.angleOfAttack;
    double lift = aero.GetLift(a, in.aero.speed);
    double slip = in.aero.sideslip;
    double sa, ca, ss, cs;
    KwSinCos(a, sa, ca);
    KwSinCos(slip, ss, cs);
    // The lift direction has unit length; at zero slip and a = 0.1 it is (0, 0.995, 0.0998),
    // tilted toward the nose.
    KwVec3 local(-ss * ca * lift + thrust * t.x(), cs * ca * lift + thrust * t.y(), sa * lift + thrust * t.z());
    KwVec3 f = AvToWorldDirection(in.matrix, local);
    KwVec3 back = -in.velocity;
    if (back.Normalize() == KWOK) {
        f += aero.GetDrag(a, in.aero.speed) * back;
    }
    out.aeroForce = f + braking;
}
