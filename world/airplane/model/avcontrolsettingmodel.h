#ifndef AVCONTROLSETTINGMODEL_H
#define AVCONTROLSETTINGMODEL_H

// The control settings of an airplane as pilots, autopilots and the
// controllers set them: levers 0..1, stick -1..1, each clamped where said.
// A setter returns 1 unless said. The elevator is not set while the pitch or
// the G controller holds it, the aileron not while the bank controller holds
// it; on the ground the gear cannot be raised. Writes only the settings
// (AvAirplaneControls); the actuators move the positions toward them.

#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"

struct AvControlSettingInputs
{
    int elevatorHeld = 0;  // 1 while the pitch or the G controller sets the elevator
    int aileronHeld = 0;   // 1 while the bank controller sets the aileron
    int onGround = 0;      // 1 in the ground states
};

class AvControlSettingModel
{
public:
    AvControlSettingModel(const AvAirplaneData &data, const AvControlSettingInputs &in) : data(data), in(in)
    {
    }

    int SetThrottle(AvAirplaneControls &c, double value) const;  // below 0.2 the afterburner goes off
    int SetAfterburner(AvAirplaneControls &c, int on) const;     // 0 without afterburner
    int ToggleAfterburner(AvAirplaneControls &c) const;
    int SetBrake(AvAirplaneControls &c, double value) const;
    int SetSpoiler(AvAirplaneControls &c, double value) const;
    int SetFlap(AvAirplaneControls &c, double value) const;
    int SetVariableGeometryWing(AvAirplaneControls &c, double value) const;
    int SetThrustReverser(AvAirplaneControls &c, double value) const;
    int SetElevator(AvAirplaneControls &c, double value) const;
    // Crossing zero in one call stops at the centre first.
    int SetAileron(AvAirplaneControls &c, double value) const;
    int SetRudder(AvAirplaneControls &c, double value) const;
    int SetElevatorTrim(AvAirplaneControls &c, double value) const;
    int SetThrustVector(AvAirplaneControls &c, double value) const;  // unclamped
    int SetBombBayDoor(AvAirplaneControls &c, double value) const;   // unclamped
    int SetAutoVariableGeometryWing(AvAirplaneControls &c, int on) const;
    int ToggleBrake(AvAirplaneControls &c) const;  // brake and spoiler together
    int ToggleFlap(AvAirplaneControls &c) const;
    void ClampElevator(AvAirplaneControls &c) const;
    void ClearAutoRudder(AvAirplaneControls &c) const;
    // The elevator whose angle of attack (with the trim) is aoa, rad.
    int SetElevatorForAOA(AvAirplaneControls &c, double aoa) const;
    // The rudder whose commanded sideslip is sideslipAngle, rad.
    int SetRudderForSideslip(AvAirplaneControls &c, double sideslipAngle) const;
    int SetLandingGear(AvAirplaneControls &c, double value) const;
    int ToggleLandingGear(AvAirplaneControls &c) const;
    // Throttle and afterburner settings to 0 at once (an overrun airplane).
    void CutEngine(AvAirplaneControls &c) const;

    // Rudder plus the automatic term, -1..1.
    static double GetEffectiveRudder(const AvAirplaneControls &c);

private:
    const AvAirplaneData &data;
    AvControlSettingInputs in;
};

#endif
