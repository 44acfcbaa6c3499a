// AUTOCALC: the lift, drag and braking coefficients from the reference
// performance of the data file.
//
// Every reference value that the derivation divides by must be above zero
// (and each flap, gear and wing-sweep factor above -1); otherwise nothing is
// derived and the line is refused with a message that names the value and the
// file, since a coefficient of infinity or NaN would reach every airplane of
// the type. The consistency messages below report odd but usable data and do
// not stop the derivation.

#include <math.h>

#include "core/avstdsink.h"
#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avatmosphere.h"

namespace {

const double kHelicopterPathAngleSine = sin(0.17453292519943295);  // 10 degrees

struct Reference {
    const char *name;
    double value;
    double above;  // the value must exceed this
};

// The references of one derivation; the first one out of range, or null.
const Reference *FirstBadReference(const Reference *refs, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!(refs[i].value > refs[i].above)) {
            return &refs[i];
        }
    }
    return nullptr;
}

}  // namespace

int AvAirplaneProperty::AutoCalc(const char *source)
{
    const double cruiseDensity = AvGetAirDensity(refCruiseAltitude);
    const Reference common[] = {
        {"WINGAREA", wingArea, 0.0},
        {"MAXSPEED", maxSpeed, 0.0},
        {"REFLNRWY", refLandingRunway, 0.0},
        {"REFACRUS air density", cruiseDensity, 0.0},
        {"PROPVMIN", isJet == 1 ? 1.0 : propellerMinSpeed, 0.0},
    };
    const Reference airplane[] = {
        {"REFVCRUS", refCruiseSpeed, 0.0},     {"REFVLAND", refLandingSpeed, 0.0},
        {"REFAOALD", refLandingAOA, 0.0},      {"CLBYFLAP", clByFlap, -1.0},
        {"CLVARGEO", clVariableGeometry, -1.0}, {"CDBYFLAP", cdByFlap, -1.0},
        {"CDVARGEO", cdVariableGeometry, -1.0}, {"CDBYGEAR", cdByGear, -1.0},
    };
    const Reference *bad = FirstBadReference(common, sizeof(common) / sizeof(common[0]));
    if (bad == nullptr && isHelicopter != 1) {
        bad = FirstBadReference(airplane, sizeof(airplane) / sizeof(airplane[0]));
    }
    if (bad != nullptr) {
        avStderr.Printf("AUTOCALC refused: %s must be above %g in %s\n", bad->name, bad->above,
                        source != nullptr ? source : "the command");
        return 0;
    }

    if (isJet != 1) {
        propellerLowSpeedSlope = -propellerEfficiency * thrustMilitary / (propellerMinSpeed * propellerMinSpeed);
    }
    const double fullWeight = (weightFuel + weightClean) * avGravity;  // full fuel, no load
    const double seaLevelDensity = AvGetAirDensity(0.0);
    const double cruiseFactor = AvGetAltitudeThrustFactor(refCruiseAltitude);

    if (isHelicopter == 1) {
        double s = kHelicopterPathAngleSine;
        double cruiseThrust = isJet == 1 ? cruiseFactor * thrustMilitary * refCruiseThrottle
                                         : GetPropellerThrust(refCruiseThrottle, refCruiseAltitude, s * maxSpeed);
        dragCoefficientMin = cruiseThrust * s / (0.5 * cruiseDensity * maxSpeed * maxSpeed * wingArea);
        dragCoefficientAtMaxSpeed = dragCoefficientMin;
        dragFactor = 0.0;
        liftSlope = 0.0;
        liftCoefficientAtZero = 0.0;
        brakingForce = (weightFuel + weightClean) * 900.0 / (2.0 * refLandingRunway);
        return 1;
    }

    const double cruiseQS = 0.5 * cruiseDensity * refCruiseSpeed * refCruiseSpeed * wingArea;
    const double landingQS = 0.5 * seaLevelDensity * refLandingSpeed * refLandingSpeed * wingArea;

    liftCoefficientAtZero = fullWeight / cruiseQS;
    liftSlope = (fullWeight / landingQS / (clByFlap + 1.0) / (clVariableGeometry + 1.0) - liftCoefficientAtZero) /
                refLandingAOA;
    if (liftSlope < 0.0) {
        avStderr.Printf("Negative Cl Slope!!\n");
    }

    double cruiseThrust = isJet == 1 ? cruiseFactor * thrustMilitary * refCruiseThrottle
                                     : GetPropellerThrust(refCruiseThrottle, refCruiseAltitude, refCruiseSpeed);
    dragCoefficientMin = cruiseThrust / cruiseQS;

    double landingThrust = isJet == 1 ? AvGetAltitudeThrustFactor(0.0) * thrustMilitary * refLandingThrottle
                                      : GetPropellerThrust(refLandingThrottle, 0.0, refLandingSpeed);
    double landingCd = landingThrust / landingQS / (cdByFlap + 1.0) / (cdVariableGeometry + 1.0) / (cdByGear + 1.0);

    dragFactor = (landingCd - dragCoefficientMin) / (refLandingAOA * refLandingAOA);
    if (dragFactor < 0.0) {
        avStderr.Printf("%s Negative Cd Const (%lf %lf)", identifier, dragCoefficientMin, landingCd);
    }
    if (dragCoefficientMin < 0.0) {
        avStderr.Printf("%s Negative Cd at alpha=0 (%lf %lf)", identifier, dragCoefficientMin, landingCd);
    }

    double maxThrust = isJet == 1 ? cruiseFactor * (hasAfterburner == 1 ? thrustAfterburner : thrustMilitary)
                                  : GetPropellerThrust(1.0, refCruiseAltitude, maxSpeed);
    dragCoefficientAtMaxSpeed = maxThrust / (0.5 * cruiseDensity * maxSpeed * maxSpeed * wingArea);
    if (dragCoefficientAtMaxSpeed < dragCoefficientMin) {
        dragCoefficientAtMaxSpeed = dragCoefficientMin;
    }

    if (refCruiseSpeed > maxSpeed) {
        avStderr.Printf("Max Speed is slower than Cruising Speed!!\n");
    }
    if (criticalSpeed == 0.0) {
        criticalSpeed = refCruiseSpeed + (maxSpeed - refCruiseSpeed) * 0.3 + 1.0;
    }
    // The constant force that stops the full-fuel airplane from landing speed
    // within the reference runway.
    brakingForce = refLandingSpeed * refLandingSpeed * (weightFuel + weightClean) / (2.0 * refLandingRunway);
    return 1;
}
