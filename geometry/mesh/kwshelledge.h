#ifndef KWSHELLEDGE_H
#define KWSHELLEDGE_H

// KwShellEdgeList: a stand-alone index of the distinct edges of one KwShell,
// built once and not kept current (the search table of kwshellsearch.h is
// the live index).
//
// Contract:
// - Build walks the polygons in list order and their edges (vertex i to
//   vertex i + 1, cyclic from 0); every edge met for the first time, in
//   either direction, gets the next id (0, 1, 2, ...) and keeps its two ends
//   in the order first met; every later use appends the polygon to that
//   edge's polygon list. Build adds to what the list holds already: call
//   CleanUp first for a fresh list.
// - Edges are found by their end vertices through a hash of the two search
//   keys (16384 buckets, constant time on average) and by id through the
//   position cache of the edge chain that Build makes.
// - Keys are read through the shell the list was built from, so a list
//   must not be used with another mesh, nor after the mesh's vertices were
//   replaced. The list owns its edge records, not the mesh's items.
// - The list cannot be copied. Messages go through KwVerbosePrintf.

#include "core/kwarray.h"
#include "core/kwbaseclass.h"
#include "core/kwlist.h"
#include "core/kwresult.h"
#include "geometry/mesh/kwshellitem.h"

class KwShell;

class KwShellEdge
{
public:
    int id;
    KwShellVtxHandle vtHd[2];  // the ends, in the order first met
    KwArray<KwShellPlgHandle, 1> plHd;  // the polygons using the edge, in the order met

    KwShellEdge() : id(-1), vtHd{nullptr, nullptr}
    {
    }
};

class KwShellEdgeList : public KwBaseClass
{
public:
    enum { NUM_BUCKET = 16384 };

    KwShellEdgeList();
    ~KwShellEdgeList() override;
    KwShellEdgeList(const KwShellEdgeList &) = delete;
    KwShellEdgeList &operator=(const KwShellEdgeList &) = delete;

    KWRESULT CleanUp();  // no edges, no shell; 1
    KWRESULT Build(const KwShell &shell);  // adds the shell's edges; 1
    // A new edge a-b used by the polygon; 0 when out of memory.
    KWRESULT AddEdge(KwShellVtxHandle a, KwShellVtxHandle b, KwShellPlgHandle plHd,
                     const KwShell &shell);

    // The edge a-b, or with eitherDirection 1 also b-a; 0 and null when none.
    KWRESULT LookUpEdge(const KwShellEdge *&edge, KwShellVtxHandle a, KwShellVtxHandle b,
                        int eitherDirection) const;
    KWRESULT GetEdgeId(int &id, KwShellVtxHandle a, KwShellVtxHandle b, int eitherDirection) const;  // -1 when none
    KWRESULT GetEdge(KwShellVtxHandle &a, KwShellVtxHandle &b, int id) const;  // reports a missing id
    const KwShellEdge *GetEdgeRecord(int id) const;  // null when none

    int GetNumEdge() const
    {
        return nEdge;
    }
    const KwShell *GetShell() const
    {
        return shell;
    }

private:
    typedef KwList<KwShellEdge> Chain;

    int nEdge;  // also the next id
    KwArray<KwShellEdge *, 1> *bucket;  // NUM_BUCKET arrays; null when they could not be had
    Chain *chain;  // every edge, in order of id; owned
    const KwShell *shell;  // not owned

    static int BucketOf(unsigned k1, unsigned k2)
    {
        return (int)((k1 + k2) & (NUM_BUCKET - 1));
    }
    Chain *Seek(int id) const;
};

#endif
