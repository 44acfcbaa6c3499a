// Cutting pieces by a plane: the vertices where the plane meets a piece
// (slash points, new vertices logged by id), the separation of a piece at
// two or more slash points, and the plane, polygon and line cuts.

#include <new>

#include "core/kwprintf.h"
#include "geometry/kwcollision.h"
#include "geometry/kwinside.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwsword.h"

namespace {

// v counts as on the plane when its foot on the plane, or the point where
// the line from v towards w meets the plane, is within tolerance of v.
bool StartsOnPlane(const KwPlane &plane, const KwVec3 &v, const KwVec3 &w)
{
    if (plane.CheckOnPlane(v) == 1) {
        return true;
    }
    KwVec3 x;
    return plane.GetIntersection(x, v, w - v) == KWOK && x == v;
}

// Slash points of one part: s[i] and s[j] split the piece; index m of a
// slash point in the piece becomes its index in the part that keeps it.
KWRESULT ShareSlashPoints(KwArray<int, 1> &first, KwArray<int, 1> &second, const KwArray<int, 1> &s, int a, int b)
{
    for (int k = 0; k < s.GetN(); ++k) {
        int m = s[k];
        KWRESULT r;
        if (m <= a) {
            r = first.Append(m);
        } else if (m <= b) {
            r = second.Append(m - a);
        } else {
            r = first.Append(m - (b - a) + 1);
        }
        if (r != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

}  // namespace

void KwSword::Trace(const char *line) const
{
    if (debug == 1) {
        KwPrintf("%s", line);
    }
}

// The id of a new vertex at x on the edge v-w: the one already logged at x
// (a neighbouring piece cut the same edge), else the next new id, logged.
KWRESULT KwSword::NewVertexId(int &id, const KwSwordPolygon &piece, int v, int w, const KwVec3 &x)
{
    for (const KwSwordNewVertexLogList *n = logs; n != nullptr; n = KwSwordNewVertexLogList::Next(n)) {
        if (n->element.position == x) {
            id = n->element.newId;
            return KWOK;
        }
    }
    KwSwordNewVertexLogList *entry = new (std::nothrow) KwSwordNewVertexLogList;
    if (entry == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwSword::FindAddSlashPoint()");
        return KWERR;
    }
    entry->element.endId1 = piece.vertexIds[v];
    entry->element.endId2 = piece.vertexIds[w];
    entry->element.newId = nextNewVertexId;
    entry->element.position = x;
    logs = KwSwordNewVertexLogList::Append(logs, entry);
    id = nextNewVertexId--;
    return KWOK;
}

// Rebuilds the piece with a vertex inserted wherever an edge crosses the
// plane; slashPoints gets the indices, in the rebuilt piece, of the vertices
// on the plane. A piece whose ids are not one per vertex keeps its ids as
// they are (and is warned about); its new vertices get none.
KWRESULT KwSword::FindAddSlashPoint(KwArray<int, 1> &slashPoints, KwSwordPolygon &piece, const KwPlane &plane)
{
    int n = piece.positions.GetN();
    bool ids = piece.HasIds() && piece.HasIdPerVertex();
    KwArray<KwVec3, 1> positions;
    KwArray<KwVec2, 1> projected;
    KwArray<int, 1> newIds;
    bool inserted = false;
    slashPoints.Set(0, nullptr);
    for (int a = 0; a < n; ++a) {
        int b = (a + 1) % n;
        const KwVec3 v = piece.positions[a];
        const KwVec3 w = piece.positions[b];
        if (piece.HasIds() && !ids) {
            KwVerbosePrintf("KwSword::FindAddSlashPoint()\n  Warning2\n");
        }
        if (positions.Append(v) != KWOK || projected.Append(piece.projected[a]) != KWOK ||
            (ids && newIds.Append(piece.vertexIds[a]) != KWOK)) {
            return KWERR;
        }
        KwVec3 x;
        if (StartsOnPlane(plane, v, w)) {
            if (slashPoints.Append(positions.GetN() - 1) != KWOK) {
                return KWERR;
            }
        } else if (plane.GetPenetration(x, v, w) == KWOK && x != w) {
            int id = 0;
            if ((ids && NewVertexId(id, piece, a, b, x) != KWOK) || positions.Append(x) != KWOK ||
                projected.Append(Project(x)) != KWOK || (ids && newIds.Append(id) != KWOK) ||
                slashPoints.Append(positions.GetN() - 1) != KWOK) {
                return KWERR;
            }
            inserted = true;
        }
    }
    if (inserted) {
        if (piece.SetVertices(positions.GetN(), positions.GetArray(), projected.GetArray(),
                              ids ? newIds.GetArray() : nullptr) != KWOK) {
            return KWERR;
        }
        if (piece.HasIds() && !piece.HasIdPerVertex()) {
            KwVerbosePrintf("KwSword::FindAddSlashPoint()\n  Warning1\n");
        }
    }
    return KWOK;
}

// The piece split at the first valid diagonal between two slash points, each
// part separated again at its own slash points; a piece without such a
// diagonal comes back as a copy. Null only when memory ran out.
KwSwordPolygonList *KwSword::SeparateByMulti(const KwSwordPolygon &piece, const KwArray<int, 1> &s) const
{
    int n = piece.projected.GetN();
    for (int i = 0; i < s.GetN(); ++i) {
        for (int j = i + 1; j < s.GetN(); ++j) {
            if (s[i] >= s[j]) {
                KwVerbosePrintf("KwSword::SeparateByMulti()\n  Warning (Potentially an internal error)\n");
                continue;
            }
            if (KwCanSplitPolygon2(n, piece.projected.GetArray(), s[i], s[j]) != KWTRUE) {
                continue;
            }
            KwSwordPolygon first, second;
            KwArray<int, 1> s1, s2;
            if (SplitPieceArrays(first, second, piece, s[i], s[j]) != KWOK ||
                ShareSlashPoints(s1, s2, s, s[i], s[j]) != KWOK) {
                return nullptr;
            }
            KwSwordPolygonList *r1 = SeparateByMulti(first, s1);
            KwSwordPolygonList *r2 = SeparateByMulti(second, s2);
            if (r1 == nullptr || r2 == nullptr) {
                // Half a piece would lose area: the caller keeps the piece.
                KwVerbosePrintf("KwSword::SeparateByMulti()\n  Warning!!\n");
                KwSwordPolygonList::DeleteList(r1);
                KwSwordPolygonList::DeleteList(r2);
                return nullptr;
            }
            return KwSwordPolygonList::Append(r1, r2);
        }
    }
    KwSwordPolygonList *copy = new (std::nothrow) KwSwordPolygonList;
    if (copy == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwSword::SeparateByMulti()");
        return nullptr;
    }
    if (copy->element.CopyFrom(piece) != KWOK) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// One piece against the plane; a cutting polygon (n > 0) limits the cut to
// pieces that pass through it or touch it along an edge. Pieces not cut
// still gain the vertices where their edges cross the plane, so that they
// meet their cut neighbours without cracks.
KWRESULT KwSword::SlashPiece(KwSwordPolygonList *node, const KwPlane &plane, int n, const KwVec3 cutter[])
{
    KwSwordPolygon &piece = node->element;
    KwArray<int, 1> slash;
    if (n > 0) {
        KwCollisionOfPolygon test;
        test.SetPolygon1(piece.positions.GetN(), piece.positions.GetArray());
        test.SetPolygon2(n, cutter);
        int relation = test.TestPolygonRelation();
        if (relation != KWPLGREL_CROSS && !(relation == KWPLGREL_TOUCH && test.HasEdgeOnOtherPlane() == KWTRUE)) {
            Trace("(1) KwSword::SlashOnePolygon\n");
            return FindAddSlashPoint(slash, piece, plane);
        }
    }
    if (FindAddSlashPoint(slash, piece, plane) != KWOK) {
        return KWERR;
    }
    KwSwordPolygonList *parts = nullptr;
    if (slash.GetN() < 2) {
        Trace("(2) KwSword::SlashOnePolygon\n");
    } else if (slash.GetN() == 2) {
        Trace("(3) KwSword::SlashOnePolygon\n");
        const KwArray<KwVec2, 1> &v = piece.projected;
        if (KwCanSplitPolygon2(v.GetN(), v.GetArray(), slash[0], slash[1]) == KWTRUE) {
            Trace("(3a) KwSword::SlashOnePolygon\n");
            if (SplitPiece(parts, piece, slash[0], slash[1]) != KWOK) {
                return KWERR;
            }
        }
        Trace("(3b) KwSword::SlashOnePolygon\n");
    } else {
        Trace("(4) KwSword::SlashOnePolygon\n");
        parts = SeparateByMulti(piece, slash);
        if (parts == nullptr) {
            return KWERR;
        }
    }
    if (parts != nullptr) {
        ReplaceNode(pieces, node, parts);
    }
    return KWOK;
}

// From the last piece to the first; the parts of a cut piece go to the end
// of the list and are not cut again by the same plane.
KWRESULT KwSword::SlashOnePolygon(const KwPlane &plane, int n, const KwVec3 cutter[])
{
    KWRESULT result = KWOK;
    KwSwordPolygonList *node = KwSwordPolygonList::Last(pieces);
    while (node != nullptr) {
        KwSwordPolygonList *prev = KwSwordPolygonList::Prev(node);
        if (SlashPiece(node, plane, n, cutter) != KWOK) {
            result = KWERR;
        }
        node = prev;
    }
    return result;
}

// A plane without a unit normal cuts nothing: 0.
KWRESULT KwSword::SlashByPlane(const KwPlane &plane)
{
    KwVec3 normal;
    if (plane.GetNormal(normal).IsNormalized() != 1) {
        return KWERR;
    }
    return SlashOnePolygon(plane, 0, nullptr);
}

KWRESULT KwSword::SlashByPolygon(int n, const KwVec3 points[])
{
    KwPlane plane;
    if (plane.MakeBestFitPlane(n, points) != KWOK) {
        return KWERR;
    }
    return SlashOnePolygon(plane, n, points);
}

// Walls standing on the cutting polygon's edges, one unit to either side of
// its plane, cut the pieces (which lie in that plane) along the edges.
KWRESULT KwSword::SlashByPolygonAndMark(int n, const KwVec3 points[], int value)
{
    KwVec3 normal;
    if (n < 3 || KwGetLargestTriangleNormal(normal, n, points) != KWOK) {
        return KWERR;
    }
    KWRESULT result = KWOK;
    for (int k = 0; k < n; ++k) {
        const KwVec3 &p = points[k];
        const KwVec3 &q = points[(k + 1) % n];
        KwVec3 wall[4] = {p + normal, q + normal, q - normal, p - normal};
        KwPlane plane;
        if (plane.MakeBestFitPlane(4, wall) != KWOK) {
            continue;  // a zero-length edge makes no wall
        }
        if (SlashOnePolygon(plane, 4, wall) != KWOK) {
            result = KWERR;
        }
    }
    MarkPiecesInside(n, points, value);
    return result;
}

void KwSword::MarkPiecesInside(int n, const KwVec3 points[], int value)
{
    for (KwSwordPolygonList *node = pieces; node != nullptr; node = KwSwordPolygonList::Next(node)) {
        KwSwordPolygon &piece = node->element;
        KwVec3 inside;
        KwGetInsidePoint3(inside, piece.positions.GetN(), piece.positions.GetArray(), 0);
        if (KwCheckInsidePolygon3(inside, n, points) == KWSIDE_INSIDE) {
            piece.mark = 1;
            piece.markValue = value;
        }
    }
}

KWRESULT KwSword::SlashBy2DLine(const KwVec2 &point, const KwVec2 &direction)
{
    if (direction.GetSquareLength() < KwTolerance * KwTolerance) {
        return KWERR;
    }
    KwPlane plane(KwVec3(point.x(), point.y(), 0.0), KwVec3(-direction.y(), direction.x(), 0.0));
    return SlashOnePolygon(plane, 0, nullptr);
}
