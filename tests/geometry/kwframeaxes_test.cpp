// The axes of a frame looking along a vector, found without its angles,
// are the ones the attitude aligned to that vector turns to.

#include "geometry/kwframeaxes.h"

#include <math.h>

#include <gtest/gtest.h>

#include "geometry/kwattitudesincos.h"
#include "tests/geometry/geotest.h"

namespace {

using geotest::ModelScope;

const double kNear = 1.0e-12;

void ExpectNear(const KwVec3 &expected, const KwVec3 &got)
{
    EXPECT_NEAR(expected.x(), got.x(), kNear);
    EXPECT_NEAR(expected.y(), got.y(), kNear);
    EXPECT_NEAR(expected.z(), got.z(), kNear);
}

// Worked by hand: level along the forward axis, banked 30 degrees, the up
// vector leans to -x by sin 30 in both models (the right axis is +x in
// model 0 looking along +z and in model 1 looking along -z).
TEST(KwFrameAxes, BankedUpByHand)
{
    const double s = 0.5, c = sqrt(3.0) / 2.0;
    for (int model = 0; model < 2; ++model) {
        ModelScope scope(model);
        KwVec3 up;
        ASSERT_EQ(1, KwBankedUpAxis(up, KwVec3(0.0, 0.0, model == 0 ? 2.0 : -2.0), s, c));
        ExpectNear(KwVec3(-0.5, c, 0.0), up);
    }
    // Pitched up 45 degrees along +z, unbanked: up leans back to -z.
    ModelScope scope(0);
    KwVec3 up;
    ASSERT_EQ(1, KwBankedUpAxis(up, KwVec3(0.0, 1.0, 1.0), 0.0, 1.0));
    ExpectNear(KwVec3(0.0, sqrt(0.5), -sqrt(0.5)), up);
}

TEST(KwFrameAxes, AgreeWithTheAlignedAttitude)
{
    const KwVec3 forwards[] = {KwVec3(0.3, -0.2, 0.9), KwVec3(-5.0, 1.0, -2.0), KwVec3(0.0, -0.999, 0.04),
                               KwVec3(1.0, 0.0, 0.0), KwVec3(-0.01, 0.3, -0.7)};
    const double banks[] = {0.0, 0.7, -2.5, 3.1};
    for (int model = 0; model < 2; ++model) {
        ModelScope scope(model);
        for (const KwVec3 &f : forwards) {
            for (double b : banks) {
                KwAttitudeSinCos a;
                a.AlignToForward(f);
                a.SetB(b);
                KwVec3 expectedUp, up, expectedDepth, depth;
                a.ComputeUp(expectedUp);
                ASSERT_EQ(1, KwBankedUpAxis(up, f, sin(b), cos(b)));
                ExpectNear(expectedUp, up);
                // A depth is the z of a vector in the frame, whatever the bank.
                const KwVec3 v(2.0, -3.0, 5.0);
                a.WorldToLocal(expectedDepth, v);
                ASSERT_EQ(1, KwDepthAxis(depth, f));
                EXPECT_NEAR(expectedDepth.z(), KwDot3(v, depth), 1.0e-11);
            }
        }
    }
}

// Where the vector gives no direction, or no heading, or the model is not
// known, nothing is set and the caller goes through the attitude.
TEST(KwFrameAxes, RefusedWithoutADirection)
{
    const struct
    {
        int model;
        KwVec3 forward;
        int depth, up;
    } cases[] = {
        {0, KwVec3(0.0, 0.0, 0.0), 0, 0},
        {1, KwVec3(0.0, 1.0e-6, 0.0), 0, 0},
        {0, KwVec3(0.0, 3.0, 0.0), 1, 0},
        {1, KwVec3(1.0e-8, -1.0, 0.0), 1, 0},
        {2, KwVec3(0.0, 0.0, 1.0), 0, 0},
    };
    for (const auto &c : cases) {
        ModelScope scope(c.model);
        const KwVec3 kept(7.0, 8.0, 9.0);
        KwVec3 depth = kept, up = kept;
        EXPECT_EQ(c.depth, KwDepthAxis(depth, c.forward));
        EXPECT_EQ(c.up, KwBankedUpAxis(up, c.forward, 0.0, 1.0));
        if (c.depth == 0) {
            ExpectNear(kept, depth);
        }
        ExpectNear(kept, up);
    }
}

}  // namespace
