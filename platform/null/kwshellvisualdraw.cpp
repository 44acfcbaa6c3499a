// The null layer's drawing of shell visuals: buffer verification, the
// drawing at a placement and shadows are recorded in the null call log.

#include "geometry/models/kwshellvisual.h"
#include "platform/null/avnulldrawing.h"
#include "platform/null/avnulllog.h"

// Without a device no set exists to give back.
void AvNullModelDrawing::VerifyBufferRelease(KwShellVisual &visual)
{
    AvNullLogRecord("KwShellVisual::VerifyBufferRelease", "%d", visual.CountPolygons());
}

void AvNullModelDrawing::DrawShellVisualShadowAt(KwShellVisual &, const KwVec3 &pos, const KwAttitude &att,
                                                 double groundHeight)
{
    AvNullLogRecord("KwShellVisual::DrawShadowAt", "%g %g %g %g %g %g %g", pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b(), groundHeight);
}

void AvNullModelDrawing::DrawShellAtPosition(KwShellVisual &, const KwMatrix4x4 &, const KwVec3 &pos,
                                             const KwAttitude &att, int flags)
{
    AvNullLogRecord("KwShellVisual::DrawAtPosition", "%d %g %g %g %g %g %g", flags, pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b());
}

void AvNullModelDrawing::DrawShellPolygonByPolygon(KwShellVisual &, const KwVec3 &pos, const KwAttitude &att)
{
    AvNullLogRecord("KwShellVisual::DrawPolygonByPolygon", "%g %g %g %g %g %g", pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b());
}
