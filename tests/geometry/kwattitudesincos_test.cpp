// An attitude with its kept sines and cosines turns vectors and itself to
// the last bit as the attitude's plane rotations, written out here from
// the engine's own sine, cosine and arc tangent, do; a pair kept for an
// angle is never used for another.

#include "geometry/kwattitudesincos.h"

#include <math.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwmatrix.h"
#include "geometry/kwtrig.h"
#include "tests/geometry/geotest.h"

namespace {

using geotest::ModelScope;

bool SameBits(const KwVec3 &a, const KwVec3 &b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// (u, v) turned by t: (u cos t - v sin t, u sin t + v cos t).
void Turn(double &u, double &v, double t)
{
    double s, c;
    KwSinCos(t, s, c);
    const double nu = u * c - v * s, nv = u * s + v * c;
    u = nu;
    v = nv;
}

// Bank in (x, y), pitch in (y, z), heading in (x, z); model 0 pitches by
// -p and heads by +h, model 1 the other way round.
KwVec3 ToWorld(const KwAttitude &a, KwVec3 v, int model)
{
    const double sign = model == 0 ? 1.0 : -1.0;
    Turn(v[0], v[1], a.b());
    Turn(v[1], v[2], -sign * a.p());
    Turn(v[0], v[2], sign * a.h());
    return v;
}

KwVec3 ToLocal(const KwAttitude &a, KwVec3 v, int model)
{
    const double sign = model == 0 ? 1.0 : -1.0;
    Turn(v[0], v[2], -sign * a.h());
    Turn(v[1], v[2], sign * a.p());
    Turn(v[0], v[1], -a.b());
    return v;
}

// Heading and pitch from the unit forward vector, then the bank from the
// up vector turned to the axes of that heading and pitch with bank 0.
KwAttitude Aligned(KwVec3 forward, KwVec3 up, int model)
{
    if (!forward.IsNormalized()) {
        forward.Normalize();
    }
    if (!up.IsNormalized()) {
        up.Normalize();
    }
    const double fy = fmin(1.0, fmax(-1.0, forward.y()));
    KwAttitude a(KwAtan2(-forward.x(), model == 0 ? forward.z() : -forward.z()), asin(fy), 0.0);
    const KwVec3 local = ToLocal(a, up, model);
    a.SetB(KwAtan2(-local.x(), local.y()));
    return a;
}

std::vector<KwAttitude> Attitudes()
{
    std::vector<KwAttitude> all = {
        {0.0, 0.0, 0.0},   {-0.0, -0.0, -0.0}, {0.0, 0.0, -0.0},  {1.0, -0.5, 2.0},
        {-3.0, 1.5, -0.1}, {0.0, geotest::kPi / 2, 0.0},      {20.0, -1.0e-9, 1.0e5},
    };
    geotest::Random rnd(2718);
    for (int i = 0; i < 300; ++i) {
        all.push_back(KwAttitude(rnd.Uniform(-4.0, 4.0), rnd.Uniform(-1.6, 1.6), rnd.Uniform(-4.0, 4.0)));
    }
    return all;
}

TEST(KwAttitudeSinCos, TurnsVectorsAsThePlaneRotations)
{
    geotest::Random rnd(31);
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        for (const KwAttitude &a : Attitudes()) {
            const KwAttitudeSinCos turn(a);
            for (int k = 0; k < 3; ++k) {
                const KwVec3 v = rnd.Vec3(-50.0, 50.0);
                KwVec3 world, local, plain;
                turn.LocalToWorld(world, v);
                turn.WorldToLocal(local, v);
                ASSERT_TRUE(SameBits(ToWorld(a, v, model), world)) << model << " " << a.Text("%g %g %g");
                ASSERT_TRUE(SameBits(ToLocal(a, v, model), local)) << model << " " << a.Text("%g %g %g");
                ASSERT_TRUE(SameBits(world, a.LocalToWorld(plain, v)));
            }
            KwVec3 forward, up;
            turn.ComputeForward(forward);
            turn.ComputeUp(up);
            EXPECT_TRUE(SameBits(ToWorld(a, KwVec3(0, 0, model == 0 ? 1.0 : -1.0), model), forward));
            EXPECT_TRUE(SameBits(ToWorld(a, KwVec3(0, 1, 0), model), up));
            // The depth of a vertical vector, from the pitch's turn alone.
            const double weight = -9.8 * rnd.Uniform(1.0, 3.0e4);
            const double depth = ToLocal(a, KwVec3(0, weight, 0), model).z();
            if (depth != 0.0) {
                EXPECT_EQ(depth, turn.LocalDepthOfVertical(weight)) << model << " " << a.Text("%g %g %g");
            }
        }
    }
    ModelScope unknown(2);
    EXPECT_EQ(0.0, KwAttitudeSinCos(KwAttitude(0.3, 0.4, 0.5)).LocalDepthOfVertical(-100.0));
}

// Two vectors turned at once land where each alone lands, also when a
// destination is the other's source.
TEST(KwAttitudeSinCos, TurnsTwoVectorsAsEachAlone)
{
    const KwVec3 u(1.5, -0.0, 3.0), v(-0.0, 0.0, -2.0);
    for (int model = 0; model <= 2; ++model) {
        ModelScope scope(model);
        for (const KwAttitude &a : Attitudes()) {
            const KwAttitudeSinCos turn(a);
            KwVec3 wantU, wantV, first = u, second = v;
            turn.LocalToWorld(wantU, u);
            turn.LocalToWorld(wantV, v);
            turn.LocalToWorld(second, first, first, second);
            ASSERT_TRUE(SameBits(wantU, second)) << model << " " << a.Text("%g %g %g");
            ASSERT_TRUE(SameBits(wantV, first)) << model << " " << a.Text("%g %g %g");
        }
    }
}

// The bank found for up vectors whose zeros and infinities would show a
// shortcut in the turn to the frame: the sign of a zero decides the bank.
TEST(KwAttitudeSinCos, BankOfSignedZeroUpVectorsAsTheFullTurn)
{
    const double inf = HUGE_VAL;
    const KwVec3 ups[] = {{-0.0, 1.0, 0.0}, {0.0, 1.0, -0.0}, {-0.0, -1.0, 0.0}, {0.0, -0.0, 1.0},
                          {-0.0, -0.0, -1.0}, {1.0, 0.0, 0.0}, {-1.0, -0.0, 0.0}, {inf, 0.0, 0.0}};
    const KwAttitude frames[] = {{0.0, 0.0, 0.0}, {-0.0, -0.0, 0.0}, {geotest::kPi, 0.0, 0.0}, {0.4, -0.7, 1.0}};
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        for (const KwAttitude &f : frames) {
            KwVec3 forward;
            KwAttitudeSinCos(f).ComputeForward(forward);
            for (const KwVec3 &up : ups) {
                KwAttitudeSinCos turn(f);
                turn.AlignToForwardAndUp(forward, up);
                const KwAttitude want = Aligned(forward, up, model);
                ASSERT_TRUE(SameBits(want, turn.Attitude())) << model << " " << up.Text("%g %g %g");
            }
        }
    }
}

// One object through a run of changes: every angle changed (a bank from +0
// to -0 among them) turns by its own new pair at once.
TEST(KwAttitudeSinCos, PairsFollowEveryChangeOfAnAngle)
{
    KwAttitudeSinCos turn;
    for (const KwVec3 &v : {KwVec3(1.0, 2.0, 3.0), KwVec3(-0.0, 0.0, -0.0)}) {  // zeros show a sine's sign
        for (const KwAttitude &a : Attitudes()) {
            turn.Set(a);
            KwVec3 out;
            ASSERT_TRUE(SameBits(ToWorld(a, v, 0), turn.LocalToWorld(out, v))) << a.Text("%g %g %g");
            turn.SetB(-a.b());
            const KwAttitude banked(a.h(), a.p(), -a.b());
            ASSERT_TRUE(SameBits(ToLocal(banked, v, 0), turn.WorldToLocal(out, v))) << a.Text("%g %g %g");
        }
    }
}

// Re-aligning finds heading and pitch first and turns the up vector by
// those: pairs kept from the angles before must not serve.
TEST(KwAttitudeSinCos, TurnsItselfAsTheAlignmentOfItsTurnedAxes)
{
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        const double fz = model == 0 ? 1.0 : -1.0;
        for (const KwAttitude &a : Attitudes()) {
            for (double t : {0.0, 0.01, -0.3, 2.0}) {
                KwAttitudeSinCos pitched(a), turned(a);
                pitched.PitchUp(t);
                turned.TurnLeft(t);
                double s, c;
                KwSinCos(t, s, c);
                const KwAttitude wantPitched = Aligned(ToWorld(a, KwVec3(0, s, fz * c), model),
                                                       ToWorld(a, KwVec3(0, c, -fz * s), model), model);
                const KwAttitude wantTurned =
                    Aligned(ToWorld(a, KwVec3(-s, 0, fz * c), model), ToWorld(a, KwVec3(0, 1, 0), model), model);
                ASSERT_TRUE(SameBits(wantPitched, pitched.Attitude())) << model << " " << t;
                const double predicted = KwAttitudeSinCos(a).PitchAfterPitchUp(t);
                ASSERT_EQ(0, memcmp(&predicted, &wantPitched[1], sizeof predicted)) << model << " " << t;
                ASSERT_TRUE(SameBits(wantTurned, turned.Attitude())) << model << " " << t;
                KwAttitude plain = a;
                plain.PitchUp(t);
                ASSERT_TRUE(SameBits(wantPitched, plain));
                KwVec3 out;  // and the pairs now belong to the new angles
                ASSERT_TRUE(SameBits(ToWorld(wantTurned, KwVec3(4, 5, 6), model),
                                     turned.LocalToWorld(out, KwVec3(4, 5, 6))));
            }
        }
    }
}

// The pitch and turn as one realignment point the airplane's axes where the
// pitch and then the turn, each realigned, point them.
TEST(KwAttitudeSinCos, PitchAndTurnAsOneTurnAsBothInTurn)
{
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        for (const KwAttitude &a : Attitudes()) {
            if (fabs(a.p()) > 1.5) {
                continue;  // near the vertical the heading and bank trade places
            }
            for (const double pitch : {0.0, 0.02, -0.3}) {
                for (const double yaw : {0.0, -0.015, 0.4}) {
                    KwAttitudeSinCos one(a), two(a);
                    one.PitchUpAndTurnLeft(pitch, yaw);
                    two.PitchUp(pitch);
                    two.TurnLeft(yaw);
                    KwVec3 f1, f2, u1, u2;
                    one.ComputeForward(f1);
                    two.ComputeForward(f2);
                    one.ComputeUp(u1);
                    two.ComputeUp(u2);
                    ASSERT_LT((f1 - f2).Length(), 1e-12) << model << " " << a.Text("%g %g %g") << " " << pitch;
                    ASSERT_LT((u1 - u2).Length(), 1e-12) << model << " " << a.Text("%g %g %g") << " " << yaw;
                }
            }
        }
    }
}

// Without a known model a pitch up changes nothing, and nor does its
// prediction.
TEST(KwAttitudeSinCos, PredictedPitchOfAnUnknownModelIsThePitch)
{
    ModelScope scope(2);
    const KwAttitude a(1.0, -0.5, 2.0);
    EXPECT_EQ(-0.5, KwAttitudeSinCos(a).PitchAfterPitchUp(0.3));
}

// The matrix built from the kept pairs is the one the three column
// rotations by the angles build.
TEST(KwAttitudeSinCos, MatrixOfThePairsIsTheMatrixOfTheAngles)
{
    for (int model = 0; model <= 2; ++model) {
        ModelScope scope(model);
        const double sign = model == 0 ? 1.0 : -1.0;
        for (const KwAttitude &a : Attitudes()) {
            KwMatrix4x4 want, got;
            want.Translate(KwVec3(1, 2, 3));
            got.Translate(KwVec3(1, 2, 3));
            if (model != 2) {
                want.RotateByHeading(sign * a.h());
                want.RotateByPitch(sign * a.p());
                want.RotateByBank(a.b());
            }
            got.RotateByAttitude(KwAttitudeSinCos(a));
            ASSERT_EQ(0, memcmp(want.GetArray(), got.GetArray(), sizeof(double) * 16)) << model;
        }
    }
}

}  // namespace
