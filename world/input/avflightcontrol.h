#ifndef AVFLIGHTCONTROL_H
#define AVFLIGHTCONTROL_H

// AvFlightControl: the player's control values: stick, rudder, throttle,
// trim, flaps, gear, brakes and the other levers, the view direction and
// the trigger states. The simulation fills it from the input devices each
// step and hands the values to the player's airplane. Levers run 0..1,
// stick, rudder, trim and turret -1..1 (positive: nose up, left, left).

#include "world/input/avinputdevices.h"

class AvAirplaneProperty;
class AvControlAssignment;
class AvFlightControl;

// What the ready screen before a flight shows, and its clock: the drawing
// layer implements it (tests use a recording one).
class AvReadyScreen
{
public:
    // One frame of the stick, throttle and rudder indicators posed by the
    // controls, with the line that tells the user how to start.
    virtual void ShowReadyFrame(const AvFlightControl &controls) = 0;
    // A frame of notices: begun, lines of text in pixels, shown.
    virtual void BeginNotices() = 0;
    virtual void Notice(int x, int y, const char *text) = 0;
    virtual void ShowNotices() = 0;
    virtual long Seconds() = 0;  // a clock in whole seconds
    virtual void Pause() = 0;    // a short wait between two polls of the devices

protected:
    ~AvReadyScreen() = default;
};

enum {
    AVTRIGGER_FIREWEAPON,
    AVTRIGGER_FIREGUN,
    AVTRIGGER_FIREAAM,
    AVTRIGGER_FIREAGM,
    AVTRIGGER_FIREROCKET,
    AVTRIGGER_DROPBOMB,
    AVTRIGGER_DISPENSEFLARE,
    AVTRIGGER_COUNT
};

// The levers and their buttons' holds, 0..1 unless said.
struct AvFlightLevers
{
    double landingGear = 0.0, brake = 0.0, spoiler = 0.0;
    int hasAfterburner = 0;  // set from the player's airplane
    int afterburner = 0;
    double throttle = 0.0, flap = 0.0, variableGeometryWing = 0.0;
    int automaticWing = 1;  // 1 while no wing button is held
    double nozzle = 0.0;
    double reverseThrust = 0.0;  // 1 while the button is held
    int bombBayDoor = 0;
    int brakeHold = 0, spoilerHold = 0;
};

// How fast the keyboard stick comes back to the middle, a deflection a
// second: from full deflection in half a second.
const double AVKEYBOARD_STICK_RETURN = 2.0;

// The stick, rudder and trim, and the aim of pilot-controlled turrets.
struct AvFlightStick
{
    double elevator = 0.0, elevatorTrim = 0.0, rudder = 0.0, aileron = 0.0;
    double turretHeading = 0.0, turretPitch = 0.0;
};

class AvFlightControl
{
public:
    AvFlightLevers levers;
    AvFlightStick stick;
    int ils, velocityIndicator;
    int trigger[AVTRIGGER_COUNT];
    int selectWeapon, smoke;
    double viewHeading, viewPitch;  // rad, relative to the nose

    AvFlightControl();
    virtual ~AvFlightControl() = default;

    // Applies one press of a button function; 1 when it acts on the
    // controls (the radar functions act on the airplane, when given), 0 for
    // the functions read as held buttons or handled by the simulation.
    int ApplyButtonFunction(AvAirplaneProperty *airplane, int function);
    // Without an aileron axis the aileron returns toward 0 by 0.1 per
    // second, never past it.
    void CenterAileron(const AvControlAssignment &assignment, double dt);
    // The stick flown by keys springs back as a hand lets go of it: without
    // an elevator (aileron) axis, while no key or button that moves it is
    // held, the elevator (aileron) returns toward 0 by
    // AVKEYBOARD_STICK_RETURN per second, never past it. Keys are read from
    // the platform, or from the devices given.
    void CenterKeyboardStick(const AvControlAssignment &assignment, const AvJoystickState *current, double dt,
                             const AvInputDevices *keys = nullptr);
    // Adapts the assignment to the devices present (AvVerifyAssignment); 1.
    int VerifyAssignment(AvControlAssignment &assignment, AvInputDevices &devices);

    // Takes the devices' new states (AVJOYSTICK_IDS records each) through
    // the assignment: held buttons and keys, hats, the look buttons, and
    // every assigned axis that moved since the previous states, so that a
    // key-driven change of a control survives while its axis rests. Keys
    // are read from the platform, or from the devices given. 1.
    int ReadControls(const AvControlAssignment &assignment, const AvJoystickState *previous,
                     const AvJoystickState *current, const AvInputDevices *keys = nullptr);
    // ReadControls as if every axis had moved and every button changed.
    int ReadAllControls(const AvControlAssignment &assignment, const AvJoystickState *current,
                        const AvInputDevices *keys = nullptr);

    // Shows the ready screen until the user starts (SPACE, ENTER, an
    // assigned button or a mouse button; keys on the way act as usual) or
    // gives up (ESC), then waits until every control is let go, asking for
    // it on the screen after two seconds. 1 when started, 0 for ESC.
    int WaitUntilReady(const AvControlAssignment &assignment, AvReadyScreen &screen,
                       const AvInputDevices *keys = nullptr);

private:
    int TakeQueuedKeys(const AvControlAssignment &a, int &result);
    void WaitForRelease(const AvControlAssignment &a, AvReadyScreen &screen, const AvInputDevices &keys);
    void ReadTriggers(const AvControlAssignment &a, const AvJoystickState *current, const AvInputDevices &keys);
    void ReadHats(const AvJoystickState *current);
    void ReadAxes(const AvControlAssignment &a, const AvJoystickState *previous, const AvJoystickState *current);
    void ReadHeldButtons(const AvControlAssignment &a, const AvJoystickState *current, const AvInputDevices &keys);
    void ReadLookButtons(const AvControlAssignment &a, const AvJoystickState *current, const AvInputDevices &keys);
};

// The axes' dead zone and response: 0 within 0.03 of the centre, then the
// square of the rest scaled to reach 1 at full deflection, signed.
double AvAxisCurve(double x);

// The value of an axis function from the current states (AVJOYSTICK_IDS
// records): the raw value, turned over (1 - v) when the assignment's
// reverse flag differs from the function's natural one, through the curve:
// signed (-1..1 around the centre) or unsigned (0..1). 1 with the value
// written, 0 when the function has no axis.
int AvReadAxis(const AvControlAssignment &assignment, double &value, int naturalReverse, int isSigned,
               int function, const AvJoystickState *current);
// As AvReadAxis, but only when the axis moved (by more than KwTolerance)
// since the previous states. The turret functions take no curve; the
// second curve adds a dead zone of 0.05 and squares the rest.
int AvReadAxisIfMoved(const AvControlAssignment &assignment, double &value, int naturalReverse, int isSigned,
                      int secondCurve, int function, const AvJoystickState *previous,
                      const AvJoystickState *current);

#endif
