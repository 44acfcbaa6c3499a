// Control positions, control setters, the automatic controllers' switches
// and the trigger buttons of the airplane property.

#include "world/airplane/avairplanepropertylocal.h"

// ---- control positions ----

double &AvAirplaneProperty::GetAileron() { return controls.aileron; }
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
    return (data.hasAfterburner == 1 && status.afterburnerOn == 1) ? 1 : 0;
}

// ---- controls ----

int AvAirplaneProperty::SetThrottle(double value)
{
    controls.throttleControl = AvClamp(value, 0.0, 1.0);
    if (controls.throttleControl < 0.2) {
        controls.afterburnerControl = 0;
    }
    return 1;
}

int AvAirplaneProperty::SetAfterburner(int on)
{
    if (data.hasAfterburner != 1) {
        return 0;
    }
    controls.afterburnerControl = on;
    if (on == 1 && controls.throttleControl < 0.2) {
        controls.throttleControl = 0.2;
    }
    return 1;
}

int AvAirplaneProperty::ToggleAfterburner()
{
    return SetAfterburner(controls.afterburnerControl == 1 ? 0 : 1);
}

int AvAirplaneProperty::SetBrake(double value)
{
    controls.brakeControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetSpoiler(double value)
{
    controls.spoilerControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetFlap(double value)
{
    controls.flapControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetVariableGeometryWing(double value)
{
    controls.variableGeometryWingControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetThrustReverser(double value)
{
    controls.thrustReverserControl = AvClamp(value, 0.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetElevator(double value)
{
    if (controllers.pitchControllerOn != 1 && controllers.gControllerOn != 1) {
        controls.elevator = AvClamp(value, -1.0, 1.0);
    }
    return 1;
}

// Crossing zero in one call stops at the centre first, so a stick flung from
// one side to the other passes through neutral.
int AvAirplaneProperty::SetAileron(double value)
{
    if (controllers.bankControllerOn == 1) {
        return 1;
    }
    double v = AvClamp(value, -1.0, 1.0);
    bool crosses = (v > KwTolerance && controls.aileron < -KwTolerance) ||
                   (v < -KwTolerance && controls.aileron > KwTolerance);
    controls.aileron = crosses ? 0.0 : v;
    return 1;
}

int AvAirplaneProperty::SetRudder(double value)
{
    controls.rudder = AvClamp(value, -1.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetElevatorTrim(double value)
{
    controls.elevatorTrim = AvClamp(value, -1.0, 1.0);
    return 1;
}

int AvAirplaneProperty::SetThrustVector(double value)
{
    controls.thrustVectorControl = value;
    return 1;
}

int AvAirplaneProperty::SetBombBayDoor(double value)
{
    controls.bombBayDoorControl = value;
    return 1;
}

int AvAirplaneProperty::SetAutoVariableGeometryWing(int on)
{
    controls.autoVariableGeometryWing = on;
    return 1;
}

int AvAirplaneProperty::ToggleBrake()
{
    double v = controls.brakeControl > 0.5 ? 0.0 : 1.0;
    controls.brakeControl = v;
    controls.spoilerControl = v;
    return 1;
}

int AvAirplaneProperty::ToggleFlap()
{
    controls.flapControl = controls.flapControl > 0.5 ? 0.0 : 1.0;
    return 1;
}

void AvAirplaneProperty::ClampElevator()
{
    controls.elevator = AvClamp(controls.elevator, -1.0, 1.0);
}

void AvAirplaneProperty::ClearAutoRudder()
{
    controls.autoRudder = 0.0;
}

double AvAirplaneProperty::GetEffectiveRudder() const
{
    return AvClamp(controls.rudder + controls.autoRudder, -1.0, 1.0);
}

int AvAirplaneProperty::SetElevatorForAOA(double aoa)
{
    if (controllers.pitchControllerOn != 1 && controllers.gControllerOn != 1) {
        controls.elevator = AvClamp(aoa / data.maxInputAOA - controls.elevatorTrim, -1.0, 1.0);
    }
    return 1;
}

// ---- automatic controllers ----

int AvAirplaneProperty::SetSpeedController(double speed)
{
    if (controllers.speedControllerOn != 1) {
        controllers.speedControllerIntegral = 0.0;
    }
    controllers.speedControllerOn = 1;
    controllers.speedControllerTarget = speed;
    return 1;
}

int AvAirplaneProperty::ClearSpeedController()
{
    controllers.speedControllerOn = 0;
    return 1;
}

// The target up vector is the present up vector with the bank replaced.
int AvAirplaneProperty::SetBankController(double bank, double rollRateLimit)
{
    KwAttitude target = status.attitude;
    target.SetB(bank);
    target.ComputeUp(controllers.bankControllerUpVector);
    controllers.bankControllerOn = 1;
    controllers.bankControllerRollRateLimit = rollRateLimit;
    return 1;
}

int AvAirplaneProperty::SetBankControllerUpVector(const KwVec3 &up, double rollRateLimit)
{
    controllers.bankControllerOn = 1;
    controllers.bankControllerUpVector = up;
    controllers.bankControllerRollRateLimit = rollRateLimit;
    return 1;
}

int AvAirplaneProperty::ClearBankController()
{
    controllers.bankControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::ClearPitchController()
{
    controllers.pitchControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::SetGControllerAOALimit(double minAOA, double maxAOA)
{
    controllers.gControllerMinAOA = minAOA;
    controllers.gControllerMaxAOA = maxAOA;
    return 1;
}

int AvAirplaneProperty::ClearGController()
{
    controllers.gControllerOn = 0;
    return 1;
}

// The gain is kept for the record; the controller does not use it.
int AvAirplaneProperty::SetAOAController(double aoa, double gain)
{
    controllers.aoaControllerOn = 1;
    controllers.aoaControllerTarget = aoa;
    controllers.aoaControllerGain = gain;
    controllers.pitchControllerOn = 0;
    controllers.gControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::ClearAOAController()
{
    controllers.aoaControllerOn = 0;
    return 1;
}

int AvAirplaneProperty::ClearAllController()
{
    controllers.speedControllerOn = 0;
    controllers.bankControllerOn = 0;
    controllers.pitchControllerOn = 0;
    controllers.gControllerOn = 0;
    controllers.aoaControllerOn = 0;
    return 1;
}

// ---- trigger buttons ----

void AvAirplaneProperty::SetFireWeaponButton(int value) { triggers.fireWeaponButton.Set(value); }
int AvAirplaneProperty::GetFireWeaponButton() const { return triggers.fireWeaponButton.current; }
void AvAirplaneProperty::SetFireGunButton(int value) { triggers.fireGunButton.Set(value); }
int AvAirplaneProperty::GetFireGunButton() const { return triggers.fireGunButton.current; }
void AvAirplaneProperty::SetFireAAMButton(int value) { triggers.fireAAMButton.Set(value); }
int AvAirplaneProperty::GetFireAAMButton() const { return triggers.fireAAMButton.current; }
void AvAirplaneProperty::SetFireAGMButton(int value) { triggers.fireAGMButton.Set(value); }
int AvAirplaneProperty::GetFireAGMButton() const { return triggers.fireAGMButton.current; }
void AvAirplaneProperty::SetFireRocketButton(int value) { triggers.fireRocketButton.Set(value); }
int AvAirplaneProperty::GetFireRocketButton() const { return triggers.fireRocketButton.current; }
void AvAirplaneProperty::SetDropBombButton(int value) { triggers.dropBombButton.Set(value); }
int AvAirplaneProperty::GetDropBombButton() const { return triggers.dropBombButton.current; }
void AvAirplaneProperty::SetDispenseFlareButton(int value) { triggers.dispenseFlareButton.Set(value); }
int AvAirplaneProperty::GetDispenseFlareButton() const { return triggers.dispenseFlareButton.current; }
void AvAirplaneProperty::SetCycleWeaponButton(int value) { triggers.cycleWeaponButton.Set(value); }
void AvAirplaneProperty::SetSmokeButton(int value) { triggers.smokeButton.Set(value); }
int AvAirplaneProperty::GetSmokeButton() const { return triggers.smokeButton.current; }

void AvAirplaneProperty::SetAllButtons(int value)
{
    AvTriggerButton *all[] = {&triggers.fireWeaponButton, &triggers.fireGunButton,      &triggers.fireAAMButton,
                              &triggers.fireAGMButton,    &triggers.fireRocketButton,   &triggers.dropBombButton,
                              &triggers.dispenseFlareButton, &triggers.cycleWeaponButton, &triggers.smokeButton};
    for (AvTriggerButton *b : all) {
        b->Set(value);
    }
}
