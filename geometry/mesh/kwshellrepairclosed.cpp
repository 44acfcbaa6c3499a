// Orientation repair of a closed mesh: seeds are settled by casting a ray
// from them, their orientation is then spread over the neighbours.

#include "core/kwprintf.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellrepairlocal.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

// The mark of 1 keeps the polygon out of the seed loop and out of the spreading, as both pass over
// marked polygons, and lets the final coverage check count it as settled.
void ExcludeOverlapping(KwShell &shell, KwShellPlgHandle plHd)
{
    KwShellSetDoneMark(shell, plHd, 1);
    shell.SetPolygonNormal(plHd, KwVecOrigin());
}

// Overlapping polygons (the same vertex set as another) take no part: they
// get a zero normal and count as settled.
int MarkOverlappingPolygons(KwShell &shell)
{
    int n = shell.CountPolygons();
    int nOverlap = 0;
    int i = 0;
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd != nullptr;
         plHd = shell.GetNextPolygon(plHd), ++i) {
        if (i % 20 == 0) {
            KwPrintf("  %d/%d [%d overlap]\r", i, n, nOverlap);
        }
        if (shell.IsOverlappingPolygon(plHd) == KWTRUE) {
            ExcludeOverlapping(shell, plHd);
            ++nOverlap;
        }
    }
    KwPrintf("  %d/%d [%d overlap]\n", n, n, nOverlap);
    return nOverlap;
}

}  // namespace

// Settles one polygon by a ray and returns KWOK only when its loop, normal and mark are all final.
// On KWERR the polygon stays unmarked, so a neighbour may still settle it later; the exception is
// an overlapping one, which is marked and excluded here.
KWRESULT KwShell::FindRepairFlipDirectionOfOneReliablePolygon(KwArray<KwShellPlgHandle> &flipped,
                                                              KwShellPlgHandle plHd)
{
    if (searchTable == nullptr) {
        KwVerbosePrintf("KwShell::FindRepairFlipDirectionOfOneReliablePolygon()\n");
        KwVerbosePrintf("  This function needs search table.\n");
        return KWERR;
    }
    if (IsOverlappingPolygon(plHd) == KWTRUE) {
        ExcludeOverlapping(*this, plHd);
        return KWERR;
    }
    KwVec3 p0, p1, p2;
    if (KwShellLargestTriangle(p0, p1, p2, *this, plHd) != KWOK) {
        return KWERR;
    }
    // With both edges at unit length, the cross product's length is the sine of the angle between
    // them, whatever the polygon's size.
    KwVec3 e1 = p1 - p0;
    KwVec3 e2 = p2 - p1;
    KwVec3 nom;
    if (e1.Normalize() != KWOK || e2.Normalize() != KWOK || KwCrossProduct(nom, e1, e2).Normalize() != KWOK) {
        return KWERR;
    }
    // An odd number of crossings ahead means the normal points into the solid.
    int nCross;
    // The ray leaves the triangle's centre along the loop normal, with plHd itself skipped. On a
    // cube, a face wound outward meets nothing and reads as outside; one wound inward meets the
    // opposite face once, reads as inside and is reversed.
    KWSIDE side = CountRayIntersection(nCross, (p0 + p1 + p2) / 3.0, nom, plHd, 0);
    if (side == KWSIDE_INSIDE) {
        nom = -nom;
        InvertPolygon(plHd);
        flipped.Append(plHd);
    } else if (side != KWSIDE_OUTSIDE) {
        return KWERR;
    }
    SetPolygonNormal(plHd, nom);
    KwShellSetDoneMark(*this, plHd, 1);
    return KWOK;
}

KWRESULT KwShell::RepairFlipDirectionAssumingClosedShell(KwArray<KwShellPlgHandle> &flipped)
{
    KwArray<int> saved;
    if (KwShellBeginRepair(*this, saved, flipped, "KwShell::RepairPolygonOrientationAssumingClosedShell()",
                           "KwShell::RepairFlipDirectionAssumingClosedShell") != KWOK) {
        return KWERR;
    }
    KwPrintf("  Marking Overlapping Polygon\n");
    // This must follow KwShellBeginRepair, which clears every mark, and precede the seed loop,
    // which relies on the marks set here.
    MarkOverlappingPolygons(*this);

    KwPrintf("  Repairing Flip Direction\n");
    int n = CountPolygons();
    int nTest = 0;
    int nDone = 0;
    int i = 0;
    for (KwShellPlgHandle plHd = GetNextPolygon(nullptr); plHd != nullptr; plHd = GetNextPolygon(plHd), ++i) {
        if (i % 20 == 0) {
            KwPrintf("  %d/%d #TST=%d #DONE=%d\r", i, n, nTest, nDone);
        }
        if (KwShellDoneMark(*this, plHd) != 0) {
            continue;
        }
        ++nTest;
        if (FindRepairFlipDirectionOfOneReliablePolygon(flipped, plHd) == KWOK) {
            ++nDone;
            // The spreading raises nDone for each neighbour it settles, so #DONE can outrun #TST:
            // on a cube whose first face answers, one test settles all six faces.
            RecursivelyRepairFlipDirection(nDone, flipped, plHd);
        }
    }
    KwPrintf("  %d/%d\n", n, n);
    // A KWERR from here does not undo anything: polygons already reversed stay so and remain
    // listed in flipped.
    return KwShellEndRepair(*this, saved, 20, "KwShell::RepairFlipDirectionAssumingClosedShell()");
}

KWRESULT KwShell::RepairFlipDirectionAssumingClosedShell()
{
    KwArray<KwShellPlgHandle> flipped;
    return RepairFlipDirectionAssumingClosedShell(flipped);
}
