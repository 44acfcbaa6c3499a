// Saving, setting and restoring free attribute 4, the temporary mark of the
// group and repair operations.

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

// Walks the items with next, where next(nullptr) gives the first one and a null handle ends the
// walk, and stores the i-th item's mark at saved[i]. No handle is stored, so an entry belongs to
// its item by position alone.
template <class H, class Next>
KWRESULT SaveAll(KwArray<int> &saved, int count, Next next)
{
    // A failed allocation returns before any value is stored, so the caller must not restore from
    // the array after KWERR.
    if (saved.Set(count, nullptr) != KWOK) {
        return KWERR;
    }
    int i = 0;
    // The test on i keeps the writes inside the array even if the walk yields more items than
    // count.
    for (H h = next(nullptr); h != nullptr && i < count; h = next(h), ++i) {
        saved[i] = h->element.freeAttribute[4];
    }
    return KWOK;
}

// The counterpart of SaveAll: the i-th item of the walk gets saved[i]. The items and their order
// must be the same as at the save; if the second of three were deleted in between, the third would
// receive the second's value.
template <class Item, class H, class Next>
KWRESULT RestoreAll(const KwArray<int> &saved, Next next)
{
    int i = 0;
    // Ends at the shorter of the two, so items beyond the saved entries keep their present mark.
    for (H h = next(nullptr); h != nullptr && i < saved.GetN(); h = next(h), ++i) {
        // The walk hands out handles to const items, so the cast is needed to write; Item has to
        // be named by the caller for that reason.
        const_cast<Item *>(h)->element.freeAttribute[4] = saved[i];
    }
    return KWOK;
}

template <class Item, class H, class Next>
KWRESULT SetAll(int value, Next next)
{
    for (H h = next(nullptr); h != nullptr; h = next(h)) {
        const_cast<Item *>(h)->element.freeAttribute[4] = value;
    }
    return KWOK;
}

}  // namespace

KWRESULT KwShell::SaveFreeAttribute4OfAllPolygons(KwArray<int> &saved) const
{
    return SaveAll<KwShellPlgHandle>(saved, CountPolygons(),
                                     [this](KwShellPlgHandle p) { return GetNextPolygon(p); });
}

KWRESULT KwShell::RestoreFreeAttribute4OfAllPolygons(const KwArray<int> &saved)
{
    return RestoreAll<KwListItem<KwShellPolygon>, KwShellPlgHandle>(
        saved, [this](KwShellPlgHandle p) { return GetNextPolygon(p); });
}

KWRESULT KwShell::SetFreeAttribute4OfAllPolygons(int value)
{
    return SetAll<KwListItem<KwShellPolygon>, KwShellPlgHandle>(
        value, [this](KwShellPlgHandle p) { return GetNextPolygon(p); });
}

KWRESULT KwShell::SaveFreeAttribute4OfAllVertices(KwArray<int> &saved) const
{
    return SaveAll<KwShellVtxHandle>(saved, CountVertices(),
                                     [this](KwShellVtxHandle v) { return GetNextVertex(v); });
}

KWRESULT KwShell::RestoreFreeAttribute4OfAllVertices(const KwArray<int> &saved)
{
    return RestoreAll<KwListItem<KwShellVertex>, KwShellVtxHandle>(
        saved, [this](KwShellVtxHandle v) { return GetNextVertex(v); });
}

KWRESULT KwShell::SetFreeAttribute4OfAllVertices(int value)
{
    return SetAll<KwListItem<KwShellVertex>, KwShellVtxHandle>(
        value, [this](KwShellVtxHandle v) { return GetNextVertex(v); });
}

// Lists the item's value and marks it.
template <class H>
static void SaveAndMark(KwArray<KwShellSavedAttribute<H>, 64> &saved, int &mark, H hd, int value)
{
    KwShellSavedAttribute<H> entry = {hd, mark};
    saved.Append(entry);
    mark = value;
}

// The function text is expected to bring its own line feed, as both callers' strings do.
static void ReportNoTable(const char *function)
{
    KwVerbosePrintf("%s", function);
    KwVerbosePrintf("  Error: Search table is not attached.\n");
}

// Each listed polygon is saved and marked first, then its neighbor across every edge. A polygon
// reached twice gets two entries, the later one holding the mark itself: with value 1, a polygon
// that had 7 is listed with 7 and then with 1. RestoreFreeAttribute4OfPolygons relies on this
// order.
KWRESULT KwShell::SaveFreeAttribute4OfPolygonAndNeighbor(KwArray<KwShellSavedPolygonAttribute, 64> &saved,
                                                         int n, const KwShellPlgHandle plHd[], int value)
{
    // Neighbors come from the search table, so without one nothing is marked and saved keeps its
    // old content.
    if (searchTable == nullptr) {
        ReportNoTable("KwShell::SaveFreeAttribute4OfPolygonAndNeighbor()\n");
        return KWERR;
    }
    saved.Set(0, nullptr);
    for (int i = 0; i < n; ++i) {
        KwShellPolygon *plg = GetPolygon(plHd[i]);
        if (plg == nullptr) {
            continue;
        }
        SaveAndMark(saved, plg->freeAttribute[4], plHd[i], value);
        for (int e = 0; e < plg->GetNumVertex(); ++e) {
            KwShellPlgHandle nb = searchTable->NeighborPolygonAtEdge(*this, plHd[i], e);
            // An edge for which the table gives no neighbor adds no entry.
            if (nb != nullptr) {
                SaveAndMark(saved, Writable(nb)->element.freeAttribute[4], nb, value);
            }
        }
    }
    return KWOK;
}

// The same scheme for vertices, with the neighbors being those the search table lists as connected
// to the vertex. Two listed vertices that are connected to each other are therefore each entered
// more than once.
KWRESULT KwShell::SaveFreeAttribute4OfVertexAndNeighbor(KwArray<KwShellSavedVertexAttribute, 64> &saved,
                                                        int n, const KwShellVtxHandle vtHd[], int value)
{
    if (searchTable == nullptr) {
        ReportNoTable("KwShell::SaveFreeAttribute4OfVertexAndNeighbor()\n");
        return KWERR;
    }
    saved.Set(0, nullptr);
    for (int i = 0; i < n; ++i) {
        KwShellVertex *vtx = GetVertex(vtHd[i]);
        if (vtx == nullptr) {
            continue;
        }
        SaveAndMark(saved, vtx->freeAttribute[4], vtHd[i], value);
        const KwShellVtxToEdgList *joined = searchTable->ConnectedVertices(*this, vtHd[i]);
        // A null list means no connected vertices; the test sits in the loop condition so that the
        // vertex's own entry still stands.
        for (int k = 0; joined != nullptr && k < joined->GetN(); ++k) {
            KwShellVtxHandle nb = (*joined)[k].vtHd;
            SaveAndMark(saved, Writable(nb)->element.freeAttribute[4], nb, value);
        }
    }
    return KWOK;
}

// From the last pair to the first, so an item listed twice ends with the
// value it had before the first save.
KWRESULT KwShell::RestoreFreeAttribute4OfPolygons(int n, const KwShellSavedPolygonAttribute saved[])
{
    for (int i = n - 1; i >= 0; --i) {
        // Entries are matched by handle, not by position, so the order of the shell's polygons
        // does not matter here.
        KwShellPolygon *plg = GetPolygon(saved[i].hd);
        if (plg != nullptr) {
            plg->freeAttribute[4] = saved[i].value;
        }
    }
    return KWOK;
}

// Runs backwards for the same reason as the polygon version: for entries 7 and then 1 of one
// vertex, 1 is written first and 7 last.
KWRESULT KwShell::RestoreFreeAttribute4OfVertices(int n, const KwShellSavedVertexAttribute saved[])
{
    for (int i = n - 1; i >= 0; --i) {
        KwShellVertex *vtx = GetVertex(saved[i].hd);
        if (vtx != nullptr) {
            vtx->freeAttribute[4] = saved[i].value;
        }
    }
    return KWOK;
}
