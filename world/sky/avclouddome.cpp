/*
 * Generates the cut-off sphere mesh once into a static table, then copies it into the shell it is
 * given. Build lays down the vertices from the pole through the rings to the bottom centre, then
 * closes the surface with a top fan, joined rings and a bottom fan. AvAddCloudDome checks the
 * totals, then adds the vertices before the polygons, which refer to them by handle.
 */
#include "world/sky/avclouddome.h"

#include <math.h>

#include "core/kwconstants.h"
#include "geometry/mesh/kwshell.h"

namespace {

const double kRadius = 4.95;
const double kCut = -2.78;
const int kRings = 5;
// These counts fix the array sizes: 1 + 73 + 1 = 75 vertices and 10 + 25 + 31 + 32 + 32 + 16 = 146
// triangles. Add and Triangle rely on that, so change the counts and the enum together.
const int kRingCount[kRings] = {10, 15, 16, 16, 16};

KwVec3 Cross(const KwVec3 &a, const KwVec3 &b)
{
    KwVec3 out;
    return KwCrossProduct(out, a, b);
}

struct Dome {
    KwVec3 v[AVCLOUDDOME_VERTICES];
    int t[AVCLOUDDOME_TRIANGLES][3];
    int nv = 0, nt = 0;
    int ringStart[kRings];

    int Add(const KwVec3 &p)
    {
        v[nv] = p;
        return nv++;
    }
    // Stores the triangle counter-clockwise about the outward direction.
    void Triangle(int a, int b, int c, const KwVec3 &outward)
    {
        KwVec3 n = Cross(v[b] - v[a], v[c] - v[a]);
        if (KwDot3(n, outward) < 0.0) {
            int s = b;
            b = c;
            c = s;
        }
        t[nt][0] = a;
        t[nt][1] = b;
        t[nt][2] = c;
        ++nt;
    }
    KwVec3 Centroid(int a, int b, int c) const
    {
        return (v[a] + v[b] + v[c]) / 3.0;
    }
    // Joins ring r to ring r + 1 by azimuth.
    void Join(int r)
    {
        int a = kRingCount[r], b = kRingCount[r + 1];
        int sa = ringStart[r], sb = ringStart[r + 1];
        int i = 0, j = 0;
        while (i < a || j < b) {
            int ai = sa + i % a, bj = sb + j % b;
            // Compares (i + 1) / a with (j + 1) / b in whole numbers; a tie goes to ring r + 1.
            // With a = 10 and b = 15 the first test, 15 < 10, advances j and the next, 15 < 20,
            // advances i.
            if (j >= b || (i < a && (i + 1) * b < (j + 1) * a)) {
                int next = sa + (i + 1) % a;
                // The origin lies inside the dome, so the centroid itself serves as the outward
                // direction.
                Triangle(ai, next, bj, Centroid(ai, next, bj));
                ++i;
            } else {
                int next = sb + (j + 1) % b;
                Triangle(ai, bj, next, Centroid(ai, bj, next));
                ++j;
            }
        }
    }
};

void Build(Dome &d)
{
    double cutAngle = acos(kCut / kRadius);
    int pole = d.Add(KwVec3(0.0, kRadius, 0.0));
    for (int r = 0; r < kRings; ++r) {
        double polar = cutAngle * (r + 1) / kRings;
        // The last ring takes kCut itself, not a rounded cosine, to share the bottom centre's
        // plane exactly.
        double y = r == kRings - 1 ? kCut : kRadius * cos(polar);
        double ring = kRadius * sin(polar);
        d.ringStart[r] = d.nv;
        for (int k = 0; k < kRingCount[r]; ++k) {
            double az = 2.0 * KW_PI * k / kRingCount[r];
            d.Add(KwVec3(ring * cos(az), y, ring * sin(az)));
        }
    }
    int bottom = d.Add(KwVec3(0.0, kCut, 0.0));
    for (int k = 0; k < kRingCount[0]; ++k) {
        int a = d.ringStart[0] + k, b = d.ringStart[0] + (k + 1) % kRingCount[0];
        d.Triangle(pole, a, b, d.Centroid(pole, a, b));
    }
    for (int r = 0; r + 1 < kRings; ++r) {
        d.Join(r);
    }
    int last = kRings - 1;
    for (int k = 0; k < kRingCount[last]; ++k) {
        int a = d.ringStart[last] + k, b = d.ringStart[last] + (k + 1) % kRingCount[last];
        d.Triangle(bottom, a, b, KwVec3(0.0, -1.0, 0.0));
    }
}

}  // namespace

int AvAddCloudDome(KwShell &shell)
{
    static Dome dome;
    static int built = 0;
    if (built == 0) {
        Build(dome);
        built = 1;
    }
    if (dome.nv != AVCLOUDDOME_VERTICES || dome.nt != AVCLOUDDOME_TRIANGLES) {
        return 0;
    }
    KwShellVtxHandle v[AVCLOUDDOME_VERTICES];
    for (int i = 0; i < dome.nv; ++i) {
        if ((v[i] = shell.AddVertex(dome.v[i])) == nullptr) {
            return 0;
        }
    }
    for (int i = 0; i < dome.nt; ++i) {
        KwShellVtxHandle tri[3] = {v[dome.t[i][0]], v[dome.t[i][1]], v[dome.t[i][2]]};
        KwShellPlgHandle p = shell.AddPolygon(3, tri);
        const KwVec3 *c = dome.v;
        KwVec3 n = Cross(c[dome.t[i][1]] - c[dome.t[i][0]], c[dome.t[i][2]] - c[dome.t[i][0]]);
        if (p == nullptr || n.Normalize() != KWOK || shell.SetPolygonNormal(p, n) != KWOK) {
            return 0;
        }
    }
    return 1;
}
