#ifndef KWSHELLITEM_H
#define KWSHELLITEM_H

// The records of the polygon mesh (KwShell) and the handles that name them.
//
// Contract:
// - Every vertex and polygon lives in an item of a KwListContainer whose
//   items come from one of two process-wide pools (128 items a block), one
//   for vertices and one for polygons, shared by every shell. A handle is a
//   pointer to that item; the item knows its owner list, which is how a shell
//   tells its own handles from foreign or stale ones.
// - Items are constructed with their pool block and reused; the shell
//   initialises an item when it hands it out. A global live-item counter
//   counts the constructed records; reaching 0 or going below it is reported
//   through KwShellItemPrintf (silent unless kwShellItemReport is on).
// - Free attributes 0..4 are the caller's; the mesh reads none of them
//   except where an operation says so (4 is the temporary mark of the group
//   and repair operations, 3 the collision mark).
// - The search key is unique within the shell and given by the shell; the
//   tag is another free int, 0 at creation.
// - Positions and normals stored here are in the shell's own frame, before
//   the shell's matrix; the shell's accessors apply the matrix.
// - Layout: what a random access to an item reads together comes first. A
//   vertex item starts a 64-byte cache line and holds in it the owner (the
//   ownership check), the search key, the free attributes, the reference
//   count and the position, so that checking, counting or placing a vertex
//   of a large mesh costs one line; the normal, the merge mapping and the
//   list's links follow. The whole item is 128 bytes in a 64-bit build.

#include "core/kwarray.h"
#include "core/kwlistcontainer.h"
#include "core/kwresult.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

class KwShell;
class KwShellVertex;
class KwShellPolygon;

template <>
struct KwListItemAlignment<KwShellVertex> {
    enum { value = 64 };
};

typedef const KwListItem<KwShellVertex> *KwShellVtxHandle;
typedef const KwListItem<KwShellPolygon> *KwShellPlgHandle;

enum { KWSHELL_NUM_FREE_ATTRIBUTE = 5 };

class KwShellItem
{
    friend class KwShell;
    unsigned searchKey;
    int tag;

public:
    int freeAttribute[KWSHELL_NUM_FREE_ATTRIBUTE];

    KwShellItem();
    KwShellItem(const KwShellItem &other);
    KwShellItem &operator=(const KwShellItem &other) = default;
    ~KwShellItem();

    void Initialize();  // free attributes and tag to 0; the search key stays
    void CopyAttributes(const KwShellItem &from);  // the five free attributes
    unsigned GetSearchKey() const
    {
        return searchKey;
    }
    void SetTag(int t)
    {
        tag = t;
    }
    int GetTag() const
    {
        return tag;
    }
    void ClearTag()
    {
        tag = 0;
    }
};

class KwShellVertex : public KwShellItem
{
public:
    KwShellVertex();

    // Free attributes, tag, reference count, normal and merge mapping cleared,
    // position at the origin.
    void Initialize();
    void SetPosition(const KwVec3 &p)
    {
        position = p;
    }
    const KwVec3 &Position() const
    {
        return position;
    }
    void SetNormal(const KwVec3 &n)
    {
        normal = n;
    }
    const KwVec3 &Normal() const
    {
        return normal;
    }
    // The vertex that replaces this one while coincident vertices are merged.
    void SetMergeMapping(KwShellVtxHandle v)
    {
        mergeMapping = v;
    }
    KwShellVtxHandle GetMergeMapping() const
    {
        return mergeMapping;
    }

    void IncrementReferenceCount()
    {
        ++referenceCount;
    }
    // Lowers the count; below 0 it stays negative, is reported and gives 0.
    KWRESULT DecrementReferenceCount();
    int GetReferenceCount() const
    {
        return referenceCount;
    }
    void SetReferenceCount(int n)
    {
        referenceCount = n;
    }

private:
    int referenceCount;  // polygon slots of live polygons that name this vertex
    KwVec3 position;
    KwVec3 normal;
    KwShellVtxHandle mergeMapping;
};

class KwShellPolygon : public KwShellItem
{
public:
    KwShellPolygon();

    // Free attributes and tag 0, loop emptied, normal zero, colour grey
    // (128, 128, 128).
    void Initialize();
    void SetNormal(const KwVec3 &n)
    {
        normal = n;
    }
    const KwVec3 &Normal() const  // zero means "not known"
    {
        return normal;
    }
    void SetColor(const KwRgbColor &c)
    {
        color = c;
    }
    const KwRgbColor &Color() const
    {
        return color;
    }
    int GetNumVertex() const
    {
        return loop.GetN();
    }
    const KwShellVtxHandle *GetVertexArray() const
    {
        return loop.GetArray();
    }
    KwShellVtxHandle GetVertexHandle(int n) const;  // null out of range
    int GetVertexId(int n) const;  // id of the n-th vertex in its list; -1 when none
    // Replace the loop without touching reference counts or search tables.
    KWRESULT SetVertexList(int n, const KwShellVtxHandle handles[]);
    KWRESULT SetVertexListById(const KwShell &shell, int n, const int ids[]);
    void Invert();  // loop order reversed, normal negated

private:
    friend class KwShell;
    KwRgbColor color;
    KwVec3 normal;
    KwArray<KwShellVtxHandle, 4> loop;
    // While the polygon is frozen: the search keys of its loop at the time,
    // so that melting can tell a vertex slot that now holds another vertex.
    KwArray<unsigned, 1> frozenKeys;
};

// Frees the blocks of both item pools, and of the search tables' pools of
// edge records and vertex entries, that have no item in use.
KWRESULT KwShellReleaseItemPools();

// The two pools, made on first use.
KwListAllocator<KwShellVertex> &KwShellVertexPool();
KwListAllocator<KwShellPolygon> &KwShellPolygonPool();

#endif
