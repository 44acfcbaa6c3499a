// The air-show demonstration on the sample field: what the set-up builds
// for each show (team, slots, autopilots, mirrored teams, the refusals),
// the viewpoint operations, and how the demonstration ends (the lead's
// manoeuvre done, or the backstop).

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowlocal.h"
#include "autopilot/avairshowsetup.h"
#include "core/avrandom.h"
#include "simulation/world/avairshowsite.h"
#include "tests/landing/landingfield.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tools/sampledata/sdgenfolder.h"

namespace {

using aerotest::LandingFlight;

class Airshow : public LandingFlight
{
protected:
    int Prepare(int show, const char *name = "SAMPLE_TEAMJET")
    {
        return world.PrepareAirshowDemo(setting, name, show);
    }
    int Count() const
    {
        return sim->GetNumAirplane();
    }
    // A new simulation on the sample field.
    void Fresh()
    {
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
    }
    int Slots() const
    {
        int n = 0;
        for (AvAirplane *a : setting.airplanes) {
            n += a != nullptr ? 1 : 0;
        }
        return n;
    }
    AvDemoSetting setting{AVDEMO_LANDING};
};

TEST_F(Airshow, EveryShowBuildsItsTeam)
{
    // Team sizes and manoeuvres of shows 1 to 40.
    const int sizes[AVAIRSHOW_NUM_SHOW + 1] = {0, 2, 1, 6, 6, 1, 1, 5, 6, 4, 1, 6, 4, 4, 6, 4, 4, 1, 2, 2, 2,
                                               6, 4, 6, 5, 1, 1, 4, 5, 6, 5, 4, 4, 3, 4, 9, 9, 9, 9, 7, 9};
    const int manoeuvres[AVAIRSHOW_NUM_SHOW + 1] = {0,  1,  2,  3,  2,  4,  4,  5,  6,  7,  8,  9,  10, 11,
                                                    12, 13, 15, 16, 17, 18, 19, 20, 21, 14, 22, 23, 23, 24,
                                                    25, 26, 27, 28, 29, 2,  30, 31, 32, 33, 34, 35, 37};
    for (int show = 1; show <= AVAIRSHOW_NUM_SHOW; ++show) {
        Restart();
        ASSERT_EQ(1, Prepare(show)) << "show " << show;
        EXPECT_EQ(AVDEMO_AIRSHOW, setting.kind);
        EXPECT_EQ(show, setting.show);
        EXPECT_EQ(sizes[show], Count()) << "show " << show;
        EXPECT_EQ(Count(), Slots()) << "show " << show;
        AvAirshowControl *lead = AvGetAirshowControl(sim->FindNextAirplane(nullptr));
        ASSERT_NE(nullptr, lead) << "show " << show;
        EXPECT_EQ(manoeuvres[show], lead->state.manoeuvreId);
        for (AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
            EXPECT_DOUBLE_EQ(100.0, a->GetProperty().GetSmokeOil());
            EXPECT_EQ(AvIsRunwayShow(show) == 1 ? 1 : 0, a->GetProperty().GetSpeed() < 1.0 ? 1 : 0) << show;
        }
    }
}

TEST_F(Airshow, ShowsOutsideTheTableKeepOnlyTheLeadAirplane)
{
    for (int show : {0, 41}) {
        EXPECT_EQ(0, Prepare(show));
    }
    EXPECT_EQ(2, Count());
    EXPECT_EQ(nullptr, sim->FindNextAirplane(nullptr)->GetAutopilot());
    EXPECT_EQ(0, Prepare(3, "NO_SUCH_AIRPLANE"));
    EXPECT_EQ(3, setting.show);
    EXPECT_EQ(0, Slots());
}

TEST_F(Airshow, WithoutASimulationNothingIsSetUp)
{
    world.TerminateSimulation();
    EXPECT_EQ(0, Prepare(3));
    EXPECT_EQ(AVDEMO_AIRSHOW, setting.kind);
    EXPECT_EQ(0, setting.show);
}

TEST_F(Airshow, TheRunwayShowsStandOnTheRunwayGearDown)
{
    ASSERT_EQ(1, Prepare(16));
    for (AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        EXPECT_EQ(1, sim->IsOnRunway(a->GetPosition()));
        EXPECT_GE(a->GetProperty().GetLandingGear(), 0.99);
    }
    AvFormation *four = AvGetFormation(setting.airplanes[3]);
    ASSERT_NE(nullptr, four);
    EXPECT_EQ(3, four->numTransitions);
}

// The rolling combat pitch's 4 moves in behind the leader through three
// slots, each held a second. On the team jet the runway takes the drawn
// slots as they stand: 4 waits two spacings aside and three behind, moves
// in two thirds of a spacing aside and two behind, then under the leader,
// 2.5 m its tolerance. The transport's span is wider than the runway lets
// the slots stand: 2 and 3 move in, and 3 back behind 2 by its length. 4
// starts from where it stands aside of the leader (its drawn side lies
// beyond the runway's edge), moves in a spacing behind 3, the deeper, not
// abreast of it, and holds its slots within a fifth of a spacing.
TEST_F(Airshow, TheRollingCombatPitchsFourMovesInBehindTheDeeperOfTwoAndThree)
{
    for (const char *name : {"SAMPLE_TEAMJET", "SAMPLE_TRANSPORT"}) {
        Restart();
        ASSERT_EQ(1, Prepare(16, name)) << name;
        const int large = strcmp(name, "SAMPLE_TRANSPORT") == 0 ? 1 : 0;
        const AvAirplane &lead = *setting.airplanes[0];
        const double s = AvShowSpacing(lead);
        const AvFormation *two = AvGetFormation(setting.airplanes[1]);
        const AvFormation *three = AvGetFormation(setting.airplanes[2]);
        const AvFormation *four = AvGetFormation(setting.airplanes[3]);
        ASSERT_TRUE(two != nullptr && three != nullptr && four != nullptr) << name;
        ASSERT_EQ(3, four->numTransitions) << name;
        KwVec3 aside;
        lead.GetAttitude().WorldToLocal(aside, setting.airplanes[3]->GetPosition() - lead.GetPosition());
        EXPECT_NEAR(aside.x(), four->slotPosition.x(), 1e-6) << name;
        EXPECT_EQ(large, aside.x() > -2.0 * s + 1.0 ? 1 : 0) << name << " stands in from its drawn side";
        const double deeper = fmin(two->slotPosition.z(), three->slotPosition.z());
        EXPECT_EQ(large, deeper < -1.5 * s ? 1 : 0) << name << ": 3 stands back behind 2";
        const double z = large == 1 ? deeper - s : -2.0 * s;
        const KwVec3 steps[3] = {KwVec3(-2.0 * s / 3.0, -0.4 * s - 4.0, z), KwVec3(0.0, -0.4 * s - 4.0, z),
                                 KwVec3(0.0, -0.4 * s, z)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(0.0, (four->transitions[i] - steps[i]).Length(), 1e-9) << name << " step " << i;
        }
        EXPECT_DOUBLE_EQ(large == 1 ? 0.2 * s : 2.5, four->inSlot.radius) << name << ", spacing " << s;
    }
}

// A generated folder of one airplane of the class (a trainer unless named)
// and the given number of fields, written to a scratch folder, read into a
// world with a simulation prepared.
void ReadGeneratedFolder(AvWorld &world, aerotest::ScratchFolder &scratch, uint64_t seed, int fields,
                         int airplaneClass = SDGEN_TRAINER)
{
    SdGenOptions o;
    o.seed = seed;
    o.perClass = 1;
    o.fields = fields;
    o.classes = {airplaneClass};
    const SdFolder folder = SdBuildGeneratedFolder(o);
    ASSERT_TRUE(folder.problems.empty());
    ASSERT_TRUE(SdWriteFolder(scratch.Path(), folder.files));
    aerotest::InFolder inData(scratch.Path());
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
    world.PrepareSimulation();
}

// A world read from a generated folder (ReadGeneratedFolder) in its own
// scratch folder, errors captured, the random sequence started at the draw
// given and restored when it goes.
struct GeneratedWorld
{
    GeneratedWorld(const char *name, unsigned draw, uint64_t seed, int fields, int airplaneClass = SDGEN_TRAINER)
        : scratch(name)
    {
        AvSrand(draw);
        ReadGeneratedFolder(world, scratch, seed, fields, airplaneClass);
    }
    ~GeneratedWorld()
    {
        world.TerminateSimulation();
        AvSrand(saved);
    }
    aerotest::ScratchFolder scratch;
    aerotest::CaptureLog log;
    const unsigned saved = AvRandState();
    AvWorld world;
};

// The second generated field's runway is 40 m wide, narrower than the span
// of the heavy jet of seed 1 (45.7 m): no two members of its rolling combat
// pitch can stand abreast on it without their wings meeting, so each stands
// at least its shell's length and the 5 m clearance behind the one ahead.
// (Placed a spacing either side of the centre line and moved in to the
// runway's edges, 2 and 3 stood abreast 30 m apart, wing in wing.)
TEST(AirshowElsewhere, TheRollingCombatPitchsTeamStandsInAColumnOnARunwayNarrowerThanItsSpan)
{
    GeneratedWorld generated("airshowcolumn", 1, 1, 2, SDGEN_HEAVY);
    AvWorld &world = generated.world;
    aerotest::InFolder inData(generated.scratch.Path());
    ASSERT_NE(nullptr, world.AddField("GEN_FIELD_02", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    AvAirshowSite site;
    ASSERT_EQ(1, AvFindAirshowRunwaySite(site, world, 0.0));
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    ASSERT_EQ(1, AvPrepareAirshowDemo(world, setting, "GEN_HEAVY_01", 16));
    const AvAirplane &lead = *setting.airplanes[0];
    KwVec3 lo(0, 0, 0), hi(0, 0, 0);
    ASSERT_NE(nullptr, lead.GetCollisionShell());
    ASSERT_EQ(KWOK, lead.GetCollisionShell()->OwnFrameBoundingBox(lo, hi));
    EXPECT_NEAR(40.0, 2.0 * site.halfWidth, 0.5);
    EXPECT_NEAR(45.7, hi.x() - lo.x(), 0.05);
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            ASSERT_TRUE(setting.airplanes[i] != nullptr && setting.airplanes[j] != nullptr) << i << " " << j;
            KwVec3 d;
            lead.GetAttitude().WorldToLocal(d, setting.airplanes[j]->GetPosition() - setting.airplanes[i]->GetPosition());
            EXPECT_GE(fabs(d.z()), hi.z() - lo.z() + 5.0) << i + 1 << " and " << j + 1 << ", " << d.x() << " m aside";
        }
    }
    EXPECT_EQ(0, generated.log.Errors()) << generated.log.AllText();
}

// A field whose runway starts are not named "RW...": the runway shows find
// them by where they stand, on the runway.
TEST(AirshowElsewhere, TheRunwayShowsTakeAnyStartStandingOnARunway)
{
    GeneratedWorld generated("airshowfield", 3, 11, 1);
    AvWorld &world = generated.world;
    aerotest::InFolder inData(generated.scratch.Path());
    ASSERT_NE(nullptr, world.AddField("GEN_FIELD_01", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    // The starts on the runway ends count; the apron, the final out in the
    // air and the carrier's deck do not.
    KwString name;
    int onRunway = 0;
    for (int n = 0; world.GetStartPositionName(name, "GEN_FIELD_01", n) == 1; ++n) {
        KwVec3 corners[4], point;
        const int expected = strncmp(name.GetArray(), "THR", 3) == 0 ? 1 : 0;
        EXPECT_EQ(expected, world.FindStartRunway(corners, point, name.GetArray())) << name.GetArray();
        EXPECT_NE(0, strncmp(name.GetArray(), "RW", 2)) << name.GetArray();
        onRunway += expected;
    }
    EXPECT_EQ(2, onRunway);
    for (int show : {16, 18}) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        AvSimulation *sim = world.GetSimulation();
        ASSERT_NE(nullptr, world.AddField("GEN_FIELD_01", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
        AvDemoSetting setting(AVDEMO_AIRSHOW);
        ASSERT_EQ(1, AvPrepareAirshowDemo(world, setting, "GEN_TRAINER_01", show)) << show;
        for (AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
            EXPECT_EQ(1, sim->IsOnRunway(a->GetPosition())) << show;
        }
    }
    EXPECT_EQ(0, generated.log.Errors()) << generated.log.AllText();
}

TEST_F(Airshow, TheMirroredTeamWordsAreThisProjectsOwn)
{
    const struct {
        const char *name;
        int mirrored;
    } cases[] = {{"SAMPLE_MIRRORTEAM", 1}, {"team of the mirror", 1}, {"MIRROR", 0}, {"SAMPLE_TEAMJET", 0}, {"", 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.mirrored, AvIsMirroredTeamName(c.name)) << c.name;
    }
    EXPECT_EQ(0, AvIsMirroredTeamName(nullptr));
}

// Show 31's team flies its turns and its slots to the other side.
// The swan bend's members each fly their own loop, and on the way down 4
// and 5 come up level with 2 and 3 ahead of them: set up, no two members a
// spacing or less apart along the column sit within a span, 4/3 spacings,
// of each other aside unless half a spacing lies between their heights.
// Drawn as the twin column, 4 and 5 sat a spacing aside of 2 and 3 and a
// fifth of a spacing below them.
TEST_F(Airshow, TheSwanBendsFourAndFiveSetUpClearOfTheWingTipsOfTwoAndThree)
{
    const KwVec3 expected[8] = {KwVec3(0, 0, 0),        KwVec3(0, 0, 0),         KwVec3(-1, -0.2, -1),
                                KwVec3(1, -0.2, -1),    KwVec3(-3, -0.4, -2),    KwVec3(3, -0.4, -2),
                                KwVec3(-1, -0.6, -4),   KwVec3(1, -0.6, -4)};  // spacings, by position
    ASSERT_EQ(1, Prepare(39));
    const double s = AvShowSpacing(*setting.airplanes[0]);
    ASSERT_GT(s, 1.0);
    KwVec3 slots[8];
    for (int k = 2; k <= 7; ++k) {
        const AvAirshowControl *w = AvGetAirshowControl(setting.airplanes[k - 1]);
        ASSERT_NE(nullptr, w) << k;
        slots[k] = w->slotPosition / s;
        EXPECT_NEAR(0.0, (slots[k] - expected[k]).Length(), 1e-9) << "position " << k;
    }
    for (int i = 2; i <= 7; ++i) {
        for (int j = i + 1; j <= 7; ++j) {
            const KwVec3 d = slots[i] - slots[j];
            EXPECT_FALSE(fabs(d.z()) <= 1.0 && fabs(d.x()) < 4.0 / 3.0 && fabs(d.y()) < 0.5)
                << "positions " << i << " and " << j;
        }
    }
}

TEST_F(Airshow, AMirroredTeamFliesTheOtherWay)
{
    ASSERT_EQ(1, AddTeamJetVariant("SAMPLE_MIRRORTEAMJET", ""));
    for (const char *name : {"SAMPLE_TEAMJET", "SAMPLE_MIRRORTEAMJET"}) {
        Restart();
        ASSERT_EQ(1, Prepare(31, name));
        const double side = AvIsMirroredTeamName(name) == 1 ? -1.0 : 1.0;
        AvAirshowControl *two = AvGetAirshowControl(setting.airplanes[1]);
        ASSERT_NE(nullptr, two);
        EXPECT_DOUBLE_EQ(side, two->state.turnDirection) << name;
        EXPECT_GT(two->slotPosition.x() * side, 0.0) << name;
        EXPECT_DOUBLE_EQ(side, AvGetAirshowControl(setting.airplanes[0])->state.turnDirection);
    }
}

// A propeller airplane flies at half the speed, so its lead time moves it
// half as far back.
TEST_F(Airshow, APropellerTeamFliesAtSeventy)
{
    ASSERT_EQ(1, AddTeamJetVariant("SAMPLE_PROPTEAM", "PROPELLR 3000HP\n"));
    ASSERT_EQ(1, Prepare(2, "SAMPLE_PROPTEAM"));
    EXPECT_NEAR(70.0, sim->FindNextAirplane(nullptr)->GetProperty().GetSpeed(), 1e-6);
}

// The entry speed comes from the airplane: a propeller team whose top speed
// is 60 m/s (stalling near 25 m/s on four times the wing) enters at 0.9 of
// it, 54 m/s, and its lead time moves it back by that speed.
TEST_F(Airshow, ATeamSlowerThanTheRowsEntersAtWhatItCanFly)
{
    ASSERT_EQ(1, AddTeamJetVariant("SAMPLE_SLOWPROPTEAM", "PROPELLR 3000HP\nWINGAREA 84m^2\nMAXSPEED 60m/s\n"));
    const struct {
        const char *name;
        double speed;
    } cases[] = {{"SAMPLE_PROPTEAM", 70.0}, {"SAMPLE_SLOWPROPTEAM", 54.0}};
    ASSERT_EQ(1, AddTeamJetVariant("SAMPLE_PROPTEAM", "PROPELLR 3000HP\n"));
    for (const auto &c : cases) {
        Fresh();
        ASSERT_EQ(1, Prepare(2, c.name)) << c.name;
        const AvAirplaneProperty &p = sim->FindNextAirplane(nullptr)->GetProperty();
        EXPECT_NEAR(c.speed, p.GetSpeed(), 1e-6) << c.name;
        // Show 2 starts 20 s of its speed before the site, 1500 m short of
        // the centre.
        EXPECT_NEAR(1500.0 + 20.0 * c.speed, setting.showCentre.z() - p.GetPosition().z(), 1e-6) << c.name;
    }
}

// An airplane outside a display class is declined before anything is added,
// with a warning that names the show, the airplane and why.
TEST_F(Airshow, AnAirplaneOutsideADisplayClassIsDeclined)
{
    ASSERT_EQ(1, AddTeamJetVariant("SAMPLE_WEAKJET", "THRAFTBN 8000N\nTHRMILIT 8000N\n"));
    ASSERT_EQ(1, AddTeamJetVariant("SAMPLE_STALLJET", "WINGAREA 7m^2\n"));
    const struct {
        const char *name;
        int declined;
        const char *says;
    } cases[] = {{"SAMPLE_TEAMJET", 0, ""}, {"SAMPLE_WEAKJET", 1, "below the 0.25 of a display"}, {"SAMPLE_STALLJET", 1, "stalls at 8"}};
    for (const auto &c : cases) {
        Fresh();
        aerotest::CaptureLog log;
        int declined = -1;
        EXPECT_EQ(1 - c.declined, AvPrepareAirshowDemo(world, setting, c.name, 3, &declined)) << c.name;
        EXPECT_EQ(c.declined, declined) << c.name;
        EXPECT_EQ(c.declined == 1 ? 0 : AvGetShowTeamSize(3), Count()) << c.name;
        const std::string text = log.Text();
        EXPECT_EQ(c.declined == 1, text.find(std::string("Air show 3 declined for ") + c.name) != std::string::npos)
            << text;
        EXPECT_NE(std::string::npos, text.find(c.says)) << text;
    }
}

TEST_F(Airshow, TheViewsFollowTheirSlots)
{
    ASSERT_EQ(1, Prepare(3));
    const struct {
        int slot, slotMode;
        double chaseHeading;
    } cases[] = {{1, AVVIEW_REAR, 180.0}, {2, AVVIEW_RIGHT45, -45.0}, {3, AVVIEW_LEFT45, 45.0},
                 {4, AVVIEW_COCKPIT, 0.0}, {5, AVVIEW_RIGHT45, -45.0}, {6, AVVIEW_LEFT45, 45.0}};
    for (const auto &c : cases) {
        AvAirplane *a = setting.airplanes[c.slot - 1];
        EXPECT_EQ(c.slot, AvSimulationAirshow::GetFormationSlot(setting, a));
        ASSERT_EQ(1, sim->SetAirshowSlotView(setting, a));
        EXPECT_EQ(c.slotMode, sim->GetCamera().GetRequestedViewMode());
        EXPECT_EQ(a, sim->GetPlayerAirplane());
        ASSERT_EQ(1, sim->SetAirshowChaseView(setting, a));
        EXPECT_EQ(AVVIEW_OUTSIDECHASE, sim->GetCamera().GetRequestedViewMode());
        EXPECT_NEAR(c.chaseHeading * KW_PI / 180.0, sim->GetCamera().GetCameraOffset().h(), 1e-9);
    }
    ASSERT_EQ(1, sim->SetAirshowTowerView(setting, nullptr));
    EXPECT_EQ(AVVIEW_TOWER, sim->GetCamera().GetRequestedViewMode());
    EXPECT_EQ(setting.airplanes[3], sim->GetCamera().GetViewTarget()) << "slot 4 first";
    ASSERT_EQ(1, sim->SetAirshowTowerView2(setting, setting.airplanes[1]));
    EXPECT_EQ(AVVIEW_TOWERBEHIND, sim->GetCamera().GetRequestedViewMode());
    EXPECT_EQ(setting.airplanes[1], sim->GetCamera().GetViewTarget());
}

TEST_F(Airshow, AnEmptyTeamGivesNothingToLookAt)
{
    AvDemoSetting empty(AVDEMO_AIRSHOW);
    int slot = 7;
    AvSimulationAirshow part(sim->GetObjects(), sim->GetCamera());
    EXPECT_EQ(nullptr, part.PickRandomFormationMember(empty, &slot, 1, 1));
    EXPECT_EQ(0, slot);
    EXPECT_EQ(0, sim->SetAirshowTowerView(empty, nullptr));
    EXPECT_EQ(0, sim->SetAirshowChaseView(empty, nullptr));
    EXPECT_EQ(0, AvSimulationAirshow::GetFormationSlot(empty, nullptr));
}

// Each show's viewpoint choice, many times over: only team members are
// looked at.
TEST_F(Airshow, EveryShowChoosesAViewOfItsTeam)
{
    for (int show = 1; show <= AVAIRSHOW_NUM_SHOW; ++show) {
        Restart();
        ASSERT_EQ(1, Prepare(show));
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(1, sim->ChooseAirshowDemoView(setting));
            EXPECT_NE(0, AvSimulationAirshow::GetFormationSlot(setting, sim->GetPlayerAirplane())) << show;
        }
    }
}

TEST_F(Airshow, TheShowEndsWhenTheLeadIsDoneOrAtTheBackstop)
{
    ASSERT_EQ(1, Prepare(2));
    ASSERT_EQ(1, sim->PrepareDemo(setting, "AIRSHOW", nullptr));
    EXPECT_DOUBLE_EQ(AVDEMO_AIRSHOW_BACKSTOP, setting.endTime);
    EXPECT_EQ(1, sim->DemoOneStep(setting, 0, 0));
    AvGetAirshowControl(sim->FindNextAirplane(nullptr))->state.manoeuvreDone = 1;
    EXPECT_EQ(0, sim->DemoOneStep(setting, 0, 0));
    EXPECT_EQ(0, setting.userBreak);

    const double end = 1.0;
    ASSERT_EQ(1, sim->PrepareDemo(setting, "AIRSHOW", &end));
    EXPECT_DOUBLE_EQ(1.0, setting.endTime) << "a caller's end time stands";
}

// Turned toward the centre in the horizontal: the team keeps its height.
TEST_F(Airshow, TheTurnTowardTheCentreStaysLevel)
{
    AvAirshowSite site;
    site.position = KwVec3(0.0, 0.0, 0.0);
    site.attitude = KwAttitude(0.0, 0.0, 0.0);
    site.centre = KwVec3(1000.0, 30.0, 1500.0);
    AvTurnAirshowSiteToCentre(site);
    EXPECT_NEAR(0.0, site.attitude.p(), 1e-9);
    const double distance = sqrt(1000.0 * 1000.0 + 30.0 * 30.0 + 1500.0 * 1500.0);
    EXPECT_NEAR(1000.0 - distance, site.position.x(), 1e-6);
    EXPECT_NEAR(1500.0, site.position.z(), 1e-6);
    KwVec3 forward;
    site.attitude.ComputeForward(forward);
    EXPECT_NEAR(1.0, forward.x(), 1e-9);
}

// Where a point of a field lands in the world when the field is added at
// the origin o turned by heading h: its own x and z turned by h.
KwVec3 FieldPoint(double x, double z, const KwVec3 &o, double h)
{
    return KwVec3(o.x() + x * cos(h) - z * sin(h), 0.0, o.z() + x * sin(h) + z * cos(h));
}

double Flat(const KwVec3 &a, const KwVec3 &b)
{
    return hypot(a.x() - b.x(), a.z() - b.z());
}

// The second generated field of seed 1 holds its carrier 3562 m from the
// tower, heading so that the team over it would fly away from it, and the
// runway's two antennas 1036 m and 1686 m from the tower, the team over
// them heading at it (the field file's tower at 59.05, 420.14, carrier at
// 3402.26, 1649.73), and a hill 330 m high whose top lies about 1560 m
// from the tower. Added turned by 100 degrees and moved, the centre is the
// tower wherever the team starts; from an antenna the team starts over it,
// from the carrier 1500 m short of the tower on the carrier's side, heading
// at it, so that even the swan bend's 20 s lead starts it well inside the
// 4500 m the recovery holds; and it flies its figures above the hill.
TEST(AirshowElsewhere, ACarrierHeadingAwayFromTheTowerStartsTheTeamOnItsSideFlyingAtIt)
{
    aerotest::ScratchFolder scratch("airshowcarrier");
    aerotest::CaptureLog log;
    const unsigned seed = AvRandState();
    AvWorld world;
    ReadGeneratedFolder(world, scratch, 1, 2);
    aerotest::InFolder inData(scratch.Path());
    const KwVec3 origin(2000.0, 0.0, -3000.0);
    const double h = 100.0 * KW_RADIAN_PER_DEGREE;
    ASSERT_NE(nullptr, world.AddField("GEN_FIELD_02", origin, KwAttitude(h, 0.0, 0.0), 1, ~0u));
    const KwVec3 tower = FieldPoint(59.05, 420.14, origin, h), carrier = FieldPoint(3402.26, 1649.73, origin, h);
    ASSERT_NEAR(3562.2, Flat(tower, carrier), 0.1);
    const KwVec3 start = tower + (carrier - tower) * (1500.0 / Flat(tower, carrier));
    unsigned overCarrier = 0, overAntenna = 0;
    for (unsigned draw = 1; draw <= 12; ++draw) {
        AvSrand(draw);
        AvAirshowSite site;
        ASSERT_EQ(1, AvFindAirshowSite(site, world));
        ASSERT_NE(nullptr, site.ground);
        EXPECT_NEAR(0.0, Flat(tower, site.centre), 0.05) << draw;
        EXPECT_GT(site.groundTop, 300.0) << draw << ": the hill beside the tower";
        EXPECT_LE(site.groundTop, 330.0) << draw;
        KwVec3 forward;
        site.attitude.ComputeForward(forward);
        const double ahead = (forward.x() * (tower.x() - site.position.x()) + forward.z() * (tower.z() - site.position.z()));
        if (Flat(site.ground->GetPosition(), carrier) < 1.0) {
            overCarrier = overCarrier == 0 ? draw : overCarrier;
            EXPECT_NEAR(0.0, Flat(start, site.position), 0.1) << draw;
            EXPECT_NEAR(1500.0, ahead, 0.1) << draw << ": the tower straight ahead";
        } else {
            ++overAntenna;
            EXPECT_NEAR(0.0, Flat(site.ground->GetPosition(), site.position), 1e-6) << draw;
            EXPECT_GT(ahead, 0.9 * Flat(tower, site.position)) << draw << ": the tower ahead";
        }
    }
    ASSERT_GT(overCarrier, 0u);
    EXPECT_GT(overAntenna, 0u);
    // The swan bend turns the team at the centre and starts it 20 s of
    // flight farther back.
    AvSrand(overCarrier);
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    ASSERT_EQ(1, AvPrepareAirshowDemo(world, setting, "GEN_TRAINER_01", 39));
    EXPECT_NEAR(0.0, Flat(tower, setting.showCentre), 0.05);
    const AvAirplaneProperty &lead = setting.airplanes[0]->GetProperty();
    const double out = Flat(tower, lead.GetPosition());
    EXPECT_NEAR(1500.0 + 20.0 * lead.GetSpeed(), out, 0.1);
    EXPECT_LT(out, 4500.0);
    // The first field's hills lie kilometres away from its tower: the team
    // flies at the row's height there, and higher by the hill's top here.
    const double hillField = lead.GetPosition().y();
    world.TerminateSimulation();
    world.PrepareSimulation();
    ASSERT_NE(nullptr, world.AddField("GEN_FIELD_01", origin, KwAttitude(h, 0.0, 0.0), 1, ~0u));
    AvSrand(overCarrier);
    AvAirshowSite flat;
    ASSERT_EQ(1, AvFindAirshowSite(flat, world));
    EXPECT_DOUBLE_EQ(0.0, flat.groundTop);
    ASSERT_EQ(1, AvPrepareAirshowDemo(world, setting, "GEN_TRAINER_01", 39));
    const double flatField = setting.airplanes[0]->GetPosition().y();
    EXPECT_GT(hillField - flatField, 300.0);
    EXPECT_LE(hillField - flatField, 330.0);
    world.TerminateSimulation();
    AvSrand(seed);
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

}  // namespace
