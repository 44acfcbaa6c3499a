/*
 * Holds one planar polygon as a list of pieces, together with a log of the vertices that cuts have
 * made on edges between id'd vertices. SetPolygon empties both lists, makes the projection into
 * the polygon's own frame and links in a single first piece, so until it succeeds the indexed
 * reads find nothing. Those reads all go through a seek by list position, and the arrays or
 * pointers they give out belong to the sword. ReplaceVertexId and AddVertexOnEdge change the
 * pieces in place, and a piece's positions, projected points and ids must stay in step by index
 * throughout. The sword owns both lists and deletes them on a new set-up or on destruction.
 */
#include "geometry/kwsword.h"

#include <new>

#include "core/kwmemblock.h"
#include "geometry/kwpolygon.h"

// One record per class, passed by every constructor to the creation count and by the destructor to
// the release count.
static KwClassRecord *kwSwordRecord = nullptr;
static KwClassRecord *kwSwordPolygonRecord = nullptr;
static KwClassRecord *kwSwordNewVertexLogRecord = nullptr;

KwSwordPolygon::KwSwordPolygon() : mark(0), markValue(0)
{
    KwCountClassCreation(kwSwordPolygonRecord, "KwSwordPolygon", KwBaseClass::ClassRecord());
}

// The copy constructor has to count a creation of its own, because the destructor releases once
// for every object however it was made.
KwSwordPolygon::KwSwordPolygon(const KwSwordPolygon &other)
    : KwBaseClass(other), mark(other.mark), markValue(other.markValue), positions(other.positions),
      projected(other.projected), vertexIds(other.vertexIds), vertexTags(other.vertexTags)
{
    KwCountClassCreation(kwSwordPolygonRecord, "KwSwordPolygon", KwBaseClass::ClassRecord());
}

// Drops the result of CopyFrom, so code that must notice a failed allocation has to call CopyFrom
// itself.
KwSwordPolygon &KwSwordPolygon::operator=(const KwSwordPolygon &other)
{
    CopyFrom(other);
    return *this;
}

// Grows every array to its new count first, so that a failure leaves all
// of them as they were; the copies then need no memory.
KWRESULT KwSwordPolygon::SetVertices(int n, const KwVec3 p[], const KwVec2 q[], const int ids[])
{
    // The old count is kept for the way back; it serves for projected as well, since both arrays
    // hold one element per vertex.
    int oldN = positions.GetN();
    if (positions.Resize(n) != KWOK) {
        return KWERR;
    }
    // The ids are resized last, so when that fails only the two arrays before it have to go back.
    // With null ids the id array is not touched and keeps its old count and content.
    if (projected.Resize(n) != KWOK || (ids != nullptr && vertexIds.Resize(n) != KWOK)) {
        positions.Resize(oldN);
        projected.Resize(oldN);
        return KWERR;
    }
    positions.Set(n, p);
    projected.Set(n, q);
    if (ids != nullptr) {
        vertexIds.Set(n, ids);
    }
    return KWOK;
}

KWRESULT KwSwordPolygon::CopyFrom(const KwSwordPolygon &other)
{
    if (this == &other) {
        return KWOK;
    }
    mark = other.mark;
    markValue = other.markValue;
    // In each of these lines the Set stands before the test of ok, so a failure in one array does
    // not keep the later ones from being copied.
    bool ok = positions.Set(other.positions.GetN(), other.positions.GetArray()) == KWOK;
    ok = projected.Set(other.projected.GetN(), other.projected.GetArray()) == KWOK && ok;
    ok = vertexIds.Set(other.vertexIds.GetN(), other.vertexIds.GetArray()) == KWOK && ok;
    ok = vertexTags.Set(other.vertexTags.GetN(), other.vertexTags.GetArray()) == KWOK && ok;
    return ok ? KWOK : KWERR;
}

KwSwordPolygon::~KwSwordPolygon()
{
    KwCountClassRelease(kwSwordPolygonRecord);
}

const char *KwSwordPolygon::ClassName() const
{
    return "KwSwordPolygon";
}

KwClassRecord *KwSwordPolygon::ClassInfo() const
{
    return kwSwordPolygonRecord;
}

KwClassRecord *KwSwordPolygon::ClassRecord()
{
    return kwSwordPolygonRecord;
}

KwSwordNewVertexLog::KwSwordNewVertexLog() : reserved(0), endId1(0), endId2(0), newId(0), position(0, 0, 0)
{
    KwCountClassCreation(kwSwordNewVertexLogRecord, "KwSwordNewVertexLog", KwBaseClass::ClassRecord());
}

KwSwordNewVertexLog::KwSwordNewVertexLog(const KwSwordNewVertexLog &other)
    : KwBaseClass(other), reserved(other.reserved), endId1(other.endId1), endId2(other.endId2),
      newId(other.newId), position(other.position)
{
    KwCountClassCreation(kwSwordNewVertexLogRecord, "KwSwordNewVertexLog", KwBaseClass::ClassRecord());
}

KwSwordNewVertexLog &KwSwordNewVertexLog::operator=(const KwSwordNewVertexLog &other)
{
    reserved = other.reserved;
    endId1 = other.endId1;
    endId2 = other.endId2;
    newId = other.newId;
    position = other.position;
    return *this;
}

KwSwordNewVertexLog::~KwSwordNewVertexLog()
{
    KwCountClassRelease(kwSwordNewVertexLogRecord);
}

const char *KwSwordNewVertexLog::ClassName() const
{
    return "KwSwordNewVertexLog";
}

KwClassRecord *KwSwordNewVertexLog::ClassInfo() const
{
    return kwSwordNewVertexLogRecord;
}

KwClassRecord *KwSwordNewVertexLog::ClassRecord()
{
    return kwSwordNewVertexLogRecord;
}

KwSword::KwSword() : debug(0), nextNewVertexId(-1), projection(1), pieces(nullptr), logs(nullptr)
{
    KwCountClassCreation(kwSwordRecord, "KwSword", KwWizard::ClassRecord());
}

// The list pointers start null instead of being taken from other: each sword deletes its lists in
// its destructor, and shared nodes would be deleted twice.
KwSword::KwSword(const KwSword &other)
    : KwWizard(other), debug(0), nextNewVertexId(-1), projection(1), pieces(nullptr), logs(nullptr)
{
    KwCountClassCreation(kwSwordRecord, "KwSword", KwWizard::ClassRecord());
}

KwSword::~KwSword()
{
    Clear();
    KwCountClassRelease(kwSwordRecord);
}

const char *KwSword::ClassName() const
{
    return "KwSword";
}

KwClassRecord *KwSword::ClassInfo() const
{
    return kwSwordRecord;
}

KwClassRecord *KwSword::ClassRecord()
{
    return kwSwordRecord;
}

// Nulling the pointers matters because SetPolygon can return early after this call, and the sword
// must then read as empty. The id counter and the projection are left alone here.
void KwSword::Clear()
{
    KwSwordPolygonList::DeleteList(pieces);
    KwSwordNewVertexLogList::DeleteList(logs);
    pieces = nullptr;
    logs = nullptr;
}

// Only x and y are kept: in the polygon's own frame its plane lies on the xy plane, so z carries
// nothing for the 2-D tests.
KwVec2 KwSword::Project(const KwVec3 &p) const
{
    KwVec3 q;
    projection.Transform(q, p, 1.0);
    return KwVec2(q.x(), q.y());
}

KWRESULT KwSword::SetPolygon(int n, const KwVec3 positions[], const int ids[])
{
    // The old pieces go before the input is read, so positions and ids must not point into arrays
    // that this sword handed out earlier.
    Clear();
    // Numbering can start again at -1 because the log entries holding the earlier negative ids
    // have just been deleted.
    nextNewVertexId = -1;
    if (n < 3 || KwMakePolygonLocalMatrix(projection, n, positions) != KWOK) {
        return KWERR;
    }
    KwSwordPolygonList *node = new (std::nothrow) KwSwordPolygonList;
    if (node == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwSword::SetPolygon()");
        return KWERR;
    }
    KwSwordPolygon &piece = node->element;
    // Passing null for projected only gives it its size; the loop below fills in the values.
    bool ok = piece.positions.Set(n, positions) == KWOK && piece.projected.Set(n, nullptr) == KWOK &&
              (ids == nullptr || piece.vertexIds.Set(n, ids) == KWOK);
    if (!ok) {
        delete node;
        return KWERR;
    }
    for (int k = 0; k < n; ++k) {
        piece.projected[k] = Project(positions[k]);
    }
    // The node is linked in only once it is complete, so every failure above leaves the sword
    // empty.
    pieces = node;
    return KWOK;
}

KWRESULT KwSword::SetPolygon(int n, const KwVec2 points[], const int ids[])
{
    // Tested before the block is requested, so a zero or negative count never reaches the
    // allocation.
    if (n < 3) {
        Clear();
        nextNewVertexId = -1;
        return KWERR;
    }
    KwOneMemoryBlock<KwVec3, 128> block;
    KwVec3 *p = block.GetMemoryBlock(n);
    if (p == nullptr) {
        Clear();
        return KWERR;
    }
    for (int k = 0; k < n; ++k) {
        p[k].Set(points[k].x(), points[k].y(), 0.0);
    }
    return SetPolygon(n, p, ids);
}

int KwSword::CountPolygons() const
{
    return KwSwordPolygonList::GetNumObject(pieces);
}

const KwSwordPolygon *KwSword::Piece(int i) const
{
    KwSwordPolygonList *node = KwSwordPolygonList::Seek(pieces, i);
    return node != nullptr ? &node->element : nullptr;
}

const KwArray<KwVec3, 1> *KwSword::GetPolygon(int i) const
{
    const KwSwordPolygon *p = Piece(i);
    return p != nullptr ? &p->positions : nullptr;
}

const KwArray<int, 1> *KwSword::GetPolygonVertexIds(int i) const
{
    const KwSwordPolygon *p = Piece(i);
    return p != nullptr ? &p->vertexIds : nullptr;
}

int KwSword::GetPolygonVertexCount(int i) const
{
    const KwSwordPolygon *p = Piece(i);
    return p != nullptr ? p->positions.GetN() : 0;
}

// A mark of 0 still sets value from the piece; only a bad index leaves value as the caller had it.
int KwSword::GetPolygonMark(int i, int &value) const
{
    const KwSwordPolygon *p = Piece(i);
    if (p == nullptr) {
        return -1;
    }
    value = p->markValue;
    return p->mark;
}

// A short buffer is filled as far as it goes before the error is returned: with 5 vertices and a
// capacity of 3, the first three are written and the result is KWERR.
KWRESULT KwSword::CopyPolygon(KwVec3 out[], int capacity, int i) const
{
    const KwSwordPolygon *p = Piece(i);
    int n = p != nullptr ? p->positions.GetN() : 0;
    for (int k = 0; k < n && k < capacity; ++k) {
        out[k] = p->positions[k];
    }
    return n <= capacity ? KWOK : KWERR;
}

// The pointers lead into the piece's own array, so inserting a vertex into that piece can
// invalidate them, just as a cut or a new set-up does.
KWRESULT KwSword::CopyPolygonPointers(const KwVec3 *out[], int capacity, int i) const
{
    const KwSwordPolygon *p = Piece(i);
    int n = p != nullptr ? p->positions.GetN() : 0;
    for (int k = 0; k < n && k < capacity; ++k) {
        out[k] = &p->positions[k];
    }
    return n <= capacity ? KWOK : KWERR;
}

KWRESULT KwSword::CopyPolygon2(KwVec2 out[], int capacity, int i) const
{
    const KwSwordPolygon *p = Piece(i);
    int n = p != nullptr ? p->positions.GetN() : 0;
    for (int k = 0; k < n && k < capacity; ++k) {
        // These are x and y of the 3-D position, not the image in the polygon's frame held in
        // projected.
        out[k].Set(p->positions[k].x(), p->positions[k].y());
    }
    return n <= capacity ? KWOK : KWERR;
}

int KwSword::CountNewVertexLogs() const
{
    return KwSwordNewVertexLogList::GetNumObject(logs);
}

const KwSwordNewVertexLog *KwSword::GetNewVertexLog(int i) const
{
    KwSwordNewVertexLogList *node = KwSwordNewVertexLogList::Seek(logs, i);
    return node != nullptr ? &node->element : nullptr;
}

void KwSword::Encache()
{
    KwSwordPolygonList::Encache(pieces);
    KwSwordNewVertexLogList::Encache(logs);
}

// Gives KWOK even when oldId occurs nowhere. If newId is already in use, the two vertices can no
// longer be told apart by id, and a later call changes both.
KWRESULT KwSword::ReplaceVertexId(int oldId, int newId)
{
    for (KwSwordPolygonList *n = pieces; n != nullptr; n = KwSwordPolygonList::Next(n)) {
        KwArray<int, 1> &ids = n->element.vertexIds;
        for (int k = 0; k < ids.GetN(); ++k) {
            if (ids[k] == oldId) {
                ids[k] = newId;
            }
        }
    }
    for (KwSwordNewVertexLogList *n = logs; n != nullptr; n = KwSwordNewVertexLogList::Next(n)) {
        // The ends need replacing as well as the new id, since an edge cut later may end at a
        // vertex that an earlier cut made. Replacing -1 by 40 turns the entry (-1, 7, -2) into
        // (40, 7, -2).
        int *fields[3] = {&n->element.endId1, &n->element.endId2, &n->element.newId};
        for (int *f : fields) {
            if (*f == oldId) {
                *f = newId;
            }
        }
    }
    return KWOK;
}

// Inserts into positions, projections and (withId) ids, or into none.
static bool InsertVertex(KwSwordPolygon &piece, int at, const KwVec3 &position, const KwVec2 &projectedPosition,
                         bool withId, int id)
{
    if (piece.positions.Insert(at, position) != KWOK) {
        return false;
    }
    // The arrays are filled in turn, and each failure takes back the insertions before it, so
    // index k keeps meaning the same vertex in all of them.
    if (piece.projected.Insert(at, projectedPosition) != KWOK) {
        piece.positions.Delete(at);
        return false;
    }
    if (withId && piece.vertexIds.Insert(at, id) != KWOK) {
        piece.positions.Delete(at);
        piece.projected.Delete(at);
        return false;
    }
    return true;
}

// Every edge of the piece as it was before the call is visited once; an
// inserted vertex is stepped over, so an edge met twice (a piece that runs
// along itself) gains the vertex twice, once per side.
static void InsertOnEdge(KwSwordPolygon &piece, const KwVec3 &a, const KwVec3 &b, const KwVec3 &position,
                         const KwVec2 &projectedPosition, int id)
{
    // The count from before any insertion bounds seen, while k runs over the growing array.
    int n = piece.positions.GetN();
    // Ids are inserted only when there is exactly one per vertex, as otherwise position k + 1
    // would not mean the same vertex in both arrays.
    bool withIds = piece.HasIds() && piece.HasIdPerVertex();
    for (int k = 0, seen = 0; seen < n; ++seen, ++k) {
        // Uses the current count, so the last vertex still wraps round to the first after an
        // insertion.
        int next = (k + 1) % piece.positions.GetN();
        const KwVec3 &p = piece.positions[k];
        const KwVec3 &q = piece.positions[next];
        if (!((p == a && q == b) || (p == b && q == a))) {
            continue;
        }
        // For the closing edge of a square, k is 3 and the vertex goes in at 4, the end of the
        // array. The references p and q may be stale after this call and must not be read again.
        if (!InsertVertex(piece, k + 1, position, projectedPosition, withIds, id)) {
            return;
        }
        // Together with the loop's own step this moves past the new vertex: an insertion on edge
        // 0-1 goes in at 1, and k continues at 2, where the old vertex 1 now stands.
        ++k;
    }
}

void KwSword::AddVertexOnEdge(const KwVec3 &a, const KwVec3 &b, const KwVec3 &position,
                              const KwVec2 &projectedPosition, int id, int skip)
{
    // Copies: the arguments may point into a piece that the insertion moves.
    const KwVec3 endA = a, endB = b, p = position;
    const KwVec2 q = projectedPosition;
    int i = 0;
    for (KwSwordPolygonList *n = pieces; n != nullptr; n = KwSwordPolygonList::Next(n), ++i) {
        // The index i counts list positions as Piece does, so a skip of -1 matches no piece.
        if (i != skip) {
            InsertOnEdge(n->element, endA, endB, p, q, id);
        }
    }
}
