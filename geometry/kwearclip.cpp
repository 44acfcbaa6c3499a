#include "geometry/kwearclip.h"

namespace {

// The outline as a ring of corners that shrinks as ears are cut off.
class EarRing
{
public:
    EarRing(int n, const KwVec2 p[]) : n(n), p(p)
    {
    }
    KWRESULT Build();
    KWRESULT Clip(KwArray<int> &triangles);
    KWRESULT Rest(KwArray<int> &rest) const;

private:
    int n;
    const KwVec2 *p;
    double orientation = 0.0;  // +1 or -1: the way the outline turns
    int left = 0;              // corners still in the ring
    int first = -1;            // one of them
    KwArray<int> prev, next;
    KwArray<char> removed, blocking;
    KwArray<int> blockers;     // corners that may block an ear (some stale)
    KwArray<int> candidates;   // corners to try as ears

    double Turn(int i) const;
    bool InTriangle(int q, int a, int b, int c) const;
    bool IsEar(int i) const;
    KWRESULT Update(int i);
    void Remove(int i);
};

double Cross(const KwVec2 &o, const KwVec2 &a, const KwVec2 &b)
{
    return KwCross2(a - o, b - o);
}

bool Same(const KwVec2 &a, const KwVec2 &b)
{
    return a.x() == b.x() && a.y() == b.y();
}

// The turn at corner i, positive the outline's way.
double EarRing::Turn(int i) const
{
    return orientation * Cross(p[prev[i]], p[i], p[next[i]]);
}

// q inside triangle a-b-c (turning the outline's way) or on its sides.
bool EarRing::InTriangle(int q, int a, int b, int c) const
{
    const KwVec2 &x = p[q];
    if (Same(x, p[a]) || Same(x, p[b]) || Same(x, p[c])) {
        return false;  // a copy of a corner hides nothing
    }
    return orientation * Cross(p[a], p[b], x) >= 0.0 && orientation * Cross(p[b], p[c], x) >= 0.0 &&
           orientation * Cross(p[c], p[a], x) >= 0.0;
}

bool EarRing::IsEar(int i) const
{
    if (removed[i] || Turn(i) <= 0.0) {
        return false;
    }
    const int a = prev[i], c = next[i];
    for (int k = 0; k < blockers.GetN(); ++k) {
        const int q = blockers[k];
        if (!removed[q] && blocking[q] && q != a && q != i && q != c && InTriangle(q, a, i, c)) {
            return false;
        }
    }
    return true;
}

// Corner i's neighbours have changed: it may block ears from now on.
KWRESULT EarRing::Update(int i)
{
    const bool blocks = Turn(i) <= 0.0;
    if (blocks && !blocking[i] && blockers.Append(i) != KWOK) {
        return KWERR;
    }
    blocking[i] = blocks ? 1 : 0;
    return candidates.Append(i);
}

void EarRing::Remove(int i)
{
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
    removed[i] = 1;
    first = next[i];
    --left;
}

KWRESULT EarRing::Build()
{
    if (prev.Alloc(n, 0) != KWOK || next.Alloc(n, 0) != KWOK || removed.Alloc(n, 0) != KWOK ||
        blocking.Alloc(n, 0) != KWOK) {
        return KWERR;
    }
    // The ring of the corners that differ from the one after them.
    int last = -1;
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        removed[i] = Same(p[i], p[(i + 1) % n]) ? 1 : 0;
        blocking[i] = 0;
        if (removed[i]) {
            continue;
        }
        first = first < 0 ? i : first;
        if (last >= 0) {
            next[last] = i;
            prev[i] = last;
            area += KwCross2(p[last], p[i]);
        }
        last = i;
        ++left;
    }
    if (left < 3) {
        return KWOK;
    }
    next[last] = first;
    prev[first] = last;
    area += KwCross2(p[last], p[first]);
    orientation = area > 0.0 ? 1.0 : (area < 0.0 ? -1.0 : 0.0);
    for (int i = first, k = 0; k < left && orientation != 0.0; ++k, i = next[i]) {
        if (Update(i) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

KWRESULT EarRing::Clip(KwArray<int> &triangles)
{
    while (left > 3 && candidates.GetN() > 0) {
        const int i = candidates[candidates.GetN() - 1];
        candidates.Resize(candidates.GetN() - 1);
        if (!IsEar(i)) {
            continue;
        }
        const int corners[3] = {prev[i], i, next[i]};
        if (triangles.Append(3, corners) != KWOK) {
            return KWERR;
        }
        const int a = prev[i], c = next[i];
        Remove(i);
        if (Update(a) != KWOK || Update(c) != KWOK) {
            return KWERR;
        }
    }
    if (left == 3 && orientation != 0.0 && Turn(first) > 0.0) {
        const int corners[3] = {prev[first], first, next[first]};
        if (triangles.Append(3, corners) != KWOK) {
            return KWERR;
        }
        left = 0;
    }
    return KWOK;
}

KWRESULT EarRing::Rest(KwArray<int> &rest) const
{
    if (orientation == 0.0) {
        // No area (fewer than three distinct corners, or all on one line):
        // the outline as it came.
        for (int i = 0; i < n; ++i) {
            if (rest.Append(i) != KWOK) {
                return KWERR;
            }
        }
        return KWOK;
    }
    for (int i = first, k = 0; k < left; ++k, i = next[i]) {
        if (rest.Append(i) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

}  // namespace

KWRESULT KwClipEars2(KwArray<int> &triangles, KwArray<int> &rest, int n, const KwVec2 points[])
{
    triangles.Alloc(0, 0);
    rest.Alloc(0, 0);
    if (n <= 0) {
        return KWOK;
    }
    EarRing ring(n, points);
    if (ring.Build() != KWOK || ring.Clip(triangles) != KWOK || ring.Rest(rest) != KWOK) {
        triangles.Alloc(0, 0);
        rest.Alloc(0, 0);
        return KWERR;
    }
    return KWOK;
}
