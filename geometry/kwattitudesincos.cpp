#include "geometry/kwattitudesincos.h"

#include <math.h>
#include <string.h>

#include "geometry/kwtrig.h"

namespace {

// The signs of the pitch and heading steps of LocalToWorld per model.
bool ModelSigns(double &pitchSign, double &headingSign)
{
    switch (KwCoordinateSystemModel) {
    case 0:
        pitchSign = -1.0;
        headingSign = 1.0;
        return true;
    case 1:
        pitchSign = 1.0;
        headingSign = -1.0;
        return true;
    default:
        return false;
    }
}

bool SameBits(double a, double b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

KwAttitudeSinCos::KwAttitudeSinCos() : attitude(0.0, 0.0, 0.0), pairsOf(0.0, 0.0, 0.0)
{
    for (int i = 0; i < 3; ++i) {
        sine[i] = 0.0;  // the exact pair of +0
        cosine[i] = 1.0;
    }
}

// The pair of angle i, found when the angle changed since it was found.
inline void KwAttitudeSinCos::FindPair(int i) const
{
    const double a = attitude[i];
    if (!SameBits(a, pairsOf[i])) {
        KwSinCos(a, sine[i], cosine[i]);
        pairsOf[i] = a;
    }
}

void KwAttitudeSinCos::GetSinCos(int i, double &s, double &c) const
{
    FindPair(i);
    s = sine[i];
    c = cosine[i];
}

// The model's signs of the pitch and heading turns, with the pairs of all
// three angles found (every turn takes all three); false for an unknown
// model, whose turns leave a vector as it is.
bool KwAttitudeSinCos::PrepareTurns(double &pitchSign, double &headingSign) const
{
    if (!ModelSigns(pitchSign, headingSign)) {
        return false;
    }
    FindPair(0);
    FindPair(1);
    FindPair(2);
    return true;
}

// The plane turns of the components, each by an angle whose sine the sign
// multiplies: a turn by -t has the sine -sin t and the cosine cos t to the
// last bit (KwSinCos), so every step takes the kept pair.
inline void KwAttitudeSinCos::TurnToWorld(double &x, double &y, double &z, double pitchSign,
                                          double headingSign) const
{
    KwTurnPair(x, y, 1.0 * sine[2], cosine[2]);
    KwTurnPair(y, z, pitchSign * sine[1], cosine[1]);
    KwTurnPair(x, z, headingSign * sine[0], cosine[0]);
}

KwVec3 &KwAttitudeSinCos::LocalToWorld(KwVec3 &dst, const KwVec3 &src) const
{
    double ps, hs, x = src.x(), y = src.y(), z = src.z();
    if (PrepareTurns(ps, hs)) {
        KwTurnPair(x, y, 1.0 * sine[2], cosine[2]);
        KwTurnPair(y, z, ps * sine[1], cosine[1]);
        KwTurnPair(x, z, hs * sine[0], cosine[0]);
    }
    return dst.Set(x, y, z);
}

void KwAttitudeSinCos::LocalToWorld(KwVec3 &dst1, const KwVec3 &src1, KwVec3 &dst2, const KwVec3 &src2) const
{
    double ps, hs, x1 = src1.x(), y1 = src1.y(), z1 = src1.z(), x2 = src2.x(), y2 = src2.y(), z2 = src2.z();
    if (PrepareTurns(ps, hs)) {
        TurnToWorld(x1, y1, z1, ps, hs);
        TurnToWorld(x2, y2, z2, ps, hs);
    }
    dst1.Set(x1, y1, z1);
    dst2.Set(x2, y2, z2);
}

KwVec3 &KwAttitudeSinCos::WorldToLocal(KwVec3 &dst, const KwVec3 &src) const
{
    double ps, hs, x = src.x(), y = src.y(), z = src.z();
    if (PrepareTurns(ps, hs)) {
        KwTurnPair(x, z, -hs * sine[0], cosine[0]);
        KwTurnPair(y, z, -ps * sine[1], cosine[1]);
        KwTurnPair(x, y, -1.0 * sine[2], cosine[2]);
    }
    return dst.Set(x, y, z);
}

double KwAttitudeSinCos::LocalDepthOfVertical(double y) const
{
    double ps, hs;
    if (!ModelSigns(ps, hs)) {
        return 0.0;
    }
    FindPair(1);
    return y * (-ps * sine[1]);
}

KwVec3 &KwAttitudeSinCos::ComputeForward(KwVec3 &out) const
{
    KwVec3 local(0.0, 0.0, KwCoordinateSystemModel == 1 ? -1.0 : 1.0);
    return LocalToWorld(out, local);
}

KwVec3 &KwAttitudeSinCos::ComputeUp(KwVec3 &out) const
{
    return LocalToWorld(out, KwVecUnitY());
}

namespace {

// The pitch of a normalised forward vector.
double PitchOfUnit(const KwVec3 &forward)
{
    return asin(forward.y() < -1.0 ? -1.0 : (forward.y() > 1.0 ? 1.0 : forward.y()));
}

// The forward vector in the airplane's frame after a pitch up by the angle
// whose sine and cosine these are; false for an unknown model.
bool PitchedForward(KwVec3 &local, double s, double c)
{
    if (KwCoordinateSystemModel == 0) {
        local.Set(0.0, s, c);
        return true;
    }
    if (KwCoordinateSystemModel == 1) {
        local.Set(0.0, s, -c);
        return true;
    }
    return false;
}

}  // namespace

int KwAttitudeSinCos::AlignToForward(KwVec3 forward)
{
    if (!forward.IsNormalized()) {
        forward.Normalize();
    }
    if (KwCoordinateSystemModel == 0) {
        attitude.SetH(KwAtan2(-forward.x(), forward.z()));
        attitude.SetP(PitchOfUnit(forward));
    } else if (KwCoordinateSystemModel == 1) {
        attitude.SetH(KwAtan2(-forward.x(), -forward.z()));
        attitude.SetP(PitchOfUnit(forward));
    }
    attitude.SetB(0.0);
    return 1;
}

int KwAttitudeSinCos::AlignToUp(KwVec3 up)
{
    if (!up.IsNormalized()) {
        up.Normalize();
    }
    attitude.SetB(0.0);
    pairsOf[2] = 0.0;  // the exact pair of +0, without a look-up
    sine[2] = 0.0;
    cosine[2] = 1.0;
    double ps, hs;
    if (!ModelSigns(ps, hs)) {
        return 1;
    }
    // WorldToLocal(up) with the depth nobody reads left out and the bank's
    // turn by the known pair: -1 times the sine +0 is -0.
    FindPair(0);
    FindPair(1);
    double x = up.x(), y = up.y(), z = up.z();
    KwTurnPair(x, z, -hs * sine[0], cosine[0]);
    y = y * cosine[1] - z * (-ps * sine[1]);
    KwTurnPair(x, y, -0.0, 1.0);
    attitude.SetB(KwAtan2(-x, y));
    return 1;
}

int KwAttitudeSinCos::AlignToForwardAndUp(const KwVec3 &forward, const KwVec3 &up)
{
    AlignToForward(forward);
    AlignToUp(up);
    return 1;
}

// Rebuilds the attitude from local forward and up vectors turned to world.
int KwAttitudeSinCos::RealignByLocal(const KwVec3 &forwardLocal, const KwVec3 &upLocal)
{
    KwVec3 forward, up;
    LocalToWorld(forward, forwardLocal, up, upLocal);
    return AlignToForwardAndUp(forward, up);
}

int KwAttitudeSinCos::PitchUp(double a)
{
    double s, c;
    KwSinCos(a, s, c);
    KwVec3 forward;
    if (!PitchedForward(forward, s, c)) {
        return 1;
    }
    return RealignByLocal(forward, KwVec3(0.0, c, KwCoordinateSystemModel == 0 ? -s : s));
}

// PitchUp's forward vector turned to world and AlignToForward's pitch of it.
double KwAttitudeSinCos::PitchAfterPitchUp(double a) const
{
    KwVec3 local, forward;
    double s, c;
    KwSinCos(a, s, c);
    if (!PitchedForward(local, s, c)) {
        return attitude.p();
    }
    LocalToWorld(forward, local);
    if (!forward.IsNormalized()) {
        forward.Normalize();
    }
    return PitchOfUnit(forward);
}

// The pitched frame's axes in this one are x, y1 = (0, cp, -f sp) and
// z1 = (0, f sp, cp), f the sign of the forward axis along z; the turn's
// forward vector -sy x + f cy z1 and the up vector y1, realigned once. The
// frame the pitch alone would give is never found: its heading, pitch and
// bank and their sines were only the way to the turn.
int KwAttitudeSinCos::PitchUpAndTurnLeft(double p, double y)
{
    if (KwCoordinateSystemModel != 0 && KwCoordinateSystemModel != 1) {
        return 1;
    }
    const double f = KwCoordinateSystemModel == 0 ? 1.0 : -1.0;
    double sp, cp, sy, cy;
    KwSinCos(p, sp, cp);
    KwSinCos(y, sy, cy);
    return RealignByLocal(KwVec3(-sy, cy * sp, f * cy * cp), KwVec3(0.0, cp, -f * sp));
}

int KwAttitudeSinCos::TurnLeft(double a)
{
    double s, c;
    KwSinCos(a, s, c);
    if (KwCoordinateSystemModel == 0) {
        return RealignByLocal(KwVec3(-s, 0.0, c), KwVecUnitY());
    }
    if (KwCoordinateSystemModel == 1) {
        return RealignByLocal(KwVec3(-s, 0.0, -c), KwVecUnitY());
    }
    return 1;
}
