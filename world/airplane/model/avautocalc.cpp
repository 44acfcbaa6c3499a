#include "world/airplane/model/avautocalc.h"

#include <math.h>

#include "core/avstdsink.h"
#include "core/kwconstants.h"
#include "world/airplane/avatmosphere.h"
#include "world/airplane/model/avpropulsionmodel.h"
#include "world/data/avunits.h"

namespace {

const double kHelicopterPathAngleSine = sin(10.0 * KW_RADIAN_PER_DEGREE);

struct Reference {
    const char *name;  // null: every reference is in range
    double value;
    double above;  // the value must exceed this
};

// The first reference the derivation divides by that is out of range.
Reference FirstBadReference(const AvAirplaneData &d, double cruiseDensity)
{
    const Reference common[] = {
        {"WINGAREA", d.wingArea, 0.0},
        {"MAXSPEED", d.maxSpeed, 0.0},
        {"REFLNRWY", d.refLandingRunway, 0.0},
        {"REFACRUS air density", cruiseDensity, 0.0},
        {"PROPVMIN", d.isJet == 1 ? 1.0 : d.propellerMinSpeed, 0.0},
    };
    const Reference airplane[] = {
        {"REFVCRUS", d.refCruiseSpeed, 0.0},     {"REFVLAND", d.refLandingSpeed, 0.0},
        {"REFAOALD", d.refLandingAOA, 0.0},      {"CLBYFLAP", d.clByFlap, -1.0},
        {"CLVARGEO", d.clVariableGeometry, -1.0}, {"CDBYFLAP", d.cdByFlap, -1.0},
        {"CDVARGEO", d.cdVariableGeometry, -1.0}, {"CDBYGEAR", d.cdByGear, -1.0},
    };
    for (const Reference &r : common) {
        if (!(r.value > r.above)) {
            return r;
        }
    }
    if (d.isHelicopter != 1) {
        for (const Reference &r : airplane) {
            if (!(r.value > r.above)) {
                return r;
            }
        }
    }
    return Reference{nullptr, 0.0, 0.0};
}

// What the derivation needs of the reference flight, computed once.
struct Conditions {
    double cruiseDensity;
    double cruiseFactor;  // the altitude thrust factor at the cruise altitude
    double cruiseQS;      // dynamic pressure times wing area, cruise
    double landingQS;     // the same at landing speed, sea level
};

// A helicopter climbs its cruise at 10 degrees: its drag balances the
// thrust's share along that path at the highest speed; no lift curve.
void DeriveHelicopter(AvAirplaneData &d, const Conditions &c)
{
    const AvPropulsionModel engine(d, AvPropulsionInputs());
    double s = kHelicopterPathAngleSine;
    double cruiseThrust = d.isJet == 1 ? c.cruiseFactor * d.thrustMilitary * d.refCruiseThrottle
                                       : engine.GetPropellerThrust(d.refCruiseThrottle, d.refCruiseAltitude, s * d.maxSpeed);
    d.dragCoefficientMin = cruiseThrust * s / (0.5 * c.cruiseDensity * d.maxSpeed * d.maxSpeed * d.wingArea);
    d.dragCoefficientAtMaxSpeed = d.dragCoefficientMin;
    d.dragFactor = 0.0;
    d.liftSlope = 0.0;
    d.liftCoefficientAtZero = 0.0;
    d.brakingForce = (d.weightFuel + d.weightClean) * 900.0 / (2.0 * d.refLandingRunway);
}

// The full-fuel weight is carried at cruise at zero angle of attack, and at
// landing speed at the landing angle with flaps and wing sweep.
void DeriveLift(AvAirplaneData &d, const Conditions &c)
{
    const double fullWeight = (d.weightFuel + d.weightClean) * avGravity;  // full fuel, no load
    d.liftCoefficientAtZero = fullWeight / c.cruiseQS;
    d.liftSlope = (fullWeight / c.landingQS / (d.clByFlap + 1.0) / (d.clVariableGeometry + 1.0) -
                   d.liftCoefficientAtZero) /
                  d.refLandingAOA;
    if (d.liftSlope < 0.0) {
        avStderr.Printf("Negative Cl Slope!!\n");
    }
}

// The drag balances the thrust at cruise, at landing (with flaps, wing sweep
// and gear) and at the highest speed with full thrust.
void DeriveDrag(AvAirplaneData &d, const Conditions &c)
{
    const AvPropulsionModel engine(d, AvPropulsionInputs());
    double cruiseThrust =
        d.isJet == 1 ? c.cruiseFactor * d.thrustMilitary * d.refCruiseThrottle
                     : engine.GetPropellerThrust(d.refCruiseThrottle, d.refCruiseAltitude, d.refCruiseSpeed);
    d.dragCoefficientMin = cruiseThrust / c.cruiseQS;

    double landingThrust = d.isJet == 1 ? AvGetAltitudeThrustFactor(0.0) * d.thrustMilitary * d.refLandingThrottle
                                        : engine.GetPropellerThrust(d.refLandingThrottle, 0.0, d.refLandingSpeed);
    double landingCd =
        landingThrust / c.landingQS / (d.cdByFlap + 1.0) / (d.cdVariableGeometry + 1.0) / (d.cdByGear + 1.0);

    d.dragFactor = (landingCd - d.dragCoefficientMin) / (d.refLandingAOA * d.refLandingAOA);
    if (d.dragFactor < 0.0) {
        avStderr.Printf("%s Negative Cd Const (%lf %lf)", d.identifier, d.dragCoefficientMin, landingCd);
    }
    if (d.dragCoefficientMin < 0.0) {
        avStderr.Printf("%s Negative Cd at alpha=0 (%lf %lf)", d.identifier, d.dragCoefficientMin, landingCd);
    }

    double maxThrust = d.isJet == 1 ? c.cruiseFactor * (d.hasAfterburner == 1 ? d.thrustAfterburner : d.thrustMilitary)
                                    : engine.GetPropellerThrust(1.0, d.refCruiseAltitude, d.maxSpeed);
    d.dragCoefficientAtMaxSpeed = maxThrust / (0.5 * c.cruiseDensity * d.maxSpeed * d.maxSpeed * d.wingArea);
    if (d.dragCoefficientAtMaxSpeed < d.dragCoefficientMin) {
        d.dragCoefficientAtMaxSpeed = d.dragCoefficientMin;
    }
}

}  // namespace

int AvAutoCalc(AvAirplaneData &d, const char *source)
{
    Conditions c{};
    c.cruiseDensity = AvGetAirDensity(d.refCruiseAltitude);
    const Reference bad = FirstBadReference(d, c.cruiseDensity);
    if (bad.name != nullptr) {
        avStderr.Printf("AUTOCALC refused: %s must be above %g in %s\n", bad.name, bad.above,
                        source != nullptr ? source : "the command");
        return 0;
    }

    if (d.isJet != 1) {
        d.propellerLowSpeedSlope =
            -d.propellerEfficiency * d.thrustMilitary / (d.propellerMinSpeed * d.propellerMinSpeed);
    }
    const double seaLevelDensity = AvGetAirDensity(0.0);
    c.cruiseFactor = AvGetAltitudeThrustFactor(d.refCruiseAltitude);
    if (d.isHelicopter == 1) {
        DeriveHelicopter(d, c);
        return 1;
    }

    c.cruiseQS = 0.5 * c.cruiseDensity * d.refCruiseSpeed * d.refCruiseSpeed * d.wingArea;
    c.landingQS = 0.5 * seaLevelDensity * d.refLandingSpeed * d.refLandingSpeed * d.wingArea;
    DeriveLift(d, c);
    DeriveDrag(d, c);

    if (d.refCruiseSpeed > d.maxSpeed) {
        avStderr.Printf("Max Speed is slower than Cruising Speed!!\n");
    }
    if (d.criticalSpeed == 0.0) {
        d.criticalSpeed = d.refCruiseSpeed + (d.maxSpeed - d.refCruiseSpeed) * 0.3 + 1.0;
    }
    // The constant force that stops the full-fuel airplane from landing speed
    // within the reference runway.
    d.brakingForce =
        d.refLandingSpeed * d.refLandingSpeed * (d.weightFuel + d.weightClean) / (2.0 * d.refLandingRunway);
    return 1;
}
