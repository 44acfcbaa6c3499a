// Weapons against the ground of a field: bombs blast where they land,
// missiles and flares leave a fireball, only every fourth bullet shows.

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

namespace {

// Gives each test a running simulation with one bare field at the origin, so that a falling weapon
// meets nothing but the ground unless the test adds an airplane.
class WeaponGroundTest : public ::testing::Test
{
protected:
    WeaponGroundTest() : folder("weaponground"), inFolder(folder.Path())
    {
        folder.Write("jet.dat", "IDENTIFY JET\nCATEGORY FIGHTER\nTHRMILIT 1000N\n");
        folder.Write("a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n");
        folder.Write("f.fld", "FIELD\nENDF\n");
        folder.Write("f.stp", "N RW 18\nC POSITION 0m 0m 100m\n");
        world.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
        world.AddFieldTemplate("F", "f.fld", "f.stp", nullptr);
        world.PrepareSimulation();
        world.AddField("F", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 0, 0u);
    }
    AvSimulation &Sim()
    {
        // Asked of the world at each call, because a test may end the simulation and prepare
        // another; a kept reference would then point at the old one.
        return *world.GetSimulation();
    }
    int InFlight()
    {
        int n = 0;
        AvWeaponHolder &w = *Sim().GetWeaponStore();
        for (const AvWeapon *x = w.FindNextActiveWeapon(nullptr); x != nullptr; x = w.FindNextActiveWeapon(x)) {
            // A spent weapon can hold its slot while its smoke lingers, with its range at 0.
            // Counting by range lets Fly stop at the landing.
            n += x->range > 0.0 ? 1 : 0;
        }
        return n;
    }
    // The frame step's weapon pass: the stores moved, then their hits
    // tested, through the hooks the step calls.
    void StepWeapons()
    {
        const double now = *Sim().GetCurrentTime();
        Sim().SetHooks(&hooks);
        // The move comes first: it lays down the stretch from previous to present position that
        // the hit test then checks.
        hooks.MoveStores(now, 0.05, Sim().GetWeather());
        hooks.CheckWeaponHits(Sim(), now, 0.0);
    }
    // Steps the simulation's weapons until none flies (at most 20 s).
    void Fly()
    {
        // The cap lets a weapon that never lands fail the test and not hang it.
        for (int i = 0; i < 400 && InFlight() > 0; ++i) {
            StepWeapons();
        }
    }

    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvSimulationHooks hooks;
    AvWorld world;
};

TEST_F(WeaponGroundTest, ABombOnOpenGroundBlastsWhereItLands)
{
    ASSERT_EQ(1, Sim().GetNumField());
    AvAirplane *a = world.AddAirplane("JET", 0, 0);
    ASSERT_NE(nullptr, a);
    a->GetProperty().SetPositionAndAttitude(KwVec3(50, 0, 0), KwAttitude(0, 0, 0));
    // Enough strength to outlast the blast, so the loss can be read off as a number.
    a->GetProperty().status.strength = 1000;
    AvWeaponHolder &w = *Sim().GetWeaponStore();
    w.DropBomb(0, AVWEAPON_B500, KwVec3(0, 30, 0), KwVec3(0, -1, 0), 340, 100, nullptr, 0);
    StepWeapons();
    EXPECT_EQ(1, InFlight());  // still falling
    Fly();
    EXPECT_EQ(1000 - 80, a->GetProperty().status.strength);  // 100 x (250 - 50) / 250
    ASSERT_EQ(1, Sim().GetExplosionStore()->CountAlive());
    // The fireball ends 5 m wider than the blast: 250 + 5 here, and 50 + 5 for the rocket in the
    // next test.
    EXPECT_EQ(255.0, Sim().GetExplosionStore()->FindNext(nullptr)->finalSize);
}

TEST_F(WeaponGroundTest, GroundStrikesByKind)
{
    struct Case
    {
        int kind;
        int shots;
        int explosions;
        double finalSize;
    } cases[] = {
        {AVWEAPON_GUN, 5, 2, 5.0},       // the first and the fifth show
        {AVWEAPON_AIM9, 1, 1, 20.0},
        {AVWEAPON_FLARE, 1, 1, 20.0},
        {AVWEAPON_ROCKET, 1, 1, 55.0},   // a blast of 50 m
        {AVWEAPON_DEBRIS, 1, 0, 0.0},
    };
    for (const Case &c : cases) {
        // Each kind gets a new simulation, so fireballs of the row before are not counted. The
        // field has to be placed again, and the store fetched again after that.
        world.TerminateSimulation();
        world.PrepareSimulation();
        world.AddField("F", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 0, 0u);
        AvWeaponHolder &w = *Sim().GetWeaponStore();
        // About 86 degrees nose down, in radians: nearly straight down.
        const KwAttitude down(0, -1.5, 0);
        for (int i = 0; i < c.shots; ++i) {
            if (c.kind == AVWEAPON_GUN) {
                w.FireGun(0, KwVec3(i, 10, 0), down, 100, 1000, 1, nullptr, 0);
            } else if (c.kind == AVWEAPON_FLARE) {
                w.DispenseFlare(0, KwVec3(0, 10, 0), KwVec3(0, -100, 0), 120, 1000, nullptr, 0);
            } else if (c.kind == AVWEAPON_DEBRIS) {
                w.AddDebris(0, KwVec3(0, 10, 0), KwVec3(0, -100, 0), 1000);
            } else {
                // With neither owner nor target, the missile and the rocket fly on along their
                // launch attitude.
                w.FireMissile(0, c.kind, KwVec3(0, 10, 0), down, 100, 100, 1000, 0, 0, 10, nullptr, nullptr, 0);
            }
            // Each shot lands before the next is fired, so the bullets strike one by one and the
            // first and fifth of them can be told apart.
            Fly();
        }
        EXPECT_EQ(c.explosions, Sim().GetExplosionStore()->CountAlive()) << c.kind;
        // Null for debris, which leaves no fireball; the count above has already checked that.
        const AvExplosion *e = Sim().GetExplosionStore()->FindNext(nullptr);
        if (e != nullptr) {
            EXPECT_EQ(c.finalSize, e->finalSize) << c.kind;
        }
    }
}

}  // namespace
