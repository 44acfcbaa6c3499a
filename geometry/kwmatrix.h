#ifndef KWMATRIX_H
#define KWMATRIX_H

// Fixed-size matrices of doubles: KwMatrixTemplate<N, M> and its square
// instances KwMatrix4x4 and KwMatrix3x3 (3x1 and 4x1 instances serve as column
// vectors), plus free inversion and solving routines on plain arrays.
//
// Contract:
// - Elements are stored row by row and addressed (row, column) from 1:
//   element (r, c) lies at index (r - 1) M + (c - 1). Nothing else is stored.
// - Matrices act on column vectors; the translation of a KwMatrix4x4 is its
//   fourth column. Every operation that applies a rotation, translation or
//   scaling multiplies on the right (M becomes M R), so the operation called
//   last acts first on the points.
// - A new KwMatrix4x4 or KwMatrix3x3 is the identity unless constructed with a
//   flag other than 1, which leaves its elements unset.
// - A matrix built from an attitude (RotateByAttitude, KwAttitude::GetMatrix),
//   times a column vector, equals KwAttitude::LocalToWorld of that vector in
//   the current KwCoordinateSystemModel.
// - Inversion and solving use Gauss-Jordan elimination with partial pivoting
//   (the first of equal candidates stays the pivot) and fail (0) on a pivot
//   below KwTolerance in absolute value; the failed in-place inversion leaves
//   the matrix partly reduced, the free routines leave their output alone.
// - Out-of-range element access prints a diagnostic and yields element (1, 1).

#include "core/kwprintf.h"
#include "core/kwresult.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class KwMatrix;
class KwAttitudeSinCos;

void KwSwapDouble(double &a, double &b);

// Gauss-Jordan on the n x n row-major matrix a, carrying the n x k row-major
// matrix carry along; on success a is the identity and carry holds a^-1 carry.
KWRESULT KwGaussJordan(int n, double *a, int k, double *carry);
// The in-place inversion of a placement, a 4x4 matrix whose fourth row is
// (0, 0, 0, 1) (zeros of either sign): the bits KwGaussJordan gives with an
// identity carried along, leaving out the steps that change nothing of the
// result. KWERR, the matrix untouched, for another matrix or a pivot below
// KwTolerance.
KWRESULT KwInvertPlacement4x4(double e[16]);

template <int N, int M>
class KwMatrixTemplate
{
public:
    static int nr()
    {
        return N;
    }
    static int nc()
    {
        return M;
    }

    double &v(int row, int column)
    {
        return e[Index(row, column)];
    }
    const double &v(int row, int column) const
    {
        return e[Index(row, column)];
    }
    double *GetArray()
    {
        return e;
    }
    const double *GetArray() const
    {
        return e;
    }

    KWRESULT Set(int row, int column, double value)
    {
        if (!InRange(row, column)) {
            return KWERR;
        }
        e[(row - 1) * M + column - 1] = value;
        return KWOK;
    }
    void SetIdentity()
    {
        for (int r = 0; r < N; ++r) {
            for (int c = 0; c < M; ++c) {
                e[r * M + c] = (r == c) ? 1.0 : 0.0;
            }
        }
    }
    KWRESULT Transpose()
    {
        static_assert(N == M, "only square matrices transpose in place");
        for (int r = 0; r < N; ++r) {
            for (int c = r + 1; c < N; ++c) {
                KwSwapDouble(e[r * N + c], e[c * N + r]);
            }
        }
        return KWOK;
    }
    KWRESULT SwapRow(int r1, int r2)
    {
        if (!RowInRange(r1) || !RowInRange(r2)) {
            return KWERR;
        }
        for (int c = 0; c < M; ++c) {
            KwSwapDouble(e[(r1 - 1) * M + c], e[(r2 - 1) * M + c]);
        }
        return KWOK;
    }
    KWRESULT DivRow(int r, double x)
    {
        if (!RowInRange(r)) {
            return KWERR;
        }
        for (int c = 0; c < M; ++c) {
            e[(r - 1) * M + c] /= x;
        }
        return KWOK;
    }
    KWRESULT SubRowMultiple(int r1, int r2, double x)
    {
        if (!RowInRange(r1) || !RowInRange(r2)) {
            return KWERR;
        }
        for (int c = 0; c < M; ++c) {
            e[(r1 - 1) * M + c] -= x * e[(r2 - 1) * M + c];
        }
        return KWOK;
    }
    // In place; 0 when singular (the matrix is then partly reduced).
    KWRESULT Invert()
    {
        static_assert(N == M, "only square matrices invert");
        if constexpr (N == 4) {
            if (KwInvertPlacement4x4(e) == KWOK) {
                return KWOK;
            }
        }
        double carry[N * N];
        for (int i = 0; i < N * N; ++i) {
            carry[i] = (i % (N + 1) == 0) ? 1.0 : 0.0;
        }
        if (KwGaussJordan(N, e, N, carry) != KWOK) {
            return KWERR;
        }
        for (int i = 0; i < N * N; ++i) {
            e[i] = carry[i];
        }
        return KWOK;
    }

protected:
    double e[N * M];

private:
    static bool RowInRange(int r)
    {
        return 1 <= r && r <= N;
    }
    static bool InRange(int r, int c)
    {
        return RowInRange(r) && 1 <= c && c <= M;
    }
    static int Index(int r, int c)
    {
        if (!InRange(r, c)) {
            KwVerbosePrintf("KwMatrixTemplate::v()\n");
            KwVerbosePrintf("  Index out of range.  (Note : Row/Column begins with 1\n");
            return 0;
        }
        return (r - 1) * M + c - 1;
    }
};

// The product of two fixed matrices, element (i, j) the sum over k of
// a(i, k) b(k, j).
template <int N, int K, int M>
KwMatrixTemplate<N, M> operator*(const KwMatrixTemplate<N, K> &a, const KwMatrixTemplate<K, M> &b)
{
    KwMatrixTemplate<N, M> r;
    const double *x = a.GetArray();
    const double *y = b.GetArray();
    double *z = r.GetArray();
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < M; ++j) {
            double s = 0.0;
            for (int k = 0; k < K; ++k) {
                s += x[i * K + k] * y[k * M + j];
            }
            z[i * M + j] = s;
        }
    }
    return r;
}

class KwMatrix4x4 : public KwMatrixTemplate<4, 4>
{
public:
    // The identity unless the flag is other than 1 (elements then unset).
    explicit KwMatrix4x4(int identity = 1)
    {
        if (identity == 1) {
            SetIdentity();
        }
    }
    KwMatrix4x4(const KwMatrixTemplate<4, 4> &other) : KwMatrixTemplate<4, 4>(other)
    {
    }
    KwMatrix4x4 &operator=(const KwMatrix &general);  // see kwgenmatrix.h
    KwMatrix4x4 &operator=(const KwMatrix4x4 &other) = default;
    KwMatrix4x4(const KwMatrix4x4 &other) = default;

    KwMatrix4x4 &operator*=(const KwMatrix4x4 &other);  // this = this x other
    // result = a x b; result may be a or b.
    static KwMatrix4x4 &Multiply(KwMatrix4x4 &result, const KwMatrix4x4 &a, const KwMatrix4x4 &b);
    using KwMatrixTemplate<4, 4>::Transpose;
    // result = the transpose of matrix; result may be matrix.
    static KwMatrix4x4 &Transpose(const KwMatrix4x4 &matrix, KwMatrix4x4 &result);
    // This = the inverse of a placement whose upper-left 3x3 block is a
    // rotation and whose last row is (0, 0, 0, 1): the block's transpose and
    // the shift turned back by it. Rounding aside the same as Invert gives,
    // for a fraction of its work; placement must not be this.
    void SetRigidInverse(const KwMatrix4x4 &placement);

    // (x, y, z) of M (v, w); the fourth column is left out when
    // abs(w) < KwTolerance. out may be v. Returns out.
    KwVec3 &Transform(KwVec3 &out, const KwVec3 &v, double w) const;
    // The x, y, z that M maps to (v, w): the upper-left 3x3 block solved
    // against v when abs(w) < KwTolerance, else the whole matrix against
    // (v, w). 0 when singular (out unchanged).
    KWRESULT InverseTransform(KwVec3 &out, const KwVec3 &v, double w) const;

    void RotateByHeading(double a);
    void RotateByPitch(double a);
    void RotateByBank(double a);
    void Translate(double tx, double ty, double tz);
    void Translate(const KwVec3 &t);
    void Scale(double sx, double sy, double sz);
    void RotateByAttitude(const KwAttitude &att);
    // The same from the attitude's kept sines and cosines.
    void RotateByAttitude(const KwAttitudeSinCos &att);
    KwMatrix4x4 &RotateByAttitudeReturning(const KwAttitude &att);
    // Rotation by angle about the axis (x, y, z); a zero axis prints a
    // diagnostic and changes nothing.
    void Rotate(double x, double y, double z, double angle);
    void RotateByRotation(const KwRotation &rot);
    // The matrix that takes world points into the axes of an eye at eye
    // looking along direction (bank 0). Returns 1.
    int MakeViewMatrix(const KwVec3 &eye, const KwVec3 &direction);
};

// M p with w = 1.
KwVec3 operator*(const KwMatrix4x4 &m, const KwVec3 &p);

class KwMatrix3x3 : public KwMatrixTemplate<3, 3>
{
public:
    explicit KwMatrix3x3(int identity = 1)
    {
        if (identity == 1) {
            SetIdentity();
        }
    }
    KwMatrix3x3(const KwMatrixTemplate<3, 3> &other) : KwMatrixTemplate<3, 3>(other)
    {
    }
    KwMatrix3x3 &operator=(const KwMatrix3x3 &other) = default;
    KwMatrix3x3(const KwMatrix3x3 &other) = default;

    void RotateByHeading(double a);
    void RotateByPitch(double a);
    void RotateByBank(double a);
    void RotateByAttitude(const KwAttitude &att);
    void Rotate(double x, double y, double z, double angle);
    void RotateByRotation(const KwRotation &rot);
    // The rotation into the axes of an eye looking along direction. Returns 1.
    int MakeViewMatrix(const KwVec3 &direction);
    // out = M-transposed v (the inverse for a rotation); out may be v.
    int MulTransposed(KwVec3 &out, const KwVec3 &v) const;
};

// M v.
KwVec3 operator*(const KwMatrix3x3 &m, const KwVec3 &v);

// A shared identity matrix built on first call; null when it cannot be
// allocated (the next call tries again).
const KwMatrix4x4 *KwIdentityMatrix4x4();
const KwMatrix3x3 *KwIdentityMatrix3x3();

// Plain row-major arrays; each result may be the input array.
KWRESULT KwInvertMatrix4x4(double result[16], const double m[16]);
KWRESULT KwInvertMatrix3x3(double result[9], const double m[9]);
KWRESULT KwSolveLinearSystem4(double x[4], const double m[16], const double b[4]);
KWRESULT KwSolveLinearSystem3(double x[3], const double m[9], const double b[3]);
// Scales each equation (row and right-hand entry) by the mean absolute value
// of all nine elements over that of its own row; an all-zero row is left as
// it is (the system is singular then).
KWRESULT KwBalanceLinearSystem3(double m[9], double b[3]);

#endif
