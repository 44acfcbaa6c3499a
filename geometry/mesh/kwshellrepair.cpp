// Orientation repair of a mesh: spreading a settled polygon's orientation to
// its neighbours across shared edges, and the repair that trusts the stored
// normals. The repair by ray casting is in kwshellrepairclosed.cpp.

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "core/kwprogress.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellrepairlocal.h"
#include "geometry/mesh/kwshellsearch.h"

KWRESULT KwShellLargestTriangle(KwVec3 &p0, KwVec3 &p1, KwVec3 &p2, const KwShell &shell,
                                KwShellPlgHandle plHd)
{
    KwArray<KwVec3, 16> pos;
    if (shell.PolygonVertexPositions(pos, plHd) != KWOK) {
        return KWERR;
    }
    return KwGetLargestTriangle3(p0, p1, p2, pos.GetN(), pos.GetArray());
}

// (p1 - p0) x (p2 - p1) and (p1 - p0) x (p2 - p0) are the same vector; both
// forms are kept because the repair steps are stated in them.
KWRESULT KwShellLargestTriangleNormal(KwVec3 &nom, const KwShell &shell, KwShellPlgHandle plHd)
{
    KwVec3 p0, p1, p2;
    if (KwShellLargestTriangle(p0, p1, p2, shell, plHd) != KWOK) {
        return KWERR;
    }
    KwCrossProduct(nom, p1 - p0, p2 - p0);
    return nom.Normalize();
}

int KwShellDoneMark(const KwShell &shell, KwShellPlgHandle plHd)
{
    const KwShellPolygon *plg = shell.GetPolygon(plHd);
    return plg != nullptr ? plg->freeAttribute[4] : 1;
}

void KwShellSetDoneMark(KwShell &shell, KwShellPlgHandle plHd, int mark)
{
    KwShellPolygon *plg = shell.GetPolygon(plHd);
    if (plg != nullptr) {
        plg->freeAttribute[4] = mark;
    }
}

void KwShellPrintSearchTableRequired(const char *function)
{
    KwVerbosePrintf("%s\n", function);
    KwVerbosePrintf("  Search Table is required for this operation.\n");
    KwVerbosePrintf("  Use AttachSearchTable(KwShellSearchTable *search);\n");
    KwVerbosePrintf("  to attach a search table.\n");
}

void KwShellPrintNotCovered(const char *function)
{
    KwVerbosePrintf("%s\n", function);
    KwVerbosePrintf("  One or more polygon could not be covered.\n");
    KwVerbosePrintf("  Maybe because:\n");
    KwVerbosePrintf("    (1)Shell is not closed.\n");
    KwVerbosePrintf("    (2)Distorted polygon(s) exist\n");
}

KWBOOL KwShellAllDone(const KwShell &shell, int printEvery)
{
    int n = shell.CountPolygons();
    int i = 0;
    KWBOOL all = KWTRUE;
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd != nullptr;
         plHd = shell.GetNextPolygon(plHd), ++i) {
        if (printEvery > 0 && i % printEvery == 0) {
            KwPrintf("  %d/%d\r", i, n);
        }
        if (KwShellDoneMark(shell, plHd) == 0) {
            all = KWFALSE;
        }
    }
    if (printEvery > 0) {
        KwPrintf("  %d/%d\n", n, n);
    }
    return all;
}

KWRESULT KwShellBeginRepair(KwShell &shell, KwArray<int> &saved, KwArray<KwShellPlgHandle> &flipped,
                            const char *tableFunction, const char *heading)
{
    if (shell.GetSearchTable() == nullptr) {
        KwShellPrintSearchTableRequired(tableFunction);
        return KWERR;
    }
    KwPrintf("%s\n", heading);
    flipped.Set(0, nullptr);
    if (shell.SaveFreeAttribute4OfAllPolygons(saved) != KWOK) {
        return KWERR;
    }
    shell.SetFreeAttribute4OfAllPolygons(0);
    return KWOK;
}

KWRESULT KwShellEndRepair(KwShell &shell, const KwArray<int> &saved, int printEvery, const char *function)
{
    KwPrintf("  Verifying coverage\n");
    KWRESULT result = KwShellAllDone(shell, printEvery) == KWTRUE ? KWOK : KWERR;
    if (result != KWOK) {
        KwShellPrintNotCovered(function);
    }
    shell.RestoreFreeAttribute4OfAllPolygons(saved);
    return result;
}

KWRESULT KwShell::PushNeighborsForRepair(KwShellRepairStack &stack, KwShellPlgHandle plHd) const
{
    int n = PolygonVertexCount(plHd);
    const KwShellVtxHandle *loop = PolygonVertices(plHd);
    for (int i = 0; i < n && searchTable != nullptr; ++i) {
        KwShellVtxHandle a = loop[i];
        KwShellVtxHandle b = loop[(i + 1) % n];
        int nUse;
        const KwShellPlgHandle *users;
        if (searchTable->PolygonsOfEdge(nUse, users, *this, a, b) != KWOK || nUse != 2) {
            continue;
        }
        KwShellPlgHandle other = users[0] == plHd ? users[1] : users[0];
        if (KwShellDoneMark(*this, other) == 0) {
            KwShellRepairStep step = {other, b, a};
            if (stack.Append(step) != KWOK) {
                return KWERR;
            }
        }
    }
    return KWOK;
}

KWRESULT KwShell::RepairFlipDirectionOfNeighbor(KwArray<KwShellPlgHandle> &flipped,
                                                const KwShellRepairStep &step)
{
    int n = PolygonVertexCount(step.plHd);
    const KwShellVtxHandle *loop = PolygonVertices(step.plHd);
    for (int i = 0; i < n; ++i) {
        KwShellVtxHandle a = loop[i];
        KwShellVtxHandle b = loop[(i + 1) % n];
        if (a == step.from && b == step.to) {
            break;
        }
        if (a == step.to && b == step.from) {
            InvertPolygon(step.plHd);
            flipped.Append(step.plHd);
            break;
        }
    }
    KwVec3 nom;
    if (KwShellLargestTriangleNormal(nom, *this, step.plHd) == KWOK) {
        SetPolygonNormal(step.plHd, nom);
    }
    return KWOK;
}

KWRESULT KwShell::RecursivelyRepairFlipDirection(int &nRepaired, KwArray<KwShellPlgHandle> &flipped,
                                                 KwShellPlgHandle seed)
{
    // The stack holds 4096 steps inside the object: too large for the
    // caller's frame, so it lives on the heap.
    KwShellRepairStack *stack = new (std::nothrow) KwShellRepairStack;
    if (stack == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShell::RecursivelyRepairFlipDirection()");
        return KWERR;
    }
    PushNeighborsForRepair(*stack, seed);
    // Depth first: the newest step is handled first; its own pushes come
    // after it, so deleting it by index keeps them.
    while (stack->GetN() > 0) {
        int top = stack->GetN() - 1;
        KwShellRepairStep step = (*stack)[top];
        if (KwShellDoneMark(*this, step.plHd) == 0) {
            ++nRepaired;
            RepairFlipDirectionOfNeighbor(flipped, step);
            KwShellSetDoneMark(*this, step.plHd, 1);
            PushNeighborsForRepair(*stack, step.plHd);
        }
        stack->Delete(top);
    }
    delete stack;
    return KWOK;
}

// ---- the repair that trusts the stored normals -------------------------------------------

namespace {

// Calls step for every polygon in list order, showing the progress.
template <class Step>
void ForEachPolygonWithProgress(KwShell &shell, Step step)
{
    KwProgressCounter progress;
    progress.Begin(shell.CountPolygons());
    int i = 0;
    for (KwShellPlgHandle plHd = shell.GetNextPolygon(nullptr); plHd != nullptr;
         plHd = shell.GetNextPolygon(plHd), ++i) {
        progress.Show(i);
        step(plHd);
    }
    progress.End();
}

// Pass 1: a polygon whose loop disagrees with its stored normal is reversed
// (keeping the normal) and marked; every polygon with a usable normal is
// spread from, marked or not, so the spreading may come back to it.
void RepairByStoredNormal(KwShell &shell, KwArray<KwShellPlgHandle> &flipped, int &nRepaired,
                          KwShellPlgHandle plHd)
{
    KwVec3 stored;
    KwVec3 p0, p1, p2;
    if (KwShellDoneMark(shell, plHd) != 0 || shell.PolygonNormal(stored, plHd) != KWOK ||
        stored.Length() <= KwTolerance || KwShellLargestTriangle(p0, p1, p2, shell, plHd) != KWOK) {
        return;
    }
    KwVec3 loopNormal;
    KwCrossProduct(loopNormal, p1 - p0, p2 - p0);
    if (KwDot3(loopNormal, stored) < 0.0) {
        flipped.Append(plHd);
        shell.InvertPolygon(plHd);
        shell.SetPolygonNormal(plHd, stored);
        KwShellSetDoneMark(shell, plHd, 1);
    }
    shell.RecursivelyRepairFlipDirection(nRepaired, flipped, plHd);
}

// Pass 2: what pass 1 did not reach takes its loop's own direction.
void RepairByLoop(KwShell &shell, KwArray<KwShellPlgHandle> &flipped, int &nRepaired,
                  KwShellPlgHandle plHd)
{
    if (KwShellDoneMark(shell, plHd) != 0) {
        return;
    }
    KwVec3 nom;
    if (KwShellLargestTriangleNormal(nom, shell, plHd) == KWOK) {
        shell.SetPolygonNormal(plHd, nom);
    }
    KwShellSetDoneMark(shell, plHd, 1);
    shell.RecursivelyRepairFlipDirection(nRepaired, flipped, plHd);
}

}  // namespace

KWRESULT KwShell::RepairPolygonOrientationBasedOnNormal(KwArray<KwShellPlgHandle> &flipped)
{
    KwArray<int> saved;
    if (KwShellBeginRepair(*this, saved, flipped, "KwShell::RepairPolygonOrientationBasedOnNormal()",
                           "KwShell::RepairPolygonOrientationBasedOnNormal") != KWOK) {
        return KWERR;
    }
    int nRepaired = 0;
    KwPrintf("  Repairing Flip Direction (Pass 1)\n");
    ForEachPolygonWithProgress(*this, [&](KwShellPlgHandle plHd) {
        RepairByStoredNormal(*this, flipped, nRepaired, plHd);
    });
    KwPrintf("  Repairing Flip Direction (Pass 2)\n");
    ForEachPolygonWithProgress(*this, [&](KwShellPlgHandle plHd) {
        RepairByLoop(*this, flipped, nRepaired, plHd);
    });
    return KwShellEndRepair(*this, saved, 0, "KwShell::RepairPolygonOrientationBasedOnNormal()");
}

KWRESULT KwShell::RepairPolygonOrientationBasedOnNormal()
{
    KwArray<KwShellPlgHandle> flipped;
    return RepairPolygonOrientationBasedOnNormal(flipped);
}
