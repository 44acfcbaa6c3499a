// Stroke text on the current device, through its primitive buffers.

#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3dinstruments.h"
#include "platform/d3d/kwd3ddevice.h"
#include "world/cockpit/avstrokefont.h"

namespace {

// The text functions below differ only in the alignment and angle they hand over. The device is
// tested before the layout, so no list is built when nothing could show it.
void Draw(int x, int y, const char *text, const KwRgbColor &c, int cw, int ch, int align, double angle)
{
    if (!kwCurrentD3dDevice || !kwCurrentD3dDevice->d3dDev) {
        return;
    }
    AvDrawList list;
    AvStrokeTextLayout(list, x, y, text, AvRgba(c), cw, ch, align, angle);
    // Set just before the replay, so the strokes keep their own colour whatever lighting the
    // previous drawing left on.
    kwCurrentD3dDevice->d3dDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(list);
}

}  // namespace

void AvDrawStrokeText(int x, int y, const char *text, const KwRgbColor &c, int cw, int ch)
{
    Draw(x, y, text, c, cw, ch, AVSTROKE_CENTRED, 0.0);
}

void AvDrawStrokeTextLeft(int x, int y, const char *text, const KwRgbColor &c, int cw, int ch)
{
    Draw(x, y, text, c, cw, ch, AVSTROKE_LEFT, 0.0);
}

void AvDrawStrokeTextRotated(int x, int y, const char *text, const KwRgbColor &c, int cw, int ch, double angle)
{
    // The angle goes to the layout as given; no sign is changed here.
    Draw(x, y, text, c, cw, ch, AVSTROKE_CENTRED, angle);
}
