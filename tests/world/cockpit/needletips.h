#ifndef NEEDLETIPS_H
#define NEEDLETIPS_H

// The tips of the needles in an instrument picture, in drawing order: each
// needle's grey fan holds its tip as the fourth vertex.

#include <vector>

#include "world/cockpit/avinstrumentpicture.h"

inline std::vector<AvDrawVertex> NeedleTips(const AvInstrumentPicture &p)
{
    std::vector<AvDrawVertex> tips;
    for (const AvDrawBatch &b : p.shapes.batches) {
        if (b.type == AVDRAW_TRIANGLEFAN && b.vertices.size() == 5 && b.vertices[0].color.r == 80) {
            tips.push_back(b.vertices[3]);
        }
    }
    return tips;
}

#endif
