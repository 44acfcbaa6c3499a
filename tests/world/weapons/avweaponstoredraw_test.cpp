// The weapon and explosion stores as the drawing layer sees them: which
// slots become looks and in what order, a trail ring read newest first, and
// which drawing calls each pass of the frame makes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/null/avnulllog.h"
#include "tests/support/testnulllog.h"
#include "world/weapons/avexplosionholder.h"
#include "world/data/avflightconfig.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponstoredraw.h"

namespace {

const KwAttitude kLevel(0, 0, 0);

int FireMissile(AvWeaponHolder &h, int kind, const KwVec3 &at)
{
    return h.FireMissile(0.0, kind, at, kLevel, 300.0, 600.0, 5000.0, 1.0, 0.5, 10, nullptr, nullptr, 0);
}

// Fills a trail ring with n samples, the i-th oldest at time i and height i.
void FillTrail(AvWeaponSmokeTrail &t, int start, int n)
{
    t.start = start;
    t.count = n;
    for (int i = 0; i < n; ++i) {
        const int k = (start + i) % AVWEAPON_TRAIL_SAMPLES;
        t.time[k] = i;
        t.position[k] = KwVec3(0, i, 0);
        t.attitude[k] = kLevel;
    }
}

// Only what still flies is a look, newest first, carrying its own kind,
// place and velocity; a weapon that only lingers for its smoke is none.
TEST(WeaponStoreLooks, TheFlyingWeaponsNewestFirst)
{
    AvWeaponHolder h;
    std::vector<AvWeaponLook> looks;
    AvWeaponLooksOf(h, 0, looks);
    EXPECT_TRUE(looks.empty());

    ASSERT_EQ(0, h.FireGun(0.0, KwVec3(1, 2, 3), kLevel, 800.0, 1000.0, 1, nullptr, 0));
    const int missile = FireMissile(h, AVWEAPON_AIM9, KwVec3(4, 5, 6));
    const int lingering = FireMissile(h, AVWEAPON_AGM65, KwVec3(7, 8, 9));
    h.GetWeapon(lingering)->range = 0.0;
    AvWeaponLooksOf(h, 1, looks);
    ASSERT_EQ(2u, looks.size());
    EXPECT_EQ(AVWEAPON_AIM9, looks[0].kind);
    EXPECT_TRUE(looks[0].position == h.GetWeapon(missile)->position);
    EXPECT_EQ(AVWEAPON_GUN, looks[1].kind);
    EXPECT_TRUE(looks[1].position == KwVec3(1, 2, 3));
    EXPECT_NEAR(800.0, looks[1].velocity.Length(), 1e-9);
    EXPECT_EQ(nullptr, looks[0].shape);  // no shapes loaded outside the program
}

TEST(WeaponStoreLooks, TrailRingReadNewestFirst)
{
    const struct
    {
        int start, count;
        std::vector<double> times;  // the first few, newest first
        size_t size;
    } cases[] = {
        {0, 0, {}, 0},
        {0, 3, {2, 1, 0}, 3},
        {62, 4, {3, 2, 1, 0}, 4},  // wraps past the ring's end
        {5, AVWEAPON_TRAIL_SAMPLES, {63, 62}, AVWEAPON_TRAIL_SAMPLES},
    };
    for (const auto &c : cases) {
        AvWeaponSmokeTrail t{};
        FillTrail(t, c.start, c.count);
        std::vector<AvWeaponTrailPoint> points;
        AvWeaponTrailPointsOf(t, points);
        ASSERT_EQ(c.size, points.size()) << c.start << " " << c.count;
        for (size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_EQ(c.times[i], points[i].time) << c.start << " " << c.count << " " << i;
            EXPECT_EQ(c.times[i], points[i].position.y());
        }
    }
    // A broken count or start reads no further than the ring.
    AvWeaponSmokeTrail t{};
    FillTrail(t, 0, AVWEAPON_TRAIL_SAMPLES);
    std::vector<AvWeaponTrailPoint> points;
    t.count = 1000;
    t.start = -3;
    AvWeaponTrailPointsOf(t, points);
    EXPECT_EQ((size_t)AVWEAPON_TRAIL_SAMPLES, points.size());
    t.count = -1;
    AvWeaponTrailPointsOf(t, points);
    EXPECT_TRUE(points.empty());
}

// Burning explosions only, newest first, with their age and sizes.
TEST(WeaponStoreLooks, TheBurningExplosions)
{
    AvExplosionHolder h;
    ASSERT_EQ(1, h.Explode(0.0, KwVec3(0, 100, 0), 1.0, 2.0, 8.0, 1, nullptr, 0));
    h.MoveAll(0.5);
    ASSERT_EQ(1, h.Explode(0.5, KwVec3(50, 100, 0), 3.0, 1.0, 4.0, 0, nullptr, 0));
    h.MoveAll(0.25);
    std::vector<AvExplosionLook> looks;
    AvExplosionLooksOf(h, looks);
    ASSERT_EQ(2u, looks.size());
    EXPECT_TRUE(looks[0].centre == KwVec3(50, 100, 0));
    EXPECT_DOUBLE_EQ(0.25, looks[0].elapsed);
    EXPECT_DOUBLE_EQ(2.75, looks[0].remaining);
    EXPECT_EQ(0, looks[0].flash);
    EXPECT_DOUBLE_EQ(0.75, looks[1].elapsed);
    EXPECT_EQ(1, looks[1].flash);
    EXPECT_EQ(2.0, looks[1].startSize);
    EXPECT_EQ(8.0, looks[1].finalSize);
    h.MoveAll(0.5);  // the first is over
    AvExplosionLooksOf(h, looks);
    ASSERT_EQ(1u, looks.size());
    EXPECT_TRUE(looks[0].centre == KwVec3(50, 100, 0));
}

// The solid pass draws the weapons in flight (a flare too: the drawing
// decides what it looks like), the see-through pass the trails of
// missiles still flying or lingering (never a flare's), both passes at once
// draw both; nothing is asked for an empty store or without smoke.
TEST(WeaponStoreDrawing, PassesDrawTheirPart)
{
    AvWeaponHolder h;
    AvWeaponDrawOptions o;
    o.smokeType = AVSMOKE_TOWEL;
    o.transparentSmoke = 1;
    AvNullLogClear();
    h.DrawAll(o, 3);
    EXPECT_EQ(0, AvNullLogCount());

    ASSERT_EQ(0, h.FireGun(0.0, KwVec3(0, 10, 0), kLevel, 800.0, 1000.0, 1, nullptr, 0));
    const int missile = FireMissile(h, AVWEAPON_AIM120, KwVec3(0, 20, 0));
    const int lingering = FireMissile(h, AVWEAPON_AIM9, KwVec3(0, 30, 0));
    const int flare = h.DispenseFlare(0.0, KwVec3(0, 40, 0), KwVec3(0, 0, 10), 10.0, 100.0, nullptr, 0);
    ASSERT_GE(flare, 0);
    for (int w : {missile, lingering, flare}) {
        FillTrail(*h.GetWeapon(w)->trail, 0, 5);
    }
    h.GetWeapon(lingering)->range = 0.0;
    const struct
    {
        int flags, smoke;
        std::vector<std::string> weapons, trails;
    } cases[] = {
        {1, AVSMOKE_TOWEL, {"3 5 6 0"}, {}},
        {2, AVSMOKE_TOWEL, {}, {"5 2 1 0 30 0", "5 2 1 0 20 0"}},
        {3, AVSMOKE_TOWEL, {"3 5 6 0"}, {"5 2 1 0 30 0", "5 2 1 0 20 0"}},
        {3, AVSMOKE_NULL, {"3 5 6 0"}, {}},
    };
    for (const auto &c : cases) {
        o.smokeType = c.smoke;
        AvNullLogClear();
        h.DrawAll(o, c.flags);
        EXPECT_EQ(c.weapons, aerotest::NullCalls("AvDrawWeapons")) << c.flags << " " << c.smoke;
        EXPECT_EQ(c.trails, aerotest::NullCalls("AvDrawWeaponTrail")) << c.flags << " " << c.smoke;
    }
    AvNullLogClear();
}

TEST(WeaponStoreDrawing, ExplosionsFromTheEyeWithTheirTransparency)
{
    AvExplosionHolder h;
    AvNullLogClear();
    h.Draw(KwVec3(0, 0, 0), 1);
    EXPECT_EQ(0, AvNullLogCount());
    ASSERT_EQ(1, h.Explode(0.0, KwVec3(10, 100, 20), 1.0, 2.0, 8.0, 0, nullptr, 0));
    h.Draw(KwVec3(0, 0, 0), 1);
    EXPECT_EQ(std::vector<std::string>{"1 1 10 100 20"}, aerotest::NullCalls("AvDrawExplosions"));
    AvNullLogClear();
}

}  // namespace
