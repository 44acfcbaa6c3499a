// The envelope model alone: the stall test, the load factor, the side force
// in the frame of the airflow, and the undoing of a non-finite step.

#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "world/airplane/model/avenvelopemodel.h"
#include "world/data/avunits.h"

namespace {

// CRITAOAP 0.25, CRITAOAM -0.2, MANESPD1 40 m/s; the vectored thrust points
// up at full nozzle.
AvAirplaneData EnvelopeFixture()
{
    AvAirplaneData d;
    d.criticalAOAPositive = 0.25;
    d.criticalAOANegative = -0.2;
    d.maneuverSpeed1 = 40.0;
    d.thrustDirection1.Set(0.0, 1.0, 0.0);
    return d;
}

TEST(EnvelopeModel, StallOutsideTheCriticalAngles)
{
    struct Row {
        const char *what;
        int state, helicopter;
        double aoa, speed, nozzle;
        int stateAfter;
    } rows[] = {
        {"within", AVSTATE_FLYING, 0, 0.2, 80.0, 0.0, AVSTATE_FLYING},
        {"above CRITAOAP", AVSTATE_FLYING, 0, 0.3, 80.0, 0.0, AVSTATE_STALL},
        {"below CRITAOAM", AVSTATE_FLYING, 0, -0.3, 80.0, 0.0, AVSTATE_STALL},
        {"at CRITAOAP", AVSTATE_FLYING, 0, 0.25, 80.0, 0.0, AVSTATE_FLYING},
        {"a helicopter", AVSTATE_FLYING, 1, 0.5, 80.0, 0.0, AVSTATE_FLYING},
        {"on the ground", AVSTATE_ONGROUND, 0, 0.5, 80.0, 0.0, AVSTATE_ONGROUND},
        {"hanging on an upward thrust", AVSTATE_FLYING, 0, 0.5, 30.0, 1.0, AVSTATE_FLYING},
        {"an upward thrust, too fast", AVSTATE_FLYING, 0, 0.5, 50.0, 1.0, AVSTATE_STALL},
        {"slow, thrust ahead", AVSTATE_FLYING, 0, 0.5, 30.0, 0.0, AVSTATE_STALL},
    };
    for (const Row &r : rows) {
        AvAirplaneData d = EnvelopeFixture();
        d.isHelicopter = r.helicopter;
        AvEnvelopeInputs in;
        in.angleOfAttack = r.aoa;
        in.speed = r.speed;
        in.nozzle = r.nozzle;
        AvAirplaneFlightState flight;
        flight.airplaneState = r.state;
        AvEnvelopeModel(d, in).TestStall(flight);
        EXPECT_EQ(r.stateAfter, flight.airplaneState) << r.what;
    }
}

// 1000 kg: twice its weight along the airplane's up axis is 2 g, upside
// down -2 g; the side force is the total force across the airflow.
TEST(EnvelopeModel, LoadFactorAndSideForce)
{
    struct Row {
        const char *what;
        double bank;
        KwVec3 force, velocity;
        double g, lateral;
    } rows[] = {
        {"level pull", 0.0, KwVec3(0, 2 * 9807, 0), KwVec3(0, 0, 50), 2.0, 0.0},
        {"inverted pull", KW_PI, KwVec3(0, 2 * 9807, 0), KwVec3(0, 0, 50), -2.0, 0.0},
        {"side force", 0.0, KwVec3(500, 9807, 0), KwVec3(0, 0, 50), 1.0, 500.0},
        // Sliding at 45 degrees: a force square to the path is all side
        // force, (500 + 500) / sqrt 2; one against it none.
        {"side force of a slide", 0.0, KwVec3(500, 9807, 500), KwVec3(-50, 0, 50), 1.0, 1000.0 / sqrt(2.0)},
        {"drag of a slide", 0.0, KwVec3(500, 9807, -500), KwVec3(-50, 0, 50), 1.0, 0.0},
    };
    for (const Row &r : rows) {
        AvAirplaneKinematics k;
        k.attitude = KwAttitude(0.0, 0.0, r.bank);
        k.UpdateMatrix();
        AvEnvelopeInputs in;
        in.totalMass = 1000.0;
        in.aeroForce = r.force;
        in.gravityForce.Set(0.0, -9807.0, 0.0);
        in.inverseMatrix = k.inverseMatrix;
        in.attitude = k.attitude;
        in.velocity = r.velocity;
        const AvEnvelopeModel model(AvAirplaneData(), in);
        EXPECT_NEAR(r.g, model.GetG(), 1e-12) << r.what;
        EXPECT_NEAR(r.lateral, model.GetLateralForce(), 1e-9) << r.what;
        AvAirplaneLoadHistory h;
        h.loadFactorHistory[0] = 1.5;
        h.loadFactorHistory[1] = 1.25;
        h.lateralForce = 7.0;
        model.UpdateLoadFactorAndSideForce(h);
        EXPECT_NEAR(r.g, h.loadFactorHistory[0], 1e-12) << r.what;
        EXPECT_EQ(1.5, h.loadFactorHistory[1]);
        EXPECT_EQ(1.25, h.loadFactorHistory[2]);
        EXPECT_EQ(7.0, h.previousLateralForce);
    }
    EXPECT_EQ(0.0, AvEnvelopeModel::LoadFactor(KwVec3(0, 1000, 0), KwMatrix4x4(), 0.0));
    struct Limit {
        double g;
        int out;
    } limits[] = {{4.5, 1}, {4.0, 0}, {-3.0, 0}, {-3.5, 1}};
    for (const Limit &l : limits) {
        AvEnvelopeInputs in;
        in.totalMass = 1.0;
        in.aeroForce.Set(0.0, l.g * 9.807, 0.0);
        EXPECT_EQ(l.out, AvEnvelopeModel(AvAirplaneData(), in).IsGOutOfRange()) << l.g;
    }
}

// The load factor is the up component of the whole turn of the force into
// the airplane's frame over the weight, to the last bit, the shift of a
// placement aside.
TEST(EnvelopeModel, LoadFactorIsTheTurnsUpComponent)
{
    const struct {
        const char *what;
        KwAttitude attitude;
        KwVec3 force;
    } cases[] = {
        {"level, lift up", KwAttitude(0, 0, 0), KwVec3(0, 12000, 0)},
        {"turned, pitched and banked", KwAttitude(0.7, -0.3, 1.1), KwVec3(350, 9100, -2600)},
        {"inverted, pushing", KwAttitude(-2.2, 0.4, 3.0), KwVec3(-17, -4400, 780)},
        {"a negative zero force", KwAttitude(0, 0, 0), KwVec3(-0.0, -0.0, -0.0)},
    };
    for (const auto &c : cases) {
        KwMatrix4x4 placement, inverse;
        placement.Translate(KwVec3(100, 2000, -300));
        placement.RotateByAttitude(c.attitude);
        inverse.SetRigidInverse(placement);
        KwVec3 local;
        inverse.Transform(local, c.force, 0.0);
        const double expected = local.y() / (1200.0 * avGravity);
        const double g = AvEnvelopeModel::LoadFactor(c.force, inverse, 1200.0);
        EXPECT_EQ(0, memcmp(&expected, &g, sizeof g)) << c.what << ": " << expected << " against " << g;
    }
    // An up row of ones: x, y and z taken in that order, (1 + 1e-16) + 1e-16
    // is 1, where 1 + (1e-16 + 1e-16) would be the next double up.
    KwMatrix4x4 ones;
    for (int column = 1; column <= 3; ++column) {
        ones.v(2, column) = 1.0;
    }
    EXPECT_EQ(1.0 / avGravity, AvEnvelopeModel::LoadFactor(KwVec3(1.0, 1e-16, 1e-16), ones, 1.0));
}

// A NaN anywhere in the step takes the pose back to the step start and
// clears what came of it; a finite step is left alone.
TEST(EnvelopeModel, NonFiniteStepIsUndone)
{
    AvAirplaneStatus s;
    s.previousState.position.Set(1.0, 2.0, 3.0);
    s.previousState.velocity.Set(0.0, 0.0, 40.0);
    s.position.Set(5.0, 5.0, 5.0);
    s.velocity.Set(0.0, 0.0, 41.0);
    s.pitchRate = 0.3;
    AvAirplaneControls c;
    c.elevator = 0.5;
    EXPECT_EQ(0, AvEnvelopeModel::UndoNonFiniteStep(s, c));
    EXPECT_EQ(5.0, s.position.x());

    s.yawRate = nan("");
    c.aileron = nan("");
    EXPECT_EQ(1, AvEnvelopeModel::UndoNonFiniteStep(s, c));
    EXPECT_EQ(1.0, s.position.x());
    EXPECT_EQ(40.0, s.speed);
    EXPECT_EQ(0.0, s.pitchRate);
    EXPECT_EQ(0.0, s.yawRate);
    EXPECT_EQ(0.5, c.elevator);
    EXPECT_EQ(0.0, c.aileron);
    EXPECT_EQ(1.0, s.matrix.v(1, 4));  // rebuilt at the restored position
}

}  // namespace
