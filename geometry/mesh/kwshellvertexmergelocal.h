#ifndef KWSHELLVERTEXMERGELOCAL_H
#define KWSHELLVERTEXMERGELOCAL_H

// Steps shared by the two ways of merging coincident vertices of a mesh
// (kwshellvertexmerge.cpp, kwshellvertexmergelattice.cpp).

#include "core/kwresult.h"
#include "geometry/mesh/kwshell.h"

// The order that picks a group's survivor: the lower search key first.
bool KwShellVertexBefore(const KwShell &shell, KwShellVtxHandle a, KwShellVtxHandle b);
KwShellVtxHandle KwShellMergeMapping(const KwShell &shell, KwShellVtxHandle v);
void KwShellSetMergeMapping(KwShell &shell, KwShellVtxHandle v, KwShellVtxHandle to);
void KwShellMapVerticesToThemselves(KwShell &shell);
// Every mapping becomes the end of its chain.
void KwShellResolveMergeChains(KwShell &shell);
// Rewrites every loop through the mappings and deletes the vertices mapped
// elsewhere; nDeleted is their number. 1.
KWRESULT KwShellApplyMergeMapping(int &nDeleted, KwShell &shell);

#endif
