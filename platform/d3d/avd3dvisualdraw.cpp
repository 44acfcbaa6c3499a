// The weapon shapes of the world on the current device
// (world/seams/avvisualdraw.h).

#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualview.h"
#include "platform/d3d/avd3deffects.h"
#include "platform/d3d/kwd3dshelldraw.h"

namespace {

AvD3dVisualDrawing d3dVisualDrawing;
const bool installed = (avVisualDrawing.Set(&d3dVisualDrawing), true);

}  // namespace

    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(look.position, look.attitude);
    KwD3dDrawPolygonsUnbuffered(*look.shell);
}
