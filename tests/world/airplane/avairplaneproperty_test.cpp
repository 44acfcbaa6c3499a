/*
 * Exercises the airplane property directly, without loading airplane data: its defaults, setters,
 * triggers, damage, ranges, weights, gear points and history, and the array that holds turret
 * states. Many of the checks build on each other within a test, because setters react to what
 * earlier calls left behind, such as a controller that blocks the stick or a button still held.
 * The kill tests also depend on the engine's random generator, which is shared by the whole
 * program, so the test that seeds it puts its state back.
 */
#include <gtest/gtest.h>

#include "core/avrandom.h"
#include "tests/support/testalloc.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"
#include "world/airplane/avairplaneproperty.h"

namespace {

TEST(AvAirplaneProperty, NewPropertyDefaults)
{
    AvAirplaneProperty p;
    EXPECT_EQ(AVSTATE_FLYING, p.GetAirplaneState());
    EXPECT_EQ(3000, p.GetNumWeapon(AVWEAPON_GUN));
    EXPECT_EQ(20, p.GetNumWeapon(AVWEAPON_FLARE));
    EXPECT_EQ(10, p.GetStrength());
    EXPECT_EQ(1, p.IsGearDown());
    EXPECT_EQ(1, p.HasAfterburner());
    EXPECT_EQ(1, p.IsJet());
    EXPECT_EQ(1, p.HasHud());
    EXPECT_EQ(0, p.HasThrustVectoring());  // both directions (0, 0, 1)
    // Differs from the current state, which is flying, so code that compares the two needs
    // SavePreviousState first.
    EXPECT_EQ(AVSTATE_ONGROUND, p.status.previousState.state);
    EXPECT_EQ(-1, p.GetLastLaunchedWeapon());
    EXPECT_EQ(1, p.GetGunnerFireEnabled());
    EXPECT_EQ(1.0, p.GetMatrix().v(1, 1));
    EXPECT_STREQ("", p.GetIdentifier());
}

TEST(AvAirplaneProperty, CopiesCarryArraysAndTexts)
{
    AvAirplaneProperty a;
    // Makes room for three turrets; the next command names the one with index 2, the last of them.
    ASSERT_EQ(1, a.SendCommand("NMTURRET 3"));
    ASSERT_EQ(1, a.SendCommand("TURRETNM 2 node"));
    // Adds a hardpoint to the data and a matching load to the weapons; both counts are checked in
    // the copies.
    ASSERT_EQ(1, a.SendCommand("AAMSLOT_ 1m 0m 0m"));
    AvAirplaneProperty b(a);
    AvAirplaneProperty c;
    c = a;
    // Changed only after both copies were made, so a copy sharing the name's storage would now
    // read "changed".
    a.data.turrets[2].turretNode.name.Set("changed");
    for (const AvAirplaneProperty *p : {&b, &c}) {
        EXPECT_EQ(3, p->data.turrets.GetN());
        EXPECT_STREQ("node", p->data.turrets[2].turretNode.name.GetArray());
        EXPECT_EQ(1, p->data.hardpoints.GetN());
        EXPECT_EQ(1, p->weapons.hardpointLoads.GetN());
    }
}

TEST(AvAirplaneProperty, ThrottleAfterburnerAndAileron)
{
    AvAirplaneProperty p;
    p.SetThrottle(0.5);
    EXPECT_EQ(1, p.SetAfterburner(1));
    // A throttle this low puts the afterburner out.
    p.SetThrottle(0.1);
    EXPECT_EQ(0, p.controls.afterburnerControl);
    EXPECT_EQ(1, p.SetAfterburner(1));
    // Lighting it again raises the throttle from 0.1 to 0.2, so that the two controls agree.
    EXPECT_EQ(0.2, p.controls.throttleControl);
    p.SetThrottle(7.0);
    EXPECT_EQ(1.0, p.controls.throttleControl);
    // Without the equipment the request is refused, even at full throttle.
    p.data.hasAfterburner = 0;
    EXPECT_EQ(0, p.SetAfterburner(1));

    p.SetAileron(-0.5);
    p.SetAileron(0.5);
    EXPECT_EQ(0.0, p.controls.aileron);  // crossing zero stops at the centre
    p.SetAileron(0.5);
    EXPECT_EQ(0.5, p.controls.aileron);
    p.SetBankController(0.3, 1.0);
    p.SetAileron(-1.0);
    EXPECT_EQ(0.5, p.controls.aileron);  // ignored under bank control

    p.SetAOAController(0.1, 5.0);
    // An AOA controller doesn't stop the stick from moving the elevator; the G controller switched
    // on below does, and the elevator stays at 0.4.
    p.SetElevator(0.4);
    EXPECT_EQ(0.4, p.controls.elevator);
    p.controllers.gControllerOn = 1;
    p.SetElevator(-0.4);
    EXPECT_EQ(0.4, p.controls.elevator);
    p.ClearAllController();
    EXPECT_EQ(0, p.controllers.bankControllerOn + p.controllers.aoaControllerOn + p.controllers.gControllerOn);

    p.ToggleBrake();
    EXPECT_EQ(1.0, p.controls.brakeControl);
    // One toggle drives the brake and the spoiler together.
    EXPECT_EQ(1.0, p.controls.spoilerControl);
    p.ToggleBrake();
    EXPECT_EQ(0.0, p.controls.spoilerControl);
    p.controls.rudder = 0.8;
    p.controls.autoRudder = 0.5;
    EXPECT_EQ(1.0, p.GetEffectiveRudder());
}

TEST(AvAirplaneProperty, TriggerPressIsTakenOnce)
{
    AvAirplaneProperty p;
    p.SetFireAAMButton(1);
    // Taking the press uses it up, so one push of the button launches once however often it is
    // asked about.
    EXPECT_EQ(1, p.triggers.fireAAMButton.TakePress());
    EXPECT_EQ(0, p.triggers.fireAAMButton.TakePress());
    p.SetFireAAMButton(1);  // still held
    EXPECT_EQ(0, p.triggers.fireAAMButton.TakePress());
    // The button must be released before another press counts.
    p.SetFireAAMButton(0);
    p.SetFireAAMButton(1);
    EXPECT_EQ(1, p.triggers.fireAAMButton.TakePress());
    p.SetAllButtons(1);
    EXPECT_EQ(1, p.GetSmokeButton());
    EXPECT_EQ(1, p.GetDropBombButton());
}

TEST(AvAirplaneProperty, DamageCrashAndOverrun)
{
    AvAirplaneProperty p;
    p.SetStrength(2);
    // Neither 0 nor 1, so the check below shows that Damage writes it even when the airplane
    // survives.
    int killed = -1;
    EXPECT_EQ(1, p.Damage(killed, 1, 11));
    EXPECT_EQ(0, killed);
    EXPECT_EQ(1, p.GetStrength());
    // Three points against the one left: the excess must not take the strength below zero.
    EXPECT_EQ(1, p.Damage(killed, 3, 10));
    EXPECT_EQ(1, killed);
    int state = p.GetAirplaneState();
    EXPECT_TRUE(state == AVSTATE_DEAD || state == AVSTATE_DEADSPIN || state == AVSTATE_DEADFLATSPIN);
    // Which wreck results is drawn at random. A plain dead airplane has 0 strength, while the
    // spinning ones keep 1.
    EXPECT_EQ(state == AVSTATE_DEAD ? 0 : 1, p.GetStrength());
    EXPECT_EQ(10, p.GetStateCause());
    EXPECT_EQ(0, p.Damage(killed, 1, 12));  // no more damage once down
    // Reset to 0, so hitting a wreck is not counted as another kill.
    EXPECT_EQ(0, killed);

    AvAirplaneProperty q;
    q.SetAirplaneState(AVSTATE_DEADSPIN, 12);
    // The spin ends in the dead state, but cause 12 remains instead of the crash's 7.
    q.Crash(7);
    EXPECT_EQ(AVSTATE_DEAD, q.GetAirplaneState());
    EXPECT_EQ(12, q.GetStateCause());  // the first cause stays
    EXPECT_EQ(0, q.IsAlive());

    AvAirplaneProperty r;
    r.Overrun();
    EXPECT_EQ(AVSTATE_OVERRUN, r.GetAirplaneState());
    EXPECT_EQ(6, r.GetStateCause());
    EXPECT_EQ(1, r.GetOverrunFlag());
    // An overrun airplane is out of play but still counts as being on the ground.
    EXPECT_EQ(0, r.IsActive());
    EXPECT_EQ(1, r.IsOnGround());
}

// The wreck's kind is drawn from the engine's generator, so a seeded
// demonstration ends in the same wrecks every time it is flown.
TEST(AvAirplaneProperty, KillDrawsTheWreckFromTheEngineGenerator)
{
    // The generator is shared, so its state is put back at the end to leave the draws of later
    // tests unaffected.
    const unsigned int saved = AvRandState();
    const struct {
        unsigned int seed;
        int state;
    } cases[] = {
        {1, AVSTATE_DEAD},          {25, AVSTATE_DEADSPIN},      {100, AVSTATE_DEADSPIN},
        {777, AVSTATE_DEADFLATSPIN}, {1000, AVSTATE_DEADFLATSPIN},
    };
    for (const auto &c : cases) {
        AvAirplaneProperty p;
        p.SetStrength(1);
        int killed = 0;
        // Seeded directly before the hit, so draws made while setting up the airplane could not
        // shift the result.
        AvSrand(c.seed);
        EXPECT_EQ(1, p.Damage(killed, 1, 10));
        EXPECT_EQ(1, killed);
        EXPECT_EQ(c.state, p.GetAirplaneState()) << "seed " << c.seed;
    }
    AvSrand(saved);
}

TEST(AvAirplaneProperty, JustTouchedDownComparesWithTheStepStart)
{
    AvAirplaneProperty p;
    p.SavePreviousState();  // flying
    p.SetAirplaneState(AVSTATE_ONGROUND, 0);
    EXPECT_EQ(1, p.IsJustTouchedDown());
    // The touchdown is reported only until the next save; after it both states are on the ground.
    p.SavePreviousState();
    EXPECT_EQ(0, p.IsJustTouchedDown());
}

TEST(AvAirplaneProperty, RadarRangeSteps)
{
    AvAirplaneProperty p;
    // The steps form a ring through 0: from 100 up leads to 0, and from 0 down leads to 100.
    const double up[] = {5, 10, 25, 50, 100, 0};
    for (double expected : up) {
        p.RadarRangeUp();
        EXPECT_EQ(expected, p.GetRadarRange());
    }
    // The getter returns a reference. A range that is not one of the steps goes to 0 on the way up
    // and to 50 on the way down.
    p.GetRadarRange() = 7.0;
    p.RadarRangeUp();
    EXPECT_EQ(0.0, p.GetRadarRange());
    const double down[] = {100, 50, 25, 10, 5, 0};
    for (double expected : down) {
        p.RadarRangeDown();
        EXPECT_EQ(expected, p.GetRadarRange());
    }
    p.GetRadarRange() = 7.0;
    p.RadarRangeDown();
    EXPECT_EQ(50.0, p.GetRadarRange());
}

TEST(AvAirplaneProperty, MassAndRadarCrossSection)
{
    AvAirplaneProperty p;
    p.data.weightClean = 1000.0;
    p.status.fuel = 200.0;
    p.weapons.numAIM9 = 2;
    p.weapons.numAIM120 = 1;
    p.weapons.numAGM65 = 1;
    p.weapons.numB500 = 1;
    p.weapons.numB250 = 1;
    p.weapons.numRocket = 3;
    p.status.payload = 5.0;
    p.weapons.smokeOil = 7.0;
    // The terms are totals per kind, such as 2 x 90 for the AIM-9s and 3 x 10 for the rockets; the
    // last 12 is the payload of 5 plus the smoke oil of 7. Clean weight and fuel are left out and
    // make up the 1200 added in the total weight.
    EXPECT_EQ(180.0 + 150.0 + 300.0 + 250.0 + 120.0 + 30.0 + 12.0, p.GetPayloadWeight());
    EXPECT_EQ(p.GetPayloadWeight() + 1200.0, p.GetTotalWeight());
    p.data.bombBayRadarCrossSection = 2.0;
    p.status.bombBayDoor = 0.5;
    EXPECT_EQ(1.0 + 1.5 * 2.0, p.GetRadarCrossSection());
}

TEST(AvAirplaneProperty, GearPointsInTheWorld)
{
    AvAirplaneProperty p;  // main gear at z = -3, nose wheel at z = 2
    p.SetPosition(KwVec3(100.0, 10.0, 0.0));
    KwVec3 rear, front;
    p.GetRearGearPosition(rear);
    p.GetFrontGearPosition(front);
    EXPECT_EQ(100.0, rear.x());  // moved onto the centre line
    EXPECT_EQ(-3.0, rear.z());
    EXPECT_EQ(2.0, front.z());
    // The airplane is at a height of 10 and its wheels reach 1 below it, the same 1.0 the gear
    // height gives.
    EXPECT_EQ(9.0, front.y());
    EXPECT_EQ(1.0, p.GetLandingGearHeight());
    p.data.hasVariableGeometryWing = 1;
    p.data.vaporPoint1.Set(3.0, 0.0, 0.0);
    p.status.variableGeometryWing = 0.5;
    KwVec3 vapor;
    p.GetVaporPosition(vapor);
    // No longer the 3.0 of vaporPoint1, as the point moves with the swing wing.
    EXPECT_EQ(4.0, vapor.x());
}

TEST(AvAirplaneProperty, UncomputedGroundAnglesAreReported)
{
    AvAirplaneProperty p;
    // Must exist before the two calls, whose messages it collects in order.
    aerotest::CaptureErrorPrints out;
    p.GetTailStrikeAngle(1.0);
    p.GetGroundStaticAngle();
    EXPECT_EQ("TailStrikeAngle is not computed for \nGroundStaticAngle is not computed for \n", out.Take());
}

TEST(AvAirplaneProperty, VerticalSpeedHistoryGivesTheOldestSample)
{
    AvAirplaneProperty p;
    for (int i = 0; i < 30; ++i) {
        // Set before the update, which records the vertical speed as it is at that moment.
        p.status.velocity.SetY((double)i);
        p.UpdateHistory(0.1);
    }
    // 30 samples in a 24-slot ring: the oldest kept is sample 6.
    EXPECT_EQ(6.0, p.GetOldestVerticalSpeed());
}

}  // namespace

namespace {

TEST(AvTurretStateArray, AllocDropsTheOldContentsAndCopiesAreDeep)
{
    AvTurretStateArray a;
    ASSERT_EQ(1, a.Alloc(2));
    a[1].heading = 1.5f;
    a[1].stateWord = AVTURRETSTATE_FIRING;
    AvTurretStateArray b(a);
    // Altered after the copy was made; b must keep 1.5.
    a[1].heading = 0.0f;
    EXPECT_EQ(2, b.GetN());
    EXPECT_EQ(1.5f, b[1].heading);
    EXPECT_EQ((unsigned)AVTURRETSTATE_FIRING, b[1].stateWord);
    // Self-assignment must not free the contents before copying them.
    b = b;
    EXPECT_EQ(1.5f, b[1].heading);
    ASSERT_EQ(1, b.Alloc(0));
    EXPECT_EQ(0, b.GetN());
    {
        // Allocations fail only inside this block, so the checks after it run normally.
        aerotest::FailAllocations fail;
        EXPECT_EQ(0, a.Alloc(3));
    }
    // The old two entries are gone even though the new allocation failed, so the count must not
    // still say 2.
    EXPECT_EQ(0, a.GetN());
}

}  // namespace
