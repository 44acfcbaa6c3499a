// The landing autopilot flown on the sample field: straight-in starts, going
// around over an occupied runway, retries from too low, a runway ILS that
// disappears in flight, and leaving the runway from off the centre line.

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/avautopilots.h"
#include "autopilot/avformation.h"
#include "autopilot/avheadlesshooks.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/landing/landingfield.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tools/sampledata/sdgenairplane.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"
#include "world/data/avunits.h"

namespace {

using aerotest::kFrame;
using aerotest::LandingFlight;

TEST_F(LandingFlight, StraightInStartLandsWithoutFlyingThePattern)
{
    // 12 km out, below the 3-degree glide path, near the landing speed.
    AvAirplane *a = nullptr;
    AvLandingAutopilot *ap = StartOnFinal18(a, "SAMPLE_BIZJET", 400.0, 12000.0);
    ASSERT_NE(nullptr, ap);
    EXPECT_EQ(AVLANDING_FINAL_TURN, ap->phase);
    int lowest = ap->phase;
    ASSERT_TRUE(Fly(600.0, [&] {
        lowest = ap->phase < lowest ? ap->phase : lowest;
        return AtRest(*a) || a->IsAlive() != 1;
    }));
    EXPECT_EQ(AVLANDING_FINAL_TURN, lowest);
    EXPECT_EQ(1, a->IsAlive());
    EXPECT_EQ(AVLANDING_FINAL, ap->phase);
    EXPECT_EQ(1, sim->IsOnRunway(a->GetProperty().GetPosition()));
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(LandingFlight, GoesAroundOverAnOccupiedRunwayAndLandsWhenItIsClear)
{
    AvAirplane *a = Add("SAMPLE_TEAMJET");
    AvAirplane *blocker = Add("SAMPLE_BIZJET");
    ASSERT_NE(nullptr, blocker);
    ASSERT_EQ(1, world.SettleAirplane(*blocker, 0, "RW18"));
    // Standing on the runway 1200 m past the touch-down point.
    KwVec3 ahead = blocker->GetProperty().GetPosition();
    ahead.SetZ(0.0);
    blocker->GetProperty().SetPosition(ahead);
    sim->PrepareSimulation();
    AvLandingAutopilot *ap = Install(*a);
    ap->useClearingPath = 0;
    PlaceOnFinal18(*a, 400.0, 1200.0 + 12000.0, ap->params.landingSpeed);
    ASSERT_EQ(1, ap->SetIls(*a, sim->FindGroundByTag("ILS18")));
    ASSERT_TRUE(Fly(1.0, [&] { return ap->phase != AVLANDING_FINAL_TURN; }));
    EXPECT_EQ(AVLANDING_STABILISE, ap->phase);  // going around
    sim->DeleteAirplane(blocker);
    ASSERT_TRUE(Fly(900.0, [&] { return AtRest(*a) || a->IsAlive() != 1; }));
    EXPECT_EQ(1, a->IsAlive());
    EXPECT_EQ(AVLANDING_FINAL, ap->phase);
    EXPECT_EQ(1, sim->IsOnRunway(a->GetProperty().GetPosition()));
}

TEST_F(LandingFlight, TooLowInThePatternRetriesAndFasterFromTheSecondTime)
{
    AvAirplane *a = Add("SAMPLE_NAVYJET");
    sim->PrepareSimulation();
    ASSERT_EQ(1, world.PrepareLandingDemo(*a, 2300.0, KW_PI / 2.0));
    AvLandingAutopilot *ap = AvGetLandingAutopilot(*a);
    ASSERT_NE(nullptr, ap);
    ASSERT_EQ(AVLANDING_TO_ENTRY, ap->phase);
    const double vldg = ap->params.landingSpeed;
    AvAirplaneProperty &p = a->GetProperty();
    KwVec3 low = p.GetPosition();
    low.SetY(ap->pattern.patternAltitude - 50.0);
    p.SetPosition(low);
    ap->MakeDecision(*a, sim, kFrame);
    EXPECT_EQ(AVLANDING_STABILISE, ap->phase);
    EXPECT_EQ(1, ap->retryCount);
    EXPECT_DOUBLE_EQ(1.2, ap->landingSpeedFactor);
    EXPECT_DOUBLE_EQ(vldg, ap->params.landingSpeed);
    ap->phase = AVLANDING_TO_ENTRY;
    ap->MakeDecision(*a, sim, kFrame);
    EXPECT_EQ(2, ap->retryCount);
    EXPECT_DOUBLE_EQ(1.25, ap->landingSpeedFactor);
    EXPECT_NEAR(vldg * 1.25 / 1.2, ap->params.landingSpeed, 1e-9);
    // It climbs back, flies the pattern again and lands.
    ASSERT_TRUE(Fly(900.0, [&] { return AtRest(*a) || a->IsAlive() != 1; }));
    EXPECT_EQ(1, a->IsAlive());
    EXPECT_EQ(1, sim->IsOnRunway(p.GetPosition()));
}

// A retry sets the pattern up for the airplane as it is then: a business
// jet given fuel past 50,000 kg after its first set-up flies the retried
// pattern at the height of the heavy ones.
TEST_F(LandingFlight, ARetryTakesTheWeightTheAirplaneHasThen)
{
    AvAirplane *a = Add("SAMPLE_BIZJET");
    sim->PrepareSimulation();
    ASSERT_EQ(1, world.PrepareLandingDemo(*a, 2300.0, KW_PI / 2.0));
    AvLandingAutopilot *ap = AvGetLandingAutopilot(*a);
    ASSERT_NE(nullptr, ap);
    AvAirplaneProperty &p = a->GetProperty();
    ASSERT_LT(p.GetTotalWeight(), 50000.0);
    EXPECT_DOUBLE_EQ(304.8, ap->params.patternHeight);
    p.status.fuel += 50000.0;
    ASSERT_GE(p.GetTotalWeight(), 50000.0);
    KwVec3 low = p.GetPosition();
    low.SetY(ap->pattern.patternAltitude - 50.0);
    p.SetPosition(low);
    ap->MakeDecision(*a, sim, kFrame);
    ASSERT_EQ(1, ap->retryCount);
    EXPECT_DOUBLE_EQ(914.4, ap->params.patternHeight);
}

// The ILS is held by its key: the antenna deleted in flight leaves nothing
// dangling, and the next decision finds the other runway's.
TEST_F(LandingFlight, AnIlsRemovedInFlightIsReplacedByTheNearestOther)
{
    AvAirplane *a = Add("SAMPLE_TEAMJET");
    sim->PrepareSimulation();
    AvLandingAutopilot *ap = Install(*a);
    PlaceOnFinal18(*a, 400.0, 1200.0 + 12000.0, ap->params.landingSpeed);
    ASSERT_EQ(1, ap->SetIls(*a, sim->FindGroundByTag("ILS18")));
    ASSERT_TRUE(Fly(2.0, [] { return false; }) == false);
    ASSERT_EQ(1, sim->DeleteGround(sim->FindGroundByTag("ILS18")));
    ASSERT_FALSE(Fly(2.0, [] { return false; }));
    const AvGround *now = ap->GetIlsGround(sim);
    ASSERT_NE(nullptr, now);
    EXPECT_STREQ("ILS36", now->placement.tag.GetArray());
    EXPECT_NE(AVLANDING_NO_ILS, ap->phase);
}

// Touching down 8 m beside the centre line, the airplane rolls out, finds
// the connector on its side of the runway and taxis off onto it.
TEST_F(LandingFlight, LeavesTheRunwayFromOffTheCentreLine)
{
    AvAirplane *a = Add("SAMPLE_TEAMJET");
    sim->PrepareSimulation();
    AvLandingAutopilot *ap = Install(*a);
    ap->touchDownLateralOffset = 8.0;
    ap->steerOnCentreline = 0;
    PlaceOnFinal18(*a, 400.0, 1200.0 + 12000.0, ap->params.landingSpeed);
    ASSERT_EQ(1, ap->SetIls(*a, sim->FindGroundByTag("ILS18")));
    ASSERT_TRUE(Fly(900.0, [&] { return ap->phase == AVLANDING_CLEARING; }));
    EXPECT_GT(fabs(a->GetProperty().GetPosition().x()), 2.0);  // off the centre line
    ASSERT_TRUE(Fly(600.0, [&] { return fabs(a->GetProperty().GetPosition().x()) > 60.0; }))
        << a->GetProperty().GetPosition().Text("%.1f %.1f %.1f");
    EXPECT_EQ(1, a->IsAlive());
    const KwVec3 &at = a->GetProperty().GetPosition();
    EXPECT_EQ(1, sim->IsOnRunway(at));  // paved: a connector, 600 m apart
    EXPECT_LT(fabs(remainder(at.z(), 600.0)), 20.0) << at.z();
}

// Leaving the runway, the airplane looks for traffic only in the lattice
// cells around its probe 12.5 m ahead: an object there within the two hit
// radii stops it, one beyond the neighbourhood does not, however large its
// hit radius.
TEST_F(LandingFlight, TheWayAheadIsClearUnlessSomethingNearbyStandsInIt)
{
    const struct {
        const char *what;
        KwVec3 offset;  // from the airplane
        double hitRadius;
        int stopped;
    } cases[] = {
        {"nothing but the antennas", KwVec3(0, 0, 0), 0.0, 0},
        {"an object 20 m ahead", KwVec3(0, 0, -20), 5.0, 1},
        {"an object 12 km aside that reaches over", KwVec3(12000, 0, 0), 13000.0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
        AvAirplane *a = Add("SAMPLE_TEAMJET");
        sim->PrepareSimulation();
        AvLandingAutopilot *ap = Install(*a);
        ASSERT_EQ(1, ap->SetIls(*a, sim->FindGroundByTag("ILS18")));
        AvAirplaneProperty &p = a->GetProperty();
        p.SetPositionAndAttitude(KwVec3(0.0, p.GetPosition().y(), 500.0), KwAttitude(KW_PI, 0.0, 0.0));
        if (c.hitRadius > 0.0) {
            AvGround *g = world.AddGround("SAMPLE_ILS", 0);
            ASSERT_NE(nullptr, g);
            g->SetPosition(p.GetPosition() + c.offset);
            g->GetProperty().data.hitRadius = c.hitRadius;
        }
        sim->GetLattice().Update();
        ap->phase = AVLANDING_CLEARING;
        ap->ApplyControl(*a, sim, kFrame);
        EXPECT_EQ(c.stopped ? 1.0 : 0.0, p.controls.brakeControl);
    }
}

TEST(LandingIntention, TheLineCarriesTheRunwayFlags)
{
    AvLandingAutopilot ap;
    ap.checkRunwayClear = 0;
    ap.useClearingPath = 1;
    aerotest::ScratchFolder folder("landingintention");
    std::string path = folder.File("block.txt");
    FILE *fp = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, fp);
    ASSERT_EQ(1, ap.SaveIntention(fp, nullptr));
    fclose(fp);
    fp = fopen(path.c_str(), "r");
    char line[64] = {0};
    ASSERT_NE(nullptr, fgets(line, sizeof(line), fp));
    fclose(fp);
    EXPECT_STREQ("LANDING_ 0 1\n", line);
    EXPECT_EQ(AVAUTOPILOT_LANDING, ap.GetType());
    EXPECT_EQ(4, ap.GetPlayerControlMask());
}

}  // namespace

namespace {

// A stall outside the flare starts the speed recovery and lands faster
// next time, by 5 % of the reference speed a stall, up to the cap.
TEST(LandingEmergency, AStallOutsideTheFlareRecoversAndRaisesTheSpeedUpToTheCap)
{
    AvAirplane airplane;
    airplane.GetProperty().status.airplaneState = AVSTATE_STALL;
    AvLandingAutopilot ap;
    ap.SetUpForCategory(AVCATEGORY_FIGHTER, 12000.0, 50.0, 2.0, KW_PI / 2.0);
    ap.phase = AVLANDING_FINAL;
    ap.descent.suppressStallCheck = 1;
    EXPECT_EQ(1, ap.CheckEmergency(airplane));
    EXPECT_EQ(AVEMERGENCY_NONE, ap.emergencyMode);  // flaring: no recovery
    EXPECT_EQ(AVLANDING_FINAL, ap.phase);
    ap.descent.suppressStallCheck = 0;
    EXPECT_EQ(1, ap.CheckEmergency(airplane));
    EXPECT_EQ(AVEMERGENCY_SPEED, ap.emergencyMode);
    EXPECT_EQ(AVLANDING_STALL_RECOVERY, ap.phase);
    EXPECT_DOUBLE_EQ(62.5, ap.params.landingSpeed);
    for (int i = 0; i < 20; ++i) {
        ap.CheckEmergency(airplane);
    }
    EXPECT_DOUBLE_EQ(AVLANDING_MAX_SPEED_FACTOR * 50.0, ap.params.landingSpeed);
    airplane.GetProperty().status.airplaneState = AVSTATE_FLYING;
    ap.emergencyMode = AVEMERGENCY_NONE;
    ap.CheckEmergency(airplane);
    EXPECT_EQ(AVEMERGENCY_NONE, ap.emergencyMode);
}

}  // namespace

namespace {

// The pattern of a carrier landing sails with the carrier.
TEST_F(LandingFlight, TheCarrierPatternMovesWithTheCarrier)
{
    AvAirplane *a = Add("SAMPLE_NAVYJET");
    AvGround *cv = sim->FindGroundByTag("CV1");
    ASSERT_NE(nullptr, cv);
    cv->SendCommand("MAXSPEED 20kt");
    sim->PrepareSimulation();
    ASSERT_EQ(1, world.PrepareCarrierLandingDemo(*a));
    AvLandingAutopilot *ap = AvGetLandingAutopilot(*a);
    ASSERT_NE(nullptr, ap);
    Fly(5.0, [] { return false; });  // under way
    const KwVec3 ship = cv->GetProperty().GetPosition();
    const KwVec3 touchDown = ap->pattern.touchDownPoint;
    const KwVec3 circle = ap->pattern.joinCircleCentre;
    Fly(10.0, [] { return false; });
    const KwVec3 sailed = cv->GetProperty().GetPosition() - ship;
    ASSERT_GT(sailed.Length(), 50.0);
    EXPECT_LT((ap->pattern.touchDownPoint - touchDown - sailed).Length(), 1.0);
    KwVec3 circleMoved = ap->pattern.joinCircleCentre - circle;
    circleMoved.SetY(0.0);
    EXPECT_LT((circleMoved - KwVec3(sailed.x(), 0.0, sailed.z())).Length(), 1.0);
}

}  // namespace

namespace {

// Without a runway long enough, the airplane circles and climbs toward
// 3330 m while it keeps searching.
TEST_F(LandingFlight, WithoutAUsableIlsItCirclesHighAndKeepsSearching)
{
    AvAirplane *a = Add("SAMPLE_TEAMJET");
    ASSERT_EQ(1, sim->DeleteGround(sim->FindGroundByTag("ILS18")));
    ASSERT_EQ(1, sim->DeleteGround(sim->FindGroundByTag("ILS36")));
    sim->PrepareSimulation();
    AvLandingAutopilot *ap = Install(*a);
    PlaceOnFinal18(*a, 1000.0, 8000.0, 100.0);
    double lowest = 1e9, highest = -1e9;
    Fly(60.0, [&] {
        const double h = a->GetProperty().GetAttitude().h();
        lowest = h < lowest ? h : lowest;
        highest = h > highest ? h : highest;
        return false;
    });
    EXPECT_EQ(AVLANDING_NO_ILS, ap->phase);
    EXPECT_EQ(nullptr, ap->GetIlsGround(sim));
    EXPECT_EQ(1, a->IsAlive());
    EXPECT_GT(a->GetProperty().GetPosition().y(), 1100.0);  // climbing toward 3330 m
    EXPECT_GT(highest - lowest, 1.0);                         // turning
}

}  // namespace

// The step in which the base leg ends steers the final turn by the aim of
// that same step, not by one left from before.
TEST_F(LandingFlight, TheFinalTurnSteersByTheAimOfItsFirstStep)
{
    AvAirplane *a = Add("SAMPLE_TEAMJET");
    ASSERT_NE(nullptr, a);
    sim->PrepareSimulation();
    AvLandingAutopilot *ap = Install(*a);
    ASSERT_EQ(1, ap->SetIls(*a, sim->FindGroundByTag("ILS18")));
    // On a base leg toward the axis, 600 m beside it and 3 km out.
    AvAirplaneProperty &p = a->GetProperty();
    p.SetPositionAndAttitude(KwVec3(600.0, 300.0, 4200.0), KwAttitude(KW_PI / 2.0, 0.0, 0.0));
    p.SetVelocity(KwVec3(-ap->params.landingSpeed, 0.0, 0.0));
    ap->phase = AVLANDING_BASE_LEG;
    ap->pattern.finalTurnRadius = 1000.0;
    ap->descent.aimVector = KwVec3(0.0, 0.0, 0.0);
    ASSERT_EQ(1, ap->MakeDecision(*a, sim, kFrame));
    ASSERT_EQ(AVLANDING_FINAL_TURN, ap->phase);
    const KwVec3 taken = ap->descent.aimVector;
    ap->ComputeAim(KwVec3(600.0, 0.0, 4200.0), KwAttitude(KW_PI / 2.0, 0.0, 0.0), KwVec3(0, 0, 0), p.GetSpeed());
    EXPECT_GT(taken.Length(), 100.0);
    EXPECT_NEAR(0.0, (taken - ap->descent.aimVector).Length(), 1e-6);
}

// Three light trainers land in formation on runway 18, straight in, in calm
// air and 10 m/s across from either side: the wingmen touch down after the
// leader or beside it, never before it, roll out in their lanes beside it
// (not along the leader's crabbed heading), and all stop on the runway.
TEST_F(LandingFlight, AFormationTouchesDownAfterItsLeaderAndRollsOutInItsLanes)
{
    for (double across : {0.0, 10.0, -10.0}) {
        SCOPED_TRACE(testing::Message() << across << " m/s across");
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
        world.SetWind(KwVec3(across, 0.0, 0.0));
        AvAirplane *lead = nullptr;
        ASSERT_NE(nullptr, StartOnFinal18(lead, "SAMPLE_PROPTRAINER", 250.0, 6000.0));
        ASSERT_EQ(1, AvAddLandingWingmen(world, *lead));
        AvAirplane *all[3] = {lead, nullptr, nullptr};
        double touched[3] = {0.0, 0.0, 0.0}, t = 0.0;
        for (int i = 1; i < 3; ++i) {
            all[i] = sim->FindNextAirplane(all[i - 1]);
            ASSERT_NE(nullptr, all[i]);
        }
        ASSERT_TRUE(Fly(600.0, [&] {
            t += kFrame;
            int resting = 0;
            for (int i = 0; i < 3; ++i) {
                if (touched[i] == 0.0 && all[i]->GetProperty().IsOnGround() == 1) {
                    touched[i] = t;
                }
                resting += AtRest(*all[i]) || all[i]->IsAlive() != 1 ? 1 : 0;
            }
            return resting == 3;
        }));
        const double leaderX = lead->GetPosition().x();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(1, all[i]->IsAlive()) << i;
            EXPECT_EQ(1, sim->IsOnRunway(all[i]->GetPosition())) << i;
        }
        for (int i = 1; i < 3; ++i) {
            EXPECT_GE(touched[i], touched[0] - 0.25) << "wingman " << i;
            // The slot's side, taken to the runway (landing toward -z, the
            // wingman's right is -x).
            const double side = -static_cast<AvFormation *>(all[i]->GetAutopilot())->slotPosition.x();
            EXPECT_NEAR(all[i]->GetPosition().x(), leaderX + side, 3.0) << "wingman " << i;
        }
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// What one formation flight ends in: each airplane's position, velocity and
// state, to the last bit.
struct FlightEnd
{
    std::vector<double> numbers;
    std::vector<int> states;
    int killed = 0;
};

// A formation set up twice in one world, its two wingmen put a few metres
// behind the leader so that all three collide at once, ends the same both
// times: the wrecks' kinds come from the generator the set-up seeds, not
// from a sequence that ran on since the first flight.
TEST_F(LandingFlight, TwoIdenticalFormationSetUpsInOneWorldEndAlike)
{
    FlightEnd ends[2];
    for (FlightEnd &end : ends) {
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
        AvSrand(1);
        AvAirplane *lead = nullptr;
        ASSERT_NE(nullptr, StartOnFinal18(lead, "SAMPLE_PROPTRAINER", 250.0, 6000.0));
        ASSERT_EQ(1, AvAddLandingWingmen(world, *lead));
        double behind = 0.0;
        for (AvAirplane *w = sim->FindNextAirplane(lead); w != nullptr; w = sim->FindNextAirplane(w)) {
            behind += 2.0;
            w->GetProperty().SetPosition(lead->GetPosition() + KwVec3(0.0, 0.0, behind));
        }
        Fly(10.0, [] { return false; });
        for (AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
            const AvAirplaneProperty &p = a->GetProperty();
            KwVec3 v;
            p.GetVelocity(v);
            end.numbers.insert(end.numbers.end(), {p.GetPosition().x(), p.GetPosition().y(), p.GetPosition().z(),
                                                   v.x(), v.y(), v.z()});
            end.states.push_back(p.status.airplaneState);
            end.killed += AvIsFinalState(p.status.airplaneState) ? 1 : 0;
        }
    }
    EXPECT_EQ(3, ends[0].killed);
    EXPECT_EQ(ends[0].states, ends[1].states);
    EXPECT_EQ(ends[0].numbers, ends[1].numbers);
}

namespace {

// A generated airplane (tools/sampledata/sdgenairplane.h) as one more type of
// the world: its data file and shapes written into the folder.
std::string AddGenerated(AvWorld &world, const aerotest::ScratchFolder &folder, uint64_t seed, int classId,
                         int index)
{
    const SdJet jet = SdGenerateAirplane(seed, classId, index).jet;
    const std::string stem = jet.stem;
    folder.Write((stem + ".dat").c_str(), SdJetDataFile(jet));
    folder.Write((stem + ".srf").c_str(), SdSrfText(SdJetVisual(jet)));
    folder.Write((stem + "_coll.srf").c_str(), SdSrfText(SdJetCollision(jet, jet.body)));
    EXPECT_EQ(1, world.AddAirplaneTemplate(folder.File((stem + ".dat").c_str()).c_str(),
                                           folder.File((stem + ".srf").c_str()).c_str(),
                                           folder.File((stem + "_coll.srf").c_str()).c_str(), nullptr, nullptr));
    return jet.identify;
}

// The landing demonstration's set-up on runway 18 alone (the field's other
// ILS antennas unflagged) in a fresh simulation with the wind: the airplane
// of the type with its landing autopilot, stopping on the runway; null when
// it cannot be set up.
class RunwayDemo : public LandingFlight
{
protected:
    // A fresh simulation of the sample field.
    void NewSimulation()
    {
        world.TerminateSimulation();
        world.PrepareSimulation();
        sim = world.GetSimulation();
        sim->SetHooks(&hooks);
        world.AddField("SAMPLE_FIELD", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u);
    }
    // The airplane of the type added in the wind and readied for a
    // demonstration, the simulation prepared; null when it cannot be added.
    AvAirplane *AddDemoAirplane(const char *type, const KwVec3 &wind)
    {
        world.SetWind(wind);
        AvAirplane *a = Add(type);
        if (a == nullptr) {
            return nullptr;
        }
        sim->PrepareSimulation();
        AvSrand(1);
        AvPrepareDemoAirplane(*a);
        return a;
    }
    // The carrier landing demonstration's set-up on the field's carrier in a
    // wind straight across its deck (m/s, positive from the starboard side,
    // where the island stands); null when it cannot be set up.
    AvAirplane *StartOnCarrier(const char *type, double fromStarboard)
    {
        NewSimulation();
        const AvGround *cv = sim->FindGroundByTag("CV1");
        if (cv == nullptr) {
            return nullptr;
        }
        KwVec3 starboard;
        cv->GetProperty().GetAttitude().LocalToWorld(starboard, KwVec3(1.0, 0.0, 0.0));
        AvAirplane *a = AddDemoAirplane(type, starboard * -fromStarboard);
        return a != nullptr && world.PrepareCarrierLandingDemo(*a) == 1 ? a : nullptr;
    }
    AvAirplane *Start(const char *type, const KwVec3 &wind, double bank)
    {
        NewSimulation();
        for (AvGround *g = sim->FindNextGround(nullptr); g != nullptr; g = sim->FindNextGround(g)) {
            if (strcmp(g->placement.tag.GetArray(), "ILS18") != 0) {
                g->objectFlags &= ~1u;
            }
        }
        AvAirplane *a = AddDemoAirplane(type, wind);
        if (a == nullptr || AvPrepareLandingDemo(*sim, *a, 2300.0, bank) != 1) {
            return nullptr;
        }
        AvGetLandingAutopilot(*a)->useClearingPath = 0;
        return a;
    }
    // The leader and its two wingmen, as the formation demonstration adds
    // them; 0 when they cannot be.
    int AddWingmen(AvAirplane *all[3])
    {
        if (AvAddLandingWingmen(world, *all[0]) != 1) {
            return 0;
        }
        all[1] = sim->FindNextAirplane(all[0]);
        all[2] = all[1] != nullptr ? sim->FindNextAirplane(all[1]) : nullptr;
        return all[2] != nullptr ? 1 : 0;
    }
    // A formation of the generated airplane (seed 1, the class's first)
    // landing in the wind: every airplane stops on the runway, and no
    // wingman is ever half a metre below the leader within a span aside
    // and a length along once the leader's wheels are down to 30 m, as the
    // landing matrix judges it.
    void ExpectNoWingmanUnderTheLeader(int classId, const KwVec3 &wind)
    {
        const std::string type = AddGenerated(world, variants, 1, classId, 0);
        AvAirplane *all[3] = {Start(type.c_str(), wind, AVLANDING_FORMATION_BANK), nullptr, nullptr};
        ASSERT_NE(nullptr, all[0]);
        ASSERT_EQ(1, AddWingmen(all));
        const AvAirplaneProperty &lead = all[0]->GetProperty();
        const SdJet jet = SdGenerateAirplane(1, classId, 0).jet;
        const double span = jet.span, length = jet.length;
        int under = 0, near = 0;
        ASSERT_TRUE(Fly(900.0, [&] {
            // Watched once the leader's wheels have come down to 30 m (the
            // field lies at y 0).
            near = near == 1 || lead.GetPosition().y() - lead.GetLandingGearHeight() <= 30.0 ? 1 : 0;
            for (int i = 1; i < 3 && near == 1; ++i) {
                const AvAirplaneProperty &p = all[i]->GetProperty();
                const KwVec3 d = p.GetPosition() - lead.GetPosition();  // runway 18 along z
                if (p.IsOnGround() != 1 && d.y() < -0.5 && fabs(d.x()) < span && fabs(d.z()) < length) {
                    under = 1;
                }
            }
            return AllAtRest(all);
        }));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(1, all[i]->IsAlive()) << i;
            EXPECT_EQ(1, sim->IsOnRunway(all[i]->GetPosition())) << i;
        }
        EXPECT_EQ(0, under);
        EXPECT_EQ(0, log.Errors()) << log.AllText();
    }
    bool AllAtRest(AvAirplane *const all[3]) const
    {
        int resting = 0;
        for (int i = 0; i < 3; ++i) {
            resting += AtRest(*all[i]) || all[i]->IsAlive() != 1 ? 1 : 0;
        }
        return resting == 3;
    }
};

}  // namespace

// A heavier and faster transport than the sample's, set up as the landing
// demonstration sets it up (on runway 18 alone): with the flare on it
// touches down in the zone, 150 m short to 450 m past the touch-down point,
// with the wind against it, without wind and with it behind. Its flare used
// to float it 5 s at 1 G and set it down 520 m past in the tail wind: a
// floor at 1 G never takes a descent back once the round-off has killed
// it, and a floor at a level nose lifts an airplane that approached nose
// down. Now the flare pushes to 0.9 G where it is high and slow to sink,
// and its nose goes no higher than the flare found it at first.
TEST_F(RunwayDemo, AHeavyTransportTouchesDownInTheZoneInEveryWindAlongTheRunway)
{
    ASSERT_EQ(1, aerotest::AddSampleJetVariant(world, variants, "transport", "HEAVIER_TRANSPORT",
                                                 "WEIGHCLN 70000kg\nREFVLAND 68m/s\nREFAOALD 6deg\nAUTOCALC\n"
                                                 "INITFUEL 100%\n"));
    for (double along : {10.0, 0.0, -10.0}) {
        SCOPED_TRACE(testing::Message() << "wind " << along << " m/s along z (landing toward -z: positive against it)");
        AvAirplane *a = Start("HEAVIER_TRANSPORT", KwVec3(0.0, 0.0, along), KW_PI / 2.0);
        ASSERT_NE(nullptr, a);
        double touchedZ = 1e9;
        ASSERT_TRUE(Fly(900.0, [&] {
            if (touchedZ > 1e8 && a->GetProperty().IsOnGround() == 1) {
                touchedZ = a->GetPosition().z();
            }
            return AtRest(*a) || a->IsAlive() != 1;
        }));
        ASSERT_EQ(1, a->IsAlive());
        // The touch-down point of runway 18 lies at z 1200, the landing toward -z.
        const double past = 1200.0 - touchedZ;
        EXPECT_GE(past, -150.0);
        EXPECT_LE(past, 450.0);
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// A fighter leading a formation in a 10 m/s crosswind without the flare,
// set up as the formation demonstration sets it up (on runway 18 alone): as
// the leader's wheels touch, the wingmen still in the air are a second from
// their own; their bank near the runway stays within what keeps their wing
// tips off it. A wingman used to roll to 23 degrees just above the runway
// and strike its wing: the limit it held to closed faster, as it sank at
// 6 m/s, than its roll could follow. With its wheels a metre up a fighter
// of 12 m span and its shell 1.5 m under its centre has 13 degrees.
TEST_F(RunwayDemo, AFormationWithoutTheFlareKeepsItsWingsOffTheRunwayInACrosswind)
{
    const std::string fighter = AddGenerated(world, variants, 1, SDGEN_FIGHTER, 0);
    for (double across : {10.0, -10.0}) {
        SCOPED_TRACE(testing::Message() << across << " m/s across");
        AvAirplane *all[3] = {Start(fighter.c_str(), KwVec3(across, 0.0, 0.0), AVLANDING_FORMATION_BANK), nullptr,
                              nullptr};
        ASSERT_NE(nullptr, all[0]);
        AvGetLandingAutopilot(*all[0])->flareHeight = 0.1;
        ASSERT_EQ(1, AddWingmen(all));
        double steepest = 0.0;
        ASSERT_TRUE(Fly(900.0, [&] {
            for (int i = 1; i < 3; ++i) {
                const AvAirplaneProperty &p = all[i]->GetProperty();
                if (p.IsOnGround() != 1 && p.GetPosition().y() - p.GetLandingGearHeight() < 1.0) {
                    steepest = fmax(steepest, fabs(p.GetAttitude().b()));
                }
            }
            return AllAtRest(all);
        }));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(1, all[i]->IsAlive()) << i;
            EXPECT_EQ(1, sim->IsOnRunway(all[i]->GetPosition())) << i;
        }
        EXPECT_LT(steepest * KW_DEGREE_PER_RADIAN, 13.0);
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// A light airplane of the utility category slower than any of the sample's
// (reference landing speed 23.6 m/s), without the flare: its category's
// 15 s legs at 28 m/s gave a descent of 11 degrees from the pattern height,
// it gathered 35 m/s it could not shed and flew nose down onto the runway
// at 6 m/s, breaking its nose gear. It flies longer legs now (the descent
// no steeper than 10 degrees) and stops on the runway, in calm air and in
// a tail wind.
TEST_F(RunwayDemo, ASlowLightAirplaneWithoutTheFlareLandsOnItsWheels)
{
    const std::string light = AddGenerated(world, variants, 1, SDGEN_LIGHT, 2);
    for (double along : {0.0, -10.0}) {
        SCOPED_TRACE(testing::Message() << "wind " << along << " m/s along z");
        AvAirplane *a = Start(light.c_str(), KwVec3(0.0, 0.0, along), KW_PI / 2.0);
        ASSERT_NE(nullptr, a);
        AvLandingAutopilot *ap = AvGetLandingAutopilot(*a);
        ap->flareHeight = 0.1;
        EXPECT_GT(ap->params.finalLegTime, 15.0);
        ASSERT_TRUE(Fly(900.0, [&] { return AtRest(*a) || a->IsAlive() != 1; }));
        EXPECT_EQ(1, a->IsAlive());
        EXPECT_EQ(1, sim->IsOnRunway(a->GetPosition()));
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// A fighter faster than the sample's (landing speed 80 m/s) leading a
// formation in a 10 m/s tail wind with the flare: the wind carried it 350 m
// toward the runway through its turns, its final turn ended 840 m out and
// 40 m above the glide path, it came down at 10 m/s and a wingman sank under
// it. Its downwind leg now runs on by as much as the wind carries it, the
// final is as long as in calm air, and every airplane stops on the runway
// without a wingman ever half a metre below the leader within a span aside
// and a length along once the leader is down to 30 m.
TEST_F(RunwayDemo, AFastFormationInATailWindFliesAFullFinalAndNoWingmanSinksUnderItsLeader)
{
    ExpectNoWingmanUnderTheLeader(SDGEN_FIGHTER, KwVec3(0.0, 0.0, -10.0));
}

// The widest generated carrier jet (seed 1, the class's second: 17.4 m
// span) in a 10 m/s wind across the deck from either side: the wire stops it
// some 75 m past where it touched down, and it rolls there straight along
// the deck. It touched down crabbed about 8 degrees into the wind (10 m/s
// across at 68 m/s) and, with the deck's roll-out steering off, rolled on
// along its nose and turned on into the wind: from the island's side 4 m
// toward the island in 50 m, and its wing tip struck it. Held straight, it
// ends no more than 1.5 m farther from the deck's axis than it touched down
// (the crab carries it a metre on before the rudder has turned it), its wing
// tip clear of the island.
TEST_F(RunwayDemo, AWideCarrierJetRollsOutStraightAlongTheDeckInACrosswind)
{
    const std::string navy = AddGenerated(world, variants, 1, SDGEN_CARRIER, 1);
    const double span = SdGenerateAirplane(1, SDGEN_CARRIER, 1).jet.span;
    for (double fromStarboard : {10.0, -10.0}) {
        SCOPED_TRACE(testing::Message() << fromStarboard << " m/s from starboard");
        AvAirplane *a = StartOnCarrier(navy.c_str(), fromStarboard);
        ASSERT_NE(nullptr, a);
        const AvGround *cv = sim->FindGroundByTag("CV1");
        ASSERT_NE(nullptr, cv);
        auto onDeck = [&] {
            KwVec3 local;
            cv->GetProperty().GetAttitude().WorldToLocal(local, a->GetPosition() - cv->GetProperty().GetPosition());
            return local;
        };
        KwVec3 touched(0.0, 0.0, 1e9);
        ASSERT_TRUE(Fly(900.0, [&] {
            if (touched.z() > 1e8 && a->GetProperty().IsOnGround() == 1) {
                touched = onDeck();
            }
            return AtRest(*a) || a->IsAlive() != 1;
        }));
        ASSERT_EQ(1, a->IsAlive());
        EXPECT_EQ(1, a->GetProperty().IsOnCarrier());
        const KwVec3 stopped = onDeck();
        EXPECT_GT(stopped.z() - touched.z(), 40.0) << "the wire stops it down the deck";
        EXPECT_LT(fabs(stopped.x()), fabs(touched.x()) + 1.5) << touched.x() << " to " << stopped.x();
        EXPECT_LT(stopped.x() + 0.5 * span, 17.0) << "the island stands 17 m to starboard";
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}
