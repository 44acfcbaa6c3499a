/*
 * Carries the player's controls into an airplane's settings, triggers, displays and turrets, and
 * the settings back to the player. Apply leaves at once in a final state; otherwise it hands each
 * masked group to a helper, and a group outside the mask keeps its former values. Values with
 * rules of their own go through AvControlSettingModel, the others are clamped or copied here. What
 * the airplane has reached, such as the reverser position and the rounds left, comes from the
 * inputs record, so it does not change while Apply runs.
 */
#include "world/airplane/model/avplayercontrolmodel.h"

#include "world/airplane/model/avmodelshared.h"
#include "world/input/avflightcontrol.h"
#include "world/weapons/avweapontype.h"

void AvPlayerControlModel::ApplyStickAndInstruments(const AvFlightControl &c, int mask,
                                                    const AvPlayerControlTargets &out) const
{
    const AvControlSettingModel setter(data, in.settings);
    if ((mask & AVCONTROLMASK_STICK) != 0) {
        // Elevator and aileron go through the setter, which is given the airplane's data and the
        // settings inputs; trim and rudder need only the range -1..1.
        setter.SetElevator(out.settings, c.stick.elevator);
        out.settings.elevatorTrim = KwClampNanToLow(c.stick.elevatorTrim, -1.0, 1.0);
        setter.SetAileron(out.settings, c.stick.aileron);
        out.settings.rudder = KwClampNanToLow(c.stick.rudder, -1.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_INSTRUMENTS) != 0) {
        out.displays.monitorIls = c.ils;
        out.displays.showVelocityIndicator = c.velocityIndicator;
    }
}

void AvPlayerControlModel::ApplyLevers(const AvFlightControl &c, int mask, AvAirplaneControls &s) const
{
    const AvControlSettingModel setter(data, in.settings);
    if ((mask & AVCONTROLMASK_GEAR) != 0) {
        setter.SetLandingGear(s, c.levers.landingGear);
    }
    if ((mask & AVCONTROLMASK_BRAKE) != 0) {
        // A NaN lever comes out as 0, so the brake is released rather than left undefined.
        s.brakeControl = KwClampNanToLow(c.levers.brake, 0.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_SPOILER) != 0) {
        s.spoilerControl = KwClampNanToLow(c.levers.spoiler, 0.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_THROTTLE) != 0) {
        setter.SetThrottle(s, c.levers.throttle);
        setter.SetAfterburner(s, c.levers.afterburner);
    }
    if ((mask & AVCONTROLMASK_REVERSER) != 0) {
        s.thrustReverserControl = KwClampNanToLow(c.levers.reverseThrust, 0.0, 1.0);
        // The reverser lever takes the throttle over while it is out.
        if (in.thrustReverser > KwTolerance && data.thrustReverserFactor > KwTolerance) {
            // This overwrites the throttle set just above, so the reverser group has to come after
            // the throttle group. The test reads the reverser's actual position, not the lever
            // copied above: with the lever just pulled and the position still 0, the player's
            // throttle stands.
            setter.SetThrottle(s, in.thrustReverser);
            if (data.hasAfterburner == 1) {
                s.afterburnerControl = 0;
            }
        }
    }
    if ((mask & AVCONTROLMASK_FLAP) != 0) {
        s.flapControl = KwClampNanToLow(c.levers.flap, 0.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_WING) != 0) {
        if (c.levers.automaticWing != 0) {
            // The manual sweep setting is left as it was while the automatic is on; a manual
            // command both sets the sweep and ends the automatic.
            s.autoVariableGeometryWing = c.levers.automaticWing;
        } else {
            s.variableGeometryWingControl = KwClampNanToLow(c.levers.variableGeometryWing, 0.0, 1.0);
            s.autoVariableGeometryWing = 0;
        }
    }
}

// Pilot-controlled turrets fire with the gun.
void AvPlayerControlModel::ApplyTriggers(const AvFlightControl &c, const AvPlayerControlTargets &out) const
{
    AvAirplaneTriggers &t = out.triggers;
    // The order has to match the indices of c.trigger, and AVTRIGGER_COUNT must not exceed the
    // seven entries here.
    AvTriggerButton *buttons[] = {&t.fireWeaponButton, &t.fireGunButton,       &t.fireAAMButton,
                                  &t.fireAGMButton,    &t.fireRocketButton,    &t.dropBombButton,
                                  &t.dispenseFlareButton};
    for (int i = 0; i < AVTRIGGER_COUNT; ++i) {
        buttons[i]->Set(c.trigger[i]);
    }
    t.cycleWeaponButton.Set(c.selectWeapon);
    t.smokeButton.Set(c.smoke);
    // Asked after the buttons are set, so the turrets follow this call's trigger and not the
    // previous one.
    int firing = IsFiringGun(t, in.numGunRound, in.weaponOfChoice);
    for (int i = 0; i < data.turrets.GetN() && i < out.turrets.GetN(); ++i) {
        if (data.turrets[i].aiming != AVTURRET_PILOT) {
            continue;
        }
        unsigned int &word = out.turrets[i].stateWord;
        // Only the firing bit changes; the other bits of the word are kept.
        word = firing == 1 ? (word | AVTURRETSTATE_FIRING) : (word & ~(unsigned int)AVTURRETSTATE_FIRING);
    }
}

void AvPlayerControlModel::AimPilotTurrets(const AvFlightControl &c, KwArray<AvTurretState> &turrets) const
{
    for (int i = 0; i < data.turrets.GetN() && i < turrets.GetN(); ++i) {
        const AvTurret &t = data.turrets[i];
        if (t.aiming != AVTURRET_PILOT) {
            continue;
        }
        AvTurretState &s = turrets[i];
        // The stick value is scaled to radians about the neutral heading, then held within the
        // turret's stops: 0.5 with a neutral of 0 asks for pi / 2, and a headingMax of 1.0 cuts
        // that to 1.0. Pitch spans half as much, so 0.5 asks for pi / 4.
        s.targetHeading = KwClampNanToLow(c.stick.turretHeading * avPi + t.headingNeutral, t.headingMin, t.headingMax);
        s.targetPitch = KwClampNanToLow(c.stick.turretPitch * avPi / 2.0 + t.pitchNeutral, t.pitchMin, t.pitchMax);
    }
}

int AvPlayerControlModel::Apply(const AvFlightControl &c, int mask, const AvPlayerControlTargets &out) const
{
    // Nothing is written in a final state, yet the result is still 1, so the caller cannot tell
    // from it whether the controls were taken.
    if (AvIsFinalState(in.airplaneState)) {
        return 1;
    }
    ApplyStickAndInstruments(c, mask, out);
    ApplyLevers(c, mask, out.settings);
    if ((mask & AVCONTROLMASK_TRIGGERS) != 0) {
        ApplyTriggers(c, out);
    }
    if ((mask & AVCONTROLMASK_NOZZLE) != 0) {
        out.settings.thrustVectorControl = c.levers.nozzle;
    }
    if ((mask & AVCONTROLMASK_TURRETS) != 0) {
        AimPilotTurrets(c, out.turrets);
    }
    if ((mask & AVCONTROLMASK_BOMBBAY) != 0) {
        // Only exactly 1 opens the door; any other value closes it.
        out.settings.bombBayDoorControl = c.levers.bombBayDoor == 1 ? 1.0 : 0.0;
    }
    return 1;
}

// Triggers, turret aim, the reverser and bomb bay levers and the automatic wing switch are not
// read back, so c keeps its own values for them.
int AvPlayerControlModel::ReadBack(AvFlightControl &c, const AvAirplaneControls &s,
                                   const AvAirplaneDisplays &displays) const
{
    c.levers.landingGear = s.landingGearControl;
    c.levers.brake = s.brakeControl;
    c.levers.spoiler = s.brakeControl == 1.0 ? s.spoilerControl : 0.0;
    c.levers.afterburner = s.afterburnerControl;
    c.levers.throttle = s.throttleControl;
    c.levers.flap = s.flapControl;
    c.stick.elevator = s.elevator;
    c.stick.elevatorTrim = s.elevatorTrim;
    c.stick.aileron = s.aileron;
    // The rudder comes back as its effective value, the same one the pose model shows, which need
    // not be the raw setting.
    c.stick.rudder = AvControlSettingModel::GetEffectiveRudder(s);
    c.levers.variableGeometryWing = s.variableGeometryWingControl;
    c.levers.nozzle = s.thrustVectorControl;
    c.ils = displays.monitorIls;
    return 1;
}

int AvPlayerControlModel::IsFiringGun(const AvAirplaneTriggers &t, int numGunRound, int weaponOfChoice)
{
    // An empty gun never counts as firing, even with a button held down.
    if (numGunRound <= 0) {
        return 0;
    }
    bool selected = weaponOfChoice == AVWEAPON_GUN && t.fireWeaponButton.current == 1;
    return (selected || t.fireGunButton.current == 1) ? 1 : 0;
}

void AvPlayerControlModel::SetAllButtons(AvAirplaneTriggers &t, int value)
{
    // The seven triggers and also the weapon cycling and smoke buttons, which ApplyTriggers sets
    // apart from its array.
    AvTriggerButton *all[] = {&t.fireWeaponButton, &t.fireGunButton,       &t.fireAAMButton,
                              &t.fireAGMButton,    &t.fireRocketButton,    &t.dropBombButton,
                              &t.dispenseFlareButton, &t.cycleWeaponButton, &t.smokeButton};
    for (AvTriggerButton *b : all) {
        b->Set(value);
    }
}
