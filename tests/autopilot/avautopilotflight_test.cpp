// Autopilots flying whole tasks headless: each sample airplane takes off
// and climbs to its altitude, the go-to-position autopilot reaches its
// point, an in-house airplane that can hover holds its point, and wingmen
// hold their slots.

#include <gtest/gtest.h>

#include <math.h>

#include "autopilot/avformation.h"
#include "autopilot/avgotoposition.h"
#include "autopilot/avhovering.h"
#include "autopilot/avtakeoff.h"
#include "autopilot/avverticallanding.h"
#include "tests/autopilot/flightfixture.h"
#include "tests/support/testlogsink.h"
#include "tests/world/ground/carrierfixture.h"

namespace {

using aerotest::Flight;
using aerotest::kDeg;

class SampleAirplane : public testing::TestWithParam<const char *>
{
};

// From a standstill at the runway's start to the climb-out altitude, then
// circling there: alive, in the air, and within 100 m of that altitude.
TEST_P(SampleAirplane, TakesOffAndClimbsToItsAltitude)
{
    aerotest::CaptureLog log;
    AvAirplaneProperty p;
    ASSERT_EQ(1, aerotest::LoadSample(p, GetParam()));
    aerotest::StartOnGround(p);
    Flight f;
    AvAirplane *a = f.Add(p);
    ASSERT_NE(nullptr, a);
    AvTakeOffAutopilot *takeOff = new AvTakeOffAutopilot;
    takeOff->climbOutAltitude = 600.0;
    a->SetAutopilot(takeOff);
    double liftOff = -1.0;
    ASSERT_TRUE(f.RunUntil(300.0, [&] {
        if (liftOff < 0.0 && a->GetProperty().GetAirplaneState() == AVSTATE_FLYING) {
            liftOff = a->GetPosition().z();
        }
        return takeOff->MissionAccomplished(*a, &f.sim) == 1 || !a->IsAlive();
    })) << "height " << a->GetPosition().y() << " state " << a->GetProperty().GetAirplaneState();
    EXPECT_TRUE(a->IsAlive());
    EXPECT_GT(liftOff, 0.0);
    EXPECT_LT(liftOff, 3000.0) << "lift-off only after the sample runway";
    f.Run(60.0);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_EQ(AVSTATE_FLYING, a->GetProperty().GetAirplaneState());
    EXPECT_NEAR(600.0, a->GetPosition().y(), 100.0);
    EXPECT_EQ(500.0, takeOff->minimumAltitude);
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// The point lies 12 km away to the side and behind, 300 m higher: the
// airplane turns round, climbs and passes within 300 m of it. (At 150 m/s
// its turns, at most 40 degrees of bank, are under 3 km across.)
TEST_P(SampleAirplane, GoToPositionReachesItsPoint)
{
    AvAirplaneProperty p;
    ASSERT_EQ(1, aerotest::LoadSample(p, GetParam()));
    aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, p.GetCruiseSpeed());
    Flight f;
    AvAirplane *a = f.Add(p);
    AvGotoPosition *go = new AvGotoPosition;
    go->targetPosition = KwVec3(3000, 1300, -12000);
    go->speed = 150.0;
    a->SetAutopilot(go);
    double nearest = 1e9;
    f.RunUntil(300.0, [&] {
        nearest = fmin(nearest, (a->GetPosition() - go->targetPosition).Length());
        return nearest < 300.0 || !a->IsAlive();
    });
    EXPECT_TRUE(a->IsAlive());
    EXPECT_LT(nearest, 300.0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleAirplane, testing::Values("teamjet", "navyjet", "bizjet"),
                         [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

// The hovering jet starts at rest in the air with its nozzles down; it holds
// the point where it started within a few metres and comes to rest there.
TEST(Hovering, HoldsThePointWhereItStarted)
{
    AvAirplaneProperty p;
    ASSERT_EQ(1, aerotest::LoadHoverJet(p));
    ASSERT_EQ(1, p.HasThrustVectoring());
    aerotest::StartFlying(p, KwVec3(100, 200, 50), 0.5, 0.0);
    p.status.nozzle = 1.0;
    Flight f;
    AvAirplane *a = f.Add(p);
    AvHoveringAutopilot *hover = new AvHoveringAutopilot;
    a->SetAutopilot(hover);
    f.Run(60.0);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_EQ(1, hover->positionCaptured);
    EXPECT_EQ(KwVec3(100, 200, 50), hover->hoverPosition);
    EXPECT_LT((a->GetPosition() - hover->hoverPosition).Length(), 5.0) << a->GetPosition().Text("%g");
    EXPECT_EQ(1, f.lastResult);
}

TEST(Hovering, AnAirplaneThatCannotHoverIsNotFlown)
{
    AvAirplaneProperty p;
    ASSERT_EQ(1, aerotest::LoadSample(p, "teamjet"));
    aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, 150.0);
    Flight f;
    AvAirplane *a = f.Add(p);
    a->SetAutopilot(new AvHoveringAutopilot);
    const double throttle = a->GetProperty().controls.throttleControl;
    f.Step();
    EXPECT_EQ(0, f.lastResult);
    EXPECT_EQ(throttle, a->GetProperty().controls.throttleControl);
}

// Without a pad in the world the vertical-landing autopilot hovers where it
// was.
TEST(VerticalLanding, WithoutAPadHoversInPlace)
{
    AvAirplaneProperty p;
    ASSERT_EQ(1, aerotest::LoadHoverJet(p));
    aerotest::StartFlying(p, KwVec3(0, 150, 0), 0.0, 0.0);
    p.status.nozzle = 1.0;
    Flight f;
    AvAirplane *a = f.Add(p);
    AvVerticalLandingAutopilot *v = new AvVerticalLandingAutopilot;
    a->SetAutopilot(v);
    f.Run(30.0);
    EXPECT_EQ(AVVERTLAND_SEARCH, v->phase);
    EXPECT_EQ(AVEXISTENCE_NO_KEY, v->padKey);
    EXPECT_LT((a->GetPosition() - KwVec3(0, 150, 0)).Length(), 5.0);
}

// A landing pad 20 m up: the deck of a carrier lying still, its ILS landing
// point at (300, 20, 200).
class PadFlight : public testing::Test
{
protected:
    PadFlight() : folder("pad")
    {
    }
    void SetUp() override
    {
        folder.Write("deck.srf", aerotest::DeckRectangle(-20, 20, -150, 150, 20));
        folder.Write("wire.srf", aerotest::DeckRectangle(-10, 10, -120, -80, 20));
        folder.Write("catapult.srf", aerotest::DeckRectangle(-5, 5, 100, 140, 20));
        folder.Write("pad.acp", folder.File("deck.srf") + "\n" + folder.File("wire.srf") + "\n" +
                                    folder.File("catapult.srf") +
                                    "\ncarrier.dnm\nILS 0m 20m 0m 180deg 3deg 0deg 10km\n");
        pad = f.sim.AddGround(AvGround(), 0);
        pad->GetProperty().data.hitRadius = 200.0;
        ASSERT_EQ(1, pad->GetProperty().LoadAircraftCarrier(folder.File("pad.acp").c_str()));
        f.sim.ListAircraftCarrier(pad);
        pad->GetProperty().SetPosition(KwVec3(300, 0, 200));
        ASSERT_EQ(1, f.sim.GetIlsList().GetN());
    }
    // The hovering jet at rest in the air there, nozzles down, landing.
    void StartJet(const KwVec3 &at)
    {
        AvAirplaneProperty p;
        ASSERT_EQ(1, aerotest::LoadHoverJet(p));
        aerotest::StartFlying(p, at, 0.0, 0.0);
        p.status.nozzle = 1.0;
        a = f.Add(p);
        v = new AvVerticalLandingAutopilot;
        a->SetAutopilot(v);
    }
    aerotest::ScratchFolder folder;
    Flight f;
    AvGround *pad = nullptr;
    AvAirplane *a = nullptr;
    AvVerticalLandingAutopilot *v = nullptr;
};

// Away from the pad the jet hovers 100 m above the pad itself, not above
// sea level.
TEST_F(PadFlight, TheUpperHoverCountsFromThePad)
{
    StartJet(KwVec3(0, 60, 0));
    f.Run(60.0);
    EXPECT_EQ(pad->GetSearchKey(), v->padKey);
    EXPECT_EQ(AVVERTLAND_APPROACH, v->phase);
    EXPECT_NEAR(120.0, a->GetPosition().y(), 2.0);
}

// Over the pad it descends onto the deck and shuts down there.
TEST_F(PadFlight, OverThePadItSettlesOnTheDeck)
{
    StartJet(KwVec3(302, 60, 199));
    ASSERT_TRUE(f.RunUntil(120.0, [&] { return v->MissionAccomplished(*a, &f.sim) == 1 || !a->IsAlive(); }))
        << a->GetPosition().y() << " phase " << v->phase;
    EXPECT_TRUE(a->IsAlive());
    EXPECT_EQ(AVVERTLAND_DOWN, v->phase);
    EXPECT_NEAR(20.0 + a->GetProperty().GetLandingGearHeight(), a->GetPosition().y(), 1.0);
    EXPECT_EQ(0.0, a->GetProperty().controls.throttleControl);
}

// ---- formation -----------------------------------------------------------

// A leader flying straight and level on a go-to-position autopilot, and a
// wingman started off its slot.
class FormationFlight : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, aerotest::LoadSample(p, "teamjet"));
        aerotest::StartFlying(p, KwVec3(0, 1000, 0), 0.0, 150.0);
        leader = f.Add(p);
        AvGotoPosition *go = new AvGotoPosition;
        go->targetPosition = KwVec3(0, 1000, 1.0e6);
        go->speed = 150.0;
        leader->SetAutopilot(go);
    }
    AvAirplane *AddWingman(const KwVec3 &start, const KwVec3 &slot)
    {
        aerotest::StartFlying(p, start, 0.0, 150.0);
        AvAirplane *w = f.Add(p);
        AvFormation *formation = new AvFormation;
        formation->SetLeader(leader);
        formation->slotPosition = slot;
        w->SetAutopilot(formation);
        return w;
    }
    // The wingman's distance from its slot now.
    double OffSlot(const AvAirplane &w, const KwVec3 &slot)
    {
        KwVec3 world;
        leader->GetProperty().GetMatrix().Transform(world, slot, 1.0);
        return (w.GetPosition() - world).Length();
    }

    AvAirplaneProperty p;
    Flight f;
    AvAirplane *leader = nullptr;
};

TEST_F(FormationFlight, WingmenJoinAndHoldTheirSlots)
{
    const KwVec3 left(-12, -2, -14), right(12, -2, -14);
    AvAirplane *a = AddWingman(KwVec3(-30, 990, -40), left);
    AvAirplane *b = AddWingman(KwVec3(25, 1010, -30), right);
    f.Run(60.0);
    double worst = 0.0;
    f.RunUntil(60.0, [&] {
        worst = fmax(worst, fmax(OffSlot(*a, left), OffSlot(*b, right)));
        return false;
    });
    EXPECT_TRUE(a->IsAlive() && b->IsAlive());
    EXPECT_LT(worst, 3.0);
}

// After the landing the wingman brakes with its leader, keeps beside it and
// stops when it stops.
TEST_F(FormationFlight, OnTheRunwayTheWingmanStopsWithItsLeader)
{
    AvAirplaneProperty &lp = leader->GetProperty();
    aerotest::StartOnGround(lp);
    lp.status.airplaneState = AVSTATE_ONGROUND;
    lp.SetVelocity(KwVec3(0, 0, 50));
    leader->SetAutopilot(nullptr);
    AvAirplane *w = AddWingman(KwVec3(-15, 0, -20), KwVec3(-15, -1, -20));
    aerotest::StartOnGround(w->GetProperty());
    w->GetProperty().SetPosition(KwVec3(-15, w->GetProperty().GetLandingGearHeight(), -20));
    w->GetProperty().status.airplaneState = AVSTATE_ONGROUND;
    w->GetProperty().SetVelocity(KwVec3(0, 0, 50));
    AvFormation *formation = static_cast<AvFormation *>(w->GetAutopilot());
    formation->wasAirborne = 1;
    formation->dropBackOnLanding = 0;
    lp.SetThrottle(0.0);
    lp.SetBrake(1.0);
    ASSERT_TRUE(f.RunUntil(60.0, [&] { return lp.GetSpeed() < 0.1 && w->GetProperty().GetSpeed() < 0.1; }));
    EXPECT_TRUE(w->IsAlive());
    EXPECT_TRUE(w->GetProperty().IsOnGround());
    EXPECT_NEAR(-15.0, w->GetPosition().x(), 3.0);
    EXPECT_LT(w->GetPosition().z(), leader->GetPosition().z());
    EXPECT_EQ(1.0, w->GetProperty().controls.brakeControl);
}

// A wingman whose leader is deleted keeps no pointer to it: its control
// step fails and touches nothing.
TEST_F(FormationFlight, ADeletedLeaderLeavesTheWingmanWithoutOne)
{
    AvAirplane *w = AddWingman(KwVec3(-9, 999, -11), KwVec3(-9, -1, -11));
    f.Run(1.0);
    EXPECT_EQ(1, f.lastResult);
    ASSERT_EQ(1, f.sim.DeleteAirplane(leader));
    leader = nullptr;
    w->GetProperty().SetSpeedController(77.0);
    f.Step();
    EXPECT_EQ(0, f.lastResult);
    EXPECT_EQ(77.0, w->GetProperty().controllers.speedControllerTarget);
}

}  // namespace
