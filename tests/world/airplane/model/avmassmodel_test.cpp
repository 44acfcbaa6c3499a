// The mass model alone: the weapons' fixed masses, the payload and smoke
// oil, the fuel burned and the weight force.

#include <cmath>

#include <gtest/gtest.h>

#include "world/airplane/model/avmassmodel.h"

namespace {

// 2 x 90 + 150 + 300 + 2 x 250 + 120 + 4 x 10 = 1290 kg of weapons, 100 kg
// payload and 50 kg smoke oil; 500 kg fuel and 3000 kg empty.
TEST(MassModel, WeaponsPayloadFuelAndWeight)
{
    AvAirplaneData d;
    d.weightClean = 3000.0;
    d.weightFuel = 800.0;
    AvMassInputs in;
    in.numAIM9 = 2;
    in.numAIM120 = 1;
    in.numAGM65 = 1;
    in.numB500 = 2;
    in.numB250 = 1;
    in.numRocket = 4;
    in.smokeOil = 50.0;
    AvAirplaneMassState s;
    s.payload = 100.0;
    s.fuel = 500.0;
    const AvMassModel model(d, in);
    EXPECT_DOUBLE_EQ(1440.0, model.GetPayloadWeight(s));
    EXPECT_DOUBLE_EQ(4940.0, model.GetTotalWeight(s));
    EXPECT_DOUBLE_EQ(3500.0, model.GetFuelPlusEmptyWeight(s));
    model.UpdateMassAndGravity(s);
    EXPECT_DOUBLE_EQ(4940.0, s.mass);
    EXPECT_DOUBLE_EQ(-4940.0 * 9.807, s.gravityForce.y());
    EXPECT_EQ(0.0, s.gravityForce.x());
    model.FillFuel(s);
    EXPECT_EQ(800.0, s.fuel);
}

// The tank loses rate x dt and never goes below empty; what is left below
// the tolerance (1e-5 kg) counts as empty.
TEST(MassModel, FuelBurn)
{
    struct Row {
        double fuel, rate, dt, expected;
    } rows[] = {
        {10.0, 0.5, 2.0, 9.0},     {1.0, 2.0, 0.25, 0.5},  {0.5, 2.0, 0.5, 0.0},
        {0.5 + 1e-7, 2.0, 0.25, 0.0}, {0.5, 0.0, 1.0, 0.5},
    };
    for (const Row &r : rows) {
        AvAirplaneMassState s;
        s.fuel = r.fuel;
        AvMassModel(AvAirplaneData(), AvMassInputs()).BurnFuel(s, r.rate, r.dt);
        EXPECT_DOUBLE_EQ(r.expected, s.fuel) << r.fuel << " at " << r.rate;
    }
}

// Without weapons the payload weight is still the full sum's: the payload
// and the smoke oil added to the +0 of the weapons, so two negative zeros
// give +0.
TEST(MassModel, PayloadWithoutWeapons)
{
    struct Row {
        int rockets;
        double payload, smokeOil, expected;
    } rows[] = {
        {0, 100.0, 50.0, 150.0}, {0, 0.0, 0.0, 0.0}, {0, -0.0, -0.0, 0.0}, {1, -0.0, -0.0, 10.0},
        {0, 0.1, 0.2, 0.1 + 0.2},
    };
    for (const Row &r : rows) {
        AvMassInputs in;
        in.numRocket = r.rockets;
        in.smokeOil = r.smokeOil;
        AvAirplaneMassState s;
        s.payload = r.payload;
        const double w = AvMassModel(AvAirplaneData(), in).GetPayloadWeight(s);
        EXPECT_EQ(r.expected, w) << r.payload << " and " << r.smokeOil;
        EXPECT_FALSE(std::signbit(w)) << r.payload << " and " << r.smokeOil;
    }
}

}  // namespace
