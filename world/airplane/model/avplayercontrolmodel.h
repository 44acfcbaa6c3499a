#ifndef AVPLAYERCONTROLMODEL_H
#define AVPLAYERCONTROLMODEL_H

// The player's controls and an airplane: the groups named by a mask
// (AVCONTROLMASK_ bits) copied into the settings through their setters, the
// trigger buttons, the display switches and the aim of pilot-controlled
// turrets; nothing in a dead, spinning or overrun state. Read back, the settings give the player the airplane's controls as
// an autopilot or a replay left them. Writes the settings, the triggers, the
// display switches and the turrets' targets and firing flags.

#include "core/kwarray.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/model/avairplaneslices.h"
#include "world/airplane/model/avcontrolsettingmodel.h"

class AvFlightControl;

// Groups of the player's controls that the player's control model copies.
enum {
    AVCONTROLMASK_STICK = 0x1,  // elevator, trim, aileron, rudder
    AVCONTROLMASK_THROTTLE = 0x2,  // and afterburner
    AVCONTROLMASK_TRIGGERS = 0x4,
    AVCONTROLMASK_WING = 0x8,
    AVCONTROLMASK_GEAR = 0x10,
    AVCONTROLMASK_BRAKE = 0x20,
    AVCONTROLMASK_SPOILER = 0x40,
    AVCONTROLMASK_FLAP = 0x80,
    AVCONTROLMASK_INSTRUMENTS = 0x100,  // ILS monitor and velocity indicator
    AVCONTROLMASK_NOZZLE = 0x200,
    AVCONTROLMASK_REVERSER = 0x400,
    AVCONTROLMASK_BOMBBAY = 0x800,
    AVCONTROLMASK_TURRETS = 0x1000,  // pilot-controlled turrets' aim
    AVCONTROLMASK_ALL = 0x1fff
};

struct AvPlayerControlInputs
{
    AvControlSettingInputs settings;  // what the setters read
    int airplaneState = AVSTATE_FLYING;
    double thrustReverser = 0.0;  // position, 0..1
    int numGunRound = 0;
    int weaponOfChoice = 0;       // AvWeaponType
};

// What the player's controls write.
struct AvPlayerControlTargets
{
    AvAirplaneControls &settings;
    AvAirplaneTriggers &triggers;
    AvAirplaneDisplays &displays;
    KwArray<AvTurretState> &turrets;
};

class AvPlayerControlModel
{
public:
    AvPlayerControlModel(const AvAirplaneData &data, const AvPlayerControlInputs &in) : data(data), in(in)
    {
    }

    // 1. The groups go in a fixed order: the throttle before the reverser,
    // which may take the throttle over.
    int Apply(const AvFlightControl &c, int mask, const AvPlayerControlTargets &out) const;
    // The spoiler reads 0 unless the brake lever is fully on. 1.
    int ReadBack(AvFlightControl &c, const AvAirplaneControls &settings, const AvAirplaneDisplays &displays) const;

    // Rounds left, and the gun selected with the fire button down or the gun
    // button down.
    static int IsFiringGun(const AvAirplaneTriggers &triggers, int numGunRound, int weaponOfChoice);
    static void SetAllButtons(AvAirplaneTriggers &triggers, int value);

private:
    void ApplyStickAndInstruments(const AvFlightControl &c, int mask, const AvPlayerControlTargets &out) const;
    void ApplyLevers(const AvFlightControl &c, int mask, AvAirplaneControls &settings) const;
    void ApplyTriggers(const AvFlightControl &c, const AvPlayerControlTargets &out) const;
    void AimPilotTurrets(const AvFlightControl &c, KwArray<AvTurretState> &turrets) const;

    const AvAirplaneData &data;
    AvPlayerControlInputs in;
};

#endif
