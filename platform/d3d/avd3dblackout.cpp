// The black-out and red-out veil over the finished frame, in 2-D mode.

#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3dinstruments.h"
#include "platform/d3d/kwd3ddevice.h"
#include "world/cockpit/avblackout.h"
#include "world/cockpit/avheadupdisplay.h"

void AvDrawBlackOut(const AvBlackOutState &state, const AvHeadUpDisplay *hud)
{
    IDirect3DDevice9 *dev = kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
    D3DVIEWPORT9 vp;
    if (!dev || FAILED(dev->GetViewport(&vp))) {
        return;
    }
    AvDrawList list;
    AvBuildBlackOut(list, state, (int)vp.X, (int)vp.Y, (int)vp.Width, (int)vp.Height);
    if (list.BatchCount() == 0) {
        return;
    }
    avD3dDevice.line2D.Flush(KWD3D_LINELIST);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    AvD3dDrawList(list);
    if (hud) {
        AvInstrumentPicture readout;
        hud->LayoutLoadFactor(state.g, readout);
        AvDrawList text;
        readout.AppendTo(text);
        AvD3dDrawList(text);
    }
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}
