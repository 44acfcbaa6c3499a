#include "world/airplane/model/avmassmodel.h"

#include "geometry/kwvec.h"
#include "world/data/avunits.h"

double AvMassModel::GetPayloadWeight(const AvAirplaneMassState &s) const
{
    // Without weapons each product is +0 and so is their sum: the same bits
    // as the full sum, without its conversions (most flights carry none).
    if ((in.numAIM9 | in.numAIM120 | in.numAGM65 | in.numB500 | in.numB250 | in.numRocket) == 0) {
        return 0.0 + s.payload + in.smokeOil;
    }
    return in.numAIM9 * 90.0 + in.numAIM120 * 150.0 + in.numAGM65 * 300.0 + in.numB500 * 250.0 +
           in.numB250 * 120.0 + in.numRocket * 10.0 + s.payload + in.smokeOil;
}

double AvMassModel::GetTotalWeight(const AvAirplaneMassState &s) const
{
    return GetPayloadWeight(s) + s.fuel + data.weightClean;
}

double AvMassModel::GetFuelPlusEmptyWeight(const AvAirplaneMassState &s) const
{
    return s.fuel + data.weightClean;
}

void AvMassModel::FillFuel(AvAirplaneMassState &s) const
{
    s.fuel = data.weightFuel;
}

void AvMassModel::BurnFuel(AvAirplaneMassState &s, double rate, double dt) const
{
    s.fuel -= rate * dt;
    if (s.fuel < KwTolerance) {
        s.fuel = 0.0;
    }
}

void AvMassModel::UpdateMassAndGravity(AvAirplaneMassState &s) const
{
    s.mass = GetTotalWeight(s);
    s.gravityForce.Set(0.0, -avGravity * s.mass, 0.0);
}
