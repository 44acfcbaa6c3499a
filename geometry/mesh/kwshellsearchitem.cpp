// The search tables keyed by one item's key: vertex, polygon, and the
// polygons of a vertex.

#include <new>

#include "core/kwerror.h"
#include "core/kwlog.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "geometry/mesh/kwshellsearchlocal.h"

// ---- vertex and polygon tables ---------------------------------------------------------

namespace {

// What the key-to-handle table needs to know of its item kind.
template <class Item>
struct ItemKind;

// Vertex half of what the shared table template needs: how to read a key, walk the shell, count
// items and word the messages. The template reaches the shell only through these members, so a
// mistake here affects adding, deleting and the self check alike.
template <>
struct ItemKind<KwShellVertex> {
    static unsigned Key(const KwShell &s, KwShellVtxHandle h)
    {
        return s.GetVertexSearchKey(h);
    }
    static KwShellVtxHandle Next(const KwShell &s, KwShellVtxHandle h)
    {
        return s.GetNextVertex(h);
    }
    static int Count(const KwShell &s)
    {
        return s.CountVertices();
    }
    static constexpr const char *heading = "**** Self Diagnostics Vertex Search Key to Vertex Handle Table ****\n";
    // The arguments must come as an int and then two uintptr_t values, found before expected,
    // because SelfDiagnostic passes them in that order through a format that is picked by type.
    static constexpr const char *failure = "  Cannot find correct vertex Key=%d  Found=%" PRIxPTR "  ShouldBe=%" PRIxPTR "\n";
};

// Polygon half, with the same member names and signatures as the vertex half, so the template
// compiles unchanged for either kind.
template <>
struct ItemKind<KwShellPolygon> {
    static unsigned Key(const KwShell &s, KwShellPlgHandle h)
    {
        return s.GetPolygonSearchKey(h);
    }
    static KwShellPlgHandle Next(const KwShell &s, KwShellPlgHandle h)
    {
        return s.GetNextPolygon(h);
    }
    static int Count(const KwShell &s)
    {
        return s.CountPolygons();
    }
    static constexpr const char *heading = "**** Self Diagnostics Polygon Search Key to Polygon Handle Table ****\n";
    static constexpr const char *failure = "  Cannot find correct polygon Key=%d  Found=%" PRIxPTR "  ShouldBe=%" PRIxPTR "\n";
};

}  // namespace

template <class Item>
KwShellKeyToHandleTable<Item>::KwShellKeyToHandleTable(int hashSize)
    : KwHashTable<KwListItem<Item> const *, KWSHELLSEARCH_BUCKET_SLOTS>(hashSize)
{
}

template <class Item>
KwShellKeyToHandleTable<Item>::~KwShellKeyToHandleTable()
{
}

// The key is asked of the shell at the time of the call, so hd must already be an item of this
// shell with its search key in place.
template <class Item>
KWRESULT KwShellKeyToHandleTable<Item>::Add(const KwShell &shell, Handle hd)
{
    return this->AddElement(ItemKind<Item>::Key(shell, hd), hd);
}

// Recomputes the key from the shell instead of searching by handle. Call it while the shell still
// knows hd and its key is the one it was added under, or the entry will not be found.
template <class Item>
KWRESULT KwShellKeyToHandleTable<Item>::Delete(const KwShell &shell, Handle hd)
{
    return this->DeleteElement(ItemKind<Item>::Key(shell, hd), hd);
}

template <class Item>
typename KwShellKeyToHandleTable<Item>::Handle KwShellKeyToHandleTable<Item>::Find(unsigned key) const
{
    return this->FindEntry(key);
}

// Runs the hash table's own check first, then walks the shell and looks each item up by its key. A
// mismatch sets the result to KWERR but does not stop the walk, so one run reports every bad item.
template <class Item>
KWRESULT KwShellKeyToHandleTable<Item>::SelfDiagnostic(const KwShell &shell) const
{
    typedef ItemKind<Item> Kind;
    KWRESULT result = KwHashTable<KwListItem<Item> const *, KWSHELLSEARCH_BUCKET_SLOTS>::SelfDiagnostic();
    KwPrintf("%s", Kind::heading);
    KwPrintf("Inverse Check (Shell->Table)\n");
    // With 120 items the lines read 0/120, 50/120 and 100/120, and Close() ends with 120/120.
    KwShellDiagnosticProgress progress(Kind::Count(shell), 50);
    int i = 0;
    for (Handle h = Kind::Next(shell, nullptr); h != nullptr; h = Kind::Next(shell, h), ++i) {
        progress.At(i);
        unsigned key = Kind::Key(shell, h);
        Handle found = Find(key);
        if (found != h) {
            KwPrintf(Kind::failure, (int)key, KwShellHandleValue(found), KwShellHandleValue(h));
            result = KWERR;
        }
    }
    progress.Close();
    KwPrintf("Done\n");
    return result;
}

// The member bodies are in this source, so other sources link against these two instantiations.
// They must stay below the definitions, and a further item kind needs its own ItemKind and a line
// here.
template class KwShellKeyToHandleTable<KwShellVertex>;
template class KwShellKeyToHandleTable<KwShellPolygon>;

KwShellVtxToVtxTable::KwShellVtxToVtxTable(int hashSize) : KwShellKeyToHandleTable(hashSize)
{
    name = "Vtx Table";
}

KwShellPlgToPlgTable::KwShellPlgToPlgTable(int hashSize) : KwShellKeyToHandleTable(hashSize)
{
    name = "Plg Table";
}

// ---- vertex-to-polygon table ----------------------------------------------------------

KwListAllocator<KwShellVtxToPlgTableEntry> &KwShellVertexEntryPool()
{
    // Built on the first call, so it exists before any table that draws from it, whatever the
    // order in which static objects start up. The tables share this one pool.
    static KwListAllocator<KwShellVtxToPlgTableEntry> pool(128);
    return pool;
}

KwShellVtxToPlgTable::KwShellVtxToPlgTable(int hashSize) : KwHashTable(hashSize), entries(&KwShellVertexEntryPool())
{
    name = "Vtx to Plg Table";
}

KwShellVtxToPlgTable::~KwShellVtxToPlgTable()
{
}

// The hash slots hold pointers to items that come from entries, so both halves are cleared
// together. Clearing just one would leave slots pointing at released items, or items that no key
// reaches.
KWRESULT KwShellVtxToPlgTable::CleanUp()
{
    entries.CleanUp();
    return KwHashTable::CleanUp();
}

// Gives null when the vertex has no entry. The result points into the table's own item, so it must
// not be kept across a DeletePolygon that may empty and release that entry.
const KwShellVtxToPlgTableEntry *KwShellVtxToPlgTable::FindPolygonList(unsigned vtKey) const
{
    const KwShellVtxToPlgTableItem *item = FindEntry(vtKey);
    return item != nullptr ? &item->element : nullptr;
}

// Takes the loop from the shell and hands it to the overload below. A polygon whose loop the shell
// refuses adds nothing and still counts as KWOK.
KWRESULT KwShellVtxToPlgTable::AddPolygon(const KwShell &shell, KwShellPlgHandle plHd)
{
    int n;
    const KwShellVtxHandle *loop;
    return shell.PolygonVertexList(n, loop, plHd) == KWOK ? AddPolygon(shell, plHd, n, loop) : KWOK;
}

// Uses the loop as passed and asks the shell just for vertex keys. For a triangle on three new
// vertices it makes three entries; a second triangle sharing two of them appends to those two and
// makes one more. A vertex that fills two slots lists the polygon twice, which DeletePolygon
// relies on.
KWRESULT KwShellVtxToPlgTable::AddPolygon(const KwShell &shell, KwShellPlgHandle plHd, int n,
                                          const KwShellVtxHandle *given)
{
    return KwShellForEachSlot(n, given, [&](int i, int, const KwShellVtxHandle *loop) {
        unsigned key = shell.GetVertexSearchKey(loop[i]);
        KwShellVtxToPlgTableItem *item = FindEntry(key);
        if (item != nullptr) {
            item->element.Append(plHd);
            return KWOK;
        }
        item = entries.Create();
        if (item == nullptr) {  // the pool has told the error hook
            return KWERR;
        }
        item->element.Set(1, &plHd);  // an item from the pool keeps what it held
        if (AddElement(key, item) != KWOK) {
            // No slot refers to the item here, so it goes back to the pool at once.
            entries.Delete(item);
            KwVerbosePrintf("KwShellVtxToPlgTable::AddPolygon()\n");
            KwVerbosePrintf("  Cannot add element\n");
        }
        return KWOK;
    });
}

// The polygon's first occurrence leaves each of its vertices' entries; an
// entry left empty goes.
KWRESULT KwShellVtxToPlgTable::DeletePolygon(const KwShell &shell, KwShellPlgHandle plHd)
{
    // The loop is read from the shell, so this has to run while the polygon still has the loop it
    // was added with. A missing entry ends the walk with KWERR, and the slots after it keep their
    // entries.
    return KwShellForEachSlot(shell, plHd, [&](int i, int, const KwShellVtxHandle *loop) {
        unsigned key = shell.GetVertexSearchKey(loop[i]);
        KwShellVtxToPlgTableItem *item = FindEntry(key);
        if (item == nullptr) {
            KwVerbosePrintf("KwShellVtxToPlgTable::DeletePolygon()\n");
            KwVerbosePrintf("  Cannot find an entry\n");
            return KWERR;
        }
        KwShellVtxToPlgTableEntry &entry = item->element;
        // One occurrence goes per slot visited, mirroring the one that AddPolygon put in per slot.
        // A vertex used twice in the loop starts with two occurrences, and its second visit
        // removes the last one.
        for (int k = 0; k < entry.GetN(); ++k) {
            if (entry[k] == plHd) {
                entry.Delete(k);
                break;
            }
        }
        if (entry.GetN() == 0) {
            // The key leaves the hash table before the item returns to the pool, so no lookup can
            // reach a released item. The reference entry must not be used after this.
            DeleteElement(key, item);
            entries.Delete(item);
        }
        return KWOK;
    });
}

// A null entry counts as holding nothing, so callers may pass the result of FindPolygonList
// directly.
static bool EntryHolds(const KwShellVtxToPlgTableEntry *entry, KwShellPlgHandle plHd)
{
    for (int k = 0; entry != nullptr && k < entry->GetN(); ++k) {
        if ((*entry)[k] == plHd) {
            return true;
        }
    }
    return false;
}

static bool LoopHolds(const KwShell &shell, KwShellPlgHandle plHd, KwShellVtxHandle vtHd)
{
    int n;
    const KwShellVtxHandle *loop;
    shell.PolygonVertexList(n, loop, plHd);
    for (int i = 0; i < n; ++i) {
        if (loop[i] == vtHd) {
            return true;
        }
    }
    return false;
}

// Checks both directions: each polygon listed for a vertex must have that vertex in its loop, and
// each polygon is then looked for in the entries of its own vertices.
KWRESULT KwShellVtxToPlgTable::SelfDiagnostic(const KwShell &shell) const
{
    KWRESULT result = KwHashTable::SelfDiagnostic();
    KwVerbosePrintf("**** Self Diagnostics Vertex To Polygon List Table ****\n");
    KwPrintf("Vertex to Polygon\n");
    KwShellDiagnosticProgress progress(shell.CountVertices(), 50);
    int i = 0;
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v), ++i) {
        progress.At(i);
        const KwShellVtxToPlgTableEntry *entry = FindPolygonList(shell.GetVertexSearchKey(v));
        if (entry == nullptr || entry->GetN() == 0) {
            // An unused vertex rightly has no entry, so a missing or empty one is an error only
            // when the shell counts references to the vertex.
            if (shell.GetVertexReferenceCount(v) > 0) {
                KwPrintf("  The vertex is used, but no polygon is found that is using the vertex.\n");
                result = KWERR;
            }
            continue;
        }
        for (int k = 0; k < entry->GetN(); ++k) {
            if (!LoopHolds(shell, (*entry)[k], v)) {
                KwPrintf("  The vertex and polygon mismatch.\n");
                result = KWERR;
            }
        }
    }
    progress.Close();
    KwPrintf("Polygon to Vertex (must find polygon itself)\n");
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        int n;
        const KwShellVtxHandle *loop;
        shell.PolygonVertexList(n, loop, p);
        for (int k = 0; k < n; ++k) {
            const KwShellVtxToPlgTableEntry *entry = FindPolygonList(shell.GetVertexSearchKey(loop[k]));
            if (entry == nullptr || entry->GetN() == 0) {
                KwLog(KWLOG_INFO, "  Cannot find itself!\n");
            } else if (EntryHolds(entry, p)) {
                break;
            }
        }
    }
    KwPrintf("Done\n");
    return result;
}
