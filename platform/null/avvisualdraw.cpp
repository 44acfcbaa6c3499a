// The null layer's static-visual drawing: each call recorded in the null call
// log with the placement.
//
//   "AvDrawShellAtPosition"        detail: "flags x y z h p b"
//   "AvDrawShellAtPositionAll"     detail: "x y z h p b"
//   "AvDrawShellPolygonByPolygon"  detail: "x y z h p b"

#include "world/seams/avvisualdraw.h"

#include "platform/null/avnulllog.h"

void AvDrawShellAtPosition(KwShellVisual &, const KwMatrix4x4 &, const KwVec3 &pos, const KwAttitude &att,
                           int flags)
{
    AvNullLogRecord("AvDrawShellAtPosition", "%d %g %g %g %g %g %g", flags, pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b());
}

void AvDrawShellAtPositionAll(KwShellVisual &, const KwMatrix4x4 &, const KwVec3 &pos, const KwAttitude &att)
{
    AvNullLogRecord("AvDrawShellAtPositionAll", "%g %g %g %g %g %g", pos.x(), pos.y(), pos.z(), att.h(), att.p(),
                    att.b());
}

void AvDrawShellPolygonByPolygon(KwShellVisual &, const KwVec3 &pos, const KwAttitude &att)
{
    AvNullLogRecord("AvDrawShellPolygonByPolygon", "%g %g %g %g %g %g", pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b());
}
