// Weapon hits against objects, checked against a brute-force segment test
// over random shots; damage, kills, credits and blasts; objects deleted
// while weapons still refer to them.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/kwconstants.h"
#include "geometry/models/kwshellvisual.h"
#include "platform/avsoundplayer.h"
#include "tests/simulation/weaponscene.h"
#include "world/seams/avoneshotsound.h"

namespace {

using aerotest::WeaponScene;

// A box of half sizes h around the origin.
void MakeBox(KwShellVisual &shell, const KwVec3 &h)
{
    // The bits of the index choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // thus (+x, -y, +z).
    KwShellVtxHandle v[8];
    for (int i = 0; i < 8; ++i) {
        v[i] = shell.AddVertex(KwVec3((i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(), (i & 4) ? h.z() : -h.z()));
    }
    // The four corners of a face share one bit, and neighbours in the list differ in one other
    // bit, so the outline runs around the face. In plain order 0, 1, 2, 3 it would cross itself.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto &f : faces) {
        KwShellVtxHandle q[4] = {v[f[0]], v[f[1]], v[f[2]], v[f[3]]};
        shell.AddPolygon(4, q);
    }
}

// Takes the point in the box's own axes; a point on a face counts as inside.
bool InsideBox(const KwVec3 &p, const KwVec3 &h)
{
    return fabs(p.x()) <= h.x() && fabs(p.y()) <= h.y() && fabs(p.z()) <= h.z();
}

// Slab test of the segment a..b against the box |x| <= h, in the box's axes.
bool SegmentMeetsBox(const KwVec3 &a, const KwVec3 &b, const KwVec3 &h)
{
    // The part of the segment still inside all slabs so far, as fractions of its length. Each axis
    // narrows it, and the segment misses once the start passes the end.
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 3; ++i) {
        double d = b[i] - a[i];
        // Parallel to this pair of faces: either outside them for its whole length, or not limited
        // by them at all. Dividing by d would be useless here.
        if (fabs(d) < 1e-12) {
            if (fabs(a[i]) > h[i]) {
                return false;
            }
            continue;
        }
        // Where the segment crosses the two faces. From -10 to 10 with h = 4 this gives 0.3 and
        // 0.7; going the other way the two swap, hence the min and max below.
        double u = (-h[i] - a[i]) / d, v = (h[i] - a[i]) / d;
        t0 = std::max(t0, std::min(u, v));
        t1 = std::min(t1, std::max(u, v));
    }
    return t0 <= t1;
}

// Distance from c to the segment when its foot lies on it; -1 otherwise.
double FootDistance(const KwVec3 &a, const KwVec3 &b, const KwVec3 &c)
{
    KwVec3 ab = b - a;
    // The foot of the perpendicular as a fraction of the segment. The ends must differ, or this
    // divides by zero.
    double t = KwDot3(c - a, ab) / KwDot3(ab, ab);
    return (t < 0.0 || t > 1.0) ? -1.0 : (a + ab * t - c).Length();
}

TEST(AvWeaponHit, SegmentAndSphereTestsAgreeWithABruteForceCheck)
{
    WeaponScene s;
    const KwVec3 half(4, 2, 6), centre(100, 50, 200);
    const KwAttitude att(0.5, 0.2, -0.3);
    KwShellVisual shell;
    MakeBox(shell, half);
    // The huge strength keeps the object alive through thousands of hits.
    AvGround *g = s.AddGround(centre, 1, 8.0, 1000000000);  // 8 m: the box's corners lie within
    g->GetProperty().SetAttitude(att);
    g->SetCollisionShell(&shell);

    // A fixed seed, so a failing shot number can be found again.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coord(-15.0, 15.0);
    struct Kind
    {
        int kind;
        bool proximity;  // a missile at its target also hits within the radius
    } kinds[] = {{AVWEAPON_GUN, false}, {AVWEAPON_B500, false}, {AVWEAPON_AIM9, true}, {AVWEAPON_ROCKET, false}};
    int hits = 0, shots = 0;
    for (const Kind &k : kinds) {
        for (int n = 0; n < 1500; ++n) {
            KwVec3 a(coord(random), coord(random), coord(random)), b(coord(random), coord(random), coord(random));
            KwVec3 la, lb;
            // The points are offsets from the centre, so turning them is enough to bring them into
            // the box's axes.
            att.WorldToLocal(la, a);
            att.WorldToLocal(lb, b);
            // Left out because the two tests would differ: a segment wholly inside crosses no face
            // of the shell, yet the slab test counts it as a hit.
            if (InsideBox(la, half) || InsideBox(lb, half)) {
                continue;
            }
            AvWeaponHolder &w = s.Weapons();
            // Launched at b and then set to a: the launch point remains the other end of the path,
            // which stands in for one step of flight without calling Move.
            AvWeapon *x = w.GetWeapon(w.FireMissile(0, k.kind, centre + b, KwAttitude(0, 0, 0), 0, 0, 1000, 0, 0, 1,
                                                    nullptr, k.proximity ? g : nullptr, 0));
            x->position = centre + a;
            double foot = FootDistance(a, b, KwVec3(0, 0, 0));
            // The proximity case needs the closest point to lie on the path itself. A foot beyond
            // either end comes back as -1 and must not pass as a small distance.
            bool expected = SegmentMeetsBox(la, lb, half) || (k.proximity && foot >= 0.0 && foot < 8.0);
            int got = x->HitObject(w, 0, *g, nullptr, s.sim.GetObjects());
            EXPECT_EQ(expected ? 1 : 0, got) << k.kind << " shot " << n;
            // A hit spends the weapon by setting its range to 0; a miss leaves the range it was
            // launched with.
            EXPECT_EQ(got == 1 ? 0.0 : 1000.0, x->range);
            hits += got;
            ++shots;
            // Gives the slot back, since up to 6000 shots would otherwise pile up in a pool of
            // fixed size.
            w.FreeWeapon(x);
        }
    }
    EXPECT_GT(hits, shots / 10);  // the shots tested both answers often
    EXPECT_LT(hits, shots - shots / 10);
}

TEST(AvWeaponHit, NeverItsOwnerNorWithFlaresOrDebris)
{
    WeaponScene s;
    AvAirplane *a = s.AddAirplane(KwVec3(0, 1000, 0), 0);
    AvWeaponHolder &w = s.Weapons();
    struct Case
    {
        int kind;
        AvExistence *owner;
    } cases[] = {{AVWEAPON_AIM9, a}, {AVWEAPON_FLARE, nullptr}, {AVWEAPON_DEBRIS, nullptr}};
    for (const Case &c : cases) {
        // The path runs from 5 m behind the airplane to 5 m ahead, straight through it, and the
        // airplane is also the target. Only the ownership or the kind can prevent the hit.
        AvWeapon *x = w.GetWeapon(w.FireMissile(0, c.kind, KwVec3(0, 1000, -5), KwAttitude(0, 0, 0), 0, 0, 100, 0, 0,
                                                12, c.owner, a, 0));
        x->position = KwVec3(0, 1000, 5);
        EXPECT_EQ(0, x->HitObject(w, 0, *a, &s.Explosions(), s.sim.GetObjects())) << c.kind;
    }
    EXPECT_EQ(10, a->GetProperty().status.strength);
}

TEST(AvWeaponHit, AKillLeavesDebrisARecordedExplosionAndACredit)
{
    WeaponScene s;
    AvAirplane *shooter = s.AddAirplane(KwVec3(0, 1000, -3000), 0, KwVec3(0, 0, 0), 1);
    AvAirplane *victim = s.AddAirplane(KwVec3(0, 1000, 0), 1);
    AvWeaponHolder &w = s.Weapons();
    AvWeapon *m = w.GetWeapon(w.FireMissile(7.5, AVWEAPON_AIM9, KwVec3(3, 1000, -20), KwAttitude(0, 0, 0), 500, 500,
                                            5000, 0, 0, 12, shooter, victim, 0));
    m->position = KwVec3(3, 1000, 20);  // passed 3 m beside it: within its 10 m radius
    AvSoundPlayer player(AvSystemSoundDevice(), "no-such-folder");
    // The hit sounds through this global pointer. It is cleared right after the check because the
    // player is local to the test.
    avSoundPlayer = &player;
    w.CheckHitObjects(7.5, &s.Explosions(), s.sim.GetObjects());
    avSoundPlayer = nullptr;
    EXPECT_EQ(AVSOUND_BLAST, player.OneShot());  // the airplane went down
    EXPECT_EQ(0, victim->GetProperty().IsActive());
    ASSERT_EQ(1, w.GetKillCredits().GetN());
    const AvKillCredit &c = w.GetKillCredits()[0];
    // Credits name both sides by search key and not by pointer, so they can still be read after an
    // object is deleted.
    EXPECT_EQ(shooter->GetSearchKey(), c.killer);
    EXPECT_EQ(victim->GetSearchKey(), c.victim);
    EXPECT_EQ(AVWEAPON_AIM9, c.weapon);
    EXPECT_EQ(7.5, c.time);
    EXPECT_EQ(5, w.CountUsed() - 1);  // five pieces of debris beside the spent missile
    ASSERT_EQ(1, s.Explosions().GetNewRecord()->GetNumElement());
    double t;
    EXPECT_FLOAT_EQ(25.0f, s.Explosions().GetNewRecord()->GetElement(t, 0)->finalSize);  // radius + 15 m

    // A weapon of nobody (debris, an owner gone) kills without a killer.
    AvAirplane *other = s.AddAirplane(KwVec3(500, 1000, 0), 1);
    AvWeapon *d = w.GetWeapon(w.FireMissile(8, AVWEAPON_ROCKET, KwVec3(500, 1000, -20), KwAttitude(0, 0, 0), 0, 0, 100,
                                            0, 0, 12, nullptr, other, 0));
    d->position = KwVec3(500, 1000, 20);
    w.CheckHitObjects(8, &s.Explosions(), s.sim.GetObjects());
    ASSERT_EQ(2, w.GetKillCredits().GetN());
    EXPECT_EQ((unsigned)AVEXISTENCE_NO_KEY, w.GetKillCredits()[1].killer);
}

TEST(AvWeaponHit, ABlastDamagesWhatLiesWithinItsRadiusOwnerIncluded)
{
    WeaponScene s;
    AvAirplane *owner = s.AddAirplane(KwVec3(0, 30, 40), 0);
    AvAirplane *near = s.AddAirplane(KwVec3(50, 0, 0), 1);
    // Its 10 m radius reaches inside the 250 m blast, but its centre lies at 251 m, and the
    // distance to the centre decides.
    AvGround *far = s.AddGround(KwVec3(0, 0, 251), 1, 10.0, 1000);
    owner->GetProperty().status.strength = 1000;
    near->GetProperty().status.strength = 1000;
    AvWeaponHolder &w = s.Weapons();
    AvWeapon *bomb = w.GetWeapon(w.DropBomb(0, AVWEAPON_B500, KwVec3(0, 0, 0), KwVec3(0, -1, 0), 340, 100, owner, 0));
    // The blast is called directly, with a radius of 250 m. Its owner stands sqrt(30 x 30 + 40 x
    // 40) = 50 m away and loses as much as the other airplane: the exemption from direct hits does
    // not hold for blasts.
    bomb->Blast(w, 0, KwVec3(0, 0, 0), (100 * 5) / 2, &s.Explosions(), s.sim.GetObjects());
    EXPECT_EQ(1000 - 80, near->GetProperty().status.strength);  // 100 x (250 - 50) / 250
    EXPECT_EQ(1000 - 80, owner->GetProperty().status.strength);
    EXPECT_EQ(1000, far->GetProperty().status.strength);
    EXPECT_EQ(1, s.Explosions().CountAlive());
    EXPECT_EQ(0, s.Explosions().GetNewRecord()->GetNumElement());  // blasts are not recorded
}

// The stores ask for the objects near a weapon: those of the lattice cells
// around it, in the order the lattice lists them, and nothing far away.
TEST(AvWeaponHit, ObjectsNearAWeaponAreThoseOfTheLatticeCellsAroundIt)
{
    WeaponScene s;
    AvAirplane *a = s.AddAirplane(KwVec3(1000, 500, 1000), 0);
    AvGround *g = s.AddGround(KwVec3(-1500, 0, 3000), 1);
    AvGround *far = s.AddGround(KwVec3(20000, 0, 20000), 1);
    AvSimObjects &objects = s.sim.GetObjects();
    // The queries below read the lattice, so it must be brought up to date once the objects are in
    // place.
    objects.GetLattice().Update();

    struct Case
    {
        KwVec3 point;
        int count;
    };
    // The second point still finds the ground object some 3.3 km away: whole cells are returned,
    // with no check of distance, and callers must test further. A point far outside simply finds
    // nothing.
    const Case cases[] = {{KwVec3(0, 0, 0), 2}, {KwVec3(1100, 0, 1000), 2}, {KwVec3(20500, 0, 19000), 1},
                          {KwVec3(10000, 0, 10000), 0}, {KwVec3(1.0e6, 0, 0), 0}};
    for (const Case &c : cases) {
        KwArray<AvExistence *> around;
        // Collecting, counting and asking by index must agree, because a caller may loop over the
        // count and fetch by index. An index out of range gives null.
        objects.CollectObjectsAround(around, c.point);
        ASSERT_EQ(c.count, s.sim.GetObjects().CountObjectsNear(c.point)) << c.point.x();
        ASSERT_EQ(c.count, around.GetN());
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(around[i], s.sim.GetObjects().GetObjectNear(i, c.point));
        }
        EXPECT_EQ(nullptr, s.sim.GetObjects().GetObjectNear(c.count, c.point));
        EXPECT_EQ(nullptr, s.sim.GetObjects().GetObjectNear(-1, c.point));
    }
    EXPECT_EQ(far, s.sim.GetObjects().GetObjectNear(0, KwVec3(20500, 0, 19000)));
    const AvExistence *first = s.sim.GetObjects().GetObjectNear(0, KwVec3(0, 0, 0));
    const AvExistence *second = s.sim.GetObjects().GetObjectNear(1, KwVec3(0, 0, 0));
    // Either order passes: which cell is listed first is not part of what is checked here.
    EXPECT_TRUE((first == a && second == g) || (first == g && second == a));
}

TEST(AvWeaponHit, DeletingAnObjectForgetsItInTheStoreAndAirplanes)
{
    WeaponScene s;
    AvAirplane *shooter = s.AddAirplane(KwVec3(0, 1000, 0), 0);
    AvAirplane *target = s.AddAirplane(KwVec3(0, 1000, 3000), 1);
    AvGround *tank = s.AddGround(KwVec3(0, 0, 3000), 1);
    // Sets up each kind of plain pointer to an object: the airplane's two chosen targets here, and
    // the seekers' targets and the owner in the missiles below.
    shooter->GetProperty().weapons.aamTarget = target;
    shooter->GetProperty().weapons.agmTarget = tank;
    AvWeaponHolder &w = s.Weapons();
    AvWeapon *aim9 = w.GetWeapon(w.FireMissile(0, AVWEAPON_AIM9, KwVec3(0, 1000, 0), KwAttitude(0, 0, 0), 300, 300,
                                               5000, 1, 1, 12, shooter, target, 1));
    AvWeapon *agm = w.GetWeapon(w.FireMissile(0, AVWEAPON_AGM65, KwVec3(0, 1000, 0), KwAttitude(0, 0, 0), 300, 300,
                                              5000, 1, 1, 12, shooter, tank, 1));
    EXPECT_EQ(1, w.IsWeaponAimedAt(target));
    // Deleting through the simulation has to clear those pointers, in the store and in the other
    // airplanes, before the memory goes.
    ASSERT_EQ(1, s.sim.DeleteAirplane(target));
    ASSERT_EQ(1, s.sim.DeleteGround(tank));
    EXPECT_EQ(nullptr, aim9->seeker.target);
    EXPECT_EQ(nullptr, agm->seeker.target);
    EXPECT_EQ(nullptr, shooter->GetProperty().weapons.aamTarget);
    EXPECT_EQ(nullptr, shooter->GetProperty().weapons.agmTarget);
    // Read before the deletion, as the airplane cannot be asked afterwards.
    const unsigned shooterKey = shooter->GetSearchKey();
    ASSERT_EQ(1, s.sim.DeleteAirplane(shooter));
    EXPECT_EQ(nullptr, aim9->owner);
    // The record keeps keys: the launch's owner is simply not found now.
    double t;
    EXPECT_EQ(shooterKey, w.GetNewRecord()->GetElement(t, 0)->owner);
    EXPECT_EQ(nullptr, s.sim.FindObjectByKey(shooterKey));
    w.MoveAll(0.1, 0, KwVec3(0, 0, 0));  // nothing left to read freed memory
}

}  // namespace
