// The airframe's gear points placed by a matrix: the bound under the
// lowest of them, on gear points 1 m below the origin (main wheels at x = -2
// and 2, z = -1, the nose wheel at z = 3: a reach of 4 m, 3.16 m straight).

#include <math.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "tests/world/airplane/model/modelfixtures.h"
#include "world/airplane/model/avairframegeometry.h"
#include "world/airplane/avairplanestatus.h"

namespace {

const double kDeg = KW_PI / 180.0;

double LowestGearHeight(const AvAirplaneData &d, const KwMatrix4x4 &m)
{
    const KwVec3 *gear[3] = {&d.wheelGear, &d.leftGear, &d.rightGear};
    double lowest = 1.0e300;
    for (const KwVec3 *g : gear) {
        KwVec3 w;
        m.Transform(w, *g, 1.0);
        lowest = fmin(lowest, w.y());
    }
    return lowest;
}

// The bound is the height less the reach, whatever the attitude, and never
// above the lowest point: 2 m below it level (the wheels hang 1 m down),
// 2 m on its side (a main wheel 2 m down), 0.84 m with the nose wheel
// pointing straight down (3.16 m).
TEST(AirframeGeometry, LowestGearBound)
{
    const AvAirplaneData d = aerotest::GearOneMetreDown();
    struct Row {
        double y, bank, pitch, lowest;
    } rows[] = {
        {10.0, 0.0, 0.0, 9.0},
        {10.0, 90.0, 0.0, 8.0},
        {10.0, 0.0, -71.56505117707799, 10.0 - sqrt(10.0)},
        {-500.0, 180.0, 0.0, -499.0},
        {1000.0, 35.0, 60.0, 0.0},  // lowest not checked
    };
    for (const Row &r : rows) {
        AvAirplaneKinematics k;
        k.position.Set(3.0, r.y, -7.0);
        k.attitude = KwAttitude(1.0, r.pitch * kDeg, r.bank * kDeg);
        k.UpdateMatrix();
        const double bound = AvAirframeGeometry(d).GetLowestGearBound(k.matrix);
        EXPECT_NEAR(r.y - 4.0, bound, 1e-5) << r.y << " " << r.bank << " " << r.pitch;
        EXPECT_LT(bound, LowestGearHeight(d, k.matrix)) << r.y << " " << r.bank << " " << r.pitch;
        if (r.lowest != 0.0) {
            EXPECT_NEAR(r.lowest, LowestGearHeight(d, k.matrix), 1e-9) << r.y << " " << r.bank;
        }
    }
    for (int i = 0; i < 3; ++i) {
        AvAirplaneData bad = d;
        KwVec3 *gear[3] = {&bad.wheelGear, &bad.leftGear, &bad.rightGear};
        gear[i]->SetX(NAN);
        EXPECT_TRUE(isnan(AvAirframeGeometry(bad).GetLowestGearBound(KwMatrix4x4()))) << i;
    }
}

}  // namespace
