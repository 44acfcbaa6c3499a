// The automatic controllers and the control operations the autopilots call,
// one controller step at a time.

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>

#include "tests/support/testfolder.h"
#include "tests/world/airplane/airplanefixtures.h"
#include "tools/sampledata/sdairplane.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/sky/avweather.h"
#include "world/airplane/avatmosphere.h"

namespace {

// Seconds per step. At the elevator rate of 2 per second, one step moves the elevator by 0.05.
const double kStep = 0.025;
const double kDeg = avPi / 180.0;

// Looks the sample jet up by its stem and loads its data through a scratch folder. A stem that
// matches none fails the test, but only this helper returns early; the caller carries on.
void LoadJet(AvAirplaneProperty &p, const char *stem)
{
    aerotest::ScratchFolder folder("control");
    for (const SdJet &j : SdJets()) {
        if (strcmp(j.stem, stem) == 0) {
            ASSERT_EQ(1, aerotest::LoadAirplane(p, SdJetDataFile(j).c_str(), folder));
            return;
        }
    }
    FAIL() << stem;
}

// Puts the airplane in steady flight 1000 m up, with the velocity along the nose and so without
// sideslip. Speed and air density are written by hand because several tests run a controller or
// read the lift without a Move before it.
void Fly(AvAirplaneProperty &p, double speed, const KwAttitude &attitude)
{
    p.status.airplaneState = AVSTATE_FLYING;
    p.SetPositionAndAttitude(KwVec3(0.0, 1000.0, 0.0), attitude);
    KwVec3 forward;
    attitude.ComputeForward(forward);
    p.SetVelocity(forward * speed);
    p.status.speed = speed;
    p.status.airDensity = AvGetAirDensity(1000.0);
}

// The elevator moves by 2 per second toward the pitch predicted a second
// ahead, the other way when inverted; the predicted load factor freezes it
// from 5 up and pulls up below -3.
TEST(PitchController, StepsTheElevatorByThePredictedPitchAndLoad)
{
    struct Row
    {
        const char *name;
        double pitchDegrees, bankDegrees, targetDegrees, load, change;
    } rows[] = {
        {"on target", 5.0, 0.0, 5.0, 1.0, 0.0},
        {"too high", 8.0, 0.0, 5.0, 1.0, -2.0 * kStep},
        {"too low", 2.0, 0.0, 5.0, 1.0, 2.0 * kStep},
        {"too low inverted", 2.0, 180.0, 5.0, 1.0, -2.0 * kStep},
        {"too low, load 5", 2.0, 0.0, 5.0, 5.0, 0.0},
        {"too high, load -2.5", 8.0, 0.0, 5.0, -2.5, 0.0},
        {"too high, load -4", 8.0, 0.0, 5.0, -4.0, 2.0 * kStep},
    };
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        LoadJet(p, "teamjet");
        Fly(p, 150.0, KwAttitude(0.0, r.pitchDegrees * kDeg, r.bankDegrees * kDeg));
        // The whole history gets the same load, so there is no trend and the predicted load factor
        // equals the row's value.
        for (double &g : p.status.loadFactorHistory) {
            g = r.load;
        }
        p.SetPitchController(r.targetDegrees * kDeg);
        // Starting away from 0 tells a frozen elevator, which stays at 0.1, from one reset to 0.
        // "Too high" must end at 0.1 - 0.05 = 0.05.
        p.controls.elevator = 0.1;
        p.RunController(kStep);
        EXPECT_NEAR(0.1 + r.change, p.controls.elevator, 1e-12) << r.name;
    }
}

TEST(Controllers, SwitchingOnePitchKindOffersTheOthersOff)
{
    AvAirplaneProperty p;
    p.SetPitchController(0.1);
    p.SetGControllerAOALimit(-0.1, 0.1);
    // Switching the G controller on widens its angle limits back to 90 degrees either way, so a
    // caller that wants narrower limits must set them after this call, not before.
    p.SetGController(2.0);
    EXPECT_EQ(0, p.controllers.pitchControllerOn);
    EXPECT_EQ(-avPi / 2.0, p.controllers.gControllerMinAOA);
    EXPECT_EQ(avPi / 2.0, p.controllers.gControllerMaxAOA);
    p.SetAOAController(0.1, 9.0);
    EXPECT_EQ(0, p.controllers.gControllerOn);
    // A target of 0 is a real target, level pitch, and still switches the controller on.
    p.SetPitchController(0.0);
    EXPECT_EQ(0, p.controllers.aoaControllerOn);
    EXPECT_EQ(1, p.controllers.pitchControllerOn);
}

// On the ground the G controller asks for 2 degrees more angle of attack,
// which the rotation model takes off again with the brakes released.
TEST(GController, CommandsTwoDegreesMoreOnTheGround)
{
    AvAirplaneProperty air, ground;
    for (AvAirplaneProperty *p : {&air, &ground}) {
        LoadJet(*p, "bizjet");
        Fly(*p, 80.0, KwAttitude(0.0, 0.0, 0.0));
        p->SetGController(1.0);
    }
    // Set after Fly, which puts the airplane in flight. The two airplanes now differ in this state
    // alone, so the difference of their elevators is the ground term by itself.
    ground.status.airplaneState = AVSTATE_ONGROUND;
    air.RunController(kStep);
    ground.RunController(kStep);
    // The elevator is a fraction of the largest input angle of attack, hence the division by
    // maxInputAOA.
    EXPECT_NEAR(2.0 * kDeg / ground.data.maxInputAOA, ground.controls.elevator - air.controls.elevator, 1e-12);
}

// The angle for a load factor gives exactly that lift (the lift is linear
// in the angle of attack below the stall).
TEST(GController, AOAForGCarriesTheLoad)
{
    AvAirplaneProperty p;
    LoadJet(p, "navyjet");
    Fly(p, 120.0, KwAttitude(0.0, 0.0, 0.0));
    for (double n : {1.0, 2.0, 3.5}) {
        double a = p.GetAOAForG(n);
        // The weight is a mass in kilograms, so gravity turns it into the force the lift must
        // equal. The tolerance grows with the load to stay a relative one.
        EXPECT_NEAR(n * p.GetTotalWeight() * avGravity, p.GetLift(a, 120.0), 1e-6 * n * p.GetTotalWeight()) << n;
    }
}

// Too fast: the throttle is cut at once and the spoilers open, on an
// airplane that has them.
TEST(SpeedController, DeceleratesWithSpoilersOnlyWhereThereAreSpoilers)
{
    struct Row
    {
        const char *name;
        const char *stem;  // null: the in-house trainer without spoilers
        double spoiler;    // after one step: above 0 or 0
    } rows[] = {{"with spoilers", "teamjet", 1.0}, {"without spoilers", nullptr, 0.0}};
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        if (r.stem != nullptr) {
            LoadJet(p, r.stem);
        } else {
            aerotest::ScratchFolder folder("control");
            ASSERT_EQ(1, aerotest::LoadAirplane(p, aerotest::kTrainerData, folder));
        }
        double v = p.GetCruiseSpeed();
        Fly(p, 1.6 * v, KwAttitude(0.0, 0.0, 0.0));
        p.status.throttle = 0.8;
        // Both the lever and the actual throttle stand at 0.8, so the 0 checked below comes from
        // the speed controller.
        p.SetThrottle(0.8);
        p.SetSpeedController(v);
        // The first Move gives the spoiler command at its end; only the second one moves the
        // spoilers toward it.
        for (int i = 0; i < 2; ++i) {  // the surfaces move before the controllers run
            p.Move(kStep, nullptr, 0, AvWeather());
        }
        EXPECT_EQ(0.0, p.controls.throttleControl) << r.name;
        // The command opens on both airplanes. Only the actual spoiler position shows whether the
        // airplane has any.
        EXPECT_GT(p.controls.spoilerControl, 0.0) << r.name;
        if (r.spoiler > 0.0) {
            EXPECT_GT(p.GetSpoiler(), 0.0) << r.name;
        } else {
            EXPECT_EQ(0.0, p.GetSpoiler()) << r.name;
        }
    }
}

TEST(SetThrottleForThrust, JetUsesTheAfterburnerOnlyAboveMilitaryThrust)
{
    struct Row
    {
        double thrust;
        int afterburner;
        double throttle;
    } rows[] = {
        {27500.0, 0, 0.5},
        {55000.0, 1, 0.2},
        {70000.0, 1, 0.5},
        {100000.0, 1, 1.0},
    };
    // The rows at 55000 and 70000 lie on a line rising by 0.1 per 5000, which reaches 1.0 at
    // 95000. The last row asks for more than that: the throttle is held at 1.0 and the call still
    // returns 1.
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        LoadJet(p, "navyjet");
        EXPECT_EQ(1, p.SetThrottleForThrust(r.thrust));
        EXPECT_EQ(r.afterburner, p.controls.afterburnerControl) << r.thrust;
        EXPECT_NEAR(r.throttle, p.controls.throttleControl, 1e-12) << r.thrust;
    }
}

TEST(SetThrottleForThrust, PropellerFindsTheThrottleByBisection)
{
    AvAirplaneProperty p;
    aerotest::ScratchFolder folder("control");
    ASSERT_EQ(1, aerotest::LoadAirplane(p, aerotest::kTrainerData, folder));
    Fly(p, 50.0, KwAttitude(0.0, 0.0, 0.0));
    // Full thrust is taken at the altitude and speed Fly has set, so that 0.4 of it belongs to a
    // throttle of about 0.4. The wide tolerance allows for a search that ends on a small interval,
    // not an exact value.
    double full = p.GetPropellerThrust(1.0, 1000.0, 50.0);
    p.SetThrottleForThrust(0.4 * full);
    EXPECT_NEAR(0.4, p.controls.throttleControl, 0.01);
}

TEST(Controls, RudderForSideslipAndGearToggle)
{
    AvAirplaneProperty p;
    LoadJet(p, "teamjet");
    p.SetRudderForSideslip(0.5 * p.data.maxInputSideslip);
    // The rudder has the opposite sign to the sideslip and is a fraction of the largest input
    // sideslip: half of it gives -0.5. An angle beyond the limit is held to full rudder, as in the
    // next call.
    EXPECT_NEAR(-0.5, p.controls.rudder, 1e-12);
    p.SetRudderForSideslip(-30.0 * kDeg);
    EXPECT_EQ(1.0, p.controls.rudder);

    // The gear only answers the toggle off the ground, so the flying state comes first.
    Fly(p, 100.0, KwAttitude(0.0, 0.0, 0.0));
    p.controls.landingGearControl = 1.0;
    p.ToggleLandingGear();
    EXPECT_EQ(0.0, p.controls.landingGearControl);
    p.ToggleLandingGear();
    EXPECT_EQ(1.0, p.controls.landingGearControl);
    p.status.airplaneState = AVSTATE_STOPPED;
    p.ToggleLandingGear();
    EXPECT_EQ(1.0, p.controls.landingGearControl) << "the gear stays down on the ground";
}

// The automatic rudder works only in flight above the first manoeuvre
// speed; flying with a sideslip it steers the nose back onto the path.
TEST(AutoRudder, CancelsSideslipInFlightOnly)
{
    AvAirplaneProperty p;
    LoadJet(p, "navyjet");
    Fly(p, 150.0, KwAttitude(0.0, 0.0, 0.0));
    // The nose stays on +z while the path turns 3 degrees toward +x at an unchanged 150 m/s, which
    // makes a pure sideslip.
    p.SetVelocity(KwVec3(150.0 * sin(3.0 * kDeg), 0.0, 150.0 * cos(3.0 * kDeg)));
    // 200 steps of 0.025 make 5 seconds. The rudder worked out after one Move takes effect in the
    // next.
    for (int i = 0; i < 200; ++i) {
        p.Move(kStep, nullptr, 0, AvWeather());
        p.ComputeAutoRudder(kStep);
    }
    EXPECT_LT(fabs(p.GetSideslip()), 0.2 * kDeg);

    p.status.airplaneState = AVSTATE_ONGROUND;
    p.ComputeAutoRudder(kStep);
    EXPECT_EQ(0.0, p.controls.autoRudder);
    Fly(p, 0.5 * p.GetManeuverSpeed1(), KwAttitude(0.0, 0.0, 0.0));
    // A value other than 0 shows that the call clears the rudder below the speed limit instead of
    // leaving it as it was.
    p.controls.autoRudder = 0.4;
    p.ComputeAutoRudder(kStep);
    EXPECT_EQ(0.0, p.controls.autoRudder);
}

TEST(Controls, FiringTheGunNeedsRoundsAndATrigger)
{
    struct Row
    {
        int rounds, choice, fireButton, gunButton, firing;
    } rows[] = {
        {100, AVWEAPON_GUN, 1, 0, 1}, {100, AVWEAPON_AIM9, 1, 0, 0}, {100, AVWEAPON_AIM9, 0, 1, 1},
        {0, AVWEAPON_GUN, 1, 1, 0},   {100, AVWEAPON_GUN, 0, 0, 0},
    };
    // The gun fires with rounds left and either the gun button pressed or the weapon button
    // pressed while the gun is the chosen weapon. With AIM9 chosen, the weapon button alone does
    // not fire it.
    for (const Row &r : rows) {
        AvAirplaneProperty p;
        p.weapons.numGunRound = r.rounds;
        p.weapons.weaponOfChoice = r.choice;
        p.SetFireWeaponButton(r.fireButton);
        p.SetFireGunButton(r.gunButton);
        EXPECT_EQ(r.firing, p.IsFiringGun()) << r.rounds << " " << r.choice << " " << r.fireButton << r.gunButton;
    }
}

}  // namespace
