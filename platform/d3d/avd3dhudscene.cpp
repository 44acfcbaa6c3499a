// The head-up display's parts in the 3-D scene.

#include <stdio.h>

#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3dinstruments.h"
#include "platform/d3d/kwd3ddevice.h"
#include "world/avhudscene.h"

namespace {

IDirect3DDevice9 *Dev()
{
    return kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
}

void OverEverything(int on)
{
    Dev()->SetRenderState(D3DRS_LIGHTING, on ? FALSE : TRUE);
    Dev()->SetRenderState(D3DRS_ZENABLE, on ? FALSE : TRUE);
    Dev()->SetRenderState(D3DRS_ZWRITEENABLE, on ? FALSE : TRUE);
}

void Label(const AvLadderLabel &l, const KwRgbColor &c)
{
    ID3DXFont *font = kwCurrentD3dDevice->font;
    D3DVIEWPORT9 vp;
    D3DXMATRIX proj, view, world;
    if (!font || FAILED(Dev()->GetViewport(&vp))) {
        return;
    }
    Dev()->GetTransform(D3DTS_PROJECTION, &proj);
    Dev()->GetTransform(D3DTS_VIEW, &view);
    Dev()->GetTransform(D3DTS_WORLD, &world);
    D3DXVECTOR3 at((float)l.at.x(), (float)l.at.y(), (float)l.at.z()), screen;
    D3DXVec3Project(&screen, &at, &vp, &proj, &view, &world);
    if (screen.z < 0.0f || screen.z > 1.0f) {
        return;  // behind the eye
    }
    char text[16];
    snprintf(text, sizeof text, "%3d", l.degrees);
    RECT r = {(LONG)screen.x, (LONG)screen.y, (LONG)screen.x + 32, (LONG)screen.y + 12};
    font->DrawTextA(nullptr, text, -1, &r, DT_NOCLIP, D3DCOLOR_ARGB(255, c.Red(), c.Green(), c.Blue()));
}

}  // namespace

void AvDrawPitchLadder(const KwAttitude &airplane, const KwVec3 &eye, const KwAttitude &eyeAttitude,
                       const KwRgbColor &color)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    std::vector<AvLadderLabel> labels;
    AvBuildPitchLadder(list, labels, airplane, eye, eyeAttitude, AvRgba(color));
    OverEverything(1);
    AvD3dDrawList(list);
    for (const AvLadderLabel &l : labels) {
        Label(l, color);
    }
    OverEverything(0);
}

void AvDrawFlightPathMarker(const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwVec3 &velocity,
                            const KwRgbColor &color)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    if (!AvBuildFlightPathMarker(list, eye, eyeAttitude, velocity, AvRgba(color))) {
        return;
    }
    OverEverything(1);
    AvD3dDrawList(list);
    OverEverything(0);
}
