// The black-out and red-out veil over the finished frame, in 2-D mode.

#include "platform/d3d/avd3ddrawlist.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/kwd3ddevice.h"
#include "world/seams/avdrawlist.h"

void AvD3dSceneEffects::DrawBlackOut(const AvDrawList &veil, const AvDrawList &readout)
{
    IDirect3DDevice9 *dev = kwCurrentD3dDevice ? kwCurrentD3dDevice->d3dDev : nullptr;
    // An empty veil skips the readout as well.
    if (!dev || veil.BatchCount() == 0) {
        return;
    }
    // Lines still waiting in the 2-D buffer are drawn first, so that the veil covers them too.
    avD3dDevice.line2D.Flush(KWD3D_LINELIST);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    AvD3dDrawList(veil);
    // Drawn after the veil, the readout is not dimmed by it.
    AvD3dDrawList(readout);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}
