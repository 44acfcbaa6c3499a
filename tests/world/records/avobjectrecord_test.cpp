#include <math.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"

namespace {

// A circle of 1000 m flown at 0.1 rad/s, heading along the tangent.
const double kRadius = 1000.0, kRate = 0.1;

void PoseAt(double t, KwVec3 &p, KwAttitude &a)
{
    p = KwVec3(kRadius * sin(kRate * t), 100.0, kRadius * cos(kRate * t));
    // Moving toward +x at t = 0 with the centre at the origin: heading -pi/2
    // turns the nose (+z) to +x; the circle then turns right.
    KwVec3 velocity(cos(kRate * t), 0.0, -sin(kRate * t));
    a = KwAttitude(0, 0, 0);
    a.AlignToForward(velocity);
}

TEST(AvObjectRecordTest, AnAirplaneReplaysSixtySecondsBetweenItsSamples)
{
    AvAirplane a;
    const double dt = 0.05;
    for (int i = 0; i <= 1200; ++i) {
        KwVec3 p;
        KwAttitude att;
        PoseAt(i * dt, p, att);
        a.GetProperty().SetPositionAndAttitude(p, att);
        ASSERT_EQ(1, a.RecordState(10.0 + i * dt, 0));
    }
    ASSERT_EQ(1201, a.GetRecord()->GetNumElement());
    // The chord between samples stays within R (1 - cos(w dt / 2)) of the arc.
    const double chord = kRadius * (1.0 - cos(kRate * dt / 2.0)) + 1e-3;
    for (double t : {10.0, 10.013, 23.456, 41.2345, 69.949}) {
        EXPECT_EQ(1, a.PlayRecord(t, dt)) << t;
        KwVec3 p;
        KwAttitude att;
        PoseAt(t - 10.0, p, att);
        EXPECT_LT((p - a.GetPosition()).Length(), chord) << t;
        EXPECT_LT(fabs(remainder(att.h() - a.GetAttitude().h(), 2 * KW_PI)), kRate * dt) << t;
        EXPECT_EQ(1, a.IsAlive());
    }
    const struct {
        double t;
        int alive;
    } ends[] = {{9.99, 0}, {70.0, 1}, {70.3, 1}, {70.6, 0}};
    for (const auto &e : ends) {
        a.GetProperty().SetAirplaneState(AVSTATE_FLYING, 0);
        EXPECT_EQ(0, a.PlayRecord(e.t, dt)) << e.t;
        EXPECT_EQ(e.alive, a.IsAlive()) << e.t;
    }
}

// Controls, gear and flags are discrete in the record: between two samples
// the airplane shows the earlier one's, up to 0.5 s past the last sample.
TEST(AvObjectRecordTest, AReplayedAirplaneTakesTheControlsAndGearOfTheSampleBefore)
{
    struct Controls {
        unsigned char gear, flap, throttle;
        signed char elevator, aileron;
        unsigned short flags;
    };
    const Controls recorded[] = {
        {255, 128, 99, 50, -99, AVFLIGHTRECORD_AFTERBURNER},
        {0, 0, 20, -30, 45, 0},
        {128, 255, 0, 99, 0, AVFLIGHTRECORD_VELOCITYINDICATOR},
    };
    AvAirplane a;
    for (int i = 0; i < 3; ++i) {
        AvFlightRecord r;
        r.x = 100.0f * i;
        r.landingGear = recorded[i].gear;
        r.flap = recorded[i].flap;
        r.throttle = recorded[i].throttle;
        r.elevator = recorded[i].elevator;
        r.aileron = recorded[i].aileron;
        r.flags = recorded[i].flags;
        ASSERT_EQ(1, a.AddRecordElement(1.0 + i, r, 0));
    }
    const struct {
        double t;
        int sample, result;
        double x;  // the pose still moves in between
    } cases[] = {{1.0, 0, 1, 0.0}, {1.5, 0, 1, 50.0}, {2.99, 1, 1, 199.0}, {3.0, 2, 0, 200.0}, {3.3, 2, 0, 200.0}};
    for (const auto &c : cases) {
        const Controls &e = recorded[c.sample];
        EXPECT_EQ(c.result, a.PlayRecord(c.t, 0.05)) << c.t;
        const AvAirplaneProperty &p = a.GetProperty();
        EXPECT_DOUBLE_EQ(e.gear / 255.0, p.GetLandingGear()) << c.t;
        EXPECT_DOUBLE_EQ(e.flap / 255.0, p.GetFlap()) << c.t;
        EXPECT_DOUBLE_EQ(e.throttle / 99.0, p.GetThrottle()) << c.t;
        EXPECT_DOUBLE_EQ(e.elevator / 99.0, p.controls.elevator) << c.t;
        EXPECT_DOUBLE_EQ(e.aileron / 99.0, p.controls.aileron) << c.t;
        EXPECT_EQ(e.flags == AVFLIGHTRECORD_AFTERBURNER ? 1 : 0, p.IsAfterburnerOn()) << c.t;
        EXPECT_EQ(1, a.IsAlive()) << c.t;
        EXPECT_NEAR(c.x, a.GetPosition().x(), 1e-3) << c.t;
    }
}

// What the airplane records is what it replays: the controls and gear of the
// moment of recording, not those it holds at replay.
TEST(AvObjectRecordTest, AnAirplaneRecordsItsControlsAndGear)
{
    AvAirplane a;
    AvAirplaneProperty &p = a.GetProperty();
    p.status.landingGear = 1.0;
    p.controls.aileron = 0.5;
    p.controls.elevator = -0.25;
    ASSERT_EQ(1, a.RecordState(1.0, 0));
    p.SetPositionAndAttitude(KwVec3(0, 0, 50), KwAttitude(0, 0, 0));
    p.status.landingGear = 0.0;
    p.controls.aileron = 0.0;
    p.controls.elevator = 0.0;
    ASSERT_EQ(1, a.RecordState(2.0, 0));
    ASSERT_EQ(2, a.GetRecord()->GetNumElement());
    EXPECT_EQ(1, a.PlayRecord(1.5, 0.05));
    EXPECT_DOUBLE_EQ(1.0, p.GetLandingGear());
    EXPECT_NEAR(0.5, p.controls.aileron, 1.0 / 99.0);
    EXPECT_NEAR(-0.25, p.controls.elevator, 1.0 / 99.0);
    EXPECT_NEAR(25.0, a.GetPosition().z(), 1e-3);
    EXPECT_NEAR(50.0, p.GetSpeed(), 1e-3);
}

TEST(AvObjectRecordTest, EqualStatesAreStoredOnceUnlessForced)
{
    AvGround g;
    EXPECT_EQ(1, g.RecordState(1.0, 0));
    EXPECT_EQ(1, g.RecordState(2.0, 0));  // at rest: nothing new
    EXPECT_EQ(1, g.GetRecord()->GetNumElement());
    EXPECT_EQ(1, g.RecordState(3.0, 1));
    EXPECT_EQ(0, g.RecordState(3.0, 1));  // not later than the newest
    EXPECT_EQ(2, g.GetRecord()->GetNumElement());
}

TEST(AvObjectRecordTest, AGroundObjectIsNotPresentBeforeItsRecordAndStaysAfter)
{
    AvGround g;
    EXPECT_EQ(0, g.PlayRecord(1.0, 0.1));  // no record: nothing changes
    for (int i = 0; i <= 60; ++i) {
        g.SetPosition(KwVec3(10.0 * i, 0, 0));
        ASSERT_EQ(1, g.RecordState(5.0 + i, 0));
    }
    EXPECT_EQ(1, g.PlayRecord(4.0, 0.1));
    EXPECT_EQ(1, g.GetProperty().GetState());
    EXPECT_EQ(1, g.PlayRecord(30.25, 0.1));
    EXPECT_NEAR(252.5, g.GetPosition().x(), 1e-3);
    EXPECT_NEAR(10.0, g.GetProperty().GetSpeed(), 1e-3);
    EXPECT_EQ(0, g.GetProperty().GetState());
    EXPECT_EQ(0, g.PlayRecord(100.0, 0.1));
    EXPECT_NEAR(600.0, g.GetPosition().x(), 1e-3);
    EXPECT_EQ(KwVec3(600, 0, 0), g.GetLastRecordedPosition());
    EXPECT_EQ(30, g.ThinRecord(2.0));
    EXPECT_EQ(31, g.GetRecord()->GetNumElement());
}

}  // namespace
