/*
 * Does dense matrix arithmetic on a heap buffer stored row by row, and solves small linear systems
 * in fixed arrays. Sizing goes through Create, so a failed allocation shows as a 0 x 0 matrix,
 * which several callers detect by comparing sizes. A product lands in a temporary matrix owned by
 * its left operand, so expressions chain without the caller freeing anything, but the result lives
 * no longer than that operand. Determinant and adjugate call each other on ever smaller minors.
 * The Cholesky factor is built from the LU reduction, and the Jacobi solver turns E step by step
 * into a diagonal matrix.
 */
#include "geometry/kwgenmatrix.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

KwMatrix::KwMatrix() : rows(0), columns(0), elements(nullptr), temporary(nullptr)
{
}

// The pointers must be null before CreateFromArray runs, because Create deletes the old buffer.
// The source's temporary is not copied.
KwMatrix::KwMatrix(const KwMatrix &other) : rows(0), columns(0), elements(nullptr), temporary(nullptr)
{
    CreateFromArray(other.rows, other.columns, other.elements);
}

KwMatrix::~KwMatrix()
{
    Destroy();
}

// Leaves the state the default constructor gives, so the matrix can be filled again or destroyed a
// second time.
void KwMatrix::Destroy()
{
    delete temporary;  // its destructor frees its own temporary
    temporary = nullptr;
    delete[] elements;
    elements = nullptr;
    rows = 0;
    columns = 0;
}

// A size with a zero and no negative number succeeds as 0 x 0: Create(0, 5) is KWOK with nc() 0,
// while Create(-1, 0) is KWERR.
KWRESULT KwMatrix::Create(int r, int c)
{
    if (elements != nullptr && r == rows && c == columns) {
        return KWOK;
    }
    // The old buffer goes before the new one is requested, so a failure loses the former contents.
    // The size is zeroed at once so that each early return below leaves a consistent empty matrix.
    delete[] elements;
    elements = nullptr;
    rows = 0;
    columns = 0;
    if (r <= 0 || c <= 0) {
        return (r == 0 || c == 0) && r >= 0 && c >= 0 ? KWOK : KWERR;
    }
    // Multiplied in 64 bits, since the product of two large ints would overflow an int; this also
    // bounds the byte count that new[] has to form.
    if ((uint64_t)r * (uint64_t)c > SIZE_MAX / sizeof(double)) {
        return KWERR;
    }
    elements = new (std::nothrow) double[(size_t)r * (size_t)c];
    if (elements == nullptr) {
        return KWERR;
    }
    rows = r;
    columns = c;
    return KWOK;
}

KWRESULT KwMatrix::CreateWithZero(int r, int c)
{
    if (Create(r, c) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < rows * columns; ++i) {
        elements[i] = 0.0;
    }
    return KWOK;
}

// values is not read for an empty size, so it may be null there. It must not point into this
// matrix's own buffer when the size changes, as Create frees that buffer first.
KWRESULT KwMatrix::CreateFromArray(int r, int c, const double *values)
{
    if (Create(r, c) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < rows * columns; ++i) {
        elements[i] = values[i];
    }
    return KWOK;
}

// With equal sizes the copy reuses the present buffer and references from v() stay valid; with a
// new size they dangle. This matrix keeps its own temporary.
KwMatrix &KwMatrix::operator=(const KwMatrix &other)
{
    if (this != &other) {
        CreateFromArray(other.rows, other.columns, other.elements);
    }
    return *this;
}

// The element, or after a diagnostic the first element; a matrix without
// elements hands out a scratch element instead of a null address.
double &KwMatrix::At(int row, int column) const
{
    if (!InRange(row, column)) {
        KwVerbosePrintf("KwMatrix::v()\n");
        KwVerbosePrintf("  Index out of range.  (Note : Row/Column begins with 1\n");
        if (elements == nullptr) {
            static double scratch;
            // The scratch element is shared by all empty matrices, so what an earlier caller wrote
            // into it is cleared first.
            scratch = 0.0;
            return scratch;
        }
        return elements[0];
    }
    // Both indices count from 1: with 3 columns, (2, 3) is element 1 * 3 + 2 = 5.
    return elements[(row - 1) * columns + (column - 1)];
}

double &KwMatrix::v(int row, int column)
{
    return At(row, column);
}

const double &KwMatrix::v(int row, int column) const
{
    return At(row, column);
}

KWRESULT KwMatrix::Set(int row, int column, double value)
{
    if (!InRange(row, column)) {
        return KWERR;
    }
    elements[(row - 1) * columns + (column - 1)] = value;
    return KWOK;
}

void KwMatrix::LoadIdentity()
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            elements[r * columns + c] = (r == c) ? 1.0 : 0.0;
        }
    }
}

// Copies what lies outside the given row and column in reading order, k counting the places
// filled. Both indices must be in range, since only then are exactly (rows - 1) * (columns - 1)
// elements copied. out must be another matrix, because Create would release the elements still to
// be read.
KWRESULT KwMatrix::MakeMinor(KwMatrix &out, int row, int column) const
{
    if (out.Create(rows - 1, columns - 1) != KWOK) {
        return KWERR;
    }
    int k = 0;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (r != row && c != column) {
                out.elements[k++] = elements[(r - 1) * columns + (c - 1)];
            }
        }
    }
    return KWOK;
}

KWRESULT KwMatrix::Transpose()
{
    if (rows != columns) {
        KwVerbosePrintf("KwMatrix::Transpose() doesn't suppose non-square matrix currently.\n");
        return KWERR;
    }
    for (int r = 0; r < rows; ++r) {
        // Starts right of the diagonal so that each pair is swapped once; starting at 0 would swap
        // it twice and change nothing.
        for (int c = r + 1; c < columns; ++c) {
            KwSwapDouble(elements[r * columns + c], elements[c * columns + r]);
        }
    }
    return KWOK;
}

KWRESULT KwMatrix::SwapRow(int a, int b)
{
    if (!RowInRange(a) || !RowInRange(b)) {
        return KWERR;
    }
    for (int c = 0; c < columns; ++c) {
        KwSwapDouble(elements[(a - 1) * columns + c], elements[(b - 1) * columns + c]);
    }
    return KWOK;
}

KWRESULT KwMatrix::MulRow(int r, double x)
{
    if (!RowInRange(r)) {
        return KWERR;
    }
    for (int c = 0; c < columns; ++c) {
        elements[(r - 1) * columns + c] *= x;
    }
    return KWOK;
}

KWRESULT KwMatrix::DivRow(int r, double x)
{
    if (!RowInRange(r)) {
        return KWERR;
    }
    for (int c = 0; c < columns; ++c) {
        elements[(r - 1) * columns + c] /= x;
    }
    return KWOK;
}

// Row r2 stays as it is unless r1 equals r2, where the row ends up multiplied by 1 - x.
KWRESULT KwMatrix::SubRowMultiple(int r1, int r2, double x)
{
    if (!RowInRange(r1) || !RowInRange(r2)) {
        return KWERR;
    }
    for (int c = 0; c < columns; ++c) {
        elements[(r1 - 1) * columns + c] -= x * elements[(r2 - 1) * columns + c];
    }
    return KWOK;
}

KwMatrix &KwMatrix::operator+=(const KwMatrix &other)
{
    if (rows != other.rows || columns != other.columns) {
        KwVerbosePrintf("KwMatirx::operator+=\n  Number of rows and/or columns doesn't match.\n");
        return *this;
    }
    for (int i = 0; i < rows * columns; ++i) {
        elements[i] += other.elements[i];  // with itself as operand: doubled
    }
    return *this;
}

// Created on first use and kept until Destroy, so repeated products of one size reuse its buffer.
// In (a * b) * c the first product is a's temporary, and the second goes to that temporary's own
// temporary.
KwMatrix *KwMatrix::UseTemporaryMatrix()
{
    if (temporary == nullptr) {
        temporary = new (std::nothrow) KwMatrix;
        if (temporary == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwMatrix::UseTemporaryMatrix(void)");
            KwVerbosePrintf("KwMatrix::UseTemporaryMatrix(void)\n");
            KwVerbosePrintf("Low memory warning!!!\n");
        }
    }
    return temporary;
}

void KwMatrix::Print(const char *format) const
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            KwPrintf(format, elements[r * columns + c]);
        }
        KwPrintf("\n");
    }
}

KWRESULT KwMatrix::Invert()
{
    if (rows != columns || elements == nullptr) {
        return KWERR;
    }
    KwMatrix carry;
    if (carry.Create(rows, rows) != KWOK) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwMatrix::Invert()");
        KwVerbosePrintf("KwMatrix::Invert()\n  Out of memory!!!\n");
        return KWERR;
    }
    // The row operations that reduce elements are applied to carry as well, which turns it from
    // the identity into the inverse.
    carry.LoadIdentity();
    if (KwGaussJordan(rows, elements, rows, carry.elements) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < rows * rows; ++i) {
        elements[i] = carry.elements[i];
    }
    return KWOK;
}

KWRESULT KwMatrix::GetDeterminant(double &out) const
{
    if (rows != columns) {
        return KWERR;
    }
    if (rows == 0) {
        out = 0.0;
    } else if (rows == 1) {
        out = elements[0];
    } else if (rows == 2) {
        // The recursion for larger matrices ends here, as minors shrink by one until they are 2 x
        // 2. For {1, 2, 3, 4} this gives 1 * 4 - 3 * 2 = -2.
        out = elements[0] * elements[3] - elements[2] * elements[1];
    } else {
        KwMatrix adj;
        if (GetAdjugate(adj) != KWOK) {
            return KWERR;
        }
        // Expansion down the first column: adj(1, i) is the signed minor of element (i, 1),
        // because the adjugate is the transposed cofactor matrix.
        double sum = 0.0;
        for (int i = 1; i <= rows; ++i) {
            sum += adj.v(1, i) * v(i, 1);
        }
        out = sum;
    }
    return KWOK;
}

// out must not be this matrix, as it is filled while minors are still being read from the
// elements.
KWRESULT KwMatrix::GetAdjugate(KwMatrix &out) const
{
    if (rows != columns || out.Create(rows, columns) != KWOK) {
        return KWERR;
    }
    KwMatrix minor;
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            double d = 0.0;
            if (MakeMinor(minor, i, j) != KWOK || minor.GetDeterminant(d) != KWOK) {
                return KWERR;
            }
            // Checkerboard sign: (1, 2) has the odd sum 3 and is negated, (2, 2) is not. The
            // transposition at the end turns these cofactors into the adjugate.
            out.v(i, j) = ((i + j) % 2 == 0) ? d : -d;
        }
    }
    return out.Transpose();
}

// left cannot be const, as the product may have to create its temporary. When the inner sizes
// differ, the sum still runs over left's columns, and v() supplies the first element for rows that
// right lacks.
KwMatrix &operator*(KwMatrix &left, const KwMatrix &right)
{
    if (left.nc() != right.nr()) {
        KwLog(KWLOG_WARNING, "Warning : Invalid Matrix Multiplier.\n");
    }
    KwMatrix *t = left.UseTemporaryMatrix();
    if (t == nullptr) {
        static KwMatrix empty;
        // Emptied at each call, since an earlier caller may have filled this shared matrix through
        // the reference it got.
        empty.Destroy();
        return empty;
    }
    // The right operand may be this very temporary (a * (a * b)).
    KwMatrix copy;
    const KwMatrix *r = &right;
    if (r == t) {
        // Without the copy, CreateWithZero below would clear the operand before the sums read it.
        copy = right;
        r = &copy;
    }
    if (t->CreateWithZero(left.nr(), r->nc()) != KWOK) {
        return *t;
    }
    for (int i = 1; i <= left.nr(); ++i) {
        for (int j = 1; j <= r->nc(); ++j) {
            double s = 0.0;
            for (int k = 1; k <= left.nc(); ++k) {
                s += left.v(i, k) * r->v(k, j);
            }
            t->v(i, j) = s;
        }
    }
    return *t;
}

KWRESULT KwLUDecomposition(KwMatrix &L, KwMatrix &U, const KwMatrix &A)
{
    int n = A.nr();
    if (n != A.nc()) {
        KwVerbosePrintf("KwLUDecomposition()\n");
        KwVerbosePrintf("  The original matrix is not a square matrix.\n");
        return KWERR;
    }
    if (&U != &A) {
        U = A;
    }
    // U.nr() differs from n when the copy above ran out of memory.
    if (L.CreateWithZero(n, n) != KWOK || U.nr() != n) {
        return KWERR;
    }
    L.LoadIdentity();
    // The last row has nothing under it, so its pivot is not tested and may be zero. For {4, 2, 2,
    // 3} the pivot 4 gives h = 0.5, which goes to L(2, 1) and leaves (0, 2) as U's second row.
    for (int i = 1; i < n; ++i) {
        double pivot = U.v(i, i);
        // As no rows are exchanged, even an invertible matrix such as {0, 1, 1, 0} ends here.
        if (fabs(pivot) <= KwTolerance) {
            KwVerbosePrintf("KwLUDecomposition()\n");
            KwVerbosePrintf("  Cannot find the decomposition.\n");
            KwVerbosePrintf("  Original Matrix's (%d,%d)=0.0\n", i, i);
            return KWERR;
        }
        for (int j = i + 1; j <= n; ++j) {
            double h = U.v(j, i) / pivot;
            L.v(j, i) = h;
            U.SubRowMultiple(j, i, h);
        }
    }
    return KWOK;
}

KWRESULT KwCholeskyDecomposition(KwMatrix &out, const KwMatrix &A)
{
    KwMatrix L, U, D;
    if (KwLUDecomposition(L, U, A) != KWOK) {
        KwVerbosePrintf("KwCholeskyDecomposition()\n");
        KwVerbosePrintf("  Cannot find LUDecomposition.\n");
        return KWERR;
    }
    int n = A.nr();
    if (D.CreateWithZero(n, n) != KWOK) {
        return KWERR;
    }
    // For a symmetric A, scaling L's columns by the roots of the pivots gives the factor. {4, 2,
    // 2, 3} has pivots 4 and 2, hence rows (2, 0) and (1, 1.414), and 1 + 2 = 3 restores the last
    // element. A positive definite A keeps the pivots above zero, as sqrt needs.
    for (int i = 1; i <= n; ++i) {
        D.v(i, i) = sqrt(U.v(i, i));
    }
    KwMatrix &product = L * D;
    if (product.nr() != n) {
        return KWERR;
    }
    // Copied before returning, because product lives in L's temporary and is freed with L.
    out = product;
    return KWOK;
}

// Enough for any symmetric matrix: cyclic Jacobi converges quadratically,
// usually within ten sweeps. A tolerance below the rounding noise would
// otherwise sweep for ever.
static const int KWJACOBI_MAX_SWEEPS = 100;

KWRESULT KwFindEigenValueEigenVectorByJacobiMethod(KwMatrix &E, KwMatrix &V, const KwMatrix &A,
                                                  double tolerance)
{
    int n = A.nr();
    if (n != A.nc()) {
        KwVerbosePrintf("KwFindEigenValueEigenVectorByJacobiMethod()\n");
        KwVerbosePrintf("  The matrix must be square, symmetric.\n");
        return KWERR;
    }
    if (&E != &A) {
        E = A;
    }
    if (E.nr() != n || V.Create(n, n) != KWOK) {
        return KWERR;
    }
    V.LoadIdentity();
    for (int sweep = 0; sweep < KWJACOBI_MAX_SWEEPS; ++sweep) {
        bool rotated = false;
        for (int j = 1; j < n; ++j) {
            for (int k = j + 1; k <= n; ++k) {
                // Looking above the diagonal is enough, since A must be symmetric and the rotation
                // keeps it so. A later rotation can refill an element zeroed before, hence the
                // repeated sweeps.
                if (fabs(E.v(j, k)) > tolerance) {
                    double c, s;
                    // j is p for KwJacobiAngle but q for KwJacobiRotate. Exchanging the roles in
                    // one call alone would turn the opposite way, and the element would in general
                    // not vanish.
                    KwJacobiAngle(E.v(j, j), E.v(k, k), E.v(j, k), c, s);
                    KwJacobiRotate(k, E, V, j, c, s);
                    rotated = true;
                }
            }
        }
        // A sweep without a rotation has found all elements above the diagonal within the
        // tolerance.
        if (!rotated) {
            return KWOK;
        }
    }
    KwVerbosePrintf("KwFindEigenValueEigenVectorByJacobiMethod()\n");
    KwVerbosePrintf("  No convergence.\n");
    return KWERR;
}

// The angle t with tan 2t = 2 a_pq / (a_pp - a_qq) and cos t >= 0. Taken
// from atan2, cos t and sin t stay exact where the textbook square-root form
// cancels to a zero cosine (a_pp < a_qq with a tiny a_pq) and divides by it.
int KwJacobiAngle(double app, double aqq, double apq, double &c, double &s)
{
    // For a_pp = a_qq = 2 and a_pq = 1, atan2(2, 0) is a right angle, so t is 45 degrees and the
    // rotated diagonal becomes 3 and 1.
    double t = 0.5 * atan2(2.0 * apq, app - aqq);
    c = cos(t);
    s = sin(t);
    return 1;
}

// Turning rows and then columns gives the two-sided product that keeps A's eigenvalues. V gets the
// column step alone and so gathers the product of the rotations. Both old values are read before
// either is written, since each new value needs both.
int KwJacobiRotate(int p, KwMatrix &A, KwMatrix &V, int q, double c, double s)
{
    int n = A.nr();
    for (int i = 1; i <= A.nc(); ++i) {
        double aq = A.v(q, i);
        double ap = A.v(p, i);
        A.v(q, i) = c * aq + s * ap;
        A.v(p, i) = c * ap - s * aq;
    }
    for (int i = 1; i <= n; ++i) {
        double aq = A.v(i, q);
        double ap = A.v(i, p);
        A.v(i, q) = c * aq + s * ap;
        A.v(i, p) = c * ap - s * aq;
    }
    for (int i = 1; i <= V.nr(); ++i) {
        double vq = V.v(i, q);
        double vp = V.v(i, p);
        V.v(i, q) = c * vq + s * vp;
        V.v(i, p) = c * vp - s * vq;
    }
    return 1;
}

KWRESULT KwInvertMatrix2x2(double result[4], const double m[4])
{
    double a = m[0], b = m[1], c = m[2], d = m[3];
    double r[4] = {1.0, 0.0, 0.0, 1.0};
    // The larger first-column element becomes the pivot, which keeps the factor f within 1 in
    // size; r starts with its rows exchanged to match. For {1, 2, 3, 4} the rows swap, f is 1/3, d
    // becomes 2/3 and g is 6, giving {-2, 1, 1.5, -0.5}.
    if (fabs(a) < fabs(c)) {
        KwSwapDouble(a, c);
        KwSwapDouble(b, d);
        r[0] = 0.0;
        r[1] = 1.0;
        r[2] = 1.0;
        r[3] = 0.0;
    }
    if (fabs(a) < KwTolerance) {
        return KWERR;
    }
    double f = c / a;  // eliminate below
    d -= f * b;
    r[2] -= f * r[0];
    r[3] -= f * r[1];
    if (fabs(d) < KwTolerance) {
        return KWERR;
    }
    double g = b / d;  // eliminate above
    r[0] -= g * r[2];
    r[1] -= g * r[3];
    // Written last, so a failure leaves result untouched.
    result[0] = r[0] / a;
    result[1] = r[1] / a;
    result[2] = r[2] / d;
    result[3] = r[3] / d;
    return KWOK;
}

// Note the order of the parameters: e, the constant of the first equation, comes before c and d.
KWRESULT KwSolveLinearEquation2(double &x, double &y, double a, double b, double e, double c, double d,
                                double f)
{
    double m[4] = {a, b, c, d};
    double r[4];
    if (KwInvertMatrix2x2(r, m) != KWOK) {
        return KWERR;
    }
    // The constants stand on the left side of the equations, hence the minus. x + y - 3 = 0 and x
    // - y - 1 = 0 give x = -(0.5 * -3 + 0.5 * -1) = 2 and y = 1.
    x = -(r[0] * e + r[1] * f);
    y = -(r[2] * e + r[3] * f);
    return KWOK;
}

KWRESULT KwSolveLinearEquation3(double &x, double &y, double &z, double a1, double b1, double c1,
                                double d1, double a2, double b2, double c2, double d2, double a3,
                                double b3, double c3, double d3)
{
    // The constants d1 to d3 stay out of the matrix and enter negated below, as in the solver for
    // two equations.
    double m[9] = {a1, b1, c1, a2, b2, c2, a3, b3, c3};
    double r[9];
    if (KwInvertMatrix3x3(r, m) != KWOK) {
        return KWERR;
    }
    x = -(r[0] * d1 + r[1] * d2 + r[2] * d3);
    y = -(r[3] * d1 + r[4] * d2 + r[5] * d3);
    z = -(r[6] * d1 + r[7] * d2 + r[8] * d3);
    return KWOK;
}

KwMatrix4x4 &KwMatrix4x4::operator=(const KwMatrix &general)
{
    int r = general.nr();
    int c = general.nc();
    bool three = (r == 3 && c == 3);
    if (!three && !(r == 4 && c == 4)) {
        KwLog(KWLOG_WARNING, "KwMatrix4x4::operator=(const KwMatrix &mat)\n  Warning:\n"
                             "  Right hand side of the substitution is not 3x3 nor 4x4 matrix.\n");
    }
    // Copies the part both sizes share. After the warning for another size, say 2 x 2, the
    // elements beyond that part keep their old values.
    for (int i = 1; i <= r && i <= 4; ++i) {
        for (int j = 1; j <= c && j <= 4; ++j) {
            v(i, j) = general.v(i, j);
        }
    }
    // A 3 x 3 source becomes the upper left block, and the rest is filled from the identity, so no
    // translation is left over from before.
    if (three) {
        for (int i = 1; i <= 3; ++i) {
            v(4, i) = 0.0;
            v(i, 4) = 0.0;
        }
        v(4, 4) = 1.0;
    }
    return *this;
}
