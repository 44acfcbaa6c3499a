/*
 * Copies each batch into the device's lit or unlit vertex buffer and decides after each one
 * whether to flush. Vertices may stay buffered from one batch to the next, but the last batch is
 * always flushed, so none are left for a later caller.
 */
#include "platform/d3d/avd3ddrawlist.h"

#include "platform/d3d/kwd3ddevice.h"

namespace {

int IsList(int type)
{
    return type == AVDRAW_POINTLIST || type == AVDRAW_LINELIST || type == AVDRAW_TRIANGLELIST;
}

void AddBatch(KwD3dDevice &d, const AvDrawBatch &b)
{
    for (const AvDrawVertex &v : b.vertices) {
        if (b.lit) {
            d.AddXyzNomColVertex(b.type, v.x, v.y, v.z, v.nx, v.ny, v.nz, v.color.r, v.color.g, v.color.b,
                                 v.color.a);
        } else {
            d.AddXyzColVertex(b.type, v.x, v.y, v.z, v.color.r, v.color.g, v.color.b, v.color.a);
        }
    }
}

void Flush(KwD3dDevice &d, const AvDrawBatch &b)
{
    if (b.lit) {
        d.FlushXyzNomCol(b.type);
    } else {
        d.FlushXyzCol(b.type);
    }
}

}  // namespace

void AvD3dDrawList(const AvDrawList &list)
{
    KwD3dDevice *d = kwCurrentD3dDevice;
    if (!d || !d->d3dDev) {
        return;
    }
    size_t n = list.batches.size();
    for (size_t i = 0; i < n; i++) {
        const AvDrawBatch &b = list.batches[i];
        AddBatch(*d, b);
        const AvDrawBatch *next = i + 1 < n ? &list.batches[i + 1] : nullptr;
        // Joined strips or fans would connect the end of one shape to the next, so they flush
        // every time. Triangle lists of 3 and 6 vertices with equal lit flags, followed by a line
        // list, flush once with 9 vertices, then again for the lines. Flushing at each change of
        // kind also keeps the drawing order.
        if (!next || !IsList(b.type) || next->type != b.type || next->lit != b.lit) {
            Flush(*d, b);
        }
    }
}
