// Demonstrations on the sample field: the landing kind's viewpoint choice,
// the keys, the frame cap and the end and abort rules, with a clock that
// moves by a fixed frame and a pilot whose landing phase the test sets.

#include <math.h>

#include <algorithm>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "platform/avkeyqueue.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/camera/avsimviewsight.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testlogsink.h"
#include "world/ground/avaircraftcarrier.h"
#include "geometry/models/kwshellvisual.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/airplane/avautopilot.h"
#include "world/ground/avils.h"

namespace {

const double pi = KW_PI;

// Runs the list function into a buffer of AVDEMO_NUM_VIEW entries and keeps only the first n, so a
// row of the table compares both the views and their order. The flags parameter is really a
// pointer, so the compiler does not check that the arrays passed in have as many entries as the
// function reads.
std::vector<int> Views(const int flags[AVDEMO_NUM_VIEW], int landing, int hasIls, int hasOther, int phase)
{
    int views[AVDEMO_NUM_VIEW];
    const int n = AvSimDemo::ListLandingDemoViews(views, flags, landing, hasIls, hasOther, phase);
    return std::vector<int>(views, views + n);
}

TEST(LandingDemoViews, TheCandidatesFollowTheFlagsAndThePhase)
{
    const int none[7] = {0, 0, 0, 0, 0, 0, 0};
    const int all[7] = {1, 1, 1, 1, 1, 1, 1};
    const int ilsAndAirToGround[7] = {0, 0, 1, 1, 0, 0, 0};
    const int cockpitSpotIls[7] = {1, 1, 1, 0, 0, 0, 0};
    struct Row {
        const char *what;
        const int *flags;
        int landing, hasIls, hasOther, phase;
        std::vector<int> views;
    } rows[] = {
        {"no flag", none, 1, 1, 1, 5, {0, 19}},
        {"no flag, no landing", none, 0, 0, 0, 0, {0, 19}},
        // The first two entries are never examined.
        {"ILS and air to ground, phase 0", ilsAndAirToGround, 1, 1, 0, 0, {10, 17}},
        {"ILS and air to ground, phase 5", ilsAndAirToGround, 1, 1, 0, 5, {10, 17}},
        {"cockpit, spot, ILS at phase 5", cockpitSpotIls, 1, 1, 0, 5, {0, 19}},
        {"cockpit, spot, ILS at phase 8", cockpitSpotIls, 1, 1, 0, 8, {0, 19, 10}},
        // Removal moves the last entry into the place and tests it there.
        {"all at phase 5", all, 1, 1, 1, 5, {0, 19, 7, 17}},
        {"all at phase 8", all, 1, 1, 1, 8, {0, 19, 10, 17, 18, 8}},
        {"all, no other airplane", all, 1, 1, 0, 9, {0, 19, 10, 17, 18}},
        // Without a live ILS ground object there is nothing for 10, 17, 18.
        {"all, no ILS", all, 1, 0, 0, 9, {0, 19}},
        {"all, not landing", all, 0, 1, 1, 0, {0, 19, 7, 8}},
    };
    // The order in a row is part of the check. With all flags at phase 5 the list starts as 0, 19,
    // 10, 17, 18, 7, 8. 10 goes and 8 takes its place, 8 goes too and 7 takes the place and stays,
    // 17 stays, 18 goes: {0, 19, 7, 17}. Erasing in place would have given {0, 19, 17, 7}.
    for (const Row &r : rows) {
        EXPECT_EQ(r.views, Views(r.flags, r.landing, r.hasIls, r.hasOther, r.phase)) << r.what;
    }
}

// A pilot that says it lands, at the phase the test sets, on the ILS of the
// ground object the test names; it flies nothing.
class FakeLandingPilot : public AvAutopilot
{
public:
    int phase = 0;
    // A search key instead of a pointer: the ground object is looked up again at each call, so a
    // test can move the pilot to another ILS between steps by changing this one field.
    unsigned ilsKey = AVEXISTENCE_NO_KEY;
    int type = AVAUTOPILOT_LANDING;

    int GetType() const override
    {
        return type;
    }
    int GetLandingPhase() const override
    {
        return phase;
    }
    AvGround *GetIlsGround(const AvAutopilotSimulation *sim) const override
    {
        return sim->FindGroundBySearchKey(ilsKey);
    }
    // Neither this nor ApplyControl touches the airplane or the phase, so the phase moves only
    // when a test sets it.
    int MakeDecision(AvAirplane &, AvAutopilotSimulation *, double) override
    {
        return 1;
    }
    int ApplyControl(AvAirplane &, AvAutopilotSimulation *, double) override
    {
        return 1;
    }
};

// A clock that moves by one frame per reading.
class FrameClock : public AvSimulationHooks
{
public:
    unsigned frameMs = 50, now = 1000;
    unsigned GetTickCount() override
    {
        // The time moves before it is returned: the first reading is 1050 with the defaults, and
        // two readings in a row are always frameMs apart. A test sets the length of the frames to
        // come by changing frameMs, even in the middle of a demonstration.
        now += frameMs;
        return now;
    }
    // Sleeping neither waits nor moves the clock, so the simulated time depends on the number of
    // readings alone and the tests run at full speed.
    void Sleep(unsigned) override
    {
    }
    void DrawFrames(AvSimulation &, double, int, int) override
    {
    }
};

// Keys pressed during a test go to a queue of its own; the one before
// comes back.
class OwnKeys
{
public:
    OwnKeys() : saved(avKeyQueue)
    {
        // avKeyQueue is a global pointer, so whatever reads keys through it sees this queue until
        // the destructor puts the old pointer back. Nested objects have to end in the reverse
        // order of their creation.
        avKeyQueue = &queue;
    }
    ~OwnKeys()
    {
        avKeyQueue = saved;
    }
    AvKeyQueue queue;

private:
    // Only remembered, not owned: the destructor restores it and deletes nothing.
    AvKeyQueue *saved;
};

// The fixture: the sample simulation with one flying player, a pilot that claims to land on the
// first ILS, a stepped clock and a private key queue. The members are built in the order they are
// declared, so the random state is saved before the simulation exists, and the clock outlives the
// simulation that is hooked to it.
class DemoTest : public testing::Test
{
protected:
    DemoTest() : seed(AvRandState())
    {
        // The choice of views is random; a fixed seed makes each run draw the same sequence. The
        // destructor puts the earlier state back so that tests running later in the process are
        // not affected.
        AvSrand(7);
        s.sim.SetHooks(&clock);
        player = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, -4000), 0.0, 120.0, 0.0);
        s.sim.SetPlayerAirplane(player);
        pilot = new FakeLandingPilot;
        ils = s.sim.GetIlsGround(0);
        // Without an ILS the pilot keeps the key that stands for no object, and the constructor
        // still finishes; the tests that need the ILS assert it themselves.
        pilot->ilsKey = ils != nullptr ? ils->GetSearchKey() : AVEXISTENCE_NO_KEY;
        // The airplane owns the pilot from here on, so the fixture does not delete it; the pointer
        // is kept only to set the phase and the key.
        player->SetAutopilot(pilot);
    }
    ~DemoTest() override
    {
        s.sim.SetHooks(nullptr);
        AvSrand(seed);
    }
    static void Only(AvDemoSetting &setting, std::vector<int> flags)
    {
        // A new setting has every flag on, so all of them are cleared before the wanted ones are
        // set. The numbers in flags are indices into viewFlags and are not checked against its
        // size.
        for (int &f : setting.viewFlags) {
            f = 0;
        }
        for (int f : flags) {
            setting.viewFlags[f] = 1;
        }
    }
    // Steps until the demonstration ends or max steps were taken; the steps
    // taken that went on.
    int StepUntilOver(AvDemoSetting &setting, int max)
    {
        int n = 0;
        // The limit is tested first, so no step is taken beyond max. The step that ends the
        // demonstration is not counted: a result below max means that one more step was taken and
        // answered something other than 1.
        while (n < max && s.sim.DemoOneStep(setting, 1, 0) == 1) {
            ++n;
        }
        return n;
    }

    unsigned seed;
    FrameClock clock;
    aerotest::SampleSimulation s;
    AvAirplane *player;
    FakeLandingPilot *pilot;
    AvGround *ils;
    aerotest::CaptureLog log;
    OwnKeys keys;
};

// The ground object of the sample field with the identifier.
AvGround *GroundNamed(AvSimulation &sim, const char *identifier)
{
    // A null argument starts the walk and each object found leads to the next. The first match is
    // returned, or null when the field has none, which callers have to check.
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (std::string(g->GetProperty().GetIdentifier()) == identifier) {
            return g;
        }
    }
    return nullptr;
}

TEST_F(DemoTest, TheSetUpHasALiveIlsToWatch)
{
    ASSERT_NE(nullptr, ils);
    EXPECT_NE(nullptr, ils->GetProperty().GetAircraftCarrierProperty());
    EXPECT_GE(s.sim.GetNumAirplane(), 1);
}

TEST_F(DemoTest, TheCarrierViewLooksFromTheIlsGroundAtThePlayer)
{
    AvDemoSetting setting(AVDEMO_LANDING);
    // A single flag leaves the random choice one candidate, so the result does not depend on the
    // seed.
    Only(setting, {AVDEMO_VIEW_ILS});
    pilot->phase = 0;  // the only entry is never removed
    ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
    EXPECT_EQ(AVVIEW_CARRIER, s.sim.GetCamera().GetRequestedViewMode());
    EXPECT_EQ(ils, s.sim.GetCamera().GetViewGround());
    EXPECT_EQ(player, s.sim.GetCamera().GetViewTarget());
    // The fixture's ILS is a runway's: the view is named for it.
    EXPECT_NE(std::string::npos, log.AllText().find("ILS View"));
}

TEST_F(DemoTest, AirToAirLooksFromThePlayerAtTheOtherAirplane)
{
    AvAirplane *other = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(300, 1500, -4000), 0.0, 120.0, 0.0);
    AvDemoSetting setting(AVDEMO_LANDING);
    Only(setting, {AVDEMO_VIEW_AIRTOAIR1});
    ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
    EXPECT_EQ(AVVIEW_AIRTOAIR, s.sim.GetCamera().GetRequestedViewMode());
    EXPECT_EQ(player, s.sim.GetCamera().GetViewTarget());
    EXPECT_EQ(other, s.sim.GetCamera().GetSecondViewAirplane());
}

TEST_F(DemoTest, TheSpotPlaneLooksAlongTheIlsOnceAndKeepsItsAttitudeWhenChosenAgain)
{
    ASSERT_NE(nullptr, ils);
    KwVec3 p;
    KwAttitude a;
    ils->GetProperty().GetAircraftCarrierProperty()->GetILS().GetLandingPositionAndAttitude(p, a);
    AvDemoSetting setting(AVDEMO_LANDING);
    Only(setting, {AVDEMO_VIEW_SPOTPLANE});
    s.sim.GetCamera().SetCameraDistance(5.0);
    ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
    EXPECT_EQ(AVVIEW_SPOTPLANE, s.sim.GetCamera().GetRequestedViewMode());
    const KwAttitude first = s.sim.GetCamera().GetCameraOffset();
    // remainder brings the difference into the range from -pi to pi, so headings a full turn apart
    // count as equal. The camera looks against the landing heading, 3 degrees to one side; the
    // side may be either, hence the fabs below.
    const double side = remainder(first.h() - (a.h() + pi), 2.0 * pi);
    EXPECT_NEAR(3.0 * pi / 180.0, fabs(side), 1e-9);
    EXPECT_NEAR(-10.0 * pi / 180.0, first.p(), 1e-12);
    EXPECT_EQ(0.0, first.b());
    EXPECT_NE(std::string::npos, log.AllText().find("Spot Plane"));

    // The camera turns the offset between choices; a second choice keeps it.
    s.sim.GetCamera().GetCameraOffset().SetH(first.h() + 0.5);
    const KwAttitude turned = s.sim.GetCamera().GetCameraOffset();
    // The kept heading has to be told from a newly computed one. New ones lie 3 degrees (0.052
    // rad) to either side, at most 0.105 rad apart, so the 0.5 rad turn matches neither. The
    // comparison is exact because a kept value is not computed again.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
        EXPECT_EQ(turned.h(), s.sim.GetCamera().GetCameraOffset().h());
        EXPECT_EQ(turned.p(), s.sim.GetCamera().GetCameraOffset().p());
    }
}

// Puts the airplane on the line of sight of the view of two airplanes
// (the player seen from beside the other), half way from its camera to the
// middle of the player's collision shell.
void BlockTheView(AvSimulation &sim, AvAirplane &player, AvAirplane *other, AvAirplane &blocker)
{
    // The preview works from the camera's own target and second airplane, so both are set for a
    // moment and put back afterwards. Without the restore this helper would itself change the view
    // that the tests watch.
    const AvCameraState chosen = sim.GetCamera().SaveState();
    sim.GetCamera().SetViewTarget(&player);
    sim.GetCamera().SetSecondViewAirplane(other);
    KwVec3 lo, hi;
    ASSERT_EQ(KWOK, player.GetCollisionShell()->OwnFrameBoundingBox(lo, hi));
    // Has to be worked out before lo and hi are filled again with the blocker's box. The centre of
    // the box is in the airplane's own frame, so it is turned by the attitude and then moved to
    // the position.
    const KwVec3 middle = player.GetPosition() + player.GetAttitude() * ((lo + hi) * 0.5);
    ASSERT_EQ(KWOK, blocker.GetCollisionShell()->OwnFrameBoundingBox(lo, hi));
    const KwVec3 eye = sim.GetCamera().PreviewShot(AVVIEW_AIRTOAIR_REVERSE).eye;
    sim.GetCamera().RestoreState(chosen);
    // The middle of the blocker's shell is to lie on the line of sight, not its origin, so the
    // turned offset of that middle is taken off the half-way point.
    blocker.GetProperty().SetPosition((eye + middle) * 0.5 - blocker.GetAttitude() * ((lo + hi) * 0.5));
}

// A camera at the eye looking at the point, without zoom.
AvCameraShot LookingAt(const KwVec3 &eye, const KwVec3 &at)
{
    AvCameraShot c;
    c.eye = eye;
    // Aligns to a direction, not to a point, so the eye and the point have to differ.
    c.attitude.AlignToForward(at - eye);
    c.zoom = 1.0;
    return c;
}

// Whether a camera shows the player: in front of it, in the picture, big
// enough, not from inside another airplane, not behind one.
TEST_F(DemoTest, ACameraShowsThePlayerInFrontLargeEnoughAndInTheClear)
{
    AvAirplane *other = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(40, 1500, -4000), 0.0, 120.0, 0.0);
    s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, -4040), 0.0, 120.0, 0.0);  // 40 m behind
    KwVec3 lo, hi;
    ASSERT_EQ(KWOK, other->GetCollisionShell()->OwnFrameBoundingBox(lo, hi));
    const KwVec3 otherMiddle = other->GetPosition() + other->GetAttitude() * ((lo + hi) * 0.5);
    const KwVec3 p = player->GetPosition();
    const KwVec3 aheadLeft = p + KwVec3(-20, 5, 25);
    // Heading 0 looks along +z. Looking away mirrors the player's position through the eye, which
    // gives exactly the opposite direction. In the last row the eye is 80 m behind the player and
    // 0.5 m higher, so the line of sight passes 0.25 m above the position of the airplane 40 m
    // behind.
    struct Row {
        const char *what;
        AvCameraShot camera;
        int shows;
    } rows[] = {
        {"30 m ahead and to the left", LookingAt(aheadLeft, p), 1},
        {"looking away", LookingAt(aheadLeft, aheadLeft * 2.0 - p), 0},
        {"far to the side of the picture", LookingAt(aheadLeft, aheadLeft + KwVec3(-200, 0, 0)), 0},
        {"6 km away", LookingAt(p + KwVec3(0, 500, 6000), p), 0},
        {"from inside another airplane", LookingAt(otherMiddle, p), 0},
        {"beside another airplane", LookingAt(otherMiddle + KwVec3(0, 0, 15), p), 1},
        {"behind another airplane", LookingAt(p + KwVec3(0, 0.5, -80), p), 0},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.shows, AvViewShowsAirplane(s.sim.GetObjects(), r.camera, *player, 800, 600, 1.0)) << r.what;
    }
}

// The ship counts as any other object: a camera whose line of sight to the
// player crosses the carrier's hull does not show it; with the ship behind
// the player, or to the side, it does.
TEST_F(DemoTest, TheShipHidesThePlayerOnlyWhenItStandsInTheLineOfSight)
{
    AvGround *carrier = GroundNamed(s.sim, "AIRCRAFTCARRIER");
    ASSERT_NE(nullptr, carrier);
    const KwVec3 c = carrier->GetPosition();
    // The first and third rows use the same line across the ship, from 60 m on one side to 60 m on
    // the other, at heights of 12 m and 40 m: the hull blocks the lower one only. In the second
    // row the line ends at the player, 60 m short of the ship's position, so what lies beyond the
    // player must not count.
    struct Row {
        const char *what;
        KwVec3 player, eye;
        int shows;
    } rows[] = {
        {"the hull between, below the deck", c + KwVec3(-60, 12, 0), c + KwVec3(60, 12, 0), 0},
        {"the ship behind the player", c + KwVec3(-60, 30, 0), c + KwVec3(-160, 30, 0), 1},
        {"over the ship", c + KwVec3(-60, 40, 0), c + KwVec3(60, 40, 0), 1},
        {"the ship far beyond the player", c + KwVec3(0, 300, -3000), c + KwVec3(0, 303, -3020), 1},
    };
    for (const Row &r : rows) {
        player->GetProperty().SetPosition(r.player);
        EXPECT_EQ(r.shows, AvViewShowsAirplane(s.sim.GetObjects(), LookingAt(r.eye, r.player), *player, 800, 600, 1.0))
            << r.what;
    }
}

// A view of two airplanes takes another airplane that lets it show the
// player: never the one whose camera has the blocker in its line of sight.
// The choice is random: many choices.
TEST_F(DemoTest, AViewOfTwoAirplanesTakesOneThatLetsItShowThePlayer)
{
    AvAirplane *behind = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(40, 1550, -3600), 0.0, 120.0, 0.0);
    AvAirplane *blocker = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1700, -4000), 0.0, 120.0, 0.0);
    BlockTheView(s.sim, *player, behind, *blocker);
    AvAirplane *clear = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(-300, 1500, -4000), 0.0, 120.0, 0.0);
    AvDemoSetting setting(AVDEMO_LANDING);
    Only(setting, {AVDEMO_VIEW_AIRTOAIR2});
    // The blocker is itself a candidate for the second airplane, so not every choice has to be the
    // clear one. The loop rules out the hidden view each time and asks that the clear airplane
    // turns up at least once.
    int seen = 0;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
        EXPECT_EQ(AVVIEW_AIRTOAIR_REVERSE, s.sim.GetCamera().GetRequestedViewMode());
        EXPECT_NE(behind, s.sim.GetCamera().GetSecondViewAirplane());
        seen += s.sim.GetCamera().GetSecondViewAirplane() == clear;
    }
    EXPECT_GT(seen, 0);
}

// A view that stops showing the player, here with an airplane flying into
// its line of sight, gives way to another (another view, or the same with
// another airplane) 2 s later, before its interval is up; until then it
// stays.
TEST_F(DemoTest, AViewThatStopsShowingThePlayerGivesWayAfterTwoSeconds)
{
    AvAirplane *other = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(40, 1550, -3600), 0.0, 120.0, 0.0);
    AvAirplane *blocker = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1700, -4000), 0.0, 120.0, 0.0);
    AvDemoSetting setting(AVDEMO_LANDING);
    Only(setting, {AVDEMO_VIEW_AIRTOAIR2, AVDEMO_VIEW_SPOTPLANE});
    // Far longer than the 60 steps of 0.1 s below, so a change of view within them cannot come
    // from the interval.
    setting.interval = 100.0;
    const double never = 1e32;
    clock.frameMs = 100;
    // The first view is drawn at random, so the demonstration is prepared again until it starts
    // with the wanted view and the wanted airplane. The mode alone is not enough, because the
    // blocker can also be the second airplane.
    do {
        ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
    } while (s.sim.GetCamera().GetRequestedViewMode() != AVVIEW_AIRTOAIR_REVERSE ||
             s.sim.GetCamera().GetSecondViewAirplane() != other);
    double lost = -1.0;
    const auto same = [&] {
        return s.sim.GetCamera().GetRequestedViewMode() == AVVIEW_AIRTOAIR_REVERSE &&
               s.sim.GetCamera().GetSecondViewAirplane() == other;
    };
    for (int i = 0; i < 60 && same(); ++i) {
        // The airplanes fly on, so the blocker is put back into the line of sight before each step
        // from 1 s on. Only the first time is stored in lost; -1 means that the view has not been
        // blocked yet.
        if (*s.sim.GetCurrentTime() >= 1.0) {
            BlockTheView(s.sim, *player, other, *blocker);
            lost = lost < 0.0 ? *s.sim.GetCurrentTime() : lost;
        }
        ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, 0));
    }
    EXPECT_FALSE(same());
    const double changedAfter = *s.sim.GetCurrentTime() - lost;
    EXPECT_GE(changedAfter, 2.0);
    EXPECT_LE(changedAfter, 2.5);
}

TEST_F(DemoTest, WithoutAPlayerNoViewIsChosenAndALandingEndsAtOnce)
{
    s.sim.SetPlayerAirplane(nullptr);
    AvDemoSetting setting(AVDEMO_LANDING);
    // A mode that the landing kind does not choose here, so that an untouched request can be
    // recognised.
    s.sim.GetCamera().SetRequestedViewMode(AVVIEW_SIDE);
    EXPECT_EQ(0, s.sim.ChooseLandingDemoView(setting));
    EXPECT_EQ(AVVIEW_SIDE, s.sim.GetCamera().GetRequestedViewMode());
    const double never = 1e32;
    ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
    EXPECT_EQ(0, s.sim.DemoOneStep(setting, 1, 0));
    EXPECT_EQ(0, setting.userBreak);
}

TEST_F(DemoTest, KeyCode60GoesOnAnyOtherKeyEndsWithTheUserBreak)
{
    // Each row starts a new demonstration and takes one step without a key, so the key alone
    // explains the answer of the second step. The key is taken from the queue in either case, and
    // the demonstration flag stays set even after the step that ends it.
    struct Row {
        int key, goesOn, userBreak;
    } rows[] = {{60, 1, 0}, {AVKEY_ESC, 0, 1}, {AVKEY_A, 0, 1}, {AVKEY_SPACE, 0, 1}};
    for (const Row &r : rows) {
        AvDemoSetting setting(AVDEMO_LANDING);
        const double never = 1e32;
        ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
        ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, 0));
        keys.queue.Push(r.key);
        EXPECT_EQ(r.goesOn, s.sim.DemoOneStep(setting, 1, 0)) << r.key;
        EXPECT_EQ(r.userBreak, setting.userBreak) << r.key;
        EXPECT_EQ(0, keys.queue.Count());
        EXPECT_EQ(1, s.sim.GetDemo().IsDemonstration());
    }
}

TEST_F(DemoTest, ALongFrameIsSimulatedAsATenthOfASecond)
{
    AvDemoSetting setting(AVDEMO_LANDING);
    const double never = 1e32;
    ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
    // The clock now moves 0.3 s per reading, but the simulation advances by 0.1 s only: five steps
    // end at 0.5 s, not 1.5 s.
    clock.frameMs = 300;
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, 0));
        EXPECT_NEAR(0.1 * i, *s.sim.GetCurrentTime(), 1e-9);
    }
}

TEST_F(DemoTest, TheEndTimeEndsTheDemonstrationAndHugeOrNoneNever)
{
    // With frames of 0.1 s the time is 1.0 after ten steps, still before 1.05, so the eleventh
    // goes on to 1.1 and the twelfth answers 0, which gives 11. The end lies between two frames so
    // that rounding in the summed time cannot change the count.
    const double huge = 1e32, soon = 1.05, none = 0.0;
    struct Row {
        const double *endTime;
        int steps;  // steps that go on, of at most 60 frames of 0.1 s
    } rows[] = {{nullptr, 60}, {&huge, 60}, {&soon, 11}, {&none, 60}};
    clock.frameMs = 100;
    for (const Row &r : rows) {
        AvDemoSetting setting(AVDEMO_LANDING);
        ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", r.endTime));
        EXPECT_EQ(r.steps, StepUntilOver(setting, 60)) << (r.endTime != nullptr ? *r.endTime : -1.0);
        EXPECT_EQ(0, setting.userBreak);
    }
}

TEST_F(DemoTest, ALandingEndsWhenItCannotGoOnOrIsDone)
{
    struct Row {
        const char *what;
        int type, phase, hasPilot;
    } rows[] = {
        {"runway cleared", AVAUTOPILOT_LANDING, 10, 1},
        {"another pilot", AVAUTOPILOT_GOTOPOSITION, 10, 1},
        {"no pilot", AVAUTOPILOT_LANDING, 0, 0},
    };
    for (const Row &r : rows) {
        // A new pilot for each row, since the airplane takes over the one it is given.
        FakeLandingPilot *p = new FakeLandingPilot;
        p->type = r.type;
        p->phase = r.phase;
        player->SetAutopilot(r.hasPilot == 1 ? p : nullptr);
        // This pilot was never handed over, so the test still owns it.
        if (r.hasPilot != 1) {
            delete p;
        }
        AvDemoSetting setting(AVDEMO_LANDING);
        const double never = 1e32;
        ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
        // Set beforehand so that the 0 expected below shows that the step writes the value itself
        // and does not just leave it alone.
        setting.userBreak = 1;
        EXPECT_EQ(0, s.sim.DemoOneStep(setting, 1, 0)) << r.what;
        EXPECT_EQ(0, setting.userBreak) << r.what;
    }
}

TEST_F(DemoTest, ACrashedLandingAirplaneIsWatchedForThreeSeconds)
{
    AvDemoSetting setting(AVDEMO_LANDING);
    const double never = 1e32;
    clock.frameMs = 100;
    ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
    ASSERT_EQ(5, StepUntilOver(setting, 5));
    s.sim.CrashAirplane(player, 1);
    ASSERT_NE(1, player->GetProperty().IsActive());
    // Taken after the crash but before the next step; the abort time is counted from this moment,
    // at 0.5 s, which puts it at 3.5 s.
    const double crash = *s.sim.GetCurrentTime();
    StepUntilOver(setting, 100);
    const double over = *s.sim.GetCurrentTime();
    EXPECT_NEAR(crash + 3.0, setting.abortTime, 1e-9);
    // The full three seconds are required only of a wreck that is still moving at the end; for one
    // at rest an earlier end is accepted. The upper limit allows one more frame of 0.1 s.
    if (player->GetProperty().GetSpeed() > 0.5) {
        EXPECT_GE(over, crash + 3.0 - 1e-9);
    }
    EXPECT_LE(over, crash + 3.1 + 1e-9);
    EXPECT_EQ(0, setting.userBreak);
}

TEST_F(DemoTest, TheViewChangesEveryIntervalOfSimulationTime)
{
    AvDemoSetting setting(AVDEMO_LANDING);
    Only(setting, {AVDEMO_VIEW_COCKPIT});
    setting.interval = 1.05;
    const double never = 1e32;
    clock.frameMs = 100;
    ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
    EXPECT_EQ(1.05, setting.nextViewChange);
    int changes = 0;
    for (int i = 0; i < 25; ++i) {
        // With the cockpit as the only view the mode stays the same, so a change is recognised by
        // the next change time moving.
        const double before = setting.nextViewChange;
        ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, 0));
        changes += setting.nextViewChange != before ? 1 : 0;
    }
    EXPECT_EQ(2, changes);  // at 1.1 s and 2.2 s
    // The interval counts from the moment of the change, not from the planned time: 1.1 + 1.05 =
    // 2.15, reached at 2.2, and 2.2 + 1.05 = 3.25. Counting from the plan would give 3.15.
    EXPECT_NEAR(3.25, setting.nextViewChange, 1e-9);
}


// The view names among the console lines, in order.
std::vector<std::string> ViewNames(const aerotest::CaptureLog &log)
{
    static const std::vector<std::string> names = {
        "Cockpit View\n",       "Spot Plane\n",          "ILS View\n",           "Carrier View\n",
        "Air to Ground View\n", "Ground to Air View\n", "Air to Air View (1)\n", "Air to Air View (2)\n"};
    std::vector<std::string> said;
    for (const auto &e : log.Entries()) {
        // The whole text has to match, newline included, so other console lines that merely
        // contain a view's name are not counted. The newline is cut off before the name is stored.
        if (std::find(names.begin(), names.end(), e.text) != names.end()) {
            said.push_back(e.text.substr(0, e.text.size() - 1));
        }
    }
    return said;
}

TEST_F(DemoTest, EachViewIsNamedOnceAsTheViewerComesToItWhateverItsKind)
{
    // The views of two airplanes need a second airplane besides the player.
    s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(300, 1500, -4000), 0.0, 120.0, 0.0);
    AvGround *antenna = GroundNamed(s.sim, "SAMPLE_ILS"), *carrier = GroundNamed(s.sim, "AIRCRAFTCARRIER");
    ASSERT_NE(nullptr, antenna);
    ASSERT_NE(nullptr, carrier);
    // The ILS flag appears twice because its name depends on the ground object: the same flag says
    // ILS View for the antenna and Carrier View for the ship.
    const struct {
        int flag, phase;
        AvGround *ils;
        const char *name;
    } rows[] = {
        {AVDEMO_VIEW_COCKPIT, 0, antenna, "Cockpit View"},
        {AVDEMO_VIEW_SPOTPLANE, 0, antenna, "Spot Plane"},
        {AVDEMO_VIEW_ILS, 8, antenna, "ILS View"},
        {AVDEMO_VIEW_ILS, 8, carrier, "Carrier View"},
        {AVDEMO_VIEW_AIRTOGROUND, 8, antenna, "Air to Ground View"},
        {AVDEMO_VIEW_GROUNDTOAIR, 8, carrier, "Ground to Air View"},
        {AVDEMO_VIEW_AIRTOAIR1, 0, antenna, "Air to Air View (1)"},
        {AVDEMO_VIEW_AIRTOAIR2, 8, antenna, "Air to Air View (2)"},
    };
    const double never = 1e32;
    for (const auto &r : rows) {
        pilot->phase = r.phase;
        pilot->ilsKey = r.ils->GetSearchKey();
        AvDemoSetting setting(AVDEMO_LANDING);
        // Any view other than the one of the row will do, so that leaving it and coming back can
        // be told apart in the log.
        const int other = r.flag == AVDEMO_VIEW_COCKPIT ? AVDEMO_VIEW_SPOTPLANE : AVDEMO_VIEW_COCKPIT;
        const char *otherName = other == AVDEMO_VIEW_COCKPIT ? "Cockpit View" : "Spot Plane";
        log.Clear();
        Only(setting, {r.flag});
        ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
        // Choosing the same view again must stay silent: the name comes once from PrepareDemo, and
        // only after the visit to the other view does it come again. Three lines are expected in
        // all.
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
        }
        Only(setting, {other});
        ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
        Only(setting, {r.flag});
        ASSERT_EQ(1, s.sim.ChooseLandingDemoView(setting));
        EXPECT_EQ((std::vector<std::string>{r.name, otherName, r.name}), ViewNames(log)) << r.name;
    }
}

TEST_F(DemoTest, RunDemoDropsWaitingKeysAndAnswersTheUserBreak)
{
    keys.queue.Push(AVKEY_ESC);
    AvDemoSetting setting(AVDEMO_LANDING);
    clock.frameMs = 100;
    // The waiting ESC would end the demonstration with a user break if it were read. The answer 0
    // and the end at 1.1 s, the first frame past 1.05, show that it was dropped before the first
    // step.
    EXPECT_EQ(0, s.sim.RunDemo(setting, "caption", 1.05, 1, 0));
    EXPECT_NEAR(1.1, *s.sim.GetCurrentTime(), 1e-9);
    EXPECT_EQ(0, keys.queue.Count());
    EXPECT_STREQ("caption", s.sim.GetRecorder().GetReplayCaption());
}

TEST_F(DemoTest, RecordsAreErasedUnlessKept)
{
    clock.frameMs = 100;
    for (int keep : {0, 1}) {
        AvDemoSetting setting(AVDEMO_LANDING);
        const double never = 1e32;
        ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, keep));
        }
        // Ten steps reach 1.0 s, so kept records go past 0.5 s, while erased ones must leave
        // nothing that late.
        EXPECT_EQ(keep == 1, s.sim.GetLatestRecordTime() > 0.5) << keep;
    }
}

TEST_F(DemoTest, AnAirShowAbortsOnceForTheAirplanesLostInOneStep)
{
    AvAirplane *other = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(300, 1500, -4000), 0.0, 120.0, 0.0);
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    const double never = 1e32;
    clock.frameMs = 100;
    // Switched on so that the 0 after the first step shows that the demonstration turned it off.
    s.sim.GetFlightConfig().hudAlways = 1;
    ASSERT_EQ(1, s.sim.PrepareDemo(setting, "", &never));
    ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, 0));
    EXPECT_EQ(0, s.sim.GetFlightConfig().hudAlways);
    // Both crashes fall between two steps, so a single step finds them together: it posts one
    // message per airplane but sets one abort time, 3 s after the time before that step.
    s.sim.CrashAirplane(player, 1);
    s.sim.CrashAirplane(other, 1);
    const double t = *s.sim.GetCurrentTime();
    ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, 0));
    EXPECT_NEAR(t + 3.0, setting.abortTime, 1e-9);
    int messages = 0;
    // The slots in use are not known in advance, so all are tried; Get answers 1 for one that
    // holds a message.
    for (int i = 0; i < AVSIMULATION_NUM_TIMED_MESSAGE; ++i) {
        const char *text;
        double left;
        if (s.sim.GetMessages().Get(i, text, left) == 1) {
            EXPECT_STREQ("An airplane lost control! Aborting the maneuver!", text);
            ++messages;
        }
    }
    EXPECT_EQ(2, messages);
    ASSERT_EQ(1, s.sim.DemoOneStep(setting, 1, 0));
    // Both airplanes are still lost in this step; setting the time again would have moved it on by
    // the length of a frame.
    EXPECT_NEAR(t + 3.0, setting.abortTime, 1e-9);  // set once
}

TEST(WorldDemo, WithoutASimulationNothingRuns)
{
    AvWorld world;
    AvDemoSetting setting(AVDEMO_LANDING);
    const double never = 1e32;
    // Starts at a value other than 0, so that the last check proves that RunDemo writes the result
    // even when it does not run.
    int result = 5;
    EXPECT_EQ(0, world.PrepareDemo(setting, "", &never));
    EXPECT_EQ(0, world.DemoOneStep(setting, 1, 0));
    EXPECT_EQ(0, world.RunDemo(setting, result, "", never, 1, 0));
    EXPECT_EQ(0, result);
}

TEST(DemoSetting, ANewSettingEnablesEveryViewEveryTwentySeconds)
{
    AvDemoSetting setting(AVDEMO_SPECTATOR);
    EXPECT_EQ(AVDEMO_SPECTATOR, setting.kind);
    EXPECT_EQ(20.0, setting.interval);
    // The other tests rely on these defaults: a setting they do not narrow down allows every view,
    // and Only has to clear the flags first.
    for (int f : setting.viewFlags) {
        EXPECT_EQ(1, f);
    }
    for (const AvAirplane *a : setting.airplanes) {
        EXPECT_EQ(nullptr, a);
    }
    EXPECT_EQ(nullptr, setting.viewGround);
}

}  // namespace
