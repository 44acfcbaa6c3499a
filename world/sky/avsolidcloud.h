#ifndef AVSOLIDCLOUD_H
#define AVSOLIDCLOUD_H

// Solid clouds: closed triangle meshes shaped from a fixed dome
// (world/sky/avclouddome.h) by random pushes of its triangles, scaled to a size
// and a height band, each with a lattice that answers whether a point lies
// inside. AvSolidClouds holds a simulation's set and writes it into the
// flight file as the section
//   SLDCLOUD
//   0 12            format 0 and the number of clouds
//   Surf            per cloud its mesh: vertices, then per triangle its
//   V 1.25 ...      vertex ids and normal, "E" after the last
// Random numbers come from the engine generator (core/avrandom.h).

#include <stdio.h>

#include "core/kwarray.h"
#include "geometry/kwvec.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"
#include "geometry/models/kwd3dbuffer.h"

class AvSolidCloud : public KwShell
{
public:
    KwShellLattice lattice;
    KwVec3 boxMin, boxMax, centre;

    AvSolidCloud();
    AvSolidCloud(const AvSolidCloud &) = delete;
    AvSolidCloud &operator=(const AvSolidCloud &) = delete;
    ~AvSolidCloud() override;

    void Clear();
    // Builds the shell from the dome: each triangle, with probability one
    // half, is pushed along its normal by -1.0..0.98 (AvRand per triangle,
    // and one more per pushed one); then scaled to sx by sz across the
    // centre's x and z and to lower..upper in height; then the lattice.
    // 1, or 0 when memory ran out.
    int MakeBlob(const KwVec3 &centre, double sx, double sz, double lower, double upper);
    // 1 when the point is inside the box and the lattice says inside; the
    // first point inside the box sets the lattice up.
    int IsInside(const KwVec3 &p);
    // Box, centre and vertex normals of a shell just read; 0 when it has no
    // box or a corner of it lies past KWREAD_MAX_FIXED_REAL.
    int Finish();

    // The drawing layer's vertex buffer of the cloud's triangles
    // (world/seams/avsceneeffects.h), built on the first draw; given back
    // when the shell is made, cleared or read again and at its end.
    mutable KwD3dBufferHandle buffer;

private:
    enum { LATTICE_WANTED, LATTICE_BUILT, LATTICE_FAILED };
    int latticeState = LATTICE_WANTED;

    int BuildLattice();
};

enum { AVSOLIDCLOUD_MAX_COUNT = 1024 };

class AvSolidClouds
{
public:
    AvSolidClouds();
    ~AvSolidClouds();
    AvSolidClouds(const AvSolidClouds &) = delete;
    AvSolidClouds &operator=(const AvSolidClouds &) = delete;

    int IsReady() const
    {
        return clouds.GetN() > 0;
    }
    int GetCount() const
    {
        return clouds.GetN();
    }
    AvSolidCloud &GetCloud(int i)
    {
        return *clouds[i];
    }
    // Appends n clouds around centre within -range/2..+0.49 range in x and
    // z, 0.50 to 0.74 times size across, spanning lower..upper. Four AvRand
    // calls per cloud (a, b, c, d), then its MakeBlob.
    int Make(int n, const KwVec3 &centre, double range, double size, double lower, double upper);
    int IsInside(const KwVec3 &p);
    int SaveSection(FILE *fp) const;  // 1
    // Reads the lines after SLDCLOUD, counting them into lineNo; 0 after a
    // message naming the file and line when the count line is short, a
    // count is out of range or a cloud is malformed.
    int LoadSection(FILE *fp, const char *path, int &lineNo);
    void Clear();

private:
    KwArray<AvSolidCloud *> clouds;  // owned

    AvSolidCloud *Append();
};

#endif
