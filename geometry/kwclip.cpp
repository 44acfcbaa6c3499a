#include "geometry/kwclip.h"

#include <math.h>

#include "core/kwclamp.h"
#include "core/kwmemblock.h"
#include "geometry/kwline.h"

namespace {

double Get(const KwVec2 &v, int axis)
{
    return axis == 0 ? v.x() : v.y();
}

void SetAxis(KwVec2 &v, int axis, double value)
{
    if (axis == 0) {
        v.Set(value, v.y());
    } else {
        v.Set(v.x(), value);
    }
}

// One half-plane step of the 2-D segment clip: keep coordinate <= limit
// (upper) or >= limit. False when both ends lie clearly outside.
bool ClipHalfPlane(KwVec2 &e1, KwVec2 &e2, int axis, double limit, bool upper)
{
    auto outside = [&](const KwVec2 &v) {
        return upper ? Get(v, axis) > limit + KwTolerance : Get(v, axis) < limit - KwTolerance;
    };
    bool out1 = outside(e1), out2 = outside(e2);
    if (out1 && out2) {
        return false;
    }
    double u1 = Get(e1, axis), u2 = Get(e2, axis);
    if (fabs(u1 - u2) < KwTolerance || (!out1 && !out2)) {
        return true;  // along the boundary, or wholly inside
    }
    int other = 1 - axis;
    double w1 = Get(e1, other), w2 = Get(e2, other);
    double w = w1 + (w2 - w1) / (u2 - u1) * (limit - u1);
    KwVec2 &moved = out1 ? e1 : e2;
    SetAxis(moved, axis, limit);
    SetAxis(moved, other, w);
    return true;
}

// The point of the line through o along d on the boundary line where axis
// equals value, when it lies on the rectangle's side (within tol; clamped).
bool SidePoint2(KwVec2 &out, const KwVec2 &o, const KwVec2 &d, int axis, double value, const KwVec2 &m,
                const KwVec2 &M)
{
    int other = 1 - axis;
    double da = Get(d, axis);
    if (!(fabs(da) > KwTolerance)) {
        return false;
    }
    double w = Get(o, other) + Get(d, other) / da * (value - Get(o, axis));
    double lo = Get(m, other), hi = Get(M, other);
    if (!(lo - KwTolerance < w && w < hi + KwTolerance)) {
        return false;
    }
    SetAxis(out, axis, value);
    SetAxis(out, other, KwClamp(w, lo, hi));
    return true;
}

}  // namespace

KWRESULT KwClipLineSegment(KwVec2 &e1, KwVec2 &e2, const KwVec2 &a, const KwVec2 &b, const KwVec2 &c1,
                           const KwVec2 &c2)
{
    KwVec2 m(fmin(c1.x(), c2.x()), fmin(c1.y(), c2.y()));
    KwVec2 M(fmax(c1.x(), c2.x()), fmax(c1.y(), c2.y()));
    e1 = a;
    e2 = b;
    if (!ClipHalfPlane(e1, e2, 1, M.y(), true) || !ClipHalfPlane(e1, e2, 1, m.y(), false) ||
        !ClipHalfPlane(e1, e2, 0, M.x(), true) || !ClipHalfPlane(e1, e2, 0, m.x(), false)) {
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwClipInfiniteLine(KwVec2 &p1, KwVec2 &p2, const KwVec2 &o, const KwVec2 &dir, const KwVec2 &c1,
                            const KwVec2 &c2)
{
    KwVec2 m(fmin(c1.x(), c2.x()), fmin(c1.y(), c2.y()));
    KwVec2 M(fmax(c1.x(), c2.x()), fmax(c1.y(), c2.y()));
    KwVec2 d = dir;
    d.Normalize();
    KwVec2 F(0, 0), S(0, 0), c(0, 0);
    if (!SidePoint2(F, o, d, 0, m.x(), m, M) && !SidePoint2(F, o, d, 0, M.x(), m, M) &&
        !SidePoint2(F, o, d, 1, m.y(), m, M) && !SidePoint2(F, o, d, 1, M.y(), m, M)) {
        return KWERR;
    }
    // The farthest accepted side point from F; F itself qualifies when the
    // line only touches the rectangle.
    const int axes[4] = {0, 1, 0, 1};
    const double values[4] = {m.x(), m.y(), M.x(), M.y()};
    double best = -1.0;
    for (int i = 0; i < 4; ++i) {
        if (SidePoint2(c, F, d, axes[i], values[i], m, M) && (c - F).GetSquareLength() >= best) {
            best = (c - F).GetSquareLength();
            S = c;
        }
    }
    if (best < 0.0) {
        return KWERR;
    }
    bool forward = KwDot2(S - F, d) >= 0.0;
    p1 = forward ? F : S;
    p2 = forward ? S : F;
    return KWOK;
}

namespace {

// The point of the line through o along d on the face where axis equals
// value, when its other coordinates lie within the box widened by tol.
bool FacePoint3(KwVec3 &out, const KwVec3 &o, const KwVec3 &d, int axis, double value, const KwVec3 &m,
                const KwVec3 &M)
{
    if (!(fabs(d[axis]) >= KwTolerance)) {
        return false;
    }
    double t = (value - o[axis]) / d[axis];
    for (int k = 0; k < 3; ++k) {
        if (k == axis) {
            out[k] = value;
            continue;
        }
        out[k] = o[k] + d[k] * t;
        if (!(m[k] - KwTolerance <= out[k] && out[k] <= M[k] + KwTolerance)) {
            return false;
        }
    }
    return true;
}

void BoxOf(KwVec3 &m, KwVec3 &M, const KwVec3 &c1, const KwVec3 &c2)
{
    m.Set(fmin(c1.x(), c2.x()), fmin(c1.y(), c2.y()), fmin(c1.z(), c2.z()));
    M.Set(fmax(c1.x(), c2.x()), fmax(c1.y(), c2.y()), fmax(c1.z(), c2.z()));
}

}  // namespace

KWRESULT KwClipInfiniteLine(KwVec3 &p1, KwVec3 &p2, const KwVec3 &o, const KwVec3 &d, const KwVec3 &c1,
                            const KwVec3 &c2)
{
    KwVec3 m, M;
    BoxOf(m, M, c1, c2);
    bool found = false;
    KwVec3 F(0, 0, 0), S(0, 0, 0), c(0, 0, 0);
    for (int face = 0; face < 6 && !found; ++face) {
        int axis = face / 2;
        found = FacePoint3(F, o, d, axis, (face % 2 == 0 ? m : M)[axis], m, M);
    }
    if (!found) {
        return KWERR;
    }
    double best = -1.0;
    for (int face = 0; face < 6; ++face) {
        int axis = face / 2;
        if (FacePoint3(c, F, d, axis, (face % 2 == 0 ? m : M)[axis], m, M) && (c - F).GetSquareLength() > best) {
            best = (c - F).GetSquareLength();
            S = c;
        }
    }
    bool forward = KwDot3(S - F, d) >= 0.0;
    p1 = forward ? F : S;
    p2 = forward ? S : F;
    return KWOK;
}

KWRESULT KwClipLineSegment(KwVec3 &e1, KwVec3 &e2, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c1,
                           const KwVec3 &c2)
{
    KwVec3 m, M;
    BoxOf(m, M, c1, c2);
    int insideAxes = 0;
    for (int k = 0; k < 3; ++k) {
        if ((a[k] < m[k] && b[k] < m[k]) || (a[k] > M[k] && b[k] > M[k])) {
            return KWERR;
        }
        if (m[k] <= a[k] && a[k] <= M[k] && m[k] <= b[k] && b[k] <= M[k]) {
            ++insideAxes;
        }
    }
    if (insideAxes == 3) {
        e1 = a;
        e2 = b;
        return KWOK;
    }
    KwVec3 H1, H2;
    KwVec3 d = b - a;
    if (KwClipInfiniteLine(H1, H2, a, d, c1, c2) != KWOK) {
        return KWERR;
    }
    // Parameters along a-b: the part inside runs from the later of a and H1
    // to the earlier of b and H2. An end just off the boundary (within tol of
    // it) then still counts as inside.
    double l2 = d.GetSquareLength();
    double t1 = KwDot3(H1 - a, d) / l2;
    double t2 = KwDot3(H2 - a, d) / l2;
    bool in1 = KwIsProjectionInSegment3(H1, a, b) == KWTRUE;
    bool in2 = KwIsProjectionInSegment3(H2, a, b) == KWTRUE;
    if ((!in1 && t1 >= 0.0) || (!in2 && t2 <= 1.0)) {
        return KWERR;  // the box part of the line lies beyond one end
    }
    e1 = in1 ? H1 : a;
    e2 = in2 ? H2 : b;
    return KWOK;
}

namespace {

// One plane pass of the polygon clip: keeps coordinate >= limit (lower) or
// <= limit, setting count to the output count. KWERR when the output would
// exceed capacity.
KWRESULT ClipPass(int &count, const KwVec3 in[], int k, KwVec3 out[], int capacity, int axis, double limit,
                  bool lower)
{
    count = 0;
    if (capacity < 1) {
        return KWERR;
    }
    auto inside = [&](const KwVec3 &p) { return lower ? p[axis] >= limit : p[axis] <= limit; };
    auto emit = [&](const KwVec3 &p) {
        if (count >= capacity) {
            return false;
        }
        out[count++] = p;
        return true;
    };
    if (k > 0 && inside(in[0]) && !emit(in[0])) {
        return KWERR;
    }
    for (int i = 0; i < k; ++i) {
        const KwVec3 &p = in[i];
        const KwVec3 &q = in[(i + 1) % k];
        if (inside(p) != inside(q) && fabs(p[axis] - q[axis]) > KwTolerance) {
            double t = (limit - p[axis]) / (q[axis] - p[axis]);
            KwVec3 x = p + t * (q - p);
            x[axis] = limit;
            if (!emit(x)) {
                return KWERR;
            }
        }
        if (inside(q) && i + 1 < k && !emit(q)) {
            return KWERR;
        }
    }
    return KWOK;
}

}  // namespace

KWRESULT KwClipPolygon(int &count, KwVec3 out[], int capacity, int n, const KwVec3 points[], const KwVec3 &c1,
                       const KwVec3 &c2)
{
    KwVec3 m, M;
    BoxOf(m, M, c1, c2);
    int inside = 0, below[3] = {0, 0, 0}, above[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        bool in = true;
        for (int k = 0; k < 3; ++k) {
            if (points[i][k] < m[k]) {
                ++below[k];
                in = false;
            } else if (points[i][k] > M[k]) {
                ++above[k];
                in = false;
            }
        }
        inside += in ? 1 : 0;
    }
    if (inside == n) {
        if (capacity < n) {
            return KWERR;
        }
        for (int i = 0; i < n; ++i) {
            out[i] = points[i];
        }
        count = n;
        return KWOK;
    }
    for (int k = 0; k < 3; ++k) {
        if (below[k] == n || above[k] == n) {
            count = 0;
            return KWOK;
        }
    }
    KwOneMemoryBlock<KwVec3, 1024> blocks[5];
    KwVec3 *stage[5];
    for (int i = 0; i < 5; ++i) {
        stage[i] = blocks[i].GetMemoryBlock(capacity);
        if (stage[i] == nullptr) {
            return KWERR;
        }
    }
    // Lower faces x, y, z, then upper faces x, y, z; the last pass writes out.
    const KwVec3 *in = points;
    int k = n;
    for (int pass = 0; pass < 6; ++pass) {
        int axis = pass % 3;
        bool lower = pass < 3;
        KwVec3 *dst = pass < 5 ? stage[pass] : out;
        int kept;
        if (ClipPass(kept, in, k, dst, capacity, axis, lower ? m[axis] : M[axis], lower) != KWOK) {
            return KWERR;
        }
        k = kept;
        in = dst;
    }
    count = k;
    return KWOK;
}
