/*
 * Gives the shell's vertex and polygon records their starting state, counts how many are alive,
 * and hands out the pools they come from. A polygon holds its loop as vertex handles, while each
 * vertex holds a reference count. Nothing here ties the two together: code that sets or empties a
 * loop must raise or lower the counts itself, as the shell's batch add does.
 */
#include "geometry/mesh/kwshellitem.h"

#include "core/kwprintf.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

// Records constructed and not yet destroyed, over both pools.
static long kwShellLiveItems = 0;

// Vertices and polygons share the one count, so the first message appears whenever the last item
// of either kind goes, possibly several times in a run.
static void CountItemRelease()
{
    --kwShellLiveItems;
    if (kwShellLiveItems == 0) {
        KwShellItemPrintf("KwShellItem class reports all allocated items are deleted now.\n");
    } else if (kwShellLiveItems < 0) {
        KwShellItemPrintf("KwShellItem class reports items are deleted too many times.\n");
    }
}

KwShellItem::KwShellItem() : searchKey(0), tag(0)
{
    Initialize();
    ++kwShellLiveItems;
}

KwShellItem::KwShellItem(const KwShellItem &other) : searchKey(other.searchKey), tag(other.tag)
{
    CopyAttributes(other);
    ++kwShellLiveItems;
}

KwShellItem::~KwShellItem()
{
    CountItemRelease();
}

// Leaves searchKey alone: an item that is reset keeps its key.
void KwShellItem::Initialize()
{
    for (int i = 0; i < KWSHELL_NUM_FREE_ATTRIBUTE; ++i) {
        freeAttribute[i] = 0;
    }
    tag = 0;
}

void KwShellItem::CopyAttributes(const KwShellItem &from)
{
    for (int i = 0; i < KWSHELL_NUM_FREE_ATTRIBUTE; ++i) {
        freeAttribute[i] = from.freeAttribute[i];
    }
}

KwShellVertex::KwShellVertex()
{
    Initialize();
}

void KwShellVertex::Initialize()
{
    KwShellItem::Initialize();
    mergeMapping = nullptr;
    position = KwVecOrigin();
    referenceCount = 0;
    normal = KwVecZero();
}

// The count stays negative after the error, so further calls fail too until it is raised again or
// reset.
KWRESULT KwShellVertex::DecrementReferenceCount()
{
    --referenceCount;
    if (referenceCount < 0) {
        KwVerbosePrintf("KwShellVertex::DecrementReferenceCount(void)\n");
        KwVerbosePrintf("  Reference count became negative\n");
        return KWERR;
    }
    return KWOK;
}

KwShellPolygon::KwShellPolygon()
{
    Initialize();
}

void KwShellPolygon::Initialize()
{
    KwShellItem::Initialize();
    loop.Set(0, nullptr);
    frozenKeys.Set(0, nullptr);
    normal = KwVecZero();
    color.SetClampedBytes(128, 128, 128);
}

KwShellVtxHandle KwShellPolygon::GetVertexHandle(int n) const
{
    return (n >= 0 && n < loop.GetN()) ? loop[n] : nullptr;
}

// Gives -1 for a slot out of range, a null handle or a vertex that no list owns.
int KwShellPolygon::GetVertexId(int n) const
{
    KwShellVtxHandle v = GetVertexHandle(n);
    if (v == nullptr || v->GetOwner() == nullptr) {
        return -1;
    }
    return v->GetOwner()->GetId(v);
}

KWRESULT KwShellPolygon::SetVertexList(int n, const KwShellVtxHandle handles[])
{
    if (n < 0 || (n > 0 && handles == nullptr)) {
        return KWERR;
    }
    return loop.Set(n, handles);
}

KWRESULT KwShellPolygon::SetVertexListById(const KwShell &shell, int n, const int ids[])
{
    // Every id is checked before the loop is touched, so a bad one leaves the old loop whole.
    if (n < 0 || (n > 0 && ids == nullptr) || shell.CheckVertexIds(n, ids) != KWTRUE) {
        return KWERR;
    }
    if (loop.Set(n, nullptr) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < n; ++i) {
        loop[i] = shell.GetVertexHandleFromId(ids[i]);
    }
    return KWOK;
}

void KwShellPolygon::Invert()
{
    int n = loop.GetN();
    // With 5 slots, 0 and 4 then 1 and 3 change places and slot 2 stays.
    for (int i = 0; i < n / 2; ++i) {
        KwSwap(loop[i], loop[n - 1 - i]);
    }
    // Reversing the loop turns the face over, so its normal must turn with it.
    normal = -normal;
}

KwListAllocator<KwShellVertex> &KwShellVertexPool()
{
    static KwListAllocator<KwShellVertex> pool(128);
    return pool;
}

KwListAllocator<KwShellPolygon> &KwShellPolygonPool()
{
    static KwListAllocator<KwShellPolygon> pool(128);
    return pool;
}

KWRESULT KwShellReleaseItemPools()
{
    KwShellVertexPool().CollectGarbage();
    KwShellPolygonPool().CollectGarbage();
    KwShellEdgeRecordPool().CollectGarbage();
    KwShellVertexEntryPool().CollectGarbage();
    return KWOK;
}
