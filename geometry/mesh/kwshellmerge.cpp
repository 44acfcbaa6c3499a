// Loop operations: joining two loops at a shared edge, removing
// back-and-forth steps, merging polygons split from one source polygon, and
// the loop shape check.

#include "geometry/mesh/kwshell.h"

namespace {

// out = the n vertices of a starting at a[start], cyclic.
int CopyRotated(KwShellVtxHandle out[], int n, const KwShellVtxHandle a[], int start)
{
    // The modulo lets start equal n, which happens when the shared edge is the closing edge of the
    // loop.
    for (int i = 0; i < n; ++i) {
        out[i] = a[(start + i) % n];
    }
    return n;
}

}  // namespace

// Takes the first edge of a that b also has, in either direction, and writes a loop that goes
// round a from q to p and returns to q through b's other vertices. For a = (1 2 3) and b = (2 1 4)
// the shared edge is 1-2 and the result is (2 3 1 4). KWERR means bad sizes or no shared edge,
// with out and nOut untouched.
KWRESULT KwShell::MergeLoopsAtSharedEdge(int &nOut, KwShellVtxHandle out[], int cap, int nA,
                                         const KwShellVtxHandle a[], int nB, const KwShellVtxHandle b[])
{
    if (nA < 2 || nB < 2 || cap < nA + nB) {
        return KWERR;
    }
    for (int i = 0; i < nA; ++i) {
        KwShellVtxHandle p = a[i];
        KwShellVtxHandle q = a[(i + 1) % nA];
        for (int k = 0; k < nB; ++k) {
            bool same = b[k] == p && b[(k + 1) % nB] == q;
            bool opposite = b[k] == q && b[(k + 1) % nB] == p;
            if (!same && !opposite) {
                continue;
            }
            // Starting at q puts p last, so the vertices of b can be appended right where the edge
            // p-q is opened.
            int n = CopyRotated(out, nA, a, i + 1);
            // The two ends of the shared edge are already in out, which leaves nB - 2 vertices.
            // Adding 2 * nB keeps the backward index from going negative before the modulo.
            for (int j = 0; j < nB - 2; ++j) {
                // Same direction: backwards from b[k-1]; opposite: forwards from b[k+2].
                int at = same ? (k - 1 - j + 2 * nB) % nB : (k + 2 + j) % nB;
                out[n++] = b[at];
            }
            nOut = n;
            // Further edges shared next to the first one show up as steps out and back, and
            // removing one can expose another. Each success shortens the loop by two, so this
            // ends.
            while (RemoveLoopBackAndForth(nOut, out) == KWOK) {
            }
            return KWOK;
        }
    }
    return KWERR;
}

// Removes the first step of the form A B A by dropping B and the second A, so (1 2 3 2) becomes (1
// 2). Only one step goes per call; KWERR means there was none, which is how callers know to stop.
KWRESULT KwShell::RemoveLoopBackAndForth(int &n, KwShellVtxHandle loop[])
{
    if (n < 3) {
        return KWERR;
    }
    for (int k = 0; k < n; ++k) {
        if (loop[k] != loop[(k + 2) % n]) {
            continue;
        }
        int i1 = (k + 1) % n;
        int i2 = (k + 2) % n;
        // Near the end of the loop the two indices wrap, for example to n - 1 and 0. Removing the
        // higher one first leaves the lower one valid.
        int hi = i1 > i2 ? i1 : i2;
        int lo = i1 > i2 ? i2 : i1;
        for (int j = hi; j + 1 < n; ++j) {
            loop[j] = loop[j + 1];
        }
        for (int j = lo; j + 1 < n - 1; ++j) {
            loop[j] = loop[j + 1];
        }
        n -= 2;
        return KWOK;
    }
    return KWERR;
}

// Finds one pair (P, Q), Q after P, with equal free attributes 2 and 3
// whose loops join, and merges Q into P.
static bool MergeOnePair(KwShell &shell)
{
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        const KwShellPolygon *pp = shell.GetPolygon(p);
        for (KwShellPlgHandle q = shell.GetNextPolygon(p); q != nullptr; q = shell.GetNextPolygon(q)) {
            const KwShellPolygon *qq = shell.GetPolygon(q);
            if (pp->freeAttribute[2] != qq->freeAttribute[2] || pp->freeAttribute[3] != qq->freeAttribute[3]) {
                continue;
            }
            // The sum of both counts is the capacity that MergeLoopsAtSharedEdge insists on.
            int cap = pp->GetNumVertex() + qq->GetNumVertex();
            KwArray<KwShellVtxHandle, 64> merged;
            int n;
            if (merged.Set(cap, nullptr) == KWOK &&
                KwShell::MergeLoopsAtSharedEdge(n, merged.GetArray(), cap, pp->GetNumVertex(),
                                                pp->GetVertexArray(), qq->GetNumVertex(),
                                                qq->GetVertexArray()) == KWOK) {
                shell.ReplacePolygonVertices(p, n, merged.GetArray());
                shell.DeletePolygon(q);
                // Leaves at once because the polygons have changed under both walks; the next call
                // starts again from the first polygon, so the grown loop is tried against all
                // others.
                return true;
            }
        }
    }
    return false;
}

// Repeats single merges until no pair joins or the budget runs out, and reports KWOK in either
// case.
KWRESULT KwShell::MergePolygonsFromSameSource()
{
    for (int budget = 256; MergeOnePair(*this) && budget > 0; --budget) {
    }
    return KWOK;
}

// Accepts a loop if it turns enough at each vertex and uses no edge twice. Loops of fewer than
// three vertices pass untested.
KWBOOL KwShell::CheckPolygonLoop(int n, const KwShellVtxHandle loop[], double cosLimit) const
{
    if (n < 3) {
        return KWTRUE;
    }
    for (int i = 0; i < n; ++i) {
        KwVec3 a, b, c;
        VertexPosition(a, loop[i]);
        VertexPosition(b, loop[(i + 1) % n]);
        VertexPosition(c, loop[(i + 2) % n]);
        KwVec3 in = b - a;
        KwVec3 out = c - b;
        // The dot product of the unit directions is 1 for straight on and falls as the turn grows,
        // so a limit of 0.99 rejects turns below about 8 degrees. A zero-length edge has no
        // direction and fails too.
        if (in.Normalize() != KWOK || out.Normalize() != KWOK || KwDot3(in, out) >= cosLimit) {
            return KWFALSE;
        }
    }
    for (int i = 0; i < n; ++i) {
        KwShellVtxHandle p = loop[i];
        KwShellVtxHandle q = loop[(i + 1) % n];
        for (int j = i + 1; j < n; ++j) {
            KwShellVtxHandle r = loop[j];
            KwShellVtxHandle s = loop[(j + 1) % n];
            // Either direction counts as the same edge. This also catches a full reversal A B A,
            // whose dot product of -1 passes the turn test.
            if ((p == r && q == s) || (p == s && q == r)) {
                return KWFALSE;
            }
        }
    }
    return KWTRUE;
}
