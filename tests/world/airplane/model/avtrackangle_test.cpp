// The velocity's angle off the nose: the arc tangent of the velocity turned
// into the airplane's frame, remembered for the same attitude, velocity and
// coordinate-system model only.

#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwtrig.h"
#include "world/airplane/model/avtrackangle.h"

namespace {

bool SameBits(double a, double b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// The angle as the envelope and the auto rudder took it before: the turn
// and the arc tangent, asked afresh.
double Afresh(const KwAttitudeSinCos &a, const KwVec3 &v)
{
    KwVec3 local;
    a.WorldToLocal(local, v);
    return atan2(-local.x(), local.z());
}

// The model 1 nose looks along -z, model 0's along +z; a test sets one and
// restores the one before.
struct Model {
    int before = KwCoordinateSystemModel;
    explicit Model(int model)
    {
        KwCoordinateSystemModel = model;
    }
    ~Model()
    {
        KwCoordinateSystemModel = before;
    }
};

TEST(AvTrackAngle, TheVelocitysAngleOffTheNose)
{
    Model restore(0);
    const double quarter = KW_PI / 2.0;
    const struct {
        const char *what;
        KwAttitude attitude;
        KwVec3 velocity;
        double angle;  // by hand: atan2(-x, z) in the airplane's frame
    } cases[] = {
        {"half left off the level nose", KwAttitude(0, 0, 0), KwVec3(-10, 0, 10), KW_PI / 4.0},
        {"straight ahead", KwAttitude(0, 0, 0), KwVec3(0, 0, 10), 0.0},
        {"nose turned toward -x, flying along it", KwAttitude(quarter, 0, 0), KwVec3(-10, 0, 0), 0.0},
        {"nose toward -x, flying along +z: from its right", KwAttitude(quarter, 0, 0), KwVec3(0, 0, 10), -quarter},
        // The bank turns the world down onto the frame's -x: (0, -10, 10) is (-10, 0, 10) there.
        {"banked a quarter turn, sinking", KwAttitude(0, 0, quarter), KwVec3(0, -10, 10), KW_PI / 4.0},
    };
    for (int round = 0; round < 2; ++round) {  // the second round answers from what it kept
        for (const auto &c : cases) {
            const KwAttitudeSinCos a(c.attitude);
            const double angle = AvTrackAngleOffNose(a, c.velocity);
            EXPECT_NEAR(c.angle, angle, 1e-12) << c.what;
            EXPECT_TRUE(SameBits(Afresh(a, c.velocity), angle)) << c.what << ", round " << round;
        }
    }
    // The same attitude and velocity in the other model: the nose toward +x.
    const KwAttitudeSinCos turned(KwAttitude(quarter, 0, 0));
    KwCoordinateSystemModel = 1;
    EXPECT_NEAR(quarter, AvTrackAngleOffNose(turned, KwVec3(0, 0, 10)), 1e-12) << "model 1";
    KwCoordinateSystemModel = 0;
    EXPECT_NEAR(-quarter, AvTrackAngleOffNose(turned, KwVec3(0, 0, 10)), 1e-12) << "model 0 again";
    // +0 and -0 are different bits, and turn to arc tangents of both signs.
    const KwAttitudeSinCos level(KwAttitude(0, 0, 0));
    EXPECT_TRUE(SameBits(Afresh(level, KwVec3(0.0, 0, -10)), AvTrackAngleOffNose(level, KwVec3(0.0, 0, -10))));
    EXPECT_TRUE(SameBits(Afresh(level, KwVec3(-0.0, 0, -10)), AvTrackAngleOffNose(level, KwVec3(-0.0, 0, -10))));
}

struct Pose {
    const char *what;
    KwAttitude attitude;
    KwVec3 velocity;
};

// Poses that share the heading and the level velocity share a place; the
// angle kept for one is never the answer for another. Each angle here is
// the turn and this system's arc tangent asked afresh.
TEST(AvTrackAngle, PosesSharingAPlaceKeepTheirOwnAngles)
{
    Model restore(0);
    const double eighth = KW_PI / 4.0;
    const Pose cases[] = {
        {"level", KwAttitude(0.3, 0, 0), KwVec3(-10, 0, 10)},
        {"pitched up", KwAttitude(0.3, eighth, 0), KwVec3(-10, 0, 10)},
        {"banked", KwAttitude(0.3, 0, eighth), KwVec3(-10, 0, 10)},
        {"pitched up and climbing", KwAttitude(0.3, eighth, 0), KwVec3(-10, 5, 10)},
    };
    const int n = sizeof cases / sizeof cases[0];
    double afresh[n];
    for (int i = 0; i < n; ++i) {
        KwVec3 local;
        KwAttitudeSinCos(cases[i].attitude).WorldToLocal(local, cases[i].velocity);
        afresh[i] = KwAtan2(-local.x(), local.z());
        for (int j = 0; j < i; ++j) {
            ASSERT_NE(afresh[j], afresh[i]) << cases[j].what << " and " << cases[i].what;
        }
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < n; ++i) {
            const KwAttitudeSinCos a(cases[i].attitude);
            EXPECT_TRUE(SameBits(afresh[i], AvTrackAngleOffNose(a, cases[i].velocity)))
                << cases[i].what << ", round " << round;
        }
    }
}

}  // namespace
