#ifndef AVFLIGHTCONTROL_H
#define AVFLIGHTCONTROL_H

// AvFlightControl: the player's control values: stick, rudder, throttle,
// trim, flaps, gear, brakes and the other levers, the view direction and
// the trigger states. The simulation fills it from the input devices each
// step and hands the values to the player's airplane. Levers run 0..1,
// stick, rudder, trim and turret -1..1 (positive: nose up, left, left).

class AvAirplaneProperty;
class AvControlAssignment;
class AvInputDevices;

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

class AvFlightControl
{
public:
    double landingGear, brake, spoiler;
    int hasAfterburner;  // set from the player's airplane
    int afterburner;
    double throttle, flap, variableGeometryWing;
    int automaticWing;  // 1 while no wing button is held
    double nozzle;
    double reverseThrust;  // 1 while the button is held
    int bombBayDoor;
    int brakeHold, spoilerHold;
    int ils, velocityIndicator;
    double elevator, elevatorTrim, rudder, aileron;
    double turretHeading, turretPitch;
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
    // Adapts the assignment to the devices present (AvVerifyAssignment); 1.
    int VerifyAssignment(AvControlAssignment &assignment, AvInputDevices &devices);
};

// The axes' dead zone and response: 0 within 0.03 of the centre, then the
// square of the rest scaled to reach 1 at full deflection, signed.
double AvAxisCurve(double x);

#endif
