// Static visuals of the world on the current device (world/seams/avvisualdraw.h).
// The world has culled them; these place and draw.

#include "world/seams/avvisualdraw.h"

#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualview.h"
#include "platform/d3d/kwd3dshelldraw.h"

void AvDrawShellAtPosition(KwShellVisual &shl, const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                           int flags)
{
    if (KwD3dCurrentDev() == nullptr) {
        return;
    }
    KwMatrix4x4 m(view);
    KwMultiplyPlacement(m, pos, att);
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(pos, att);
    KwD3dDrawShellWithFullKnowledge(shl, m, flags);
}

void AvDrawShellAtPositionAll(KwShellVisual &shl, const KwMatrix4x4 &view, const KwVec3 &pos,
                              const KwAttitude &att)
{
    AvDrawShellAtPosition(shl, view, pos, att, 3);
}

void AvDrawShellPolygonByPolygon(KwShellVisual &shl, const KwVec3 &pos, const KwAttitude &att)
{
    KwD3dWorldScope scope;
    KwD3dMultiplyPlacement(pos, att);
    KwD3dDrawPolygonsUnbuffered(shl);
}
