#ifndef KWATTITUDE_H
#define KWATTITUDE_H

// Orientation of objects (heading, pitch, bank in radians) and the global
// axis convention every attitude operation follows.
//
// KwCoordinateSystemModel:
//   0  left-handed, forward +Z, up +Y, right +X (the drawing layer's choice);
//   1  right-handed, forward -Z, up +Y.
// In both a positive heading turns the nose toward -X and a positive pitch
// raises it toward +Y. The model is read on every call; with any other value
// LocalToWorld and WorldToLocal only copy, ComputeForward gives model 0's
// local forward axis, and PitchUp and TurnLeft leave the attitude unchanged.
//
// KwAttitude is a KwVec3 whose x, y and z are heading, pitch and bank, so the
// vector setters (SetZ sets the bank) and constants (KwVecZero) serve it too.
// LocalToWorld applies bank, then pitch, then heading; WorldToLocal is its
// exact inverse. Either may write into its own source.

#include "core/kwresult.h"
#include "geometry/kwvec.h"

extern int KwCoordinateSystemModel;

class KwMatrix4x4;
class KwMatrix3x3;

class KwAttitude : public KwVec3
{
public:
    KwAttitude()
    {
    }
    KwAttitude(double h, double p, double b) : KwVec3(h, p, b)
    {
    }
    KwAttitude(const KwVec3 &hpb) : KwVec3(hpb)
    {
    }

    double h() const
    {
        return x();
    }
    double p() const
    {
        return y();
    }
    double b() const
    {
        return z();
    }
    void SetH(double h)
    {
        SetX(h);
    }
    void SetP(double p)
    {
        SetY(p);
    }
    void SetB(double b)
    {
        SetZ(b);
    }

    KwVec3 &LocalToWorld(KwVec3 &dst, const KwVec3 &src) const;
    KwVec3 &WorldToLocal(KwVec3 &dst, const KwVec3 &src) const;
    KwVec3 &ComputeForward(KwVec3 &out) const;
    KwVec3 &ComputeUp(KwVec3 &out) const;

    // Heading and pitch so that the forward axis points along the vector
    // (normalised first unless of unit length); bank 0. Returns 1.
    int AlignToForward(KwVec3 forward);
    // Keeps heading and pitch; the bank that leans the up axis toward the
    // vector. Returns 1.
    int AlignToUp(KwVec3 up);
    int AlignToForwardAndUp(const KwVec3 &forward, const KwVec3 &up);
    int PitchUp(double a);   // about the own right axis, nose up for a > 0
    int TurnLeft(double a);  // about the own up axis, toward own -X for a > 0
    // PitchUp(p), then TurnLeft(y) about the pitched up axis, as one turn:
    // the same attitude but for the last bits, for half the work.
    int PitchUpAndTurnLeft(double p, double y);

    // Identity, then the attitude's rotation (defined with the matrices).
    void GetMatrix(KwMatrix4x4 &m) const;
    void GetMatrix(KwMatrix3x3 &m) const;
};

// The vector turned to world axes, as a new vector.
KwVec3 operator*(const KwAttitude &att, const KwVec3 &v);

// A rotation by an angle (radians) about an axis kept of unit length.
class KwRotation
{
public:
    KwRotation() : angle(0.0), axis(0.0, 0.0, 1.0)
    {
    }

    // The axis is normalised with KwVec3::Normalize (a zero axis stays zero).
    void Set(double ax, double ay, double az, double a);
    void Set(const KwVec3 &ax, double a);
    void Get(KwVec3 &ax, double &a) const;

    // src turned about the axis by +angle or -angle; dst may be src. Return 1.
    int RotatePositive(KwVec3 &dst, const KwVec3 &src) const;
    int RotateNegative(KwVec3 &dst, const KwVec3 &src) const;

private:
    double angle;
    KwVec3 axis;
};

#endif
