// The head-up display's parts in the 3-D scene.

#include <stdio.h>

#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/avd3dinstruments.h"
#include "platform/d3d/kwd3ddevice.h"
#include "world/cockpit/avhudscene.h"

namespace {

IDirect3DDevice9 *Dev()
{
    return kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
}

// Switching off does not bring back earlier values; it turns lighting, depth test and depth writes
// on, as Set3DMode does. Each caller must pair the two calls, or the rest of the scene is drawn
// without depth.
void OverEverything(int on)
{
    Dev()->SetRenderState(D3DRS_LIGHTING, on ? FALSE : TRUE);
    Dev()->SetRenderState(D3DRS_ZENABLE, on ? FALSE : TRUE);
    Dev()->SetRenderState(D3DRS_ZWRITEENABLE, on ? FALSE : TRUE);
}

// Text in the device font at the screen point of a world point, in a box
// of the size from there; nothing behind the eye.
void Label(const KwVec3 &at, const char *text, int width, int height, const KwRgbColor &c)
{
    // The device is used without a test here, so callers must have checked Dev() first.
    ID3DXFont *font = kwCurrentD3dDevice->font;
    D3DVIEWPORT9 vp;
    D3DXMATRIX proj, view, world;
    if (!font || !text || FAILED(Dev()->GetViewport(&vp))) {
        return;
    }
    // The transforms are read back from the device, so labels must be drawn while the scene's view
    // and projection are still set; after Set2DMode they would land elsewhere.
    Dev()->GetTransform(D3DTS_PROJECTION, &proj);
    Dev()->GetTransform(D3DTS_VIEW, &view);
    Dev()->GetTransform(D3DTS_WORLD, &world);
    D3DXVECTOR3 point((float)at.x(), (float)at.y(), (float)at.z()), screen;
    D3DXVec3Project(&screen, &point, &vp, &proj, &view, &world);
    // The projected depth runs from 0 at the near plane to 1 at the far plane. Points outside it,
    // including those behind the eye, would otherwise give misleading screen positions.
    if (screen.z < 0.0f || screen.z > 1.0f) {
        return;
    }
    // The point becomes the box's top left corner, with fractions of a pixel dropped. Because of
    // DT_NOCLIP, text larger than the box is still shown whole.
    RECT r = {(LONG)screen.x, (LONG)screen.y, (LONG)screen.x + width, (LONG)screen.y + height};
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
        char text[16];
        // Padding to three characters keeps the numbers aligned: 5 becomes two spaces and 5, and
        // -10 fills the width. The buffer has room for any int.
        snprintf(text, sizeof text, "%3d", l.degrees);
        Label(l.at, text, 32, 12, color);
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
    // Returning before OverEverything(1) matters: with nothing to draw, the scene's states stay
    // untouched.
    if (!AvBuildFlightPathMarker(list, eye, eyeAttitude, velocity, AvRgba(color))) {
        return;
    }
    OverEverything(1);
    AvD3dDrawList(list);
    OverEverything(0);
}

void AvDrawTargetCircle(const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwVec3 &target, const KwVec3 &own,
                        const KwRgbColor &color, const char *label, int point, double startDeg, double stepDeg)
{
    if (!Dev()) {
        return;
    }
    AvDrawList list;
    KwVec3 labelAt;
    if (!AvBuildTargetCircle(list, labelAt, eye, eyeAttitude, target, own, AvRgba(color), point, startDeg,
                             stepDeg)) {
        return;
    }
    OverEverything(1);
    AvD3dDrawList(list);
    // A null label is skipped inside Label, so the circle can be drawn without text. This must
    // come before OverEverything(0), so that the text also ignores depth.
    Label(labelAt, label, 128, 16, color);
    OverEverything(0);
}

void AvD3dSceneEffects::DrawHudSymbols(const AvDrawList &lines, const AvHudLabel *labels, int count)
{
    if (!Dev()) {
        return;
    }
    OverEverything(1);
    AvD3dDrawList(lines);
    for (int i = 0; i < count; ++i) {
        const AvHudLabel &l = labels[i];
        // The label's colour parts are divided by 255 to give KwRgbColor fractions: 255 becomes
        // 1.0 and 51 becomes 0.2.
        Label(l.at, l.text, l.width, l.height, KwRgbColor(l.r / 255.0, l.g / 255.0, l.b / 255.0));
    }
    OverEverything(0);
}
