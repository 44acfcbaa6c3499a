#include "world/input/avflightcontrol.h"

#include <math.h>

#include "world/airplane/avairplaneproperty.h"
#include "world/input/avcontrolassignment.h"

namespace {

void Add(double &v, double step, double max)
{
    v = fmin(v + step, max);
}

void Take(double &v, double step, double min)
{
    v = fmax(v - step, min);
}

double Toggle(double v)
{
    return v < 0.5 ? 1.0 : 0.0;
}

double Limit(double v)
{
    return fmax(-1.0, fmin(1.0, v));
}

}  // namespace

AvFlightControl::AvFlightControl()
    : landingGear(0.0), brake(0.0), spoiler(0.0), hasAfterburner(0), afterburner(0), throttle(0.0),
      flap(0.0), variableGeometryWing(0.0), automaticWing(1), nozzle(0.0), reverseThrust(0.0),
      bombBayDoor(0), brakeHold(0), spoilerHold(0), ils(0), velocityIndicator(0), elevator(0.0),
      elevatorTrim(0.0), rudder(0.0), aileron(0.0), turretHeading(0.0), turretPitch(0.0),
      trigger{0, 0, 0, 0, 0, 0, 0}, selectWeapon(0), smoke(0), viewHeading(0.0), viewPitch(0.0)
{
}

int AvFlightControl::ApplyButtonFunction(AvAirplaneProperty *airplane, int function)
{
    switch (function) {
    case AVBUTTON_ELEVATORUP: Add(elevator, 0.04, 1.0); break;
    case AVBUTTON_ELEVATORNEUTRAL: elevator = 0.0; break;
    case AVBUTTON_ELEVATORDOWN: Take(elevator, 0.04, -1.0); break;
    case AVBUTTON_AILERONLEFT: aileron < 0.0 ? (void)(aileron = 0.0) : Add(aileron, 0.1, 1.0); break;
    case AVBUTTON_AILERONNEUTRAL: aileron = 0.0; break;
    case AVBUTTON_AILERONRIGHT: aileron > 0.0 ? (void)(aileron = 0.0) : Take(aileron, 0.1, -1.0); break;
    case AVBUTTON_RUDDERLEFT: Add(rudder, 0.25, 1.0); break;
    case AVBUTTON_RUDDERCENTER: rudder = 0.0; break;
    case AVBUTTON_RUDDERRIGHT: Take(rudder, 0.25, -1.0); break;
    case AVBUTTON_TRIMUP: Add(elevatorTrim, 0.01, 1.0); break;
    case AVBUTTON_TRIMDOWN: Take(elevatorTrim, 0.01, -1.0); break;
    case AVBUTTON_AUTOTRIM: elevatorTrim = Limit(elevator + elevatorTrim); break;
    case AVBUTTON_THROTTLEUP: Add(throttle, 0.05, 1.0); break;
    case AVBUTTON_THROTTLEDOWN:
        Take(throttle, 0.05, 0.0);
        afterburner = throttle < 0.6 ? 0 : afterburner;
        break;
    case AVBUTTON_THROTTLEMAX: afterburner = 1, throttle = 1.0; break;
    case AVBUTTON_THROTTLEIDLE: afterburner = 0, throttle = 0.0; break;
    case AVBUTTON_AFTERBURNER:
        afterburner = afterburner != 0 ? 0 : 1;
        throttle = afterburner == 1 && throttle < 0.6 ? 0.6 : throttle;
        break;
    case AVBUTTON_NOZZLEUP: Take(nozzle, 0.1, 0.0); break;
    case AVBUTTON_NOZZLEDOWN: Add(nozzle, 0.1, 1.0); break;
    case AVBUTTON_LANDINGGEAR: landingGear = Toggle(landingGear); break;
    case AVBUTTON_FLAP: flap = Toggle(flap); break;
    case AVBUTTON_FLAPUP: Take(flap, 0.25, 0.0); break;
    case AVBUTTON_FLAPDOWN: Add(flap, 0.25, 1.0); break;
    case AVBUTTON_FLAPFULLUP: flap = 0.0; break;
    case AVBUTTON_FLAPFULLDOWN: flap = 1.0; break;
    case AVBUTTON_SPOILERBRAKE: brake = spoiler = Toggle(brake); break;
    case AVBUTTON_SPOILER: spoiler = Toggle(spoiler); break;
    case AVBUTTON_SPOILEREXTEND: Add(spoiler, 0.25, 1.0); break;
    case AVBUTTON_SPOILERRETRACT: Take(spoiler, 0.25, 0.0); break;
    case AVBUTTON_BRAKEONOFF: brake = Toggle(brake); break;
    case AVBUTTON_RADAR:
    case AVBUTTON_RADARRANGEUP:
        if (airplane != nullptr) {
            airplane->RadarRangeUp();
        }
        break;
    case AVBUTTON_RADARRANGEDOWN:
        if (airplane != nullptr) {
            airplane->RadarRangeDown();
        }
        break;
    case AVBUTTON_ILS: ils = ils != 0 ? 0 : 1; break;
    case AVBUTTON_VELOCITYINDICATOR: velocityIndicator = velocityIndicator != 0 ? 0 : 1; break;
    case AVBUTTON_BOMBBAYDOOR: bombBayDoor = bombBayDoor != 0 ? 0 : 1; break;
    case AVBUTTON_TURRETLEFT: Add(turretHeading, 0.0125, 1.0); break;
    case AVBUTTON_TURRETRIGHT: Take(turretHeading, 0.0125, -1.0); break;
    case AVBUTTON_TURRETUP: Add(turretPitch, 0.0125, 1.0); break;
    case AVBUTTON_TURRETDOWN: Take(turretPitch, 0.0125, -1.0); break;
    default: return 0;
    }
    return 1;
}

void AvFlightControl::CenterAileron(const AvControlAssignment &assignment, double dt)
{
    int joystick, axis, reverse;
    if (assignment.GetJoystickAxisOfAxisFunction(joystick, axis, reverse, AVAXIS_AILERON) == 1) {
        return;
    }
    double step = 0.1 * dt;
    aileron = aileron > 0.0 ? fmax(aileron - step, 0.0) : fmin(aileron + step, 0.0);
}

int AvFlightControl::VerifyAssignment(AvControlAssignment &assignment, AvInputDevices &devices)
{
    return AvVerifyAssignment(assignment, devices);
}

double AvAxisCurve(double x)
{
    double a = fabs(x);
    if (!(a > 0.03)) {
        return 0.0;
    }
    double y = (a - 0.03) / 0.97;
    return x < 0.0 ? -y * y : y * y;
}
