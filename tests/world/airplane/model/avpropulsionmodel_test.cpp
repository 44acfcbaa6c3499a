// The propulsion model alone: jet and propeller thrust, the vectored
// direction, the fuel flow and the thrust-weight ratio, each row worked out
// by hand from the formulas of the engine (avpropulsionmodel.h).

#include <math.h>

#include <gtest/gtest.h>

#include "world/airplane/model/avpropulsionmodel.h"

namespace {

// Only the figures set here differ from the defaults of AvAirplaneData, so the jet rows count on
// the default isJet and afterburner flag; the propeller has to clear both. The 30000 N between the
// two thrusts are the part the throttle scales once the afterburner is lit.
AvAirplaneData FixtureJet()
{
    AvAirplaneData d;
    d.thrustMilitary = 50000.0;
    d.thrustAfterburner = 80000.0;
    d.fuelMilitary = 0.5;
    d.fuelAfterburner = 3.0;
    return d;
}

// 120 kW, efficiency 0.8, PROPVMIN 20 m/s; the slope of the low-speed
// tangent -0.8 x 120000 / 20^2 = -240.
AvAirplaneData FixturePropeller()
{
    AvAirplaneData d;
    d.isJet = 0;
    d.hasAfterburner = 0;
    d.thrustMilitary = 120000.0;
    d.propellerEfficiency = 0.8;
    d.propellerMinSpeed = 20.0;
    // The slope is entered by hand, not derived from the three figures above. Whoever changes one
    // of them has to work it out again, or the rows at rest no longer fit.
    d.propellerLowSpeedSlope = -240.0;
    return d;
}

TEST(PropulsionModel, ThrustOfJetAndPropeller)
{
    // Throttle, altitude, speed and afterburner go to GetThrust as arguments, so one default set
    // of inputs serves all the rows.
    const AvPropulsionInputs in;
    const AvAirplaneData jet = FixtureJet(), prop = FixturePropeller();
    struct Row {
        const char *what;
        // A reference, not a copy: jet and prop have to outlive the rows.
        const AvAirplaneData &data;
        double throttle, altitude, speed;
        int afterburner;
        double expected;
    } rows[] = {
        {"jet, half throttle", jet, 0.5, 0.0, 100.0, 0, 25000.0},
        {"jet, half afterburner: 50000 + 0.5 x 30000", jet, 0.5, 0.0, 100.0, 1, 65000.0},
        {"jet at 10000 m: factor 0.7", jet, 1.0, 10000.0, 250.0, 0, 35000.0},
        {"propeller above PROPVMIN: 120000 x 0.8 / 60", prop, 1.0, 0.0, 60.0, 0, 1600.0},
        {"propeller at PROPVMIN: 0.8 x 120000 / 20", prop, 1.0, 0.0, 20.0, 0, 4800.0},
        {"propeller at rest: 4800 + 20 x 240", prop, 1.0, 0.0, 0.0, 0, 9600.0},
        {"propeller, half throttle at rest", prop, 0.5, 0.0, 0.0, 0, 4800.0},
        {"propeller at 2000 m: density ratio 1.0220565 / 1.224991", prop, 1.0, 2000.0, 60.0, 0,
         1600.0 * 1.0220565 / 1.224991},
    };
    for (const Row &r : rows) {
        // The tolerance is relative because the thrusts run from 1600 to 65000; a row that expects
        // 0 would leave no room for rounding.
        EXPECT_NEAR(r.expected, AvPropulsionModel(r.data, in).GetThrust(r.throttle, r.altitude, r.speed, r.afterburner),
                    1e-9 * r.expected)
            << r.what;
    }
}

TEST(PropulsionModel, DirectionFlowAndRatio)
{
    AvAirplaneData d = FixtureJet();
    d.thrustDirection0.Set(0.0, 0.0, 1.0);
    d.thrustDirection1.Set(0.0, 1.0, 0.0);
    // Half nozzle expects a vector of length 1, not the plain average (0, 0.5, 0.5) of length
    // 0.707. Without vectoring the nozzle is ignored and the first direction holds.
    struct Row {
        int vectoring;
        double nozzle;
        KwVec3 expected;
    } rows[] = {
        {1, 0.0, KwVec3(0, 0, 1)},
        {1, 1.0, KwVec3(0, 1, 0)},
        {1, 0.5, KwVec3(0, sqrt(0.5), sqrt(0.5))},
        {0, 1.0, KwVec3(0, 0, 1)},
    };
    for (const Row &r : rows) {
        d.thrustVectoring = r.vectoring;
        AvPropulsionInputs in;
        in.nozzle = r.nozzle;
        KwVec3 t;
        AvPropulsionModel(d, in).GetThrustDirection(t);
        EXPECT_NEAR(0.0, (t - r.expected).Length(), 1e-12) << r.vectoring << " " << r.nozzle;
    }

    AvPropulsionInputs in;
    in.throttle = 0.6;
    EXPECT_DOUBLE_EQ(0.3, AvPropulsionModel(d, in).GetFuelFlow());  // 0.5 kg/s x 0.6
    in.afterburnerOn = 1;
    // The throttle is still 0.6, yet the whole afterburner flow is expected: it does not scale
    // with the throttle as the dry flow does.
    EXPECT_DOUBLE_EQ(3.0, AvPropulsionModel(d, in).GetFuelFlow());
    // Here too the full 80000 N count in spite of the 0.6 throttle: 80000 / 78456 is about 1.02. A
    // propeller airplane answers 0.
    EXPECT_DOUBLE_EQ(80000.0 / (8000.0 * 9.807), AvPropulsionModel(d, in).GetThrustWeightRatio(8000.0));
    EXPECT_EQ(0.0, AvPropulsionModel(FixturePropeller(), in).GetThrustWeightRatio(8000.0));
}

}  // namespace
