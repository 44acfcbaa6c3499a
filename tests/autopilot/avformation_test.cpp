// The formation autopilot's decisions: its slot and the landing drop-back,
// hold and rejoin, the slot-change queue, the stop, the control mask, its
// intention lines, the wingman slots taken from a collision shell, and the
// plain air-show wingman's recovery: when it takes over (stalled, too slow,
// flying) and that a formation that did not ask for it flies its slot laws.

#include <gtest/gtest.h>

#include <math.h>

#include "autopilot/avformation.h"
#include "geometry/mesh/kwshell.h"
#include "tests/autopilot/flightfixture.h"
#include "tests/support/testfolder.h"
#include "world/airplane/avairplanestate.h"

namespace {

using aerotest::kDeg;
using aerotest::kStep;

// A leader flying level along +z at 1000 m and one wingman, both of the
// sample trainer; the wingman is placed by each test.
class Formation : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, aerotest::LoadSample(p, "teamjet"));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, 100.0);
        leader = f.Add(p);
        wingman = f.Add(p);
        formation = new AvFormation;
        formation->SetLeader(leader);
        wingman->SetAutopilot(formation);
    }
    // The wingman at a point of the leader's frame, heading as given.
    void Place(const KwVec3 &inLeaderFrame, double headingDegrees = 0.0, double speed = 100.0)
    {
        KwVec3 world;
        leader->GetProperty().GetMatrix().Transform(world, inLeaderFrame, 1.0);
        aerotest::StartFlying(wingman->GetProperty(), world, headingDegrees * kDeg, speed);
    }
    int Decide()
    {
        return formation->MakeDecision(*wingman, &f.sim, kStep);
    }

    AvAirplaneProperty p;
    aerotest::Flight f;
    AvAirplane *leader = nullptr, *wingman = nullptr;
    AvFormation *formation = nullptr;
};

TEST_F(Formation, ANewFormationFliesNineMetresAsideOneBelowElevenBehind)
{
    AvFormation fresh;
    EXPECT_EQ(KwVec3(-9.0, -1.0, -11.0), fresh.slotPosition);
    EXPECT_EQ(260, fresh.GetPlayerControlMask());
    fresh.Release();
    EXPECT_EQ(261, fresh.GetPlayerControlMask());
}

// With the leader's gear down after the wingman has flown, below 30 m the
// slot moves back and down, twice as far at the ground.
TEST_F(Formation, TheLandingDropBackMovesTheSlotBackAndDown)
{
    const struct
    {
        double height;
        int dropBack;
        KwVec3 slot;
    } rows[] = {
        {15.0, 1, KwVec3(-9, -1.5, -16.5)},
        {0.0, 1, KwVec3(-9, -2, -22)},
        {15.0, 0, KwVec3(-9, -1, -11)},
        {40.0, 1, KwVec3(-9, -1, -11)},
    };
    for (const auto &r : rows) {
        leader->GetProperty().status.landingGear = 1.0;
        formation->wasAirborne = 1;
        formation->dropBackOnLanding = r.dropBack;
        formation->slotPosition = KwVec3(-9, -1, -11);
        aerotest::StartFlying(wingman->GetProperty(), KwVec3(-9, r.height, -11), 0.0, 100.0);
        ASSERT_EQ(1, formation->ApplyControl(*wingman, &f.sim, kStep));
        const KwVec3 slot = formation->slotPosition + formation->slotOffset;
        EXPECT_NEAR(0.0, (slot - r.slot).Length(), 1e-9) << r.height << " m, drop-back " << r.dropBack;
    }
}

// A landing wingman's wheels keep above its leader's from 30 m over the
// field, and in its slot from 3 s of its sink higher: sinking 6 m/s from
// 48 m. Climbing, level or out of its slot, from 30 m.
TEST(FormationWheelsFloor, BeginsHigherByThreeSecondsOfSinkInTheSlot)
{
    const struct
    {
        double verticalSpeed;
        int inSlot;
        double height;
    } rows[] = {
        {-6.0, 1, 48.0}, {-2.5, 1, 37.5}, {0.0, 1, 30.0}, {3.0, 1, 30.0}, {-6.0, 0, 30.0},
    };
    for (const auto &r : rows) {
        EXPECT_DOUBLE_EQ(r.height, AvGetWheelsFloorHeight(r.verticalSpeed, r.inSlot))
            << r.verticalSpeed << " m/s, in slot " << r.inSlot;
    }
}

// The leader's path where a slot far behind it lies: its velocity turned
// back by its turn rate (the pull across the path over the speed) times the
// slot's depth over the speed, at most 45 degrees. By hand with g = 9.807:
// 144 m/s banked 60 degrees at 2 G pulls 2g sin 60 = 16.986 m/s^2 across,
// 0.11796 rad/s, so 270 m behind (1.875 s) it flew 12.672 degrees short of
// its heading now; pulling up at 3 G at 100 m/s turns 0.19614 rad in 1 s,
// so it pointed that much lower a second ago.
TEST(FormationEarlierVelocity, TurnsBackByTheLeadersTurnRateOverTheSlotsDepth)
{
    const double s60 = sin(60.0 * kDeg), c60 = cos(60.0 * kDeg);
    struct Case {
        const char *what;
        KwVec3 v, up;
        double n, seconds;
        KwVec3 expect;
    } cases[] = {
        {"60-degree level turn, 270 m behind", KwVec3(0, 0, 144), KwVec3(s60, c60, 0), 2.0, 1.875,
         KwVec3(-144.0 * sin(0.221175), 0, 144.0 * cos(0.221175))},
        {"turn held at most 45 degrees back", KwVec3(0, 0, 144), KwVec3(s60, c60, 0), 2.0, 10.0,
         KwVec3(-101.8234, 0, 101.8234)},
        {"pull-up at 3 G", KwVec3(0, 0, 100), KwVec3(0, 1, 0), 3.0, 1.0,
         KwVec3(0, -100.0 * sin(0.19614), 100.0 * cos(0.19614))},
        {"straight and level at 1 G", KwVec3(0, 0, 144), KwVec3(0, 1, 0), 1.0, 1.875, KwVec3(0, 0, 144)},
        {"no time behind", KwVec3(0, 0, 144), KwVec3(s60, c60, 0), 2.0, 0.0, KwVec3(0, 0, 144)},
    };
    for (const Case &c : cases) {
        const KwVec3 got = AvGetEarlierVelocity(c.v, c.up, c.n, c.seconds);
        EXPECT_NEAR(c.expect.x(), got.x(), 0.01) << c.what;
        EXPECT_NEAR(c.expect.y(), got.y(), 0.01) << c.what;
        EXPECT_NEAR(c.expect.z(), got.z(), 0.01) << c.what;
    }
}

TEST_F(Formation, AFarWingmanRejoinsWhenItsSlotIsAheadOffTheNoseOrWhenTurnedAway)
{
    const struct
    {
        const char *name;
        KwVec3 at;  // in the leader's frame
        double heading;
        int state;
    } rows[] = {
        {"100 m behind its slot, on the nose", KwVec3(-9, -1, -111), 0.0, AVFORMATION_HOLD},
        {"100 m away, 45 degrees off the nose", KwVec3(-80, -1, -80), 0.0, AVFORMATION_REJOIN},
        // Its slot moved back: it drops back by the hold laws, not by a turn about.
        {"100 m ahead of its slot, 45 degrees off the tail", KwVec3(62, -1, 60), 0.0, AVFORMATION_HOLD},
        {"in its slot, turned 50 degrees", KwVec3(-9, -1, -11), 50.0, AVFORMATION_REJOIN},
        {"in its slot, turned 40 degrees", KwVec3(-9, -1, -11), 40.0, AVFORMATION_HOLD},
    };
    for (const auto &r : rows) {
        formation->formationState = AVFORMATION_HOLD;
        Place(r.at, r.heading);
        EXPECT_EQ(1, Decide());
        EXPECT_EQ(r.state, formation->formationState) << r.name;
    }
    // Back to holding once within 70 m and 25 degrees of the nose.
    Place(KwVec3(-9, -1, -60));
    Decide();
    EXPECT_EQ(AVFORMATION_HOLD, formation->formationState);
}

// Each change comes after a second within 2.5 m of the current slot; the
// after-entries go with the last one, to plain formations only.
TEST_F(Formation, QueuedSlotChangesComeOneSecondInSlotApart)
{
    AvAirplane *third = f.Add(p);
    AvFormation *thirdFormation = new AvFormation;
    third->SetAutopilot(thirdFormation);
    const int thirdId = f.sim.GetAirplaneId(third);
    formation->AddTransition(KwVec3(-20, 0, -20));
    formation->AddTransition(KwVec3(-30, 0, -30));
    formation->AddAfterEntry(thirdId, KwVec3(5, 5, 5));
    formation->AddAfterEntry(99, KwVec3(6, 6, 6));  // no such airplane
    Place(KwVec3(-9, -1, -11));
    int steps = 0;
    while (formation->numTransitions == 2 && steps < 1000) {
        Decide();
        ++steps;
    }
    EXPECT_NEAR(1.0 / kStep, steps, 1.0);
    EXPECT_EQ(KwVec3(-20, 0, -20), formation->slotPosition);
    EXPECT_EQ(KwVec3(-9, -1, -11), thirdFormation->slotPosition);
    Place(KwVec3(-20, 0.5, -20));
    steps = 0;
    while (formation->numTransitions == 1 && steps < 1000) {
        Decide();
        ++steps;
    }
    EXPECT_NEAR(1.0 / kStep, steps, 1.0);
    EXPECT_EQ(KwVec3(-30, 0, -30), formation->slotPosition);
    EXPECT_EQ(KwVec3(5, 5, 5), thirdFormation->slotPosition);
}

// A queued change waits for the wingman within its in-slot tolerance: 2.5 m
// unless its set-up gives another. 4 m off the slot is out of the first and
// inside a 5 m one, where the change comes a second later.
TEST_F(Formation, TheSlotToleranceDecidesWhenTheQueuedChangeComes)
{
    const struct
    {
        double radius;
        KwVec3 at;  // the wingman, in the leader's frame; the slot is (-9, -1, -11)
        int changed;
    } rows[] = {
        {2.5, KwVec3(-9, -1, -13), 1},
        {2.5, KwVec3(-9, -1, -15), 0},
        {5.0, KwVec3(-9, -1, -15), 1},
        {5.0, KwVec3(-9, -1, -17), 0},
    };
    for (const auto &r : rows) {
        formation->slotPosition = KwVec3(-9, -1, -11);
        formation->numTransitions = 0;
        formation->inSlot.time = 0.0;
        formation->AddTransition(KwVec3(-20, 0, -20));
        formation->inSlot.radius = r.radius;
        Place(r.at);
        for (int step = 0; step < 1.5 / kStep; ++step) {
            Decide();
        }
        EXPECT_EQ(r.changed == 1 ? 0 : 1, formation->numTransitions) << r.radius << " m, " << r.at.z();
    }
}

TEST_F(Formation, StoppedWithItsLeaderItHoldsTheBrakes)
{
    aerotest::StartOnGround(leader->GetProperty());
    aerotest::StartOnGround(wingman->GetProperty());
    EXPECT_EQ(1, formation->ApplyControl(*wingman, &f.sim, kStep));
    EXPECT_EQ(1.0, wingman->GetProperty().controls.brakeControl);
    EXPECT_EQ(1, wingman->GetProperty().controllers.speedControllerOn);
    EXPECT_EQ(0.0, wingman->GetProperty().controllers.speedControllerTarget);
}

TEST_F(Formation, AWingmanIsNotItsOwnLeader)
{
    formation->SetLeader(wingman);
    const double throttle = wingman->GetProperty().controls.throttleControl;
    EXPECT_EQ(1, Decide());
    EXPECT_EQ(0, formation->ApplyControl(*wingman, &f.sim, kStep));
    EXPECT_EQ(throttle, wingman->GetProperty().controls.throttleControl);
}

// The control after a decision takes the leader named then, not the one
// the decision found: a leader dropped or replaced in between is not
// flown after.
TEST_F(Formation, TheControlFollowsTheLeaderNamedAtTheControl)
{
    const struct
    {
        const char *name;
        int change;  // 0 none, 1 no leader, 2 the wingman itself
        int result;
    } rows[] = {
        {"the same leader", 0, 1},
        {"no leader", 1, 0},
        {"the wingman itself", 2, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        formation->SetLeader(leader);
        Place(formation->slotPosition);
        wingman->GetProperty().controllers.bankControllerOn = 0;
        EXPECT_EQ(1, Decide());
        if (r.change != 0) {
            formation->SetLeader(r.change == 1 ? nullptr : wingman);
        }
        EXPECT_EQ(r.result, formation->ApplyControl(*wingman, &f.sim, kStep));
        EXPECT_EQ(r.result, wingman->GetProperty().controllers.bankControllerOn);
    }
}

TEST_F(Formation, ADefaultFormationWritesItsLeaderAndSync)
{
    aerotest::ScratchFolder folder("formation");
    AvFormation plain;
    plain.leaderId = 3;
    FILE *fp = fopen(folder.File("out.txt").c_str(), "w");
    plain.SaveIntention(fp, nullptr);
    fclose(fp);
    EXPECT_EQ("FORMATIO 3 -9.00 -1.00 -11.00\nFOM_SYNC TRUE\n", folder.ReadText("out.txt"));
}

struct RecoveryTriggerCase
{
    const char *name;
    int state;
    double stalledTime, speed, stallSpeed, leaderSpeed;
    int reason;
};

// A stall speed of 40 m/s: too slow below 40 m/s, a leader flying the team
// slowly itself below 1.3 x 40 = 52 m/s, a stall that lasts from 0.2 s.
const RecoveryTriggerCase kRecoveryTriggerCases[] = {
    {"flying in its slot", AVSTATE_FLYING, 0.0, 60.0, 40.0, 60.0, 0},
    {"just above its stall speed", AVSTATE_FLYING, 0.0, 40.5, 40.0, 60.0, 0},
    {"below its stall speed", AVSTATE_FLYING, 0.0, 39.5, 40.0, 60.0, AVFORMATION_RECOVER_SLOW},
    {"stalled 0.25 s", AVSTATE_STALL, 0.25, 60.0, 40.0, 60.0, AVFORMATION_RECOVER_STALL},
    {"stalled 0.1 s, a passing stall", AVSTATE_STALL, 0.1, 60.0, 40.0, 60.0, 0},
    {"stalled and slow: the stall is named", AVSTATE_STALL, 1.0, 30.0, 40.0, 60.0, AVFORMATION_RECOVER_STALL},
    {"slow behind a leader at 53 m/s", AVSTATE_FLYING, 0.0, 30.0, 40.0, 53.0, AVFORMATION_RECOVER_SLOW},
    {"slow behind a leader at 51 m/s", AVSTATE_FLYING, 0.0, 30.0, 40.0, 51.0, 0},
    {"stalled behind a leader at 51 m/s", AVSTATE_STALL, 1.0, 45.0, 40.0, 51.0, 0},
    {"a wing that lifts nothing", AVSTATE_STALL, 1.0, 10.0, 0.0, 60.0, 0},
};

TEST(FormationRecoveryTrigger, StalledOrTooSlowBehindAFlyingLeader)
{
    for (const RecoveryTriggerCase &c : kRecoveryTriggerCases) {
        EXPECT_EQ(c.reason, AvGetFormationRecoveryReason(c.state, c.stalledTime, c.speed, c.stallSpeed, c.leaderSpeed))
            << c.name;
    }
    EXPECT_STREQ("stalled", AvFormationRecoveryReasonName(AVFORMATION_RECOVER_STALL));
    EXPECT_STREQ("too slow", AvFormationRecoveryReasonName(AVFORMATION_RECOVER_SLOW));
    EXPECT_STREQ("none", AvFormationRecoveryReasonName(0));
}

// In its slot at 20 m/s, far below the sample jet's stall speed (over
// 50 m/s), behind the leader at 100 m/s: asked for, the recovery unloads
// the wing at full power; not asked for (as in a landing formation), the
// slot laws fly it and no recovery starts.
TEST_F(Formation, ATooSlowWingmanIsUnloadedOnlyWhenTheRecoveryIsAskedFor)
{
    for (int asked = 0; asked <= 1; ++asked) {
        SCOPED_TRACE(asked);
        formation->stallRecovery = AvFormationRecovery();
        formation->stallRecovery.asked = asked;
        Place(formation->slotPosition, 0.0, 20.0);
        EXPECT_EQ(1, Decide());
        EXPECT_EQ(1, formation->ApplyControl(*wingman, &f.sim, kStep));
        const AvAirplaneProperty &w = wingman->GetProperty();
        EXPECT_EQ(asked == 1 ? AVFORMATION_RECOVER_SLOW : 0, formation->stallRecovery.reason);
        EXPECT_EQ(asked == 1, formation->stallRecovery.phase != 0);
        EXPECT_EQ(asked == 1, w.controllers.gControllerTarget == 0.0);
        if (asked == 1) {
            EXPECT_EQ(1, w.controllers.gControllerOn);
            EXPECT_EQ(1.0, w.controls.throttleControl);
        }
    }
}

// The sample trainer's shell: 1.1 spans aside, a tenth of the length below
// and 0.9 lengths behind, in the airplane's own frame.
TEST(FormationSlots, TakenFromTheCollisionShell)
{
    KwShell shell;
    for (const KwVec3 &v : aerotest::SampleShellVertices("teamjet")) {
        shell.AddVertex(v);
    }
    KwVec3 lo, hi;
    ASSERT_EQ(KWOK, shell.OwnFrameBoundingBox(lo, hi));
    const double span = hi.x() - lo.x(), length = hi.z() - lo.z();
    ASSERT_GT(span, 1.0);
    KwVec3 left, right;
    ASSERT_EQ(KWOK, AvFormation::GetWingmanSlots(left, right, shell));
    EXPECT_EQ(KwVec3(-1.1 * span, -0.1 * length, -0.9 * length), left);
    EXPECT_EQ(KwVec3(1.1 * span, -0.1 * length, -0.9 * length), right);
    KwShell empty;
    EXPECT_EQ(KWERR, AvFormation::GetWingmanSlots(left, right, empty));
}

}  // namespace
