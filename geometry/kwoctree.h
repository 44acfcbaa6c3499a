#ifndef KWOCTREE_H
#define KWOCTREE_H

// KwOctree<T>: an octree over an axis-aligned box (its domain) with one value
// per node, refined only where polygons pass. KwShellOctree classifies space
// against a closed mesh with it (KwShell::MakeOctree builds one).
//
// Contract:
// - Child index = x + 2y + 4z, each bit 1 for the upper half of the node's
//   box along that axis. Nodes keep no boxes: every walk computes them from
//   the domain down.
// - SubdivideByPolygon splits every leaf the polygon touches down to the
//   given depth; the deepest touched nodes get the leaf value, new children
//   the child value. "Touches": a vertex lies in the node's box widened by
//   KwTolerance, or the polygon interferes with one of the box's six faces.
//   A polygon on the plane between two children therefore touches both.
// - FindLeaf takes a point within KwTolerance of the box; at a centre it
//   goes to the upper half (a point at a node's centre lands in child 7).
// - Traverse visits parent first, children in index order, and stops at the
//   first TraverseFunc that does not return 1.
// - Recursion follows the tree's depth, which is the depth given to the
//   subdivision; the spreading of KwShellOctree is bounded by its budget.
// - SetDomain replaces any old tree with a single root leaf.
// - KwShellOctree, as KwShell::MakeOctree builds it: the leaves the mesh's
//   polygons reach at full depth are boundary (2); every other leaf gets
//   inside (0) or outside (1) from one inside test of the mesh per region
//   that the spreading (across faces, stopped by boundary leaves) reaches.
//   CheckInsideSolid is one descent; it answers boundary within about a
//   leaf's size of the surface and outside off the domain. The octree refers
//   to its shell and must not outlive it.

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "core/kwresult.h"
#include "geometry/kwbox.h"
#include "geometry/kwcollision.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwvec.h"

class KwShell;
class KwShellRayIndex;

// The polygon set as the tester's polygon 1 touches the box (see above).
KWBOOL KwOctreePolygonTouchesBox(KwCollisionOfPolygon &tester, const KwVec3 &min, const KwVec3 &max);
// The box of child index (0..7) of the node box min-max.
void KwOctreeChildBox(KwVec3 &cmin, KwVec3 &cmax, const KwVec3 &min, const KwVec3 &max, int index);
void KwOctreeReportNoDomain();
void KwOctreeReportLowMemory();
void KwOctreeReportTraverseFunc();

template <class T>
class KwOctreeNode
{
public:
    T value;
    KwOctreeNode *children;  // eight, or null for a leaf
    KwOctreeNode *parent;    // null for the root

    KwOctreeNode() : value(), children(nullptr), parent(nullptr)
    {
    }
    ~KwOctreeNode()
    {
        DeleteChildren();
    }
    KwOctreeNode(const KwOctreeNode &) = delete;
    KwOctreeNode &operator=(const KwOctreeNode &) = delete;

    bool IsLeaf() const
    {
        return children == nullptr;
    }
    // 0 and nothing done for a leaf.
    KWRESULT DeleteChildren()
    {
        if (children == nullptr) {
            return KWERR;
        }
        delete[] children;
        children = nullptr;
        return KWOK;
    }
    // The index bits of child among this node's children; 0 when it is none.
    KWRESULT ChildIndexOf(int &x, int &y, int &z, const KwOctreeNode *child) const
    {
        for (int i = 0; children != nullptr && i < 8; ++i) {
            if (&children[i] == child) {
                x = i & 1;
                y = (i >> 1) & 1;
                z = (i >> 2) & 1;
                return KWOK;
            }
        }
        return KWERR;
    }
    // The node's box is min-max; tester holds the polygon as its polygon 1.
    // 0 when a split found no memory (the splits made so far stay).
    KWRESULT SubdivideByPolygon(const KwVec3 &min, const KwVec3 &max, KwCollisionOfPolygon &tester, int depth,
                                const T &leafValue, const T &childValue);
    // The leaf under this node (box min-max) that holds the point, with its
    // box; null when the point lies outside the box.
    KwOctreeNode *FindLeaf(KwVec3 &leafMin, KwVec3 &leafMax, const KwVec3 &p, const KwVec3 &min,
                           const KwVec3 &max);
    KwOctreeNode *FindLeaf(const KwVec3 &p, const KwVec3 &min, const KwVec3 &max)
    {
        KwVec3 lmin, lmax;
        return FindLeaf(lmin, lmax, p, min, max);
    }

private:
    KWRESULT Split(const T &childValue);
};

template <class T>
KWRESULT KwOctreeNode<T>::Split(const T &childValue)
{
    children = new (std::nothrow) KwOctreeNode[8];
    if (children == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwOctreeNode::SubdivideByPolygon()");
        KwOctreeReportLowMemory();
        return KWERR;
    }
    for (int i = 0; i < 8; ++i) {
        children[i].value = childValue;
        children[i].parent = this;
    }
    return KWOK;
}

template <class T>
KWRESULT KwOctreeNode<T>::SubdivideByPolygon(const KwVec3 &min, const KwVec3 &max, KwCollisionOfPolygon &tester,
                                             int depth, const T &leafValue, const T &childValue)
{
    if (KwOctreePolygonTouchesBox(tester, min, max) != KWTRUE) {
        return KWOK;
    }
    if (depth <= 0) {
        value = leafValue;  // an inner node keeps its children
        return KWOK;
    }
    if (children == nullptr && Split(childValue) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < 8; ++i) {
        KwVec3 cmin, cmax;
        KwOctreeChildBox(cmin, cmax, min, max, i);
        if (children[i].SubdivideByPolygon(cmin, cmax, tester, depth - 1, leafValue, childValue) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

template <class T>
KwOctreeNode<T> *KwOctreeNode<T>::FindLeaf(KwVec3 &leafMin, KwVec3 &leafMax, const KwVec3 &p, const KwVec3 &min,
                                           const KwVec3 &max)
{
    if (KwIsInsideBox3(p, min, max) != KWTRUE) {
        return nullptr;
    }
    KwOctreeNode *node = this;
    KwVec3 nmin = min, nmax = max;
    while (node->children != nullptr) {
        KwVec3 c = (nmin + nmax) * 0.5;
        int index = (p.x() >= c.x() ? 1 : 0) + (p.y() >= c.y() ? 2 : 0) + (p.z() >= c.z() ? 4 : 0);
        KwVec3 cmin, cmax;
        KwOctreeChildBox(cmin, cmax, nmin, nmax, index);
        nmin = cmin;
        nmax = cmax;
        node = &node->children[index];
    }
    leafMin = nmin;
    leafMax = nmax;
    return node;
}

template <class T>
class KwOctree
{
public:
    typedef KwOctreeNode<T> Node;

    KwOctree() : min(0.0, 0.0, 0.0), max(0.0, 0.0, 0.0), root(nullptr)
    {
    }
    virtual ~KwOctree()
    {
        delete root;
    }
    KwOctree(const KwOctree &) = delete;
    KwOctree &operator=(const KwOctree &) = delete;

    // Called by Traverse for each visited node with mode and extra passed
    // through; a result other than 1 stops the traversal. The template's own
    // version reports that it must be overridden and returns 1.
    virtual KWRESULT TraverseFunc(Node *node, const KwVec3 &nodeMin, const KwVec3 &nodeMax, int mode, int extra);

    // A root leaf of the initial value over the domain min-max (an old tree
    // is deleted); 0 when the root cannot be had.
    KWRESULT SetDomain(const KwVec3 &min, const KwVec3 &max, const T &initial);
    // 0 without a domain ("Domain is not set.") or when out of memory.
    KWRESULT SubdivideByPolygon(int n, const KwVec3 v[], int depth, const T &leafValue, const T &childValue);
    // Visits node (box nodeMin-nodeMax) and everything under it; with
    // leavesOnly 1 only the leaves go to TraverseFunc. 0 when it was stopped.
    KWRESULT Traverse(int leavesOnly, Node *node, const KwVec3 &nodeMin, const KwVec3 &nodeMax, int mode, int extra);
    Node *FindLeaf(KwVec3 &leafMin, KwVec3 &leafMax, const KwVec3 &p)
    {
        return root == nullptr ? nullptr : root->FindLeaf(leafMin, leafMax, p, min, max);
    }
    Node *FindLeaf(const KwVec3 &p)
    {
        KwVec3 lmin, lmax;
        return FindLeaf(lmin, lmax, p);
    }
    void ClearTree()  // no root afterwards
    {
        delete root;
        root = nullptr;
    }
    void ClearTreeAndDomain()
    {
        ClearTree();
        min.Set(0.0, 0.0, 0.0);
        max.Set(0.0, 0.0, 0.0);
    }
    Node *GetRoot()
    {
        return root;
    }
    void GetDomain(KwVec3 &dmin, KwVec3 &dmax) const
    {
        dmin = min;
        dmax = max;
    }

protected:
    KwVec3 min, max;
    Node *root;
};

template <class T>
KWRESULT KwOctree<T>::TraverseFunc(Node *, const KwVec3 &, const KwVec3 &, int, int)
{
    KwOctreeReportTraverseFunc();
    return KWOK;
}

template <class T>
KWRESULT KwOctree<T>::SetDomain(const KwVec3 &dmin, const KwVec3 &dmax, const T &initial)
{
    ClearTree();
    root = new (std::nothrow) Node;
    if (root == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwOctree::SetDomain()");
        return KWERR;
    }
    root->value = initial;
    min = dmin;
    max = dmax;
    return KWOK;
}

template <class T>
KWRESULT KwOctree<T>::SubdivideByPolygon(int n, const KwVec3 v[], int depth, const T &leafValue, const T &childValue)
{
    if (root == nullptr) {
        KwOctreeReportNoDomain();
        return KWERR;
    }
    KwCollisionOfPolygon tester;
    tester.SetPolygon1(n, v);
    return root->SubdivideByPolygon(min, max, tester, depth, leafValue, childValue);
}

template <class T>
KWRESULT KwOctree<T>::Traverse(int leavesOnly, Node *node, const KwVec3 &nodeMin, const KwVec3 &nodeMax, int mode,
                               int extra)
{
    if (node == nullptr) {
        return KWOK;
    }
    if ((leavesOnly != 1 || node->IsLeaf()) && TraverseFunc(node, nodeMin, nodeMax, mode, extra) != KWOK) {
        return KWERR;
    }
    for (int i = 0; node->children != nullptr && i < 8; ++i) {
        KwVec3 cmin, cmax;
        KwOctreeChildBox(cmin, cmax, nodeMin, nodeMax, i);
        if (Traverse(leavesOnly, &node->children[i], cmin, cmax, mode, extra) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

// Space classified against a closed mesh: boundary (2) where the mesh's
// polygons refined the tree, inside (0) or outside (1) elsewhere.
class KwShellOctree : public KwOctree<KWSIDE>
{
public:
    int nInsideTest;    // inside tests made by the classification
    int nPropagation;   // leaves classified by spreading
    const KwShell *shell;
    // The index the inside tests go through while MakeOctree classifies;
    // null otherwise, and the tests ask the shell.
    const KwShellRayIndex *rayIndex;

    KwShellOctree();
    ~KwShellOctree() override;

    // With mode -1: an undetermined leaf gets the mesh's inside test of its
    // centre, which then spreads to undetermined neighbours. Any other mode
    // returns 0, which stops the traversal.
    KWRESULT TraverseFunc(Node *node, const KwVec3 &nodeMin, const KwVec3 &nodeMax, int mode, int extra) override;
    // The value of the leaf holding the point; outside (1) off the domain.
    KWSIDE CheckInsideSolid(const KwVec3 &p);

    // One step of the spreading: direction has one component +1 or -1.
    void PropagateToNeighbor(Node *node, const int direction[3], KWSIDE value, int budget);
    void PropagateIntoNode(Node *node, const int direction[3], KWSIDE value, int budget);
};

#endif
