#ifndef AVCLOUD_H
#define AVCLOUD_H

// Flat clouds: horizontal outlines at one height, each a closed ring of
// points around a centre with a random wobble of its radius, drawn as flat
// white polygons. AvClouds holds a simulation's set and writes it into the
// flight file as the section
//   CLOUDCFG
//   2                       the number of clouds
//   16                      per cloud: the number of outline points,
//   199 199 199             its colour,
//   1234.500000  4000.000000 -250.000000   and one line per point
//   ...
// Random numbers come from the engine generator (core/avrandom.h), in the
// order documented at each maker, so a seed gives the same clouds anywhere.

#include <stdio.h>

#include "core/kwarray.h"
#include "geometry/kwcolor.h"
#include "geometry/models/kwd3dbuffer.h"
#include "geometry/kwvec.h"

class AvRecordSection;

class AvCloud
{
public:
    KwArray<KwVec3> outline;  // world coordinates, m
    KwVec3 centre;
    KwRgbColor color;

    AvCloud();
    // n points on the ellipse of radii rx and rz around the centre, each
    // radius varied by a closed random walk of -10..9 % steps (n calls of
    // AvRand). 0 when memory runs out.
    int MakeOutline(int n, double rx, double rz, const KwVec3 &c);
    int Save(FILE *fp) const;  // 1
    // 1, or 0 after a message naming the file and line on a missing or
    // short line, a count past its bound or a point that is no number or
    // past KWREAD_MAX_FIXED_REAL; the centre becomes the mean of the points
    // read.
    int Load(AvRecordSection &in);
};

// The walk of MakeOutline: n steps of AvRand() % 20 - 10 summed, then
// closed so that the last value returns near the first (integer steps).
void AvCloudWalk(int n, int w[]);

enum { AVCLOUD_MAX_COUNT = 4096, AVCLOUD_MAX_POINTS = 4096 };

class AvClouds
{
public:
    AvClouds();
    ~AvClouds();
    AvClouds(const AvClouds &) = delete;
    AvClouds &operator=(const AvClouds &) = delete;

    int IsReady() const
    {
        return ready;
    }
    int GetCount() const
    {
        return count;
    }
    const AvCloud &GetCloud(int i) const
    {
        return clouds[i];
    }
    // Replaces the set by count clouds of 16 points around centre (within
    // -range..+0.98 range in x and z) at the height, each 0.40 to 1.59 times
    // size across. Four AvRand calls per cloud (d, e, g, m) then its outline.
    int Make(int n, const KwVec3 &centre, double range, double size, double height);
    int SaveSection(FILE *fp) const;  // 1
    // Reads the lines after CLOUDCFG, counting them into lineNo; 1, or 0
    // after a message naming the file and line on a bad line or a count
    // above AVCLOUD_MAX_COUNT (then the ready flag is as it was).
    int LoadSection(FILE *fp, const char *path, int &lineNo);

    // The drawing layer's vertex buffer of the whole set
    // (world/seams/avsceneeffects.h), built on the first draw; given back
    // when the set is made or read again and at its end.
    mutable KwD3dBufferHandle buffer;

private:
    int ready;
    int count;
    AvCloud *clouds;

    int Allocate(int n);
};

#endif
