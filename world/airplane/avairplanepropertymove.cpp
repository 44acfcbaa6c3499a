// The airplane property's flight step and its read-outs: forwards to the
// flight step (world/airplane/model/avflightstep.h) and the models it runs.

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/model/avairplanemodels.h"
#include "world/airplane/model/avflightstep.h"

// Advances the airplane by one time step and answers questions about its motion. Each step builds
// a flight-step object on this property and runs it, so the results land in the property's own
// records. The read-outs then work from those records, and their answers are as recent as the last
// update.
void AvAirplaneProperty::Move(double dt, AvGroundProperty *const *carriers, int numCarriers,
                              const AvWeather &weather)
{
    AvFlightStep(*this).Run(dt, carriers, numCarriers, weather);
}

void AvAirplaneProperty::MoveRungeKutta(double dt)
{
    AvFlightStep(*this).RunRungeKutta(dt);
}

void AvAirplaneProperty::UpdateMassAndGravity()
{
    AvMassOf(*this).UpdateMassAndGravity(status);
}

double AvAirplaneProperty::GetG() const
{
    // Combines the stored aerodynamic force and inverse matrix with the current total weight.
    return AvEnvelopeModel::LoadFactor(status.aeroForce, status.inverseMatrix, AvTotalWeightOf(*this));
}

int AvAirplaneProperty::IsGOutOfRange() const { return AvEnvelopeOf(*this).IsGOutOfRange(); }
double AvAirplaneProperty::GetLateralForce() const { return AvEnvelopeOf(*this).GetLateralForce(); }
double AvAirplaneProperty::GetMachNumber() const { return AvAirDataOf(*this).GetMachNumber(status); }

void AvAirplaneProperty::GetAcceleration(KwVec3 &acceleration) const
{
    AvMotionOf(*this).GetAcceleration(acceleration);
}
