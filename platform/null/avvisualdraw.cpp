// The null layer's drawing of static visuals and weapon shapes: each call
// recorded in the null call log with the placement. Installed before main
// runs.
//
//   "AvDrawShellAtPosition"        "flags x y z h p b"
//   "AvDrawShellPolygonByPolygon"  "x y z h p b"
//   "AvDrawWeaponShape"            "kind form x y z h p b"

#include "world/seams/avvisualdraw.h"

#include "platform/null/avnulllog.h"

namespace {

class NullVisualDrawing final : public AvVisualDrawing
{
public:
    void DrawShellAtPosition(const AvShellLook &look) override
    {
        const KwVec3 &p = look.position;
        const KwAttitude &a = look.attitude;
        AvNullLogRecord("AvDrawShellAtPosition", "%d %g %g %g %g %g %g", look.flags, p.x(), p.y(), p.z(), a.h(),
                        a.p(), a.b());
    }
    void DrawShellPolygonByPolygon(const AvShellLook &look) override
    {
        const KwVec3 &p = look.position;
        const KwAttitude &a = look.attitude;
        AvNullLogRecord("AvDrawShellPolygonByPolygon", "%g %g %g %g %g %g", p.x(), p.y(), p.z(), a.h(), a.p(),
                        a.b());
    }
    void DrawWeaponShape(int kind, int form, const KwMatrix4x4 &, const KwVec3 &p, const KwAttitude &a) override
    {
        AvNullLogRecord("AvDrawWeaponShape", "%d %d %g %g %g %g %g %g", kind, form, p.x(), p.y(), p.z(), a.h(),
                        a.p(), a.b());
    }
};

NullVisualDrawing nullVisualDrawing;
const bool installed = (avVisualDrawing.Set(&nullVisualDrawing), true);

}  // namespace
