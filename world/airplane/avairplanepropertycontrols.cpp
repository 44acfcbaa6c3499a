// Control positions, control setters, the automatic controllers' switches
// and the trigger buttons of the airplane property.

#include "world/airplane/avairplanepropertylocal.h"

// ---- control positions ----

double &AvAirplaneProperty::GetAileron() { return aileron; }
double AvAirplaneProperty::GetThrottle() const { return status.throttle; }
double AvAirplaneProperty::GetLandingGear() const { return status.landingGear; }
double AvAirplaneProperty::GetFlap() const { return status.flap; }
double AvAirplaneProperty::GetSpoiler() const { return status.spoiler; }
double AvAirplaneProperty::GetVariableGeometryWing() const { return status.variableGeometryWing; }
double AvAirplaneProperty::GetNozzle() const { return status.nozzle; }
double AvAirplaneProperty::GetThrustReverser() const { return status.thrustReverser; }
double AvAirplaneProperty::GetBombBayDoor() const { return status.bombBayDoor; }

int AvAirplaneProperty::IsBrakeOn() const
{
    return status.brake >= 0.5 ? 1 : 0;
}

int AvAirplaneProperty::IsGearDown() const
{
    return status.landingGear >= 1.0 - KwTolerance ? 1 : 0;
}

int AvAirplaneProperty::IsAfterburnerOn() const
{
    return (hasAfterburner == 1 && status.afterburnerOn == 1) ? 1 : 0;
}

// ---- controls ----

int AvAirplaneProperty::SetThrottle(double value)
{
    throttleControl = AvClamp(value, 0.0, 1.0);
    if (throttleControl < 0.2) {
        afterburnerControl = 0;
    }
    return 1;
}

int AvAirplaneProperty::SetAfterburner(int on)
{
    if (hasAfterburner != 1) {
        return 0;
    }
    afterburnerControl = on;
    if (on == 1 && throttleControl < 0.2) {
        throttleControl = 0.2;
    }
    return 1;
}

int AvAirplaneProperty::ToggleAfterburner()
{
    return SetAfterburner(afterburnerControl == 1 ? 0 : 1);
}

int AvAirplaneProperty::SetBrake(double value)
{
    brakeControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetSpoiler(double value)
{
    spoilerControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetFlap(double value)
{
    flapControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetVariableGeometryWing(double value)
{
    variableGeometryWingControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetThrustReverser(double value)
{
    thrustReverserControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetElevator(double value)
{
    if (pitchControllerOn != 1 && gControllerOn != 1) {
        elevator = AvClamp(value, -1.0, 1.0);
    }
    return 1;
}

// Crossing zero in one call stops at the centre first, so a stick flung from
// one side to the other passes through neutral.
int AvAirplaneProperty::SetAileron(double value)
{
    if (bankControllerOn == 1) {
        return 1;
    }
    double v = AvClamp(value, -1.0, 1.0);
    bool crosses = (v > KwTolerance && aileron < -KwTolerance) || (v < -KwTolerance && aileron > KwTolerance);
    aileron = crosses ? 0.0 : v;
    return 1;
}

int AvAirplaneProperty::SetRudder(double value)
{
    rudder = AvClamp(value, -1.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetElevatorTrim(double value)
{
    elevatorTrim = AvClamp(value, -1.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetThrustVector(double value)
{
    thrustVectorControl = value;
    return 1;
}

int AvAirplaneProperty::SetBombBayDoor(double value)
{
    bombBayDoorControl = value;
    return 1;
}

int AvAirplaneProperty::SetAutoVariableGeometryWing(int on)
{
    autoVariableGeometryWing = on;
    return 1;
}

int AvAirplaneProperty::ToggleBrake()
{
    double v = brakeControl > 0.5 ? 0.0 : 1.0;
    brakeControl = v;
    spoilerControl = v;
    return 1;
}

int AvAirplaneProperty::ToggleFlap()
{
    flapControl = flapControl > 0.5 ? 0.0 : 1.0;
    return 1;
}

void AvAirplaneProperty::ClampElevator()
{
    elevator = AvClamp(elevator, -1.0, 1.0);
}

void AvAirplaneProperty::ClearAutoRudder()
{
    autoRudder = 0.0;
}

double AvAirplaneProperty::GetEffectiveRudder() const
{
    return AvClamp(rudder + autoRudder, -1.0, 1.0);
}

int AvAirplaneProperty::SetElevatorForAOA(double aoa)
{
    if (pitchControllerOn != 1 && gControllerOn != 1) {
        elevator = AvClamp(aoa / maxInputAOA - elevatorTrim, -1.0, 1.0);
    }
    return 1;
}

// ---- automatic controllers ----

int AvAirplaneProperty::SetSpeedController(double speed)
{
    if (speedControllerOn != 1) {
        speedControllerIntegral = 0.0;
    }
    speedControllerOn = 1;
    speedControllerTarget = speed;
    return 1;
}

int AvAirplaneProperty::ClearSpeedController()
{
    speedControllerOn = 0;
    return 1;
}

// The target up vector is the present up vector with the bank replaced.
int AvAirplaneProperty::SetBankController(double bank, double rollRateLimit)
{
    KwAttitude target = status.attitude;
    target.SetB(bank);
    target.ComputeUp(bankControllerUpVector);
    bankControllerOn = 1;
    bankControllerRollRateLimit = rollRateLimit;
    return 1;
}

int AvAirplaneProperty::SetBankControllerUpVector(const KwVec3 &up, double rollRateLimit)
{
    bankControllerOn = 1;
    bankControllerUpVector = up;
    bankControllerRollRateLimit = rollRateLimit;
    return 1;
}

int AvAirplaneProperty::ClearBankController()
{
    bankControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::ClearPitchController()
{
    pitchControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::SetGControllerAOALimit(double minAOA, double maxAOA)
{
    gControllerMinAOA = minAOA;
    gControllerMaxAOA = maxAOA;
    return 1;
}

int AvAirplaneProperty::ClearGController()
{
    gControllerOn = 0;
    return 1;
}

// The gain is kept for the record; the controller does not use it.
int AvAirplaneProperty::SetAOAController(double aoa, double gain)
{
    aoaControllerOn = 1;
    aoaControllerTarget = aoa;
    aoaControllerGain = gain;
    pitchControllerOn = 0;
    gControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::ClearAOAController()
{
    aoaControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::ClearAllController()
{
    speedControllerOn = 0;
    bankControllerOn = 0;
    pitchControllerOn = 0;
    gControllerOn = 0;
    aoaControllerOn = 0;
    return 1;
}

// ---- trigger buttons ----

void AvAirplaneProperty::SetFireWeaponButton(int value) { fireWeaponButton.Set(value); }
int AvAirplaneProperty::GetFireWeaponButton() const { return fireWeaponButton.current; }
void AvAirplaneProperty::SetFireGunButton(int value) { fireGunButton.Set(value); }
int AvAirplaneProperty::GetFireGunButton() const { return fireGunButton.current; }
void AvAirplaneProperty::SetFireAAMButton(int value) { fireAAMButton.Set(value); }
int AvAirplaneProperty::GetFireAAMButton() const { return fireAAMButton.current; }
void AvAirplaneProperty::SetFireAGMButton(int value) { fireAGMButton.Set(value); }
int AvAirplaneProperty::GetFireAGMButton() const { return fireAGMButton.current; }
void AvAirplaneProperty::SetFireRocketButton(int value) { fireRocketButton.Set(value); }
int AvAirplaneProperty::GetFireRocketButton() const { return fireRocketButton.current; }
void AvAirplaneProperty::SetDropBombButton(int value) { dropBombButton.Set(value); }
int AvAirplaneProperty::GetDropBombButton() const { return dropBombButton.current; }
void AvAirplaneProperty::SetDispenseFlareButton(int value) { dispenseFlareButton.Set(value); }
int AvAirplaneProperty::GetDispenseFlareButton() const { return dispenseFlareButton.current; }
void AvAirplaneProperty::SetCycleWeaponButton(int value) { cycleWeaponButton.Set(value); }
void AvAirplaneProperty::SetSmokeButton(int value) { smokeButton.Set(value); }
int AvAirplaneProperty::GetSmokeButton() const { return smokeButton.current; }

void AvAirplaneProperty::SetAllButtons(int value)
{
    AvTriggerButton *all[] = {&fireWeaponButton, &fireGunButton,      &fireAAMButton,
                              &fireAGMButton,    &fireRocketButton,   &dropBombButton,
                              &dispenseFlareButton, &cycleWeaponButton, &smokeButton};
    for (AvTriggerButton *b : all) {
        b->Set(value);
    }
}
