// Boolean blend of two closed meshes: filtering the sliced pieces by where
// they lie against the other mesh.

#include "geometry/mesh/kwshellblend.h"

#include <stdio.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "geometry/kwcollision.h"
#include "geometry/kwinside.h"
#include "geometry/kwpolygon.h"
#include "geometry/mesh/kwshellslice.h"
#include "geometry/kwsword.h"

namespace {

// Turns two sliced closed meshes into their intersection, union or difference by deciding piece by
// piece what stays. Slicing marks each piece in its free attributes with its origin. The filter
// reads those marks, tests one point inside the piece against the other mesh or, for a piece lying
// on both, compares which way the two surfaces face, and then deletes, inverts or keeps it.
// Coincident vertices are merged only after the filter has run. The slicing must therefore come
// first, as BlendInto and KwSlashShell arrange, because the three blend functions only filter what
// is already in the result.
enum { MAX_PIECE_VERTEX = 256 };  // the positions read of one piece

// The first 256 positions of the polygon; 0 when it has none.
KWRESULT PiecePositions(KwArray<KwVec3, 16> &pos, const KwShell &shell, KwShellPlgHandle p)
{
    if (shell.PolygonVertexPositions(pos, p) != KWOK) {
        return KWERR;
    }
    if (pos.GetN() > MAX_PIECE_VERTEX) {
        pos.Resize(MAX_PIECE_VERTEX);
    }
    return KWOK;
}

// Unknown, outside and boundary all count as not inside.
bool IsInside(const KwShell &solid, bool known, const KwVec3 &point)
{
    return known && solid.IsInsideSolid(point, 0) == KWSIDE_INSIDE;
}

KWRESULT LoopNormal(KwVec3 &nom, const KwArray<KwVec3, 16> &pos)
{
    return KwGetLargestTriangleNormal(nom, pos.GetN(), pos.GetArray());
}

// A kept piece lying on both meshes belongs to A's surface in A without B:
// it takes the side of the A polygon it lies on. The slicing may have made
// it from B's polygon, which there faces the other way.
void OrientAlongA(KwShell &result, KwShellPlgHandle p, const KwArray<KwVec3, 16> &pos, const KwShell &a,
                  int aId)
{
    KwArray<KwVec3, 16> aPos;
    KwVec3 pieceNormal, aNormal;
    if (LoopNormal(pieceNormal, pos) != KWOK ||
        PiecePositions(aPos, a, a.GetPolygonById(aId)) != KWOK || LoopNormal(aNormal, aPos) != KWOK) {
        return;
    }
    if (KwDot3(pieceNormal, aNormal) < 0.0) {
        result.InvertPolygon(p);
    }
}

// What the filter of one kind does with one piece.
enum PieceFate { KEEP, DELETE, KEEP_INVERTED, KEEP_ALONG_A };

// A pure table of kind against origin. insideOther matters only for sources 0 and 1, sameSide only
// for source 2. An intersection keeps what lies inside the other mesh, a union what does not.
PieceFate Decide(int kind, int source, bool insideOther, int sameSide)
{
    switch (kind) {
    case KWBLEND_AND:
        if (source == 2) {
            return sameSide == KWTRUE ? KEEP : DELETE;
        }
        return insideOther ? KEEP : DELETE;
    case KWBLEND_OR:
        if (source == 2) {
            // Where the surfaces face opposite ways the two solids touch from either side, so the
            // shared piece would be a wall inside the union and goes.
            return sameSide == KWTRUE ? KEEP : DELETE;
        }
        return insideOther ? DELETE : KEEP;
    default:  // minus
        if (source == 2) {
            // Facing the same way, A and B fill the same side of the plane and the subtraction
            // takes A's material there away. Facing opposite ways, B only touches A from outside
            // and A's surface stays.
            return sameSide == KWTRUE ? DELETE : KEEP_ALONG_A;
        }
        if (source == 1) {
            // B's surface inside A becomes the wall of the hollow that B leaves, so it has to face
            // the other way.
            return insideOther ? KEEP_INVERTED : DELETE;
        }
        return insideOther ? DELETE : KEEP;
    }
}

void FilterPiece(KwShell &result, KwShellPlgHandle p, KwShell &a, KwShell &b, int kind)
{
    const KwShellPolygon *plg = result.GetPolygon(p);
    int source = plg->freeAttribute[2];
    int aId = plg->freeAttribute[3];
    int bId = plg->freeAttribute[4];
    // Polygons with any other mark did not come from the slicing of A and B and stay as they are.
    if (source < 0 || source > 2) {
        return;
    }
    KwArray<KwVec3, 16> pos;
    KwVec3 point;
    bool known = PiecePositions(pos, result, p) == KWOK &&
                 KwGetInsidePoint3(point, pos.GetN(), pos.GetArray(), 0) == KWOK;
    bool insideOther = false;
    int sameSide = KWFALSE;
    if (source == 2) {
        sameSide = KwPolygonIsInside(result, result.GetPolygonId(p), a, aId, b, bId);
    } else {
        // A piece is tested against the mesh it does not come from. If no inside point was found
        // the answer is false, so an intersection drops the piece and a union keeps it.
        insideOther = IsInside(source == 0 ? b : a, known, point);
    }
    switch (Decide(kind, source, insideOther, sameSide)) {
    case DELETE:
        result.DeletePolygon(p);
        break;
    case KEEP_INVERTED:
        result.InvertPolygon(p);
        break;
    case KEEP_ALONG_A:
        OrientAlongA(result, p, pos, a, aId);
        break;
    case KEEP:
        break;
    }
}

// Walks the pieces from the last to the first, so that a deletion leaves
// the ids of the pieces still to come as they were.
void Filter(KwShell &result, KwShell &a, KwShell &b, int kind)
{
    // The filter goes back and forth between handles and ids, for the piece itself and for the
    // polygons of A and B named in its marks.
    a.CacheItemIds();
    b.CacheItemIds();
    result.CacheItemIds();
    KwShellPlgHandle p = result.GetPrevPolygon(nullptr);
    while (p != nullptr) {
        // The predecessor is fetched first because FilterPiece may delete p.
        KwShellPlgHandle before = result.GetPrevPolygon(p);
        FilterPiece(result, p, a, b, kind);
        p = before;
    }
    result.MergeCoincidentVerticesByLattice(32, 32, 32);
}

}  // namespace

KWRESULT KwBlendAnd(KwShell &result, KwShell &a, KwShell &b)
{
    Filter(result, a, b, KWBLEND_AND);
    result.MergePolygonsFromSameSource();
    return KWOK;
}

// The pieces of one source polygon are not joined again here, so the union stays split along the
// cuts.
KWRESULT KwBlendOr(KwShell &result, KwShell &a, KwShell &b)
{
    Filter(result, a, b, KWBLEND_OR);
    KwLog(KWLOG_VERBOSE, "####newShell.OmitPolygonAfterBlend() is temporarily disabled in KwBlendOr()@kwshell\n");
    return KWOK;
}

KWRESULT KwBlendMinus(KwShell &result, KwShell &a, KwShell &b)
{
    Filter(result, a, b, KWBLEND_MINUS);
    result.MergePolygonsFromSameSource();
    return KWOK;
}

namespace {

KWRESULT BlendInto(KwShell &result, KwShell &a, KwShell &b, int kind)
{
    result.RemoveAll();
    a.CacheItemIds();
    b.CacheItemIds();
    if (KwSliceShellsAgainstEachOther(result, a, b) != KWOK) {
        return KWERR;
    }
    switch (kind) {
    case KWBLEND_AND:
        return KwBlendAnd(result, a, b);
    case KWBLEND_OR:
        return KwBlendOr(result, a, b);
    case KWBLEND_MINUS:
        return KwBlendMinus(result, a, b);
    default:
        return KWOK;
    }
}

}  // namespace

KWRESULT KwBlendShell(KwShell &result, KwShell &a, KwShell &b, int kind)
{
    // Filtering reads A and B, so a result that is one of them is made apart
    // and copied back at the end.
    if (&result != &a && &result != &b) {
        return BlendInto(result, a, b, kind);
    }
    // Nothing has been changed when this allocation fails, so A and B are still whole.
    KwShell *local = new (std::nothrow) KwShell;
    if (local == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwBlendShell()");
        return KWERR;
    }
    KWRESULT done = BlendInto(*local, a, b, kind);
    result.CopyFrom(*local);
    delete local;
    return done;
}

// ---- the coplanar test ------------------------------------------------------------------------

namespace {

void ReportUndecided()
{
    KwVerbosePrintf("KwPolygonIsInside()@kwshell\n  Overlapping polygon may exists.\n");
}

}  // namespace

// Sends a ray from a point inside the piece along its normal and counts the crossings with each
// mesh; an odd count means the ray starts inside. Equal parity means both solids lie on the same
// side. For two cubes stacked with a shared face and the normal pointing up, the lower gives 0 and
// the upper 1, so the result is false.
KWBOOL KwPolygonIsInside(KwShell &result, int plId, KwShell &a, int skipA, KwShell &b, int skipB)
{
    KwArray<KwVec3, 16> pos;
    KwVec3 nom, centre, e, t;
    if (PiecePositions(pos, result, result.GetPolygonById(plId)) != KWOK || LoopNormal(nom, pos) != KWOK ||
        KwGetInsidePoint3(centre, pos.GetN(), pos.GetArray(), 0) != KWOK) {
        ReportUndecided();
        return KWTRUE;
    }
    nom.GetOrthogonal(e);
    KwCrossProduct(t, e, -nom);
    e.Normalize();
    t.Normalize();
    // The straight normal is tried first, then eight tilted rays for the case that a ray hits an
    // edge or gives no clear answer. e and t lie in the piece's plane, so every ray still leaves
    // on the normal's side.
    static const int tilt[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const int *xy : tilt) {
        KwVec3 dir = nom + (double)xy[0] * e + (double)xy[1] * t;
        int inA, inB;
        KWSIDE sideA = a.CountRayIntersection(inA, centre, dir, skipA, 0);
        KWSIDE sideB = b.CountRayIntersection(inB, centre, dir, skipB, 0);
        if (sideA == KWSIDE_BOUNDARY || sideA == KWSIDE_UNKNOWN || sideB == KWSIDE_BOUNDARY ||
            sideB == KWSIDE_UNKNOWN) {
            continue;
        }
        return inA % 2 == inB % 2 ? KWTRUE : KWFALSE;
    }
    ReportUndecided();
    return KWTRUE;
}

// ---- slicing into a fresh mesh and the split --------------------------------------------------

namespace {

// The pieces of one polygon of A added to the result.
void AddPiecesOf(KwShell &result, const KwSword &sword, KwShell &a, KwShellPlgHandle ap, int aId, int tag,
                 int skipOverlaps)
{
    KwVec3 nom;
    KwRgbColor col;
    a.PolygonNormal(nom, ap);
    a.PolygonColor(col, ap);
    for (int i = 0; i < sword.CountPolygons(); ++i) {
        int onB = 0;
        int marked = sword.GetPolygonMark(i, onB);
        // A mark of 1 means that the piece lies on polygon onB of the other mesh.
        if (marked == 1 && skipOverlaps == 1) {
            continue;
        }
        const KwArray<KwVec3, 1> *pos = sword.GetPolygon(i);
        const KwArray<int, 1> *ids = sword.GetPolygonVertexIds(i);
        KwShellPlgHandle piece = marked == 1 ? result.AddPolygonVertex(pos->GetN(), pos->GetArray())
                                             : result.AddPolygonVertex(pos->GetN(), pos->GetArray(), tag,
                                                                       ids->GetArray());
        KwShellPolygon *plg = result.GetPolygon(piece);
        if (plg == nullptr) {
            continue;
        }
        result.SetPolygonNormal(piece, nom);
        result.SetPolygonColor(piece, col);
        // With tag 0, a piece of polygon 5 lying on polygon 3 of the other mesh gets (2, 5, 3),
        // any other piece of it (0, 5, 0).
        plg->freeAttribute[2] = marked == 1 ? 2 : tag;
        plg->freeAttribute[3] = aId;
        plg->freeAttribute[4] = marked == 1 ? onB : 0;
    }
}

}  // namespace

KWRESULT KwSliceShellIntoShell(KwShell &result, KwShell &a, KwShell &b, int tag, int skipOverlaps)
{
    a.CacheItemIds();
    b.CacheItemIds();
    int aId = 0;
    // aId is raised in the loop header, so a polygon skipped by continue still uses up its id and
    // the later marks stay right.
    for (KwShellPlgHandle ap = a.GetNextPolygon(nullptr); ap != nullptr; ap = a.GetNextPolygon(ap), ++aId) {
        KwArray<KwVec3, 16> pos;
        KwArray<int, 16> ids;
        // The ids are sized to the positions just read, so both arrays stay in step when a long
        // polygon was cut to 256.
        if (PiecePositions(pos, a, ap) != KWOK || ids.Set(pos.GetN(), nullptr) != KWOK) {
            continue;
        }
        a.PolygonVertexIds(ids.GetArray(), ids.GetN(), aId);
        KwSword sword;
        if (sword.SetPolygon(pos.GetN(), pos.GetArray(), ids.GetArray()) != KWOK) {
            continue;
        }
        KwCollisionOfPolygon tester;
        tester.SetPolygon1(pos.GetN(), pos.GetArray());
        KwShellCutSwordByShell(sword, tester, b);
        AddPiecesOf(result, sword, a, ap, aId, tag, skipOverlaps);
    }
    return KWOK;
}

KWRESULT KwSlashShell(KwShell &outside, KwShell &inside, KwShell &a, KwShell &b)
{
    outside.RemoveAll();
    inside.RemoveAll();
    // The second pass drops the overlaps because the first has already added them. Each shared
    // piece thus comes from A and carries A's polygon id, which OrientAlongA relies on.
    if (KwSliceShellIntoShell(outside, a, b, 0, 0) != KWOK || KwSliceShellIntoShell(outside, b, a, 1, 1) != KWOK) {
        return KWERR;
    }
    // Both filters work in place and need the full set of pieces, so the copy is made before
    // either runs.
    inside.CopyFrom(outside);
    KWRESULT minus = KwBlendMinus(outside, a, b);
    KWRESULT both = KwBlendAnd(inside, a, b);
    return minus == KWOK && both == KWOK ? KWOK : KWERR;
}
