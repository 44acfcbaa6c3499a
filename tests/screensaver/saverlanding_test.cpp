// The airplanes each landing kind puts on the sample field, with and
// without the extra airplanes, and the landing without the flare.

#include <vector>

#include <gtest/gtest.h>

#include "tests/screensaver/savernames.h"

#include "autopilot/avformation.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "platform/avscreenmessage.h"
#include "screensaver/saverdemo.h"
#include "screensaver/saverworker.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "platform/null/avnulllog.h"
#include "simulation/shared/avviewmode.h"
#include "tests/support/samplejetvariant.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tests/support/testnulllog.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avground.h"
#include "world/ground/avils.h"
#include "world/weapons/avweapontype.h"

namespace {

int Drawn(const char *text)
{
    for (const std::string &d : aerotest::NullCalls("AvDrawString")) {
        if (d.find(text) != std::string::npos) {
            return 1;
        }
    }
    return 0;
}

std::vector<AvAirplane *> AllAirplanes(const AvSimulation &sim)
{
    std::vector<AvAirplane *> all;
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        all.push_back(a);
    }
    return all;
}

// A demonstration prepared on the sample folder, to add landings to.
class SaverLanding : public testing::Test
{
protected:
    SaverLanding() : inData(AERO_SAMPLE_DATA), seed(AvRandState()), world(ScreenSaverCreateWorld())
    {
        SaverSampleLists(settings);
        EXPECT_EQ(1, ScreenSaverPrepareDemo(*world, settings, demo));
        sim = world->GetSimulation();
    }
    ~SaverLanding() override
    {
        ScreenSaverTerminateDemo(*world);
        delete world;
        avScreenMessage.Clear();
        AvSrand(seed);
    }
    // The airplanes one landing kind adds, the landing airplane first.
    std::vector<AvAirplane *> SetUp(int kind)
    {
        const size_t before = AllAirplanes(*sim).size();
        EXPECT_EQ(1, ScreenSaverSetUpLanding(*world, settings, kind)) << kind;
        const std::vector<AvAirplane *> all = AllAirplanes(*sim);
        return std::vector<AvAirplane *>(all.begin() + before, all.end());
    }
    aerotest::InFolder inData;
    aerotest::CaptureLog log;
    aerotest::ScratchFolder variants{"saverlanding"};
    unsigned seed;
    ScreenSaverConfig settings;
    AvDemoSetting demo{AVDEMO_LANDING};
    AvWorld *world;
    AvSimulation *sim = nullptr;
};

// Without extras a runway or carrier landing is the one airplane, a
// formation three; the extras add two to each (the sample data has no
// carrier escort, which is then left out). The landing airplane stops
// where it rolls out; every airplane is ready to trail smoke.
TEST_F(SaverLanding, EachKindAddsItsAirplanes)
{
    ASSERT_NE(nullptr, sim);
    struct Row {
        int kind, extra;
        size_t added;
    } rows[] = {
        {SCREENSAVER_LANDING_NORMAL, 0, 1},    {SCREENSAVER_LANDING_FORMATION, 0, 3},
        {SCREENSAVER_LANDING_CARRIER, 0, 1},   {SCREENSAVER_LANDING_NORMAL, 1, 3},
        {SCREENSAVER_LANDING_FORMATION, 1, 5}, {SCREENSAVER_LANDING_CARRIER, 1, 3},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " extra " << r.extra);
        settings.extraAirplane = r.extra;
        const std::vector<AvAirplane *> added = SetUp(r.kind);
        ASSERT_EQ(r.added, added.size());
        AvAirplane *landing = added.front();
        EXPECT_EQ(landing, sim->GetPlayerAirplane());
        ASSERT_NE(nullptr, AvGetLandingAutopilot(*landing));
        EXPECT_EQ(0, AvGetLandingAutopilot(*landing)->useClearingPath);
        size_t wingmen = 0;
        for (const AvAirplane *a : added) {
            EXPECT_EQ(0, a->iff);
            EXPECT_DOUBLE_EQ(1.0, a->GetProperty().GetSmokeOil());
            EXPECT_EQ(AVWEAPON_SMOKE, a->GetProperty().GetWeaponOfChoice());
            ASSERT_NE(nullptr, a->GetAutopilot());
            if (a->GetAutopilot()->GetType() == AVAUTOPILOT_FORMATION) {
                // Down to the runway with the leader: no pull-up floor.
                const AvFormation *f = static_cast<const AvFormation *>(a->GetAutopilot());
                EXPECT_EQ(landing->GetSearchKey(), f->GetLeaderKey());
                EXPECT_EQ(0, f->dropBackOnLanding);
                EXPECT_DOUBLE_EQ(0.0, f->minimumAltitude);
                ++wingmen;
            }
        }
        EXPECT_EQ(r.kind == SCREENSAVER_LANDING_FORMATION ? 2u : 0u, wingmen);
    }
}

// FLARE FALSE: the landing airplane and its extras touch down without the
// flare; with it they keep their flare height.
TEST_F(SaverLanding, WithoutTheFlareTheLandingAirplaneAndItsExtrasFlareAtATenthOfAMetre)
{
    ASSERT_NE(nullptr, sim);
    settings.extraAirplane = 1;
    for (int flare : {0, 1}) {
        for (int kind : {SCREENSAVER_LANDING_NORMAL, SCREENSAVER_LANDING_FORMATION}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " flare " << flare);
            settings.flare = flare;
            int landers = 0;
            for (AvAirplane *a : SetUp(kind)) {
                const AvLandingAutopilot *ap = AvGetLandingAutopilot(*a);
                if (ap != nullptr) {
                    ++landers;
                    EXPECT_EQ(flare == 0, ap->flareHeight == 0.1) << ap->flareHeight;
                }
            }
            EXPECT_EQ(3, landers);  // the landing airplane and its two extras
        }
    }
}

// A formation type without a collision shell has no wingman slots: its
// landing airplane lands alone.
TEST_F(SaverLanding, AFormationWithoutACollisionShellLandsAlone)
{
    ASSERT_NE(nullptr, sim);
    ASSERT_EQ(1, aerotest::AddSampleJetVariant(*world, variants, "teamjet", "SHELLLESS_TEAMJET", "", false));
    settings.formationAirplanes.Alloc(0, 0);
    ScreenSaverAddName(settings.formationAirplanes, "SHELLLESS_TEAMJET");
    settings.extraAirplane = 0;
    const std::vector<AvAirplane *> added = SetUp(SCREENSAVER_LANDING_FORMATION);
    ASSERT_EQ(1u, added.size());
    EXPECT_STREQ("SHELLLESS_TEAMJET", added.front()->GetProperty().GetIdentifier());
    EXPECT_EQ(nullptr, added.front()->GetCollisionShell());
}

// The head-up display reads the ILS that the autopilot flies: its needles,
// and never "NO ILS DETECTED", in every frame in which the rear wheels lie
// within that ILS's range, on the downwind and base legs as on final; the
// note outside the range. A runway and a carrier landing, to the stop.
TEST_F(SaverLanding, TheHeadUpDisplayShowsTheFlownIlsWithinItsRange)
{
    ASSERT_NE(nullptr, sim);
    settings.extraAirplane = 0;
    for (int kind : {SCREENSAVER_LANDING_NORMAL, SCREENSAVER_LANDING_CARRIER}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        world->TerminateSimulation();
        world->PrepareSimulation();
        sim = world->GetSimulation();
        ASSERT_NE(nullptr, world->AddField(settings.fields[0].GetArray(), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
        ASSERT_EQ(1, ScreenSaverSetUpLanding(*world, settings, kind));
        AvAirplane *player = sim->GetPlayerAirplane();
        const AvLandingAutopilot *pilot = AvGetLandingAutopilot(*player);
        ASSERT_NE(nullptr, pilot);
        const AvILS &ils = pilot->GetIlsGround(sim)->GetProperty().GetAircraftCarrierProperty()->GetILS();
        sim->PrepareSimulation();
        int within = 0, onFinal = 0, outside = 0;
        const double dt = 0.025;
        for (int step = 0; step < 12000 && pilot->phase != AVLANDING_CLEARING && player->GetProperty().GetSpeed() > 0.5;
             ++step) {
            sim->SimulateOneStep(dt, AvStepInput::Headless(0));
            if (step % 20 != 0) {
                continue;
            }
            KwVec3 rear;
            player->GetProperty().GetRearGearPosition(rear);
            double lateral, vertical;
            const int inRange = ils.GetDeviation(lateral, vertical, rear);
            AvNullLogClear();
            sim->DrawFrame(&dt, 1, 0, AVVIEW_COCKPIT);
            ASSERT_EQ(inRange, Drawn("LOC[")) << "at " << *sim->GetCurrentTime() << " s, phase " << pilot->phase;
            ASSERT_EQ(1 - inRange, Drawn("NO ILS DETECTED")) << "at " << *sim->GetCurrentTime() << " s";
            within += inRange;
            onFinal += inRange && pilot->phase >= AVLANDING_FINAL_TURN;
            outside += 1 - inRange;
        }
        EXPECT_GT(onFinal, 0);
        EXPECT_GT(within, onFinal);  // also before the final turn
        EXPECT_GT(outside, 0);
    }
}

}  // namespace
