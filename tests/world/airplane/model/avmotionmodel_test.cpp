// The motion model alone: the point-mass translation, the rotation of the
// rates into the attitude, the wind's drift and the Runge-Kutta step, on
// cases worked out by hand.

#include <gtest/gtest.h>

#include "world/airplane/model/avmotionmodel.h"

namespace {

void ExpectMotionVec(const KwVec3 &expected, const KwVec3 &got, const char *what)
{
    EXPECT_NEAR(0.0, (got - expected).Length(), 1e-12) << what << ": " << got.x() << " " << got.y() << " "
                                                       << got.z();
}

// 1000 kg under 9807 N up and 1000 N ahead against its weight: 1 m/s^2
// ahead; over 0.5 s from 10 m/s it reaches 10.5 m/s and goes 5.25 m.
TEST(MotionModel, TranslationOfThePointMass)
{
    const KwVec3 ahead(0, 9807, 1000), none(0, 9807, 0);
    struct Row {
        const char *what;
        double mass;
        KwVec3 force;
        int onGround;
        double brake, horizontalSpeed;
        int helicopter;
        KwVec3 velocity0, velocity, position;
        int accelerated;
    } rows[] = {
        {"accelerating", 1000.0, ahead, 0, 0.0, 10.0, 0, KwVec3(0, 0, 10), KwVec3(0, 0, 10.5), KwVec3(0, 0, 5.25), 1},
        {"no mass coasts", 0.0, ahead, 0, 0.0, 10.0, 0, KwVec3(0, 0, 10), KwVec3(0, 0, 10), KwVec3(0, 0, 5), 0},
        {"negative mass coasts", -5.0, ahead, 0, 0.0, 10.0, 0, KwVec3(0, 0, 10), KwVec3(0, 0, 10), KwVec3(0, 0, 5),
         0},
        // Nearly at rest with the brake on, the airplane is held in place.
        {"braked at rest", 1000.0, none, 1, 0.9, 0.05, 0, KwVec3(0.05, -1, 0.01), KwVec3(0, -1, 0),
         KwVec3(0, -0.5, 0), 1},
        {"a helicopter at rest", 1000.0, none, 1, 0.0, 0.05, 1, KwVec3(0.05, 0, 0.01), KwVec3(0, 0, 0),
         KwVec3(0, 0, 0), 1},
        {"at rest, brake off", 1000.0, ahead, 1, 0.5, 0.05, 0, KwVec3(0, 0, 0.05), KwVec3(0, 0, 0.55),
         KwVec3(0, 0, 0.275), 1},
        {"braked, but flying", 1000.0, none, 0, 1.0, 0.05, 0, KwVec3(0.05, 0, 0.01), KwVec3(0.05, 0, 0.01),
         KwVec3(0.025, 0, 0.005), 1},
    };
    for (const Row &r : rows) {
        AvAirplaneData d;
        d.isHelicopter = r.helicopter;
        AvMotionInputs in;
        in.totalMass = r.mass;
        in.aeroForce = r.force;
        in.gravityForce.Set(0.0, -9807.0, 0.0);
        in.onGround = r.onGround;
        in.brake = r.brake;
        in.horizontalSpeed = r.horizontalSpeed;
        AvAirplaneKinematics k;
        k.velocity = r.velocity0;
        EXPECT_EQ(r.accelerated, AvMotionModel(d, in).Translate(k, 0.5)) << r.what;
        ExpectMotionVec(r.velocity, k.velocity, r.what);
        ExpectMotionVec(r.position, k.position, r.what);
    }
}

// Rates grow by their accelerations; the attitude pitches, turns and banks
// by rate x dt. The wind drifts a flying airplane fully, one rolling at
// half MANESPD2 by 1/32 of it, a stalled one not at all.
TEST(MotionModel, RatesAndWind)
{
    AvAirplaneData d;
    d.maneuverSpeed2 = 100.0;
    AvMotionInputs in;
    in.pitchAcceleration = 0.2;
    in.yawAcceleration = 0.5;
    in.rollAcceleration = 1.0;
    AvAirplaneKinematics k;
    AvMotionModel(d, in).IntegrateRates(k, 0.5);
    EXPECT_DOUBLE_EQ(0.1, k.pitchRate);
    EXPECT_DOUBLE_EQ(0.25, k.yawRate);
    EXPECT_DOUBLE_EQ(0.5, k.rollRate);
    struct Axis {
        double pitch, yaw, roll;
        double p, h, b;
    } axes[] = {{0.2, 0.0, 0.0, 0.05, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0, 0.0, 0.25}, {0.0, 0.5, 0.0, 0.0, 0.125, 0.0}};
    for (const Axis &a : axes) {
        AvMotionInputs one;
        one.pitchAcceleration = a.pitch;
        one.yawAcceleration = a.yaw;
        one.rollAcceleration = a.roll;
        AvAirplaneKinematics level;
        AvMotionModel(d, one).IntegrateRates(level, 0.5);
        EXPECT_NEAR(a.p, level.attitude.p(), 1e-15) << a.pitch << a.yaw << a.roll;
        EXPECT_NEAR(a.h, level.attitude.h(), 1e-15) << a.pitch << a.yaw << a.roll;
        EXPECT_NEAR(a.b, level.attitude.b(), 1e-15) << a.pitch << a.yaw << a.roll;
    }

    struct Row {
        int state, onGround;
        double speed, drift;
    } rows[] = {
        {AVSTATE_FLYING, 0, 80.0, 20.0},
        {AVSTATE_ONGROUND, 1, 50.0, 20.0 / 32.0},
        {AVSTATE_ONGROUND, 1, 150.0, 20.0},
        {AVSTATE_STALL, 0, 80.0, 0.0},
    };
    for (const Row &r : rows) {
        AvMotionInputs wind;
        wind.airplaneState = r.state;
        wind.onGround = r.onGround;
        wind.speed = r.speed;
        AvAirplaneKinematics w;
        AvMotionModel(d, wind).DriftWithWind(w, 2.0, KwVec3(10.0, 0.0, 0.0));
        EXPECT_NEAR(r.drift, w.position.x(), 1e-12) << r.state << " " << r.speed;
    }
}

// Constant derivatives, for which the fourth-order step is exact: 2 m/s^2
// ahead and 0.1 rad/s^2 of pitch over 2 s, from 10 m/s and no rates.
class ConstantMotionDerivatives : public AvFlightDerivatives
{
public:
    void Evaluate(KwVec3 &force, KwVec3 &angular) override
    {
        ++calls;
        force.Set(0.0, 0.0, 2000.0);
        angular.Set(0.1, 0.0, 0.0);
    }
    int calls = 0;
};

TEST(MotionModel, RungeKuttaIsExactForConstantDerivatives)
{
    AvMotionInputs in;
    in.totalMass = 1000.0;
    AvAirplaneKinematics k;
    k.velocity.Set(0.0, 0.0, 10.0);
    ConstantMotionDerivatives f;
    AvMotionModel(AvAirplaneData(), in).MoveRungeKutta(k, 2.0, f);
    EXPECT_EQ(4, f.calls);
    ExpectMotionVec(KwVec3(0, 0, 14), k.velocity, "velocity: 10 + 2 x 2");
    ExpectMotionVec(KwVec3(0, 0, 24), k.position, "position: 10 x 2 + 2 x 2^2 / 2");
    EXPECT_NEAR(0.2, k.pitchRate, 1e-15);
    EXPECT_NEAR(0.2, k.attitude.p(), 1e-15);  // 0.1 x 2^2 / 2
}

// (Force + gravity) / mass; nothing for a mass that is not positive.
TEST(MotionModel, Acceleration)
{
    AvMotionInputs in;
    in.aeroForce.Set(100.0, 2000.0, 300.0);
    in.gravityForce.Set(0.0, -1000.0, 0.0);
    in.totalMass = 100.0;
    KwVec3 a;
    AvMotionModel(AvAirplaneData(), in).GetAcceleration(a);
    ExpectMotionVec(KwVec3(1, 10, 3), a, "acceleration");
    in.totalMass = 0.0;
    AvMotionModel(AvAirplaneData(), in).GetAcceleration(a);
    ExpectMotionVec(KwVec3(0, 0, 0), a, "no mass");
}

}  // namespace
