#ifndef AVROTATIONMODEL_H
#define AVROTATIONMODEL_H

// The rotation model of an airplane. It is not a rigid-body moment model:
// each axis gets an angular acceleration from the error between a commanded
// quantity and the present one, with the gains of the aerodynamics
// (avaeromodel.h) scaled by speed:
//   pitch: commanded angle of attack ((elevator + trim) x MXIPTAOA, 2 or 4
//          degrees less on the ground, at least the standing angle of a
//          nose-wheel airplane) against the angle of attack, damped by
//          CPITSTAB; none for a helicopter;
//   yaw:   commanded sideslip (MXIPTSSA x effective rudder) against the
//          sideslip, damped by CYAWSTAB; rolling backward the airplane
//          steers toward pi minus the command, as a reversing vehicle does;
//   roll:  commanded roll rate (MXIPTROL x aileron) against the roll rate.
// Post-stall values (PSTMPTCH, PSTMYAW_, PSTMROLL) add control at any speed.
// A spinning wreck pitches down and rolls; a flat spin turns. Writes the
// angular-acceleration slice; on the ground the wheels hold the bank.

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/model/avaeromodel.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvRotationInputs
{
    AvAeroInputs aero;            // the gains' speed and state, and the sideslip
    double elevator = 0.0, elevatorTrim = 0.0, aileron = 0.0, rudder = 0.0;  // settings, -1..1
    double effectiveRudder = 0.0;  // the rudder with its automatic term
    int airplaneState = AVSTATE_FLYING;
    int onGround = 0;             // 1 in the ground states
    int aoaHeld = 0;              // 1 on a carrier's catapult or arresting wire
    double brake = 0.0, throttle = 0.0;  // positions, 0..1
    double angleOfAttack = 0.0;   // rad
    KwAttitudeSinCos attitude;    // with the status's kept sines; read in a spin only
    KwVec3 velocity;              // m/s, world; read on the ground and in a flat spin only
    KwMatrix4x4 inverseMatrix;    // world to airplane; read on the ground only
    double pitchRate = 0.0, yawRate = 0.0, rollRate = 0.0;  // rad/s
};

class AvRotationModel
{
public:
    AvRotationModel(const AvAirplaneData &data, const AvRotationInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvRotationInputs>>
    AvRotationModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    // (elevator + trim) x MXIPTAOA; 0 while held on a carrier's deck.
    double GetCommandedAOA() const;
    // On the ground (onGround 1), unless rolling off the runways, the roll
    // rate is 0.
    static void HoldRollOnGround(AvAirplaneKinematics &motion, int onGround, int overrunFlag);
    void Compute(AvAirplaneAngularAccelerations &out) const;

private:
    void ComputeSpin(AvAirplaneAngularAccelerations &out) const;
    void ComputeFlatSpin(AvAirplaneAngularAccelerations &out) const;
    double PitchTarget() const;
    double YawTarget(double slipTarget) const;
    void AddPostStallAuthority(AvAirplaneAngularAccelerations &out) const;

    const AvAirplaneData &data;
    AvRotationInputs in;
};

#endif
