// The company of a landing demonstration on the sample field: the two extra
// airplanes that fly the landing airplane's approach and go around, the
// carrier's escort, the weapon cap, and the random ILS approaches.

#include <math.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/avgotoposition.h"
#include "autopilot/avautopilots.h"
#include "autopilot/avlandingsetup.h"
#include "simulation/shared/avdemosetting.h"
#include "tests/landing/landingfield.h"
#include "world/ground/avground.h"
#include "world/weapons/avweapontype.h"

namespace {

using aerotest::LandingFlight;

// Walks the simulation's airplane list and drops the first before entries, so it relies on new
// airplanes joining at the end. With the leader alone in the list, before is 1 and the two extras
// remain, in the order they were added. A before larger than the list would make the iterator
// range invalid.
std::vector<AvAirplane *> AddedSince(const AvSimulation &sim, int before)
{
    std::vector<AvAirplane *> all;
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        all.push_back(a);
    }
    return std::vector<AvAirplane *>(all.begin() + before, all.end());
}

// The tolerance bounds the length of the difference vector, not each component, and the comparison
// is strict.
void ExpectNear(const KwVec3 &want, const KwVec3 &got, double tolerance, const char *what)
{
    EXPECT_LT((want - got).Length(), tolerance)
        << what << ": want " << want.Text("%.3f %.3f %.3f") << " got " << got.Text("%.3f %.3f %.3f");
}

// The state that the extras and the carrier escort share, so both tests check it here.
void ExpectReadyForTheShow(const AvAirplane &a)
{
    EXPECT_EQ(0, a.iff);
    EXPECT_DOUBLE_EQ(1.0, a.GetProperty().GetSmokeOil());
    EXPECT_EQ(AVWEAPON_SMOKE, a.GetProperty().GetWeaponOfChoice());
}

// Each extra starts on the leader's axis at its offset, flying as the
// leader flies, and carries the leader's landing settings with the bank
// limit given, on the leader's ILS, never to land.
TEST_F(LandingFlight, ExtraAirplanesFlyAtTheirOffsetsWithTheLeadersLandingSettings)
{
    struct Row {
        bool carrier;
        double offsets[2];
    } rows[] = {{false, {500.0, -1000.0}}, {true, {-800.0, 500.0}}};
    // Both rows run in one simulation. The runway row leaves three airplanes behind, so the
    // carrier row's leader is the fourth and its extras follow it; that is why before is read
    // afresh in each row.
    for (const Row &r : rows) {
        AvAirplane *leader = Add(r.carrier ? "SAMPLE_NAVYJET" : "SAMPLE_TEAMJET");
        ASSERT_NE(nullptr, leader);
        sim->PrepareSimulation();
        // Only the runway set-up takes this bank. The carrier set-up is given none, and the bank
        // comparison at the end of the loop therefore also requires that it left its leader at a
        // quarter turn.
        const double bank = r.carrier ? KW_PI / 2.0 : AVLANDING_FORMATION_BANK;
        ASSERT_EQ(1, r.carrier ? world.PrepareCarrierLandingDemo(*leader)
                               : world.PrepareLandingDemo(*leader, 2300.0, bank));
        const AvLandingAutopilot *lead = AvGetLandingAutopilot(*leader);
        ASSERT_NE(nullptr, lead);
        // Changed after the set-up and before the extras are added, so the flareHeight comparison
        // below asks for the leader's value at that moment.
        if (!r.carrier) {
            AvGetLandingAutopilot(*leader)->flareHeight = 0.1;  // a show without the flare
        }
        const AvAirplaneProperty &lp = leader->GetProperty();
        const int before = sim->GetNumAirplane();
        ASSERT_EQ(2, AvAddLandingExtras(world, *leader, r.offsets, r.carrier ? KW_PI / 2.0 : lead->params.bankAngle));
        const std::vector<AvAirplane *> extras = AddedSince(*sim, before);
        ASSERT_EQ(2u, extras.size());
        KwVec3 leadVelocity;
        lp.GetVelocity(leadVelocity);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(r.carrier ? "carrier" : "runway");
            const AvAirplaneProperty &p = extras[i]->GetProperty();
            EXPECT_STREQ(lp.GetIdentifier(), p.GetIdentifier());
            KwVec3 relative;
            // Turning the world difference into the leader's frame leaves the offset on local z,
            // which points forward: 500 is 500 m ahead, -1000 is 1000 m behind, and x and y must
            // vanish.
            lp.GetAttitude().WorldToLocal(relative, p.GetPosition() - lp.GetPosition());
            ExpectNear(KwVec3(0.0, 0.0, r.offsets[i]), relative, 1e-6, "offset in the leader's frame");
            EXPECT_NEAR(lp.GetAttitude().h(), p.GetAttitude().h(), 1e-9);
            EXPECT_NEAR(lp.GetAttitude().p(), p.GetAttitude().p(), 1e-9);
            KwVec3 velocity;
            p.GetVelocity(velocity);
            ExpectNear(leadVelocity, velocity, 1e-6, "velocity");
            ExpectReadyForTheShow(*extras[i]);
            const AvLandingAutopilot *ap = AvGetLandingAutopilot(*extras[i]);
            ASSERT_NE(nullptr, ap);
            EXPECT_EQ(lead->GetIlsGround(sim), ap->GetIlsGround(sim));
            // These three flags are fixed for an extra whatever the leader has, so they are
            // compared with constants; the settings after them are compared with the leader's.
            EXPECT_EQ(1, ap->repeatApproach);
            EXPECT_EQ(0, ap->useClearingPath);
            EXPECT_EQ(0, ap->steerOnCentreline);
            EXPECT_DOUBLE_EQ(lead->landingSpeedFactor, ap->landingSpeedFactor);
            EXPECT_DOUBLE_EQ(lead->glideSlope, ap->glideSlope);
            EXPECT_DOUBLE_EQ(lead->flareHeight, ap->flareHeight);
            EXPECT_DOUBLE_EQ(lead->params.bankAngle, ap->params.bankAngle);
        }
    }
}

TEST_F(LandingFlight, ExtrasNeedALeaderWithAnIls)
{
    // No landing set-up is run for this leader, so it has no ILS to share. Both calls must report
    // failure and leave the airplane count at one.
    AvAirplane *leader = Add("SAMPLE_TEAMJET");
    const double offsets[2] = {500.0, -1000.0};
    EXPECT_EQ(0, AvAddLandingExtras(world, *leader, offsets, KW_PI / 2.0));
    EXPECT_EQ(nullptr, AvAddCarrierEscort(world, *leader));
    EXPECT_EQ(1, sim->GetNumAirplane());
}

// Bombs, rockets and missiles are cut to two each, the gun is not; the
// extras carry what the leader carries then.
TEST_F(LandingFlight, WeaponsAreCappedAtTwoAndTheExtrasCarryTheSame)
{
    // Four bombs and six missiles both exceed the cap. The assertions on 4 and 6 below prove that
    // they were loaded, so that a later count of 2 can only come from the cutting.
    ASSERT_EQ(1, AddTeamJetVariant("ARMED_TEAMJET",
                                   "HRDPOINT 2m 0m 0m B500 AIM9\nHRDPOINT -2m 0m 0m B500 AIM9\n"
                                   "HRDPOINT 3m 0m 0m AIM9\nINITBOMB 4\nINITIAAM 6\nINITIGUN 300\n"));
    AvAirplane *leader = Add("ARMED_TEAMJET");
    ASSERT_NE(nullptr, leader);
    AvAirplaneProperty &lp = leader->GetProperty();
    ASSERT_EQ(4, lp.GetNumWeapon(AVWEAPON_B500));
    ASSERT_EQ(6, lp.GetNumWeapon(AVWEAPON_AIM9));
    // Read back instead of assuming the 300 asked for, since only an unchanged count matters here.
    const int rounds = lp.GetNumWeapon(AVWEAPON_GUN);
    ASSERT_GT(rounds, 0);
    sim->PrepareSimulation();
    ASSERT_EQ(1, world.PrepareLandingDemo(*leader, 2300.0, KW_PI / 2.0));
    EXPECT_EQ(2, lp.GetNumWeapon(AVWEAPON_B500));
    EXPECT_EQ(2, lp.GetNumWeapon(AVWEAPON_AIM9));
    EXPECT_EQ(rounds, lp.GetNumWeapon(AVWEAPON_GUN));
    const double offsets[2] = {500.0, -1000.0};
    ASSERT_EQ(2, AvAddLandingExtras(world, *leader, offsets, KW_PI / 2.0));
    // The leader was the only airplane before the extras, hence the 1.
    for (AvAirplane *extra : AddedSince(*sim, 1)) {
        EXPECT_EQ(2, extra->GetProperty().GetNumWeapon(AVWEAPON_B500));
        EXPECT_EQ(2, extra->GetProperty().GetNumWeapon(AVWEAPON_AIM9));
    }
}

// Flown headless, an extra airplane ends its final approach by going around
// instead of landing.
TEST_F(LandingFlight, AnExtraAirplaneGoesAroundAtTheEndOfItsFinalApproach)
{
    AvAirplane *leader = Add("SAMPLE_TEAMJET");
    sim->PrepareSimulation();
    ASSERT_EQ(1, world.PrepareLandingDemo(*leader, 2300.0, KW_PI / 2.0));
    const double offsets[2] = {500.0, -1000.0};
    const double bank = AvGetLandingAutopilot(*leader)->params.bankAngle;
    ASSERT_EQ(2, AvAddLandingExtras(world, *leader, offsets, bank));
    const std::vector<AvAirplane *> extras = AddedSince(*sim, 1);
    // -100 marks that no phase has been seen yet, so the first step cannot be taken for the end of
    // a final turn.
    int before[2] = {-100, -100};
    int after = -100;
    bool touched = false;
    // Runs after each step and stops the flight when either extra leaves the final turn, keeping
    // the phase it went to. The other extra may still be on its approach then, so the test follows
    // only the first one to finish.
    ASSERT_TRUE(Fly(1200.0, [&] {
        for (int i = 0; i < 2; ++i) {
            const int phase = AvGetLandingAutopilot(*extras[i])->phase;
            // Updated before the phase test, so a touch-down or a loss in the very step that ends
            // the final turn still counts.
            touched = touched || extras[i]->GetProperty().IsOnGround() == 1 || extras[i]->IsAlive() != 1;
            if (before[i] == AVLANDING_FINAL_TURN && phase != AVLANDING_FINAL_TURN) {
                after = phase;
                return true;
            }
            before[i] = phase;
        }
        return false;
    }));
    EXPECT_EQ(AVLANDING_STABILISE, after);
    EXPECT_FALSE(touched);
}

// The sample data has no escort airplane: the carrier landing goes on
// without it. Given one, it starts 300 m short of its point 1000 m ahead of
// the carrier and 180 m above the leader, and circles that point.
TEST_F(LandingFlight, TheCarrierEscortIsPlacedAheadOfTheCarrierWhenTheDataHasIt)
{
    AvAirplane *leader = Add("SAMPLE_NAVYJET");
    sim->PrepareSimulation();
    ASSERT_EQ(1, world.PrepareCarrierLandingDemo(*leader));
    EXPECT_EQ(nullptr, AvAddCarrierEscort(world, *leader));
    EXPECT_EQ(1, sim->GetNumAirplane());

    // Registers a type under the escort's name, after which the same call that just returned null
    // succeeds in the running simulation.
    ASSERT_EQ(1, AddTeamJetVariant(avCarrierEscortName, ""));
    AvAirplane *escort = AvAddCarrierEscort(world, *leader);
    ASSERT_NE(nullptr, escort);
    EXPECT_EQ(2, sim->GetNumAirplane());
    const AvGround *carrier = sim->FindGroundByTag("CV1");
    ASSERT_NE(nullptr, carrier);
    KwVec3 ahead;
    carrier->GetProperty().GetAttitude().LocalToWorld(ahead, KwVec3(0.0, 0.0, 1.0));
    const KwVec3 &deck = carrier->GetProperty().GetPosition();
    // The goal mixes two sources: x and z come from the carrier's position and heading, the height
    // from the leader and not from the deck.
    const KwVec3 goal(deck.x() + 1000.0 * ahead.x(), leader->GetProperty().GetPosition().y() + 180.0,
                      deck.z() + 1000.0 * ahead.z());
    const AvAirplaneProperty &p = escort->GetProperty();
    // The 300 m are taken along world z, not along the carrier's heading. With the zero attitude
    // checked below, the escort flies toward +z and at 100 m/s reaches the goal in about 3 s.
    ExpectNear(goal - KwVec3(0.0, 0.0, 300.0), p.GetPosition(), 1e-6, "start");
    EXPECT_DOUBLE_EQ(0.0, p.GetAttitude().h());
    EXPECT_DOUBLE_EQ(0.0, p.GetAttitude().p());
    EXPECT_DOUBLE_EQ(0.0, p.GetAttitude().b());
    EXPECT_NEAR(100.0, p.GetSpeed(), 1e-6);
    ExpectReadyForTheShow(*escort);
    ASSERT_NE(nullptr, escort->GetAutopilot());
    ASSERT_EQ(AVAUTOPILOT_GOTOPOSITION, escort->GetAutopilot()->GetType());
    // The cast is valid only because the type was asserted just above; a failed ASSERT leaves the
    // test before this line.
    const AvGotoPosition *circle = static_cast<const AvGotoPosition *>(escort->GetAutopilot());
    ExpectNear(goal, circle->targetPosition, 1e-6, "goal");
    EXPECT_DOUBLE_EQ(100.0, circle->speed);
    EXPECT_DOUBLE_EQ(0.0, circle->minimumAltitude);
}

TEST_F(LandingFlight, ARandomIlsIsARunwayIls)
{
    // Both runways must turn up within 20 draws. If each is equally likely, one stays unseen about
    // once in 524,288 runs.
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const AvGround *g = AvPickRandomIlsGround(*sim);
        ASSERT_NE(nullptr, g);
        seen.insert(g->placement.tag.GetArray());
    }
    EXPECT_EQ((std::set<std::string>{"ILS18", "ILS36"}), seen);  // never the carrier
}

TEST(RandomIls, WithoutARunwayIlsThereIsNoneAndNoApproach)
{
    // A plain world without the sample field, so it holds no antenna. It still needs
    // PrepareSimulation, because GetSimulation is dereferenced below.
    AvWorld world;
    world.PrepareSimulation();
    AvAirplane airplane;
    int side = -1;
    KwVec3 position, ilsPosition;
    KwAttitude attitude, ilsAttitude;
    double speed = 0.0;
    EXPECT_EQ(nullptr, AvPickRandomIlsGround(*world.GetSimulation()));
    EXPECT_EQ(0, AvMakeRandomIlsApproach(side, position, attitude, ilsPosition, ilsAttitude, speed,
                                         *world.GetSimulation(), airplane, AVAPPROACH_STRAIGHT_IN));
    world.TerminateSimulation();
}

// The installed set-ups need the world's simulation: a world without one
// sets up no demonstration.
TEST(DemoSetUps, AWorldWithoutASimulationSetsUpNothing)
{
    // Installed first so that the zeros below come from the set-ups themselves. PrepareSimulation
    // is left out on purpose.
    AvInstallAutopilots();
    AvWorld world;
    AvAirplane airplane;
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    EXPECT_EQ(0, world.PrepareLandingDemo(airplane, 2300.0, KW_PI / 2.0));
    EXPECT_EQ(0, world.PrepareCarrierLandingDemo(airplane));
    EXPECT_EQ(0, world.PrepareAirshowDemo(setting, "SAMPLE_TEAMJET", 3));
}

// Every approach reaches 1000 ft above the touch-down point where a 3-degree
// glide path is that high: straight in from there, or 30 s before it on a
// course turned 90 or 30 degrees to the side it names. The runways are
// lifted 500 m so that the height counts from the touch-down point.
TEST_F(LandingFlight, RandomIlsApproachesStartWhereTheirTypeSays)
{
    for (const char *tag : {"ILS18", "ILS36"}) {
        // A reference into the ground object, so Set changes the antenna that the approaches will
        // use. Attitude and range are passed back as they were; only the height changes.
        AvILS &ils = sim->FindGroundByTag(tag)->GetProperty().GetAircraftCarrierProperty()->GetILS();
        KwVec3 p;
        KwAttitude a;
        ils.GetLandingPositionAndAttitude(p, a);
        ils.Set(p + KwVec3(0.0, 500.0, 0.0), a, ils.GetRange());
    }
    AvAirplane *airplane = Add("SAMPLE_BIZJET");
    // Ground distance at which the path is 304.8 m high: 304.8 / tan(0.0524) is about 5811 m.
    const double distance = 304.8 / tan(0.052407779283);
    struct Row {
        int type;
        double angle;  // of the course off the runway's, rad
    } rows[] = {
        {AVAPPROACH_STRAIGHT_IN, 0.0}, {AVAPPROACH_CROSSWIND, KW_PI / 2.0}, {AVAPPROACH_ANGLED, KW_PI / 6.0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.type);
        // Gathers the sides reported over the draws; a turned approach must show both.
        std::set<int> sides;
        for (int i = 0; i < 12; ++i) {
            int side = -1;
            KwVec3 position, ilsPosition;
            KwAttitude attitude, ilsAttitude;
            double speed = 0.0;
            ASSERT_EQ(1, AvMakeRandomIlsApproach(side, position, attitude, ilsPosition, ilsAttitude, speed, *sim,
                                                 *airplane, r.type));
            EXPECT_NEAR(500.0, ilsPosition.y(), 1e-6);
            EXPECT_DOUBLE_EQ(1.4 * airplane->GetProperty().GetLandingSpeed(), speed);
            KwVec3 landing, course;
            // The antenna's forward axis points back at the arriving airplane, so the landing
            // direction is its reverse. It is flattened and normalized so that distance is
            // measured along the ground.
            ilsAttitude.LocalToWorld(landing, KwVec3(0.0, 0.0, -1.0));
            landing.SetY(0.0);
            landing.Normalize();
            attitude.LocalToWorld(course, KwVec3(0.0, 0.0, 1.0));
            EXPECT_NEAR(0.0, course.y(), 1e-9);
            // Both vectors are level and of unit length, so the dot product is the cosine of the
            // angle between them: 1 straight in, 0 for 90 degrees, 0.866 for 30. It cannot tell
            // left from right, which is checked separately below.
            EXPECT_NEAR(cos(r.angle), KwDot3(course, landing), 1e-9);
            KwVec3 glidePoint = ilsPosition - landing * distance;
            glidePoint.SetY(ilsPosition.y() + 304.8);
            // Flying this leg from the start must end at the glide-path point. At 90 m/s, for
            // example, it would be 2700 m; the course is level, so the start has the same height.
            const double leg = r.type == AVAPPROACH_STRAIGHT_IN ? 0.0 : 30.0 * speed;
            ExpectNear(glidePoint, position + course * leg, 1e-6, "glide-path point");
            // A frame looking along the landing direction, in which positive x is to the right. A
            // 30-degree turn to the right gives x = 0.5. Straight in, x is zero but for rounding
            // and its sign means nothing, so that type is skipped.
            KwAttitude runway;
            runway.AlignToForward(landing);
            KwVec3 local;
            runway.WorldToLocal(local, course);
            if (r.type != AVAPPROACH_STRAIGHT_IN) {
                EXPECT_EQ(side == 1, local.x() > 0.0) << "side 1 turns right";
            }
            sides.insert(side);
        }
        // A straight-in approach has no side to turn to, yet it must report 1 and not leave the -1
        // it was given.
        EXPECT_EQ(r.type == AVAPPROACH_STRAIGHT_IN ? std::set<int>{1} : (std::set<int>{0, 1}), sides);
    }
    // Numbers that name none of the three approaches, negative and large ones included, must be
    // refused with 0 even though the field has usable antennas.
    for (int type : {-1, 0, 1, 2, 6, 100}) {
        int side = -1;
        KwVec3 position, ilsPosition;
        KwAttitude attitude, ilsAttitude;
        double speed = 0.0;
        EXPECT_EQ(0, AvMakeRandomIlsApproach(side, position, attitude, ilsPosition, ilsAttitude, speed, *sim,
                                             *airplane, type))
            << type;
    }
}

}  // namespace
