// The edge list of a mesh: building, hashing by end keys and lookup by id.

#include "geometry/mesh/kwshelledge.h"

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "geometry/mesh/kwshell.h"

// Gathers the distinct edges of a mesh so that they can be found by their two end vertices or by
// id. Each edge is one record in a chain that owns it, and the hash buckets only point to these
// records. Build must come before any lookup, because it sets the shell through which the vertex
// keys are read and caches the chain for access by id.
KwShellEdgeList::KwShellEdgeList() : nEdge(0), bucket(nullptr), chain(nullptr), shell(nullptr)
{
    // The buckets live on the heap: 16384 arrays are too large for the stack
    // frames that make a list for one query.
    bucket = KwNewArray<KwArray<KwShellEdge *, 1> >(NUM_BUCKET);
}

KwShellEdgeList::~KwShellEdgeList()
{
    Chain::DeleteList(chain);
    delete[] bucket;
}

KWRESULT KwShellEdgeList::CleanUp()
{
    if (bucket != nullptr) {
        // The buckets are only emptied, not freed, so the list can be built again.
        for (int i = 0; i < NUM_BUCKET; ++i) {
            bucket[i].Set(0, nullptr);
        }
    }
    Chain::DeleteList(chain);
    chain = nullptr;
    nEdge = 0;
    shell = nullptr;
    return KWOK;
}

KWRESULT KwShellEdgeList::Build(const KwShell &sh)
{
    // LookUpEdge reads the vertex keys through this pointer and fails while it is null, so it is
    // set before the walk.
    shell = &sh;
    for (KwShellPlgHandle plHd = sh.GetNextPolygon(nullptr); plHd != nullptr;
         plHd = sh.GetNextPolygon(plHd)) {
        int n = sh.PolygonVertexCount(plHd);
        const KwShellVtxHandle *loop = sh.PolygonVertices(plHd);
        for (int i = 0; i < n; ++i) {
            KwShellVtxHandle a = loop[i];
            // The modulo closes the loop: with n = 4 the last edge runs from loop[3] to loop[0].
            KwShellVtxHandle b = loop[(i + 1) % n];
            const KwShellEdge *found;
            // Neighbours with the same orientation run along a shared edge in opposite directions,
            // so both are accepted as the same edge.
            if (LookUpEdge(found, a, b, 1) == KWOK) {
                const_cast<KwShellEdge *>(found)->plHd.Append(plHd);
            } else if (AddEdge(a, b, plHd, sh) != KWOK) {
                KwVerbosePrintf("KwShellEdgeList::Build()\n");
                KwVerbosePrintf("  Failed to add a new edge\n");
            }
        }
    }
    // Done last, when the chain has stopped growing, for the lookups by id.
    Chain::Encache(chain);
    return KWOK;
}

KWRESULT KwShellEdgeList::AddEdge(KwShellVtxHandle a, KwShellVtxHandle b, KwShellPlgHandle plHd,
                                  const KwShell &sh)
{
    Chain *node = new (std::nothrow) Chain;
    if (node == nullptr || bucket == nullptr) {
        delete node;
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShell::AddEdge()");
        return KWERR;
    }
    KwShellEdge &edge = node->element;
    edge.id = nEdge;
    edge.vtHd[0] = a;
    edge.vtHd[1] = b;
    // The bucket comes from the sum of the keys, so a-b and b-a land in the same one: keys 3 and
    // 16390 give 16393, which masks to 9.
    KwArray<KwShellEdge *, 1> &slot = bucket[BucketOf(sh.GetVertexSearchKey(a), sh.GetVertexSearchKey(b))];
    if (edge.plHd.Set(1, &plHd) != KWOK || slot.Append(&edge) != KWOK) {
        delete node;
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShell::AddEdge()");
        return KWERR;
    }
    // The node joins the chain and the count rises only when nothing can fail any more. Ids thus
    // have no gaps and equal the position in the chain, which Seek depends on.
    chain = Chain::Append(chain, node);
    ++nEdge;
    return KWOK;
}

KWRESULT KwShellEdgeList::LookUpEdge(const KwShellEdge *&edge, KwShellVtxHandle a, KwShellVtxHandle b,
                                     int eitherDirection) const
{
    edge = nullptr;
    if (shell == nullptr || bucket == nullptr) {
        return KWERR;
    }
    unsigned ka = shell->GetVertexSearchKey(a);
    unsigned kb = shell->GetVertexSearchKey(b);
    const KwArray<KwShellEdge *, 1> &slot = bucket[BucketOf(ka, kb)];
    for (int i = 0; i < slot.GetN(); ++i) {
        unsigned k0 = shell->GetVertexSearchKey(slot[i]->vtHd[0]);
        unsigned k1 = shell->GetVertexSearchKey(slot[i]->vtHd[1]);
        // Different key pairs can share a bucket, so both ends are compared.
        if ((k0 == ka && k1 == kb) || (eitherDirection == 1 && k0 == kb && k1 == ka)) {
            edge = slot[i];
            return KWOK;
        }
    }
    return KWERR;
}

KWRESULT KwShellEdgeList::GetEdgeId(int &id, KwShellVtxHandle a, KwShellVtxHandle b,
                                    int eitherDirection) const
{
    const KwShellEdge *edge;
    if (LookUpEdge(edge, a, b, eitherDirection) != KWOK) {
        id = -1;
        return KWERR;
    }
    id = edge->id;
    return KWOK;
}

KwShellEdgeList::Chain *KwShellEdgeList::Seek(int id) const
{
    return Chain::Seek(chain, id);
}

KWRESULT KwShellEdgeList::GetEdge(KwShellVtxHandle &a, KwShellVtxHandle &b, int id) const
{
    const Chain *node = Seek(id);
    if (node == nullptr) {
        KwVerbosePrintf("KwShellEdgeList::GetEdge()\n");
        KwVerbosePrintf("  Edge not found\n");
        return KWERR;
    }
    a = node->element.vtHd[0];
    b = node->element.vtHd[1];
    return KWOK;
}

const KwShellEdge *KwShellEdgeList::GetEdgeRecord(int id) const
{
    const Chain *node = Seek(id);
    return node != nullptr ? &node->element : nullptr;
}
