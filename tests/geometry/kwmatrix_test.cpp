/*
 * Checks the matrix templates, the free inversion and solving routines, and the rotation and view
 * builders built on them. Elements are numbered from 1 through v() and Set() but stored row by row
 * from 0 in GetArray(), and the tests use both views. Builder calls such as Translate() and
 * RotateByHeading() multiply on the right, so the last one called acts first on a point. Results
 * are compared with hand-worked tables, with a second routine that must agree, or with the
 * original after an operation and its inverse. Several tests also fix what a failure leaves behind
 * and whether an output may be one of the inputs.
 */
#include "geometry/kwmatrix.h"

#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::ModelScope;
using geotest::Near;

template <int N>
::testing::AssertionResult SameMatrix(const KwMatrixTemplate<N, N> &a, const KwMatrixTemplate<N, N> &b,
                                      double eps)
{
    // With eps at 0.0 the values must be equal, but 0 and -0 still count as the same. Tests that
    // care about the sign of a zero compare bytes instead.
    for (int i = 0; i < N * N; ++i) {
        if (fabs(a.GetArray()[i] - b.GetArray()[i]) > eps) {
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a.GetArray()[i] << " vs " << b.GetArray()[i];
        }
    }
    return ::testing::AssertionSuccess();
}

KwMatrix4x4 RandomPlacement(geotest::Random &rnd)
{
    KwMatrix4x4 m;
    m.Translate(rnd.Vec3(-100, 100));
    m.RotateByAttitude(KwAttitude(rnd.Uniform(-3, 3), rnd.Uniform(-1.5, 1.5), rnd.Uniform(-3, 3)));
    m.Scale(rnd.Uniform(0.5, 2), rnd.Uniform(0.5, 2), rnd.Uniform(0.5, 2));
    return m;
}

TEST(KwMatrix, NewMatrixIsIdentity)
{
    KwMatrix4x4 m;
    KwMatrix3x3 n;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(r == c ? 1.0 : 0.0, m.v(r, c));
            if (r <= 3 && c <= 3) {
                EXPECT_EQ(r == c ? 1.0 : 0.0, n.v(r, c));
            }
        }
    }
    EXPECT_TRUE(SameMatrix<4>(m, *KwIdentityMatrix4x4(), 0.0));
    // The addresses are compared here, not the values: the identity is one shared object, so
    // writing to it would change it for everybody.
    EXPECT_EQ(KwIdentityMatrix4x4(), KwIdentityMatrix4x4());
    EXPECT_TRUE(SameMatrix<3>(n, *KwIdentityMatrix3x3(), 0.0));
}

TEST(KwMatrix, ElementAccessOutOfRange)
{
    KwMatrix4x4 m;
    // An index out of range makes v() return a reference to element (1, 1). A value of 7 there
    // shows below whether a rejected access wrote through to it.
    m.Set(1, 1, 7.0);
    int bad[][2] = {{0, 1}, {5, 1}, {1, 0}, {1, 5}};
    for (auto &rc : bad) {
        aerotest::CaptureStdout capture;
        EXPECT_EQ(&m.v(1, 1), &m.v(rc[0], rc[1]));
        EXPECT_EQ("KwMatrixTemplate::v()\n  Index out of range.  (Note : Row/Column begins with 1\n",
                  capture.Take());
        // Set() and SwapRow() report a bad index through their result alone, while v(), which has
        // no result to spare, prints a message.
        aerotest::CaptureStdout quiet;
        EXPECT_EQ(KWERR, m.Set(rc[0], rc[1], 3.0));
        // The pairs that add up to 1 select row 0 and the others row 5, so both sides of the valid
        // range are tried.
        EXPECT_EQ(KWERR, m.SwapRow(rc[0] + rc[1] == 1 ? 0 : 5, 1));
        EXPECT_EQ("", quiet.Take());
    }
    EXPECT_EQ(7.0, m.v(1, 1));
    EXPECT_EQ(1.0, m.v(4, 4));
    EXPECT_EQ(KWOK, m.Set(2, 3, 5.0));
    EXPECT_EQ(5.0, m.GetArray()[(2 - 1) * 4 + (3 - 1)]);
    EXPECT_EQ(3, KwMatrix3x3::nr());
    EXPECT_EQ(1, (KwMatrixTemplate<3, 1>::nc()));
}

TEST(KwMatrix, RowOperations)
{
    // All nine elements are filled right after this, so the test doesn't depend on what the
    // constructor argument leaves in them.
    KwMatrix3x3 m(0);
    for (int i = 0; i < 9; ++i) {
        m.GetArray()[i] = i + 1;  // rows 1 2 3 / 4 5 6 / 7 8 9
    }
    EXPECT_EQ(KWOK, m.SwapRow(1, 3));
    EXPECT_EQ(KWOK, m.DivRow(2, 2.0));
    EXPECT_EQ(KWOK, m.SubRowMultiple(3, 1, 0.5));
    // After the exchange the rows are 7 8 9 / 4 5 6 / 1 2 3. The second is then halved, and half
    // of the first is taken from the third, which gives 1 - 3.5 = -2.5 at its start.
    double expected[9] = {7, 8, 9, 2, 2.5, 3, 1 - 3.5, 2 - 4, 3 - 4.5};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(expected[i], m.GetArray()[i]) << i;
    }
    EXPECT_EQ(KWOK, m.Transpose());
    EXPECT_EQ(2.0, m.v(1, 2));
    EXPECT_EQ(9.0, m.v(3, 1));
}

TEST(KwMatrix, TransformTreatsTinyWAsDirection)
{
    KwMatrix4x4 m;
    m.Translate(10, 20, 30);
    KwVec3 out;
    // A w this small would add 10 * 0.000001 to x if it were used as it is. The tolerance of 0.0
    // shows that the shift is left out completely.
    EXPECT_TRUE(Near(KwVec3(1, 2, 3), m.Transform(out, KwVec3(1, 2, 3), 0.000001), 0.0));
    EXPECT_TRUE(Near(KwVec3(11, 22, 33), m.Transform(out, KwVec3(1, 2, 3), 1.0), 0.0));
    // The shift is multiplied by w and the result is not divided by it: 1 + 2 * 10 = 21.
    EXPECT_TRUE(Near(KwVec3(21, 42, 63), m.Transform(out, KwVec3(1, 2, 3), 2.0), 0.0));
    KwVec3 p(1, 2, 3);
    m.Transform(p, p, 1.0);  // out may be the input
    EXPECT_TRUE(Near(KwVec3(11, 22, 33), p, 0.0));
}

TEST(KwMatrix, InverseTransformUndoesTransform)
{
    geotest::Random rnd(3);
    for (int i = 0; i < 200; ++i) {
        KwMatrix4x4 m = RandomPlacement(rnd);
        KwVec3 p = rnd.Vec3(-50, 50);
        KwVec3 q, back;
        m.Transform(q, p, 1.0);
        ASSERT_EQ(KWOK, m.InverseTransform(back, q, 1.0));
        ASSERT_TRUE(Near(p, back, 1e-9));
        // With w = 0 only the turn and the scale act, so the way back must leave out the shift as
        // well.
        m.Transform(q, p, 0.0);
        ASSERT_EQ(KWOK, m.InverseTransform(back, q, 0.0));
        ASSERT_TRUE(Near(p, back, 1e-9));
    }
    KwMatrix4x4 flat;
    flat.Scale(1, 0, 1);
    // The 7s show that a singular matrix leaves the output alone, for points and directions alike.
    KwVec3 out(7, 7, 7);
    EXPECT_EQ(KWERR, flat.InverseTransform(out, KwVec3(1, 1, 1), 1.0));
    EXPECT_EQ(KWERR, flat.InverseTransform(out, KwVec3(1, 1, 1), 0.0));
    EXPECT_TRUE(Near(KwVec3(7, 7, 7), out, 0.0));
}

// Exchanging the first two axes has a zero at (1, 1) and needs a row
// exchange; a zero row is singular.
TEST(KwMatrix, InversionTable)
{
    // The third matrix has determinant 1 * 4 - 2 * 3 = -2, so its upper block inverts to (4, -2,
    // -3, 1) / -2. In the fifth the second row is twice the first. The last one could be inverted
    // on paper, but a pivot of 1e-6 is taken as zero.
    struct Row {
        double m[9];
        KWRESULT result;
        double inverse[9];
    } rows[] = {
        {{0, 1, 0, 1, 0, 0, 0, 0, 1}, KWOK, {0, 1, 0, 1, 0, 0, 0, 0, 1}},
        {{2, 0, 0, 0, 4, 0, 0, 0, 0.5}, KWOK, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 2}},
        {{1, 2, 0, 3, 4, 0, 0, 0, 1}, KWOK, {-2, 1, 0, 1.5, -0.5, 0, 0, 0, 1}},
        {{1, 2, 3, 0, 0, 0, 4, 5, 6}, KWERR, {}},
        {{1, 2, 3, 2, 4, 6, 1, 0, 0}, KWERR, {}},
        {{1e-6, 0, 0, 0, 1, 0, 0, 0, 1}, KWERR, {}},
    };
    for (const Row &r : rows) {
        double out[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
        ASSERT_EQ(r.result, KwInvertMatrix3x3(out, r.m));
        KwMatrix3x3 m(0);
        for (int i = 0; i < 9; ++i) {
            m.GetArray()[i] = r.m[i];
        }
        ASSERT_EQ(r.result, m.Invert());
        for (int i = 0; i < 9; ++i) {
            if (r.result == KWOK) {
                EXPECT_NEAR(r.inverse[i], out[i], 1e-15);
                EXPECT_NEAR(r.inverse[i], m.GetArray()[i], 1e-15);
            } else {
                EXPECT_EQ(9.0, out[i]);  // the free routine leaves its output alone
            }
        }
        // The same array serves as input and output, so the routine must not overwrite elements it
        // still has to read.
        double inPlace[9];
        for (int i = 0; i < 9; ++i) {
            inPlace[i] = r.m[i];
        }
        EXPECT_EQ(r.result, KwInvertMatrix3x3(inPlace, inPlace));
        if (r.result == KWOK) {
            EXPECT_NEAR(r.inverse[0], inPlace[0], 1e-15);
        }
    }
}

// The in-place inversion of a placement (fourth row 0, 0, 0, 1) takes a
// shorter way than the elimination of every row: its bits must be the
// elimination's, done here on the plain arrays with the identity carried.
// Placements that need row exchanges, whose fourth row holds zeros of
// either sign, that are singular or are no placement at all are among them.
TEST(KwMatrix, PlacementInversesAreTheEliminationsToTheLastBit)
{
    std::vector<KwMatrix4x4> cases;
    KwMatrix4x4 turned;  // heading 90 degrees: column 1 is (0, 0, -1), a row exchange
    turned.Translate(KwVec3(3, -4, 5));
    turned.RotateByHeading(geotest::kPi / 2);
    cases.push_back(turned);
    KwMatrix4x4 behind;  // cosines below 0 turn the fourth row's zeros to -0
    behind.RotateByAttitude(KwAttitude(2.5, -1.2, 3.0));
    // Without a negative zero in the fourth row this case would no longer test what it was added
    // for, so that is checked first.
    EXPECT_TRUE(signbit(behind.v(4, 1)) || signbit(behind.v(4, 2)) || signbit(behind.v(4, 3)));
    cases.push_back(behind);
    KwMatrix4x4 singular;
    singular.Scale(1.0, 0.0, 1.0);
    cases.push_back(singular);
    KwMatrix4x4 projective;
    // This matrix can be inverted but is no placement. KwInvertPlacement4x4() refuses it further
    // down, while Invert() must still succeed and match the elimination.
    projective.v(4, 3) = 0.5;
    cases.push_back(projective);
    cases.push_back(KwMatrix4x4());
    geotest::Random rnd(5150);
    for (int i = 0; i < 500; ++i) {
        cases.push_back(RandomPlacement(rnd));
    }
    for (size_t k = 0; k < cases.size(); ++k) {
        double a[16], carry[16];
        for (int i = 0; i < 16; ++i) {
            a[i] = cases[k].GetArray()[i];
            // Elements 0, 5, 10 and 15 form the diagonal of the identity, which the elimination
            // turns into the inverse.
            carry[i] = i % 5 == 0 ? 1.0 : 0.0;
        }
        const KWRESULT eliminated = KwGaussJordan(4, a, 4, carry);
        KwMatrix4x4 m = cases[k];
        ASSERT_EQ(eliminated, m.Invert()) << "case " << k;
        // A failed elimination leaves nothing to compare, so only the result code counts then.
        // Comparing bytes also tells 0 from -0, which == would not.
        for (int i = 0; eliminated == KWOK && i < 16; ++i) {
            ASSERT_EQ(0, memcmp(&carry[i], &m.GetArray()[i], sizeof(double))) << "case " << k << " element " << i;
        }
    }
    KwMatrix4x4 untouched = singular;
    EXPECT_EQ(KWERR, KwInvertPlacement4x4(untouched.GetArray()));
    // A refusal must come before anything is written, so that a caller can pass the same array on
    // to the general elimination.
    EXPECT_EQ(0, memcmp(untouched.GetArray(), singular.GetArray(), sizeof(double) * 16));
    untouched = projective;
    EXPECT_EQ(KWERR, KwInvertPlacement4x4(untouched.GetArray()));
    EXPECT_EQ(0.5, untouched.v(4, 3));
}

// A shift and a turn by any attitude: the transpose and the shift turned
// back undo the placement and agree with the elimination but for rounding.
// Worked by hand: a heading column turn by 90 degrees (c1' = c3) after a
// shift (3, -4, 5) takes +X onto (0, 0, 1), so the inverse takes (3, -4, 5)
// to the origin and (3, -4, 6) to (1, 0, 0).
TEST(KwMatrix, RigidInverseUndoesAShiftAndATurn)
{
    KwMatrix4x4 turned;
    turned.Translate(KwVec3(3, -4, 5));
    turned.RotateByHeading(geotest::kPi / 2);
    KwMatrix4x4 inverse;
    inverse.SetRigidInverse(turned);
    KwVec3 out;
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), inverse.Transform(out, KwVec3(3, -4, 5), 1.0), 1e-15));
    EXPECT_TRUE(Near(KwVec3(1, 0, 0), inverse.Transform(out, KwVec3(3, -4, 6), 1.0), 1e-15));
    EXPECT_EQ(0.0, inverse.v(4, 1));
    EXPECT_EQ(1.0, inverse.v(4, 4));
    geotest::Random rnd(77);
    for (int i = 0; i < 500; ++i) {
        KwMatrix4x4 placement;
        placement.Translate(rnd.Vec3(-5000.0, 5000.0));
        // No scale is applied here, because the transpose undoes only a pure turn.
        placement.RotateByAttitude(KwAttitude(rnd.Uniform(-4, 4), rnd.Uniform(-1.6, 1.6), rnd.Uniform(-4, 4)));
        KwMatrix4x4 rigid, eliminated = placement, product;
        rigid.SetRigidInverse(placement);
        ASSERT_EQ(KWOK, eliminated.Invert());
        KwMatrix4x4::Multiply(product, rigid, placement);
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                // Doubles near 5000 are about 9e-13 apart, so a limit of 1e-14 in the shift column
                // asks the turned shift and its negative to cancel almost exactly.
                ASSERT_NEAR(r == c ? 1.0 : 0.0, product.v(r, c), 1e-14) << i;
                // The fourth column gets the wider limit because it holds sums of shifts up to
                // 5000, whose rounding is far larger than that of the turn.
                ASSERT_NEAR(eliminated.v(r, c), rigid.v(r, c), c == 4 ? 1e-11 : 1e-15) << i;
            }
        }
    }
}

// Column 1 holds 2 and -2: the first row stays the pivot, which shows in the
// partly reduced matrix that a failed in-place inversion leaves.
TEST(KwMatrix, PivotKeepsFirstOfEqualCandidates)
{
    KwMatrix3x3 m(0);
    double rows[9] = {2, 1, 5, -2, -1, 7, 0, 0, 1};
    for (int i = 0; i < 9; ++i) {
        m.GetArray()[i] = rows[i];
    }
    // Dividing the first row by 2 gives 1, 0.5, 2.5, and adding twice that to the second gives 0,
    // 0, 7 + 5 = 12. Column 2 then has no pivot left, so the inversion fails. With the second row
    // as pivot, element (1, 3) would be -3.5.
    EXPECT_EQ(KWERR, m.Invert());
    EXPECT_EQ(1.0, m.v(1, 1));
    EXPECT_EQ(2.5, m.v(1, 3));
    EXPECT_EQ(12.0, m.v(2, 3));
}

TEST(KwMatrix, SolveAndBalance)
{
    // x + 2y = 5, 3x + 4y = 6, z = -1, with the first equation scaled up.
    double m[9] = {1000, 2000, 0, 3, 4, 0, 0, 0, 1};
    double b[3] = {5000, 6, -1};
    double x[3];
    ASSERT_EQ(KWOK, KwSolveLinearSystem3(x, m, b));
    EXPECT_NEAR(-4.0, x[0], 1e-12);
    EXPECT_NEAR(4.5, x[1], 1e-12);
    EXPECT_NEAR(-1.0, x[2], 1e-12);
    EXPECT_EQ(KWOK, KwBalanceLinearSystem3(m, b));
    // The sum is taken after balancing, so the loop below checks that the rows now have equal
    // average size. Before it they added up to 3000, 7 and 1.
    double all = 0;
    for (double e : m) {
        all += fabs(e);
    }
    for (int r = 0; r < 3; ++r) {
        double row = fabs(m[r * 3]) + fabs(m[r * 3 + 1]) + fabs(m[r * 3 + 2]);
        EXPECT_NEAR(all / 9.0, row / 3.0, 1e-9) << r;
    }
    ASSERT_EQ(KWOK, KwSolveLinearSystem3(b, m, b));  // the result may be the input
    EXPECT_NEAR(-4.0, b[0], 1e-12);
    EXPECT_NEAR(4.5, b[1], 1e-12);

    // An all-zero row stays as it is instead of becoming 0 x infinity.
    double zeroRow[9] = {1, 2, 3, 0, 0, 0, 4, 5, 6};
    double rhs[3] = {1, 0, 2};
    EXPECT_EQ(KWOK, KwBalanceLinearSystem3(zeroRow, rhs));
    for (double e : zeroRow) {
        EXPECT_TRUE(isfinite(e));
    }
    EXPECT_EQ(0.0, zeroRow[4]);
    EXPECT_EQ(0.0, rhs[1]);

    double m4[16] = {2, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double b4[4] = {5, 6, 7, 1};
    double x4[4];
    ASSERT_EQ(KWOK, KwSolveLinearSystem4(x4, m4, b4));
    // The fourth equation gives w = 1, so the first, 2x + w = 5, gives x = 2.
    EXPECT_NEAR(2.0, x4[0], 1e-15);
    double singular[16] = {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(KWERR, KwSolveLinearSystem4(x4, singular, b4));
    EXPECT_EQ(KWERR, KwInvertMatrix4x4(singular, singular));
}

TEST(KwMatrix, ProductTransposeAndComposition)
{
    geotest::Random rnd(11);
    for (int i = 0; i < 100; ++i) {
        KwMatrix4x4 a = RandomPlacement(rnd);
        KwMatrix4x4 b = RandomPlacement(rnd);
        KwVec3 p = rnd.Vec3(-10, 10);
        KwMatrix4x4 ab;
        KwMatrix4x4::Multiply(ab, a, b);
        // In the product a, b the right factor acts first on a point.
        ASSERT_TRUE(Near(a * (b * p), ab * p, 1e-9));
        KwMatrix4x4 c = a;
        c *= b;
        ASSERT_TRUE(SameMatrix<4>(ab, c, 0.0));
        KwMatrix4x4 d = a;
        // Either factor may also be the output. The results must match exactly, since the
        // arithmetic is the same and only the storage differs.
        KwMatrix4x4::Multiply(d, d, b);
        ASSERT_TRUE(SameMatrix<4>(ab, d, 0.0));
        d = b;
        KwMatrix4x4::Multiply(d, a, d);
        ASSERT_TRUE(SameMatrix<4>(ab, d, 0.0));

        KwMatrix4x4 t(0);
        // The source comes first and the result second here, the other way round from Multiply().
        KwMatrix4x4::Transpose(a, t);
        for (int r = 1; r <= 4; ++r) {
            for (int col = 1; col <= 4; ++col) {
                ASSERT_EQ(a.v(col, r), t.v(r, col));
            }
        }
        KwMatrix4x4::Transpose(t, t);
        ASSERT_TRUE(SameMatrix<4>(a, t, 0.0));

        KwMatrix4x4 inv = a;
        ASSERT_EQ(KWOK, inv.Invert());
        KwMatrix4x4 id;
        KwMatrix4x4::Multiply(id, a, inv);
        ASSERT_TRUE(SameMatrix<4>(*KwIdentityMatrix4x4(), id, 1e-12));
    }
}

TEST(KwMatrix, ColumnRotationsActFirstOnPoints)
{
    const double q = geotest::kPi / 2;
    // Each row names an axis and where a turn by +90 degrees takes it, which fixes the sign of the
    // angle: heading takes +X to +Z, pitch takes +Y to -Z and bank takes +X to +Y. The cosine of a
    // rounded pi / 2 is not quite 0, hence the tolerance of 1e-15.
    struct Row {
        int kind;  // 0 heading, 1 pitch, 2 bank
        KwVec3 in;
        KwVec3 out;
    } rows[] = {
        {0, {1, 0, 0}, {0, 0, 1}}, {0, {0, 0, 1}, {-1, 0, 0}}, {1, {0, 1, 0}, {0, 0, -1}},
        {1, {0, 0, 1}, {0, 1, 0}}, {2, {1, 0, 0}, {0, 1, 0}},  {2, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Row &r : rows) {
        KwMatrix4x4 m;
        m.Translate(5, 0, 0);  // applied after the rotation
        KwMatrix3x3 n;
        if (r.kind == 0) {
            m.RotateByHeading(q);
            n.RotateByHeading(q);
        } else if (r.kind == 1) {
            m.RotateByPitch(q);
            n.RotateByPitch(q);
        } else {
            m.RotateByBank(q);
            n.RotateByBank(q);
        }
        EXPECT_TRUE(Near(r.out + KwVec3(5, 0, 0), m * r.in, 1e-15)) << r.kind;
        EXPECT_TRUE(Near(r.out, n * r.in, 1e-15)) << r.kind;
        KwVec3 back;
        // The transpose of a turn is its inverse, so this must bring the point back.
        n.MulTransposed(back, r.out);
        EXPECT_TRUE(Near(r.in, back, 1e-15)) << r.kind;
    }
    KwMatrix4x4 s;
    s.Translate(1, 1, 1);
    s.Scale(2, 3, 4);
    // The scale was called last and acts first: 1 * 2 + 1 = 3, then 4 and 5.
    EXPECT_TRUE(Near(KwVec3(3, 4, 5), s * KwVec3(1, 1, 1), 0.0));
}

TEST(KwMatrix, RotateAboutAxis)
{
    {
        aerotest::CaptureStdout capture;
        KwMatrix4x4 m;
        m.Translate(1, 2, 3);
        KwMatrix4x4 before = m;
        // An axis of no length only prints a message and leaves the matrix as it was, with its
        // shift.
        m.Rotate(0, 0, 0, 1.0);
        EXPECT_TRUE(SameMatrix<4>(before, m, 0.0));
        KwMatrix3x3 n;
        n.Rotate(0, 0, 0, 1.0);
        EXPECT_TRUE(SameMatrix<3>(*KwIdentityMatrix3x3(), n, 0.0));
        EXPECT_EQ("KwMatrix4x4::Rotate\n  Zero Vector is specified for Rotation Axis\n"
                  "KwMatrix3x3::Rotate\n  Zero Vector is specified for Rotation Axis\n",
                  capture.Take());
    }
    KwMatrix4x4 bank, rot;
    bank.RotateByBank(0.7);
    // The axis has length 2, so the results agree only if it is normalised first.
    rot.Rotate(0, 0, 2, 0.7);
    EXPECT_TRUE(SameMatrix<4>(bank, rot, 1e-15));

    // A squared length of 1.008 still lies inside the old 0.99..1.01 window,
    // in which the axis used to be taken unnormalised; every axis of more
    // than the tolerance off unit length is normalised now.
    struct Row {
        KwVec3 axis;
    } rows[] = {{{0, 1.004, 0}}, {{0, 0.6 * 1.004, 0.8 * 1.004}}, {{0.995, 0, 0}}, {{-0.3, 0.4, 0.866}}};
    for (const Row &r : rows) {
        KwVec3 unit = r.axis;
        unit.Normalize();
        // KwRotation gets the unit axis and serves as the independent answer, while Rotate() gets
        // the axis as listed.
        KwRotation reference;
        reference.Set(unit, 0.9);
        KwMatrix4x4 m;
        m.Rotate(r.axis.x(), r.axis.y(), r.axis.z(), 0.9);
        KwVec3 v(0.3, -0.2, 0.5), expected;
        reference.RotatePositive(expected, v);
        EXPECT_TRUE(Near(expected, m * v, 1e-12)) << r.axis.y();
        // A turn leaves its own axis where it is, so any scaling from an axis of the wrong length
        // would show here.
        EXPECT_TRUE(Near(unit, m * unit, 1e-12)) << r.axis.y();
    }
}

TEST(KwMatrix, ViewMatrixTakesWorldIntoEyeAxes)
{
    geotest::Random rnd(8);
    for (int model = 0; model <= 1; ++model) {
        ModelScope scope(model);
        // The model decides which way the eye looks: along +Z for 0 and along -Z for 1.
        double ahead = model == 0 ? 1.0 : -1.0;
        for (int i = 0; i < 100; ++i) {
            KwVec3 eye = rnd.Vec3(-100, 100);
            KwVec3 dir = rnd.Vec3(-1, 1);
            KwMatrix4x4 view;
            // The direction is passed without being normalised, so the function has to cope with
            // any length a random vector has.
            EXPECT_EQ(1, view.MakeViewMatrix(eye, dir));
            KwVec3 unit = dir;
            unit.Normalize();
            // A point 5 units ahead of the eye must land on the Z axis at 5 or -5. This checks the
            // shift and the turn together, while the 3x3 form below has only the turn.
            ASSERT_TRUE(Near(KwVec3(0, 0, 5 * ahead), view * (eye + 5 * unit), 1e-9)) << model;
            KwMatrix3x3 view3;
            view3.MakeViewMatrix(dir);
            ASSERT_TRUE(Near(KwVec3(0, 0, ahead), view3 * unit, 1e-12)) << model;
        }
    }
}

}  // namespace
