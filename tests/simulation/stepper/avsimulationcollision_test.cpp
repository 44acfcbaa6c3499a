/*
 * Places airplanes and ground objects at chosen spots, runs the simulation's collision checks
 * directly without stepping time, and reads the result from strength, state, cause code and the
 * effects asked for. The fixture links a sample simulation to hooks that count explosions and
 * debris instead of showing them. An airplane's collision shell is placed separately from its
 * position, so tests that use the shell directly must place it again after a move. The last test
 * stands apart: it builds a small world from files of its own and checks which destroyed ground
 * objects come back.
 */
#include <math.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "geometry/mesh/kwshell.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tests/simulation/samplesimulation.h"

namespace {

// Tells collisions from crashes by the arguments alone. An explosion without an owner and of
// another type than 1 is counted in neither sum.
class CountingHooks : public AvSimulationHooks
{
public:
    int collisionExplosions = 0;  // type 1, no owner
    int crashExplosions = 0;      // owned by the airplane
    int debris = 0;
    void Explode(double, const KwVec3 &, double, double, double, int type, const AvExistence *owner,
                 int) override
    {
        collisionExplosions += (type == 1 && owner == nullptr) ? 1 : 0;
        crashExplosions += owner != nullptr ? 1 : 0;
    }
    void ThrowDebris(int count, double, const KwVec3 &, const KwAttitude &, double) override
    {
        // Adds up the pieces asked for, not the number of calls.
        debris += count;
    }
};

class CollisionTest : public testing::Test
{
protected:
    CollisionTest()
    {
        // The constructor's body runs after all members are built, so hooks already exists here
        // although it is declared after s.
        s.sim.SetHooks(&hooks);
    }
    AvAirplane *Flying(const KwVec3 &p, double pitch = 0.0)
    {
        AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", p, 0.0, 150.0, 0.0);
        a->GetProperty().SetAttitude(KwAttitude(0.0, pitch, 0.0));
        // Enough to live through several hits of 12 points. The sample's own strength is 5, so
        // without this the first hit would kill and the tests could not count hits.
        a->GetProperty().SetStrength(100);
        return a;
    }
    // Lowers or lifts the airplane until its lowest shell vertex is at the
    // height, the shell placed with it.
    static void PutLowestVertexAt(AvAirplane &a, double height)
    {
        AvAirplaneProperty &p = a.GetProperty();
        // The vertices are read from the placed shell, so it has to match the present position and
        // attitude before the search.
        a.PlaceCollisionShell(p.GetMatrix());
        const KwShellVisual &shell = a.GetPlacedCollisionShell();
        double low = 1e9;
        for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
            KwVec3 w;
            shell.VertexPosition(w, v);
            low = fmin(low, w.y());
        }
        KwVec3 pos = p.GetPosition();
        // Shifts by the difference between found and wanted height. With the airplane at y 50, its
        // lowest vertex at 48 and -0.3 wanted, it goes down by 48.3 to 1.7.
        pos.SetY(pos.y() - (low - height));
        p.SetPosition(pos);
        // The placed shell does not follow SetPosition, so it would otherwise stay at the old
        // height.
        a.PlaceCollisionShell(p.GetMatrix());
    }
    aerotest::SampleSimulation s;
    CountingHooks hooks;
};

// A copy of an airplane tests its own shell copy where that is placed, not
// the shell of the airplane it was copied from, before and after a copy by
// assignment.
TEST_F(CollisionTest, ACopiedAirplaneCollidesWhereItsOwnShellIs)
{
    AvAirplane *a = Flying(KwVec3(0, 3000, 0));
    AvAirplane *far = Flying(KwVec3(5000, 3000, 0));
    a->PlaceCollisionShell(a->GetProperty().GetMatrix());
    far->PlaceCollisionShell(far->GetProperty().GetMatrix());
    AvAirplane copy(*a);
    EXPECT_EQ(KWTRUE, copy.CheckShellCollision(*a));
    // Moves the copy's shell only. The checks after it tell the two apart: the copy now meets the
    // far airplane, while the airplane it came from still does not.
    copy.PlaceCollisionShell(far->GetProperty().GetMatrix());
    EXPECT_EQ(KWTRUE, copy.CheckShellCollision(*far));
    EXPECT_EQ(KWFALSE, a->CheckShellCollision(*far));
    AvAirplane assigned;
    assigned = *far;
    EXPECT_EQ(KWTRUE, assigned.CheckShellCollision(copy));
    // The same again after an assignment: the shell goes to the first airplane, so the far one,
    // where it was copied from, must no longer be met.
    assigned.PlaceCollisionShell(a->GetProperty().GetMatrix());
    EXPECT_EQ(KWFALSE, assigned.CheckShellCollision(*far));
    EXPECT_EQ(KWTRUE, assigned.CheckShellCollision(*a));
}

// Each airplane's turn finds the pair, so each takes 12 points twice.
TEST_F(CollisionTest, TwoAirplanesInOnePlaceDamageEachOtherFromBothSides)
{
    AvAirplane *a = Flying(KwVec3(0, 3000, 0));
    AvAirplane *b = Flying(KwVec3(2, 3000, 1));
    s.sim.PrepareSimulation();
    s.sim.CheckObjectCollision(0.1);
    EXPECT_EQ(76, a->GetProperty().GetStrength());
    EXPECT_EQ(76, b->GetProperty().GetStrength());
    EXPECT_EQ(4, hooks.collisionExplosions);
    EXPECT_EQ(0, hooks.debris);

    s.sim.SetMidAirCollision(0);
    s.sim.CheckObjectCollision(0.1);
    EXPECT_EQ(76, a->GetProperty().GetStrength()) << "they pass through each other";

    s.sim.SetMidAirCollision(1);
    a->GetProperty().SetStrength(5);  // the sample's own strength: one hit kills
    s.sim.CheckObjectCollision(0.1);
    EXPECT_EQ(0, a->GetProperty().IsActive());
    EXPECT_EQ(8, a->GetProperty().GetStateCause());
    EXPECT_EQ(5, hooks.debris);
}

// Pairs are formed over the lattice neighbourhood: across a cell border and
// outside the lattice's rectangle as well.
TEST_F(CollisionTest, PairsAreFoundAcrossCellBordersAndOutsideTheLattice)
{
    struct Case
    {
        const char *what;
        KwVec3 a, b;
    } cases[] = {
        {"either side of a cell border", KwVec3(-1.5, 3000, 0), KwVec3(1.5, 3000, 0)},
        {"outside the rectangle", KwVec3(90000, 3000, 0), KwVec3(90002, 3000, 1)},
    };
    for (const Case &c : cases) {
        aerotest::SampleSimulation t;
        CountingHooks counting;
        t.sim.SetHooks(&counting);
        AvAirplane *a = t.AddFlyingAirplane("SAMPLE_TEAMJET", c.a, 0.0, 150.0, 0.0);
        AvAirplane *b = t.AddFlyingAirplane("SAMPLE_TEAMJET", c.b, 0.0, 150.0, 0.0);
        a->GetProperty().SetStrength(100);
        b->GetProperty().SetStrength(100);
        t.sim.PrepareSimulation();
        // Points outside the rectangle share one element, which GetElement(-1, -1) returns, so
        // comparing addresses tells whether the point is outside. This makes sure that the second
        // case really tests what it says and the first does not.
        const bool outside = &t.sim.GetLattice().GetElementOfPoint(c.a) == &t.sim.GetLattice().GetElement(-1, -1);
        ASSERT_EQ(c.a.x() > 80000.0, outside) << c.what;
        t.sim.CheckObjectCollision(0.1);
        EXPECT_EQ(76, a->GetProperty().GetStrength()) << c.what;
        EXPECT_EQ(76, b->GetProperty().GetStrength()) << c.what;
    }
}

TEST_F(CollisionTest, OverlappingSpheresWithShellsApartDoNotCollide)
{
    AvAirplane *a = Flying(KwVec3(0, 3000, 0));
    KwVec3 lo, hi;
    a->GetCollisionShell()->OwnFrameBoundingBox(lo, hi);
    // The second airplane is put 1.1 shell heights above the first, both level, so a tenth of a
    // height stays free between the shells. The spheres still overlap as long as that distance is
    // below 2r, which the assertion guarantees with some room. A height of 4 and a radius of 8
    // would give 4.4 against 16.
    const double height = hi.y() - lo.y();
    const double r = a->GetApproximatedCollideRadius();
    ASSERT_LT(height * 1.2, 2.0 * r) << "the fixture needs a flat shell";
    AvAirplane *b = Flying(KwVec3(0, 3000 + height * 1.1, 0));
    s.sim.PrepareSimulation();
    s.sim.CheckObjectCollision(0.1);
    EXPECT_EQ(100, a->GetProperty().GetStrength());
    EXPECT_EQ(100, b->GetProperty().GetStrength());
    EXPECT_EQ(0, hooks.collisionExplosions);
}

TEST_F(CollisionTest, AirplaneAgainstGroundObjectsAndCarriers)
{
    // A copy of an ILS antenna comes without the carrier part: a plain
    // ground object.
    AvGround *plain = s.sim.AddGround(*s.sim.FindGroundByTag("ILS18"), 0);
    ASSERT_FALSE(plain->GetProperty().IsAircraftCarrier());
    plain->SetPosition(KwVec3(-3000, 0, 3000));
    AvAirplane *a = Flying(KwVec3(-3000, 3.5, 3000));
    AvGround *carrier = s.sim.FindGroundByTag("CV1");
    // Through the hull's side: a shell wholly inside another meets none of
    // its faces.
    AvAirplane *b = Flying(carrier->GetPosition() + KwVec3(20, 5, 0));
    // The strengths come from the sample data, so they are kept here and only the loss is checked.
    const int plainStrength = plain->GetProperty().status.strength;
    const int carrierStrength = carrier->GetProperty().status.strength;
    s.sim.PrepareSimulation();
    ASSERT_GT(s.sim.GetStepper().GetHighestGroundTop(), 5.0);
    s.sim.CheckObjectCollision(0.1);

    EXPECT_EQ(88, a->GetProperty().GetStrength()) << "found once, from the airplane";
    EXPECT_EQ(1, a->GetProperty().IsActive());
    EXPECT_EQ(plainStrength - 12, plain->GetProperty().status.strength);
    EXPECT_EQ(AVSTATE_DEAD, b->GetProperty().GetAirplaneState()) << "a carrier kills whatever the strength";
    EXPECT_EQ(8, b->GetProperty().GetStateCause());
    EXPECT_EQ(carrierStrength - 12, carrier->GetProperty().status.strength);
    // Two explosions for each of the two meetings, one for either side.
    EXPECT_EQ(4, hooks.collisionExplosions);
}

TEST_F(CollisionTest, FlyingHighAboveTheGroundObjectsMeetsNone)
{
    // Straight above the carrier, so only the height keeps the two apart.
    AvAirplane *a = Flying(s.sim.FindGroundByTag("CV1")->GetPosition() + KwVec3(0, 300, 0));
    s.sim.PrepareSimulation();
    s.sim.CheckObjectCollision(0.1);
    EXPECT_EQ(100, a->GetProperty().GetStrength());
}

// The ground plane, the fields' meshes and the paved areas, case by case.
TEST_F(CollisionTest, TerrainAndFieldCrashTheAirplaneWithItsCause)
{
    const double deg = KW_PI / 180.0;
    struct Case
    {
        const char *what;
        KwVec3 position;
        double pitch;
        // The rows with -2000 keep the position from the table. The others use its height only as
        // a start, which PutLowestVertexAt then corrects.
        double lowestVertex;  // placed there when above -1000
        int state, touchdown;
        int alive, active, cause;
    } cases[] = {
        {"nose into the ground", KwVec3(2000, 50, 2000), -20 * deg, -0.3, AVSTATE_FLYING, 0, 0, 0, 7},
        {"tail strike", KwVec3(2000, 50, 2000), 20 * deg, -0.3, AVSTATE_FLYING, 0, 0, 0, 9},
        {"just above the floor margin", KwVec3(2000, 50, 2000), 0.0, -0.1, AVSTATE_FLYING, 0, 1, 1, 0},
        {"into the hangar", KwVec3(520, 9, 0), 0.0, -2000, AVSTATE_FLYING, 0, 0, 0, 7},
        {"landed on the grass", KwVec3(1000, 3, 1000), 0.0, -2000, AVSTATE_ONGROUND, 1, 0, 0, 5},
        {"rolled onto the grass", KwVec3(1000, 3, 1000), 0.0, -2000, AVSTATE_ONGROUND, 0, 1, 0, 6},
        {"rolling on the runway", KwVec3(0, 3, 0), 0.0, -2000, AVSTATE_ONGROUND, 1, 1, 1, 0},
        {"rolling on the taxiway", KwVec3(200, 3, 0), 0.0, -2000, AVSTATE_ONGROUND, 0, 1, 1, 0},
    };
    for (const Case &c : cases) {
        aerotest::SampleSimulation t;
        t.sim.SetHooks(&hooks);
        AvAirplane *a = t.AddFlyingAirplane("SAMPLE_TEAMJET", c.position, 0.0, 150.0, 0.0);
        AvAirplaneProperty &p = a->GetProperty();
        p.SetAttitude(KwAttitude(0.0, c.pitch, 0.0));
        // Written straight into the status, so that each row starts in the wanted state without
        // flying a landing first.
        p.status.airplaneState = c.state;
        p.status.touchdownFlag = c.touchdown;
        if (c.lowestVertex > -1000) {
            PutLowestVertexAt(*a, c.lowestVertex);
        } else {
            // Either branch leaves the shell placed to match the airplane's final position.
            a->PlaceCollisionShell(p.GetMatrix());
        }
        t.sim.CheckObjectCollision(0.1);
        t.sim.CheckTerrainCollision();
        EXPECT_EQ(c.alive, p.IsAlive()) << c.what;
        EXPECT_EQ(c.active, p.IsActive()) << c.what;
        EXPECT_EQ(c.cause, p.GetStateCause()) << c.what;
    }
}

// The first crash runs with the kill switch as the sample sets it, the second with it off. Then
// the airplane stays alive and keeps its pitch, but the explosion is still shown, so the count
// goes on to 2.
TEST_F(CollisionTest, CrashLevelsTheNoseAndKillsOnlyWithTheKillSwitch)
{
    AvAirplane *a = Flying(KwVec3(0, 500, 0), -0.3);
    s.sim.CrashAirplane(a, 3);
    EXPECT_EQ(0.0, a->GetProperty().GetAttitude().p());
    EXPECT_EQ(AVSTATE_DEAD, a->GetProperty().GetAirplaneState());
    EXPECT_EQ(3, a->GetProperty().GetStateCause());
    EXPECT_EQ(1, hooks.crashExplosions);

    AvAirplane *b = Flying(KwVec3(0, 500, 0), 0.2);
    s.sim.GetFlightConfig().killOnCrash = 0;
    s.sim.CrashAirplane(b, 3);
    EXPECT_EQ(1, b->GetProperty().IsAlive());
    EXPECT_NEAR(0.2, b->GetProperty().GetAttitude().p(), 1e-12);
    EXPECT_EQ(2, hooks.crashExplosions);
}

// Network play brings destroyed ground objects back where they stand, all
// but the generated targets (flag 0x20), which stay dead.
TEST(ReviveGround, EveryGroundObjectButTheGeneratedTargetsComesBack)
{
    aerotest::ScratchFolder folder("revive");
    // Declared after the folder, so it is destroyed first and the working folder is left before
    // the scratch folder goes. The file names below are relative to it.
    aerotest::InFolder inFolder(folder.Path());
    aerotest::CaptureLog log;
    folder.Write("a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n");
    folder.Write("tank.dat", "IDENTIFY TANK\nGRNDTYPE TANK\n");
    AvWorld world;
    world.AddGroundTemplate("tank.dat", "a.srf", "a.srf", nullptr, nullptr);
    world.PrepareSimulation();
    const struct
    {
        int flags;
        int alive;
    } cases[] = {{0, 1}, {0x04, 1}, {0x20, 0}, {0x2c, 0}};
    AvGround *grounds[4];
    for (int i = 0; i < 4; ++i) {
        grounds[i] = world.AddGround("TANK", 0);
        ASSERT_NE(nullptr, grounds[i]);
        grounds[i]->objectFlags = cases[i].flags;
        // Each object gets a place of its own, 100 apart, so a revival that moved or mixed them up
        // would be seen in the position check.
        grounds[i]->SetPosition(KwVec3(100.0 * i, 0, 50));
        int killed = 0;
        grounds[i]->GetDamage(killed, 1000000, 0);
        // Set directly as well, so each object starts out dead whatever the damage call made of
        // it.
        grounds[i]->alive = 0;
    }
    world.GetSimulation()->ReviveGround();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cases[i].alive, grounds[i]->IsAlive() ? 1 : 0) << "flags " << cases[i].flags;
        EXPECT_EQ(KwVec3(100.0 * i, 0, 50), grounds[i]->GetPosition()) << "flags " << cases[i].flags;
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

}  // namespace
