// The null layer's weapon-shape drawing: each call recorded in the null call
// log.
//
//   "AvDrawWeaponShape"  detail: "kind form x y z h p b"

#include "world/seams/avweapondraw.h"

#include "platform/null/avnulllog.h"

void AvDrawWeaponShape(int kind, int form, const KwMatrix4x4 &, const KwVec3 &pos, const KwAttitude &att)
{
    AvNullLogRecord("AvDrawWeaponShape", "%d %d %g %g %g %g %g %g", kind, form, pos.x(), pos.y(), pos.z(), att.h(),
                    att.p(), att.b());
}
