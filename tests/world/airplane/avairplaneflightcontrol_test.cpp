// The player's controls copied into the airplane under a mask, and read
// back from it.

#include <gtest/gtest.h>

#include <math.h>

#include "core/kwconstants.h"
#include "tests/support/testfolder.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/input/avflightcontrol.h"

namespace {

// The full test airplane (afterburner, spoilers, retractable gear, swing
// wing, reverser, a gunner turret 0 and a pilot turret 1) in level flight
// with its gear down and its gun loaded.
void LoadFlying(AvAirplaneProperty &p, aerotest::ScratchFolder &folder)
{
    // ASSERT returns from this helper only. After a failed load the assignments below are skipped,
    // and the calling test still goes on with its own checks.
    ASSERT_EQ(1, aerotest::LoadAirplane(p, aerotest::kFullData, folder));
    p.status.airplaneState = AVSTATE_FLYING;
    p.weapons.numGunRound = 100;
    // Down before each row runs, so the row that raises the gear has to bring 1.0 to 0.0, and the
    // row on the ground shows that the lever was refused.
    p.controls.landingGearControl = 1.0;
}

// One case of the table below: a single change to the player's controls, applied under a mask, and
// the one airplane value that has to answer it. Both function pointers are filled with lambdas
// that capture nothing; a lambda with a capture would not convert to them.
struct ApplyRow
{
    // Streamed into the checks, so a failure names the row rather than just the loop.
    const char *name;
    // The groups ApplyFlightControl may copy. A group whose bit is clear has to leave the
    // airplane's value alone, which the row with every bit but the stick's checks.
    int mask;
    int state;                       // the airplane's state before
    void (*set)(AvFlightControl &);  // the player's controls
    // Returns double whatever the type of the field, so flags, buttons and state bits share one
    // comparison with the real-valued controls. That is why many of the readers cast.
    double (*read)(const AvAirplaneProperty &);
    // What the reader must return after the call; for a limited control this is the limit and not
    // the lever's value.
    double expected;
};

// Values out of range end at the nearer limit: a trim of 2.0 gives 1.0, a rudder of -3.0 gives
// -1.0 and a spoiler of -0.5 gives 0.0. The afterburner row uses a throttle of 0.1, at which
// SetThrottle puts the afterburner out, so it passes only if the afterburner is applied after the
// throttle. A turret heading of 0.5 on the stick becomes 0.5 x pi = pi / 2, while full pitch stops
// at pi / 6. Turret 1 belongs to the pilot and follows the stick and gun trigger; turret 0, the
// gunner's, must not.
const ApplyRow kApplyRows[] = {
    {"elevator", AVCONTROLMASK_STICK, AVSTATE_FLYING, [](AvFlightControl &c) { c.stick.elevator = 0.5; },
     [](const AvAirplaneProperty &p) { return p.controls.elevator; }, 0.5},
    {"trim limited", AVCONTROLMASK_STICK, AVSTATE_FLYING, [](AvFlightControl &c) { c.stick.elevatorTrim = 2.0; },
     [](const AvAirplaneProperty &p) { return p.controls.elevatorTrim; }, 1.0},
    {"rudder limited", AVCONTROLMASK_STICK, AVSTATE_FLYING, [](AvFlightControl &c) { c.stick.rudder = -3.0; },
     [](const AvAirplaneProperty &p) { return p.controls.rudder; }, -1.0},
    {"stick outside the mask", AVCONTROLMASK_ALL & ~AVCONTROLMASK_STICK, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.stick.elevator = 0.5; },
     [](const AvAirplaneProperty &p) { return p.controls.elevator; }, 0.0},
    {"ILS monitor", AVCONTROLMASK_INSTRUMENTS, AVSTATE_FLYING, [](AvFlightControl &c) { c.ils = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.status.monitorIls; }, 1.0},
    {"velocity indicator", AVCONTROLMASK_INSTRUMENTS, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.velocityIndicator = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.status.showVelocityIndicator; }, 1.0},
    {"gear up in flight", AVCONTROLMASK_GEAR, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.landingGear = 0.0; },
     [](const AvAirplaneProperty &p) { return p.controls.landingGearControl; }, 0.0},
    {"gear stays down on the ground", AVCONTROLMASK_GEAR, AVSTATE_ONGROUND,
     [](AvFlightControl &c) { c.levers.landingGear = 0.0; },
     [](const AvAirplaneProperty &p) { return p.controls.landingGearControl; }, 1.0},
    {"brake limited", AVCONTROLMASK_BRAKE, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.brake = 1.5; },
     [](const AvAirplaneProperty &p) { return p.controls.brakeControl; }, 1.0},
    {"spoiler limited", AVCONTROLMASK_SPOILER, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.spoiler = -0.5; },
     [](const AvAirplaneProperty &p) { return p.controls.spoilerControl; }, 0.0},
    {"throttle", AVCONTROLMASK_THROTTLE, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.throttle = 0.7; },
     [](const AvAirplaneProperty &p) { return p.controls.throttleControl; }, 0.7},
    {"afterburner after the throttle", AVCONTROLMASK_THROTTLE, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.levers.throttle = 0.1, c.levers.afterburner = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.controls.afterburnerControl; }, 1.0},
    {"reverser lever", AVCONTROLMASK_REVERSER, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.reverseThrust = 2.0; },
     [](const AvAirplaneProperty &p) { return p.controls.thrustReverserControl; }, 1.0},
    {"flap limited", AVCONTROLMASK_FLAP, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.flap = 1.25; },
     [](const AvAirplaneProperty &p) { return p.controls.flapControl; }, 1.0},
    {"manual wing", AVCONTROLMASK_WING, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.levers.automaticWing = 0, c.levers.variableGeometryWing = 0.4; },
     [](const AvAirplaneProperty &p) { return p.controls.variableGeometryWingControl; }, 0.4},
    {"manual wing switches the automatic off", AVCONTROLMASK_WING, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.levers.automaticWing = 0; },
     [](const AvAirplaneProperty &p) { return (double)p.controls.autoVariableGeometryWing; }, 0.0},
    {"automatic wing", AVCONTROLMASK_WING, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.automaticWing = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.controls.autoVariableGeometryWing; }, 1.0},
    {"gun trigger", AVCONTROLMASK_TRIGGERS, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.trigger[AVTRIGGER_FIREGUN] = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.triggers.fireGunButton.current; }, 1.0},
    {"flare trigger", AVCONTROLMASK_TRIGGERS, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.trigger[AVTRIGGER_DISPENSEFLARE] = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.triggers.dispenseFlareButton.current; }, 1.0},
    {"smoke button", AVCONTROLMASK_TRIGGERS, AVSTATE_FLYING, [](AvFlightControl &c) { c.smoke = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.triggers.smokeButton.current; }, 1.0},
    {"weapon selector", AVCONTROLMASK_TRIGGERS, AVSTATE_FLYING, [](AvFlightControl &c) { c.selectWeapon = 1; },
     [](const AvAirplaneProperty &p) { return (double)p.triggers.cycleWeaponButton.current; }, 1.0},
    {"pilot turret fires with the gun", AVCONTROLMASK_TRIGGERS, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.trigger[AVTRIGGER_FIREGUN] = 1; },
     [](const AvAirplaneProperty &p) { return (double)(p.weapons.turretStates[1].stateWord & AVTURRETSTATE_FIRING); },
     (double)AVTURRETSTATE_FIRING},
    {"gunner turret does not", AVCONTROLMASK_TRIGGERS, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.trigger[AVTRIGGER_FIREGUN] = 1; },
     [](const AvAirplaneProperty &p) { return (double)(p.weapons.turretStates[0].stateWord & AVTURRETSTATE_FIRING); },
     0.0},
    {"nozzle", AVCONTROLMASK_NOZZLE, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.nozzle = 0.3; },
     [](const AvAirplaneProperty &p) { return p.controls.thrustVectorControl; }, 0.3},
    {"pilot turret heading", AVCONTROLMASK_TURRETS, AVSTATE_FLYING, [](AvFlightControl &c) { c.stick.turretHeading = 0.5; },
     [](const AvAirplaneProperty &p) { return p.weapons.turretStates[1].targetHeading; }, KW_PI / 2.0},
    {"pilot turret pitch within its limit", AVCONTROLMASK_TURRETS, AVSTATE_FLYING,
     [](AvFlightControl &c) { c.stick.turretPitch = 1.0; },
     [](const AvAirplaneProperty &p) { return p.weapons.turretStates[1].targetPitch; }, KW_PI / 6.0},
    {"gunner turret not aimed", AVCONTROLMASK_TURRETS, AVSTATE_FLYING, [](AvFlightControl &c) { c.stick.turretHeading = 0.5; },
     [](const AvAirplaneProperty &p) { return p.weapons.turretStates[0].targetHeading; }, 0.0},
    {"bomb-bay door", AVCONTROLMASK_BOMBBAY, AVSTATE_FLYING, [](AvFlightControl &c) { c.levers.bombBayDoor = 1; },
     [](const AvAirplaneProperty &p) { return p.controls.bombBayDoorControl; }, 1.0},
    {"nothing while overrun", AVCONTROLMASK_ALL, AVSTATE_OVERRUN, [](AvFlightControl &c) { c.levers.throttle = 0.7; },
     [](const AvAirplaneProperty &p) { return p.controls.throttleControl; }, 0.0},
    {"nothing when dead", AVCONTROLMASK_ALL, AVSTATE_DEAD, [](AvFlightControl &c) { c.stick.elevator = 0.5; },
     [](const AvAirplaneProperty &p) { return p.controls.elevator; }, 0.0},
};

// Runs each row on its own airplane and reads back just the value the row names. Other fields that
// the same mask may have changed are not looked at, so a new effect of a group needs a row of its
// own.
TEST(ApplyFlightControl, EachGroupUnderItsMaskBit)
{
    aerotest::ScratchFolder folder("flightcontrol");
    for (const ApplyRow &r : kApplyRows) {
        // Built anew for each row, so that no control, trigger or turret state is carried over
        // from the row before.
        AvAirplaneProperty p;
        LoadFlying(p, folder);
        // Has to follow LoadFlying, which sets the flying state itself. The other way round, the
        // ground, overrun and dead rows would all be run in flight.
        p.status.airplaneState = r.state;
        // Gives the gunner turret a known heading, so the 0.0 expected in its row means that the
        // stick did not aim it, whatever the load left there.
        p.weapons.turretStates[0].targetHeading = 0.0;
        AvFlightControl c;
        // Changes just the fields the row is about; the others keep what the constructor gave
        // them. Under AVCONTROLMASK_ALL those values are offered to the airplane too.
        r.set(c);
        // The result is 1 in the overrun and dead rows as well, where nothing is copied, so a
        // caller can't tell from it whether the controls were taken.
        EXPECT_EQ(1, p.ApplyFlightControl(c, r.mask)) << r.name;
        // The tolerance is there for products such as the turret angles; flags and bits are whole
        // numbers, for which it amounts to equality.
        EXPECT_NEAR(r.expected, r.read(p), 1e-12) << r.name;
    }
}

// An extended reverser takes the throttle lever over and puts the
// afterburner out, whatever the throttle group asked.
TEST(ApplyFlightControl, ExtendedReverserTakesTheThrottleOver)
{
    aerotest::ScratchFolder folder("flightcontrolreverser");
    AvAirplaneProperty p;
    LoadFlying(p, folder);
    // This is the position the reverser has reached, not its lever. Setting it directly spares the
    // test from stepping the airplane until the reverser has moved out.
    p.status.thrustReverser = 0.6;
    AvFlightControl c;
    // The throttle and reverser levers both stand at 1.0, so a result of 0.6 can come from neither
    // of them, only from the reverser's position.
    c.levers.throttle = 1.0;
    c.levers.afterburner = 1;
    c.levers.reverseThrust = 1.0;
    // Both bits are needed: the throttle group asks for 1.0 with afterburner, and the reverser
    // group must still have the last word in the same call.
    p.ApplyFlightControl(c, AVCONTROLMASK_THROTTLE | AVCONTROLMASK_REVERSER);
    EXPECT_DOUBLE_EQ(0.6, p.controls.throttleControl);
    // The throttle row of the table above shows that the same request lights the afterburner when
    // no reverser is out.
    EXPECT_EQ(0, p.controls.afterburnerControl);
}

// The opposite direction of ApplyFlightControl. Most fields come back unchanged, but the spoiler
// and the rudder do not simply mirror one control each, and the rows concentrate on those two.
TEST(ReadBackControl, PlayerStartsWhereTheAirplaneIs)
{
    // The spoiler is passed on only when the brake control is fully on: 0.8 reads as 0.8 at a
    // brake of 1.0 but as 0.0 at 0.99. The rudder is the sum with the automatic term, limited to
    // 1: 0.2 + 0.3 = 0.5, and 0.8 + 0.5 = 1.3 reads as 1.0.
    struct Row
    {
        const char *name;
        // Set on the airplane before the call.
        double brakeControl, spoilerControl, rudder, autoRudder;
        // Expected in the player's controls after it.
        double brake, spoiler, effectiveRudder;
    } rows[] = {
        {"spoiler read with the brake fully on", 1.0, 0.8, 0.2, 0.3, 1.0, 0.8, 0.5},
        {"spoiler reads 0 with the brake partly on", 0.99, 0.8, 0.2, 0.0, 0.99, 0.0, 0.2},
        {"rudder with the automatic term limited", 0.0, 0.0, 0.8, 0.5, 0.0, 0.0, 1.0},
    };
    aerotest::ScratchFolder folder("flightcontrolback");
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        LoadFlying(p, folder);
        p.controls.brakeControl = r.brakeControl;
        p.controls.spoilerControl = r.spoilerControl;
        p.controls.rudder = r.rudder;
        p.controls.autoRudder = r.autoRudder;
        // The values from here on are the same for each row and differ from one another, so two
        // fields swapped in the copy would show up.
        p.controls.landingGearControl = 0.25;
        // At 0.9 the throttle is above the 0.2 to which SetAfterburner raises a low one, so
        // lighting the afterburner leaves it as it is.
        p.SetThrottle(0.9);
        p.SetAfterburner(1);
        p.controls.flapControl = 0.5;
        p.controls.elevator = -0.3;
        p.controls.elevatorTrim = 0.1;
        p.controls.aileron = 0.6;
        p.controls.variableGeometryWingControl = 0.7;
        p.controls.thrustVectorControl = 0.4;
        p.status.monitorIls = 1;
        AvFlightControl c;
        EXPECT_EQ(1, p.ReadBackControl(c)) << r.name;
        EXPECT_DOUBLE_EQ(r.brake, c.levers.brake) << r.name;
        EXPECT_DOUBLE_EQ(r.spoiler, c.levers.spoiler) << r.name;
        // The player gets the effective rudder, automatic part included, and not controls.rudder
        // alone.
        EXPECT_DOUBLE_EQ(r.effectiveRudder, c.stick.rudder) << r.name;
        EXPECT_DOUBLE_EQ(0.25, c.levers.landingGear) << r.name;
        EXPECT_DOUBLE_EQ(0.9, c.levers.throttle) << r.name;
        EXPECT_EQ(1, c.levers.afterburner) << r.name;
        EXPECT_DOUBLE_EQ(0.5, c.levers.flap) << r.name;
        EXPECT_DOUBLE_EQ(-0.3, c.stick.elevator) << r.name;
        EXPECT_DOUBLE_EQ(0.1, c.stick.elevatorTrim) << r.name;
        EXPECT_DOUBLE_EQ(0.6, c.stick.aileron) << r.name;
        EXPECT_DOUBLE_EQ(0.7, c.levers.variableGeometryWing) << r.name;
        EXPECT_DOUBLE_EQ(0.4, c.levers.nozzle) << r.name;
        // Comes from the airplane's status, where the ILS switch is kept, unlike the lever values
        // above.
        EXPECT_EQ(1, c.ils) << r.name;
    }
}

}  // namespace
