/*
 * Checks how a state received over the network reaches an airplane: discrete values are taken at
 * once, while the position is approached through pending corrections. AvApplyNetworkState compares
 * the last accepted state with the latest one and uses their remote and local times to decide
 * whether the new position is used, blended or dropped. An accepted state replaces the previous
 * one, so the next comparison depends on this one's outcome. The corrections are queued in the
 * status and move the position only when they are stepped, which the last test does by hand.
 */
#include "world/airplane/avairplanenetwork.h"

#include <math.h>

#include <gtest/gtest.h>

#include "world/airplane/avairplaneproperty.h"

namespace {

// Fills each discrete value with something recognisable, so that the checks can tell it was
// copied; only the times and z vary.
AvAirplaneNetState Received(double remote, double local, double z)
{
    AvAirplaneNetState s;
    s.remoteTime = remote;
    s.localTime = local;
    s.position[2] = z;
    s.velocity[2] = 100.0;
    s.strength = 7;
    s.fuel = 500.0;
    s.gear = 1.0;
    s.throttle = 0.5;
    s.rudder = -0.25;
    s.flags = AVNETSTATE_GUNFIRING;
    return s;
}

// The sum of the pending corrections: where the airplane is headed.
KwVec3 Pending(const AvAirplaneStatus &s)
{
    KwVec3 sum(0, 0, 0);
    for (int i = 0; i < AVPOSITION_CORRECTIONS; ++i) {
        sum += s.positionCorrection[i];
    }
    return sum;
}

TEST(AvApplyNetworkStateTest, PaceDecidesTargetBlendOrDrop)
{
    // The previous state at z = 0 (remote 10.0, local 50.0); the latest at
    // z = 10, 0.1 s later by the sender's clock.
    const struct {
        const char *name;
        // The pace is this gap over the sender's 0.1 s. At 0.05 it is 0.5, and the target lies
        // halfway between the two states at z = 5. Ratios of 3 and 0.1 are outside the accepted
        // range, and no correction is queued.
        double localGap;
        int applied;
        double targetZ;
    } cases[] = {
        {"same pace", 0.1, 1, 10.0},
        {"half pace", 0.05, 1, 5.0},
        {"three times the pace", 0.3, 0, 0.0},
        {"too slow", 0.01, 0, 0.0},
    };
    for (const auto &c : cases) {
        AvAirplaneProperty p;
        p.controls.autoRudder = 0.4;
        AvAirplaneNetState previous = Received(10.0, 50.0, 0.0);
        AvAirplaneNetState latest = Received(10.1, 50.0 + c.localGap, 10.0);
        AvApplyNetworkState(p, previous, latest);
        // The discrete values come at once whatever the pace.
        EXPECT_EQ(7, p.status.strength) << c.name;
        EXPECT_EQ(1, p.triggers.fireGunButton.current) << c.name;
        EXPECT_EQ(0.5, p.controls.throttleControl) << c.name;
        EXPECT_EQ(0.5, p.status.throttle) << c.name;
        EXPECT_EQ(1.0, p.controls.landingGearControl) << c.name;
        EXPECT_EQ(-0.25, p.controls.rudder) << c.name;
        EXPECT_EQ(0.0, p.controls.autoRudder) << c.name << ": the sender's rudder is the effective one";
        EXPECT_NEAR(0.0, p.status.position.z(), 1e-9) << c.name << ": the position glides, never jumps";
        EXPECT_NEAR(c.targetZ, Pending(p.status).z(), 1e-9) << c.name;
        // The function writes to previous only on acceptance; after a drop the older state remains
        // the base for the next comparison.
        EXPECT_EQ(c.applied ? 10.1 : 10.0, previous.remoteTime) << c.name;
    }
}

TEST(AvApplyNetworkStateTest, FirstStateIsTakenAsItIs)
{
    AvAirplaneProperty p;
    // With no earlier state there is no pace to work out, so the position is accepted whole.
    AvAirplaneNetState previous;  // holds nothing yet
    AvAirplaneNetState latest = Received(3.0, 1.0, 250.0);
    AvApplyNetworkState(p, previous, latest);
    EXPECT_NEAR(250.0, Pending(p.status).z(), 1e-9);
    EXPECT_EQ(3.0, previous.remoteTime);
    KwVec3 v;
    p.GetVelocity(v);
    EXPECT_NEAR(100.0, v.z(), 1e-9);
}

TEST(AvPositionCorrectionTest, CorrectionsAddUpAndPayOutOverTheirTime)
{
    AvAirplaneStatus s;
    KwVec3 pos(0, 0, 0);
    AvAddPositionCorrection(s, KwVec3(10, 0, 0), 0.5);
    AvStepPositionCorrections(s, pos, 0.1);
    // 10 m over 0.5 s pays out 20 m/s, hence 2 m in a step of 0.1 s.
    EXPECT_NEAR(2.0, pos.x(), 1e-9);
    // A new target while 8 m are pending: the pending sum becomes the new d.
    AvAddPositionCorrection(s, KwVec3(4, 0, 0), 0.5);
    // The added correction is 4 - 8 = -4 m, which runs beside the 8 m still pending.
    EXPECT_NEAR(4.0, Pending(s).x(), 1e-9);
    // Ten steps make 1 s, longer than either correction lasts, so any overshoot past the end would
    // show.
    for (int i = 0; i < 10; ++i) {
        AvStepPositionCorrections(s, pos, 0.1);
    }
    // The 2 m already travelled plus the new 4 m.
    EXPECT_NEAR(6.0, pos.x(), 1e-9);
    EXPECT_NEAR(0.0, Pending(s).Length(), 1e-12);
}

}  // namespace
