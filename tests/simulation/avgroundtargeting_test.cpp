// Ground objects choosing targets, leading and aiming their mounts, and
// firing guns and missiles into the weapon store.

#include <gtest/gtest.h>

#include <cmath>

#include "core/kwconstants.h"
#include "tests/simulation/weaponscene.h"

namespace {

using aerotest::WeaponScene;

const double kDeg = KW_PI / 180.0;

AvGround *AddGun(WeaponScene &s, int iff = 0)
{
    AvGround *g = s.AddGround(KwVec3(0, 0, 0), iff);
    AvGroundProperty &p = g->GetProperty();
    p.data.flags |= AVGROUNDFLAG_ANTIGROUND;
    p.arms.cannonRounds = 10;
    p.data.cannonRange = 2000;
    p.data.gunRange = 3000;
    p.data.missileRange = 5000;
    p.data.aimHeadingRate = p.data.aimPitchRate = 100.0;  // aims in one step
    p.data.cannonMinPitch = p.data.gunMinPitch = p.data.missileMinPitch = -1.0;
    g->targetTimer = 1e9;  // keeps the targets a test gives
    return g;
}

TEST(AvGroundTargeting, ChoosesTheNearestHostileOfTheRightKind)
{
    WeaponScene s;
    AvGround *gun = AddGun(s);
    gun->GetProperty().data.groundType = AVGROUND_TANK;
    auto add = [&s](double z, int iff, int type) {
        AvGround *g = s.AddGround(KwVec3(0, 0, z), iff);
        g->GetProperty().data.groundType = type;
        return g;
    };
    add(100, 1, AVGROUND_STATIC);                                           // a building: not a target
    add(150, 0, AVGROUND_TANK);                                             // friendly
    add(160, 1, AVGROUND_TANK)->GetProperty().status.state = 1;                     // destroyed
    add(170, 1, AVGROUND_TANK)->GetProperty().data.flags |= AVGROUNDFLAG_NONGAMEOBJECT;
    AvGround *tank = add(300, 1, AVGROUND_TANK);
    AvGround *ship = add(800, 1, AVGROUND_NAVYSHIP);
    s.AddAirplane(KwVec3(0, 500, 9000), 1);
    AvAirplane *near = s.AddAirplane(KwVec3(0, 500, 4000), 1);
    s.AddAirplane(KwVec3(0, 500, 100), 0);  // friendly
    gun->ChooseTargets(s.sim.GetObjects());
    EXPECT_EQ(tank, gun->GetProperty().GetGroundTarget());
    EXPECT_EQ(near, gun->GetProperty().GetAirTarget());

    ship->primaryTarget = 1;  // a primary target wins over a nearer ordinary one
    gun->ChooseTargets(s.sim.GetObjects());
    EXPECT_EQ(ship, gun->GetProperty().GetGroundTarget());

    // With any target allowed and every ground object a target, the nearest
    // is a friend at 150 m, never the gun itself at 0 m.
    ship->primaryTarget = 0;
    gun->GetProperty().data.flags |= AVGROUNDFLAG_TARGETANY;
    gun->objectFlags |= 8;
    gun->ChooseTargets(s.sim.GetObjects());
    ASSERT_NE(nullptr, gun->GetProperty().GetGroundTarget());
    EXPECT_NE(gun, gun->GetProperty().GetGroundTarget());
    EXPECT_EQ(100.0, gun->GetProperty().GetGroundTarget()->GetPosition().z());
}

TEST(AvGroundTargeting, AnUnarmedObjectNeverChooses)
{
    WeaponScene s;
    AvGround *g = s.AddGround(KwVec3(0, 0, 0), 0);
    AvGroundProperty &p = g->GetProperty();
    p.data.flags |= AVGROUNDFLAG_ANTIGROUND;
    p.arms.missileCount = p.arms.gunRounds = p.arms.cannonRounds = 0;
    s.AddAirplane(KwVec3(0, 500, 1000), 1);
    g->Step(s.sim.GetObjects(), 0.5);
    g->Step(s.sim.GetObjects(), 0.5);
    EXPECT_EQ(nullptr, p.GetAirTarget());
    EXPECT_DOUBLE_EQ(-1.0, g->targetTimer);
}

TEST(AvGroundTargeting, LeadsAMovingTargetAndAimsTheMount)
{
    WeaponScene s;
    AvGround *gun = AddGun(s);
    AvAirplane *a = s.AddAirplane(KwVec3(0, 0, 1700), 1, KwVec3(100, 0, 0));
    gun->GetProperty().SetAirTarget(a);
    gun->Step(s.sim.GetObjects(), 0.1);
    // 1700 m at 1700 m/s: one second of its velocity ahead, seen from the
    // mount 2 m up.
    KwAttitude wanted(0, 0, 0);
    wanted.AlignToForward(KwVec3(100, -2, 1700));
    EXPECT_NEAR(wanted.h(), gun->GetProperty().arms.gunAttitude.h(), 1e-6);
    EXPECT_NEAR(wanted.p(), gun->GetProperty().arms.gunAttitude.p(), 1e-6);
    EXPECT_EQ(1, gun->GetProperty().arms.gunFire);
}

TEST(AvGroundTargeting, CannonAtExactlyItsRangeAimsButHoldsFire)
{
    WeaponScene s;
    AvGround *gun = AddGun(s);
    AvGroundProperty &p = gun->GetProperty();
    AvGround *tank = s.AddGround(KwVec3(0, 0, 0), 1);
    tank->GetProperty().data.flags |= AVGROUNDFLAG_USEAIMAT;
    // The aim point rises by the drop of the shell over its flight: at
    // 2000 m that is 4.9035 t^2 with t = 2000 / 1700 s.
    const double t = 2000.0 / 1700.0;
    tank->GetProperty().SetPosition(KwVec3(0, -4.9035 * t * t, 2000));
    tank->GetProperty().data.aimPoint = KwVec3(0, 0, 0);
    p.SetGroundTarget(tank);
    gun->Step(s.sim.GetObjects(), 0.1);
    EXPECT_EQ(0, p.arms.cannonFire);
    EXPECT_NEAR(atan(-2.0 / 2000.0), p.arms.cannonAttitude.p(), 1e-6);  // aimed from the mount 2 m up
    tank->GetProperty().SetPosition(KwVec3(0, 0, 1500));
    gun->Step(s.sim.GetObjects(), 0.1);
    EXPECT_EQ(1, p.arms.cannonFire);
}

TEST(AvGroundTargeting, AimMountWrapsAndStepsAtItsRates)
{
    WeaponScene s;
    AvGround *g = s.AddGround(KwVec3(0, 0, 0), 0);
    AvGroundProperty &p = g->GetProperty();
    p.data.gunMount = KwVec3(0, 0, 0);
    p.data.aimHeadingRate = 1.0;
    p.data.aimPitchRate = 1.0;
    // The target 190 degrees round from the mount's heading: it turns the
    // 170 degrees the other way.
    KwAttitude mount(0, 0, 0);
    KwAttitude wanted(190 * kDeg, 0.3, 0);
    KwVec3 f;
    wanted.ComputeForward(f);
    ASSERT_EQ(1, g->AimMount(mount, f * 100.0, p.data.gunMount, 0.1, -1.0, 0.2));
    EXPECT_NEAR(-0.1, mount.h(), 1e-9);
    EXPECT_NEAR(0.1, mount.p(), 1e-9);
    for (int i = 0; i < 40; ++i) {
        g->AimMount(mount, f * 100.0, p.data.gunMount, 0.1, -1.0, 0.2);
    }
    EXPECT_NEAR(-170 * kDeg, mount.h(), 1e-9);
    EXPECT_NEAR(0.2, mount.p(), 1e-9);  // held at its limit
}

TEST(AvGroundTargeting, DrivesAtItsTargetFromFarStopsClose)
{
    struct Case
    {
        double z;
        double speed;
    } cases[] = {{1400, 0.0}, {1600, 12.0}};
    for (const Case &c : cases) {
        WeaponScene s;
        AvGround *g = AddGun(s);
        g->objectFlags |= 4;
        g->GetProperty().data.maxSpeed = 12.0;
        g->GetProperty().data.maxTurnRate = 0.5;
        AvGround *tank = s.AddGround(KwVec3(0, 0, c.z), 1);
        g->GetProperty().SetGroundTarget(tank);
        g->Step(s.sim.GetObjects(), 0.1);
        EXPECT_EQ(c.speed, g->GetProperty().status.velocity.z()) << c.z;
    }
}

TEST(AvGroundFire, GunFiresItsRoundsThenStopsAndTakesPrecedence)
{
    WeaponScene s;
    AvGround *g = AddGun(s);
    AvGroundProperty &p = g->GetProperty();
    p.arms.gunRounds = 3;
    p.arms.gunFire = 1;
    p.arms.cannonFire = 1;
    for (int i = 0; i < 2; ++i) {  // two rounds at once, the third 0.1 s later
        p.UpdateGunFire(i * 0.1, 0.1, s.Weapons());
    }
    EXPECT_EQ(3, s.Weapons().CountUsed());
    EXPECT_EQ(0, p.arms.gunRounds);
    EXPECT_EQ(10, p.arms.cannonRounds);  // the cannon waited while the gun fired
    for (int i = 2; i < 20; ++i) {
        p.UpdateGunFire(i * 0.1, 0.1, s.Weapons());  // the gun is empty: now the cannon
    }
    EXPECT_EQ(8, p.arms.cannonRounds);  // the first at once, the next 1.5 s later
    EXPECT_EQ(5, s.Weapons().CountUsed());
    EXPECT_EQ(g, s.Weapons().FindNextActiveWeapon(nullptr)->owner);
}

TEST(AvGroundFire, MissilesOnlyWhenTheLauncherPointsAtTheTarget)
{
    struct Case
    {
        double offDegrees;
        int launched;
    } cases[] = {{4.0, 0}, {3.0, 1}};
    for (const Case &c : cases) {
        WeaponScene s;
        AvGround *g = AddGun(s);
        AvGroundProperty &p = g->GetProperty();
        AvAirplane *a = s.AddAirplane(KwVec3(0, 0, 3000), 1);
        p.SetAirTarget(a);
        p.arms.missileAttitude = KwAttitude(c.offDegrees * kDeg, 0, 0);
        EXPECT_EQ(c.launched, p.FireSamAtTarget(1.0, s.Weapons())) << c.offDegrees;
        EXPECT_EQ(c.launched, s.Weapons().CountUsed());
    }
}

// A salvo of n fires n missiles 10 s apart, then waits the reload time.
TEST(AvGroundFire, SalvoOfFourThenReload)
{
    WeaponScene s;
    AvGround *g = AddGun(s);
    AvGroundProperty &p = g->GetProperty();
    ASSERT_EQ(1, p.SendCommand("SAMRLOAD 4 60"));
    p.arms.missileCount = 100;
    p.SetAirTarget(s.AddAirplane(KwVec3(0, 0, 3000), 1));
    std::vector<double> launches;
    for (double t = 0.0; t < 200.0; t += 0.5) {
        if (p.FireSamAtTarget(t, s.Weapons()) == 1) {
            launches.push_back(t);
            s.Weapons().Clear();
        }
    }
    const std::vector<double> expected = {0, 10, 20, 30, 90, 100, 110, 120, 180, 190};
    EXPECT_EQ(expected, launches);
}

// Through the simulation's step: a SAM site finds the airplane, turns its
// launcher and fires; its replayed twin only aims.
TEST(AvGroundFire, TheSimulationStepAimsAndFires)
{
    WeaponScene s;
    AvGround *site = AddGun(s);
    site->targetTimer = 0.0;
    site->GetProperty().data.aimHeadingRate = site->GetProperty().data.aimPitchRate = 1.0;
    AvGround *twin = AddGun(s);
    twin->targetTimer = 0.0;
    twin->playback = 1;
    s.AddAirplane(KwVec3(400, 300, 3000), 1)->playback = 1;  // it stays where it is
    for (int i = 0; i < 50; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Headless(0));
    }
    int missiles = 0;
    for (const AvWeapon *w = s.Weapons().FindNextActiveWeapon(nullptr); w != nullptr;
         w = s.Weapons().FindNextActiveWeapon(w)) {
        missiles += w->kind == AVWEAPON_AIM9 ? 1 : 0;
        EXPECT_EQ(site, w->owner);
    }
    EXPECT_EQ(1, missiles);
    EXPECT_EQ(7, site->GetProperty().arms.missileCount);
    EXPECT_EQ(8, twin->GetProperty().arms.missileCount);
}

}  // namespace
