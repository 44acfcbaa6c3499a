// The ground-contact model alone, on gear points 1 m below the origin (two
// main wheels at x = -2 and 2, z = -1, the nose wheel at z = 3), MANESPD1
// 10 m/s, MANESPD2 30 m/s and REFVLAND 20 m/s: the contact, the bounce,
// the ground states and the touchdown judgement.

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/world/airplane/model/modelfixtures.h"
#include "world/airplane/model/avgroundcontactmodel.h"

namespace {

const double kGroundDeg = KW_PI / 180.0;
const double kTouchdownEighteenDegrees = 0.3141592653589793;  // the limit as the touchdown rule gives it

AvAirplaneData GearFixture()
{
    AvAirplaneData d = aerotest::GearOneMetreDown();
    d.maneuverSpeed1 = 10.0;
    d.maneuverSpeed2 = 30.0;
    d.refLandingSpeed = 20.0;
    return d;
}

// Level at height y over flat ground, moving at v along +z and sinking.
AvAirplaneKinematics LevelOverGround(double y, double v, double sink)
{
    AvAirplaneKinematics k;
    k.position.Set(0.0, y, 0.0);
    k.velocity.Set(0.0, -sink, v);
    k.UpdateMatrix();
    return k;
}

// Touching from the air the airplane enters the ground state with the
// snapshot of the step start; up to 1.25 REFVLAND (25 m/s) its sink stops,
// above it bounces at 0.6 of the sink. Whatever its speed it ends with its
// gear on the ground.
TEST(GroundContactModel, TouchdownBounceAndStates)
{
    struct Row {
        const char *what;
        int state;
        double height, speed, sink;
        int stateAfter, flag;
        double y, vy;
    } rows[] = {
        {"fast: lifted only", AVSTATE_FLYING, 0.5, 40.0, 3.0, AVSTATE_ONGROUND, 1, 1.0, 1.8},
        {"1.3 REFVLAND bounces", AVSTATE_FLYING, 0.5, 26.0, 3.0, AVSTATE_ONGROUND, 1, 1.0, 1.8},
        {"1.2 REFVLAND stops", AVSTATE_FLYING, 0.5, 24.0, 3.0, AVSTATE_ONGROUND, 1, 1.0, 0.0},
        {"just under 1.25 REFVLAND stops", AVSTATE_FLYING, 0.5, 24.8, 3.0, AVSTATE_ONGROUND, 1, 1.0, 0.0},
        {"a stall lands too", AVSTATE_STALL, 0.5, 24.0, 3.0, AVSTATE_ONGROUND, 1, 1.0, 0.0},
        {"a spinning wreck ends as a wreck", AVSTATE_DEADSPIN, 0.5, 24.0, 3.0, AVSTATE_DEAD, 0, 1.0, 0.0},
        {"above the ground by 2 m flies", AVSTATE_ONGROUND, 3.0, 24.0, 0.0, AVSTATE_FLYING, 0, 3.0, 0.0},
        {"a wreck above the ground stays", AVSTATE_DEAD, 3.0, 24.0, 0.0, AVSTATE_DEAD, 0, 3.0, 0.0},
        {"at rest it stops", AVSTATE_ONGROUND, 1.0, 0.05, 0.0, AVSTATE_STOPPED, 0, 1.0, 0.0},
        {"moving again it rolls", AVSTATE_STOPPED, 1.0, 1.0, 0.0, AVSTATE_ONGROUND, 0, 1.0, 0.0},
    };
    for (const Row &r : rows) {
        AvAirplaneKinematics k = LevelOverGround(r.height, r.speed, r.sink);
        AvAirplaneFlightState flight;
        flight.airplaneState = r.state;
        flight.previousState.attitude = KwAttitude(0.0, 0.1, 0.0);
        AvAirplaneGroundState ground;
        AvAirplaneContact contact;
        AvGroundContactInputs in;
        in.speed = r.speed;
        AvGroundContactModel(GearFixture(), in).Update(k, flight, ground, contact, 0.0);
        EXPECT_EQ(r.stateAfter, flight.airplaneState) << r.what;
        EXPECT_EQ(r.flag, ground.touchdownFlag) << r.what;
        EXPECT_NEAR(r.y, k.position.y(), 1e-9) << r.what;
        EXPECT_NEAR(r.vy, k.velocity.y(), 1e-9) << r.what;
        if (r.flag == 1) {
            EXPECT_EQ(0.1, ground.touchdownState.attitude.p()) << r.what;
        }
    }
}

// All gear points above the ground give their height and no contact; the
// deck's height counts as the ground.
TEST(GroundContactModel, GearAboveTheGround)
{
    struct Row {
        double y, ground;
        int contact;
        double height;
    } rows[] = {{3.0, 0.0, 0, 2.0}, {23.0, 20.0, 0, 2.0}, {21.0, 20.0, 1, 0.0}, {1.0 + 2e-5, 0.0, 0, 2e-5}};
    for (const Row &r : rows) {
        AvAirplaneKinematics k = LevelOverGround(r.y, 50.0, 0.0);
        double height = -1.0;
        EXPECT_EQ(r.contact, AvGroundContactModel(GearFixture(), AvGroundContactInputs()).CheckGearContact(k, height, r.ground))
            << r.y;
        EXPECT_NEAR(r.height, height, 1e-12) << r.y;
    }
}

// An airplane on the ground whose lowest gear point rises more than 1 m
// flies: the gear's reach from the origin (4 m here: 3 m ahead and 1 m down
// for the nose wheel, 3.16 m straight) turned any way decides, at any
// height, and far above the ground (or the deck) it flies whatever its
// attitude. Rows with a wide track have the main wheels 5 m to the side.
TEST(GroundContactModel, LowestGearPointDecidesFlying)
{
    const double noseDown = -71.56505117707799;  // degrees: the nose wheel straight down, 90 - atan(1/3)
    struct Row {
        const char *what;
        double y, ground, bank, pitch;
        int wide, stateAfter;
    } rows[] = {
        {"level, wheels 0.9 m up", 1.9, 0.0, 0.0, 0.0, 0, AVSTATE_ONGROUND},
        {"level, wheels 1.1 m up", 2.1, 0.0, 0.0, 0.0, 0, AVSTATE_FLYING},
        {"level, wheels 3.5 m up", 4.5, 0.0, 0.0, 0.0, 0, AVSTATE_FLYING},
        {"on its side, a main wheel 0.9 m up", 2.9, 0.0, 90.0, 0.0, 0, AVSTATE_ONGROUND},
        {"on its side, a main wheel 1.1 m up", 3.1, 0.0, 90.0, 0.0, 0, AVSTATE_FLYING},
        {"nose down, the nose wheel 0.9 m up", 3.9, 0.0, 0.0, -90.0, 0, AVSTATE_ONGROUND},
        {"nose down, the nose wheel 1.1 m up", 4.1, 0.0, 0.0, -90.0, 0, AVSTATE_FLYING},
        {"the nose wheel straight down 0.94 m up", 4.1, 0.0, 0.0, noseDown, 0, AVSTATE_ONGROUND},
        {"the nose wheel straight down 1.04 m up", 4.2, 0.0, 0.0, noseDown, 0, AVSTATE_FLYING},
        {"over a deck, nose down, 0.9 m up", 23.9, 20.0, 0.0, -90.0, 0, AVSTATE_ONGROUND},
        {"5.1 m up, turned any way", 5.1, 0.0, 40.0, -50.0, 0, AVSTATE_FLYING},
        {"1000 m up, on its back", 1000.0, 0.0, 180.0, 0.0, 0, AVSTATE_FLYING},
        {"wide, on its side, a main wheel 0.9 m up", 5.9, 0.0, 90.0, 0.0, 1, AVSTATE_ONGROUND},
        {"wide, on its side, a main wheel 1.1 m up", 6.1, 0.0, 90.0, 0.0, 1, AVSTATE_FLYING},
    };
    for (const Row &r : rows) {
        AvAirplaneData data = GearFixture();
        if (r.wide == 1) {
            data.leftGear.Set(-5.0, -1.0, -1.0);
            data.rightGear.Set(5.0, -1.0, -1.0);
        }
        AvAirplaneKinematics k;
        k.position.Set(0.0, r.y, 0.0);
        k.attitude = KwAttitude(0.0, r.pitch * kGroundDeg, r.bank * kGroundDeg);
        k.UpdateMatrix();
        AvAirplaneFlightState flight;
        flight.airplaneState = AVSTATE_ONGROUND;
        AvAirplaneGroundState ground;
        AvAirplaneContact contact;
        AvGroundContactInputs in;
        in.speed = 50.0;
        in.groundHeight = r.ground;
        AvGroundContactModel(data, in).Update(k, flight, ground, contact, 0.0);
        EXPECT_EQ(r.stateAfter, flight.airplaneState) << r.what;
        EXPECT_EQ(0, ground.touchdownFlag) << r.what;
    }
}

// A good landing has the gear at least 0.9 down, the bank within 20 degrees
// and the pitch within -5..18 degrees.
TEST(GroundContactModel, TouchdownJudgement)
{
    struct Row {
        double gear, bank, pitch;
        int result, cause;
    } rows[] = {
        {1.0, 0.0, kTouchdownEighteenDegrees, 1, 0},  {1.0, 0.0, kTouchdownEighteenDegrees + 0.1 * kGroundDeg, 0, 4},
        {1.0, 0.0, -5.1 * kGroundDeg, 0, 4},
        {0.89, 0.0, 5.0 * kGroundDeg, 0, 2},  {0.9, 0.0, 5.0 * kGroundDeg, 1, 0},  {1.0, 21.0 * kGroundDeg, 5.0 * kGroundDeg, 0, 3},
        {1.0, -21.0 * kGroundDeg, 5.0 * kGroundDeg, 0, 3}, {0.5, 30.0 * kGroundDeg, 30.0 * kGroundDeg, 0, 2},
    };
    for (const Row &r : rows) {
        AvGroundContactInputs in;
        in.landingGear = r.gear;
        AvAirplaneGroundState ground;
        ground.touchdownState.attitude = KwAttitude(0.0, r.pitch, r.bank);
        int cause = 0;
        EXPECT_EQ(r.result, AvGroundContactModel(GearFixture(), in).CheckTouchdown(cause, ground)) << r.gear;
        EXPECT_EQ(r.cause, cause) << r.gear << " " << r.bank << " " << r.pitch;
    }
}

}  // namespace
