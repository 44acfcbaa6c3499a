/*
 * Applies single control requests to a settings record that the caller owns, limiting or dropping
 * each according to the airplane's data and its state. The held and ground flags are copied at
 * construction, so a model kept across a change of state would go by old flags. Throttle and
 * afterburner are tied together at 0.2 from both sides, whichever is set first. A dropped
 * elevator, aileron or gear request still returns 1, so callers cannot tell it from an accepted
 * one. The rudder setting and the automatic term stay apart in the record and are joined only when
 * the effective rudder is asked for.
 */
#include "world/airplane/model/avcontrolsettingmodel.h"

#include "geometry/kwvec.h"
#include "world/airplane/model/avmodelshared.h"

// This can put the afterburner out but does not light it: after a dip below 0.2, opening the
// throttle again leaves it off until it is set anew.
int AvControlSettingModel::SetThrottle(AvAirplaneControls &c, double value) const
{
    c.throttleControl = KwClampNanToLow(value, 0.0, 1.0);
    // Written either way, so that it is a select: the controllers set the
    // throttle at every step, on either side of 0.2.
    c.afterburnerControl = c.throttleControl < 0.2 ? 0 : c.afterburnerControl;
    return 1;
}

int AvControlSettingModel::SetAfterburner(AvAirplaneControls &c, int on) const
{
    if (data.hasAfterburner != 1) {
        return 0;
    }
    c.afterburnerControl = on;
    // Lighting lifts a low throttle to 0.2, the least at which SetThrottle leaves the afterburner
    // on. Switching off leaves the throttle alone.
    if (on == 1 && c.throttleControl < 0.2) {
        c.throttleControl = 0.2;
    }
    return 1;
}

int AvControlSettingModel::ToggleAfterburner(AvAirplaneControls &c) const
{
    return SetAfterburner(c, c.afterburnerControl == 1 ? 0 : 1);
}

int AvControlSettingModel::SetBrake(AvAirplaneControls &c, double value) const
{
    c.brakeControl = KwClampNanToLow(value, 0.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetSpoiler(AvAirplaneControls &c, double value) const
{
    c.spoilerControl = KwClampNanToLow(value, 0.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetFlap(AvAirplaneControls &c, double value) const
{
    c.flapControl = KwClampNanToLow(value, 0.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetVariableGeometryWing(AvAirplaneControls &c, double value) const
{
    c.variableGeometryWingControl = KwClampNanToLow(value, 0.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetThrustReverser(AvAirplaneControls &c, double value) const
{
    c.thrustReverserControl = KwClampNanToLow(value, 0.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetElevator(AvAirplaneControls &c, double value) const
{
    // The pitch controller steps from the elevator's present value, so a stick value written in
    // between would shift its starting point.
    if (in.elevatorHeld != 1) {
        c.elevator = KwClampNanToLow(value, -1.0, 1.0);
    }
    return 1;
}

// A stick flung from one side to the other passes through neutral.
int AvControlSettingModel::SetAileron(AvAirplaneControls &c, double value) const
{
    if (in.aileronHeld == 1) {
        return 1;
    }
    double v = KwClampNanToLow(value, -1.0, 1.0);
    // From 0.8, a call with -0.6 gives 0, and the same call repeated gives -0.6. Values within
    // KwTolerance of zero count as neutral, so the second call is not stopped again.
    bool crosses =
        (v > KwTolerance && c.aileron < -KwTolerance) || (v < -KwTolerance && c.aileron > KwTolerance);
    c.aileron = crosses ? 0.0 : v;
    return 1;
}

int AvControlSettingModel::SetRudder(AvAirplaneControls &c, double value) const
{
    c.rudder = KwClampNanToLow(value, -1.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetElevatorTrim(AvAirplaneControls &c, double value) const
{
    c.elevatorTrim = KwClampNanToLow(value, -1.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetThrustVector(AvAirplaneControls &c, double value) const
{
    c.thrustVectorControl = value;
    return 1;
}

int AvControlSettingModel::SetBombBayDoor(AvAirplaneControls &c, double value) const
{
    c.bombBayDoorControl = value;
    return 1;
}

int AvControlSettingModel::SetAutoVariableGeometryWing(AvAirplaneControls &c, int on) const
{
    c.autoVariableGeometryWing = on;
    return 1;
}

int AvControlSettingModel::ToggleBrake(AvAirplaneControls &c) const
{
    // The brake alone decides, and the spoiler takes its new value whatever it was: brake 0 with
    // spoiler 1 becomes 1 and 1. A brake at exactly 0.5 goes on.
    double v = c.brakeControl > 0.5 ? 0.0 : 1.0;
    c.brakeControl = v;
    c.spoilerControl = v;
    return 1;
}

int AvControlSettingModel::ToggleFlap(AvAirplaneControls &c) const
{
    c.flapControl = c.flapControl > 0.5 ? 0.0 : 1.0;
    return 1;
}

void AvControlSettingModel::ClampElevator(AvAirplaneControls &c) const
{
    c.elevator = KwClampNanToLow(c.elevator, -1.0, 1.0);
}

void AvControlSettingModel::ClearAutoRudder(AvAirplaneControls &c) const
{
    c.autoRudder = 0.0;
}

int AvControlSettingModel::SetElevatorForAOA(AvAirplaneControls &c, double aoa) const
{
    if (in.elevatorHeld != 1) {
        // The trim already commands part of the angle, so it is taken off: with a range of 0.4
        // rad, a target of 0.1 and a trim of 0.05 the elevator is 0.25 - 0.05 = 0.2. Unlike the
        // controllers' ElevatorForAOA, this adds nothing for the turning of the path.
        c.elevator = KwClampNanToLow(aoa / data.maxInputAOA - c.elevatorTrim, -1.0, 1.0);
    }
    return 1;
}

int AvControlSettingModel::SetRudderForSideslip(AvAirplaneControls &c, double sideslipAngle) const
{
    // The sign is the one AutoRudder uses when it reads the rudder as a sideslip: 0.05 rad of a
    // range of 0.2 gives -0.25. An airplane without sideslip range gets a centred rudder.
    double r = data.maxInputSideslip > KwTolerance ? -sideslipAngle / data.maxInputSideslip : 0.0;
    c.rudder = KwClampNanToLow(r, -1.0, 1.0);
    return 1;
}

int AvControlSettingModel::SetLandingGear(AvAirplaneControls &c, double value) const
{
    double v = KwClampNanToLow(value, 0.0, 1.0);
    // On the ground only a request for gear fully down, within the tolerance, passes; 0.5 leaves
    // the setting as it was.
    if (in.onGround == 1 && v < 1.0 - KwTolerance) {
        return 1;
    }
    c.landingGearControl = v;
    return 1;
}

int AvControlSettingModel::ToggleLandingGear(AvAirplaneControls &c) const
{
    // On the ground both cases end in gear down, so the toggle cannot raise it there.
    if (c.landingGearControl > 0.5 && in.onGround != 1) {
        c.landingGearControl = 0.0;
    } else {
        c.landingGearControl = 1.0;
    }
    return 1;
}

void AvControlSettingModel::CutEngine(AvAirplaneControls &c) const
{
    c.afterburnerControl = 0;
    c.throttleControl = 0.0;
}

double AvControlSettingModel::GetEffectiveRudder(const AvAirplaneControls &c)
{
    // The automatic term comes unclamped from AutoRudder, so the limit is put on the sum: 0.7 and
    // 0.6 give 1.
    return KwClampNanToLow(c.rudder + c.autoRudder, -1.0, 1.0);
}
