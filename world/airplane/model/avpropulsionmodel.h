#ifndef AVPROPULSIONMODEL_H
#define AVPROPULSIONMODEL_H

// The engine of an airplane: thrust of a jet (military thrust times the
// throttle, or military plus the throttle's share of the afterburner's
// excess, times the altitude factor of avatmosphere.h) or of a propeller
// (power x efficiency / speed above PROPVMIN, its tangent at PROPVMIN below,
// scaled by the density ratio), the direction of the thrust between the two
// nozzle directions, and the fuel it burns. It writes no state: the fuel
// flow goes to the mass model.

#include "geometry/kwvec.h"
#include "world/airplane/avairplanedata.h"

struct AvPropulsionInputs
{
    double nozzle = 0.0;    // position, 0..1
    double throttle = 0.0;  // position, 0..1
    int afterburnerOn = 0;
};

class AvPropulsionModel
{
public:
    AvPropulsionModel(const AvAirplaneData &data, const AvPropulsionInputs &in) : data(data), in(in)
    {
    }

    // N at the throttle, the altitude (m), the speed along the thrust (m/s)
    // and the afterburner (1 on).
    double GetThrust(double throttle, double altitude, double speed, int afterburner) const;
    double GetPropellerThrust(double throttle, double altitude, double speed) const;
    // The same in air of the density ratio to sea level a look-up of the
    // altitude's density gave once (a search for the throttle asks at one
    // altitude again and again).
    double GetPropellerThrustAtDensityRatio(double throttle, double densityRatio, double speed) const;
    static double DensityRatioAt(double altitude);
    // Unit vector in the airplane's frame; straight ahead without vectoring.
    void GetThrustDirection(KwVec3 &direction) const;
    // kg/s: FUELABRN with the afterburner burning, else FUELMILI x throttle.
    double GetFuelFlow() const;
    // Afterburner thrust over the weight of the mass (kg); 0 for a propeller.
    double GetThrustWeightRatio(double totalMass) const;

private:
    const AvAirplaneData &data;
    AvPropulsionInputs in;
};

#endif
