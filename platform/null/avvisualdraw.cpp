// The null layer's drawing of weapon shapes: each call recorded in the null
// call log with the placement. Installed before main runs.
//
//   "AvDrawWeaponShape"            "kind form x y z h p b"

#include "world/seams/avvisualdraw.h"

#include "platform/null/avnulllog.h"

namespace {

class NullVisualDrawing final : public AvVisualDrawing
{
public:
    void DrawWeaponShape(int kind, int form, const KwMatrix4x4 &, const KwVec3 &p, const KwAttitude &a) override
    {
        AvNullLogRecord("AvDrawWeaponShape", "%d %d %g %g %g %g %g %g", kind, form, p.x(), p.y(), p.z(), a.h(),
                        a.p(), a.b());
    }
};

NullVisualDrawing nullVisualDrawing;
const bool installed = (avVisualDrawing.Set(&nullVisualDrawing), true);

}  // namespace
