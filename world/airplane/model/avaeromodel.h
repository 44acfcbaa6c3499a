#ifndef AVAEROMODEL_H
#define AVAEROMODEL_H

// The aerodynamics of an airplane, from the coefficients of its data
// (AutoCalc's, avautocalc.h) and the surfaces' positions:
//
// Lift  = Cl x 0.5 rho v^2 S, Cl = (a liftSlope + liftCoefficientAtZero)
//         x flap and wing-sweep factors, 0 outside CRITAOAM..CRITAOAP and
//         in the final states.
// Drag  = Cd x 0.5 rho v^2 S, Cd = dragCoefficientMin + dragFactor a^2
//         (a folded into -pi/4..pi/4, 0 in a flat spin), rising linearly
//         from CRITSPED to dragCoefficientAtMaxSpeed at MAXSPEED, times the
//         spoiler, wing-sweep, flap and gear factors.
//
// Manoeuvrability of an axis: 0 below MANESPD1, its constant from MANESPD2
// up, linear between; taxiing (on the ground, moving, not climbing) the yaw
// value is at least 3 x CYAWMANE. It writes no state.

#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvAeroInputs
{
    int airplaneState = AVSTATE_FLYING;
    double flap = 0.0, variableGeometryWing = 0.0, spoiler = 0.0, landingGear = 0.0;  // positions, 0..1
    double airDensity = 0.0;        // kg/m^3
    double speed = 0.0;             // m/s, of the air data
    double verticalVelocity = 0.0;  // m/s, world y
    double sideslip = 0.0;          // rad
};

class AvAeroModel
{
public:
    AvAeroModel(const AvAirplaneData &data, const AvAeroInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvAeroInputs>>
    AvAeroModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    // N at the angle of attack (rad) and the speed (m/s).
    double GetLift(double aoa, double speed) const;
    double GetDrag(double aoa, double speed) const;
    // The angle of attack whose lift (N) at the present speed is the need,
    // from the lift slope between 0 and 5 degrees; 0 without a slope.
    double GetAOAForLift(double need) const;

    void GetPitchManeuverability(double &maneuverability, double &stability) const;
    double GetRollManeuverability() const;
    double GetYawManeuverability() const;
    // Yaw manoeuvrability / CYAWSTAB x (MXIPTSSA x rudder - sideslip).
    double GetYawResponse(double rudder) const;
    // CROLLMAN^2 / (CROLLMAN x 8 x MXIPTROL).
    double GetRollConstant() const;
    // Turn of the ground track per metre rolled (rad/m) at that rudder
    // setting; 0 when the data give no steady turn.
    double GetGroundSteeringRate(double rudderSetting) const;

private:
    const AvAirplaneData &data;
    AvAeroInputs in;
};

#endif
