#ifndef KWSHELLSEARCHLOCAL_H
#define KWSHELLSEARCHLOCAL_H

// What the search-table sources share: the progress lines of the self
// diagnostics and the loop tests they make on the shell.

#include <inttypes.h>
#include <stdint.h>

#include "core/kwprintf.h"
#include "geometry/mesh/kwshell.h"

// "%d/%d\r" every step items (counting from 0) and a closing "%d/%d\n".
class KwShellDiagnosticProgress
{
public:
    KwShellDiagnosticProgress(int total, int step) : total(total), step(step)
    {
    }
    void At(int done) const
    {
        if (done % step == 0) {
            KwPrintf("%d/%d\r", done, total);
        }
    }
    void Close() const
    {
        KwPrintf("%d/%d\n", total, total);
    }

private:
    int total;
    int step;
};

// Handles print as hexadecimal numbers of the pointer's width.
inline uintptr_t KwShellHandleValue(const void *hd)
{
    return (uintptr_t)hd;
}

// Calls f(i, n, loop) for every slot of the polygon's loop in order and
// stops at the first result other than KWOK, which it returns. A polygon
// without vertices (or one the shell refuses) gives KWOK at once.
// The same over a loop given as it stands.
template <class F>
KWRESULT KwShellForEachSlot(int n, const KwShellVtxHandle *loop, F f)
{
    for (int i = 0; i < n; ++i) {
        if (f(i, n, loop) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

template <class F>
KWRESULT KwShellForEachSlot(const KwShell &shell, KwShellPlgHandle plHd, F f)
{
    int n;
    const KwShellVtxHandle *loop;
    if (shell.PolygonVertexList(n, loop, plHd) != KWOK) {
        return KWOK;
    }
    return KwShellForEachSlot(n, loop, f);
}

// 1 when a and b follow each other in the polygon's loop, either way round,
// the closing pair included.
inline bool KwShellLoopHasEdge(const KwShell &shell, KwShellPlgHandle plHd, KwShellVtxHandle a,
                               KwShellVtxHandle b)
{
    int n;
    const KwShellVtxHandle *loop;
    if (shell.PolygonVertexList(n, loop, plHd) != KWOK) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        KwShellVtxHandle p = loop[i];
        KwShellVtxHandle q = loop[(i + 1) % n];
        if ((p == a && q == b) || (p == b && q == a)) {
            return true;
        }
    }
    return false;
}

#endif
