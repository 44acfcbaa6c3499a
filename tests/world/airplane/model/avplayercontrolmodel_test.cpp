// The player-control model alone: when the gun fires, what a mask of 0 and
// a wreck leave alone, and the reverser lever taking the throttle over.

#include <gtest/gtest.h>

#include "world/airplane/model/avplayercontrolmodel.h"
#include "world/input/avflightcontrol.h"
#include "world/weapons/avweapontype.h"

namespace {

TEST(PlayerControlModel, GunFiresWithRoundsAndATrigger)
{
    struct Row {
        int rounds, weapon, fireButton, gunButton, firing;
    } rows[] = {
        {100, AVWEAPON_GUN, 1, 0, 1},   {100, AVWEAPON_AIM9, 1, 0, 0}, {100, AVWEAPON_AIM9, 0, 1, 1},
        {0, AVWEAPON_GUN, 1, 1, 0},     {100, AVWEAPON_GUN, 0, 0, 0},
    };
    for (const Row &r : rows) {
        AvAirplaneTriggers t;
        t.fireWeaponButton.Set(r.fireButton);
        t.fireGunButton.Set(r.gunButton);
        EXPECT_EQ(r.firing, AvPlayerControlModel::IsFiringGun(t, r.rounds, r.weapon))
            << r.rounds << " " << r.weapon << " " << r.fireButton << r.gunButton;
    }
    AvAirplaneTriggers t;
    AvPlayerControlModel::SetAllButtons(t, 1);
    EXPECT_EQ(1, t.smokeButton.current);
    EXPECT_EQ(1, t.dispenseFlareButton.TakePress());
}

// The stick and throttle of the player under the mask; nothing for a mask
// of 0 or a wreck. An extended reverser (THRSTREV 0.3, position 0.6) sets
// the throttle to its position and puts the afterburner out.
TEST(PlayerControlModel, MaskWreckAndReverser)
{
    AvFlightControl player;
    player.stick.elevator = 0.4;
    player.levers.throttle = 0.9;
    player.levers.afterburner = 1;
    AvAirplaneData d;
    d.thrustReverserFactor = 0.3;
    struct Row {
        const char *what;
        int state, mask;
        double reverser;
        double elevator, throttle;
        int afterburner;
    } rows[] = {
        {"nothing asked", AVSTATE_FLYING, 0, 0.0, 0.0, 0.0, 0},
        {"stick and throttle", AVSTATE_FLYING, AVCONTROLMASK_STICK | AVCONTROLMASK_THROTTLE, 0.0, 0.4, 0.9, 1},
        {"a wreck", AVSTATE_DEADSPIN, AVCONTROLMASK_ALL, 0.0, 0.0, 0.0, 0},
        {"reverser out", AVSTATE_ONGROUND, AVCONTROLMASK_THROTTLE | AVCONTROLMASK_REVERSER, 0.6, 0.0, 0.6, 0},
    };
    for (const Row &r : rows) {
        AvPlayerControlInputs in;
        in.airplaneState = r.state;
        in.thrustReverser = r.reverser;
        AvAirplaneControls c;
        AvAirplaneTriggers t;
        AvAirplaneDisplays displays;
        KwArray<AvTurretState> turrets;
        EXPECT_EQ(1, AvPlayerControlModel(d, in).Apply(player, r.mask, {c, t, displays, turrets})) << r.what;
        EXPECT_EQ(r.elevator, c.elevator) << r.what;
        EXPECT_EQ(r.throttle, c.throttleControl) << r.what;
        EXPECT_EQ(r.afterburner, c.afterburnerControl) << r.what;
    }
}

}  // namespace
