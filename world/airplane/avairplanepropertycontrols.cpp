// The airplane property's control positions, control settings, automatic
// controllers, trigger buttons and the player's controls: forwards to the
// actuator, setting, controller and player-control models
// (world/airplane/model/).

#include "world/airplane/avairplanepropertylocal.h"
#include "world/airplane/avairplanereadouts.h"
#include "world/airplane/model/avairplanemodels.h"

// ---- control positions ----

double &AvAirplaneProperty::GetAileron() { return controls.aileron; }
// The position read-outs read status, while the setters further down hand the controls record to
// their model. The setting asked for and the position reached are therefore two values, and a
// getter here need not return what was just set.
double AvAirplaneProperty::GetThrottle() const { return status.throttle; }
double AvAirplaneProperty::GetLandingGear() const { return status.landingGear; }
double AvAirplaneProperty::GetFlap() const { return status.flap; }
double AvAirplaneProperty::GetSpoiler() const { return status.spoiler; }
double AvAirplaneProperty::GetVariableGeometryWing() const { return status.variableGeometryWing; }
double AvAirplaneProperty::GetNozzle() const { return status.nozzle; }
double AvAirplaneProperty::GetThrustReverser() const { return status.thrustReverser; }
double AvAirplaneProperty::GetBombBayDoor() const { return status.bombBayDoor; }
// Brake and gear are judged from the status record alone, so the answer follows the actual
// positions and not the lever settings in controls.
int AvAirplaneProperty::IsBrakeOn() const { return AvIsBrakeOn(status); }
int AvAirplaneProperty::IsGearDown() const { return AvIsGearDown(status); }

int AvAirplaneProperty::IsAfterburnerOn() const
{
    // Takes the airplane's data as well as its status, unlike the brake and gear questions above,
    // because the answer also depends on the type of airplane.
    return AvIsAfterburnerOn(data, status);
}

// ---- control settings ----

int AvAirplaneProperty::SetThrottle(double v) { return AvControlSettingsOf(*this).SetThrottle(controls, v); }
// The settings model is obtained from the property for this one call and is handed controls as the
// record to change. The result is the model's own return value, passed on untouched.
int AvAirplaneProperty::SetAfterburner(int on) { return AvControlSettingsOf(*this).SetAfterburner(controls, on); }
int AvAirplaneProperty::ToggleAfterburner() { return AvControlSettingsOf(*this).ToggleAfterburner(controls); }
int AvAirplaneProperty::SetBrake(double v) { return AvControlSettingsOf(*this).SetBrake(controls, v); }
int AvAirplaneProperty::SetSpoiler(double v) { return AvControlSettingsOf(*this).SetSpoiler(controls, v); }
int AvAirplaneProperty::SetFlap(double v) { return AvControlSettingsOf(*this).SetFlap(controls, v); }
int AvAirplaneProperty::SetElevator(double v) { return AvControlSettingsOf(*this).SetElevator(controls, v); }
int AvAirplaneProperty::SetAileron(double v) { return AvControlSettingsOf(*this).SetAileron(controls, v); }
int AvAirplaneProperty::SetRudder(double v) { return AvControlSettingsOf(*this).SetRudder(controls, v); }
int AvAirplaneProperty::ToggleBrake() { return AvControlSettingsOf(*this).ToggleBrake(controls); }
int AvAirplaneProperty::ToggleFlap() { return AvControlSettingsOf(*this).ToggleFlap(controls); }
// Works on the elevator setting already in controls, so it takes no value and reports no result.
void AvAirplaneProperty::ClampElevator() { AvControlSettingsOf(*this).ClampElevator(controls); }
void AvAirplaneProperty::ClearAutoRudder() { AvControlSettingsOf(*this).ClearAutoRudder(controls); }

int AvAirplaneProperty::SetVariableGeometryWing(double v)
{
    return AvControlSettingsOf(*this).SetVariableGeometryWing(controls, v);
}

int AvAirplaneProperty::SetThrustReverser(double v)
{
    return AvControlSettingsOf(*this).SetThrustReverser(controls, v);
}

int AvAirplaneProperty::SetElevatorTrim(double v)
{
    return AvControlSettingsOf(*this).SetElevatorTrim(controls, v);
}

int AvAirplaneProperty::SetThrustVector(double v)
{
    return AvControlSettingsOf(*this).SetThrustVector(controls, v);
}

int AvAirplaneProperty::SetBombBayDoor(double v)
{
    return AvControlSettingsOf(*this).SetBombBayDoor(controls, v);
}

int AvAirplaneProperty::SetAutoVariableGeometryWing(int on)
{
    return AvControlSettingsOf(*this).SetAutoVariableGeometryWing(controls, on);
}

double AvAirplaneProperty::GetEffectiveRudder() const
{
    // Needs nothing but the controls record, so the model is called without being bound to the
    // airplane. ReadBackControl reports this value as the rudder, not the raw rudder field.
    return AvControlSettingModel::GetEffectiveRudder(controls);
}

int AvAirplaneProperty::SetElevatorForAOA(double aoa)
{
    // The argument is an angle of attack, not a stick position. The model has to be bound to this
    // airplane to turn the angle into an elevator setting, which it stores in controls.
    return AvControlSettingsOf(*this).SetElevatorForAOA(controls, aoa);
}

int AvAirplaneProperty::SetRudderForSideslip(double sideslipAngle)
{
    // Same pattern as the elevator version: an angle goes in, and the rudder setting in controls
    // is what changes.
    return AvControlSettingsOf(*this).SetRudderForSideslip(controls, sideslipAngle);
}

int AvAirplaneProperty::SetLandingGear(double v)
{
    return AvControlSettingsOf(*this).SetLandingGear(controls, v);
}

int AvAirplaneProperty::ToggleLandingGear()
{
    return AvControlSettingsOf(*this).ToggleLandingGear(controls);
}

// ---- automatic controllers ----

void AvAirplaneProperty::RunController(double dt)
{
    // The controllers' targets take effect here. The Set...Controller methods below see only the
    // controllers record, so a new target moves no control until this runs and is given controls
    // to write.
    AvControllersOf(*this).Run(controllers, controls, dt);
}

// The step length is accepted but unused, so the rudder result does not depend on dt.
void AvAirplaneProperty::ComputeAutoRudder(double /*dt*/)
{
    AvComputeAutoRudderOf(*this, controls);
}

int AvAirplaneProperty::SetThrottleForThrust(double thrust)
{
    // Acts on controls at once, unlike SetSpeedController, which just stores a target for
    // RunController to follow.
    return AvControllersOf(*this).SetThrottleForThrust(controls, thrust);
}

// Bound to the aerodynamic model and the weight alone: the controllers'
// whole inputs record is several times the work of the answer.
double AvAirplaneProperty::GetAOAForG(double loadFactor) const
{
    // Uses the same total weight as GetG and GetTotalWeight, so the angle found here and the load
    // factor read back rest on one mass.
    return AvControllerModel::AOAForG(AvAeroOf(*this), AvTotalWeightOf(*this), loadFactor);
}

int AvAirplaneProperty::SetSpeedController(double speed)
{
    // Changes the controllers record and nothing else. The model needs no airplane for this, hence
    // the unbound call.
    return AvControllerModel::SetSpeedController(controllers, speed);
}

int AvAirplaneProperty::SetBankController(double bank, double rollRateLimit)
{
    // The sines of the present attitude go in with the target, so what is stored can depend on the
    // attitude at the moment of the call. The other controller setters take no attitude.
    return AvControllerModel::SetBankController(controllers, status.AttitudeSines(), bank, rollRateLimit);
}

int AvAirplaneProperty::SetBankControllerUpVector(const KwVec3 &up, double rollRateLimit)
{
    // Gives the bank target as an up vector instead of an angle, so the current attitude is not
    // needed here.
    return AvControllerModel::SetBankControllerUpVector(controllers, up, rollRateLimit);
}

int AvAirplaneProperty::SetPitchController(double pitch)
{
    return AvControllerModel::SetPitchController(controllers, pitch);
}

int AvAirplaneProperty::SetGController(double loadFactor)
{
    return AvControllerModel::SetGController(controllers, loadFactor);
}

int AvAirplaneProperty::SetGControllerAOALimit(double minAOA, double maxAOA)
{
    // The limits go into the same record as the load factor target. The order of the arguments is
    // minimum first, then maximum.
    return AvControllerModel::SetGControllerAOALimit(controllers, minAOA, maxAOA);
}

int AvAirplaneProperty::SetAOAController(double aoa, double gain)
{
    return AvControllerModel::SetAOAController(controllers, aoa, gain);
}

// Clearing touches the controllers record alone. The controls keep the values they last had, so a
// surface or throttle is not returned to neutral by any of these calls.
int AvAirplaneProperty::ClearSpeedController() { return AvControllerModel::ClearSpeedController(controllers); }
int AvAirplaneProperty::ClearBankController() { return AvControllerModel::ClearBankController(controllers); }
int AvAirplaneProperty::ClearPitchController() { return AvControllerModel::ClearPitchController(controllers); }
int AvAirplaneProperty::ClearGController() { return AvControllerModel::ClearGController(controllers); }
int AvAirplaneProperty::ClearAOAController() { return AvControllerModel::ClearAOAController(controllers); }
int AvAirplaneProperty::ClearAllController() { return AvControllerModel::ClearAllController(controllers); }

// ---- trigger buttons ----

void AvAirplaneProperty::SetFireWeaponButton(int value) { triggers.fireWeaponButton.Set(value); }
// Buttons are written through Set but read from the current field. Keep writes going through Set,
// since storing into current directly would skip whatever else Set does.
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
// Hands over the whole triggers record with one value, so callers need not know which buttons
// exist.
void AvAirplaneProperty::SetAllButtons(int value) { AvPlayerControlModel::SetAllButtons(triggers, value); }

// ---- the player's controls ----

int AvAirplaneProperty::ApplyFlightControl(const AvFlightControl &c, int mask)
{
    // The mask picks the control groups to copy. The targets argument gathers the parts of this
    // property that the model may change.
    return AvPlayerControlOf(*this).Apply(c, mask, AvPlayerControlTargetsOf(*this));
}

int AvAirplaneProperty::ReadBackControl(AvFlightControl &c) const
{
    // The argument c is the output. The property is const here, so reading back cannot disturb the
    // settings that the player is about to take over.
    return AvPlayerControlOf(*this).ReadBack(c, controls, status);
}

int AvAirplaneProperty::IsFiringGun() const
{
    // Rounds left and the chosen weapon are weighed together with the buttons, so the answer can
    // change while the buttons stay as they are.
    return AvPlayerControlModel::IsFiringGun(triggers, weapons.numGunRound, weapons.weaponOfChoice);
}
