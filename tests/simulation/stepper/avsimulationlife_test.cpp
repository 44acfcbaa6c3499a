/*
 * Checks what a simulation keeps of its objects while they come and go: timed messages, search
 * keys, the player airplane, and the pointers other objects hold to one that is deleted. Tests
 * with objects build a SampleSimulation, place airplanes on it, and in several cases run
 * PrepareSimulation and some steps, so that the lists the preparation and the step build are
 * filled before anything is removed. After a deletion they look at each holder of a pointer in
 * turn, then step on, so that a pointer left behind would be followed. The preparation tests look
 * at what it resets and at what it logs.
 */
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/avsimulation.h"
#include "tests/simulation/samplesimulation.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "tests/support/testlogsink.h"
#include "world/weapons/avweapontype.h"

namespace {

// With ten slots the loop takes 9 * 0.5 + 2.0 = 6.5 s off m0 and 6.0 s off m1. A message starts
// with 15 s, so m0 stands at 8.5 s and m1 at 9.0 s, and the next message takes slot 0.
TEST(SimulationLife, TimedMessagesTakeAFreeSlotElseTheOneWithLeastTimeLeft)
{
    AvSimulation sim(nullptr);
    for (int i = 0; i < AVSIMULATION_NUM_TIMED_MESSAGE; ++i) {
        char text[16];
        snprintf(text, sizeof(text), "m%d", i);
        sim.AddTimedMessage(text);
        sim.MoveObjects(i == 3 ? 2.0 : 0.5);  // m3 and those before it lose more time
    }
    sim.AddTimedMessage("eleventh");
    const char *text = nullptr;
    double left = 0.0;
    // Get answers 1 and fills both references for a slot that holds a message, and 0 for an empty
    // one.
    ASSERT_EQ(1, sim.GetMessages().Get(0, text, left));
    EXPECT_STREQ("eleventh", text) << "m0 had the least time left";
    EXPECT_EQ(15.0, left);
    ASSERT_EQ(1, sim.GetMessages().Get(1, text, left));
    EXPECT_STREQ("m1", text);
    // The slot count is one past the last index, and must be answered like an empty slot.
    EXPECT_EQ(0, sim.GetMessages().Get(AVSIMULATION_NUM_TIMED_MESSAGE, text, left));

    // The 300 characters are cut to 255 and still ended by a null, which strlen relies on.
    const std::string longText(300, 'x');
    sim.AddTimedMessage(longText.c_str());  // replaces m1, now the oldest
    ASSERT_EQ(1, sim.GetMessages().Get(1, text, left));
    EXPECT_EQ(255u, strlen(text));

    // 20 s is longer than the 15 s a message starts with, so this one movement empties every slot
    // and the next message goes to slot 0 again.
    sim.MoveObjects(20.0);
    for (int i = 0; i < AVSIMULATION_NUM_TIMED_MESSAGE; ++i) {
        EXPECT_EQ(0, sim.GetMessages().Get(i, text, left)) << "expired " << i;
    }
    sim.AddTimedMessage("after");
    ASSERT_EQ(1, sim.GetMessages().Get(0, text, left));
    EXPECT_STREQ("after", text);
}

TEST(SimulationLife, AddedAirplaneKeepsItsKeyOrTakesTheGivenOne)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.world.AddAirplane("SAMPLE_TEAMJET", 0, 0);
    ASSERT_NE(nullptr, a);
    // A key 100 ahead of the counter cannot be one already handed out. The counter must then move
    // past it, or a later automatic key would repeat it and a search by key would be ambiguous.
    const unsigned given = AvExistence::PeekNextSearchKey() + 100;
    AvAirplane *b = s.world.AddAirplane("SAMPLE_TEAMJET", 1, given);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(given, b->GetSearchKey());
    EXPECT_GT(AvExistence::PeekNextSearchKey(), given);
    EXPECT_EQ(a, s.sim.FindAirplaneBySearchKey(a->GetSearchKey()));
    EXPECT_EQ(b, s.sim.GetPlayerAirplane());
    // nullptr starts the walk at the airplane added last; it runs back to the first one and ends
    // with nullptr.
    EXPECT_EQ(b, s.sim.FindPrevAirplane(nullptr));
    EXPECT_EQ(a, s.sim.FindPrevAirplane(b));
    EXPECT_EQ(nullptr, s.sim.FindPrevAirplane(a));
    // The ids of airplanes and ground objects are separate: a ground object has no airplane id and
    // gives -1.
    EXPECT_EQ(-1, s.sim.GetAirplaneId(s.sim.FindGroundByTag("CV1")));
    EXPECT_EQ(1, s.sim.GetGroundId(s.sim.FindGroundByTag("ILS36")));
}

// Hooks that note which objects the stores were told to forget.
class ForgettingHooks : public AvSimulationHooks
{
public:
    // The pointers are kept for comparison only; the objects behind them are deleted by the time a
    // test looks.
    std::vector<const AvExistence *> forgotten;
    void ForgetObject(const AvExistence *o) override
    {
        forgotten.push_back(o);
    }
};

TEST(SimulationLife, DeletedAirplaneIsForgottenEverywhere)
{
    aerotest::SampleSimulation s;
    ForgettingHooks hooks;
    s.sim.SetHooks(&hooks);
    AvAirplane *target = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1000, 0), 0.0, 150.0, 0.0);
    AvAirplane *hunter = s.AddFlyingAirplane("SAMPLE_NAVYJET", KwVec3(0, 1000, -2000), 0.0, 150.0, 0.0);
    s.sim.SetPlayerAirplane(target);
    AvGround *carrier = s.sim.FindGroundByTag("CV1");
    // Three holders now point at the target: the simulation's player, the carrier's air target and
    // the hunter's missile target. Each has to be cleared by the deletion.
    carrier->GetProperty().SetAirTarget(target);
    hunter->GetProperty().weapons.aamTarget = target;
    s.sim.PrepareSimulation();
    s.sim.SimulateOneStep(0.1, AvStepInput::Headless(1));

    AvSimulation other(nullptr);
    EXPECT_EQ(0, other.DeleteAirplane(target)) << "not of that simulation";
    // The first call removes the airplane from the list, so the same pointer is no longer found
    // and the second call gives 0.
    ASSERT_EQ(1, s.sim.DeleteAirplane(target));
    EXPECT_EQ(0, s.sim.DeleteAirplane(target));
    EXPECT_EQ(nullptr, s.sim.GetPlayerAirplane());
    EXPECT_EQ(nullptr, carrier->GetProperty().GetAirTarget());
    EXPECT_EQ(nullptr, hunter->GetProperty().weapons.aamTarget);
    ASSERT_EQ(1u, hooks.forgotten.size());
    EXPECT_EQ(target, hooks.forgotten[0]);
    // The target started above the origin and flew about 15 m in the one step, so this is the cell
    // to search for a pointer left behind.
    const AvLatticeElement &cell = s.sim.GetLattice().GetElementOfPoint(KwVec3(0, 0, 0));
    for (int i = 0; i < cell.airplanes.GetN(); ++i) {
        EXPECT_NE(target, cell.airplanes[i]);
    }
    // The step goes on over the rest without touching the deleted one.
    for (int i = 0; i < 20; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Demonstration(1));
    }
    EXPECT_EQ(1, s.sim.GetNumAirplane());
}

TEST(SimulationLife, DeletedAirplaneLeavesTheDeckItStoodOn)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddAirplaneAt("SAMPLE_NAVYJET", "CARRIER_CV1", 0);
    ASSERT_NE(nullptr, a);
    s.sim.PrepareSimulation();
    for (int i = 0; i < 10; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Headless(0));
    }
    const AvAircraftCarrierProperty *deck = s.sim.FindGroundByTag("CV1")->GetProperty().GetAircraftCarrierProperty();
    ASSERT_NE(nullptr, deck);
    // The steps have put the airplane on the deck's list. Without this check the 0 after the
    // deletion would prove nothing.
    ASSERT_GT(deck->occupants.GetN(), 0);
    ASSERT_EQ(1, s.sim.DeleteAirplane(a));
    EXPECT_EQ(0, deck->occupants.GetN());
    for (int i = 0; i < 10; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Headless(0));
    }
}

TEST(SimulationLife, DeletedGroundObjectIsForgottenEverywhere)
{
    aerotest::SampleSimulation s;
    ForgettingHooks hooks;
    s.sim.SetHooks(&hooks);
    AvGround *ils = s.sim.FindGroundByTag("ILS18");
    AvGround *other = s.sim.FindGroundByTag("ILS36");
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1000, 0), 0.0, 150.0, 0.0);
    // The ILS is held as a weapon target, as a navigation station and as another ground object's
    // target, three separate pointers.
    a->GetProperty().weapons.agmTarget = ils;
    a->GetProperty().SetVor(ils);
    other->GetProperty().SetGroundTarget(ils);
    s.sim.PrepareSimulation();
    // The sample field's three ground objects, CV1, ILS18 and ILS36, are all in this list after
    // the preparation, so deleting one must leave two.
    ASSERT_EQ(3, s.sim.GetNumIlsGround());

    ASSERT_EQ(1, s.sim.DeleteGround(ils));
    EXPECT_EQ(nullptr, a->GetProperty().weapons.agmTarget);
    EXPECT_EQ(nullptr, a->GetProperty().GetVor());
    EXPECT_EQ(nullptr, other->GetProperty().GetGroundTarget());
    EXPECT_EQ(2, s.sim.GetNumIlsGround());
    for (int i = 0; i < s.sim.GetNumIlsGround(); ++i) {
        EXPECT_NE(ils, s.sim.GetIlsGround(i));
    }
    // The VOR list is kept apart from the ILS list and has to drop the object as well.
    for (int i = 0; i < s.sim.GetObjects().GetVorList().GetN(); ++i) {
        EXPECT_NE(ils, s.sim.GetObjects().GetVorList()[i]);
    }
    ASSERT_EQ(1u, hooks.forgotten.size());
    EXPECT_EQ(ils, hooks.forgotten[0]);
    for (int i = 0; i < 20; ++i) {
        s.sim.SimulateOneStep(0.1, AvStepInput::Demonstration(1));
    }
}

TEST(SimulationLife, PreparationWithoutAirToAirMissilesUnloadsOnlyThoseWhoCarryThem)
{
    aerotest::SampleSimulation s;
    AvAirplane *armed = s.AddAirplaneAt("SAMPLE_TEAMJET", "RW36", 1);
    AvAirplane *unarmed = s.AddAirplaneAt("SAMPLE_NAVYJET", "RW18", 0);
    ASSERT_TRUE(armed != nullptr && unarmed != nullptr);
    armed->SendCommand("AAMSLOT_ 2.0m -0.5m 0.0m");
    armed->SendCommand("AAMSLOT_ -2.0m -0.5m 0.0m");
    armed->SendCommand("INITIAAM 2");
    unarmed->SendCommand("INITIAAM 0");
    unarmed->SendCommand("INITAAMM 0");
    ASSERT_GT(armed->GetProperty().GetNumWeapon(AVWEAPON_AIM9), 0);
    ASSERT_EQ(0, unarmed->GetProperty().GetNumWeapon(AVWEAPON_AIM9));
    ASSERT_EQ(0, unarmed->GetProperty().GetNumWeapon(AVWEAPON_AIM120));
    // Taken after the two unloading commands above, so that a further command from the preparation
    // would show as a higher count.
    const int unarmedCommands = unarmed->GetCommands().GetN();
    s.sim.SetAllowAAM(0);
    s.sim.AddTimedMessage("stale");
    EXPECT_EQ(1, s.sim.PrepareSimulation());
    EXPECT_EQ(0, armed->GetProperty().GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(unarmedCommands, unarmed->GetCommands().GetN()) << "no command for an airplane without them";

    const char *text;
    double left;
    EXPECT_EQ(0, s.sim.GetMessages().Get(0, text, left)) << "messages expire with the preparation";
    EXPECT_EQ(0.0, *s.sim.GetCurrentTime());
    // The armed airplane was added as the player, so the user's gear lever must start where its
    // gear is.
    EXPECT_EQ(armed->GetProperty().GetLandingGear(), s.sim.GetControls().flight.levers.landingGear);
    EXPECT_EQ(0.0, s.sim.GetLatestRecordTime()) << "the first sample is taken at 0";
    EXPECT_EQ(0, s.sim.AllAirplanesPlayingRecord());
}

// The preparation's progress lines reach the console once a flight: a
// second preparation before the flight's end says them on the verbose
// channel only, one after it on the console again.
TEST(SimulationLife, APreparationIsOnTheConsoleOnceAFlight)
{
    aerotest::SampleSimulation s;
    ASSERT_NE(nullptr, s.world.AddAirplane("SAMPLE_TEAMJET", 1, 0));
    const std::vector<std::string> block = {"**** Preparing Simulation ****", "Setting Player Airplane.",
                                            "Initializing Timer",           "Initializing Weapon and Explosion",
                                            "Ground Adjustment",            "Preparing Flight Record Buffer",
                                            "Preparation Done."};
    // The rows share one simulation and build on each other: "again" is quiet only because "first"
    // has run without a TerminateSimulation in between.
    const struct {
        const char *when;
        bool terminateFirst;
        std::vector<std::string> info, verbose;
    } rows[] = {
        {"first", false, block, {}},
        {"again", false, {}, block},
        {"after the end", true, block, {}},
    };
    const int verbose = kwVerbose;
    KwVerboseOn();
    for (const auto &r : rows) {
        if (r.terminateFirst) {
            s.sim.TerminateSimulation();
        }
        // The capture starts after the termination, so only the preparation's own lines are
        // compared.
        aerotest::CaptureLog log;
        ASSERT_EQ(1, s.sim.PrepareSimulation());
        std::vector<std::string> info, trace;
        // Each text loses its last character, the line end, which the block's lines lack. Any
        // level other than verbose counts as console output, so an unexpected warning fails the
        // row too.
        for (const auto &e : log.Entries()) {
            (e.level == KWLOG_VERBOSE ? trace : info).push_back(e.text.substr(0, e.text.size() - 1));
        }
        EXPECT_EQ(r.info, info) << r.when;
        EXPECT_EQ(r.verbose, trace) << r.when;
    }
    kwVerbose = verbose;
}

TEST(SimulationLife, PlayerFallsBackToALiveAirplane)
{
    aerotest::SampleSimulation s;
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1000, 0), 0.0, 150.0, 0.0);
    AvAirplane *b = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1000, 900), 0.0, 150.0, 0.0);
    // The first airplane is taken if it is active, otherwise the second.
    s.sim.SetPlayerAirplaneIfActive(a, b);
    EXPECT_EQ(a, s.sim.GetPlayerAirplane());
    // A spinning wreck is still in the air but no longer counts as active, so the choice falls to
    // b.
    a->GetProperty().SetAirplaneState(AVSTATE_DEADSPIN, 1);
    s.sim.SetPlayerAirplaneIfActive(a, b);
    EXPECT_EQ(b, s.sim.GetPlayerAirplane());
    b->GetProperty().Crash(7);
    // With the player cleared first, a wrong choice of a or b would show.
    s.sim.SetPlayerAirplane(nullptr);
    s.sim.SetPlayerAirplaneIfActive(a, b);
    EXPECT_EQ(nullptr, s.sim.GetPlayerAirplane()) << "unchanged when neither will do";
}

}  // namespace
