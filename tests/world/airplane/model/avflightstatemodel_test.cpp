// The flight-state and display models alone: damage, crash and overrun with
// the cause recorded once, the touchdown of a step, the radar's range steps
// and the ring of vertical-speed samples.

#include <gtest/gtest.h>

#include "core/avrandom.h"
#include "world/airplane/model/avdisplaymodel.h"
#include "world/airplane/model/avflightstatemodel.h"

namespace {

// A kill draws its wreck from the engine's generator, which is put back.
TEST(FlightStateModel, DamageCrashAndOverrun)
{
    const unsigned int saved = AvRandState();
    struct Row {
        const char *what;
        int state, strength, amount;
        int result, killed, strengthAfter;
    } rows[] = {
        {"one hit of two", AVSTATE_FLYING, 2, 1, 1, 0, 1},
        {"three hits of two", AVSTATE_FLYING, 2, 3, 1, 1, -1},
        {"a wreck takes no damage", AVSTATE_DEAD, 2, 3, 0, 0, 2},
        {"nor does an overrun airplane", AVSTATE_OVERRUN, 2, 3, 0, 0, 2},
    };
    for (const Row &r : rows) {
        AvAirplaneFlightState f;
        f.airplaneState = r.state;
        f.strength = r.strength;
        int killed = -1;
        EXPECT_EQ(r.result, AvFlightStateModel::Damage(f, killed, r.amount, 11)) << r.what;
        EXPECT_EQ(r.killed, killed) << r.what;
        if (r.killed == 1) {
            EXPECT_TRUE(AvIsFinalState(f.airplaneState)) << r.what;
            EXPECT_EQ(f.airplaneState == AVSTATE_DEAD ? 0 : 1, f.strength) << r.what;
            EXPECT_EQ(11, f.stateCause) << r.what;
        } else {
            EXPECT_EQ(r.strengthAfter, f.strength) << r.what;
        }
    }
    AvSrand(saved);

    AvAirplaneFlightState f;
    f.airplaneState = AVSTATE_DEADSPIN;
    f.stateCause = 10;
    AvFlightStateModel::Crash(f, 7);
    EXPECT_EQ(AVSTATE_DEAD, f.airplaneState);
    EXPECT_EQ(0, f.strength);
    EXPECT_EQ(10, f.stateCause);  // the first cause stays

    AvAirplaneFlightState g;
    AvFlightStateModel::Overrun(g);
    EXPECT_EQ(AVSTATE_OVERRUN, g.airplaneState);
    EXPECT_EQ(6, g.stateCause);
    EXPECT_EQ(1, g.overrunFlag);
}

TEST(FlightStateModel, StepStartAndTouchdown)
{
    struct Row {
        int previous, now, touched;
    } rows[] = {
        {AVSTATE_FLYING, AVSTATE_ONGROUND, 1}, {AVSTATE_STALL, AVSTATE_OVERRUN, 1},
        {AVSTATE_ONGROUND, AVSTATE_STOPPED, 0}, {AVSTATE_FLYING, AVSTATE_DEAD, 0},
    };
    for (const Row &r : rows) {
        AvAirplaneFlightState f;
        AvAirplaneKinematics k;
        k.position.Set(1.0, 2.0, 3.0);
        f.airplaneState = r.previous;
        AvFlightStateModel::SavePreviousState(f, k);
        EXPECT_EQ(2.0, f.previousState.position.y());
        f.airplaneState = r.now;
        EXPECT_EQ(r.touched, AvFlightStateModel::IsJustTouchedDown(f)) << r.previous << " " << r.now;
    }
}

TEST(DisplayModel, RadarRangeSteps)
{
    struct Row {
        double from, up, down;
    } rows[] = {
        {0.0, 5.0, 100.0}, {5.0, 10.0, 0.0},    {10.0, 25.0, 5.0}, {25.0, 50.0, 10.0},
        {50.0, 100.0, 25.0}, {100.0, 0.0, 50.0}, {7.0, 0.0, 50.0},
    };
    for (const Row &r : rows) {
        AvAirplaneDisplays d;
        d.radarRange = r.from;
        AvDisplayModel::RadarRangeUp(d);
        EXPECT_EQ(r.up, d.radarRange) << r.from;
        d.radarRange = r.from;
        AvDisplayModel::RadarRangeDown(d);
        EXPECT_EQ(r.down, d.radarRange) << r.from;
    }
}

// A sample every 0.1 s into a ring of 24: after 25 samples of 1, 2, ..., 25
// the oldest kept is the second. Steps of 0.05 s give a sample every other
// step.
TEST(DisplayModel, VerticalSpeedRing)
{
    AvAirplaneDisplays d;
    for (int i = 1; i <= 25; ++i) {
        AvDisplayModel::UpdateHistory(d, (double)i, 0.1);
    }
    EXPECT_EQ(2.0, AvDisplayModel::GetOldestVerticalSpeed(d));

    AvAirplaneDisplays half;
    for (int i = 1; i <= 3; ++i) {
        AvDisplayModel::UpdateHistory(half, (double)i, 0.05);
    }
    EXPECT_EQ(1.0, half.verticalSpeedHistory[0]);
    EXPECT_EQ(3.0, half.verticalSpeedHistory[1]);
    EXPECT_EQ(2, half.verticalSpeedNext);
}

}  // namespace
