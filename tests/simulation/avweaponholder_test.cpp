// The weapon store: its pool and trails, the flight of each kind, and the
// airplane's release and guns that feed it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/kwconstants.h"
#include "platform/null/avnulllog.h"
#include "tests/simulation/weaponscene.h"

namespace {

using aerotest::WeaponScene;

const KwVec3 kWindless(0, 0, 0);

int FireBullet(AvWeaponHolder &w, double t = 0.0)
{
    return w.FireGun(t, KwVec3(0, 100, 0), KwAttitude(0, 0, 0), 100.0, 1000.0, 1, nullptr, 1);
}

TEST(AvWeaponPool, FillsEverySlotRefusesTheNextAndReusesAFreedOne)
{
    WeaponScene s;
    AvWeaponHolder &w = s.Weapons();
    std::set<int> slots;
    for (int i = 0; i < AVWEAPON_SLOTS; ++i) {
        slots.insert(FireBullet(w));
    }
    EXPECT_EQ((size_t)AVWEAPON_SLOTS, slots.size());
    EXPECT_EQ(0, *slots.begin());
    EXPECT_EQ(AVWEAPON_SLOTS - 1, *slots.rbegin());
    const int recorded = w.GetNewRecord()->GetNumElement();

    // A launch into the full pool changes nothing: no slot, no record entry.
    EXPECT_EQ(-1, FireBullet(w));
    EXPECT_EQ(-1, w.FireMissile(0, AVWEAPON_AIM9, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 0, 1, 1, 1, 1, 1, nullptr,
                                nullptr, 1));
    EXPECT_EQ(-1, w.DropBomb(0, AVWEAPON_B500, KwVec3(0, 0, 0), KwVec3(1, 0, 0), 1, 1, nullptr, 1));
    EXPECT_EQ(-1, w.DispenseFlare(0, KwVec3(0, 0, 0), KwVec3(1, 0, 0), 1, 1, nullptr, 1));
    EXPECT_EQ(recorded, w.GetNewRecord()->GetNumElement());
    EXPECT_EQ(AVWEAPON_SLOTS, w.CountUsed());

    w.FreeWeapon(w.GetWeapon(517));
    EXPECT_EQ(517, FireBullet(w));
    EXPECT_EQ(nullptr, w.GetWeapon(-1));
    EXPECT_EQ(nullptr, w.GetWeapon(AVWEAPON_SLOTS));
}

TEST(AvWeaponPool, ThirtyTwoTrailsThenMissilesFlyWithoutSmokeUntilOneIsFreed)
{
    WeaponScene s;
    AvWeaponHolder &w = s.Weapons();
    int last = -1;
    for (int i = 0; i < AVWEAPON_TRAILS + 1; ++i) {
        last = w.FireMissile(0, AVWEAPON_ROCKET, KwVec3(0, 100, 0), KwAttitude(0, 0, 0), 100, 100, 5000, 0, 0, 1,
                             nullptr, nullptr, 0);
    }
    EXPECT_EQ(AVWEAPON_TRAILS, w.CountTrailsInUse());
    EXPECT_EQ(nullptr, w.GetWeapon(last)->trail);
    EXPECT_NE(nullptr, w.GetWeapon(0)->trail);
    w.FreeWeapon(w.GetWeapon(0));
    EXPECT_EQ(AVWEAPON_TRAILS - 1, w.CountTrailsInUse());
    int next = w.FireMissile(0, AVWEAPON_ROCKET, KwVec3(0, 100, 0), KwAttitude(0, 0, 0), 100, 100, 5000, 0, 0, 1,
                             nullptr, nullptr, 0);
    EXPECT_NE(nullptr, w.GetWeapon(next)->trail);
}

TEST(AvWeaponPool, SpentWeaponsLingerThenFreeTheirSlot)
{
    WeaponScene s;
    AvWeaponHolder &w = s.Weapons();
    int m = w.FireMissile(0, AVWEAPON_ROCKET, KwVec3(0, 100, 0), KwAttitude(0, 0, 0), 100, 100, 10, 0, 0, 1,
                          nullptr, nullptr, 0);
    w.FireGun(0, KwVec3(0, 100, 0), KwAttitude(0, 0, 0), 100.0, 1e6, 1, nullptr, 0);
    w.MoveAll(0.2, 0.0, kWindless);  // the rocket has flown its 10 m
    EXPECT_EQ(0.0, w.GetWeapon(m)->range);
    EXPECT_EQ(2, w.CountUsed());
    for (int i = 0; i < 64; ++i) {
        w.MoveAll(0.2, 0.2 * (i + 2), kWindless);
    }
    EXPECT_EQ(1, w.CountUsed());  // 12.8 s of smoke over; the bullet still flies
}

TEST(AvWeaponFlight, BombStrikesWhereTheAirplanePredicted)
{
    WeaponScene s;
    const KwVec3 wind(3, 0, -2);
    AvAirplane *a = s.AddAirplane(KwVec3(50, 800, -30), 0, KwVec3(120, 6, 40));
    AvAirplaneProperty &p = a->GetProperty();
    p.AddHardpoint(AVHARDPOINT_B500, KwVec3(0, 0, 0));
    p.data.maxNumBomb = 4;
    p.LoadWeapon(AVWEAPON_B500, 1);
    KwVec3 predicted;
    ASSERT_EQ(1, p.ComputeBombImpactPoint(predicted, wind));
    int bay = 0;
    ASSERT_EQ(1, p.FireWeapon(bay, 0.0, s.Weapons(), a, AVWEAPON_B500));
    AvWeapon *bomb = s.Weapons().FindNextActiveWeapon(nullptr);
    const double dt = 0.01;
    for (int i = 0; i < 100000 && bomb->position.y() > 0.0; ++i) {
        bomb->Move(dt, i * dt, wind, nullptr);
    }
    // Where the step crossed y = 0, interpolated; the explicit step drops
    // the bomb at most g dt t / 2 early, which moves the point by about
    // that times the horizontal speed over the vertical one: under 1 m.
    const KwVec3 &b = bomb->position, &q = bomb->previousPosition;
    const double f = q.y() / (q.y() - b.y());
    const KwVec3 hit = q + (b - q) * f;
    EXPECT_NEAR(predicted.x(), hit.x(), 1.0);
    EXPECT_NEAR(predicted.z(), hit.z(), 1.0);
}

TEST(AvWeaponFlight, BombImpactPointCases)
{
    WeaponScene s;
    AvAirplaneProperty &p = s.AddAirplane(KwVec3(10, 0, 20), 0, KwVec3(50, 0, 0))->GetProperty();
    KwVec3 at;
    ASSERT_EQ(1, p.ComputeBombImpactPoint(at, kWindless));  // on the ground: here
    EXPECT_NEAR(10.0, at.x(), 1e-9);
    EXPECT_NEAR(20.0, at.z(), 1e-9);
    p.SetPositionAndAttitude(KwVec3(0, -10, 0), KwAttitude(0, 0, 0));
    p.SetVelocity(KwVec3(0, 1, 0));
    EXPECT_EQ(0, p.ComputeBombImpactPoint(at, kWindless));  // below the ground climbing slowly: never
}

TEST(AvWeaponFlight, HeatSeekerClosesOnATargetFlyingStraightAndLevel)
{
    WeaponScene s;
    AvAirplane *target = s.AddAirplane(KwVec3(300, 1000, 2000), 1, KwVec3(200, 0, 0));
    AvWeaponHolder &w = s.Weapons();
    int m = w.FireMissile(0, AVWEAPON_AIM9, KwVec3(0, 1000, 0), KwAttitude(0, 0, 0), 250, 1020, 5000, KW_PI / 2,
                          KW_PI / 6, 12, nullptr, target, 0);
    AvWeapon *missile = w.GetWeapon(m);
    double closest = 1e9;
    for (int i = 0; i < 3000 && missile->range > 0.0; ++i) {
        KwVec3 p = target->GetProperty().GetPosition() + KwVec3(200, 0, 0) * 0.01;
        target->GetProperty().SetPositionAndAttitude(p, KwAttitude(0, 0, 0));
        missile->Move(0.01, i * 0.01, kWindless, nullptr);
        closest = std::min(closest, (missile->position - p).Length());
        if (closest < 10.0) {
            break;
        }
    }
    EXPECT_LT(closest, 10.0);
    EXPECT_EQ(target, missile->seeker.target);
}

TEST(AvWeaponFlight, AFlareAheadDrawsAnAirToAirSeekerButNotAnAirToGroundOne)
{
    WeaponScene s;
    AvAirplane *target = s.AddAirplane(KwVec3(0, 1000, 3000), 1);
    AvWeaponHolder &w = s.Weapons();
    // The flare lies 20 degrees left of the axis, far beyond the target.
    const double off = 20.0 * KW_PI / 180.0;
    w.DispenseFlare(0, KwVec3(-4000 * sin(off), 1000, 4000 * cos(off)), KwVec3(0, 0, 1), 120, 1000, nullptr, 0);
    struct Case
    {
        int kind;
        bool decoyed;
    } cases[] = {{AVWEAPON_AIM9, true}, {AVWEAPON_AGM65, false}};
    for (const Case &c : cases) {
        int m = w.FireMissile(0, c.kind, KwVec3(0, 1000, 0), KwAttitude(0, 0, 0), 300, 300, 5000, KW_PI, KW_PI / 6,
                              12, nullptr, target, 0);
        AvWeapon *missile = w.GetWeapon(m);
        missile->seeker.delay = 0.0;
        w.MoveAll(0.05, 0.0, kWindless);
        // Turning left (toward -x) raises the heading.
        EXPECT_EQ(c.decoyed, missile->attitude.h() > 1e-6) << c.kind;
        w.FreeWeapon(missile);
    }
}

TEST(AvWeaponFlight, GuidanceWaitsForItsDelayAndDropsATargetFarBehind)
{
    WeaponScene s;
    AvAirplane *target = s.AddAirplane(KwVec3(1000, 1000, 1000), 1);
    AvWeaponHolder &w = s.Weapons();
    AvWeapon *aim120 = w.GetWeapon(w.FireMissile(0, AVWEAPON_AIM120, KwVec3(0, 1000, 0), KwAttitude(0, 0, 0), 300,
                                                 300, 30000, 1, KW_PI / 2, 12, nullptr, target, 0));
    for (int i = 0; i < 29; ++i) {
        aim120->Move(0.1, 0, kWindless, nullptr);
    }
    EXPECT_EQ(0.0, aim120->attitude.h());  // 2.9 s: not yet
    aim120->Move(0.1, 0, kWindless, nullptr);
    aim120->Move(0.1, 0, kWindless, nullptr);
    EXPECT_NE(0.0, aim120->attitude.h());

    target->GetProperty().SetPositionAndAttitude(KwVec3(0, 1000, -500), KwAttitude(0, 0, 0));
    AvWeapon *aim9 = w.GetWeapon(w.FireMissile(0, AVWEAPON_AIM9, KwVec3(0, 1000, 0), KwAttitude(0, 0, 0), 300, 300,
                                               5000, 1, KW_PI / 6, 12, nullptr, target, 0));
    aim9->Move(0.01, 0, kWindless, nullptr);
    EXPECT_EQ(nullptr, aim9->seeker.target);
}

TEST(AvAirplaneRelease, AFullPoolKeepsTheWeaponOnTheAirplane)
{
    WeaponScene s;
    AvAirplane *a = s.AddAirplane(KwVec3(0, 1000, 0), 0, KwVec3(0, 0, 200));
    AvAirplaneProperty &p = a->GetProperty();
    p.AddHardpoint(AVHARDPOINT_AIM9, KwVec3(-3, 0, 0));
    p.data.maxNumAAM = 2;
    p.LoadWeapon(AVWEAPON_AIM9, 1);
    while (FireBullet(s.Weapons()) >= 0) {
    }
    int bay = 0;
    EXPECT_EQ(0, p.FireWeapon(bay, 0, s.Weapons(), a, AVWEAPON_AIM9));
    EXPECT_EQ(1, p.GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(1, p.CountOnHardpoints(AVWEAPON_AIM9));
    s.Weapons().FreeWeapon(s.Weapons().GetWeapon(3));
    EXPECT_EQ(1, p.FireWeapon(bay, 0, s.Weapons(), a, AVWEAPON_AIM9));
    EXPECT_EQ(0, p.GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(3, p.GetLastLaunchedWeapon());
    EXPECT_NEAR(-3.0, s.Weapons().GetWeapon(3)->position.x(), 1e-9);  // from its hardpoint
}

TEST(AvAirplaneRelease, BombBayAndButtons)
{
    WeaponScene s;
    AvAirplane *a = s.AddAirplane(KwVec3(0, 1000, 0), 0, KwVec3(0, 0, 200));
    AvAirplaneProperty &p = a->GetProperty();
    p.AddHardpoint(AVHARDPOINT_B500 | AVHARDPOINT_AIM9, KwVec3(0, 0, 0));
    p.AddHardpoint(AVHARDPOINT_AIM9, KwVec3(0, 0, 0));
    p.data.maxNumBomb = 1;
    p.data.maxNumAAM = 4;
    p.LoadWeapon(AVWEAPON_B500, 1);
    p.LoadWeapon(AVWEAPON_AIM9, 4);
    p.data.bombInBay = 1;
    p.status.bombBayDoor = 0.9;
    int bay = 0, kind = -1;
    EXPECT_EQ(0, p.FireWeapon(bay, 0, s.Weapons(), a, AVWEAPON_B500));
    EXPECT_EQ(1, bay);
    p.status.bombBayDoor = 0.95;
    EXPECT_EQ(1, p.FireWeapon(bay, 0, s.Weapons(), a, AVWEAPON_B500));
    EXPECT_EQ(0, bay);

    // Held: one missile; a second needs a release and a new press.
    p.triggers.fireAAMButton.Set(1);
    EXPECT_EQ(1, p.FireWeaponByButton(bay, kind, 0, s.Weapons(), a));
    EXPECT_EQ(AVWEAPON_AIM9, kind);
    p.triggers.fireAAMButton.Set(1);
    EXPECT_EQ(0, p.FireWeaponByButton(bay, kind, 0, s.Weapons(), a));
    p.triggers.fireAAMButton.Set(0);
    p.triggers.fireAAMButton.Set(1);
    EXPECT_EQ(1, p.FireWeaponByButton(bay, kind, 0, s.Weapons(), a));
    EXPECT_EQ(2, p.GetNumWeapon(AVWEAPON_AIM9));
}

// The gun stage fires volleys at the gun interval while the trigger is
// held, never past the last round, and a zero interval cannot loop for ever.
TEST(AvAirplaneGuns, VolleysAtTheIntervalUntilTheRoundsAreGone)
{
    struct Case
    {
        double interval;
        int guns, rounds;
        double dt;
        int steps;
        int bullets;
    } cases[] = {
        {0.075, 2, 100, 0.2, 1, 6},  // three volleys of two
        {0.125, 1, 100, 0.0625, 10, 6},  // the first at once, then one every 0.125 s
        {0.075, 2, 1, 0.2, 1, 1},    // one round: only the first gun
        {0.075, 2, 5, 0.2, 5, 5},    // stops at zero rounds
        {0.0, 2, 100, 0.1, 3, 6},    // no interval: one volley a step
        {-1.0, 1, 100, 0.1, 2, 2},
    };
    for (const Case &c : cases) {
        WeaponScene s;
        AvAirplane *a = s.AddAirplane(KwVec3(0, 1000, 0), 0, KwVec3(0, 0, 200));
        AvAirplaneProperty &p = a->GetProperty();
        p.data.gunInterval = c.interval;
        p.data.numGun = c.guns;
        p.weapons.numGunRound = c.rounds;
        p.triggers.fireGunButton.Set(1);
        for (int i = 0; i < c.steps; ++i) {
            p.UpdateGuns(i * c.dt, c.dt, s.Weapons(), a);
        }
        EXPECT_EQ(c.bullets, s.Weapons().CountUsed()) << c.interval << " " << c.rounds;
        EXPECT_EQ(c.rounds - c.bullets, p.weapons.numGunRound);
    }
}

// One mounted shape per loaded hardpoint whose kind is shown, at the
// hardpoint taken to the world.
TEST(AvAirplaneRelease, MountedWeaponsDrawnThroughTheDrawingLayer)
{
    WeaponScene s;
    AvAirplaneProperty &p = s.AddAirplane(KwVec3(100, 1000, 0), 0)->GetProperty();
    p.AddHardpoint(AVHARDPOINT_AIM9, KwVec3(-3, 0, 0));
    p.AddHardpoint(AVHARDPOINT_AIM9, KwVec3(3, 0, 0));
    p.AddHardpoint(AVHARDPOINT_B500, KwVec3(0, -1, 0));
    p.data.maxNumAAM = 4;
    p.data.maxNumBomb = 1;
    p.LoadWeapon(AVWEAPON_AIM9, 3);
    p.LoadWeapon(AVWEAPON_B500, 1);
    p.data.aamVisible = 1;
    p.data.bombVisible = 0;
    KwMatrix4x4 view;
    view.SetIdentity();
    AvNullLogClear();
    p.DrawMountedWeapons(0, view, nullptr);
    ASSERT_EQ(2, AvNullLogCountOf("AvDrawWeaponShape"));
    EXPECT_STREQ("1 1 97 1000 0 0 0 0", AvNullLogGet(0)->detail);
    p.DrawMountedWeapons(1, view, nullptr);
    EXPECT_STREQ("1 2 103 1000 0 0 0 0", AvNullLogLastOf("AvDrawWeaponShape")->detail);
    AvNullLogClear();
}

// A gunner turret takes the nearest hostile airplane inside its limits
// (the minimum included, the maximum not), leads it by its flight time and
// fires only when allowed and in range.
TEST(AvAirplaneGuns, GunnerTurretsChooseLeadAndFire)
{
    WeaponScene s;
    AvAirplane *a = s.AddAirplane(KwVec3(0, 1000, 0), 0);
    AvAirplaneProperty &p = a->GetProperty();
    AvTurret tu;
    tu.aiming = AVTURRET_GUNNER;
    tu.kindMask = AVTURRET_ANTIAIR;
    tu.bulletSpeed = 1700;
    tu.range = 2000;
    tu.pitchMin = -0.5;
    p.data.turrets.Append(tu);
    p.weapons.turretStates.Append(AvTurretState());
    AvTurret &t = p.data.turrets[0];
    AvTurretState &st = p.weapons.turretStates[0];

    s.AddAirplane(KwVec3(0, 1000, 1700), 1, KwVec3(100, 0, 0));
    s.AddAirplane(KwVec3(0, 1000, 100), 0);  // a friend, nearer: never a target
    p.SetGunnerFireEnabled(0);
    p.AimGunnerTurrets(0.1, a, s.sim.GetObjects());
    KwAttitude lead(0, 0, 0);
    lead.AlignToForward(KwVec3(100, 0, 1700));  // one second of its velocity ahead
    EXPECT_NEAR(lead.h(), st.targetHeading, 1e-9);
    EXPECT_EQ(0u, st.stateWord & AVTURRETSTATE_FIRING);

    p.SetGunnerFireEnabled(1);
    p.AimGunnerTurrets(0.1, a, s.sim.GetObjects());
    EXPECT_NE(0u, st.stateWord & AVTURRETSTATE_FIRING);
    EXPECT_NEAR(lead.h(), st.targetHeading, 2.0 * KW_PI / 180.0 + 1e-9);

    // The enemy's own heading as seen from the turret, made a limit.
    KwAttitude seen(0, 0, 0);
    seen.AlignToForward(KwVec3(0, 0, 1700));
    t.headingMin = seen.h();
    t.headingMax = seen.h() + 0.5;
    p.SetGunnerFireEnabled(0);
    p.AimGunnerTurrets(0.1, a, s.sim.GetObjects());
    EXPECT_NE(0.0, st.targetHeading);  // at the minimum: aimed at
    t.headingMin = seen.h() - 0.5;
    t.headingMax = seen.h();
    p.AimGunnerTurrets(0.1, a, s.sim.GetObjects());
    EXPECT_EQ(0.0, st.targetHeading);  // at the maximum: not
    EXPECT_EQ(0.0, st.targetPitch);
}

// The missiles' targets of a step: of the other side's living objects in
// front, the one nearest the nose inside the seeker's cone (30 degrees for
// the air-to-air missiles, within the chosen missile's range, 5000 m or
// 30000 m, times the target's radar cross section of 1; 20 degrees for the
// air-to-ground missile). The airplane flies level along +z at 1000 m.
TEST(AvAirplaneLockOn, NearestToTheNoseInsideTheSeekersCone)
{
    struct Candidate {
        KwVec3 position;
        int iff;
        bool ground;
    };
    struct Row {
        const char *what;
        int choice;
        std::vector<Candidate> candidates;
        int air, ground;  // the index of the expected target, -1 for none
    } rows[] = {
        {"the nearer to the nose", AVWEAPON_AIM9, {{{1000, 1000, 2000}, 1, false}, {{0, 1000, 3000}, 1, false}}, 1, -1},
        {"a friend is no target", AVWEAPON_AIM9, {{{0, 1000, 3000}, 0, false}}, -1, -1},
        {"nothing behind", AVWEAPON_AIM9, {{{0, 1000, -1000}, 1, false}}, -1, -1},
        {"28.8 degrees off the nose", AVWEAPON_AIM9, {{{1100, 1000, 2000}, 1, false}}, 0, -1},
        {"35 degrees off the nose", AVWEAPON_AIM9, {{{1400, 1000, 2000}, 1, false}}, -1, -1},
        {"beyond 5000 m", AVWEAPON_AIM9, {{{0, 1000, 5001}, 1, false}}, -1, -1},
        {"within 30000 m", AVWEAPON_AIM120, {{{0, 1000, 5001}, 1, false}}, 0, -1},
        {"19.3 degrees below", AVWEAPON_AIM9, {{{0, 300, 2000}, 1, true}}, -1, 0},
        {"21.8 degrees aside", AVWEAPON_AIM9, {{{800, 1000, 2000}, 1, true}}, -1, -1},
        {"the ground's nearer to the nose", AVWEAPON_AIM9,
         {{{0, 300, 2000}, 1, true}, {{0, 900, 2000}, 1, true}, {{0, 1000, 2000}, 0, true}}, -1, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        WeaponScene s;
        AvAirplane *a = s.AddAirplane(KwVec3(0, 1000, 0), 0);
        AvAirplaneProperty &p = a->GetProperty();
        for (int i = 0; i < 3; ++i) {
            p.AddHardpoint(AVHARDPOINT_AIM9 | AVHARDPOINT_AIM120 | AVHARDPOINT_AGM65, KwVec3(i - 1.0, 0, 0));
        }
        p.data.maxNumAAM = p.data.maxNumAIM120 = p.data.maxNumAGM = 1;
        for (int kind : {AVWEAPON_AIM9, AVWEAPON_AIM120, AVWEAPON_AGM65}) {
            p.LoadWeapon(kind, 1);
        }
        ASSERT_EQ(1, p.SelectWeapon(r.choice));
        std::vector<AvExistence *> added;
        for (const Candidate &c : r.candidates) {
            added.push_back(c.ground ? static_cast<AvExistence *>(s.AddGround(c.position, c.iff))
                                     : static_cast<AvExistence *>(s.AddAirplane(c.position, c.iff)));
        }
        EXPECT_EQ(1, a->LockOn(s.sim.GetObjects()));
        EXPECT_EQ(r.air < 0 ? nullptr : added[r.air], p.GetAAMTarget());
        EXPECT_EQ(r.ground < 0 ? nullptr : added[r.ground], p.GetAGMTarget());
    }
}

}  // namespace
