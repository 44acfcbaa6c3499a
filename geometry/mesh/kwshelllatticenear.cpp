// Nearest-item searches of the shell lattice: rings of cells around the
// point's cell, outward, until no ring can hold anything nearer than the best
// found.

#include <limits.h>
#include <math.h>

#include "core/kwhashmulti.h"
#include "core/kwkeyset.h"
#include "geometry/kwinside.h"
#include "geometry/kwline.h"
#include "geometry/kwplane.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/mesh/kwshelllatticelocal.h"

namespace {

const double kFar = 1.0e32;

// The order in which the faces of a ring are searched: -x, +x, +y, -y, +z, -z.
const KwShellLatticeRingFace kNearRing[6] = {{0, -1}, {0, 1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}};

// The best candidate so far of a nearest search.
template <class Item>
struct Nearest {
    bool found = false;
    double sqDist = kFar * kFar;
    KwVec3 point = KwVec3(0.0, 0.0, 0.0);
    Item item = Item();

    // Keeps the candidate when it is the first or strictly nearer.
    bool Offer(const KwVec3 &p, const KwVec3 &candidate, const Item &from)
    {
        double d = (candidate - p).GetSquareLength();
        if (found && d >= sqDist) {
            return false;
        }
        found = true;
        sqDist = d;
        point = candidate;
        item = from;
        return true;
    }
};

// The foot of p on the segment a-b when it falls on the segment.
bool FootOnSegment(KwVec3 &foot, const KwVec3 &a, const KwVec3 &b, const KwVec3 &p)
{
    return KwProjectPointOntoLine3(foot, a, b, p) == KWOK && KwIsProjectionInSegment3(foot, a, b) == KWTRUE;
}

}  // namespace

// A ring of radius r holds only cells at least (r - 1) cells away along some
// axis, so rings up to dist / size + 1 can still hold something within dist:
// the limit (first ring not to search) is one more. A flat axis adds nothing:
// every item lies in the cells of its one plane. Callers take the smaller of
// this and the limit they had, which also ends the search at the lattice.
int KwShellLattice::RingLimitAfter(double dist) const
{
    const double size[3] = {lx, ly, lz};
    const int flat[3] = {flatX, flatY, flatZ};
    int limit = 0;
    for (int a = 0; a < 3; ++a) {
        int m = KwLatticeTruncate(dist, size[a]);
        m = flat[a] == 1 ? 0 : m > INT_MAX - 2 ? INT_MAX : m + 2;
        limit = m > limit ? m : limit;
    }
    return limit;
}

KWRESULT KwShellLattice::FindNearestEdgePiece(KwShellVtxHandle edge[2], int &value, double &dist, KwVec3 &nearest,
                                              const KwVec3 &p, const KwVec3 &dir) const
{
    edge[0] = edge[1] = nullptr;
    value = -1;
    int b[3];
    if (shell == nullptr || GetBlockIndex(b[0], b[1], b[2], p) != KWOK) {
        KwVerbosePrintf("KwShellLattice::FindNearestEdgePiece()\n");
        KwVerbosePrintf("  Only support a point inside the bounding box.\n");
        dist = kFar;
        return KWERR;
    }
    bool filter = dir.GetSquareLength() >= KwTolerance * KwTolerance;
    Nearest<KwShellLatticeEdgePiece> best;
    KwFixedLengthToMultiHashTable<int, 2> seen(64);
    seen.EnableAutoResizing(64, 4096);
    const int last[3] = {nx - 1, ny - 1, nz - 1};
    int limit = nx > ny ? nx : ny;
    limit = nz > limit ? nz : limit;
    for (int r = 0; r < limit; ++r) {
        KwShellLatticeVisitRing(r, b, last, kNearRing, [&](int x, int y, int z) {
            const KwShellLatticeElem *elem = IsRegularCell(x, y, z) ? GetBlock(x, y, z) : nullptr;
            for (int i = 0; elem != nullptr && i < elem->edgList.GetN(); ++i) {
                const KwShellLatticeEdgePiece &piece = elem->edgList[i];
                unsigned key[2] = {shell->GetVertexSearchKey(piece.edVtHd[0]), shell->GetVertexSearchKey(piece.edVtHd[1])};
                if (seen.IsIncluded(2, key) == KWTRUE) {
                    continue;
                }
                seen.AddElement(2, key, 0);
                KwVec3 a, c, u, foot;
                shell->VertexPosition(a, piece.edVtHd[0]);
                shell->VertexPosition(c, piece.edVtHd[1]);
                u = c - a;
                if (filter && (u.Normalize() != KWOK || fabs(KwDot3(u, dir)) > 0.707107)) {
                    continue;
                }
                bool improved = best.Offer(p, a, piece);
                improved = best.Offer(p, c, piece) || improved;
                improved = (FootOnSegment(foot, a, c, p) && best.Offer(p, foot, piece)) || improved;
                if (improved) {
                    int shrunk = RingLimitAfter(sqrt(best.sqDist));
                    limit = shrunk < limit ? shrunk : limit;
                }
            }
            return true;
        });
    }
    if (!best.found) {
        dist = kFar;
        return KWERR;
    }
    edge[0] = best.item.edVtHd[0];
    edge[1] = best.item.edVtHd[1];
    value = best.item.value;
    dist = sqrt(best.sqDist);
    nearest = best.point;
    return KWOK;
}

namespace {

// The plane of a polygon for the nearest-point search: through the centroid
// with the stored normal when there is one, else the best-fit plane.
bool NearestPlane(KwPlane &plane, bool &storedNormal, const KwShell &shell, KwShellPlgHandle plHd,
                  const KwShellLatticePositions &pos)
{
    KwVec3 normal, centroid(0.0, 0.0, 0.0);
    for (int i = 0; i < pos.GetN(); ++i) {
        centroid += pos[i];
    }
    centroid /= pos.GetN();
    storedNormal = shell.PolygonNormal(normal, plHd) == KWOK && normal.GetSquareLength() > 0.0 &&
                   (normal.IsNormalized() == 1 || normal.Normalize() == KWOK);
    if (storedNormal) {
        plane.Set(centroid, normal);
        return true;
    }
    return plane.MakeBestFitPlane(pos.GetN(), pos.GetArray()) == KWOK;
}

// Offers the polygon's vertices, the foot of p on its plane when that lies
// in the polygon, and the feet on its edges; true when one was kept.
bool OfferPolygon(Nearest<KwShellPlgHandle> &best, const KwShell &shell, KwShellPlgHandle plHd, const KwVec3 &p)
{
    KwShellLatticePositions pos;
    if (shell.PolygonVertexPositions(pos, plHd) != KWOK) {
        return false;
    }
    int n = pos.GetN();
    bool improved = false;
    for (int i = 0; i < n; ++i) {
        improved = best.Offer(p, pos[i], plHd) || improved;
    }
    KwPlane plane;
    bool storedNormal;
    KwVec3 foot, normal;
    if (NearestPlane(plane, storedNormal, shell, plHd, pos) && plane.GetNearestPoint(foot, p) == KWOK) {
        plane.GetNormal(normal);
        KWSIDE side = n == 3 ? KwCheckInsideTriangle3(foot, pos.GetArray())
                      : storedNormal ? KwCheckInsidePolygon3(foot, n, pos.GetArray(), normal)
                                     : KwCheckInsidePolygon3(foot, n, pos.GetArray());
        if (side == KWSIDE_INSIDE || side == KWSIDE_BOUNDARY) {
            improved = best.Offer(p, foot, plHd) || improved;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (FootOnSegment(foot, pos[(i + n - 1) % n], pos[i], p)) {
            improved = best.Offer(p, foot, plHd) || improved;
        }
    }
    return improved;
}

// The cell of p counted from the lattice's minimum corner, also outside the
// lattice (rounded down, so that a point just below the minimum is at -1).
int CellOf(double offset, double size)
{
    double q = floor(offset / size);
    return KwLatticeTruncate(q, 1.0);
}

}  // namespace

KwShellPlgHandle KwShellLattice::FindNearestPolygon(double &sqDist, KwVec3 &nearest, const KwVec3 &p) const
{
    sqDist = kFar * kFar;
    if (shell == nullptr || cells == nullptr) {
        return nullptr;
    }
    const int last[3] = {nx - 1, ny - 1, nz - 1};
    int b[3] = {CellOf(p.x() - min.x(), lx), CellOf(p.y() - min.y(), ly), CellOf(p.z() - min.z(), lz)};
    // From a point outside, the search starts at the ring that first reaches
    // the lattice and may have to go on to its far side.
    int first = 0, limit = 0;
    for (int a = 0; a < 3; ++a) {
        int gap = b[a] < 0 ? -b[a] : b[a] > last[a] ? b[a] - last[a] : 0;
        int far = b[a] > last[a] - b[a] ? b[a] : last[a] - b[a];
        first = gap > first ? gap : first;
        limit = far + 1 > limit ? far + 1 : limit;
    }
    Nearest<KwShellPlgHandle> best;
    KwKeySet seen(16);
    seen.EnableAutoResizing(16, 256);
    for (int r = first; r < limit; ++r) {
        KwShellLatticeVisitRing(r, b, last, kNearRing, [&](int x, int y, int z) {
            const KwShellLatticeElem *elem = IsRegularCell(x, y, z) ? GetBlock(x, y, z) : nullptr;
            for (int i = 0; elem != nullptr && i < elem->plgList.GetN(); ++i) {
                KwKeySetKey key = shell->GetPolygonSearchKey(elem->plgList[i]);
                if (seen.IsIncluded(key) == KWTRUE) {
                    continue;
                }
                seen.AddKey(key);
                if (OfferPolygon(best, *shell, elem->plgList[i], p)) {
                    int shrunk = RingLimitAfter(sqrt(best.sqDist));
                    limit = shrunk < limit ? shrunk : limit;
                }
            }
            return true;
        });
    }
    if (!best.found) {
        return nullptr;
    }
    sqDist = best.sqDist;
    nearest = best.point;
    return best.item;
}
