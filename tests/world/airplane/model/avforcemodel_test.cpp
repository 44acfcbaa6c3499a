// The force model alone, on a fixture worked out by hand: at 50 m/s in air
// of 1.2 kg/m^3 over 20 m^2 (0.5 rho v^2 S = 30000 N) the lift is Cl x 30000
// with Cl = 0.2 + 5 a, the drag 0.02 x 30000 = 600 N at zero angle, 0.025 x
// 30000 = 750 N at 0.1 rad; the jet gives 20000 N x throttle.

#include <math.h>

#include <gtest/gtest.h>

#include "tests/world/airplane/model/modelfixtures.h"
#include "world/airplane/model/avforcemodel.h"

namespace {

AvAirplaneData ForceFixture()
{
    AvAirplaneData d = aerotest::HandWorkedAirplane();
    d.thrustMilitary = 20000.0;
    d.thrustAfterburner = 20000.0;
    d.brakingForce = 3000.0;
    return d;
}

// Level at 50 m/s along +z, the airplane pitched by the angle of attack.
AvForceInputs LevelAtFifty(double aoa)
{
    AvAirplaneKinematics k;
    k.attitude = KwAttitude(0.0, aoa, 0.0);
    k.UpdateMatrix();
    AvForceInputs in;
    in.aero.airDensity = 1.2;
    in.aero.speed = 50.0;
    in.engine.throttle = 0.5;
    in.angleOfAttack = aoa;
    in.velocity.Set(0.0, 0.0, 50.0);
    in.matrix = k.matrix;
    return in;
}

TEST(ForceModel, LiftThrustDragAndBraking)
{
    struct Row {
        const char *what;
        AvForceInputs in;
        int helicopter;
        KwVec3 expected;
    } rows[] = {
        {"level: lift 6000 up, thrust 10000 less drag 600 ahead", LevelAtFifty(0.0), 0, KwVec3(0, 6000, 9400)},
        {"engine stopped", [] { AvForceInputs i = LevelAtFifty(0.0); i.engineStopped = 1; return i; }(), 0,
         KwVec3(0, 6000, -600)},
        // THRSTREV 0.5 fully out turns the thrust back at half its size.
        {"reverser out", [] { AvForceInputs i = LevelAtFifty(0.0); i.thrustReverser = 1.0; return i; }(), 0,
         KwVec3(0, 6000, -5000 - 600)},
        {"braked on the ground", [] { AvForceInputs i = LevelAtFifty(0.0); i.onGround = 1; i.brake = 1.0; return i; }(),
         0, KwVec3(0, 6000, 9400 - 3000)},
        {"half brake", [] { AvForceInputs i = LevelAtFifty(0.0); i.onGround = 1; i.brake = 0.5; return i; }(), 0,
         KwVec3(0, 6000, 9400 - 1500)},
        {"a helicopter brakes fully", [] { AvForceInputs i = LevelAtFifty(0.0); i.onGround = 1; return i; }(), 1,
         KwVec3(0, 6000, 9400 - 3000)},
        // Pitched 0.1 above the level path: the lift (Cl 0.7) stays square
        // to the path, the thrust tilts with the nose.
        {"nose 0.1 above the path", LevelAtFifty(0.1), 0,
         KwVec3(0, 21000 + 10000 * sin(0.1), 10000 * cos(0.1) - 750)},
    };
    for (const Row &r : rows) {
        AvAirplaneData d = ForceFixture();
        d.thrustReverserFactor = 0.5;
        d.isHelicopter = r.helicopter;
        AvAirplaneForces out;
        AvForceModel(d, r.in).Compute(out);
        EXPECT_NEAR(0.0, (out.aeroForce - r.expected).Length(), 1e-8) << r.what;
    }
}

}  // namespace
