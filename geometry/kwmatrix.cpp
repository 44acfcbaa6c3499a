#include "geometry/kwmatrix.h"

#include <math.h>

#include <new>
#include <type_traits>

#include "geometry/kwattitudesincos.h"
#include "geometry/kwtrig.h"

void KwSwapDouble(double &a, double &b)
{
    double t = a;
    a = b;
    b = t;
}

// The elimination over sizes given either as ints or as compile-time
// constants (std::integral_constant): the 3x3 and 4x4 matrices of every
// placement take the constant form, whose loops the compiler unrolls. Both
// do the same operations in the same order, so they give the same bits.
namespace {

// Partial pivoting keeps the first of equal candidates: only a strictly
// larger absolute value replaces the current pivot row.
template <class Size>
int PivotRow(Size n, const double *a, int i)
{
    int best = i;
    for (int r = i + 1; r < n; ++r) {
        if (fabs(a[r * n + i]) > fabs(a[best * n + i])) {
            best = r;
        }
    }
    return best;
}

template <class Size>
void SwapRows(double *a, Size width, int r1, int r2)
{
    for (int c = 0; c < width; ++c) {
        KwSwapDouble(a[r1 * width + c], a[r2 * width + c]);
    }
}

template <class SizeN, class SizeK>
KWRESULT GaussJordan(SizeN n, double *a, SizeK k, double *carry)
{
    for (int i = 0; i < n; ++i) {
        int p = PivotRow(n, a, i);
        if (p != i) {
            SwapRows(a, n, p, i);
            SwapRows(carry, k, p, i);
        }
        double pivot = a[i * n + i];
        if (fabs(pivot) < KwTolerance) {
            return KWERR;
        }
        for (int c = 0; c < n; ++c) {
            a[i * n + c] /= pivot;
        }
        for (int c = 0; c < k; ++c) {
            carry[i * k + c] /= pivot;
        }
        for (int r = 0; r < n; ++r) {
            double f = a[r * n + i];
            if (r == i || f == 0.0) {
                continue;
            }
            for (int c = 0; c < n; ++c) {
                a[r * n + c] -= f * a[i * n + c];
            }
            for (int c = 0; c < k; ++c) {
                carry[r * k + c] -= f * carry[i * k + c];
            }
        }
    }
    return KWOK;
}

template <int N>
using Fixed = std::integral_constant<int, N>;

}  // namespace

KWRESULT KwGaussJordan(int n, double *a, int k, double *carry)
{
    if (n == 4 && k == 4) {
        return GaussJordan(Fixed<4>(), a, Fixed<4>(), carry);
    }
    if (n == 3 && k == 3) {
        return GaussJordan(Fixed<3>(), a, Fixed<3>(), carry);
    }
    if (n == 4 && k == 1) {
        return GaussJordan(Fixed<4>(), a, Fixed<1>(), carry);
    }
    if (n == 3 && k == 1) {
        return GaussJordan(Fixed<3>(), a, Fixed<1>(), carry);
    }
    return GaussJordan(n, a, k, carry);
}

// Inverts or solves on working copies, so the caller's arrays change only on
// success (and may be the same array).
static KWRESULT InvertInto(int n, double *result, const double *m)
{
    double a[16], carry[16];
    for (int i = 0; i < n * n; ++i) {
        a[i] = m[i];
        carry[i] = (i % (n + 1) == 0) ? 1.0 : 0.0;
    }
    if (KwGaussJordan(n, a, n, carry) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < n * n; ++i) {
        result[i] = carry[i];
    }
    return KWOK;
}

static KWRESULT SolveInto(int n, double *x, const double *m, const double *b)
{
    double a[16], carry[4];
    for (int i = 0; i < n * n; ++i) {
        a[i] = m[i];
    }
    for (int i = 0; i < n; ++i) {
        carry[i] = b[i];
    }
    if (KwGaussJordan(n, a, 1, carry) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < n; ++i) {
        x[i] = carry[i];
    }
    return KWOK;
}

KWRESULT KwInvertMatrix4x4(double result[16], const double m[16])
{
    return InvertInto(4, result, m);
}

// The elimination of GaussJordan on a placement with the identity carried:
// the fourth row (0, 0, 0, 1) is never the pivot of the first three columns
// (no absolute value exceeds another's 0) and is never eliminated (its
// entry is 0), so it stays as it is to the fourth column, whose pivot 1
// divides nothing; that column's elimination then takes f times the carried
// (0, 0, 0, 1) from each row. The steps on columns already eliminated, whose
// values nothing reads again, are left out.
KWRESULT KwInvertPlacement4x4(double e[16])
{
    if (!(e[12] == 0.0 && e[13] == 0.0 && e[14] == 0.0 && e[15] == 1.0)) {
        return KWERR;
    }
    double a[12], carry[12] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0};
    for (int i = 0; i < 12; ++i) {
        a[i] = e[i];
    }
    for (int i = 0; i < 3; ++i) {
        int p = i;
        for (int r = i + 1; r < 3; ++r) {
            p = fabs(a[r * 4 + i]) > fabs(a[p * 4 + i]) ? r : p;
        }
        if (p != i) {
            for (int c = 0; c < 4; ++c) {
                KwSwapDouble(a[p * 4 + c], a[i * 4 + c]);
                KwSwapDouble(carry[p * 4 + c], carry[i * 4 + c]);
            }
        }
        const double pivot = a[i * 4 + i];
        if (fabs(pivot) < KwTolerance) {
            return KWERR;
        }
        for (int c = i + 1; c < 4; ++c) {
            a[i * 4 + c] /= pivot;
        }
        for (int c = 0; c < 4; ++c) {
            carry[i * 4 + c] /= pivot;
        }
        for (int r = 0; r < 3; ++r) {
            const double f = a[r * 4 + i];
            if (r == i || f == 0.0) {
                continue;
            }
            for (int c = i + 1; c < 4; ++c) {
                a[r * 4 + c] -= f * a[i * 4 + c];
            }
            for (int c = 0; c < 4; ++c) {
                carry[r * 4 + c] -= f * carry[i * 4 + c];
            }
        }
    }
    for (int r = 0; r < 3; ++r) {
        const double f = a[r * 4 + 3];
        if (f != 0.0) {
            for (int c = 0; c < 3; ++c) {
                carry[r * 4 + c] -= f * 0.0;
            }
            carry[r * 4 + 3] -= f * 1.0;
        }
    }
    for (int i = 0; i < 12; ++i) {
        e[i] = carry[i];
    }
    e[12] = e[13] = e[14] = 0.0;
    e[15] = 1.0;
    return KWOK;
}

KWRESULT KwInvertMatrix3x3(double result[9], const double m[9])
{
    return InvertInto(3, result, m);
}

KWRESULT KwSolveLinearSystem4(double x[4], const double m[16], const double b[4])
{
    return SolveInto(4, x, m, b);
}

KWRESULT KwSolveLinearSystem3(double x[3], const double m[9], const double b[3])
{
    return SolveInto(3, x, m, b);
}

KWRESULT KwBalanceLinearSystem3(double m[9], double b[3])
{
    double all = 0.0;
    for (int i = 0; i < 9; ++i) {
        all += fabs(m[i]);
    }
    all /= 9.0;
    for (int r = 0; r < 3; ++r) {
        double row = (fabs(m[r * 3]) + fabs(m[r * 3 + 1]) + fabs(m[r * 3 + 2])) / 3.0;
        if (row == 0.0) {
            continue;  // a zero row stays: scaling it would make 0 x infinity
        }
        double f = all / row;
        for (int c = 0; c < 3; ++c) {
            m[r * 3 + c] *= f;
        }
        b[r] *= f;
    }
    return KWOK;
}

// ---- column rotations shared by the 4x4 and 3x3 forms --------------------

// Columns i and j (from 0) of a row-major matrix with the given row count
// and width become cos a ci + s sin a cj and cos a cj - s sin a ci, from
// the sine and cosine of a.
static void MixColumns(double *e, int rows, int width, int i, int j, double sa, double c, double s)
{
    double sn = s * sa;
    for (int r = 0; r < rows; ++r) {
        double ci = e[r * width + i];
        double cj = e[r * width + j];
        e[r * width + i] = c * ci + sn * cj;
        e[r * width + j] = c * cj - sn * ci;
    }
}

static void HeadingColumns(double *e, int n, double sa, double c)
{
    MixColumns(e, n, n, 0, 2, sa, c, 1.0);
}

// Pitch: c2' = cos a c2 - sin a c3, c3' = cos a c3 + sin a c2.
static void PitchColumns(double *e, int n, double sa, double c)
{
    MixColumns(e, n, n, 1, 2, sa, c, -1.0);
}

static void BankColumns(double *e, int n, double sa, double c)
{
    MixColumns(e, n, n, 0, 1, sa, c, 1.0);
}

// One of the three column rotations by an angle.
static void RotateColumns(void (*columns)(double *, int, double, double), double *e, int n, double a)
{
    double sa, c;
    KwSinCos(a, sa, c);
    columns(e, n, sa, c);
}

// Right-multiplies the attitude's rotation in the current model (nothing
// for an unknown model): heading, pitch and bank, model 1 negating heading
// and pitch, whose sines are then the kept ones negated.
static void ApplyAttitude(double *e, int n, const KwAttitudeSinCos &att)
{
    if (KwCoordinateSystemModel != 0 && KwCoordinateSystemModel != 1) {
        return;
    }
    const double sign = KwCoordinateSystemModel == 0 ? 1.0 : -1.0;
    double sa, c;
    att.GetSinCos(0, sa, c);
    HeadingColumns(e, n, sign * sa, c);
    att.GetSinCos(1, sa, c);
    PitchColumns(e, n, sign * sa, c);
    att.GetSinCos(2, sa, c);
    BankColumns(e, n, sa, c);
}

// The heading and pitch that carry +Z onto the axis; false for a zero axis.
// The axis is normalised unless it already is within tolerance.
static bool AxisAngles(double x, double y, double z, double &h, double &p)
{
    KwVec3 axis(x, y, z);
    if (axis.GetSquareLength() == 0.0) {
        return false;
    }
    if (!axis.IsNormalized()) {
        axis /= axis.Length();
    }
    h = (x == 0.0 && z == 0.0) ? 0.0 : KwAtan2(-axis.x(), axis.z());
    p = KwClampedAsin(axis.y());
    return true;
}

// Turns the axis onto +Z, banks, and turns back.
template <class Matrix>
static void ApplyAxisRotation(Matrix &m, double x, double y, double z, double angle, const char *name)
{
    double h, p;
    if (!AxisAngles(x, y, z, h, p)) {
        KwVerbosePrintf("%s\n  Zero Vector is specified for Rotation Axis\n", name);
        return;
    }
    m.RotateByHeading(h);
    m.RotateByPitch(p);
    m.RotateByBank(angle);
    m.RotateByPitch(-p);
    m.RotateByHeading(-h);
}

template <class Matrix>
static void ApplyRotationRecord(Matrix &m, const KwRotation &rot)
{
    KwVec3 axis;
    double angle;
    rot.Get(axis, angle);
    m.Rotate(axis.x(), axis.y(), axis.z(), angle);
}

// The attitude aligned to the direction, transposed: world into eye axes.
template <class Matrix>
static void ApplyViewRotation(Matrix &m, const KwVec3 &direction)
{
    KwAttitude att(0.0, 0.0, 0.0);
    att.AlignToForward(direction);
    m.SetIdentity();
    m.RotateByAttitude(att);
    m.Transpose();
}

// ---- KwMatrix4x4 ----------------------------------------------------------

KwMatrix4x4 &KwMatrix4x4::operator*=(const KwMatrix4x4 &other)
{
    return Multiply(*this, *this, other);
}

KwMatrix4x4 &KwMatrix4x4::Multiply(KwMatrix4x4 &result, const KwMatrix4x4 &a, const KwMatrix4x4 &b)
{
    // The template product builds a new matrix, so result may be an operand.
    KwMatrixTemplate<4, 4> product = static_cast<const KwMatrixTemplate<4, 4> &>(a) *
                                     static_cast<const KwMatrixTemplate<4, 4> &>(b);
    result = KwMatrix4x4(product);
    return result;
}

KwMatrix4x4 &KwMatrix4x4::Transpose(const KwMatrix4x4 &matrix, KwMatrix4x4 &result)
{
    if (&result != &matrix) {
        result = matrix;
    }
    result.Transpose();
    return result;
}

KwVec3 &KwMatrix4x4::Transform(KwVec3 &out, const KwVec3 &v, double w) const
{
    bool direction = fabs(w) < KwTolerance;
    double r[3];
    for (int i = 0; i < 3; ++i) {
        const double *row = e + i * 4;
        r[i] = row[0] * v.x() + row[1] * v.y() + row[2] * v.z();
        if (!direction) {
            r[i] += row[3] * w;
        }
    }
    return out.Set(r[0], r[1], r[2]);
}

KWRESULT KwMatrix4x4::InverseTransform(KwVec3 &out, const KwVec3 &v, double w) const
{
    if (fabs(w) < KwTolerance) {
        double m3[9], x[3];
        double b[3] = {v.x(), v.y(), v.z()};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                m3[r * 3 + c] = e[r * 4 + c];
            }
        }
        if (KwSolveLinearSystem3(x, m3, b) != KWOK) {
            return KWERR;
        }
        out.Set(x[0], x[1], x[2]);
        return KWOK;
    }
    double x[4];
    double b[4] = {v.x(), v.y(), v.z(), w};
    if (KwSolveLinearSystem4(x, e, b) != KWOK) {
        return KWERR;
    }
    out.Set(x[0], x[1], x[2]);
    return KWOK;
}

KwVec3 operator*(const KwMatrix4x4 &m, const KwVec3 &p)
{
    KwVec3 out;
    return m.Transform(out, p, 1.0);
}

void KwMatrix4x4::RotateByHeading(double a)
{
    RotateColumns(HeadingColumns, e, 4, a);
}

void KwMatrix4x4::RotateByPitch(double a)
{
    RotateColumns(PitchColumns, e, 4, a);
}

void KwMatrix4x4::RotateByBank(double a)
{
    RotateColumns(BankColumns, e, 4, a);
}

void KwMatrix4x4::Translate(double tx, double ty, double tz)
{
    for (int r = 0; r < 4; ++r) {
        double *row = e + r * 4;
        row[3] += tx * row[0] + ty * row[1] + tz * row[2];
    }
}

void KwMatrix4x4::Translate(const KwVec3 &t)
{
    Translate(t.x(), t.y(), t.z());
}

void KwMatrix4x4::Scale(double sx, double sy, double sz)
{
    for (int r = 0; r < 4; ++r) {
        e[r * 4] *= sx;
        e[r * 4 + 1] *= sy;
        e[r * 4 + 2] *= sz;
    }
}

void KwMatrix4x4::RotateByAttitude(const KwAttitude &att)
{
    ApplyAttitude(e, 4, KwAttitudeSinCos(att));
}

void KwMatrix4x4::SetRigidInverse(const KwMatrix4x4 &placement)
{
    const double *p = placement.GetArray();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            e[r * 4 + c] = p[c * 4 + r];
        }
        e[r * 4 + 3] = -(p[r] * p[3] + p[4 + r] * p[7] + p[8 + r] * p[11]);
    }
    e[12] = e[13] = e[14] = 0.0;
    e[15] = 1.0;
}

void KwMatrix4x4::RotateByAttitude(const KwAttitudeSinCos &att)
{
    ApplyAttitude(e, 4, att);
}

KwMatrix4x4 &KwMatrix4x4::RotateByAttitudeReturning(const KwAttitude &att)
{
    RotateByAttitude(att);
    return *this;
}

void KwMatrix4x4::Rotate(double x, double y, double z, double angle)
{
    ApplyAxisRotation(*this, x, y, z, angle, "KwMatrix4x4::Rotate");
}

void KwMatrix4x4::RotateByRotation(const KwRotation &rot)
{
    ApplyRotationRecord(*this, rot);
}

int KwMatrix4x4::MakeViewMatrix(const KwVec3 &eye, const KwVec3 &direction)
{
    ApplyViewRotation(*this, direction);
    Translate(-eye.x(), -eye.y(), -eye.z());
    return 1;
}

void KwAttitude::GetMatrix(KwMatrix4x4 &m) const
{
    m.SetIdentity();
    m.RotateByAttitude(*this);
}

// ---- KwMatrix3x3 ----------------------------------------------------------

void KwMatrix3x3::RotateByHeading(double a)
{
    RotateColumns(HeadingColumns, e, 3, a);
}

void KwMatrix3x3::RotateByPitch(double a)
{
    RotateColumns(PitchColumns, e, 3, a);
}

void KwMatrix3x3::RotateByBank(double a)
{
    RotateColumns(BankColumns, e, 3, a);
}

void KwMatrix3x3::RotateByAttitude(const KwAttitude &att)
{
    ApplyAttitude(e, 3, KwAttitudeSinCos(att));
}

void KwMatrix3x3::Rotate(double x, double y, double z, double angle)
{
    ApplyAxisRotation(*this, x, y, z, angle, "KwMatrix3x3::Rotate");
}

void KwMatrix3x3::RotateByRotation(const KwRotation &rot)
{
    ApplyRotationRecord(*this, rot);
}

int KwMatrix3x3::MakeViewMatrix(const KwVec3 &direction)
{
    ApplyViewRotation(*this, direction);
    return 1;
}

int KwMatrix3x3::MulTransposed(KwVec3 &out, const KwVec3 &v) const
{
    double r[3];
    for (int c = 0; c < 3; ++c) {
        r[c] = e[c] * v.x() + e[3 + c] * v.y() + e[6 + c] * v.z();
    }
    out.Set(r[0], r[1], r[2]);
    return 1;
}

KwVec3 operator*(const KwMatrix3x3 &m, const KwVec3 &v)
{
    const double *e = m.GetArray();
    return KwVec3(e[0] * v.x() + e[1] * v.y() + e[2] * v.z(),
                  e[3] * v.x() + e[4] * v.y() + e[5] * v.z(),
                  e[6] * v.x() + e[7] * v.y() + e[8] * v.z());
}

void KwAttitude::GetMatrix(KwMatrix3x3 &m) const
{
    m.SetIdentity();
    m.RotateByAttitude(*this);
}

// ---- shared identities ------------------------------------------------------

template <class T>
static const T *SharedIdentity(T *&slot)
{
    if (slot == nullptr) {
        slot = new (std::nothrow) T(1);
    }
    return slot;
}

const KwMatrix4x4 *KwIdentityMatrix4x4()
{
    static KwMatrix4x4 *identity = nullptr;
    return SharedIdentity(identity);
}

const KwMatrix3x3 *KwIdentityMatrix3x3()
{
    static KwMatrix3x3 *identity = nullptr;
    return SharedIdentity(identity);
}
