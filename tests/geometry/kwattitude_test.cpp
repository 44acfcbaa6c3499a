/*
 * Checks the attitude and rotation types against axes worked out by hand and against each other.
 * Each attitude test first sets the coordinate model through a ModelScope, since the same three
 * angles give different axes in models 0 and 1. Fixed cases pin down the signs; random attitudes
 * then tie the vector conversions, matrix forms, re-alignment and own-axis turns together, so an
 * error in one shows as a disagreement. The rotation tests set no model.
 */
#include "geometry/kwattitude.h"

#include <math.h>

#include <gtest/gtest.h>

#include "geometry/kwmatrix.h"
#include "tests/geometry/geotest.h"

namespace {

using geotest::ModelScope;
using geotest::Near;

// Angles equal up to whole turns.
::testing::AssertionResult SameAngle(double a, double b, double eps)
{
    // remainder gives the difference nearest to zero, so angles on either side of the half turn
    // compare as close: 3.1 and -3.1 differ by 6.2, which becomes about -0.083.
    double d = remainder(a - b, 2 * geotest::kPi);
    if (fabs(d) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " vs " << b;
}

KwAttitude RandomAttitude(geotest::Random &rnd, double pitchLimit)
{
    // Three separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in another order, and the same seed would give other attitudes.
    double h = rnd.Uniform(-geotest::kPi, geotest::kPi);
    double p = rnd.Uniform(-pitchLimit, pitchLimit);
    double b = rnd.Uniform(-geotest::kPi, geotest::kPi);
    return KwAttitude(h, p, b);
}

TEST(KwAttitude, ForwardAndUpByModel)
{
    // A quarter turn of one angle at a time makes each expected axis a plain unit vector. Forward
    // starts as +Z in model 0 and -Z in model 1; in both, heading takes it to -X, pitch takes it
    // to +Y, and bank takes up to -X.
    const double q = geotest::kPi / 2;
    struct Row {
        int model;
        KwAttitude att;
        KwVec3 forward;
        KwVec3 up;
    } rows[] = {
        {0, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {1, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {0, {q, 0, 0}, {-1, 0, 0}, {0, 1, 0}},  {1, {q, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
        {0, {0, q, 0}, {0, 1, 0}, {0, 0, -1}},  {1, {0, q, 0}, {0, 1, 0}, {0, 0, 1}},
        {0, {0, 0, q}, {0, 0, 1}, {-1, 0, 0}},  {1, {0, 0, q}, {0, 0, -1}, {-1, 0, 0}},
    };
    for (const Row &r : rows) {
        ModelScope scope(r.model);
        KwVec3 f, u;
        r.att.ComputeForward(f);
        r.att.ComputeUp(u);
        EXPECT_TRUE(Near(r.forward, f, 1e-15)) << "model " << r.model;
        EXPECT_TRUE(Near(r.up, u, 1e-15)) << "model " << r.model;
    }
}

// The conversions, the matrix forms and the re-alignment agree with each other
// for many attitudes in both models.
TEST(KwAttitude, RandomAttitudeProperties)
{
    geotest::Random rnd(20261217);
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        for (int i = 0; i < 2000; ++i) {
            KwAttitude att = RandomAttitude(rnd, geotest::kPi / 2);
            KwVec3 v = rnd.Vec3(-10.0, 10.0);
            KwVec3 world, back;
            att.LocalToWorld(world, v);
            att.WorldToLocal(back, world);
            ASSERT_TRUE(Near(v, back, 1e-12)) << "model " << model << " i " << i;
            // The round trip alone would also pass if one way stretched the vector and the other
            // shrank it.
            EXPECT_NEAR(v.Length(), world.Length(), 1e-12);

            // Source and destination are one object here, so the conversion must not overwrite a
            // component that it still has to read.
            KwVec3 inPlace = v;
            att.LocalToWorld(inPlace, inPlace);
            ASSERT_TRUE(Near(world, inPlace, 0.0));
            ASSERT_TRUE(Near(world, att * v, 0.0));

            KwMatrix4x4 m4(0);
            att.GetMatrix(m4);
            KwMatrix3x3 m3(0);
            att.GetMatrix(m3);
            ASSERT_TRUE(Near(world, m4 * v, 1e-12)) << "model " << model << " i " << i;
            ASSERT_TRUE(Near(world, m3 * v, 1e-12)) << "model " << model << " i " << i;
            KwMatrix4x4 m(1);
            m.Translate(1.0, 2.0, 3.0);
            // The step added last acts first on a vector: v is moved by v to 2v, turned to twice
            // world, then moved by (1, 2, 3).
            m.RotateByAttitudeReturning(att).Translate(v);
            ASSERT_TRUE(Near(world + KwVec3(1, 2, 3) + world, m * v, 1e-11));
        }
    }
}

TEST(KwAttitude, AlignToForwardAndUpGivesAttitudeBack)
{
    geotest::Random rnd(77);
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        for (int i = 0; i < 2000; ++i) {
            // Kept 0.01 short of the vertical: straight up or down, heading and bank turn about
            // the same line, and the two axes no longer tell them apart.
            KwAttitude att = RandomAttitude(rnd, geotest::kPi / 2 - 0.01);
            KwVec3 f, u;
            att.ComputeForward(f);
            att.ComputeUp(u);
            KwAttitude back(9, 9, 9);
            EXPECT_EQ(1, back.AlignToForwardAndUp(f * 3.0, u * 0.5));  // lengths do not matter
            ASSERT_TRUE(SameAngle(att.h(), back.h(), 1e-9)) << "model " << model << " i " << i;
            ASSERT_TRUE(SameAngle(att.p(), back.p(), 1e-9)) << "model " << model << " i " << i;
            ASSERT_TRUE(SameAngle(att.b(), back.b(), 1e-9)) << "model " << model << " i " << i;
        }
    }
}

TEST(KwAttitude, AlignToForwardClampsPitch)
{
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        KwAttitude att(1, 1, 1);
        att.AlignToForward(KwVec3(0, 2, 0));
        EXPECT_DOUBLE_EQ(geotest::kPi / 2, att.p());
        EXPECT_EQ(0.0, att.b());
        // Within tolerance of unit length the vector is taken as it is, and
        // its y above 1 must not give not-a-number.
        att.AlignToForward(KwVec3(0, 1.000001, 0));
        EXPECT_EQ(geotest::kPi / 2, att.p());
        att.AlignToForward(KwVec3(0, -1.000001, 0));
        EXPECT_EQ(-geotest::kPi / 2, att.p());
    }
}

// PitchUp turns forward toward the own up axis, TurnLeft toward the own left
// axis (own -X), whatever the current attitude.
TEST(KwAttitude, PitchUpAndTurnLeftTurnAboutOwnAxes)
{
    geotest::Random rnd(5);
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        for (int i = 0; i < 500; ++i) {
            // The turns below move forward by at most 0.3, so pitch stays within 1.5, short of the
            // vertical at about 1.571.
            KwAttitude att = RandomAttitude(rnd, 1.2);
            double a = rnd.Uniform(-0.3, 0.3);
            KwVec3 f, u, left, f2, u2;
            att.ComputeForward(f);
            att.ComputeUp(u);
            att.LocalToWorld(left, KwVec3(-1, 0, 0));

            KwAttitude pitched = att;
            EXPECT_EQ(1, pitched.PitchUp(a));
            pitched.ComputeForward(f2);
            pitched.ComputeUp(u2);
            ASSERT_TRUE(Near(cos(a) * f + sin(a) * u, f2, 1e-9)) << "model " << model;
            ASSERT_TRUE(Near(cos(a) * u - sin(a) * f, u2, 1e-9)) << "model " << model;

            KwAttitude turned = att;
            EXPECT_EQ(1, turned.TurnLeft(a));
            turned.ComputeForward(f2);
            turned.ComputeUp(u2);
            ASSERT_TRUE(Near(cos(a) * f + sin(a) * left, f2, 1e-9)) << "model " << model;
            ASSERT_TRUE(Near(u, u2, 1e-9)) << "model " << model;
        }
    }
    ModelScope scope(0);
    KwAttitude att(0, 0, 0);
    att.PitchUp(0.25);
    EXPECT_TRUE(Near(KwVec3(0, 0.25, 0), att, 1e-12));
    att.Set(0, 0, 0);
    att.TurnLeft(0.25);
    EXPECT_TRUE(Near(KwVec3(0.25, 0, 0), att, 1e-12));
}

TEST(KwAttitude, UnknownModelOnlyCopies)
{
    // Model 2 is neither of the two conventions: the conversions hand the vector through, the
    // matrix acts as the identity, and the own-axis turns still return 1 though they leave the
    // angles alone.
    ModelScope scope(2);
    KwAttitude att(0.5, 0.25, 0.125);
    KwVec3 v(1, 2, 3), out;
    EXPECT_TRUE(Near(v, att.LocalToWorld(out, v), 0.0));
    EXPECT_TRUE(Near(v, att.WorldToLocal(out, v), 0.0));
    EXPECT_EQ(1, att.PitchUp(0.5));
    EXPECT_EQ(1, att.TurnLeft(0.5));
    EXPECT_TRUE(Near(KwVec3(0.5, 0.25, 0.125), att, 0.0));
    KwMatrix4x4 m;
    att.GetMatrix(m);
    EXPECT_TRUE(Near(v, m * v, 0.0));
}

TEST(KwRotation, RotatesAboutUnitAxis)
{
    KwRotation rot;
    rot.Set(0, 0, 5, geotest::kPi / 2);
    KwVec3 axis;
    double angle;
    rot.Get(axis, angle);
    EXPECT_TRUE(Near(KwVec3(0, 0, 1), axis, 0.0));
    EXPECT_EQ(geotest::kPi / 2, angle);
    KwVec3 v(1, 0, 0);
    KwVec3 out;
    EXPECT_EQ(1, rot.RotatePositive(out, v));
    EXPECT_TRUE(Near(KwVec3(0, 1, 0), out, 1e-15));
    // v is both source and destination, and goes from +X to -Y, the opposite way to the turn
    // above.
    EXPECT_EQ(1, rot.RotateNegative(v, v));
    EXPECT_TRUE(Near(KwVec3(0, -1, 0), v, 1e-15));
}

// The matrix rotation about an axis and the vector form agree, for axes of
// any length (the matrix normalises them).
TEST(KwRotation, AgreesWithMatrixRotation)
{
    geotest::Random rnd(99);
    for (int i = 0; i < 500; ++i) {
        KwVec3 axis = rnd.Vec3(-2.0, 2.0);
        double t = rnd.Uniform(-geotest::kPi, geotest::kPi);
        KwRotation rot;
        rot.Set(axis, t);
        KwMatrix4x4 m4;
        m4.RotateByRotation(rot);
        KwMatrix3x3 m3;
        // The raw axis goes in here, while m4 gets it through the rotation object.
        m3.Rotate(axis.x(), axis.y(), axis.z(), t);
        KwVec3 v = rnd.Vec3(-5.0, 5.0);
        KwVec3 expected;
        rot.RotatePositive(expected, v);
        ASSERT_TRUE(Near(expected, m4 * v, 1e-12)) << i;
        ASSERT_TRUE(Near(expected, m3 * v, 1e-12)) << i;
    }
}

}  // namespace
