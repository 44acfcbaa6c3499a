#ifndef KWVEC_H
#define KWVEC_H

// Two- and three-dimensional vectors of doubles and the geometry library's one
// tolerance.
//
// Contract:
// - KwTolerance (1.0e-5) decides every "equal", "zero" and "unit length" test
//   of the geometry code: points are equal when their squared distance is
//   below KwTolerance squared; a KwVec3 is of unit length when its squared
//   length lies within (1 - tol)^2 .. (1 + tol)^2, a KwVec2 when it lies within
//   1 - tol .. 1 + tol (the bounds are not squared there).
// - Value types: no virtual operations, copied by value. The default
//   constructor gives the zero vector (for a KwAttitude: heading, pitch and
//   bank 0).
// - Normalize refuses (returns 0, vector unchanged) a squared length not above
//   KwTolerance squared; otherwise it divides, also a vector of unit length.
// - Text formats into a shared 4096-byte ring; a text stays valid until later
//   texts of either vector type have filled the ring past it: print it at once.
// - The constant vectors are built on first call and returned by reference.

#include "core/kwresult.h"

extern const double KwTolerance;
// KwTolerance squared, for comparing squared lengths.
extern const double KwToleranceSquare;

class KwVec3
{
public:
    KwVec3() : v{0.0, 0.0, 0.0}
    {
    }
    KwVec3(double x, double y, double z)
    {
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }

    KwVec3 &Set(double x, double y, double z)
    {
        v[0] = x;
        v[1] = y;
        v[2] = z;
        return *this;
    }
    void SetX(double x)
    {
        v[0] = x;
    }
    void SetY(double y)
    {
        v[1] = y;
    }
    void SetZ(double z)
    {
        v[2] = z;
    }
    double x() const
    {
        return v[0];
    }
    double y() const
    {
        return v[1];
    }
    double z() const
    {
        return v[2];
    }
    // Component 0, 1 or 2; no range test.
    double &operator[](int i)
    {
        return v[i];
    }
    const double &operator[](int i) const
    {
        return v[i];
    }

    void AddX(double a) { v[0] += a; }
    void AddY(double a) { v[1] += a; }
    void AddZ(double a) { v[2] += a; }
    void SubX(double a) { v[0] -= a; }
    void SubY(double a) { v[1] -= a; }
    void SubZ(double a) { v[2] -= a; }
    void MulX(double a) { v[0] *= a; }
    void MulY(double a) { v[1] *= a; }
    void MulZ(double a) { v[2] *= a; }
    void DivX(double a) { v[0] /= a; }
    void DivY(double a) { v[1] /= a; }
    void DivZ(double a) { v[2] /= a; }

    // Each component by atof: text that is no number gives 0.
    void SetFromText(const char *tx, const char *ty, const char *tz);

    double GetSquareLength() const
    {
        return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    }
    double Length() const;

    KwVec3 &operator+=(const KwVec3 &a)
    {
        v[0] += a.v[0];
        v[1] += a.v[1];
        v[2] += a.v[2];
        return *this;
    }
    KwVec3 &operator-=(const KwVec3 &a)
    {
        v[0] -= a.v[0];
        v[1] -= a.v[1];
        v[2] -= a.v[2];
        return *this;
    }
    KwVec3 &operator*=(double s)
    {
        v[0] *= s;
        v[1] *= s;
        v[2] *= s;
        return *this;
    }
    KwVec3 &operator/=(double s)
    {
        v[0] /= s;
        v[1] /= s;
        v[2] /= s;
        return *this;
    }

    // out = s * a; returns out.
    static KwVec3 &Scale(KwVec3 &out, double s, const KwVec3 &a)
    {
        return out.Set(s * a.v[0], s * a.v[1], s * a.v[2]);
    }

    int IsNormalized() const;
    KWRESULT Normalize();
    // A vector perpendicular to this one, not normalised; zero for zero.
    KwVec3 &GetOrthogonal(KwVec3 &out) const;

    void RotateInXYPlane(double a);
    void RotateInXZPlane(double a);
    void RotateInYZPlane(double a);

    // The components printed with a format that takes three doubles; a text
    // longer than 4094 characters gives a constant overflow message instead.
    const char *Text(const char *format) const;

private:
    double v[3];
};

inline KwVec3 operator+(const KwVec3 &a, const KwVec3 &b)
{
    return KwVec3(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}
inline KwVec3 operator-(const KwVec3 &a, const KwVec3 &b)
{
    return KwVec3(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
inline KwVec3 operator-(const KwVec3 &a)
{
    return KwVec3(-a.x(), -a.y(), -a.z());
}
inline KwVec3 operator*(const KwVec3 &a, double s)
{
    return KwVec3(a.x() * s, a.y() * s, a.z() * s);
}
inline KwVec3 operator*(double s, const KwVec3 &a)
{
    return KwVec3(s * a.x(), s * a.y(), s * a.z());
}
inline KwVec3 operator/(const KwVec3 &a, double s)
{
    return KwVec3(a.x() / s, a.y() / s, a.z() / s);
}

inline double KwDot3(const KwVec3 &a, const KwVec3 &b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}
// (u, v) turned in their plane by the angle of sine s and cosine c: (u c - v s,
// u s + v c), the one form of every plane rotation of the vectors and attitudes.
inline void KwTurnPair(double &u, double &v, double s, double c)
{
    const double nu = u * c - v * s;
    const double nv = u * s + v * c;
    u = nu;
    v = nv;
}
// out = a x b; out may be a or b. Returns out.
KwVec3 &KwCrossProduct(KwVec3 &out, const KwVec3 &a, const KwVec3 &b);

// Equal within tolerance: squared distance below KwTolerance squared. != is
// its exact complement.
int operator==(const KwVec3 &a, const KwVec3 &b);
int operator!=(const KwVec3 &a, const KwVec3 &b);

// a when b is not longer (the first one on a tie), else b.
const KwVec3 &KwLongerVector3(const KwVec3 &a, const KwVec3 &b);

class KwVec2
{
public:
    KwVec2() : v{0.0, 0.0}
    {
    }
    KwVec2(double x, double y)
    {
        v[0] = x;
        v[1] = y;
    }

    KwVec2 &Set(double x, double y)
    {
        v[0] = x;
        v[1] = y;
        return *this;
    }
    KwVec2 &Set(const double xy[2])
    {
        return Set(xy[0], xy[1]);
    }
    double x() const
    {
        return v[0];
    }
    double y() const
    {
        return v[1];
    }
    void SetFromText(const char *tx, const char *ty);

    double GetSquareLength() const
    {
        return v[0] * v[0] + v[1] * v[1];
    }
    double Length() const;
    int IsNormalized() const;
    KWRESULT Normalize();
    // Turns the vector by a radians: (x cos a - y sin a, x sin a + y cos a).
    void Rotate(double a);
    const char *Text(const char *format) const;

private:
    double v[2];
};

inline KwVec2 operator-(const KwVec2 &a, const KwVec2 &b)
{
    return KwVec2(a.x() - b.x(), a.y() - b.y());
}
inline KwVec2 operator+(const KwVec2 &a, const KwVec2 &b)
{
    return KwVec2(a.x() + b.x(), a.y() + b.y());
}
inline KwVec2 operator*(const KwVec2 &a, double s)
{
    return KwVec2(a.x() * s, a.y() * s);
}
inline KwVec2 operator*(double s, const KwVec2 &a)
{
    return KwVec2(s * a.x(), s * a.y());
}
inline double KwDot2(const KwVec2 &a, const KwVec2 &b)
{
    return a.x() * b.x() + a.y() * b.y();
}
// The 2-D cross product a.x b.y - a.y b.x.
inline double KwCross2(const KwVec2 &a, const KwVec2 &b)
{
    return a.x() * b.y() - a.y() * b.x();
}
int operator==(const KwVec2 &a, const KwVec2 &b);
int operator!=(const KwVec2 &a, const KwVec2 &b);

const KwVec3 &KwVecOrigin();
const KwVec3 &KwVecZero();
const KwVec3 &KwVecUnitX();
const KwVec3 &KwVecUnitY();
const KwVec3 &KwVecUnitZ();
const KwVec3 &KwVecOnes();

// asin and acos of a value clamped to -1..1: a dot product of unit vectors
// may exceed 1 by an ulp, and the plain functions then give not-a-number.
double KwClampedAsin(double s);
double KwClampedAcos(double c);

#endif
