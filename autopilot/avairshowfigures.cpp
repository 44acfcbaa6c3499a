// The air shows' figures from the airplane's data: its envelope, the entry
// speed and the decline rule.

#include "autopilot/avairshowfigures.h"

#include <math.h>
#include <stdio.h>

#include "core/kwconstants.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/avatmosphere.h"
#include "world/data/avunits.h"

namespace {

const double kJetSpeed = 140.0, kPropellerSpeed = 70.0;  // m/s: the rows' common speeds
const double kLowFactor = 1.4;    // times the stall speed: the slowest entry
const double kTopFactor = 0.9;    // times the top speed: the fastest entry
const double kPushShare = 1.0 / 3.0;  // of the negative stall angle, at the push speed
const double kThrustAt = 1.3;     // times the stall speed, where the thrust is weighed
const double kNoLimit = 1.0e9;    // m/s

// The speed at which the lift at that angle carries the weight; 0 where the
// wing lifts nothing there.
double SpeedForWeight(const AvAirplaneProperty &p, double aoa, double density)
{
    const double lift = p.GetLiftInAir(aoa, 1.0, density);
    const double weight = p.GetTotalWeight() * avGravity;
    return lift > KwTolerance && weight > 0.0 ? sqrt(weight / lift) : 0.0;
}

}  // namespace

AvShowEnvelope AvGetShowEnvelope(const AvAirplaneProperty &p, double height)
{
    const double density = AvGetAirDensity(fmax(height, 0.0));
    AvShowEnvelope e;
    e.jet = p.IsJet();
    e.stallSpeed = SpeedForWeight(p, p.GetCriticalAOAPositive(), density);
    if (e.stallSpeed <= 0.0) {
        e.stallSpeed = kNoLimit;
    }
    e.topSpeed = fmax(p.GetMaxSpeed(), 0.0);
    e.pushSpeed = SpeedForWeight(p, kPushShare * p.GetCriticalAOANegative(), density);
    const double weight = p.GetTotalWeight() * avGravity;
    const double thrust = p.GetThrust(1.0, height, kThrustAt * fmin(e.stallSpeed, kNoLimit), 1);
    e.thrustRatio = weight > 0.0 ? thrust / weight : 0.0;
    return e;
}

AvShowEnvelope AvGetLoadedShowEnvelope(const AvAirplaneProperty &data, double height)
{
    AvAirplaneProperty p = data;
    p.SendCommand("INITFUEL 20%");
    p.SetSmokeOil(100.0);
    return AvGetShowEnvelope(p, height);
}

double AvShowTopDisplaySpeed(const AvShowEnvelope &e)
{
    double top = e.topSpeed > 0.0 ? kTopFactor * e.topSpeed : kNoLimit;
    if (e.pushSpeed > 0.0) {
        top = fmin(top, e.pushSpeed);
    }
    return top;
}

double AvShowEntrySpeed(const AvShowEnvelope &e)
{
    const double nominal = e.jet == 1 ? kJetSpeed : kPropellerSpeed;
    return fmin(fmax(nominal, kLowFactor * e.stallSpeed), AvShowTopDisplaySpeed(e));
}

double AvShowLoopTopSpeed(double entrySpeed, double n)
{
    return n > 1.0 ? entrySpeed * (n - 1.0) / (n + 1.0) : 0.0;
}

int AvShowLoopComesOver(const AvShowEnvelope &e, double entrySpeed, double n)
{
    return AvShowLoopTopSpeed(entrySpeed, n) >= e.stallSpeed ? 1 : 0;
}

int AvShowDeclines(const AvShowEnvelope &e, char *why, int size)
{
    if (why != nullptr && size > 0) {
        why[0] = 0;
    }
    int n = -1;
    if (e.stallSpeed > AVSHOW_MAX_STALL_SPEED) {
        n = snprintf(why, why != nullptr ? (size_t)size : 0, "it stalls at %.0f m/s, above the %.0f m/s of a display airplane",
                     e.stallSpeed, AVSHOW_MAX_STALL_SPEED);
    } else if (e.thrustRatio < AVSHOW_MIN_THRUST_RATIO) {
        n = snprintf(why, why != nullptr ? (size_t)size : 0,
                     "its thrust is %.2f of its weight, below the %.2f of a display airplane", e.thrustRatio,
                     AVSHOW_MIN_THRUST_RATIO);
    } else if (kLowFactor * e.stallSpeed > AvShowTopDisplaySpeed(e)) {
        n = snprintf(why, why != nullptr ? (size_t)size : 0,
                     "it flies no faster than %.0f m/s, short of the %.0f m/s a display needs to pull through its figures",
                     AvShowTopDisplaySpeed(e), kLowFactor * e.stallSpeed);
    }
    return n >= 0 ? 1 : 0;
}
