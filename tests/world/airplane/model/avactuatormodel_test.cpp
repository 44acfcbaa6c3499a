// The actuator model alone: each position moves toward its setting at its
// own rate and never past it; the engine of a wreck stays at 0 and a stopped
// engine is cut. Expected values worked out by hand from the rates.

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "world/airplane/model/avactuatormodel.h"

namespace {

const double kActuatorPi = KW_PI;

// Every setting at 1 from positions at 0 (the gear from 1 toward 0): after
// 0.1 s each position has moved by its rate x 0.1.
TEST(ActuatorModel, EachPositionRampsAtItsRate)
{
    AvAirplaneData data;  // retractable gear, spoilers
    AvActuatorInputs in;
    AvAirplaneControls &c = in.settings;
    c.landingGearControl = 0.0;
    c.brakeControl = c.spoilerControl = c.throttleControl = c.flapControl = 1.0;
    c.variableGeometryWingControl = c.thrustVectorControl = c.thrustReverserControl = c.bombBayDoorControl = 1.0;
    AvAirplaneSurfaces s;
    KwArray<AvTurretState> turrets;
    AvActuatorModel(data, in).Ramp(s, turrets, 0.1);

    struct Row {
        const char *what;
        double got, expected;
    } rows[] = {
        {"gear 1 - 0.5 x 0.1", s.landingGear, 0.95}, {"brake 2 x 0.1", s.brake, 0.2},
        {"spoiler 0.5 x 0.1", s.spoiler, 0.05},     {"throttle 2 x 0.1", s.throttle, 0.2},
        {"flap 0.5 x 0.1", s.flap, 0.05},           {"wing 0.2 x 0.1", s.variableGeometryWing, 0.02},
        {"nozzle 1 x 0.1", s.nozzle, 0.1},          {"reverser 1 x 0.1", s.thrustReverser, 0.1},
        {"bomb bay 0.1 / 3", s.bombBayDoor, 0.1 / 3.0},
        // (0.2 + 0.1) x 2 pi x 0.1, and the turn of every step
        {"propeller", s.propellerAngle, 0.06 * kActuatorPi + 0.02 * kActuatorPi},
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(r.expected, r.got, 1e-12) << r.what;
    }
}

TEST(ActuatorModel, ApproachStopsAtTheTarget)
{
    struct Row {
        double target, current, rate, dt, expected;
    } rows[] = {
        {1.0, 0.0, 0.5, 0.1, 0.05},  {1.0, 0.98, 0.5, 0.1, 1.0}, {0.0, 0.3, 2.0, 0.1, 0.1},
        {0.0, 0.1, 2.0, 0.1, 0.0},   {0.4, 0.4, 9.0, 1.0, 0.4},  {-1.0, 0.0, 1.0, 0.25, -0.25},
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(r.expected, AvActuatorModel::Approach(r.target, r.current, r.rate, r.dt), 1e-15)
            << r.current << " toward " << r.target;
    }
}

// A fixed gear stays down and an airplane without spoilers keeps them in,
// whatever the settings say; turrets turn at their own rates, and only those
// the data defines.
TEST(ActuatorModel, FixedPartsAndTurrets)
{
    AvAirplaneData data;
    data.hasRetractableGear = 0;
    data.hasSpoiler = 0;
    AvTurret t;
    t.headingRate = kActuatorPi;
    t.pitchRate = kActuatorPi / 2.0;
    data.turrets.Append(t);
    AvActuatorInputs in;
    in.settings.landingGearControl = 0.0;
    in.settings.spoilerControl = 1.0;
    AvAirplaneSurfaces s;
    s.spoiler = 0.5;
    KwArray<AvTurretState> turrets;
    AvTurretState a, b;
    a.targetHeading = 1.0;
    a.targetPitch = -1.0;
    b.targetHeading = 1.0;
    turrets.Append(a);
    turrets.Append(b);
    AvActuatorModel(data, in).Ramp(s, turrets, 0.1);
    EXPECT_EQ(1.0, s.landingGear);
    EXPECT_EQ(0.0, s.spoiler);
    EXPECT_NEAR(0.1 * kActuatorPi, turrets[0].heading, 1e-15);
    EXPECT_NEAR(-0.05 * kActuatorPi, turrets[0].pitch, 1e-15);
    EXPECT_EQ(0.0, turrets[1].heading);  // beyond the data's turrets
}

// The final states hold the throttle at 0 (the propeller turns on idle);
// a stopped engine loses throttle and afterburner at once, a running one
// keeps them; the afterburner follows its setting without a ramp.
TEST(ActuatorModel, EngineOfAWreckAndAStoppedEngine)
{
    const int finals[] = {AVSTATE_DEAD, AVSTATE_DEADSPIN, AVSTATE_DEADFLATSPIN, AVSTATE_OVERRUN};
    AvAirplaneData data;
    for (int state : finals) {
        AvActuatorInputs in;
        in.settings.throttleControl = 1.0;
        in.airplaneState = state;
        AvAirplaneSurfaces s;
        s.throttle = 0.5;
        KwArray<AvTurretState> none;
        AvActuatorModel(data, in).Ramp(s, none, 0.1);
        EXPECT_EQ(0.0, s.throttle) << state;
        EXPECT_NEAR(0.02 * kActuatorPi + 0.02 * kActuatorPi, s.propellerAngle, 1e-12) << state;
    }
    struct Row {
        int stopped;
        double throttle;
        int afterburner;
    } rows[] = {{1, 0.0, 0}, {0, 0.8, 1}};
    for (const Row &r : rows) {
        AvActuatorInputs in;
        in.engineStopped = r.stopped;
        AvAirplaneSurfaces s;
        s.throttle = 0.8;
        s.afterburnerOn = 1;
        AvActuatorModel(data, in).CutStoppedEngine(s);
        EXPECT_EQ(r.throttle, s.throttle) << r.stopped;
        EXPECT_EQ(r.afterburner, s.afterburnerOn) << r.stopped;
    }
    AvActuatorInputs in;
    in.settings.afterburnerControl = 1;
    AvAirplaneSurfaces s;
    AvActuatorModel(data, in).EngageAfterburner(s);
    EXPECT_EQ(1, s.afterburnerOn);
}

}  // namespace
