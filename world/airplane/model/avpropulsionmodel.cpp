/*
 * Computes engine thrust, its direction and the fuel burned, from the airplane's data and a small
 * copied set of inputs. Jets and propellers take separate paths, chosen by isJet. Thrust uses the
 * throttle and afterburner passed as arguments, so a caller can try values, while fuel flow and
 * direction read the stored inputs.
 */
#include "world/airplane/model/avpropulsionmodel.h"

#include "world/airplane/avatmosphere.h"
#include "world/data/avunits.h"

double AvPropulsionModel::GetThrust(double throttle, double altitude, double speed, int afterburner) const
{
    if (data.isJet != 1) {
        return GetPropellerThrust(throttle, altitude, speed);
    }
    double t = data.thrustMilitary * throttle;
    // Lit, the throttle spans only the excess over military thrust: with 50000 and 80000 N,
    // throttle 0.5 gives 65000 N and throttle 0 still gives 50000 N.
    if (data.hasAfterburner == 1 && afterburner == 1) {
        t = data.thrustMilitary + throttle * (data.thrustAfterburner - data.thrustMilitary);
    }
    return t * AvGetAltitudeThrustFactor(altitude);
}

// Power over speed above PROPVMIN; below it the tangent of that curve at
// PROPVMIN, which stays finite at rest.
double AvPropulsionModel::GetPropellerThrust(double throttle, double altitude, double speed) const
{
    return GetPropellerThrustAtDensityRatio(throttle, DensityRatioAt(altitude), speed);
}

double AvPropulsionModel::DensityRatioAt(double altitude)
{
    return AvGetAirDensity(altitude) / AvGetSeaLevelAirDensity();
}

double AvPropulsionModel::GetPropellerThrustAtDensityRatio(double throttle, double r, double speed) const
{
    // For a propeller this field holds power, not thrust: 1000000 W at efficiency 0.8 and 100 m/s
    // gives 8000 N at full throttle and sea-level density.
    double power = data.thrustMilitary;
    if (speed > data.propellerMinSpeed) {
        return power * throttle * data.propellerEfficiency / speed * r;
    }
    // At the minimum speed the slope term vanishes and both branches agree, so thrust has no jump
    // there. The minimum must not be zero, as it divides here.
    double atMin = data.propellerEfficiency * power / data.propellerMinSpeed;
    return (atMin - (data.propellerMinSpeed - speed) * data.propellerLowSpeedSlope) * throttle * r;
}

void AvPropulsionModel::GetThrustDirection(KwVec3 &direction) const
{
    if (data.thrustVectoring != 1) {
        direction.Set(0.0, 0.0, 1.0);
        return;
    }
    double n = in.nozzle;
    direction = data.thrustDirection1 * n + data.thrustDirection0 * (1.0 - n);
    // A blend of two unit vectors is shorter than one, hence the normalizing. Opposite directions
    // cancel at nozzle 0.5, and the fallback is then straight ahead.
    if (direction.Normalize() != 1) {
        direction.Set(0.0, 0.0, 1.0);
    }
}

double AvPropulsionModel::GetFuelFlow() const
{
    return (data.hasAfterburner == 1 && in.afterburnerOn == 1) ? data.fuelAfterburner : data.fuelMilitary * in.throttle;
}

double AvPropulsionModel::GetThrustWeightRatio(double totalMass) const
{
    if (data.isJet != 1) {
        return 0.0;
    }
    return data.thrustAfterburner / (totalMass * avGravity);
}
