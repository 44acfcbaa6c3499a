// The player's controls and the airplane: copied in under a mask of control
// groups each step, and read back so that the player takes over from where
// an autopilot or a replay left the airplane.

#include "world/airplane/avairplanepropertylocal.h"
#include "world/input/avflightcontrol.h"

namespace {

// Names the states in which ApplyFlightControl ignores the player: the three dead ones and the
// overrun. The result is exactly 1 or 0, as the caller compares it with 1.
int IsFinalState(int state)
{
    return (state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN ||
            state == AVSTATE_OVERRUN)
               ? 1
               : 0;
}

}  // namespace

// A group whose mask bit is clear keeps its present settings, so several sources can each drive
// their own groups.
void AvAirplaneProperty::ApplyStickAndInstruments(const AvFlightControl &c, int mask)
{
    if ((mask & AVCONTROLMASK_STICK) != 0) {
        SetElevator(c.stick.elevator);
        controls.elevatorTrim = AvClamp(c.stick.elevatorTrim, -1.0, 1.0);
        SetAileron(c.stick.aileron);
        // Stored directly instead of through SetRudder, with the limits applied here: an input of
        // 1.4 becomes 1.0.
        controls.rudder = AvClamp(c.stick.rudder, -1.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_INSTRUMENTS) != 0) {
        // These two are display switches and live in status, not in controls.
        status.monitorIls = c.ils;
        status.showVelocityIndicator = c.velocityIndicator;
    }
}

void AvAirplaneProperty::ApplyLevers(const AvFlightControl &c, int mask)
{
    if ((mask & AVCONTROLMASK_GEAR) != 0) {
        SetLandingGear(c.levers.landingGear);
    }
    if ((mask & AVCONTROLMASK_BRAKE) != 0) {
        controls.brakeControl = AvClamp(c.levers.brake, 0.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_SPOILER) != 0) {
        controls.spoilerControl = AvClamp(c.levers.spoiler, 0.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_THROTTLE) != 0) {
        SetThrottle(c.levers.throttle);
        SetAfterburner(c.levers.afterburner);
    }
    if ((mask & AVCONTROLMASK_REVERSER) != 0) {
        controls.thrustReverserControl = AvClamp(c.levers.reverseThrust, 0.0, 1.0);
        // The reverser lever takes the throttle over while it is out.
        if (status.thrustReverser > KwTolerance && data.thrustReverserFactor > KwTolerance) {
            // Looks at the reverser's actual position in status, not the lever just copied, so the
            // takeover starts once the reverser has moved. At a position of 0.6 the throttle
            // becomes 0.6, replacing the value set above. An airplane with a zero reverser factor
            // is left alone.
            SetThrottle(status.thrustReverser);
            if (data.hasAfterburner == 1) {
                controls.afterburnerControl = 0;
            }
        }
    }
    if ((mask & AVCONTROLMASK_FLAP) != 0) {
        controls.flapControl = AvClamp(c.levers.flap, 0.0, 1.0);
    }
    if ((mask & AVCONTROLMASK_WING) != 0) {
        // Automatic mode leaves the stored manual wing setting untouched. Manual mode stores the
        // lever and must also clear the automatic flag.
        if (c.levers.automaticWing != 0) {
            controls.autoVariableGeometryWing = c.levers.automaticWing;
        } else {
            controls.variableGeometryWingControl = AvClamp(c.levers.variableGeometryWing, 0.0, 1.0);
            controls.autoVariableGeometryWing = 0;
        }
    }
}

void AvAirplaneProperty::ApplyTriggers(const AvFlightControl &c)
{
    // The order has to match the indices of c.trigger, and the table needs at least
    // AVTRIGGER_COUNT entries for the loop below.
    AvTriggerButton *buttons[] = {&triggers.fireWeaponButton, &triggers.fireGunButton, &triggers.fireAAMButton,
                                  &triggers.fireAGMButton,    &triggers.fireRocketButton, &triggers.dropBombButton,
                                  &triggers.dispenseFlareButton};
    for (int i = 0; i < AVTRIGGER_COUNT; ++i) {
        buttons[i]->Set(c.trigger[i]);
    }
    triggers.cycleWeaponButton.Set(c.selectWeapon);
    triggers.smokeButton.Set(c.smoke);
    // Asked after the buttons are set, because IsFiringGun reads them. Earlier, the turrets would
    // follow the previous step's trigger.
    int firing = IsFiringGun();
    for (int i = 0; i < data.turrets.GetN() && i < weapons.turretStates.GetN(); ++i) {
        if (data.turrets[i].aiming != AVTURRET_PILOT) {
            continue;
        }
        unsigned int &word = weapons.turretStates[i].stateWord;
        // Changes the firing bit alone and preserves the other bits of the state word.
        word = firing == 1 ? (word | AVTURRETSTATE_FIRING) : (word & ~(unsigned int)AVTURRETSTATE_FIRING);
    }
}

void AvAirplaneProperty::AimPilotTurrets(const AvFlightControl &c)
{
    for (int i = 0; i < data.turrets.GetN() && i < weapons.turretStates.GetN(); ++i) {
        const AvTurret &t = data.turrets[i];
        if (t.aiming != AVTURRET_PILOT) {
            continue;
        }
        AvTurretState &s = weapons.turretStates[i];
        // Full stick spans pi either side of neutral in heading and half that in pitch. With
        // neutral 0 and a maximum of 1.0, a stick of 0.5 asks for 1.57 and gets 1.0.
        s.targetHeading = AvClamp(c.stick.turretHeading * avPi + t.headingNeutral, t.headingMin, t.headingMax);
        s.targetPitch = AvClamp(c.stick.turretPitch * avPi / 2.0 + t.pitchNeutral, t.pitchMin, t.pitchMax);
    }
}

// The groups go in a fixed order: the throttle before the reverser, which
// may take the throttle over, and the triggers before nothing that reads
// them.
int AvAirplaneProperty::ApplyFlightControl(const AvFlightControl &c, int mask)
{
    // Returns 1 here too, so the result does not tell whether the controls were taken.
    if (IsFinalState(status.airplaneState) == 1) {
        return 1;
    }
    ApplyStickAndInstruments(c, mask);
    ApplyLevers(c, mask);
    if ((mask & AVCONTROLMASK_TRIGGERS) != 0) {
        ApplyTriggers(c);
    }
    if ((mask & AVCONTROLMASK_NOZZLE) != 0) {
        controls.thrustVectorControl = c.levers.nozzle;
    }
    if ((mask & AVCONTROLMASK_TURRETS) != 0) {
        AimPilotTurrets(c);
    }
    if ((mask & AVCONTROLMASK_BOMBBAY) != 0) {
        // The lever is a switch: 1 commands fully open, and any other value commands closed.
        controls.bombBayDoorControl = c.levers.bombBayDoor == 1 ? 1.0 : 0.0;
    }
    return 1;
}

// Reports mainly the commanded settings in controls, not the positions in status. Fields not
// assigned here, such as reverseThrust, keep what the caller had in them.
int AvAirplaneProperty::ReadBackControl(AvFlightControl &c) const
{
    c.levers.landingGear = controls.landingGearControl;
    c.levers.brake = controls.brakeControl;
    c.levers.spoiler = controls.brakeControl == 1.0 ? controls.spoilerControl : 0.0;
    c.levers.afterburner = controls.afterburnerControl;
    c.levers.throttle = controls.throttleControl;
    c.levers.flap = controls.flapControl;
    c.stick.elevator = controls.elevator;
    c.stick.elevatorTrim = controls.elevatorTrim;
    c.stick.aileron = controls.aileron;
    // The effective rudder is used so that the player takes over the rudder in force, not merely
    // the stored rudder field.
    c.stick.rudder = GetEffectiveRudder();
    c.levers.variableGeometryWing = controls.variableGeometryWingControl;
    c.levers.nozzle = controls.thrustVectorControl;
    c.ils = status.monitorIls;
    return 1;
}
