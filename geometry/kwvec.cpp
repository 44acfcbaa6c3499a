/*
 * Does the vector work that is not inline: lengths, unit tests, plane turns, comparison within
 * tolerance, printing. Tests and comparisons use squared lengths, so a root is taken only where
 * the length itself is needed. The plane turns go through TurnPair, which asks for one sine and
 * cosine pair and hands it to KwTurnPair. Both Text methods write through RingPrint into one ring,
 * so a text of one type can overwrite an older one of the other.
 */
#include "geometry/kwvec.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwreadtext.h"
#include "geometry/kwtrig.h"

const double KwTolerance = 1.0e-5;
const double KwToleranceSquare = KwTolerance * KwTolerance;

namespace {

// The shared text ring of both vector types. A text goes in whole at the
// write position, or at 0 when it does not fit before the end.
struct KwVecTextRing {
    char text[4096];
    int position;
};
KwVecTextRing kwVecTextRing = {{0}, 0};

const int KWVEC_TEXT_LIMIT = 4094;

// Formats straight into the ring, so no text is ever cut; a text over the
// limit leaves the ring untouched and gives the overflow message.
const char *RingPrint(const char *overflow, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    if (n < 0 || n > KWVEC_TEXT_LIMIT) {
        return overflow;
    }
    KwVecTextRing &ring = kwVecTextRing;
    // The closing zero counts too: at position 4090 six bytes are left, so a nine-character text,
    // which needs ten, goes to 0.
    if ((int)sizeof(ring.text) - ring.position < n + 1) {
        ring.position = 0;
    }
    char *dst = ring.text + ring.position;
    // The measuring pass has used up the argument list, so it must be started again before the
    // writing pass.
    va_start(ap, format);
    vsnprintf(dst, (size_t)n + 1, format, ap);
    va_end(ap);
    ring.position += n + 1;
    return dst;
}

}  // namespace

void KwVec3::SetFromText(const char *tx, const char *ty, const char *tz)
{
    Set(KwReadReal(tx), KwReadReal(ty), KwReadReal(tz));
}

double KwVec3::Length() const
{
    return sqrt(GetSquareLength());
}

int KwVec3::IsNormalized() const
{
    double s = GetSquareLength();
    double lo = 1.0 - KwTolerance;
    double hi = 1.0 + KwTolerance;
    return (lo * lo <= s && s <= hi * hi) ? 1 : 0;
}

KWRESULT KwVec3::Normalize()
{
    double s = GetSquareLength();
    if (s <= KwTolerance * KwTolerance) {
        return KWERR;
    }
    double l = sqrt(s);
    v[0] /= l;
    v[1] /= l;
    v[2] /= l;
    return KWOK;
}

// Drops the smaller of x and y, so the result is zero only for a zero vector: (3, 1, 2) gives (-2,
// 0, 3), whose dot product with it is -6 + 6 = 0.
KwVec3 &KwVec3::GetOrthogonal(KwVec3 &out) const
{
    if (fabs(v[1]) >= fabs(v[0])) {
        return out.Set(0.0, -v[2], v[1]);
    }
    return out.Set(-v[2], 0.0, v[0]);
}

static void TurnPair(double &u, double &v, double a)
{
    double s, c;
    KwSinCos(a, s, c);
    KwTurnPair(u, v, s, c);
}

void KwVec3::RotateInXYPlane(double a)
{
    TurnPair(v[0], v[1], a);
}

// A positive angle takes x towards z, the reverse of a right-handed turn about y.
void KwVec3::RotateInXZPlane(double a)
{
    TurnPair(v[0], v[2], a);
}

void KwVec3::RotateInYZPlane(double a)
{
    TurnPair(v[1], v[2], a);
}

const char *KwVec3::Text(const char *format) const
{
    return RingPrint("Cannot print KwVec3.  Buffer Overflow.\n", format, v[0], v[1], v[2]);
}

KwVec3 &KwCrossProduct(KwVec3 &out, const KwVec3 &a, const KwVec3 &b)
{
    // All three components are computed before Set stores them, which is what lets out be a or b.
    return out.Set(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                   a.x() * b.y() - a.y() * b.x());
}

// Not transitive: x values 0, 0.000008 and 0.000016 are equal to their neighbours, but the first
// and last differ.
int operator==(const KwVec3 &a, const KwVec3 &b)
{
    return (a - b).GetSquareLength() < KwTolerance * KwTolerance ? 1 : 0;
}

int operator!=(const KwVec3 &a, const KwVec3 &b)
{
    return (a - b).GetSquareLength() >= KwTolerance * KwTolerance ? 1 : 0;
}

// Returns a reference to an argument, so the result must not outlive a temporary passed in.
const KwVec3 &KwLongerVector3(const KwVec3 &a, const KwVec3 &b)
{
    return b.GetSquareLength() <= a.GetSquareLength() ? a : b;
}

void KwVec2::SetFromText(const char *tx, const char *ty)
{
    Set(KwReadReal(tx), KwReadReal(ty));
}

double KwVec2::Length() const
{
    return sqrt(GetSquareLength());
}

// Stricter than the 3-D test: length 1.000008 has square 1.000016, above 1.00001, so it fails here
// but passes there.
int KwVec2::IsNormalized() const
{
    double s = GetSquareLength();
    return (1.0 - KwTolerance <= s && s <= 1.0 + KwTolerance) ? 1 : 0;
}

KWRESULT KwVec2::Normalize()
{
    double s = GetSquareLength();
    if (s <= KwTolerance * KwTolerance) {
        return KWERR;
    }
    double l = sqrt(s);
    v[0] /= l;
    v[1] /= l;
    return KWOK;
}

void KwVec2::Rotate(double a)
{
    TurnPair(v[0], v[1], a);
}

const char *KwVec2::Text(const char *format) const
{
    return RingPrint("Cannot print KwVec2.  Buffer Overflow.\n", format, v[0], v[1]);
}

int operator==(const KwVec2 &a, const KwVec2 &b)
{
    return (a - b).GetSquareLength() < KwTolerance * KwTolerance ? 1 : 0;
}

int operator!=(const KwVec2 &a, const KwVec2 &b)
{
    return (a - b).GetSquareLength() >= KwTolerance * KwTolerance ? 1 : 0;
}

const KwVec3 &KwVecOrigin()
{
    static const KwVec3 origin(0.0, 0.0, 0.0);
    return origin;
}

const KwVec3 &KwVecZero()
{
    static const KwVec3 zero(0.0, 0.0, 0.0);
    return zero;
}

const KwVec3 &KwVecUnitX()
{
    static const KwVec3 unit(1.0, 0.0, 0.0);
    return unit;
}

const KwVec3 &KwVecUnitY()
{
    static const KwVec3 unit(0.0, 1.0, 0.0);
    return unit;
}

const KwVec3 &KwVecUnitZ()
{
    static const KwVec3 unit(0.0, 0.0, 1.0);
    return unit;
}

const KwVec3 &KwVecOnes()
{
    static const KwVec3 ones(1.0, 1.0, 1.0);
    return ones;
}

// A NaN fails both comparisons and reaches asin unchanged.
double KwClampedAsin(double s)
{
    return asin(s < -1.0 ? -1.0 : (s > 1.0 ? 1.0 : s));
}

double KwClampedAcos(double c)
{
    return acos(c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c));
}
