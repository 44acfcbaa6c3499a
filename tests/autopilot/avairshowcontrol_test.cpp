// The air-show control: its player control mask, the slot tables and the
// manoeuvre names, the look-ups and re-attachment of wingmen, how it is
// saved, and the decisions of the manoeuvres at their thresholds (roll
// angles, pitch through the vertical and over the top, the altitudes of a
// loop), with mirrored teams, missing members and teams smaller than the
// figure wants.

#include <gtest/gtest.h>

#include <math.h>

#include <memory>
#include <string>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowlocal.h"
#include "autopilot/avlandingautopilot.h"
#include "tests/autopilot/flightfixture.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/data/avunits.h"

namespace {

using aerotest::kDeg;
using aerotest::kStep;

TEST(AirshowControl, OnlyAManoeuvreWithRoutinesTakesThePlayersControlsAway)
{
    const struct {
        int id, mask;
    } cases[] = {{0, 260}, {1, 0}, {14, 0}, {37, 0}, {38, 260}, {40, 260}, {41, 260}, {-1, 260}};
    for (const auto &c : cases) {
        AvAirshowControl control;
        control.state.manoeuvreId = c.id;
        EXPECT_EQ(c.mask, control.GetPlayerControlMask()) << "id " << c.id;
    }
    AvAirshowControl released;
    released.Release();
    EXPECT_EQ(261, released.GetPlayerControlMask());
    EXPECT_EQ(AVAUTOPILOT_AIRSHOW, released.GetType());
}

TEST(AirshowControl, InitializeRestoresEveryManoeuvreDefault)
{
    AvAirshowControl c;
    c.state.manoeuvreId = 4;
    c.state.timer = 0.5;
    c.state.loopG = 7.0;
    c.state.burstFlag = 0;
    c.Initialize();
    EXPECT_EQ(0, c.state.manoeuvreId);
    EXPECT_DOUBLE_EQ(4.0, c.state.timer);
    EXPECT_DOUBLE_EQ(4.0, c.state.loopG);
    EXPECT_DOUBLE_EQ(0.9, c.state.loopThrottle);
    EXPECT_DOUBLE_EQ(30.0, c.state.corkscrewRadius);
    EXPECT_DOUBLE_EQ(24.0 * kDeg, c.state.rollRate);
    EXPECT_EQ(1, c.state.burstFlag);
}

TEST(AirshowSlots, TablesScaleTheirRowsAndRefuseOtherSlots)
{
    typedef int (*Table)(KwVec3 &, int, double);
    const struct {
        Table table;
        int slot;
        double spacing;
        int ok;
        KwVec3 expected;
    } cases[] = {
        {AvSlotSixDelta, 5, 10.0, 1, KwVec3(-20, -4, -20)},
        {AvSlotSixDelta, 7, 10.0, 0, KwVec3(0, 0, 0)},
        {AvSlotSixDelta, 0, 10.0, 0, KwVec3(0, 0, 0)},
        {AvSlotNineDiamond, 9, 1.0, 1, KwVec3(0, -0.8, -4)},
        {AvSlotFourArrow, 2, 2.0, 1, KwVec3(-2, -1.2, -5.6)},
        {AvSlotFourArrow, 5, 2.0, 0, KwVec3(0, 0, 0)},
        {AvSlotNineWideWing, 5, 1.0, 1, KwVec3(2.8, -0.2, -1)},
        {AvSlotNineTwinColumn, 8, 1.0, 1, KwVec3(-1, -0.8, -6)},
        {AvSlotNineSpread, 6, 1.0, 1, KwVec3(3, -1.4, -6.4)},
        {AvSlotNineDeep, 5, 1.0, 1, KwVec3(-2, -0.8, -4)},
    };
    for (const auto &c : cases) {
        KwVec3 out(9, 9, 9);
        EXPECT_EQ(c.ok, c.table(out, c.slot, c.spacing)) << "slot " << c.slot;
        EXPECT_NEAR(c.expected.x(), out.x(), 1e-9);
        EXPECT_NEAR(c.expected.y(), out.y(), 1e-9);
        EXPECT_NEAR(c.expected.z(), out.z(), 1e-9);
    }
}

TEST(AirshowNames, TheTableKnowsEveryIdInItsOrder)
{
    AvAcroTypeNameTable table;
    aerotest::CaptureLog log;
    EXPECT_EQ(40, table.GetN());
    EXPECT_EQ(1, table.Verify());
    EXPECT_EQ(3, table.GetIdFromName("DeltaLoop"));
    EXPECT_EQ(-1, table.GetIdFromName("deltaloop"));
    EXPECT_STREQ("BombBurstDownward-6Sihp", table.GetNameFromId(14));
    EXPECT_EQ(nullptr, table.GetNameFromId(41));
    EXPECT_STREQ("BomberTo5-4Split", AvGetManoeuvreName(37));
    EXPECT_EQ(nullptr, AvGetManoeuvreName(0));
}

// A collision shell of a box 6 x 8 x 0 m, which makes a team spacing of
// 4.5 m.
KWRESULT ReadSpacingShell(KwShellVisual &shell)
{
    if (shell.BeginReadSrf() != KWOK) {
        return KWERR;
    }
    for (const char *line : {"SURF", "V 0 0 0", "V 6 0 0", "V 6 8 0", "F", "V 0 1 2", "E", "E"}) {
        shell.ReadSrfLine(line);
    }
    shell.EndReadSrf();
    return KWOK;
}

// A team position and the slot expected of it, in spacings.
struct PositionSlot
{
    int position;
    KwVec3 slot;
};

template <int N>
void ExpectSlots(const KwVec3 *slots, const PositionSlot (&cases)[N])
{
    for (const PositionSlot &c : cases) {
        EXPECT_NEAR(0.0, (slots[c.position] - c.slot).Length(), 1e-9) << "position " << c.position;
    }
}

// A sample airplane flown at a speed, and the decision expected of it.
struct SampleCase
{
    const char *sample;
    double speed;
    int expected;
};

// A team of the sample trainer flying level along +z at 1000 m.
class Team : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, aerotest::LoadSample(p, "teamjet"));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, 140.0);
    }
    AvAirplane *Add(int manoeuvre, int position)
    {
        return Add(p, manoeuvre, position);
    }
    // An airplane of the given data on an air-show control.
    AvAirplane *Add(AvAirplaneProperty &data, int manoeuvre, int position)
    {
        AvAirplane *a = f.Add(data);
        AvAirshowControl *c = new AvAirshowControl;
        c->state.manoeuvreId = manoeuvre;
        c->state.teamPosition = position;
        a->SetAutopilot(c);
        return a;
    }
    static AvAirshowControl &Control(AvAirplane *a)
    {
        return *AvGetAirshowControl(a);
    }
    // The trainer leading the manoeuvre at the speed given, 1,000 m up, its
    // wait before the figure run down by a decision.
    AvAirplane *TrainerLeaderStarted(int manoeuvre, double speed, double timer)
    {
        AvAirplaneProperty q;
        EXPECT_EQ(1, aerotest::LoadSample(q, "proptrainer"));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, speed);
        AvAirplane *leader = Add(q, manoeuvre, 1);
        Control(leader).state.timer = timer;
        Decide(leader);
        return leader;
    }
    // A leader of the manoeuvre looping down 60 degrees (at 150 m/s unless
    // given), wings level 400 m up, where its floor takes the dive over.
    AvAirplane *LeaderInALowDive(int manoeuvre, double speed = 150.0)
    {
        AvAirplane *leader = Add(manoeuvre, 1);
        Control(leader).state.loopPhase = 1;
        AvAirplaneProperty &q = leader->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 400.0, 0.0), KwAttitude(0.0, -60.0 * kDeg, 0.0));
        q.SetVelocity(KwVec3(0.0, -speed * sin(60.0 * kDeg), speed * cos(60.0 * kDeg)));
        Control(leader, 0);
        return leader;
    }
    // A plain wingman (a formation autopilot) of the leader.
    AvFormation *PlainWingman(AvAirplane *leader, AvAirplane *&member)
    {
        member = f.Add(p);
        AvFormation *w = new AvFormation;
        w->SetLeader(leader);
        member->SetAutopilot(w);
        return w;
    }
    // The leader's team entries 0..n-1 are the given airplanes.
    static void MakeTeam(AvAirshowControl &c, AvAirplane *const *members, int n)
    {
        for (int k = 0; k < n; ++k) {
            c.SetTeamMember(k, members[k]);
        }
    }
    void Attitude(AvAirplane *a, double pitchDegrees, double bankDegrees, double altitude = 1000.0)
    {
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(q.GetPosition().x(), altitude, q.GetPosition().z()),
                                 KwAttitude(0.0, pitchDegrees * kDeg, bankDegrees * kDeg));
    }
    int Decide(AvAirplane *a)
    {
        return a->GetAutopilot()->MakeDecision(*a, &f.sim, kStep);
    }
    int Control(AvAirplane *a, int)
    {
        return a->GetAutopilot()->ApplyControl(*a, &f.sim, kStep);
    }
    // The slot a member ends in (the last of its transitions, or its slot),
    // in spacings.
    static KwVec3 FinalSlot(AvAirplane *a, double spacing)
    {
        const AvFormation &w = Control(a);
        return (w.numTransitions > 0 ? w.transitions[w.numTransitions - 1] : AvShowGetSlot(w)) / spacing;
    }
    // Positions 1 to n on the manoeuvre, the leader on the shell of
    // ReadSpacingShell (span 6 m, spacing 4.5 m); 1, or 0 where the shell
    // is missing.
    int TeamOnSpacingShell(AvAirplane **team, int n, int manoeuvre)
    {
        if (ReadSpacingShell(spacingShell) != KWOK) {
            return 0;
        }
        for (int k = 0; k < n; ++k) {
            team[k] = Add(manoeuvre, k + 1);
        }
        MakeTeam(Control(team[0]), team, n);
        team[0]->SetCollisionShell(&spacingShell);
        return 1;
    }
    // A nine-ship on the manoeuvre, the leader on the shell of
    // ReadSpacingShell and the wingmen in the table's slots; the spacing,
    // or 0 where the shell or a slot is missing.
    double NineInSlots(AvAirplane **team, int manoeuvre, int (*table)(KwVec3 &, int, double))
    {
        if (TeamOnSpacingShell(team, 9, manoeuvre) != 1) {
            return 0.0;
        }
        const double s = AvShowSpacing(*team[0]);
        for (int k = 2; k <= 9; ++k) {
            KwVec3 slot;
            if (table(slot, k, s) != 1) {
                return 0.0;
            }
            AvShowSetSlot(Control(team[k - 1]), slot);
        }
        return s;
    }

    KwShellVisual spacingShell;  // outlives the airplanes of f that point to it
    AvAirplaneProperty p;
    aerotest::Flight f;
};

TEST_F(Team, AWingmanOnALandingAutopilotIsNotReattached)
{
    AvAirplane *leader = Add(0, 1);
    AvAirplane *lander = f.Add(p);
    lander->SetAutopilot(new AvLandingAutopilot);
    EXPECT_EQ(0, AvSetSlotFromPresentPosition(leader, lander));
    AvAirplane *wingman = Add(0, 2);
    wingman->GetProperty().SetPosition(KwVec3(-10.0, 997.0, -20.0));
    EXPECT_EQ(1, AvSetSlotFromPresentPosition(leader, wingman));
    EXPECT_EQ(KwVec3(-10.0, -3.0, -20.0), Control(wingman).slotPosition);
    EXPECT_EQ(leader->GetSearchKey(), Control(wingman).GetLeaderKey());
    EXPECT_EQ(0, AvSetSlotFromPresentPosition(nullptr, wingman));
    EXPECT_EQ(nullptr, AvGetFormation(nullptr));
    EXPECT_EQ(nullptr, AvGetAirshowControl(lander));
}

TEST_F(Team, AMemberDeletedMeanwhileIsMissingNotDangling)
{
    AvAirplane *leader = Add(0, 1), *two = Add(0, 2);
    Control(leader).SetTeamMember(1, two);
    EXPECT_EQ(two, Control(leader).GetTeamMember(&f.sim, 1));
    f.sim.DeleteAirplane(two);
    EXPECT_EQ(nullptr, Control(leader).GetTeamMember(&f.sim, 1));
    EXPECT_EQ(nullptr, Control(leader).GetTeamMember(&f.sim, 9));
}

// Saved as the plain formation it is underneath: the manoeuvre is lost.
TEST_F(Team, AnAirshowControlIsSavedAndReadBackAsAPlainFormation)
{
    aerotest::ScratchFolder folder("airshowintention");
    AvAirplane *leader = Add(2, 1), *two = Add(2, 2);
    Control(two).SetLeader(leader);
    Control(two).slotPosition = KwVec3(-7.0, -1.5, -7.0);
    Control(two).syncTriggers = 0;
    const std::string path = folder.File("block.txt");
    FILE *fp = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, fp);
    two->GetAutopilot()->SaveIntentionBlock(fp, &f.sim);
    fclose(fp);
    const std::string text = folder.ReadText("block.txt");
    EXPECT_NE(std::string::npos, text.find("FORMATIO 0 -7.00 -1.50 -7.00\n")) << text;
    EXPECT_NE(std::string::npos, text.find("FOM_SYNC FALSE\n")) << text;
    fp = fopen(path.c_str(), "r");
    char first[64];
    ASSERT_NE(nullptr, fgets(first, sizeof first, fp));
    AvAutopilot *made = nullptr;
    int line = 1;
    EXPECT_EQ(1, AvAutopilot::ReadIntention(made, fp, "block.txt", line));
    fclose(fp);
    std::unique_ptr<AvAutopilot> owned(made);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(AVAUTOPILOT_FORMATION, made->GetType());
    EXPECT_EQ(KwVec3(-7.0, -1.5, -7.0), static_cast<AvFormation *>(made)->slotPosition);
}

TEST_F(Team, TheSlowRollMovesOnAtItsRollAngles)
{
    AvAirplane *a = Add(2, 1);
    AvAirshowState &m = Control(a).state;
    m.timer = 0.0;
    Attitude(a, 2.0, 4.0);
    Decide(a);
    EXPECT_EQ(0, m.rollPhase) << "not level within 3 degrees of bank";
    Attitude(a, 2.0, 2.0, 1234.0);
    Decide(a);
    EXPECT_EQ(1, m.rollPhase);
    EXPECT_DOUBLE_EQ(1234.0, m.entryAltitude);
    const struct {
        double pitch, bank;
        int phase;
    } steps[] = {{24.0, 0.0, 1}, {26.0, 0.0, 2}, {20.0, 176.0, 2}, {20.0, 178.0, 3}, {0.0, 4.0, 3}, {0.0, 2.0, 10}};
    for (const auto &s : steps) {
        Attitude(a, s.pitch, s.bank);
        Decide(a);
        EXPECT_EQ(s.phase, m.rollPhase) << "pitch " << s.pitch << " bank " << s.bank;
    }
    for (int i = 0; i < 319; ++i) {
        Decide(a);
    }
    EXPECT_EQ(0, m.manoeuvreDone) << "the end delay is 8 s";
    Decide(a);
    Decide(a);
    EXPECT_EQ(1, m.manoeuvreDone);
}

// The roll's first half records the altitude from the band of the bank on;
// the second half's expected altitude comes from those entries.
TEST_F(Team, TheSlowRollRecordsItsAltitudesPerTenDegreesOfBank)
{
    AvAirplane *a = Add(2, 1);
    AvAirshowState &m = Control(a).state;
    m.rollPhase = 2;
    for (double &h : m.rollAltitudes) {
        h = -1.0;
    }
    Attitude(a, 10.0, 35.0, 1100.0);
    Decide(a);
    EXPECT_DOUBLE_EQ(-1.0, m.rollAltitudes[2]);
    for (int k = 3; k < AVAIRSHOW_NUM_ALTITUDE; ++k) {
        EXPECT_DOUBLE_EQ(1100.0, m.rollAltitudes[k]) << k;
    }
}

// Up the loop the altitudes go in from the front of the table, over the top
// (inverted, pitch falling again) from the back.
TEST_F(Team, TheDeltaLoopRecordsUpAndOverTheTopAndComesDown)
{
    AvAirplane *a = Add(3, 1);
    AvAirshowState &m = Control(a).state;
    m.timer = 0.0;
    Attitude(a, 1.0, 0.5, 1000.0);
    Decide(a);
    ASSERT_EQ(1, m.loopPhase);
    Attitude(a, 45.0, 0.0, 1200.0);
    Decide(a);
    EXPECT_DOUBLE_EQ(1000.0, m.loopAltitudes[3]);
    EXPECT_DOUBLE_EQ(1200.0, m.loopAltitudes[4]);
    EXPECT_DOUBLE_EQ(1200.0, m.loopAltitudes[8]);
    EXPECT_DOUBLE_EQ(1000.0, m.loopAltitudes[9]);
    Attitude(a, 30.0, 180.0, 1500.0);  // loop angle 150 degrees
    Decide(a);
    EXPECT_DOUBLE_EQ(1000.0, m.loopAltitudes[13]);
    EXPECT_DOUBLE_EQ(1500.0, m.loopAltitudes[14]);
    EXPECT_DOUBLE_EQ(1500.0, m.loopAltitudes[17]);
    Attitude(a, -79.0, 0.0, 1100.0);
    Decide(a);
    EXPECT_EQ(1, m.loopPhase);
    Attitude(a, -81.0, 0.0, 1050.0);
    Decide(a);
    EXPECT_EQ(2, m.loopPhase);
    Attitude(a, -1.0, 0.0, 1000.0);
    Decide(a);
    EXPECT_EQ(3, m.loopPhase);
    EXPECT_DOUBLE_EQ(6.0, m.timer2);
}

// The trainer entering a loop at 55 m/s pulls about 3.5 x (55 / 68.6)^2
// = 2.2 G of the 3.5 it pulls at its own 68.6 m/s entry: over the top it
// would come at 55 x 1.2 / 3.2 = 21 m/s, short of its 25.5 m/s stall
// speed, and hang there. It climbs and dives instead, never on its back:
// pushing over at half a G from a 45 degree climb and pulling out of the
// 45 degree dive. At 70 m/s (3.6 G: 70 x 2.6 / 4.6 = 40 m/s over the top)
// it loops. So the burst of six's leader and the trail-to-diamond roll's
// (whose wingmen keep formation on it): looping, a light tourer's trail
// hung on its propellers over the top, seconds and at worst minutes.
TEST_F(Team, ADeltaLoopThatWouldHangOverTheTopClimbsAndDivesInstead)
{
    const struct {
        const char *what;
        double speed;
        int manoeuvre, position;
        double climbs;
    } cases[] = {
        {"delta loop at 70 m/s", 70.0, 3, 1, 0.0},
        {"delta loop at 55 m/s", 55.0, 3, 1, 1.0},
        {"burst of six at 70 m/s", 70.0, 29, 1, 0.0},
        {"burst of six at 55 m/s", 55.0, 29, 1, 1.0},
        {"trail to diamond at 70 m/s", 70.0, 9, 1, 0.0},
        {"trail to diamond at 55 m/s", 55.0, 9, 1, 1.0},
        {"trail to diamond's wingman at 55 m/s", 55.0, 9, 2, 0.0},
    };
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, "proptrainer"));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *a = Add(q, c.manoeuvre, c.position);
        AvAirshowState &m = Control(a).state;
        m.timer = 0.5 * kStep;
        Decide(a);
        EXPECT_EQ(c.climbs, m.valueC) << c.what;
        if (c.climbs < 0.5) {
            continue;
        }
        Decide(a);
        ASSERT_EQ(1, m.loopPhase) << c.what;
        const AvAirplaneControllers &k = a->GetProperty().controllers;
        // Pulling (what it can at 50 m/s, above 1 G) up to 45 degrees and
        // out of the dive, half a G between.
        const struct {
            double path_deg;
            int phase;
            int pulls;
        } steps[] = {{30.0, 1, 1}, {46.0, 1, 0}, {0.0, 1, 0}, {-44.0, 1, 0}, {-46.0, 2, 1}};
        for (const auto &st : steps) {
            AvAirplaneProperty &p = a->GetProperty();
            const double path = st.path_deg * kDeg;
            p.SetPositionAndAttitude(p.GetPosition(), KwAttitude(0.0, path, 0.0));
            p.SetVelocity(KwVec3(0.0, 50.0 * sin(path), 50.0 * cos(path)));
            Decide(a);
            EXPECT_EQ(st.phase, m.loopPhase) << c.what << " at " << st.path_deg;
            Control(a, 0);
            if (st.pulls == 1) {
                EXPECT_LT(1.0, k.gControllerTarget) << c.what << " at " << st.path_deg;
            } else {
                EXPECT_DOUBLE_EQ(0.5, k.gControllerTarget) << c.what << " at " << st.path_deg;
            }
        }
    }
}

// A wingman in its slot, flying parallel to its leader at 160 m/s, whose
// path turns sideways at 1 degree a second and nothing else: the bank law
// asks for a roll against that turn in proportion to its track-rate
// damping. In the delta loop and the upward burst of six, with the leader
// beyond 60 degrees of pitch or on its back, the wingman steers with two
// fifths of that damping, so it asks for two fifths of the roll it would
// behind a leader flying no figure (wingmen rolled about the nose at the
// loop's angle of attack slip, and at the full damping a generated
// fighter's rocked their wings 45 degrees either way over the top). Lower
// in the loop, and in the other loops, the roll is the same.
TEST_F(Team, DeltaLoopAndBurstWingmenDampTheirTrackRateLessOverTheTop)
{
    const struct {
        const char *what;
        int manoeuvre;
        double pitch, bank;  // degrees
        double share;
    } cases[] = {
        {"delta loop, 70 degrees up", 3, 70.0, 0.0, 0.4},
        {"delta loop, on its back over the top", 3, 0.0, 180.0, 0.4},
        {"delta loop, 70 degrees down", 3, -70.0, 0.0, 0.4},
        {"delta loop, 30 degrees up", 3, 30.0, 0.0, 1.0},
        {"delta loop, 50 degrees down", 3, -50.0, 0.0, 1.0},
        {"burst of six, 70 degrees up", 29, 70.0, 0.0, 0.4},
        {"burst of six, on its back over the top", 29, 10.0, 180.0, 0.4},
        {"trail to diamond, 70 degrees up", 9, 70.0, 0.0, 1.0},
        {"five-four split, 70 degrees up", 37, 70.0, 0.0, 1.0},
    };
    // The angle (rad) the wingman is asked to roll through behind a leader
    // (with or without a figure) in the given attitude.
    const auto rollAsked = [this](AvAirplane *leader, double pitch, double bank) {
        const KwAttitude attitude(0.0, pitch * kDeg, bank * kDeg);
        KwVec3 forward;
        attitude.ComputeForward(forward);
        AvAirplaneProperty &q = leader->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 1000.0, 0.0), attitude);
        q.SetVelocity(forward * 160.0);
        AvAirplane *member = nullptr;
        AvFormation *w = PlainWingman(leader, member);
        w->slotPosition = KwVec3(-10.0, 0.0, -20.0);
        KwVec3 at;
        q.GetMatrix().Transform(at, w->slotPosition, 1.0);
        AvAirplaneProperty &m = member->GetProperty();
        m.SetPositionAndAttitude(at, attitude);
        m.SetVelocity(forward * 160.0);
        w->laws.prevLateralOffset = w->slotPosition.x();
        w->laws.prevTrackAngle = 1.0 * kDeg * kStep;
        EXPECT_EQ(1, w->ApplyControl(*member, &f.sim, kStep));
        KwVec3 up;
        attitude.ComputeUp(up);
        const double roll = acos(KwClamp(KwDot3(up, m.controllers.bankControllerUpVector), -1.0, 1.0));
        f.sim.DeleteAirplane(member);
        return roll;
    };
    for (const auto &c : cases) {
        AvAirplane *plain = f.Add(p);
        const double full = rollAsked(plain, c.pitch, c.bank);
        f.sim.DeleteAirplane(plain);
        ASSERT_LT(1.0 * kDeg, full) << c.what;
        AvAirplane *leader = Add(c.manoeuvre, 1);
        EXPECT_NEAR(c.share, rollAsked(leader, c.pitch, c.bank) / full, 1e-6) << c.what;
        f.sim.DeleteAirplane(leader);
    }
}

// After the trail-to-diamond's loop the leader starts the formation's roll
// only once every wingman flies parallel to it: in the roll each keeps its
// heading, and one still turning in on its slot would cross its neighbour.
TEST_F(Team, TheTrailToDiamondRollWaitsForAParallelFormation)
{
    const struct {
        double headingDegrees;  // the wingman's, the leader flying 0
        int rolls;
    } cases[] = {{0.0, 1}, {-1.0, 1}, {4.0, 0}, {-4.0, 0}, {179.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(9, 1), *five = Add(9, 5);
        AvAirplane *const team[] = {leader, nullptr, nullptr, nullptr, five};
        MakeTeam(Control(leader), team, 5);
        Control(leader).state.loopPhase = 10;
        AvAirplaneProperty &q = five->GetProperty();
        q.SetPositionAndAttitude(KwVec3(-15.0, 1000.0, -15.0), KwAttitude(c.headingDegrees * kDeg, 0.0, 0.0));
        Decide(leader);
        EXPECT_EQ(c.rolls == 1 ? 11 : 10, Control(leader).state.loopPhase) << c.headingDegrees << " degrees";
        EXPECT_EQ(c.rolls == 1 ? 11 : 0, Control(five).state.loopPhase) << c.headingDegrees << " degrees";
        f.sim.DeleteAirplane(leader);
        f.sim.DeleteAirplane(five);
    }
}

// The trail-to-diamond's wingmen fly the loop in formation; over a slow top
// they lie on their backs a hair either side of the inverted (179 and -179
// degrees), and their floors take them out of the dive. Both roll upright
// through their leader's side, positive banks (negative for a mirrored
// leader), whatever their own: a quarter of a second into the roll they
// lie within the 2 degrees they started apart, and they come out of the
// dive on one heading. Each rolled the shorter way, mirrored wingmen
// turned in toward each other as they pulled out.
TEST_F(Team, TheTrailToDiamondsFloorsRollTheWingmenUprightThroughTheLeadersSide)
{
    const double dive = -70.0 * kDeg, speed = 150.0, height = 400.0;
    for (double turn : {1.0, -1.0}) {
        AvAirplane *leader = Add(9, 1);
        Attitude(leader, 0.0, 0.0, 3000.0);
        Control(leader).state.turnDirection = turn;
        AvAirplane *wingmen[2] = {Add(9, 2), Add(9, 3)};
        const double bankDeg[2] = {179.0, -179.0};
        for (int k = 0; k < 2; ++k) {
            AvAirplaneProperty &q = wingmen[k]->GetProperty();
            q.SetPositionAndAttitude(KwVec3(600.0 * (k + 1), height, 0.0), KwAttitude(0.0, dive, bankDeg[k] * kDeg));
            q.SetVelocity(KwVec3(0.0, speed * sin(dive), speed * cos(dive)));
            Control(wingmen[k]).SetLeader(leader);
        }
        f.Run(0.25);
        double bank[2];
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(1, Control(wingmen[k]).IsHeldByFloor()) << turn << " wingman " << k;
            bank[k] = AvShowBank(*wingmen[k]) / kDeg;
            EXPECT_TRUE(turn * bank[k] > 90.0 && turn * bank[k] < 179.0) << turn << " wingman " << k << " " << bank[k];
        }
        EXPECT_NEAR(bank[0], bank[1], 2.0) << turn;
        f.Run(3.0);
        for (int k = 0; k < 2; ++k) {
            EXPECT_LT(fabs(AvShowBank(*wingmen[k])), 10.0 * kDeg) << turn << " wingman " << k;
        }
        const double apart = remainder(AvShowHeading(*wingmen[0]) - AvShowHeading(*wingmen[1]), 2.0 * KW_PI);
        EXPECT_LT(fabs(apart), 2.0 * kDeg) << turn;
        f.sim.DeleteAirplane(wingmen[0]);
        f.sim.DeleteAirplane(wingmen[1]);
        f.sim.DeleteAirplane(leader);
    }
}

// The trail-to-diamond team loops each airplane on its own when its loop
// comes over the top below 0.42 of its stall speed. Made-up airplanes:
// one pulling 1000 G turns its loop within a radius of 100^2/(9.81*1000),
// about 1 m, and comes over the top at about its entry speed, 100 m/s: its
// team keeps formation against a stall speed of 200 m/s (0.42 of it 84)
// and loops alone against 300 (126). One holding 6 G throughout loses at
// most what a circle of the entry radius, 150^2/(9.81*5), would climb: it
// comes over at no less than 150*sqrt(1-4/5), 67 m/s, and no more than
// 150: formation against 150 (63), alone against 400 (168). One that can
// pull only 0.5 G never rises into the loop: no top, formation.
TEST(TrailLoops, TheTeamLoopsAloneWhenTheTopComesBelowTheStallSpeedsShare)
{
    const struct {
        double entrySpeed, loopG, entryG, stallSpeed;
        int alone;
    } cases[] = {
        {100.0, 1000.0, 1.0e6, 200.0, 0}, {100.0, 1000.0, 1.0e6, 300.0, 1}, {150.0, 6.0, 1.0e6, 150.0, 0},
        {150.0, 6.0, 1.0e6, 400.0, 1},    {100.0, 4.0, 0.5, 300.0, 0},      {0.0, 4.0, 4.0, 50.0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.alone, AvShowTrailLoopsAlone(c.entrySpeed, c.loopG, c.entryG, c.stallSpeed))
            << c.entrySpeed << " m/s, " << c.loopG << " G, stall " << c.stallSpeed;
    }
    EXPECT_NEAR(100.0, AvShowLiftLimitedLoopTopSpeed(100.0, 1000.0, 1.0e6), 1.0);
    const double top = AvShowLiftLimitedLoopTopSpeed(150.0, 6.0, 1.0e6);
    EXPECT_GT(top, 67.0);
    EXPECT_LT(top, 150.0);
    EXPECT_DOUBLE_EQ(0.0, AvShowLiftLimitedLoopTopSpeed(100.0, 4.0, 0.5));
}

// In the upward burst of six 2 and 3 close in on the way down behind a
// leader with the lift for the loop's pull; behind one too slow for it
// (whose floor may roll it upright) they move out to its side instead.
TEST_F(Team, TheBurstOfSixClosesInBehindALeaderWithLiftToPullAndMovesOutBehindOneWithout)
{
    for (const double speed : {140.0, 50.0}) {
        AvAirplane *leader = Add(29, 1), *two = Add(29, 2);
        AvAirplane *const team[] = {leader, two};
        MakeTeam(Control(leader), team, 2);
        Control(leader).state.loopPhase = 1;
        Control(leader).state.loopG = 3.0;
        aerotest::StartFlying(leader->GetProperty(), KwVec3(0.0, 1000.0, 0.0), 0.0, speed);
        Attitude(leader, -50.0, 180.0);
        const KwVec3 before = Control(two).slotPosition;
        Decide(leader);
        const double s = AvShowSpacing(*leader);
        const KwVec3 closed(-s, -0.2 * s, -s), out(before.x() < 0.0 ? -4.0 * s : 4.0 * s, before.y(), before.z());
        EXPECT_EQ(speed > 100.0 ? closed : out, Control(two).slotPosition) << speed << " m/s";
        f.sim.DeleteAirplane(leader);
        f.sim.DeleteAirplane(two);
    }
}

// Behind a leader too slow for the loop's pull, 2 and 3 of the burst of six
// move out to four spacings on their own sides and meet again, mirrored, in
// the pull-out. The shell's span is 6 m and its spacing 4.5 m (three
// quarters of the span): the tips of two such airplanes at any bank reach
// 3 m above and below their centres, so 3 a span and a spacing (10.5 m)
// below 2 keeps a spacing between them. It drops once: the leader moves
// the slots at every step over the top.
TEST_F(Team, TheBurstOfSixsWidenedWingmenPassOneASpanAndASpacingAboveTheOther)
{
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    AvAirplane *leader = Add(29, 1), *two = Add(29, 2), *three = Add(29, 3);
    AvAirplane *const team[] = {leader, two, three};
    MakeTeam(Control(leader), team, 3);
    leader->SetCollisionShell(&shell);
    ASSERT_DOUBLE_EQ(4.5, AvShowSpacing(*leader));
    ASSERT_DOUBLE_EQ(6.0, AvShowSpan(*leader));
    AvShowSetSlot(Control(two), KwVec3(-9.0, 0.0, 0.0));
    AvShowSetSlot(Control(three), KwVec3(9.0, 0.0, 0.0));
    Control(leader).state.loopPhase = 1;
    Control(leader).state.loopG = 3.0;
    aerotest::StartFlying(leader->GetProperty(), KwVec3(0.0, 1000.0, 0.0), 0.0, 50.0);
    Attitude(leader, -50.0, 180.0);
    for (int step = 0; step < 3; ++step) {
        Decide(leader);
        EXPECT_EQ(KwVec3(-18.0, 0.0, 0.0), Control(two).slotPosition) << "step " << step;
        EXPECT_EQ(KwVec3(18.0, -10.5, 0.0), Control(three).slotPosition) << "step " << step;
    }
    leader->SetCollisionShell(nullptr);
}

// 4 of the burst of six starts two spacings out beyond 3 in the line
// abreast. Behind a leader with the lift for the loop's pull it moves in
// behind the leader over the top (two spacings back, 0.8 of one below,
// then 0.4), as 2 and 3 close in. Behind one too slow for it, 3 moves out
// through 4's place to four spacings (18 m on the 4.5 m spacing of the
// shell, 6 m span), so 4 moves on out to six (27 m) and twice a span and
// a spacing (21 m) lower: a span and a spacing below 3, as 3 is below 2.
// It moves once; one flying in the middle moves in behind the leader.
TEST_F(Team, TheBurstOfSixsFourMovesOutBeyondAWidenedThreeAndBelowIt)
{
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    const struct {
        double speed, fourX;
        KwVec3 slot;
        int transitions;
    } cases[] = {
        {50.0, 18.0, KwVec3(27.0, -21.0, 0.0), 0},
        {50.0, -18.0, KwVec3(-27.0, -21.0, 0.0), 0},
        {140.0, 18.0, KwVec3(0.0, -3.6, -9.0), 1},
        {50.0, 0.0, KwVec3(0.0, -3.6, -9.0), 1},
    };
    for (const auto &c : cases) {
        AvAirplane *leader = Add(29, 1), *two = Add(29, 2), *three = Add(29, 3), *four = Add(29, 4);
        AvAirplane *const team[] = {leader, two, three, four};
        MakeTeam(Control(leader), team, 4);
        leader->SetCollisionShell(&shell);
        AvShowSetSlot(Control(two), KwVec3(-9.0, 0.0, 0.0));
        AvShowSetSlot(Control(three), KwVec3(9.0, 0.0, 0.0));
        AvShowSetSlot(Control(four), KwVec3(c.fourX, 0.0, 0.0));
        Control(leader).state.loopPhase = 1;
        Control(leader).state.loopG = 3.0;
        aerotest::StartFlying(leader->GetProperty(), KwVec3(0.0, 1000.0, 0.0), 0.0, c.speed);
        Attitude(leader, -50.0, 180.0);
        for (int step = 0; step < 3; ++step) {
            Decide(leader);
            EXPECT_NEAR(0.0, (Control(four).slotPosition - c.slot).Length(), 1e-9)
                << c.speed << " m/s, 4 at " << c.fourX << ", step " << step;
            EXPECT_EQ(c.transitions, Control(four).numTransitions) << c.speed << " m/s, 4 at " << c.fourX;
        }
        leader->SetCollisionShell(nullptr);
        for (AvAirplane *member : team) {
            f.sim.DeleteAirplane(member);
        }
    }
}

// In the swan bend every member flies the loop itself; in the five-four
// split the members keep formation for the split to move them.
TEST_F(Team, TheSwanBendsMembersLoopThemselvesTheSplitsKeepFormation)
{
    const struct {
        int id, loopPhase;
    } cases[] = {{35, 1}, {37, 0}};
    for (const auto &c : cases) {
        AvAirplane *wingman = Add(c.id, 2);
        Control(wingman).state.timer = 0.0;
        Attitude(wingman, 0.0, 0.0);
        Decide(wingman);
        EXPECT_EQ(c.loopPhase, Control(wingman).state.loopPhase) << "manoeuvre " << c.id;
    }
}

// A mirrored team rolls and turns the other way.
TEST_F(Team, AMirroredTeamRollsAndTurnsTheOtherWay)
{
    for (double direction : {1.0, -1.0}) {
        AvAirplane *a = Add(2, 1);
        AvAirshowState &m = Control(a).state;
        m.turnDirection = direction;
        m.rollPhase = 2;
        Attitude(a, 30.0, 0.0);
        Control(a, 0);
        EXPECT_GT(a->GetProperty().GetAileron() * direction, 0.0) << direction;
        AvAirplane *b = Add(10, 1);
        AvAirshowState &n = Control(b).state;
        n.turnDirection = direction;
        n.rollPhase = 1;
        Control(b, 0);
        EXPECT_DOUBLE_EQ(0.5 * direction, b->GetProperty().GetAileron());
    }
}

// The 360-degree turn opens its trail into line abreast only once the
// leader has rolled into the turn: moved sideways as the leader rolled in,
// the members on one side rolled away from the turn and fell far outside
// it, those on the other rolled in early and fell inside and low. The
// members' smoke still starts with the roll-in.
TEST_F(Team, The360sLineAbreastOpensOnceTheLeaderHasRolledIn)
{
    AvAirplane *team[3];
    ASSERT_EQ(1, TeamOnSpacingShell(team, 3, 6));
    for (int k = 1; k < 3; ++k) {
        AvShowSetSlot(Control(team[k]), KwVec3(0.0, -2.0 * k, -20.0 * k));
    }
    AvAirshowState &m = Control(team[0]).state;
    m.turnValue[0] = 60.0 * kDeg;
    m.turnDirection = 1.0;
    m.timer = 0.01;
    Decide(team[0]);
    ASSERT_EQ(1, m.turnPhase);
    const double r = AvShowCollisionRadius(*team[0]);
    ASSERT_GT(r, 1.0);
    const struct {
        double bankDeg, slotX2, slotX3;
    } cases[] = {{0.0, 0.0, 0.0}, {30.0, 0.0, 0.0}, {40.0, 0.0, 0.0}, {60.0, -r, r}};
    for (const auto &c : cases) {
        Attitude(team[0], 0.0, c.bankDeg);
        Decide(team[0]);
        EXPECT_EQ(1, m.turnPhase) << c.bankDeg;
        EXPECT_EQ(1, Control(team[1]).state.turnPhase) << "smoking from the roll-in, " << c.bankDeg;
        EXPECT_DOUBLE_EQ(c.slotX2, AvShowGetSlot(Control(team[1])).x()) << c.bankDeg;
        EXPECT_DOUBLE_EQ(c.slotX3, AvShowGetSlot(Control(team[2])).x()) << c.bankDeg;
        EXPECT_DOUBLE_EQ(-40.0, AvShowGetSlot(Control(team[2])).z()) << "the depth kept, " << c.bankDeg;
    }
}

// The downward bomb burst of six hands the start down the team; a team of
// one is its own last airplane.
TEST_F(Team, TheBombBurstHandsTheStartOnAndEndsOnTheLast)
{
    AvAirplane *team[3] = {Add(14, 1), Add(14, 2), Add(14, 3)};
    for (AvAirplane *a : team) {
        MakeTeam(Control(a), team, 3);
    }
    Control(team[0]).state.timer = 0.01;
    Decide(team[0]);
    EXPECT_EQ(11, Control(team[0]).state.burstPhase);
    EXPECT_EQ(10, Control(team[1]).state.burstPhase);
    EXPECT_DOUBLE_EQ(3.0, Control(team[1]).state.timer) << "3 s after, not 1.6 s";
    EXPECT_EQ(team[1]->GetSearchKey(), Control(team[2]).GetLeaderKey());
    EXPECT_EQ(0, Control(team[0]).state.manoeuvreDone);

    AvAirplane *alone = Add(14, 1);
    Control(alone).state.timer = 0.01;
    Decide(alone);
    EXPECT_EQ(1, Control(alone).state.manoeuvreDone) << "a team of one";
}

// The delta roll's and the bursts' steep banks are commanded as the figure
// gives them, also where the airplane, slow, cannot hold them level.
TEST_F(Team, TheSteepBanksOfTheFiguresAreCommandedAsTheyAreGiven)
{
    const struct {
        const char *name;
        int manoeuvre;
        double bankDeg;
    } cases[] = {{"delta roll of 80 degrees", 4, 80.0}, {"break turn of the burst of six", 14, 70.0},
                 {"break turn of the burst of four", 13, 70.0}};
    for (const auto &c : cases) {
        AvAirplane *a = Add(c.manoeuvre, 1);
        AvAirplane *team[1] = {a};
        MakeTeam(Control(a), team, 1);
        AvAirshowState &m = Control(a).state;
        m.deltaRollPhase = 1;
        m.deltaRollAngle = c.bankDeg * kDeg;
        m.burstPhase = c.manoeuvre == 14 ? 14 : 11;
        m.valueB = KW_PI;  // the burst of four has rolled its half roll
        aerotest::StartFlying(a->GetProperty(), KwVec3(0, 1000, 0), 0.0, 60.0);
        Control(a, 0);
        const AvAirplaneControllers &k = a->GetProperty().controllers;
        ASSERT_EQ(1, k.bankControllerOn) << c.name;
        KwVec3 up;
        KwAttitude(0.0, 0.0, c.bankDeg * kDeg).ComputeUp(up);
        KwVec3 mirrored;
        KwAttitude(0.0, 0.0, -c.bankDeg * kDeg).ComputeUp(mirrored);
        const double off = fmin((k.bankControllerUpVector - up).Length(), (k.bankControllerUpVector - mirrored).Length());
        EXPECT_NEAR(0.0, off, 1e-6) << c.name;
    }
}

// Before its break in the burst of four, the leader holds its pitch at 10
// degrees; a member that took the start from it climbs on a path of 10
// degrees through the vertical-speed law, its load factor 1 + (v sin 10 deg
// - its climb rate) / 10 s wings level: at 140 m/s that is 1 G on the
// 10-degree path (climbing 24.31 m/s) and 1 + (24.31 - 47.88) / 10 =
// -1.357 G climbing at 20 degrees, back down toward it.
TEST_F(Team, TheBurstOfFoursNextAirplaneClimbsOnATenDegreePathNotOnItsPitch)
{
    const struct {
        int position;
        double pathDeg, g;
    } cases[] = {{2, 10.0, 1.0}, {3, 20.0, 1.0 + (140.0 * sin(10.0 * kDeg) - 140.0 * sin(20.0 * kDeg)) / 10.0}};
    ASSERT_NEAR(-1.357, cases[1].g, 1e-3);
    for (const auto &c : cases) {
        AvAirplane *a = Add(13, c.position);
        Control(a).state.burstPhase = 10;
        Control(a).state.timer = 1.0;
        const KwAttitude climb(0.0, c.pathDeg * kDeg, 0.0);
        KwVec3 forward;
        climb.ComputeForward(forward);
        a->GetProperty().SetPositionAndAttitude(KwVec3(0, 1000, 0), climb);
        a->GetProperty().SetVelocity(forward * 140.0);
        Control(a, 0);
        const AvAirplaneControllers &k = a->GetProperty().controllers;
        EXPECT_EQ(0, k.pitchControllerOn) << "position " << c.position;
        ASSERT_EQ(1, k.gControllerOn) << "position " << c.position;
        EXPECT_NEAR(c.g, k.gControllerTarget, 1e-9) << "position " << c.position;
        f.sim.DeleteAirplane(a);
    }
    AvAirplane *leader = Add(13, 1);
    Control(leader).state.burstPhase = 10;
    Control(leader).state.timer = 1.0;
    Control(leader, 0);
    EXPECT_EQ(1, leader->GetProperty().controllers.pitchControllerOn);
    EXPECT_DOUBLE_EQ(10.0 * kDeg, leader->GetProperty().controllers.pitchControllerTarget);
}

// The star cross ends its chain when the next airplane flies another pilot:
// nobody is then told to finish, and the show is left to its backstop.
TEST_F(Team, AChainEndsAtAnAirplaneWithAnotherPilot)
{
    AvAirplane *leader = Add(28, 1), *other = f.Add(p);
    other->SetAutopilot(new AvFormation);
    AvAirplane *team[2] = {leader, other};
    MakeTeam(Control(leader), team, 2);
    Control(leader).state.burstPhase = 10;
    Control(leader).state.timer = 0.01;
    Decide(leader);
    EXPECT_EQ(11, Control(leader).state.burstPhase);
    EXPECT_EQ(0, Control(leader).state.timer2 > 0.0 ? 1 : 0);
}

// The rain fall's leader turns alone when position 4 is missing.
TEST_F(Team, TheRainFallLeaderTurnsAloneWithoutItsSlot)
{
    AvAirplane *leader = Add(24, 1);
    AvAirplane *team[1] = {leader};
    MakeTeam(Control(leader), team, 1);
    Control(leader).state.timer = 0.01;
    Decide(leader);
    EXPECT_EQ(1, Control(leader).state.deltaRollPhase);
    EXPECT_DOUBLE_EQ(140.0, Control(leader).state.entrySpeed);
}

// The level break's arrow replaces a wingman's pending slot changes, so the
// three steps always fit the queue.
TEST_F(Team, TheLevelBreakArrowReplacesTheQueue)
{
    AvAirplane *leader = Add(21, 1), *two = Add(21, 2);
    AvAirplane *team[2] = {leader, two};
    MakeTeam(Control(leader), team, 2);
    Control(two).AddTransition(KwVec3(1, 1, 1));
    Control(two).AddTransition(KwVec3(2, 2, 2));
    Control(leader).state.rollPhase = 1;
    two->GetProperty().SetPosition(KwVec3(0.0, 1020.0, -20.0));
    Decide(leader);
    EXPECT_EQ(2, Control(leader).state.rollPhase);
    EXPECT_EQ(3, Control(two).numTransitions);
    EXPECT_DOUBLE_EQ(Control(two).slotPosition.x() / 1.5, Control(two).transitions[2].x());
}

// The level break's rollers rejoin mirrored, at one height, and may run
// past their wide slots toward the leader's track: 3 makes for its wide
// slot a span and a spacing below 2's. The shell's span is 6 m and its
// spacing 4.5 m, so the arrow's 2 and 3 at a spacing aside, 0.6 below and
// 2.8 behind open to 1.5 spacings aside (6.75 m, -2.7 m, -12.6 m) and 3
// lies 10.5 m lower (-13.2 m); it comes level at the first step in, at
// 1.25 spacings aside (5.625 m), and closes to a spacing (4.5 m).
TEST_F(Team, TheLevelBreaksRollersRejoinTheWideArrowASpanAndASpacingApartInHeight)
{
    AvAirplane *team[3];
    ASSERT_EQ(1, TeamOnSpacingShell(team, 3, 21));
    AvAirplane *leader = team[0], *two = team[1], *three = team[2];
    ASSERT_DOUBLE_EQ(4.5, AvShowSpacing(*leader));
    ASSERT_DOUBLE_EQ(6.0, AvShowSpan(*leader));
    Control(leader).state.rollPhase = 1;
    two->GetProperty().SetPosition(KwVec3(-10.0, 1020.0, -20.0));
    three->GetProperty().SetPosition(KwVec3(10.0, 1020.0, -20.0));
    Decide(leader);
    ASSERT_EQ(2, Control(leader).state.rollPhase);
    EXPECT_NEAR(0.0, (Control(two).slotPosition - KwVec3(-6.75, -2.7, -12.6)).Length(), 1e-9);
    EXPECT_NEAR(0.0, (Control(three).slotPosition - KwVec3(6.75, -13.2, -12.6)).Length(), 1e-9);
    const AvFormation &w = Control(three);
    ASSERT_EQ(3, w.numTransitions);
    const KwVec3 steps[] = {KwVec3(5.625, -2.7, -12.6), KwVec3(5.0625, -2.7, -12.6), KwVec3(4.5, -2.7, -12.6)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(0.0, (w.transitions[i] - steps[i]).Length(), 1e-9) << "step " << i;
    }
    leader->SetCollisionShell(nullptr);
}

// The level break's rollers climb to their roll's height, 10 m and what
// they fall at 0 G in the second half of the roll, within 10 s, and at no
// less than 5 m/s. The team jet rolls at the break's 135 degrees a second:
// half a roll in 1.33 s, 10 + 0.5 x 9.807 x 1.33^2 = 18.7 m, 5 m/s. The
// transport rolls 40 degrees a second: half a roll in 4.5 s, 10 + 0.5 x
// 9.807 x 4.5^2 = 109.3 m, 10.93 m/s (at 5 m/s it took 22 s, a heavy jet
// rolling 28 degrees a second 42 s, and the level team left the box). The
// vertical-speed law asks 1 + (that rate - the climb rate) / 10 s wings
// level: climbing at 15 m/s, 1 + (5 - 15) / 10 = 0 G and 1 + (10.93 - 15)
// / 10 = 0.593 G.
TEST_F(Team, TheLevelBreaksRollersClimbToTheirRollsHeightWithinTenSeconds)
{
    const struct {
        const char *stem;
        double rollDeg, g;
    } cases[] = {{"teamjet", -1.0, 0.0}, {"transport", 40.0, 1.0 + ((10.0 + 0.5 * 9.807 * 4.5 * 4.5) / 10.0 - 15.0) / 10.0}};
    ASSERT_NEAR(0.593, cases[1].g, 1e-3);
    const double climb = 15.0, path = asin(climb / 140.0);
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, c.stem));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, 140.0);
        if (c.rollDeg > 0.0) {
            ASSERT_NEAR(c.rollDeg, q.GetMaxInputRoll() / kDeg, 0.01) << c.stem;
        } else {
            ASSERT_GE(q.GetMaxInputRoll() / kDeg, 135.0) << c.stem;
        }
        AvAirplane *roller = Add(q, 21, 2);
        roller->GetProperty().SetPositionAndAttitude(KwVec3(0, 1000, 0), KwAttitude(0.0, path, 0.0));
        roller->GetProperty().SetVelocity(KwVec3(0.0, climb, 140.0 * cos(path)));
        Control(roller).state.rollPhase = 1;
        Control(roller, 0);
        const AvAirplaneControllers &k = roller->GetProperty().controllers;
        ASSERT_EQ(1, k.gControllerOn) << c.stem;
        EXPECT_NEAR(c.g, k.gControllerTarget, 1e-3) << c.stem;
        f.sim.DeleteAirplane(roller);
    }
}

// The wingmen split when the leader's nose points straight down, or, for a
// leader too slow over the top to get there, when its dive has stopped
// steepening; a dive still steepening, or one too shallow to be the bottom
// of the loop, waits. At the split they get the leader's start speed, which
// they hold after the pull-out.
TEST_F(Team, WingmenSplitAtTheSteepestOfTheDiveWithTheLeadersStartSpeed)
{
    const struct {
        double steepest, pitch;
        int split;
    } cases[] = {{-88.0, -88.0, 1}, {-58.0, -55.0, 1}, {-58.0, -57.0, 0}, {-50.0, -60.0, 0}, {-25.0, -20.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(11, 1), *two = Add(11, 2);
        AvAirplane *team[2] = {leader, two};
        MakeTeam(Control(leader), team, 2);
        AvAirshowState &m = Control(leader).state;
        m.phase = 1;
        m.valueD = 150.0;
        m.valueB = c.steepest * kDeg;
        Attitude(leader, c.pitch, 0.0);
        Decide(leader);
        EXPECT_EQ(c.split == 1 ? 2 : 1, m.phase) << "steepest " << c.steepest << " now " << c.pitch;
        EXPECT_EQ(c.split == 1 ? 2 : 0, Control(two).state.phase);
        EXPECT_DOUBLE_EQ(c.split == 1 ? 150.0 : 0.0, Control(two).state.valueD);
    }
}

// The downward split's leader pulls 4 G through its loop; one whose loop
// would hang over the top (the trainer at 55 m/s: 21 m/s over the top
// against its 25.5 m/s stall speed, see the delta loop above) pushes over
// at half a G once past a 45 degree climb, and splits its wingmen where
// that dive stops steepening. At 70 m/s it loops.
TEST_F(Team, ADownwardSplitWhoseLoopWouldHangPushesOverFromA45DegreeClimb)
{
    // The leader climbs through 30 degrees, then (where over) 46, then is
    // at the path given.
    const struct {
        double speed;
        int over;
        double path_deg, g;
    } cases[] = {{70.0, 0, 30.0, 4.0}, {70.0, 1, 46.0, 4.0}, {70.0, 1, 0.0, 4.0},
                 {55.0, 0, 30.0, 4.0}, {55.0, 1, 46.0, 0.5}, {55.0, 1, 0.0, 0.5}};
    for (const auto &c : cases) {
        AvAirplane *leader = TrainerLeaderStarted(12, c.speed, 0.0);
        AvAirshowState &m = Control(leader).state;
        ASSERT_EQ(1, m.phase) << c.speed;
        AvAirplaneProperty &p = leader->GetProperty();
        for (double path : {30.0, c.over == 1 ? 46.0 : 30.0, c.path_deg}) {
            p.SetPositionAndAttitude(p.GetPosition(), KwAttitude(0.0, path * kDeg, 0.0));
            p.SetVelocity(KwVec3(0.0, 50.0 * sin(path * kDeg), 50.0 * cos(path * kDeg)));
            Decide(leader);
        }
        Control(leader, 0);
        EXPECT_DOUBLE_EQ(c.g, p.controllers.gControllerTarget) << c.speed << " m/s at " << c.path_deg;
    }
}

// A leader whose floor has taken the loop's dive over splits no wingman,
// though its dive has stopped steepening (60 degrees now, 63 the steepest):
// on its back at 140 m/s, 400 m up, rolling upright and pulling out costs
// more than the height left above the floor, and the floor's roll and
// pull would cross the wingmen rolling toward their far points. The
// wingmen fly out beside it instead, and the leader goes on to its
// pull-out. The same dive 1,000 m up splits them, in each downward split.
TEST_F(Team, AFloorHeldLeaderSplitsNoWingmanWhoFliesOutBesideIt)
{
    const struct {
        int manoeuvre;
        double altitude;
        int held;
    } cases[] = {{11, 400.0, 1}, {12, 400.0, 1}, {22, 400.0, 1}, {12, 1000.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(c.manoeuvre, 1), *two = Add(c.manoeuvre, 2);
        AvAirplane *team[2] = {leader, two};
        MakeTeam(Control(leader), team, 2);
        AvAirshowState &m = Control(leader).state;
        m.phase = 1;
        m.valueB = -63.0 * kDeg;
        const KwVec3 down(0.0, -140.0 * sin(60.0 * kDeg), 140.0 * cos(60.0 * kDeg));
        AvAirplaneProperty &q = leader->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, c.altitude, 0.0), KwAttitude(0.0, -60.0 * kDeg, 170.0 * kDeg));
        q.SetVelocity(down);
        AvAirshowControl &w = Control(two);
        w.SetLeader(leader);
        w.slotPosition = KwVec3(-20.0, -4.0, -20.0);
        KwVec3 at;
        q.GetMatrix().Transform(at, w.slotPosition, 1.0);
        two->GetProperty().SetPositionAndAttitude(at, q.GetAttitude());
        two->GetProperty().SetVelocity(down);
        Control(leader, 0);
        ASSERT_EQ(c.held, Control(leader).IsHeldByFloor()) << c.altitude;
        Decide(leader);
        EXPECT_EQ(2, m.phase) << c.manoeuvre << " at " << c.altitude;
        EXPECT_EQ(c.held == 1 ? 0 : 2, w.state.phase) << c.manoeuvre << " at " << c.altitude;
        Control(two, 0);
        EXPECT_EQ(c.held, w.outBeside) << c.manoeuvre << " at " << c.altitude;
        f.sim.DeleteAirplane(two);
        f.sim.DeleteAirplane(leader);
    }
}

// The slow roll's pull builds up by 1 G a second to 3 G, and to no more than
// half of what the airplane can hold: a fast team jet pulls the full 3 G, a
// business jet of little pitch authority keeps the rest for its wingmen to
// follow the roll with.
TEST_F(Team, TheSlowRollPullsAtMostHalfOfTheLoadFactorTheAirplaneHolds)
{
    const struct {
        const char *sample;
        double speed, lowest, highest;
    } cases[] = {{"teamjet", 200.0, 3.0, 3.0 + kStep}, {"bizjet", 140.0, 1.0, 2.5}};
    for (const auto &c : cases) {
        ASSERT_EQ(1, aerotest::LoadSample(p, c.sample));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *a = Add(2, 1);
        Control(a).state.rollPhase = 1;
        for (double t = 0.0; t < 3.0; t += kStep) {
            Decide(a);
        }
        const double pull = Control(a).state.rollPullG;
        EXPECT_NEAR(fmin(3.0, 0.5 * AvShowAvailableG(*a)), pull, kStep + 1e-9) << c.sample;
        EXPECT_GE(pull, c.lowest) << c.sample;
        EXPECT_LE(pull, c.highest) << c.sample;
    }
}

// The slow roll keeps its rate of 24 degrees a second where the airplane's
// climb at the entry carries it round; a slow propeller trainer rolls
// quicker, at up to 0.6 of its own roll rate (90 degrees a second), or its
// roll falls back through the entry height before it is round.
TEST_F(Team, TheSlowRollIsQuickerForAnAirplaneTooSlowToBeRoundInTime)
{
    const struct {
        const char *sample;
        double speed, lowest, highest;  // degrees per second
    } cases[] = {{"teamjet", 200.0, 24.0, 24.0}, {"bizjet", 140.0, 24.0, 24.0}, {"proptrainer", 68.0, 40.0, 54.0}};
    for (const auto &c : cases) {
        ASSERT_EQ(1, aerotest::LoadSample(p, c.sample));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *a = Add(2, 1);
        Control(a).state.timer = 0.0;
        Decide(a);
        ASSERT_EQ(1, Control(a).state.rollPhase) << c.sample;
        const double rate = AvShowDegrees(Control(a).state.rollRate);
        EXPECT_GE(rate, c.lowest - 1e-9) << c.sample;
        EXPECT_LE(rate, c.highest + 1e-9) << c.sample;
    }
}

// A team whose leader would hurry the slow roll round quicker than the
// figure's 24 degrees a second rolls no quicker than its slot farthest off
// the roll axis, r metres out, swings round it at 0.3 G: sqrt(0.3 g / r).
// The team jet at 80 m/s would roll at 2 pi g / (2.6 v sin 25 degrees),
// 40.2 degrees a second, on its own; a slot 10 m aside and 2 m down (10.2 m
// off the axis) holds its team to 30.8, one 20 m aside to the given 24, not
// slower. The bomb burst of four keeps the airplane's own rate; an airplane
// whose thrust cannot hold the 25-degree entry climb (the team jet slowed
// to 1/16 of its power) is held to its slots' rate as well: rolling at its
// own, a light tourer's wingmen fell out of the roll and crossed each
// other's paths rejoining.
TEST_F(Team, TheSlowRollsTeamRollsNoQuickerThanItsFarthestSlotSwingsAtThreeTenthsOfAG)
{
    const double alone = 2.0 * KW_PI * avGravity / (2.6 * 80.0 * sin(25.0 * kDeg)) / kDeg;
    const struct {
        int manoeuvre;
        double slotX, slotY, thrustShare, degrees;
    } cases[] = {{2, 0.0, 0.0, 1.0, alone},      {2, -10.0, -2.0, 1.0, 30.78}, {2, 20.0, 0.0, 1.0, 24.0},
                 {7, -10.0, -2.0, 1.0, alone},   {2, -10.0, -2.0, 1.0 / 16.0, 30.78}};
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, "teamjet"));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, 80.0);
        AvAirplane *leader = Add(q, c.manoeuvre, 1), *member = nullptr;
        leader->GetProperty().data.thrustMilitary *= c.thrustShare;
        leader->GetProperty().data.thrustAfterburner *= c.thrustShare;
        if (c.slotX != 0.0) {
            PlainWingman(leader, member)->slotPosition = KwVec3(c.slotX, c.slotY, -10.0);
        }
        Control(leader).state.timer = 0.0;
        Decide(leader);
        ASSERT_EQ(1, Control(leader).state.rollPhase) << c.manoeuvre << " " << c.slotX;
        EXPECT_NEAR(c.degrees, AvShowDegrees(Control(leader).state.rollRate), 0.01)
            << c.manoeuvre << " slot " << c.slotX << " thrust " << c.thrustShare;
    }
}

// Behind a slow-roll leader whose floor breaks its roll off, a plain
// wingman caught on its back rolls upright the short way, on the side it
// is banked to now (toward 15 degrees of bank there, its aileron hard over
// past the knife edge), whichever side of the leader it is on (elsewhere
// it rolls through the side away from the leader): 15 degrees past
// inverted it rolls on 105 degrees, where the far side of the leader could
// take it 135 degrees back. A wingman of another leader keeps the far
// side.
TEST_F(Team, TheSlowRollsWingmenRollUprightTheShortWayBesideAFloorHeldLeader)
{
    const struct {
        double slotX, ownBank, rollBank;  // m, degrees
    } cases[] = {{-20.0, -165.0, -15.0}, {20.0, -165.0, -15.0}, {-20.0, 150.0, 15.0}, {20.0, 150.0, 15.0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(2, 1), *other = Add(3, 1);
        AvAirplane *wingman = f.Add(p), *another = f.Add(p);
        AvFormation *formation = new AvFormation, *otherFormation = new AvFormation;
        formation->SetLeader(leader);
        otherFormation->SetLeader(other);
        wingman->SetAutopilot(formation);
        another->SetAutopilot(otherFormation);
        Control(leader).state.timer = 0.0;
        Decide(leader);
        ASSERT_EQ(1, Control(leader).state.rollPhase);
        EXPECT_EQ(1, formation->wayOut.shortWay);
        EXPECT_EQ(0, otherFormation->wayOut.shortWay);

        AvAirplaneProperty &q = leader->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 400.0, 0.0), KwAttitude(0.0, -60.0 * kDeg, 170.0 * kDeg));
        q.SetVelocity(KwVec3(0.0, -130.0, 75.0));
        Control(leader, 0);
        ASSERT_EQ(1, Control(leader).IsHeldByFloor());
        formation->slotPosition = KwVec3(c.slotX, -4.0, -20.0);
        KwVec3 at;
        q.GetMatrix().Transform(at, formation->slotPosition, 1.0);
        AvAirplaneProperty &w = wingman->GetProperty();
        w.SetPositionAndAttitude(at, KwAttitude(0.0, -60.0 * kDeg, c.ownBank * kDeg));
        w.SetVelocity(KwVec3(0.0, -130.0, 75.0));
        ASSERT_EQ(1, formation->ApplyControl(*wingman, &f.sim, kStep));
        EXPECT_EQ(1, formation->outBeside) << c.slotX << " " << c.ownBank;
        KwAttitude through = w.GetAttitude();
        through.SetB(c.rollBank * kDeg);
        KwVec3 up;
        through.ComputeUp(up);
        EXPECT_NEAR(0.0, (w.controllers.bankControllerUpVector - up).Length(), 1e-9) << c.slotX << " " << c.ownBank;
        f.sim.DeleteAirplane(another);
        f.sim.DeleteAirplane(wingman);
        f.sim.DeleteAirplane(other);
        f.sim.DeleteAirplane(leader);
    }
}

// The slow roll builds its rate up in the time in which the wingman's slot
// farthest off the roll axis gains its speed round it at 0.6 G: at 24
// degrees a second (0.418879 rad/s) a slot 16 m aside and 2 m down,
// 16.1245 m off the axis, moves round it at 6.7542 m/s, gained at 5.8842
// m/s2 in 1.1479 s; a slot 36 m aside in 2.5627 s. Without wingmen, and in
// the bomb burst of four, which flies the roll too, the roll begins at once.
TEST_F(Team, TheSlowRollBuildsItsRateUpAsItsFarthestWingmanCanFollow)
{
    const struct {
        int manoeuvre, wingmen;
        KwVec3 slots[2];
        double buildUp;  // s
    } cases[] = {{2, 2, {KwVec3(-8.0, -1.0, -8.0), KwVec3(16.0, -2.0, -16.0)}, 1.1479},
                 {2, 2, {KwVec3(18.0, 0.0, 0.0), KwVec3(36.0, 0.0, 0.0)}, 2.5627},
                 {2, 0, {}, 0.0},
                 {7, 2, {KwVec3(-8.0, -1.0, -8.0), KwVec3(16.0, -2.0, -16.0)}, 0.0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(c.manoeuvre, 1);
        AvAirplane *wingmen[2] = {nullptr, nullptr};
        for (int k = 0; k < c.wingmen; ++k) {
            wingmen[k] = f.Add(p);
            AvFormation *w = new AvFormation;
            w->SetLeader(leader);
            w->slotPosition = c.slots[k];
            wingmen[k]->SetAutopilot(w);
        }
        AvAirshowState &m = Control(leader).state;
        m.timer = 0.0;
        Decide(leader);
        ASSERT_EQ(1, m.rollPhase) << c.buildUp;
        ASSERT_NEAR(24.0, AvShowDegrees(m.rollRate), 1e-9);
        EXPECT_NEAR(c.buildUp, m.rollBuildUp, 1e-4) << c.manoeuvre << " " << c.buildUp;
        for (AvAirplane *w : wingmen) {
            if (w != nullptr) {
                f.sim.DeleteAirplane(w);
            }
        }
        f.sim.DeleteAirplane(leader);
    }
    // Built up in 2 s, the aileron has a quarter of the roll's after 0.5 s;
    // at once, all of it (and a step more) after one step.
    for (double buildUp : {2.0, 0.0}) {
        AvAirplane *a = Add(2, 1);
        AvAirshowState &m = Control(a).state;
        m.rollPhase = 2;
        m.rollBuildUp = buildUp;
        Attitude(a, 30.0, 0.0);
        a->GetProperty().SetAileron(0.0);
        const double d = m.rollRate / a->GetProperty().GetMaxInputRoll();
        const int steps = buildUp > 0.0 ? 20 : 1;
        for (int i = 0; i < steps; ++i) {
            Control(a, 0);
        }
        EXPECT_NEAR(buildUp > 0.0 ? 0.25 * d : 1.025 * d, a->GetProperty().GetAileron(), 1e-9) << buildUp;
        f.sim.DeleteAirplane(a);
    }
}

// The line-abreast loop's roll builds up as the slow roll's does (the same
// slots, 16.1245 m off the axis at 24 degrees a second: 1.1479 s) only
// where the airplane's thrust is at least 0.9 of its weight and the roll
// is not hurried. The team jet made to thrust its weight builds up; at
// 0.85 of it, the roll begins at once; at 50 m/s it has to roll 1.1215
// rad/s to be round before its 25 degree climb (21.1 m/s) falls back,
// quicker than the figure's rate, and begins at once too.
TEST_F(Team, TheLineAbreastLoopsRollBuildsUpOnlyUnhurriedWithThrustForItsWeight)
{
    const struct {
        double thrust, speed;  // of the weight, m/s
        double rate;           // rad/s
        double buildUp;        // s
    } cases[] = {{1.0, 140.0, 24.0 * kDeg, 1.1479}, {0.85, 140.0, 24.0 * kDeg, 0.0}, {1.0, 50.0, 1.1215, 0.0}};
    const KwVec3 slots[2] = {KwVec3(-8.0, -1.0, -8.0), KwVec3(16.0, -2.0, -16.0)};
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, "teamjet"));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *leader = Add(q, 32, 1);
        AvAirplaneProperty &lp = leader->GetProperty();
        lp.data.thrustAfterburner *= c.thrust / lp.GetThrustWeightRatio();
        ASSERT_NEAR(c.thrust, lp.GetThrustWeightRatio(), 1e-9);
        AvAirplane *wingmen[2];
        for (int k = 0; k < 2; ++k) {
            wingmen[k] = f.Add(p);
            AvFormation *w = new AvFormation;
            w->SetLeader(leader);
            w->slotPosition = slots[k];
            wingmen[k]->SetAutopilot(w);
        }
        AvAirshowState &m = Control(leader).state;
        m.timer = 0.0;
        Decide(leader);
        ASSERT_EQ(1, m.rollPhase) << c.thrust << " " << c.speed;
        EXPECT_NEAR(c.rate, m.rollRate, 1e-4) << c.thrust << " " << c.speed;
        EXPECT_NEAR(c.buildUp, m.rollBuildUp, 1e-4) << c.thrust << " " << c.speed;
        for (AvAirplane *w : wingmen) {
            f.sim.DeleteAirplane(w);
        }
        f.sim.DeleteAirplane(leader);
    }
}

// An airplane is weak where its full thrust at its speed is less than 0.3
// of its weight: the propeller trainer, and the heavy transport, whose
// thrust is a third of its empty weight but less of its weight with fuel
// and load; not the display-team or the business jet.
TEST_F(Team, OnlyAnAirplaneOfLittleThrustForItsWeightIsWeak)
{
    const SampleCase cases[] = {{"teamjet", 140.0, 0}, {"bizjet", 140.0, 0}, {"transport", 120.0, 1}, {"proptrainer", 70.0, 1}};
    for (const auto &c : cases) {
        ASSERT_EQ(1, aerotest::LoadSample(p, c.sample));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, c.speed);
        EXPECT_EQ(c.expected, AvShowIsWeak(*Add(2, 1))) << c.sample;
    }
}

// The roll on take-off: level, the airplane first climbs (the roll will
// take the climb away again) and does not roll yet; then six tenths of the
// aileron for an airplane of a quick roll, all of it for a slow one; on its
// back each pushes to hold the altitude rather than pull itself down.
TEST_F(Team, TheTakeOffRollOfASlowRollerTakesMoreAileronAndPushesOnItsBack)
{
    const struct {
        const char *sample;
        double climbed, bank, aileron;
        int push;
    } cases[] = {{"teamjet", 0.0, 0.0, 0.0, 0},   {"bizjet", 0.0, 0.0, 0.0, 0},
                 {"teamjet", 1.0, 0.0, -0.6, 0},  {"bizjet", 1.0, 0.0, -1.0, 0},
                 {"teamjet", 1.0, 150.0, -0.6, 1}, {"bizjet", 1.0, 150.0, -1.0, 1}};
    for (const auto &c : cases) {
        ASSERT_EQ(1, aerotest::LoadSample(p, c.sample));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, 140.0);
        AvAirplane *a = Add(18, 5);
        AvAirshowState &m = Control(a).state;
        m.takeOffPhase = 1;
        m.entryAltitude = 1000.0;
        m.valueC = c.climbed;
        Attitude(a, 0.0, c.bank);
        Decide(a);
        EXPECT_DOUBLE_EQ(c.climbed, m.valueC) << c.sample;
        Control(a, 0);
        const std::string what = std::string(c.sample) + " at " + std::to_string(c.bank);
        EXPECT_NEAR(c.aileron, a->GetProperty().GetAileron(), 1e-9) << what;
        EXPECT_EQ(c.push, a->GetProperty().controllers.gControllerTarget < 0.0 ? 1 : 0) << what;
        EXPECT_EQ(c.climbed < 0.5 ? 1 : 0, a->GetProperty().controllers.bankControllerOn) << what;
    }
}

// The letter eight goes on without the members it would have fanned out.
TEST_F(Team, TheLetterEightSkipsMissingMembers)
{
    AvAirplane *leader = Add(27, 1);
    AvAirplane *team[1] = {leader};
    MakeTeam(Control(leader), team, 1);
    Control(leader).state.timer = 0.01;
    Decide(leader);
    EXPECT_EQ(1, Control(leader).state.phase);
}

// The formation break's run-out counts from wings level: a leader still
// rolling out is not done when the count-down would have run out.
TEST_F(Team, TheFormationBreakEndsOnlyWithTheWingsLevel)
{
    const struct {
        double bank;
        int done;
    } cases[] = {{40.0, 0}, {2.0, 1}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(31, 1);
        AvAirplane *team[1] = {leader};
        MakeTeam(Control(leader), team, 1);
        AvAirshowState &m = Control(leader).state;
        m.turnPhase = 5;
        m.timer = 0.01;
        Attitude(leader, 0.0, c.bank);
        Decide(leader);
        EXPECT_EQ(c.done, m.manoeuvreDone) << "bank " << c.bank;
    }
}

// From the line-abreast loop's pull-up on, position 9 drops back out of
// the lanes along which 2 and 3 close up from the spread (a spacing to
// either side, 1 spacing down and 4.8 back) to their roll slots (0.2 down
// and 1 back): two spacings back and at least half a spacing below the
// lower end of the lanes, since a spacing is less than a small airplane's
// span and 9 falling back level through them meets their wing tips. It
// also lies more than a span below the lane of 7 and 8 (0.6 spacings
// down), which it rejoins beside: the shell's span is 6 m and its spacing
// 4.5 m, so below -2.7 - 6 = -8.7 m; one and a half spacings down from
// its slot 0.8 down puts it at -10.35 m (one, at -8.1 m, would not).
TEST_F(Team, TheLineAbreastLoopsNineDropsBackBelowTheLanesOfTwoAndThree)
{
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    AvAirplane *leader = Add(32, 1), *nine = Add(32, 9);
    AvAirplane *team[9] = {leader, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nine};
    MakeTeam(Control(leader), team, 9);
    leader->SetCollisionShell(&shell);
    const double s = AvShowSpacing(*leader);
    ASSERT_DOUBLE_EQ(4.5, s);
    AvShowSetSlot(Control(nine), KwVec3(0.0, -0.8 * s, -4.0 * s));
    Control(leader).state.rollPhase = 1;
    Decide(leader);
    ASSERT_EQ(1, Control(nine).state.rollPhase);
    const KwVec3 slot = AvShowGetSlot(Control(nine)) / s;
    EXPECT_NEAR(0.0, slot.x(), 1e-9);
    EXPECT_NEAR(-6.0, slot.z(), 1e-9);
    EXPECT_LE(slot.y(), -1.0 - 0.5);
    EXPECT_LT(slot.y() * s, -8.7);
    EXPECT_NEAR(-10.35, slot.y() * s, 1e-9);
    leader->SetCollisionShell(nullptr);
}

// Past 90 degrees of the line-abreast loop's roll, 5 to 8 move forward from
// the spread to the deep slots, 7 and 8 in from two spacings aside to one.
// The outer member on the side the roll takes down first (5 rolling to
// positive bank, 6 mirrored) moves forward in its own lane, three spacings
// out, so that it never flies a spacing aside of 7 (or 8) in the lane
// that one leaves: a spacing is less than a small airplane's span, 4/3
// spacings at most. Once the roll is over it closes in to two spacings.
TEST_F(Team, TheLineAbreastLoopsOuterWingmanOnTheLowSideKeepsItsLaneThroughTheRoll)
{
    const struct {
        double direction;
        int outer, inner, other;
    } cases[] = {{1.0, 5, 7, 6}, {-1.0, 6, 8, 5}};
    for (const auto &c : cases) {
        AvAirplane *team[9];
        const double s = NineInSlots(team, 32, AvSlotNineSpread);
        ASSERT_DOUBLE_EQ(4.5, s);
        AvAirshowControl &lead = Control(team[0]);
        lead.state.rollPhase = 2;
        lead.state.turnDirection = c.direction;
        Attitude(team[0], 20.0, 120.0 * c.direction);
        Decide(team[0]);
        ASSERT_EQ(2, lead.state.rollPhase);
        KwVec3 slots[10];
        for (int k = 5; k <= 8; ++k) {
            slots[k] = AvShowGetSlot(Control(team[k - 1])) / s;
        }
        // In spacings, by hand from the figure: x is negative for 5 and 7.
        const double side = c.outer == 5 ? -1.0 : 1.0;
        const PositionSlot rolling[] = {{c.outer, KwVec3(3.0 * side, -0.8, -4.0)},
                                        {c.other, KwVec3(-2.0 * side, -0.8, -4.0)},
                                        {c.inner, KwVec3(side, -0.6, -3.0)},
                                        {c.inner == 7 ? 8 : 7, KwVec3(-side, -0.6, -3.0)}};
        ExpectSlots(slots, rolling);
        EXPECT_GT(fabs(slots[c.outer].x() - slots[c.inner].x()), 4.0 / 3.0) << c.direction;
        lead.state.rollPhase = 10;
        Attitude(team[0], 0.0, 0.0);
        Decide(team[0]);
        EXPECT_NEAR(0.0, (AvShowGetSlot(Control(team[c.outer - 1])) / s - KwVec3(2.0 * side, -0.8, -4.0)).Length(),
                    1e-9)
            << c.direction;
        team[0]->SetCollisionShell(nullptr);
        for (AvAirplane *a : team) {
            f.sim.DeleteAirplane(a);
        }
    }
}

// The line-abreast loop's team rolls each airplane round its own axis
// where the farthest slot would swing round the leader's roll axis faster
// than 0.4 of the speed: rolled with the leader, a wingman r off the axis
// has to fly a path turned away from the leader's by the angle whose
// tangent is r times the rate over the speed.
TEST(LineAbreastLoopForm, RollsEachAirplaneAloneWhereItsSlotsSwingRoundFasterThanFourTenthsOfTheSpeed)
{
    const struct {
        double radius, rate, speed;  // m, rad/s, m/s
        int alone;
    } cases[] = {
        {32.0, 0.8, 57.0, 1},    // a light tourer's spread: 25.6 m/s against 22.8
        {25.0, 0.8, 70.0, 0},    // the trainer's: 20 against 28
        {32.0, 0.419, 140.0, 0}, // a jet at 24 degrees a second: 13.4 against 56
        {20.0, 1.0, 50.0, 0},    // 20 against 20: not faster
        {20.5, 1.0, 50.0, 1},    // 20.5 against 20
        {20.0, 1.0, 0.0, 0},     // no speed to weigh it by
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.alone, AvShowLineAbreastRollsAlone(c.radius, c.rate, c.speed))
            << c.radius << " m at " << c.rate << " rad/s, " << c.speed << " m/s";
    }
}

// After the line-abreast loop's roll two wingmen on each other's side of
// the track, closing aside, keep apart in height while they cross: 15 m
// (a span and a spacing) about the middle of their slots' heights. One lies
// 40 m right of the leader's track, 100 m behind, 15 m below it, sliding
// left at 25 m/s and back at 15 m/s against the leader; the other 20 m left,
// 135 m behind, 30 m below, sliding right at 15 m/s and up the track at
// 5 m/s. They close aside at 40 m/s over their 60 m, come level aside in
// 1.5 s, and the one then lies 35 - 20 x 1.5 = 5 m ahead of the other.
TEST(LineAbreastLoopRejoin, TwoWingmenThatMustCrossKeepASpanAndASpacingApartInHeight)
{
    const KwVec3 at(40.0, -15.0, -100.0), moving(-25.0, 0.0, -15.0), left(-12.8, -5.0, -25.0);
    const KwVec3 otherAt(-20.0, -30.0, -135.0), otherMoving(15.0, 0.0, 5.0), right(12.8, -5.0, -25.0);
    const struct {
        const char *what;
        AvShowCrossing one, other;
        double shift;  // m
    } cases[] = {
        {"the higher one keeps 7.5 m above its slot", {at, moving, left}, {otherAt, otherMoving, right}, 7.5},
        {"the lower one 7.5 m below its own", {otherAt, otherMoving, right}, {at, moving, left}, -7.5},
        {"slots on their own sides: no crossing", {at, moving, right}, {otherAt, otherMoving, left}, 0.0},
        {"sliding apart aside", {at, -moving, left}, {otherAt, -otherMoving, right}, 0.0},
        // 10 m/s closing over 60 m: level aside in 6 s, beyond the 5 s looked along.
        {"crossing too late to weigh", {at, KwVec3(-5.0, 0.0, 0.0), left},
         {KwVec3(-20.0, -30.0, -100.0), KwVec3(5.0, 0.0, 0.0), right}, 0.0},
        // 35 m ahead of the other and no closing along the track: 35 m apart at the crossing.
        {"passing well ahead", {at, KwVec3(-25.0, 0.0, 0.0), left},
         {otherAt, KwVec3(15.0, 0.0, 0.0), right}, 0.0},
        // Slots 10 m apart in height: about their middle at -10 m, up to -2.5 m.
        {"slots nearer than 15 m: moved to 15 m", {at, moving, left},
         {otherAt, otherMoving, KwVec3(12.8, -15.0, -25.0)}, 2.5},
        // The one higher now has the lower slot: it goes to -2.5 m, 12.5 m up.
        {"the order they lie in now wins", {at, moving, KwVec3(-12.8, -15.0, -25.0)},
         {otherAt, otherMoving, right}, 12.5},
        {"slots 20 m apart stay", {at, moving, left}, {otherAt, otherMoving, KwVec3(12.8, -25.0, -25.0)}, 0.0},
        // Level with each other: the one whose slot lies to the right goes above.
        {"level, its slot to the left: below", {KwVec3(40.0, -30.0, -100.0), moving, left},
         {otherAt, otherMoving, right}, -7.5},
        {"level, its slot to the right: above", {otherAt, otherMoving, right},
         {KwVec3(40.0, -30.0, -100.0), moving, left}, 7.5},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.shift, AvShowCrossingShift(c.one, c.other, 15.0), 1.0e-9) << c.what;
    }
}

// As the leader's pull-up begins it chooses the form from its roll rate,
// its speed and the spread's outer slot, 3.31 spacings of 4.5 m (14.9 m)
// off its roll axis. The team jet rolls at the rate that brings it round
// before its 25 degree climb falls back (times 1.3): at 40 m/s it climbs
// 16.9 m/s, falls back in 4.48 s and rolls 1.402 rad/s, the slot moving
// round at 20.9 m/s, more than 0.4 of 40; at 50 m/s 1.122 rad/s, 16.7 m/s
// against 20, and at 140 m/s the figure's 24 degrees a second. Where each
// airplane rolls alone, a wingman starts its own roll with the leader, at
// the leader's rate; it holds its wings level until the leader rolls, even
// past the 25 degree climb at which the leader starts to roll (each member
// rolling at its own climb swung its heading round at another time and
// drifted into its neighbours), and rolls as the leader does.
TEST_F(Team, TheLineAbreastLoopsWingmenRollAloneInStepWithTheLeaderWhereTheirSlotsSwingTooFast)
{
    const struct {
        double speed, rate;
        int alone;
    } cases[] = {{40.0, 1.4019, 1}, {50.0, 1.1215, 0}, {140.0, 24.0 * kDeg, 0}};
    for (const auto &c : cases) {
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *team[9];
        const double s = NineInSlots(team, 32, AvSlotNineSpread);
        ASSERT_DOUBLE_EQ(4.5, s);
        for (int k = 1; k < 9; ++k) {
            Control(team[k]).SetLeader(team[0]);
        }
        AvAirshowControl &lead = Control(team[0]);
        AvAirshowControl &five = Control(team[4]);
        lead.state.timer = 0.0;
        Decide(team[0]);
        ASSERT_EQ(1, lead.state.rollPhase) << c.speed;
        EXPECT_NEAR(c.rate, lead.state.rollRate, 1e-4) << c.speed;
        Attitude(team[4], 30.0, 0.0);
        Decide(team[4]);
        Control(team[4], 0);
        EXPECT_DOUBLE_EQ(c.alone == 1 ? lead.state.rollRate : 24.0 * kDeg, five.state.rollRate) << c.speed;
        EXPECT_EQ(1, team[4]->GetProperty().controllers.bankControllerOn) << c.speed;
        lead.state.rollPhase = 2;
        Decide(team[4]);
        Control(team[4], 0);
        EXPECT_EQ(c.alone == 1 ? 0 : 1, team[4]->GetProperty().controllers.bankControllerOn) << c.speed;
        if (c.alone == 1) {
            EXPECT_GT(team[4]->GetProperty().GetAileron(), 0.0) << c.speed;
        }
        team[0]->SetCollisionShell(nullptr);
        for (AvAirplane *a : team) {
            f.sim.DeleteAirplane(a);
        }
    }
}

// The formation break's new slots, once every pair has moved, leave no
// two members within reach of each other's wing tips: a spacing is three
// quarters of the largest extent, so members less than 4/3 spacings aside
// and a spacing along overlap at the wing tips unless half a spacing lies
// between their heights. The drawn layout failed it twice (2 against 9 and
// 6 against 8, each a fifth of a spacing apart in height).
TEST_F(Team, TheFormationBreaksNewSlotsKeepTheWingTipsApart)
{
    AvAirplane *team[9];
    const double s = NineInSlots(team, 31, AvSlotNineDiamond);
    ASSERT_DOUBLE_EQ(4.5, s);
    AvAirshowControl &lead = Control(team[0]);
    AvAirshowState &m = lead.state;
    m.turnPhase = 1;
    m.turnValue[2] = KW_PI;  // the leader has turned 90 degrees and more
    for (int step = 0; step < 3; ++step) {
        Decide(team[0]);
        m.timer = 0.0;
    }
    ASSERT_EQ(4, m.turnPhase);
    KwVec3 slots[10];
    for (int k = 2; k <= 9; ++k) {
        slots[k] = FinalSlot(team[k - 1], s);
    }
    // The moved members' slots, in spacings, by hand from the figure.
    const PositionSlot moved[] = {{2, KwVec3(-1.0, -1.8, -4.8)}, {3, KwVec3(1.0, -1.8, -4.8)},
                                  {5, KwVec3(-3.0, -1.4, -6.4)}, {6, KwVec3(3.0, -1.4, -6.4)},
                                  {7, KwVec3(-2.0, -0.7, -5.6)}, {8, KwVec3(2.0, -0.7, -5.6)}};
    ExpectSlots(slots, moved);
    for (int i = 2; i <= 9; ++i) {
        for (int j = i + 1; j <= 9; ++j) {
            const KwVec3 d = slots[i] - slots[j];
            const int meet = fabs(d.x()) < 4.0 / 3.0 && fabs(d.z()) < 1.0 && fabs(d.y()) < 0.5 ? 1 : 0;
            EXPECT_EQ(0, meet) << "positions " << i << " and " << j;
        }
    }
    // 5 and 6 move out before they move back.
    EXPECT_NEAR(0.0, (AvShowGetSlot(Control(team[4])) / s - KwVec3(-3.0, -0.4, -2.0)).Length(), 1e-9);
    team[0]->SetCollisionShell(nullptr);
}

// In the turn an outer member of a weak airplane lags its slot by up to a
// spacing: 5, drawn at (-2, -0.4, -2), flies level with 7 at (-1, -0.6, -3)
// a spacing aside and a fifth of a spacing above it, within reach of its
// wing tips. On its way to the new slot it may change its height only where
// it lies more than 4/3 spacings aside of 7 (a span), lagging or not: it
// moves out three spacings at its drawn height, then down to 1.4 below,
// then back. Moving out and down at once, it came down through 7's height
// a spacing and a fifth aside (a generated light tourer's 6 and 8 met so).
TEST_F(Team, TheFormationBreaksOuterPairChangesHeightOnlyASpanAsideOfSevenAndEight)
{
    AvAirplane *team[9];
    const double s = NineInSlots(team, 31, AvSlotNineDiamond);
    ASSERT_DOUBLE_EQ(4.5, s);
    AvAirshowState &m = Control(team[0]).state;
    m.turnPhase = 1;
    m.turnValue[2] = KW_PI;  // the leader has turned 90 degrees and more
    Decide(team[0]);
    ASSERT_EQ(2, m.turnPhase);
    const double mirror[2] = {1.0, -1.0};
    for (int k = 0; k < 2; ++k) {
        const AvFormation &w = Control(team[4 + k]);
        // The legs by hand: from the drawn slot out, down, back.
        const KwVec3 legs[4] = {KwVec3(-2.0, -0.4, -2.0), KwVec3(-3.0, -0.4, -2.0), KwVec3(-3.0, -1.4, -2.0),
                                KwVec3(-3.0, -1.4, -6.4)};
        ASSERT_EQ(2, w.numTransitions) << "position " << 5 + k;
        const KwVec3 start(legs[0].x() * mirror[k], legs[0].y(), legs[0].z());
        const KwVec3 path[4] = {start, AvShowGetSlot(w) / s, w.transitions[0] / s, w.transitions[1] / s};
        const double sevenX = -1.0 * mirror[k];
        for (int i = 1; i < 4; ++i) {
            const KwVec3 drawn(legs[i].x() * mirror[k], legs[i].y(), legs[i].z());
            EXPECT_NEAR(0.0, (path[i] - drawn).Length(), 1e-9) << "position " << 5 + k << " leg " << i;
        }
        for (int i = 0; i + 1 < 4; ++i) {
            if (fabs(path[i + 1].y() - path[i].y()) > 1e-9) {
                EXPECT_GT(fabs(path[i].x() - sevenX), 4.0 / 3.0) << "position " << 5 + k << " leg " << i;
                EXPECT_GT(fabs(path[i + 1].x() - sevenX), 4.0 / 3.0) << "position " << 5 + k << " leg " << i;
            }
        }
    }
    team[0]->SetCollisionShell(nullptr);
}

// At the line-abreast roll's split the leader rolls its group 90 degrees
// and pulls over, so the row of 2 to 5 lies along its lift and a wingman
// lags its slot along the row by up to a spacing. A spacing is three
// quarters of the largest extent, so a span is 4/3 spacings: 2 and 3 need
// a spacing and a span (7/3) aside of the leader to keep a span from it
// while they lag, and 4 and 5 a spacing beyond them. The wide wing's 2 and
// 3, a spacing aside, met the leader and each other on small airplanes.
TEST_F(Team, TheLineAbreastRollsSplitKeepsTheFirstGroupASpanApartInThePull)
{
    AvAirplane *team[9];
    const double s = NineInSlots(team, 33, AvSlotNineWideWing);
    ASSERT_DOUBLE_EQ(4.5, s);
    AvAirshowControl &lead = Control(team[0]);
    lead.state.loopPhase = 1;
    Attitude(team[0], 85.0, 0.0);
    Decide(team[0]);
    ASSERT_EQ(2, lead.state.loopPhase);
    KwVec3 slots[6];
    for (int k = 2; k <= 5; ++k) {
        slots[k] = FinalSlot(team[k - 1], s);
    }
    // The first group's slots, in spacings, by hand from the figure.
    const PositionSlot first[] = {{2, KwVec3(-2.5, -0.2, -1.0)},
                                  {3, KwVec3(2.5, -0.2, -1.0)},
                                  {4, KwVec3(-3.5, -0.4, -2.0)},
                                  {5, KwVec3(3.5, -0.4, -2.0)}};
    ExpectSlots(slots, first);
    for (int k = 2; k <= 3; ++k) {
        EXPECT_GE(fabs(slots[k].x()), 1.0 + 4.0 / 3.0 - 1e-9) << "position " << k;
        EXPECT_GE(fabs(slots[k + 2].x()) - fabs(slots[k].x()), 1.0 - 1e-9) << "position " << k + 2;
    }
    // 4 moves out before it moves in.
    EXPECT_NEAR(0.0, (AvShowGetSlot(Control(team[3])) / s - KwVec3(-4.9, -0.4, -2.0)).Length(), 1e-9);
    team[0]->SetCollisionShell(nullptr);
}

// Rolled at the vertical, the line-abreast roll's group leader pulls over
// the top and dives out to 55 degrees before it levels off (phase 4 waits
// for the nose to come up through 50 degrees, phase 5 levels). A slow
// airplane falling through the top flies a tilted loop whose dive may stop
// short of 55 degrees; it moves on once its nose rises a degree above the
// steepest dive it reached: from a lowest 53 degrees, 52.5 is not yet a
// degree up, 51.9 is. Nose up in the climb before the top never counts as
// rising out of a dive. A leader that reaches 55 moves on there as before.
TEST_F(Team, TheLineAbreastRollsLeaderLevelsOffFromTheSteepestDiveItReaches)
{
    const struct {
        const char *name;
        double pitch[8];  // degrees, in order; the bank is 180 below the horizon
        int phase[8];     // the leader's phase after each
    } cases[] = {
        {"short of 55", {70, 80, 88, -20, -53, -52.5, -51.9, -49.9}, {3, 3, 3, 3, 3, 3, 4, 5}},
        {"reaches 55", {70, 80, 88, -20, -54.9, -55.1, -52.0, -49.9}, {3, 3, 3, 3, 3, 4, 4, 5}},
    };
    for (const auto &c : cases) {
        AvAirplane *leader = Add(33, 1);
        AvAirshowControl &lead = Control(leader);
        lead.state.valueA = -60.0 * kDeg;  // left over from an earlier figure
        lead.state.loopPhase = 2;
        Attitude(leader, 60.0, 90.0);
        lead.state.point[0] = AvShowUpAtBank(*leader, 90.0 * kDeg);
        Decide(leader);
        ASSERT_EQ(3, lead.state.loopPhase) << c.name;
        for (int k = 0; k < 8; ++k) {
            Attitude(leader, c.pitch[k], c.pitch[k] < 0.0 ? 180.0 : 0.0);
            Decide(leader);
            EXPECT_EQ(c.phase[k], lead.state.loopPhase) << c.name << " at " << c.pitch[k] << " degrees";
        }
        f.sim.DeleteAirplane(leader);
    }
}

// Over the top of the line-abreast roll each group leader pulls what its
// wing holds, n = (v / vs)^2, on a radius of v^2 / (g (n + 1)): with a
// stall speed of 70 m/s, 341 m at 103 m/s and 358 m at 112 m/s, so a
// wingman 9 m/s faster than its leader falls out on the outside of the
// pull. While 6 pulls over (phase 3) and dives out (4), 7, 30 m behind its
// slot and 20 m/s faster, flies 6's 110 m/s; while 6 rolls (2) and levels
// off (5), 7 chases its slot at more than its own 130 m/s as before.
TEST_F(Team, TheLineAbreastRollsSecondGroupFliesItsLeadersSpeedOverTheTop)
{
    const struct {
        int sixPhase;
        int matched;  // 1 where 7 flies 6's speed
    } cases[] = {{2, 0}, {3, 1}, {4, 1}, {5, 0}};
    for (const auto &c : cases) {
        AvAirplane *six = Add(33, 6), *seven = Add(33, 7);
        Control(six).state.loopPhase = c.sixPhase;
        AvAirshowControl &w = Control(seven);
        w.SetLeader(six);
        const double s = AvShowSpacing(*six);
        AvShowSetSlot(w, KwVec3(0.0, -0.2 * s, -2.0 * s));
        six->GetProperty().SetPositionAndAttitude(KwVec3(0.0, 1000.0, 0.0), KwAttitude(0.0, 0.0, 0.0));
        six->GetProperty().SetVelocity(KwVec3(0.0, 0.0, 110.0));
        seven->GetProperty().SetPositionAndAttitude(KwVec3(0.0, 1000.0 - 0.2 * s, -2.0 * s - 30.0),
                                                    KwAttitude(0.0, 0.0, 0.0));
        seven->GetProperty().SetVelocity(KwVec3(0.0, 0.0, 130.0));
        Control(seven, 0);
        const AvAirplaneControllers &ctl = seven->GetProperty().controllers;
        ASSERT_EQ(1, ctl.speedControllerOn) << c.sixPhase;
        if (c.matched == 1) {
            EXPECT_NEAR(110.0, ctl.speedControllerTarget, 1e-9) << c.sixPhase;
        } else {
            EXPECT_GT(ctl.speedControllerTarget, 130.0) << c.sixPhase;
        }
        f.sim.DeleteAirplane(seven);
        f.sim.DeleteAirplane(six);
    }
}

// Over the top of the five-four split, position 6 takes the slot
// position 4 leaves only once 4 is on its way out of it.
// Two members about to meet move apart in height: the higher one pulls and
// the lower one pushes, whichever way the lower one is banked. The lower
// one lies 2.4 m beside the level higher one and 0.2 m under it (spacing
// 4.5 m: nearer than 0.7 of it on every axis), both at the same velocity,
// so they are at their closest now. Banked 6 degrees away from the higher
// one, the lower one's own up puts that one -2.4 sin 6 + 0.2 cos 6 =
// -0.05 m below its wings, though it lies above: along that up alone it
// pulled too, and the two climbed together. Along the sum of both ups it
// lies -2.4 sin 6 + 0.2 (1 + cos 6) = +0.15 m above.
TEST_F(Team, TwoMembersAboutToMeetOnePullsTheOtherPushesWhicheverWayTheLowerIsBanked)
{
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    const double banks_deg[] = {6.0, -6.0};
    double x = 0.0;
    for (const double bank : banks_deg) {
        x += 500.0;  // away from the pairs of the other cases
        AvAirplane *higher = Add(0, 2), *lower = Add(0, 3);
        AvAirplane *pair[] = {higher, lower};
        for (AvAirplane *a : pair) {
            a->SetCollisionShell(&shell);
        }
        higher->GetProperty().SetPosition(KwVec3(x, 1000.0, 0.0));
        // The lower one's up leans away from the higher one.
        const KwAttitude banked(0.0, 0.0, bank * kDeg);
        const double side = AvShowUp(banked).x() > 0.0 ? 2.4 : -2.4;
        lower->GetProperty().SetPositionAndAttitude(KwVec3(x + side, 999.8, 0.0), banked);
        ASSERT_NEAR(4.5, AvShowSpacing(*lower), 1e-9);
        const double belowItsWings = KwDot3(higher->GetPosition() - lower->GetPosition(), AvShowUp(banked));
        ASSERT_NEAR(-2.4 * sin(6.0 * kDeg) + 0.2 * cos(6.0 * kDeg), belowItsWings, 1e-9) << bank;
        Control(higher, 0);
        Control(lower, 0);
        EXPECT_LT(higher->GetProperty().GetG(), higher->GetProperty().controllers.gControllerTarget) << bank;
        EXPECT_GT(lower->GetProperty().GetG(), lower->GetProperty().controllers.gControllerTarget) << bank;
        for (AvAirplane *a : pair) {
            a->SetCollisionShell(nullptr);
        }
    }
}

TEST_F(Team, TheFiveFourSplitsSixWaitsForFourToLeave)
{
    const struct {
        double fourAcross;  // spacings to the leader's right
        int sixMoved;
    } cases[] = {{2.0, 0}, {0.5, 1}};
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    for (const auto &c : cases) {
        AvAirplane *leader = Add(37, 1), *four = Add(37, 4), *six = Add(37, 6);
        AvAirplane *team[6] = {leader, nullptr, nullptr, four, nullptr, six};
        MakeTeam(Control(leader), team, 6);
        leader->SetCollisionShell(&shell);
        Attitude(leader, 60.0, 180.0);
        const KwVec3 across = AvShowToWorld(*leader, KwVec3(c.fourAcross * AvShowSpacing(*leader), 0.0, 0.0));
        four->GetProperty().SetPosition(leader->GetPosition() + across);
        Decide(leader);
        EXPECT_EQ(2, Control(four).state.loopPhase) << c.fourAcross;
        EXPECT_EQ(c.sixMoved == 1 ? 2 : 0, Control(six).state.loopPhase) << c.fourAcross;
        leader->SetCollisionShell(nullptr);
    }
}

// The five-four split of a weak formation (the trainer) starts every
// member on a loop of its own, with the leader's pull, as the leader pulls
// up; a jet's members stay in formation on the leader.
TEST_F(Team, TheFiveFourSplitOfAWeakFormationLoopsEachAirplaneOnItsOwn)
{
    const SampleCase cases[] = {{"teamjet", 140.0, 0}, {"bizjet", 140.0, 0}, {"proptrainer", 70.0, 1}};
    for (const auto &c : cases) {
        ASSERT_EQ(1, aerotest::LoadSample(p, c.sample));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *leader = Add(37, 1), *nine = Add(37, 9);
        AvAirplane *team[9] = {leader, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nine};
        MakeTeam(Control(leader), team, 9);
        // Nine in its slot, straight behind (a weak formation pulls up only
        // once its members hold their slots).
        const KwVec3 slot(0.0, -3.0, -15.0);
        AvShowSetSlot(Control(nine), slot);
        nine->GetProperty().SetPosition(leader->GetPosition() + AvShowToWorld(*leader, slot));
        Control(leader).state.timer = 0.0;
        Control(leader).state.loopG = 3.5;
        Decide(leader);
        ASSERT_EQ(1, Control(leader).state.loopPhase) << c.sample;
        EXPECT_EQ(c.expected, Control(nine).state.loopPhase) << c.sample;
        EXPECT_EQ(c.expected == 1 ? 3.5 : 4.0, Control(nine).state.loopG) << c.sample;
    }
}

// A weak formation (the trainer) whose leader's loop would come over the
// top too slow, at 55 m/s, flies the climb and dive each airplane on its
// own instead of the loop, chosen once from the leader as it spreads out
// (at 70 m/s it loops, as the delta loop does at those speeds): pulled up
// to a 45 degree climb, half a G over its top, pulled out of the 45
// degree dive, and never on its back. On the way up and down each member
// holds the heading the formation went in on rather than only its wings
// square to that plane: a member 0.7 degrees off it at the pull-up, the
// climb and dive being some 20 s long, closed from 14 m to 6 m on its
// neighbour. Hand-computed, a member 2 degrees off asks 3 x 2 = 6 degrees
// of bank, rolled toward the entry heading.
TEST_F(Team, TheFiveFourSplitOfAWeakFormationWhoseLoopWouldHangClimbsAndDivesEachAirplaneAlone)
{
    const struct {
        double speed;
        int climbs;
    } cases[] = {{70.0, 0}, {55.0, 1}};
    AvAirplaneProperty q;
    ASSERT_EQ(1, aerotest::LoadSample(q, "proptrainer"));
    for (const auto &c : cases) {
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *leader = Add(q, 37, 1), *nine = Add(q, 37, 9);
        AvAirplane *team[9] = {leader, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nine};
        MakeTeam(Control(leader), team, 9);
        Control(nine).SetLeader(leader);
        const KwVec3 slot(0.0, -3.0, -15.0);
        AvShowSetSlot(Control(nine), slot);
        nine->GetProperty().SetPosition(leader->GetPosition() + AvShowToWorld(*leader, slot));
        AvAirshowState &m = Control(nine).state;
        Control(leader).state.timer = 0.0;
        Decide(leader);
        ASSERT_EQ(1, m.loopPhase) << c.speed;
        EXPECT_EQ(c.climbs, Control(leader).state.phase) << c.speed;
        EXPECT_EQ(c.climbs, m.phase) << c.speed;
        AvAirplaneProperty &n = nine->GetProperty();
        const AvAirplaneControllers &k = n.controllers;
        const struct {
            double path_deg;
            int phase;
            int pulls;
        } steps[] = {{30.0, 1, 1}, {46.0, 1, 0}, {0.0, 1, 0}, {-44.0, 1, 0}, {-46.0, 2, 1}};
        for (int i = 0; i < 5 && c.climbs == 1; ++i) {
            const double path = steps[i].path_deg * kDeg;
            n.SetPositionAndAttitude(n.GetPosition(), KwAttitude(0.0, path, 0.0));
            n.SetVelocity(KwVec3(0.0, 50.0 * sin(path), 50.0 * cos(path)));
            Decide(nine);
            EXPECT_EQ(steps[i].phase, m.loopPhase) << steps[i].path_deg;
            Control(nine, 0);
            if (steps[i].pulls == 1) {
                EXPECT_LT(1.0, k.gControllerTarget) << steps[i].path_deg;
            } else {
                EXPECT_DOUBLE_EQ(0.5, k.gControllerTarget) << steps[i].path_deg;
            }
        }
        for (double off : {2.0, -2.0}) {
            m.loopPhase = 1;
            const KwAttitude attitude(off * kDeg, 30.0 * kDeg, 0.0);
            KwVec3 forward, entry, ups[2];
            attitude.ComputeForward(forward);
            n.SetPositionAndAttitude(n.GetPosition(), attitude);
            n.SetVelocity(forward * 50.0);
            Control(nine, 0);
            leader->GetAttitude().ComputeForward(entry);
            for (int j = 0; j < 2; ++j) {
                ups[j] = AvShowUpAtBank(*nine, (j == 0 ? 6.0 : -6.0) * kDeg);
            }
            const int toward = KwDot3(ups[0], entry) > KwDot3(ups[1], entry) ? 0 : 1;
            KwVec3 up = k.bankControllerUpVector;
            up.Normalize();
            // Looping, its own up with the part across the entry plane x = 0
            // taken out: (0, cos 30, -cos off sin 30), normalised.
            KwVec3 square(0.0, cos(30.0 * kDeg), -cos(off * kDeg) * sin(30.0 * kDeg));
            square.Normalize();
            const KwVec3 expected = c.climbs == 1 ? ups[toward] : square;
            ASSERT_EQ(1, k.bankControllerOn) << c.speed << " " << off;
            EXPECT_NEAR(0.0, (up - expected).Length(), 1e-6) << c.speed << " " << off;
        }
        f.sim.DeleteAirplane(nine);
        f.sim.DeleteAirplane(leader);
    }
}

// After a weak formation's loops flown alone (the trainer, flying along
// +z, 1000 m above a show centre 30 m up at the origin) each rear airplane
// moves once the formation holds its slots (4 first), and the figure's
// end waits for the last (9 here), unless the leader flies away from the
// centre beyond 3500 m of it, measured level: there the figure ends with
// the moves made so far. (2500, 2500) lies sqrt(2) * 2500 = 3,536 m out;
// flying toward the centre the moves go on at 4000 m.
TEST_F(Team, TheFiveFourSplitAfterLoopsFlownAloneEndsNearTheBoxsEdge)
{
    const struct {
        double x, z;  // m, the leader's level position
        int fourMoves;
    } cases[] = {{0.0, 3000.0, 1}, {0.0, 3400.0, 1}, {0.0, 3600.0, 0}, {2500.0, 2500.0, 0}, {0.0, -4000.0, 1}};
    AvAirplaneProperty q;
    ASSERT_EQ(1, aerotest::LoadSample(q, "proptrainer"));
    for (const auto &c : cases) {
        aerotest::StartFlying(q, KwVec3(c.x, 1000.0, c.z), 0.0, 70.0);
        AvAirplane *leader = Add(q, 37, 1), *four = Add(q, 37, 4), *nine = Add(q, 37, 9);
        AvAirplane *team[9] = {leader, nullptr, nullptr, four, nullptr, nullptr, nullptr, nullptr, nine};
        MakeTeam(Control(leader), team, 9);
        AvAirshowState &m = Control(leader).state;
        Control(leader).SetShowCentre(KwVec3(0.0, 30.0, 0.0));
        m.loopPhase = 3;
        m.valueD = 1.0;  // the loops flown alone
        m.valueC = 1.0;  // out of them the right way round
        m.timer2 = 0.0;
        // Four and nine (still to move after four) in their slots.
        const KwVec3 slots[2] = {KwVec3(0.0, -3.0, -15.0), KwVec3(0.0, -6.0, -30.0)};
        AvAirplane *rear[2] = {four, nine};
        for (int k = 0; k < 2; ++k) {
            AvShowSetSlot(Control(rear[k]), slots[k]);
            rear[k]->GetProperty().SetPosition(leader->GetPosition() + AvShowToWorld(*leader, slots[k]));
            Control(rear[k]).state.loopPhase = 3;
        }
        Decide(leader);
        EXPECT_EQ(c.fourMoves == 1 ? 4 : 3, Control(four).state.loopPhase) << c.x << " " << c.z;
        if (c.fourMoves == 1) {
            EXPECT_GE(m.timer2, 6.0 - 1e-9) << c.x << " " << c.z;
        } else {
            EXPECT_LT(m.timer2, 6.0) << c.x << " " << c.z;
        }
        f.sim.DeleteAirplane(nine);
        f.sim.DeleteAirplane(four);
        f.sim.DeleteAirplane(leader);
    }
}

// Before a weak formation's loops flown alone (the trainer; not the team
// jet) the five-four split spreads the V aside to 1.6 times its drawn
// slots, and the leader pulls up only once every member holds its new
// slot. Over the slow top of those loops a member comes up level with its
// neighbour ahead and nearly abreast of it (the loops keep the distance
// aside, little of the distance behind or of the height), so no two
// members of the V may sit within a span, 4/3 spacings, of each other
// aside unless half a spacing lies between their heights. Drawn, each
// member sat a spacing aside of the one ahead on its side and a fifth of
// a spacing below it.
TEST_F(Team, TheFiveFourSplitOfAWeakFormationSpreadsItsVClearOfTheWingTipsBeforeItLoops)
{
    const double drawn[10][3] = {{0, 0, 0},       {0, 0, 0},       {-1, -0.2, -1}, {1, -0.2, -1}, {2, -0.4, -2},
                                 {-2, -0.4, -2}, {3, -0.6, -3},  {-3, -0.6, -3}, {4, -0.8, -4}, {-4, -0.8, -4}};
    const struct {
        const char *sample;
        double speed, across;  // m/s, the slots' x over the drawn ones
    } cases[] = {{"proptrainer", 70.0, 1.6}, {"teamjet", 140.0, 1.0}};
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    for (const auto &c : cases) {
        ASSERT_EQ(1, aerotest::LoadSample(p, c.sample));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, c.speed);
        AvAirplane *team[9];
        for (int k = 0; k < 9; ++k) {
            team[k] = Add(37, k + 1);
        }
        AvAirshowControl &lead = Control(team[0]);
        MakeTeam(lead, team, 9);
        team[0]->SetCollisionShell(&shell);
        const double s = AvShowSpacing(*team[0]);
        ASSERT_DOUBLE_EQ(4.5, s);
        for (int k = 2; k <= 9; ++k) {
            AvShowSetSlot(Control(team[k - 1]), KwVec3(drawn[k][0], drawn[k][1], drawn[k][2]) * s);
        }
        lead.state.timer = 0.0;
        Decide(team[0]);  // the members all still sit where the leader is
        EXPECT_EQ(c.across > 1.0 ? 0 : 1, lead.state.loopPhase) << c.sample;
        KwVec3 slots[10];
        for (int k = 2; k <= 9; ++k) {
            slots[k] = AvShowGetSlot(Control(team[k - 1])) / s;
            const KwVec3 expected(c.across * drawn[k][0], drawn[k][1], drawn[k][2]);
            EXPECT_NEAR(0.0, (slots[k] - expected).Length(), 1e-9) << c.sample << " position " << k;
            team[k - 1]->GetProperty().SetPosition(team[0]->GetPosition() + AvShowToWorld(*team[0], slots[k] * s));
        }
        for (int i = 2; i <= 9 && c.across > 1.0; ++i) {
            for (int j = i + 1; j <= 9; ++j) {
                const KwVec3 d = slots[i] - slots[j];
                EXPECT_FALSE(fabs(d.x()) < 4.0 / 3.0 && fabs(d.y()) < 0.5) << "positions " << i << " and " << j;
            }
        }
        for (int step = 0; step < 4 && lead.state.loopPhase == 0; ++step) {
            Decide(team[0]);
        }
        EXPECT_EQ(1, lead.state.loopPhase) << c.sample;
        team[0]->SetCollisionShell(nullptr);
    }
}

// All the way round loops flown alone a member holds its wings square to
// the vertical plane of the heading the formation went in on: its bank
// controller's up vector is its own up with the part across that plane
// taken out. A bank of some degrees left over from its turn out to its
// slot, or a heading a little off the entry's, would tilt its lift out of
// the plane all the way up and over the top; on its back on the way down
// a bank 10 degrees short of inverted swung its path off the entry
// heading. Hand-computed, wings level at pitch p on heading h (the nose
// turning toward -x as h grows) the up vector is (sin h sin p, cos p,
// -cos h sin p); a bank b tilts it aside and scales the rest by cos b.
// The entry plane of heading 0 is x = 0, of heading 90 degrees z = 0.
TEST_F(Team, LoopsFlownAloneHoldTheMembersWingsSquareToTheEntryPlaneAllTheWayRound)
{
    const double r3 = sqrt(3.0) / 2.0;
    const struct {
        double entry, heading, pitch, bank;  // degrees
        KwVec3 up;                           // the controller's up vector, normalised
    } cases[] = {{0.0, 0.0, 60.0, 10.0, KwVec3(0.0, 0.5, -r3)},
                 {0.0, 0.0, 60.0, -1.0, KwVec3(0.0, 0.5, -r3)},
                 {90.0, 90.0, 60.0, 10.0, KwVec3(r3, 0.5, 0.0)},
                 {0.0, 30.0, 60.0, 0.0, KwVec3(0.0, 0.5, -0.75) / sqrt(0.25 + 0.5625)},
                 {0.0, 0.0, -60.0, 170.0, KwVec3(0.0, -0.5, -r3)},
                 {90.0, 90.0, -30.0, -175.0, KwVec3(0.5, -r3, 0.0)}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(37, 1), *member = Add(37, 2);
        AvAirplane *team[2] = {leader, member};
        MakeTeam(Control(leader), team, 2);
        Control(leader).state.valueD = 1.0;  // the members fly their own loops
        Control(leader).state.entryHeading = c.entry * kDeg;
        AvAirshowControl &w = Control(member);
        w.SetLeader(leader);
        w.state.loopPhase = 1;
        AvAirplaneProperty &m = member->GetProperty();
        m.SetPositionAndAttitude(KwVec3(0.0, 1000.0, 0.0), KwAttitude(c.heading * kDeg, c.pitch * kDeg, c.bank * kDeg));
        ASSERT_EQ(1, AvAirshowControl::ControlFiveFourSplit(w, *member, &f.sim, kStep));
        ASSERT_EQ(1, m.controllers.bankControllerOn) << c.entry << " " << c.heading << " " << c.bank;
        KwVec3 up = m.controllers.bankControllerUpVector;
        up.Normalize();
        EXPECT_NEAR(0.0, (up - c.up).Length(), 1e-9) << c.entry << " " << c.heading << " " << c.bank;
        f.sim.DeleteAirplane(member);
        f.sim.DeleteAirplane(leader);
    }
}

// A floor taking over the dive of a loop flown alone pulls through the
// vertical, as the loop itself and every other member's floor there do,
// rather than choosing for itself. On its back 60 degrees down at 150 m/s
// a floor of its own rolls upright first: the pull-through's extra height,
// about 2 v^2 / (g (n - 1)) cos 60 = 459 m at the floor's 6 G, is more
// than the roll's, v sin 60 = 130 m a second of a half roll (a team jet
// rolls half round in well under 3 s). Rolling, it pushes (cos 180 of a
// G) with its bank held; pulling through, it pulls with its ailerons
// centred. The leader, flying the formation's loop, keeps its own choice,
// and so does a member after a top one of the team stalled over (there
// the floors take all over early in the dive, where rolling is the way).
TEST_F(Team, AFloorTakingOverALoopFlownAlonePullsThroughTheVertical)
{
    const struct {
        int position, alone, stalledTop, through;
    } cases[] = {{1, 1, 0, 1}, {4, 1, 0, 1}, {1, 0, 0, 0}, {4, 1, 1, 0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(37, 1), *member = c.position == 1 ? leader : Add(37, c.position);
        AvAirplane *team[4] = {leader, nullptr, nullptr, member};
        MakeTeam(Control(leader), team, c.position == 1 ? 1 : 4);
        Control(leader).state.valueD = c.alone;  // the members fly their own loops
        Control(leader).state.valueB = c.stalledTop;
        Control(leader).state.loopPhase = 1;
        AvAirshowControl &w = Control(member);
        if (member != leader) {
            w.SetLeader(leader);
        }
        w.state.loopPhase = 1;
        AvAirplaneProperty &m = member->GetProperty();
        m.SetPositionAndAttitude(KwVec3(0.0, 400.0, 0.0), KwAttitude(0.0, -60.0 * kDeg, 180.0 * kDeg));
        m.SetVelocity(KwVec3(0.0, -150.0 * sin(60.0 * kDeg), 150.0 * cos(60.0 * kDeg)));
        Control(member, 0);
        ASSERT_EQ(1, w.IsHeldByFloor()) << c.position << " " << c.alone;
        EXPECT_EQ(c.through == 1 ? 0 : 1, m.controllers.bankControllerOn) << c.position << " " << c.alone;
        ASSERT_EQ(1, m.controllers.gControllerOn) << c.position << " " << c.alone;
        if (c.through == 1) {
            EXPECT_GE(m.controllers.gControllerTarget, 1.5) << c.position;
        } else {
            EXPECT_NEAR(-1.0, m.controllers.gControllerTarget, 1e-9) << c.position;
        }
        if (member != leader) {
            f.sim.DeleteAirplane(member);
        }
        f.sim.DeleteAirplane(leader);
    }
}

// Out of loops flown alone, each slot first walks from where its member
// came out to the drawn one, and none moves while a member walks; then the
// rear airplanes take their new slots one at a time, and only while every
// member holds its slot within three quarters of a spacing: 4 goes first
// and 7 waits for it; with 2 0.6 spacings off its slot 4 goes all the
// same; with 2 a spacing off, none goes.
TEST_F(Team, AfterLoopsFlownAloneTheSplitMovesOneAtATimeFromASettledFormation)
{
    const struct {
        double twoOff;  // spacings
        int fourPhase, sevenPhase;
    } cases[] = {{0.0, 4, 3}, {0.6, 4, 3}, {1.0, 3, 3}};
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    for (const auto &c : cases) {
        AvAirplane *leader = Add(37, 1), *two = Add(37, 2), *four = Add(37, 4), *seven = Add(37, 7);
        AvAirplane *team[7] = {leader, two, nullptr, four, nullptr, nullptr, seven};
        MakeTeam(Control(leader), team, 7);
        leader->SetCollisionShell(&shell);
        const double s = AvShowSpacing(*leader);
        ASSERT_GT(s, 4.0);
        const KwVec3 slots[3] = {KwVec3(-s, -0.2 * s, -s), KwVec3(2 * s, -0.4 * s, -2 * s), KwVec3(-3 * s, -0.6 * s, -3 * s)};
        AvAirplane *members[3] = {two, four, seven};
        for (int k = 0; k < 3; ++k) {
            members[k]->GetProperty().SetPosition(AvShowToWorld(*leader, slots[k]));
            ASSERT_EQ(1, AvSetSlotFromPresentPosition(leader, members[k]));
            Control(members[k]).state.loopPhase = 3;
        }
        two->GetProperty().SetPosition(AvShowToWorld(*leader, slots[0] + KwVec3(c.twoOff * s, 0.0, 0.0)));
        AvAirshowState &m = Control(leader).state;
        m.loopPhase = 3;
        m.timer2 = 6.0;
        m.valueD = 1.0;
        Decide(leader);
        for (AvAirplane *w : members) {
            EXPECT_EQ(2, Control(w).outBeside) << c.twoOff;
            EXPECT_EQ(3, Control(w).state.loopPhase) << c.twoOff;
            AvShowSetSlot(Control(w), Control(w).wayOut.slot);  // the walks done, as the formation
            Control(w).outBeside = 0;                            // law ends them at the drawn slots
        }
        Decide(leader);
        EXPECT_EQ(c.fourPhase, Control(four).state.loopPhase) << c.twoOff;
        EXPECT_EQ(c.sevenPhase, Control(seven).state.loopPhase) << c.twoOff;
        leader->SetCollisionShell(nullptr);
    }
}

// Behind a leader whose floor takes the formation loop's dive over, a
// split member flies out beside it unloaded, as a plain wingman does, also
// one on its way to a new slot (that move goes on afterwards), and its own
// floor leaves it to that way out. It rolls upright from its back through
// the far side of the leader, or, with the leader about in its plane of
// symmetry, through the side the leader rolls upright through: toward 60
// degrees of bank on that side while the way there passes inverted, toward
// 15 once it is banked to that side (its aileron hard over past the knife
// edge); the side is kept while the roll swings the leader across its
// axes.
TEST_F(Team, TheFiveFourSplitsMembersFlyOutBesideAFloorHeldLeaderThroughOneSide)
{
    const struct {
        int moving;
        double slotX, ownBank, rollBank;  // m, degrees
    } cases[] = {{0, -20.0, 170.0, -60.0}, {1, -20.0, 170.0, -60.0}, {0, 20.0, 170.0, 15.0},
                 {0, 0.0, -175.0, 60.0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(37, 1), *member = Add(37, 4);
        Control(leader).state.loopPhase = 1;
        AvAirplaneProperty &q = leader->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 400.0, 0.0), KwAttitude(0.0, -60.0 * kDeg, 170.0 * kDeg));
        q.SetVelocity(KwVec3(0.0, -130.0, 75.0));
        Control(leader, 0);
        ASSERT_EQ(1, Control(leader).IsHeldByFloor());
        AvAirshowControl &w = Control(member);
        w.SetLeader(leader);
        w.slotPosition = KwVec3(c.slotX, -4.0, -20.0);
        if (c.moving == 1) {
            ASSERT_EQ(KWOK, w.AddTransition(KwVec3(0.0, -4.0, -20.0)));
        }
        KwVec3 at;
        q.GetMatrix().Transform(at, w.slotPosition, 1.0);
        AvAirplaneProperty &m = member->GetProperty();
        m.SetPositionAndAttitude(at, KwAttitude(0.0, -60.0 * kDeg, c.ownBank * kDeg));
        m.SetVelocity(KwVec3(0.0, -130.0, 75.0));
        KwAttitude through = m.GetAttitude();
        through.SetB(c.rollBank * kDeg);
        KwVec3 up;
        through.ComputeUp(up);
        ASSERT_EQ(1, AvAirshowControl::ControlFiveFourSplit(w, *member, &f.sim, kStep));
        EXPECT_EQ(1, w.outBeside) << c.slotX;
        EXPECT_EQ(0, m.controllers.speedControllerOn) << c.slotX;
        EXPECT_NEAR(0.0, (m.controllers.bankControllerUpVector - up).Length(), 1e-9) << c.slotX;
        // Mirrored across the leader, as a roll swings it: the side holds.
        q.GetMatrix().Transform(at, KwVec3(-c.slotX, -4.0, -20.0), 1.0);
        m.SetPosition(at);
        Control(member, 0);
        EXPECT_NEAR(0.0, (m.controllers.bankControllerUpVector - up).Length(), 1e-9) << c.slotX;
        EXPECT_EQ(0, w.IsHeldByFloor()) << c.slotX;
        EXPECT_EQ(c.moving, w.numTransitions) << c.slotX;
        f.sim.DeleteAirplane(member);
        f.sim.DeleteAirplane(leader);
    }
}

// A five-four split member whose own floor takes its dive over, its
// leader flying on level above, pulls out banked onto the leader's
// heading: 10 degrees off it either way, three times that is more than
// the 15 degrees it banks at most, so it banks 15 degrees, its lift
// tilted toward the leader's heading. Pulled out wings level, a member
// flew on the heading its dive left it on, across into a neighbour's lane.
TEST_F(Team, TheFiveFourSplitsMemberHeldByItsOwnFloorPullsOutOntoTheLeadersHeading)
{
    for (double off : {10.0, -10.0}) {
        AvAirplane *leader = Add(37, 1), *member = Add(37, 4);
        AvAirplaneProperty &q = leader->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 3000.0, 0.0), KwAttitude(0.0, 0.0, 0.0));
        q.SetVelocity(KwVec3(0.0, 0.0, 150.0));
        Control(leader, 0);
        ASSERT_EQ(0, Control(leader).IsHeldByFloor());
        AvAirshowControl &w = Control(member);
        w.SetLeader(leader);
        w.slotPosition = KwVec3(-20.0, -4.0, -20.0);
        AvAirplaneProperty &m = member->GetProperty();
        const KwAttitude attitude(off * kDeg, -60.0 * kDeg, 0.0);
        KwVec3 forward;
        attitude.ComputeForward(forward);
        m.SetPositionAndAttitude(KwVec3(-20.0, 400.0, -20.0), attitude);
        m.SetVelocity(forward * 150.0);
        Control(member, 0);
        ASSERT_EQ(1, w.wayOut.asked) << off;
        ASSERT_EQ(1, w.IsHeldByFloor()) << off;
        KwVec3 ups[2], leaderForward;
        for (int k = 0; k < 2; ++k) {
            KwAttitude banked = attitude;
            banked.SetB((k == 0 ? 15.0 : -15.0) * kDeg);
            banked.ComputeUp(ups[k]);
        }
        q.GetAttitude().ComputeForward(leaderForward);
        const int toward = KwDot3(ups[0], leaderForward) > KwDot3(ups[1], leaderForward) ? 0 : 1;
        EXPECT_NEAR(0.0, (m.controllers.bankControllerUpVector - ups[toward]).Length(), 1e-9) << off;
        f.sim.DeleteAirplane(member);
        f.sim.DeleteAirplane(leader);
    }
}

// Up to the top of the formation's loop a five-four leader whose full
// thrust is more than its weight (the team jet given 200 kN; its own is
// 0.79 of its weight) eases its pull to cos 45 degrees of the load factor
// its wing gives while a member lies more than a spacing outside its slot
// (below it in the leader's frame): a member banked 45 degrees to move
// across still holds that pull. At 90 m/s near the top the wing gives
// less than the 3.5 G the loop asks of it there (half a G more than the
// 3 G it pulls now, under the loop's 4), so the eased pull is less than
// that. Within a spacing of its slot or behind the jet's own thrust the
// way up keeps its 3.5 G; past the top, level and not yet sinking, the
// loop's own 4 G holds.
TEST_F(Team, TheFiveFourSplitsStrongLeaderEasesOverTheTopForAMemberOutsideTheLoop)
{
    const char *strong = "THRMILIT 200000N\nTHRAFTBN 200000N\nAUTOCALC\n";
    const struct {
        const char *thrust;  // data lines replacing the sample's thrust
        double out, pitch;   // spacings outside the slot, degrees
        double pull;         // G; 0: eased
    } cases[] = {{strong, 1.5, 60.0, 0.0}, {strong, 0.5, 60.0, 3.5}, {strong, 1.5, -10.0, 4.0}, {"", 1.5, 60.0, 3.5}};
    KwShellVisual shell;
    ASSERT_EQ(KWOK, ReadSpacingShell(shell));
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadData(q, SdJetDataFile(aerotest::SampleJet("teamjet")) + c.thrust));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, 90.0);
        AvAirplane *leader = Add(q, 37, 1), *four = Add(q, 37, 4);
        AvAirplane *team[4] = {leader, nullptr, nullptr, four};
        MakeTeam(Control(leader), team, 4);
        leader->SetCollisionShell(&shell);
        const double s = AvShowSpacing(*leader);
        AvAirshowControl &lead = Control(leader);
        lead.state.loopPhase = c.pitch > 0.0 ? 1 : 2;
        Attitude(leader, c.pitch, 180.0);
        AvAirplaneProperty &l = leader->GetProperty();
        KwVec3 up;
        l.GetAttitude().ComputeUp(up);
        const double weight = l.GetTotalWeight() * avGravity;
        l.status.aeroForce = up * (3.0 * weight);
        ASSERT_NEAR(3.0, l.GetG(), 1e-9);
        const KwVec3 slot(0.0, -0.4 * s, -2.0 * s);
        AvShowSetSlot(Control(four), slot);
        four->GetProperty().SetPosition(l.GetPosition() + AvShowToWorld(*leader, slot - KwVec3(0, c.out * s, 0)));
        const double eased = cos(45.0 * kDeg) * AvShowAvailableG(*leader);
        ASSERT_EQ(c.thrust == strong, l.GetThrust(1.0, 1000.0, 90.0, 1) > weight) << c.out << " " << c.pitch;
        ASSERT_LT(eased, 3.5);
        ASSERT_EQ(1, AvAirshowControl::ControlFiveFourSplit(lead, *leader, &f.sim, kStep));
        ASSERT_EQ(1, l.controllers.gControllerOn);
        EXPECT_NEAR(c.pull > 0.0 ? c.pull : eased, l.controllers.gControllerTarget, 1e-9)
            << c.out << " " << c.pitch << (c.thrust == strong ? "" : " own thrust");
        leader->SetCollisionShell(nullptr);
        f.sim.DeleteAirplane(four);
        f.sim.DeleteAirplane(leader);
    }
}

// The swan bend's pairs fan out away from each other, also when a pair
// came out of the loop on each other's sides; a pair out of its loops
// that came out so (and only such a pair) takes its slots mirrored; the
// fan waits for a member still in its own loop.
TEST_F(Team, TheSwanBendsPairsFanOutAwayFromEachOther)
{
    const struct {
        double twoAcross;  // m to the leader's right; three is the other way
        int threePhase;  // two is out of its loop
        double side, twoSlotX;
        int fanned;
    } cases[] = {{-10.0, 3, 1.0, -5.0, 1}, {10.0, 3, -1.0, 5.0, 1}, {10.0, 2, 0.0, -5.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *leader = Add(35, 1), *two = Add(35, 2), *three = Add(35, 3);
        AvAirplane *team[3] = {leader, two, three};
        MakeTeam(Control(leader), team, 3);
        Control(two).slotPosition = KwVec3(-5.0, -1.0, -5.0);
        Control(three).slotPosition = KwVec3(5.0, -1.0, -5.0);
        two->GetProperty().SetPosition(leader->GetPosition() + AvShowToWorld(*leader, KwVec3(c.twoAcross, 0, 0)));
        three->GetProperty().SetPosition(leader->GetPosition() - AvShowToWorld(*leader, KwVec3(c.twoAcross, 0, 0)));
        AvAirshowState &m = Control(leader).state;
        m.loopPhase = 3;
        m.timer = 0.01;
        Control(two).state.loopPhase = 3;
        Control(three).state.loopPhase = c.threePhase;
        Decide(leader);
        EXPECT_DOUBLE_EQ(c.twoSlotX, Control(two).slotPosition.x()) << c.twoAcross;
        EXPECT_DOUBLE_EQ(-c.twoSlotX, Control(three).slotPosition.x()) << c.twoAcross;
        if (c.fanned == 0) {
            EXPECT_EQ(3, Control(two).state.loopPhase);
            continue;
        }
        EXPECT_EQ(4, Control(two).state.loopPhase) << c.twoAcross;
        EXPECT_EQ(c.side, Control(two).state.valueA) << c.twoAcross;
        EXPECT_EQ(c.side, Control(three).state.valueA) << c.twoAcross;
        EXPECT_EQ(1.0, m.valueA) << c.twoAcross;
    }
}

// The swan bend's fan: positions 1 to 7 bank 0, +30, -30, +60, -60, +70
// and -70 degrees, each on the side its slots give it (valueA 1).
TEST_F(Team, TheSwanBendsFanBanksEachPositionAsItsRowSays)
{
    const double bankDeg[7] = {0.0, 30.0, -30.0, 60.0, -60.0, 70.0, -70.0};
    for (int position = 1; position <= 7; ++position) {
        AvAirplane *a = Add(35, position);
        AvAirplane *team[1] = {a};
        MakeTeam(Control(a), team, 1);
        Control(a).state.teamPosition = position;
        Control(a).state.loopPhase = 4;
        Control(a).state.valueA = 1.0;
        aerotest::StartFlying(a->GetProperty(), KwVec3(0, 1000, 0), 0.0, 120.0);
        Control(a, 0);
        const AvAirplaneControllers &k = a->GetProperty().controllers;
        ASSERT_EQ(1, k.bankControllerOn) << position;
        KwVec3 up;
        KwAttitude(0.0, 0.0, bankDeg[position - 1] * kDeg).ComputeUp(up);
        EXPECT_NEAR(0.0, (k.bankControllerUpVector - up).Length(), 1e-6) << position;
    }
}

// Each swan-bend member flies its own loop, and the floor takes it out of
// the dive on its back. From banks a hair either side of the inverted (179
// and -179 degrees) both members roll upright through the team's side,
// positive banks (negative for a mirrored team), together: a quarter of a
// second into the roll the two lie within the 2 degrees they started
// apart, and they come out of the dive on one heading. Each rolled the shorter way, the two would roll apart and
// turn out of the dive away from each other.
TEST_F(Team, TheSwanBendsFloorRollsEveryMemberUprightThroughTheTeamsSide)
{
    const struct {
        const char *sample;
        double height, speed;
    } cases[] = {{"teamjet", 400.0, 150.0}};
    const double dive = -70.0 * kDeg;
    for (const auto &c : cases) {
        AvAirplaneProperty data;
        ASSERT_EQ(1, aerotest::LoadSample(data, c.sample));
        aerotest::StartFlying(data, KwVec3(0, 1000, 0), 0.0, c.speed);
        for (double turn : {1.0, -1.0}) {
            AvAirplane *members[2] = {Add(data, 35, 2), Add(data, 35, 4)};
            const double bankDeg[2] = {179.0, -179.0};
            for (int k = 0; k < 2; ++k) {
                AvAirplaneProperty &q = members[k]->GetProperty();
                q.SetPositionAndAttitude(KwVec3(600.0 * k, c.height, 0.0), KwAttitude(0.0, dive, bankDeg[k] * kDeg));
                q.SetVelocity(KwVec3(0.0, c.speed * sin(dive), c.speed * cos(dive)));
                Control(members[k]).state.loopPhase = 2;
                Control(members[k]).state.turnDirection = turn;
            }
            f.Run(0.25);
            double bank[2];
            for (int k = 0; k < 2; ++k) {
                bank[k] = AvShowBank(*members[k]) / kDeg;
                EXPECT_TRUE(turn * bank[k] > 90.0 && turn * bank[k] < 179.0)
                    << c.sample << " " << turn << " member " << k << " " << bank[k];
            }
            EXPECT_NEAR(bank[0], bank[1], 2.0) << c.sample << " " << turn;
            f.Run(3.0);
            for (int k = 0; k < 2; ++k) {
                EXPECT_LT(fabs(AvShowBank(*members[k])), 10.0 * kDeg) << c.sample << " " << turn << " member " << k;
            }
            const double apart = remainder(AvShowHeading(*members[0]) - AvShowHeading(*members[1]), 2.0 * KW_PI);
            EXPECT_LT(fabs(apart), 2.0 * kDeg) << c.sample << " " << turn;
            f.sim.DeleteAirplane(members[0]);
            f.sim.DeleteAirplane(members[1]);
        }
    }
}

// Near straight down on its back (85 degrees, 700 m, 150 m/s) the floor
// pulls a member through the vertical, and it comes out the way its canopy
// faced. A swan-bend member does so only from the inverted: once it has
// rolled 10 degrees toward the team's side it rolls on and comes out the
// way it pointed, as its neighbours, a step behind or ahead in the same
// roll, do. A plain member rolled as far still pulls through, and so does
// the swan-bend member within 4 degrees of straight down (88 degrees),
// where a roll swings the heading round rather than the lift's side.
TEST_F(Team, TheSwanBendsFloorRollsOnOnceItsRollHasBegun)
{
    const struct {
        int manoeuvre;
        double diveDeg, bankDeg;
        int through;
    } cases[] = {{35, 85.0, 180.0, 1}, {35, 85.0, 170.0, 0}, {0, 85.0, 170.0, 1}, {35, 88.0, 170.0, 1}};
    for (const auto &c : cases) {
        const double dive = -c.diveDeg * kDeg;
        AvAirplane *a = Add(c.manoeuvre, 2);
        Control(a).state.loopPhase = 2;
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 700.0, 0.0), KwAttitude(0.0, dive, c.bankDeg * kDeg));
        q.SetVelocity(KwVec3(0.0, 150.0 * sin(dive), 150.0 * cos(dive)));
        f.Run(1.5);
        KwVec3 v;
        q.GetVelocity(v);
        EXPECT_EQ(c.through, v.z() < 0.0 ? 1 : 0) << c.manoeuvre << " " << c.diveDeg << " " << c.bankDeg;
        f.sim.DeleteAirplane(a);
    }
}

// A swan bend member on its back 85 degrees down, its wings within 5
// degrees of level (so not yet rolling through its team's side), pulls
// through the vertical as one exactly level does, and comes out the way its
// canopy faced within half again the degrees its wings were off (as a
// floor's pull-through does, above). Near straight down its bank swings
// with the heading and passes 5 degrees from the inverted: taken there for
// a roll begun, the member rolled on, pushing, and came out the other way
// or swung well aside.
TEST_F(Team, TheSwanBendsFloorPullsOnThroughTheVerticalOnceChosen)
{
    const double dive = -85.0 * kDeg;
    for (double bankDeg : {179.0, -179.0, 177.0}) {
        AvAirplane *a = Add(35, 2);
        Control(a).state.loopPhase = 2;
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 900.0, 0.0), KwAttitude(0.0, dive, bankDeg * kDeg));
        q.SetVelocity(KwVec3(0.0, 150.0 * sin(dive), 150.0 * cos(dive)));
        f.Run(3.0);
        KwVec3 v;
        q.GetVelocity(v);
        ASSERT_LT(v.z(), -50.0) << bankDeg << ": pulled through, coming out toward -z";
        EXPECT_LT(fabs(atan2(v.x(), -v.z())), 1.5 * (180.0 - fabs(bankDeg)) * kDeg) << bankDeg;
        f.sim.DeleteAirplane(a);
    }
}

// The double farvel's pull-up runs at the figure's throttle, or at full
// throttle where the jet's thrust is less than 0.45 of its weight; a
// propeller airplane, which has no rated thrust, keeps the figure's.
TEST_F(Team, TheDoubleFarvelPullsUpAtFullThrottleWhereThrustIsLow)
{
    const struct {
        const char *sample;
        const char *thrust;  // data lines replacing the sample's thrust
        double throttle;
    } cases[] = {{"teamjet", "", 0.8},
                 {"teamjet", "THRMILIT 12000N\nTHRAFTBN 12000N\nAUTOCALC\n", 1.0},
                 {"proptrainer", "", 0.8}};
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadData(q, SdJetDataFile(aerotest::SampleJet(c.sample)) + c.thrust));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, 140.0);
        AvAirplane *leader = Add(q, 34, 1);
        Control(leader).state.phase = 1;
        Control(leader, 0);
        EXPECT_DOUBLE_EQ(c.throttle, leader->GetProperty().controls.throttleControl) << c.sample << c.thrust;
    }
}

// The double farvel's rear four keep their slots in the pull-up, unless
// the airplane's pull-up would bring it over the top slower than it
// stalls (the trainer, about 17 against 25 m/s; the business jet and the
// transport come over a tenth faster than theirs): there each flies the
// leader's pull itself, since in a slot it would come to the top slower
// still and hang there on its back. Loaded and at the entry speed and
// height of a show.
TEST_F(Team, TheDoubleFarvelsRearFourFlyTheLeadersPullWhereTheyWouldComeOverStalled)
{
    const SampleCase cases[] = {{"teamjet", 150.0, 0}, {"bizjet", 141.0, 0}, {"transport", 140.0, 0}, {"proptrainer", 68.0, 1}};
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadData(q, SdJetDataFile(aerotest::SampleJet(c.sample)) + "INITFUEL 20%\n"));
        q.SetSmokeOil(100.0);
        aerotest::StartFlying(q, KwVec3(0, 170, 0), 0.0, c.speed);
        AvAirplane *leader = Add(q, 34, 1), *rear = Add(q, 34, 6);
        rear->GetProperty().SetPosition(KwVec3(0.0, 170.0, -30.0));
        ASSERT_EQ(1, AvSetSlotFromPresentPosition(leader, rear));
        Control(rear).state.timer = 0.5 * kStep;
        Decide(rear);
        ASSERT_EQ(1, Control(rear).state.phase) << c.sample;
        Control(rear, 0);
        const AvAirplaneControllers &k = rear->GetProperty().controllers;
        EXPECT_EQ(c.expected, k.gControllerOn == 1 && k.gControllerTarget == 4.0 ? 1 : 0) << c.sample;
    }
}

// The double farvel's leader fans its team out at the vertical; one whose
// loop at the pull-up's 4 G would hang over the top (the trainer at 55 m/s:
// 21 m/s over the top against its 25.5 m/s stall speed, see the delta loop
// above), or whose pull-up would bring it over the top slower than it
// stalls (the trainer at 68 m/s, above), fans out from a 45 degree climb
// instead, and the front five push over from there at half a G. At 90 m/s
// it pulls on to the vertical.
TEST_F(Team, TheDoubleFarvelFansOutFromA45DegreeClimbWhereItsLoopWouldHang)
{
    const struct {
        double speed, pitch_deg;
        int fanned;
    } cases[] = {{90.0, 46.0, 0}, {90.0, 81.0, 1}, {55.0, 40.0, 0}, {55.0, 46.0, 1}};
    for (const auto &c : cases) {
        AvAirplane *leader = TrainerLeaderStarted(34, c.speed, 0.5 * kStep);
        AvAirshowState &m = Control(leader).state;
        ASSERT_EQ(1, m.phase) << c.speed;
        AvAirplaneProperty &p = leader->GetProperty();
        const double pitch = c.pitch_deg * kDeg;
        p.SetPositionAndAttitude(p.GetPosition(), KwAttitude(0.0, pitch, 0.0));
        p.SetVelocity(KwVec3(0.0, 50.0 * sin(pitch), 50.0 * cos(pitch)));
        Decide(leader);
        EXPECT_EQ(c.fanned == 1 ? 2 : 1, m.phase) << c.speed << " m/s at " << c.pitch_deg;
        if (c.fanned == 1) {
            Control(leader, 0);
            EXPECT_EQ(c.speed < 60.0 ? 1 : 0, p.controllers.gControllerTarget == 0.5 ? 1 : 0) << c.speed;
        }
        f.sim.DeleteAirplane(leader);
    }
}

// Past the top of its pull, on its back, the double farvel's rear pair
// flies as mirror images, one a hair short of 180 degrees of bank and the
// other a hair past it. Both hold the same attitude there, so that a floor
// taking their dive over rolls them upright the same way, not into each
// other.
TEST_F(Team, TheDoubleFarvelsRearPairHoldsOneAttitudeOnItsBack)
{
    const struct {
        int position;
        double bank;  // degrees
    } cases[] = {{6, -179.9}, {7, 179.9}};
    KwVec3 ups[2];
    for (int i = 0; i < 2; ++i) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, "transport"));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, 80.0);
        q.SetPositionAndAttitude(KwVec3(0.0, 1000.0, 0.0), KwAttitude(0.0, -20.0 * kDeg, cases[i].bank * kDeg));
        AvAirplane *rear = Add(q, 34, cases[i].position);
        Control(rear).state.phase = 2;
        Control(rear, 0);
        ups[i] = rear->GetProperty().controllers.bankControllerUpVector;
        EXPECT_LT(ups[i].y(), 0.0) << cases[i].position;
    }
    EXPECT_NEAR(0.0, (ups[0] - ups[1]).Length(), 1e-6);
}

// Pointing down, the double farvel's rear pair fans out, its pair in tow
// (8 behind 6) to an up vector of its own. Where 6's floor takes the dive
// over (400 m up, 60 degrees down on its back), 8 stays in formation on
// it instead, flying out beside it and no longer flying a pull of its own
// (it did on the light tourer, which comes over the top too slow in a
// slot): fanned out at once, its own floor rolled it upright a moment
// after 6, and a spacing inside 6's pull-out it came down across 6's path.
// Once 6's floor lets go and 8 walks its slot back, 8 fans out. Pointing
// straight down high up (3,000 m, 85 degrees), the pair fans out at once.
TEST_F(Team, TheDoubleFarvelsPairInTowFliesOutBesideARearLeaderTheFloorHolds)
{
    const struct {
        double height, dive;  // m, degrees
        int held, phase, asked;
    } cases[] = {{400.0, 60.0, 1, 2, 1}, {3000.0, 85.0, 0, 3, 0}};
    for (const auto &c : cases) {
        AvAirplane *six = Add(34, 6), *eight = Add(34, 8);
        AvAirplane *team[8] = {nullptr, nullptr, nullptr, nullptr, nullptr, six, nullptr, eight};
        MakeTeam(Control(six), team, 8);
        Control(six).state.phase = 2;
        AvAirshowState &m = Control(eight).state;
        m.phase = 2;
        m.valueA = 1.0;
        AvAirplaneProperty &q = six->GetProperty();
        const double dive = -c.dive * kDeg;
        q.SetPositionAndAttitude(KwVec3(0.0, c.height, 0.0), KwAttitude(0.0, dive, 170.0 * kDeg));
        q.SetVelocity(KwVec3(0.0, 150.0 * sin(dive), 150.0 * cos(dive)));
        Control(six, 0);
        ASSERT_EQ(c.held, Control(six).IsHeldByFloor()) << c.height;
        Decide(six);
        ASSERT_EQ(3, Control(six).state.phase) << c.height;
        EXPECT_EQ(c.phase, m.phase) << c.height;
        EXPECT_EQ(c.asked, Control(eight).wayOut.asked) << c.height;
        EXPECT_DOUBLE_EQ(c.held == 1 ? 0.0 : 1.0, m.valueA) << c.height;
        if (c.held == 1) {
            Control(eight).SetLeader(six);
            Control(eight).outBeside = 2;
            Decide(eight);
            EXPECT_EQ(3, m.phase);
            EXPECT_EQ(0, Control(eight).wayOut.asked);
        }
        f.sim.DeleteAirplane(six);
        f.sim.DeleteAirplane(eight);
    }
}

// The corkscrew's position 5 rolls onto its back for the pass only where
// its wing can push it level there: the heavy transport, whose push at its
// negative critical angle hardly carries its weight, stalled on its back.
TEST_F(Team, TheCorkscrewsPassIsFlownOnItsBackOnlyWhereTheWingHoldsIt)
{
    const struct {
        const char *sample;
        int inverted;
    } cases[] = {{"teamjet", 1}, {"transport", 0}};
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, c.sample));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, 140.0);
        AvAirplane *pair = Add(q, 1, 5);
        Control(pair).state.corkscrewPhase = 11;
        Control(pair, 0);
        const KwVec3 &up = pair->GetProperty().controllers.bankControllerUpVector;
        EXPECT_EQ(c.inverted, AvShowLevelLocal(*pair, up).y() < 0.0 ? 1 : 0) << c.sample;
    }
}

// The level opener's leader, on its back after its half roll, sends its
// wingmen to their mirrored slots only once it is back within 5 m of the
// height it rolled from (1,000 m), or has climbed back for 8 s: its
// wingmen fly on level at that height meanwhile, and a leader that sank
// 35 m in a slow roll had them dive for slots that far below, past them
// into it.
TEST_F(Team, TheLevelOpenersLeaderOpensOnlyBackAtItsRollsHeight)
{
    const struct {
        double altitude, climbedFor;
        int opens;
    } cases[] = {{965.0, 0.0, 0}, {994.0, 0.0, 0}, {996.0, 0.0, 1}, {965.0, 8.0, 1}};
    for (const auto &c : cases) {
        AvAirplane *a = Add(30, 1);
        AvAirshowState &m = Control(a).state;
        m.openerPhase = 1;
        m.valueA = m.valueB = 1.0;
        m.entryAltitude = 1000.0;
        m.timer2 = c.climbedFor;
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, c.altitude, 0.0), KwAttitude(0.0, 0.0, KW_PI));
        q.SetVelocity(KwVec3(0.0, 0.0, 140.0));
        Decide(a);
        EXPECT_EQ(c.opens == 1 ? 2 : 1, m.openerPhase) << c.altitude << " after " << c.climbedFor << " s";
        f.sim.DeleteAirplane(a);
    }
}

// Low and diving on its back, a member is rolled upright by the floor; a
// figure that waits for what the airplane then never does moves on instead
// of starting over or waiting for the backstop: the loop counts its way
// down as begun (it never sees 80 degrees of dive), the change-over turn
// goes from its rolls to the pull-out, the level opener's leader breaks the
// opening off, the double farvel's rear pair fans out. High up each goes
// on as flown.
TEST_F(Team, AFigureTheFloorTakesOverMovesOn)
{
    const struct {
        int id, position;
        int AvAirshowState::*phase;
        int from, low, high;
    } cases[] = {
        {3, 1, &AvAirshowState::loopPhase, 1, 2, 1},
        {8, 1, &AvAirshowState::loopPhase, 5, 10, 5},
        {8, 1, &AvAirshowState::loopPhase, 15, 20, 15},
        {30, 1, &AvAirshowState::openerPhase, 1, 4, 1},
        {30, 1, &AvAirshowState::openerPhase, 2, 4, 2},
        {34, 6, &AvAirshowState::phase, 2, 3, 2},
    };
    for (const auto &c : cases) {
        for (double height : {400.0, 3000.0}) {
            AvAirplane *a = Add(c.id, c.position);
            Control(a).state.*c.phase = c.from;
            Control(a).state.valueA = 1.0;
            AvAirplaneProperty &q = a->GetProperty();
            q.SetPositionAndAttitude(KwVec3(0.0, height, 0.0), KwAttitude(0.0, -60.0 * kDeg, 170.0 * kDeg));
            q.SetVelocity(KwVec3(0.0, -130.0, 75.0));
            Control(a, 0);
            EXPECT_EQ(height < 1000.0 ? 1 : 0, Control(a).IsHeldByFloor()) << c.id << " at " << height;
            Decide(a);
            EXPECT_EQ(height < 1000.0 ? c.low : c.high, Control(a).state.*c.phase) << c.id << " at " << height;
            f.sim.DeleteAirplane(a);
        }
    }
}

// A tack-cross member diving toward its crossing point is handed to the
// pull-out once its nose comes back up through 30 degrees below the
// horizon, after a dive steeper than 60 degrees or one the floor took over:
// an airplane the floor holds at 50 degrees never dives steeper, and kept
// on its aim point it would circle it until the backstop. At 150 m the
// floor holds the jet: even at 6 G from the start a pull-out of a 50-degree
// dive at 150 m/s loses 150^2 / (6 g) (1 - cos 50 deg) = 137 m, more than
// the 125 m down to the floor's 25 m. At 3000 m, where the floor leaves it
// alone, the same dive is not yet the steep one.
TEST_F(Team, TheTackCrossPullsOutAfterADiveTheFloorTookOver)
{
    const double kDive = -50.0, kClimbingOut = -20.0;
    for (double height : {150.0, 3000.0}) {
        AvAirplane *a = Add(19, 5);
        AvAirshowState &m = Control(a).state;
        m.phase = 3;
        m.entryAltitude = 300.0;
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, height, 0.0), KwAttitude(0.0, kDive * kDeg, 0.0));
        q.SetVelocity(KwVec3(0.0, -115.0, 96.0));  // 150 m/s along the nose
        Control(a, 0);
        ASSERT_EQ(height < 1000.0 ? 1 : 0, Control(a).IsHeldByFloor()) << height;
        Decide(a);
        EXPECT_EQ(3, m.phase) << height;
        Attitude(a, kClimbingOut, 0.0, height);
        Decide(a);
        EXPECT_EQ(height < 1000.0 ? 4 : 3, m.phase) << height;
        f.sim.DeleteAirplane(a);
    }
}

// A tight-turn wingman rolling in the climb goes on once it has rolled as
// near the wanted up vector as a roll can bring it: with its nose fallen
// back from the vertical, the wanted one itself lies out of reach.
// The room below a figure's dive counts from the higher of the ground
// under the airplane and the show's ground (the highest ground around the
// centre): 1000 m up over a flat field at sea level leaves 1000 m; with a
// 330 m hill beside the centre, 670 m; over 400 m of ground, 600 m; over
// ground 20 m below sea level, on a field whose show ground lies lower still,
// 1020 m.
TEST_F(Team, TheRoomBelowCountsFromTheHigherOfTheGroundUnderneathAndTheShowsGround)
{
    const struct {
        double under, show, room;
    } cases[] = {{0.0, 0.0, 1000.0}, {0.0, 330.0, 670.0}, {400.0, 330.0, 600.0}, {-20.0, -50.0, 1020.0}};
    for (const auto &c : cases) {
        AvAirplane *a = Add(26, 2);
        Attitude(a, 0.0, 0.0, 1000.0);
        Control(a).SetFieldElevation(c.under);
        Control(a).SetShowGround(c.show);
        EXPECT_DOUBLE_EQ(c.room, Control(a).GetRoomBelow(*a)) << c.under << " " << c.show;
        f.sim.DeleteAirplane(a);
    }
}

// A dirty rock-wing member out of its fly-out pulls through a dive only
// with 250 m left above the ground at its bottom; a hill beside the show
// centre takes its height from that room, as it takes it from the height
// the show flies at, so the team chooses as it would over a flat field.
// Started 100 m above what the pull-through needs over flat ground, a
// 330 m show ground leaves it 230 m short: it turns back instead.
TEST_F(Team, TheRockWingPullsThroughOnlyWithRoomAboveTheShowsGround)
{
    for (double show : {0.0, 330.0}) {
        AvAirplane *a = Add(26, 2);
        aerotest::StartFlying(a->GetProperty(), KwVec3(0.0, 1000.0, 0.0), 0.0, 120.0);
        const double height = AvShowPullThroughLoss(*a, 4.0) + 250.0 + 100.0;
        Attitude(a, 0.0, 0.0, height);
        Control(a).SetFieldElevation(0.0);
        Control(a).SetShowGround(show);
        Control(a).state.phase = 5;
        Control(a).state.point[3] = KwVec3(0.0, height, -3000.0);
        Decide(a);
        EXPECT_EQ(show > 0.0 ? 2.0 : 1.0, Control(a).state.valueC) << show;
        f.sim.DeleteAirplane(a);
    }
}

// The clean rock-wing team's way back is the leader's choice for all, as
// its fly-out ends: the pull-through where every member has the room for
// it (250 m above the ground at its bottom), else every member turns back.
// Each airplane started 100 m above what its pull-through needs, the team
// pulls through; with 3 100 m short of it, the leader and 2 turn back too.
TEST_F(Team, TheRockWingTeamPullsThroughOnlyWhereEveryMemberHasTheRoom)
{
    for (double threeAbove : {100.0, -100.0}) {
        AvAirplane *team[3] = {Add(25, 1), Add(25, 2), Add(25, 3)};
        MakeTeam(Control(team[0]), team, 3);
        for (int k = 0; k < 3; ++k) {
            aerotest::StartFlying(team[k]->GetProperty(), KwVec3(100.0 * k, 1000.0, 0.0), 0.0, 120.0);
            const double height = AvShowPullThroughLoss(*team[k], 4.0) + 250.0 + (k == 2 ? threeAbove : 100.0);
            Attitude(team[k], 0.0, 0.0, height);
            Control(team[k]).SetFieldElevation(0.0);
            Control(team[k]).SetShowGround(0.0);
        }
        AvAirshowState &m = Control(team[0]).state;
        m.phase = 4;
        m.timer = 0.0;
        m.entrySpeed = 120.0;
        Decide(team[0]);
        ASSERT_EQ(5, m.phase) << threeAbove;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(5, Control(team[k]).state.phase) << k + 1;
            Decide(team[k]);
            EXPECT_EQ(threeAbove > 0.0 ? 1.0 : 2.0, Control(team[k]).state.valueC) << k + 1 << ", 3 " << threeAbove;
        }
        for (AvAirplane *a : team) {
            f.sim.DeleteAirplane(a);
        }
    }
}

TEST_F(Team, TheTightTurnsWingmanRollsAsFarAsARollReaches)
{
    const struct {
        double tiltDegrees;
        int phase;
    } cases[] = {{0.0, 3}, {15.0, 3}, {-15.0, 3}};
    for (const auto &c : cases) {
        AvAirplane *a = Add(5, 2);
        Attitude(a, 75.0, 40.0);
        const KwAttitude &att = a->GetAttitude();
        const KwVec3 up = AvShowUp(att), nose = AvShowForward(att);
        const double t = c.tiltDegrees * kDeg;
        Control(a).state.phase = 2;
        Control(a).state.point[1] = up * cos(t) + nose * sin(t);
        Decide(a);
        EXPECT_EQ(c.phase, Control(a).state.phase) << c.tiltDegrees;
        f.sim.DeleteAirplane(a);
    }
}

// The tight turn's leader goes over at the vertical, or short of it once
// it has slowed to the speed it can pull 1.8 G at, and then splits 2, 3
// and 4 itself: 2 and 3 to opposite wings, 4 onto its back. The team jet
// stalls at 49 m/s, so 1.8 G takes more than 49 * sqrt(1.8), 66 m/s: it
// is short of that at 40 m/s and well above at 140 m/s. At the vertical
// the wingmen split at their own.
TEST_F(Team, TheTightTurnGoesOverShortOfTheVerticalOnceTooSlowToPullAndSplitsTheWingmenThere)
{
    const struct {
        double pitchDegrees, speed;
        int leaderPhase, wingmanPhase;
    } cases[] = {{60.0, 40.0, 2, 1}, {60.0, 140.0, 1, 0}, {88.0, 140.0, 2, 0}};
    for (const auto &c : cases) {
        AvAirplane *team[4];
        for (int k = 0; k < 4; ++k) {
            team[k] = Add(5, k + 1);
            aerotest::StartFlying(team[k]->GetProperty(), KwVec3(20.0 * k, 1000.0, 0.0), 0.0, c.speed);
            Attitude(team[k], c.pitchDegrees, 0.0);
        }
        MakeTeam(Control(team[0]), team, 4);
        Control(team[0]).state.phase = 1;
        Decide(team[0]);
        EXPECT_EQ(c.leaderPhase, Control(team[0]).state.phase) << c.pitchDegrees << " " << c.speed;
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(c.wingmanPhase, Control(team[k]).state.phase) << c.pitchDegrees << " " << c.speed << " " << k;
        }
        if (c.wingmanPhase == 1) {
            EXPECT_NEAR(-1.0, KwDot3(Control(team[1]).state.point[0], Control(team[2]).state.point[0]), 1e-9);
            EXPECT_NEAR(-1.0, KwDot3(Control(team[3]).state.point[1], AvShowUp(team[3]->GetAttitude())), 1e-9);
        }
        for (AvAirplane *a : team) {
            f.sim.DeleteAirplane(a);
        }
    }
}

// Out of the floor's pull-out, a member still below twice the floor climbs
// on under the floor's hand; above it the figure has it back.
TEST_F(Team, TheFloorLetsGoTwiceItsHeightUp)
{
    const struct {
        double height;
        int held;
    } cases[] = {{30.0, 1}, {45.0, 1}, {60.0, 0}, {400.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *a = Add(3, 1);
        Control(a).state.loopPhase = 1;
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 100.0, 0.0), KwAttitude(0.0, -30.0 * kDeg, 0.0));
        q.SetVelocity(KwVec3(0.0, -70.0, 120.0));
        Control(a, 0);
        ASSERT_EQ(1, Control(a).IsHeldByFloor());
        q.SetPositionAndAttitude(KwVec3(0.0, c.height, 0.0), KwAttitude(0.0, 2.0 * kDeg, 0.0));
        q.SetVelocity(KwVec3(0.0, 4.0, 140.0));
        Control(a, 0);
        EXPECT_EQ(c.held, Control(a).IsHeldByFloor()) << c.height;
        f.sim.DeleteAirplane(a);
    }
}

// A wingman about to fly into the ground rolls upright and pulls out; high
// enough, the floor leaves it alone.
TEST_F(Team, TheFloorPullsADivingMemberOut)
{
    for (double height : {180.0, 3000.0}) {
        AvAirplane *a = Add(0, 2);
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, height, 0.0), KwAttitude(0.0, -45.0 * kDeg, 0.0));
        q.SetVelocity(KwVec3(0.0, -100.0, 100.0));
        f.Run(1.0);
        KwVec3 v;
        q.GetVelocity(v);
        if (height < 1000.0) {
            EXPECT_GT(v.y(), -80.0) << "pulling out";
        } else {
            EXPECT_LT(v.y(), -100.0) << "diving on";
        }
        f.sim.DeleteAirplane(a);
    }
}

// A member the floor holds in a steep dive with its wing past the stall
// flies again, wings level or on its back; wings level it is already
// pulling out. Asked for the pull while stalled, the transport's elevator
// stays at its stop, holds the wing past the stall and the airplane falls
// wings level.
TEST_F(Team, TheFloorUnloadsAStalledMemberToFlyAgain)
{
    const struct {
        double bankDeg;
        int pullingOut;
    } cases[] = {{0.0, 1}, {180.0, 0}};
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, "transport"));
        aerotest::StartFlying(q, KwVec3(0, 1000, 0), 0.0, 90.0);
        AvAirplane *a = Add(q, 0, 2);
        AvAirplaneProperty &r = a->GetProperty();
        // The path 60 degrees down, the nose 40 down: far past the stall.
        const double path = -60.0 * kDeg, nose = c.bankDeg > 90.0 ? -80.0 * kDeg : -40.0 * kDeg;
        r.SetPositionAndAttitude(KwVec3(0.0, 700.0, 0.0), KwAttitude(0.0, nose, c.bankDeg * kDeg));
        r.SetVelocity(KwVec3(0.0, 90.0 * sin(path), 90.0 * cos(path)));
        r.SetAirplaneState(AVSTATE_STALL, 0);
        f.Run(4.0);
        KwVec3 v;
        r.GetVelocity(v);
        EXPECT_EQ(AVSTATE_FLYING, r.GetAirplaneState()) << c.bankDeg;
        EXPECT_EQ(c.pullingOut, v.y() > 90.0 * sin(path) ? 1 : 0) << c.bankDeg;
        f.sim.DeleteAirplane(a);
    }
}

// On its back near straight down the member pulls through the vertical and
// comes out the way its canopy faced; in a shallower dive on its back it
// rolls upright first and comes out the way it pointed.
TEST_F(Team, TheFloorPullsAMemberOnItsBackNearStraightDownThroughTheVertical)
{
    const struct {
        double pitchDeg, height;
        int through;
    } cases[] = {{-85.0, 700.0, 1}, {-45.0, 250.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *a = Add(0, 2);
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, c.height, 0.0), KwAttitude(0.0, c.pitchDeg * kDeg, KW_PI));
        q.SetVelocity(KwVec3(0.0, 150.0 * sin(c.pitchDeg * kDeg), 150.0 * cos(c.pitchDeg * kDeg)));
        f.Run(1.5);
        KwVec3 v;
        q.GetVelocity(v);
        EXPECT_EQ(c.through, v.z() < 0.0 ? 1 : 0) << c.pitchDeg;
        f.sim.DeleteAirplane(a);
    }
}

// Pulled through the vertical with its wings a few degrees off square to
// its dive, the member comes out within about those degrees of the way its
// canopy faced: near straight down its lift, square to the path, points
// nearly level, and the pull turns the path toward where it points (a
// little further, as it first takes away the path's 13 m/s along +z, so
// within half again the degrees). Past the vertical the bank of a nose a
// hair beside straight down swings with the heading; rolled level from
// there, the pull-out swung more than twice as far.
TEST_F(Team, TheFloorsPullThroughTheVerticalKeepsItsPlaneWithTheAileronsCentred)
{
    for (double offDeg : {-3.0, 1.0, 3.0}) {
        AvAirplane *a = Add(0, 2);
        AvAirplaneProperty &q = a->GetProperty();
        const double dive = -85.0 * kDeg;
        q.SetPositionAndAttitude(KwVec3(0.0, 900.0, 0.0), KwAttitude(0.0, dive, KW_PI + offDeg * kDeg));
        q.SetVelocity(KwVec3(0.0, 150.0 * sin(dive), 150.0 * cos(dive)));
        f.Run(3.0);
        KwVec3 v;
        q.GetVelocity(v);
        ASSERT_LT(v.z(), -50.0) << offDeg << ": pulled through, coming out toward -z";
        EXPECT_LT(fabs(atan2(v.x(), -v.z())), 1.5 * fabs(offDeg) * kDeg) << offDeg;
        f.sim.DeleteAirplane(a);
    }
}

// A plain wingman of a leader its floor takes out of a dive on its back
// rolls upright unloaded, its lift turning away from the leader, instead
// of following its slot round the leader's roll; high enough, it keeps its
// slot. Once the floor lets the leader go, the slot is where the wingman is,
// and walks back to the drawn one from there.
TEST_F(Team, APlainWingmanFliesOutOfTheDiveBesideItsFloorHeldLeader)
{
    for (double height : {400.0, 3000.0}) {
        AvAirplane *leader = Add(3, 1);
        Control(leader).state.loopPhase = 1;
        AvAirplaneProperty &q = leader->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, height, 0.0), KwAttitude(0.0, -60.0 * kDeg, 170.0 * kDeg));
        q.SetVelocity(KwVec3(0.0, -130.0, 75.0));
        Control(leader, 0);
        ASSERT_EQ(height < 1000.0 ? 1 : 0, Control(leader).IsHeldByFloor()) << height;

        AvAirplane *wingman = f.Add(p);
        AvFormation *formation = new AvFormation;
        formation->SetLeader(leader);
        formation->slotPosition = KwVec3(-20.0, -4.0, -20.0);
        wingman->SetAutopilot(formation);
        KwVec3 at;
        q.GetMatrix().Transform(at, formation->slotPosition, 1.0);
        AvAirplaneProperty &w = wingman->GetProperty();
        w.SetPositionAndAttitude(at, leader->GetAttitude());
        w.SetVelocity(KwVec3(0.0, -130.0, 75.0));
        ASSERT_EQ(1, formation->ApplyControl(*wingman, &f.sim, kStep));
        const AvAirplaneControllers &k = w.controllers;
        const double away = KwDot3(k.bankControllerUpVector, at - q.GetPosition());
        if (height < 1000.0) {
            EXPECT_DOUBLE_EQ(0.0, k.gControllerTarget);
            EXPECT_EQ(0, k.speedControllerOn);
            EXPECT_GT(away, 0.0) << "its lift turns away from the leader";
            // The floor lets go of the leader climbing away.
            q.SetPositionAndAttitude(KwVec3(0.0, height, 0.0), KwAttitude(0.0, 10.0 * kDeg, 0.0));
            q.SetVelocity(KwVec3(0.0, 20.0, 140.0));
            Control(leader, 0);
            ASSERT_EQ(0, Control(leader).IsHeldByFloor());
            formation->ApplyControl(*wingman, &f.sim, kStep);
            KwVec3 slot;
            leader->GetAttitude().WorldToLocal(slot, wingman->GetPosition() - leader->GetPosition());
            EXPECT_NEAR(0.0, (slot - formation->slotPosition).Length(), 1e-6);
            // From there the slot walks straight back to the drawn one, at
            // no more than a twentieth of the speed; a slot set meanwhile
            // ends the walk.
            const KwVec3 drawn(-20.0, -4.0, -20.0), out = formation->slotPosition;
            for (double t = 0.0; t < 1.0; t += kStep) {
                formation->ApplyControl(*wingman, &f.sim, kStep);
            }
            const double walked = (formation->slotPosition - out).Length();
            EXPECT_GT(walked, 1.0);
            EXPECT_LE(walked, 0.05 * w.GetSpeed() + 1e-6);
            EXPECT_NEAR((drawn - out).Length() - walked, (drawn - formation->slotPosition).Length(), 1e-6);
            const KwVec3 figure(10.0, -2.0, -10.0);
            formation->slotPosition = figure;
            formation->ApplyControl(*wingman, &f.sim, kStep);
            formation->ApplyControl(*wingman, &f.sim, kStep);
            EXPECT_NEAR(0.0, (formation->slotPosition - figure).Length(), 1e-9);
        } else {
            EXPECT_EQ(1, k.speedControllerOn) << "holding its slot";
        }
        f.sim.DeleteAirplane(wingman);
        f.sim.DeleteAirplane(leader);
    }
}

}  // namespace

namespace {

// The pull-out's height: a level pull costs nothing, a shallow dive about
// its share of the constant-speed circle, a vertical one more than the
// circle's radius for the speed it gains on the way down, and the seconds
// it rolls first their fall on top.
TEST(AirshowFloor, APullOutCostsTheHeightOfItsDive)
{
    const double v = 140.0, n = 4.0;
    const double radius = v * v / (avGravity * (n - 1.0));
    const struct {
        double sink, rollTime, least, most;
    } cases[] = {
        {0.0, 0.0, 0.0, 0.0},
        {v * sin(30.0 * kDeg), 0.0, radius * (1.0 - cos(30.0 * kDeg)), 1.3 * radius * (1.0 - cos(30.0 * kDeg))},
        {v, 0.0, 1.1 * radius, 1.4 * radius},
        {v, 2.0, 1.1 * radius + 2.0 * v, 2.0 * radius + 2.0 * v},
    };
    for (const auto &c : cases) {
        const double loss = AvShowPullOutLoss(v, c.sink, n, c.rollTime);
        EXPECT_GE(loss, c.least - 1.0) << "sink " << c.sink << " roll " << c.rollTime;
        EXPECT_LE(loss, c.most + 1.0) << "sink " << c.sink << " roll " << c.rollTime;
    }
    EXPECT_EQ(0.0, AvShowPullOutLoss(v, v, 1.0, 0.0)) << "no pull, no estimate";
}

}  // namespace

namespace {

// Over the top of the tight turn the team pulls through back down to the
// vertical point only where its airplane has the room below for it: from
// its speed, its lift and its roll rate. An airplane slow for its lift
// turns back instead; the same airplane higher up pulls through.
TEST(AirshowTightTurn, ThePullThroughNeedsTheRoomItsAirplaneTakes)
{
    const struct {
        const char *stem;
        double speed, height;
        int phase;  // 5 pulling through, 8 turning back
    } cases[] = {
        {"teamjet", 90.0, 1230.0, 5},
        {"teamjet", 90.0, 700.0, 8},
        {"bizjet", 105.0, 1240.0, 8},
        {"bizjet", 105.0, 2500.0, 5},
    };
    for (const auto &c : cases) {
        AvAirplaneProperty p;
        ASSERT_EQ(1, aerotest::LoadSample(p, c.stem));
        aerotest::StartFlying(p, KwVec3(0.0, c.height, 0.0), 0.0, c.speed);
        aerotest::Flight f;
        AvAirplane *a = f.Add(p);
        AvAirshowControl *control = new AvAirshowControl;
        control->state.manoeuvreId = 5;
        control->state.teamPosition = 2;
        control->state.phase = 5;
        a->SetAutopilot(control);
        control->MakeDecision(*a, &f.sim, kStep);
        EXPECT_EQ(c.phase, control->state.phase) << c.stem << " at " << c.height << " m";
    }
}

// The speed held after the top is where the airplane can pull 1.8 G, no
// faster: a tenth slower it pulls less.
TEST(AirshowTightTurn, TheFlyableSpeedGivesTheAirplaneItsPull)
{
    for (const char *stem : {"teamjet", "bizjet"}) {
        AvAirplaneProperty p;
        ASSERT_EQ(1, aerotest::LoadSample(p, stem));
        aerotest::StartFlying(p, KwVec3(0.0, 1200.0, 0.0), 0.0, 100.0);
        aerotest::Flight f;
        AvAirplane *a = f.Add(p);
        const double flyable = AvShowFlyableSpeed(*a);
        aerotest::StartFlying(a->GetProperty(), KwVec3(0.0, 1200.0, 0.0), 0.0, flyable);
        EXPECT_NEAR(1.8, AvShowAvailableG(*a), 0.01) << stem;
        aerotest::StartFlying(a->GetProperty(), KwVec3(0.0, 1200.0, 0.0), 0.0, 0.9 * flyable);
        EXPECT_LT(AvShowAvailableG(*a), 1.8) << stem;
    }
}

// A business jet caught light on its back in the team roll (no load yet,
// 155 degrees of bank, the nose 10 degrees down) needs the time its push
// takes to build before it holds its path, and its pull then starts from
// that push: the floor takes it over high enough for all of that.
TEST_F(Team, TheFloorTakesOverAnAirplaneLightOnItsBackInTime)
{
    AvAirplaneProperty biz;
    ASSERT_EQ(1, aerotest::LoadSample(biz, "bizjet"));
    aerotest::StartFlying(biz, KwVec3(0, 1000, 0), 0.0, 133.0);
    const struct {
        double height;  // m
        int held;
    } cases[] = {{100.0, 1}, {140.0, 1}, {200.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *a = Add(biz, 10, 1);
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, c.height, 0.0), KwAttitude(0.0, -10.0 * kDeg, 155.0 * kDeg));
        q.SetVelocity(KwVec3(0.0, -23.0, 131.0));
        ASSERT_NEAR(0.0, q.GetG(), 0.01);
        Control(a, 0);
        EXPECT_EQ(c.held, Control(a).IsHeldByFloor()) << c.height;
        f.sim.DeleteAirplane(a);
    }
}

// A round hill 300 m high and 250 m across its top, flat ground elsewhere.
class Hill : public AvAutopilotTerrain
{
public:
    double GetFieldElevation(const AvAutopilotSimulation *, double x, double z) override
    {
        return on == 1 && hypot(x - centre.x(), z - centre.z()) < 250.0 ? 300.0 : 0.0;
    }
    int on = 0;
    KwVec3 centre{0, 0, 0};
};

// The floor reads the ground ahead along the path, the present turn flown
// on: 200 m up, the floor far below it, a member turning level toward a
// hill 300 m high is taken over, as is one climbing slowly toward it; the
// hill mirrored to the outside of the turn, or none, leaves the figure
// alone. Where the path runs is reckoned by hand: a level turn at load
// factor n turns on a radius R = v^2 / (g sqrt(n^2 - 1)) toward the side
// the wings' up points to, and after 6 s the airplane is R (1 - cos a) to
// that side and R sin a ahead, a = 6 v / R.
TEST_F(Team, TheFloorTakesOverAMemberTurningOrClimbingTowardRisingGround)
{
    const struct {
        const char *what;
        double bankDegrees, climb, side;  // side: +1 inside the turn, -1 outside
        int on, held;
    } cases[] = {
        {"turning right toward the hill", 60.0, 0.0, 1.0, 1, 1},
        {"turning left toward the hill", -60.0, 0.0, 1.0, 1, 1},
        {"turning right, the hill outside", 60.0, 0.0, -1.0, 1, 0},
        {"turning left, the hill outside", -60.0, 0.0, -1.0, 1, 0},
        {"turning right, no hill", 60.0, 0.0, 1.0, 0, 0},
        {"climbing straight at the hill", 0.0, 3.0, 0.0, 1, 1},
        {"climbing straight, no hill", 0.0, 3.0, 0.0, 0, 0},
    };
    Hill hill;
    AvAutopilotTerrain *before = avAutopilotTerrain.Set(&hill);
    for (const auto &c : cases) {
        // Settled into its turn at the load factor a level turn needs.
        AvAirplane *a = f.Add(p);
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 200.0, 0.0), KwAttitude(0.0, 0.0, c.bankDegrees * kDeg));
        q.SetVelocity(KwVec3(0.0, c.climb, 140.0));
        for (int i = 0; i < 20; ++i) {
            q.SetBankController(c.bankDegrees * kDeg, avNoRollRateLimit);
            q.SetGController(1.0 / cos(c.bankDegrees * kDeg));
            f.Step();
        }
        KwVec3 v, up;
        q.GetVelocity(v);
        q.GetAttitude().ComputeUp(up);
        const double vh = hypot(v.x(), v.z()), n = q.GetG();
        const KwVec3 forward(v.x() / vh, 0.0, v.z() / vh);
        KwVec3 ahead = forward * (6.0 * vh);
        if (c.bankDegrees != 0.0) {
            const double r = vh * vh / (avGravity * sqrt(n * n - 1.0)), turn = 6.0 * vh / r;
            const KwVec3 side = KwVec3(up.x(), 0.0, up.z()) / hypot(up.x(), up.z());
            ahead = side * (c.side * r * (1.0 - cos(turn))) + forward * (r * sin(turn));
        }
        hill.on = c.on;
        hill.centre = q.GetPosition() + ahead;
        AvAirshowControl *control = new AvAirshowControl;
        control->state.teamPosition = 2;
        a->SetAutopilot(control);
        Control(a, 0);
        EXPECT_EQ(c.held, control->IsHeldByFloor()) << c.what << ", " << n << " G";
        f.sim.DeleteAirplane(a);
    }
    avAutopilotTerrain.Set(before);
}

// Flat ground 0 m high up to `start` m along +z, then a slope rising 1 m
// a metre (45 degrees) to a plateau `top` m high, across the whole field;
// the highest ground it tells is `bound` (none known by default).
class Slope : public AvAutopilotTerrain
{
public:
    double GetFieldElevation(const AvAutopilotSimulation *, double, double z) override
    {
        return KwClamp(z - start, 0.0, top);
    }
    double GetHighestFieldElevation(const AvAutopilotSimulation *) override
    {
        return bound;
    }
    double start = 0.0, top = 300.0, bound = HUGE_VAL;
};

// A heavy airplane diving toward a slope beyond the few seconds of ground
// its present path runs over: the transport at 150 m/s, 60 degrees down,
// wings level, 700 m up; it pulls about 3.56 G there, and its pull takes
// over a second to build (little pitch authority). Pulled at once, its
// pull-out is a circle of R = v^2 / (g (n - 1)) = 896 m: it bottoms
// R (1 - cos 60) = 448 m lower (252 m up) R sin 60 = 776 m on.
// - The slope 800 m on, rising to 300 m 1100 m on: the circle passes
//   there R - sqrt(R^2 - 324^2) = 61 m above its bottom, 313 m up, short
//   of the 25 m the floor keeps even with the pull at once: the floor
//   must take over now, though the ground under the 450 m its path runs
//   in 6 s is flat.
// - The slope 3000 m on: out of the dive 776 m on, the airplane climbs
//   73 m over the 2.5 km to the plateau's edge, under 2 degrees: the
//   floor leaves it alone.
// The highest ground the terrain tells bounds what the floor reads: told
// the plateau's 300 m it finds the slope as without a bound; told 0.4 m
// (nothing rises the 0.5 m above the ground underneath that counts) it
// reads none.
TEST_F(Team, TheFloorPullsAHeavyAirplaneUpInTimeForASlopeBeyondItsDive)
{
    AvAirplaneProperty heavy;
    ASSERT_EQ(1, aerotest::LoadSample(heavy, "transport"));
    aerotest::StartFlying(heavy, KwVec3(0, 700, 0), 0.0, 150.0);
    const struct {
        double start;  // m along the path where the slope begins
        double bound;  // m, the highest ground told
        int held;
    } cases[] = {{800.0, HUGE_VAL, 1}, {3000.0, HUGE_VAL, 0}, {800.0, 300.0, 1}, {3000.0, 300.0, 0},
                 {800.0, 0.4, 0}};
    Slope slope;
    AvAutopilotTerrain *before = avAutopilotTerrain.Set(&slope);
    for (const auto &c : cases) {
        slope.start = c.start;
        slope.bound = c.bound;
        AvAirplane *a = Add(heavy, 0, 2);
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 700.0, 0.0), KwAttitude(0.0, -60.0 * kDeg, 0.0));
        q.SetVelocity(KwVec3(0.0, -150.0 * sin(60.0 * kDeg), 150.0 * cos(60.0 * kDeg)));
        EXPECT_NEAR(3.56, AvShowAvailableG(*a), 0.05);
        Control(a, 0);
        EXPECT_EQ(c.held, Control(a).IsHeldByFloor()) << "the slope " << c.start << " m on, bound " << c.bound;
        f.sim.DeleteAirplane(a);
    }
    avAutopilotTerrain.Set(before);
}

// Whatever its figure asks, a lead hanging nose up on its engine, or
// flying on out of the show box, is recovered: it flies again, returns
// within 2500 m of the centre level at its entry speed (140 m/s for this
// jet, the recovery ending above 0.9 of it), and the figure broken off is
// done. The centre lies at the origin.
TEST_F(Team, TheRecoveryTakesALeadHangingOrLeavingTheBoxBackToTheCentre)
{
    const struct {
        const char *what;
        double z, pitchDegrees, speed;
        int reason;
    } cases[] = {
        {"hanging at 85 degrees, 8 m/s", 0.0, 85.0, 8.0, AVSHOW_RECOVER_HANG},
        {"4800 m out, flying on out", 4800.0, 0.0, 140.0, AVSHOW_RECOVER_BOX},
    };
    for (const auto &c : cases) {
        AvAirplane *a = Add(3, 1);
        AvAirshowControl &control = Control(a);
        control.SetShowCentre(KwVec3(0, 0, 0));
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(0.0, 1500.0, c.z), KwAttitude(0.0, c.pitchDegrees * kDeg, 0.0));
        q.SetVelocity(KwVec3(0.0, c.speed * sin(c.pitchDegrees * kDeg), c.speed * cos(c.pitchDegrees * kDeg)));
        int took = 0;
        f.RunUntil(120.0, [&] {
            took = took == 1 || control.GetRecoveryPhase() != 0 ? 1 : 0;
            return took == 1 && control.GetRecoveryPhase() == 0;
        });
        EXPECT_EQ(1, took) << c.what;
        EXPECT_EQ(c.reason, control.GetRecoveryReason()) << c.what;
        EXPECT_EQ(1, control.GetRecoveryCount()) << c.what;
        EXPECT_EQ(AVSTATE_FLYING, q.GetAirplaneState()) << c.what;
        EXPECT_GT(q.GetSpeed(), 0.9 * 140.0) << c.what;
        EXPECT_GT(q.GetPosition().y(), 300.0) << c.what;
        EXPECT_LE(hypot(q.GetPosition().x(), q.GetPosition().z()), 2500.0) << c.what;
        EXPECT_EQ(1, control.state.manoeuvreDone) << c.what;
        f.sim.DeleteAirplane(a);
    }
}

// A lead and its wingman 30 m aside fly on out of the box along +z, 4800 m
// past a centre that lies behind them, 15 m to the lead's +x side and so
// 15 m to the wingman's -x side. Both turn back toward +x, the lead's
// side: turning each toward its own side of the centre, the two crossed
// each other's paths.
TEST_F(Team, TheRecoveryTurnsAMemberBackToTheSideItsLeaderTurns)
{
    AvAirplane *lead = Add(3, 1), *wingman = Add(3, 2);
    Control(wingman).SetLeader(lead);
    const KwVec3 centre(15.0, 0.0, 0.0);
    AvAirplane *both[] = {lead, wingman};
    for (AvAirplane *a : both) {
        Control(a).SetShowCentre(centre);
        AvAirplaneProperty &q = a->GetProperty();
        q.SetPositionAndAttitude(KwVec3(a == lead ? 0.0 : 30.0, 1500.0, 4800.0), KwAttitude(0.0, 0.0, 0.0));
        q.SetVelocity(KwVec3(0.0, 0.0, 140.0));
    }
    ASSERT_TRUE(f.RunUntil(10.0, [&] { return Control(wingman).GetRecoveryPhase() != 0; }));
    f.Run(8.0);
    for (AvAirplane *a : both) {
        KwVec3 v;
        a->GetProperty().GetVelocity(v);
        EXPECT_EQ(AVSHOW_RECOVER_BOX, Control(a).GetRecoveryReason()) << (a == lead ? "lead" : "wingman");
        EXPECT_GT(v.x(), 20.0) << (a == lead ? "lead" : "wingman");
    }
    f.sim.DeleteAirplane(wingman);
    f.sim.DeleteAirplane(lead);
}

// The sample trainer given a strongly cambered wing: critical angles of
// -0.2 and 0.3 rad and its zero-lift angle at -0.2 rad, so that "0 G" asks
// for the negative critical angle itself. Stalled on its back, nose level
// and falling at 0.3 rad below it (an angle of attack of -0.3 rad, past
// that angle) at 1.1 times its stall speed, it is unloaded to an angle at
// least a degree inside both critical angles, so the wing flies again and
// stays flying: the recovery moves on to its roll upright and levels out,
// never stalled again once the wing has flown.
TEST_F(Team, TheRecoveryUnloadsACamberedWingInsideBothCriticalAnglesAndRollsItUpright)
{
    AvAirplaneProperty q;
    ASSERT_EQ(1, aerotest::LoadSample(q, "proptrainer"));
    aerotest::StartFlying(q, KwVec3(0, 1500, 0), 0.0, 30.0);
    q.data.criticalAOANegative = -0.2;
    q.data.criticalAOAPositive = 0.3;
    q.data.liftCoefficientAtZero = 0.2 * q.data.liftSlope;
    AvAirplane *a = f.Add(q);
    AvAirplaneProperty &r = a->GetProperty();
    r.SetPositionAndAttitude(KwVec3(0.0, 1500.0, 0.0), KwAttitude(0.0, 0.0, 180.0 * kDeg));
    const double speed = 1.1 * AvShowStallSpeed(r);
    r.SetVelocity(KwVec3(0.0, -speed * sin(0.3), speed * cos(0.3)));
    r.SetAirplaneState(AVSTATE_STALL, 0);
    int phase = AVSHOW_RECOVERY_UNLOAD;
    AvShowFlyOutOfStall(*a, phase);
    const AvAirplaneControllers &k = r.controllers;
    ASSERT_EQ(1, k.gControllerOn);
    const double asked = fmin(fmax(r.GetAOAForG(k.gControllerTarget), k.gControllerMinAOA), k.gControllerMaxAOA);
    EXPECT_GT(asked, -0.2 + kDeg);
    EXPECT_LT(asked, 0.3 - kDeg);
    int steps = 0, flew = 0, stalledAgain = 0, rolled = 0;
    f.RunUntil(60.0, [&] {
        const int stalled = r.GetAirplaneState() == AVSTATE_STALL ? 1 : 0;
        if (steps++ == 0) {
            EXPECT_EQ(1, stalled);
            EXPECT_NEAR(-0.3, r.GetAOA(), 0.02);
        }
        stalledAgain += flew == 1 && stalled == 1 ? 1 : 0;
        flew = flew == 1 || stalled == 0 ? 1 : 0;
        rolled = rolled == 1 || phase == AVSHOW_RECOVERY_PULL ? 1 : 0;
        return AvShowFlyOutOfStall(*a, phase) == 0;
    });
    EXPECT_EQ(1, rolled);
    EXPECT_EQ(0, stalledAgain);
    EXPECT_EQ(AVSHOW_RECOVERY_RETURN, phase);
    EXPECT_LT(fabs(AvShowBank(*a)), 90.0 * kDeg);
    EXPECT_GT(r.GetPosition().y(), 1000.0);
}

// Hanging nose high slower than it stalls, a propeller airplane unloads
// at idle: its propeller pulls the harder the slower it goes, and held on
// at full power the airplane hung on it, sinking tail first. Idle, it
// falls, its nose drops and it flies again within half a minute. A jet so
// slow, or the propeller airplane with its nose below 45 degrees, unloads
// at full power.
TEST_F(Team, TheRecoveryUnloadsAPropellerAirplaneHangingNoseHighAtIdle)
{
    const struct {
        const char *sample;
        double pitchDeg;
        double throttle;
    } cases[] = {{"proptrainer", 84.0, 0.0}, {"proptrainer", 30.0, 1.0}, {"teamjet", 84.0, 1.0}};
    for (const auto &c : cases) {
        AvAirplaneProperty q;
        ASSERT_EQ(1, aerotest::LoadSample(q, c.sample));
        aerotest::StartFlying(q, KwVec3(0, 1500, 0), 0.0, 5.0);
        AvAirplane *a = f.Add(q);
        AvAirplaneProperty &r = a->GetProperty();
        r.SetPositionAndAttitude(KwVec3(0.0, 1500.0, 0.0), KwAttitude(0.0, c.pitchDeg * kDeg, 0.0));
        r.SetVelocity(KwVec3(0.0, -3.0, 4.0));
        r.SetAirplaneState(AVSTATE_STALL, 0);
        int phase = AVSHOW_RECOVERY_UNLOAD;
        AvShowFlyOutOfStall(*a, phase);
        EXPECT_EQ(c.throttle, r.controls.throttleControl) << c.sample << " " << c.pitchDeg;
        if (c.throttle == 0.0) {
            f.RunUntil(30.0, [&] { return AvShowFlyOutOfStall(*a, phase) == 1 && phase != AVSHOW_RECOVERY_UNLOAD; });
            EXPECT_NE(AVSHOW_RECOVERY_UNLOAD, phase) << "flying again";
        }
        f.sim.DeleteAirplane(a);
    }
}

// On its back near straight down beside a floor-held leader, a plain
// wingman rolls upright through the side it chose with its aileron hard
// over until its wings are past the knife edge: at 175, 150, 120 and 100
// degrees of bank on that side, 5 degrees off the vertical, the aileron
// it has after a tenth of a second is full, turned to take the bank
// toward 90. A roll eased off from 120 degrees on (toward a bank of 60)
// let the nose, still carrying the loop's angle of attack, swing through
// the vertical before the bank was below 90; the bank read there jumps by
// 180 degrees, and a carrier jet's wingmen rolled round and round
// unloaded into the ground. From inverted, rolling at 180 degrees a
// second, it is upright within a second (half a second to the knife edge
// and the aileron's onset), stays so, and pulls.
TEST_F(Team, APlainWingmanOnItsBackNearStraightDownRollsPastTheKnifeEdgeHardOver)
{
    const double banks[] = {175.0, 150.0, 120.0, 100.0};  // degrees, on the side chosen
    AvAirplane *leader = LeaderInALowDive(37), *member = nullptr;
    ASSERT_EQ(1, Control(leader).IsHeldByFloor());
    AvFormation *w = PlainWingman(leader, member);
    AvAirplaneProperty &m = member->GetProperty();
    const double dive = 81.0 * kDeg, speed = 158.0;
    const KwVec3 at(20.0, 1400.0, -20.0), velocity(0.0, -speed * sin(dive), speed * cos(dive));
    const auto fly = [&](double bankDegrees) {
        m.SetPositionAndAttitude(at, KwAttitude(0.0, -85.0 * kDeg, bankDegrees * kDeg));
        m.SetVelocity(velocity);
        EXPECT_EQ(1, w->ApplyControl(*member, &f.sim, kStep));
        m.Move(kStep, nullptr, 0, f.weather);
    };
    fly(180.0);
    ASSERT_EQ(1, w->outBeside);
    const double side = w->wayOut.bank > 0.0 ? 1.0 : -1.0;
    for (double bank : banks) {
        for (double t = 0.0; t < 0.1; t += kStep) {
            fly(side * bank);
        }
        EXPECT_NEAR(-side, m.GetAileron(), 0.01) << bank;
    }

    m.SetPositionAndAttitude(at, KwAttitude(0.0, -87.0 * kDeg, 180.0 * kDeg));
    m.SetVelocity(velocity);
    double upright = -1.0;
    int backOnItsBack = 0;
    for (double t = 0.0; t < 3.0; t += kStep) {
        ASSERT_EQ(1, w->ApplyControl(*member, &f.sim, kStep));
        m.Move(kStep, nullptr, 0, f.weather);
        const int onItsBack = fabs(m.GetAttitude().b()) >= 90.0 * kDeg ? 1 : 0;
        upright = upright < 0.0 && onItsBack == 0 ? t : upright;
        backOnItsBack += upright >= 0.0 && onItsBack == 1 ? 1 : 0;
    }
    EXPECT_GE(upright, 0.0);
    EXPECT_LT(upright, 1.0);
    EXPECT_EQ(0, backOnItsBack);
    EXPECT_GT(m.controllers.gControllerTarget, 1.5);
    f.sim.DeleteAirplane(member);
    f.sim.DeleteAirplane(leader);
}

// A plain wingman flying out beside a leader whose floor holds it pulls
// out at full power while no faster than the leader, at idle while faster:
// the leader's floor counts it in tow at the leader's speed, and a faster
// wingman's wider pull-out took it into the ground below the leader.
TEST_F(Team, APlainWingmanBesideAFloorHeldLeaderIdlesWhileFasterThanIt)
{
    const struct {
        double speed;  // m/s, the leader's 150
        double throttle;
    } cases[] = {{170.0, 0.0}, {150.0, 1.0}, {130.0, 1.0}};
    for (const auto &c : cases) {
        AvAirplane *leader = LeaderInALowDive(37), *member = nullptr;
        ASSERT_EQ(1, Control(leader).IsHeldByFloor());
        AvFormation *w = PlainWingman(leader, member);
        AvAirplaneProperty &m = member->GetProperty();
        m.SetPositionAndAttitude(KwVec3(-20.0, 396.0, -20.0), KwAttitude(0.0, -60.0 * kDeg, 0.0));
        m.SetVelocity(KwVec3(0.0, -c.speed * sin(60.0 * kDeg), c.speed * cos(60.0 * kDeg)));
        m.SetThrottle(0.5);
        Control(member, 0);
        EXPECT_EQ(1, w->outBeside) << c.speed;
        EXPECT_EQ(c.throttle, m.controls.throttleControl) << c.speed;
        f.sim.DeleteAirplane(member);
        f.sim.DeleteAirplane(leader);
    }
}

// Upright beside a floor-held leader pulling 6 G at 200 m/s, a plain
// wingman faster than it pulls to the leader's turn radius, v^2 / (g (n -
// 1)): at 220 m/s 1 + 5 * 1.1^2 = 7.05 G, where its wing holds that. At the
// same 6 G the wider turn of a carrier jet's wingman 34 m above and behind
// its leader in the dive came down onto the leader's path at the bottom.
// One no faster pulls what its wing holds, 6 G at most (the team jet's at
// 200 m/s is more).
TEST_F(Team, APlainWingmanFasterThanItsFloorHeldLeaderPullsToTheLeadersTurnRadius)
{
    const struct {
        double speed, pull;  // m/s, G
    } cases[] = {{220.0, 7.05}, {200.0, 6.0}};
    for (const auto &c : cases) {
        AvAirplane *leader = LeaderInALowDive(37, 200.0), *member = nullptr;
        ASSERT_EQ(1, Control(leader).IsHeldByFloor());
        AvAirplaneProperty &q = leader->GetProperty();
        KwVec3 up;
        q.GetAttitude().ComputeUp(up);
        q.status.aeroForce = up * (6.0 * q.GetTotalWeight() * avGravity);
        ASSERT_NEAR(6.0, q.GetG(), 1e-9);
        AvFormation *w = PlainWingman(leader, member);
        AvAirplaneProperty &m = member->GetProperty();
        const double dive = 60.0 * kDeg;
        m.SetPositionAndAttitude(KwVec3(-20.0, 396.0, -20.0), KwAttitude(0.0, -dive, 0.0));
        m.SetVelocity(KwVec3(0.0, -c.speed * sin(dive), c.speed * cos(dive)));
        ASSERT_GT(m.GetLift(0.8 * m.GetCriticalAOAPositive(), c.speed), c.pull * m.GetTotalWeight() * avGravity);
        Control(member, 0);
        ASSERT_EQ(1, w->outBeside) << c.speed;
        EXPECT_NEAR(c.pull, m.controllers.gControllerTarget, 1e-9) << c.speed;
        f.sim.DeleteAirplane(member);
        f.sim.DeleteAirplane(leader);
    }
}

// On its back near straight down beside a floor-held leader, a plain
// wingman pulls through the vertical with its ailerons centred, as the
// leader's floor does there: at 150 m/s and 4 G or more, two turn radii
// times the cosine of an 88-degree dive are at most 53 m, less than the
// 150 m/s it sinks for the half second or more its half roll takes. In a
// 50-degree dive the pull-through would cost 580 m or more at the 6 G it
// pulls at most, and it rolls upright unloaded. The way is chosen as the
// way out begins: one that began rolling upright rolls on as its dive
// steepens (stopped half-way, it would pull out sideways).
TEST_F(Team, APlainWingmanOnItsBackStraightDownPullsThroughBesideAFloorHeldLeader)
{
    const struct {
        double began, dive;  // degrees
        int through;
    } cases[] = {{88.0, 88.0, 1}, {50.0, 50.0, 0}, {50.0, 88.0, 0}};
    for (const auto &c : cases) {
        AvAirplane *leader = LeaderInALowDive(37), *member = nullptr;
        ASSERT_EQ(1, Control(leader).IsHeldByFloor());
        AvFormation *w = PlainWingman(leader, member);
        AvAirplaneProperty &m = member->GetProperty();
        for (double dive : {c.began * kDeg, c.dive * kDeg}) {
            m.SetPositionAndAttitude(KwVec3(20.0, 396.0, -20.0), KwAttitude(0.0, -dive, 180.0 * kDeg));
            m.SetVelocity(KwVec3(0.0, -150.0 * sin(dive), 150.0 * cos(dive)));
            Control(member, 0);
        }
        ASSERT_EQ(1, w->outBeside) << c.began << " to " << c.dive;
        EXPECT_EQ(c.through == 1 ? 0 : 1, m.controllers.bankControllerOn) << c.began << " to " << c.dive;
        if (c.through == 1) {
            EXPECT_EQ(0.0, m.GetAileron()) << c.dive;
            EXPECT_GE(m.controllers.gControllerTarget, 4.0) << c.dive;
        } else {
            EXPECT_EQ(0.0, m.controllers.gControllerTarget) << c.began << " to " << c.dive;
        }
        f.sim.DeleteAirplane(member);
        f.sim.DeleteAirplane(leader);
    }
}

}  // namespace
