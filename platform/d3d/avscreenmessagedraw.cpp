// Paints the text console on the current device; installed before main runs
// in every program that links the Direct3D layer.

#include <time.h>

#include "platform/avscreenmessage.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/avscreenmessagedraw.h"

void AvScreenMessagePaintFrame(AvScreenMessage &console)
{
    AvBeginFrame(KwRgbColor(0, 0, 0));
    AvSet2DMode();
    int width, height;
    AvGetDrawingAreaSize(width, height);
    std::vector<AvScreenMessage::Row> rows;
    console.Layout(height, (long)(clock() * 1000.0 / CLOCKS_PER_SEC), rows);
    for (const AvScreenMessage::Row &row : rows) {
        AvDrawString(AvScreenMessage::MARGIN, row.y, row.text.c_str(),
                     row.input ? KwRgbColor(0, 1, 0) : KwRgbColor(1, 1, 1));
    }
}

namespace {

void Paint(AvScreenMessage &console)
{
    AvScreenMessagePaintFrame(console);
    AvShowFrame();
}

const bool installed = (avScreenMessagePainter = Paint, true);

}  // namespace
