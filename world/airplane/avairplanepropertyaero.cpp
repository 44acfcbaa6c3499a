// The airplane property's aerodynamic and engine functions: forwards to the
// aerodynamic, propulsion, rotation, mass and motion models and to AutoCalc
// (world/airplane/model/).

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/model/avairplanemodels.h"
#include "world/airplane/model/avautocalc.h"

// ---- manoeuvrability ----

void AvAirplaneProperty::GetPitchManeuverability(double &maneuverability, double &stability) const
{
    // The model is bound to this property's records for the call, so the answer follows their
    // present values; both results come back through the reference parameters.
    AvAeroOf(*this).GetPitchManeuverability(maneuverability, stability);
}

double AvAirplaneProperty::GetRollManeuverability() const { return AvAeroOf(*this).GetRollManeuverability(); }
double AvAirplaneProperty::GetYawManeuverability() const { return AvAeroOf(*this).GetYawManeuverability(); }
double AvAirplaneProperty::GetYawResponse(double rudder) const { return AvAeroOf(*this).GetYawResponse(rudder); }
double AvAirplaneProperty::GetRollConstant() const { return AvAeroOf(*this).GetRollConstant(); }
double AvAirplaneProperty::GetCommandedAOA() const { return AvRotationOf(*this).GetCommandedAOA(); }

double AvAirplaneProperty::GetGroundSteeringRate(double rudderSetting) const
{
    return AvAeroOf(*this).GetGroundSteeringRate(rudderSetting);
}

double AvAirplaneProperty::Approach(double target, double current, double rate, double dt)
{
    // Needs no airplane, hence static. The target comes before the current value: target 1,
    // current 0.2, rate 0.5 and dt 0.1 give 0.25, while a current value of 0.98 stops at 1.
    return AvActuatorModel::Approach(target, current, rate, dt);
}

void AvAirplaneProperty::AlignHeadingToVelocity()
{
    AvMotionOf(*this).AlignHeadingToVelocity(status);
}

void AvAirplaneProperty::BurnFuel(double dt)
{
    // Two models share the work: propulsion gives the flow in kg/s, and the mass model takes flow
    // times dt from the fuel in status. At 2 kg/s a step of 0.1 s burns 0.2 kg.
    AvMassOf(*this).BurnFuel(status, AvPropulsionOf(*this).GetFuelFlow(), dt);
}

void AvAirplaneProperty::IntegrateRates(double dt)
{
    // The rates are advanced before the attitude, so the turn already uses the new rate: a pitch
    // rate of 0.1 with acceleration 0.5 becomes 0.11 after 0.02 s, and the pitch-up is 0.0022 rad.
    AvMotionOf(*this).IntegrateRates(status, dt);
}

// ---- lift, drag, thrust ----

double AvAirplaneProperty::GetLift(double aoa, double speed) const { return AvAeroOf(*this).GetLift(aoa, speed); }
double AvAirplaneProperty::GetLiftInAir(double aoa, double speed, double density) const
{
    // Same lift function as GetLift; only the density bound into the model differs.
    return AvAeroOf(*this, density).GetLift(aoa, speed);
}

double AvAirplaneProperty::GetDrag(double aoa, double speed) const { return AvAeroOf(*this).GetDrag(aoa, speed); }

double AvAirplaneProperty::GetThrust(double throttle, double altitude, double speed, int afterburner) const
{
    // Throttle, altitude, speed and afterburner are all arguments, so a caller can ask about
    // conditions other than the present ones without touching the controls.
    return AvPropulsionOf(*this).GetThrust(throttle, altitude, speed, afterburner);
}

double AvAirplaneProperty::GetPropellerThrust(double throttle, double altitude, double speed) const
{
    return AvPropulsionOf(*this).GetPropellerThrust(throttle, altitude, speed);
}

void AvAirplaneProperty::GetThrustDirection(KwVec3 &direction) const
{
    AvPropulsionOf(*this).GetThrustDirection(direction);
}

double AvAirplaneProperty::GetThrustWeightRatio() const
{
    // The weight is the present total, so the ratio changes as fuel burns and weapons leave.
    return AvPropulsionOf(*this).GetThrustWeightRatio(AvTotalWeightOf(*this));
}

int AvAirplaneProperty::AutoCalc(const char *source)
{
    return AvAutoCalc(data, source);
}
