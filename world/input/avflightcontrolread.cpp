// Reading the input devices into the control values.

#include <math.h>

#include "core/kwclamp.h"
#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/input/avcontrolassignment.h"
#include "world/input/avflightcontrol.h"
#include "world/input/avinput.h"

namespace {

// Applied after the first curve. Inside the dead zone the result is 0. Beyond it the remaining
// travel is stretched back over 0..1 before squaring, so an input of 0.525 gives (0.475 / 0.95)
// squared, which is 0.25, and -0.525 gives -0.25.
double SecondCurve(double x)
{
    double a = fabs(x);
    if (a <= 0.05) {
        return 0.0;
    }
    // Taking off the dead zone first lets the response rise from 0 at its edge without a jump,
    // while the division keeps full deflection at 1.
    double y = (a - 0.05) / 0.95;
    return x < 0.0 ? -y * y : y * y;
}

// The raw value of the function's axis, turned over when its reverse flag
// differs from the natural one; 0 when the function has no axis.
int RawAxis(const AvControlAssignment &a, int function, int naturalReverse, const AvJoystickState *states,
            double &v, int &joystick, int &axis)
{
    int reverse = 0;
    if (a.GetJoystickAxisOfAxisFunction(joystick, axis, reverse, function) != 1) {
        return 0;
    }
    v = states[joystick].axis[axis];
    // Turned over when exactly one of the two flags is set: a raw 0.2 with only the natural flag
    // becomes 0.8, with both flags it stays 0.2.
    v = (reverse != 0) != (naturalReverse != 0) ? 1.0 - v : v;
    return 1;
}

// The signed form maps the middle of the travel, 0.5, to 0 and a raw 0.75 to 0.5 before the curve.
// The clamps also catch an absent axis, whose raw -1.0 lies outside the normal range.
double Curved(double v, int isSigned)
{
    return isSigned ? KwClampNanToHigh(AvAxisCurve((v - 0.5) * 2.0), -1.0, 1.0)
                    : KwClampNanToHigh(AvAxisCurve(v), 0.0, 1.0);
}

// The result is exactly 0 or 1, which lets callers subtract two of them or compare one with a
// stored hold.
int Held(const AvControlAssignment &a, int function, const AvJoystickState *states, const AvInputDevices &keys)
{
    return a.IsButtonFunctionActive(function, states, keys) == 1 ? 1 : 0;
}

}  // namespace

int AvReadAxis(const AvControlAssignment &assignment, double &value, int naturalReverse, int isSigned,
               int function, const AvJoystickState *current)
{
    double v;
    int joystick, axis;
    if (!RawAxis(assignment, function, naturalReverse, current, v, joystick, axis)) {
        // The value is left as it was, so the caller's control keeps its setting.
        return 0;
    }
    value = Curved(v, isSigned);
    return 1;
}

int AvReadAxisIfMoved(const AvControlAssignment &assignment, double &value, int naturalReverse, int isSigned,
                      int secondCurve, int function, const AvJoystickState *previous,
                      const AvJoystickState *current)
{
    double v;
    int joystick, axis;
    // RawAxis has to come first, since it fills in the joystick and axis that index the two
    // states. The raw readings are compared, so curve and reverse flags play no part in deciding
    // whether the axis moved.
    if (!RawAxis(assignment, function, naturalReverse, current, v, joystick, axis) ||
        !(fabs(current[joystick].axis[axis] - previous[joystick].axis[axis]) > KwTolerance)) {
        return 0;
    }
    double x;
    if (function == AVAXIS_TURRETHDG || function == AVAXIS_TURRETPCH) {
        // Turret aim stays linear, without the first curve's dead zone: a raw 0.6 read as signed
        // gives 0.2.
        x = isSigned ? KwClampNanToHigh((v - 0.5) * 2.0, -1.0, 1.0) : KwClampNanToHigh(v, 0.0, 1.0);
    } else {
        x = Curved(v, isSigned);
    }
    value = secondCurve ? SecondCurve(x) : x;
    return 1;
}

// The order of the calls sets the precedence. For the view, hats come first, the view axes replace
// them and the look buttons replace both; held wing, brake and spoiler buttons are read after the
// axes and so win over an axis that moved in the same step.
int AvFlightControl::ReadControls(const AvControlAssignment &assignment, const AvJoystickState *previous,
                                  const AvJoystickState *current, const AvInputDevices *keys)
{
    AvPlatformInputDevices platform;
    const AvInputDevices &k = keys ? *keys : platform;
    // The view is rebuilt from the middle on each call, so it swings back to the nose as soon as
    // nothing asks for another direction.
    viewHeading = viewPitch = 0.0;
    ReadTriggers(assignment, current, k);
    ReadHats(current);
    ReadAxes(assignment, previous, current);
    ReadHeldButtons(assignment, current, k);
    ReadLookButtons(assignment, current, k);
    return 1;
}

namespace {

// v moved toward 0 by step, never past it.
double TowardZero(double v, double step)
{
    // With a step of 0.2, 0.5 becomes 0.3 and -0.1 becomes 0, since the limit at 0 stops an
    // overshoot. A value of 0 stays 0.
    return v > 0.0 ? fmax(v - step, 0.0) : fmin(v + step, 0.0);
}

}  // namespace

void AvFlightControl::CenterKeyboardStick(const AvControlAssignment &assignment, const AvJoystickState *current,
                                          double dt, const AvInputDevices *keys)
{
    AvPlatformInputDevices platform;
    const AvInputDevices &k = keys ? *keys : platform;
    // Each row holds a reference to its stick field, so the loop below writes straight into the
    // stick although the table itself is const.
    const struct {
        int axis, one, other;
        double &value;
    } controls[] = {{AVAXIS_ELEVATOR, AVBUTTON_ELEVATORUP, AVBUTTON_ELEVATORDOWN, stick.elevator},
                    {AVAXIS_AILERON, AVBUTTON_AILERONLEFT, AVBUTTON_AILERONRIGHT, stick.aileron}};
    for (const auto &c : controls) {
        int joystick, axis, reverse;
        if (assignment.GetJoystickAxisOfAxisFunction(joystick, axis, reverse, c.axis) != 1 &&
            Held(assignment, c.one, current, k) == 0 && Held(assignment, c.other, current, k) == 0) {
            // A step of 0.1 s takes off 0.2.
            c.value = TowardZero(c.value, AVKEYBOARD_STICK_RETURN * dt);
        }
    }
}

int AvFlightControl::ReadAllControls(const AvControlAssignment &assignment, const AvJoystickState *current,
                                     const AvInputDevices *keys)
{
    AvJoystickState previous[AVJOYSTICK_IDS];
    for (int d = 0; d < AVJOYSTICK_IDS; d++) {
        previous[d] = current[d];
        // The made-up previous position lies 1.0 away from the current one, so the movement test
        // passes for each assigned axis. Controls without an axis still keep their values.
        for (double &a : previous[d].axis) {
            a += 1.0;
        }
        for (int &b : previous[d].button) {
            b = b != 0 ? 0 : 1;
        }
    }
    return ReadControls(assignment, previous, current, keys);
}

void AvFlightControl::ReadTriggers(const AvControlAssignment &a, const AvJoystickState *current,
                                   const AvInputDevices &keys)
{
    for (int i = 0; i < AVTRIGGER_COUNT; i++) {
        // The same index counts through both lists, so the button functions from
        // AVBUTTON_FIREWEAPON on must stand in the order of the AVTRIGGER values.
        trigger[i] = Held(a, AVBUTTON_FIREWEAPON + i, current, keys);
    }
    selectWeapon = Held(a, AVBUTTON_SELECTWEAPON, current, keys);
    smoke = Held(a, AVBUTTON_SMOKE, current, keys);
    // A gunner's stick fires with its first button unless that has a task.
    int joystick, axis, reverse;
    if (trigger[AVTRIGGER_FIREGUN] == 0 &&
        a.GetJoystickAxisOfAxisFunction(joystick, axis, reverse, AVAXIS_TURRETHDG) == 1 &&
        a.GetButtonFunction(joystick, 0) == AVBUTTON_NULL) {
        trigger[AVTRIGGER_FIREGUN] = current[joystick].button[0] != 0 ? 1 : 0;
    }
}

// Devices are taken in id order, so the heading from a later pressed hat replaces that of an
// earlier one.
void AvFlightControl::ReadHats(const AvJoystickState *current)
{
    for (int d = 0; d < AVJOYSTICK_IDS; d++) {
        // A centred hat must be skipped here: a reset state has angle 0.0 too, and would otherwise
        // read as a look straight up.
        if (current[d].povSwitch == 0) {
            continue;
        }
        if (fabs(current[d].povAngle) <= KwTolerance) {
            viewHeading = 0.0;
            viewPitch = KW_PI / 2.0;
        } else {
            viewHeading = -current[d].povAngle;
        }
    }
}

void AvFlightControl::ReadAxes(const AvControlAssignment &a, const AvJoystickState *previous,
                               const AvJoystickState *current)
{
    double v;
    // The two view axes are read whether or not they moved, because ReadControls has just cleared
    // the view; a resting but deflected axis would otherwise lose its direction. Full deflection
    // is a quarter turn.
    if (AvReadAxis(a, v, 1, 1, AVAXIS_POVX, current)) {
        viewHeading = v * KW_PI / 2.0;
    }
    if (AvReadAxis(a, v, 1, 1, AVAXIS_POVY, current)) {
        viewPitch = v * KW_PI / 2.0;
    }
    AvReadAxisIfMoved(a, stick.elevator, 0, 1, a.deadZoneElevator == 1, AVAXIS_ELEVATOR, previous, current);
    AvReadAxisIfMoved(a, stick.aileron, 1, 1, a.deadZoneAileron == 1, AVAXIS_AILERON, previous, current);
    // The 0.6 applies to the value after the curve, not to the raw lever. With an afterburner, the
    // travel below 0.6 is stretched over the full throttle range, so 0.3 gives 0.5; without one
    // the value is used unchanged.
    if (AvReadAxisIfMoved(a, v, 1, 0, 0, AVAXIS_THROTTLE, previous, current)) {
        levers.afterburner = levers.hasAfterburner != 0 && v >= 0.6 ? 1 : 0;
        levers.throttle = levers.hasAfterburner != 0 && v < 0.6 ? v / 0.6 : v;
    }
    AvReadAxisIfMoved(a, stick.rudder, 1, 1, a.deadZoneRudder == 1, AVAXIS_RUDDER, previous, current);
    AvReadAxisIfMoved(a, levers.flap, 0, 0, 0, AVAXIS_FLAP, previous, current);
    AvReadAxisIfMoved(a, levers.landingGear, 0, 0, 0, AVAXIS_LANDINGGEAR, previous, current);
    AvReadAxisIfMoved(a, levers.nozzle, 0, 0, 0, AVAXIS_NOZZLE, previous, current);
    AvReadAxisIfMoved(a, levers.variableGeometryWing, 0, 0, 0, AVAXIS_VGW, previous, current);
    AvReadAxisIfMoved(a, stick.elevatorTrim, 0, 1, 0, AVAXIS_TRIM, previous, current);
    // Read before the separate spoiler and brake axes, so that either of those overrides the
    // shared one when both move in the same step.
    if (AvReadAxisIfMoved(a, v, 1, 0, 0, AVAXIS_SPOILERBRAKE, previous, current)) {
        levers.spoiler = levers.brake = v;
    }
    AvReadAxisIfMoved(a, levers.spoiler, 1, 0, 0, AVAXIS_SPOILER, previous, current);
    AvReadAxisIfMoved(a, levers.brake, 1, 0, 0, AVAXIS_BRAKE, previous, current);
    AvReadAxisIfMoved(a, stick.turretHeading, 1, 1, 0, AVAXIS_TURRETHDG, previous, current);
    AvReadAxisIfMoved(a, stick.turretPitch, 1, 1, 0, AVAXIS_TURRETPCH, previous, current);
}

void AvFlightControl::ReadHeldButtons(const AvControlAssignment &a, const AvJoystickState *current,
                                      const AvInputDevices &keys)
{
    // Extend wins when both buttons are held. Letting go only sets the automatic flag again; the
    // wing lever keeps the position the button gave it.
    if (Held(a, AVBUTTON_VGWEXTEND, current, keys)) {
        levers.variableGeometryWing = 1.0, levers.automaticWing = 0;
    } else if (Held(a, AVBUTTON_VGWRETRACT, current, keys)) {
        levers.variableGeometryWing = 0.0, levers.automaticWing = 0;
    } else {
        levers.automaticWing = 1;
    }
    levers.reverseThrust = Held(a, AVBUTTON_REVERSETHRUST, current, keys) ? 1.0 : 0.0;
    // The hold buttons act on their edges only, so a key-driven brake
    // survives while the button rests.
    int held = Held(a, AVBUTTON_BRAKEHOLD, current, keys);
    // A press sets full brake and a release sets none, whatever the lever stood at before. Between
    // those edges a moved brake axis can still change the value.
    if (held != levers.brakeHold) {
        levers.brakeHold = held;
        levers.brake = held ? 1.0 : 0.0;
    }
    held = Held(a, AVBUTTON_SPOILERHOLD, current, keys);
    if (held != levers.spoilerHold) {
        levers.spoilerHold = held;
        levers.spoiler = held ? 1.0 : 0.0;
    }
}

void AvFlightControl::ReadLookButtons(const AvControlAssignment &a, const AvJoystickState *current,
                                      const AvInputDevices &keys)
{
    auto held = [&](int function) { return (double)Held(a, function, current, keys); };
    // Opposite buttons cancel out, and neighbours combine: right and forward together give (1, 0,
    // 1), halfway between the two.
    KwVec3 forward(held(AVBUTTON_LOOKRIGHT) - held(AVBUTTON_LOOKLEFT), held(AVBUTTON_LOOKUP) - held(AVBUTTON_LOOKDOWN),
                   held(AVBUTTON_LOOKFORWARD) - held(AVBUTTON_LOOKBACK));
    // With no look button held, or only cancelling ones, the view from the hats and axes stands. A
    // zero vector has no direction to align to.
    if (forward.x() == 0.0 && forward.y() == 0.0 && forward.z() == 0.0) {
        return;
    }
    KwAttitude look;
    look.AlignToForward(forward);
    viewHeading = look.h();
    viewPitch = look.p();
}
