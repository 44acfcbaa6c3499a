// Adding a whole list of polygons at once.
//
// AddPolygon checks that every vertex of its loop belongs to the shell and
// raises the vertex's reference count: a read and a write of the vertex's
// item a slot. When a large mesh's faces name their vertices in no order,
// each of those lies anywhere among items far beyond the cache. The list
// instead lists every slot's vertex, orders that list by the region of
// memory the vertex's item lies in (one counting pass over the items'
// addresses, up to 2048 regions), and checks and counts in that order, so
// that the items are met region by region; it notes each slot's vertex key
// there for an attached table, which then need not read the vertices
// again, and then makes the polygons in the order given. Checking and
// counting do not depend on their order, and the polygons, their keys, the
// hooks and the table's queue go exactly as one by one, so the shell ends
// as calling AddPolygon for each would have left it. A loop that cannot
// pass (a negative count, a null loop or handle, a vertex of another list)
// goes to AddPolygon itself, which refuses it with its own messages, once
// the counts the pass raised for it are lowered again.

#include <stddef.h>
#include <stdint.h>

#include <memory>

#include "core/kwmemblock.h"
#include "core/kwprefetch.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

// Shorter lists go one by one: their vertices are few enough to stay in the
// cache.
const int kListFrom = 64;

// Slots a list may hold; longer ones go one by one.
const int64_t kMostSlots = int64_t(1) << 28;

// The number of regions is 1 << kRegionBits; a region is at least an item
// (kItemBits) wide.
const int kRegionBits = 11;
const int kItemBits = 6;

// How far ahead of its use a vertex item is asked for (core/kwprefetch.h).
const int kCountAhead = 16;

enum Verdict : unsigned char {
    kPasses,     // every slot names a vertex; the pass checks them
    kMalformed,  // no slot was counted
    kForeign,    // a slot names a vertex of another list; its own were counted
};

// f(i, loop of polygon i) for every polygon of the list, in order; polygon i
// takes the count[i] slots after polygon i-1's (none for a negative count).
template <class F>
void ForEachLoop(int nPlg, const int count[], const KwShellVtxHandle loops[], F f)
{
    ptrdiff_t offset = 0;
    for (int i = 0; i < nPlg; ++i) {
        f(i, loops != nullptr ? loops + offset : nullptr);
        offset += count[i] > 0 ? count[i] : 0;
    }
}

// Each polygon of the list made by add(i, loop) into made; 1 when each was.
template <class Add>
KWRESULT AddEach(KwShellPlgHandle made[], int nPlg, const int count[], const KwShellVtxHandle loops[], Add add)
{
    KWRESULT result = KWOK;
    ForEachLoop(nPlg, count, loops, [&](int i, const KwShellVtxHandle *loop) {
        KwShellPlgHandle plHd = add(i, loop);
        result = plHd != nullptr ? result : KWERR;
        if (made != nullptr) {
            made[i] = plHd;
        }
    });
    return result;
}

struct SlotUse {
    int plg;
    int slot;  // in the list's loops
    KwShellVtxHandle vtHd;
};

// The list as given, and its slots in order of their vertices' regions.
struct PolygonList {
    int nPlg;
    const int *count;
    const KwShellVtxHandle *loops;
    std::unique_ptr<Verdict[]> verdict;
    std::unique_ptr<SlotUse[]> uses;
    int64_t nUse = 0;
    int64_t nSlot = 0;
    std::unique_ptr<unsigned[]> keys;  // of every slot's vertex, for the table

    template <class F>
    void ForEachLoop(F f) const
    {
        ::ForEachLoop(nPlg, count, loops, f);
    }
    bool Passes(int i, const KwShellVtxHandle *loop) const
    {
        if (count[i] < 0 || (count[i] > 0 && loop == nullptr)) {
            return false;
        }
        for (int s = 0; s < count[i]; ++s) {
            if (loop[s] == nullptr) {
                return false;
            }
        }
        return true;
    }
    KWRESULT Judge(uintptr_t &lowest, uintptr_t &highest, bool withKeys);
    const unsigned *KeysOf(const KwShellVtxHandle *loop) const
    {
        return keys != nullptr && loop != nullptr ? keys.get() + (loop - loops) : nullptr;
    }
    void Order(uintptr_t lowest, uintptr_t highest);
};

// Every polygon's verdict, the number of slots to check and the range of
// their addresses; KWERR without memory or for too many slots. Without
// memory for the keys the table reads them itself.
KWRESULT PolygonList::Judge(uintptr_t &lowest, uintptr_t &highest, bool withKeys)
{
    verdict.reset(KwNewArray<Verdict>(nPlg));
    if (verdict == nullptr) {
        return KWERR;
    }
    lowest = UINTPTR_MAX;
    highest = 0;
    ForEachLoop([&](int i, const KwShellVtxHandle *loop) {
        verdict[i] = Passes(i, loop) ? kPasses : kMalformed;
        for (int s = 0; verdict[i] == kPasses && s < count[i]; ++s) {
            uintptr_t a = (uintptr_t)loop[s];
            lowest = a < lowest ? a : lowest;
            highest = a > highest ? a : highest;
        }
        nUse += verdict[i] == kPasses ? count[i] : 0;
        nSlot += count[i] > 0 ? count[i] : 0;
    });
    if (nSlot > kMostSlots) {
        return KWERR;
    }
    if (withKeys) {
        keys.reset(KwNewArray<unsigned>((int)nSlot));
    }
    uses.reset(KwNewArray<SlotUse>((int)nUse));
    return uses != nullptr ? KWOK : KWERR;
}

// The shift that maps the range of addresses onto the regions.
int RegionShift(uintptr_t span)
{
    int used = 0;
    while (used < (int)(8 * sizeof span) && (span >> used) != 0) {
        ++used;
    }
    return used - kRegionBits > kItemBits ? used - kRegionBits : kItemBits;
}

// The slots of the polygons that pass into uses, by region and, within a
// region, in slot order.
void PolygonList::Order(uintptr_t lowest, uintptr_t highest)
{
    int shift = RegionShift(highest - lowest);
    auto region = [&](KwShellVtxHandle v) { return (int)(((uintptr_t)v - lowest) >> shift); };
    long start[(1 << kRegionBits) + 1] = {};
    auto forEachSlot = [&](auto f) {
        ForEachLoop([&](int i, const KwShellVtxHandle *loop) {
            for (int s = 0; verdict[i] == kPasses && s < count[i]; ++s) {
                f(i, (int)(loop + s - loops), loop[s]);
            }
        });
    };
    forEachSlot([&](int, int, KwShellVtxHandle v) { ++start[region(v) + 1]; });
    for (int r = 0; r < (1 << kRegionBits); ++r) {
        start[r + 1] += start[r];
    }
    forEachSlot([&](int i, int slot, KwShellVtxHandle v) { uses[start[region(v)]++] = {i, slot, v}; });
}

}  // namespace

KWRESULT KwShell::AddPolygons(KwShellPlgHandle made[], int nPlg, const int count[], const KwShellVtxHandle loops[])
{
    if (nPlg < 0 || (nPlg > 0 && count == nullptr)) {
        return KWERR;
    }
    PolygonList list = {nPlg, count, loops, nullptr, nullptr};
    uintptr_t lowest, highest;
    if (nPlg < kListFrom || list.Judge(lowest, highest, searchTable != nullptr) != KWOK) {
        return AddEach(made, nPlg, count, loops,
                       [&](int i, const KwShellVtxHandle *loop) { return AddPolygon(count[i], loop); });
    }
    list.Order(lowest, highest);
    for (int u = 0; u < (int)list.nUse; ++u) {
        if (u + kCountAhead < list.nUse) {
            KwPrefetch(list.uses[u + kCountAhead].vtHd);
        }
        const SlotUse &use = list.uses[u];
        if (use.vtHd->GetOwner() == &vtxList) {
            KwShellVertex &vtx = Writable(use.vtHd)->element;
            vtx.IncrementReferenceCount();
            if (list.keys != nullptr) {
                list.keys[use.slot] = vtx.GetSearchKey();
            }
        } else {
            list.verdict[use.plg] = kForeign;
        }
    }
    list.uses.reset();
    return AddEach(made, nPlg, count, loops, [&](int i, const KwShellVtxHandle *loop) {
        return AddCountedPolygon(list.verdict[i], count[i], loop, list.KeysOf(loop));
    });
}

// A polygon of the list whose slots the pass has checked and counted as its
// verdict says; keys, unless null, are its vertices' for the table.
KwShellPlgHandle KwShell::AddCountedPolygon(int verdict, int n, const KwShellVtxHandle vtHd[],
                                            const unsigned keys[])
{
    if (verdict != kPasses) {
        for (int s = 0; verdict == kForeign && s < n; ++s) {
            if (vtHd[s]->GetOwner() == &vtxList) {
                Writable(vtHd[s])->element.DecrementReferenceCount();
            }
        }
        return AddPolygon(n, vtHd);  // refuses it
    }
    KwShellPlgHandle plHd = MakePolygonItem(n, vtHd);
    if (plHd == nullptr) {
        for (int s = 0; s < n; ++s) {
            Writable(vtHd[s])->element.DecrementReferenceCount();
        }
    } else if (searchTable != nullptr) {
        searchTable->QueuePolygon(*this, plHd, keys);
    }
    return plHd;
}
