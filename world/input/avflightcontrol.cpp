/*
 * Turns button functions into changes of the stick, the levers and a few switches, one fixed step
 * or toggle for each call. The steps go through Add and Take, which keep a value within its limit.
 * CenterAileron lets the aileron drift back when no joystick axis holds it, and AvAxisCurve shapes
 * a raw axis value independently of that state.
 */
#include "world/input/avflightcontrol.h"

#include <math.h>

#include "core/kwclamp.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/input/avcontrolassignment.h"

namespace {

// Stops at max: 0.98 with a step of 0.04 gives 1.0.
void Add(double &v, double step, double max)
{
    v = fmin(v + step, max);
}

void Take(double &v, double step, double min)
{
    v = fmax(v - step, min);
}

// A partly moved lever goes to the farther end: 0.25 becomes 1, while 0.5 and above become 0.
double Toggle(double v)
{
    return v < 0.5 ? 1.0 : 0.0;
}

}  // namespace

AvFlightControl::AvFlightControl()
    : ils(0), velocityIndicator(0), trigger{0, 0, 0, 0, 0, 0, 0}, selectWeapon(0), smoke(0), viewHeading(0.0),
      viewPitch(0.0)
{
}

// Returns 1 when the function is handled here and 0 for others, such as weapons and views, which
// change nothing. The airplane may be null; the radar functions then do nothing but still return
// 1.
int AvFlightControl::ApplyButtonFunction(AvAirplaneProperty *airplane, int function)
{
    switch (function) {
    case AVBUTTON_ELEVATORUP: Add(stick.elevator, 0.04, 1.0); break;
    case AVBUTTON_ELEVATORNEUTRAL: stick.elevator = 0.0; break;
    case AVBUTTON_ELEVATORDOWN: Take(stick.elevator, 0.04, -1.0); break;
    // A stick on the opposite side first returns to the centre: from -0.3 one call gives 0 and the
    // next 0.1. The cast gives both branches the type void.
    case AVBUTTON_AILERONLEFT: stick.aileron < 0.0 ? (void)(stick.aileron = 0.0) : Add(stick.aileron, 0.1, 1.0); break;
    case AVBUTTON_AILERONNEUTRAL: stick.aileron = 0.0; break;
    case AVBUTTON_AILERONRIGHT:
        stick.aileron > 0.0 ? (void)(stick.aileron = 0.0) : Take(stick.aileron, 0.1, -1.0);
        break;
    case AVBUTTON_RUDDERLEFT: Add(stick.rudder, 0.25, 1.0); break;
    case AVBUTTON_RUDDERCENTER: stick.rudder = 0.0; break;
    case AVBUTTON_RUDDERRIGHT: Take(stick.rudder, 0.25, -1.0); break;
    case AVBUTTON_TRIMUP: Add(stick.elevatorTrim, 0.01, 1.0); break;
    case AVBUTTON_TRIMDOWN: Take(stick.elevatorTrim, 0.01, -1.0); break;
    case AVBUTTON_AUTOTRIM:
        // Moves the stick's deflection into the trim but leaves the stick itself: elevator 0.3 and
        // trim 0.1 give trim 0.4.
        stick.elevatorTrim = KwClampNanToHigh(stick.elevator + stick.elevatorTrim, -1.0, 1.0);
        break;
    case AVBUTTON_THROTTLEUP: Add(levers.throttle, 0.05, 1.0); break;
    case AVBUTTON_THROTTLEDOWN:
        Take(levers.throttle, 0.05, 0.0);
        // Below 0.6 the afterburner goes out, as when 0.62 drops to 0.57.
        levers.afterburner = levers.throttle < 0.6 ? 0 : levers.afterburner;
        break;
    case AVBUTTON_THROTTLEMAX: levers.afterburner = 1, levers.throttle = 1.0; break;
    case AVBUTTON_THROTTLEIDLE: levers.afterburner = 0, levers.throttle = 0.0; break;
    case AVBUTTON_AFTERBURNER:
        levers.afterburner = levers.afterburner != 0 ? 0 : 1;
        // Lighting the afterburner lifts a lower throttle to 0.6, the same limit that THROTTLEDOWN
        // uses.
        levers.throttle = levers.afterburner == 1 && levers.throttle < 0.6 ? 0.6 : levers.throttle;
        break;
    case AVBUTTON_NOZZLEUP: Take(levers.nozzle, 0.1, 0.0); break;
    case AVBUTTON_NOZZLEDOWN: Add(levers.nozzle, 0.1, 1.0); break;
    case AVBUTTON_LANDINGGEAR: levers.landingGear = Toggle(levers.landingGear); break;
    case AVBUTTON_FLAP: levers.flap = Toggle(levers.flap); break;
    case AVBUTTON_FLAPUP: Take(levers.flap, 0.25, 0.0); break;
    case AVBUTTON_FLAPDOWN: Add(levers.flap, 0.25, 1.0); break;
    case AVBUTTON_FLAPFULLUP: levers.flap = 0.0; break;
    case AVBUTTON_FLAPFULLDOWN: levers.flap = 1.0; break;
    // The brake decides for both, so they agree afterwards even if they differed before.
    case AVBUTTON_SPOILERBRAKE: levers.brake = levers.spoiler = Toggle(levers.brake); break;
    case AVBUTTON_SPOILER: levers.spoiler = Toggle(levers.spoiler); break;
    case AVBUTTON_SPOILEREXTEND: Add(levers.spoiler, 0.25, 1.0); break;
    case AVBUTTON_SPOILERRETRACT: Take(levers.spoiler, 0.25, 0.0); break;
    case AVBUTTON_BRAKEONOFF: levers.brake = Toggle(levers.brake); break;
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
    case AVBUTTON_BOMBBAYDOOR: levers.bombBayDoor = levers.bombBayDoor != 0 ? 0 : 1; break;
    case AVBUTTON_TURRETLEFT: Add(stick.turretHeading, 0.0125, 1.0); break;
    case AVBUTTON_TURRETRIGHT: Take(stick.turretHeading, 0.0125, -1.0); break;
    case AVBUTTON_TURRETUP: Add(stick.turretPitch, 0.0125, 1.0); break;
    case AVBUTTON_TURRETDOWN: Take(stick.turretPitch, 0.0125, -1.0); break;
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
    // Limiting at 0 from either side prevents overshoot: 0.05 with a step of 0.1 ends at 0, not at
    // -0.05.
    stick.aileron = stick.aileron > 0.0 ? fmax(stick.aileron - step, 0.0) : fmin(stick.aileron + step, 0.0);
}

int AvFlightControl::VerifyAssignment(AvControlAssignment &assignment, AvInputDevices &devices)
{
    return AvVerifyAssignment(assignment, devices);
}

// Squares the deflection beyond a dead zone of 0.03 and keeps its sign. Rescaling by 0.97 makes
// the curve start at 0 and reach 1 at full deflection: 0.515 gives 0.5, squared 0.25.
double AvAxisCurve(double x)
{
    double a = fabs(x);
    // Written as a negation so that a NaN also gives 0.
    if (!(a > 0.03)) {
        return 0.0;
    }
    double y = (a - 0.03) / 0.97;
    return x < 0.0 ? -y * y : y * y;
}
