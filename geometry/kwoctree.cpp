/*
 * Builds a tree of boxes that tells on which side of a mesh a point lies. KwShell::MakeOctree sets
 * the domain, refines the tree polygon by polygon through the box contact test, then walks the
 * leaves. A leaf still undetermined gets an inside test at its centre, and the answer floods
 * across faces to undetermined neighbours, sparing them a test of their own. Refinement has to be
 * finished before the walk, since boundary leaves are what stops the flood.
 */
#include "geometry/kwoctree.h"

#include "geometry/kwbox.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellrayindex.h"

// Both siblings compute their common plane as min + half * 1, so their boxes meet without a gap.
// Index 5 (binary 101) of a box 0..8 on each axis gives x 4..8, y 0..4, z 4..8.
void KwOctreeChildBox(KwVec3 &cmin, KwVec3 &cmax, const KwVec3 &min, const KwVec3 &max, int index)
{
    for (int axis = 0; axis < 3; ++axis) {
        double half = (max[axis] - min[axis]) / 2.0;
        int bit = (index >> axis) & 1;
        cmin[axis] = min[axis] + half * bit;
        cmax[axis] = min[axis] + half * (bit + 1);
    }
}

// The faces as quadrilaterals of the corners 0 (min x, min y, min z), 1 (max
// x), 2 (max x, max y), 3 (max y), then 4..7 the same at max z.
KWBOOL KwOctreePolygonTouchesBox(KwCollisionOfPolygon &tester, const KwVec3 &min, const KwVec3 &max)
{
    // A polygon wholly inside the box crosses none of its faces, so only this pass over the
    // vertices finds it.
    const KwVec3 *v = tester.Polygon1Vertices();
    for (int i = 0; i < tester.Polygon1VertexCount(); ++i) {
        if (KwIsInsideBox3(v[i], min, max) == KWTRUE) {
            return KWTRUE;
        }
    }
    const KwVec3 corner[8] = {
        KwVec3(min.x(), min.y(), min.z()), KwVec3(max.x(), min.y(), min.z()), KwVec3(max.x(), max.y(), min.z()),
        KwVec3(min.x(), max.y(), min.z()), KwVec3(min.x(), min.y(), max.z()), KwVec3(max.x(), min.y(), max.z()),
        KwVec3(max.x(), max.y(), max.z()), KwVec3(min.x(), max.y(), max.z())};
    static const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto &f : faces) {
        const KwVec3 quad[4] = {corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]]};
        // Only polygon 2 is replaced; polygon 1 stays set for the next box of the recursion.
        tester.SetPolygon2(4, quad);
        if (tester.TestInterference() == KWTRUE) {
            return KWTRUE;
        }
    }
    return KWFALSE;
}

void KwOctreeReportNoDomain()
{
    KwVerbosePrintf("KwOctree::SubdivideByPolygon()\n");
    KwVerbosePrintf("  Domain is not set.\n");
}

void KwOctreeReportLowMemory()
{
    KwVerbosePrintf("KwOctreeNode::SubdivideByPolygon()\n");
    KwVerbosePrintf("  Low memory warning!\n");
}

void KwOctreeReportTraverseFunc()
{
    KwVerbosePrintf("KwOctree::TraverseFunc()\n");
    KwVerbosePrintf("  This function must be overrided.\n");
}

KwShellOctree::KwShellOctree() : nInsideTest(0), nPropagation(0), shell(nullptr), rayIndex(nullptr)
{
}

// The shell is not owned and stays alive; the base class deletes the nodes.
KwShellOctree::~KwShellOctree()
{
}

KWSIDE KwShellOctree::CheckInsideSolid(const KwVec3 &p)
{
    // Null stands for a tree without a root as well as for a point off the domain.
    Node *leaf = FindLeaf(p);
    return leaf == nullptr ? KWSIDE_OUTSIDE : leaf->value;
}

namespace {

// The six directions of the spreading, in the order it tries them.
const int kDirections[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

// The index of the neighbour of child (x, y, z) across direction, when it is
// a sibling; -1 when it lies outside the parent.
int SiblingIndex(int x, int y, int z, const int direction[3])
{
    // Child 1 is (1, 0, 0): a step along +y gives (1, 1, 0), sibling 3, while a step along +x
    // gives x = 2 and leaves the parent.
    int bits[3] = {x + direction[0], y + direction[1], z + direction[2]};
    for (int b : bits) {
        if (b < 0 || b > 1) {
            return -1;
        }
    }
    return bits[0] + 2 * bits[1] + 4 * bits[2];
}

// The four children on the face that looks back along direction, the face
// through which a spreading value arrives.
const int *FaceChildren(const int direction[3])
{
    // The rows follow the order of kDirections, so the two tables must change together. Moving
    // along +x enters through the children whose x bit is 0: 0, 4, 2, 6.
    static const int face[6][4] = {{0, 4, 2, 6}, {0, 4, 1, 5}, {0, 2, 1, 3},
                                   {1, 5, 3, 7}, {2, 6, 3, 7}, {4, 6, 5, 7}};
    for (int i = 0; i < 6; ++i) {
        if (direction[0] == kDirections[i][0] && direction[1] == kDirections[i][1] &&
            direction[2] == kDirections[i][2]) {
            return face[i];
        }
    }
    return nullptr;
}

}  // namespace

void KwShellOctree::PropagateToNeighbor(Node *node, const int direction[3], KWSIDE value, int budget)
{
    if (budget <= 0) {
        return;
    }
    int x, y, z;
    if (node->parent != nullptr && node->parent->ChildIndexOf(x, y, z, node) == KWOK) {
        int sibling = SiblingIndex(x, y, z, direction);
        if (sibling >= 0) {
            PropagateIntoNode(&node->parent->children[sibling], direction, value, budget);
        }
    }
    // The neighbour across a larger box is reached at the level of the
    // smallest common ancestor's child, and marked only when it is itself an
    // undetermined leaf.
    for (Node *n = node; n->parent != nullptr; n = n->parent) {
        if (n->parent->ChildIndexOf(x, y, z, n) != KWOK) {
            return;
        }
        int sibling = SiblingIndex(x, y, z, direction);
        if (sibling >= 0) {
            // With a budget of 1 a leaf is marked but spreads no further, and an inner node passes
            // nothing to its children. If the sibling was already handled above, this call finds
            // it classified or inner and changes nothing.
            PropagateIntoNode(&n->parent->children[sibling], direction, value, 1);
            return;
        }
    }
}

void KwShellOctree::PropagateIntoNode(Node *node, const int direction[3], KWSIDE value, int budget)
{
    if (budget <= 0) {
        return;
    }
    // Each node entered costs one, inner nodes included, which bounds the mutual recursion with
    // PropagateToNeighbor.
    --budget;
    if (!node->IsLeaf()) {
        const int *face = FaceChildren(direction);
        for (int i = 0; face != nullptr && i < 4; ++i) {
            PropagateIntoNode(&node->children[face[i]], direction, value, budget);
        }
        return;
    }
    if (node->value != KWSIDE_UNKNOWN) {
        return;  // boundary leaves and classified ones stop the spreading
    }
    // Set before spreading on, so that a path leading back here finds the leaf classified and
    // stops.
    node->value = value;
    ++nPropagation;
    for (const auto &d : kDirections) {
        // The opposite direction is skipped because the value has just come from there.
        if (d[0] != -direction[0] || d[1] != -direction[1] || d[2] != -direction[2]) {
            PropagateToNeighbor(node, d, value, budget);
        }
    }
}

KWRESULT KwShellOctree::TraverseFunc(Node *node, const KwVec3 &nodeMin, const KwVec3 &nodeMax, int mode, int)
{
    if (mode != -1) {
        return KWERR;
    }
    // Success here keeps the walk going past leaves that are boundary or were reached by an
    // earlier flood.
    if (!node->IsLeaf() || node->value != KWSIDE_UNKNOWN || shell == nullptr) {
        return KWOK;
    }
    // Where refinement succeeded, no polygon touches this leaf, so its centre can answer for the
    // whole box.
    KwVec3 centre = (nodeMin + nodeMax) * 0.5;
    node->value = rayIndex != nullptr ? rayIndex->IsInsideSolid(centre) : shell->IsInsideSolid(centre, 0);
    ++nInsideTest;
    for (const auto &d : kDirections) {
        // Leaves beyond the reach of 16 steps stay undetermined until the walk comes to them and
        // tests them itself.
        PropagateToNeighbor(node, d, node->value, 16);
    }
    return KWOK;
}

KWRESULT KwShell::MakeOctree(KwShellOctree &octree, int depth, double factor)
{
    CacheItemIds();
    KwVec3 bmin, bmax;
    BoundingBox(bmin, bmax);
    KwVec3 c = (bmin + bmax) * 0.5;
    // Scales the box about its centre: with factor 1.1, 0..10 becomes -0.5..10.5.
    bmin = c + (bmin - c) * factor;
    bmax = c + (bmax - c) * factor;

    octree.ClearTreeAndDomain();
    octree.shell = this;
    if (octree.SetDomain(bmin, bmax, KWSIDE_UNKNOWN) != KWOK) {
        return KWERR;
    }
    KwPrintf("Building Octree\n");
    KwPrintf("  Marking boundary nodes\n");
    int n = CountPolygons();
    KwArray<KwVec3, 16> pos;
    KWRESULT res = KWOK;
    for (int i = 0; i < n; ++i) {
        KwPrintf("  %d/%d\r", i, n);
        // Polygons without vertices or positions are skipped without an error. A failed
        // subdivision is remembered in res, but the remaining polygons and the classification
        // still run.
        if (PolygonVertexCountById(i) > 0 && PolygonVertexPositionsById(pos, i) == KWOK &&
            octree.SubdivideByPolygon(pos.GetN(), pos.GetArray(), depth, KWSIDE_BOUNDARY, KWSIDE_UNKNOWN) != KWOK) {
            res = KWERR;
        }
    }
    KwPrintf("  %d/%d\n", n, n);
    KwPrintf("  Marking Outside/Inside\n");
    KwShellRayIndex rays;  // without memory the tests ask the shell
    // The index is local to this call, so the pointer has to be cleared again before returning.
    octree.rayIndex = rays.Make(*this) == KWOK ? &rays : nullptr;
    // The box passed must equal the domain, as the child boxes are derived from it. With mode -1
    // TraverseFunc does not stop the walk, so the result needs no check.
    octree.Traverse(1, octree.GetRoot(), bmin, bmax, -1, 0);
    octree.rayIndex = nullptr;
    KwPrintf("  Done.\n");
    return res;
}
