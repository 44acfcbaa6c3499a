// The mesh's state, handle access, ids and navigation, freezing and boxes.

#include "geometry/mesh/kwshell.h"

#include "core/kwprintf.h"
#include "core/kwkeyset.h"
#include "geometry/kwbox.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

// Empties every loop of a polygon list, so that long loops give their heap
// buffers back before the items return to the pool.
void EmptyLoops(KwListContainer<KwShellPolygon> &list, KwShell *hookOwner)
{
    // Each pass asks for the next item only after the current one has been emptied, which works
    // because the item itself stays in the list; the caller removes it afterwards with CleanUp.
    for (KwListItem<KwShellPolygon> *p = list.FindNext(nullptr); p != nullptr; p = list.FindNext(p)) {
        // The hook runs before the loop is emptied, so it can still read which vertices the
        // polygon named. A null owner skips the hooks, as the destructor wants.
        if (hookOwner != nullptr) {
            hookOwner->OnRemovePolygon(&p->element);
        }
        p->element.Initialize();
    }
}

// Vertices hold no loops to give back, so only the hooks run here. The items are still in the list
// while their hooks run, and the caller empties the list afterwards.
void CallVertexHooks(KwListContainer<KwShellVertex> &list, KwShell &shell)
{
    for (KwListItem<KwShellVertex> *v = list.FindNext(nullptr); v != nullptr; v = list.FindNext(v)) {
        shell.OnRemoveVertex(&v->element);
    }
}

}  // namespace

// The live and the frozen list of each kind draw on the same pool. Search keys count from 1
// because 0 is what the key getters answer for a handle that names no live item.
KwShell::KwShell()
    : searchTable(nullptr), matrixOn(0), matrix(), plgList(&KwShellPolygonPool()),
      vtxList(&KwShellVertexPool()), frozenPlgList(&KwShellPolygonPool()),
      frozenVtxList(&KwShellVertexPool()), nextSearchKey(1), polygonNormalsValid(0),
      srfState(nullptr), boxCached(0), boxMin(KwVecZero()), boxMax(KwVecZero()), ownBoxCached(0),
      ownBoxMin(KwVecZero()), ownBoxMax(KwVecZero())
{
}

// The default constructor runs first, so CopyFrom starts from a valid empty shell with no matrix
// switched on and no box cached.
KwShell::KwShell(const KwShell &from) : KwShell()
{
    CopyFrom(from);
}

KwShell::~KwShell()
{
    // Both polygon lists have to be emptied, as frozen polygons keep their loops too. The null
    // owner means no remove hook is called during destruction.
    EmptyLoops(plgList, nullptr);
    EmptyLoops(frozenPlgList, nullptr);
    DropSrfReadState();
}

// The four hooks do nothing here. The calls from CreateVertex, CreatePolygon and RemoveAll ignore
// the number returned, so returning something else does not stop the creation or removal.
int KwShell::OnNewVertex(KwShellVertex *, KwShellVtxHandle)
{
    return 1;
}

int KwShell::OnNewPolygon(KwShellPolygon *, KwShellPlgHandle)
{
    return 1;
}

int KwShell::OnRemoveVertex(KwShellVertex *)
{
    return 1;
}

int KwShell::OnRemovePolygon(KwShellPolygon *)
{
    return 1;
}

// ---- state -------------------------------------------------------------------

// The key counter restarts only while no frozen item keeps a key that a new
// item could be given again.
KWRESULT KwShell::RemoveAll()
{
    // Polygons go before vertices, so a polygon's hook still finds the vertices of its loop in
    // place. Frozen items are left alone; they have their own removal methods.
    EmptyLoops(plgList, this);
    plgList.CleanUp();
    CallVertexHooks(vtxList, *this);
    vtxList.CleanUp();
    // The table is emptied but stays attached, so items added later can still be entered in it.
    if (searchTable != nullptr) {
        searchTable->CleanUp();
    }
    DropBoxCache();
    // With a vertex of key 5 still frozen, a restart at 1 would give the fifth new item key 5 as
    // well, and a key would no longer tell the two apart.
    if (frozenPlgList.GetN() == 0 && frozenVtxList.GetN() == 0) {
        nextSearchKey = 1;
    }
    return KWOK;
}

// Stored positions and normals are not touched: they stay in the shell's own frame, and the
// accessors apply the matrix on every read. Setting a matrix therefore moves the whole shell at
// once.
KWRESULT KwShell::SetMatrix(const KwMatrix4x4 &m)
{
    matrix = m;
    matrixOn = 1;
    boxCached = 0;  // the own-frame box does not depend on the matrix
    return KWOK;
}

// Gives the stored matrix even while it is switched off, so the KWOK does not tell whether
// positions are being transformed by it.
KWRESULT KwShell::GetMatrix(KwMatrix4x4 &m) const
{
    m = matrix;
    return KWOK;
}

// Vertices and polygons share this one counter, so a vertex and a polygon do not get the same key
// either. A deleted item's key is not handed out again unless RemoveAll restarts the count.
unsigned KwShell::IssueSearchKey()
{
    return nextSearchKey++;
}

KwShellVtxHandle KwShell::CreateVertex()
{
    KwListItem<KwShellVertex> *item = vtxList.Create();
    if (item == nullptr) {
        return nullptr;
    }
    // The item comes from a pool, so it is reset before use. The search table and the cached boxes
    // are not touched here; whoever gives the vertex its position has to bring them up to date.
    item->element.Initialize();
    // A new vertex starts out mapped to itself.
    item->element.SetMergeMapping(item);
    item->element.searchKey = IssueSearchKey();
    OnNewVertex(&item->element, item);
    return item;
}

KwShellPlgHandle KwShell::CreatePolygon()
{
    KwListItem<KwShellPolygon> *item = plgList.Create();
    if (item == nullptr) {
        return nullptr;
    }
    item->element.Initialize();
    item->element.searchKey = IssueSearchKey();
    // The hook comes last, when the polygon already has its key, but its loop is still empty at
    // this point.
    OnNewPolygon(&item->element, item);
    return item;
}

// ---- access through handles -----------------------------------------------------

// The element of a live item of the list, or null: silently for null, with
// the accessor's two-line report for an item of any other list.
template <class T>
static T *LiveElement(const KwListItem<T> *hd, const KwListContainer<T> &list, const char *accessor,
                      const char *reason)
{
    // Null is an ordinary answer from the navigation methods and passes without a report.
    if (hd == nullptr) {
        return nullptr;
    }
    // Ownership is read from the item itself, so the handle must still point at an item in
    // existing memory. A frozen item belongs to the frozen list and is therefore refused like one
    // from another shell, which keeps frozen items out of all the accessors below.
    if (hd->GetOwner() != &list) {
        KwVerbosePrintf("%s", accessor);
        KwVerbosePrintf("%s", reason);
        return nullptr;
    }
    // The cast lets one template serve the const and the non-const accessors; the const ones
    // return the result as const again.
    return &const_cast<KwListItem<T> *>(hd)->element;
}

static const char *const foreignVertex = "  Trying to access to a vertex by a handle for another shell!!\n";
static const char *const foreignPolygon = "  Trying to access to a polygon by a handle for another shell!!\n";

KwShellVertex *KwShell::GetVertex(KwShellVtxHandle vtHd)
{
    return LiveElement(vtHd, vtxList, "KwShell::GetVertex()\n", foreignVertex);
}

const KwShellVertex *KwShell::GetVertex(KwShellVtxHandle vtHd) const
{
    return LiveElement(vtHd, vtxList, "KwShell::GetVertex() const\n", foreignVertex);
}

KwShellPolygon *KwShell::GetPolygon(KwShellPlgHandle plHd)
{
    return LiveElement(plHd, plgList, "KwShell::GetPolygon()\n", foreignPolygon);
}

const KwShellPolygon *KwShell::GetPolygon(KwShellPlgHandle plHd) const
{
    return LiveElement(plHd, plgList, "KwShell::GetPolygon() const\n", foreignPolygon);
}

// The last argument 1.0 treats the vector as a position, so the matrix's translation applies: a
// matrix that only shifts by (10, 0, 0) turns (1, 2, 3) into (11, 2, 3). On KWERR, pos is left as
// it was.
KWRESULT KwShell::VertexPosition(KwVec3 &pos, KwShellVtxHandle vtHd) const
{
    const KwShellVertex *vtx = GetVertex(vtHd);
    if (vtx == nullptr) {
        return KWERR;
    }
    if (matrixOn == 1) {
        matrix.Transform(pos, vtx->Position(), 1.0);
    } else {
        pos = vtx->Position();
    }
    return KWOK;
}

// A position given to the shell, into its own frame. A singular matrix has
// no inverse; the position is then kept as given.
KWRESULT KwShell::ToOwnFrame(KwVec3 &own, const KwVec3 &pos) const
{
    if (matrixOn != 1) {
        own = pos;
        return KWOK;
    }
    if (matrix.InverseTransform(own, pos, 1.0) != KWOK) {
        // The result is filled on failure too, so a caller may go on with it; KWERR only tells
        // that it was not converted.
        own = pos;
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwShell::PolygonNormal(KwVec3 &nom, KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    if (matrixOn == 1) {
        // A normal is a direction, so 0.0 leaves the translation out: the shift by (10, 0, 0)
        // above does not change it.
        matrix.Transform(nom, plg->Normal(), 0.0);
    } else {
        nom = plg->Normal();
    }
    return KWOK;
}

KWRESULT KwShell::SetPolygonNormal(KwShellPlgHandle plHd, const KwVec3 &nom)
{
    KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    KwVec3 own = nom;
    // The given normal is in the outer frame and is taken back to the shell's own, the reverse of
    // PolygonNormal. With a singular matrix it is stored as given, and the call still answers
    // KWOK.
    if (matrixOn == 1 && matrix.InverseTransform(own, nom, 0.0) != KWOK) {
        own = nom;
    }
    plg->SetNormal(own);
    return KWOK;
}

KWRESULT KwShell::PolygonColor(KwRgbColor &col, KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    col = plg->Color();
    return KWOK;
}

KWRESULT KwShell::SetPolygonColor(KwShellPlgHandle plHd, const KwRgbColor &col)
{
    KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    plg->SetColor(col);
    return KWOK;
}

int KwShell::PolygonVertexCount(KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetNumVertex() : 0;
}

const KwShellVtxHandle *KwShell::PolygonVertices(KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetVertexArray() : nullptr;
}

// An empty loop counts as a failure just as a dead handle does. The list points into the polygon's
// own array and is not a copy, so it must not be kept across a change of the loop.
KWRESULT KwShell::PolygonVertexList(int &n, const KwShellVtxHandle *&list, KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    n = plg != nullptr ? plg->GetNumVertex() : 0;
    list = plg != nullptr ? plg->GetVertexArray() : nullptr;
    return (n > 0 && list != nullptr) ? KWOK : KWERR;
}

KWRESULT KwShell::CopyPolygonVertexHandles(KwShellVtxHandle buf[], int size, KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    int n = plg->GetNumVertex();
    // Copies as many handles as fit. For a loop of five and a buffer of three, the first three are
    // written and the answer is KWERR, so the contents are usable but cut short.
    for (int i = 0; i < n && i < size; ++i) {
        buf[i] = plg->GetVertexArray()[i];
    }
    return n <= size ? KWOK : KWERR;
}

KWRESULT KwShell::PolygonVertexPositionsToBuffer(KwVec3 buf[], int size, KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    // The same cut-off rule as in CopyPolygonVertexHandles, but the positions come through
    // VertexPosition and so have the shell's matrix applied when it is on.
    int n = plg->GetNumVertex();
    for (int i = 0; i < n && i < size; ++i) {
        VertexPosition(buf[i], plg->GetVertexArray()[i]);
    }
    return n <= size ? KWOK : KWERR;
}

unsigned KwShell::GetVertexSearchKey(KwShellVtxHandle vtHd) const
{
    const KwShellVertex *vtx = GetVertex(vtHd);
    return vtx != nullptr ? vtx->GetSearchKey() : 0;
}

unsigned KwShell::GetPolygonSearchKey(KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetSearchKey() : 0;
}

// -1 stands for a dead handle, since 0 is the valid count of a vertex that no live polygon uses.
int KwShell::GetVertexReferenceCount(KwShellVtxHandle vtHd) const
{
    const KwShellVertex *vtx = GetVertex(vtHd);
    return vtx != nullptr ? vtx->GetReferenceCount() : -1;
}

// Here a dead handle gives 0, which cannot be told from a tag set to 0; a caller that cares has to
// check the handle first.
int KwShell::GetVertexTag(KwShellVtxHandle vtHd) const
{
    const KwShellVertex *vtx = GetVertex(vtHd);
    return vtx != nullptr ? vtx->GetTag() : 0;
}

int KwShell::GetPolygonTag(KwShellPlgHandle plHd) const
{
    const KwShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetTag() : 0;
}

KWRESULT KwShell::SetVertexTag(KwShellVtxHandle vtHd, int tag)
{
    KwShellVertex *vtx = GetVertex(vtHd);
    if (vtx == nullptr) {
        return KWERR;
    }
    vtx->SetTag(tag);
    return KWOK;
}

KWRESULT KwShell::SetPolygonTag(KwShellPlgHandle plHd, int tag)
{
    KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    plg->SetTag(tag);
    return KWOK;
}

// ---- ids and navigation ---------------------------------------------------------

int KwShell::CountVertices() const
{
    return vtxList.GetN();
}

int KwShell::CountPolygons() const
{
    return plgList.GetN();
}

int KwShell::GetVertexId(KwShellVtxHandle vtHd) const
{
    return vtHd != nullptr ? vtxList.GetId(vtHd) : -1;
}

int KwShell::GetPolygonId(KwShellPlgHandle plHd) const
{
    return plHd != nullptr ? plgList.GetId(plHd) : -1;
}

KwShellVtxHandle KwShell::GetVertexHandleFromId(int id) const
{
    return vtxList.GetItemFromId(id);
}

KwShellPlgHandle KwShell::GetPolygonHandleFromId(int id) const
{
    return plgList.GetItemFromId(id);
}

KWRESULT KwShell::CacheItemIds()
{
    vtxList.Encache();
    plgList.Encache();
    return KWOK;
}

KWRESULT KwShell::DropItemIdCache()
{
    vtxList.Decache();
    plgList.Decache();
    return KWOK;
}

// A null handle gives the first vertex and null comes back after the last, which is what the loops
// over the lists in this code rely on. Frozen vertices are not visited.
KwShellVtxHandle KwShell::GetNextVertex(KwShellVtxHandle vtHd) const
{
    return vtxList.FindNext(vtHd);
}

KwShellPlgHandle KwShell::GetNextPolygon(KwShellPlgHandle plHd) const
{
    return plgList.FindNext(plHd);
}

KwShellVtxHandle KwShell::GetPrevVertex(KwShellVtxHandle vtHd) const
{
    return vtxList.FindPrev(vtHd);
}

KwShellPlgHandle KwShell::GetPrevPolygon(KwShellPlgHandle plHd) const
{
    return plgList.FindPrev(plHd);
}

void KwShell::RewindVertexCursor()
{
    vtxList.RewindPointer();
}

// The cursor moves on before the vertex is returned, so it no longer rests on the item the caller
// is handed. At the end it stays put and each further call gives null until a rewind. The list has
// one cursor, so two walks that use it cannot be nested.
KwShellVtxHandle KwShell::NextVertexByCursor()
{
    KwShellVtxHandle current = vtxList.GetPointer();
    if (current != nullptr) {
        vtxList.StepPointer();
    }
    return current;
}

void KwShell::RewindPolygonCursor()
{
    plgList.RewindPointer();
}

KwShellPlgHandle KwShell::NextPolygonByCursor()
{
    KwShellPlgHandle current = plgList.GetPointer();
    if (current != nullptr) {
        plgList.StepPointer();
    }
    return current;
}

KWRESULT KwShell::VertexPositionById(KwVec3 &pos, int id) const
{
    // The methods that take an id look up the handle and pass it on, so a lookup that yields null
    // ends in the failure answer of the handle method.
    return VertexPosition(pos, GetVertexHandleFromId(id));
}

int KwShell::GetVertexReferenceCount(int id) const
{
    return GetVertexReferenceCount(GetVertexHandleFromId(id));
}

int KwShell::PolygonVertexCountById(int id) const
{
    return PolygonVertexCount(GetPolygonHandleFromId(id));
}

KWRESULT KwShell::PolygonVertexIds(int buf[], int size, int plId) const
{
    const KwShellPolygon *plg = GetPolygon(GetPolygonHandleFromId(plId));
    if (plg == nullptr) {
        return KWERR;
    }
    int n = plg->GetNumVertex();
    for (int i = 0; i < n && i < size; ++i) {
        buf[i] = GetVertexId(plg->GetVertexArray()[i]);
    }
    return n <= size ? KWOK : KWERR;
}

KWRESULT KwShell::PolygonNormalById(KwVec3 &nom, int plId) const
{
    return PolygonNormal(nom, GetPolygonHandleFromId(plId));
}

KWRESULT KwShell::SetPolygonNormalById(int plId, const KwVec3 &nom)
{
    return SetPolygonNormal(GetPolygonHandleFromId(plId), nom);
}

KWRESULT KwShell::PolygonColorById(KwRgbColor &col, int plId) const
{
    return PolygonColor(col, GetPolygonHandleFromId(plId));
}

KWRESULT KwShell::SetPolygonColorById(int plId, const KwRgbColor &col)
{
    return SetPolygonColor(GetPolygonHandleFromId(plId), col);
}

KWRESULT KwShell::DeleteVertexById(int id)
{
    return DeleteVertex(GetVertexHandleFromId(id));
}

KWRESULT KwShell::DeletePolygonById(int id)
{
    return DeletePolygon(GetPolygonHandleFromId(id));
}

int KwShell::GetMaxPolygonVertexCount() const
{
    // Counted afresh over the live polygons at each call; a shell without polygons gives 0.
    int most = 0;
    for (KwShellPlgHandle p = plgList.FindNext(nullptr); p != nullptr; p = plgList.FindNext(p)) {
        int n = p->element.GetNumVertex();
        most = n > most ? n : most;
    }
    return most;
}

// ---- reference counts ---------------------------------------------------------------

// A loop may name only live vertices of this shell; a bad entry is reported
// by the accessor.
bool KwShell::IsLiveLoop(int n, const KwShellVtxHandle vtHd[]) const
{
    // An empty loop is accepted, even with a null array; a null array with a positive count is
    // not.
    if (n < 0 || (n > 0 && vtHd == nullptr)) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (vtHd[i] == nullptr || GetVertex(vtHd[i]) == nullptr) {
            return false;
        }
    }
    return true;
}

// Lowers once per slot; a count going negative is reported and kept.
void KwShell::LowerReferenceCounts(const KwShellPolygon &plg)
{
    // A loop that names a vertex twice lowers it by two. RaiseReferenceCounts must walk the slots
    // in the same way, or freezing and melting a polygon would leave the counts changed.
    for (int i = 0; i < plg.GetNumVertex(); ++i) {
        Writable(plg.GetVertexArray()[i])->element.DecrementReferenceCount();
    }
}

void KwShell::RaiseReferenceCounts(const KwShellPolygon &plg)
{
    for (int i = 0; i < plg.GetNumVertex(); ++i) {
        Writable(plg.GetVertexArray()[i])->element.IncrementReferenceCount();
    }
}

// ---- freezing -----------------------------------------------------------------------

KWRESULT KwShell::FreezeVertex(KwShellVtxHandle vtHd)
{
    KwShellVertex *vtx = GetVertex(vtHd);
    if (vtx == nullptr) {
        return KWERR;
    }
    // Polygons that use the vertex have to be frozen or deleted first, as FreezePolygon is what
    // lowers their counts. Otherwise a live polygon would name a vertex outside the live list.
    if (vtx->GetReferenceCount() > 0) {
        KwVerbosePrintf("KwShell::FreezeVertex\n");
        KwVerbosePrintf("  Tried to delete a Vertex in use\n");
        return KWERR;
    }
    // The table is told before the transfer, while GetVertex still accepts the handle.
    if (searchTable != nullptr) {
        searchTable->DeleteVertex(*this, vtHd);
    }
    vtxList.Transfer(vtHd, &frozenVtxList);
    // The vertex may have been the one that set a side of the box. GrowBoxCache can only widen, so
    // the boxes must be taken again from the vertices that remain.
    DropBoxCache();
    return KWOK;
}

// The loop's keys are kept so that melting can tell whether every slot still
// holds the vertex it held now.
KWRESULT KwShell::FreezePolygon(KwShellPlgHandle plHd)
{
    KwShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KWERR;
    }
    // Room for the keys is made first, so that when memory runs out the polygon is still live,
    // with its counts and table entry untouched.
    if (plg->frozenKeys.Set(plg->GetNumVertex(), nullptr) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < plg->GetNumVertex(); ++i) {
        plg->frozenKeys[i] = plg->GetVertexArray()[i]->element.GetSearchKey();
    }
    if (searchTable != nullptr) {
        searchTable->DeletePolygon(*this, plHd);
    }
    // A frozen polygon no longer counts as a user of its vertices, so they may be frozen or
    // deleted in the meantime. The boxes stay valid, as they are taken from vertices alone.
    LowerReferenceCounts(*plg);
    plgList.Transfer(plHd, &frozenPlgList);
    return KWOK;
}

// A handle that melting may take: an item of the frozen list. Both kinds
// report a stranger in the same words.
template <class T>
static bool IsMeltable(const KwListItem<T> *hd, const KwListContainer<T> &frozen, const char *function,
                       const char *nullReason)
{
    // Unlike LiveElement this reports null as well, and an item that is still live is refused as a
    // stranger.
    if (hd != nullptr && hd->GetOwner() == &frozen) {
        return true;
    }
    KwVerbosePrintf("%s", function);
    KwVerbosePrintf("%s", hd == nullptr ? nullReason : "  Not a vertex of the shell.\n");
    return false;
}

KWRESULT KwShell::MeltVertex(KwShellVtxHandle vtHd)
{
    if (!IsMeltable(vtHd, frozenVtxList, "KwShell::MeltVertex()\n", "  NULL pointer is given.\n")) {
        return KWERR;
    }
    // The vertex keeps the search key it had when it was frozen, so a frozen polygon that names it
    // can be melted afterwards. Vertices must therefore be melted before their polygons.
    frozenVtxList.Transfer(vtHd, &vtxList);
    if (searchTable != nullptr) {
        searchTable->AddVertex(*this, vtHd);
    }
    DropBoxCache();  // the vertex may lie outside a box cached meanwhile
    return KWOK;
}

// Whether every slot of a frozen polygon still names the live vertex it
// named when it was frozen. A vertex deleted meanwhile may lie in a pool
// block that has been freed, so the loop's handles are not read until they
// are found among the live vertices.
bool KwShell::IsFrozenLoopLive(const KwShellPolygon &plg) const
{
    int n = plg.GetNumVertex();
    const KwShellVtxHandle *loop = plg.GetVertexArray();
    if (plg.frozenKeys.GetN() != n) {
        return false;
    }
    if (searchTable != nullptr) {
        for (int i = 0; i < n; ++i) {
            // The table finds the live vertex by key and only the two pointers are compared, so
            // the old handle is not followed even when its vertex is gone.
            if (searchTable->VertexOfKey(*this, plg.frozenKeys[i]) != loop[i]) {
                return false;
            }
        }
        return true;
    }
    // Without a table, the handles go into a set as plain numbers and are struck off as the live
    // list is walked. Whatever is left names no live vertex. The walk stops once the set is empty,
    // and an empty loop passes at once.
    KwKeySet missing(n + 1);
    for (int i = 0; i < n; ++i) {
        missing.AddKey((KwKeySetKey)loop[i]);
    }
    for (KwShellVtxHandle v = vtxList.FindNext(nullptr); v != nullptr && missing.GetN() > 0;
         v = vtxList.FindNext(v)) {
        missing.DeleteKey((KwKeySetKey)v);
    }
    if (missing.GetN() > 0) {
        return false;
    }
    // A live handle is not enough, because the pool may have used the same address again. If the
    // slot's vertex had key 4 and was deleted, a new vertex at that address carries another key,
    // say 9, and the polygon is refused.
    for (int i = 0; i < n; ++i) {
        if (loop[i]->element.GetSearchKey() != plg.frozenKeys[i]) {
            return false;
        }
    }
    return true;
}

KWRESULT KwShell::MeltPolygon(KwShellPlgHandle plHd)
{
    if (!IsMeltable(plHd, frozenPlgList, "KwShell::MeltPolygon()\n", "  NULL pointer is passed.\n")) {
        return KWERR;
    }
    KwShellPolygon &plg = Writable(plHd)->element;
    // The check comes before any change, so a refused polygon stays frozen with its keys and can
    // be tried again, for example once a frozen vertex of its loop has been melted.
    if (!IsFrozenLoopLive(plg)) {
        KwVerbosePrintf("KwShell::MeltPolygon()\n");
        KwVerbosePrintf("  A vertex of the polygon is no longer a vertex of the shell.\n");
        return KWERR;
    }
    plg.frozenKeys.Set(0, nullptr);
    frozenPlgList.Transfer(plHd, &plgList);
    // Undoes the lowering done by FreezePolygon. Only after this are the vertices protected from
    // FreezeVertex again.
    RaiseReferenceCounts(plg);
    if (searchTable != nullptr) {
        searchTable->QueuePolygon(*this, plHd);
    }
    return KWOK;
}

KWRESULT KwShell::DeleteFrozenVertex(KwShellVtxHandle vtHd)
{
    if (vtHd == nullptr || vtHd->GetOwner() != &frozenVtxList) {
        return KWERR;
    }
    // Frozen polygons may still name this vertex. They are not searched for; MeltPolygon finds the
    // gap and refuses them.
    return frozenVtxList.Delete(vtHd);
}

KWRESULT KwShell::DeleteFrozenPolygon(KwShellPlgHandle plHd)
{
    if (plHd == nullptr || plHd->GetOwner() != &frozenPlgList) {
        return KWERR;
    }
    // Emptying the loop first gives back its buffer before the item returns to the pool. The
    // vertices' counts are not lowered here, as freezing has already done so.
    Writable(plHd)->element.Initialize();
    return frozenPlgList.Delete(plHd);
}

KWRESULT KwShell::DeleteAllFrozenVertices()
{
    CallVertexHooks(frozenVtxList, *this);
    return frozenVtxList.CleanUp();
}

KWRESULT KwShell::DeleteAllFrozenPolygons()
{
    // The polygons' keys go with them. Once both frozen lists are empty, the next RemoveAll may
    // restart the key counter.
    EmptyLoops(frozenPlgList, this);
    return frozenPlgList.CleanUp();
}

// ---- boxes --------------------------------------------------------------------------

KWRESULT KwShell::BoundingBox(KwVec3 &min, KwVec3 &max) const
{
    if (boxCached != 1) {
        // The zero box of an empty shell is not cached. If it were, GrowBoxCache would widen it
        // for a first vertex at (5, 5, 5) and give a box from the origin to 5 instead of that
        // single point.
        if (vtxList.GetN() == 0) {
            min = KwVecZero();
            max = KwVecZero();
            return KWOK;
        }
        KwBoundingBoxMaker3 maker;
        for (KwShellVtxHandle v = vtxList.FindNext(nullptr); v != nullptr; v = vtxList.FindNext(v)) {
            KwVec3 pos;
            // Each vertex is placed by the matrix before it is added, so the box fits the placed
            // shell more tightly than one drawn round the turned corners of the own-frame box.
            VertexPosition(pos, v);
            maker.Add(pos);
        }
        maker.Get(boxMin, boxMax);
        boxCached = 1;
    }
    min = boxMin;
    max = boxMax;
    return KWOK;
}

KWRESULT KwShell::OwnFrameBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    if (ownBoxCached != 1) {
        if (vtxList.GetN() == 0) {
            min = KwVecZero();
            max = KwVecZero();
            return KWOK;
        }
        KwBoundingBoxMaker3 maker;
        for (KwShellVtxHandle v = vtxList.FindNext(nullptr); v != nullptr; v = vtxList.FindNext(v)) {
            // Reads the stored positions directly, without the matrix, so this box survives
            // SetMatrix and only changes with the vertices.
            maker.Add(v->element.Position());
        }
        maker.Get(ownBoxMin, ownBoxMax);
        ownBoxCached = 1;
    }
    min = ownBoxMin;
    max = ownBoxMax;
    return KWOK;
}

// A new vertex widens the cached boxes instead of dropping them.
void KwShell::GrowBoxCache(KwShellVtxHandle vtHd)
{
    // The old box's two corners and the new point together give the wider box: (0, 0, 0) to (2, 2,
    // 2) with a vertex at (3, 1, -1) becomes (0, 0, -1) to (3, 2, 2). A box not cached is left so,
    // since the next request reads every vertex anyway.
    if (boxCached == 1) {
        KwVec3 pos;
        VertexPosition(pos, vtHd);
        KwBoundingBoxMaker3 maker;
        maker.Begin(boxMin);
        maker.Add(boxMax);
        maker.Add(pos);
        maker.Get(boxMin, boxMax);
    }
    if (ownBoxCached == 1) {
        KwBoundingBoxMaker3 maker;
        maker.Begin(ownBoxMin);
        maker.Add(ownBoxMax);
        maker.Add(vtHd->element.Position());
        maker.Get(ownBoxMin, ownBoxMax);
    }
}

// ---- search table ---------------------------------------------------------------------

KWRESULT KwShell::AttachSearchTable(KwShellSearchTable *search)
{
    // Only one table can be attached at a time, and a second is refused without disturbing the
    // first.
    if (searchTable != nullptr) {
        KwVerbosePrintf("KwShell::AttachSearchTable()\n");
        KwVerbosePrintf("  Search table is already attached.\n");
        return KWERR;
    }
    if (search == nullptr) {
        return KWERR;
    }
    searchTable = search;
    // Whatever the table held before is dropped, so that it holds this shell's live items and
    // nothing else.
    search->CleanUp();
    for (KwShellVtxHandle v = vtxList.FindNext(nullptr); v != nullptr; v = vtxList.FindNext(v)) {
        search->AddVertex(*this, v);
    }
    // Polygons follow once all vertices are entered. They are only queued in the loop, and the
    // single Settle after it works the queue off in one go.
    for (KwShellPlgHandle p = plgList.FindNext(nullptr); p != nullptr; p = plgList.FindNext(p)) {
        search->QueuePolygon(*this, p);
    }
    search->Settle();
    return KWOK;
}

KWRESULT KwShell::DetachSearchTable()
{
    if (searchTable == nullptr) {
        KwVerbosePrintf("KwShell::DetachSearchTable()\n");
        KwVerbosePrintf("  Search table is not attached.\n");
        return KWERR;
    }
    searchTable->Settle();  // its queue names this shell
    searchTable = nullptr;
    return KWOK;
}
