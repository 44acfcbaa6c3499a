#ifndef AVDRAWLIST_H
#define AVDRAWLIST_H

// A list of primitive batches built without a device: the effects, the
// background and the instruments compute their vertices here, where tests
// can look at them, and the Direct3D layer draws a list batch by batch
// (platform/d3d/avd3ddrawlist.h). Coordinates are world metres for the 3-D
// lists and pixels (x right, y down, z 0.5) for the 2-D ones; colours are
// bytes 0..255 with alpha. A batch with normals is drawn lit.

#include <vector>

#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

// The primitive types; the numbers are those of the device's own types.
enum AvDrawPrimitive
{
    AVDRAW_POINTLIST = 1,
    AVDRAW_LINELIST = 2,
    AVDRAW_LINESTRIP = 3,
    AVDRAW_TRIANGLELIST = 4,
    AVDRAW_TRIANGLESTRIP = 5,
    AVDRAW_TRIANGLEFAN = 6
};

struct AvRgba
{
    int r = 255, g = 255, b = 255, a = 255;

    AvRgba() = default;
    AvRgba(int r, int g, int b, int a = 255) : r(r), g(g), b(b), a(a)
    {
    }
    AvRgba(const KwRgbColor &c, int a = 255) : r(c.Red()), g(c.Green()), b(c.Blue()), a(a)
    {
    }
};

struct AvDrawVertex
{
    double x, y, z;
    double nx, ny, nz;
    AvRgba color;
};

struct AvDrawBatch
{
    int type;
    int lit;  // 1: the vertices carry normals
    std::vector<AvDrawVertex> vertices;
};

class AvDrawList
{
public:
    std::vector<AvDrawBatch> batches;

    void Begin(int type, int lit = 0);  // starts a new batch
    void Add(double x, double y, double z, const AvRgba &c);
    void Add(const KwVec3 &p, const AvRgba &c)
    {
        Add(p.x(), p.y(), p.z(), c);
    }
    void AddLit(const KwVec3 &p, const KwVec3 &normal, const AvRgba &c);
    // A 2-D line as a batch of its own at depth 0.5.
    void Line2D(double x0, double y0, double x1, double y1, const AvRgba &c);
    // Appends every batch of the other list.
    void Append(const AvDrawList &other);
    void Clear()
    {
        batches.clear();
    }
    int VertexCount() const;
    int BatchCount() const
    {
        return (int)batches.size();
    }
};

#endif
