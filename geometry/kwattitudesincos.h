#ifndef KWATTITUDESINCOS_H
#define KWATTITUDESINCOS_H

// An attitude together with the sines and cosines of its three angles.
//
// KwAttitude turns a vector by the sines and cosines of its angles; one step
// of the flight turns many vectors by the same attitude, into and out of the
// airplane's frame, and rebuilds the attitude from turned vectors, so the
// same sines were asked for again and again. This keeps them beside the
// angles: an angle's pair is found (KwSinCos) the first time a turn needs
// it after the angle changed, and then serves every later turn.
//
// Contract:
// - Every operation gives the bits KwAttitude's operation of the same name
//   gives for the same angles and model: the same pairs, the same products
//   in the same order. KwAttitude's own operations are made of these.
// - The coordinate-system model is read on every call, as KwAttitude reads
//   it; the pairs kept belong to the angles, not to a model.
// - A const object finds missing pairs too (they are kept in mutable
//   members): one object belongs to one thread at a time.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class KwMatrix4x4;
class KwMatrix3x3;

class KwAttitudeSinCos
{
public:
    KwAttitudeSinCos();
    KwAttitudeSinCos(const KwAttitude &a) : KwAttitudeSinCos()
    {
        Set(a);
    }

    // Takes the angles; the pairs of those that changed are found when asked.
    void Set(const KwAttitude &a)
    {
        attitude = a;
    }
    void SetB(double b)
    {
        attitude.SetB(b);
    }
    const KwAttitude &Attitude() const
    {
        return attitude;
    }

    KwVec3 &LocalToWorld(KwVec3 &dst, const KwVec3 &src) const;
    KwVec3 &WorldToLocal(KwVec3 &dst, const KwVec3 &src) const;
    // Two vectors turned to world by one look at the model and the pairs,
    // each to the bits LocalToWorld gives it; any destination may be any
    // source.
    void LocalToWorld(KwVec3 &dst1, const KwVec3 &src1, KwVec3 &dst2, const KwVec3 &src2) const;
    // WorldToLocal's depth (z) of the vertical vector (0, y, 0), the same to
    // the last bit but for the sign of a zero: the heading's turn leaves
    // such a vector as it is and the bank's turn leaves its depth, so the
    // pitch's turn alone gives it.
    double LocalDepthOfVertical(double y) const;
    KwVec3 &ComputeForward(KwVec3 &out) const;
    KwVec3 &ComputeUp(KwVec3 &out) const;

    int AlignToForward(KwVec3 forward);
    int AlignToUp(KwVec3 up);
    int AlignToForwardAndUp(const KwVec3 &forward, const KwVec3 &up);
    int PitchUp(double a);
    int TurnLeft(double a);
    int PitchUpAndTurnLeft(double p, double y);
    // The pitch PitchUp(a) would give, to the last bit, without finding the
    // heading and bank it would give too.
    double PitchAfterPitchUp(double a) const;

    // The sine and cosine of angle i (0 heading, 1 pitch, 2 bank) as
    // KwSinCos gives them.
    void GetSinCos(int i, double &s, double &c) const;

private:
    int RealignByLocal(const KwVec3 &forwardLocal, const KwVec3 &upLocal);
    void FindPair(int i) const;
    bool PrepareTurns(double &pitchSign, double &headingSign) const;
    void TurnToWorld(double &x, double &y, double &z, double pitchSign, double headingSign) const;

    KwAttitude attitude;
    // The angles the pairs below belong to, compared bit by bit (+0 and -0
    // have sines of opposite signs).
    mutable KwVec3 pairsOf;
    mutable double sine[3], cosine[3];
};

#endif
