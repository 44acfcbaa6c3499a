/*
 * Holds the parts of the KD tree that do not depend on its value type, namely node counts and
 * trace output, and the tree of a mesh's vertices. Build collects the handles, shuffles them and
 * inserts them one by one, the random order being what keeps the tree shallow. FindInBox lends the
 * caller's array to Enumerate through resultArray while the inherited query runs.
 */
#include "geometry/kw3dtree.h"

#include <stdint.h>

#include "geometry/mesh/kwshell.h"

int kw3dTreeNodeCount = 0;
int kw3dTreeVisitCount = 0;
int kw3dTreeFoundCount = 0;

void Kw3dTreeCountNodeMade()
{
    ++kw3dTreeNodeCount;
}

void Kw3dTreeCountNodeFreed()
{
    --kw3dTreeNodeCount;
    if (kw3dTreeNodeCount < 0) {
        KwVerbosePrintf("Kw3dTreeNode\n");
        KwVerbosePrintf("  Excessive killing of nodes!!\n");
    }
}

void Kw3dTreeTraceStart()
{
    KwPrintf::PrintTo(nullptr, "C %d\n", kw3dTreeVisitCount);
}

// Pointers are traced by their low 32 bits, the width of the shipped build.
void Kw3dTreeTraceNode(int depth, const void *tree, const void *firstChild)
{
    KwPrintf::PrintTo(nullptr, "E %d %08x %08x\n", depth, (unsigned)(uintptr_t)tree,
                      (unsigned)(uintptr_t)firstChild);
}

void Kw3dTreeTraceFirstChild()
{
    KwPrintf::PrintTo(nullptr, "F\n");
}

void Kw3dTreeTraceEnd()
{
    KwPrintf::PrintTo(nullptr, "D\n");
}

void Kw3dTreeReportEnumerate()
{
    KwVerbosePrintf("Kw3dTree <T>::Enumerate()\n");
    KwVerbosePrintf("  This function does nothing.\n");
}

namespace {

// The shuffle's generator (xorshift32). A fixed seed of its own keeps the
// process-wide rand() sequence untouched and gives every build the same tree.
class ShuffleRandom
{
public:
    ShuffleRandom() : state(0x2545f491u)
    {
    }
    uint32_t Next()
    {
        // Each step can be undone, so a state other than 0 never becomes 0, where the generator
        // would stick.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

private:
    uint32_t state;
};

void Shuffle(KwArray<KwShellVtxHandle> &order)
{
    int n = order.GetN();
    ShuffleRandom random;
    KwPrintf("  Shuffling\n");
    for (int i = 0; i < n; ++i) {
        if (i % 20 == 0) {
            KwPrintf("  %d/%d\r", i, n);
        }
        // The remainder keeps j within 0..n-1; n is not 0 here because the loop would not have
        // run.
        int j = (int)(random.Next() % (uint32_t)n);
        KwSwap(order[i], order[j]);
    }
    KwPrintf("  %d/%d\n", n, n);
}

}  // namespace

KwShell3dTree::KwShell3dTree() : resultArray(nullptr)
{
}

KWRESULT KwShell3dTree::Enumerate(const KwVec3 &, const KwShellVtxHandle &value)
{
    // Reached when a query is started by Traverse without output arrays: the points found are
    // dropped and the query still succeeds.
    if (resultArray == nullptr) {
        return KWOK;
    }
    return resultArray->Append(value);
}

KWRESULT KwShell3dTree::AddVertex(const KwShell &shell, KwShellVtxHandle vtHd)
{
    KwVec3 pos;
    if (shell.VertexPosition(pos, vtHd) != KWOK) {
        return KWERR;
    }
    return AddPoint(pos, vtHd);
}

KWRESULT KwShell3dTree::Build(const KwShell &shell)
{
    int n = shell.CountVertices();
    if (n <= 0) {
        return KWOK;
    }
    // The result is not needed: without a new pool, AddPoint can still take its nodes from the
    // heap.
    PreAllocateNode(n);
    KwArray<KwShellVtxHandle> order;
    if (order.Set(n, nullptr) != KWOK) {
        return KWERR;
    }
    KwShellVtxHandle vtHd = nullptr;
    for (int i = 0; i < n && (vtHd = shell.GetNextVertex(vtHd)) != nullptr; ++i) {
        order[i] = vtHd;
    }
    KwPrintf("Building KDTree\n");
    Shuffle(order);
    KwPrintf("  Adding Node Points\n");
    KWRESULT res = KWOK;
    for (int i = 0; i < n; ++i) {
        if (i % 20 == 0) {
            KwPrintf("  %d/%d\r", i, n);
        }
        if (AddVertex(shell, order[i]) != KWOK) {
            // One failed vertex does not stop the rest; the failure is only remembered for the
            // return value.
            res = KWERR;
        }
    }
    KwPrintf("  %d/%d\n", n, n);
    KwPrintf("  Done\n");
    return res;
}

KWRESULT KwShell3dTree::FindInBox(KwArray<KwShellVtxHandle, 128> &result, const KwVec3 &a, const KwVec3 &b)
{
    result.Set(0, nullptr);
    // Set before the query, because the inherited FindInBox detaches the output arrays and so
    // sends each point found to Enumerate.
    resultArray = &result;
    KWRESULT res = Kw3dTree<KwShellVtxHandle>::FindInBox(a, b);
    resultArray = nullptr;  // the caller's array must not be reached later
    return res;
}
