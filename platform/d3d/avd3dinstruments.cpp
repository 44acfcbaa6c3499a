// The panel's dials and the head-up display on the current device, in its
// 2-D mode.

#include "platform/d3d/avd3dinstruments.h"

#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/kwd3ddevice.h"
#include "world/cockpit/avinstrumentdials.h"
#include "world/cockpit/avinstrumentpanel.h"

namespace {

void DrawUnlit(const AvDrawList &list)
{
    // The device is looked up at each call, so a dial drawn before the start or after termination
    // returns here.
    IDirect3DDevice9 *dev = kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
    if (!dev) {
        return;
    }
    // Lighting stays off after this call; later lit drawing turns it on for itself, as
    // DrawElevationGrid does.
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    AvD3dDrawList(list);
}

// Each dial function fills a picture without touching the device; only this step flattens it into
// a draw list and replays it.
void Draw(const AvInstrumentPicture &picture)
{
    AvDrawList list;
    picture.AppendTo(list);
    DrawUnlit(list);
}

}  // namespace

void AvDrawInstrumentNeedle(int cx, int cy, int length, double angle)
{
    AvInstrumentPicture p;
    // The picture as first argument selects the overload that fills it, so this is no recursion.
    AvDrawInstrumentNeedle(p, cx, cy, length, angle);
    Draw(p);
}

void AvDrawAirspeedDial(int cx, int cy, int radius, const AvDialSpeeds &speeds)
{
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawAirspeed(p, cx, cy, radius, speeds);
    Draw(p);
}

void AvDrawAltitudeDial(int cx, int cy, int radius, double altitudeM)
{
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawAltitude(p, cx, cy, radius, altitudeM);
    Draw(p);
}

void AvDrawHeadingDial(int cx, int cy, int radius, double headingRad)
{
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawHeading(p, cx, cy, radius, headingRad);
    Draw(p);
}

void AvDrawCrossHair(int cx, int cy, int size)
{
    AvInstrumentPicture p;
    AvInstrumentPanel::DrawCrossHair(p, cx, cy, size);
    Draw(p);
}

void AvD3dSceneEffects::DrawHeadUpDisplay(const AvDrawList &list)
{
    // The list arrives already built, so the picture step is skipped.
    DrawUnlit(list);
}
