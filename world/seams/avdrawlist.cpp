/*
 * Collects vertices into batches, each with one primitive type and one lit flag. A vertex joins
 * the newest batch, so Begin comes before the vertices of a new shape.
 */
#include "world/seams/avdrawlist.h"

void AvDrawList::Begin(int type, int lit)
{
    batches.push_back(AvDrawBatch{type, lit, {}});
}

void AvDrawList::Add(double x, double y, double z, const AvRgba &c)
{
    if (batches.empty()) {
        Begin(AVDRAW_POINTLIST);
    }
    // Unlit vertices carry a zero normal.
    batches.back().vertices.push_back(AvDrawVertex{x, y, z, 0.0, 0.0, 0.0, c});
}

void AvDrawList::AddLit(const KwVec3 &p, const KwVec3 &n, const AvRgba &c)
{
    if (batches.empty()) {
        Begin(AVDRAW_POINTLIST, 1);
    }
    batches.back().vertices.push_back(AvDrawVertex{p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), c});
}

void AvDrawList::Line2D(double x0, double y0, double x1, double y1, const AvRgba &c)
{
    // The batch stays the newest, so a later Add without Begin would extend this line list.
    Begin(AVDRAW_LINELIST);
    Add(x0, y0, 0.5, c);
    Add(x1, y1, 0.5, c);
}

void AvDrawList::Append(const AvDrawList &other)
{
    batches.insert(batches.end(), other.batches.begin(), other.batches.end());
}

int AvDrawList::VertexCount() const
{
    int n = 0;
    for (const AvDrawBatch &b : batches) {
        n += (int)b.vertices.size();
    }
    return n;
}
