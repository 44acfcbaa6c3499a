#ifndef AVMOTIONMODEL_H
#define AVMOTIONMODEL_H

// The integration of an airplane's motion. Translation is a point mass:
// velocity += (force + gravity) / mass x dt, then position += velocity x dt;
// a mass of 0 or less gives no acceleration, and a braked (or helicopter)
// airplane slower than 0.083 m/s on the ground is held still. Rotation: the
// rates grow by their accelerations, then the attitude pitches up, turns
// left and banks by rate x dt. The wind drifts a flying airplane by itself
// and one on the ground by the fifth power of its speed's fraction of
// MANESPD2, so a parked airplane does not drift. The fourth-order
// Runge-Kutta step evaluates the derivatives through AvFlightDerivatives.
// Writes the kinematics slice.

#include "geometry/kwvec.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvMotionInputs
{
    KwVec3 aeroForce, gravityForce;  // N, world
    double totalMass = 0.0;          // kg
    double speed = 0.0, horizontalSpeed = 0.0;  // m/s, of the air data
    int airplaneState = AVSTATE_FLYING;
    int onGround = 0;    // 1 in the ground states
    double brake = 0.0;  // position, 0..1
    double pitchAcceleration = 0.0, yawAcceleration = 0.0, rollAcceleration = 0.0;  // rad/s^2
};

// What the Runge-Kutta step asks at each of its stages.
class AvFlightDerivatives
{
public:
    virtual ~AvFlightDerivatives() = default;
    // The force (N, world, gravity included) and the accelerations of the
    // pitch, yaw and roll rates at the present kinematics.
    virtual void Evaluate(KwVec3 &force, KwVec3 &angular) = 0;
};

class AvMotionModel
{
public:
    AvMotionModel(const AvAirplaneData &data, const AvMotionInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvMotionInputs>>
    AvMotionModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    // 1, or 0 when the mass is not positive (the airplane coasts).
    int Translate(AvAirplaneKinematics &k, double dt) const;
    void IntegrateRates(AvAirplaneKinematics &k, double dt) const;
    void DriftWithWind(AvAirplaneKinematics &k, double dt, const KwVec3 &wind) const;
    // Turns the nose about the airplane's own up axis onto its path, flying
    // or stalled and faster than 1 m/s.
    void AlignHeadingToVelocity(AvAirplaneKinematics &k) const;
    // World, gravity included; 0 for a mass that is not positive.
    void GetAcceleration(KwVec3 &acceleration) const;
    // The translation and rotation of dt by the classical fourth-order
    // Runge-Kutta method; the matrices are left to the caller.
    void MoveRungeKutta(AvAirplaneKinematics &k, double dt, AvFlightDerivatives &derivatives) const;

private:
    const AvAirplaneData &data;
    AvMotionInputs in;
};

#endif
