#include "world/airplane/avatmosphere.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct Row {
    double altitudeM;
    double density;
    double thrustFactor;
    double speedOfSound;
};

// Breakpoints of the published tables, points between them worked out by
// hand, and the ends of each table.
const Row kRows[] = {
    {0.0, 1.224991, 1.0, 340.294},
    {4000.0, 0.819122, 1.0, 324.579},
    {8000.0, 0.529999, 0.8, 308.063},
    {12000.0, 0.299988, 0.6, 295.069},
    {16000.0, 0.153, 0.3, 295.069},
    {2000.0, 1.0220565, 1.0, 332.4365},
    {10000.0, 0.4149935, 0.7, 301.566},
    {18000.0, 0.1189955, 0.15, 295.069},
    {20000.0, 0.084991, 0.0, 295.069},
    {35999.0, 0.084991, 0.0, 295.069},
    {36000.0, 0.0, 0.0, 295.069},
    {50000.0, 0.0, 0.0, 295.069},
    // Below sea level the first segment goes on down to -4000 m ...
    {-2000.0, 1.4279255, 1.0, 348.1515},
    // ... and from there down the sea-level entry holds.
    {-4000.0, 1.224991, 1.0, 340.294},
    {-1.0e6, 1.224991, 1.0, 340.294},
};

TEST(AvAtmosphere, TablesAtAndBetweenTheirBreakpoints)
{
    for (const Row &r : kRows) {
        EXPECT_NEAR(r.density, AvGetAirDensity(r.altitudeM), 1e-9) << r.altitudeM;
        EXPECT_NEAR(r.thrustFactor, AvGetAltitudeThrustFactor(r.altitudeM), 1e-9) << r.altitudeM;
        EXPECT_NEAR(r.speedOfSound, AvGetSpeedOfSound(r.altitudeM), 1e-9) << r.altitudeM;
    }
}

TEST(AvAtmosphere, SeaLevelDensityIsTheFirstEntry)
{
    EXPECT_EQ(1.224991, AvGetSeaLevelAirDensity());
    EXPECT_EQ(AvGetAirDensity(0.0), AvGetSeaLevelAirDensity());
}

TEST(AvAtmosphere, AltitudesOutsideEveryRangeStayFinite)
{
    const double huge[] = {1.0e300, -1.0e300, std::nan("")};
    for (double h : huge) {
        double d = AvGetAirDensity(h);
        EXPECT_TRUE(d == 0.0 || d == 1.224991) << h;
        EXPECT_GT(AvGetSpeedOfSound(h), 290.0) << h;
    }
}

}  // namespace
