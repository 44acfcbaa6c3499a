/*
 * Checks how an airplane's stores are spread over its hardpoints, counted, capped, unloaded,
 * selected and fired. Most tests build a property with chosen hardpoint masks, change the load
 * through LoadWeapon, SetNumWeapon or text commands, then compare two views of it: the load on
 * each hardpoint and the total for a kind. LoadWeapon adds to what is there, while SetNumWeapon
 * replaces the load of its kind, and the two views can differ when hardpoints are full. Limits in
 * the data have to be set before a load that depends on them.
 */
#include <gtest/gtest.h>

#include "world/airplane/avairplaneproperty.h"
#include "world/objects/avexistence.h"

namespace {

// An airplane with the given hardpoints, all at the origin.
AvAirplaneProperty WithHardpoints(std::initializer_list<int> masks)
{
    AvAirplaneProperty p;
    // The order of the masks gives the hardpoint indices that Loaded and hardpointLoads use later.
    for (int mask : masks) {
        p.AddHardpoint(mask, KwVec3(0, 0, 0));
    }
    return p;
}

// Gives the count whatever the kind, so a test that mixes kinds on shared hardpoints has to check
// the kind as well.
int Loaded(const AvAirplaneProperty &p, int i)
{
    return p.weapons.hardpointLoads[i].count;
}

TEST(AvAirplaneWeapons, EmptyHardpointsFirstThenTheLeastLoaded)
{
    AvAirplaneProperty p = WithHardpoints({AVHARDPOINT_AIM9, AVHARDPOINT_AGM65, AVHARDPOINT_AIM9});
    p.data.maxNumAAM = 10;
    // Hardpoint 1 does not take AIM9. The first two missiles fill the empty hardpoints 0 and 2,
    // and the third goes to 0, the lower index of a tie.
    p.LoadWeapon(AVWEAPON_AIM9, 3);
    EXPECT_EQ(2, Loaded(p, 0));
    EXPECT_EQ(0, Loaded(p, 1));
    EXPECT_EQ(1, Loaded(p, 2));
    EXPECT_EQ(3, p.GetNumWeapon(AVWEAPON_AIM9));
    // Adds to the three already there: seven in all, split 4 and 3.
    p.LoadWeapon(AVWEAPON_AIM9, 4);
    EXPECT_EQ(4, Loaded(p, 0));
    EXPECT_EQ(3, Loaded(p, 2));
    EXPECT_EQ(7, p.GetNumWeapon(AVWEAPON_AIM9));
    p.LoadWeapon(AVWEAPON_AIM9, 100);  // up to the limit of 10
    EXPECT_EQ(10, p.GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(10, p.CountOnHardpoints(AVWEAPON_AIM9));
}

TEST(AvAirplaneWeapons, LimitByHardpoints)
{
    AvAirplaneProperty p = WithHardpoints({AVHARDPOINT_AIM9, AVHARDPOINT_AIM9 | AVHARDPOINT_B500});
    p.data.limitByHardpoints = 1;
    // With limitByHardpoints set, the maximum is the number of hardpoints whose mask accepts the
    // kind: both take AIM9, one takes B500 and none takes flares.
    EXPECT_EQ(2, p.GetMaxNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(1, p.GetMaxNumWeapon(AVWEAPON_B500));
    EXPECT_EQ(0, p.GetMaxNumWeapon(AVWEAPON_FLARE));
    p.LoadWeapon(AVWEAPON_AIM9, 3);
    EXPECT_EQ(2, p.GetNumWeapon(AVWEAPON_AIM9));
    // SetNumWeapon is cut to 2 here as well, one missile on each hardpoint.
    p.SetNumWeapon(AVWEAPON_AIM9, 3);
    EXPECT_EQ(1, Loaded(p, 0));
    EXPECT_EQ(1, Loaded(p, 1));
    EXPECT_EQ(2, p.GetNumWeapon(AVWEAPON_AIM9));
}

TEST(AvAirplaneWeapons, RocketsStopAtNineteenAHardpoint)
{
    AvAirplaneProperty p = WithHardpoints({AVHARDPOINT_ROCKET, AVHARDPOINT_ROCKET});
    p.data.maxNumRocket = 100;
    // Two hardpoints of 19 hold 38, so 7 of the 45 find no room and LoadWeapon leaves them out of
    // the total, although maxNumRocket would allow them.
    p.LoadWeapon(AVWEAPON_ROCKET, 45);
    EXPECT_EQ(19, Loaded(p, 0));
    EXPECT_EQ(19, Loaded(p, 1));
    EXPECT_EQ(38, p.GetNumWeapon(AVWEAPON_ROCKET));
    p.SetNumWeapon(AVWEAPON_ROCKET, 45);
    EXPECT_EQ(45, p.GetNumWeapon(AVWEAPON_ROCKET));  // SetNumWeapon keeps the asked count
    // This sums the loads themselves, so it stays at 38 while the total says 45.
    EXPECT_EQ(38, p.CountOnHardpoints(AVWEAPON_ROCKET));
}

// A hostile count costs a handful of passes, not one per weapon, and never
// overflows a load.
TEST(AvAirplaneWeapons, HugeCountsSpreadEvenly)
{
    AvAirplaneProperty p = WithHardpoints({AVHARDPOINT_B500, AVHARDPOINT_B500, AVHARDPOINT_B500});
    // 2000000000 is 3 x 666666666 + 2, and the two left over go to the lowest indices.
    p.SetNumWeapon(AVWEAPON_B500, 2000000000);
    EXPECT_EQ(666666667, Loaded(p, 0));
    EXPECT_EQ(666666667, Loaded(p, 1));
    EXPECT_EQ(666666666, Loaded(p, 2));
    EXPECT_EQ(2000000000, p.GetNumWeapon(AVWEAPON_B500));
    // The largest 32-bit int: the three loads must add up to it exactly, with nothing lost to
    // rounding or overflow.
    p.SetNumWeapon(AVWEAPON_B500, 2147483647);
    EXPECT_EQ(2147483647, p.CountOnHardpoints(AVWEAPON_B500));
}

TEST(AvAirplaneWeapons, KindsShareHardpointsOneAtATime)
{
    AvAirplaneProperty p = WithHardpoints({AVHARDPOINT_B500 | AVHARDPOINT_B250, AVHARDPOINT_B500 | AVHARDPOINT_B250});
    // The single B250 takes hardpoint 0 and closes it to B500, though the mask allows both kinds.
    p.SetNumWeapon(AVWEAPON_B250, 1);
    p.SetNumWeapon(AVWEAPON_B500, 5);  // one empty hardpoint, then piled there
    EXPECT_EQ(AVWEAPON_B250, p.weapons.hardpointLoads[0].kind);
    EXPECT_EQ(5, Loaded(p, 1));
    EXPECT_EQ(5, p.GetNumWeapon(AVWEAPON_B500));
    p.SetNumWeapon(AVWEAPON_B500, 2);  // replaces its own load only
    EXPECT_EQ(2, Loaded(p, 1));
    EXPECT_EQ(1, Loaded(p, 0));
    p.UnloadAllWeapon();
    EXPECT_EQ(0, p.CountOnHardpoints(AVWEAPON_B250));
    EXPECT_EQ(0, p.GetNumWeapon(AVWEAPON_B500));
    EXPECT_EQ(3000, p.GetNumWeapon(AVWEAPON_GUN));  // gun rounds stay
}

TEST(AvAirplaneWeapons, DataFileLoading)
{
    AvAirplaneProperty p;
    // The two HRDPOINT lines and RKTSLOT_ make hardpoints 0, 1 and 2 in that order, ahead of the
    // commands that load them.
    for (const char *line : {"HRDPOINT 1m 0m 0m AIM9 AIM120 FLR", "HRDPOINT -1m 0m 0m AIM9 AIM120",
                             "RKTSLOT_ 0m -1m 0m", "INITIAAM 3", "INITRCKT 25", "INITIGUN 500",
                             "LOADWEPN AIM120 1", "MAXNAAMM 1", "LOADWEPN AIM120 1", "LOADWEPN FLR 4"}) {
        ASSERT_EQ(1, p.SendCommand(line)) << line;
    }
    // FLR leaves no bit in the mask; only the two missile kinds show up there.
    EXPECT_EQ(AVHARDPOINT_AIM9 | AVHARDPOINT_AIM120, p.data.hardpoints[0].mask);
    EXPECT_EQ(3, p.GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(3, p.data.maxNumAAM);
    EXPECT_EQ(25, p.GetNumWeapon(AVWEAPON_ROCKET));
    // Hardpoint 2 is the rocket slot. It stops at 19 while the total above keeps all 25, as with
    // SetNumWeapon.
    EXPECT_EQ(19, Loaded(p, 2));
    EXPECT_EQ(500, p.GetNumWeapon(AVWEAPON_GUN));
    EXPECT_EQ(500, p.data.maxNumGun);
    EXPECT_EQ(0, p.GetNumWeapon(AVWEAPON_AIM120));  // both hardpoints hold AIM9
    EXPECT_EQ(20, p.GetNumWeapon(AVWEAPON_FLARE));
    ASSERT_EQ(1, p.SendCommand("UNLOADWP"));
    EXPECT_EQ(0, p.GetNumWeapon(AVWEAPON_AIM9));
    ASSERT_EQ(1, p.SendCommand("LOADWEPN AIM120 5"));
    // Five are asked for and one goes on, the number given to MAXNAAMM, although maxNumAAM read 3
    // above: the two limits are separate.
    EXPECT_EQ(1, p.GetNumWeapon(AVWEAPON_AIM120));
}

TEST(AvAirplaneWeapons, SmallWeaponQueries)
{
    EXPECT_EQ(5000.0, AvAirplaneProperty::GetAAMRange(AVWEAPON_AIM9));
    EXPECT_EQ(30000.0, AvAirplaneProperty::GetAAMRange(AVWEAPON_AIM120));
    // A kind that is not an air-to-air missile has range 0.
    EXPECT_EQ(0.0, AvAirplaneProperty::GetAAMRange(AVWEAPON_AGM65));
    // Kind and count alternate: (1, 4), (3, 2), (1, 5), then a lone 7. Both counts of kind 1
    // become 0, and the unpaired last value is left alone.
    int pairs[] = {1, 4, 3, 2, 1, 5, 7};
    AvAirplaneProperty::ZeroWeaponCount(7, pairs, 1);
    EXPECT_EQ(0, pairs[1]);
    EXPECT_EQ(2, pairs[3]);
    EXPECT_EQ(0, pairs[5]);
    EXPECT_EQ(7, pairs[6]);
    AvAirplaneProperty p;
    p.SetSmokeOil(10.0);
    EXPECT_EQ(0, p.IsSmokeOn());
    p.SetSmokeButton(1);
    EXPECT_EQ(1, p.IsSmokeOn());
    p.SetSmokeButton(0);
    // Smoke has a second way on: the fire button while smoke is the weapon of choice. Either way
    // it needs oil, so emptying the tank ends it with the button still down.
    p.weapons.weaponOfChoice = AVWEAPON_SMOKE;
    p.SetFireWeaponButton(1);
    EXPECT_EQ(1, p.IsSmokeOn());
    p.SetSmokeOil(0.0);
    EXPECT_EQ(0, p.IsSmokeOn());
}

// The configuration takes one weapon from each loaded hardpoint a pass and
// merges neighbours of one kind; a huge load on one kind is one pair, and
// a huge mixed load is cut at the bound of the list instead of looping.
TEST(AvAirplaneWeapons, WeaponConfigPassByPass)
{
    AvAirplaneProperty p = WithHardpoints({AVHARDPOINT_AIM9 | AVHARDPOINT_B500, AVHARDPOINT_AIM9,
                                           AVHARDPOINT_B500});
    p.weapons.hardpointLoads[0] = {AVWEAPON_AIM9, 2};
    p.weapons.hardpointLoads[1] = {AVWEAPON_AIM9, 1};
    p.weapons.hardpointLoads[2] = {AVWEAPON_B500, 1};
    KwArray<int> pairs;
    ASSERT_EQ(1, p.GetWeaponConfig(pairs));
    ASSERT_EQ(6, pairs.GetN());
    // The first pass takes AIM9, AIM9 and B500, giving (1, 2) and (3, 1). The second finds one
    // AIM9 left on hardpoint 0, which cannot merge across the bomb, giving (1, 1).
    const int expected[] = {1, 2, 3, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i], pairs[i]) << i;
    }

    p.weapons.hardpointLoads[2] = {0, 0};
    p.weapons.hardpointLoads[0] = {AVWEAPON_AIM9, 2000000000};
    ASSERT_EQ(1, p.GetWeaponConfig(pairs));
    ASSERT_EQ(2, pairs.GetN());
    EXPECT_EQ(2000000001, pairs[1]);

    // Now every pass ends on a bomb and the next starts with a missile, so nothing merges between
    // passes and the list grows until the bound. Each pair is two ints, hence the factor 2.
    p.weapons.hardpointLoads[2] = {AVWEAPON_B500, 2000000000};
    ASSERT_EQ(1, p.GetWeaponConfig(pairs));
    EXPECT_EQ(2 * AVWEAPONCONFIG_MAX_PAIRS, pairs.GetN());

    // Applied back, the configuration loads the same.
    AvAirplaneProperty q = WithHardpoints({AVHARDPOINT_AIM9 | AVHARDPOINT_B500, AVHARDPOINT_AIM9, AVHARDPOINT_B500});
    q.data.maxNumAAM = q.data.maxNumBomb = 4;
    // The two AIM9 pairs add up to 3 instead of the later one replacing the earlier, and the
    // unpaired 99 is ignored.
    const int config[] = {AVWEAPON_AIM9, 2, AVWEAPON_B500, 1, AVWEAPON_AIM9, 1, 99};
    ASSERT_EQ(1, q.ApplyWeaponConfig(7, config));
    EXPECT_EQ(3, q.GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(1, q.GetNumWeapon(AVWEAPON_B500));
    q.UnloadAAM();
    EXPECT_EQ(0, q.CountOnHardpoints(AVWEAPON_AIM9));
    EXPECT_EQ(1, q.CountOnHardpoints(AVWEAPON_B500));
    q.UnloadUnguidedWeapon();
    EXPECT_EQ(0, q.CountOnHardpoints(AVWEAPON_B500));
    // The gun is empty at the end of this sequence, whereas UnloadAllWeapon alone keeps the
    // rounds.
    EXPECT_EQ(0, q.weapons.numGunRound);
}

TEST(AvAirplaneWeapons, SelectionCycleAndTargetsFollowTheLoad)
{
    AvAirplaneProperty p = WithHardpoints({AVHARDPOINT_AIM9});
    // Gun rounds and smoke oil are emptied so that flares are the one thing the cycle can stop at.
    p.weapons.numGunRound = 0;
    p.weapons.numFlare = 3;
    p.weapons.smokeOil = 0.0;
    EXPECT_EQ(0, p.SelectWeapon(AVWEAPON_GUN));  // no rounds: refused
    // Written directly, because SelectWeapon has just refused the gun without rounds.
    p.weapons.weaponOfChoice = AVWEAPON_GUN;
    EXPECT_EQ(1, p.SelectNextWeapon());
    EXPECT_EQ(AVWEAPON_FLARE, p.GetWeaponOfChoice());
    p.weapons.numFlare = 0;
    p.weapons.weaponOfChoice = AVWEAPON_GUN;
    EXPECT_EQ(0, p.SelectNextWeapon());  // nine tries, nothing to choose
    // A cycle that finds nothing leaves the choice as it was.
    EXPECT_EQ(AVWEAPON_GUN, p.GetWeaponOfChoice());

    AvExistence target;
    EXPECT_EQ(0, p.SetAAMTarget(&target));
    p.data.maxNumAAM = 1;
    p.LoadWeapon(AVWEAPON_AIM9, 1);
    EXPECT_EQ(1, p.SetAAMTarget(&target));
    EXPECT_EQ(&target, p.GetAAMTarget());
    // Unloading the missiles also drops the target, so no pointer to it is kept without a missile
    // to use it.
    p.UnloadAAM();
    EXPECT_EQ(nullptr, p.GetAAMTarget());
}

// A step may pass over the gun and trigger stages only while no turret is
// carried and none of the buttons they read is down; the smoke button is
// not theirs.
TEST(AvAirplaneWeapons, NothingToFireWithoutTurretsOrButtonsDown)
{
    AvTriggerButton AvAirplaneTriggers::*const firing[] = {
        &AvAirplaneTriggers::fireWeaponButton, &AvAirplaneTriggers::fireGunButton,
        &AvAirplaneTriggers::fireAAMButton,    &AvAirplaneTriggers::fireAGMButton,
        &AvAirplaneTriggers::fireRocketButton, &AvAirplaneTriggers::dropBombButton,
        &AvAirplaneTriggers::dispenseFlareButton, &AvAirplaneTriggers::cycleWeaponButton};
    AvAirplaneProperty idle;
    EXPECT_EQ(1, idle.Stores().HasNothingToFire());
    idle.triggers.smokeButton.current = 1;
    EXPECT_EQ(1, idle.Stores().HasNothingToFire());
    for (AvTriggerButton AvAirplaneTriggers::*button : firing) {
        // A new property for each button, so a result of 0 can come from that button alone.
        AvAirplaneProperty p;
        (p.triggers.*button).current = 1;
        EXPECT_EQ(0, p.Stores().HasNothingToFire());
        (p.triggers.*button).previous = 1;  // held counts too: the gun trigger reads current alone
        EXPECT_EQ(0, p.Stores().HasNothingToFire());
    }
    AvAirplaneProperty turret;
    turret.data.turrets.Append(AvTurret());
    EXPECT_EQ(1, turret.Stores().HasNothingToFire());  // no state to run it by
    turret.weapons.turretStates.Append(AvTurretState());
    EXPECT_EQ(0, turret.Stores().HasNothingToFire());
}

}  // namespace
