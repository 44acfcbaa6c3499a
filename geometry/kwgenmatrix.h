#ifndef KWGENMATRIX_H
#define KWGENMATRIX_H

// KwMatrix: a heap matrix of any size, and the small fixed solvers for two and
// three linear equations.
//
// Contract:
// - Elements are doubles stored row by row and addressed (row, column) from
//   1. Out-of-range access prints a diagnostic and yields the first element
//   (a scratch element for a matrix without elements).
// - A failed allocation leaves a 0 x 0 matrix without elements and a failed
//   result; it is not reported (except by the inversion and the temporary).
// - left * right writes the product into the left operand's temporary matrix
//   and returns it: the result stays valid until the next product with the
//   same left operand or the left operand's destruction.
// - The determinant and adjugate recurse through minors (exponential cost):
//   for small matrices only. A 1 x 1 matrix's determinant is its element,
//   an empty matrix's 0.
// - The Jacobi eigen-solver computes its rotation angle in a form without
//   cancellation and gives up (0) after a bounded number of sweeps.

#include "core/kwresult.h"

class KwMatrix
{
public:
    KwMatrix();
    KwMatrix(const KwMatrix &other);
    ~KwMatrix();
    void Destroy();  // frees the temporary (recursively) and the elements

    // Keeps the buffer when the size is unchanged (contents then stay);
    // otherwise a new buffer with undefined contents.
    KWRESULT Create(int rows, int columns);
    KWRESULT CreateWithZero(int rows, int columns);
    KWRESULT CreateFromArray(int rows, int columns, const double *values);
    KwMatrix &operator=(const KwMatrix &other);

    int nr() const
    {
        return rows;
    }
    int nc() const
    {
        return columns;
    }
    double &v(int row, int column);
    const double &v(int row, int column) const;
    KWRESULT Set(int row, int column, double value);  // 0 out of range, silent

    void LoadIdentity();  // also for non-square sizes
    KWRESULT MakeMinor(KwMatrix &out, int row, int column) const;
    KWRESULT Transpose();  // square matrices only
    KWRESULT SwapRow(int a, int b);
    KWRESULT MulRow(int r, double x);
    KWRESULT DivRow(int r, double x);
    KWRESULT SubRowMultiple(int r1, int r2, double x);  // row r1 -= x row r2
    KwMatrix &operator+=(const KwMatrix &other);
    // The matrix that receives this matrix's products; null (with a message)
    // when it cannot be created.
    KwMatrix *UseTemporaryMatrix();
    void Print(const char *format) const;  // through the KwPrintf statement

    KWRESULT Invert();  // in place; 0 when singular (partly reduced then)
    KWRESULT GetDeterminant(double &out) const;  // 0 for a non-square matrix
    KWRESULT GetAdjugate(KwMatrix &out) const;

private:
    int rows;
    int columns;
    double *elements;
    KwMatrix *temporary;

    bool InRange(int row, int column) const
    {
        return 1 <= row && row <= rows && 1 <= column && column <= columns;
    }
    bool RowInRange(int r) const
    {
        return 1 <= r && r <= rows;
    }
    double &At(int row, int column) const;
};

// The product into left's temporary (see the contract). A size mismatch
// prints a warning and goes on; without a temporary the result is an empty
// matrix.
KwMatrix &operator*(KwMatrix &left, const KwMatrix &right);

// A = L U without row exchange (Doolittle); 0 for a non-square A or a zero
// pivot.
KWRESULT KwLUDecomposition(KwMatrix &L, KwMatrix &U, const KwMatrix &A);
// out with out out-transposed = A, for a symmetric positive definite A.
KWRESULT KwCholeskyDecomposition(KwMatrix &out, const KwMatrix &A);
// Eigenvalues of a symmetric A on E's diagonal, eigenvectors in V's columns;
// sweeps until no off-diagonal element exceeds the tolerance.
KWRESULT KwFindEigenValueEigenVectorByJacobiMethod(KwMatrix &E, KwMatrix &V, const KwMatrix &A,
                                                  double tolerance);
// The rotation that zeroes a_pq against a_pp and a_qq. Returns 1.
int KwJacobiAngle(double app, double aqq, double apq, double &c, double &s);
// Rows and columns q and p of A (and columns of V) rotated. Returns 1.
int KwJacobiRotate(int p, KwMatrix &A, KwMatrix &V, int q, double c, double s);

// result = m^-1 for 2x2 row-major arrays; result may be m.
KWRESULT KwInvertMatrix2x2(double result[4], const double m[4]);
// a x + b y + e = 0, c x + d y + f = 0.
KWRESULT KwSolveLinearEquation2(double &x, double &y, double a, double b, double e, double c, double d,
                                double f);
// a_i x + b_i y + c_i z + d_i = 0 for i = 1, 2, 3.
KWRESULT KwSolveLinearEquation3(double &x, double &y, double &z, double a1, double b1, double c1,
                                double d1, double a2, double b2, double c2, double d2, double a3,
                                double b3, double c3, double d3);

#endif
