/*
 * Checks the matrix of run-time size and the numerical routines built on it: row operations,
 * products, inverse, determinant, LU and Cholesky decomposition, Jacobi eigenvalues, and small
 * linear solvers. Elements are addressed from 1, and lists of values are given row by row. Small
 * cases have results worked by hand, while larger ones are checked by an identity such as A times
 * its inverse. Refused input is checked through the return code or the exact message, and in
 * several cases through the matrix being left unchanged.
 */
#include "geometry/kwgenmatrix.h"

#include <math.h>

#include <string>

#include <gtest/gtest.h>

#include "geometry/kwmatrix.h"
#include "tests/geometry/geotest.h"
#include "tests/support/testalloc.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"

namespace {

// The list must hold r*c values, because only its start is passed on and a shorter list would be
// read past its end.
KwMatrix Make(int r, int c, std::initializer_list<double> values)
{
    KwMatrix m;
    m.CreateFromArray(r, c, values.begin());
    return m;
}

::testing::AssertionResult SameElements(const KwMatrix &m, std::initializer_list<double> values,
                                        double eps)
{
    if ((int)values.size() != m.nr() * m.nc()) {
        return ::testing::AssertionFailure() << "size " << m.nr() << "x" << m.nc();
    }
    int i = 0;
    for (double e : values) {
        // Turns a running index into a row and a column counted from 1: with three columns, i=4
        // gives row 2, column 2.
        double got = m.v(i / m.nc() + 1, i % m.nc() + 1);
        // Written as a negated <= so that a NaN element fails, since each comparison with NaN is
        // false.
        if (!(fabs(got - e) <= eps)) {
            return ::testing::AssertionFailure() << "element " << i << ": " << got << " vs " << e;
        }
        ++i;
    }
    return ::testing::AssertionSuccess();
}

TEST(KwMatrixGeneral, CreateKeepsBufferOfSameSize)
{
    KwMatrix m = Make(2, 3, {1, 2, 3, 4, 5, 6});
    // Asking for the size it already has leaves the elements untouched.
    ASSERT_EQ(KWOK, m.Create(2, 3));
    EXPECT_TRUE(SameElements(m, {1, 2, 3, 4, 5, 6}, 0.0));
    ASSERT_EQ(KWOK, m.Create(3, 2));
    EXPECT_EQ(3, m.nr());
    EXPECT_EQ(2, m.nc());
    {
        aerotest::FailAllocations fail;
        // A failed allocation leaves an empty matrix of 0 rows, not the old 3x2 one, so callers
        // cannot go on with the former contents.
        EXPECT_EQ(KWERR, m.Create(5, 5));
    }
    EXPECT_EQ(0, m.nr());
    aerotest::CaptureStdout capture;
    m.v(1, 1) = 3.0;  // no elements: a scratch element, after the message
    EXPECT_NE(std::string::npos, capture.Take().find("Index out of range"));
    EXPECT_EQ(KWERR, m.Create(-1, 4));
}

TEST(KwMatrixGeneral, AccessAndRowOperations)
{
    KwMatrix m = Make(2, 3, {1, 2, 3, 4, 5, 6});
    {
        aerotest::CaptureStdout capture;
        // An index out of range yields a reference to element (1,1) after the message, so a write
        // through it would change that element.
        EXPECT_EQ(&m.v(1, 1), &m.v(3, 1));
        EXPECT_EQ("KwMatrix::v()\n  Index out of range.  (Note : Row/Column begins with 1\n", capture.Take());
    }
    EXPECT_EQ(KWERR, m.Set(1, 4, 0.0));
    EXPECT_EQ(KWERR, m.SwapRow(0, 1));
    EXPECT_EQ(KWERR, m.MulRow(3, 2.0));
    // Step by step: the swap gives {4,5,6 / 1,2,3}, doubling row 1 gives {8,10,12}, dividing row 2
    // by 0.5 gives {2,4,6}, and subtracting row 2 once from row 1 leaves {6,6,6}.
    EXPECT_EQ(KWOK, m.SwapRow(1, 2));
    EXPECT_EQ(KWOK, m.MulRow(1, 2.0));
    EXPECT_EQ(KWOK, m.DivRow(2, 0.5));
    EXPECT_EQ(KWOK, m.SubRowMultiple(1, 2, 1.0));
    EXPECT_TRUE(SameElements(m, {6, 6, 6, 2, 4, 6}, 0.0));
    {
        aerotest::CaptureStdout capture;
        // Refused for 2x3, and the check after it makes sure that no element moved.
        EXPECT_EQ(KWERR, m.Transpose());
        EXPECT_EQ("KwMatrix::Transpose() doesn't suppose non-square matrix currently.\n", capture.Take());
    }
    EXPECT_TRUE(SameElements(m, {6, 6, 6, 2, 4, 6}, 0.0));
    m.LoadIdentity();
    EXPECT_TRUE(SameElements(m, {1, 0, 0, 0, 1, 0}, 0.0));
    KwMatrix minor;
    // Leaves out row 2 and column 1, so 2, 3, 8 and 9 remain.
    Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}).MakeMinor(minor, 2, 1);
    EXPECT_TRUE(SameElements(minor, {2, 3, 8, 9}, 0.0));
}

TEST(KwMatrixGeneral, SumAndProduct)
{
    KwMatrix a = Make(2, 2, {1, 2, 3, 4});
    // Adding a matrix to itself reads and writes the same elements, and each must be doubled
    // exactly once.
    a += a;
    EXPECT_TRUE(SameElements(a, {2, 4, 6, 8}, 0.0));
    {
        aerotest::CaptureStdout capture;
        // A size mismatch only prints a message. The left side stays {2,4,6,8}, which the product
        // below relies on.
        a += Make(2, 3, {1, 1, 1, 1, 1, 1});
        EXPECT_EQ("KwMatirx::operator+=\n  Number of rows and/or columns doesn't match.\n", capture.Take());
    }
    KwMatrix b = Make(2, 3, {1, 0, 2, 0, 1, 3});
    // The product is stored in a temporary owned by the left operand and returned by reference, so
    // the next product with the same left operand overwrites it. Copy the result if it must last.
    KwMatrix &p = a * b;
    EXPECT_EQ(a.UseTemporaryMatrix(), &p);
    EXPECT_TRUE(SameElements(p, {2, 4, 16, 6, 8, 36}, 0.0));
    // Source and destination are the same temporary here. The first element is 2*2 + 4*6 = 28,
    // which comes out wrong if the operand is overwritten while it is still being read.
    KwMatrix &q = a * (a * b);  // the right operand is a's own temporary
    EXPECT_TRUE(SameElements(q, {28, 40, 176, 60, 88, 384}, 0.0));
    aerotest::CaptureErrorPrints capture;
    a * Make(3, 1, {1, 1, 1});
    EXPECT_EQ("Warning : Invalid Matrix Multiplier.\n", capture.Take());
}

TEST(KwMatrixGeneral, InverseAndDeterminant)
{
    // The zero in the top left corner means elimination cannot start without exchanging rows. One
    // exchange makes the matrix diagonal with 1, 1, 2 and flips the sign, hence the determinant
    // -2.
    KwMatrix m = Make(3, 3, {0, 1, 0, 1, 0, 0, 0, 0, 2});
    double det = 0;
    ASSERT_EQ(KWOK, m.GetDeterminant(det));
    EXPECT_EQ(-2.0, det);
    ASSERT_EQ(KWOK, m.Invert());
    EXPECT_TRUE(SameElements(m, {0, 1, 0, 1, 0, 0, 0, 0, 0.5}, 0.0));

    KwMatrix four = Make(4, 4, {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 0, 0, 1});
    ASSERT_EQ(KWOK, four.GetDeterminant(det));
    // Inversion works in place, so the original is kept for the product that has to give the
    // identity.
    KwMatrix inv = four;
    ASSERT_EQ(KWOK, inv.Invert());
    KwMatrix &id = four * inv;
    EXPECT_TRUE(SameElements(id, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-12));
    double invDet = 0;
    inv.GetDeterminant(invDet);
    // The determinants of a matrix and of its inverse multiply to 1, which ties the two routines
    // together without a value worked by hand.
    EXPECT_NEAR(1.0, det * invDet, 1e-12);

    KwMatrix adj;
    // For 2x2 the adjugate swaps the diagonal and negates the other two elements.
    ASSERT_EQ(KWOK, Make(2, 2, {1, 2, 3, 4}).GetAdjugate(adj));
    EXPECT_TRUE(SameElements(adj, {4, -2, -3, 1}, 0.0));
    EXPECT_EQ(KWERR, Make(1, 2, {1, 2}).GetDeterminant(det));
    ASSERT_EQ(KWOK, Make(1, 1, {7}).GetDeterminant(det));
    EXPECT_EQ(7.0, det);
    // The second row is twice the first, so the determinant 1*4 - 2*2 is 0 and there is no
    // inverse.
    KwMatrix singular = Make(2, 2, {1, 2, 2, 4});
    EXPECT_EQ(KWERR, singular.Invert());
}

TEST(KwMatrixGeneral, LUAndCholesky)
{
    KwMatrix L, U, C;
    // L has ones on its diagonal: its lower element is 2/4 = 0.5, and the last element of U is 3 -
    // 0.5*2 = 2.
    ASSERT_EQ(KWOK, KwLUDecomposition(L, U, Make(2, 2, {4, 2, 2, 3})));
    EXPECT_TRUE(SameElements(L, {1, 0, 0.5, 1}, 0.0));
    EXPECT_TRUE(SameElements(U, {4, 2, 0, 2}, 0.0));
    // The result is the lower factor: sqrt(4) = 2, then 2/2 = 1, then sqrt(3 - 1*1) = sqrt(2).
    ASSERT_EQ(KWOK, KwCholeskyDecomposition(C, Make(2, 2, {4, 2, 2, 3})));
    EXPECT_TRUE(SameElements(C, {2, 0, 1, sqrt(2.0)}, 1e-15));

    aerotest::CaptureStdout capture;
    // This matrix has an inverse, but the decomposition exchanges no rows and so gives up on a
    // zero first pivot.
    EXPECT_EQ(KWERR, KwLUDecomposition(L, U, Make(2, 2, {0, 1, 1, 0})));
    EXPECT_EQ("KwLUDecomposition()\n  Cannot find the decomposition.\n  Original Matrix's (1,1)=0.0\n",
              capture.Take());
    aerotest::CaptureStdout capture2;
    // Cholesky starts from the LU decomposition, so a matrix that is not square leaves two
    // messages, the inner one first.
    EXPECT_EQ(KWERR, KwCholeskyDecomposition(C, Make(2, 3, {1, 2, 3, 4, 5, 6})));
    EXPECT_EQ("KwLUDecomposition()\n  The original matrix is not a square matrix.\n"
              "KwCholeskyDecomposition()\n  Cannot find LUDecomposition.\n",
              capture2.Take());
}

// A V = V diag(E) with V orthonormal, checked on random symmetric matrices.
::testing::AssertionResult IsEigenSystem(const KwMatrix &A, const KwMatrix &E, const KwMatrix &V, double eps)
{
    int n = A.nr();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // av is element (i,j) of A V, and vv is the dot product of columns i and j of V, which
            // must be 1 for equal columns and 0 otherwise.
            double av = 0, vv = 0;
            for (int k = 1; k <= n; ++k) {
                av += A.v(i, k) * V.v(k, j);
                vv += V.v(k, i) * V.v(k, j);
            }
            // Only the diagonal of E is read, so whatever small values remain beside it do not
            // count. NaN fails both conditions.
            if (!(fabs(av - V.v(i, j) * E.v(j, j)) <= eps) || !(fabs(vv - (i == j ? 1 : 0)) <= eps)) {
                return ::testing::AssertionFailure() << "at " << i << "," << j;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(KwMatrixGeneral, JacobiEigenSystems)
{
    KwMatrix E, V;
    KwMatrix A = Make(2, 2, {2, 1, 1, 2});
    ASSERT_EQ(KWOK, KwFindEigenValueEigenVectorByJacobiMethod(E, V, A, 1e-10));
    // The eigenvalues are 1 and 3. Their order in E is not fixed, so the sum and the larger one
    // are compared instead of single positions.
    EXPECT_NEAR(4.0, E.v(1, 1) + E.v(2, 2), 1e-12);
    EXPECT_NEAR(3.0, fmax(E.v(1, 1), E.v(2, 2)), 1e-12);
    EXPECT_TRUE(IsEigenSystem(A, E, V, 1e-12));

    geotest::Random rnd(42);
    for (int n = 2; n <= 6; ++n) {
        for (int t = 0; t < 20; ++t) {
            KwMatrix S;
            S.Create(n, n);
            for (int i = 1; i <= n; ++i) {
                for (int j = i; j <= n; ++j) {
                    // Each value goes to (i,j) and (j,i) at once, because the method requires a
                    // symmetric matrix.
                    S.v(i, j) = S.v(j, i) = rnd.Uniform(-10, 10);
                }
            }
            ASSERT_EQ(KWOK, KwFindEigenValueEigenVectorByJacobiMethod(E, V, S, 1e-12));
            ASSERT_TRUE(IsEigenSystem(S, E, V, 1e-9)) << n;
        }
    }
}

// Diagonal 1 and 11 with off-diagonal 1e-9: the square-root angle form's
// cosine cancels to 0 and its sine divides by it, which spread not-a-number
// through the whole result.
TEST(KwMatrixGeneral, JacobiAngleWithoutCancellation)
{
    double c = 0, s = 0;
    // The cosine and sine have to be finite and their squares must add up to 1, otherwise applying
    // the rotation would also scale the matrix.
    KwJacobiAngle(1.0, 11.0, 1e-9, c, s);
    EXPECT_TRUE(isfinite(c) && isfinite(s));
    EXPECT_NEAR(1.0, c * c + s * s, 1e-15);
    KwJacobiAngle(3.0, 3.0, 0.0, c, s);  // nothing to rotate
    EXPECT_EQ(1.0, c);
    EXPECT_EQ(0.0, s);

    KwMatrix A = Make(2, 2, {1, 1e-9, 1e-9, 11});
    KwMatrix E, V;
    ASSERT_EQ(KWOK, KwFindEigenValueEigenVectorByJacobiMethod(E, V, A, 1e-12));
    EXPECT_TRUE(IsEigenSystem(A, E, V, 1e-12));
    EXPECT_NEAR(12.0, E.v(1, 1) + E.v(2, 2), 1e-12);

    // A tolerance of 0 may never be met exactly: the sweeps are bounded.
    KwMatrix big = Make(3, 3, {1e8, 3, 1e-3, 3, -2e7, 5, 1e-3, 5, 7});
    KWRESULT r = KwFindEigenValueEigenVectorByJacobiMethod(E, V, big, 0.0);
    // Either return code is accepted. What matters is that the call returns, and that a result
    // reported as good really is an eigensystem.
    if (r == KWOK) {
        EXPECT_TRUE(IsEigenSystem(big, E, V, 1e-6));
    }
    aerotest::CaptureStdout capture;
    EXPECT_EQ(KWERR, KwFindEigenValueEigenVectorByJacobiMethod(E, V, Make(1, 2, {1, 2}), 1e-9));
    EXPECT_EQ("KwFindEigenValueEigenVectorByJacobiMethod()\n  The matrix must be square, symmetric.\n",
              capture.Take());
}

TEST(KwMatrixGeneral, SmallSolvers)
{
    double x = 0, y = 0, z = 0;
    // The arguments are the coefficients of ax + by + c = 0, so the constants carry the sign of
    // the left side: x + y - 3 = 0 and x - y - 1 = 0 meet at (2, 1).
    ASSERT_EQ(KWOK, KwSolveLinearEquation2(x, y, 1, 1, -3, 1, -1, -1));
    EXPECT_NEAR(2.0, x, 1e-15);
    EXPECT_NEAR(1.0, y, 1e-15);
    // The left side of the second equation is twice that of the first, so the two lines are
    // parallel and have no single solution.
    EXPECT_EQ(KWERR, KwSolveLinearEquation2(x, y, 1, 1, -3, 2, 2, -1));
    // A zero first pivot needs the row exchange.
    ASSERT_EQ(KWOK, KwSolveLinearEquation2(x, y, 0, 2, -4, 3, 1, -5));
    EXPECT_NEAR(1.0, x, 1e-15);
    EXPECT_NEAR(2.0, y, 1e-15);
    // Reads as x = 1, 2y = 4 and x + y + z = 6, whence z = 3. The zeros test solving with
    // incomplete rows.
    ASSERT_EQ(KWOK, KwSolveLinearEquation3(x, y, z, 1, 0, 0, -1, 0, 2, 0, -4, 1, 1, 1, -6));
    EXPECT_NEAR(1.0, x, 1e-15);
    EXPECT_NEAR(2.0, y, 1e-15);
    EXPECT_NEAR(3.0, z, 1e-15);

    double m[4] = {4, 7, 2, 6};
    // Input and output are the same array, so the elements must be read before they are
    // overwritten. With determinant 4*6 - 7*2 = 10 the inverse is {6, -7, -2, 4} / 10.
    ASSERT_EQ(KWOK, KwInvertMatrix2x2(m, m));
    EXPECT_NEAR(0.6, m[0], 1e-15);
    EXPECT_NEAR(-0.7, m[1], 1e-15);
    EXPECT_NEAR(-0.2, m[2], 1e-15);
    EXPECT_NEAR(0.4, m[3], 1e-15);
    // The determinant is 1e-6, not zero, yet small enough to be refused as singular.
    double tiny[4] = {1e-6, 0, 0, 1};
    EXPECT_EQ(KWERR, KwInvertMatrix2x2(m, tiny));
}

TEST(KwMatrixGeneral, AssignToFixedMatrix)
{
    KwMatrix4x4 m(0);
    for (int i = 0; i < 16; ++i) {
        // Filling with 9 first makes any element that the assignment fails to write stand out.
        m.GetArray()[i] = 9.0;
    }
    // A 3x3 matrix fills the upper left block, and the fourth row and column become those of the
    // identity.
    m = Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const double expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(expected[i], m.GetArray()[i]) << i;
    }
    aerotest::CaptureErrorPrints capture;
    // After the warning a 2x2 matrix still overwrites its own four elements. The others keep the
    // values of the earlier 3x3 assignment, so the result mixes both.
    m = Make(2, 2, {-1, -2, -3, -4});
    EXPECT_EQ("KwMatrix4x4::operator=(const KwMatrix &mat)\n  Warning:\n"
              "  Right hand side of the substitution is not 3x3 nor 4x4 matrix.\n",
              capture.Take());
    const double after[16] = {-1, -2, 3, 0, -3, -4, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], m.GetArray()[i]) << i;
    }
}

}  // namespace
