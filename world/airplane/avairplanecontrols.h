#ifndef AVAIRPLANECONTROLS_H
#define AVAIRPLANECONTROLS_H

// What a pilot, an autopilot or a peer asks of an airplane: the control
// settings, the five automatic controllers and the trigger buttons. The
// control setters and ApplyFlightControl write them (the data file's CTL..
// and SETCNTRL lines too); the flight step ramps the surfaces of the status
// toward the settings, the controllers' stage (model/avcontrollermodel.h)
// writes the stick settings while a controller is on, and the weapon stage
// takes the buttons' presses.

#include "core/kwconstants.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplaneparts.h"

// Lever and surface settings, 0..1 unless said (the stick -1..1).
struct AvAirplaneControls
{
    double landingGearControl = 0.0, brakeControl = 0.0, spoilerControl = 0.0;
    int afterburnerControl = 0;
    double throttleControl = 0.0, flapControl = 0.0, variableGeometryWingControl = 0.0, thrustVectorControl = 0.0,
        thrustReverserControl = 0.0;
    int autoVariableGeometryWing = 1;  // CTLATVGW
    double bombBayDoorControl = 0.0;
    double elevator = 0.0, elevatorTrim = 0.0, aileron = 0.0, rudder = 0.0, autoRudder = 0.0;
};

// The automatic controllers: each is on or off and holds its target.
struct AvAirplaneControllers
{
    int speedControllerOn = 0;
    double speedControllerTarget = 0.0, speedControllerIntegral = 0.0;
    int bankControllerOn = 0;
    KwVec3 bankControllerUpVector{0.0, 1.0, 0.0};
    double bankControllerRollRateLimit = 1.0e32;
    int pitchControllerOn = 0;
    double pitchControllerTarget = 0.0;
    int gControllerOn = 0;
    double gControllerTarget = 1.0, gControllerMinAOA = -KW_PI / 2.0, gControllerMaxAOA = KW_PI / 2.0;
    int aoaControllerOn = 0;
    double aoaControllerTarget = 0.0, aoaControllerGain = 9.0;
};

struct AvAirplaneTriggers
{
    AvTriggerButton fireWeaponButton, fireGunButton, fireAAMButton, fireAGMButton, fireRocketButton,
        dropBombButton, dispenseFlareButton, cycleWeaponButton, smokeButton;
};

#endif
