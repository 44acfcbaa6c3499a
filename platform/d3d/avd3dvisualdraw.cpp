// Static visuals of the world on the current device (world/seams/avvisualdraw.h).
// The world has culled them; these place and draw.

#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualview.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/kwd3dshelldraw.h"

namespace {

AvD3dVisualDrawing d3dVisualDrawing;
const bool installed = (avVisualDrawing.Set(&d3dVisualDrawing), true);

}  // namespace

void AvD3dVisualDrawing::DrawShellAtPosition(const AvShellLook &look)
{
    if (KwD3dCurrentDev() == nullptr || look.shell == nullptr) {
        return;
    }
    KwMatrix4x4 m(look.view);
    KwMultiplyPlacement(m, look.position, look.attitude);
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(look.position, look.attitude);
    KwD3dDrawShellWithFullKnowledge(*look.shell, m, look.flags);
}

void AvD3dVisualDrawing::DrawShellPolygonByPolygon(const AvShellLook &look)
{
    if (look.shell == nullptr) {
        return;
    }
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(look.position, look.attitude);
    KwD3dDrawPolygonsUnbuffered(*look.shell);
}
