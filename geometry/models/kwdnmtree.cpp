// The end of a model read: the part tree from the child names, and the
// model's box over the first three states.

#include "geometry/models/kwdnm.h"

#include <string.h>

#include "geometry/kwbox.h"
#include "geometry/models/kwdnmlocal.h"
#include "geometry/models/kwshellvisualview.h"

namespace {

bool NamesChild(const KwArray<KwString> *names, const char *child)
{
    if (names == nullptr) {
        return false;
    }
    for (int i = 0; i < names->GetN(); ++i) {
        if (strcmp((*names)[i].GetArray(), child) == 0) {
            return true;
        }
    }
    return false;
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
            stack.Append(Level{at.node->GetChild(i), at.depth + 1});
        }
    }
    return height;
}

void RemoveChild(KwArray<KwDnmNode *, 1> &children, KwDnmNode *child)
{
    for (int i = 0; i < children.GetN(); ++i) {
        if (children[i] == child) {
            children.Delete(i);
            return;
        }
    }
}

}  // namespace

// A part has one parent: linked again, it leaves the children of the former
// one. Parents and children thus stay one tree, which the loop test over
// the parent chain keeps free of cycles.
void KwDynamicModel::LinkChild(KwDnmNode *parent, KwDnmNode *child)
{
    int depth = 0;
    for (KwDnmNode *up = parent; up != nullptr; up = up->parent, ++depth) {
        if (up == child) {
            KwPrintf("Loop in DNM file!\n");
            return;
        }
    }
    if (depth + SubtreeHeight(child) >= KWDNM_MAX_DEPTH) {
        KwPrintf("Parts are nested too deep in DNM file!\n");
        nestedTooDeep = 1;
        return;
    }
    if (child->parent != nullptr) {
        RemoveChild(child->parent->children, child);
    }
    child->parent = parent;
    parent->children.Append(child);
}

void KwDynamicModel::BuildTree()
{
    nestedTooDeep = 0;
    for (KwListItem<KwDnmNode> *p = nodes.FindNext(nullptr); p != nullptr; p = nodes.FindNext(p)) {
        p->element.parent = nullptr;
        p->element.children.Set(0, nullptr);
    }
    for (KwListItem<KwDnmNode> *p = nodes.FindNext(nullptr); p != nullptr; p = nodes.FindNext(p)) {
        for (KwListItem<KwDnmNode> *a = nodes.FindNext(nullptr); a != nullptr; a = nodes.FindNext(a)) {
            if (NamesChild(p->element.childNames, a->element.GetName())) {
                LinkChild(&p->element, &a->element);
            }
        }
    }
    roots.Set(0, nullptr);
    for (KwListItem<KwDnmNode> *p = nodes.FindNext(nullptr); p != nullptr; p = nodes.FindNext(p)) {
        if (p->element.parent == nullptr) {
            roots.Append(&p->element);
        }
    }
    // Files without a version have one root: the others go under the first.
    for (int i = roots.GetN() - 1; version == 0 && i >= 1; --i) {
        KwDnmNode *first = roots[0];
        if (1 + SubtreeHeight(roots[i]) >= KWDNM_MAX_DEPTH) {
            KwPrintf("Parts are nested too deep in DNM file!\n");
            nestedTooDeep = 1;
            continue;
        }
        first->children.Append(roots[i]);
        roots[i]->parent = first;
        roots.Delete(i);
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
