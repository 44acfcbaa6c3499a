// The air-data model alone: speed, angle of attack and sideslip of the
// airflow in the airplane's frame, the density and the Mach number of the
// standard atmosphere. Angles worked out by hand: atan(0.1) = 0.0996687.

#include <math.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "world/airplane/model/avairdatamodel.h"

namespace {

const double kAirAtanTenth = 0.09966865249116204;

AvAirDataInputs AirDataInputs(const KwVec3 &velocity, double pitch, int onGround, double altitude)
{
    AvAirplaneKinematics k;
    k.attitude = KwAttitude(0.0, pitch, 0.0);
    k.UpdateMatrix();
    AvAirDataInputs in;
    in.velocity = velocity;
    in.inverseMatrix = k.inverseMatrix;
    in.onGround = onGround;
    in.altitude = altitude;
    return in;
}

TEST(AirDataModel, AnglesOfTheAirflow)
{
    struct Row {
        const char *what;
        KwVec3 velocity;
        double pitch;
        int onGround;
        double speed, horizontalSpeed, aoa, sideslip;
    } rows[] = {
        {"straight ahead", KwVec3(0, 0, 50), 0.0, 0, 50.0, 50.0, 0.0, 0.0},
        {"sinking 1 in 10", KwVec3(0, -5, 50), 0.0, 0, sqrt(2525.0), 50.0, kAirAtanTenth, 0.0},
        {"sliding right 1 in 10", KwVec3(5, 0, 50), 0.0, 0, sqrt(2525.0), sqrt(2525.0), 0.0, kAirAtanTenth},
        {"nose 0.1 above a level path", KwVec3(0, 0, 50), 0.1, 0, 50.0, 50.0, 0.1, 0.0},
        // Backward in the air the flow comes from behind the tail ...
        {"flying backward", KwVec3(0, -1, -10), 0.0, 0, sqrt(101.0), 10.0, KW_PI - kAirAtanTenth, KW_PI},
        // ... on the ground it is seen from behind: the nose-down sense flips.
        {"rolling backward", KwVec3(0, -1, -10), 0.0, 1, sqrt(101.0), 10.0, -kAirAtanTenth, 0.0},
        {"at rest", KwVec3(0.1, 0.1, 0.1), 0.0, 0, sqrt(0.03), sqrt(0.02), 0.0, 0.0},
    };
    for (const Row &r : rows) {
        AvAirplaneAirData air;
        AvAirDataModel(AirDataInputs(r.velocity, r.pitch, r.onGround, 0.0)).Update(air);
        EXPECT_NEAR(r.speed, air.speed, 1e-12) << r.what;
        EXPECT_NEAR(r.horizontalSpeed, air.horizontalSpeed, 1e-12) << r.what;
        EXPECT_NEAR(r.aoa, air.angleOfAttack, 1e-12) << r.what;
        EXPECT_NEAR(r.sideslip, air.sideslip, 1e-12) << r.what;
    }
}

// Densities and speeds of sound of the standard atmosphere's table.
TEST(AirDataModel, DensityAndMachNumberAtAltitude)
{
    struct Row {
        double altitude, speed, density, mach;
    } rows[] = {
        {0.0, 340.294, 1.224991, 1.0},
        {2000.0, 332.4365 / 2.0, 1.0220565, 0.5},
        {10000.0, 3.0 * 301.566, 0.4149935, 3.0},
    };
    for (const Row &r : rows) {
        const AvAirDataModel model(AirDataInputs(KwVec3(0, 0, r.speed), 0.0, 0, r.altitude));
        AvAirplaneAirData air;
        model.Update(air);
        EXPECT_NEAR(r.density, air.airDensity, 1e-9) << r.altitude;
        EXPECT_NEAR(r.mach, model.GetMachNumber(air), 1e-12) << r.altitude;
    }
}

}  // namespace
