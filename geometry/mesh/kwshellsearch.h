#ifndef KWSHELLSEARCH_H
#define KWSHELLSEARCH_H

// KwShellSearchTable: an index attached to one KwShell that answers by
// hashing what the mesh's lists answer only by a full walk: the vertex or
// polygon of a search key, the polygons that use a vertex or an edge, and the
// vertices joined to a vertex by an edge.
//
// Contract:
// - The holder has five tables, each a library hash table keyed by the
//   mesh's search keys, all made with one hash size (1024 by default): the
//   vertex table, the vertex-to-edge table, the polygon table, the
//   vertex-to-polygon table and the edge-to-polygon table (an edge's hash key
//   is the wrapping sum of its two vertex keys). Each resizes itself with its
//   content (the hash tables' automatic resizing, from the size made with up
//   to four million buckets), so a lookup or an update costs the same in a
//   mesh of a thousand items as in one of millions. Pointers into a table's
//   lists are valid until the next change of the mesh.
// - The shell keeps an attached table current (KwShell::AttachSearchTable);
//   the table stores handles, never owns the mesh's items, and reads keys
//   and loops through the shell passed to each call, whose accessors refuse
//   foreign handles (they then read as key 0 with no vertices).
// - Polygon lists per vertex and per edge hold one element per use, in the
//   order entered: a polygon naming a vertex twice stands twice in its list.
//   The vertex-to-edge table is symmetric and counts, per joined pair, the
//   polygon edges joining the two vertices.
// - The shell enters its polygons through a queue (QueuePolygon), which
//   every other call of the table empties first, many at a time table by
//   table in key order (kwshellsearchbatch.cpp) with the same result as one
//   by one; a table whose shell dies attached is only to be emptied
//   (CleanUp, as attaching does) or destroyed, as its handles would be
//   stale anyway.
// - Edge records and vertex-to-polygon entries of every table come from two
//   shared pools, which keep the blocks of items given back for the next
//   table until KwShellReleaseItemPools frees them; each table also chains
//   its edge records in order of creation.
// - Heading-and-reason messages go through KwVerbosePrintf; the self
//   diagnostics report through the print statement of KwPrintf with
//   "%d/%d\r" progress lines, and give 1 only when everything checks.

#include <stdint.h>

#include "core/kwarray.h"
#include "core/kwhash.h"
#include "core/kwhashmulti.h"
#include "core/kwlistcontainer.h"
#include "core/kwresult.h"
#include "geometry/mesh/kwshellitem.h"

class KwShell;

// What a batch of waiting polygons brings to the tables keyed by vertices
// and edges: one item a call the table would have had entering them one by
// one, each under the key it is filed by, sorted by key, calls of equal key
// in the order they would have come (kwshellsearchbatch.cpp).
struct KwShellVertexUse {  // a loop slot: its vertex's key, its polygon
    unsigned key;
    KwShellPlgHandle plHd;
};

struct KwShellJoinUse {  // one side of a loop edge: a vertex's key, the other end
    unsigned key;
    int call;  // 2 * slot for the side of the edge's first vertex, + 1 for the other
    KwShellVtxHandle other;
};

struct KwShellEdgeUse {  // a loop edge in the edge table's order: the sum of its keys
    unsigned key;
    int call;  // its place among the batch's edges
    KwShellVtxHandle a, b;
    KwShellPlgHandle plHd;
};

// Pairs a bucket of the key tables holds without heap memory. A table grows
// before it holds four pairs a bucket, and the mesh's keys are issued in
// sequence, so most buckets never need a block of their own: filling and
// growing a table then moves pairs instead of allocating and freeing one
// small block per bucket.
enum { KWSHELLSEARCH_BUCKET_SLOTS = 4 };

// A table from an item's search key to its handle: the vertex table and
// the polygon table.
template <class Item>
class KwShellKeyToHandleTable : public KwHashTable<KwListItem<Item> const *, KWSHELLSEARCH_BUCKET_SLOTS>
{
public:
    typedef const KwListItem<Item> *Handle;
    ~KwShellKeyToHandleTable() override;
    KWRESULT Add(const KwShell &shell, Handle hd);
    KWRESULT Delete(const KwShell &shell, Handle hd);
    Handle Find(unsigned key) const;  // null when absent
    KWRESULT SelfDiagnostic(const KwShell &shell) const;

protected:
    explicit KwShellKeyToHandleTable(int hashSize);
};

class KwShellVtxToVtxTable : public KwShellKeyToHandleTable<KwShellVertex>
{
public:
    explicit KwShellVtxToVtxTable(int hashSize);  // "Vtx Table"
    KWRESULT AddVertex(const KwShell &shell, KwShellVtxHandle vtHd)
    {
        return Add(shell, vtHd);
    }
    KWRESULT DeleteVertex(const KwShell &shell, KwShellVtxHandle vtHd)
    {
        return Delete(shell, vtHd);
    }
    KwShellVtxHandle FindVertex(unsigned key) const
    {
        return Find(key);
    }
};

class KwShellPlgToPlgTable : public KwShellKeyToHandleTable<KwShellPolygon>
{
public:
    explicit KwShellPlgToPlgTable(int hashSize);  // "Plg Table"
    KWRESULT AddPolygon(const KwShell &shell, KwShellPlgHandle plHd)
    {
        return Add(shell, plHd);
    }
    KWRESULT DeletePolygon(const KwShell &shell, KwShellPlgHandle plHd)
    {
        return Delete(shell, plHd);
    }
    KwShellPlgHandle FindPolygon(unsigned key) const
    {
        return Find(key);
    }
};

// The polygons using one vertex, one element per use, in the order entered.
// Six fit the entry itself (a vertex inside a mesh of triangles has six on
// average), so most entries never grow.
class KwShellVtxToPlgTableEntry : public KwArray<KwShellPlgHandle, 6>
{
};

typedef KwListItem<KwShellVtxToPlgTableEntry> KwShellVtxToPlgTableItem;

// The entries are items of a list of the table's own, from a shared pool, and
// go back to the pool in order of creation, so that the next table gets
// them in order too.
class KwShellVtxToPlgTable : public KwHashTable<KwShellVtxToPlgTableItem *, KWSHELLSEARCH_BUCKET_SLOTS>
{
public:
    explicit KwShellVtxToPlgTable(int hashSize);
    ~KwShellVtxToPlgTable() override;
    KWRESULT CleanUp();  // gives back the entries, keeps the hash size
    KWRESULT AddPolygon(const KwShell &shell, KwShellPlgHandle plHd);
    // With the loop given (n handles) instead of read from the shell.
    KWRESULT AddPolygon(const KwShell &shell, KwShellPlgHandle plHd, int n, const KwShellVtxHandle *loop);
    void AddUses(int n, const KwShellVertexUse *sorted);
    KWRESULT DeletePolygon(const KwShell &shell, KwShellPlgHandle plHd);
    const KwShellVtxToPlgTableEntry *FindPolygonList(unsigned vtKey) const;  // null when none
    KWRESULT SelfDiagnostic(const KwShell &shell) const;

private:
    KwListContainer<KwShellVtxToPlgTableEntry> entries;
};

// One distinct edge: its two ends as first entered (earlier, later), the
// polygons that use it, its links in the table-wide chain, and the next
// record whose edge has the same key (a different edge whose vertex keys
// add up to the same sum).
struct KwShellEdgToPlgTableEdge {
    KwShellVtxHandle vtHd[2];
    KwArray<KwShellPlgHandle, 2> plHd;
    KwShellEdgToPlgTableEdge *prev;
    KwShellEdgToPlgTableEdge *next;
    KwListItem<KwShellEdgToPlgTableEdge> *sameKey;
};

// The records of one table in order of creation; items from the shared pool.
class KwShellEdgToPlgTableEdgeList : public KwListContainer<KwShellEdgToPlgTableEdge>
{
public:
    KwShellEdgToPlgTableEdgeList();
};

typedef KwListItem<KwShellEdgToPlgTableEdge> KwShellEdgToPlgTableRecord;

// The hash table holds, under each key, the first record of the key; the
// others follow it through their sameKey links in order of creation.
class KwShellEdgToPlgTable : public KwHashTable<KwShellEdgToPlgTableRecord *, KWSHELLSEARCH_BUCKET_SLOTS>
{
public:
    explicit KwShellEdgToPlgTable(int hashSize);
    ~KwShellEdgToPlgTable() override;  // the records go back to the pool
    KWRESULT CleanUp();
    KWRESULT AddPolygon(const KwShell &shell, KwShellPlgHandle plHd);
    // With the loop given (n handles) instead of read from the shell.
    KWRESULT AddPolygon(const KwShell &shell, KwShellPlgHandle plHd, int n, const KwShellVtxHandle *loop);
    KWRESULT AddEdgeUses(int n, const KwShellEdgeUse *sorted);
    KWRESULT DeletePolygon(const KwShell &shell, KwShellPlgHandle plHd);
    // The record joining the vertices of keys k1 and k2 (either order), or null.
    const KwShellEdgToPlgTableEdge *FindEdge(const KwShell &shell, unsigned k1, unsigned k2) const;
    const KwShellEdgToPlgTableEdge *FindEdge(const KwShell &shell, KwShellVtxHandle a,
                                             KwShellVtxHandle b) const;
    int CountEdges() const
    {
        return nEdge;
    }
    KWRESULT FindFirstEdge(const KwShellEdgToPlgTableEdge *&edge) const;
    KWRESULT FindNextEdge(const KwShellEdgToPlgTableEdge *&edge) const;  // null gives the first
    static KWRESULT GetEdgeVertices(KwShellVtxHandle &a, KwShellVtxHandle &b,
                                    const KwShellEdgToPlgTableEdge *edge);
    static const KwArray<KwShellPlgHandle, 2> *GetEdgePolygons(const KwShellEdgToPlgTableEdge *edge);
    KWRESULT SelfDiagnostic(const KwShell &shell) const;

private:
    KwShellEdgToPlgTableEdgeList records;  // given back in order of creation, so
                                           // the next table gets them in order too
    int nEdge;
    KwShellEdgToPlgTableEdge *firstEdge;
    KwShellEdgToPlgTableEdge *lastEdge;

    // The record of key whose edge the predicate accepts, or null.
    template <class Accept>
    KwShellEdgToPlgTableRecord *FindRecord(unsigned key, Accept accept) const;
    KWRESULT Enter(unsigned key, KwShellEdgToPlgTableRecord *r);
    void Leave(unsigned key, KwShellEdgToPlgTableRecord *r);
    KWRESULT AddPolygonToEdge(const KwShell &shell, KwShellPlgHandle plHd, KwShellVtxHandle a,
                              KwShellVtxHandle b);
    KWRESULT DeletePolygonFromEdge(const KwShell &shell, KwShellPlgHandle plHd, KwShellVtxHandle a,
                                   KwShellVtxHandle b, int edgeNo);
    KwShellEdgToPlgTableRecord *MakeRecord(unsigned key, KwShellPlgHandle plHd, KwShellVtxHandle a,
                                           KwShellVtxHandle b);
    void Chain(KwShellEdgToPlgTableEdge *edge);
    void Unchain(KwShellEdgToPlgTableEdge *edge);
    void FreeRecords();
};

// A vertex at the other end of an edge and the number of polygon edges
// joining the two. Pairs are equal when their vertices are.
struct KwShellVtxToEdgPair {
    KwShellVtxHandle vtHd;
    int nUse;
    bool operator==(const KwShellVtxToEdgPair &other) const
    {
        return vtHd == other.vtHd;
    }
};

typedef KwArray<KwShellVtxToEdgPair, 4> KwShellVtxToEdgList;

class KwShellVtxToEdgTable : public KwFixedLengthToMultiHashTable<KwShellVtxToEdgPair, 1, 4>
{
public:
    explicit KwShellVtxToEdgTable(int hashSize);
    KWRESULT AddEdge(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b);
    void AddJoins(int n, const KwShellJoinUse *sorted);
    KWRESULT DeleteEdge(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b);
    const KwShellVtxToEdgList *FindConnection(unsigned vtKey) const;  // null when none
    KWRESULT SelfDiagnostic(const KwShell &shell) const;

private:
    KwShellVtxToEdgList *Find(unsigned vtKey);
    static int FindPair(const KwShellVtxToEdgList *list, KwShellVtxHandle vtHd);
    KWRESULT Increment(unsigned key, KwShellVtxHandle other);
};

class KwShellSearchTable
{
public:
    KwShellSearchTable();  // hash size 1024
    explicit KwShellSearchTable(int hashSize);
    ~KwShellSearchTable();
    KwShellSearchTable(const KwShellSearchTable &) = delete;
    KwShellSearchTable &operator=(const KwShellSearchTable &) = delete;

    KWRESULT CleanUp();  // empties all five tables, keeps the hash size

    // The shell's upkeep calls these.
    KWRESULT AddVertex(const KwShell &shell, KwShellVtxHandle vtHd);
    KWRESULT DeleteVertex(const KwShell &shell, KwShellVtxHandle vtHd);
    // 1 when the polygon, vertex-to-polygon and edge-to-polygon tables all
    // succeeded; the vertex-to-edge table's result does not count.
    KWRESULT AddPolygon(const KwShell &shell, KwShellPlgHandle plHd);
    KWRESULT DeletePolygon(const KwShell &shell, KwShellPlgHandle plHd);
    // How the shell enters its polygons: as AddPolygon enters them, with the
    // loop each has now, but later. Every other call of the table but
    // AddVertex and CleanUp enters the waiting ones first, so nothing reads
    // the table before they are in (kwshellsearch.cpp).
    void QueuePolygon(const KwShell &shell, KwShellPlgHandle plHd);
    // The same with the search keys of the loop's vertices, slot by slot,
    // which the table then need not read from the vertices while every
    // waiting polygon came with them (KwShell::AddPolygons has them at hand).
    void QueuePolygon(const KwShell &shell, KwShellPlgHandle plHd, const unsigned *keys);
    void Settle() const;  // enters the queued polygons now

    KwShellVtxHandle VertexOfKey(const KwShell &shell, unsigned key) const;
    KwShellPlgHandle PolygonOfKey(const KwShell &shell, unsigned key) const;

    const KwShellVtxToPlgTableEntry *PolygonsOfVertex(const KwShell &shell, KwShellVtxHandle vtHd) const;
    KWRESULT PolygonsOfVertex(int &n, const KwShellPlgHandle *&plHd, const KwShell &shell,
                              KwShellVtxHandle vtHd) const;

    const KwArray<KwShellPlgHandle, 2> *PolygonsOfEdge(const KwShell &shell, KwShellVtxHandle a,
                                                       KwShellVtxHandle b) const;
    KWRESULT PolygonsOfEdge(int &n, const KwShellPlgHandle *&plHd, const KwShell &shell,
                            KwShellVtxHandle a, KwShellVtxHandle b) const;
    int CountPolygonsOfEdge(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b) const;
    const KwArray<KwShellPlgHandle, 2> *PolygonsOfEdge(const KwShell &shell, unsigned k1,
                                                       unsigned k2) const;
    KWRESULT PolygonsOfEdge(int &n, const KwShellPlgHandle *&plHd, const KwShell &shell, unsigned k1,
                            unsigned k2) const;
    int CountPolygonsOfEdge(const KwShell &shell, unsigned k1, unsigned k2) const;

    const KwShellVtxToEdgList *ConnectedVertices(const KwShell &shell, KwShellVtxHandle vtHd) const;
    KWRESULT ConnectedVertices(KwArray<KwShellVtxHandle, 16> &out, const KwShell &shell,
                               KwShellVtxHandle vtHd) const;

    // The polygon across edge n (vertex n to vertex n+1, the last edge back to
    // vertex 0) when exactly two polygons use that edge; else null.
    KwShellPlgHandle NeighborPolygonAtEdge(const KwShell &shell, KwShellPlgHandle plHd, int n) const;
    KwShellPlgHandle NeighborPolygonAcross(const KwShell &shell, KwShellPlgHandle plHd,
                                           KwShellVtxHandle a, KwShellVtxHandle b) const;
    KWBOOL AreNeighbors(const KwShell &shell, KwShellPlgHandle p1, KwShellPlgHandle p2) const;

    // Every polygon whose vertices are exactly the given ones, in any order
    // and rotation; 1 when one was found. Free attribute 4 of the vertices
    // and polygons it reads serves as a counter and is given back.
    KWRESULT PolygonsWithVertexSet(KwArray<KwShellPlgHandle, 16> &out, const KwShell &shell, int n,
                                   const KwShellVtxHandle vtHd[]) const;
    KWBOOL HasPolygonWithVertexSet(const KwShell &shell, int n, const KwShellVtxHandle vtHd[]) const;

    // The edge chain of the edge-to-polygon table.
    int CountEdges(const KwShell &shell) const;
    KWRESULT FindFirstEdge(const KwShell &shell, const KwShellEdgToPlgTableEdge *&edge) const;
    KWRESULT FindNextEdge(const KwShell &shell, const KwShellEdgToPlgTableEdge *&edge) const;
    KWRESULT GetEdgeVertices(const KwShell &shell, KwShellVtxHandle &a, KwShellVtxHandle &b,
                             const KwShellEdgToPlgTableEdge *edge) const;
    const KwArray<KwShellPlgHandle, 2> *GetEdgePolygons(const KwShell &shell,
                                                        const KwShellEdgToPlgTableEdge *edge) const;
    KWRESULT GetEdgeVertexKeys(const KwShell &shell, unsigned &k1, unsigned &k2,
                               const KwShellEdgToPlgTableEdge *edge) const;

    // All five diagnostics run, in the order vertex, vertex-to-edge, polygon,
    // vertex-to-polygon, edge-to-polygon; 1 only when all five pass.
    KWRESULT SelfDiagnostic(const KwShell &shell) const;

    const KwShellVtxToVtxTable &VertexTable() const
    {
        Settle();
        return vtxToVtx;
    }
    const KwShellVtxToEdgTable &VertexToEdgeTable() const
    {
        Settle();
        return vtxToEdg;
    }
    const KwShellPlgToPlgTable &PolygonTable() const
    {
        Settle();
        return plgToPlg;
    }
    const KwShellVtxToPlgTable &VertexToPolygonTable() const
    {
        Settle();
        return vtxToPlg;
    }
    const KwShellEdgToPlgTable &EdgeToPolygonTable() const
    {
        Settle();
        return edgToPlg;
    }

private:
    KwShellVtxToVtxTable vtxToVtx;
    KwShellVtxToEdgTable vtxToEdg;
    KwShellPlgToPlgTable plgToPlg;
    KwShellVtxToPlgTable vtxToPlg;
    KwShellEdgToPlgTable edgToPlg;

    // The polygons waiting to be entered, in the order they came, with their
    // loops as they came: polygon i's loop is waitingLoop from
    // waitingStart[i] up to waitingStart[i + 1] (or the end for the last).
    KwArray<KwShellPlgHandle, 16> waitingPlg;
    KwArray<int, 16> waitingStart;
    KwArray<KwShellVtxHandle, 64> waitingLoop;
    // The keys of waitingLoop's vertices; only while it is as long.
    KwArray<unsigned, 1> waitingKey;
    const KwShell *queueShell;

    KWRESULT Enter(const KwShell &shell, KwShellPlgHandle plHd, int n, const KwShellVtxHandle *loop);
    void EnterWaiting();
    void EnterWaitingOneByOne();
    KWRESULT EnterWaitingInBatch();
    void DropQueue();
};

// The shared pools of edge records and of vertex-to-polygon entries.
KwListAllocator<KwShellEdgToPlgTableEdge> &KwShellEdgeRecordPool();
KwListAllocator<KwShellVtxToPlgTableEntry> &KwShellVertexEntryPool();

#endif
