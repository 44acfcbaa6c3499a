#ifndef KW3DTREE_H
#define KW3DTREE_H

// Kw3dTree<T>: a KD tree of 3-D points, each carrying a value of T, that
// answers box queries. KwShell3dTree is the tree of a mesh's vertices whose
// values are vertex handles.
//
// Contract:
// - Built once and queried: no deletion, no rebalancing. A node's axis is its
//   depth modulo 3 (x, y, z, x, ...) and its own position is the split value:
//   points below it on that axis go to the first child, equal or above to the
//   second. Balance comes only from the insertion order, so callers insert in
//   random order (KwShell3dTree::Build shuffles with a generator of its own,
//   never the C library's, so a tree's shape is the same on every build).
// - Box queries are half-open on every axis: min <= p < max. The descent
//   enters both subtrees at a split value equal to a bound, so no point on a
//   bound is missed.
// - Queries and destruction use no recursion: a list-shaped tree cannot
//   overflow the call stack. The query stacks start in built-in buffers.
// - Nodes come from a pool (PreAllocateNode) while it lasts, then from the
//   heap one by one. A later PreAllocateNode gives a new pool for later
//   nodes; an earlier pool is freed at once when none of its nodes is in
//   use, else with the tree.
// - kw3dTreeNodeCount counts live nodes of every tree; a destruction that
//   takes it below 0 is reported ("Excessive killing of nodes!!") and changes
//   nothing. kw3dTreeVisitCount and kw3dTreeFoundCount count, for the life of
//   the program, the nodes visited by queries and the points found.
// - The destructor is not virtual: delete a tree through its own type.

#include <stddef.h>
#include <stdint.h>

#include <new>

#include "core/kwarray.h"
#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"
#include "geometry/kwbox.h"
#include "geometry/mesh/kwshellitem.h"
#include "geometry/kwvec.h"

extern int kw3dTreeNodeCount;
extern int kw3dTreeVisitCount;
extern int kw3dTreeFoundCount;

void Kw3dTreeCountNodeMade();
void Kw3dTreeCountNodeFreed();  // reports the count going below 0
// The query trace of a tree whose debug flag is 1, on standard output.
void Kw3dTreeTraceStart();
void Kw3dTreeTraceNode(int depth, const void *tree, const void *firstChild);
void Kw3dTreeTraceFirstChild();
void Kw3dTreeTraceEnd();
// The message of the template's own Enumerate.
void Kw3dTreeReportEnumerate();

template <class T>
class Kw3dTreeNode
{
public:
    int poolFlag;  // 1: part of a pool, never freed alone
    Kw3dTreeNode *child[2];  // below the split value, equal or above
    T value;
    KwVec3 position;

    Kw3dTreeNode() : poolFlag(0), value(), position(0.0, 0.0, 0.0)
    {
        child[0] = nullptr;
        child[1] = nullptr;
        Kw3dTreeCountNodeMade();
    }
    ~Kw3dTreeNode()
    {
        Kw3dTreeCountNodeFreed();
    }
    Kw3dTreeNode(const Kw3dTreeNode &) = delete;
    Kw3dTreeNode &operator=(const Kw3dTreeNode &) = delete;
};

template <class T>
class Kw3dTree
{
public:
    typedef Kw3dTreeNode<T> Node;

    int debug;  // 1: Traverse prints its trace

    Kw3dTree()
        : debug(0), root(nullptr), poolSize(0), poolUsed(0), pool(nullptr), outPosition(nullptr),
          outValue(nullptr)
    {
    }
    ~Kw3dTree();
    Kw3dTree(const Kw3dTree &) = delete;
    Kw3dTree &operator=(const Kw3dTree &) = delete;

    // Receives each point a query finds while no output array is attached.
    // The template's own version reports that it does nothing.
    virtual KWRESULT Enumerate(const KwVec3 &position, const T &value);

    // A pool of n nodes in one allocation; 0 (the pool as it was) when it
    // cannot be had or n is negative.
    KWRESULT PreAllocateNode(int n);
    // 0 when no node can be had; the tree is then unchanged.
    KWRESULT AddPoint(const KwVec3 &position, const T &value);
    // Every point with min <= p < max goes to the attached output arrays
    // (value first, then position), else to Enumerate. 0 when an output
    // array or a query stack could not grow, or Enumerate failed; the query
    // still visits the rest.
    KWRESULT Traverse(const KwVec3 &min, const KwVec3 &max);
    // Detaches the output arrays and traverses the box of two corners given
    // in any order, so that every point found goes to Enumerate.
    KWRESULT FindInBox(const KwVec3 &a, const KwVec3 &b);
    // Arrays that Traverse fills (null: none); neither is emptied here.
    void AttachOutput(KwArray<KwVec3> *positions, KwArray<T> *values)
    {
        outPosition = positions;
        outValue = values;
    }

protected:
    Node *root;
    int poolSize;
    int poolUsed;
    Node *pool;
    KwArray<KwVec3> *outPosition;  // not owned
    KwArray<T> *outValue;          // not owned

private:
    KwArray<Node *, 2> retiredPools;  // earlier pools with nodes in the tree

    Node *TakeNode(const KwVec3 &position, const T &value);
    void Link(Node *node);
    KWRESULT Deliver(const Node &node);
    void FreeNodes();
};

template <class T>
Kw3dTree<T>::~Kw3dTree()
{
    FreeNodes();
    delete[] pool;
    for (int i = 0; i < retiredPools.GetN(); ++i) {
        delete[] retiredPools[i];
    }
}

// Frees the heap nodes without a stack: a node with a first child is turned
// right until it has none, then it goes and its second child follows. Pool
// nodes are unlinked the same way and freed with their pool.
template <class T>
void Kw3dTree<T>::FreeNodes()
{
    Node *n = root;
    while (n != nullptr) {
        if (n->child[0] != nullptr) {
            Node *first = n->child[0];
            n->child[0] = first->child[1];
            first->child[1] = n;
            n = first;
        } else {
            Node *next = n->child[1];
            n->child[1] = nullptr;
            if (n->poolFlag != 1) {
                delete n;
            }
            n = next;
        }
    }
    root = nullptr;
}

template <class T>
KWRESULT Kw3dTree<T>::Enumerate(const KwVec3 &, const T &)
{
    Kw3dTreeReportEnumerate();
    return KWOK;
}

template <class T>
KWRESULT Kw3dTree<T>::PreAllocateNode(int n)
{
    if (n < 0) {
        return KWERR;
    }
    Node *fresh = nullptr;
    if (n > 0) {
        if ((size_t)n > SIZE_MAX / sizeof(Node)) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "Kw3dTree::PreAllocateNode()");
            return KWERR;
        }
        fresh = new (std::nothrow) Node[n];
        if (fresh == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "Kw3dTree::PreAllocateNode()");
            return KWERR;
        }
        for (int i = 0; i < n; ++i) {
            fresh[i].poolFlag = 1;
        }
    }
    if (pool != nullptr && poolUsed > 0 && retiredPools.Append(pool) != KWOK) {
        delete[] fresh;  // the old pool must stay findable for the destructor
        return KWERR;
    }
    if (pool != nullptr && poolUsed == 0) {
        delete[] pool;
    }
    pool = fresh;
    poolSize = n;
    poolUsed = 0;
    return KWOK;
}

template <class T>
Kw3dTreeNode<T> *Kw3dTree<T>::TakeNode(const KwVec3 &position, const T &value)
{
    Node *node;
    if (poolUsed < poolSize) {
        node = &pool[poolUsed++];
    } else {
        node = new (std::nothrow) Node;
        if (node == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "Kw3dTree::AddPoint()");
            return nullptr;
        }
    }
    node->position = position;
    node->value = value;
    return node;
}

template <class T>
void Kw3dTree<T>::Link(Node *node)
{
    if (root == nullptr) {
        root = node;
        return;
    }
    Node *at = root;
    for (int depth = 0;; ++depth) {
        int axis = depth % 3;
        int slot = node->position[axis] < at->position[axis] ? 0 : 1;
        if (at->child[slot] == nullptr) {
            at->child[slot] = node;
            return;
        }
        at = at->child[slot];
    }
}

template <class T>
KWRESULT Kw3dTree<T>::AddPoint(const KwVec3 &position, const T &value)
{
    Node *node = TakeNode(position, value);
    if (node == nullptr) {
        return KWERR;
    }
    Link(node);
    return KWOK;
}

template <class T>
KWRESULT Kw3dTree<T>::Deliver(const Node &node)
{
    if (outValue == nullptr && outPosition == nullptr) {
        return Enumerate(node.position, node.value);
    }
    KWRESULT res = KWOK;
    if (outValue != nullptr && outValue->Append(node.value) != KWOK) {
        res = KWERR;
    }
    if (outPosition != nullptr && outPosition->Append(node.position) != KWOK) {
        res = KWERR;
    }
    return res;
}

template <class T>
KWRESULT Kw3dTree<T>::Traverse(const KwVec3 &min, const KwVec3 &max)
{
    struct Step {
        const Node *node;
        int depth;
    };
    KWRESULT res = KWOK;
    KwArray<Step, 64> stack;
    stack.Append(Step{root, 0});
    if (debug == 1) {
        Kw3dTreeTraceStart();
    }
    while (stack.GetN() > 0) {
        Step step = stack[stack.GetN() - 1];
        stack.Resize(stack.GetN() - 1);
        const Node *node = step.node;
        if (node == nullptr) {
            continue;
        }
        ++kw3dTreeVisitCount;
        const KwVec3 &p = node->position;
        if (min.x() <= p.x() && p.x() < max.x() && min.y() <= p.y() && p.y() < max.y() &&
            min.z() <= p.z() && p.z() < max.z()) {
            ++kw3dTreeFoundCount;
            res = Deliver(*node) == KWOK ? res : KWERR;
        }
        int axis = step.depth % 3;
        double c = p[axis];
        if (debug == 1) {
            Kw3dTreeTraceNode(step.depth, this, node->child[0]);
        }
        // Both sides are entered at a split value equal to a bound; the
        // half-open test above decides on the point itself.
        if (c >= min[axis] && node->child[0] != nullptr &&
            stack.Append(Step{node->child[0], step.depth + 1}) != KWOK) {
            res = KWERR;
        }
        if (debug == 1) {
            Kw3dTreeTraceFirstChild();
        }
        if (max[axis] >= c && node->child[1] != nullptr &&
            stack.Append(Step{node->child[1], step.depth + 1}) != KWOK) {
            res = KWERR;
        }
    }
    if (debug == 1) {
        Kw3dTreeTraceEnd();
    }
    return res;
}

template <class T>
KWRESULT Kw3dTree<T>::FindInBox(const KwVec3 &a, const KwVec3 &b)
{
    outPosition = nullptr;
    outValue = nullptr;
    KwBoundingBoxMaker3 maker;
    maker.Begin(a);
    maker.Add(b);
    KwVec3 min, max;
    maker.Get(min, max);
    return Traverse(min, max);
}

// The tree of a mesh's vertices, built from all of them in shuffled order.
class KwShell;

class KwShell3dTree : public Kw3dTree<KwListItem<KwShellVertex> const *>
{
public:
    KwShell3dTree();
    KwShell3dTree(const KwShell3dTree &) = delete;
    KwShell3dTree &operator=(const KwShell3dTree &) = delete;

    // Appends the handle to the result array of the running FindInBox.
    KWRESULT Enumerate(const KwVec3 &position, const KwShellVtxHandle &value) override;

    // A pool of the vertex count, then every vertex in a shuffled order
    // (positions through the shell's matrix). The shuffle draws from a
    // generator of the tree's own with a fixed seed, so the same shell gives
    // the same tree on every run and build. Returns 1; 0 when a node could
    // not be had (the vertices added so far stay).
    KWRESULT Build(const KwShell &shell);
    KWRESULT AddVertex(const KwShell &shell, KwShellVtxHandle vtHd);
    // The handles of the vertices in the box of two corners (any order), in
    // visiting order; result is emptied first. 0 when it could not grow.
    KWRESULT FindInBox(KwArray<KwShellVtxHandle, 128> &result, const KwVec3 &a, const KwVec3 &b);

private:
    KwArray<KwShellVtxHandle, 128> *resultArray;  // only during FindInBox
};

#endif
