// The end of a model read: the part tree from the child names, and the
// model's box over the first three states.

#include "geometry/models/kwdnm.h"

#include <string.h>

#include <algorithm>
#include <functional>

#include "core/kwreadtext.h"
#include "core/kwsort.h"
#include "geometry/kwbox.h"
#include "geometry/models/kwdnmlocal.h"
#include "geometry/models/kwshellvisualview.h"

namespace {

// The parts sorted by name, equal names in node-list order, so that the
// parts a child name links are found by one binary search instead of a
// walk over every part.
class KwDnmNameIndex
{
public:
    // 0 when memory ran out.
    KWRESULT Build(const KwArray<KwDnmNode *, 1> &parts)
    {
        int n = parts.GetN();
        if (names.Alloc(n, 0) != KWOK || order.Alloc(n, 0) != KWOK || takenBy.Alloc(n, 0) != KWOK) {
            return KWERR;
        }
        for (int i = 0; i < n; ++i) {
            names[i] = parts[i]->GetName();
            order[i] = i;
            takenBy[i] = -1;
        }
        KwQuickSortString(n, names.GetArray(), order.GetArray(), 0);
        for (int first = 0, last; first < n; first = last) {
            for (last = first + 1; last < n && strcmp(names[last], names[first]) == 0; ++last) {
            }
            KwQuickSort(last - first, order.GetArray() + first, nullptr);
        }
        return KWOK;
    }

    // Appends to out, in node-list order within one name, the parts named
    // name, unless the run of that name was already taken by the same
    // parent: a part named twice among the child names is linked once.
    KWRESULT AppendNamed(KwArray<int, 16> &out, const char *name, int parent)
    {
        int first = Take(name, parent);
        for (int i = first; i >= 0 && i < names.GetN() && strcmp(names[i], name) == 0; ++i) {
            if (out.Append(order[i]) != KWOK) {
                return KWERR;
            }
        }
        return KWOK;
    }

    // How many parts the parent's child names link, each name once, found
    // without walking the runs; the runs count as taken afterwards.
    long long CountNamed(const KwArray<KwString> *childNames, int parent)
    {
        long long count = 0;
        for (int c = 0; childNames != nullptr && c < childNames->GetN(); ++c) {
            const char *name = (*childNames)[c].GetArray();
            int first = Take(name, parent);
            count += first >= 0 ? Bound(name, true) - first : 0;
        }
        return count;
    }

    void ForgetTaken()
    {
        for (int i = 0; i < takenBy.GetN(); ++i) {
            takenBy[i] = -1;
        }
    }

private:
    KwArray<const char *, 1> names;
    KwArray<int, 1> order;    // node-list position of each sorted name
    KwArray<int, 1> takenBy;  // per run start: the last parent that took it

    // The first sorted position of a name (after its last with past set).
    int Bound(const char *name, bool past) const
    {
        int lo = 0, hi = names.GetN();
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            int order = strcmp(names[mid], name);
            if (order < 0 || (past && order == 0)) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return lo;
    }

    // The first sorted position of the run of a name, marked as taken by
    // the parent; -1 when no part has the name or the parent took it already.
    int Take(const char *name, int parent)
    {
        int first = Bound(name, false);
        if (first >= names.GetN() || strcmp(names[first], name) != 0 || takenBy[first] == parent) {
            return -1;
        }
        takenBy[first] = parent;
        return first;
    }
};

}  // namespace

// The parts from one part up to its root: the parts that cannot become its
// children (that would close a loop), found by a binary search; their number
// is the part's depth. Linking children under the part changes none of them.
class KwDnmChain
{
public:
    KWRESULT Build(const KwDnmNode *top)
    {
        parts.Set(0, nullptr);
        for (const KwDnmNode *up = top; up != nullptr; up = up->GetParent()) {
            if (parts.Append(up) != KWOK) {
                return KWERR;
            }
        }
        std::sort(parts.GetArray(), parts.GetArray() + parts.GetN(), std::less<const KwDnmNode *>());
        return KWOK;
    }
    bool Holds(const KwDnmNode *node) const
    {
        return std::binary_search(parts.GetArray(), parts.GetArray() + parts.GetN(), node,
                                  std::less<const KwDnmNode *>());
    }
    int Depth() const
    {
        return parts.GetN();
    }

private:
    KwArray<const KwDnmNode *, 16> parts;
};

namespace {

// A part moved to another parent stays in the children array of the former
// one until the tree is finished (removing it there at once would cost the
// length of that array at every move); a child counts only where its parent
// pointer agrees.
bool IsChildOf(const KwDnmNode *child, const KwDnmNode *node)
{
    return child->GetParent() == node;
}

// Levels below the part: 0 for a part without children. The walk keeps its
// own stack, so a deep tree cannot exhaust the call stack.
int SubtreeHeight(KwDnmNode *top)
{
    struct Level {
        KwDnmNode *node;
        int depth;
    };
    KwArray<Level, 16> stack;
    stack.Append(Level{top, 0});
    int height = 0;
    while (stack.GetN() > 0) {
        Level at = stack[stack.GetN() - 1];
        stack.Delete(stack.GetN() - 1);
        height = at.depth > height ? at.depth : height;
        for (int i = 0; i < at.node->CountChildren(); ++i) {
            KwDnmNode *child = at.node->GetChild(i);
            if (IsChildOf(child, at.node)) {
                stack.Append(Level{child, at.depth + 1});
            }
        }
    }
    return height;
}

// Keeps the children whose parent pointer names the part, in their order.
void DropMovedChildren(KwDnmNode *node, KwArray<KwDnmNode *, 1> &children)
{
    int kept = 0;
    for (int i = 0; i < children.GetN(); ++i) {
        if (IsChildOf(children[i], node)) {
            children[kept++] = children[i];
        }
    }
    children.Resize(kept);
}

}  // namespace

// A part has one parent: linked again, it leaves the children of the former
// one. Parents and children thus stay one tree, which the loop test over
// the parent's chain keeps free of cycles. A link that would close a loop is
// skipped and counted; one that would nest too deep is skipped and marked.
void KwDynamicModel::LinkChild(KwDnmNode *parent, const KwDnmChain &chain, KwDnmNode *child, int &loops)
{
    if (chain.Holds(child)) {
        ++loops;
        return;
    }
    if (chain.Depth() + SubtreeHeight(child) >= KWDNM_MAX_DEPTH) {
        nestedTooDeep = 1;
        return;
    }
    child->parent = parent;
    parent->children.Append(child);
}

// For every part P in node-list order, every part whose name is among P's
// child names is linked under P, those parts taken in node-list order. The
// links are counted first: a model whose names would make more than
// KWDNM_MAX_LINKS of them (thousands of parts of one name, each naming that
// name) is refused before any is made.
void KwDynamicModel::LinkNamedChildren(const KwArray<KwDnmNode *, 1> &parts)
{
    KwDnmNameIndex index;
    if (index.Build(parts) != KWOK) {
        return;
    }
    long long links = 0;
    for (int p = 0; p < parts.GetN() && links <= KWDNM_MAX_LINKS; ++p) {
        links += index.CountNamed(parts[p]->childNames, p);
    }
    if (links > KWDNM_MAX_LINKS) {
        KwReadError("The child names link parts more than %d times; refused.", KWDNM_MAX_LINKS);
        tooManyLinks = 1;
        return;
    }
    index.ForgetTaken();
    int loops = 0;
    KwArray<int, 16> named;
    KwDnmChain chain;
    for (int p = 0; p < parts.GetN(); ++p) {
        const KwArray<KwString> *childNames = parts[p]->childNames;
        named.Set(0, nullptr);
        for (int c = 0; childNames != nullptr && c < childNames->GetN(); ++c) {
            index.AppendNamed(named, (*childNames)[c].GetArray(), p);
        }
        KwQuickSort(named.GetN(), named.GetArray(), nullptr);
        if (named.GetN() > 0 && chain.Build(parts[p]) != KWOK) {
            break;  // out of memory: the links made so far stay
        }
        for (int k = 0; k < named.GetN(); ++k) {
            LinkChild(parts[p], chain, parts[named[k]], loops);
        }
    }
    for (int p = 0; p < parts.GetN(); ++p) {
        DropMovedChildren(parts[p], parts[p]->children);
    }
    if (loops > 0) {
        KwPrintf("Loop in DNM file!\n");
    }
}

// Each kind of skipped link is reported once for the whole tree: a model
// whose names loop or nest over and over says so once, not for every pair.
void KwDynamicModel::BuildTree()
{
    nestedTooDeep = 0;
    tooManyLinks = 0;
    KwArray<KwDnmNode *, 1> parts;
    for (KwListItem<KwDnmNode> *p = nodes.FindNext(nullptr); p != nullptr; p = nodes.FindNext(p)) {
        p->element.parent = nullptr;
        p->element.children.Set(0, nullptr);
        parts.Append(&p->element);
    }
    LinkNamedChildren(parts);
    roots.Set(0, nullptr);
    for (int p = 0; p < parts.GetN(); ++p) {
        if (parts[p]->parent == nullptr) {
            roots.Append(parts[p]);
        }
    }
    // Files without a version have one root: the others go under the first.
    for (int i = roots.GetN() - 1; version == 0 && i >= 1; --i) {
        KwDnmNode *first = roots[0];
        if (1 + SubtreeHeight(roots[i]) >= KWDNM_MAX_DEPTH) {
            nestedTooDeep = 1;
            continue;
        }
        first->children.Append(roots[i]);
        roots[i]->parent = first;
        roots.Delete(i);
    }
    if (nestedTooDeep == 1) {
        KwPrintf("Parts are nested too deep in DNM file!\n");
    }
}

namespace {

// Adds the corners of every part's mesh box, placed through the tree.
void AddPlacedBoxes(KwBoundingBoxMaker3 &maker, const KwDnmNode &node, const KwMatrix4x4 &parentMatrix)
{
    KwMatrix4x4 m(parentMatrix);
    node.MultiplyTransform(m);
    KwVec3 min, max, corner[8];
    node.BoundingBox(min, max);
    KwBoxCorners(corner, min, max);
    for (const KwVec3 &c : corner) {
        KwVec3 placed;
        maker.Add(m.Transform(placed, c, 1.0));
    }
    for (int i = 0; i < node.CountChildren(); ++i) {
        AddPlacedBoxes(maker, *node.GetChild(i), m);
    }
}

}  // namespace

void KwDynamicModel::ComputeBoundingBox()
{
    KwBoundingBoxMaker3 maker;
    maker.Initialize();
    for (int state = 0; state < 3; ++state) {
        SetState(state);
        for (int i = 0; i < roots.GetN(); ++i) {
            AddPlacedBoxes(maker, *roots[i], KwMatrix4x4());
        }
    }
    maker.Get(boxMin, boxMax);
}
