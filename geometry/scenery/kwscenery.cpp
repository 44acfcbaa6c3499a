// The scenery's life cycle, its item pools, item creation and iteration.

#include "geometry/scenery/kwscenery.h"

#include "core/kwprintf.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwscenerykey.h"
#include "geometry/scenery/kwscenerypool.h"

namespace {

KwListAllocator<KwSceneryShell> &ShellPool()
{
    return KwSceneryStaticPool<KwSceneryShell, 16>();
}
KwListAllocator<KwSceneryElevationGrid> &GridPool()
{
    return KwSceneryStaticPool<KwSceneryElevationGrid, 4>();
}
// Both lists hand out the same item type from this one pool, so neither type nor pool tells a map
// from a signboard. Step tells them apart by the list that owns the entry.
KwListAllocator<KwScenery2DDrawing> &DrawingPool()  // maps and signboards
{
    return KwSceneryStaticPool<KwScenery2DDrawing, 16>();
}
KwListAllocator<KwSceneryRectRegion> &RegionPool()
{
    return KwSceneryStaticPool<KwSceneryRectRegion, 16>();
}
KwListAllocator<KwScenery> &SceneryPool()
{
    return KwSceneryStaticPool<KwScenery, 4>();
}
KwListAllocator<KwSceneryGndObj> &GndObjPool()
{
    return KwSceneryStaticPool<KwSceneryGndObj, 16>();
}
KwListAllocator<KwSceneryPointSet> &PointSetPool()
{
    return KwSceneryStaticPool<KwSceneryPointSet, 16>();
}

// An item given back to its pool is emptied first, so that a pool block
// kept by other items holds no content of dead ones.
template <class T>
void Empty(T &item)
{
    item.Initialize();
}

// Chosen over the template for sub-sceneries. KwScenery::Initialize would also release the pools,
// walking all of them for every child while lists are still being emptied. CleanUp reaches
// EmptyList for the child's own children, which makes the emptying recursive.
void Empty(KwScenery &item)
{
    item.CleanUp();
}

// Works in two passes: the contents are emptied while the entries are still linked, and only then
// does the list give its entries back. An empty list passes through both unharmed.
template <class T>
void EmptyList(KwListContainer<T> &list)
{
    for (KwListItem<T> *i = list.FindNext(nullptr); i != nullptr; i = list.FindNext(i)) {
        Empty(i->element);
    }
    list.CleanUp();
}

}  // namespace

void KwSceneryReleaseItemPools()
{
    // Sceneries first: destroying those of a freed block gives their items
    // back, which may free blocks of the other pools.
    SceneryPool().CollectGarbage();
    KwSceneryPackagePool().CollectGarbage();
    ShellPool().CollectGarbage();
    GridPool().CollectGarbage();
    DrawingPool().CollectGarbage();
    RegionPool().CollectGarbage();
    GndObjPool().CollectGarbage();
    PointSetPool().CollectGarbage();
    Kw2DDrawingElementPool().CollectGarbage();
}

void KwSceneryPrintPoolStatus()
{
    ShellPool().SelfDiagnostic();
    GridPool().SelfDiagnostic();
    DrawingPool().SelfDiagnostic();
    RegionPool().SelfDiagnostic();
    SceneryPool().SelfDiagnostic();
    GndObjPool().SelfDiagnostic();
    PointSetPool().SelfDiagnostic();
    KwSceneryPackagePool().SelfDiagnostic();
}

// ---- life cycle ------------------------------------------------------------

KwScenery::KwScenery()
    : readerState(0), packageLinesLeft(0), currentPackage(nullptr), currentItem(nullptr), readChain(nullptr),
      packages(&KwSceneryPackagePool()), shells(&ShellPool()), grids(&GridPool()), maps(&DrawingPool()),
      signBoards(&DrawingPool()), regions(&RegionPool()), children(&SceneryPool()), gndObjs(&GndObjPool()),
      pointSets(&PointSetPool())
{
    // The lists were bound to their pools in the initialiser list above, so they can already be
    // emptied here.
    InitializeContent();
}

KwScenery::~KwScenery()
{
    CleanUp();
    // CleanUp leaves the embedded packages alone, so they are emptied separately.
    EmptyPackages();
}

void KwScenery::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    min = boxMin;
    max = boxMax;
}

void KwScenery::Initialize()
{
    InitializeContent();
    // Comes after the emptying, so that blocks this scenery has just vacated can be freed too.
    KwSceneryReleaseItemPools();
}

// Without the pool release, which walks every block of every pool: a new
// scenery (constructed, or a sub-scenery created in a list) costs O(1).
void KwScenery::InitializeContent()
{
    KwSceneryItem::Initialize();
    skyColor.SetClampedBytes(23, 106, 189);
    groundColor.SetClampedBytes(0, 0, 215);
    EmptyItems();
    EmptyPackages();
    ResetReader();
    boxMin = KwVecOrigin();
    boxMax = KwVecOrigin();
    brightness[0] = brightness[1] = brightness[2] = 1.0;
    // CreateIn sets the entry after this call. Calling Initialize later on a sub-scenery that is
    // in a list clears it again, and Step then returns null for that child.
    ownEntry = nullptr;
}

void KwScenery::EmptyItems()
{
    EmptyList(shells);
    EmptyList(grids);
    EmptyList(maps);
    EmptyList(signBoards);
    EmptyList(regions);
    EmptyList(gndObjs);
    EmptyList(pointSets);
    EmptyList(children);
}

void KwScenery::EmptyPackages()
{
    for (KwListItem<KwSceneryPackage> *i = packages.FindNext(nullptr); i != nullptr; i = packages.FindNext(i)) {
        i->element.CleanUp();
    }
    packages.CleanUp();
    // It may point into the list that has just been emptied.
    currentPackage = nullptr;
}

// Sub-sceneries are emptied, recursively, as their list is.
void KwScenery::CleanUp()
{
    // Colours, packages, placement and the stored box stay as they were, so the box still spans
    // the removed items until ComputeBoundingBox is called.
    EmptyItems();
    // The reader's item may be one of those just given back.
    currentItem = nullptr;
}

void KwScenery::ClearPlacement()
{
    Position() = KwVecOrigin();
    Attitude().Set(0.0, 0.0, 0.0);
}

// ---- items -----------------------------------------------------------------

template <class T>
T *KwScenery::CreateIn(KwListContainer<T> &list, int itemKind)
{
    KwListItem<T> *entry = list.Create();
    // Nothing has been changed on this path, and no search key is used up by an item that does not
    // exist.
    if (entry == nullptr) {
        return nullptr;
    }
    T &item = entry->element;
    // Must come before the four assignments below, because initialising a sub-scenery clears its
    // ownEntry. The overload for KwScenery calls InitializeContent, which leaves the pools
    // unwalked.
    InitializeNew(item);
    item.searchKey = KwSceneryTakeSearchKey();
    item.owner = this;
    item.kind = itemKind;
    // The way back from an item to its list entry. Step uses it to move to a neighbour without
    // searching the list.
    item.ownEntry = entry;
    return &item;
}

KwSceneryShell *KwScenery::CreateShell()
{
    return CreateIn(shells, KWSCENERYITEM_SHELL);
}

KwSceneryElevationGrid *KwScenery::CreateElevationGrid()
{
    return CreateIn(grids, KWSCENERYITEM_ELEVATIONGRID);
}

KwScenery2DDrawing *KwScenery::CreateMap()
{
    return CreateIn(maps, KWSCENERYITEM_MAP);
}

KwScenery2DDrawing *KwScenery::CreateSignBoard()
{
    return CreateIn(signBoards, KWSCENERYITEM_SIGNBOARD);
}

KwSceneryRectRegion *KwScenery::CreateRectRegion()
{
    return CreateIn(regions, KWSCENERYITEM_RECTREGION);
}

KwScenery *KwScenery::CreateChildScenery()
{
    KwScenery *child = CreateIn(children, KWSCENERYITEM_SUBSCENERY);
    if (child != nullptr) {
        child->ComputeBoundingBox();
    }
    return child;
}

KwSceneryGndObj *KwScenery::CreateGndObj()
{
    return CreateIn(gndObjs, KWSCENERYITEM_GNDOBJ);
}

KwSceneryPointSet *KwScenery::CreatePointSet()
{
    return CreateIn(pointSets, KWSCENERYITEM_POINTSET);
}

// The neighbour of an item of the list, or the first (last) one for null;
// null for an item the list does not hold.
template <class T>
const T *KwScenery::Step(const KwListContainer<T> &list, const T *item, bool forward)
{
    const KwListItem<T> *entry = nullptr;
    if (item != nullptr) {
        // The cast relies on CreateIn having stored an entry of the same T. Maps and signboards
        // share T, so it holds for either, and the owner test below then rejects the wrong one:
        // FindNextMap given a signboard returns null.
        entry = static_cast<const KwListItem<T> *>(item->ownEntry);
        if (entry == nullptr || entry->GetOwner() != &list) {
            return nullptr;
        }
    }
    // A null entry starts at the first or last item, and null comes back past the end. A loop can
    // therefore begin with null, pass each result in again and stop at null.
    const KwListItem<T> *next = forward ? list.FindNext(entry) : list.FindPrev(entry);
    return next != nullptr ? &next->element : nullptr;
}

// Defines four functions for each list, all resting on Step. The const_cast only restores what the
// call took away: the non-const versions run on a non-const scenery, whose own lists hold the
// items.
#define KWSCENERY_ITERATION(Type, Name, list)                                   \
    const Type *KwScenery::FindNext##Name(const Type *item) const               \
    {                                                                           \
        return Step(list, item, true);                                          \
    }                                                                           \
    Type *KwScenery::FindNext##Name(const Type *item)                           \
    {                                                                           \
        return const_cast<Type *>(Step(list, item, true));                      \
    }                                                                           \
    const Type *KwScenery::FindPrev##Name(const Type *item) const               \
    {                                                                           \
        return Step(list, item, false);                                         \
    }                                                                           \
    Type *KwScenery::FindPrev##Name(const Type *item)                           \
    {                                                                           \
        return const_cast<Type *>(Step(list, item, false));                     \
    }

// The third argument is the list member searched. A new kind of item needs a line here and in the
// header's matching macro, and its list also belongs in EmptyItems, its pool in
// KwSceneryReleaseItemPools and KwSceneryPrintPoolStatus.
KWSCENERY_ITERATION(KwSceneryShell, Shell, shells)
KWSCENERY_ITERATION(KwSceneryElevationGrid, ElevationGrid, grids)
KWSCENERY_ITERATION(KwScenery2DDrawing, Map, maps)
KWSCENERY_ITERATION(KwScenery2DDrawing, SignBoard, signBoards)
KWSCENERY_ITERATION(KwSceneryRectRegion, RectRegion, regions)
KWSCENERY_ITERATION(KwScenery, ChildScenery, children)
KWSCENERY_ITERATION(KwSceneryGndObj, GndObj, gndObjs)
KWSCENERY_ITERATION(KwSceneryPointSet, PointSet, pointSets)
#undef KWSCENERY_ITERATION
