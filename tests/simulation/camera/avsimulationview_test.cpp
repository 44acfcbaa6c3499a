// The camera of every view mode for one fixed scene: the player airplane V,
// a second airplane O, a ground object G, a tower and a spot point, each
// somewhere odd. Each case names where the eye must be and which way it
// must look; the modes that turn their camera offset say by how much.

#include <math.h>

#include <string>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "world/airplane/avairplanestate.h"
#include "world/input/avcontrolnames.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

namespace {

const double deg = KW_PI / 180.0;

KwVec3 Forward(const KwAttitude &a)
{
    KwVec3 f;
    a.ComputeForward(f);
    return f;
}

KwVec3 Unit(const KwVec3 &v)
{
    return v * (1.0 / v.Length());
}

class ViewTest : public testing::Test
{
protected:
    ViewTest() : sim(nullptr)
    {
        AvAirplane source;
        source.GetProperty().SendCommand("HTRADIUS 10m");
        source.GetProperty().SendCommand("COCKPITP 0m 1m 3m");
        // Each object its own search key: the views hold their targets by key.
        v = sim.AddAirplane(source, 1, AvExistence::PeekNextSearchKey());
        o = sim.AddAirplane(source, 0, AvExistence::PeekNextSearchKey());
        v->GetProperty().SetPositionAndAttitude(pv, av);
        o->GetProperty().SetPositionAndAttitude(po, KwAttitude(1.0, 0.0, 0.4));
        g = sim.AddGround(AvGround(), AvExistence::PeekNextSearchKey());
        g->SetPosition(pg);
        sim.SetViewTarget(o);
        sim.GetCamera().SetSecondViewAirplane(v);
        sim.GetCamera().SetViewGround(g);
        sim.GetCamera().SetTowerPosition(tower);
        sim.GetCamera().SetSpotPoint(pv + KwVec3(0, 0, -1000));
    }
    // The camera of the mode, from a camera that is somewhere else.
    void Camera(int mode, double dt = 0.1)
    {
        eye = KwVec3(-1, -2, -3);
        att = KwAttitude(0.5, 0.5, 0.5);
        sim.ComputeViewpoint(eye, att, mode, &dt);
    }
    void ExpectVec(const KwVec3 &want, const KwVec3 &got, const std::string &what, double tol = 1e-6)
    {
        EXPECT_NEAR(want.x(), got.x(), tol) << what;
        EXPECT_NEAR(want.y(), got.y(), tol) << what;
        EXPECT_NEAR(want.z(), got.z(), tol) << what;
    }

    AvSimulation sim;
    AvAirplane *v, *o;
    AvGround *g;
    const KwVec3 pv{100, 500, 200}, po{400, 520, 2200}, pg{-300, 0, 3000}, tower{-500, 30, 0};
    const KwAttitude av{0.3, 0.1, 0.2};
    KwVec3 eye;
    KwAttitude att;
};

TEST_F(ViewTest, EveryModeGivesItsCamera)
{
    const double r = 10.0;  // the hit radius, the airplanes' collision radius
    const KwVec3 fv = Forward(av);
    const KwAttitude c(0.0, -20 * deg, 0.0);  // the camera offset C; distance factor 2
    KwAttitude rear = av;
    rear.TurnLeft(180 * deg);
    KwAttitude bombing = av;
    bombing.PitchUp(-60 * deg);
    KwVec3 chase;
    av.LocalToWorld(chase, Forward(c));
    const double h = 10.0;
    const KwVec3 u17 = Unit(pg - pv), u18 = Unit(pv - pg);
    const KwVec3 w17(2 * h * u17.x(), fmin(2 * h * u17.y() - h, 0.0), 2 * h * u17.z());
    const KwVec3 w18(2 * h * u18.x(), fmin(2 * h * u18.y() - h, 0.0), 2 * h * u18.z());
    const KwVec3 bridge = pg + KwVec3(25, 52, -28);
    const struct
    {
        int mode;
        KwVec3 eye;
        KwVec3 forward;
        int used;
        double zoom;
    } cases[] = {
        {AVVIEW_COCKPIT, pv + av * KwVec3(0, 1, 3), fv, 0, 1.0},
        {AVVIEW_BOMBING, pv + av * KwVec3(0, 1, 3), Forward(bombing), 15, 1.0},
        {AVVIEW_REAR, pv + av * KwVec3(0, 1, 3), Forward(rear), 0, 1.0},
        {AVVIEW_OUTSIDE1, pv + KwVec3(0, 0, -2 * r), KwVec3(0, 0, 1), 1, 1.0},
        {AVVIEW_OUTSIDE2, pv + KwVec3(0, 0, -1000.0 / 6.0), KwVec3(0, 0, 1), 2, 1.0},
        {AVVIEW_OUTSIDE3, pv + KwVec3(0, 0, -300), KwVec3(0, 0, 1), 3, 1.0},
        {AVVIEW_OUTSIDE4, pv + KwVec3(0, 30, -10), KwVec3(0, -sin(72 * deg), cos(72 * deg)), 4, 1.0},
        {AVVIEW_CARRIER, bridge, Unit(pv - bridge), 10, 2.0},
        {AVVIEW_OUTSIDEFIXED, pv - Forward(c) * (2 * r), Forward(c), 13, 1.0},
        {AVVIEW_OUTSIDECHASE, pv - chase * (2 * r), chase, 14, 1.0},
        {AVVIEW_TOWER, tower, Unit(po - tower), 16, 8.0},
        {AVVIEW_TOWER_NOZOOM, tower, Unit(po - tower), 32, 1.0},
        {AVVIEW_GROUNDTOTARGET, pv - w17, Unit(w17), 17, 1.0},
        {AVVIEW_TARGETTOGROUND, pv - w18, Unit(w18), 18, 1.0},
        {AVVIEW_SPOTPLANE, po - Forward(c) * (2 * r), Forward(c), 19, 1.0},
        {AVVIEW_LOCKEDTARGET, pv + fv * r, fv, 28, 40.0},  // the gun, no target in the sight
        {AVVIEW_WEAPON, pv + av * KwVec3(0, 1, 3), fv, 0, 1.0},  // no weapon in flight
        {AVVIEW_PLAYERWEAPON_OLDEST, pv + av * KwVec3(0, 1, 3), fv, 0, 1.0},
        {AVVIEW_PLAYERWEAPON_NEWEST, pv + av * KwVec3(0, 1, 3), fv, 0, 1.0},
        {AVVIEW_EXTRACAMERA, pv + av * KwVec3(0, 1, 3), fv, 0, 1.0},  // no extra camera
    };
    for (const auto &k : cases) {
        ViewTest::SetUp();
        sim.GetCamera().GetCameraOffset() = c;
        sim.GetCamera().SetSpotPoint(pv + KwVec3(0, 0, -1000));
        Camera(k.mode);
        const std::string what = "mode " + std::to_string(k.mode);
        ExpectVec(k.eye, eye, what + " eye");
        ExpectVec(k.forward, Forward(att), what + " direction");
        EXPECT_EQ(k.used, sim.GetCamera().GetShot().mode) << what;
        EXPECT_DOUBLE_EQ(k.zoom, sim.GetCamera().GetShot().zoom) << what;
    }
}

// Cameras that depend on two airplanes or on a turn are told by geometry:
// where the eye stands relative to the airplane, and that it looks at it.
TEST_F(ViewTest, CamerasBesideAndBetweenAirplanes)
{
    const double r = 10.0;
    Camera(AVVIEW_COMPUTERAIRPLANE);  // from O toward V
    ExpectVec(Unit(pv - po), Forward(att), "mode 5 direction");
    EXPECT_NEAR(-3 * r, KwDot3(eye - po, Forward(att)), 1e-6);
    EXPECT_NEAR(r * sqrt(1 + 0.36 + 9), (eye - po).Length(), 1e-6);
    EXPECT_NEAR(0.4, att.b(), 1e-9);  // O's bank

    for (int mode : {(int)AVVIEW_AIRTOAIR, (int)AVVIEW_AIRTOAIR_REVERSE}) {
        Camera(mode);
        const KwVec3 want = mode == AVVIEW_AIRTOAIR ? Unit(pv - po) : Unit(po - pv);
        ExpectVec(want, Forward(att), "mode " + std::to_string(mode));
        EXPECT_NEAR(-3 * r, KwDot3(eye - po, Forward(att)), 1e-6);
    }

    Camera(AVVIEW_SIDE);  // level, 15 m from V, looking at it
    EXPECT_NEAR(15.0, (eye - pv).Length(), 1e-9);
    EXPECT_NEAR(pv.y(), eye.y(), 1e-9);
    ExpectVec(Unit(pv - eye), Forward(att), "mode 9 looks at V");
    EXPECT_NEAR(av.h() + 90 * deg, att.h(), 1e-9);

    const double dt = 0.1;  // 15 degrees a second
    sim.GetCamera().GetCameraOffset() = KwAttitude(0.0, -20 * deg, 0.0);
    Camera(AVVIEW_TURNPITCH, dt);
    EXPECT_NEAR(-21.5 * deg, sim.GetCamera().GetCameraOffset().p(), 1e-9);
    sim.GetCamera().GetCameraOffset() = KwAttitude(0.0, 0.0, 0.0);
    Camera(AVVIEW_TURNTURN, dt);
    EXPECT_NEAR(1.5 * deg, sim.GetCamera().GetCameraOffset().h(), 1e-9);  // a left turn: the heading grows
    Camera(AVVIEW_TURNHEADING, dt);
    EXPECT_NEAR(3.0 * deg, sim.GetCamera().GetCameraOffset().h(), 1e-9);
    ExpectVec(pv - Forward(KwAttitude(1.5 * deg, 0, 0)) * (2 * r), eye, "mode 35 from the offset before the turn");
}

// Behind O as seen from the tower, 3 (or 1.5) collision-shell radii away,
// never below the tower, looking at O level.
TEST_F(ViewTest, TowerBehindViews)
{
    KwShellVisual shell;  // a box 6 x 8 x 0 m: radius 5 m
    ASSERT_EQ(KWOK, shell.BeginReadSrf());
    for (const char *line : {"SURF", "V 0 0 0", "V 6 0 0", "V 6 8 0", "F", "V 0 1 2", "E", "E"}) {
        shell.ReadSrfLine(line);
    }
    shell.EndReadSrf();
    o->SetCollisionShell(&shell);
    ASSERT_NEAR(5.0, o->GetCollisionShellRadius(), 1e-9);
    for (int mode : {(int)AVVIEW_TOWERBEHIND, (int)AVVIEW_TOWERBEHIND_CLOSE}) {
        Camera(mode);
        const double k = mode == AVVIEW_TOWERBEHIND ? 3.0 : 1.5;
        KwVec3 want = po - Unit(tower - po) * (k * 5.0);
        want.SetY(want.y() < tower.y() ? tower.y() : want.y());
        ExpectVec(want, eye, "mode " + std::to_string(mode));
        ExpectVec(Unit(po - want), Forward(att), "mode " + std::to_string(mode) + " looks at O");
        EXPECT_DOUBLE_EQ(0.0, att.b());
        EXPECT_DOUBLE_EQ(1.0, sim.GetCamera().GetShot().zoom);
    }
    o->SetCollisionShell(nullptr);
}

// The weapon views ride 10 m behind and 2 m above the weapon, level with it:
// the one with most range left of all, or V's oldest or newest. Weapons no
// view follows (a gun round, a missile without a target, one out of range)
// are passed over even when they fly farther.
TEST_F(ViewTest, WeaponViewsFollowTheirWeapon)
{
    AvWeaponHolder &h = *sim.GetWeaponStore();
    const auto missile = [&](const KwVec3 &p, const KwAttitude &a, double range, AvAirplane *owner,
                             AvAirplane *target) {
        ASSERT_GE(h.FireMissile(0.0, AVWEAPON_AIM9, p, a, 300, 600, range, 1.0, 0.5, 10, owner, target, 0), 0);
    };
    const KwVec3 p1(10, 600, 20), p2(30, 610, 40), p3(50, 620, 60), pb(70, 400, 80);
    const KwAttitude a1(0.2, 0.1, 0.5), a2(-0.4, 0.0, -0.3), a3(1.0, -0.2, 0.7);
    missile(p1, a1, 1000, v, o);       // V's oldest
    missile(KwVec3(0, 0, 0), a1, 9000, v, nullptr);  // no target
    ASSERT_GE(h.FireGun(0.0, KwVec3(0, 0, 0), a1, 900, 9000, 1, v, 0), 0);
    missile(p3, a3, 3000, o, v);       // the longest of all
    missile(KwVec3(0, 0, 0), a3, 0.0, o, v);  // out of range
    missile(p2, a2, 500, v, o);        // V's newest
    const struct
    {
        int mode;
        KwVec3 position;
        KwAttitude attitude;
    } cases[] = {
        {AVVIEW_WEAPON, p3, a3},
        {AVVIEW_PLAYERWEAPON_OLDEST, p1, a1},
        {AVVIEW_PLAYERWEAPON_NEWEST, p2, a2},
    };
    for (const auto &c : cases) {
        Camera(c.mode);
        const std::string what = "mode " + std::to_string(c.mode);
        const KwAttitude level(c.attitude.h(), c.attitude.p(), 0.0);
        ExpectVec(c.position + level * KwVec3(0, 2, -10), eye, what + " eye");
        ExpectVec(Forward(c.attitude), Forward(att), what + " direction");
        EXPECT_DOUBLE_EQ(0.0, att.b()) << what;
        EXPECT_EQ(c.mode, sim.GetCamera().GetShot().mode) << what;
    }

    // A bomb needs no target; V has none left: its views fall back.
    h.Clear();
    ASSERT_GE(h.DropBomb(0.0, AVWEAPON_B250, pb, KwVec3(0, 0, 100), 300, 10, o, 0), 0);
    Camera(AVVIEW_WEAPON);
    ExpectVec(pb + KwVec3(0, 2, -10), eye, "mode 6 on a bomb");
    Camera(AVVIEW_PLAYERWEAPON_OLDEST);
    EXPECT_EQ(AVVIEW_COCKPIT, sim.GetCamera().GetShot().mode);
}

TEST_F(ViewTest, ModesWithoutACameraOfTheirOwnKeepTheLastOne)
{
    for (int mode : {11, 12, 27, 37, (int)AVVIEW_GHOST}) {
        Camera(mode);
        ExpectVec(KwVec3(-1, -2, -3), eye, "mode " + std::to_string(mode));
    }
}

TEST_F(ViewTest, ViewsFallBackWhenTheirObjectIsGone)
{
    v->GetProperty().SetAirplaneState(AVSTATE_OVERRUN, 0);
    Camera(AVVIEW_COCKPIT);
    EXPECT_EQ(AVVIEW_OUTSIDE4, sim.GetCamera().GetShot().mode);
    ExpectVec(pv + KwVec3(0, 30, -10), eye, "overrun: from above");
    v->GetProperty().SetAirplaneState(AVSTATE_DEADSPIN, 0);
    Camera(AVVIEW_COCKPIT);
    EXPECT_EQ(AVVIEW_OUTSIDE2, sim.GetCamera().GetShot().mode);
    v->GetProperty().SetAirplaneState(AVSTATE_FLYING, 0);

    ASSERT_EQ(1, sim.DeleteGround(g));  // the carrier view loses its ground object
    Camera(AVVIEW_CARRIER);
    EXPECT_EQ(AVVIEW_COCKPIT, sim.GetCamera().GetShot().mode);
    ASSERT_EQ(1, sim.DeleteAirplane(o));  // the tower view takes the player instead
    Camera(AVVIEW_TOWER);
    ExpectVec(Unit(pv - tower), Forward(att), "tower view of the player");

    ASSERT_EQ(1, sim.DeleteAirplane(v));
    Camera(AVVIEW_COCKPIT);
    ExpectVec(KwVec3(0, 10, 0), eye, "no airplane at all");
    ExpectVec(KwVec3(0, 0, 1), Forward(att), "no airplane at all");
}

TEST_F(ViewTest, ViewButtons)
{
    sim.ProcessViewButton(AVBUTTON_OUTSIDEPLAYERVIEW, 0, 0);
    EXPECT_EQ(AVVIEW_OUTSIDE1, sim.GetCamera().GetRequestedViewMode());
    sim.ProcessViewButton(AVBUTTON_OUTSIDEPLAYERVIEW, 0, 0);
    EXPECT_EQ(AVVIEW_OUTSIDE2, sim.GetCamera().GetRequestedViewMode());
    ExpectVec(pv + av * KwVec3(20, 5, 125), sim.GetCamera().GetSpotPoint(), "spot point moved, forced");
    sim.ProcessViewButton(AVBUTTON_OUTSIDEPLAYERVIEW, 0, 0);
    sim.ProcessViewButton(AVBUTTON_OUTSIDEPLAYERVIEW, 0, 0);
    sim.ProcessViewButton(AVBUTTON_OUTSIDEPLAYERVIEW, 0, 0);
    EXPECT_EQ(AVVIEW_SIDE, sim.GetCamera().GetRequestedViewMode());
    sim.ProcessViewButton(AVBUTTON_COCKPITVIEW, 0, 0);
    EXPECT_EQ(AVVIEW_COCKPIT, sim.GetCamera().GetRequestedViewMode());

    int presses = 0;
    while (sim.GetCamera().GetUserZoom() < 12.0 && presses < 100) {
        sim.ProcessViewButton(AVBUTTON_VIEWZOOM, 0, 0);
        ++presses;
    }
    EXPECT_EQ(27, presses);
    sim.ProcessViewButton(AVBUTTON_VIEWZOOM, 0, 0);
    EXPECT_NEAR(pow(1.1, 27), sim.GetCamera().GetUserZoom(), 1e-9);  // stops at the first value past 12

    sim.GetFlightConfig().noExternalAirplaneView = 1;
    sim.ProcessViewButton(AVBUTTON_CHANGEAIRPLANE, 2, 0);
    double left;
    const char *message = "";
    sim.GetMessages().Get(0, message, left);
    EXPECT_STREQ("The server does not allow third airplane view.", message);
    EXPECT_EQ(v, sim.GetPlayerAirplane());
    sim.GetFlightConfig().noExternalAirplaneView = 0;
    sim.ProcessViewButton(AVBUTTON_CHANGEAIRPLANE, 2, 0);
    EXPECT_EQ(o, sim.GetPlayerAirplane());
}

TEST(GhostView, TheFreeCameraFliesByTheControls)
{
    AvSimulation sim(nullptr);
    double dt = 0.5;
    KwVec3 eye(0, 100, 0);
    KwAttitude att(0, 0, 0.4);
    sim.ComputeViewpoint(eye, att, AVVIEW_GHOST, &dt);  // the ghost view leaves the camera to its control
    EXPECT_EQ(KwVec3(0, 100, 0), eye);
    AvFlightControl &c = sim.GetControls().flight;
    c.trigger[AVTRIGGER_FIREWEAPON] = 1;
    c.stick.elevator = 1.0;
    c.stick.aileron = -0.5;
    sim.GetCamera().MoveGhostCamera(dt);
    EXPECT_DOUBLE_EQ(60.0, sim.GetCamera().GetGhostSpeed());  // toward 280 m/s by 120 m/s each second
    EXPECT_NEAR(45 * deg, sim.GetCamera().GetShot().attitude.p(), 1e-9);
    EXPECT_NEAR(-45 * deg, sim.GetCamera().GetShot().attitude.h(), 1e-9);
    for (int i = 0; i < 10; ++i) {
        sim.GetCamera().MoveGhostCamera(dt);
    }
    EXPECT_DOUBLE_EQ(280.0, sim.GetCamera().GetGhostSpeed());  // never past the target
    EXPECT_NEAR(72 * deg, sim.GetCamera().GetShot().attitude.p(), 1e-9);
    c.trigger[AVTRIGGER_FIREWEAPON] = 0;
    c.selectWeapon = 1;
    c.stick.elevator = -1.0;
    for (int i = 0; i < 40; ++i) {
        sim.GetCamera().MoveGhostCamera(dt);
    }
    EXPECT_DOUBLE_EQ(-280.0, sim.GetCamera().GetGhostSpeed());
    EXPECT_NEAR(-72 * deg, sim.GetCamera().GetShot().attitude.p(), 1e-9);
    EXPECT_GE(sim.GetCamera().GetShot().eye.y(), 10.0 - 1e-9);  // backing up and diving, it stops above the ground
}

// The gun sight leads the nearest target in its cone by the bullet's flight
// time, which needs the bullet to close on it: a target receding as fast as
// the bullet flies gives no aim point at all.
TEST(GunSight, TheLeadNeedsAClosingSpeed)
{
    const struct
    {
        const char *name;
        KwVec3 position, velocity;
        int found;
        KwVec3 aim;
    } cases[] = {
        {"closing at 50 m/s", {0, 0, 500}, {0, 0, 50}, 1, {0, -4.9035 * 100, 1000 - 500}},
        {"head on", {0, 0, 400}, {0, 0, -100}, 1, {0, -4.9035 * 4, 200 + 200}},
        {"receding as fast as the bullet", {0, 0, 500}, {0, 0, 100}, 0, {}},
        {"receding faster", {0, 0, 500}, {0, 0, 150}, 0, {}},
        {"beyond 990 m", {0, 0, 995}, {0, 0, 0}, 0, {}},
        {"outside the cone", {400, 0, 500}, {0, 0, 0}, 0, {}},
        {"behind", {0, 0, -300}, {0, 0, 0}, 0, {}},
    };
    for (const auto &c : cases) {
        AvSimulation sim(nullptr);
        AvAirplane *p = sim.AddAirplane(AvAirplane(), 1, AvExistence::PeekNextSearchKey());
        p->GetProperty().data.bulletSpeed = 100.0;
        p->GetProperty().weapons.weaponOfChoice = AVWEAPON_GUN;
        p->GetProperty().SetPositionAndAttitude(KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
        AvAirplane *t = sim.AddAirplane(AvAirplane(), 0, AvExistence::PeekNextSearchKey());
        t->GetProperty().SetPositionAndAttitude(c.position, KwAttitude(0, 0, 0));
        t->GetProperty().SetVelocity(c.velocity);
        AvAirplane *target = nullptr;
        KwVec3 aim;
        ASSERT_EQ(c.found, sim.GetGunTargetPoint(target, aim)) << c.name;
        EXPECT_EQ(c.found ? t : nullptr, target) << c.name;
        if (c.found) {
            EXPECT_NEAR(0.0, (aim - c.aim).Length(), 1e-6) << c.name;
        }
    }
}

}  // namespace
